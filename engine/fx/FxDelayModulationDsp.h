// Delay plus chorus and delay plus flanger: the combined types' delay on the left, and on the
// right one side of the chorus (no shelving stages), swept by the effect LFO over a line of
// LineLength frames from a fixed base delay; the flanger mixes wave B into the sweep and feeds
// the line's output back into it.
#pragma once

#include "engine/fx/FxDelayComboDsp.h"
#include "engine/fx/FxLfo.h"

namespace y5 {

struct FxDelayModulationState {
    FxComboDelayState delay;
    FxLfo lfo;
    float depth;       // frames of sweep
    float waveBWeight; // kept by the chorus, mixed into the sweep by the flanger
    float feedback;    // flanger only
    int32_t index;
};

template <int32_t LineLength, int32_t BaseDelay, bool Flanger> class FxDelayModulationDsp : public FxDelayComboDsp {
public:
    FxDelayModulationDsp(int32_t type, EffectMemory* memory, int64_t capacity)
        : FxDelayComboDsp(type, memory, capacity, false) {}

    void Initialize() override {
        CY5fxDsp::Initialize();
        PrivateState<FxDelayModulationState>() = FxDelayModulationState{};
        ResetLevels();
        Flush();
    }

    void Flush() override {
        FxDelayComboDsp::Flush();
        if (Memory() == nullptr)
            return;
        Line(Memory()).Clear();
        PrivateState<FxDelayModulationState>().index = 0;
    }

    void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) override {
        FxDelayModulationState& s = PrivateState<FxDelayModulationState>();
        const Line line(Memory());
        RenderFrames(in, out, frames, channel, [&](float right, const FxComboLevels& levels) {
            s.lfo.Advance();
            const float sweep = s.depth * (Flanger ? s.lfo.ReadMixed(s.waveBWeight) : s.lfo.Read());
            const int32_t i = --s.index;
            const float r = line.ReadInterpolated(i + BaseDelay, sweep);
            line.At(i) = ClampLine(right + s.feedback * r);
            return ClampUnit(right + levels.second * (r - right));
        });
    }

protected:
    using Line = FxLine<1, LineLength, kFxComboSecondLines>;

    void ApplySecondParameter(int32_t param, int32_t v, int32_t frame) override {
        FxDelayModulationState& s = PrivateState<FxDelayModulationState>();
        switch (param) {
        case kFxComboModDepth:
            Write(frame, s.depth, 2.56f * static_cast<float>(v));
            break;
        case kFxComboModSpeed:
            Write(frame, s.lfo.increment, LfoIncrement(v));
            break;
        case kFxComboModWaveform: {
            const FxFlangerWave wave = FlangerWave(v);
            Write(frame, s.lfo.wave, wave.wave);
            Write(frame, s.waveBWeight, wave.weight);
            break;
        }
        case kFxComboFlangerFeedback: // the flanger's feedback; the chorus only keeps the value
            if (Flanger)
                Write(frame, s.feedback, ClampLimit(0.009346962f * static_cast<float>(v)));
            break;
        default:
            break;
        }
    }
};

} // namespace y5
