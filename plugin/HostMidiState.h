// What the host keeps of received MIDI beyond the tone generator: the ring of events the model
// applies at the start of the next render block, the bank and parameter-number selections per
// channel, and the held-note tables the monitors read. All of it is fixed storage made with the
// host; the MIDI path fills it under the host lock and the start state empties it.
#pragma once

#include <cstdint>
#include <cstring>

// One queued MIDI message (32-byte slot): its kind and data bytes (7-bit values).
struct QueuedMidiEvent {
    int64_t frame;   // always 0 here
    int32_t channel; // 0..15
    int32_t kind;
    uint8_t d1;
    uint8_t d2;
    uint8_t d3;
    uint8_t reserved[13];
};

// 1024 slots with read and write indexes (each advancing by one and wrapping) and the count of
// pending entries. A writer never overwrites: at 1024 pending it drains the ring first.
struct QueuedMidiRing {
    static constexpr int32_t kSize = 1024;
    QueuedMidiEvent slots[kSize];
    int32_t read;
    int32_t write;
    int32_t count;

    void Clear() { std::memset(this, 0, sizeof(*this)); }
};

namespace y5 {

inline constexpr int kMidiChannelCount = 16;
inline constexpr int kMidiNoteCount = 128;

// A bank select waiting for its program change, and the RPN/NRPN numbers controller 6 applies to.
struct MidiSelectionState {
    static constexpr int32_t kNoBank = -1;
    static constexpr uint8_t kRpn = 0, kNrpn = 1;
    int32_t pendingBank;
    uint8_t pendingBankSelect; // 1 while pendingBank waits for a program change
    uint8_t parameterMode;     // kRpn or kNrpn
    uint8_t rpnMsb, rpnLsb;
    uint8_t nrpnMsb, nrpnLsb;

    void Clear() { *this = MidiSelectionState{kNoBank, 0, kRpn, 0, 0, 0, 0}; }
};

// Held notes of one channel: per key and per velocity how many note-ons are held, the total, and
// per key the count with the velocity of its last note-on.
struct MidiMonitorTable {
    struct KeyState {
        uint16_t count;
        uint8_t velocity;
    };
    uint16_t heldPerKey[kMidiNoteCount];
    uint16_t heldPerVelocity[kMidiNoteCount];
    uint32_t totalHeld;
    KeyState keys[kMidiNoteCount];

    void Clear() { std::memset(this, 0, sizeof(*this)); }
};

} // namespace y5

static_assert(sizeof(QueuedMidiEvent) == 32);
