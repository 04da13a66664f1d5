// Program parameters by id: the one door every edit of a program goes through, and the setter and
// getter of each ProgramParamId, generated from the id table by the id's kind.
#include <algorithm>

#include "params/TextValue.h"
#include "plugin/Y5Host.h"
#include "records/ProgramParamTable.h"

namespace {

using y5::MgBlock;

// Which argument of a set carries an id's value.
enum class ValueArg : uint8_t { kSelector, kLevel, kNoValue };

using y5::FieldRef;

// A field as an offset in its record (the program, a DrumKeyRecord or the ProgramMirrorRecord)
// with its bits; a time switch keeps its segment in `shift` and has no width.
constexpr FieldRef Ref(y5::TimeSwitchField f) {
    return {static_cast<uint16_t>(f.offset), static_cast<uint8_t>(f.segment), 0, false};
}

struct ProgramParamRow {
    ValueArg value;
    FieldRef field;
};

constexpr ProgramParamRow kRows[kProgramParamCount] = {
#define Y5_PROGRAM_PARAM_ROW(name, notice, kind, value, min, max, def, descriptor, field)                              \
    {ValueArg::k##value, Ref(field)},
    Y5_PROGRAM_PARAMS(Y5_PROGRAM_PARAM_ROW)
#undef Y5_PROGRAM_PARAM_ROW
};

int32_t ClampTo(int32_t id, int64_t value) {
    return ClampToDescriptor(ProgramParameterDescriptorTable[id], value);
}

// The MG block an MG field lies in.
constexpr y5::RecordAt<MgBlock> kMgBlocks[3] = {ProgramRecord::kPitchMg, ProgramRecord::kVdfMg, ProgramRecord::kVdaMg};

constexpr int MgIndexOf(size_t offset) {
    return offset < ProgramRecord::kVdfMg.offset ? 0 : offset < ProgramRecord::kVdaMg.offset ? 1 : 2;
}

MgBlock& MgOf(ProgramRecord& program, size_t offset) {
    return program.At(kMgBlocks[MgIndexOf(offset)]);
}

const MgBlock& MgOf(const ProgramRecord& program, size_t offset) {
    return program.At(kMgBlocks[MgIndexOf(offset)]);
}

// The field of a base value within its TimbreBaseValueRecord: the resonance bases take bits 0-6
// like their program fields.
FieldRef BaseField(int32_t id) {
    FieldRef f = kRows[id].field;
    f.offset = static_cast<uint16_t>(BaseValueIndex(id));
    return f;
}

// The drum edit key comes from view state that images restore; whatever it holds, it addresses
// one of the kit's 128 keys.
int32_t DrumKeyIndex(int32_t key) {
    return std::clamp(key, 0, static_cast<int32_t>(DrumKitRecord::kKeyCount) - 1);
}

} // namespace

// The getter of each setter kind.
#define Y5_PROGRAM_GETTER_OF_Plain Field
#define Y5_PROGRAM_GETTER_OF_OscMode Field
#define Y5_PROGRAM_GETTER_OF_AssignMono Field
#define Y5_PROGRAM_GETTER_OF_Hold Field
#define Y5_PROGRAM_GETTER_OF_NoField NoField
#define Y5_PROGRAM_GETTER_OF_DrumKey DrumKey
#define Y5_PROGRAM_GETTER_OF_MgFlagA MgFlagA
#define Y5_PROGRAM_GETTER_OF_MgBits Field
#define Y5_PROGRAM_GETTER_OF_MgRestart Field
#define Y5_PROGRAM_GETTER_OF_MgTempoSync Field
#define Y5_PROGRAM_GETTER_OF_MgNoteValue Field
#define Y5_PROGRAM_GETTER_OF_MgRate MgRate
#define Y5_PROGRAM_GETTER_OF_Target Target
#define Y5_PROGRAM_GETTER_OF_ResonanceSwitch ResonanceSwitch
#define Y5_PROGRAM_GETTER_OF_TimeSwitch TimeSwitch
#define Y5_PROGRAM_GETTER_NAME(kind) Y5_PROGRAM_GETTER_NAME2(Y5_PROGRAM_GETTER_OF_##kind)
#define Y5_PROGRAM_GETTER_NAME2(getter) Y5_PROGRAM_GETTER_NAME3(getter)
#define Y5_PROGRAM_GETTER_NAME3(getter) &CY5Host::GetProgram##getter

const CY5Host::ProgramParamSetter CY5Host::ProgramParameterSetterTable[kProgramParamCount] = {
#define Y5_PROGRAM_SETTER_ENTRY(name, notice, kind, ...) &CY5Host::SetProgram##kind,
    Y5_PROGRAM_PARAMS(Y5_PROGRAM_SETTER_ENTRY)
#undef Y5_PROGRAM_SETTER_ENTRY
};

const CY5Host::ProgramParamGetter CY5Host::ProgramParameterGetterTable[kProgramParamCount] = {
#define Y5_PROGRAM_GETTER_ENTRY(name, notice, kind, ...) Y5_PROGRAM_GETTER_NAME(kind),
    Y5_PROGRAM_PARAMS(Y5_PROGRAM_GETTER_ENTRY)
#undef Y5_PROGRAM_GETTER_ENTRY
};

// The door.

void CY5Host::SetProgramParameter(int32_t timbre, int32_t id, int64_t selector, int64_t level, int64_t /*spare*/,
                                  int32_t link) {
    ProgramRecord* program = GetTimbreProgramRecord(timbre);
    ProgramMirrorRecord* mirror = GetProgramMirror(timbre);
    if (!program || !mirror)
        return;
    if (auditionFlags_.combi)
        return;
    if (auditionFlags_.program && timbre == GetCurrentTimbre())
        return;

    // The twin moves before the edited parameter, so its listener operation is told first.
    if (link != 0 && GetPage() == kPageEasy && GetOscLink(timbre) == 1 &&
        program->Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDouble)
        ApplyLinkedOscillatorEdit(timbre, id, level);

    if (id >= 0 && id < kProgramParamCount) {
        const int64_t value = kRows[id].value == ValueArg::kSelector ? selector : level;
        CallProgramSetter(id, *program, *mirror, timbre, value);
    }

    // The render reads the engine's copy on the audio thread: the commit writes the whole program
    // within one hold of the host lock.
    CommitTimbreProgram(timbre);
    lastEditedProgramParam_ = id;
    lastEditedProgramTimbre_ = timbre;
}

int32_t CY5Host::GetProgramParameter(int32_t timbre, int32_t id, int32_t live, int64_t /*spare*/) {
    if (id < 0 || id >= kProgramParamCount)
        return 0;
    const ProgramRecord* program = GetTimbreProgramRecord(timbre);
    const ProgramMirrorRecord* mirror = GetProgramMirror(timbre);
    if (!program || !mirror)
        return 0;
    const ProgramParamGetter get = ProgramParameterGetterTable[id];
    return (this->*get)(*program, *mirror, timbre, id, live != 0);
}

// Through a local copy: calling straight through an element of the table trips the bounds check
// of the sanitizer build, which takes the member pointer's bits for an index.
void CY5Host::CallProgramSetter(int32_t id, ProgramRecord& program, ProgramMirrorRecord& mirror, int32_t timbre,
                                int64_t value) {
    const ProgramParamSetter set = ProgramParameterSetterTable[id];
    (this->*set)(program, mirror, timbre, id, value);
}

void CY5Host::SetProgramParameterFromText(int32_t timbre, int32_t id, int64_t selector, const char* text,
                                          int64_t spare) {
    if (!text)
        return;
    SetProgramParameter(timbre, id, selector, y5::ReadDecimalText(text), spare, 1);
}

TimbreStateRecord* CY5Host::GetTimbreState(int32_t timbre) {
    if (timbre < 0 || timbre >= kTimbreCount)
        return nullptr;
    switch (boundMode_) {
    case kModeCombi:
        return &combiTimbreStates_[timbre];
    case kModeMulti:
        return &multiTimbreStates_[timbre];
    default:
        return &programTimbreState_;
    }
}

void CY5Host::DampTimbreVoices(int32_t timbre) {
    y5::GuardScope lock(guard_);
    toneGenerator_.DampTimbre(timbre);
}

// The rate is taken from the edit buffer the setter has just written.
void CY5Host::RederiveMgTempoRate(int32_t timbre, size_t mgFieldOffset) {
    const float tempo = OwnerTempo();
    switch (MgIndexOf(mgFieldOffset)) {
    case 0:
        ApplyPitchMgTempoSync(timbre, false, tempo);
        break;
    case 1:
        ApplyVdfMgTempoSync(timbre, false, tempo);
        break;
    default:
        ApplyVdaMgTempoSync(timbre, false, tempo);
        break;
    }
}

// Setters by kind.

void CY5Host::SetProgramPlain(ProgramRecord& program, ProgramMirrorRecord&, int32_t timbre, int32_t id, int64_t value) {
    const int32_t v = ClampTo(id, value);
    y5::WriteField(program.bytes, kRows[id].field, v);
    NotifyProgramParameter(id, timbre, v);
}

// A new oscillator mode changes what the timbre's voices play and how its effects are routed, so
// the engine's copy takes the mode at once and the effects are pushed again from that copy.
void CY5Host::SetProgramOscMode(ProgramRecord& program, ProgramMirrorRecord&, int32_t timbre, int32_t id,
                                int64_t value) {
    const int32_t v = ClampTo(id, value);
    const int32_t previous = program.Get(ProgramRecord::kOscMode);
    if (v != previous) {
        DampTimbreVoices(timbre);
        program.Set(ProgramRecord::kOscMode, v);
        {
            y5::LivePerformance::Writer writer = live_.Write();
            ProgramRecord& live = writer.Program(timbre);
            live.Set(ProgramRecord::kOscMode, v);
            // The push below reads the effects from the engine's copy: an effect edit not yet
            // committed there would otherwise be undone in the sound while the panel keeps it.
            live.Put(ProgramRecord::kInsertEffects, program.InsertEffects());
        }
        if (v != ProgramRecord::kOscModeDouble) {
            SetVdfEditSelect(timbre, 0);
            SetVdfEgEditSelect(timbre, 0);
            SetVdaEgEditSelect(timbre, 0);
        }
        if (GetEffectiveMode() == kModeCombi)
            RefreshTimbreRouting(timbre);
        ApplyTimbreEffects(timbre);
    }
    NotifyProgramParameter(id, timbre, v, previous);
}

void CY5Host::SetProgramAssignMono(ProgramRecord& program, ProgramMirrorRecord&, int32_t timbre, int32_t id,
                                   int64_t value) {
    const int32_t v = ClampTo(id, value);
    if (v != program.Get(ProgramRecord::kMono))
        DampTimbreVoices(timbre);
    program.SetMono(v != 0);
    NotifyProgramParameter(id, timbre, v);
}

void CY5Host::SetProgramHold(ProgramRecord& program, ProgramMirrorRecord&, int32_t timbre, int32_t id, int64_t) {
    DampTimbreVoices(timbre);
    const bool hold = !program.Get(ProgramRecord::kHold);
    program.SetHold(hold);
    NotifyProgramParameter(id, timbre, hold);
}

void CY5Host::SetProgramNoField(ProgramRecord&, ProgramMirrorRecord&, int32_t, int32_t, int64_t) {}

void CY5Host::SetProgramDrumKey(ProgramRecord& program, ProgramMirrorRecord&, int32_t timbre, int32_t id,
                                int64_t value) {
    const int32_t v = ClampTo(id, value);
    DrumKeyRecord& key = program.DrumKit().Key(static_cast<size_t>(DrumKeyIndex(GetDrumEditKey(timbre))));
    y5::WriteField(key.bytes, kRows[id].field, v);
    NotifyProgramParameter(id, timbre, v);
}

void CY5Host::SetProgramMgFlagA(ProgramRecord&, ProgramMirrorRecord& mirror, int32_t timbre, int32_t id, int64_t) {
    const FieldRef& f = kRows[id].field;
    const int32_t flag = y5::ReadField(mirror.bytes, f) ? 0 : 1;
    y5::WriteField(mirror.bytes, f, flag);
    NotifyProgramParameter(id, timbre, flag);
}

void CY5Host::SetProgramMgBits(ProgramRecord& program, ProgramMirrorRecord&, int32_t timbre, int32_t id,
                               int64_t value) {
    const int32_t v = ClampTo(id, value);
    const FieldRef& f = kRows[id].field;
    MgOf(program, f.offset)
        .SetFlagBits(y5::BitField{MgBlock::kFlags.offset, f.shift, f.width}, static_cast<uint8_t>(v));
    NotifyProgramParameter(id, timbre, v);
}

void CY5Host::SetProgramMgRestart(ProgramRecord& program, ProgramMirrorRecord&, int32_t timbre, int32_t id, int64_t) {
    MgBlock& mg = MgOf(program, kRows[id].field.offset);
    const bool restart = !mg.Get(MgBlock::kRestart);
    mg.SetRestart(restart);
    NotifyProgramParameter(id, timbre, restart);
}

void CY5Host::SetProgramMgTempoSync(ProgramRecord& program, ProgramMirrorRecord&, int32_t timbre, int32_t id, int64_t) {
    const size_t offset = kRows[id].field.offset;
    MgBlock& mg = MgOf(program, offset);
    const int32_t sync = mg.Get(MgBlock::kTempoSync) != 0 ? 0 : 1;
    mg.Set(MgBlock::kTempoSync, sync);
    RederiveMgTempoRate(timbre, offset);
    NotifyProgramParameter(id, timbre, sync);
}

void CY5Host::SetProgramMgNoteValue(ProgramRecord& program, ProgramMirrorRecord&, int32_t timbre, int32_t id,
                                    int64_t value) {
    const int32_t v = ClampTo(id, value);
    y5::WriteField(program.bytes, kRows[id].field, v);
    RederiveMgTempoRate(timbre, kRows[id].field.offset);
    NotifyProgramParameter(id, timbre, v);
}

// While the MG follows the tempo the knob sets how many note values make one cycle (stored as
// 16 - count, 0..15); otherwise its free frequency.
void CY5Host::SetProgramMgRate(ProgramRecord& program, ProgramMirrorRecord&, int32_t timbre, int32_t id,
                               int64_t value) {
    const size_t offset = kRows[id].field.offset;
    MgBlock& mg = MgOf(program, offset);
    int32_t v = 0;
    if (mg.Get(MgBlock::kTempoSync) == 1) {
        v = static_cast<int32_t>(std::clamp<int64_t>(value, 0, 15));
        mg.Set(MgBlock::kTimes, v);
        RederiveMgTempoRate(timbre, offset);
    } else {
        v = ClampTo(id, value);
        mg.Set(MgBlock::kFrequency, v);
    }
    NotifyProgramParameter(id, timbre, v);
}

// The value the user sets is the base; the program plays it moved by the timbre's offset
// (oscillator 2's level moves against the balance, so the balance shifts level between the two).
void CY5Host::SetProgramTarget(ProgramRecord& program, ProgramMirrorRecord&, int32_t timbre, int32_t id,
                               int64_t value) {
    const int32_t index = BaseValueIndex(id);
    const int32_t base = static_cast<int32_t>(std::clamp<int64_t>(value, 0, 99));
    SetTimbreBaseValue(index, base, timbre);
    const auto offset = static_cast<int32_t>(GetModeTimbreParameter(timbre, kBaseValueOffsetIds[index]));
    const int32_t effective = std::clamp(id == kProgOsc2Level ? base - offset : base + offset, 0, 99);
    y5::WriteField(program.bytes, kRows[id].field, effective);
    NotifyProgramParameter(id, timbre, base, effective);
}

// Bit 7 of the resonance byte is set while the resonance is off; the base record mirrors it.
void CY5Host::SetProgramResonanceSwitch(ProgramRecord& program, ProgramMirrorRecord& mirror, int32_t timbre, int32_t id,
                                        int64_t value) {
    const int32_t on = std::clamp<int64_t>(value, 0, 1) != 0 ? 1 : 0;
    if (on != GetProgramResonanceSwitch(program, mirror, timbre, id, true))
        DampTimbreVoices(timbre);
    const FieldRef& f = kRows[id].field;
    y5::WriteField(program.bytes, f, 1 - on);
    if (TimbreBaseValueRecord* base = GetTimbreBaseValues(timbre)) {
        FieldRef baseBit = f;
        baseBit.offset = static_cast<uint16_t>(BaseValueIndex(id + 1)); // the resonance beside it
        y5::WriteField(base->bytes, baseBit, 1 - on);
    }
    NotifyProgramParameter(id, timbre, on);
}

// 0 plus, 2 minus, anything else centre; the listeners are told the value as it came.
void CY5Host::SetProgramTimeSwitch(ProgramRecord& program, ProgramMirrorRecord&, int32_t timbre, int32_t id,
                                   int64_t value) {
    const FieldRef& f = kRows[id].field;
    const uint8_t position = value == y5::kTimeSwitchPlus || value == y5::kTimeSwitchMinus ? static_cast<uint8_t>(value)
                                                                                           : y5::kTimeSwitchCentre;
    program.bytes[f.offset] = y5::WithTimeSwitch(program.bytes[f.offset], f.shift, position);
    NotifyProgramParameter(id, timbre, static_cast<int32_t>(value));
}

// Getters by kind.

int32_t CY5Host::GetProgramField(const ProgramRecord& program, const ProgramMirrorRecord&, int32_t, int32_t id, bool) {
    return y5::ReadField(program.bytes, kRows[id].field);
}

int32_t CY5Host::GetProgramNoField(const ProgramRecord&, const ProgramMirrorRecord&, int32_t, int32_t, bool) {
    return 0;
}

int32_t CY5Host::GetProgramDrumKey(const ProgramRecord& program, const ProgramMirrorRecord&, int32_t timbre, int32_t id,
                                   bool) {
    const DrumKeyRecord& key = program.DrumKit().Key(static_cast<size_t>(DrumKeyIndex(GetDrumEditKey(timbre))));
    return y5::ReadField(key.bytes, kRows[id].field);
}

int32_t CY5Host::GetProgramMgFlagA(const ProgramRecord&, const ProgramMirrorRecord& mirror, int32_t, int32_t id, bool) {
    return y5::ReadField(mirror.bytes, kRows[id].field);
}

int32_t CY5Host::GetProgramMgRate(const ProgramRecord& program, const ProgramMirrorRecord&, int32_t, int32_t id, bool) {
    const MgBlock& mg = MgOf(program, kRows[id].field.offset);
    return mg.Get(MgBlock::kTempoSync) == 1 ? mg.Get(MgBlock::kTimes) : mg.Get(MgBlock::kFrequency);
}

int32_t CY5Host::GetProgramTarget(const ProgramRecord& program, const ProgramMirrorRecord&, int32_t timbre, int32_t id,
                                  bool live) {
    if (live)
        return y5::ReadField(program.bytes, kRows[id].field);
    const TimbreBaseValueRecord* base = GetTimbreBaseValues(timbre);
    return base ? y5::ReadField(base->bytes, BaseField(id)) : 0;
}

int32_t CY5Host::GetProgramResonanceSwitch(const ProgramRecord& program, const ProgramMirrorRecord&, int32_t,
                                           int32_t id, bool) {
    return y5::ReadField(program.bytes, kRows[id].field) == 0 ? 1 : 0;
}

int32_t CY5Host::GetProgramTimeSwitch(const ProgramRecord& program, const ProgramMirrorRecord&, int32_t, int32_t id,
                                      bool) {
    const FieldRef& f = kRows[id].field;
    return y5::ReadTimeSwitch(program.bytes[f.offset], f.shift);
}
