// A drum kit: a drum sound and its playing settings for each of the 128 MIDI keys. Kits live in
// the drum-kit banks and inside every program (the program plays its own copy, never a kit by
// reference). The layout is a file format, fixed byte for byte.
#pragma once

#include "records/RecordField.h"

// One key of a drum kit, 13 bytes.
struct DrumKeyRecord : y5::ByteRecord<13> {
    static constexpr y5::U8Field kSoundBank{0};      // bank of the drum sound (BankIndex)
    static constexpr y5::U16BeField kSoundNumber{1}; // 1-based drum sound number; 0 = no sound
    static constexpr y5::U8Field kByte3{3};          // 0..127, read by nothing but its parameter
    static constexpr y5::U8Field kFlags{4};          // bits 2..7 carried along unchanged
    static constexpr y5::BitField kNoteOffReceived{4, 0, 1};
    static constexpr y5::BitField kNoteOnEnabled{4, 1, 1};
    static constexpr y5::U8Field kOutput{5};          // 0 output pair A/B, 1 pair C/D
    static constexpr y5::U8Field kPan{6};             // 0..100, 50 = centre
    static constexpr y5::S8Field kTune{7};            // -120..120, tenths of a semitone
    static constexpr y5::S8Field kLevel{8};           // -99..99
    static constexpr y5::S8Field kDecay{9};           // decay-time scaling, -99..99
    static constexpr y5::S8Field kCutoff{10};         // cutoff offset, -99..99
    static constexpr y5::S8Field kResonance{11};      // resonance offset, -99..99
    static constexpr y5::U8Field kExclusiveGroup{12}; // 0..127, 0 = none

    bool HasSound() const { return Get(kSoundNumber) != 0; }
};

struct DrumKitRecord : y5::ByteRecord<1689> {
    static constexpr size_t kKeyCount = 128;

    static constexpr y5::ByteRange kName{0, y5::kNameFieldSize};          // 12 characters, byte 12 = 0
    static constexpr y5::RecordArray<DrumKeyRecord> kKeys{13, kKeyCount}; // key k at 13 + 13k
    static constexpr y5::U16LeField kInstrumentCategoryMask{1677};
    static constexpr y5::ByteRange kReserved{1679, 10}; // no meaning; every copy keeps them

    DrumKeyRecord& Key(size_t key) { return At(kKeys.At(key)); }
    const DrumKeyRecord& Key(size_t key) const { return At(kKeys.At(key)); }
};

static_assert(sizeof(DrumKeyRecord) == DrumKeyRecord::kSize);
static_assert(sizeof(DrumKitRecord) == DrumKitRecord::kSize);
static_assert(DrumKitRecord::kName.End() == DrumKitRecord::kKeys.offset);
static_assert(DrumKitRecord::kKeys.End() == DrumKitRecord::kInstrumentCategoryMask.offset);
static_assert(DrumKitRecord::kReserved.End() == DrumKitRecord::kSize);
