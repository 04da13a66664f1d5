// The voice lane state. Four voices (lanes) sit side by side in a VoiceBlock, each field held as
// four lane values, so that the per-sample and control-rate code runs one block as a 4-wide
// vector. Voice v is lane v % 4 of block v / 4. Envelope levels are integers on which a program
// level of 99 is about 32670 (kRecordStepQ15 per step); phases run 0..65535.
#pragma once

#include <cstdint>

#include "engine/ToneTables.h"

struct TimbreRecord;
struct ProgramRecord;

namespace y5 {

struct OscParamBlock;

inline constexpr int kVoiceLanes = 4;
inline constexpr int kVoiceBlockCount = 64;
inline constexpr int kMaxVoices = kVoiceLanes * kVoiceBlockCount; // 256

// The fixed-point units of the lane state (shifts are arithmetic: they round toward minus
// infinity). Envelope segments and MGs run on 16-bit phases: a segment from 0 to kPhaseEnd, an
// MG cycle over kPhaseCycle.
inline constexpr int kPhaseBits = 16;
inline constexpr int32_t kPhaseCycle = 1 << kPhaseBits; // 65536
inline constexpr int32_t kPhaseHalf = kPhaseCycle / 2;  // 32768
inline constexpr int32_t kPhaseEnd = kPhaseCycle - 1;   // a segment's last phase, and the rate that gets there at once
// Q15 factors: 32768 is 1.
inline constexpr int kQ15Bits = 15;
inline constexpr int32_t kQ15One = 1 << kQ15Bits;
// A record value 0..99 in Q15 steps of 330, 99 giving 32670 (just below 1): envelope levels and
// times, and the level and decay-time offsets of zones and drum keys (-99..99 around kQ15One).
inline constexpr int32_t kRecordStepQ15 = 330;
// Pitches are in 1/128 semitone.
inline constexpr int kPitchFractionBits = 7;
inline constexpr int32_t kPitchPerSemitone = 1 << kPitchFractionBits;
// Amplitude levels are 13-bit: 8192 is full level.
inline constexpr int kLevelBits = 13;
inline constexpr int32_t kLevelMax = (1 << kLevelBits) - 1; // 8191

// Envelope states.
inline constexpr int32_t kEnvAttack = 0;
inline constexpr int32_t kEnvDecay = 1;
inline constexpr int32_t kEnvSlope = 2;
inline constexpr int32_t kEnvSustain = 3;
inline constexpr int32_t kEnvRelease = 4; // also the 32-sample damping fade
inline constexpr int32_t kEnvIdle = 5;

template <typename T> using LaneArray = T[kVoiceLanes];

// One envelope per lane: level = low + ((phase * span) >> kPhaseBits).
struct EnvelopeLanes {
    alignas(16) LaneArray<int32_t> current;
    alignas(16) LaneArray<int32_t> low;
    alignas(16) LaneArray<int32_t> high;
    alignas(16) LaneArray<int32_t> span; // high - low, never negative
    alignas(16) LaneArray<int32_t> phase;
    alignas(16) LaneArray<int32_t> rate;
    alignas(16) LaneArray<int32_t> direction; // 0 rising, 1 falling
    alignas(16) LaneArray<int32_t> state;     // kEnvAttack..kEnvIdle
};

// One modulation generator per lane.
struct MgLanes {
    alignas(16) LaneArray<int32_t> delayRate;
    alignas(16) LaneArray<int32_t> delayCounter; // the intensity fades in from kPhaseHalf to kPhaseEnd
    alignas(16) LaneArray<int32_t> phase;        // 16-bit
    alignas(16) LaneArray<int32_t> random;       // 16-bit generator of sample and hold
    alignas(16) LaneArray<int32_t> held;         // last sample-and-hold value
    alignas(16) LaneArray<int32_t> value;        // -128..127
    alignas(16) LaneArray<int32_t> output;       // value x depth >> 7; 0 unless it moves and modulates the lane
};

} // namespace y5

struct VoiceBlock {
    template <typename T> using LaneArray = y5::LaneArray<T>;
    using EnvelopeLanes = y5::EnvelopeLanes;
    using MgLanes = y5::MgLanes;

    // Where each lane reads and writes.
    LaneArray<const TimbreRecord*> timbreRecord;   // its TimbreRecord in the performance copy
    LaneArray<const ProgramRecord*> programRecord; // its ProgramRecord
    LaneArray<const y5::OscParamBlock*> oscParams; // the oscillator parameter block it plays
    LaneArray<const int16_t*> wave;                // the wave data, null when none is loaded
    LaneArray<const y5::KernelSet*> kernelSet;     // interpolation kernels for its increment
    LaneArray<float*> bus1;                        // left bus (A or C of its timbre): the lane's partial sum of it
    LaneArray<float*> bus2;                        // right bus (B or D)

    // Identity.
    alignas(16) LaneArray<int32_t> timbre;
    alignas(16) LaneArray<int32_t> oscillator; // 0 or 1
    alignas(16) LaneArray<int32_t> partner;    // the other oscillator's voice of a double program, or -1
    alignas(16) LaneArray<int32_t> key;        // as received
    alignas(16) LaneArray<int32_t> note;       // the key the sample was chosen for
    alignas(16) LaneArray<int32_t> velocity;
    alignas(16) LaneArray<int32_t> pitchUpdate;       // cleared by damping: pitch and filter freeze
    alignas(16) LaneArray<int32_t> endCounter;        // control updates since a one-shot sample ended
    alignas(16) LaneArray<int32_t> samplePitchOffset; // 1/128 semitone

    EnvelopeLanes pitchEg;
    MgLanes pitchMg;

    // Oscillator playback.
    alignas(16) LaneArray<float> increment; // source samples per output sample
    alignas(16) LaneArray<float> fraction;
    alignas(16) LaneArray<int32_t> ended;       // -1 once a one-shot sample has ended
    alignas(16) LaneArray<int32_t> loop;        // loop on
    alignas(16) LaneArray<int32_t> levelFactor; // Q15, kQ15One +- 99 record steps
    alignas(16) LaneArray<int32_t> decayFactor; // VDA decay-time factor, Q15 likewise
    alignas(16) LaneArray<int32_t> cutoffOffset;
    alignas(16) LaneArray<int32_t> resonanceOffset;
    alignas(16) LaneArray<int32_t> sampleStart; // sample indexes into the wave data
    alignas(16) LaneArray<int32_t> loopStart;
    alignas(16) LaneArray<int32_t> end;
    alignas(16) LaneArray<int32_t> position;

    // Four-pole filter with an all-pass in its resonance path.
    alignas(16) LaneArray<int32_t> cutoff; // 0..8191, as last computed
    alignas(16) LaneArray<float> poleStep;
    alignas(16) LaneArray<float> poleTarget;
    alignas(16) LaneArray<float> pole;
    alignas(16) LaneArray<float> compensationStep;
    alignas(16) LaneArray<float> compensationTarget;
    alignas(16) LaneArray<float> compensation;
    alignas(16) LaneArray<float> resonance; // feedback
    alignas(16) LaneArray<float> stage[4];
    alignas(16) LaneArray<float> allPass;

    MgLanes vdfMg;
    EnvelopeLanes vdfEg;

    // Amplitude.
    alignas(16) LaneArray<int32_t> keyLevel;
    alignas(16) LaneArray<int32_t> velocityGain;
    alignas(16) LaneArray<float> amplitudeTarget;
    alignas(16) LaneArray<float> amplitude;
    alignas(16) LaneArray<float> amplitudeStep;

    MgLanes vdaMg;
    EnvelopeLanes vdaEg;
    alignas(16) LaneArray<int32_t> instant;         // the current VDA segment jumped at once
    alignas(16) LaneArray<int32_t> previousInstant; // the one before did
    alignas(16) LaneArray<int32_t> staticAmplitude;

    // Pan.
    alignas(16) LaneArray<float> panPosition; // -1..+1 from the timbre or drum key
    alignas(16) LaneArray<float> left;
    alignas(16) LaneArray<float> leftTarget;
    alignas(16) LaneArray<float> leftStep;
    alignas(16) LaneArray<float> right;
    alignas(16) LaneArray<float> rightTarget;
    alignas(16) LaneArray<float> rightStep;

    alignas(16) LaneArray<int32_t> busPair;          // 0 pair A/B, 1 pair C/D
    alignas(16) LaneArray<int32_t> controlCountdown; // samples to the next control update

    uint32_t laneMask; // bit l: lane l is active (sounding or fading)
};

namespace y5 {

inline constexpr int BlockOf(int voice) {
    return voice / kVoiceLanes;
}
inline constexpr int LaneOf(int voice) {
    return voice % kVoiceLanes;
}

} // namespace y5
