// A program: one sound of two oscillators (or one drum kit), their filters (VDF), amplifiers
// (VDA), envelopes and modulation generators (MG), the after-touch and controller routings and
// the program's insert effects. The same 1,869 bytes appear wherever a program is held (banks,
// combis and multis, edit buffers, the engine's live copy, clipboard, files, host chunk), always
// copied as bytes, so the layout is a file format. Levels and times are 0..99 unless a field
// says otherwise; signed fields are two's-complement bytes.
#pragma once

#include "records/DrumKitRecord.h"
#include "records/EffectBlock.h"
#include "records/RecordField.h"
#include "records/TimbreRecord.h"

namespace y5 {

// One modulation generator (pitch, VDF or VDA MG), 7 bytes.
struct MgBlock : ByteRecord<7> {
    static constexpr uint8_t kTriangle = 0, kSawUp = 1, kSawDown = 2, kSquare = 3, kSine = 4, kSampleAndHold = 5;

    // Flag byte: bits 0-2 waveform, bits 3-4 always 0, bit 5 modulates oscillator 1, bit 6
    // oscillator 2, bit 7 restart with every note.
    static constexpr U8Field kFlags{0};
    static constexpr BitField kWaveform{0, 0, 3};
    static constexpr BitField kTargets{0, 5, 2}; // bits 5-6 as one number 0..3 (bit 5 = 1, bit 6 = 2)
    static constexpr BitField kModulatesOsc1{0, 5, 1};
    static constexpr BitField kModulatesOsc2{0, 6, 1};
    static constexpr BitField kRestart{0, 7, 1};
    static constexpr U8Field kFrequency{1}; // 0..99, used while tempo sync is off
    static constexpr U8Field kDelay{2};
    static constexpr U8Field kIntensity{3};
    static constexpr U8Field kTempoSync{4}; // 0 off, 1 on
    // 0..9: "1/1", "1/2", "1/2T", "1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32".
    static constexpr U8Field kNoteValue{5};
    static constexpr U8Field kTimes{6}; // 0..15, shown as 16 - value; used while tempo sync is on

    // Writing any part of the flag byte writes bits 3-4 as 0.
    constexpr void SetWaveform(uint8_t v) { SetFlagBits(kWaveform, v); }
    constexpr void SetTargets(uint8_t v) { SetFlagBits(kTargets, v); }
    constexpr void SetRestart(bool on) { SetFlagBits(kRestart, on); }
    // Any bits f of the flag byte.
    constexpr void SetFlagBits(const BitField& f, uint8_t v) {
        Set(f, v);
        Set(kFlags, Get(kFlags) & 0xE7);
    }
};

// Three-position switches of the envelope time modulation: one per segment (attack, decay,
// slope, release = k 0..3) in one byte. Bit k set means the modulation applies to segment k and
// bit k + 4 is its sign (set = plus). As a value: 0 plus, 1 centre (off), 2 minus.
inline constexpr uint8_t kTimeSwitchPlus = 0;
inline constexpr uint8_t kTimeSwitchCentre = 1;
inline constexpr uint8_t kTimeSwitchMinus = 2;

constexpr uint8_t ReadTimeSwitch(uint8_t switches, size_t k) {
    if (((switches >> k) & 1) == 0)
        return kTimeSwitchCentre;
    return ((switches >> (k + 4)) & 1) ? kTimeSwitchPlus : kTimeSwitchMinus;
}

constexpr uint8_t WithTimeSwitch(uint8_t switches, size_t k, uint8_t value) {
    const uint8_t applies = static_cast<uint8_t>(1u << k), plus = static_cast<uint8_t>(1u << (k + 4));
    uint8_t b = static_cast<uint8_t>(switches & ~(applies | plus));
    if (value == kTimeSwitchPlus)
        b |= applies | plus;
    else if (value == kTimeSwitchMinus)
        b |= applies;
    return b;
}

// The parameter block of one oscillator, 41 bytes: pitch EG, VDF with its EG, level, VDA with its
// EG and the four time-switch bytes. A drum-kit program plays through oscillator 1's block.
struct OscParamBlock : ByteRecord<41> {
    static constexpr S8Field kPitchEgStartLevel{0};
    static constexpr U8Field kPitchEgAttackTime{1};
    static constexpr S8Field kPitchEgAttackLevel{2};
    static constexpr U8Field kPitchEgDecayTime{3};
    static constexpr U8Field kPitchEgReleaseTime{4};
    static constexpr S8Field kPitchEgReleaseLevel{5};
    static constexpr S8Field kPitchEgVelocityToTime{6};
    static constexpr S8Field kPitchEgVelocityToIntensity{7};
    static constexpr U8Field kVdfCutoff{8};
    // Bits 0-6 resonance 0..99; bit 7 set = resonance off.
    static constexpr U8Field kVdfResonanceByte{9};
    static constexpr BitField kVdfResonance{9, 0, 7};
    static constexpr BitField kVdfResonanceOff{9, 7, 1};
    static constexpr U8Field kVdfKeyboardCentreKey{10}; // 0..127
    static constexpr S8Field kVdfKeyboardTracking{11};  // keyboard tracking to cutoff
    static constexpr U8Field kVdfEgIntensity{12};
    static constexpr U8Field kVdfKeyboardToEgTime{13};
    static constexpr U8Field kVdfVelocityToEgTime{14};
    static constexpr S8Field kVdfVelocityToEgIntensity{15};
    static constexpr U8Field kVdfEgAttackTime{16};
    static constexpr S8Field kVdfEgAttackLevel{17};
    static constexpr U8Field kVdfEgDecayTime{18};
    static constexpr S8Field kVdfEgBreakPoint{19};
    static constexpr U8Field kVdfEgSlopeTime{20};
    static constexpr S8Field kVdfEgSustainLevel{21};
    static constexpr U8Field kVdfEgReleaseTime{22};
    static constexpr S8Field kVdfEgReleaseLevel{23};
    static constexpr U8Field kLevel{24};                // oscillator level
    static constexpr U8Field kVdaKeyboardCentreKey{25}; // 0..127
    static constexpr S8Field kVdaKeyboardToLevel{26};
    static constexpr S8Field kVdaVelocityToLevel{27};
    static constexpr U8Field kVdaKeyboardToEgTime{28};
    static constexpr U8Field kVdaVelocityToEgTime{29};
    static constexpr U8Field kVdaEgAttackTime{30};
    static constexpr U8Field kVdaEgAttackLevel{31};
    static constexpr U8Field kVdaEgDecayTime{32};
    static constexpr U8Field kVdaEgBreakPoint{33};
    static constexpr U8Field kVdaEgSlopeTime{34};
    static constexpr U8Field kVdaEgSustainLevel{35};
    static constexpr U8Field kVdaEgReleaseTime{36};
    // Time-switch bytes (see ReadTimeSwitch).
    static constexpr U8Field kVdfKeyboardTimeSwitches{37};
    static constexpr U8Field kVdfVelocityTimeSwitches{38};
    static constexpr U8Field kVdaKeyboardTimeSwitches{39};
    static constexpr U8Field kVdaVelocityTimeSwitches{40};

    // Switch of segment k (0 attack .. 3 release) in one of the four time-switch bytes.
    uint8_t TimeSwitch(const U8Field& switches, size_t k) const { return ReadTimeSwitch(Get(switches), k); }
    constexpr void SetTimeSwitch(const U8Field& switches, size_t k, uint8_t value) {
        Set(switches, WithTimeSwitch(Get(switches), k, value));
    }
};

} // namespace y5

struct ProgramRecord : y5::ByteRecord<1869> {
    static constexpr uint8_t kOscModeSingle = 0, kOscModeDouble = 1, kOscModeDrumKit = 2;

    static constexpr y5::ByteRange kName{0, y5::kNameFieldSize}; // 12 characters, blank-padded, byte 12 = 0
    static constexpr y5::U8Field kOscMode{13};
    // Bit 0 mono (clear = poly), bit 1 hold. Bits 4 and 6 carry nothing this program reads but
    // every copy and every assign setter keeps them; the setters write bits 2, 3, 5 and 7 as 0.
    static constexpr y5::U8Field kAssignFlags{14};
    static constexpr y5::BitField kMono{14, 0, 1};
    static constexpr y5::BitField kHold{14, 1, 1};
    static constexpr y5::U8Field kOsc1MultisoundBank{15};   // BankIndex 0..36
    static constexpr y5::U8Field kOsc1MultisoundNumber{16}; // index in that bank
    static constexpr y5::S8Field kOsc1Octave{17};           // -1..1
    static constexpr y5::U8Field kOsc2MultisoundBank{18};
    static constexpr y5::U8Field kOsc2MultisoundNumber{19};
    static constexpr y5::S8Field kOsc2Octave{20};
    static constexpr y5::S8Field kOsc2Interval{21}; // -12..12 semitones
    static constexpr y5::S8Field kOsc2Detune{22};   // -50..50
    static constexpr y5::U8Field kOsc2Delay{23};
    static constexpr y5::RecordAt<y5::MgBlock> kPitchMg{24};
    static constexpr y5::RecordAt<y5::MgBlock> kVdfMg{31};
    static constexpr y5::RecordAt<y5::MgBlock> kVdaMg{38};
    static constexpr y5::S8Field kAfterTouchPitch{45}; // -12..12
    static constexpr y5::U8Field kAfterTouchPitchMg{46};
    static constexpr y5::S8Field kAfterTouchCutoff{47};
    static constexpr y5::U8Field kAfterTouchVdfMg{48};
    static constexpr y5::U8Field kAfterTouchVdaMg{49}; // note: before after touch to level
    static constexpr y5::S8Field kAfterTouchLevel{50};
    static constexpr y5::S8Field kPitchBendRange{51}; // -12..12 semitones
    static constexpr y5::S8Field kPitchBendCutoff{52};
    static constexpr y5::U8Field kCc1PitchMgDepth{53};
    static constexpr y5::U8Field kCc1PitchMgSpeed{54}; // 0..3
    static constexpr y5::U8Field kCc2VdfMgDepth{55};
    static constexpr y5::U8Field kCc2VdfMgSpeed{56};
    static constexpr y5::U8Field kCc92VdaMgDepth{57};
    static constexpr y5::U8Field kCc92VdaMgSpeed{58};
    static constexpr y5::RecordAt<EffectBlock> kInsertEffects{59};
    static constexpr y5::RecordArray<y5::OscParamBlock> kOscs{84, 2};
    static constexpr y5::U16LeField kInstrumentCategoryMask{166};
    static constexpr y5::ByteRange kReserved168{168, 2}; // no field; every copy keeps them
    static constexpr y5::U16LeField kCharacterCategoryMask{170};
    static constexpr y5::ByteRange kReserved172{172, 6}; // no field; every copy keeps them
    static constexpr y5::RecordAt<DrumKitRecord> kDrumKit{178};
    static constexpr y5::U8Field kDrumKitBank{1867};  // bank the embedded kit was taken from
    static constexpr y5::U8Field kDrumKitIndex{1868}; // its index in that bank

    // Factory programs store only the bytes before the drum kit.
    static constexpr size_t kFactorySize = kDrumKit.offset;

    // A field of oscillator osc's parameter block (0 or 1), as an offset in this record.
    template <class Field> static constexpr Field OscField(size_t osc, Field f) {
        return y5::Within(kOscs.At(osc).offset, f);
    }

    y5::MgBlock& PitchMg() { return At(kPitchMg); }
    const y5::MgBlock& PitchMg() const { return At(kPitchMg); }
    y5::MgBlock& VdfMg() { return At(kVdfMg); }
    const y5::MgBlock& VdfMg() const { return At(kVdfMg); }
    y5::MgBlock& VdaMg() { return At(kVdaMg); }
    const y5::MgBlock& VdaMg() const { return At(kVdaMg); }
    EffectBlock& InsertEffects() { return At(kInsertEffects); }
    const EffectBlock& InsertEffects() const { return At(kInsertEffects); }
    y5::OscParamBlock& Osc(size_t osc) { return At(kOscs.At(osc)); }
    const y5::OscParamBlock& Osc(size_t osc) const { return At(kOscs.At(osc)); }
    DrumKitRecord& DrumKit() { return At(kDrumKit); }
    const DrumKitRecord& DrumKit() const { return At(kDrumKit); }

    // The assign setters keep bits 4 and 6 and the other assign bit, and clear bits 2, 3, 5, 7.
    constexpr void SetMono(bool on) { SetAssignBit(kMono, on); }
    constexpr void SetHold(bool on) { SetAssignBit(kHold, on); }

private:
    constexpr void SetAssignBit(const y5::BitField& f, bool on) {
        Set(kAssignFlags, Get(kAssignFlags) & 0x53);
        Set(f, on);
    }
};

// The Program-mode edit buffer: the timbre that plays the program (its bank and index, MIDI
// channel, ...) followed by the program itself.
struct ProgramModeRecord : y5::ByteRecord<1888> {
    static constexpr y5::RecordAt<TimbreRecord> kTimbre{0};
    static constexpr y5::RecordAt<ProgramRecord> kProgram{19};

    TimbreRecord& Timbre() { return At(kTimbre); }
    const TimbreRecord& Timbre() const { return At(kTimbre); }
    ProgramRecord& Program() { return At(kProgram); }
    const ProgramRecord& Program() const { return At(kProgram); }
};

static_assert(sizeof(y5::MgBlock) == y5::MgBlock::kSize && sizeof(y5::OscParamBlock) == y5::OscParamBlock::kSize);
static_assert(y5::OscParamBlock::kVdaVelocityTimeSwitches.offset + 1 == y5::OscParamBlock::kSize);
static_assert(sizeof(ProgramRecord) == ProgramRecord::kSize);
static_assert(ProgramRecord::kPitchMg.End() == ProgramRecord::kVdfMg.offset);
static_assert(ProgramRecord::kVdfMg.End() == ProgramRecord::kVdaMg.offset);
static_assert(ProgramRecord::kVdaMg.End() == ProgramRecord::kAfterTouchPitch.offset);
static_assert(ProgramRecord::kCc92VdaMgSpeed.offset + 1 == ProgramRecord::kInsertEffects.offset);
static_assert(ProgramRecord::kInsertEffects.End() == ProgramRecord::kOscs.offset);
static_assert(ProgramRecord::kOscs.End() == ProgramRecord::kInstrumentCategoryMask.offset);
static_assert(ProgramRecord::kReserved172.End() == ProgramRecord::kDrumKit.offset);
static_assert(ProgramRecord::kDrumKit.End() == ProgramRecord::kDrumKitBank.offset);
static_assert(ProgramRecord::kDrumKitIndex.offset + 1 == ProgramRecord::kSize);
// Fields the engine and the parameter table address by record byte.
static_assert(ProgramRecord::OscField(0, y5::OscParamBlock::kVdfCutoff).offset == 92);
static_assert(ProgramRecord::OscField(1, y5::OscParamBlock::kVdaEgSustainLevel).offset == 160);
static_assert(ProgramRecord::OscField(1, y5::OscParamBlock::kVdaVelocityTimeSwitches).offset == 165);
static_assert(ProgramRecord::kDrumKit.offset + DrumKitRecord::kKeys.At(127).End() == 1855);
static_assert(sizeof(ProgramModeRecord) == ProgramModeRecord::kSize);
static_assert(ProgramModeRecord::kProgram.End() == ProgramModeRecord::kSize);
