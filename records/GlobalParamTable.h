// The global setting ids of SetGlobalSetting and GetGlobalSetting. One row per id, in id order;
// the enum and the listener's per-id operations are generated from it.
//
// Row: X(name, notice, ...). `name` without its k prefix gives the id kName and, unless notice is
// None, the listener operation OnNameChanged. `notice` is what that operation is told:
//   Value     (value)
//   NoteCents (note 0..11, cents)                 a user-scale step
//   None      no operation of its own             the two text-entry ids report through others
// Consumers take the row with a trailing ... so that descriptor columns can follow.
#pragma once

#include <cstdint>

#define Y5_GLOBAL_PARAMS(X)                                                                                            \
    X(GlobalPitchBendValid, Value)                                                                                     \
    X(GlobalPitchBendRange, Value)                                                                                     \
    X(GlobalFilterControl, Value)                                                                                      \
    X(GlobalFilterProgram, Value)                                                                                      \
    X(GlobalFilterAfterTouch, Value)                                                                                   \
    X(GlobalReserved5, Value) /* no setting; never notified */                                                         \
    X(GlobalMidiChannel, Value)                                                                                        \
    X(GlobalMaxVoices, Value)                                                                                          \
    X(GlobalMasterTune, Value)                                                                                         \
    X(GlobalKeyTranspose, Value)                                                                                       \
    X(GlobalScaleType, Value)                                                                                          \
    X(GlobalUserScale, NoteCents)                                                                                      \
    X(GlobalRootKey, Value)                                                                                            \
    X(GlobalOutputGain, Value)                                                                                         \
    X(GlobalOutputNum, Value)                                                                                          \
    X(GlobalAutomation, Value)                                                                                         \
    X(GlobalKeyFocus, Value)                                                                                           \
    X(GlobalToolTip, Value)                                                                                            \
    X(GlobalInsertFxDisable, Value)                                                                                    \
    X(GlobalMasterFxDisable, Value)                                                                                    \
    X(GlobalSaveSettings, Value) /* a command: writes the preferences */                                               \
    X(GlobalMasterTuneText, None)                                                                                      \
    X(GlobalUserScaleText, None)

enum GlobalParamId : int32_t {
#define Y5_GLOBAL_PARAM_ENUM(name, ...) k##name,
    Y5_GLOBAL_PARAMS(Y5_GLOBAL_PARAM_ENUM)
#undef Y5_GLOBAL_PARAM_ENUM
        kGlobalParamCount
};

static_assert(kGlobalParamCount == 23);
static_assert(kGlobalUserScale == 11 && kGlobalSaveSettings == 20 && kGlobalUserScaleText == 22);
