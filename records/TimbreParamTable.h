// The timbre and track parameter ids: the performance settings of one combi timbre, one multi
// track or the Program-mode timbre. One row per id, in id order; the enum, the descriptor table,
// the per-mode setter tables and the listener's per-id operations (each told (timbre, value)) are
// generated from it.
//
// Row: X(name, type, min, max, default, entry, field, value, entryMin, entryMax)
// - name without its k prefix gives the id kName and the listener operation OnNameChanged;
// - type, min, max, default: the descriptor (0 signed byte, 1 unsigned byte, 5 bit field). The
//   front setter clamps the second value argument to min..max unless the type is 5; a reset takes
//   the default. Velocity bottom's default 0 lies under its minimum, so a reset stores 1;
// - entry: what the per-mode table entry does (see TimbreParameters.cpp):
//     Told     stores the clamped value in the field and tells the id
//     Quiet    stores it without telling (the front setter tells these)
//     Channel  the MIDI channel nibble, keeping the timbre-off bit and clearing bits 5..7
//     Filter   toggles a receive filter bit and tells the new bit; reads no value
//     Mute, Solo, Offset: the mute and solo state and the performance offsets
//     Send     stores; told only by the Multi table (the Combi table stores quietly)
// - field: the TimbreRecord field, or Y5_NO_TIMBRE_FIELD;
// - value: which argument carries the value to the entry (First or Second);
// - entryMin, entryMax: the entry's own clamp (pan takes 0..101 there).
// Consumers take the row with a trailing ... so that columns can follow.
#pragma once

#include <cstdint>

#include "records/ParameterDescriptor.h"

// clang-format off
#define Y5_TIMBRE_PARAMS(X)                                                                                            \
    X(TimbreLevel,                1,   0,  99,  80, Told,    TimbreRecord::kLevel,                 Second,   0,  99)  \
    X(TimbrePan,                  1,   0, 100,  50, Told,    TimbreRecord::kPan,                   Second,   0, 101)  \
    X(TimbreOutputAB,             1,   0,   8,   1, Quiet,   TimbreRecord::kOutputAB,              First,    0,   8)  \
    X(TimbreOutputCD,             1,   0,   8,   2, Quiet,   TimbreRecord::kOutputCD,              First,    0,   8)  \
    X(TimbreMute,                 5,   0,   1,   0, Mute,    Y5_NO_TIMBRE_FIELD,                   Second,   0,   1)  \
    X(TimbreSolo,                 5,   0,   1,   0, Solo,    Y5_NO_TIMBRE_FIELD,                   Second,   0,   1)  \
    X(TimbreIfxSwitch,            5,   0,   1,   0, Told,    TimbreRecord::kIfxSwitch,             Second,   0,   1)  \
    X(TimbreKeyTop,               1,   0, 127, 127, Quiet,   TimbreRecord::kKeyTop,                Second,   0, 127)  \
    X(TimbreKeyBottom,            1,   0, 127,   0, Quiet,   TimbreRecord::kKeyBottom,             Second,   0, 127)  \
    X(TimbreVelocityTop,          1,   1, 127, 127, Quiet,   TimbreRecord::kVelocityTop,           Second,   1, 127)  \
    X(TimbreVelocityBottom,       1,   1, 127,   0, Quiet,   TimbreRecord::kVelocityBottom,        Second,   1, 127)  \
    X(TimbreMidiChannel,          5,   0,  15,   0, Channel, TimbreRecord::kMidiChannel,           Second,   0,  15)  \
    X(TimbreFilterProgramChange,  5,   0,   1,   1, Filter,  TimbreRecord::kReceiveProgramChange,  Second,   0,   1)  \
    X(TimbreFilterAfterTouch,     5,   0,   1,   1, Filter,  TimbreRecord::kReceiveAfterTouch,     Second,   0,   1)  \
    X(TimbreFilterControlChange,  5,   0,   1,   1, Filter,  TimbreRecord::kReceiveControlChange,  Second,   0,   1)  \
    X(TimbreFilterDamper,         5,   0,   1,   1, Filter,  TimbreRecord::kReceiveDamper,         Second,   0,   1)  \
    X(TimbreTranspose,            0, -24,  24,   0, Quiet,   TimbreRecord::kTranspose,             Second, -24,  24)  \
    X(TimbreDetune,               0, -50,  50,   0, Quiet,   TimbreRecord::kDetune,                Second, -50,  50)  \
    /* 18..25: the performance offsets */                                                                              \
    X(TimbreOscBalance,           0, -50,  50,   0, Offset,  Y5_NO_TIMBRE_FIELD,                   Second, -50,  50)  \
    X(TimbreVdfCutoff,            0, -50,  50,   0, Offset,  Y5_NO_TIMBRE_FIELD,                   Second, -50,  50)  \
    X(TimbreResonance,            0, -50,  50,   0, Offset,  Y5_NO_TIMBRE_FIELD,                   Second, -50,  50)  \
    X(TimbreVdfEgInt,             0, -50,  50,   0, Offset,  Y5_NO_TIMBRE_FIELD,                   Second, -50,  50)  \
    X(TimbreAttackTime,           0, -50,  50,   0, Offset,  Y5_NO_TIMBRE_FIELD,                   Second, -50,  50)  \
    X(TimbreDecayTime,            0, -50,  50,   0, Offset,  Y5_NO_TIMBRE_FIELD,                   Second, -50,  50)  \
    X(TimbreReleaseTime,          0, -50,  50,   0, Offset,  Y5_NO_TIMBRE_FIELD,                   Second, -50,  50)  \
    X(TimbreDryWetBalance,        0, -50,  50,   0, Offset,  Y5_NO_TIMBRE_FIELD,                   Second, -50,  50)  \
    /* 26, 27: the sends into the master effects (Multi) */                                                            \
    X(TimbreSend1,                1,   0,  99,   0, Send,    TimbreRecord::kSend1,                 Second,   0,  99)  \
    X(TimbreSend2,                1,   0,  99,   0, Send,    TimbreRecord::kSend2,                 Second,   0,  99)
// clang-format on

enum TimbreParamId : int32_t {
#define Y5_TIMBRE_PARAM_ENUM(name, ...) k##name,
    Y5_TIMBRE_PARAMS(Y5_TIMBRE_PARAM_ENUM)
#undef Y5_TIMBRE_PARAM_ENUM
        kTimbreParamCount
};

static_assert(kTimbreParamCount == 28);
static_assert(kTimbreMidiChannel == 11 && kTimbreOscBalance == 18 && kTimbreDryWetBalance == 25);

// Every row's byte offset is 0: the setters know their fields.
inline constexpr ParameterDescriptor TimbreParameterDescriptorTable[kTimbreParamCount] = {
#define Y5_TIMBRE_DESCRIPTOR(name, type, min, max, def, ...) {type, 0, 0, 0, 0, min, max, def},
    Y5_TIMBRE_PARAMS(Y5_TIMBRE_DESCRIPTOR)
#undef Y5_TIMBRE_DESCRIPTOR
};

constexpr bool IsPerformanceOffset(int32_t id) {
    return id >= kTimbreOscBalance && id <= kTimbreDryWetBalance;
}
