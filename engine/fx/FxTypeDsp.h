// The common base of effect types 1..34: the type's eight own parameters (unit parameters
// 20..27) with their ranges and defaults from the type table, the type's default levels, and
// Process running the type's Render. An algorithm derives from it (directly or through its
// building block), implements Render and turns new parameter values into coefficients in
// ApplyOwnParameter.
#pragma once

#include "engine/fx/FxShelvingStages.h"
#include "engine/fx/FxTypeTable.h"
#include "engine/fx/Y5fxDsp.h"

namespace y5 {

class FxTypeDsp : public CY5fxDsp {
public:
    FxTypeDsp(int32_t type, EffectMemory* memory, int64_t capacity);

    void Process(float* const* in, float* const* out, int32_t frames, int32_t channel) override;
    // Own parameters: NormalizeValue over the type's range, without clamping.
    float ValueToNormalized(int32_t param, int32_t value) override;
    int32_t NormalizedToValue(int32_t param, float normalized) override;
    float SetParameter(int32_t param, int32_t frame, float normalized) override;
    float GetParameter(int32_t param) override;
    float GetDefaultParameter(int32_t param) override;
    // The base's attach, then the type's input gain pair.
    void AttachMemory(EffectMemory* memory) override;

    // Processes frames <= 32 frames. Per frame, every algorithm first applies the deferred
    // writes due (ApplyDeferredWrites), reads its inputs through ReadInput, takes the level from
    // AdvanceRenderLevel and clamps what it writes; ForEachFrame runs these common steps.
    virtual void Render(float* const* in, float* const* out, int32_t frames, int32_t channel) = 0;

    int32_t Type() const { return type_; }
    const FxTypeInfo& Info() const { return info_; }

protected:
    // Own parameter param (20..27) has the new integer value (already within its range). The
    // algorithm computes its coefficients and writes them with QueueIntWrite, QueueFloatWrite or
    // QueueVectorWrite and the caller's frame.
    virtual void ApplyOwnParameter(int32_t param, int32_t value, int32_t frame) {}

    // The input gain pair the type's Render scales its inputs by, where it does (1, 1 unless the
    // type sets its own in its constructor).
    void SetInputGains(float left, float right) {
        inputGain_[0] = left;
        inputGain_[1] = right;
    }

    // Runs the common steps of every frame of a block: the deferred writes due, both inputs read
    // (values below 2^-31 become 0, in the buffer too) and the frame's level; then
    // frame(f, left, right, level) runs the type's network and writes frame f of its outputs,
    // clamped.
    template <class Frame> void ForEachFrame(float* const* in, int32_t frames, int32_t channel, Frame&& frame) {
        for (int32_t f = 0; f < frames; ++f) {
            ApplyDeferredWrites(f);
            const float left = ReadInput(in[channel], f);
            const float right = ReadInput(in[channel + 1], f);
            frame(f, left, right, AdvanceRenderLevel());
        }
    }

    // kFxHighEqGain (26, the high shelf) or kFxLowEqGain (27, the low shelf) at the usual
    // corner, for each of count channels' stages; false for any other parameter.
    bool ApplyShelfParameter(int32_t param, int32_t value, int32_t frame, FxShelvingStages* stages, int32_t count);
    template <size_t Channels>
    bool ApplyShelfParameter(int32_t param, int32_t value, int32_t frame, FxShelvingStages (&stages)[Channels]) {
        return ApplyShelfParameter(param, value, frame, stages, static_cast<int32_t>(Channels));
    }
    bool ApplyShelfParameter(int32_t param, int32_t value, int32_t frame, FxShelvingStages& stages) {
        return ApplyShelfParameter(param, value, frame, &stages, 1);
    }

    static bool IsOwnParameter(int32_t param) { return param >= kFxUnitOwnFirst && param <= kFxUnitOwnLast; }
    const FxParamRange& Range(int32_t param) const { return info_.ranges[param - kFxUnitOwnFirst]; }

    // The attached block's private area as the type's state (the object has a block whenever
    // these run: Process and ApplyOwnParameter are not called without one).
    template <class State> State& PrivateState() const { return *Memory()->template PrivateState<State>(); }
    // Timed writes of coefficients into the state, stamped with the caller's frame.
    void Write(int32_t frame, float& target, float value) { QueueFloatWrite(frame, &target, value); }
    void Write(int32_t frame, int32_t& target, int32_t value) { QueueIntWrite(frame, &target, value); }
    void Write(int32_t frame, uint32_t& target, uint32_t value) {
        QueueIntWrite(frame, reinterpret_cast<int32_t*>(&target), static_cast<int32_t>(value));
    }
    template <class Shelf> void WriteShelf(int32_t frame, Shelf& target, const Shelf& value) {
        Write(frame, target.b, value.b);
        Write(frame, target.a, value.a);
        Write(frame, target.s, value.s);
    }

private:
    const int32_t type_;
    const FxTypeInfo& info_;
    float own_[kFxOwnParamCount]; // normalised values after quantisation
    float inputGain_[2] = {1.0f, 1.0f};
};

} // namespace y5
