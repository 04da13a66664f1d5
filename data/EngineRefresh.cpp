// The engine refresh after data changes: routing of combi timbres and the effect sections' parameters
// from the sound data.
#include "data/EngineRefresh.h"

#include <algorithm>

#include "engine/fx/Y5fxDsp.h"
#include "plugin/Y5Host.h"
#include "records/EffectParameterTable.h"

namespace y5 {

namespace {

using T = TimbreRecord;
using E = EffectBlock;

constexpr uint8_t kFullSend = 99;
constexpr int32_t kFrame = 0;
constexpr int32_t kRoutingSerial2 = 2;

} // namespace

void DeriveCombiRouting(const TimbreRecord& stored, const ProgramRecord& program, TimbreRecord& played) {
    const uint8_t outAB = stored.Get(T::kOutputAB);
    const uint8_t outCD = stored.Get(T::kOutputCD);
    if (program.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit) {
        // Each pair on its own: value 1 or 2 sends it in full into master input pair 1 or 2.
        const struct {
            uint8_t out;
            U8Field direct, send, destination;
        } pairs[] = {{outAB, T::kOutputAB, T::kSend1, T::kSend1Destination},
                     {outCD, T::kOutputCD, T::kSend2, T::kSend2Destination}};
        for (const auto& p : pairs) {
            if (p.out == 1 || p.out == 2) {
                played.Set(p.direct, 0);
                played.Set(p.send, kFullSend);
                played.Set(p.destination, p.out - 1);
            } else {
                played.Set(p.send, 0);
            }
        }
        return;
    }
    // One bus pair: its send takes the path of the chosen master input pair, the other path is 0.
    if (outAB == 1 || outAB == 2) {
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
    for (size_t u = 0; u < E::kUnitCount; ++u)
        types[u] = std::min<int32_t>(fx.Get(E::kType.At(u)), kEffectTableTypeCount - 1);

    for (int32_t k = 0; k < kEffectTableParamCount; ++k) {
        for (size_t u = 0; u < E::kUnitCount; ++u) {
            const uint8_t byte = fx.Get(E::Param(u, static_cast<size_t>(k)));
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

} // namespace y5

// The refresh on the host. Effect sections are processed by the render under the host lock, so
// their parameters are set under it as well.

namespace {

bool IsDrumProgram(const ProgramRecord& program) {
    return program.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
}

} // namespace

void CY5Host::RefreshTimbreRouting(int32_t timbre) {
    if (timbre < 0 || timbre >= kTimbreCount)
        return;
    y5::GuardScope lock(guard_);
    y5::DeriveCombiRouting(combiEditBuffer_.Timbre(static_cast<size_t>(timbre)),
                           combiEditBuffer_.Program(static_cast<size_t>(timbre)),
                           performanceCopy_.Timbre(static_cast<size_t>(timbre)));
}

// Timbres 0..7 and the audition slot 8 (units 1..9).
void CY5Host::ApplyTimbreEffects(int32_t timbre) {
    if (timbre < 0 || timbre > static_cast<int32_t>(PerformanceCopy::kAuditionTimbre))
        return;
    y5::GuardScope lock(guard_);
    CY5fx* section = GetEffectSection(timbre + 1);
    const ProgramRecord& program = performanceCopy_.Program(static_cast<size_t>(timbre));
    if (section)
        y5::PushEffectBlock(*section, program.InsertEffects(), y5::EffectRoutingRule::ByProgram,
                            IsDrumProgram(program));
}

void CY5Host::ApplyMasterEffects() {
    y5::GuardScope lock(guard_);
    if (CY5fx* section = GetEffectSection(0))
        y5::PushEffectBlock(*section, performanceCopy_.Common().Effects(), y5::EffectRoutingRule::FromFlags, false);
}
