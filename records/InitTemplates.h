// The Init templates: the records every fresh, initialised or cleared sound starts from. They are
// compile-time constants (read-only data of the program, identical in every instance), so they
// exist before any host object and nothing can change them; the host, the edit-buffer
// operations and the sound-set generator copy them as bytes.
#pragma once

#include "records/CombiRecord.h"
#include "records/DrumKitRecord.h"
#include "records/EffectBlock.h"
#include "records/ModeViewState.h"
#include "records/ProgramRecord.h"
#include "records/TimbreRecord.h"
#include "records/TimbreStateRecord.h"

// "Init Drumkit": on every key no drum sound, note-on enabled, note-off not received, output
// pair A/B, pan centre, no offsets and no exclusive group.
inline constexpr DrumKitRecord InitDrumKitTemplate = [] {
    using K = DrumKeyRecord;
    K key{};
    key.Set(K::kNoteOnEnabled, 1);
    key.Set(K::kPan, 50);
    DrumKitRecord kit{};
    y5::WriteNameField(kit.bytes + DrumKitRecord::kName.offset, "Init Drumkit");
    for (size_t k = 0; k < DrumKitRecord::kKeyCount; ++k)
        kit.Put(DrumKitRecord::kKeys.At(k), key);
    return kit;
}();

namespace y5 {

// The name a cleared timbre's program carries in the edit buffers and the user banks: twelve
// dashes and the zero byte.
inline constexpr char kClearedProgramName[] = "------------";

// Both units on with no effect type, pan switches on, FX1's pan at position 1 and FX2's at 101
// (the two ends of the range). The reset default of a pan parameter is centre instead; the
// templates keep these values.
constexpr EffectBlock MakeInitEffects(bool serial) {
    EffectBlock fx{};
    for (size_t u = 0; u < EffectBlock::kUnitCount; ++u) {
        fx.Set(EffectBlock::PanPosition(u), u == 0 ? 1 : 101);
        fx.Set(EffectBlock::PanSwitch(u), 1);
        fx.SetFxOn(u, true);
    }
    fx.Set(EffectBlock::kSerial, serial);
    return fx;
}

} // namespace y5

// "Init Prog   ": a single-oscillator program on multisound bank 0, number 0, resonance off,
// open filters, full level with a sustained amplifier envelope, both insert effects on in
// parallel with no type, and the Init drum kit taken from drum-kit bank 0, index 0. Oscillator
// 2's pitch EG decay stays 0 while oscillator 1's is 49.
inline constexpr ProgramRecord InitProgramTemplate = [] {
    using O = y5::OscParamBlock;
    O osc{};
    osc.Set(O::kVdfCutoff, 99);
    osc.Set(O::kVdfResonanceOff, 1);
    osc.Set(O::kVdfEgDecayTime, 49);
    osc.Set(O::kLevel, 99);
    osc.Set(O::kVdaEgAttackLevel, 99);
    osc.Set(O::kVdaEgDecayTime, 49);
    osc.Set(O::kVdaEgBreakPoint, 99);
    osc.Set(O::kVdaEgSustainLevel, 99);

    ProgramRecord p{};
    y5::WriteNameField(p.bytes + ProgramRecord::kName.offset, "Init Prog   ");
    p.Put(ProgramRecord::kInsertEffects, y5::MakeInitEffects(false));
    p.Put(ProgramRecord::kOscs.At(1), osc);
    osc.Set(O::kPitchEgDecayTime, 49);
    p.Put(ProgramRecord::kOscs.At(0), osc);
    p.Put(ProgramRecord::kDrumKit, InitDrumKitTemplate);
    return p;
}();

namespace y5 {

constexpr TimbreRecord MakeInitTimbre(uint8_t ifxSwitch, uint8_t sendLevel) {
    using T = TimbreRecord;
    T t{};
    t.Set(T::kLevel, 80);
    t.Set(T::kOutputAB, 1);
    t.Set(T::kOutputCD, 2);
    t.Set(T::kPan, 50);
    t.Set(T::kKeyTop, 127);
    t.Set(T::kVelocityTop, 127);
    t.Set(T::kVelocityBottom, 1);
    t.Set(T::kReceiveFilters, 0x0F);
    t.Set(T::kTimbreOff, 1);
    t.Set(T::kIfxSwitch, ifxSwitch);
    t.Set(T::kSend1, sendLevel);
    t.Set(T::kSend2, sendLevel);
    t.Set(T::kSend2Destination, 1);
    return t;
}

} // namespace y5

// The timbre of a fresh combi: switched off, channel 0, all four message kinds received, outputs
// 1 and 2 (in Combi mode: full sends into master-effect input pairs 1 and 2), insert effects off.
inline constexpr TimbreRecord InitCombiTimbreTemplate = y5::MakeInitTimbre(0, 99);
// The timbre of a fresh multi track and of the Program-mode record: as the combi one, but with
// its insert effects on and both sends at 0.
inline constexpr TimbreRecord InitMultiTimbreTemplate = y5::MakeInitTimbre(1, 0);

// The master effects of a fresh combi or multi: the Init program's effect units but in series,
// returns 1 and 2 to output pairs 1 and 2 at full level.
inline constexpr CommonRecord InitCommonTemplate = [] {
    CommonRecord c{};
    c.Put(CommonRecord::kEffects, y5::MakeInitEffects(true));
    c.Set(CommonRecord::kReturn1Output, 1);
    c.Set(CommonRecord::kReturn2Output, 2);
    c.Set(CommonRecord::kReturn1Level, 99);
    c.Set(CommonRecord::kReturn2Level, 99);
    return c;
}();

inline constexpr ProgramModeRecord InitProgramModeTemplate = [] {
    ProgramModeRecord r{};
    r.Put(ProgramModeRecord::kTimbre, InitMultiTimbreTemplate);
    r.Put(ProgramModeRecord::kProgram, InitProgramTemplate);
    return r;
}();

namespace y5 {

// The Init master effects, then `timbre` with the Init program in every slot.
template <class Record> constexpr void FillWithInitTimbres(Record& r, const TimbreRecord& timbre) {
    r.Put(Record::kCommon, InitCommonTemplate);
    for (size_t t = 0; t < Record::kTimbres.count; ++t) {
        r.Put(Record::kTimbres.At(t), timbre);
        r.Put(Record::kPrograms.At(t), InitProgramTemplate);
    }
}

} // namespace y5

// "Init Combi  ": the Init master effects, eight Init combi timbres playing the Init program,
// category masks 0.
inline constexpr CombiRecord InitCombiTemplate = [] {
    CombiRecord c{};
    y5::WriteNameField(c.bytes + CombiRecord::kName.offset, "Init Combi  ");
    y5::FillWithInitTimbres(c, InitCombiTimbreTemplate);
    return c;
}();

inline constexpr MultiRecord InitMultiTemplate = [] {
    MultiRecord m{};
    y5::FillWithInitTimbres(m, InitMultiTimbreTemplate);
    return m;
}();

// The live copy at start-up and after a full clear: the Init combi's header, the Init combi
// timbre and the Init program in all nine slots, except that the audition slot outputs to pair 1
// on both buses, has its insert effects on and sends nothing to the master effects.
inline constexpr PerformanceCopy InitPerformanceCopyTemplate = [] {
    PerformanceCopy p{};
    y5::WriteNameField(p.bytes + PerformanceCopy::kName.offset, "Init Combi  ");
    y5::FillWithInitTimbres(p, InitCombiTimbreTemplate);
    TimbreRecord audition = InitCombiTimbreTemplate;
    audition.Set(TimbreRecord::kOutputAB, 1);
    audition.Set(TimbreRecord::kOutputCD, 1);
    audition.Set(TimbreRecord::kIfxSwitch, 1);
    audition.Set(TimbreRecord::kSend1, 0);
    audition.Set(TimbreRecord::kSend2, 0);
    p.Put(PerformanceCopy::kTimbres.At(PerformanceCopy::kAuditionTimbre), audition);
    return p;
}();

// Base values matching the Init program: levels and cutoffs 99, resonance 0 with the switch off,
// decay times 49, everything else 0.
inline constexpr TimbreBaseValueRecord InitTimbreBaseValueTemplate = [] {
    using B = TimbreBaseValueRecord;
    B b{};
    for (const auto& f : {B::kOsc1Level, B::kOsc2Level, B::kVdf1Cutoff, B::kVdf2Cutoff})
        b.Set(f, 99);
    b.Set(B::kVdf1ResonanceOff, 1);
    b.Set(B::kVdf2ResonanceOff, 1);
    for (const auto& f : {B::kVdf1EgDecayTime, B::kVdf2EgDecayTime, B::kVda1EgDecayTime, B::kVda2EgDecayTime})
        b.Set(f, 49);
    return b;
}();

namespace y5 {

template <class View> constexpr View MakeInitViewState() {
    View v{};
    v.Set(View::kReserved, 4);
    v.Set(View::kAudibleMask, 255);
    v.Set(View::kPage, 4);
    return v;
}

} // namespace y5

// Start values of the view state: current timbre 0, reserved byte 4, every timbre audible,
// nothing selected, muted, soloed or linked, page 4 (Easy).
inline constexpr ModeViewState::Combi InitCombiViewStateTemplate = y5::MakeInitViewState<ModeViewState::Combi>();
inline constexpr ModeViewState::Multi InitMultiViewStateTemplate = y5::MakeInitViewState<ModeViewState::Multi>();
inline constexpr ModeViewState::Program InitProgramViewStateTemplate = y5::MakeInitViewState<ModeViewState::Program>();
