#include "engine/FsConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int kFracBits = 32;
constexpr uint64_t kOne = uint64_t{1} << kFracBits;
constexpr uint64_t kFracMask = kOne - 1;
constexpr int kPhaseShift = kFracBits - 4; // the top four fraction bits select one of 16 phases
constexpr uint64_t kBlendMask = (uint64_t{1} << kPhaseShift) - 1;
constexpr float kBlendScale = 1.0f / static_cast<float>(uint64_t{1} << kPhaseShift);

constexpr float kMinHostRate = 1000.0f;
constexpr float kMaxHostRate = 1000000.0f;
// Host MIDI deltas beyond this many frames are treated as this many; they are far beyond any
// real block and would only overflow the time arithmetic.
constexpr int32_t kMaxMidiDelta = 1 << 22;

// Whole internal samples at or after a fixed-point time: ceil(t).
inline int64_t CeilSamples(uint64_t t) {
    return static_cast<int64_t>((t + kFracMask) >> kFracBits);
}

// Four-lane float vectors; the compiler maps them onto the machine's SIMD registers.
typedef float V4 __attribute__((vector_size(16)));

inline V4 Load(const float* p) {
    V4 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

inline float Dot24(const float* history, const float* coefficients) {
    V4 acc0 = Load(history) * Load(coefficients);
    V4 acc1 = Load(history + 4) * Load(coefficients + 4);
    acc0 += Load(history + 8) * Load(coefficients + 8);
    acc1 += Load(history + 12) * Load(coefficients + 12);
    acc0 += Load(history + 16) * Load(coefficients + 16);
    acc1 += Load(history + 20) * Load(coefficients + 20);
    const V4 sum = acc0 + acc1;
    return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

// The SSE2 form: per frame the 24 coefficients blended between two phases, then per channel the
// 24-tap sum and the clamp.
void InterpolateSse2(const CFsConverter::Interpolation& job) {
    constexpr int kTaps = CFsConverter::kTaps;
    float coefficients[kTaps];
    uint64_t at = job.position;
    for (int32_t f = 0; f < job.frames; ++f, at += job.step) {
        const int64_t index = static_cast<int64_t>(at >> kFracBits);
        const uint64_t fraction = at & kFracMask;
        const float* row = job.filter[fraction >> kPhaseShift];
        const float* next = row + kTaps;
        const float blend = static_cast<float>(fraction & kBlendMask) * kBlendScale;
        for (int t = 0; t < kTaps; ++t)
            coefficients[t] = row[t] + (next[t] - row[t]) * blend;
        for (int k = 0; k < job.count; ++k) {
            const float y = std::clamp(Dot24(job.sources[k] + index, coefficients), -1.0f, 1.0f);
            if (job.replace)
                job.targets[k][f] = y;
            else
                job.targets[k][f] += y;
        }
    }
}

#if defined(__x86_64__)
// The AVX2 form: eight taps to a vector. Lanes 0-3 of the accumulator take the products of taps
// 0-3, 8-11 and 16-19 in that order, lanes 4-7 those of taps 4-7, 12-15 and 20-23: the two
// accumulators of Dot24 side by side, summed and folded as there.
__attribute__((target("avx2"))) void InterpolateAvx2(const CFsConverter::Interpolation& job) {
    constexpr int kTaps = CFsConverter::kTaps;
    uint64_t at = job.position;
    const __m128 lowest = _mm_set_ss(-1.0f), highest = _mm_set_ss(1.0f);
    for (int32_t f = 0; f < job.frames; ++f, at += job.step) {
        const int64_t index = static_cast<int64_t>(at >> kFracBits);
        const uint64_t fraction = at & kFracMask;
        const float* row = job.filter[fraction >> kPhaseShift];
        const float* next = row + kTaps;
        const __m256 blend = _mm256_set1_ps(static_cast<float>(fraction & kBlendMask) * kBlendScale);
        __m256 c[3];
        for (int i = 0; i < 3; ++i) {
            const __m256 r = _mm256_loadu_ps(row + 8 * i);
            c[i] = _mm256_add_ps(r, _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(next + 8 * i), r), blend));
        }
        for (int k = 0; k < job.count; ++k) {
            const float* h = job.sources[k] + index;
            __m256 acc = _mm256_mul_ps(_mm256_loadu_ps(h), c[0]);
            acc = _mm256_add_ps(acc, _mm256_mul_ps(_mm256_loadu_ps(h + 8), c[1]));
            acc = _mm256_add_ps(acc, _mm256_mul_ps(_mm256_loadu_ps(h + 16), c[2]));
            const __m128 sum = _mm_add_ps(_mm256_castps256_ps128(acc), _mm256_extractf128_ps(acc, 1));
            const __m128 pairs = _mm_add_ps(sum, _mm_shuffle_ps(sum, sum, _MM_SHUFFLE(2, 3, 0, 1))); // s0+s1, s2+s3
            const __m128 total = _mm_add_ss(pairs, _mm_movehl_ps(pairs, pairs));
            // std::clamp's comparisons: minss and maxss keep their second operand unless it lies
            // beyond the bound.
            const float y = _mm_cvtss_f32(_mm_max_ss(lowest, _mm_min_ss(highest, total)));
            if (job.replace)
                job.targets[k][f] = y;
            else
                job.targets[k][f] += y;
        }
    }
}
#endif

float* AllocateHistory() {
    constexpr size_t kSamples = static_cast<size_t>(CFsConverter::kMaxChannels) * CFsConverter::kHistoryLength;
    void* history = std::calloc(kSamples, sizeof(float));
    if (!history)
        throw std::bad_alloc();
    return static_cast<float*>(history);
}

} // namespace

const CFsConverter::InterpolationForm CFsConverter::kSse2Interpolation = {"SSE2", InterpolateSse2};
#if defined(__x86_64__)
const CFsConverter::InterpolationForm CFsConverter::kAvx2Interpolation = {"AVX2", InterpolateAvx2};
#else
const CFsConverter::InterpolationForm CFsConverter::kAvx2Interpolation = {"AVX2", InterpolateSse2};
#endif

bool CFsConverter::ProcessorHasAvx2() {
#if defined(__x86_64__)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

CFsConverter::CFsConverter(CFsConvListener* listener)
    : listener_(listener), history_(AllocateHistory()), queue_(new FsConvMidiEntry[kMidiQueueLength]()) {
    DesignFilter(filter_);
    for (int c = 0; c < kMaxChannels; ++c) {
        writePointers_[c] = history_.get() + c * kHistoryLength;
        channelFlags_[c] = 1;
    }
    ApplyRate(hostRate_);
    SetBlockSize(kInternalBlockSize);
}

CFsConverter::~CFsConverter() = default;

void CFsConverter::DesignFilter(float table[kPhases + 1][kTaps]) {
    constexpr double kPi = 3.14159265358979323846;
    auto window = [](double m) {
        return 0.3635819 - 0.4891775 * std::cos(kPi * m / 193.0) + 0.1365995 * std::cos(2.0 * kPi * m / 193.0) -
               0.0106411 * std::cos(3.0 * kPi * m / 193.0);
    };
    // Prototype h(d) for d = -192..192 in sixteenths of an internal sample.
    auto prototype = [&](int d) {
        if (d == 0)
            return window(192.0);
        const double x = kPi * d / 16.0;
        return std::sin(x) / x * window(192.0 - std::abs(d));
    };
    for (int r = 0; r <= kPhases; ++r)
        for (int c = 0; c < kTaps; ++c)
            table[r][c] = static_cast<float>(prototype(16 * (c - 11) - r));
}

float CFsConverter::SoftClip(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude >= 1.0f)
        return std::copysign(1.0f, x);
    const float a = std::max(magnitude - kClipThreshold, 0.0f);
    return kClipGain * (x - std::copysign(a * a * a, x));
}

void CFsConverter::SoftClipSamples(float* samples, int count) {
#if defined(__SSE2__)
    const __m128 signBit = _mm_set1_ps(-0.0f), one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    const __m128 threshold = _mm_set1_ps(kClipThreshold), gain = _mm_set1_ps(kClipGain);
    for (int i = 0; i < count; i += 4) {
        const __m128 x = _mm_loadu_ps(samples + i);
        const __m128 sign = _mm_and_ps(signBit, x);
        const __m128 magnitude = _mm_andnot_ps(signBit, x);
        const __m128 beyond = _mm_cmpge_ps(magnitude, one); // false for a NaN, as |x| >= 1 is
        // std::max(|x| - t, 0): maxps keeps its second operand, the difference, unless 0 is above it.
        const __m128 a = _mm_max_ps(zero, _mm_sub_ps(magnitude, threshold));
        const __m128 cube = _mm_or_ps(_mm_andnot_ps(signBit, _mm_mul_ps(_mm_mul_ps(a, a), a)), sign);
        const __m128 inside = _mm_mul_ps(gain, _mm_sub_ps(x, cube));
        const __m128 y = _mm_or_ps(_mm_and_ps(beyond, _mm_or_ps(one, sign)), _mm_andnot_ps(beyond, inside));
        _mm_storeu_ps(samples + i, y);
    }
#else
    for (int i = 0; i < count; ++i)
        samples[i] = SoftClip(samples[i]);
#endif
}

void CFsConverter::Restart() {
    position_ = kOne;
    fill_ = kLeadIn;
}

void CFsConverter::ApplyRate(float rate) {
    hostRate_ = std::clamp(rate, kMinHostRate, kMaxHostRate);
    step_ = static_cast<uint64_t>(std::llround(static_cast<double>(kInternalSampleRate) / hostRate_ * kOne));
    // One chunk must leave room for the lead-in, the pull that overshoots and the 24 taps.
    const uint64_t room = static_cast<uint64_t>(kHistoryLength - kLeadIn - kInternalBlockSize - kTaps - 8) << kFracBits;
    maxChunkFrames_ = static_cast<int32_t>(std::max<uint64_t>(1, std::min<uint64_t>(room / step_, INT32_MAX)));
    Restart();
}

void CFsConverter::SetSampleRate(float rate) {
    if (!(rate > 0.0f)) // also rejects NaN
        return;
    ApplyRate(rate);
    if (listener_)
        listener_->OnSetSampleRate(static_cast<float>(kInternalSampleRate));
}

void CFsConverter::SetBlockSize(int32_t frames) {
    hostBlockSize_ = std::max(frames, kInternalBlockSize);
    Restart();
    if (listener_) {
        listener_->OnSetBlockSize(kInternalBlockSize);
        listener_->OnSetHostBlockSize(hostBlockSize_);
    }
}

void CFsConverter::Reset() {
    Restart();
    for (int c = 0; c < kMaxChannels; ++c)
        std::fill_n(history_.get() + c * kHistoryLength, kLeadIn, 0.0f);
}

void CFsConverter::SetNumChannels(int32_t n) {
    numChannels_ = std::clamp(n, 0, kMaxChannels);
    for (int c = numChannels_; c < kMaxChannels; ++c)
        channelFlags_[c] &= ~1u;
}

void CFsConverter::EnableChannel(int32_t channel, bool on) {
    if (channel < 0 || channel >= numChannels_)
        return;
    if (on) {
        if (!(channelFlags_[channel] & 1u)) {
            // The channel's history was not kept while it was off: clear all of it that the next
            // outputs read. The client switches a channel on from inside a pull, when it has just
            // written the block at fill_ in which its sound begins; that block stays.
            std::fill_n(history_.get() + channel * kHistoryLength, fill_, 0.0f);
            channelFlags_[channel] |= 1u;
        }
    } else {
        channelFlags_[channel] &= ~1u;
    }
}

int32_t CFsConverter::IsChannelEnabled(int32_t channel) const {
    if (channel < 0 || channel >= numChannels_)
        return 0;
    return channelFlags_[channel] & 1u;
}

int32_t CFsConverter::ProcessEvents(std::span<const TimedMidiEvent> events) {
    for (const TimedMidiEvent& event : events)
        QueueMidiEvent(event.deltaFrames, event.status, event.data1, event.data2);
    return 1;
}

void CFsConverter::QueueMidiEvent(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2) {
    if (queueCount_ >= kMidiQueueLength)
        DeliverOldestHalf();
    // The event's time counts from the current read position. Measured from there, rather than
    // from the next pull, the block in which it is delivered does not depend on how far earlier
    // host blocks happened to pull ahead. At most kLeadIn samples are pulled ahead, so the offset
    // below is never negative; with the steady state of 32-frame blocks at 31,250 Hz it equals
    // deltaFrames.
    const int64_t delta = std::clamp<int64_t>(deltaFrames, 0, kMaxMidiDelta);
    const int64_t due = CeilSamples(position_ + step_ * static_cast<uint64_t>(delta)) - 1;
    const int64_t offset = std::max<int64_t>(0, due + kLeadIn - fill_);
    FsConvMidiEntry& entry = queue_[queueWrite_];
    entry.offset = static_cast<int32_t>(offset);
    entry.kind = 0;
    entry.message = (uint32_t{status} << 24) | (uint32_t{data1} << 16) | (uint32_t{data2} << 8);
    queueWrite_ = (queueWrite_ + 1) % kMidiQueueLength;
    ++queueCount_;
}

// A full queue makes room by handing over its oldest half early.
void CFsConverter::DeliverOldestHalf() {
    for (int32_t n = kMidiQueueLength / 2; n > 0 && queueCount_ > 0; --n) {
        const FsConvMidiEntry entry = queue_[queueRead_];
        queueRead_ = (queueRead_ + 1) % kMidiQueueLength;
        --queueCount_;
        if (listener_ && entry.kind == 0)
            listener_->OnMidiMessage(entry.message, entry.offset);
    }
}

// Hands over every event that falls within the block about to be pulled, or moves the time of the
// queued events one block on.
void CFsConverter::DeliverDueMidi() {
    while (queueCount_ > 0) {
        const FsConvMidiEntry entry = queue_[queueRead_];
        if (entry.offset > kInternalBlockSize - 1) {
            for (int32_t n = 0, i = queueRead_; n < queueCount_; ++n, i = (i + 1) % kMidiQueueLength)
                queue_[i].offset -= kInternalBlockSize;
            return;
        }
        queueRead_ = (queueRead_ + 1) % kMidiQueueLength;
        --queueCount_;
        if (listener_ && entry.kind == 0)
            listener_->OnMidiMessage(entry.message, 0);
    }
}

void CFsConverter::Pull() {
    for (int c = 0; c < kMaxChannels; ++c)
        writePointers_[c] = history_.get() + c * kHistoryLength + fill_;
    DeliverDueMidi();
    if (listener_) {
        listener_->OnProcessReplacing(writePointers_, writePointers_, kInternalBlockSize);
    } else {
        for (int c = 0; c < kMaxChannels; ++c)
            std::fill_n(writePointers_[c], kInternalBlockSize, 0.0f);
    }
    for (int c = 0; c < kMaxChannels; ++c) {
        if (!(channelFlags_[c] & 1u))
            continue;
        SoftClipSamples(history_.get() + c * kHistoryLength + fill_, kInternalBlockSize);
    }
    fill_ += kInternalBlockSize;
}

void CFsConverter::RunChunk(float** outputs, int32_t offset, int32_t frames, Mode mode) {
    const uint64_t end = position_ + step_ * static_cast<uint64_t>(frames);
    const int32_t needed = static_cast<int32_t>(CeilSamples(end) - 1);
    while (fill_ <= needed + kTaps)
        Pull();

    const bool produce = mode == Mode::kAccumulate || mode == Mode::kReplace;
    const bool replace = mode == Mode::kReplace || mode == Mode::kSkipReplace;

    const float* sources[kMaxChannels];
    float* targets[kMaxChannels];
    int active = 0;
    for (int c = 0; c < numChannels_; ++c) {
        if (!(channelFlags_[c] & 1u) || !outputs[c])
            continue;
        sources[active] = history_.get() + c * kHistoryLength;
        targets[active] = outputs[c] + offset;
        ++active;
    }

    if (produce && active > 0)
        interpolation_->run({filter_, sources, targets, active, position_, step_, frames, replace});

    if (replace) {
        for (int c = 0; c < numChannels_; ++c)
            if (!(channelFlags_[c] & 1u) && outputs[c])
                std::fill_n(outputs[c] + offset, frames, 0.0f);
    }

    // Drop the history before the new position; fill samples remain.
    position_ = end - (static_cast<uint64_t>(needed) << kFracBits);
    fill_ -= needed;
    if (needed > 0) {
        for (int c = 0; c < kMaxChannels; ++c) {
            if (!(channelFlags_[c] & 1u))
                continue;
            float* h = history_.get() + c * kHistoryLength;
            std::memmove(h, h + needed, static_cast<size_t>(fill_) * sizeof(float));
        }
    }
}

// Host blocks of any size are converted in chunks whose history fits into the channel buffers.
void CFsConverter::Run(float** outputs, int32_t frames, Mode mode) {
    if (frames <= 0 || !outputs)
        return;
    for (int32_t done = 0; done < frames;) {
        const int32_t chunk = std::min(frames - done, maxChunkFrames_);
        RunChunk(outputs, done, chunk, mode);
        done += chunk;
    }
}

void CFsConverter::HostBlock(float** outputs, int32_t frames, Conversion convert) {
    if (frames <= 0)
        return;
    if (frames > hostBlockSize_) {
        // A block larger than announced only updates the size: restarting the read position here
        // would jump the output and replay stale history.
        hostBlockSize_ = frames;
        if (listener_)
            listener_->OnSetHostBlockSize(frames);
    }
    if (listener_)
        listener_->OnBeginProcess();
    (this->*convert)(nullptr, outputs, frames);
    if (listener_)
        listener_->OnEndProcess();
}

void CFsConverter::Process(float** /*inputs*/, float** outputs, int32_t frames) {
    HostBlock(outputs, frames, &CFsConverter::ConvertAccumulating);
}

void CFsConverter::ProcessReplacing(float** /*inputs*/, float** outputs, int32_t frames) {
    HostBlock(outputs, frames, &CFsConverter::ConvertReplacing);
}

void CFsConverter::ConvertAccumulating(float** /*inputs*/, float** outputs, int32_t frames) {
    Run(outputs, frames, Mode::kAccumulate);
}

void CFsConverter::ConvertReplacing(float** /*inputs*/, float** outputs, int32_t frames) {
    Run(outputs, frames, Mode::kReplace);
}

// The skips advance exactly like the conversions (pulling, delivering MIDI, dropping history)
// without producing output; the replacing ones zero the outputs of switched-off channels.
void CFsConverter::SkipAccumulating(float** /*inputs*/, float** outputs, int32_t frames) {
    Run(outputs, frames, Mode::kSkip);
}

void CFsConverter::SkipAccumulatingAlt(float** inputs, float** outputs, int32_t frames) {
    SkipAccumulating(inputs, outputs, frames);
}

void CFsConverter::SkipReplacing(float** /*inputs*/, float** outputs, int32_t frames) {
    Run(outputs, frames, Mode::kSkipReplace);
}

void CFsConverter::SkipReplacingAlt(float** inputs, float** outputs, int32_t frames) {
    SkipReplacing(inputs, outputs, frames);
}
