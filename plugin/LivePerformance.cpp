// The engine's copy and the effect sections, and every write into them.
#include "plugin/LivePerformance.h"

#include <algorithm>
#include <cstring>

#include "engine/fx/Y5fx.h"
#include "records/EffectParameterTable.h"
#include "records/InitTemplates.h"

namespace y5 {

namespace {

using T = TimbreRecord;
using E = EffectBlock;

constexpr uint8_t kFullSend = 99;
constexpr int32_t kFrame = 0;
constexpr int32_t kRoutingSerial2 = 2;

bool IsDrumProgram(const ProgramRecord& program) {
    return program.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
}

} // namespace

void DeriveCombiRouting(const TimbreRecord& stored, const ProgramRecord& program, TimbreRecord& played) {
    // Both output bytes are read before anything is written, because played may be the same record
    // as stored and the writes below clear kOutputAB and kOutputCD.
    const uint8_t outAB = stored.Get(T::kOutputAB);
    const uint8_t outCD = stored.Get(T::kOutputCD);
    if (IsDrumProgram(program)) {
        // Each pair on its own: value 1 or 2 sends it in full into master input pair 1 or 2.
        const struct {
            uint8_t out;
            U8Field direct, send, destination;
        } pairs[] = {{outAB, T::kOutputAB, T::kSend1, T::kSend1Destination},
                     {outCD, T::kOutputCD, T::kSend2, T::kSend2Destination}};
        // For example, an outCD of 2 clears kOutputCD, puts 99 in kSend2 and 2 - 1 = 1 in
        // kSend2Destination, while A/B is decided separately by its own value.
        for (const auto& p : pairs) {
            if (p.out == 1 || p.out == 2) {
                played.Set(p.direct, 0);
                played.Set(p.send, kFullSend);
                played.Set(p.destination, p.out - 1);
            } else {
                // Only the send is silenced here. The direct output and the destination keep
                // whatever played already holds, so a caller that wants the stored output value
                // must have copied it in beforehand.
                played.Set(p.send, 0);
            }
        }
        return;
    }
    // One bus pair: its send takes the path of the chosen master input pair, the other path is 0.
    if (outAB == 1 || outAB == 2) {
        // With outAB 2, kSend1 becomes 0 and kSend2 99. The destinations are fixed at 0 and 1, so
        // the choice of input pair lies only in which send is raised. The C/D output byte is not
        // touched.
        played.Set(T::kOutputAB, 0);
        played.Set(T::kSend1, outAB == 1 ? kFullSend : 0);
        played.Set(T::kSend2, outAB == 2 ? kFullSend : 0);
        played.Set(T::kSend1Destination, 0);
        played.Set(T::kSend2Destination, 1);
    } else {
        played.Set(T::kSend1, 0);
        played.Set(T::kSend2, 0);
    }
}

int32_t InsertRouting(const EffectBlock& fx, bool drumProgram) {
    return drumProgram ? fx.Get(E::kSerial) : kRoutingSerial2;
}

void PushEffectBlock(CY5fx& section, const EffectBlock& fx, EffectRoutingRule rule, bool drumProgram) {
    const int32_t routing = rule == EffectRoutingRule::FromFlags ? fx.Get(E::kSerial) : InsertRouting(fx, drumProgram);
    section.SetParameterValue(kFxSectionUnit, kFxSectionRouting, routing, kFrame);
    section.SetParameterValue(kFxSectionUnit, kFxSectionFx1Type, fx.Get(E::kFx1Type), kFrame);
    section.SetParameterValue(kFxSectionUnit, kFxSectionFx2Type, fx.Get(E::kFx2Type), kFrame);
    section.SetParameterValue(kFxSectionUnit, kFxSectionPan1, fx.Get(E::kFx1Pan), kFrame);
    section.SetParameterValue(kFxSectionUnit, kFxSectionPan2, fx.Get(E::kFx2Pan), kFrame);

    // A stored type byte may be anything; it indexes the parameter table only within 0..34.
    int32_t types[E::kUnitCount];
    // The limit applies to this lookup index alone: a stored type of 200 reads row 34, whereas the
    // section was given the stored byte above.
    for (size_t u = 0; u < E::kUnitCount; ++u)
        types[u] = std::min<int32_t>(fx.Get(E::kType.At(u)), kEffectTableTypeCount - 1);

    for (int32_t k = 0; k < kEffectTableParamCount; ++k) {
        for (size_t u = 0; u < E::kUnitCount; ++u) {
            const uint8_t byte = fx.Get(E::Param(u, static_cast<size_t>(k)));
            // The byte 246 goes out as -10 when the table calls the parameter signed, and as 246
            // otherwise. Word parameters count as unsigned here, so they are first sent as a
            // single byte and replaced by the last loop.
            const bool isUnsigned = EffectParameterTable[types[u]][k].kind != kEffectParamSigned;
            const int32_t value = isUnsigned ? byte : static_cast<int8_t>(byte);
            section.SetParameterValue(static_cast<int32_t>(u), kFxUnitOwnFirst + k, value, kFrame);
        }
    }
    for (size_t u = 0; u < E::kUnitCount; ++u)
        section.SetParameterValue(static_cast<int32_t>(u), kFxUnitOn, fx.FxOn(u) ? 1 : 0, kFrame);
    for (size_t u = 0; u < E::kUnitCount; ++u) {
        section.SetParameterValue(static_cast<int32_t>(u), kFxUnitLevel, fx.Get(E::kBalance.At(u)), kFrame);
        section.SetParameterValue(static_cast<int32_t>(u), kFxUnitSecondLevel, fx.Get(E::kBalance2.At(u)), kFrame);
    }
    // The delay times again, now as the 16-bit values they are.
    for (size_t u = 0; u < E::kUnitCount; ++u)
        for (int32_t k = 0; k < kEffectTableParamCount; ++k)
            if (EffectParameterTable[types[u]][k].kind == kEffectParamWord)
                section.SetParameterValue(static_cast<int32_t>(u), kFxUnitOwnFirst + k,
                                          fx.Get(E::Param16(u, static_cast<size_t>(k))), kFrame);
}

// Unit 0, the master section, is made first.
LivePerformance::LivePerformance(CJelGuard& guard) : guard_(guard), copy_(InitPerformanceCopyTemplate) {
    // After this loop every slot holds a section, which lets FlushAll and RenderScope dereference
    // them without a null check. If one allocation throws, the unique_ptrs release the sections
    // already made.
    for (auto& section : sections_)
        section = std::make_unique<CY5fx>();
}

// Defined here, where CY5fx is a complete type; the header only declares it, and destroying a
// unique_ptr to it needs the full definition.
LivePerformance::~LivePerformance() = default;

CY5fx* LivePerformance::Section(int32_t section) const {
    return section >= 0 && section < kSectionCount ? sections_[static_cast<size_t>(section)].get() : nullptr;
}

int32_t LivePerformance::SectionValue(int32_t section, int32_t unit, int32_t param) {
    // The lock is taken before the lookup and held until the value has been read, so a Writer on
    // another thread cannot change the section in between.
    GuardScope lock(guard_);
    CY5fx* fx = Section(section);
    return fx ? fx->GetParameterValue(unit, param) : 0;
}

void LivePerformance::Writer::Assign(const PerformanceCopy& copy) {
    live_.copy_ = copy;
}

void LivePerformance::Writer::LoadCombi(const CombiRecord& combi) {
    live_.copy_.CopyFromCombi(combi);
}

void LivePerformance::Writer::LoadMulti(const MultiRecord& multi) {
    live_.copy_.CopyFromMulti(multi);
}

// The combi's name, master effects and timbres lie in the copy's first bytes as they do in the
// combi; only the tail moves, since the copy has a ninth timbre before it.
void LivePerformance::Writer::LoadCombiHeader(const uint8_t* header) {
    PerformanceCopy& live = live_.copy_;
    // The header must be readable up to the end of CombiRecord::kTail, since neither copy checks
    // its length.
    std::memcpy(live.bytes, header, CombiRecord::kTimbres.End());
    std::memcpy(live.Bytes(PerformanceCopy::kTail), header + CombiRecord::kTail.offset, CombiRecord::kTail.size);
}

void LivePerformance::Writer::LoadProgramMode(const ProgramModeRecord& buffer, uint8_t channel) {
    PerformanceCopy& live = live_.copy_;
    // The copy stops where the timbres begin, so the Init combi's own timbres are not taken; the
    // loop below fills all nine slots from the timbre template.
    std::copy(InitCombiTemplate.bytes, InitCombiTemplate.bytes + CombiRecord::kTimbres.offset, live.bytes);
    // Must follow the copy above, which would otherwise put the template's return outputs back.
    live.Common().Set(CommonRecord::kReturn1Output, 0);
    live.Common().Set(CommonRecord::kReturn2Output, 0);
    std::copy(InitCombiTemplate.Bytes(CombiRecord::kTail),
              InitCombiTemplate.Bytes(CombiRecord::kTail) + CombiRecord::kTail.size,
              live.Bytes(PerformanceCopy::kTail));
    for (size_t t = 0; t < PerformanceCopy::kTimbreCount; ++t) {
        live.Put(PerformanceCopy::kTimbres.At(t), InitCombiTimbreTemplate);
        live.Put(PerformanceCopy::kPrograms.At(t), InitProgramTemplate);
    }
    // The loop has just filled the audition timbre from the template, so its sends can be cleared
    // only after it.
    TimbreRecord& audition = live.Timbre(PerformanceCopy::kAuditionTimbre);
    audition.Set(T::kSend1, 0);
    audition.Set(T::kSend2, 0);
    live.Put(PerformanceCopy::kTimbres.At(0), buffer.Timbre());
    live.Put(PerformanceCopy::kPrograms.At(0), buffer.Program());
    // Comes last because the timbre put into slot 0 brings its own MIDI channel, which would
    // otherwise stay.
    SetChannelOfAll(channel);
}

void LivePerformance::Writer::SetChannelOfAll(uint8_t channel) {
    for (size_t t = 0; t < PerformanceCopy::kTimbreCount; ++t)
        live_.copy_.Timbre(t).Set(T::kMidiChannel, channel);
}

void LivePerformance::Writer::DeriveCombiRouting(int32_t timbre, const TimbreRecord& stored,
                                                 const ProgramRecord& program) {
    // The qualified name reaches the free function; unqualified, the lookup would stop at this
    // member. Since the function writes only some routing bytes, the stored timbre should already
    // be in the slot (see PutTimbre) so that the rest of the record matches.
    y5::DeriveCombiRouting(stored, program, Timbre(timbre));
}

void LivePerformance::Writer::CopyToAuditionSlot(int32_t timbre) {
    constexpr auto kSlot = static_cast<int32_t>(PerformanceCopy::kAuditionTimbre);
    PutProgram(kSlot, Program(timbre));
    PutTimbre(kSlot, Timbre(timbre));
}

void LivePerformance::Writer::PushValue(int32_t section, int32_t unit, int32_t param, int32_t value) {
    if (CY5fx* fx = live_.Section(section))
        fx->SetParameterValue(unit, param, value, kFrame);
}

void LivePerformance::Writer::PushSectionCommon(int32_t section,
                                                std::initializer_list<std::pair<int32_t, int32_t>> values) {
    if (CY5fx* fx = live_.Section(section))
        for (const auto& [parameter, value] : values)
            fx->SetParameterValue(kFxSectionUnit, parameter, value, kFrame);
}

void LivePerformance::Writer::PushEffectBlock(int32_t section, const EffectBlock& fx, EffectRoutingRule rule,
                                              bool drumProgram) {
    if (CY5fx* target = live_.Section(section))
        y5::PushEffectBlock(*target, fx, rule, drumProgram);
}

void LivePerformance::Writer::PushInsertEffects(int32_t timbre) {
    // The effects come from the copy, not from an argument, so a new program has to be put in
    // place first; otherwise the section receives the settings of the old one.
    const ProgramRecord& program = Program(timbre);
    PushEffectBlock(timbre + 1, program.InsertEffects(), EffectRoutingRule::ByProgram, IsDrumProgram(program));
}

void LivePerformance::Writer::PushMasterEffects() {
    PushEffectBlock(kMasterSection, Common().Effects(), EffectRoutingRule::FromFlags, false);
}

void LivePerformance::Writer::Flush(int32_t section) {
    if (CY5fx* fx = live_.Section(section))
        fx->Flush();
}

void LivePerformance::Writer::FlushAll() {
    for (auto& section : live_.sections_)
        section->Flush();
}

} // namespace y5
