/*
 * Keeps the eight own parameters of an effect type and leaves the other parameters to CY5fxDsp. A
 * new value is quantised to the type's integer range, stored in normalised form and, while a
 * memory block is attached, passed to ApplyOwnParameter, where the algorithm derives its
 * coefficients. Sound likewise reaches Render only while a block is attached.
 */
#include "engine/fx/FxTypeDsp.h"

#include "engine/ValueConversion.h"

namespace y5 {

namespace {

// Both ends count: -12..12 has 25 steps, and a single-value range such as 100..100 has 1.
int32_t StepCount(const FxParamRange& r) {
    return static_cast<int32_t>(r.max - r.min + 1);
}

} // namespace

// type must be within 0..34, because the table lookup gives null outside it and is dereferenced
// here. The defaults are only stored; no coefficients are computed yet.
FxTypeDsp::FxTypeDsp(int32_t type, EffectMemory* memory, int64_t capacity)
    : CY5fxDsp(memory, capacity), type_(type), info_(*GetFxTypeInfo(type)) {
    for (int32_t i = 0; i < kFxOwnParamCount; ++i)
        own_[i] = NormalizeInRange(info_.ranges[i].def, info_.ranges[i].min, info_.ranges[i].max);
}

void FxTypeDsp::AttachMemory(EffectMemory* memory) {
    CY5fxDsp::AttachMemory(memory);
    // SetInputGains changes only the object's copy, so the block receives the gains here.
    if (Memory() != nullptr) {
        Memory()->unit.inputGain[0] = inputGain_[0];
        Memory()->unit.inputGain[1] = inputGain_[1];
    }
}

void FxTypeDsp::Process(float* const* in, float* const* out, int32_t frames, int32_t channel) {
    if (Memory() != nullptr)
        Render(in, out, frames, channel);
}

float FxTypeDsp::ValueToNormalized(int32_t param, int32_t value) {
    if (!IsOwnParameter(param))
        return CY5fxDsp::ValueToNormalized(param, value);
    const FxParamRange& r = Range(param);
    return NormalizeInRange(value, r.min, r.max);
}

int32_t FxTypeDsp::NormalizedToValue(int32_t param, float normalized) {
    if (!IsOwnParameter(param))
        return CY5fxDsp::NormalizedToValue(param, normalized);
    const FxParamRange& r = Range(param);
    return NormalizedToIndex(StepCount(r), static_cast<int32_t>(r.min), normalized);
}

float FxTypeDsp::SetParameter(int32_t param, int32_t frame, float normalized) {
    if (!IsOwnParameter(param))
        return CY5fxDsp::SetParameter(param, frame, normalized);
    const FxParamRange& r = Range(param);
    const int32_t value = NormalizedToIndex(StepCount(r), static_cast<int32_t>(r.min), normalized);
    // Stores the quantised step rather than the caller's figure, so that GetParameter matches the
    // value given to ApplyOwnParameter. It is kept even without a block.
    own_[param - kFxUnitOwnFirst] = NormalizeInRange(value, r.min, r.max);
    if (Memory() != nullptr)
        ApplyOwnParameter(param, value, frame);
    return GetParameter(param);
}

bool FxTypeDsp::ApplyShelfParameter(int32_t param, int32_t value, int32_t frame, FxShelvingStages* stages,
                                    int32_t count) {
    // The test goes by number alone, so a type that uses 26 or 27 otherwise, such as Rotary
    // Speaker with its speed at 27, must not pass that parameter here.
    if (param != kFxHighEqGain && param != kFxLowEqGain)
        return false;
    for (int32_t c = 0; c < count; ++c) {
        if (param == kFxHighEqGain)
            WriteShelf(frame, stages[c].high, HighShelf(value));
        else
            WriteShelf(frame, stages[c].low, LowShelf(value));
    }
    return true;
}

float FxTypeDsp::GetParameter(int32_t param) {
    return IsOwnParameter(param) ? own_[param - kFxUnitOwnFirst] : CY5fxDsp::GetParameter(param);
}

float FxTypeDsp::GetDefaultParameter(int32_t param) {
    switch (param) {
    case kFxUnitLevel:
        return static_cast<float>(info_.defaultLevel) / 100.0f;
    case kFxUnitSecondLevel:
        return static_cast<float>(info_.secondDefaultLevel) / 100.0f;
    case kFxUnitOn:
        // All of a unit's type objects share its block, so this reads the unit's current switch.
        return info_.keepsOnState ? GetParameter(kFxUnitOn) : 0.0f;
    default:
        break;
    }
    if (!IsOwnParameter(param))
        return CY5fxDsp::GetDefaultParameter(param);
    const FxParamRange& r = Range(param);
    return NormalizeInRange(r.def, r.min, r.max);
}

} // namespace y5
