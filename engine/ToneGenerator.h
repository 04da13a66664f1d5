// The tone generator: the voice engine the host object embeds. It runs at the fixed internal rate
// of 31,250 Hz in 32-sample blocks, takes MIDI through an event ring drained at each block,
// allocates voices from a fixed pool of 256 lanes for the nine timbres of the performance copy
// (timbre 8 is the browser's audition slot) and mixes them into four buses per timbre.
//
// Threads: everything runs under the host lock. The render path (RenderBlock and what it calls)
// allocates nothing and reads no file. The wave data file is read only on control paths:
// construction, SetSampleRate, Reset (host resume) and InitVoices called from outside the render.
// A voice-count change inside the render resets the voices without trying to load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/NoteLists.h"
#include "engine/ToneGenEvents.h"
#include "engine/ToneTables.h"
#include "engine/VoiceBlock.h"

struct PerformanceCopy;
struct GlobalRecord;
struct ProgramRecord;
struct TimbreRecord;
struct DrumKeyRecord;

namespace y5 {
class WaveData;
struct VoiceControls;
struct MixForm;

inline constexpr int kToneTimbres = 9;                // timbres 0..7 and the audition slot 8
inline constexpr int kBusChannels = 4 * kToneTimbres; // A, B, C, D of each timbre
inline constexpr int kDefaultVoiceCount = 128;
inline constexpr int kMinVoiceCount = 8;
inline constexpr int kActivityPeriod = 3125;     // samples between voice-activity rebuilds
inline constexpr int kControlPeriod = 660;       // samples between control updates of a voice
inline constexpr int kVoiceStartDelay = 32;      // samples from a note event to its voice start
inline constexpr int kMixRows = 32;              // samples of bus rows the render fills before storing them
inline constexpr double kOsc2DelayScale = 41.25; // samples per oscillator 2 delay unit

// The voice count as the engine takes it: the stored value may come from preferences or a chunk,
// so it is held to 8..256 before it sizes anything.
constexpr int ClampVoiceCount(int count) {
    return count < kMinVoiceCount ? kMinVoiceCount : (count > kMaxVoices ? kMaxVoices : count);
}
} // namespace y5

class CY5ToneGenerator {
public:
    CY5ToneGenerator();
    ~CY5ToneGenerator();
    CY5ToneGenerator(const CY5ToneGenerator&) = delete;
    CY5ToneGenerator& operator=(const CY5ToneGenerator&) = delete;

    // Preparation.
    void SetSampleRate(float rate); // ignored unless rate > 0
    void AttachSoundData(const PerformanceCopy* performance, const GlobalRecord* global);
    int LoadWaveData(); // 1 when the wave data is (or already was) loaded
    void InitVoices();
    // Tempo-synchronised MG speed of timbre 0..8: rate is the phase step per sample, stored as
    // trunc(rate * 660), the step per control period (65536 = one cycle).
    void SetPitchMgSyncRate(int timbre, float rate);
    void SetVdfMgSyncRate(int timbre, float rate);
    void SetVdaMgSyncRate(int timbre, float rate);

    // MIDI input and channel messages.
    void ReceiveMidi(uint8_t status, uint8_t data1, uint8_t data2, uint64_t time);
    void DrainEvents();
    void AllNotesOff(int channel);
    void AllSoundOff(int channel);
    void ResetAllControllers(int channel);
    void InitChannel(int channel);
    void ResetAllChannels();
    void Reset();

    // Notes and voice allocation.
    void NoteOn(int channel, int key, int velocity);
    void NoteOff(int channel, int key);
    void UpdateHeldKeys(int channel, int key, int velocity);
    void QueueNote(int timbre, int key, int velocity, int group);
    NoteEntry* AllocateNote();
    void QueueVoiceStart(NoteEntry* entry);
    void RunPendingStarts();
    int DampVoice(int voice);
    int FreeVoice(int voice);
    int DampTimbreKey(int timbre, int key);
    int DampExclusiveGroup(int timbre, int group);
    void ReleaseTimbreKey(int timbre, int key);
    void ReleaseDamperHeld(int channel);
    void ClearDamperHolds(int channel);
    void DampChannel(int channel);
    void DampTimbre(int timbre);
    void ResetNoteLists();
    void ResetStartQueue();

    // Voices and rendering.
    void StartVoice(PendingStart* start);
    // Select the sample of a started voice (its lane's records set) and its playback, pan and
    // buses; without a sample the lane stays silent and inactive.
    void SetupMultisample(int voice, int bank, int number, int note, int fine, int transpose, int panController);
    void SetupDrumSample(int voice, int note, int fine, int panController);
    void ReleaseVoice(int voice);
    // outputs: 36 channels, 4t + 0..3 = A, B, C, D of timbre t; frames samples are stored.
    void RenderBlock(void* reserved, float** outputs, int frames);

    // State read by the host and the tests.
    uint32_t GetVoiceActivityMask() const { return voiceActivityMask_; }
    int GetVoiceCount() const { return voiceCount_; }
    float GetSampleRate() const { return sampleRate_; }
    const y5::RateTables& GetRateTables() const { return rateTables_; }
    const MidiChannelState& GetChannelState(int channel) const { return channels_[channel & 15]; }
    int GetQueuedEventCount() const { return ring_.count; }
    const NoteEntry& GetNoteEntry(int voice) const { return entries_[voice]; }
    int GetActiveNoteCount() const { return activeNotes_.count; }
    // Voices of the active notes, oldest first; returns how many were written.
    int GetActiveVoices(int* voices, int capacity) const;
    // Samples until the voice starts, or -1 when it has no pending start.
    int64_t GetPendingCountdown(int voice) const;
    int32_t GetMgSyncStep(int mg, int timbre) const { return mgSyncStep_[mg][timbre]; }
    VoiceBlock* GetVoiceBlocks() { return blocks_.get(); }
    const VoiceBlock* GetVoiceBlocks() const { return blocks_.get(); }
    bool IsVoiceActive(int voice) const;
    const int16_t* GetWaveData() const { return waveBuffer_; }

private:
    // Record access into the attached performance copy.
    const TimbreRecord& Timbre(int timbre) const;
    const ProgramRecord& Program(int timbre) const;
    int TimbreChannel(int timbre) const;
    // The drum key a note of the timbre plays: from key + transposes upwards the first key with a
    // sound; -1 when the shifted key is outside 0..127 or no key up to 127 has a sound.
    int FindDrumKey(int timbre, int key) const;
    bool DamperDown(int channel) const { return channels_[channel & 15].damper >= 64; }
    uint8_t ReceiveFilters() const;

    // Voice start, control update and sample placement.
    y5::VoiceControls ReadControls(const TimbreRecord& timbre, const ProgramRecord& program, int key) const;
    int32_t MasterTune() const;
    int ScaleOffset(int key); // steps the random-pitch generator for scale type 1
    int OldestVoiceOf(int timbre) const;
    bool SampleFits(uint32_t start, uint32_t loopStart, bool loop, uint32_t end) const;
    void PlaceSample(VoiceBlock& b, int lane, uint32_t start, uint32_t loopStart, bool loop, uint32_t end);
    void SetPan(VoiceBlock& b, int lane, int panValue, int panController);
    void SetBuses(VoiceBlock& b, int lane, int pair);
    void ActivateLane(VoiceBlock& b, int lane);
    void SilenceLane(VoiceBlock& b, int lane);
    void UpdateLane(VoiceBlock& b, int lane, int voice);
    void UpdateVdaEnvelope(VoiceBlock& b, int lane, int voice);
    void EndLane(VoiceBlock& b, int lane);

    // The render, block by block over runs of samples (see VoiceRender.cpp).
    void RenderRows(int from, int to, bool step);
    void RenderGroup(VoiceBlock** group, int count, int from, int to, bool step);
    int StepBlock(VoiceBlock& b, int sample);
    void UpdateDueLanes(VoiceBlock& b, uint32_t due, int sample);
    int SamplesToNextStart() const;
    void CountOffPendingStarts(int samples);
    void ApplyDeferredFrees();
    void ClearBusRows(uint32_t pairs, int rows);

    void ApplyEvent(const ToneGenEvent& event);
    void InitVoiceLanes();
    void ApplyVoiceCount();
    void RebuildActivityMask();
    void CancelPendingStart(int voice);
    bool HoldKeepsNote(int timbre, int key) const;
    void MoveToFree(int32_t entry, int32_t prev);
    template <class FreeMatch, class ActiveMatch> int DampEntries(FreeMatch freeMatch, ActiveMatch activeMatch);

    // Tables.
    float sampleRate_ = 0.0f;
    y5::RateTables rateTables_;
    const y5::ToneTables& tables_;

    // Sound data (not owned).
    const PerformanceCopy* performance_ = nullptr;
    const GlobalRecord* global_ = nullptr;
    std::shared_ptr<const y5::WaveData> waveData_;
    const int16_t* waveBuffer_ = nullptr;
    size_t waveSampleCount_ = 0; // samples loaded (the buffer holds padding after them)

    // MIDI.
    MidiEventRing ring_;
    MidiChannelState channels_[y5::kMidiChannels];

    // Notes.
    int voiceCount_ = y5::kDefaultVoiceCount;
    bool voiceCountTaken_ = false; // the stored count was read (at the first render block)
    int activeBlocks_ = y5::kDefaultVoiceCount / y5::kVoiceLanes;
    NoteEntry entries_[y5::kMaxVoices];
    y5::IndexList activeNotes_;
    y5::IndexList freeNotes_;
    HeldKeyEntry heldKeys_[y5::kMaxVoices];
    y5::IndexList heldKeyList_;
    y5::IndexList heldKeyFree_;
    PendingStart pending_[y5::kMaxVoices];
    y5::IndexList pendingList_;
    y5::IndexList pendingFree_;
    int32_t pendingOfVoice_[y5::kMaxVoices]; // node of the voice's pending start, or kNoLink

    // Voices.
    std::unique_ptr<VoiceBlock[]> blocks_;
    const y5::MixForm& mix_;
    // The bus accumulators of up to kMixRows samples, channel 4t + 0..3 = A, B, C, D of timbre t,
    // each sample's row kept as four partial sums: lane l of every block adds into column l, so
    // the lanes of a block never wait on one another's additions. The render stores the sum of
    // the four.
    alignas(16) float buses_[y5::kBusChannels][y5::kMixRows][y5::kVoiceLanes];
    uint32_t voiceActivityMask_ = 0;
    int64_t activityCountdown_ = y5::kActivityPeriod;
    // Voices freed by their control update while the blocks are rendered one after another: their
    // lanes are damped at once, but the note lists take them in the order of a sample-by-sample
    // render (by sample, then voice) when the run of samples is over.
    struct DeferredFree {
        int32_t sample;
        int32_t voice;
    };
    bool deferFrees_ = false;
    int stepSample_ = 0; // the sample of the control step under way, while frees are deferred
    int deferredFreeCount_ = 0;
    DeferredFree deferredFrees_[y5::kMaxVoices];
    uint16_t scaleSeed_ = 0;
    int32_t mgSyncStep_[3][y5::kToneTimbres]; // pitch, VDF, VDA MG
};
