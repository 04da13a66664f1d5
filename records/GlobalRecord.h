// The instrument-wide settings: MIDI receive filters and global channel, voice count, master
// tune, transpose, scales, outputs, editor options, effect bypasses and the controller map. The
// engine and the render read its bytes directly; it travels verbatim in the host chunk and the
// all-data file. Multi-byte values are little-endian. Header-only, like the sound records, so the
// engine can read it without linking the plug-in.
#pragma once

#include "records/RecordField.h"

// One controller-map entry: which timbre parameter a MIDI control change drives.
struct ControllerMapEntry : y5::ByteRecord<2> {
    static constexpr uint8_t kNoTarget = 255;
    static constexpr y5::U8Field kTarget{0};  // TimbreParamId 0..27, or 255 = none
    static constexpr y5::U8Field kEnabled{1}; // 1 = the assignment is in force, 0 = free

    bool IsAssigned() const { return Get(kTarget) < 28 && Get(kEnabled) == 1; }
};

struct GlobalRecord : y5::ByteRecord<495> {
    static constexpr size_t kScaleTypeCount = 16;
    static constexpr size_t kNotesPerScale = 12;
    static constexpr size_t kControllerMapSize = 96; // control changes 0..95
    static constexpr size_t kSpareControllerMapSize = 32;

    static constexpr y5::S8Field kPitchBendRange{0};          // -12..12, used when bend is taken globally
    static constexpr y5::U8Field kFilterFlags{1};             // bits 4-7 zero
    static constexpr y5::BitField kFilterAfterTouch{1, 0, 1}; // 1 = after touch received
    static constexpr y5::BitField kFilterProgram{1, 1, 1};    // 1 = program changes received
    static constexpr y5::BitField kFilterControl{1, 2, 1};    // 1 = control changes received
    static constexpr y5::BitField kPitchBendValid{1, 3, 1};   // 1 = bend taken from the global channel
    static constexpr y5::U8Field kMidiChannel{2};             // 0..15
    static constexpr y5::U16LeField kMaxVoices{3};            // 8, 16, 32, 64, 128 or 256
    static constexpr y5::U16LeField kMasterTune{5};           // 42000..46000, 1/100 Hz
    static constexpr y5::S8Field kKeyTranspose{7};            // -24..24 semitones
    static constexpr y5::U8Field kScaleType{8};               // 0..15
    static constexpr y5::U8Field kRootKey{9};                 // 0..11, root of the pure scales
    static constexpr y5::U8Field kOutputGain{10};             // index 0..4: factor 0.25, 0.5, 1, 2, 4
    static constexpr y5::U8Field kOutputNum{11};              // extra stereo output pairs 0..7
    static constexpr y5::U8Field kAutomation{12};             // 0/1
    static constexpr y5::U8Field kKeyFocus{13};               // 0/1
    static constexpr y5::U8Field kToolTip{14};                // 0/1
    // Cents per note, -99..99: scale type s, note n at 15 + 12s + n. Types 0..3 are computed by
    // the tone generator; their bytes only hold start values. Types 4..15 are the user scales.
    static constexpr y5::FieldArray<y5::S8Field> kScaleTable{15, kScaleTypeCount* kNotesPerScale};
    static constexpr y5::RecordArray<ControllerMapEntry> kControllerMap{207, kControllerMapSize};
    // Room for 32 further entries of the same form that nothing reads or writes.
    static constexpr y5::RecordArray<ControllerMapEntry> kSpareControllerMap{399, kSpareControllerMapSize};
    static constexpr y5::U8Field kInsertFxDisable{463}; // 1 = every insert effect bypassed
    static constexpr y5::U8Field kMasterFxDisable{464}; // 1 = the master effects bypassed
    static constexpr y5::ByteRange kReserved{465, 30};

    static constexpr y5::S8Field ScaleCents(size_t type, size_t note) {
        return kScaleTable.At(type * kNotesPerScale + note);
    }
    ControllerMapEntry& ControllerMap(size_t cc) { return At(kControllerMap.At(cc)); }
    const ControllerMapEntry& ControllerMap(size_t cc) const { return At(kControllerMap.At(cc)); }
};

// The settings a fresh record starts from, before the preferences are read.
inline constexpr GlobalRecord InitGlobalRecordTemplate = [] {
    using G = GlobalRecord;
    constexpr int8_t kPureMajor[12] = {0, -30, 4, 15, -14, -2, -32, 2, -28, -16, 17, -12};
    constexpr int8_t kPureMinor[12] = {0, 33, 4, 16, -14, -2, 31, 2, 14, -16, 18, -12};
    G g{};
    g.Set(G::kFilterAfterTouch, 1);
    g.Set(G::kFilterProgram, 1);
    g.Set(G::kFilterControl, 1);
    g.Set(G::kMaxVoices, 128);
    g.Set(G::kMasterTune, 44000);
    g.Set(G::kOutputGain, 2);
    g.Set(G::kOutputNum, 7);
    g.Set(G::kAutomation, 1);
    g.Set(G::kKeyFocus, 1);
    g.Set(G::kToolTip, 1);
    for (size_t n = 0; n < G::kNotesPerScale; ++n) {
        g.Set(G::ScaleCents(2, n), kPureMajor[n]);
        g.Set(G::ScaleCents(3, n), kPureMinor[n]);
    }
    ControllerMapEntry unassigned{};
    unassigned.Set(ControllerMapEntry::kTarget, ControllerMapEntry::kNoTarget);
    for (size_t cc = 0; cc < G::kControllerMapSize; ++cc)
        g.Put(G::kControllerMap.At(cc), unassigned);
    for (size_t i = 0; i < G::kSpareControllerMapSize; ++i)
        g.Put(G::kSpareControllerMap.At(i), unassigned);
    return g;
}();

static_assert(sizeof(ControllerMapEntry) == ControllerMapEntry::kSize);
static_assert(sizeof(GlobalRecord) == GlobalRecord::kSize);
static_assert(GlobalRecord::kScaleTable.End() == GlobalRecord::kControllerMap.offset);
static_assert(GlobalRecord::kControllerMap.End() == GlobalRecord::kSpareControllerMap.offset);
static_assert(GlobalRecord::kSpareControllerMap.End() == GlobalRecord::kInsertFxDisable.offset);
static_assert(GlobalRecord::kReserved.End() == GlobalRecord::kSize);
