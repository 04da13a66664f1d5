// What the host keeps of received MIDI beyond the tone generator: the ring of events the model
// applies at the start of the next render block and the backlog behind it, the bank and
// parameter-number selections per channel, the held-note tables the monitors read, and the last
// controller values the tone generator took. All of it is fixed storage made with the host; the
// MIDI path fills it under the host lock and the start state empties it.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

// One queued MIDI message (32-byte slot): its kind and data bytes (7-bit values).
struct QueuedMidiEvent {
    int64_t frame;   // always 0 here
    int32_t channel; // 0..15
    int32_t kind;
    uint8_t d1;
    uint8_t d2;
    uint8_t d3;
    uint8_t reserved[5];
    uint64_t serial; // of the message that queued it, counted from 1 (see ToneGenControllerRecord)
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

// Model events that arrive while the ring is full and the state lock is busy wait here, in order,
// to be applied after the ring. The storage is reserved with the host (2 MB of events and the
// fold's 32 KB table) but touched only as far as a backlog reaches. A full backlog folds: within
// each stretch between two program or bank changes only the last event of each channel and
// controller stays. What still finds no room is counted in `lost`: controllers and notes once
// the backlog holds kSize - kProgramReserve events, program and bank changes only at kSize.
struct QueuedMidiBacklog {
    static constexpr int32_t kSize = 65536;
    static constexpr int32_t kProgramReserve = 4096;
    // Channel x fold slot: mapped controllers, poly pressure by key, NRPN numbers, and one slot
    // for each controller kind of a single value.
    static constexpr int32_t kFoldSlots = 512;
    std::unique_ptr<QueuedMidiEvent[]> events; // kSize, not initialised
    std::unique_ptr<uint32_t[]> foldStamps;    // kMidiChannelCount * kFoldSlots, cleared by each fold
    int32_t read;                              // the next event to apply
    int32_t write;                             // one past the last
    int32_t writeAfterFold;                    // write when the last fold ended
    uint64_t lost;

    int32_t Count() const { return write - read; }
    void Clear() {
        read = write = writeAfterFold = 0;
        lost = 0;
    }
};

// The last value of each channel message that the tone generator keeps and a load's controller
// reset clears (see kKeptMessages in HostMidi.cpp), with the serial number of the message that
// brought it. A program change applied after later messages gives their values back to the tone
// generator once its load has reset the channel.
struct ToneGenControllerRecord {
    static constexpr int kSlots = 11;
    uint16_t value[kSlots];
    uint64_t serial[kSlots]; // 0: never received

    void Clear() { std::memset(this, 0, sizeof(*this)); }
};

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
