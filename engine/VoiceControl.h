// The voice arithmetic that the voice start and the control-rate update share: what a voice
// reads of its MIDI channel, the three modulation generators, the envelope segments, and the
// pitch, cutoff, amplitude and pan a lane is given. Envelope, MG and pitch arithmetic is integer
// fixed point (shifts are arithmetic, so they round toward minus infinity); what reaches the
// per-sample mix (increment, filter coefficients, amplitude, pan gains) is float.
//
// Every record byte used here as a table index is clamped to its table: records arrive from
// files, chunks and SysEx, so any byte value may be found where the editor writes 0..99.
#pragma once

#include <cstdint>

#include "engine/ToneTables.h"
#include "engine/ValueConversion.h"
#include "engine/VoiceBlock.h"
#include "records/ProgramRecord.h"

namespace y5 {

// What a voice reads of its channel at its start and at each control update.
struct VoiceControls {
    int32_t controller[3]; // what drives each MG's speed and depth: modulation, controller 2, controller 92
    int32_t volume;
    int32_t pan; // controller 10, 64 = centre
    int32_t expression;
    int32_t pressure;  // poly plus channel pressure, 0..127
    int32_t bend;      // -8192..8191
    int32_t bendRange; // semitones, signed
};

// The three MGs of a program, in the order of their record blocks.
enum MgKind { kPitchMgKind, kVdfMgKind, kVdaMgKind, kMgKindCount };

// The value -100..99 of a record byte, cents or fine tune mapped to -128..127; also cents to
// 1/128 semitone.
inline int32_t Itab(int32_t value) {
    return kIntensityTable[ClampInt(value, -100, 99) + 100];
}

// A sensitivity byte scaled by 329/256 (99 gives 127).
inline constexpr int32_t kSensitivityScaleQ8 = 329;
inline int32_t Sens(int32_t value) {
    return (value * kSensitivityScaleQ8) >> 8;
}

// Modulation generators.
const MgBlock& MgOf(const ProgramRecord& program, MgKind kind);
MgLanes& MgLanesOf(VoiceBlock& block, MgKind kind);
// Frequency 0..99 of an MG without tempo sync: its frequency byte sped up by its controller.
int MgFrequency(const ProgramRecord& program, MgKind kind, int32_t controller);
// The value of waveform 0..5 at a 16-bit phase (sample and hold excepted); other waveforms give 0.
int32_t MgWaveValue(int waveform, uint32_t phase, MgKind kind, const ToneTables& tables);
// Steps a lane's 16-bit sample-and-hold generator; returns the new held value -128..127.
int32_t StepMgRandom(int32_t& generator);
// Depth from the controller, after touch and the delayed intensity, at least -8192.
int32_t MgDepth(const ProgramRecord& program, MgKind kind, const VoiceControls& controls, int32_t delayCounter);
// value x depth >> 7 when the MG moves and modulates the lane's oscillator, else 0.
int32_t MgOutput(const MgBlock& mg, int oscillator, bool moving, int32_t value, int32_t depth);
// The MG's control period: phase step, waveform value, delay fade and output. syncStep is the
// timbre's tempo-synchronised phase step.
void AdvanceMg(VoiceBlock& block, int lane, MgKind kind, const VoiceControls& controls, int32_t syncStep,
               const ToneTables& tables);

// Envelopes. A segment runs from low to high (rising, phase 0 up) or from high to low (falling,
// phase kPhaseEnd down); its level is low + ((phase * span) >> kPhaseBits).
enum class EnvelopeFall { kLinear, kVdf, kVda };
// One control period of the lane's segment; sets its level and returns true when it has ended.
bool AdvanceSegment(EnvelopeLanes& eg, int lane, EnvelopeFall fall);
// A segment from the current level towards target with the rate of time index 0..255: rising
// segments take the rise table, falling ones `fallTable` (the pitch envelope passes the rise
// table for both).
void StartSegment(EnvelopeLanes& eg, int lane, int32_t target, int index, const uint16_t* riseTable,
                  const uint16_t* fallTable);

// Envelope segments of the VDF and VDA (attack 0, decay 1, slope 2, release 3).
inline constexpr int kAttackSegment = 0;
inline constexpr int kDecaySegment = 1;
inline constexpr int kSlopeSegment = 2;
inline constexpr int kReleaseSegment = 3;

// The keyboard and velocity modulation of a VDF (vda false) or VDA segment's time, -32768..32767,
// as the oscillator block's time switches select it.
int32_t SegmentTimeModulation(const OscParamBlock& osc, bool vda, int segment, int key, int velocity);
// Time index 0..255 of a segment with time byte `time`; scale (Q15) is the VDA decay's
// decay-time factor.
int SegmentTimeIndex(int32_t time, int32_t modulation, int32_t scale = kQ15One);
// The pitch envelope's velocity modulation of its times, and a time index from it.
int32_t PitchEgTimeModulation(const OscParamBlock& osc, int velocity);
int PitchEgTimeIndex(int32_t time, int32_t modulation);
// Envelope levels of the record: pitch levels (signed, 99 = 32767, so 84732/256 per step), VDF
// (signed) and VDA levels (kRecordStepQ15 per step).
inline constexpr int32_t kPitchEgLevelStepQ8 = 84732;
inline int32_t PitchEgLevel(int32_t value) {
    return (value * kPitchEgLevelStepQ8) >> 8;
}
inline int32_t EgLevel(int32_t value) {
    return value * kRecordStepQ15;
}
// A zone's or drum key's level or decay-time offset (-99..99) as a Q15 factor around 1.
inline int32_t OffsetFactor(int32_t value) {
    return kQ15One + kRecordStepQ15 * value;
}

// The lane's pitch in 1/128 semitone from its sample offset, detunes, pitch MG, after touch,
// bend and pitch envelope.
int32_t LanePitch(const VoiceBlock& block, int lane, const VoiceControls& controls);
// Source samples per output sample for a pitch at a master tune in 1/100 Hz (44000 = the table's
// own tuning); sets the interpolation kernel set that suits it.
float PitchIncrement(const RateTables& rates, int32_t pitch, int32_t masterTune, int* kernelSet);
// The lane's cutoff index 0..8191 from its note, key tracking, envelope, VDF MG and controllers.
int32_t LaneCutoff(const VoiceBlock& block, int lane, const VoiceControls& controls);
// The lane's static amplitude: velocity gain, level sum and the channel's volume and expression.
int32_t LaneStaticAmplitude(const VoiceBlock& block, int lane, const VoiceControls& controls);
// The amplitude a static amplitude gives at a VDA envelope level: their product >> 16 is a
// 13-bit level, of which 8192 is 1.
inline float LaneAmplitude(int32_t staticAmplitude, int32_t vdaLevel) {
    constexpr float kLevelToAmplitude = 1.0f / static_cast<float>(1 << kLevelBits);
    return static_cast<float>((static_cast<int64_t>(staticAmplitude) * vdaLevel) >> 16) * kLevelToAmplitude;
}
// The filter coefficients of a cutoff index: one-pole coefficient, resonance-path all-pass
// coefficient and resonance feedback (both 0 while the block switches resonance off).
struct FilterCoefficients {
    float pole;
    float compensation;
    float feedback;
};
FilterCoefficients LaneFilter(const RateTables& rates, const ToneTables& tables, const OscParamBlock& osc,
                              int32_t cutoff, int32_t resonanceOffset);
// Equal-power pan gains of a pan position -1..+1 moved by the pan controller.
void PanGains(float position, int32_t panController, float* left, float* right);

} // namespace y5
