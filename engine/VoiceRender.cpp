// The render frame of the tone generator: per block the voice-count check and activity rebuild,
// the event drain, then per sample the control update, the pending starts and the mix.
//
// Voice start (sample lookup, tuning, envelopes, MGs, filter), release, the control-rate update
// and the voice mix are not built yet: StartVoice fills a lane's identity and marks it sounding,
// ReleaseVoice moves its envelopes to their release, UpdateVoices does nothing and MixVoices
// clears the buses, so every block renders silence.
#include "engine/ToneGenerator.h"

#include "params/GlobalRecord.h"
#include "plugin/records/CombiRecord.h"

using namespace y5;

void CY5ToneGenerator::RenderBlock(void* reserved, float** outputs, int frames) {
    if (frames <= 0)
        return;
    activityCountdown_ -= frames;
    if (activityCountdown_ <= 0) {
        ApplyVoiceCount();
        RebuildActivityMask();
        activityCountdown_ = kActivityPeriod;
    }
    DrainEvents();
    for (int i = 0; i < frames; ++i) {
        UpdateVoices();
        RunPendingStarts();
        (this->*mix_)(activeBlocks_, blocks_.get());
        for (int t = 0; t < kToneTimbres; ++t) {
            outputs[4 * t][i] = busA_[t];
            outputs[4 * t + 1][i] = busB_[t];
            outputs[4 * t + 2][i] = busC_[t];
            outputs[4 * t + 3][i] = busD_[t];
        }
    }
}

// The stored voice count comes from preferences and chunks unchecked; it is held to 8..256 here,
// where it sizes the pools, so that no value can overrun them or leave allocation with nothing.
// The change stops every voice at once. It runs inside the render, so the lanes are reset
// without trying to load the wave data.
void CY5ToneGenerator::ApplyVoiceCount() {
    if (!global_)
        return;
    const int count = ClampVoiceCount(global_->Get(GlobalRecord::kMaxVoices));
    if (count == voiceCount_)
        return;
    voiceCount_ = count;
    activeBlocks_ = (count + kVoiceLanes - 1) / kVoiceLanes;
    ResetNoteLists();
    ResetStartQueue();
    InitVoiceLanes();
}

void CY5ToneGenerator::RebuildActivityMask() {
    uint32_t mask = 0;
    for (int b = 0; b < activeBlocks_; ++b) {
        const VoiceBlock& block = blocks_[b];
        for (int l = 0; l < kVoiceLanes; ++l) {
            if ((block.laneMask >> l) & 1u)
                mask |= 1u << (2 * block.timbre[l] + block.busPair[l]);
        }
    }
    voiceActivityMask_ = mask;
}

void CY5ToneGenerator::StartVoice(PendingStart* start) {
    const NoteEntry& e = entries_[start->entry];
    if (!performance_ || e.timbre < 0 || e.timbre >= kToneTimbres)
        return;
    VoiceBlock& b = blocks_[BlockOf(e.voice)];
    const int l = LaneOf(e.voice);
    const ProgramRecord& program = Program(e.timbre);
    const bool drum = program.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
    b.timbreRecord[l] = Timbre(e.timbre).bytes;
    b.programRecord[l] = program.bytes;
    b.oscParams[l] = program.Osc(drum ? 0 : e.oscillator).bytes;
    b.wave[l] = waveBuffer_;
    b.timbre[l] = e.timbre;
    b.oscillator[l] = static_cast<int32_t>(e.oscillator);
    b.partner[l] = e.partner;
    b.key[l] = e.key;
    b.note[l] = e.key;
    b.velocity[l] = e.velocity;
    b.pitchEg.state[l] = b.vdfEg.state[l] = b.vdaEg.state[l] = kEnvAttack;
    b.bus1[l] = &busA_[e.timbre];
    b.bus2[l] = &busB_[e.timbre];
    b.busPair[l] = 0;
    b.pitchUpdate[l] = 1;
    b.endCounter[l] = 0;
    b.controlCountdown[l] = 0;
    b.laneMask |= 1u << l;
    voiceActivityMask_ |= 1u << (2 * e.timbre);
}

void CY5ToneGenerator::ReleaseVoice(int voice) {
    if (voice < 0 || voice >= kMaxVoices)
        return;
    CancelPendingStart(voice);
    VoiceBlock& b = blocks_[BlockOf(voice)];
    const int l = LaneOf(voice);
    if (b.vdaEg.state[l] == kEnvIdle)
        return;
    b.pitchEg.state[l] = b.vdfEg.state[l] = b.vdaEg.state[l] = kEnvRelease;
}

void CY5ToneGenerator::UpdateVoices() {}

void CY5ToneGenerator::MixVoices(int activeBlocks, VoiceBlock* blocks) {
    for (int t = 0; t < kToneTimbres; ++t)
        busA_[t] = busB_[t] = busC_[t] = busD_[t] = 0.0f;
}
