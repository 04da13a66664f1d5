// MIDI input of the tone generator: the event ring, the global receive filters, the channel
// controller state and the channel-wide messages. Every caller holds the host lock, so the ring
// needs no synchronisation of its own; events take effect when the next block drains them.
#include "engine/ToneGenerator.h"

#include <algorithm>

#include "records/CombiRecord.h"

using namespace y5;

namespace {

// Receive filter bits of the global settings.
constexpr uint8_t kReceiveAfterTouch = 1;
constexpr uint8_t kReceiveProgram = 2;
constexpr uint8_t kReceiveControl = 4;

constexpr uint8_t kMaxBendRange = 12;
// A bend arrives as 14 bits, two 7-bit data bytes, around 8192.
constexpr int kMidiDataBits = 7;
constexpr int32_t kBendCentre = 8192;

// The control changes that are queued as they come, each needing the control filter bit.
struct ControllerKind {
    uint8_t controller;
    ToneGenEventKind kind;
};
constexpr ControllerKind kQueuedControllers[] = {
    {1, ToneGenEventKind::Modulation},    {2, ToneGenEventKind::Controller2}, {7, ToneGenEventKind::Volume},
    {10, ToneGenEventKind::Pan},          {11, ToneGenEventKind::Expression}, {64, ToneGenEventKind::Damper},
    {92, ToneGenEventKind::Controller92},
};

// The events that only store their value in a channel field.
struct StoredKind {
    ToneGenEventKind kind;
    uint8_t MidiChannelState::*field;
};
constexpr StoredKind kStoredKinds[] = {
    {ToneGenEventKind::Modulation, &MidiChannelState::modulation},
    {ToneGenEventKind::Controller2, &MidiChannelState::controller2},
    {ToneGenEventKind::Volume, &MidiChannelState::volume},
    {ToneGenEventKind::Pan, &MidiChannelState::pan},
    {ToneGenEventKind::Expression, &MidiChannelState::expression},
    {ToneGenEventKind::BankSelect, &MidiChannelState::bankSelect},
    {ToneGenEventKind::Controller92, &MidiChannelState::controller92},
    {ToneGenEventKind::ProgramChange, &MidiChannelState::program},
    {ToneGenEventKind::ChannelPressure, &MidiChannelState::channelPressure},
};

bool ValidChannel(int channel) {
    return channel >= 0 && channel < kMidiChannels;
}

} // namespace

void CY5ToneGenerator::ReceiveMidi(uint8_t status, uint8_t data1, uint8_t data2, uint64_t time) {
    if (!(status & 0x80))
        return;
    if (ring_.count >= kEventRingSize)
        DrainEvents();

    const uint8_t channel = status & 0x0F;
    const uint8_t d1 = data1 & 0x7F;
    const uint8_t d2 = data2 & 0x7F;
    const uint8_t filters = ReceiveFilters();
    ToneGenEvent event{};
    event.time = time;
    event.channel = channel;
    auto push = [&] {
        ring_.events[ring_.write] = event;
        ring_.write = (ring_.write + 1) % kEventRingSize;
        ++ring_.count;
    };
    auto queue = [&](ToneGenEventKind kind, uint8_t a, uint8_t b = 0, uint8_t c = 0) {
        event.kind = kind;
        event.data[0] = a;
        event.data[1] = b;
        event.data[2] = c;
        push();
    };

    switch (status >> 4) {
    case 0x8:
        queue(ToneGenEventKind::Note, d1, 0);
        return;
    case 0x9:
        queue(ToneGenEventKind::Note, d1, d2); // velocity 0 acts as note off
        return;
    case 0xA:
        if (filters & kReceiveAfterTouch)
            queue(ToneGenEventKind::PolyPressure, d1, d2);
        return;
    case 0xC:
        if (filters & kReceiveProgram)
            queue(ToneGenEventKind::ProgramChange, d1);
        return;
    case 0xD:
        if (filters & kReceiveAfterTouch)
            queue(ToneGenEventKind::ChannelPressure, d1);
        return;
    case 0xE: // received whatever the filters
        event.kind = ToneGenEventKind::PitchBend;
        event.bend = (d1 | (d2 << kMidiDataBits)) - kBendCentre;
        push();
        return;
    case 0xF:
        if (status == 0xF8) {
            event.channel = 0;
            queue(ToneGenEventKind::TimingClock, 0);
        }
        return;
    default:
        break;
    }

    // Control changes. The channel-mode messages and bank select pass their own filters.
    if (d1 == 120) {
        queue(ToneGenEventKind::AllSoundOff, d2);
        return;
    }
    if (d1 == 121) {
        queue(ToneGenEventKind::ResetControllers, d2);
        return;
    }
    if (d1 >= 123) {
        queue(ToneGenEventKind::AllNotesOff, d2);
        return;
    }
    if (d1 == 32) {
        if (filters & kReceiveProgram)
            queue(ToneGenEventKind::BankSelect, d2);
        return;
    }
    if (!(filters & kReceiveControl))
        return;
    for (const ControllerKind& c : kQueuedControllers) {
        if (c.controller == d1) {
            queue(c.kind, d2);
            return;
        }
    }
    MidiChannelState& state = channels_[channel];
    switch (d1) {
    // Parameter-number selection takes effect at once, so that the data entry that follows
    // is queued with the right target.
    case 98:
        state.nrpnLow = d2;
        state.selection = kSelectionNrpn;
        return;
    case 99:
        state.nrpnHigh = d2;
        state.selection = kSelectionNrpn;
        return;
    case 100:
        state.rpnLow = d2;
        state.selection = kSelectionRpn;
        return;
    case 101:
        state.rpnHigh = d2;
        state.selection = kSelectionRpn;
        return;
    case 6:
        if (state.selection == kSelectionRpn) {
            if (state.rpnHigh == 0 && state.rpnLow == 0)
                queue(ToneGenEventKind::BendRange, d2);
        } else if (state.nrpnHigh < kNrpnHighCount && state.nrpnLow < kNrpnLowCount) {
            queue(ToneGenEventKind::NrpnValue, state.nrpnHigh, state.nrpnLow, d2);
        }
        return;
    default:
        return; // every other controller number is ignored
    }
}

void CY5ToneGenerator::DrainEvents() {
    while (ring_.count > 0) {
        const ToneGenEvent event = ring_.events[ring_.read];
        --ring_.count;
        ring_.read = (ring_.read + 1) % kEventRingSize;
        ApplyEvent(event);
    }
}

void CY5ToneGenerator::ApplyEvent(const ToneGenEvent& event) {
    const int channel = static_cast<int>(event.channel & 0x0F);
    MidiChannelState& state = channels_[channel];
    const uint8_t value = event.data[0];
    for (const StoredKind& k : kStoredKinds) {
        if (k.kind == event.kind) {
            state.*k.field = value;
            return;
        }
    }
    switch (event.kind) {
    case ToneGenEventKind::Note:
        if (event.data[1] > 0)
            NoteOn(channel, event.data[0], event.data[1]);
        else
            NoteOff(channel, event.data[0]);
        break;
    case ToneGenEventKind::PolyPressure:
        state.polyPressure[event.data[0] & 0x7F] = event.data[1];
        break;
    case ToneGenEventKind::BendRange:
        state.bendRange = std::min(value, kMaxBendRange);
        break;
    case ToneGenEventKind::Damper:
        if (value < 64) {
            state.damper = 0;
            ClearDamperHolds(channel);
            ReleaseDamperHeld(channel);
        } else {
            state.damper = 127;
        }
        break;
    case ToneGenEventKind::AllSoundOff:
        AllSoundOff(channel);
        break;
    case ToneGenEventKind::ResetControllers:
        ResetAllControllers(channel);
        break;
    case ToneGenEventKind::AllNotesOff:
        AllNotesOff(channel);
        break;
    case ToneGenEventKind::PitchBend:
        state.pitchBend = event.bend;
        break;
    case ToneGenEventKind::NrpnValue:
        if (event.data[0] < kNrpnHighCount && event.data[1] < kNrpnLowCount)
            state.nrpn[event.data[0]][event.data[1]] = event.data[2];
        break;
    case ToneGenEventKind::TimingClock:
    default:
        break;
    }
}

void CY5ToneGenerator::AllNotesOff(int channel) {
    if (!ValidChannel(channel))
        return;
    for (int key = 0; key < kMidiKeys; ++key)
        NoteOff(channel, key); // notes held by the damper stay held
}

void CY5ToneGenerator::AllSoundOff(int channel) {
    if (!ValidChannel(channel))
        return;
    ClearDamperHolds(channel);
    for (int key = 0; key < kMidiKeys; ++key)
        NoteOff(channel, key);
    ReleaseDamperHeld(channel); // what the damper still holds on this channel goes too
    DampChannel(channel);
}

void CY5ToneGenerator::ResetAllControllers(int channel) {
    if (!ValidChannel(channel))
        return;
    AllSoundOff(channel);
    InitChannel(channel);
}

void CY5ToneGenerator::InitChannel(int channel) {
    if (!ValidChannel(channel))
        return;
    MidiChannelState& s = channels_[channel];
    // The NRPN numbers have no reset value: they keep the last ones selected.
    const uint8_t nrpnLow = s.nrpnLow;
    const uint8_t nrpnHigh = s.nrpnHigh;
    s = MidiChannelState{};
    s.volume = 127;
    s.pan = 64;
    s.expression = 127;
    s.selection = kSelectionNone;
    s.rpnLow = s.rpnHigh = 127;
    s.nrpnLow = nrpnLow;
    s.nrpnHigh = nrpnHigh;
}

void CY5ToneGenerator::ResetAllChannels() {
    for (int c = 0; c < kMidiChannels; ++c)
        ResetAllControllers(c);
}

void CY5ToneGenerator::Reset() {
    ResetAllControllers(0);
    for (int c = 0; c < kMidiChannels - 1; ++c) {
        AllSoundOff(c);
        ResetAllControllers(c + 1);
    }
    AllSoundOff(kMidiChannels - 1);
    InitVoices();
}
