#include "framework/SeqPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace {

constexpr int64_t kStartQuarterNoteLength = 500000; // microseconds: 120 BPM
constexpr double kMicrosecondsPerMinute = 60000000.0;
constexpr uint8_t kMetaEvent = 0xFF;
constexpr uint8_t kMetaTrackName = 0x03;
constexpr uint8_t kMetaTempo = 0x51;
constexpr uint8_t kSysEx = 0xF0;
constexpr uint8_t kSysExContinuation = 0xF7;
constexpr uint8_t kAllSoundOff = 0x78;
// Frames advanced by one Process call at most, so that frames x 1,000,000 x division stays far
// inside 64 bits at any sample rate the player accepts.
constexpr int64_t kMaxFramesPerCall = int64_t{1} << 24;

uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The quarter-note length of a tempo in BPM, at least one microsecond.
int64_t QuarterNoteLength(float bpm) {
    return std::max<int64_t>(1, static_cast<int64_t>(kMicrosecondsPerMinute / bpm));
}

// Program change and channel pressure carry one data byte, every other channel message two.
int MessageLength(uint8_t status) {
    const uint8_t kind = status >> 4;
    return (kind == 0xC || kind == 0xD) ? 2 : 3;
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
    position_ = 0;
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
        uint8_t header[14];
        if (std::fread(header, 1, sizeof(header), file.get()) != sizeof(header))
            throw std::runtime_error("Failed to read header.");
        const int32_t division = (header[12] << 8) | header[13];
        uint8_t trackHeader[8];
        if (std::fread(trackHeader, 1, sizeof(trackHeader), file.get()) != sizeof(trackHeader))
            throw std::runtime_error("Failed to read track header.");
        // Read as unsigned, a length that is negative as a signed word is above the limit too.
        const uint32_t length = ReadBigEndian32(trackHeader + 4);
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
    position_ = 0;
    runningStatus_ = 0;
    int32_t firstDelta = 0;
    ReadVariableLength(&firstDelta);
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
        int32_t delta = 0;
        if (AtEnd() || !ReadVariableLength(&delta)) {
            if (loop_)
                Rewind();
            else
                Stop(true);
            return;
        }
        tickCountdown_ += delta;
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

// Seven bits a byte, most significant group first, while the top bit is set; the groups shift
// through 32 bits as the file format's readers do (a longer run wraps rather than overflows).
bool CJelSeqPlayer::ReadVariableLength(int32_t* value) {
    uint32_t v = 0;
    while (!AtEnd()) {
        const uint8_t b = data_[position_++];
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) {
            *value = static_cast<int32_t>(v);
            return true;
        }
    }
    return false;
}

void CJelSeqPlayer::Skip(int64_t length) {
    if (length < 0 || length > length_ - position_)
        position_ = length_;
    else
        position_ += length;
}

void CJelSeqPlayer::DispatchEvent() {
    if (AtEnd())
        return;
    const uint8_t first = data_[position_++];
    int32_t length = 0;
    if (first == kSysEx || first == kSysExContinuation) {
        if (ReadVariableLength(&length))
            Skip(length);
        return;
    }
    if (first == kMetaEvent) {
        if (AtEnd())
            return;
        const uint8_t type = data_[position_++];
        if (!ReadVariableLength(&length))
            return;
        const int64_t next = length < 0 || length > length_ - position_ ? length_ : position_ + length;
        // A tempo event holds the quarter-note length in three big-endian bytes; zero would stop
        // time altogether and is ignored.
        if (type == kMetaTempo && next - position_ >= 3) {
            const uint32_t micros = (uint32_t{data_[position_]} << 16) | (uint32_t{data_[position_ + 1]} << 8) |
                                    uint32_t{data_[position_ + 2]};
            if (micros > 0) {
                fileTempo_ = static_cast<float>(kMicrosecondsPerMinute / micros);
                if (tempoMode_ == kFollowFileTempo)
                    quarterNoteLength_ = micros;
            }
        }
        position_ = next;
        return;
    }

    uint8_t message[3];
    int filled = 0;
    if (first & 0x80) {
        runningStatus_ = first;
        message[filled++] = first;
    } else {
        if (!runningStatus_)
            return; // a data byte with no status before it means nothing
        message[filled++] = runningStatus_;
        message[filled++] = first;
    }
    const int size = MessageLength(message[0]);
    while (filled < size) {
        if (AtEnd())
            return; // cut short by the end of the track: dropped
        message[filled++] = data_[position_++];
    }
    if (listener_)
        listener_->OnSeqPlayerMidi(message, size, 0);
}

// The leading meta events are scanned for a track name; the scan ends at the first other event.
void CJelSeqPlayer::FindTrackName() {
    position_ = 0;
    int32_t value = 0;
    while (ReadVariableLength(&value) && !AtEnd() && data_[position_] == kMetaEvent) {
        ++position_;
        if (AtEnd())
            break;
        const uint8_t type = data_[position_++];
        int32_t length = 0;
        if (!ReadVariableLength(&length) || length < 0 || length > length_ - position_)
            break;
        if (type == kMetaTrackName) {
            const auto* text = reinterpret_cast<const char*>(data_.get() + position_);
            trackName_.assign(text, std::find(text, text + length, '\0'));
            break;
        }
        position_ += length;
    }
    position_ = 0;
}
