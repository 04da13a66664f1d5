// The render frame of the tone generator: per block the voice-count check and activity rebuild,
// the event drain, then per sample the control update, the pending starts and the mix of the
// active blocks into the 36 bus channels.
#include "engine/ToneGenerator.h"

#include <algorithm>

#include "engine/VoiceMix.h"
#include "records/CombiRecord.h"
#include "records/GlobalRecord.h"

using namespace y5;

void CY5ToneGenerator::RenderBlock(void* reserved, float** outputs, int frames) {
    if (frames <= 0)
        return;
    DenormalGuard denormals;
    // The stored count is taken before the first block's events, so a note that starts then is
    // never stopped by the switch from the start count.
    if (!voiceCountTaken_)
        ApplyVoiceCount();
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
        for (int c = 0; c < kBusChannels; ++c)
            outputs[c][i] = (buses_[c][0] + buses_[c][1]) + (buses_[c][2] + buses_[c][3]);
    }
    CountOffQuietSamples();
}

// The stored voice count comes from preferences and chunks unchecked; it is held to 8..256 here,
// where it sizes the pools, so that no value can overrun them or leave allocation with nothing.
// A later change stops every voice at once. It runs inside the render, so the lanes are reset
// without trying to load the wave data.
void CY5ToneGenerator::ApplyVoiceCount() {
    if (!global_)
        return;
    voiceCountTaken_ = true;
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

void CY5ToneGenerator::MixVoices(int activeBlocks, VoiceBlock* blocks) {
    for (auto& channel : buses_)
        std::fill(std::begin(channel), std::end(channel), 0.0f);
    MixBlocks(blocks, activeBlocks);
}
