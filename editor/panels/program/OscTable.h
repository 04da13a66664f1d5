// The oscillator panels of the oscillator page: oscillator 1 and 2 (their level, pitch-envelope
// knobs, octave and multisound), the extra settings of oscillator 2, and the drum oscillator
// (oscillator 1's section with the timbre's drum kit in place of the multisound). The first ten
// rows of the oscillator 1, 2 and drum panels are the same section on their oscillator's ids.
#pragma once

#include <iterator>

#include "editor/kit/GraphDescriptors.h"
#include "editor/kit/PanelRows.h"
#include "records/ProgramParamTable.h"

namespace y5panels {

enum OscSectionRow {
    kOscLevel,
    kOscValueB,
    kOscValueA,
    kOscSegStart, // the four segment switches select the envelope point they name
    kOscSegAttack,
    kOscSegDecay,
    kOscSegRelease,
    kOscOctaveDown, // 16', 8' and 4': octave -1, 0, +1
    kOscOctaveMid,
    kOscOctaveUp,
    kOscSectionRowCount
};
// The oscillator 1 and 2 panels' own rows after the section.
enum OscMultisoundRow { kOscBrowser = kOscSectionRowCount, kOscMultisound, kOscRowCount };
// The drum oscillator panel's own rows after the section.
enum OscDrumsRow { kDrumsBrowser = kOscSectionRowCount, kDrumsWriteBrowser, kDrumsKit, kDrumsRowCount };
enum Osc2ExRow { kExInterval, kExDetune, kExDelay, kExRowCount };

// The ids of one oscillator's section and envelope, index 0 for oscillator 1, 1 for oscillator 2.
struct OscIds {
    int32_t level, valueA, valueB, octave;
    int32_t startLevel, attackTime, attackLevel, decayTime, releaseTime, releaseLevel;
};
inline constexpr OscIds kOscIds[2] = {
    {kProgOsc1Level, kProgOsc1EgValueA, kProgOsc1EgValueB, kProgOsc1Octave, kProgOsc1EgStartLevel,
     kProgOsc1EgAttackTime, kProgOsc1EgAttackLevel, kProgOsc1EgDecayTime, kProgOsc1EgReleaseTime,
     kProgOsc1EgReleaseLevel},
    {kProgOsc2Level, kProgOsc2EgValueA, kProgOsc2EgValueB, kProgOsc2Octave, kProgOsc2EgStartLevel,
     kProgOsc2EgAttackTime, kProgOsc2EgAttackLevel, kProgOsc2EgDecayTime, kProgOsc2EgReleaseTime,
     kProgOsc2EgReleaseLevel},
};

inline constexpr BitmapId kSegmentFrames[4] = {
    BitmapIdOf("SwitchEgSelectStartProg"), BitmapIdOf("SwitchEgSelectAttackProg"),
    BitmapIdOf("SwitchEgSelectDecayProg"), BitmapIdOf("SwitchEgSelectReleaseProg")};

// Row r of the section for oscillator osc (0 or 1). The drum panel moves its level knob and its
// octave switches a few pixels right (levelX 371, octaveX 575).
constexpr ControlRow OscSectionRow(int r, int osc, int32_t levelX = 364, int32_t octaveX = 572) {
    const OscIds& ids = kOscIds[osc];
    const BitmapId signedCover = BitmapIdOf("KnobCoverBigSigned2Char");
    const BitmapId signedMeter = BitmapIdOf("KnobMeterBigSigned");
    switch (r) {
    case kOscLevel:
        return KnobRow(levelX, 124, ProgramParam(ids.level), BitmapIdOf("KnobCoverBigUnsigned2Char"),
                       BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kUnsigned, 2, 1.0f, 0.1f)
            .Label("LEVEL")
            .Scale(ScaleMarks::kEndsBeside); // the pitch EG's frame stands right under it
    case kOscValueB:
        return KnobRow(236, 664, ProgramParam(ids.valueB), signedCover, signedMeter, ValueText::kSigned, 3, 2.0f, 0.2f)
            .Label("VEL INTENSITY");
    case kOscValueA:
        return KnobRow(484, 664, ProgramParam(ids.valueA), signedCover, signedMeter, ValueText::kSigned, 3, 2.0f, 0.2f)
            .Label("VEL TIME");
    case kOscSegStart:
    case kOscSegAttack:
    case kOscSegDecay:
    case kOscSegRelease:
        // The panel selects the segment itself; the switch lights from the host's notice.
        return SwitchRow(184 + 132 * (r - kOscSegStart), 292, ParamRef{}, kSegmentFrames[r - kOscSegStart]).Label("");
    case kOscOctaveDown:
        return SelectRow(octaveX, 212, ProgramParam(ids.octave), BitmapIdOf("SwitchOctave16"), -1).Label("");
    case kOscOctaveMid:
        return SelectRow(octaveX, 172, ProgramParam(ids.octave), BitmapIdOf("SwitchOctave8"), 0).Label("");
    default:
        return SelectRow(octaveX, 132, ProgramParam(ids.octave), BitmapIdOf("SwitchOctave4"), 1).Label("OCTAVE");
    }
}

// The sound fields' records (their cells and colours) are given by the panels' classes, which
// patch a copy of their rows.
// The last multisound and drum kit numbers.
inline constexpr int32_t kLastMultisound = 526;
inline constexpr int32_t kLastDrumKit = 182;

constexpr ControlRow MultisoundField() {
    return EditTextRow(36, 144, 284, 48, ParamRef{}, BitmapIdOf("TextW6H11"), nullptr, ValueText::kNone)
        .Range(0, kLastMultisound)
        .Label(""); // the section's title names it
}

inline constexpr ControlRow kOsc1Rows[] = {
    OscSectionRow(0, 0),
    OscSectionRow(1, 0),
    OscSectionRow(2, 0),
    OscSectionRow(3, 0),
    OscSectionRow(4, 0),
    OscSectionRow(5, 0),
    OscSectionRow(6, 0),
    OscSectionRow(7, 0),
    OscSectionRow(8, 0),
    OscSectionRow(9, 0),
    SwitchRow(188, 200, ParamRef{}, BitmapIdOf("SwitchBrowser")).Label(""),
    MultisoundField(),
};
static_assert(std::size(kOsc1Rows) == kOscRowCount);

inline constexpr ControlRow kOsc2Rows[] = {
    OscSectionRow(0, 1),
    OscSectionRow(1, 1),
    OscSectionRow(2, 1),
    OscSectionRow(3, 1),
    OscSectionRow(4, 1),
    OscSectionRow(5, 1),
    OscSectionRow(6, 1),
    OscSectionRow(7, 1),
    OscSectionRow(8, 1),
    OscSectionRow(9, 1),
    SwitchRow(188, 200, ParamRef{}, BitmapIdOf("SwitchBrowser")).Label(""),
    MultisoundField(),
};
static_assert(std::size(kOsc2Rows) == kOscRowCount);

inline constexpr ControlRow kOscDrumsRows[] = {
    // No range ends beside the level: the kit's write switch stands where its low end would be.
    OscSectionRow(0, 0, 371, 575).Scale(ScaleMarks::kNone), OscSectionRow(1, 0, 371, 575),
    OscSectionRow(2, 0, 371, 575), OscSectionRow(3, 0, 371, 575), OscSectionRow(4, 0, 371, 575),
    OscSectionRow(5, 0, 371, 575), OscSectionRow(6, 0, 371, 575), OscSectionRow(7, 0, 371, 575),
    OscSectionRow(8, 0, 371, 575), OscSectionRow(9, 0, 371, 575),
    // Under the kit's field; the write switch is narrow enough (88) to end before the level knob.
    SwitchRow(132, 200, ParamRef{}, BitmapIdOf("SwitchBrowser")).Label(""),
    SwitchRow(276, 200, ParamRef{}, BitmapIdOf("SwitchBrowserWrite")).Label(""),
    EditTextRow(28, 144, 336, 48, ParamRef{}, BitmapIdOf("TextW6H11"), nullptr, ValueText::kNone)
        .Range(0, kLastDrumKit)
        .Label(""), // the section's title names it
};
static_assert(std::size(kOscDrumsRows) == kDrumsRowCount);

inline constexpr ControlRow kOsc2ExRows[] = {
    KnobRow(52, 124, ProgramParam(kProgOsc2Interval), BitmapIdOf("KnobCoverBigSigned2Char"),
            BitmapIdOf("KnobMeterBigSigned"), ValueText::kSigned, 3, 0.25f, 0.1f),
    KnobRow(288, 124, ProgramParam(kProgOsc2Detune), BitmapIdOf("KnobCoverBigSigned2Char"),
            BitmapIdOf("KnobMeterBigSigned"), ValueText::kSigned, 3, 1.0f, 0.1f),
    KnobRow(524, 124, ProgramParam(kProgOsc2Delay), BitmapIdOf("KnobCoverBigUnsigned2Char"),
            BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kUnsigned, 2, 1.0f, 0.1f),
};
static_assert(std::size(kOsc2ExRows) == kExRowCount);

// The pitch envelope graph, the same in the three section panels: points 0..4 (start, attack,
// decay, the fixed sustain point 3, release), levels and times 0..198 (level = value + 99, time =
// 2 x value).
inline constexpr EnvelopeGraphDescriptor kPitchEnvelope{
    .x = 20,
    .y = 344,
    .width = 680,
    .height = 228,
    .backgroundX = 20,
    .backgroundY = 344,
    .pointCount = 5,
    .subPointCount = 5,
    .handleSize = 36,
    .subHandleSize = 36,
    .min = 0,
    .max = 198,
    .unusedScale = 1.0f,
    .dragResolution = 10.0f,
    .keyTimeStepFlag = 0, // an arrow steps a stored time (half the graph's) by one
    .fixedPoint1 = 3,
    .fixedPoint2 = -1,
    .lineColor = 0xFFE5E5E5,
    .selectedFill = 0xFFE5E5E5,
    .selectedStroke = 0xFF141414,
    .handleFill = 0xFF999999,
    .handleStroke = 0xFF141414,
    .subLineColor = 0xFF657481,
    .selectedSubFill = 0xFFE5E5E5,
    .selectedSubStroke = 0xFF141414,
    .subHandleFill = 0xFF657481,
    .subHandleStroke = 0xFF3B444B,
    .mainLabel = {},
    .subLabel = {},
};
inline constexpr int32_t kPitchEnvelopePoints = 5;
inline constexpr int32_t kPitchEnvelopeFixedPoint = 3;

inline constexpr PanelSection kOscSectionSections[] = {
    {20, 84, 320, 164, "MULTISOUND"}, // clear of the level's range left of its knob
    {20, 280, 680, 300, "PITCH EG"},
    {20, 588, 680, 224, "PITCH EG VELOCITY"},
};
inline constexpr PanelSection kOscDrumsSections[] = {
    {20, 84, 348, 164, "DRUM KIT"},
    {20, 280, 680, 300, "PITCH EG"},
    {20, 588, 680, 224, "PITCH EG VELOCITY"},
};

inline constexpr PanelTable kOsc1Panel =
    MakePanelTable(0, 380, 720, 820, BitmapIdOf("ContainerBackOsc1"), kOsc1Rows, kOscSectionSections);
inline constexpr PanelTable kOsc2Panel =
    MakePanelTable(1156, 380, 720, 820, BitmapIdOf("ContainerBackOsc2"), kOsc2Rows, kOscSectionSections);
inline constexpr PanelTable kOscDrumsPanel =
    MakePanelTable(0, 380, 720, 820, BitmapIdOf("ContainerBackOsc1Drums"), kOscDrumsRows, kOscDrumsSections);
inline constexpr PanelTable kOsc2ExPanel =
    MakePanelTable(1156, 116, 720, 264, BitmapIdOf("ContainerBackOsc2Ex"), kOsc2ExRows);

} // namespace y5panels
