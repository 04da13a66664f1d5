// A Standard MIDI File player driven by sample counts: its owner calls Process with the frames of
// each audio block, and every channel message of the file's first track that falls due during
// the call goes to the listener as raw bytes. Only the first track is read; the header's format
// and track count are not looked at.
//
// The file is outside input. Load reads the whole track into memory (nothing is read from disk
// while playing), and the track is read by the lenient rules of framework/MidiFileReader: every
// read is checked against the end of that data, an event, delta time or name cut short by the
// end is dropped, and the track ends there.
//
// The player has no lock of its own: Process runs on the audio thread, Load, Start and Stop on
// the editor's; the owner keeps them apart (the host holds its host lock around all of them).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/MidiFileReader.h"

class CJelSeqPlayerListener {
public:
    // One channel message of 2 or 3 bytes. frameOffset is always 0: the message belongs to the
    // block being processed.
    virtual void OnSeqPlayerMidi(const uint8_t* bytes, int length, int frameOffset) = 0;

protected:
    ~CJelSeqPlayerListener() = default;
};

class CJelSeqPlayer {
public:
    static constexpr int32_t kFollowFileTempo = 0;
    static constexpr int32_t kFixedTempo = 1;
    // A track chunk longer than this is refused.
    static constexpr int64_t kMaxTrackLength = 0x10000000;

    CJelSeqPlayer() = default;
    virtual ~CJelSeqPlayer(); // stops with all sound off when a song is loaded

    CJelSeqPlayer(const CJelSeqPlayer&) = delete;
    CJelSeqPlayer& operator=(const CJelSeqPlayer&) = delete;

    // Stops and replaces any loaded song with the first track of the file. False, with nothing
    // loaded, when the file cannot be opened or its header or track is short or too long.
    bool Load(const char* path);
    // Stops (with all sound off) and takes over the song another player has loaded, which is left
    // empty; an empty one leaves this one empty too. Touches no file, so an owner can read a song
    // into a player of its own first and hand it over while it holds its lock.
    void TakeSong(CJelSeqPlayer& from);
    // Plays from the top of the track at 120 BPM until a tempo is given again (either mode).
    void Start();
    // Stops; with the flag, All Sound Off (B0+c, 78, 00) goes out on channels 0..15 in order.
    void Stop(bool sendAllSoundOff);
    // Advances playback by frames samples, handing every event that falls due to the listener.
    void Process(int64_t frames);

    void SetListener(CJelSeqPlayerListener* listener) { listener_ = listener; }
    // When set, the track starts again from its top when it ends instead of stopping.
    void SetLoop(bool loop) { loop_ = loop; }
    void SetSampleRate(float rate); // ignored unless positive and finite
    // The fixed tempo in BPM; in tempo mode 1 it takes effect at once. Ignored unless positive
    // and finite.
    void SetTempo(float bpm);
    // 0 follows the file's tempo events, 1 plays at the fixed tempo; other values are ignored.
    void SetTempoMode(int32_t mode);

    bool IsLoaded() const { return data_ != nullptr; }
    bool IsPlaying() const { return playing_; }
    bool IsLooping() const { return loop_; }
    float GetSampleRate() const { return sampleRate_; }
    float GetTempo() const { return fixedTempo_; }
    float GetFileTempo() const { return fileTempo_; } // BPM of the last tempo event played
    int32_t GetTempoMode() const { return tempoMode_; }
    int32_t GetDivision() const { return division_; }                   // ticks per quarter note
    int64_t GetQuarterNoteLength() const { return quarterNoteLength_; } // microseconds
    const char* GetTrackName() const { return trackName_.empty() ? nullptr : trackName_.c_str(); }

private:
    void Unload();
    void Rewind(); // position, running status, first delta, countdown and remainder as Start has them
    void DispatchEvent();
    void FindTrackName();

    bool playing_ = false;
    bool loop_ = false;
    float sampleRate_ = 44100.0f;
    int32_t division_ = 480;
    float fixedTempo_ = 120.0f;
    float fileTempo_ = 120.0f;
    int32_t tempoMode_ = kFollowFileTempo;
    std::unique_ptr<uint8_t[]> data_;
    int64_t length_ = 0;
    y5::SmfTrackReader track_; // over data_
    int64_t quarterNoteLength_ = 500000;
    int64_t tickCountdown_ = 0; // ticks until the next event is due; negative when late
    int64_t remainder_ = 0;     // microseconds x division not yet turned into whole ticks
    CJelSeqPlayerListener* listener_ = nullptr;
    std::string trackName_;
};
