/*
 * Feeds a mono sum of the input through delay lines and mixes the resulting left and right reverb
 * with the dry sides. Initialize copies the preset into the state block, ApplyOwnParameter then
 * changes parts of that state, and Render works from the state and the lines alone. The three
 * lines share one index that falls by one per frame, so what was written n frames ago lies at
 * index + n. Initialize has to come before Render, because it supplies the weights, delays and
 * gains.
 */
#include "engine/fx/Y5fxREVDsp.h"

namespace {

using y5::FxReverbPreset;
using y5::FxReverbState;

// Line A, the pre-delay (16,384 frames); line B, four allpass lanes of 4,096; line C, four comb
// lanes of 8,192: 256 KiB together.
using PreDelayLine = y5::FxLine<1, 16384, 0>;
using AllpassLine = y5::FxLine<4, 4096, PreDelayLine::kEnd>;
using CombLine = y5::FxLine<4, 8192, AllpassLine::kEnd>;

// Output weights are listed per type as wL0 wR0 wL1 wR1 ... below; the preset keeps them per side.
constexpr FxReverbPreset kHall{469,
                               354,
                               446,
                               0.8359375f,
                               0.814453125f,
                               0.998046875f,
                               {-0.8032f, -0.6965f, -0.725f, -0.7f},
                               {-0.936111093f, -1.0f, -0.972222149f, -0.694444418f},
                               {-0.935555518f, -0.99555546f, -0.98888886f, -0.694444418f},
                               {646, 732, 1013, 1123},
                               {4595, 4026, 3774, 1975},
                               {1037, 1515, 1041, 746},
                               {746, 1854, 823, 1562}};

// The reverb input tap trails the common tap by 1384 frames, the largest offset of the six
// presets. It limits the pre-delay base: within 16,384 frames the base can be at most 14,999.
constexpr FxReverbPreset kEnsembleHall{1384,
                                       132,
                                       199,
                                       0.8359375f,
                                       0.814453125f,
                                       0.998046875f,
                                       {-0.7f, -0.7f, -0.68f, -0.71f},
                                       {-0.740168512f, -0.886516869f, -0.833707809f, -0.930617929f},
                                       {-0.946067452f, -0.702247202f, -1.0f, -0.702247202f},
                                       {816, 1936, 1346, 1205},
                                       {3976, 3457, 3550, 3211},
                                       {953, 764, 2241, 487},
                                       {919, 1020, 615, 1822}};

// With all three offsets at 0 the four pre-delay taps read the same frame, so the early
// reflections coincide with the reverb input. Both weight sets equal those of kEnsembleHall.
constexpr FxReverbPreset kConcertHall{0,
                                      0,
                                      0,
                                      0.8359375f,
                                      0.814453125f,
                                      0.998046875f,
                                      {-0.83f, -0.6965f, -0.7f, -0.71f},
                                      {-0.740168512f, -0.886516869f, -0.833707809f, -0.930617929f},
                                      {-0.946067452f, -0.702247202f, -1.0f, -0.702247202f},
                                      {1866, 2686, 1562, 1488},
                                      {5514, 2112, 4923, 2536},
                                      {953, 1113, 2241, 746},
                                      {919, 764, 615, 473}};

// The one preset with weights of both signs: combs 0 and 3 enter the left and right sums with
// opposite polarity.
constexpr FxReverbPreset kRoom{94,
                               40,
                               74,
                               0.8203125f,
                               0.998046875f,
                               0.96484375f,
                               {-0.65f, -0.65f, -0.77f, -0.737f},
                               {0.641379297f, -0.693103433f, -0.276413769f, -0.312275857f},
                               {-0.36717242f, -0.312275857f, -0.693103433f, 1.0f},
                               {336, 104, 164, 190},
                               {2146, 1339, 1139, 893},
                               {426, 697, 624, 375},
                               {919, 375, 663, 516}};

constexpr FxReverbPreset kLargeRoom{94,
                                    19,
                                    41,
                                    0.998046875f,
                                    0.962890625f,
                                    0.884765625f,
                                    {-0.65f, -0.65f, -0.75f, -0.715f},
                                    {-1.0f, -0.633f, -0.7125f, -0.778f},
                                    {-0.775f, -0.7175f, -0.5f, -0.6655f},
                                    {220, 187, 107, 124},
                                    {1625, 885, 745, 1401},
                                    {504, 697, 624, 439},
                                    {439, 673, 650, 919}};

// Equal weights throughout, so the two sums differ only by their comb taps; the output allpasses
// and early offsets separate the sides further.
constexpr FxReverbPreset kLiveStage{312,
                                    156,
                                    250,
                                    0.9140625f,
                                    0.9140625f,
                                    0.998046875f,
                                    {-0.7f, -0.7f, -0.7f, -0.712f},
                                    {-1.0f, -1.0f, -1.0f, -1.0f},
                                    {-1.0f, -1.0f, -1.0f, -1.0f},
                                    {562, 323, 51, 46},
                                    {1838, 1526, 1241, 956},
                                    {73, 183, 315, 441},
                                    {21, 120, 270, 399}};

} // namespace

// Keeps a reference to the preset, which must outlive the object; the constants above have static
// storage. The type must have reverb tables, as the lookup result is dereferenced at once.
CY5fxREVDsp::CY5fxREVDsp(int32_t type, EffectMemory* memory, int64_t capacity, const FxReverbPreset& preset)
    : FxTypeDsp(type, memory, capacity), preset_(preset), tables_(*GetFxReverbTables(type)) {}

// The state is wiped after the base call and before the preset is copied in. The four pre-delay
// taps therefore stay 0, reading the frame just written, until a pre-delay value is applied.
void CY5fxREVDsp::Initialize() {
    CY5fxDsp::Initialize();
    FxReverbState& s = PrivateState<FxReverbState>();
    s = FxReverbState{};
    for (int32_t k = 0; k < 4; ++k) {
        s.allpassGain[k] = preset_.allpassGain[k];
        s.weightLeft[k] = preset_.weightLeft[k];
        s.weightRight[k] = preset_.weightRight[k];
        s.allpassDelay[k] = preset_.allpassDelay[k];
        s.combs.delay[k] = preset_.combDelay[k];
        s.tapLeft[k] = preset_.tapLeft[k];
        s.tapRight[k] = preset_.tapRight[k];
    }
    // The early gains at full level until the early-reflection level is applied again.
    s.earlyCommon = preset_.earlyCommon;
    s.earlyLeft = preset_.earlyLeft;
    s.earlyRight = preset_.earlyRight;
    // The wipe left this at 0, which would keep the input out of the allpasses and combs and leave
    // only the early reflections.
    s.allpassInputGain = 1.0f;
    Flush();
}

// Drops the audio history but keeps gains, delays and taps, so the reverb can go on without its
// parameters being applied again.
void CY5fxREVDsp::Flush() {
    CY5fxDsp::Flush();
    if (Memory() == nullptr)
        return;
    PreDelayLine(Memory()).Clear();
    AllpassLine(Memory()).Clear();
    CombLine(Memory()).Clear();
    FxReverbState& s = PrivateState<FxReverbState>();
    s.shelf.Clear();
    s.index = 0;
}

void CY5fxREVDsp::ApplyOwnParameter(int32_t param, int32_t v, int32_t frame) {
    FxReverbState& s = PrivateState<FxReverbState>();
    if (ApplyShelfParameter(param, v, frame, s.shelf))
        return;
    // Binds the frame and this object's Write, so that the free functions below can change the
    // comb bank by the same route as the other parameters.
    const auto write = [&](float& target, float value) { Write(frame, target, value); };
    switch (param) {
    case kFxReverbTime:
        y5::WriteReverbTime(tables_, v, s.combs, write);
        break;
    case kFxReverbHighDamp:
        y5::WriteReverbDamping(tables_, v, s.combs, write);
        break;
    // All four taps move together, which keeps the preset's spacing. For kHall a base of 100 gives
    // common 100, left 454, right 546 and reverb 569.
    case kFxReverbPreDelay: { // ms
        const int32_t base = y5::ReverbPreDelayBase(v);
        Write(frame, s.tapReverb, base + preset_.reverbOffset);
        Write(frame, s.tapCommon, base);
        Write(frame, s.tapEarlyLeft, base + preset_.leftOffset);
        Write(frame, s.tapEarlyRight, base + preset_.rightOffset);
        break;
    }
    // Scales the preset's gains rather than the current ones, so repeated changes do not
    // accumulate. At 50 the common gain of kHall becomes about 0.499; at 0 only the reverb tail
    // remains.
    case kFxReverbErLevel: {
        const float level = static_cast<float>(v) * 0.01f;
        Write(frame, s.earlyLeft, preset_.earlyLeft * level);
        Write(frame, s.earlyRight, preset_.earlyRight * level);
        Write(frame, s.earlyCommon, preset_.earlyCommon * level);
        break;
    }
    default: // 21 and 25 are only kept
        break;
    }
}

void CY5fxREVDsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxReverbState& s = PrivateState<FxReverbState>();
    const PreDelayLine a(Memory());
    const AllpassLine b(Memory());
    const CombLine c(Memory());
    ForEachFrame(in, frames, channel, [&](int32_t f, float left, float right, float level) {
        // The first frame after Flush has index -1, so the lines have to accept negative
        // positions.
        const int32_t i = --s.index;
        // Written before any tap is read, so that a tap of 0 gives the current frame and not the
        // oldest one.
        a.At(i) = s.shelf.Process(left + right);
        const float r = a.At(i + s.tapReverb);
        const float o0 = y5::Allpass(b, i, 0, s.allpassDelay[0], s.allpassGain[0], s.allpassInputGain * r);
        const float h = y5::Allpass(b, i, 1, s.allpassDelay[1], s.allpassGain[1], o0);

        float sumLeft = 0.0f, sumRight = 0.0f; // read before the combs write
        // Each comb feeds both sides from different taps, which makes a stereo tail out of the
        // mono feed: comb 0 of kHall is read at 1037 for the left and 746 for the right. In all
        // six presets a tap is shorter than its comb's delay.
        for (int32_t k = 0; k < 4; ++k) {
            sumLeft += s.weightLeft[k] * c.At(i + s.tapLeft[k], k);
            sumRight += s.weightRight[k] * c.At(i + s.tapRight[k], k);
        }
        s.combs.Process(c, i, h);

        // The early taps bypass every allpass and comb; this one goes equally to both sides.
        const float early = s.earlyCommon * a.At(i + s.tapCommon);
        const float wetLeft = y5::Allpass(b, i, 2, s.allpassDelay[2], s.allpassGain[2], sumLeft) + early +
                              s.earlyLeft * a.At(i + s.tapEarlyLeft);
        const float wetRight = y5::Allpass(b, i, 3, s.allpassDelay[3], s.allpassGain[3], sumRight) + early +
                               s.earlyRight * a.At(i + s.tapEarlyRight);
        // Level crossfades from dry to wet: left 0.2, wet 0.6 and level 0.25 give 0.3. The clamp
        // comes last, since the wet sum can exceed full scale.
        out[channel][f] = y5::ClampUnit(left + level * (wetLeft - left));
        out[channel + 1][f] = y5::ClampUnit(right + level * (wetRight - right));
    });
}

// The prefixed 1 keeps the number from being read as octal: 006 becomes 1006 - 1000 = 6.
#define Y5_FX_REVERB_TYPE(number, preset)                                                                              \
    CY5fx##number##Dsp::CY5fx##number##Dsp(EffectMemory* memory, int64_t capacity)                                     \
        : CY5fxREVDsp(1##number - 1000, memory, capacity, preset) {}
Y5_FX_REVERB_TYPE(001, kHall)
Y5_FX_REVERB_TYPE(002, kEnsembleHall)
Y5_FX_REVERB_TYPE(003, kConcertHall)
Y5_FX_REVERB_TYPE(004, kRoom)
Y5_FX_REVERB_TYPE(005, kLargeRoom)
Y5_FX_REVERB_TYPE(006, kLiveStage)
