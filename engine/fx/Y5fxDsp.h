// The base of every effect algorithm. One effect unit owns one object per effect type and one
// EffectMemory block that all of them share; only the object of the unit's current type is
// attached to the block and processes audio, so the block holds the state of that type alone.
// Everything runs at the internal rate (31,250 Hz) in calls of at most 32 frames, on the audio
// thread under the engine's lock: nothing here allocates after construction or takes a lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// One four-lane float vector, the unit of the block's constants and working values.
struct alignas(16) FxVec4 {
    float lane[4];
};

// Unit parameters (FxUnitParamId 0..31). Indexes not named here are accepted and ignored.
enum FxUnitParamId : int32_t {
    kFxUnitLevel = 3,       // 0..100: balance of the wet signal
    kFxUnitSecondLevel = 4, // 0..100: the second effect's balance in the combined types
    kFxUnitOn = 5,          // 0..1
    kFxUnitOwnFirst = 20,   // 20..27: the type's own eight parameters
    kFxUnitOwnLast = 27,
    kFxUnitParamCount = 32,
};

// Indexes of the constant vectors at the start of every block.
enum FxConstant : int32_t {
    kFxConstZero,
    kFxConstOne,
    kFxConstMinusOne,
    kFxConstHalf,
    kFxConstMinusHalf,
    kFxConstTwo,
    kFxConstMinusTwo,
    kFxConstQuarter,
    kFxConstFour,
    kFxConstEight,
    kFxConstAbsMask, // bit pattern 0x7FFFFFFF
    kFxConstSignMask,
    kFxConstHundredth,
    kFxConstTwoTo31,
    kFxConstTwoToMinus31,
    kFxConstLimit,      // 511/512
    kFxConstMinusLimit, // -511/512
    kFxConstFeedback,   // -495/512
    kFxConstLineMax,    // 1 - 2^-19, the ceiling of every delay-line write
    kFxConstMinusOneSecond,
    kFxConstStep, // 1/512
    kFxConstCount
};

// Fields every type finds at the same place; AttachMemory rewrites them with their defaults.
struct EffectUnitFields {
    float sampleRate;   // Hz, 31250
    uint32_t stateWord; // stored, read by nothing
    float level;        // unit parameter 3, 0..1 in steps of 0.01
    float secondLevel;  // unit parameter 4
    float inputGain[2]; // left, right; each type sets its own pair
    uint32_t onMask;    // all bits set = on (unit parameter 5)
    uint32_t reserved;
    FxVec4 work0, work1, half, work3, work4, work5;
    // Lane 0: the level the frames actually apply, following the stored level at 0.995 per frame.
    // IsSilent() reads it: a unit whose wet path has faded may change type without a click.
    FxVec4 tailLevel;
    FxVec4 smoothing; // 0.995 in all lanes, the coefficient of tailLevel
    FxVec4 work8;
};

// Room for the private state of the attached type (its coefficients, filter and LFO states, line
// indices) and for its delay lines. The longest type needs 256 KiB of lines.
inline constexpr size_t kEffectPrivateStateBytes = 1024;
inline constexpr size_t kEffectDelayMemoryBytes = 262544;

struct alignas(16) EffectMemory {
    FxVec4 constants[kFxConstCount];
    EffectUnitFields unit;
    alignas(16) std::byte privateState[kEffectPrivateStateBytes];
    alignas(16) std::byte delayMemory[kEffectDelayMemoryBytes];

    // The attached type's private state, laid out by that type.
    template <class State> State* PrivateState() {
        static_assert(sizeof(State) <= kEffectPrivateStateBytes && alignof(State) <= 16);
        return reinterpret_cast<State*>(privateState);
    }
    // A line of float samples starting byteOffset bytes into the delay memory.
    float* DelayLine(size_t byteOffset) { return reinterpret_cast<float*>(delayMemory + byteOffset); }
};

// A block with its constants filled in and the unit fields at their defaults, or null when the
// system has no memory for it. Free it with FreeEffectMemory.
EffectMemory* AllocEffectMemory();
void FreeEffectMemory(EffectMemory* memory);

namespace y5 {
struct EffectMemoryDeleter {
    void operator()(EffectMemory* memory) const { FreeEffectMemory(memory); }
};
using EffectMemoryPtr = std::unique_ptr<EffectMemory, EffectMemoryDeleter>;
} // namespace y5

// One queued parameter write: the value lands at the target when rendering reaches its frame.
struct DeferredWrite {
    int32_t frame; // sample index within the current block
    uint32_t kind; // 0: one 32-bit value (lane 0), 1: one four-lane value
    void* target;
    FxVec4 value;
};

namespace y5 {

// A fixed array of DeferredWrite filled from index 0 upward and emptied, never wrapped. Entries
// are applied in the order they were queued; a later entry never overtakes an earlier one.
class DeferredWriteQueue {
public:
    explicit DeferredWriteQueue(int64_t capacity);

    // frame < 1 writes at once; otherwise the write is queued, or dropped when the queue is full.
    void QueueWord(int32_t frame, void* target, uint32_t bits);
    void QueueVector(int32_t frame, FxVec4* target, const FxVec4& value);
    // Applies, from the read index on, every entry whose frame is at most frame.
    void Apply(int32_t frame) {
        if (readIndex_ < count_) // the usual case per frame: nothing waits
            ApplyDue(frame);
    }
    void ApplyAll();
    void Clear() { readIndex_ = count_ = 0; }
    int64_t Pending() const { return count_ - readIndex_; }

private:
    static void Write(const DeferredWrite& entry);
    void ApplyDue(int32_t frame);

    std::unique_ptr<DeferredWrite[]> entries_;
    int64_t readIndex_ = 0;
    int64_t count_ = 0;
    int64_t capacity_;
};

// An input sample below 2^-31 in magnitude becomes 0, in the buffer as well, so that filter
// states never decay into denormals.
inline float ReadInput(float* buffer, int32_t frame) {
    float x = buffer[frame];
    if (x < 0x1p-31f && x > -0x1p-31f) {
        x = 0.0f;
        buffer[frame] = 0.0f;
    }
    return x;
}

// One frame's step of an applied level towards its target at coefficient k (0.995), landing on
// the target exactly once within 1e-6 instead of creeping towards it through denormals. Near 1
// a step of 0.5 % of the distance falls below half an ulp some 6e-6 short of the target, where
// the value would stall for ever; a step that no longer moves the value lands as well.
inline float SmoothLevel(float& applied, float target, float k) {
    const float next = k * applied + (1.0f - k) * target;
    const bool stalled = next == applied;
    applied = next;
    if (stalled || (applied - target < 1e-6f && target - applied < 1e-6f))
        applied = target;
    return applied;
}

inline float Clamp(float x, float lo, float hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}
inline float ClampUnit(float x) {
    return Clamp(x, -1.0f, 1.0f);
}

// The normalised form of value within min..max. A range that holds a single value has the
// normalised form 0 (the plain formula would divide by zero there).
inline float NormalizeInRange(int64_t value, int64_t min, int64_t max) {
    if (max == min)
        return 0.0f;
    return (static_cast<float>(value) - static_cast<float>(min)) / (static_cast<float>(max) - static_cast<float>(min));
}

} // namespace y5

class CY5fxDsp {
public:
    // memory null: the object makes a block of its own (and is left without one if that fails).
    // capacity: the number of timed parameter writes one block can hold.
    CY5fxDsp(EffectMemory* memory, int64_t capacity);
    virtual ~CY5fxDsp();
    CY5fxDsp(const CY5fxDsp&) = delete;
    CY5fxDsp& operator=(const CY5fxDsp&) = delete;

    // Reads in[channel], in[channel + 1] and writes out[channel], out[channel + 1]; in and out
    // may be the same buffers. The base does nothing.
    virtual void Process(float* const* in, float* const* out, int32_t frames, int32_t channel);
    virtual float ValueToNormalized(int32_t param, int32_t value);
    virtual int32_t NormalizedToValue(int32_t param, float normalized);
    virtual void BeginTypeChange();
    virtual bool IsReadyToSwitch();
    virtual bool IsSwitching();
    virtual bool IsSilent();
    // Returns the parameter's value as GetParameter now reads it.
    virtual float SetParameter(int32_t param, int32_t frame, float normalized);
    virtual float GetParameter(int32_t param);
    virtual float GetDefaultParameter(int32_t param);
    virtual void SetSampleRate(float rate);
    virtual void SetStateWord(uint32_t word);
    virtual void Flush();
    virtual void Initialize();
    virtual void ClearQueue();
    virtual void AttachMemory(EffectMemory* memory);

    void ApplyDeferredWrites(int32_t frame) { queue_.Apply(frame); }
    void QueueIntWrite(int32_t frame, int32_t* target, int32_t value);
    void QueueFloatWrite(int32_t frame, float* target, float value);
    void QueueVectorWrite(int32_t frame, FxVec4* target, const FxVec4& value);

    EffectMemory* Memory() const { return memory_; }

protected:
    // The level one frame applies: the stored level when the unit is on, else 0, reached through
    // the per-frame smoothing of the tail level so that level, on/off and type changes never
    // step. Every Render calls it once per frame.
    float AdvanceRenderLevel() {
        EffectUnitFields& u = memory_->unit;
        return y5::SmoothLevel(u.tailLevel.lane[0], u.onMask != 0 ? u.level : 0.0f, u.smoothing.lane[0]);
    }

    EffectMemory* memory_ = nullptr;

private:
    y5::EffectMemoryPtr ownMemory_;
    bool switching_ = false;
    y5::DeferredWriteQueue queue_;
};
