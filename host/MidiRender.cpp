/*
 * Turns a parsed song into sample positions, then walks the output timeline in fixed blocks and
 * drives the plug-in through it. RenderMidi checks its arguments and the total length before it
 * changes the plug-in, and one cursor over the ordered events deals them out to their blocks.
 * Within a block the order is messages, time information, processing, sink. Once the plug-in has
 * been resumed, success and failure both leave the loop through the same Suspend.
 */
#include "host/MidiRender.h"

#include <algorithm>
#include <cmath>

namespace y5 {

// Keeps the order of file.events, so the samples do not decrease; the block count and the cursor
// in RenderMidi both depend on that.
std::vector<ScheduledMidi> ScheduleMidi(const MidiFile& file, uint32_t sampleRate) {
    TempoMap map(file, sampleRate);
    std::vector<ScheduledMidi> scheduled;
    scheduled.reserve(file.events.size());
    for (const MidiFileEvent& event : file.events)
        scheduled.push_back({map.TickToSample(event.tick), {event.data[0], event.data[1], event.data[2]}});
    return scheduled;
}

// A closed plug-in or a negative output count gives 0, which RenderMidi refuses. Six declared
// outputs give 6 with allOutputs and 2 without.
int RenderChannelCount(const VstPlugin& plugin, bool allOutputs) {
    const AEffect* effect = plugin.Effect();
    int outputs = effect ? std::max(effect->numOutputs, 0) : 0;
    return allOutputs ? outputs : std::min(outputs, 2);
}

uint64_t RenderFrameCount(const MidiFile& file, const RenderOptions& options) {
    TempoMap map(file, options.sampleRate);
    int64_t end = map.TickToSample(file.endTick);
    // The extra frame makes room for the last event's own sample: an event at sample 1000 needs
    // 1001 frames.
    if (!file.events.empty())
        end = std::max(end, map.TickToSample(file.events.back().tick) + 1);
    double tail = std::round(std::max(options.tailSeconds, 0.0) * options.sampleRate);
    // Checked before the cast, because converting a double beyond the integer's range is
    // undefined.
    if (tail >= static_cast<double>(TempoMap::kMaxSample))
        return static_cast<uint64_t>(TempoMap::kMaxSample);
    return static_cast<uint64_t>(end) + static_cast<uint64_t>(tail);
}

bool RenderMidi(VstPlugin& plugin, const MidiFile& file, const RenderOptions& options, const AudioSink& sink,
                std::string& error) {
    if (!plugin.Effect()) {
        error = "no plug-in to render with";
        return false;
    }
    // A block size of 0 would divide by zero in the count below and keep the render loop from
    // advancing.
    if (options.sampleRate == 0 || options.blockSize < 1) {
        error = "the sample rate and the block size must be positive";
        return false;
    }
    int channels = RenderChannelCount(plugin, options.allOutputs);
    if (channels < 1) {
        error = "the plug-in declares no outputs";
        return false;
    }
    uint64_t total = RenderFrameCount(file, options);
    if (total > options.maxFrames) {
        error = "a render of " + std::to_string(total) + " frames exceeds the " + std::to_string(options.maxFrames) +
                " frames the output can hold";
        return false;
    }

    std::vector<ScheduledMidi> events = ScheduleMidi(file, options.sampleRate);
    TempoMap map(file, options.sampleRate);
    const int64_t block = options.blockSize;

    // The most events that fall in one block, so that sending never allocates mid-render.
    size_t mostPerBlock = 0;
    // A sliding window: first moves up to the earliest event in the block of event i. With blocks
    // of 512, samples 0, 100, 511 and 512 give counts 1, 2, 3 and 1, so the result is 3.
    for (size_t first = 0, i = 0; i < events.size(); ++i) {
        while (events[i].sample / block != events[first].sample / block)
            ++first;
        mostPerBlock = std::max(mostPerBlock, i - first + 1);
    }
    plugin.ReserveEvents(mostPerBlock);
    std::vector<MidiMessage> messages(mostPerBlock);

    plugin.SetSampleRate(options.sampleRate);
    plugin.SetBlockSize(options.blockSize);
    plugin.Resume();

    std::vector<const float*> outputs(static_cast<size_t>(channels));
    size_t next = 0;
    bool ok = true;
    for (uint64_t start = 0; ok && start < total; start += static_cast<uint64_t>(block)) {
        int64_t blockStart = static_cast<int64_t>(start);
        size_t count = 0;
        // Block starts are multiples of block, so these groups are the ones counted above and
        // count stays within messages. With blocks of 512, sample 1300 goes out in the block at
        // 1024 with offset 276.
        for (; next < events.size() && events[next].sample < blockStart + block; ++next) {
            const ScheduledMidi& event = events[next];
            messages[count++] = {static_cast<VstInt32>(event.sample - blockStart),
                                 {event.data[0], event.data[1], event.data[2]}};
        }
        plugin.SendMidi(messages.data(), count);

        VstTimeInfo info = plugin.TimeInfo();
        info.samplePos = static_cast<double>(blockStart);
        info.sampleRate = options.sampleRate;
        info.tempo = map.TempoAtSample(blockStart);
        info.ppqPos = map.PpqAtSample(blockStart);
        info.timeSigNumerator = 4;
        info.timeSigDenominator = 4;
        // MidiFile carries no time signature, so bars are four quarters long from the start:
        // position 9.5 lies in the bar that begins at 8.
        info.barStartPos = std::floor(info.ppqPos / 4.0) * 4.0;
        info.flags = kVstTransportPlaying | kVstTempoValid | kVstPpqPosValid | kVstTimeSigValid | kVstBarsValid |
                     (start == 0 ? kVstTransportChanged : 0);
        plugin.SetTimeInfo(info);

        if (!plugin.Process(options.blockSize)) {
            error = "the plug-in changed its outputs while processing";
            ok = false;
            break;
        }
        for (int c = 0; c < channels; ++c)
            outputs[static_cast<size_t>(c)] = plugin.Output(c);
        // The plug-in processes a full block even at the end, and only the sink's count is cut:
        // 1000 frames in blocks of 512 arrive as 512 and 488.
        size_t frames = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(block), total - start));
        ok = sink(outputs.data(), frames, error);
    }
    plugin.Suspend();
    return ok;
}

} // namespace y5
