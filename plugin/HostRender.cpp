// The render: each block of the nine buses through their insert sections and sends into the
// master section, then buses and master returns onto the output pairs with per-sample fades,
// master volume and output gain ramped over the block, and the converter told which output
// pairs carry sound.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/fx/FxBlockOps.h"
#include "engine/fx/Y5fx.h"
#include "plugin/Y5Host.h"

namespace {

using y5::block::ForFrames;
using y5::block::Load;
using y5::block::Splat;
using y5::block::Store;
using y5::block::ZeroBelow;

// Fades of a bus and of the master returns, per sample: from silence a fade-in reaches full gain
// in 31 samples (it starts at 0.001), from full gain a fade-out reaches 0 in 52 samples.
constexpr float kFadeUp = 1.2505655f;
constexpr float kFadeDown = 0.7996382f;
constexpr float kFadeStart = 0.001f;
constexpr float kFadeFloor = 0.00001f;
constexpr float kSendScale = 0.01010101f; // send levels are 0..99
constexpr float kLevelScale = 99.0f;      // return levels and master volume are 0..99
constexpr float kFlushBelow = 0.00001f;   // output samples of smaller magnitude are written as 0

// A change waiting for the render to fade out (FadeOutBuses) takes a render that has rendered
// nothing for longer than the longest host block as gone, and holds up its thread (the editor's,
// or the plug-in host's) for a quarter of a second at most.
using FadeClock = std::chrono::steady_clock;
constexpr auto kRenderGone = std::chrono::milliseconds(100);
constexpr auto kFadeWaitLimit = std::chrono::milliseconds(250);
constexpr auto kFadePoll = std::chrono::microseconds(500);

int64_t FadeClockNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(FadeClock::now().time_since_epoch()).count();
}

// Runs a fade over frames samples from gain, writing the gain of each sample into ramp; returns
// the last one.
float RunFade(float gain, bool silenced, float* ramp, int32_t frames) {
    // A fade that has ended stays where it is: full gain goes up to 1.25 and back to 1, 0 stays 0.
    if ((!silenced && gain == 1.0f) || (silenced && std::bit_cast<uint32_t>(gain) == 0)) {
        y5::block::Fill(ramp, frames, gain);
        return gain;
    }
    const float factor = silenced ? kFadeDown : kFadeUp;
    if (!silenced)
        gain = std::max(gain, kFadeStart);
    for (int32_t i = 0; i < frames; ++i) {
        gain *= factor;
        if (gain < kFadeFloor)
            gain = 0.0f;
        else if (gain > 1.0f)
            gain = 1.0f;
        ramp[i] = gain;
    }
    return gain;
}

// target += source x ramp x scale, sample by sample.
void AddFaded(float* target, const float* source, const float* ramp, float scale, int32_t frames) {
    ForFrames(frames, [&](auto w, int32_t i) {
        Store(w, target + i, Load(w, target + i) + Load(w, source + i) * (Load(w, ramp + i) * Splat(w, scale)));
    });
}

} // namespace

// The host lock is held for the whole call: every block of it sees the live state as a whole.
void CY5Host::ProcessReplacing(float** /*inputs*/, float** outputs, int32_t frames) {
    y5::AudioThreadScope audioThread;
    const y5::LivePerformance::RenderScope live(live_);
    Render(live, outputs, frames, true);
}

void CY5Host::Process(float** /*inputs*/, float** outputs, int32_t frames) {
    y5::AudioThreadScope audioThread;
    const y5::LivePerformance::RenderScope live(live_);
    Render(live, outputs, frames, false);
}

// The converter always asks for 32 frames; a direct caller's longer block is rendered in pieces
// the bus buffers and the effect sections can take, each a complete block of its own.
void CY5Host::Render(const y5::LivePerformance::RenderScope& live, float** outputs, int32_t frames, bool replace) {
    if (!outputs || frames <= 0)
        return;
    const int32_t channels = 2 * outputPairCount_ + 2;
    if (!busMemory_) { // no block size yet: nothing to render into
        if (replace)
            for (int32_t c = 0; c < channels; ++c)
                if (outputs[c])
                    std::fill_n(outputs[c], frames, 0.0f);
        return;
    }
    const auto piece = static_cast<int32_t>(std::min<int64_t>(kRenderFrames, blockSize_));
    float* shifted[kMaxOutputChannels] = {};
    for (int32_t done = 0; done < frames; done += piece) {
        for (int32_t c = 0; c < channels; ++c)
            shifted[c] = outputs[c] ? outputs[c] + done : nullptr;
        RenderBlock(live, shifted, std::min(piece, frames - done), replace);
    }
}

void CY5Host::RenderBlock(const y5::LivePerformance::RenderScope& live, float* const* outputs, int32_t frames,
                          bool replace) {
    {
        // What changes the instrument's state (loads and learns by MIDI, the controller map, host
        // automation, the demo song through the current timbre, tempo-synchronised rates from the
        // edit buffers) waits while another thread holds the state lock: the block never does.
        const y5::TryGuardScope state(stateGuard_);
        if (state.Held()) {
            ApplyQueuedParameters();
            ProcessQueuedMidi();
            ProcessDemoSong(frames);
            SetTempo(OwnerTempo());
        }
    }

    for (float* input : masterInputs_)
        std::fill_n(input, frames, 0.0f);
    toneGenerator_.RenderBlock(nullptr, busInputs_, frames);

    const int32_t pairs = outputPairCount_ + 1;
    for (int32_t c = 0; c < 2 * pairs; ++c)
        std::fill_n(outputMix_[c], frames, 0.0f);
    bool pairMarked[kMaxOutputPairs + 1] = {};
    const bool fadedOut = MixBuses(live, frames, pairMarked);
    WriteOutputs(outputs, frames, replace);

    // For a change that waits for the fade (FadeOutBuses). Count and flags are sequentially
    // consistent: a block that starts after the count a waiter read sees the flags it set before.
    const uint64_t block = renderedBlocks_.fetch_add(1) + 1;
    if (fadedOut)
        fadedOutBlock_.store(block);
    lastBlockTime_.store(FadeClockNow());
    renderThread_.store(pthread_self());

    // The converter interpolates only the pairs on which something sounds.
    if (owner_) {
        for (int32_t pair = 0; pair < pairs; ++pair) {
            owner_->EnableOutputChannel(2 * pair, pairMarked[pair]);
            owner_->EnableOutputChannel(2 * pair + 1, pairMarked[pair]);
        }
    }
}

bool CY5Host::MixBuses(const y5::LivePerformance::RenderScope& scope, int32_t frames, bool* pairMarked) {
    using T = TimbreRecord;
    const PerformanceCopy& live = scope.Copy();
    const int32_t pairs = outputPairCount_ + 1;
    const uint16_t fadeFlags = loadFadeFlags_.load();
    const uint16_t enabled = timbreEnableMask_.load(std::memory_order_relaxed);
    const bool insertsOff = globals_.Get(GlobalRecord::kInsertFxDisable) != 0;
    const bool masterOff = globals_.Get(GlobalRecord::kMasterFxDisable) != 0;
    // Output pair 1..n+1 addressed by a routing byte; 0 and pairs beyond the declared ones are none.
    auto pairOf = [pairs](int32_t routing) { return routing >= 1 && routing <= pairs ? routing - 1 : -1; };
    auto mark = [&](int32_t routing) {
        if (const int32_t p = pairOf(routing); p >= 0)
            pairMarked[p] = true;
    };

    // Pairs a sounding voice is routed to (bit 2t: bus t's pair A/B, bit 2t + 1: its pair C/D).
    const uint32_t voices = toneGenerator_.GetVoiceActivityMask();
    for (int32_t t = 0; t < y5::kToneTimbres; ++t) {
        if ((voices >> (2 * t)) & 1u)
            mark(live.Timbre(t).Get(T::kOutputAB));
        if ((voices >> (2 * t + 1)) & 1u)
            mark(live.Timbre(t).Get(T::kOutputCD));
    }

    // Each bus through its insert section, then its sends into the master inputs. A switched-off
    // bus is skipped and keeps its fade gain.
    float busRamp[y5::kToneTimbres][kRenderFrames];
    bool busOn[y5::kToneTimbres] = {};
    bool drumBus[y5::kToneTimbres] = {};
    for (int32_t t = 0; t < y5::kToneTimbres; ++t) {
        const TimbreRecord& timbre = live.Timbre(t);
        busOn[t] = timbre.Get(T::kTimbreOff) == 0;
        if (!busOn[t])
            continue;
        float* const* busOut = &busOutputs_[4 * t];
        CY5fx& section = scope.Section(t + 1);
        section.Process(&busInputs_[4 * t], busOut, frames, timbre.Get(T::kIfxSwitch) != 0 && !insertsOff);
        if (section.IsUnitActive(0))
            mark(timbre.Get(T::kOutputAB));
        if (section.IsUnitActive(1))
            mark(timbre.Get(T::kOutputCD));

        const bool silenced = (fadeFlags & (y5::kLoadFadeAllBuses | (1u << t))) || !(enabled & (1u << t));
        busFadeGains_[t] = RunFade(busFadeGains_[t], silenced, busRamp[t], frames);

        // Send 1 carries pair A/B; send 2 pair C/D of a drum kit (whose keys may be routed there),
        // else A/B again. Each goes to master input pair 1, or 2 when its destination byte is set.
        drumBus[t] = live.Program(t).Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
        const struct {
            const float* const* source;
            uint8_t level;
            uint8_t destination;
        } sends[2] = {{busOut, timbre.Get(T::kSend1), timbre.Get(T::kSend1Destination)},
                      {drumBus[t] ? busOut + 2 : busOut, timbre.Get(T::kSend2), timbre.Get(T::kSend2Destination)}};
        for (const auto& send : sends) {
            if (send.level == 0)
                continue;
            float* const* target = &masterInputs_[send.destination ? 2 : 0];
            const float scale = static_cast<float>(send.level) * kSendScale;
            AddFaded(target[0], send.source[0], busRamp[t], scale, frames);
            AddFaded(target[1], send.source[1], busRamp[t], scale, frames);
        }
    }

    // The master section and its two returns, faded only by the all-bus flag.
    CY5fx& master = scope.Section(y5::LivePerformance::kMasterSection);
    master.Process(masterInputs_, masterOutputs_, frames, !masterOff);
    float masterRamp[kRenderFrames];
    masterFadeGain_ = RunFade(masterFadeGain_, (fadeFlags & y5::kLoadFadeAllBuses) != 0, masterRamp, frames);
    const CommonRecord& common = live.Common();
    for (int32_t r = 0; r < 2; ++r) {
        const int32_t routing = common.Get(CommonRecord::kReturnOutput.At(r));
        const int32_t p = pairOf(routing);
        if (p < 0)
            continue;
        const float level = static_cast<float>(common.Get(CommonRecord::kReturnLevel.At(r))) / kLevelScale;
        AddFaded(outputMix_[2 * p], masterOutputs_[2 * r], masterRamp, level, frames);
        AddFaded(outputMix_[2 * p + 1], masterOutputs_[2 * r + 1], masterRamp, level, frames);
        if (master.IsUnitActive(r))
            pairMarked[p] = true;
    }

    // The direct outputs, with the fade the bus had for its sends: pair A/B, and for a drum kit
    // pair C/D as well.
    for (int32_t t = 0; t < y5::kToneTimbres; ++t) {
        if (!busOn[t])
            continue;
        const TimbreRecord& timbre = live.Timbre(t);
        float* const* busOut = &busOutputs_[4 * t];
        if (const int32_t p = pairOf(timbre.Get(T::kOutputAB)); p >= 0) {
            AddFaded(outputMix_[2 * p], busOut[0], busRamp[t], 1.0f, frames);
            AddFaded(outputMix_[2 * p + 1], busOut[1], busRamp[t], 1.0f, frames);
        }
        if (!drumBus[t])
            continue;
        if (const int32_t p = pairOf(timbre.Get(T::kOutputCD)); p >= 0) {
            AddFaded(outputMix_[2 * p], busOut[2], busRamp[t], 1.0f, frames);
            AddFaded(outputMix_[2 * p + 1], busOut[3], busRamp[t], 1.0f, frames);
        }
    }

    // A switched-off bus adds nothing, whatever fade gain it keeps.
    bool fadedOut = (fadeFlags & y5::kLoadFadeAllBuses) && masterFadeGain_ == 0.0f;
    for (int32_t t = 0; t < y5::kToneTimbres; ++t)
        fadedOut = fadedOut && (!busOn[t] || busFadeGains_[t] == 0.0f);
    return fadedOut;
}

// Master volume and output gain: the gain moves linearly from the last block's to the new target
// across 32 samples, so that no change steps; a 32-frame block ends on the target.
void CY5Host::WriteOutputs(float* const* outputs, int32_t frames, bool replace) {
    const float target = static_cast<float>(masterVolume_) / kLevelScale * outputGainFactor_;
    const float previous = previousOutputGain_;
    const float step = (target - previous) / static_cast<float>(kRenderFrames);
    float gain[kRenderFrames];
    for (int32_t i = 0; i < frames; ++i)
        gain[i] = i + 1 >= kRenderFrames ? target : previous + step * static_cast<float>(i + 1);
    previousOutputGain_ = gain[frames - 1];

    for (int32_t c = 0; c < 2 * outputPairCount_ + 2; ++c) {
        float* out = outputs[c];
        if (!out)
            continue;
        const float* mix = outputMix_[c];
        if (replace)
            ForFrames(frames, [&](auto w, int32_t i) {
                Store(w, out + i, ZeroBelow(Load(w, mix + i) * Load(w, gain + i), Splat(w, kFlushBelow)));
            });
        else
            ForFrames(frames, [&](auto w, int32_t i) {
                Store(w, out + i,
                      Load(w, out + i) + ZeroBelow(Load(w, mix + i) * Load(w, gain + i), Splat(w, kFlushBelow)));
            });
    }
}

uint16_t CY5Host::FadeOutBuses(uint16_t flags) {
    // Sequentially consistent, like the render's reads: a block that starts after the one counted
    // below sees these flags.
    const uint16_t set = flags & static_cast<uint16_t>(~loadFadeFlags_.fetch_or(flags));
    // Under the host lock no block can run, nor can one on this thread while it is here.
    if (guard_.HeldByCaller() || pthread_equal(renderThread_.load(), pthread_self()))
        return set;
    // The block running now may have read the flags before they were set; the next one has not.
    const uint64_t due = renderedBlocks_.load() + 2;
    const auto start = FadeClock::now();
    while (fadedOutBlock_.load() < due) {
        const auto now = FadeClock::now();
        const auto lastBlock = FadeClock::time_point(std::chrono::nanoseconds(lastBlockTime_.load()));
        if (now - lastBlock > kRenderGone || now - start > kFadeWaitLimit)
            break;
        std::this_thread::sleep_for(kFadePoll);
    }
    return set;
}
