/*
 * Builds the right channel's reverb from a pre-delay line, three allpasses and four combs, whose
 * lines lie one after another in the effect memory. Initialize copies a preset into the private
 * state and Flush clears the lines; time, damping and pre-delay changes write to that state later.
 * For each sample, Render sends the filtered input through the pre-delay, two allpasses and the
 * combs, passes a weighted sum of comb taps through the third allpass and adds two early taps.
 */
#include "engine/fx/Y5fxDLYRVBDsp.h"

namespace {

using y5::FxDelayReverbPreset;
using y5::FxDelayReverbState;

// After the delay line: the pre-delay (16,384 frames), four allpass lanes of 1,024 and four comb
// lanes of 4,096.
using PreDelayLine = y5::FxLine<1, 16384, y5::kFxComboSecondLines>;
using AllpassLine = y5::FxLine<4, 1024, PreDelayLine::kEnd>;
using CombLine = y5::FxLine<4, 4096, AllpassLine::kEnd>;

constexpr float kAllpassGain = -0.7f;
constexpr int32_t kSecondEarlyOffset = 353; // frames after the first early tap
constexpr y5::FxShelf kLowShelf{-0.931641f, 0.904484f, 0.492188f};

// Delays must stay below their lane's length, 1,024 for the allpasses and 4,096 for the combs. In
// both presets each comb tap is also shorter than its comb's delay (Hall 919 of 3,216, Room 642 of
// 858), so it reads inside the loop.
constexpr FxDelayReverbPreset kDelayHall{468,
                                         {0.46f, 0.385f},
                                         {-0.936111f, -1.0f, -0.972222f, -0.978056f},
                                         {709, 161, 386},
                                         {3216, 2641, 2000, 1585},
                                         {919, 754, 571, 453},
                                         {-0.402344f, 0.353107f, 0.541016f}};
constexpr FxDelayReverbPreset kDelayRoom{432,
                                         {0.1865f, 0.2657f},
                                         {-1.0f, -1.0f, -1.0f, -1.0f},
                                         {347, 34, 130},
                                         {1378, 1204, 1003, 858},
                                         {49, 160, 424, 642},
                                         {-0.552734f, 0.660896f, 0.378906f}};

} // namespace

// The table lookup is dereferenced at once, so the type passed in must have reverb tables.
CY5fxDLYRVBDsp::CY5fxDLYRVBDsp(int32_t type, EffectMemory* memory, int64_t capacity, const FxDelayReverbPreset& preset)
    : FxDelayComboDsp(type, memory, capacity, false), preset_(preset), tables_(*GetFxReverbTables(type)) {}

void CY5fxDLYRVBDsp::Initialize() {
    CY5fxDsp::Initialize();
    FxDelayReverbState& s = PrivateState<FxDelayReverbState>();
    s = FxDelayReverbState{};
    for (int32_t k = 0; k < 3; ++k) {
        s.allpassGain[k] = kAllpassGain;
        s.allpassDelay[k] = preset_.allpassDelay[k];
    }
    for (int32_t k = 0; k < 4; ++k) {
        s.weight[k] = preset_.weight[k];
        s.combTap[k] = preset_.combTap[k];
        s.combs.delay[k] = preset_.combDelay[k];
    }
    s.early[0] = preset_.early[0];
    s.early[1] = preset_.early[1];
    s.shelf.low = kLowShelf;
    s.shelf.high = preset_.high;
    s.allpassInputGain = 1.0f;
    ResetLevels();
    Flush();
}

void CY5fxDLYRVBDsp::Flush() {
    FxDelayComboDsp::Flush();
    if (Memory() == nullptr)
        return;
    PreDelayLine(Memory()).Clear();
    AllpassLine(Memory()).Clear();
    CombLine(Memory()).Clear();
    FxDelayReverbState& s = PrivateState<FxDelayReverbState>();
    s.shelf.Clear();
    s.index = 0;
}

void CY5fxDLYRVBDsp::ApplySecondParameter(int32_t param, int32_t v, int32_t frame) {
    FxDelayReverbState& s = PrivateState<FxDelayReverbState>();
    // Binds the frame, so the table helpers write their coefficients with the same timing as the
    // other parameters.
    const auto write = [&](float& target, float value) { Write(frame, target, value); };
    switch (param) {
    case kFxComboReverbTime:
        y5::WriteReverbTime(tables_, v, s.combs, write);
        break;
    case kFxComboReverbDamp:
        y5::WriteReverbDamping(tables_, v, s.combs, write);
        break;
    case kFxComboReverbPreDelay: { // ms
        // With a base of 100 frames, Hall reads its early taps at 100 and 453 and feeds the reverb
        // from 568.
        const int32_t base = y5::ReverbPreDelayBase(v);
        Write(frame, s.tapReverb, base + preset_.reverbOffset);
        Write(frame, s.tapEarly[0], base);
        Write(frame, s.tapEarly[1], base + kSecondEarlyOffset);
        break;
    }
    default: // 25 is only kept
        break;
    }
}

void CY5fxDLYRVBDsp::Render(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    FxDelayReverbState& s = PrivateState<FxDelayReverbState>();
    const PreDelayLine a(Memory());
    const AllpassLine b(Memory());
    const CombLine c(Memory());
    RenderFrames(in, out, frames, channel, [&](float right, const y5::FxComboLevels& levels) {
        const int32_t i = --s.index;
        // The second level scales what enters the pre-delay, not what comes out of the lines.
        // Lowering it therefore leaves a tail that is already circulating to levels.release.
        a.At(i) = s.shelf.Process(levels.second * right);
        const float o0 =
            y5::Allpass(b, i, 0, s.allpassDelay[0], s.allpassGain[0], s.allpassInputGain * a.At(i + s.tapReverb));
        // Lanes 0 and 2 work in series on the comb input; lane 1 is kept for the comb sum below.
        const float h = y5::Allpass(b, i, 2, s.allpassDelay[2], s.allpassGain[2], o0);
        float sum = 0.0f; // read before the combs write
        for (int32_t k = 0; k < 4; ++k)
            sum += s.weight[k] * c.At(i + s.combTap[k], k);
        s.combs.Process(c, i, h);
        const float wet = y5::Allpass(b, i, 1, s.allpassDelay[1], s.allpassGain[1], sum) +
                          s.early[0] * a.At(i + s.tapEarly[0]) + s.early[1] * a.At(i + s.tapEarly[1]);
        // A second level of 0.25 leaves 0.75 of the dry input.
        return y5::ClampUnit((1.0f - levels.second) * right + levels.release * wet);
    });
}

CY5fx026Dsp::CY5fx026Dsp(EffectMemory* memory, int64_t capacity) : CY5fxDLYRVBDsp(26, memory, capacity, kDelayHall) {}
CY5fx027Dsp::CY5fx027Dsp(EffectMemory* memory, int64_t capacity) : CY5fxDLYRVBDsp(27, memory, capacity, kDelayRoom) {}
