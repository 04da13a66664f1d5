// The tone generator's MIDI input stage: queued events and the per-channel controller state.
#pragma once

#include <cstdint>

namespace y5 {

inline constexpr int kMidiChannels = 16;
inline constexpr int kMidiKeys = 128;
inline constexpr int kEventRingSize = 1024;
inline constexpr int kNrpnHighCount = 6; // NRPN numbers 0..5 / 0..7 are recorded
inline constexpr int kNrpnLowCount = 8;

// Parameter-number selection of data entry.
inline constexpr int32_t kSelectionNone = -1;
inline constexpr int32_t kSelectionRpn = 0;
inline constexpr int32_t kSelectionNrpn = 1;

} // namespace y5

enum class ToneGenEventKind : uint32_t {
    Note = 0, // velocity 0 = note off
    PolyPressure = 1,
    Modulation = 2, // control change 1
    Controller2 = 3,
    BendRange = 4,  // data entry while RPN 0/0 is selected
    Volume = 5,     // 7
    Pan = 6,        // 10
    Expression = 7, // 11
    BankSelect = 8, // 32
    Damper = 9,     // 64
    Controller92 = 10,
    AllSoundOff = 11,      // 120
    ResetControllers = 12, // 121
    AllNotesOff = 13,      // 123..127
    ProgramChange = 14,
    ChannelPressure = 15,
    PitchBend = 16,
    TimingClock = 17,
    NrpnValue = 18, // data entry while an NRPN is selected
};

// One ring entry. Data bytes are already masked to 7 bits; a pitch-bend event carries its
// signed value -8192..8191 instead.
struct ToneGenEvent {
    uint64_t time; // passed through; nothing reads it
    uint32_t channel;
    ToneGenEventKind kind;
    union {
        uint8_t data[3];
        int32_t bend;
    };
};

// 1024 queued events. Indexes step from 1023 back to 0; it never overflows because the
// receiver applies the queued events first when it is full.
struct MidiEventRing {
    ToneGenEvent events[y5::kEventRingSize];
    int32_t read;
    int32_t write;
    int32_t count;
};

struct MidiChannelState {
    uint8_t modulation; // control change 1
    uint8_t controller2;
    uint8_t volume;     // 7
    uint8_t pan;        // 10
    uint8_t expression; // 11
    uint8_t damper;     // 0 or 127
    uint8_t controller92;
    uint8_t bankSelect; // 32
    uint8_t program;
    int32_t pitchBend; // -8192..8191
    uint8_t channelPressure;
    uint8_t polyPressure[y5::kMidiKeys];
    uint8_t bendRange;         // 0..12, recorded only
    int32_t selection;         // kSelectionNone, kSelectionRpn or kSelectionNrpn
    uint8_t rpnLow, rpnHigh;   // control changes 100, 101
    uint8_t nrpnLow, nrpnHigh; // control changes 98, 99
    int32_t nrpn[y5::kNrpnHighCount][y5::kNrpnLowCount];
};
