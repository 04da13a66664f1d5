/*
 * Provides the common base of the effect types: a mapped block of effect memory, a queue of writes
 * tied to frames, and the unit's levels and on switch. A type change starts in BeginTypeChange,
 * which takes the level to 0 and raises the switching flag; Initialize lowers it again. Flush
 * applies what is queued, empties the queue and zeroes the tail level that IsSilent tests. The
 * mapping can fail and leave no memory, so the methods that touch the unit fields check for null
 * first.
 */
#include "engine/fx/Y5fxDsp.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include <sys/mman.h>

#include "engine/ValueConversion.h"

namespace {

constexpr FxVec4 Splat(float v) {
    return FxVec4{{v, v, v, v}};
}
// Masks need exact bits: 0x7FFFFFFF, which keeps all but the sign bit, is a NaN when read as a
// float.
constexpr FxVec4 SplatBits(uint32_t bits) {
    return Splat(std::bit_cast<float>(bits));
}

// Fewer entries than kFxConstCount would still compile and leave zeros at the end.
constexpr FxVec4 kConstantTemplate[kFxConstCount] = {
    Splat(0.0f),
    Splat(1.0f),
    Splat(-1.0f),
    Splat(0.5f),
    Splat(-0.5f),
    Splat(2.0f),
    Splat(-2.0f),
    Splat(0.25f),
    Splat(4.0f),
    Splat(8.0f),
    SplatBits(0x7FFFFFFFu),
    SplatBits(0x80000000u),
    Splat(0.01f),
    Splat(0x1p31f),
    Splat(0x1p-31f),
    Splat(511.0f / 512.0f),
    Splat(-511.0f / 512.0f),
    Splat(-495.0f / 512.0f),
    Splat(1.0f - 0x1p-19f),
    Splat(-1.0f),
    Splat(1.0f / 512.0f),
};

constexpr float kLevelSmoothing = 0.995f;

// Used for a new block and for a newly attached one, so both start alike: full levels, unit off.
void ResetUnitFields(EffectUnitFields& u) {
    u = EffectUnitFields{};
    u.sampleRate = 31250.0f;
    u.stateWord = 256;
    u.level = 1.0f;
    u.secondLevel = 1.0f;
    u.inputGain[0] = u.inputGain[1] = 1.0f;
    u.onMask = 0;
    u.half = Splat(0.5f);
    u.smoothing = Splat(kLevelSmoothing);
}

// Unit parameters 3 and 4 take 101 steps (0..100), 5 takes two.
constexpr int32_t kLevelSteps = 101;

} // namespace

// Mapped fresh from the system rather than taken from the heap: the pages come zeroed, and the
// delay memory's pages that the attached type never reaches take no memory and no time to clear.
// (calloc hands a block this large to mmap too, but only until the heap raises its threshold after
// the first free; from then on it clears every byte itself.)
static_assert(std::is_trivially_default_constructible_v<EffectMemory>);
// Lets FreeEffectMemory unmap the pages without running a destructor.
static_assert(std::is_trivially_destructible_v<EffectMemory>);

EffectMemory* AllocEffectMemory() {
    void* pages = mmap(nullptr, sizeof(EffectMemory), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        return nullptr;
    auto* memory = static_cast<EffectMemory*>(pages);
    std::memcpy(memory->constants, kConstantTemplate, sizeof(kConstantTemplate));
    ResetUnitFields(memory->unit);
    return memory;
}

// Takes only a block from AllocEffectMemory, because it unmaps exactly that size; null is ignored.
void FreeEffectMemory(EffectMemory* memory) {
    if (memory != nullptr)
        munmap(memory, sizeof(EffectMemory));
}

namespace y5 {

// Storage is allocated once here and does not grow. A capacity of 0 or less leaves no storage, and
// then only immediate writes take effect.
DeferredWriteQueue::DeferredWriteQueue(int64_t capacity)
    : entries_(capacity > 0 ? new DeferredWrite[static_cast<size_t>(capacity)] : nullptr),
      capacity_(capacity > 0 ? capacity : 0) {}

// Kind 0 copies the four bytes of lane 0 unchanged, so the target may be an integer or a float;
// other kinds copy the whole vector.
void DeferredWriteQueue::Write(const DeferredWrite& entry) {
    if (entry.kind == 0)
        std::memcpy(entry.target, &entry.value.lane[0], sizeof(float));
    else
        std::memcpy(entry.target, &entry.value, sizeof(FxVec4));
}

// A frame below 1 is written at once, ahead of anything still queued. Later frames are appended,
// and when the queue is full the entry is dropped.
void DeferredWriteQueue::QueueWord(int32_t frame, void* target, uint32_t bits) {
    DeferredWrite entry{frame, 0, target, {}};
    entry.value.lane[0] = std::bit_cast<float>(bits);
    if (frame < 1)
        Write(entry);
    else if (count_ < capacity_)
        entries_[count_++] = entry;
}

void DeferredWriteQueue::QueueVector(int32_t frame, FxVec4* target, const FxVec4& value) {
    const DeferredWrite entry{frame, 1, target, value};
    if (frame < 1)
        Write(entry);
    else if (count_ < capacity_)
        entries_[count_++] = entry;
}

// Stops at the first entry that is not yet due, so entries must be queued in rising frame order:
// with frames 4, 10, 6 queued, ApplyDue(6) writes only the first. Applied entries keep their
// slots, as count_ does not fall here.
void DeferredWriteQueue::ApplyDue(int32_t frame) {
    while (readIndex_ < count_ && entries_[readIndex_].frame <= frame)
        Write(entries_[readIndex_++]);
}

void DeferredWriteQueue::ApplyAll() {
    while (readIndex_ < count_)
        Write(entries_[readIndex_++]);
}

} // namespace y5

// Without a block from the caller the object maps its own and owns it; a block passed in stays the
// caller's.
CY5fxDsp::CY5fxDsp(EffectMemory* memory, int64_t capacity) : memory_(memory), queue_(capacity) {
    if (memory_ == nullptr) {
        ownMemory_.reset(AllocEffectMemory());
        memory_ = ownMemory_.get();
    }
}

CY5fxDsp::~CY5fxDsp() = default;

void CY5fxDsp::Process(float* const*, float* const*, int32_t, int32_t) {}

float CY5fxDsp::ValueToNormalized(int32_t param, int32_t value) {
    switch (param) {
    case kFxUnitLevel:
    case kFxUnitSecondLevel:
        return NormalizeValue(static_cast<float>(value), 0.0f, 100.0f);
    case kFxUnitOn:
        return NormalizeValue(static_cast<float>(value), 0.0f, 1.0f);
    default:
        return 0.0f;
    }
}

int32_t CY5fxDsp::NormalizedToValue(int32_t param, float normalized) {
    switch (param) {
    case kFxUnitLevel:
    case kFxUnitSecondLevel:
        return NormalizedToIndex(kLevelSteps, 0, normalized);
    case kFxUnitOn:
        return NormalizedToIndex(2, 0, normalized);
    default:
        return 0;
    }
}

// The level drops at frame 0 so that the output can die away before the new type takes over; the
// flag stays up until Initialize.
void CY5fxDsp::BeginTypeChange() {
    SetParameter(kFxUnitLevel, 0, 0.0f);
    switching_ = true;
}

bool CY5fxDsp::IsReadyToSwitch() {
    return switching_;
}

bool CY5fxDsp::IsSwitching() {
    return switching_;
}

bool CY5fxDsp::IsSilent() {
    // Having no memory counts as silent, so a missing block cannot hold up a caller waiting for
    // silence.
    return memory_ == nullptr || memory_->unit.tailLevel.lane[0] <= 0.01f;
}

// The frame is ignored here: unit parameters change at once, bypassing the queue. The result is
// the stored value, so a level comes back snapped to hundredths, for example 0.37 for step 37.
float CY5fxDsp::SetParameter(int32_t param, int32_t frame, float normalized) {
    if (memory_ == nullptr)
        return 0.0f;
    EffectUnitFields& u = memory_->unit;
    switch (param) {
    case kFxUnitLevel:
        u.level = static_cast<float>(NormalizedToIndex(kLevelSteps, 0, normalized)) / 100.0f;
        break;
    case kFxUnitSecondLevel:
        u.secondLevel = static_cast<float>(NormalizedToIndex(kLevelSteps, 0, normalized)) / 100.0f;
        break;
    case kFxUnitOn:
        // All bits set or none, so the word can serve as a bit mask; GetParameter turns it back
        // into 1 or 0.
        u.onMask = NormalizedToIndex(2, 0, normalized) == 1 ? 0xFFFFFFFFu : 0u;
        break;
    default:
        break;
    }
    return GetParameter(param);
}

float CY5fxDsp::GetParameter(int32_t param) {
    if (memory_ == nullptr)
        return 0.0f;
    switch (param) {
    case kFxUnitLevel:
        return memory_->unit.level;
    case kFxUnitSecondLevel:
        return memory_->unit.secondLevel;
    case kFxUnitOn:
        return memory_->unit.onMask != 0 ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}

float CY5fxDsp::GetDefaultParameter(int32_t param) {
    return param == kFxUnitLevel || param == kFxUnitSecondLevel ? 1.0f : 0.0f;
}

void CY5fxDsp::SetSampleRate(float) {}

void CY5fxDsp::SetStateWord(uint32_t word) {
    if (memory_ != nullptr)
        memory_->unit.stateWord = word;
}

void CY5fxDsp::Flush() {
    // Pending writes are applied before the queue is emptied, otherwise parameter changes not yet
    // due would be lost.
    queue_.ApplyAll();
    ClearQueue();
    if (memory_ != nullptr)
        memory_->unit.tailLevel = FxVec4{};
}

void CY5fxDsp::Initialize() {
    switching_ = false;
}

void CY5fxDsp::ClearQueue() {
    queue_.Clear();
}

// Resets the unit fields but does not write the constants, so the block must already hold them, as
// one from AllocEffectMemory does. A block the object owns is not released here.
void CY5fxDsp::AttachMemory(EffectMemory* memory) {
    memory_ = memory;
    if (memory_ != nullptr)
        ResetUnitFields(memory_->unit);
}

void CY5fxDsp::QueueIntWrite(int32_t frame, int32_t* target, int32_t value) {
    // The cast keeps the bit pattern, so -1 arrives as 0xFFFFFFFF and is copied back into the
    // integer unchanged.
    queue_.QueueWord(frame, target, static_cast<uint32_t>(value));
}

void CY5fxDsp::QueueFloatWrite(int32_t frame, float* target, float value) {
    queue_.QueueWord(frame, target, std::bit_cast<uint32_t>(value));
}

void CY5fxDsp::QueueVectorWrite(int32_t frame, FxVec4* target, const FxVec4& value) {
    queue_.QueueVector(frame, target, value);
}
