// The timbre and track parameter ids: the performance settings of one combi timbre, one multi
// track or the Program-mode timbre. One row per id, in id order; the enum and the listener's
// per-id operations (each told (timbre, value)) are generated from it.
//
// Row: X(name, ...). `name` without its k prefix gives the id kName and the listener operation
// OnNameChanged. Consumers take the row with a trailing ... so that descriptor columns can follow.
#pragma once

#include <cstdint>

#define Y5_TIMBRE_PARAMS(X)                                                                                            \
    X(TimbreLevel)                                                                                                     \
    X(TimbrePan)                                                                                                       \
    X(TimbreOutputAB)                                                                                                  \
    X(TimbreOutputCD)                                                                                                  \
    X(TimbreMute)                                                                                                      \
    X(TimbreSolo)                                                                                                      \
    X(TimbreIfxSwitch)                                                                                                 \
    X(TimbreKeyTop)                                                                                                    \
    X(TimbreKeyBottom)                                                                                                 \
    X(TimbreVelocityTop)                                                                                               \
    X(TimbreVelocityBottom)                                                                                            \
    X(TimbreMidiChannel)                                                                                               \
    X(TimbreFilterProgramChange)                                                                                       \
    X(TimbreFilterAfterTouch)                                                                                          \
    X(TimbreFilterControlChange)                                                                                       \
    X(TimbreFilterDamper)                                                                                              \
    X(TimbreTranspose)                                                                                                 \
    X(TimbreDetune)                                                                                                    \
    /* 18..25: the performance offsets */                                                                              \
    X(TimbreOscBalance)                                                                                                \
    X(TimbreVdfCutoff)                                                                                                 \
    X(TimbreResonance)                                                                                                 \
    X(TimbreVdfEgInt)                                                                                                  \
    X(TimbreAttackTime)                                                                                                \
    X(TimbreDecayTime)                                                                                                 \
    X(TimbreReleaseTime)                                                                                               \
    X(TimbreDryWetBalance)                                                                                             \
    /* 26, 27: the sends into the master effects (Multi) */                                                            \
    X(TimbreSend1)                                                                                                     \
    X(TimbreSend2)

enum TimbreParamId : int32_t {
#define Y5_TIMBRE_PARAM_ENUM(name, ...) k##name,
    Y5_TIMBRE_PARAMS(Y5_TIMBRE_PARAM_ENUM)
#undef Y5_TIMBRE_PARAM_ENUM
        kTimbreParamCount
};

static_assert(kTimbreParamCount == 28);
static_assert(kTimbreMidiChannel == 11 && kTimbreOscBalance == 18 && kTimbreDryWetBalance == 25);
