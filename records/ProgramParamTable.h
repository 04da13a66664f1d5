// The program parameter ids: every field of a program (or of the drum kit key being edited) that
// the editor, text entry, reset and the performance offsets address by number. One row per id, in
// id order; the enum, the descriptor table, the setter and getter tables and the listener's per-id
// operations are generated from it.
//
// Row: X(name, notice, kind, value, min, max, default, descriptor, field)
//   name        without its k prefix gives the id kName and the listener operation OnNameChanged.
//   notice      what that operation is told:
//                 Value  (timbre, value)
//                 Mode   (timbre, value, previous value)        the oscillator mode
//                 Offset (timbre, base value, effective value)  a target of the timbre's offsets
//   kind        how the setter stores the value and what else it does (params/ProgramParameters.cpp):
//                 Plain            clamp and store the field
//                 OscMode          the oscillator mode: releases the voices, re-routes the effects
//                 AssignMono       bit 0 of the assign byte; releases the voices when it changes
//                 Hold             toggles bit 1 of the assign byte; always releases the voices
//                 NoField          does nothing, reads 0
//                 DrumKey          a field of the drum edit key's DrumKeyRecord in the embedded kit
//                 MgFlagA          toggles a flag of the timbre's ProgramMirrorRecord
//                 MgBits           bits of an MG's flag byte; bits 3-4 are written 0
//                 MgRestart        toggles bit 7 of an MG's flag byte; bits 3-4 are written 0
//                 MgTempoSync      toggles an MG's tempo sync byte (0/1), then re-derives its rate
//                 MgNoteValue      plain, then re-derives the MG's tempo rate
//                 MgRate           frequency 0..99, or times 0..15 while the MG is synced
//                 Target           a performance-offset target: base value and effective value
//                 ResonanceSwitch  bit 7 of a resonance byte (set = off); releases voices on a change
//                 TimeSwitch       a three-position switch: two bits of a time-switch byte
//   value       which argument of SetProgramParameter carries the value: Selector, Level, NoValue.
//   min, max    the clamp of the setter (a Target clamps to 0..99; a TimeSwitch does not clamp).
//   default     what a reset sets.
//   descriptor  type, bit position and bit width of the id's ParameterDescriptor.
//   field       what the id addresses (see the Y5_*_FIELD helpers below).
#pragma once

#include <cstdint>

#include "records/FieldRef.h"
#include "records/ParameterDescriptor.h"
#include "records/ProgramMirrorRecord.h"
#include "records/ProgramRecord.h"

namespace y5 {

// Segment k (0 attack .. 3 release) of a time-switch byte of the program.
struct TimeSwitchField {
    size_t offset;
    unsigned segment;
};

} // namespace y5

// Descriptor types: 0 signed byte, 1 unsigned byte, 5 bit-field, 8 handled by the id's own code.
#define Y5_DESC(type, position, width) type, position, width
#define Y5_DESC_SIGNED 0, 0, 0
#define Y5_DESC_UNSIGNED 1, 0, 0
#define Y5_DESC_BITS(position, width) 5, position, width
#define Y5_DESC_OWN 8, 0, 0

// Fields: of the program, of oscillator n's parameter block (n = 1, 2), of an MG block, of the
// drum edit key's DrumKeyRecord, of the timbre's ProgramMirrorRecord, segment k of a time-switch
// byte of oscillator n.
#define Y5_PROGRAM_FIELD(f) (ProgramRecord::f)
#define Y5_OSC_FIELD(n, f) (ProgramRecord::OscField(n - 1, y5::OscParamBlock::f))
#define Y5_MG_FIELD(mg, f) (y5::Within(ProgramRecord::mg.offset, y5::MgBlock::f))
#define Y5_KEY_FIELD(f) (DrumKeyRecord::f)
#define Y5_MIRROR_FIELD(f) (ProgramMirrorRecord::f)
#define Y5_SWITCH_FIELD(n, f, k) (y5::TimeSwitchField{ProgramRecord::OscField(n - 1, y5::OscParamBlock::f).offset, k})
#define Y5_NO_FIELD (y5::NoField{})

#define Y5_PROGRAM_PARAMS(X)                                                                                           \
    /* 0..7: oscillator common */                                                                                      \
    X(ProgOscMode, Mode, OscMode, Selector, 0, 2, 0, Y5_DESC_UNSIGNED, Y5_PROGRAM_FIELD(kOscMode))                     \
    X(ProgAssignMono, Value, AssignMono, Selector, 0, 1, 0, Y5_DESC_BITS(0, 1), Y5_PROGRAM_FIELD(kMono))               \
    X(ProgHold, Value, Hold, NoValue, 0, 1, 0, Y5_DESC_BITS(1, 1), Y5_PROGRAM_FIELD(kHold))                            \
    X(ProgOsc1Octave, Value, Plain, Selector, -1, 1, 0, Y5_DESC_SIGNED, Y5_PROGRAM_FIELD(kOsc1Octave))                 \
    X(ProgOsc2Octave, Value, Plain, Selector, -1, 1, 0, Y5_DESC_SIGNED, Y5_PROGRAM_FIELD(kOsc2Octave))                 \
    X(ProgOsc2Interval, Value, Plain, Level, -12, 12, 0, Y5_DESC_SIGNED, Y5_PROGRAM_FIELD(kOsc2Interval))              \
    X(ProgOsc2Detune, Value, Plain, Level, -50, 50, 0, Y5_DESC_SIGNED, Y5_PROGRAM_FIELD(kOsc2Detune))                  \
    X(ProgOsc2Delay, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_PROGRAM_FIELD(kOsc2Delay))                    \
    /* 8: no field; never notified */                                                                                  \
    X(ProgNoField8, Value, NoField, NoValue, 0, 0, 0, Y5_DESC_OWN, Y5_NO_FIELD)                                        \
    /* 9..19: the drum kit key being edited */                                                                         \
    X(ProgDrumKeyField3, Value, DrumKey, Level, 0, 127, 0, Y5_DESC_UNSIGNED, Y5_KEY_FIELD(kByte3))                     \
    X(ProgDrumKeyField7, Value, DrumKey, Level, -120, 120, 0, Y5_DESC_SIGNED, Y5_KEY_FIELD(kTune))                     \
    X(ProgDrumKeyField8, Value, DrumKey, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_KEY_FIELD(kLevel))                      \
    X(ProgDrumKeyField9, Value, DrumKey, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_KEY_FIELD(kDecay))                      \
    X(ProgDrumKeyPan, Value, DrumKey, Level, 0, 100, 0, Y5_DESC_UNSIGNED, Y5_KEY_FIELD(kPan))                          \
    X(ProgDrumKeyField10, Value, DrumKey, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_KEY_FIELD(kCutoff))                    \
    X(ProgDrumKeyField11, Value, DrumKey, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_KEY_FIELD(kResonance))                 \
    /* the note-on flag's descriptor names bit 1 with width 8; the setter writes the one bit */                        \
    X(ProgDrumKeyFlag1, Value, DrumKey, Level, 0, 1, 1, Y5_DESC(1, 1, 8), Y5_KEY_FIELD(kNoteOnEnabled))                \
    X(ProgDrumKeyFlag0, Value, DrumKey, Level, 0, 1, 0, Y5_DESC_UNSIGNED, Y5_KEY_FIELD(kNoteOffReceived))              \
    X(ProgDrumKeyOutput, Value, DrumKey, Level, 0, 1, 0, Y5_DESC_UNSIGNED, Y5_KEY_FIELD(kOutput))                      \
    X(ProgDrumKeyField12, Value, DrumKey, Level, 0, 127, 0, Y5_DESC_UNSIGNED, Y5_KEY_FIELD(kExclusiveGroup))           \
    /* 20..28: pitch MG */                                                                                             \
    Y5_PROGRAM_MG_PARAMS(X, Pitch, kPitchMg)                                                                           \
    /* 29..37: VDF MG */                                                                                               \
    Y5_PROGRAM_MG_PARAMS(X, Vdf, kVdfMg)                                                                               \
    /* 38..46: VDA MG */                                                                                               \
    Y5_PROGRAM_MG_PARAMS(X, Vda, kVdaMg)                                                                               \
    /* 47..52: after touch (51 and 52 address bytes 50 and 49, in that order) */                                       \
    X(ProgAfterTouch1, Value, Plain, Level, -12, 12, 0, Y5_DESC_SIGNED, Y5_PROGRAM_FIELD(kAfterTouchPitch))            \
    X(ProgAfterTouch2, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_PROGRAM_FIELD(kAfterTouchPitchMg))          \
    X(ProgAfterTouch3, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_PROGRAM_FIELD(kAfterTouchCutoff))           \
    X(ProgAfterTouch4, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_PROGRAM_FIELD(kAfterTouchVdfMg))            \
    X(ProgAfterTouch5, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_PROGRAM_FIELD(kAfterTouchLevel))            \
    X(ProgAfterTouch6, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_PROGRAM_FIELD(kAfterTouchVdaMg))            \
    /* 53..60: bend and controllers */                                                                                 \
    X(ProgController1, Value, Plain, Level, -12, 12, 0, Y5_DESC_SIGNED, Y5_PROGRAM_FIELD(kPitchBendRange))             \
    X(ProgController2, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_PROGRAM_FIELD(kPitchBendCutoff))            \
    X(ProgController3, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_PROGRAM_FIELD(kCc1PitchMgDepth))            \
    X(ProgController4, Value, Plain, Level, 0, 3, 0, Y5_DESC_UNSIGNED, Y5_PROGRAM_FIELD(kCc1PitchMgSpeed))             \
    X(ProgController5, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_PROGRAM_FIELD(kCc2VdfMgDepth))              \
    X(ProgController6, Value, Plain, Level, 0, 3, 0, Y5_DESC_UNSIGNED, Y5_PROGRAM_FIELD(kCc2VdfMgSpeed))               \
    X(ProgController7, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_PROGRAM_FIELD(kCc92VdaMgDepth))             \
    X(ProgController8, Value, Plain, Level, 0, 3, 0, Y5_DESC_UNSIGNED, Y5_PROGRAM_FIELD(kCc92VdaMgSpeed))              \
    /* 61..68: oscillator 1 pitch EG */                                                                                \
    Y5_PROGRAM_PITCH_EG_PARAMS(X, 1)                                                                                   \
    /* 69..76: oscillator 2 pitch EG */                                                                                \
    Y5_PROGRAM_PITCH_EG_PARAMS(X, 2)                                                                                   \
    /* 77..101: VDF 1 */                                                                                               \
    Y5_PROGRAM_VDF_PARAMS(X, 1)                                                                                        \
    /* 102..126: VDF 2, the same fields of oscillator 2 */                                                             \
    Y5_PROGRAM_VDF_PARAMS(X, 2)                                                                                        \
    /* 127..147: oscillator 1 level and VDA 1 */                                                                       \
    Y5_PROGRAM_VDA_PARAMS(X, 1)                                                                                        \
    /* 148..168: oscillator 2 level and VDA 2 */                                                                       \
    Y5_PROGRAM_VDA_PARAMS(X, 2)

// One MG (9 ids): Name is Pitch, Vdf or Vda, mg its block in the program.
#define Y5_PROGRAM_MG_PARAMS(X, Name, mg)                                                                              \
    X(Prog##Name##MgFlagA, Value, MgFlagA, NoValue, 0, 1, 0, Y5_DESC_UNSIGNED, Y5_MIRROR_FIELD(k##Name##MgFlagA))      \
    X(Prog##Name##MgWaveform, Value, MgBits, Selector, 0, 5, 0, Y5_DESC_BITS(0, 5), Y5_MG_FIELD(mg, kWaveform))        \
    X(Prog##Name##MgTargets, Value, MgBits, Selector, 0, 3, 0, Y5_DESC_BITS(5, 2), Y5_MG_FIELD(mg, kTargets))          \
    X(Prog##Name##MgFlagB, Value, MgRestart, NoValue, 0, 1, 0, Y5_DESC_BITS(7, 1), Y5_MG_FIELD(mg, kRestart))          \
    X(Prog##Name##MgTempoSync, Value, MgTempoSync, NoValue, 0, 1, 0, Y5_DESC_UNSIGNED, Y5_MG_FIELD(mg, kTempoSync))    \
    X(Prog##Name##MgTempoDivision, Value, MgNoteValue, Selector, 0, 9, 0, Y5_DESC_UNSIGNED,                            \
      Y5_MG_FIELD(mg, kNoteValue))                                                                                     \
    X(Prog##Name##MgFrequency, Value, MgRate, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_MG_FIELD(mg, kFrequency))          \
    X(Prog##Name##MgValueA, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_MG_FIELD(mg, kDelay))                  \
    X(Prog##Name##MgValueB, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_MG_FIELD(mg, kIntensity))

// The pitch EG of oscillator n (8 ids).
#define Y5_PROGRAM_PITCH_EG_PARAMS(X, n)                                                                               \
    X(ProgOsc##n##EgStartLevel, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_OSC_FIELD(n, kPitchEgStartLevel))  \
    X(ProgOsc##n##EgAttackTime, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kPitchEgAttackTime))  \
    X(ProgOsc##n##EgAttackLevel, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED,                                      \
      Y5_OSC_FIELD(n, kPitchEgAttackLevel))                                                                            \
    X(ProgOsc##n##EgDecayTime, Value, Plain, Level, 0, 99, 49, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kPitchEgDecayTime))   \
    X(ProgOsc##n##EgReleaseTime, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED,                                      \
      Y5_OSC_FIELD(n, kPitchEgReleaseTime))                                                                            \
    X(ProgOsc##n##EgReleaseLevel, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED,                                     \
      Y5_OSC_FIELD(n, kPitchEgReleaseLevel))                                                                           \
    X(ProgOsc##n##EgValueA, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_OSC_FIELD(n, kPitchEgVelocityToTime))  \
    X(ProgOsc##n##EgValueB, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED,                                           \
      Y5_OSC_FIELD(n, kPitchEgVelocityToIntensity))

// The VDF group of oscillator n (25 ids).
#define Y5_PROGRAM_VDF_PARAMS(X, n)                                                                                    \
    X(ProgVdf##n##Cutoff, Offset, Target, Level, 0, 99, 99, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdfCutoff))             \
    X(ProgVdf##n##ResonanceOn, Value, ResonanceSwitch, Level, 0, 1, 1, Y5_DESC_UNSIGNED,                               \
      Y5_OSC_FIELD(n, kVdfResonanceOff))                                                                               \
    X(ProgVdf##n##Resonance, Offset, Target, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdfResonance))        \
    X(ProgVdf##n##Key, Value, Plain, Level, 0, 127, 0, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdfKeyboardCentreKey))       \
    X(ProgVdf##n##ValueA, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_OSC_FIELD(n, kVdfKeyboardTracking))      \
    X(ProgVdf##n##EgIntensity, Offset, Target, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdfEgIntensity))    \
    X(ProgVdf##n##ValueB, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdfKeyboardToEgTime))      \
    X(ProgVdf##n##ValueC, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdfVelocityToEgTime))      \
    X(ProgVdf##n##VelocityEgInt, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED,                                      \
      Y5_OSC_FIELD(n, kVdfVelocityToEgIntensity))                                                                      \
    X(ProgVdf##n##EgAttackTime, Offset, Target, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdfEgAttackTime))  \
    X(ProgVdf##n##EgAttackLevel, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_OSC_FIELD(n, kVdfEgAttackLevel))  \
    X(ProgVdf##n##EgDecayTime, Offset, Target, Level, 0, 99, 49, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdfEgDecayTime))   \
    X(ProgVdf##n##EgBreakPoint, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_OSC_FIELD(n, kVdfEgBreakPoint))    \
    X(ProgVdf##n##EgSlopeTime, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdfEgSlopeTime))      \
    X(ProgVdf##n##EgSustainLevel, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED,                                     \
      Y5_OSC_FIELD(n, kVdfEgSustainLevel))                                                                             \
    X(ProgVdf##n##EgReleaseTime, Offset, Target, Level, 0, 99, 0, Y5_DESC_UNSIGNED,                                    \
      Y5_OSC_FIELD(n, kVdfEgReleaseTime))                                                                              \
    X(ProgVdf##n##EgReleaseLevel, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED,                                     \
      Y5_OSC_FIELD(n, kVdfEgReleaseLevel))                                                                             \
    Y5_PROGRAM_TIME_SWITCHES(X, Vdf##n##Slide, n, kVdfKeyboardTimeSwitches, kVdfVelocityTimeSwitches)

// The oscillator level and VDA group of oscillator n (21 ids).
#define Y5_PROGRAM_VDA_PARAMS(X, n)                                                                                    \
    X(ProgOsc##n##Level, Offset, Target, Level, 0, 99, 99, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kLevel))                  \
    X(ProgVda##n##Key, Value, Plain, Level, 0, 127, 0, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdaKeyboardCentreKey))       \
    X(ProgVda##n##ValueA, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_OSC_FIELD(n, kVdaKeyboardToLevel))       \
    X(ProgVda##n##ValueB, Value, Plain, Level, -99, 99, 0, Y5_DESC_SIGNED, Y5_OSC_FIELD(n, kVdaVelocityToLevel))       \
    X(ProgVda##n##ValueC, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdaKeyboardToEgTime))      \
    X(ProgVda##n##ValueD, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdaVelocityToEgTime))      \
    X(ProgVda##n##EgAttackTime, Offset, Target, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdaEgAttackTime))  \
    X(ProgVda##n##EgAttackLevel, Value, Plain, Level, 0, 99, 99, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdaEgAttackLevel)) \
    X(ProgVda##n##EgDecayTime, Offset, Target, Level, 0, 99, 49, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdaEgDecayTime))   \
    X(ProgVda##n##EgBreakPoint, Value, Plain, Level, 0, 99, 99, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdaEgBreakPoint))   \
    X(ProgVda##n##EgSlopeTime, Value, Plain, Level, 0, 99, 0, Y5_DESC_UNSIGNED, Y5_OSC_FIELD(n, kVdaEgSlopeTime))      \
    X(ProgVda##n##EgSustainLevel, Value, Plain, Level, 0, 99, 99, Y5_DESC_UNSIGNED,                                    \
      Y5_OSC_FIELD(n, kVdaEgSustainLevel))                                                                             \
    X(ProgVda##n##EgReleaseTime, Offset, Target, Level, 0, 99, 0, Y5_DESC_UNSIGNED,                                    \
      Y5_OSC_FIELD(n, kVdaEgReleaseTime))                                                                              \
    Y5_PROGRAM_TIME_SWITCHES(X, Vda##n##Slide, n, kVdaKeyboardTimeSwitches, kVdaVelocityTimeSwitches)

// Eight three-position switches ProgNameK (K = 1..8): the keyboard-to-time switches of the four
// segments in the first byte, then the velocity-to-time switches in the second. Default centre.
#define Y5_PROGRAM_TIME_SWITCHES(X, Name, n, keyboard, velocity)                                                       \
    Y5_PROGRAM_TIME_SWITCH(X, Name, 1, n, keyboard, 0)                                                                 \
    Y5_PROGRAM_TIME_SWITCH(X, Name, 2, n, keyboard, 1)                                                                 \
    Y5_PROGRAM_TIME_SWITCH(X, Name, 3, n, keyboard, 2)                                                                 \
    Y5_PROGRAM_TIME_SWITCH(X, Name, 4, n, keyboard, 3)                                                                 \
    Y5_PROGRAM_TIME_SWITCH(X, Name, 5, n, velocity, 0)                                                                 \
    Y5_PROGRAM_TIME_SWITCH(X, Name, 6, n, velocity, 1)                                                                 \
    Y5_PROGRAM_TIME_SWITCH(X, Name, 7, n, velocity, 2)                                                                 \
    Y5_PROGRAM_TIME_SWITCH(X, Name, 8, n, velocity, 3)
#define Y5_PROGRAM_TIME_SWITCH(X, Name, K, n, bytes, segment)                                                          \
    X(Prog##Name##K, Value, TimeSwitch, Level, 0, 2, 1, Y5_DESC_OWN, Y5_SWITCH_FIELD(n, bytes, segment))

enum ProgramParamId : int32_t {
#define Y5_PROGRAM_PARAM_ENUM(name, ...) k##name,
    Y5_PROGRAM_PARAMS(Y5_PROGRAM_PARAM_ENUM)
#undef Y5_PROGRAM_PARAM_ENUM
        kProgramParamCount
};

static_assert(kProgramParamCount == 169);
static_assert(kProgNoField8 == 8 && kProgVdf1Cutoff == 77 && kProgVdf2Cutoff == 102);
static_assert(kProgOsc1Level == 127 && kProgOsc2Level == 148 && kProgVda2Slide8 == 168);
static_assert(kProgVdf1Slide8 == 101 && kProgVda1Slide8 == 147);
static_assert(kProgPitchMgFlagA == 20 && kProgVdfMgFlagA == 29 && kProgVdaMgValueB == 46);

// Range and default of every id, in id order; the offset and value columns are 0 in every row
// (the setters address their fields themselves).
inline constexpr ParameterDescriptor ProgramParameterDescriptorTable[kProgramParamCount] = {
#define Y5_PROGRAM_PARAM_DESCRIPTOR(name, notice, kind, value, min, max, def, descriptor, ...)                         \
    {descriptor, 0, 0, min, max, def},
    Y5_PROGRAM_PARAMS(Y5_PROGRAM_PARAM_DESCRIPTOR)
#undef Y5_PROGRAM_PARAM_DESCRIPTOR
};

// The program parameters behind the bytes 0..19 of a TimbreBaseValueRecord, and the performance
// offset (TimbreParamId 18..24) that moves each.
inline constexpr ProgramParamId kBaseValueTargets[20] = {
    kProgOsc1Level,         kProgOsc2Level,         kProgVdf1Cutoff,        kProgVdf2Cutoff,
    kProgVdf1Resonance,     kProgVdf2Resonance,     kProgVdf1EgIntensity,   kProgVdf2EgIntensity,
    kProgVdf1EgAttackTime,  kProgVdf2EgAttackTime,  kProgVda1EgAttackTime,  kProgVda2EgAttackTime,
    kProgVdf1EgDecayTime,   kProgVdf2EgDecayTime,   kProgVda1EgDecayTime,   kProgVda2EgDecayTime,
    kProgVdf1EgReleaseTime, kProgVdf2EgReleaseTime, kProgVda1EgReleaseTime, kProgVda2EgReleaseTime};
inline constexpr int32_t kBaseValueOffsetIds[20] = {18, 18, 19, 19, 20, 20, 21, 21, 22, 22,
                                                    22, 22, 23, 23, 23, 23, 24, 24, 24, 24};

// Byte 0..19 of the base record that holds the id's base value, or -1 for an id that has none.
constexpr int32_t BaseValueIndex(int32_t id) {
    for (int32_t i = 0; i < 20; ++i)
        if (kBaseValueTargets[i] == id)
            return i;
    return -1;
}
