// The control-rate update of the voices: every 660 samples each sounding lane advances its three
// envelopes and three MGs and takes a new pitch, filter target, amplitude target and pan, all
// as ramps that the per-sample mix follows. Also the release of a voice and the arithmetic that
// the voice start shares with the update.
#include "engine/VoiceControl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/ToneGenerator.h"
#include "engine/VoiceMixLanes.h"
#include "records/CombiRecord.h"
#include "records/GlobalRecord.h"

namespace y5 {

namespace {

using O = OscParamBlock;

// Where each MG's record block, routing bytes, intensity table and lane state are.
struct MgRouting {
    RecordAt<MgBlock> block;
    U8Field speed;           // controller to speed, 0..3
    U8Field depth;           // controller to depth, 0..99
    U8Field afterTouchDepth; // after touch to depth, 0..99
    const int16_t* intensity;
    MgLanes VoiceBlock::*lanes;
};
constexpr MgRouting kMgRouting[kMgKindCount] = {
    {ProgramRecord::kPitchMg, ProgramRecord::kCc1PitchMgSpeed, ProgramRecord::kCc1PitchMgDepth,
     ProgramRecord::kAfterTouchPitchMg, kPitchMgIntensity, &VoiceBlock::pitchMg},
    {ProgramRecord::kVdfMg, ProgramRecord::kCc2VdfMgSpeed, ProgramRecord::kCc2VdfMgDepth,
     ProgramRecord::kAfterTouchVdfMg, kModulationMgIntensity, &VoiceBlock::vdfMg},
    {ProgramRecord::kVdaMg, ProgramRecord::kCc92VdaMgSpeed, ProgramRecord::kCc92VdaMgDepth,
     ProgramRecord::kAfterTouchVdaMg, kModulationMgIntensity, &VoiceBlock::vdaMg},
};

constexpr int32_t kRisingEnd = 65500; // a rising phase at or past this ends its segment
// Falling exponential segments end once their phase drops below these.
constexpr int32_t kVdfFallEnd = 256;
constexpr int32_t kVdaFallEnd = 255; // with a level to fall to; to 0 the phase must reach 0

// MGs: values -128..127 (8 bits: 128 is 1), depths -8192..8191; an output is value x depth >> 7.
constexpr int32_t kMgValueMax = 127;
constexpr int32_t kMgValueMin = -128;
constexpr int kMgValueShift = 7;
constexpr int32_t kMgDepthMin = -8192;
constexpr int32_t kMgDepthMax = 8191;
constexpr int kMgSpeedShift = 3; // the controller (0..127) times the speed byte (0..3), in eighths
// The waveforms from a 16-bit phase: the triangle rises 128 per quarter cycle, the saws take the
// top byte, the sine the top 10 bits (its 1024 entries).
constexpr int kTriangleShift = 7;
constexpr int kSawShift = 8;
constexpr int kSineShift = 6;
// A controller (0..127) times an amount through the intensity table (-128..127), in Q16 (0.6426).
constexpr int32_t kControlAmountScaleQ16 = 42112;

// Segment times: a time byte in record steps times the Q15 modulation around 1, >> 16, is a
// Q14 time (16384 = the longest); >> 6 it is the index 0..255 of the rate tables.
constexpr int kTimeProductShift = 16;
constexpr int kTimeIndexShift = 6;
constexpr int32_t kTimeTermMax = 16383; // each of the keyboard and velocity terms, before doubling
constexpr int32_t kVelocityCentre = 64;
constexpr int32_t kVelocityTimeScale = 4;         // per velocity step and sensitivity
constexpr int32_t kPitchEgVelocityTimeQ8 = -1316; // per velocity step and sensitivity

// Pitch, in 1/128 semitone.
constexpr int kDetuneShift = 1;             // the detune table's 1/64 semitones
constexpr int32_t kPitchMgScaleQ16 = 12387; // an MG output of 8192 is 12.1 semitones
constexpr int kBendShift = 6;               // a bend of +-8192 times the range in semitones
constexpr int32_t kPitchEgScaleBase = 8130; // the pitch envelope's Q16 scale at velocity 64
constexpr int32_t kPitchEgRangeQ16 = 24576; // 0.375: a full envelope and scale reach 12 semitones
constexpr int32_t kMasterTuneUnity = 44000; // 1/100 Hz: the pitch tables' own tuning
// Kernel set s serves increments from (s + 7) / 8 up.
constexpr float kKernelSetsPerUnit = 8.0f;
constexpr float kKernelSetOffset = 7.0f;

// Cutoff indexes: 64 per semitone (768 per octave), 0..8191.
constexpr int32_t kMaxCutoff = kCutoffCount - 1;
constexpr int32_t kMinCutoffBase = -8192;
constexpr int32_t kCutoffPerSemitone = 64;
constexpr int32_t kCutoffNoteOffset = 1536;     // key tracking starts two octaves above key 0
constexpr int32_t kCutoffOffsetStep = 82;       // per step of a zone's or drum key's cutoff offset
constexpr int32_t kCutoffByteScaleQ8 = 21183;   // a cutoff byte 0..99 to 0..8191
constexpr int32_t kCutoffVelocityUnity = 32766; // the envelope's Q15 velocity scale before the velocity term
constexpr int32_t kCutoffControlScaleQ16 = 21056;
constexpr int kMaxResonance = 99;
constexpr float kResonanceFeedbackGain = 3.9f;

// Static amplitude: expression times volume (up to 127 x 127) to about 1, the timbre level in
// Q8 steps, the oscillator level per step of the level factor's Q16 product, a 13-bit level sum.
constexpr float kChannelGainScale = 6.200012e-5f;
constexpr int32_t kTimbreLevelScaleQ8 = 167132;
constexpr int32_t kOscLevelScale = 165;

// Pan: controller values 1..127 move the position 0..2 in steps of 1/63.
constexpr float kPanControllerStep = 0.015873017f;

// Tempo-synchronised speed: the controller multiplies the timbre's step by up to 2, 4 or 8.
int32_t SyncMultiplier(int speed, int32_t controller) {
    switch (speed) {
    case 1:
        return controller >= 64 ? 2 : 1;
    case 2:
        return controller / 32 + 1;
    case 3:
        return controller / 16 + 1;
    default:
        return 1;
    }
}

} // namespace

const MgBlock& MgOf(const ProgramRecord& program, MgKind kind) {
    return program.At(kMgRouting[kind].block);
}

MgLanes& MgLanesOf(VoiceBlock& block, MgKind kind) {
    return block.*kMgRouting[kind].lanes;
}

int MgFrequency(const ProgramRecord& program, MgKind kind, int32_t controller) {
    const int speed = program.Get(kMgRouting[kind].speed);
    return ClampInt(MgOf(program, kind).Get(MgBlock::kFrequency) + ((controller * speed) >> kMgSpeedShift), 0,
                    kMgValueCount - 1);
}

int32_t MgWaveValue(int waveform, uint32_t phase, MgKind kind, const ToneTables& tables) {
    const int32_t p = static_cast<int32_t>(phase & (kPhaseCycle - 1));
    switch (waveform) {
    case MgBlock::kTriangle:
        if (p < kPhaseCycle / 4)
            return p >> kTriangleShift;
        if (p < 3 * kPhaseCycle / 4)
            return (kPhaseHalf - p) >> kTriangleShift;
        return (p - kPhaseCycle) >> kTriangleShift;
    case MgBlock::kSawUp:
        return static_cast<int8_t>(p >> kSawShift) ^ kMgValueMin;
    case MgBlock::kSawDown:
        return ((static_cast<int16_t>(p) ^ 0x7FFF) + 1) >> kSawShift;
    case MgBlock::kSquare:
        if (p & kPhaseHalf)
            return kMgValueMax;
        return kind == kVdaMgKind ? kMgValueMin : 0;
    case MgBlock::kSine:
        return tables.sine[(p >> kSineShift) & (kSineCount - 1)];
    default:
        return 0;
    }
}

int32_t StepMgRandom(int32_t& generator) {
    const uint32_t g = static_cast<uint32_t>(generator) & 0xFFFF;
    const uint32_t feedback = (((g << 1) ^ g ^ (g << 4) ^ (g << 12)) >> 15) & 1;
    generator = static_cast<int32_t>(((g << 1) | feedback) & 0xFFFF);
    return static_cast<int8_t>((g >> 7) & 0xFF);
}

int32_t MgDepth(const ProgramRecord& program, MgKind kind, const VoiceControls& controls, int32_t delayCounter) {
    const MgRouting& r = kMgRouting[kind];
    int32_t depth =
        static_cast<int32_t>((static_cast<int64_t>(controls.controller[kind]) * Itab(program.Get(r.depth)) +
                              static_cast<int64_t>(controls.pressure) * Itab(program.Get(r.afterTouchDepth))) *
                                 kControlAmountScaleQ16 >>
                             16);
    const int32_t intensity =
        r.intensity[std::min<int>(MgOf(program, kind).Get(MgBlock::kIntensity), kMgValueCount - 1)];
    // The intensity fades in over the second half of the delay, in Q15.
    if (delayCounter >= kPhaseEnd)
        depth += (intensity * (kQ15One - 1)) >> kQ15Bits;
    else if (delayCounter >= kPhaseHalf)
        depth += ((delayCounter - kPhaseHalf) * intensity) >> kQ15Bits;
    return std::max(depth, kMgDepthMin);
}

int32_t MgOutput(const MgBlock& mg, int oscillator, bool moving, int32_t value, int32_t depth) {
    const bool modulates = oscillator == 0 ? mg.Get(MgBlock::kModulatesOsc1) : mg.Get(MgBlock::kModulatesOsc2);
    if (!moving || !modulates)
        return 0;
    return (value * std::min(depth, kMgDepthMax)) >> kMgValueShift;
}

void AdvanceMg(VoiceBlock& block, int lane, MgKind kind, const VoiceControls& controls, int32_t syncStep,
               const ToneTables& tables) {
    const ProgramRecord& program = *block.programRecord[lane];
    const MgBlock& mg = MgOf(program, kind);
    MgLanes& m = MgLanesOf(block, kind);
    const int speed = program.Get(kMgRouting[kind].speed);
    const int32_t controller = controls.controller[kind];

    int32_t step;
    bool still = false; // frequency 0: the value drops to 0 and the phase stands
    if (!mg.Get(MgBlock::kTempoSync)) {
        const int f = MgFrequency(program, kind, controller);
        step = tables.mgFrequencyStep[f];
        still = f == 0;
    } else {
        // The limit keeps multiplier x step within one half cycle; a step beyond that is taken once.
        constexpr int32_t kHalfCycle = kPhaseHalf - 1;
        const int32_t limit = syncStep == 0 ? 0 : (syncStep == -1 ? -kHalfCycle : kHalfCycle / syncStep);
        const int32_t multiplier = std::min(SyncMultiplier(speed, controller), limit != 0 ? limit : 1);
        step = multiplier * syncStep;
    }

    const uint32_t old = static_cast<uint32_t>(m.phase[lane]);
    const uint32_t phase = (old + static_cast<uint32_t>(step)) & (kPhaseCycle - 1);
    m.phase[lane] = static_cast<int32_t>(phase);
    const int waveform = mg.Get(MgBlock::kWaveform);
    if (still) {
        m.value[lane] = 0;
    } else if (waveform == MgBlock::kSampleAndHold) {
        if (!(old & kPhaseHalf) && (phase & kPhaseHalf))
            m.held[lane] = StepMgRandom(m.random[lane]);
        m.value[lane] = m.held[lane];
    } else {
        m.value[lane] = MgWaveValue(waveform, phase, kind, tables);
    }
    m.delayCounter[lane] = std::min(m.delayCounter[lane] + m.delayRate[lane], kPhaseEnd);
    const int32_t depth = MgDepth(program, kind, controls, m.delayCounter[lane]);
    m.output[lane] = MgOutput(mg, block.oscillator[lane], step != 0, m.value[lane], depth);
}

bool AdvanceSegment(EnvelopeLanes& eg, int lane, EnvelopeFall fall) {
    int32_t phase = eg.phase[lane];
    bool ended = false;
    if (eg.direction[lane] == 0) {
        phase += eg.rate[lane];
        if (phase >= kRisingEnd) {
            phase = kPhaseEnd;
            ended = true;
        }
    } else if (fall == EnvelopeFall::kLinear) {
        phase -= eg.rate[lane];
        if (phase < 0) {
            phase = 0;
            ended = true;
        }
    } else {
        // An exponential approach: each period takes a share of what is left.
        phase -=
            std::max<int32_t>(1, static_cast<int32_t>((static_cast<int64_t>(eg.rate[lane]) * phase) >> kPhaseBits));
        if (fall == EnvelopeFall::kVdf)
            ended = phase < kVdfFallEnd;
        else
            ended = phase < 0 || (eg.low[lane] != 0 ? phase < kVdaFallEnd : phase == 0);
        if (ended)
            phase = 0;
    }
    eg.phase[lane] = phase;
    eg.current[lane] = eg.low[lane] + static_cast<int32_t>((static_cast<int64_t>(phase) * eg.span[lane]) >> kPhaseBits);
    return ended;
}

void StartSegment(EnvelopeLanes& eg, int lane, int32_t target, int index, const uint16_t* riseTable,
                  const uint16_t* fallTable) {
    const int32_t current = eg.current[lane];
    if (target > current) {
        eg.low[lane] = current;
        eg.high[lane] = target;
        eg.phase[lane] = 0;
        eg.direction[lane] = 0;
        eg.rate[lane] = riseTable[index];
    } else {
        eg.low[lane] = target;
        eg.high[lane] = current;
        eg.phase[lane] = kPhaseEnd;
        eg.direction[lane] = 1;
        eg.rate[lane] = fallTable[index];
    }
    eg.span[lane] = eg.high[lane] - eg.low[lane];
}

int32_t SegmentTimeModulation(const OscParamBlock& osc, bool vda, int segment, int key, int velocity) {
    const int centre = osc.Get(vda ? O::kVdaKeyboardCentreKey : O::kVdfKeyboardCentreKey);
    const int keyboardTime = osc.Get(vda ? O::kVdaKeyboardToEgTime : O::kVdfKeyboardToEgTime);
    const int velocityTime = osc.Get(vda ? O::kVdaVelocityToEgTime : O::kVdfVelocityToEgTime);
    const int keyboardSwitches = osc.Get(vda ? O::kVdaKeyboardTimeSwitches : O::kVdfKeyboardTimeSwitches);
    const int velocitySwitches = osc.Get(vda ? O::kVdaVelocityTimeSwitches : O::kVdfVelocityTimeSwitches);
    // Bit `segment` applies the term, bit `segment + 4` makes it positive.
    auto term = [segment](int switches, int32_t value) {
        if (!((switches >> segment) & 1))
            return 0;
        return ((switches >> (segment + 4)) & 1) ? value : -value;
    };
    const int32_t k = ClampInt((key - centre) * Sens(keyboardTime) * 2, -kTimeTermMax - 1, kTimeTermMax);
    const int32_t v = ClampInt((velocity - kVelocityCentre) * kVelocityTimeScale * Sens(velocityTime),
                               -kTimeTermMax - 1, kTimeTermMax);
    return ClampInt(2 * (term(keyboardSwitches, k) + term(velocitySwitches, v)), -kQ15One, kQ15One - 1);
}

int SegmentTimeIndex(int32_t time, int32_t modulation, int32_t scale) {
    int64_t t = (static_cast<int64_t>(modulation + kQ15One) * time * kRecordStepQ15) >> kTimeProductShift;
    t = (t * scale) >> kQ15Bits;
    return static_cast<int>(std::clamp<int64_t>(t >> kTimeIndexShift, 0, kEnvelopeRateCount - 1));
}

int32_t PitchEgTimeModulation(const OscParamBlock& osc, int velocity) {
    return (((velocity - kVelocityCentre) * osc.Get(O::kPitchEgVelocityToTime) * kPitchEgVelocityTimeQ8) >> 8) +
           kQ15One;
}

// A high velocity with a large negative sensitivity makes the modulation negative: the time
// index then stops at 0 instead of indexing before the rate table.
int PitchEgTimeIndex(int32_t time, int32_t modulation) {
    return static_cast<int>(std::clamp<int64_t>((static_cast<int64_t>(time) * modulation * kRecordStepQ15) >>
                                                    (kTimeProductShift + kTimeIndexShift),
                                                0, kEnvelopeRateCount - 1));
}

int32_t LanePitch(const VoiceBlock& block, int lane, const VoiceControls& controls) {
    const ProgramRecord& program = *block.programRecord[lane];
    const OscParamBlock& osc = *block.oscParams[lane];
    auto detune = [](int value) { return kDetuneTable[ClampInt(value, -50, 50) + 50] >> kDetuneShift; };
    int32_t p = block.samplePitchOffset[lane] + detune(block.timbreRecord[lane]->Get(TimbreRecord::kDetune));
    if (block.oscillator[lane] == 1)
        p += detune(program.Get(ProgramRecord::kOsc2Detune));
    p += (block.pitchMg.output[lane] * kPitchMgScaleQ16) >> 16;
    p += controls.pressure * program.Get(ProgramRecord::kAfterTouchPitch);
    p += (controls.bend * controls.bendRange) >> kBendShift;
    const int64_t egScale =
        kPitchEgScaleBase + Sens(osc.Get(O::kPitchEgVelocityToIntensity)) * (block.velocity[lane] - kVelocityCentre);
    p += static_cast<int32_t>(((egScale * block.pitchEg.current[lane]) >> 16) * kPitchEgRangeQ16 >> 16);
    return p;
}

float PitchIncrement(const RateTables& rates, int32_t pitch, int32_t masterTune, int* kernelSet) {
    // More than 35 semitones up plays the top ratio (3 octaves); pitches below the table's first
    // entry play that entry.
    const int32_t i = (pitch >> kPitchFractionBits) + kSemitoneUnity;
    double ratio;
    if (i > kSemitoneCount - 2)
        ratio = rates.semitone[kSemitoneCount - 1];
    else
        ratio = rates.semitone[std::max(i, 0)] * rates.fine[pitch & (kFineCount - 1)];
    const float increment = static_cast<float>(ratio * masterTune / static_cast<double>(kMasterTuneUnity));
    *kernelSet = ClampInt(TruncToInt(kKernelSetsPerUnit * increment - kKernelSetOffset), 0, kKernelSetCount - 1);
    return increment;
}

int32_t LaneCutoff(const VoiceBlock& block, int lane, const VoiceControls& controls) {
    const ProgramRecord& program = *block.programRecord[lane];
    const OscParamBlock& osc = *block.oscParams[lane];
    const int key = block.key[lane];
    int32_t base = std::max(block.note[lane] * kCutoffPerSemitone - kCutoffNoteOffset, 0) +
                   block.cutoffOffset[lane] * kCutoffOffsetStep +
                   Sens(osc.Get(O::kVdfKeyboardTracking)) * (key - osc.Get(O::kVdfKeyboardCentreKey));
    base = ClampInt(base, kMinCutoffBase, kMaxCutoff);
    base = ClampInt(base + ((osc.Get(O::kVdfCutoff) * kCutoffByteScaleQ8) >> 8), 0, kMaxCutoff);

    const int velocityToIntensity = osc.Get(O::kVdfVelocityToEgIntensity);
    const int64_t velocityScale =
        kCutoffVelocityUnity + static_cast<int64_t>(block.velocity[lane] - (velocityToIntensity < 0 ? 0 : 127)) *
                                   Sens(velocityToIntensity) * 2;
    const int64_t egDepth =
        (static_cast<int64_t>(osc.Get(O::kVdfEgIntensity)) * velocityScale * kRecordStepQ15) >> kPhaseBits;
    const int64_t eg = (egDepth * block.vdfEg.current[lane]) >> kPhaseBits;

    const int32_t control = ((controls.pressure * program.Get(ProgramRecord::kAfterTouchCutoff) +
                              ((controls.bend * program.Get(ProgramRecord::kPitchBendCutoff)) >> 6)) *
                             kCutoffControlScaleQ16) >>
                            16;
    return static_cast<int32_t>(std::clamp<int64_t>(block.vdfMg.output[lane] + control + eg + base, 0, kMaxCutoff));
}

FilterCoefficients LaneFilter(const RateTables& rates, const ToneTables& tables, const OscParamBlock& osc,
                              int32_t cutoff, int32_t resonanceOffset) {
    if (osc.Get(O::kVdfResonanceOff))
        return {rates.poleResonanceOff[cutoff], 0.0f, 0.0f};
    const int resonance = ClampInt(resonanceOffset + osc.Get(O::kVdfResonance), 0, kMaxResonance);
    return {rates.pole[cutoff], -rates.compensation[cutoff],
            tables.resonance[resonance + kMaxResonance] * kResonanceFeedbackGain};
}

int32_t LaneStaticAmplitude(const VoiceBlock& block, int lane, const VoiceControls& controls) {
    const ProgramRecord& program = *block.programRecord[lane];
    const OscParamBlock& osc = *block.oscParams[lane];
    const float channel =
        static_cast<float>(controls.expression) * kChannelGainScale * static_cast<float>(controls.volume);
    const float mix = channel * channel;
    const int64_t level =
        (static_cast<int64_t>(block.timbreRecord[lane]->Get(TimbreRecord::kLevel)) * kTimbreLevelScaleQ8) >> 8;
    const int64_t oscLevel = std::min<int64_t>(
        (static_cast<int64_t>(block.levelFactor[lane]) * osc.Get(O::kLevel) * kOscLevelScale) >> 16, kLevelMax);
    const int64_t sum =
        block.vdaMg.output[lane] +
        ((controls.pressure * program.Get(ProgramRecord::kAfterTouchLevel) * kControlAmountScaleQ16) >> 16) +
        block.keyLevel[lane] + oscLevel;
    const int64_t gain = (block.velocityGain[lane] * std::clamp<int64_t>(sum, 0, kLevelMax)) >> kLevelBits;
    return static_cast<int32_t>((gain * TruncToInt(mix * static_cast<float>(level))) >> 16);
}

void PanGains(float position, int32_t panController, float* left, float* right) {
    const float place = (position + static_cast<float>(std::max(panController, 1) - 1) * kPanControllerStep) * 0.5f;
    const float angle = std::clamp(place, 0.0f, 1.0f) * (std::numbers::pi_v<float> / 2.0f);
    *left = std::cos(angle);
    *right = std::sin(angle);
}

} // namespace y5

using namespace y5;

namespace {

// The linear ramp length of a filter or amplitude change: 660 samples for a small one, down to
// 128 for a jump of a quarter of the range or more (the callers pass 4 x the change's share of
// the range).
constexpr float kShortestRamp = 128.0f;
constexpr float kRampChangeScale = 4.0f;
float RampLength(float change) {
    constexpr float kRampReduction = static_cast<float>(kControlPeriod) - kShortestRamp; // 532
    return static_cast<float>(kControlPeriod) - kRampReduction * std::min(change, 1.0f);
}

constexpr int kResonantEndUpdates = 142; // a resonant filter may ring this long after a one-shot ends
constexpr float kSilentAmplitude = 1e-5f;
constexpr float kInstantRise = 0.125f;       // per sample, after a segment that jumped up
constexpr float kInstantFall = -0.00390625f; // per sample, after one that jumped down
constexpr float kPanRampSamples = 128.0f;

void UpdatePitchEnvelope(VoiceBlock& b, int l, const ToneTables& tables) {
    EnvelopeLanes& eg = b.pitchEg;
    const int32_t state = eg.state[l];
    if (state == kEnvSustain || state == kEnvIdle || !AdvanceSegment(eg, l, EnvelopeFall::kLinear))
        return;
    if (state == kEnvAttack) {
        const OscParamBlock& osc = *b.oscParams[l];
        const int index =
            PitchEgTimeIndex(osc.Get(OscParamBlock::kPitchEgDecayTime), PitchEgTimeModulation(osc, b.velocity[l]));
        StartSegment(eg, l, 0, index, tables.rise, tables.rise);
        eg.state[l] = kEnvDecay;
    } else if (state == kEnvRelease) {
        eg.state[l] = kEnvIdle;
    } else {
        // The pitch envelope has no slope: after its decay it is held at 0 until the release
        // (a rising decay ends one step short of it).
        eg.state[l] = kEnvSustain;
        eg.current[l] = 0;
    }
}

void UpdateVdfEnvelope(VoiceBlock& b, int l, const ToneTables& tables) {
    EnvelopeLanes& eg = b.vdfEg;
    const int32_t state = eg.state[l];
    if (state == kEnvSustain || state == kEnvIdle || !AdvanceSegment(eg, l, EnvelopeFall::kVdf))
        return;
    const OscParamBlock& osc = *b.oscParams[l];
    auto next = [&](int segment, const U8Field& time, const S8Field& level) {
        const int32_t modulation = SegmentTimeModulation(osc, false, segment, b.key[l], b.velocity[l]);
        StartSegment(eg, l, EgLevel(osc.Get(level)), SegmentTimeIndex(osc.Get(time), modulation), tables.rise,
                     tables.fall);
    };
    if (state == kEnvAttack)
        next(kDecaySegment, OscParamBlock::kVdfEgDecayTime, OscParamBlock::kVdfEgBreakPoint);
    else if (state == kEnvDecay)
        next(kSlopeSegment, OscParamBlock::kVdfEgSlopeTime, OscParamBlock::kVdfEgSustainLevel);
    eg.state[l] = state == kEnvRelease ? kEnvIdle : state + 1;
}

// A VDA segment; a time index of 0 makes it an instant step, which the amplitude follows fast.
void StartVdaSegment(VoiceBlock& b, int l, int32_t target, int index, const ToneTables& tables) {
    StartSegment(b.vdaEg, l, target, index, tables.rise, tables.fall);
    b.previousInstant[l] = b.instant[l];
    b.instant[l] = index == 0;
}

} // namespace

VoiceControls CY5ToneGenerator::ReadControls(const TimbreRecord& timbre, const ProgramRecord& program, int key) const {
    const MidiChannelState& s = channels_[timbre.Get(TimbreRecord::kMidiChannel)];
    VoiceControls c{};
    if (timbre.Get(TimbreRecord::kReceiveControlChange)) {
        c.controller[kPitchMgKind] = s.modulation;
        c.controller[kVdfMgKind] = s.controller2;
        c.controller[kVdaMgKind] = s.controller92;
        c.volume = s.volume;
        c.pan = s.pan;
        c.expression = s.expression;
    } else {
        c.volume = 127;
        c.pan = 64;
        c.expression = 127;
    }
    if (timbre.Get(TimbreRecord::kReceiveAfterTouch))
        c.pressure = std::min(s.polyPressure[key & (kMidiKeys - 1)] + s.channelPressure, 127);
    if (global_ && global_->Get(GlobalRecord::kPitchBendValid)) {
        c.bend = channels_[global_->Get(GlobalRecord::kMidiChannel) & (kMidiChannels - 1)].pitchBend;
        c.bendRange = global_->Get(GlobalRecord::kPitchBendRange);
    } else {
        c.bend = s.pitchBend;
        c.bendRange = program.Get(ProgramRecord::kPitchBendRange);
    }
    return c;
}

int32_t CY5ToneGenerator::MasterTune() const {
    return global_ ? global_->Get(GlobalRecord::kMasterTune) : kMasterTuneUnity;
}

namespace {

// On most samples no lane of a block is due for its control update: then the active lanes count
// down together and this answers true. False, with nothing changed, when a lane is due.
inline bool CountDownTogether(VoiceBlock& b) {
#if defined(__SSE2__)
    auto* countdown = reinterpret_cast<__m128i*>(b.controlCountdown);
    const __m128i active = _mm_load_si128(reinterpret_cast<const __m128i*>(mix::kLaneMasks.masks[b.laneMask & 15u]));
    const __m128i now = _mm_load_si128(countdown);
    if (_mm_movemask_epi8(_mm_and_si128(active, _mm_cmplt_epi32(now, _mm_set1_epi32(2)))) != 0)
        return false;
    _mm_store_si128(countdown, _mm_add_epi32(now, active)); // -1 in the active lanes
    return true;
#else
    return false;
#endif
}

// Takes n samples off the countdowns of the block's active lanes.
inline void CountOff(VoiceBlock& b, int32_t n) {
#if defined(__SSE2__)
    auto* countdown = reinterpret_cast<__m128i*>(b.controlCountdown);
    const __m128i active = _mm_load_si128(reinterpret_cast<const __m128i*>(mix::kLaneMasks.masks[b.laneMask & 15u]));
    _mm_store_si128(countdown, _mm_add_epi32(_mm_load_si128(countdown), _mm_and_si128(active, _mm_set1_epi32(-n))));
#else
    for (int l = 0; l < kVoiceLanes; ++l) {
        if ((b.laneMask >> l) & 1u)
            b.controlCountdown[l] -= n;
    }
#endif
}

// The smallest countdown of the active lanes of the blocks seen, kControlPeriod without any.
class SoonestDue {
public:
#if defined(__SSE2__)
    void See(const VoiceBlock& b) {
        const __m128i active =
            _mm_load_si128(reinterpret_cast<const __m128i*>(mix::kLaneMasks.masks[b.laneMask & 15u]));
        const __m128i countdown = _mm_load_si128(reinterpret_cast<const __m128i*>(b.controlCountdown));
        const __m128i v = _mm_or_si128(_mm_and_si128(active, countdown), _mm_andnot_si128(active, none_));
        const __m128i later = _mm_cmpgt_epi32(soonest_, v);
        soonest_ = _mm_or_si128(_mm_and_si128(later, v), _mm_andnot_si128(later, soonest_));
    }
    int32_t Get() const {
        alignas(16) int32_t lanes[kVoiceLanes];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), soonest_);
        return std::min(std::min(lanes[0], lanes[1]), std::min(lanes[2], lanes[3]));
    }

private:
    const __m128i none_ = _mm_set1_epi32(kControlPeriod);
    __m128i soonest_ = none_;
#else
    void See(const VoiceBlock& b) {
        for (int l = 0; l < kVoiceLanes; ++l) {
            if ((b.laneMask >> l) & 1u)
                soonest_ = std::min(soonest_, b.controlCountdown[l]);
        }
    }
    int32_t Get() const {
        return soonest_;
    }

private:
    int32_t soonest_ = kControlPeriod;
#endif
};

} // namespace

// After a pass over every block the samples until the first lane is due are known; on those
// samples nothing is visited, and the countdowns are told the samples passed over at the next
// pass (or before a voice starts, or at the end of the render block).
void CY5ToneGenerator::UpdateVoices() {
    if (quietSamples_ > 0) {
        --quietSamples_;
        ++uncountedSamples_;
        return;
    }
    const int32_t uncounted = uncountedSamples_;
    uncountedSamples_ = 0;
    SoonestDue soonest;
    for (int bi = 0; bi < activeBlocks_; ++bi) {
        VoiceBlock& b = blocks_[bi];
        if (b.laneMask == 0)
            continue;
        if (uncounted != 0)
            CountOff(b, uncounted);
        if (!CountDownTogether(b)) {
            for (int l = 0; l < kVoiceLanes; ++l) {
                if (!((b.laneMask >> l) & 1u) || b.controlCountdown[l]-- > 1)
                    continue;
                b.controlCountdown[l] = kControlPeriod;
                UpdateLane(b, l, bi * kVoiceLanes + l);
            }
        }
        soonest.See(b);
    }
    // A lane with countdown c is due on the c-th sample from now.
    quietSamples_ = std::max(soonest.Get() - 1, 0);
}

void CY5ToneGenerator::CountOffQuietSamples() {
    quietSamples_ = 0;
    if (uncountedSamples_ == 0)
        return;
    for (int bi = 0; bi < activeBlocks_; ++bi) {
        if (blocks_[bi].laneMask != 0)
            CountOff(blocks_[bi], uncountedSamples_);
    }
    uncountedSamples_ = 0;
}

void CY5ToneGenerator::UpdateLane(VoiceBlock& b, int l, int voice) {
    const int t = b.timbre[l];
    const ProgramRecord& program = *b.programRecord[l];
    const VoiceControls c = ReadControls(*b.timbreRecord[l], program, b.key[l]);

    UpdatePitchEnvelope(b, l, tables_);
    UpdateVdfEnvelope(b, l, tables_);
    UpdateVdaEnvelope(b, l, voice);
    for (int k = 0; k < kMgKindCount; ++k)
        AdvanceMg(b, l, static_cast<MgKind>(k), c, mgSyncStep_[k][t], tables_);

    if (b.pitchUpdate[l]) {
        int kernelSet = 0;
        b.increment[l] = PitchIncrement(rateTables_, LanePitch(b, l, c), MasterTune(), &kernelSet);
        b.kernelSet[l] = &tables_.kernels[kernelSet];

        const int32_t cutoff = LaneCutoff(b, l, c);
        const float filterRamp = RampLength(kRampChangeScale * static_cast<float>(std::abs(cutoff - b.cutoff[l])) /
                                            static_cast<float>(kMaxCutoff));
        b.cutoff[l] = cutoff;
        const FilterCoefficients f = LaneFilter(rateTables_, tables_, *b.oscParams[l], cutoff, b.resonanceOffset[l]);
        b.pole[l] = b.poleTarget[l];
        b.poleTarget[l] = f.pole;
        b.poleStep[l] = (f.pole - b.pole[l]) / filterRamp;
        if (!b.oscParams[l]->Get(OscParamBlock::kVdfResonanceOff)) {
            b.compensation[l] = b.compensationTarget[l];
            b.compensationTarget[l] = f.compensation;
            b.compensationStep[l] = (f.compensation - b.compensation[l]) / filterRamp;
        } else {
            b.compensation[l] = b.compensationTarget[l] = b.compensationStep[l] = 0.0f;
        }
        b.resonance[l] = f.feedback;

        const int32_t staticAmplitude = LaneStaticAmplitude(b, l, c);
        const float target = LaneAmplitude(staticAmplitude, b.vdaEg.current[l]);
        const float change = target - b.amplitude[l];
        b.amplitudeTarget[l] = target;
        if (change == 0.0f) {
            b.amplitudeStep[l] = 0.0f;
        } else if (b.previousInstant[l] && staticAmplitude == b.staticAmplitude[l]) {
            b.amplitudeStep[l] = change > 0.0f ? kInstantRise : kInstantFall;
            b.previousInstant[l] = 0;
        } else {
            b.amplitudeStep[l] = change / RampLength(kRampChangeScale * std::fabs(change));
        }
        b.staticAmplitude[l] = staticAmplitude;

        if (b.ended[l] == -1 && !program.Get(ProgramRecord::kMono)) {
            if (b.resonance[l] == 0.0f || ++b.endCounter[l] >= kResonantEndUpdates)
                FreeVoice(voice);
        }
    }

    if (b.amplitude[l] >= kSilentAmplitude || b.vdaEg.state[l] != kEnvIdle) {
        float left, right;
        PanGains(b.panPosition[l], c.pan, &left, &right);
        b.leftTarget[l] = left;
        b.rightTarget[l] = right;
        b.leftStep[l] = (left - b.left[l]) / kPanRampSamples;
        b.rightStep[l] = (right - b.right[l]) / kPanRampSamples;
    } else {
        EndLane(b, l);
    }
}

// The sound has ended: the lane stops mixing. Its filter is emptied so that it holds no energy
// into its next note and stays exactly silent while the four lanes of its block run together.
void CY5ToneGenerator::EndLane(VoiceBlock& b, int l) {
    b.ended[l] = -1;
    b.amplitude[l] = b.amplitudeTarget[l] = b.amplitudeStep[l] = 0.0f;
    b.left[l] = b.leftTarget[l] = b.leftStep[l] = 0.0f;
    b.right[l] = b.rightTarget[l] = b.rightStep[l] = 0.0f;
    for (auto& stage : b.stage)
        stage[l] = 0.0f;
    b.allPass[l] = 0.0f;
    b.laneMask &= ~(1u << l);
}

void CY5ToneGenerator::UpdateVdaEnvelope(VoiceBlock& b, int l, int voice) {
    EnvelopeLanes& eg = b.vdaEg;
    const int32_t state = eg.state[l];
    if (state == kEnvIdle)
        return;
    const OscParamBlock& osc = *b.oscParams[l];
    bool check = state == kEnvSustain;
    if (state != kEnvSustain && AdvanceSegment(eg, l, EnvelopeFall::kVda)) {
        const int key = b.key[l], velocity = b.velocity[l];
        if (state == kEnvAttack) {
            const int32_t modulation = SegmentTimeModulation(osc, true, kDecaySegment, key, velocity);
            const int index = SegmentTimeIndex(osc.Get(OscParamBlock::kVdaEgDecayTime), modulation, b.decayFactor[l]);
            StartVdaSegment(b, l, EgLevel(osc.Get(OscParamBlock::kVdaEgBreakPoint)), index, tables_);
        } else if (state == kEnvDecay) {
            const int sustain = osc.Get(OscParamBlock::kVdaEgSustainLevel);
            const int time = eg.current[l] == 0 && sustain == 0 ? 0 : osc.Get(OscParamBlock::kVdaEgSlopeTime);
            const int32_t modulation = SegmentTimeModulation(osc, true, kSlopeSegment, key, velocity);
            StartVdaSegment(b, l, EgLevel(sustain), SegmentTimeIndex(time, modulation), tables_);
        }
        eg.state[l] = state == kEnvRelease ? kEnvIdle : state + 1;
        check = state == kEnvSlope || state == kEnvRelease;
    }
    // Without a sustain level the note is over once the slope or the release has run out. A
    // damped lane no longer has a note of its own: its voice may already wait to start another
    // (an oscillator 2 after its delay), which must not be freed when the old sound's fade ends.
    if (check && osc.Get(OscParamBlock::kVdaEgSustainLevel) == 0 && b.pitchUpdate[l]) {
        if (b.programRecord[l]->Get(ProgramRecord::kMono))
            eg.state[l] = kEnvIdle;
        else
            FreeVoice(voice);
        b.instant[l] = 0;
    }
}

void CY5ToneGenerator::ReleaseVoice(int voice) {
    if (voice < 0 || voice >= kMaxVoices)
        return;
    CancelPendingStart(voice);
    VoiceBlock& b = blocks_[BlockOf(voice)];
    const int l = LaneOf(voice);
    if (b.vdaEg.state[l] == kEnvIdle || !b.oscParams[l])
        return;
    const OscParamBlock& osc = *b.oscParams[l];
    const int key = b.key[l], velocity = b.velocity[l];

    const int pitchIndex =
        PitchEgTimeIndex(osc.Get(OscParamBlock::kPitchEgReleaseTime), PitchEgTimeModulation(osc, velocity));
    StartSegment(b.pitchEg, l, PitchEgLevel(osc.Get(OscParamBlock::kPitchEgReleaseLevel)), pitchIndex, tables_.rise,
                 tables_.rise);
    b.pitchEg.state[l] = kEnvRelease;

    const int vdfIndex = SegmentTimeIndex(osc.Get(OscParamBlock::kVdfEgReleaseTime),
                                          SegmentTimeModulation(osc, false, kReleaseSegment, key, velocity));
    StartSegment(b.vdfEg, l, EgLevel(osc.Get(OscParamBlock::kVdfEgReleaseLevel)), vdfIndex, tables_.rise, tables_.fall);
    b.vdfEg.state[l] = kEnvRelease;

    const int vdaIndex = SegmentTimeIndex(osc.Get(OscParamBlock::kVdaEgReleaseTime),
                                          SegmentTimeModulation(osc, true, kReleaseSegment, key, velocity));
    StartVdaSegment(b, l, 0, vdaIndex, tables_);
    b.vdaEg.state[l] = kEnvRelease;
}
