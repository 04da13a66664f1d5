// The performance settings of one combi timbre, multi track or the Program-mode timbre: which
// library program it plays, level, pan, tuning, key and velocity windows, MIDI channel and
// receive filters, outputs and effect sends. 19 bytes, stored verbatim wherever it occurs.
#pragma once

#include "records/RecordField.h"

struct TimbreRecord : y5::ByteRecord<19> {
    static constexpr y5::U8Field kBank{0};      // BankIndex of the timbre's program, 0..36
    static constexpr y5::U8Field kProgram{1};   // index of the program in that bank
    static constexpr y5::U8Field kLevel{2};     // 0..99
    static constexpr y5::S8Field kTranspose{3}; // semitones added to the note, -24..24
    static constexpr y5::S8Field kDetune{4};    // -50..50
    // Outputs of the bus pairs A/B and C/D: 0 none, n = output pair n (1..8). In Combi mode the
    // values 1 and 2 of the edit buffer mean the master-effect input pairs instead.
    static constexpr y5::U8Field kOutputAB{5};
    static constexpr y5::U8Field kOutputCD{6};
    static constexpr y5::U8Field kPan{7}; // 0..100, 50 = centre
    // Windows are inclusive: bottom <= key <= top, bottom <= velocity <= top.
    static constexpr y5::U8Field kKeyTop{8};          // 0..127
    static constexpr y5::U8Field kKeyBottom{9};       // 0..127
    static constexpr y5::U8Field kVelocityTop{10};    // 1..127
    static constexpr y5::U8Field kVelocityBottom{11}; // 1..127
    // Receive filters, 1 = the message kind is received; bits 4..7 are 0.
    static constexpr y5::U8Field kReceiveFilters{12};
    static constexpr y5::BitField kReceiveProgramChange{12, 0, 1};
    static constexpr y5::BitField kReceiveDamper{12, 1, 1};
    static constexpr y5::BitField kReceiveAfterTouch{12, 2, 1};
    static constexpr y5::BitField kReceiveControlChange{12, 3, 1};
    // Bits 0..3 MIDI channel 0..15, bit 4 timbre off (plays nothing), bits 5..7 are 0.
    static constexpr y5::U8Field kChannelByte{13};
    static constexpr y5::BitField kMidiChannel{13, 0, 4};
    static constexpr y5::BitField kTimbreOff{13, 4, 1};
    static constexpr y5::U8Field kIfxSwitch{14}; // insert effects of the timbre's program on, 0..1
    // Sends into the master effect section (levels 0..99, scaled by level / 99) and the master
    // input pair each one feeds (0 = pair 1, 1 = pair 2). Send 1 carries bus pair A/B, send 2
    // bus pair C/D.
    static constexpr y5::U8Field kSend1{15};
    static constexpr y5::U8Field kSend2{16};
    static constexpr y5::U8Field kSend1Destination{17};
    static constexpr y5::U8Field kSend2Destination{18};

    // The channel setter's rule: the off bit stays, bits 5..7 are written as 0. (Set(kMidiChannel, c)
    // instead keeps the whole high nibble.)
    constexpr void SetMidiChannel(uint8_t channel) { Set(kChannelByte, (Get(kChannelByte) & 0x10) | (channel & 0x0F)); }
    // Flips one receive filter and clears bits 4..7 of the byte; returns the new bit.
    constexpr uint8_t ToggleReceiveFilter(const y5::BitField& filter) {
        assert(filter.offset == kReceiveFilters.offset);
        Set(kReceiveFilters, (Get(kReceiveFilters) ^ filter.Mask()) & 0x0F);
        return Get(filter);
    }
};

static_assert(sizeof(TimbreRecord) == TimbreRecord::kSize);
static_assert(TimbreRecord::kSend2Destination.offset + 1 == TimbreRecord::kSize);
