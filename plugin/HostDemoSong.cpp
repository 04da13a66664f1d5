// The demo songs and the tempo: the six Standard MIDI Files of the bundle played by the host's
// player through the current timbre's channel, advanced by the render block by block.
#include <algorithm>

#include "plugin/BundleResources.h"
#include "plugin/Y5Host.h"

namespace {

constexpr int32_t kFirstDemoSongId = 500; // 'MIDI' resources 500..505
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kModulation = 1;

} // namespace

// The player is changed, started and stopped under the host lock: the render advances it on the
// audio thread. A song whose file is missing leaves the previous one in the player; one that
// cannot be read leaves the player empty.
void CY5Host::SelectDemoSong(int32_t song, int32_t notify) {
    demoSong_ = std::clamp(song, 0, kDemoSongCount - 1);
    char path[CY5BundleResources::kMaxResourcePath];
    const bool found =
        CY5BundleResources::GetResourcePath(ResourceType("MIDI"), kFirstDemoSongId + demoSong_, path, sizeof(path));
    if (found && demoSongPlayer_) {
        CJelSeqPlayer incoming; // read before the lock is taken: the render waits for no file
        incoming.Load(path);
        y5::GuardScope lock(guard_);
        demoSongPlayer_->TakeSong(incoming);
    }
    for (int note = 0; note < 128; ++note)
        SendMidiToCurrentTimbre(kNoteOn, static_cast<uint8_t>(note), 0, 0);
    if (demoSongPlaying_ && demoSongPlayer_) {
        SendMidiToCurrentTimbre(kControlChange, kModulation, 0, 0);
        y5::GuardScope lock(guard_);
        demoSongPlayer_->Start();
    }
    if (notify)
        NotifyListeners(&CY5HostListener::OnDemoSongSelected, demoSong_);
}

void CY5Host::SetDemoSongPlaying(int32_t playing) {
    demoSongPlaying_ = playing >= 1 ? 1 : 0;
    if (demoSongPlaying_) {
        SendMidiToCurrentTimbre(kControlChange, kModulation, 0, 0);
        if (demoSongPlayer_) {
            y5::GuardScope lock(guard_);
            demoSongPlayer_->Start();
        }
        NotifyListeners(&CY5HostListener::OnDemoSongPlayingChanged, 1);
    } else {
        if (demoSongPlayer_) {
            y5::GuardScope lock(guard_);
            demoSongPlayer_->Stop(true);
        }
        for (int note = 0; note < 128; ++note)
            SendMidiToCurrentTimbre(kNoteOn, static_cast<uint8_t>(note), 0, 0);
        SendMidiToCurrentTimbre(kControlChange, kModulation, 0, 0);
        NotifyListeners(&CY5HostListener::OnDemoSongPlayingChanged, 0);
    }
    NotifyListeners(&CY5HostListener::OnDemoSongSelected, demoSong_);
}

void CY5Host::ProcessDemoSong(int32_t frames) {
    y5::GuardScope lock(guard_); // already held by the render: taking it again costs nothing
    if (demoSongPlayer_)
        demoSongPlayer_->Process(frames);
}

// The song's own channel gives way to the current timbre's; a two-byte message has no data 2.
void CY5Host::OnSeqPlayerMidi(const uint8_t* bytes, int length, int frameOffset) {
    if (!bytes || length < 2)
        return;
    SendMidiToCurrentTimbre(bytes[0] & 0xF0, bytes[1], length >= 3 ? bytes[2] : 0, frameOffset);
}

// The tempo-synchronised MG rates follow a new tempo: those of timbres 0..7 from the edit buffers,
// or, while a browser is open, from the engine's copy together with those of the audition slot,
// which may be playing a sound that is in no edit buffer. The player's fixed tempo follows as
// well; it is changed under the host lock, since the render may be advancing it.
void CY5Host::SetTempo(float bpm) {
    if (bpm != tempo_) {
        tempo_ = bpm;
        const bool browsing = browserKind_ != kBrowserKindNone;
        const int32_t timbres = browsing ? static_cast<int32_t>(PerformanceCopy::kAuditionTimbre) + 1 : kTimbreCount;
        for (int32_t t = 0; t < timbres; ++t) {
            ApplyPitchMgTempoSync(t, browsing, bpm);
            ApplyVdfMgTempoSync(t, browsing, bpm);
            ApplyVdaMgTempoSync(t, browsing, bpm);
        }
    }
    if (demoSongPlayer_ && bpm != demoSongPlayerTempo_) {
        y5::GuardScope lock(guard_);
        demoSongPlayer_->SetTempo(bpm);
        demoSongPlayerTempo_ = bpm;
    }
}
