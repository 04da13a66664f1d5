// What the panels' rows need to know of a parameter beyond its id: the display name the art labels
// a control with (one per id in id order; null: no name yet, and such a row gives its label
// itself; upper case, as printed on the panels), and a row's range.
//
// Pure data: the artwork generator and the tests read it as well as the editor.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "editor/kit/PanelRows.h"
#include "records/ProgramParamTable.h"
#include "records/TimbreParamTable.h"

inline constexpr const char* kProgramParamLabels[] = {
    "OSC MODE",        // kProgOscMode
    "ASSIGN",          // kProgAssignMono
    "HOLD",            // kProgHold
    "OCTAVE",          // kProgOsc1Octave
    "OCTAVE",          // kProgOsc2Octave
    "INTERVAL",        // kProgOsc2Interval
    "DETUNE",          // kProgOsc2Detune
    "DELAY START",     // kProgOsc2Delay
    nullptr,           // kProgNoField8
    nullptr,           // kProgDrumKeyField3
    nullptr,           // kProgDrumKeyField7
    nullptr,           // kProgDrumKeyField8
    nullptr,           // kProgDrumKeyField9
    "PAN",             // kProgDrumKeyPan
    nullptr,           // kProgDrumKeyField10
    nullptr,           // kProgDrumKeyField11
    nullptr,           // kProgDrumKeyFlag1
    nullptr,           // kProgDrumKeyFlag0
    "OUTPUT",          // kProgDrumKeyOutput
    nullptr,           // kProgDrumKeyField12
    nullptr,           // kProgPitchMgFlagA
    "WAVEFORM",        // kProgPitchMgWaveform
    nullptr,           // kProgPitchMgTargets
    nullptr,           // kProgPitchMgFlagB
    "TEMPO SYNC",      // kProgPitchMgTempoSync
    "NOTE",            // kProgPitchMgTempoDivision
    "FREQUENCY",       // kProgPitchMgFrequency
    nullptr,           // kProgPitchMgValueA
    nullptr,           // kProgPitchMgValueB
    nullptr,           // kProgVdfMgFlagA
    "WAVEFORM",        // kProgVdfMgWaveform
    nullptr,           // kProgVdfMgTargets
    nullptr,           // kProgVdfMgFlagB
    "TEMPO SYNC",      // kProgVdfMgTempoSync
    "NOTE",            // kProgVdfMgTempoDivision
    "FREQUENCY",       // kProgVdfMgFrequency
    nullptr,           // kProgVdfMgValueA
    nullptr,           // kProgVdfMgValueB
    nullptr,           // kProgVdaMgFlagA
    "WAVEFORM",        // kProgVdaMgWaveform
    nullptr,           // kProgVdaMgTargets
    nullptr,           // kProgVdaMgFlagB
    "TEMPO SYNC",      // kProgVdaMgTempoSync
    "NOTE",            // kProgVdaMgTempoDivision
    "FREQUENCY",       // kProgVdaMgFrequency
    nullptr,           // kProgVdaMgValueA
    nullptr,           // kProgVdaMgValueB
    "PITCH",           // kProgAfterTouch1
    "PITCH MG",        // kProgAfterTouch2
    "CUTOFF",          // kProgAfterTouch3
    "VDF MG",          // kProgAfterTouch4
    "LEVEL",           // kProgAfterTouch5
    "VDA MG",          // kProgAfterTouch6
    "BEND RANGE",      // kProgController1
    "BEND CUTOFF",     // kProgController2
    "DEPTH",           // kProgController3
    "SPEED",           // kProgController4
    "DEPTH",           // kProgController5
    "SPEED",           // kProgController6
    "DEPTH",           // kProgController7
    "SPEED",           // kProgController8
    "START LEVEL",     // kProgOsc1EgStartLevel
    "ATTACK TIME",     // kProgOsc1EgAttackTime
    "ATTACK LEVEL",    // kProgOsc1EgAttackLevel
    "DECAY TIME",      // kProgOsc1EgDecayTime
    "RELEASE TIME",    // kProgOsc1EgReleaseTime
    "RELEASE LEVEL",   // kProgOsc1EgReleaseLevel
    nullptr,           // kProgOsc1EgValueA
    nullptr,           // kProgOsc1EgValueB
    "START LEVEL",     // kProgOsc2EgStartLevel
    "ATTACK TIME",     // kProgOsc2EgAttackTime
    "ATTACK LEVEL",    // kProgOsc2EgAttackLevel
    "DECAY TIME",      // kProgOsc2EgDecayTime
    "RELEASE TIME",    // kProgOsc2EgReleaseTime
    "RELEASE LEVEL",   // kProgOsc2EgReleaseLevel
    nullptr,           // kProgOsc2EgValueA
    nullptr,           // kProgOsc2EgValueB
    "CUTOFF",          // kProgVdf1Cutoff
    "RESONANCE",       // kProgVdf1ResonanceOn
    "RESONANCE",       // kProgVdf1Resonance
    "KEY",             // kProgVdf1Key
    nullptr,           // kProgVdf1ValueA
    "EG INTENSITY",    // kProgVdf1EgIntensity
    nullptr,           // kProgVdf1ValueB
    nullptr,           // kProgVdf1ValueC
    "VELOCITY EG INT", // kProgVdf1VelocityEgInt
    "ATTACK TIME",     // kProgVdf1EgAttackTime
    "ATTACK LEVEL",    // kProgVdf1EgAttackLevel
    "DECAY TIME",      // kProgVdf1EgDecayTime
    "BREAK POINT",     // kProgVdf1EgBreakPoint
    "SLOPE TIME",      // kProgVdf1EgSlopeTime
    "SUSTAIN LEVEL",   // kProgVdf1EgSustainLevel
    "RELEASE TIME",    // kProgVdf1EgReleaseTime
    "RELEASE LEVEL",   // kProgVdf1EgReleaseLevel
    nullptr,           // kProgVdf1Slide1
    nullptr,           // kProgVdf1Slide2
    nullptr,           // kProgVdf1Slide3
    nullptr,           // kProgVdf1Slide4
    nullptr,           // kProgVdf1Slide5
    nullptr,           // kProgVdf1Slide6
    nullptr,           // kProgVdf1Slide7
    nullptr,           // kProgVdf1Slide8
    "CUTOFF",          // kProgVdf2Cutoff
    "RESONANCE",       // kProgVdf2ResonanceOn
    "RESONANCE",       // kProgVdf2Resonance
    "KEY",             // kProgVdf2Key
    nullptr,           // kProgVdf2ValueA
    "EG INTENSITY",    // kProgVdf2EgIntensity
    nullptr,           // kProgVdf2ValueB
    nullptr,           // kProgVdf2ValueC
    "VELOCITY EG INT", // kProgVdf2VelocityEgInt
    "ATTACK TIME",     // kProgVdf2EgAttackTime
    "ATTACK LEVEL",    // kProgVdf2EgAttackLevel
    "DECAY TIME",      // kProgVdf2EgDecayTime
    "BREAK POINT",     // kProgVdf2EgBreakPoint
    "SLOPE TIME",      // kProgVdf2EgSlopeTime
    "SUSTAIN LEVEL",   // kProgVdf2EgSustainLevel
    "RELEASE TIME",    // kProgVdf2EgReleaseTime
    "RELEASE LEVEL",   // kProgVdf2EgReleaseLevel
    nullptr,           // kProgVdf2Slide1
    nullptr,           // kProgVdf2Slide2
    nullptr,           // kProgVdf2Slide3
    nullptr,           // kProgVdf2Slide4
    nullptr,           // kProgVdf2Slide5
    nullptr,           // kProgVdf2Slide6
    nullptr,           // kProgVdf2Slide7
    nullptr,           // kProgVdf2Slide8
    "OSC LEVEL",       // kProgOsc1Level
    "KEY",             // kProgVda1Key
    nullptr,           // kProgVda1ValueA
    nullptr,           // kProgVda1ValueB
    nullptr,           // kProgVda1ValueC
    nullptr,           // kProgVda1ValueD
    "ATTACK TIME",     // kProgVda1EgAttackTime
    "ATTACK LEVEL",    // kProgVda1EgAttackLevel
    "DECAY TIME",      // kProgVda1EgDecayTime
    "BREAK POINT",     // kProgVda1EgBreakPoint
    "SLOPE TIME",      // kProgVda1EgSlopeTime
    "SUSTAIN LEVEL",   // kProgVda1EgSustainLevel
    "RELEASE TIME",    // kProgVda1EgReleaseTime
    nullptr,           // kProgVda1Slide1
    nullptr,           // kProgVda1Slide2
    nullptr,           // kProgVda1Slide3
    nullptr,           // kProgVda1Slide4
    nullptr,           // kProgVda1Slide5
    nullptr,           // kProgVda1Slide6
    nullptr,           // kProgVda1Slide7
    nullptr,           // kProgVda1Slide8
    "OSC LEVEL",       // kProgOsc2Level
    "KEY",             // kProgVda2Key
    nullptr,           // kProgVda2ValueA
    nullptr,           // kProgVda2ValueB
    nullptr,           // kProgVda2ValueC
    nullptr,           // kProgVda2ValueD
    "ATTACK TIME",     // kProgVda2EgAttackTime
    "ATTACK LEVEL",    // kProgVda2EgAttackLevel
    "DECAY TIME",      // kProgVda2EgDecayTime
    "BREAK POINT",     // kProgVda2EgBreakPoint
    "SLOPE TIME",      // kProgVda2EgSlopeTime
    "SUSTAIN LEVEL",   // kProgVda2EgSustainLevel
    "RELEASE TIME",    // kProgVda2EgReleaseTime
    nullptr,           // kProgVda2Slide1
    nullptr,           // kProgVda2Slide2
    nullptr,           // kProgVda2Slide3
    nullptr,           // kProgVda2Slide4
    nullptr,           // kProgVda2Slide5
    nullptr,           // kProgVda2Slide6
    nullptr,           // kProgVda2Slide7
    nullptr,           // kProgVda2Slide8
};
static_assert(std::size(kProgramParamLabels) == kProgramParamCount);

inline constexpr const char* kTimbreParamLabels[] = {
    "LEVEL",           // kTimbreLevel
    "PAN",             // kTimbrePan
    "OUTPUT A/B",      // kTimbreOutputAB
    "OUTPUT C/D",      // kTimbreOutputCD
    "MUTE",            // kTimbreMute
    "SOLO",            // kTimbreSolo
    "IFX",             // kTimbreIfxSwitch
    "KEY TOP",         // kTimbreKeyTop
    "KEY BOTTOM",      // kTimbreKeyBottom
    "VELOCITY TOP",    // kTimbreVelocityTop
    "VELOCITY BOTTOM", // kTimbreVelocityBottom
    "MIDI CH",         // kTimbreMidiChannel
    "PROG CHANGE",     // kTimbreFilterProgramChange
    "AFTER TOUCH",     // kTimbreFilterAfterTouch
    "CONTROL CHANGE",  // kTimbreFilterControlChange
    "DAMPER",          // kTimbreFilterDamper
    "TRANSPOSE",       // kTimbreTranspose
    "DETUNE",          // kTimbreDetune
    "OSC BALANCE",     // kTimbreOscBalance
    "VDF CUTOFF",      // kTimbreVdfCutoff
    "RESONANCE",       // kTimbreResonance
    "VDF EG INT",      // kTimbreVdfEgInt
    "ATTACK TIME",     // kTimbreAttackTime
    "DECAY TIME",      // kTimbreDecayTime
    "RELEASE TIME",    // kTimbreReleaseTime
    "DRY/WET BALANCE", // kTimbreDryWetBalance
    "SEND 1",          // kTimbreSend1
    "SEND 2",          // kTimbreSend2
};
static_assert(std::size(kTimbreParamLabels) == kTimbreParamCount);

// The display name of a parameter; null when it has none (effect parameters are named by their
// panels' rows).
constexpr const char* ParamLabel(ParamRef p) {
    switch (p.family) {
    case ParamFamily::kProgram:
        return p.id >= 0 && p.id < kProgramParamCount ? kProgramParamLabels[p.id] : nullptr;
    case ParamFamily::kTimbre:
        return p.id >= 0 && p.id < kTimbreParamCount ? kTimbreParamLabels[p.id] : nullptr;
    default:
        return nullptr;
    }
}

// What the art prints beside a row: its own label, else its parameter's name ("" prints none).
constexpr const char* RowLabel(const ControlRow& row) {
    return row.label ? row.label : ParamLabel(row.param);
}

// A row's range as stored: its own, or its parameter's (an effect row gives its own).
constexpr void StoredRowRange(const ControlRow& row, int32_t* min, int32_t* max) {
    *min = row.min;
    *max = row.max;
    if (row.min != 0 || row.max != 0)
        return;
    const int32_t id = row.param.id;
    if (row.param.family == ParamFamily::kProgram && id >= 0 && id < kProgramParamCount) {
        *min = ProgramParameterDescriptorTable[id].minimum;
        *max = ProgramParameterDescriptorTable[id].maximum;
    } else if (row.param.family == ParamFamily::kTimbre && id >= 0 && id < kTimbreParamCount) {
        *min = TimbreParameterDescriptorTable[id].minimum;
        *max = TimbreParameterDescriptorTable[id].maximum;
    }
}

// A row's range as its control shows it: the stored range through the row's map.
constexpr void ShownRowRange(const ControlRow& row, int32_t* min, int32_t* max) {
    StoredRowRange(row, min, max);
    const int32_t a = row.map.Show(*min), b = row.map.Show(*max);
    *min = std::min(a, b);
    *max = std::max(a, b);
}
