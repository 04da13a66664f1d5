// Construction, sample rate, wave data and voice-lane reset of the tone generator.
#include "engine/ToneGenerator.h"

#include <algorithm>

#include "engine/ValueConversion.h"
#include "engine/WaveData.h"
#include "records/CombiRecord.h"
#include "records/GlobalRecord.h"

using namespace y5;

namespace {

constexpr int32_t kMgRandomSeed = 27953;
constexpr size_t kMaxPlayableSamples = 0x7FFF0000;
constexpr uint16_t kScaleRandomSeed = 22863;
constexpr float kStartSampleRate = 44100.0f; // until the host's rate is set
// Row numbers of mgSyncStep_, which GetMgSyncStep also takes as its first argument.
enum { kPitchMgSync, kVdfMgSync, kVdaMgSync };

} // namespace

CY5ToneGenerator::CY5ToneGenerator()
    : tables_(GetToneTables()), blocks_(new VoiceBlock[kVoiceBlockCount]), mix_(&CY5ToneGenerator::MixVoices) {
    ring_.read = ring_.write = ring_.count = 0;
    // 128 voices in blocks of four lanes give 32 active blocks. The count and the block number
    // must change together.
    voiceCount_ = kDefaultVoiceCount;
    activeBlocks_ = kDefaultVoiceCount / kVoiceLanes;
    activityCountdown_ = kActivityPeriod;
    // Until a sync rate is set, each MG moves one phase unit per control period, so a cycle of
    // 65536 takes 65536 periods.
    for (auto& mg : mgSyncStep_)
        std::fill(std::begin(mg), std::end(mg), 1);
    for (auto& channel : buses_)
        std::fill(std::begin(channel), std::end(channel), 0.0f);
    SetSampleRate(kStartSampleRate);
    // Data entry with nothing selected falls into the NRPN branch of ReceiveMidi, where only the
    // number limits 6 and 8 stop it; 127 fails both.
    for (int c = 0; c < kMidiChannels; ++c) {
        // The NRPN numbers have no reset value and keep theirs through InitChannel. A new engine
        // has none selected, so a data entry before any selection records nothing.
        channels_[c].nrpnLow = channels_[c].nrpnHigh = 127;
        InitChannel(c);
    }
}

CY5ToneGenerator::~CY5ToneGenerator() = default;

// Notes, pending starts and lanes refer to one another by voice number, so all three are reset
// together. Setting the same rate again also drops whatever is playing.
void CY5ToneGenerator::SetSampleRate(float rate) {
    // The negated comparison turns away NaN as well as zero and negative rates, leaving the
    // earlier rate and tables in place.
    if (!(rate > 0.0f))
        return;
    sampleRate_ = rate;
    rateTables_.Compute(rate);
    ResetNoteLists();
    ResetStartQueue();
    InitVoices();
}

// Both objects must outlive their use here. Timbre and Program dereference the performance without
// a null test, while a null global falls back to defaults.
void CY5ToneGenerator::AttachSoundData(const PerformanceCopy* performance, const GlobalRecord* global) {
    performance_ = performance;
    global_ = global;
}

int CY5ToneGenerator::LoadWaveData() {
    if (waveBuffer_)
        return 1;
    // The shared pointer keeps the samples alive for the raw waveBuffer_ and for the copies of it
    // in the lanes.
    waveData_ = AcquireWaveData();
    if (!waveData_)
        return 0;
    waveBuffer_ = waveData_->Samples();
    // Playing positions are 32-bit: samples beyond that range are never played.
    waveSampleCount_ = std::min<size_t>(waveData_->SampleCount(), kMaxPlayableSamples);
    return 1;
}

// Tries the wave data again while it is missing, so InitVoices is a control-path operation; the
// render resets lanes through InitVoiceLanes only.
void CY5ToneGenerator::InitVoices() {
    // This comes first because the lanes copy waveBuffer_. If loading fails they hold null until a
    // later InitVoices succeeds.
    LoadWaveData();
    InitVoiceLanes();
}

// Covers every block, not just the active ones, but leaves the note lists and the start queue
// alone.
void CY5ToneGenerator::InitVoiceLanes() {
    for (int b = 0; b < kVoiceBlockCount; ++b) {
        VoiceBlock& block = blocks_[b];
        block = VoiceBlock{};
        for (int l = 0; l < kVoiceLanes; ++l) {
            // Zero is a valid key and note number, so -1 stands for none.
            block.partner[l] = block.key[l] = block.note[l] = -1;
            block.pitchEg.state[l] = block.vdfEg.state[l] = block.vdaEg.state[l] = kEnvIdle;
            block.pitchMg.random[l] = block.vdfMg.random[l] = block.vdaMg.random[l] = kMgRandomSeed;
            block.ended[l] = -1;
            block.panPosition[l] = 0.5f;
            block.kernelSet[l] = &tables_.kernels[0];
            block.wave[l] = waveBuffer_;
            block.bus1[l] = &buses_[0][l];
            block.bus2[l] = &buses_[1][l];
            block.controlCountdown[l] = kControlPeriod;
        }
    }
    // Restarting the seed makes the random pitches of scale type 1 repeat the same sequence after
    // each reset.
    scaleSeed_ = kScaleRandomSeed;
    voiceActivityMask_ = 0;
}

// At 31,250 Hz, one cycle per second is a rate of 65536 / 31250 = 2.097, stored as trunc(1384.12)
// = 1384. Positive rates below 1/660 store 0, which stops the phase.
void CY5ToneGenerator::SetPitchMgSyncRate(int timbre, float rate) {
    if (timbre >= 0 && timbre < kToneTimbres)
        mgSyncStep_[kPitchMgSync][timbre] = TruncToInt(rate * static_cast<float>(kControlPeriod));
}

void CY5ToneGenerator::SetVdfMgSyncRate(int timbre, float rate) {
    if (timbre >= 0 && timbre < kToneTimbres)
        mgSyncStep_[kVdfMgSync][timbre] = TruncToInt(rate * static_cast<float>(kControlPeriod));
}

void CY5ToneGenerator::SetVdaMgSyncRate(int timbre, float rate) {
    if (timbre >= 0 && timbre < kToneTimbres)
        mgSyncStep_[kVdaMgSync][timbre] = TruncToInt(rate * static_cast<float>(kControlPeriod));
}

// Reads the lane bit, not the note lists, so an allocated voice that found no sample reports
// false.
bool CY5ToneGenerator::IsVoiceActive(int voice) const {
    if (voice < 0 || voice >= kMaxVoices)
        return false;
    return (blocks_[BlockOf(voice)].laneMask >> LaneOf(voice)) & 1u;
}

int CY5ToneGenerator::GetActiveVoices(int* voices, int capacity) const {
    int n = 0;
    // When the capacity is too small, the newest notes are the ones left out.
    for (int32_t i = activeNotes_.head; i != kNoLink && n < capacity; i = entries_[i].next)
        voices[n++] = entries_[i].voice;
    return n;
}

int64_t CY5ToneGenerator::GetPendingCountdown(int voice) const {
    // The range test must come first, since it guards the array lookup after it.
    if (voice < 0 || voice >= kMaxVoices || pendingOfVoice_[voice] == kNoLink)
        return -1;
    return static_cast<int64_t>(pending_[pendingOfVoice_[voice]].countdown);
}

const TimbreRecord& CY5ToneGenerator::Timbre(int timbre) const {
    return performance_->Timbre(timbre);
}

const ProgramRecord& CY5ToneGenerator::Program(int timbre) const {
    return performance_->Program(timbre);
}

int CY5ToneGenerator::TimbreChannel(int timbre) const {
    return Timbre(timbre).Get(TimbreRecord::kMidiChannel);
}

// Before the global settings are attached every message kind is received.
uint8_t CY5ToneGenerator::ReceiveFilters() const {
    constexpr uint8_t kAllFilters = 7;
    return global_ ? global_->Get(GlobalRecord::kFilterFlags) : kAllFilters;
}

int CY5ToneGenerator::FindDrumKey(int timbre, int key) const {
    const ProgramRecord& program = Program(timbre);
    int k = key + Timbre(timbre).Get(TimbreRecord::kTranspose) +
            (global_ ? global_->Get(GlobalRecord::kKeyTranspose) : 0) + 12 * program.Get(ProgramRecord::kOsc1Octave);
    if (k < 0 || k >= kMidiKeys)
        return -1;
    for (; k < kMidiKeys; ++k) {
        if (program.DrumKit().Key(k).HasSound())
            return k;
    }
    return -1;
}
