#include "framework/SeqPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace {

constexpr int64_t kStartQuarterNoteLength = 500000; // microseconds: 120 BPM
constexpr double kMicrosecondsPerMinute = 60000000.0;
constexpr uint8_t kAllSoundOff = 0x78;
// Frames advanced by one Process call at most, so that frames x 1,000,000 x division stays far
// inside 64 bits at any sample rate the player accepts.
constexpr int64_t kMaxFramesPerCall = int64_t{1} << 24;

// The quarter-note length of a tempo in BPM, at least one microsecond.
int64_t QuarterNoteLength(float bpm) {
    return std::max<int64_t>(1, static_cast<int64_t>(kMicrosecondsPerMinute / bpm));
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

CJelSeqPlayer::~CJelSeqPlayer() {
    if (data_)
        Stop(true);
    Unload();
}

void CJelSeqPlayer::Unload() {
    data_.reset();
    length_ = 0;
    track_ = {};
    trackName_.clear();
}

// The failures are text exceptions raised and caught here; the player is then empty.
bool CJelSeqPlayer::Load(const char* path) {
    if (data_) {
        Stop(true);
        Unload();
    }
    try {
        std::unique_ptr<std::FILE, FileCloser> file(path ? std::fopen(path, "rb") : nullptr);
        if (!file)
            throw std::runtime_error("Failed to open the file.");
        uint8_t header[y5::kSmfHeaderSize];
        if (std::fread(header, 1, sizeof(header), file.get()) != sizeof(header))
            throw std::runtime_error("Failed to read header.");
        const auto division = static_cast<int32_t>(y5::ReadBigEndian(header + y5::kSmfDivisionOffset, 2));
        uint8_t trackHeader[y5::kSmfChunkHeaderSize];
        if (std::fread(trackHeader, 1, sizeof(trackHeader), file.get()) != sizeof(trackHeader))
            throw std::runtime_error("Failed to read track header.");
        // Read as unsigned, a length that is negative as a signed word is above the limit too.
        const uint32_t length = y5::ReadBigEndian(trackHeader + 4, 4);
        if (length > kMaxTrackLength)
            throw std::runtime_error("Specified data length is too long!");
        // The length field decides an allocation: it must not claim more than the file holds.
        const long start = std::ftell(file.get());
        if (start < 0 || std::fseek(file.get(), 0, SEEK_END) != 0)
            throw std::runtime_error("Failed to read data.");
        const long end = std::ftell(file.get());
        if (end < start || static_cast<uint64_t>(end - start) < length || std::fseek(file.get(), start, SEEK_SET) != 0)
            throw std::runtime_error("Failed to read data.");
        std::unique_ptr<uint8_t[]> data(new uint8_t[std::max<uint32_t>(length, 1)]);
        if (std::fread(data.get(), 1, length, file.get()) != length)
            throw std::runtime_error("Failed to read data.");
        data_ = std::move(data);
        length_ = length;
        track_ = y5::SmfTrackReader(data_.get(), length, y5::SmfRules::Lenient);
        division_ = division;
        FindTrackName();
        return true;
    } catch (const std::exception&) {
        Unload();
        return false;
    }
}

void CJelSeqPlayer::TakeSong(CJelSeqPlayer& from) {
    if (&from == this)
        return;
    if (data_) {
        Stop(true);
        Unload();
    }
    if (!from.data_)
        return;
    data_ = std::move(from.data_);
    length_ = from.length_;
    track_ = y5::SmfTrackReader(data_.get(), static_cast<size_t>(length_), y5::SmfRules::Lenient);
    division_ = from.division_;
    trackName_ = std::move(from.trackName_);
    from.Unload();
}

void CJelSeqPlayer::Start() {
    if (!data_)
        return;
    Rewind();
    playing_ = true;
}

void CJelSeqPlayer::Rewind() {
    track_.Rewind();
    uint32_t firstDelta = 0;
    track_.ReadDelta(firstDelta);
    tickCountdown_ = 0;
    remainder_ = 0;
    quarterNoteLength_ = kStartQuarterNoteLength;
}

void CJelSeqPlayer::Stop(bool sendAllSoundOff) {
    playing_ = false;
    if (!sendAllSoundOff)
        return;
    for (uint8_t channel = 0; channel < 16 && listener_; ++channel) {
        const uint8_t message[3] = {static_cast<uint8_t>(0xB0 | channel), kAllSoundOff, 0};
        listener_->OnSeqPlayerMidi(message, 3, 0);
    }
}

// The first event is due at the first call that yields a tick (the countdown starts at 0), every
// later one after its own delta time.
void CJelSeqPlayer::Process(int64_t frames) {
    if (!playing_ || !data_ || frames <= 0)
        return;
    frames = std::min(frames, kMaxFramesPerCall);
    const auto microseconds = static_cast<int64_t>(static_cast<float>(frames * 1000000) / sampleRate_);
    const int64_t accumulated = remainder_ + microseconds * division_;
    const int64_t ticks = accumulated / quarterNoteLength_;
    remainder_ = accumulated - ticks * quarterNoteLength_;
    if (ticks < 1)
        return;
    tickCountdown_ -= ticks;
    while (tickCountdown_ < 0) {
        DispatchEvent();
        if (!playing_)
            return; // the listener stopped or replaced the song
        uint32_t delta = 0;
        if (track_.AtEnd() || !track_.ReadDelta(delta)) {
            if (loop_)
                Rewind();
            else
                Stop(true);
            return;
        }
        // Deltas count as signed 32-bit words: a lenient run of five bytes or more that sets the top
        // bit is late at once.
        tickCountdown_ += static_cast<int32_t>(delta);
    }
}

void CJelSeqPlayer::SetSampleRate(float rate) {
    if (std::isfinite(rate) && rate >= 1.0f)
        sampleRate_ = rate;
}

void CJelSeqPlayer::SetTempo(float bpm) {
    if (!std::isfinite(bpm) || bpm <= 0.0f)
        return;
    fixedTempo_ = bpm;
    if (tempoMode_ == kFixedTempo)
        quarterNoteLength_ = QuarterNoteLength(bpm);
}

void CJelSeqPlayer::SetTempoMode(int32_t mode) {
    if (mode != kFollowFileTempo && mode != kFixedTempo)
        return;
    tempoMode_ = mode;
    quarterNoteLength_ = QuarterNoteLength(mode == kFixedTempo ? fixedTempo_ : fileTempo_);
}

void CJelSeqPlayer::DispatchEvent() {
    y5::SmfEvent event;
    if (!track_.ReadEvent(event))
        return;
    if (event.kind == y5::SmfEventKind::Channel) {
        if (listener_)
            listener_->OnSeqPlayerMidi(event.message, event.size, 0);
        return;
    }
    // A tempo event holds the quarter-note length in three big-endian bytes; zero would stop
    // time altogether and is ignored.
    if (event.kind == y5::SmfEventKind::Meta && event.metaType == y5::kSmfMetaTempo) {
        const uint32_t micros = y5::SmfTempo(event);
        if (micros > 0) {
            fileTempo_ = static_cast<float>(kMicrosecondsPerMinute / micros);
            if (tempoMode_ == kFollowFileTempo)
                quarterNoteLength_ = micros;
        }
    }
}

// The leading meta events are scanned for a track name; the scan ends at the first other event
// or one that reaches past the end of the track.
void CJelSeqPlayer::FindTrackName() {
    y5::SmfTrackReader scan = track_;
    scan.Rewind();
    uint32_t delta = 0;
    y5::SmfEvent event;
    while (scan.ReadDelta(delta) && scan.ReadEvent(event) && event.kind == y5::SmfEventKind::Meta && !event.clipped) {
        if (event.metaType == y5::kSmfMetaTrackName) {
            const auto* text = reinterpret_cast<const char*>(event.body);
            trackName_.assign(text, std::find(text, text + event.length, '\0'));
            break;
        }
    }
}
