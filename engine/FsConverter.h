// The converter between the synth's fixed rate and block (31,250 Hz, 32 samples) and whatever rate
// and block size the host uses. It pulls 32-sample blocks from its listener whenever its history
// runs short, soft-clips each new sample, and interpolates host-rate output with a 16-phase, 24-tap
// windowed-sinc table, blending linearly between neighbouring phases. Host MIDI events are queued
// with their time converted to internal samples and handed to the listener just before the
// 32-sample block in which they fall due. Up to 16 mono channels, each of which can be switched off.
//
// Everything is allocated at construction; the audio thread allocates nothing here.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

constexpr int32_t kInternalSampleRate = 31250;
constexpr int32_t kInternalBlockSize = 32;

// One short MIDI message of the host's event list, at its frame in the host block.
struct TimedMidiEvent {
    int32_t deltaFrames; // host frames from the start of the coming host block
    uint8_t status;
    uint8_t data1; // the data bytes a message does not use are passed on as the host sent them
    uint8_t data2;
};

// The converter's client. The converter calls it on the audio thread only.
class CFsConvListener {
public:
    virtual void OnProcess(float** inputs, float** outputs, int32_t frames) = 0; // never called by the converter
    // Render frames internal samples into outputs (the converter passes its 16 write pointers as
    // both inputs and outputs, and 32 frames).
    virtual void OnProcessReplacing(float** inputs, float** outputs, int32_t frames) = 0;
    // The host's events as they came; never called by the converter.
    virtual int32_t OnProcessEvents(std::span<const TimedMidiEvent> events) = 0;
    virtual void OnSetSampleRate(float rate) = 0;           // always 31,250
    virtual void OnSetBlockSize(int32_t frames) = 0;        // always 32
    // One short message packed as status << 24 | data1 << 16 | data2 << 8.
    virtual void OnMidiMessage(uint32_t message, int32_t offset) = 0;
    virtual void OnBeginProcess() = 0;                   // before each host block
    virtual void OnEndProcess() {}                       // after each host block
    virtual void OnSetHostBlockSize(int32_t frames) = 0; // the largest host block seen, at least 32

protected:
    ~CFsConvListener() = default;
};

// One queued host MIDI event.
struct FsConvMidiEntry {
    int32_t offset;   // internal samples from the start of the next pulled block
    uint32_t kind;    // 0 = short message
    uint32_t message; // status << 24 | data1 << 16 | data2 << 8
};

class CFsConverter {
public:
    static constexpr int kMaxChannels = 16;
    static constexpr int kTaps = 24;
    static constexpr int kPhases = 16;
    static constexpr int32_t kHistoryLength = 46496; // samples per channel
    static constexpr int32_t kLeadIn = 56;           // history samples after a reset or a rate change
    static constexpr int32_t kMidiQueueLength = 1024;
    static constexpr float kClipThreshold = 0.4226497411727905f; // 1 - 1/sqrt(3)
    static constexpr float kClipGain = 1.2383127510547638f;      // small-signal gain of the clipper

    explicit CFsConverter(CFsConvListener* listener);
    virtual ~CFsConverter();

    CFsConverter(const CFsConverter&) = delete;
    CFsConverter& operator=(const CFsConverter&) = delete;

    // Host calls. Inputs are never read (the instrument has no audio inputs).
    virtual void Process(float** inputs, float** outputs, int32_t frames);          // adds into outputs
    virtual void ProcessReplacing(float** inputs, float** outputs, int32_t frames); // stores into outputs
    // Queues the events in order (as QueueMidiEvent); returns 1.
    virtual int32_t ProcessEvents(std::span<const TimedMidiEvent> events);
    // Rates outside 1 kHz..1 MHz are clamped to it; a rate that is not a positive number is ignored.
    virtual void SetSampleRate(float rate);
    virtual void SetBlockSize(int32_t frames);
    virtual float GetSampleRate() { return hostRate_; }
    virtual int32_t GetBlockSize() { return hostBlockSize_; }

    virtual void ConvertAccumulating(float** inputs, float** outputs, int32_t frames);
    virtual void SkipAccumulating(float** inputs, float** outputs, int32_t frames);
    virtual void SkipAccumulatingAlt(float** inputs, float** outputs, int32_t frames);
    virtual void ConvertReplacing(float** inputs, float** outputs, int32_t frames);
    virtual void SkipReplacing(float** inputs, float** outputs, int32_t frames);
    virtual void SkipReplacingAlt(float** inputs, float** outputs, int32_t frames);

    // Restarts the read position with 56 samples of silent lead-in (start-up and host resume).
    void Reset();
    void SetNumChannels(int32_t n); // at most 16; channels n..15 are switched off
    // Switching a channel on clears the history it kept while off, so that no stale audio is heard;
    // the block being pulled when the client switches it on is kept.
    void EnableChannel(int32_t channel, bool on);
    int32_t IsChannelEnabled(int32_t channel) const;
    int32_t GetNumChannels() const { return numChannels_; }

    // Queues one short message at deltaFrames host frames into the coming host block.
    void QueueMidiEvent(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2);

    // The soft clipper: gain 1.2383 up to |x| = 0.4226, reaching +-1 with zero slope at |x| = 1
    // and holding +-1 beyond, so that loud input never folds back or changes sign.
    static float SoftClip(float x);
    // SoftClip on each of count samples (a multiple of 4), four at a time, to the same bits.
    static void SoftClipSamples(float* samples, int count);

    // Row r (0..16, phase r/16) of the interpolation table; row 16 is row 0 moved by one tap.
    const float* FilterRow(int r) const { return filter_[r]; }
    static void DesignFilter(float table[kPhases + 1][kTaps]);

    // The interpolation of a run of host frames for the channels that sound: one form per
    // instruction set, each giving the bits of the SSE2 form. The widest form the processor runs
    // is chosen at construction; tests pick each in turn.
    struct Interpolation {
        const float (*filter)[kTaps];
        const float* const* sources; // each channel's history
        float* const* targets;       // each channel's output at the run's first frame
        int count;                   // channels
        uint64_t position, step;     // the first frame's read position and the step, 32.32
        int32_t frames;
        bool replace;
    };
    struct InterpolationForm {
        const char* name;
        void (*run)(const Interpolation& job);
    };
    static const InterpolationForm kSse2Interpolation;
    static const InterpolationForm kAvx2Interpolation; // only where the processor has AVX2
    static bool ProcessorHasAvx2();
    void UseInterpolation(const InterpolationForm& form) { interpolation_ = &form; }

private:
    enum class Mode { kAccumulate, kReplace, kSkip, kSkipReplace };
    using Conversion = void (CFsConverter::*)(float** inputs, float** outputs, int32_t frames);

    void HostBlock(float** outputs, int32_t frames, Conversion convert);

    void Run(float** outputs, int32_t frames, Mode mode);
    void RunChunk(float** outputs, int32_t offset, int32_t frames, Mode mode);
    void Pull();
    void DeliverDueMidi();
    void DeliverOldestHalf();
    void Restart();
    void ApplyRate(float rate);

    CFsConvListener* listener_;
    int32_t numChannels_ = kMaxChannels;

    // Read position and step in 32.32 fixed point. Whole host blocks advance the position by
    // exact integer steps, so the output does not depend on how the host divides time into blocks.
    uint64_t position_ = 0;      // in (0, 1] between calls
    uint64_t step_ = 0;          // 31,250 / host rate
    int32_t maxChunkFrames_ = 0; // host frames whose history fits into one channel's buffer
    float hostRate_ = 44100.0f;
    int32_t hostBlockSize_ = kInternalBlockSize;
    int32_t fill_ = kLeadIn; // valid history samples per channel

    float filter_[kPhases + 1][kTaps];
    const InterpolationForm* interpolation_ = ProcessorHasAvx2() ? &kAvx2Interpolation : &kSse2Interpolation;
    // kMaxChannels * kHistoryLength, zeroed by calloc: a host's block size reaches only the
    // first part of each channel's history, and the pages after it, never written, take no
    // memory.
    struct FreeHistory {
        void operator()(float* p) const { std::free(p); }
    };
    std::unique_ptr<float[], FreeHistory> history_;
    float* writePointers_[kMaxChannels];
    uint8_t channelFlags_[kMaxChannels]; // bit 0: enabled

    std::unique_ptr<FsConvMidiEntry[]> queue_;
    int32_t queueRead_ = 0;
    int32_t queueWrite_ = 0;
    int32_t queueCount_ = 0;
};
