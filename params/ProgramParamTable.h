// The program parameter ids: every field of a program (or of the drum kit key being edited) that
// the editor, text entry, reset and the performance offsets address by number. One row per id, in
// id order; the enum and the listener's per-id operations are generated from it.
//
// Row: X(name, notice, ...). `name` without its k prefix gives the id kName and the listener
// operation OnNameChanged. `notice` is what that operation is told:
//   Value  (timbre, value)
//   Mode   (timbre, value, previous value)             the oscillator mode
//   Offset (timbre, base value, effective value)       a target of the timbre's performance offsets
// Consumers take the row with a trailing ... so that descriptor columns can follow.
#pragma once

#include <cstdint>

// A row's position is its id, so inserting, deleting or moving one renumbers every id after it.
// The setter, getter and field tables expand this same list and are indexed by the id. Row 8 keeps
// its place although it has no field, since without it the drum kit key rows would start at 8
// instead of 9. Comments in the body must stay in the block form: the backslashes join the lines
// before comments are removed, so a // would swallow the rest of the list. Nested VDF and VDA
// macros receive X unexpanded and apply it to their own rows.
#define Y5_PROGRAM_PARAMS(X)                                                                                           \
    /* 0..7: oscillator common */                                                                                      \
    X(ProgOscMode, Mode)                                                                                               \
    X(ProgAssignMono, Value)                                                                                           \
    X(ProgHold, Value)                                                                                                 \
    X(ProgOsc1Octave, Value)                                                                                           \
    X(ProgOsc2Octave, Value)                                                                                           \
    X(ProgOsc2Interval, Value)                                                                                         \
    X(ProgOsc2Detune, Value)                                                                                           \
    X(ProgOsc2Delay, Value)                                                                                            \
    /* 8: no field; never notified */                                                                                  \
    X(ProgNoField8, Value)                                                                                             \
    /* 9..19: the drum kit key being edited */                                                                         \
    X(ProgDrumKeyField3, Value)                                                                                        \
    X(ProgDrumKeyField7, Value)                                                                                        \
    X(ProgDrumKeyField8, Value)                                                                                        \
    X(ProgDrumKeyField9, Value)                                                                                        \
    X(ProgDrumKeyPan, Value)                                                                                           \
    X(ProgDrumKeyField10, Value)                                                                                       \
    X(ProgDrumKeyField11, Value)                                                                                       \
    X(ProgDrumKeyFlag1, Value)                                                                                         \
    X(ProgDrumKeyFlag0, Value)                                                                                         \
    X(ProgDrumKeyOutput, Value)                                                                                        \
    X(ProgDrumKeyField12, Value)                                                                                       \
    /* 20..28: pitch MG */                                                                                             \
    X(ProgPitchMgFlagA, Value)                                                                                         \
    X(ProgPitchMgWaveform, Value)                                                                                      \
    X(ProgPitchMgTargets, Value)                                                                                       \
    X(ProgPitchMgFlagB, Value)                                                                                         \
    X(ProgPitchMgTempoSync, Value)                                                                                     \
    X(ProgPitchMgTempoDivision, Value)                                                                                 \
    X(ProgPitchMgFrequency, Value)                                                                                     \
    X(ProgPitchMgValueA, Value)                                                                                        \
    X(ProgPitchMgValueB, Value)                                                                                        \
    /* 29..37: VDF MG */                                                                                               \
    X(ProgVdfMgFlagA, Value)                                                                                           \
    X(ProgVdfMgWaveform, Value)                                                                                        \
    X(ProgVdfMgTargets, Value)                                                                                         \
    X(ProgVdfMgFlagB, Value)                                                                                           \
    X(ProgVdfMgTempoSync, Value)                                                                                       \
    X(ProgVdfMgTempoDivision, Value)                                                                                   \
    X(ProgVdfMgFrequency, Value)                                                                                       \
    X(ProgVdfMgValueA, Value)                                                                                          \
    X(ProgVdfMgValueB, Value)                                                                                          \
    /* 38..46: VDA MG */                                                                                               \
    X(ProgVdaMgFlagA, Value)                                                                                           \
    X(ProgVdaMgWaveform, Value)                                                                                        \
    X(ProgVdaMgTargets, Value)                                                                                         \
    X(ProgVdaMgFlagB, Value)                                                                                           \
    X(ProgVdaMgTempoSync, Value)                                                                                       \
    X(ProgVdaMgTempoDivision, Value)                                                                                   \
    X(ProgVdaMgFrequency, Value)                                                                                       \
    X(ProgVdaMgValueA, Value)                                                                                          \
    X(ProgVdaMgValueB, Value)                                                                                          \
    /* 47..52: after touch */                                                                                          \
    X(ProgAfterTouch1, Value)                                                                                          \
    X(ProgAfterTouch2, Value)                                                                                          \
    X(ProgAfterTouch3, Value)                                                                                          \
    X(ProgAfterTouch4, Value)                                                                                          \
    X(ProgAfterTouch5, Value)                                                                                          \
    X(ProgAfterTouch6, Value)                                                                                          \
    /* 53..60: bend and controllers */                                                                                 \
    X(ProgController1, Value)                                                                                          \
    X(ProgController2, Value)                                                                                          \
    X(ProgController3, Value)                                                                                          \
    X(ProgController4, Value)                                                                                          \
    X(ProgController5, Value)                                                                                          \
    X(ProgController6, Value)                                                                                          \
    X(ProgController7, Value)                                                                                          \
    X(ProgController8, Value)                                                                                          \
    /* 61..68: oscillator 1 pitch EG */                                                                                \
    X(ProgOsc1EgStartLevel, Value)                                                                                     \
    X(ProgOsc1EgAttackTime, Value)                                                                                     \
    X(ProgOsc1EgAttackLevel, Value)                                                                                    \
    X(ProgOsc1EgDecayTime, Value)                                                                                      \
    X(ProgOsc1EgReleaseTime, Value)                                                                                    \
    X(ProgOsc1EgReleaseLevel, Value)                                                                                   \
    X(ProgOsc1EgValueA, Value)                                                                                         \
    X(ProgOsc1EgValueB, Value)                                                                                         \
    /* 69..76: oscillator 2 pitch EG */                                                                                \
    X(ProgOsc2EgStartLevel, Value)                                                                                     \
    X(ProgOsc2EgAttackTime, Value)                                                                                     \
    X(ProgOsc2EgAttackLevel, Value)                                                                                    \
    X(ProgOsc2EgDecayTime, Value)                                                                                      \
    X(ProgOsc2EgReleaseTime, Value)                                                                                    \
    X(ProgOsc2EgReleaseLevel, Value)                                                                                   \
    X(ProgOsc2EgValueA, Value)                                                                                         \
    X(ProgOsc2EgValueB, Value)                                                                                         \
    /* 77..101: VDF 1 */                                                                                               \
    Y5_PROGRAM_VDF_PARAMS(X, 1)                                                                                        \
    /* 102..126: VDF 2, the same fields of oscillator 2 */                                                             \
    Y5_PROGRAM_VDF_PARAMS(X, 2)                                                                                        \
    /* 127..147: oscillator 1 level and VDA 1 */                                                                       \
    Y5_PROGRAM_VDA_PARAMS(X, 1)                                                                                        \
    /* 148..168: oscillator 2 level and VDA 2 */                                                                       \
    Y5_PROGRAM_VDA_PARAMS(X, 2)

// The VDF group of oscillator n (25 ids).
#define Y5_PROGRAM_VDF_PARAMS(X, n)                                                                                    \
    X(ProgVdf##n##Cutoff, Offset)                                                                                      \
    X(ProgVdf##n##ResonanceOn, Value)                                                                                  \
    X(ProgVdf##n##Resonance, Offset)                                                                                   \
    X(ProgVdf##n##Key, Value)                                                                                          \
    X(ProgVdf##n##ValueA, Value)                                                                                       \
    X(ProgVdf##n##EgIntensity, Offset)                                                                                 \
    X(ProgVdf##n##ValueB, Value)                                                                                       \
    X(ProgVdf##n##ValueC, Value)                                                                                       \
    X(ProgVdf##n##VelocityEgInt, Value)                                                                                \
    X(ProgVdf##n##EgAttackTime, Offset)                                                                                \
    X(ProgVdf##n##EgAttackLevel, Value)                                                                                \
    X(ProgVdf##n##EgDecayTime, Offset)                                                                                 \
    X(ProgVdf##n##EgBreakPoint, Value)                                                                                 \
    X(ProgVdf##n##EgSlopeTime, Value)                                                                                  \
    X(ProgVdf##n##EgSustainLevel, Value)                                                                               \
    X(ProgVdf##n##EgReleaseTime, Offset)                                                                               \
    X(ProgVdf##n##EgReleaseLevel, Value)                                                                               \
    X(ProgVdf##n##Slide1, Value)                                                                                       \
    X(ProgVdf##n##Slide2, Value)                                                                                       \
    X(ProgVdf##n##Slide3, Value)                                                                                       \
    X(ProgVdf##n##Slide4, Value)                                                                                       \
    X(ProgVdf##n##Slide5, Value)                                                                                       \
    X(ProgVdf##n##Slide6, Value)                                                                                       \
    X(ProgVdf##n##Slide7, Value)                                                                                       \
    X(ProgVdf##n##Slide8, Value)

// The oscillator level and VDA group of oscillator n (21 ids).
#define Y5_PROGRAM_VDA_PARAMS(X, n)                                                                                    \
    X(ProgOsc##n##Level, Offset)                                                                                       \
    X(ProgVda##n##Key, Value)                                                                                          \
    X(ProgVda##n##ValueA, Value)                                                                                       \
    X(ProgVda##n##ValueB, Value)                                                                                       \
    X(ProgVda##n##ValueC, Value)                                                                                       \
    X(ProgVda##n##ValueD, Value)                                                                                       \
    X(ProgVda##n##EgAttackTime, Offset)                                                                                \
    X(ProgVda##n##EgAttackLevel, Value)                                                                                \
    X(ProgVda##n##EgDecayTime, Offset)                                                                                 \
    X(ProgVda##n##EgBreakPoint, Value)                                                                                 \
    X(ProgVda##n##EgSlopeTime, Value)                                                                                  \
    X(ProgVda##n##EgSustainLevel, Value)                                                                               \
    X(ProgVda##n##EgReleaseTime, Offset)                                                                               \
    X(ProgVda##n##Slide1, Value)                                                                                       \
    X(ProgVda##n##Slide2, Value)                                                                                       \
    X(ProgVda##n##Slide3, Value)                                                                                       \
    X(ProgVda##n##Slide4, Value)                                                                                       \
    X(ProgVda##n##Slide5, Value)                                                                                       \
    X(ProgVda##n##Slide6, Value)                                                                                       \
    X(ProgVda##n##Slide7, Value)                                                                                       \
    X(ProgVda##n##Slide8, Value)

// The ids are plain int32_t values, unscoped, so they pass without a cast to the setters, getters
// and notifications that take an int32_t id. The fixed underlying type also lets an out-of-range
// number such as -1 be held and compared. SetProgramParameter and GetProgramParameter therefore
// test both id >= 0 and id < kProgramParamCount before they index a table. The enumerators land in
// the enclosing scope, where the kProg prefix keeps them apart from other ids.
enum ProgramParamId : int32_t {
// Only the name column is used, and the ellipsis absorbs the notice and whatever follows it. The
// enumerators get no explicit value, so they count up from 0 in row order: ProgOscMode becomes
// kProgOscMode = 0 and ProgAssignMono becomes kProgAssignMono = 1. The comma after each name lets
// the count follow the last row directly. The helper macro is undefined again right after its one
// use, so it does not reach the files that include this header.
#define Y5_PROGRAM_PARAM_ENUM(name, ...) k##name,
    // The list names the VDF and VDA group macros above their definitions, which works because a
    // macro body is expanded only where it is used, and both are defined by this point. The
    // oscillator number is pasted into each group's names: Y5_PROGRAM_VDF_PARAMS(X, 2) starts with
    // ProgVdf2Cutoff, which becomes kProgVdf2Cutoff at 77 + 25 = 102. The distance between the two
    // oscillators' ids depends on the group: 8 for the pitch EG (61 and 69), 25 for the VDF (77
    // and 102), 21 for the level and VDA (127 and 148).
    Y5_PROGRAM_PARAMS(Y5_PROGRAM_PARAM_ENUM)
#undef Y5_PROGRAM_PARAM_ENUM
        kProgramParamCount
};

// The total is 77 ids ahead of the VDF groups, 2 * 25 for VDF and 2 * 21 for VDA: 77 + 50 + 42 =
// 169. The tables indexed by id take their size from kProgramParamCount and grow along with the
// list, so they would not reveal a row added by mistake; this assertion does. One row added and
// another removed still gives 169, which is why the assertions below pin single positions as well.
static_assert(kProgramParamCount == 169);
// These pin the placeholder and the start of both VDF groups. The rows up to 8 make 9 ids, then
// come 11 for the drum kit key, 3 * 9 for the MGs, 6 for after touch, 8 for bend and controllers
// and 2 * 8 for the pitch EGs: 9 + 11 + 27 + 6 + 8 + 16 = 77. A row gained or lost in that stretch
// moves the first cutoff, and one gained or lost in the VDF macro moves the second, because 77 +
// 25 must give 102.
static_assert(kProgNoField8 == 8 && kProgVdf1Cutoff == 77 && kProgVdf2Cutoff == 102);
// The level row opens each VDA group, so the first level follows the VDF groups at 102 + 25 = 127
// and the second comes at 127 + 21 = 148; the last row is 148 + 20 = 168, one below the count. The
// second level also matters by name: SetProgramTarget compares the id with kProgOsc2Level and
// subtracts the offset there instead of adding it. With both bases at 60 and a balance offset of
// 10, level 1 plays at 70 and level 2 at 50.
static_assert(kProgOsc1Level == 127 && kProgOsc2Level == 148 && kProgVda2Slide8 == 168);
// These pin the last row of each first group, next to the starts at 102 and 148. The order inside
// a group is not checked: swapping ResonanceOn with Key passes every assertion here, yet
// SetProgramResonanceSwitch finds the resonance base through id + 1. Each ResonanceOn row must
// therefore stay directly before its Resonance row, 78 before 79 and 103 before 104, or the switch
// bit would go to another parameter's base value.
static_assert(kProgVdf1Slide8 == 101 && kProgVda1Slide8 == 147);
