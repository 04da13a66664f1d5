// Per-timbre runtime blocks, one per timbre and mode (Combi timbres 0..7, Multi tracks 0..7, the
// Program-mode timbre): the eight performance offsets and the program values they act on. Both
// are stored verbatim in the images and files.
#pragma once

#include "records/RecordField.h"

// The performance offsets of TimbreParamId 18..25, in id order, each -50..50.
struct TimbreStateRecord : y5::ByteRecord<25> {
    static constexpr size_t kOffsetCount = 8;

    static constexpr y5::FieldArray<y5::S8Field> kOffsets{0, kOffsetCount}; // offset of id 18 + i
    static constexpr y5::S8Field kOscBalance{0};
    static constexpr y5::S8Field kVdfCutoff{1};
    static constexpr y5::S8Field kResonance{2};
    static constexpr y5::S8Field kVdfEgInt{3};
    static constexpr y5::S8Field kAttackTime{4};
    static constexpr y5::S8Field kDecayTime{5};
    static constexpr y5::S8Field kReleaseTime{6};
    static constexpr y5::S8Field kDryWetBalance{7};
    static constexpr y5::ByteRange kReserved{8, 17}; // no reader; copied with the record
};

// The program parameter values as the user set them, before the timbre's performance offsets
// moved them; the program holds the effective values. Bytes 0..19 are program parameters,
// 20..23 the insert-effect balances.
struct TimbreBaseValueRecord : y5::ByteRecord<40> {
    static constexpr size_t kValueCount = 24;

    static constexpr y5::U8Field kOsc1Level{0};
    static constexpr y5::U8Field kOsc2Level{1};
    static constexpr y5::U8Field kVdf1Cutoff{2};
    static constexpr y5::U8Field kVdf2Cutoff{3};
    // Resonance in bits 0-6; bit 7 mirrors the program's resonance-off bit.
    static constexpr y5::U8Field kVdf1Resonance{4};
    static constexpr y5::U8Field kVdf2Resonance{5};
    static constexpr y5::U8Field kVdf1EgIntensity{6};
    static constexpr y5::U8Field kVdf2EgIntensity{7};
    static constexpr y5::U8Field kVdf1EgAttackTime{8};
    static constexpr y5::U8Field kVdf2EgAttackTime{9};
    static constexpr y5::U8Field kVda1EgAttackTime{10};
    static constexpr y5::U8Field kVda2EgAttackTime{11};
    static constexpr y5::U8Field kVdf1EgDecayTime{12};
    static constexpr y5::U8Field kVdf2EgDecayTime{13};
    static constexpr y5::U8Field kVda1EgDecayTime{14};
    static constexpr y5::U8Field kVda2EgDecayTime{15};
    static constexpr y5::U8Field kVdf1EgReleaseTime{16};
    static constexpr y5::U8Field kVdf2EgReleaseTime{17};
    static constexpr y5::U8Field kVda1EgReleaseTime{18};
    static constexpr y5::U8Field kVda2EgReleaseTime{19};
    static constexpr y5::U8Field kFx1Balance{20};
    static constexpr y5::U8Field kFx1Balance2{21};
    static constexpr y5::U8Field kFx2Balance{22};
    static constexpr y5::U8Field kFx2Balance2{23};
    static constexpr y5::ByteRange kReserved{24, 16};

    static constexpr y5::FieldArray<y5::U8Field> kValues{0, kValueCount};
    static constexpr y5::BitField kVdf1ResonanceOff{4, 7, 1};
    static constexpr y5::BitField kVdf2ResonanceOff{5, 7, 1};

    // Stores the low 8 bits of a base value into byte i (0..23); the two resonance bytes keep
    // their bit 7 and take only bits 0-6.
    constexpr void StoreBaseValue(size_t i, int64_t value) {
        const uint8_t v = static_cast<uint8_t>(value);
        if (i == kVdf1Resonance.offset || i == kVdf2Resonance.offset)
            Set(y5::BitField{i, 0, 7}, v);
        else
            Set(kValues.At(i), v);
    }
};

static_assert(sizeof(TimbreStateRecord) == TimbreStateRecord::kSize);
static_assert(TimbreStateRecord::kReserved.End() == TimbreStateRecord::kSize);
static_assert(sizeof(TimbreBaseValueRecord) == TimbreBaseValueRecord::kSize);
static_assert(TimbreBaseValueRecord::kValues.End() == TimbreBaseValueRecord::kReserved.offset);
static_assert(TimbreBaseValueRecord::kReserved.End() == TimbreBaseValueRecord::kSize);
