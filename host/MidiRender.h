// Offline rendering of a Standard MIDI File through a plug-in: fixed blocks, every event sent
// in the block in which it falls with its sample offset inside that block, and the host's time
// information following the file's tempo map.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/MidiFile.h"
#include "host/VstHost.h"

namespace y5 {

struct RenderOptions {
    uint32_t sampleRate = 44100;
    int blockSize = 512;
    bool allOutputs = false;  // false: the first pair only
    double tailSeconds = 2.0; // rendered after the end of the song
    // A longer render is refused before it starts: a bad file can place an event years away.
    // The default, about 27 hours at 44.1 kHz, is far beyond any song.
    uint64_t maxFrames = UINT32_MAX;
};

// A channel message at its sample position in the render.
struct ScheduledMidi {
    int64_t sample;
    uint8_t data[3];
};

std::vector<ScheduledMidi> ScheduleMidi(const MidiFile& file, uint32_t sampleRate);

// The number of channels a render writes: every declared output, or the first pair (fewer when
// the plug-in declares fewer).
int RenderChannelCount(const VstPlugin& plugin, bool allOutputs);

// The length of the render in frames: up to the end of the song (the last event or end of track,
// whichever is later) plus the tail.
uint64_t RenderFrameCount(const MidiFile& file, const RenderOptions& options);

// Receives each rendered block: RenderChannelCount channels of frames samples.
using AudioSink = std::function<bool(const float* const* channels, size_t frames, std::string& error)>;

// Sets the rate and block size, resumes, renders the whole file block by block into the sink and
// suspends again. The plug-in must be open. False, with a message, on any failure.
bool RenderMidi(VstPlugin& plugin, const MidiFile& file, const RenderOptions& options, const AudioSink& sink,
                std::string& error);

} // namespace y5
