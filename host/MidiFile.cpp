#include "host/MidiFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>

namespace y5 {
namespace {

constexpr uint32_t kDefaultMicrosPerQuarter = 500000; // 120 BPM

// A bounds-checked big-endian reader over one range of the file.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ >= size_; }

    bool Peek(uint8_t& value) const {
        if (pos_ >= size_)
            return false;
        value = data_[pos_];
        return true;
    }
    bool U8(uint8_t& value) {
        if (!Peek(value))
            return false;
        ++pos_;
        return true;
    }
    bool U16(uint16_t& value) {
        if (Remaining() < 2)
            return false;
        value = static_cast<uint16_t>(data_[pos_] << 8 | data_[pos_ + 1]);
        pos_ += 2;
        return true;
    }
    bool U32(uint32_t& value) {
        if (Remaining() < 4)
            return false;
        value = static_cast<uint32_t>(data_[pos_]) << 24 | static_cast<uint32_t>(data_[pos_ + 1]) << 16 |
                static_cast<uint32_t>(data_[pos_ + 2]) << 8 | data_[pos_ + 3];
        pos_ += 4;
        return true;
    }
    bool Skip(size_t count) {
        if (Remaining() < count)
            return false;
        pos_ += count;
        return true;
    }
    const uint8_t* Here() const { return data_ + pos_; }

    // A variable-length quantity: at most four bytes of seven bits each.
    enum class VlqResult { Ok, Truncated, TooLong };
    VlqResult Vlq(uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t byte = 0;
            if (!U8(byte))
                return VlqResult::Truncated;
            value = value << 7 | (byte & 0x7F);
            if (!(byte & 0x80))
                return VlqResult::Ok;
        }
        return VlqResult::TooLong;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof(text), "0x%02X", value);
    return text;
}

class TrackParser {
public:
    TrackParser(const uint8_t* data, size_t size, uint16_t track, MidiFile& file)
        : in_(data, size), track_(track), file_(file) {}

    bool Parse(std::string& error) {
        uint64_t tick = 0;
        uint8_t running = 0;
        while (!in_.AtEnd()) {
            uint32_t delta = 0;
            if (!ReadVlq(delta, "delta time", error))
                return false;
            tick += delta;
            file_.endTick = std::max(file_.endTick, tick);

            uint8_t status = 0;
            if (!in_.Peek(status))
                return Fail("truncated after a delta time", error);
            if (status & 0x80)
                in_.Skip(1);
            else if (running)
                status = running; // running status: the byte just peeked is the first data byte
            else
                return Fail("data byte without a status byte", error);

            if (status < 0xF0) {
                if (!ReadChannelMessage(status, tick, error))
                    return false;
                running = status;
            } else if (status == 0xF0 || status == 0xF7) {
                uint32_t length = 0;
                if (!ReadVlq(length, "sysex length", error))
                    return false;
                if (!in_.Skip(length))
                    return Fail("sysex event runs past the end of the track", error);
                running = 0; // sysex and meta events cancel running status
            } else if (status == 0xFF) {
                bool endOfTrack = false;
                if (!ReadMeta(tick, endOfTrack, error))
                    return false;
                running = 0;
                if (endOfTrack)
                    return true; // anything after the end of the track is not part of it
            } else {
                return Fail("unexpected status byte " + Hex(status), error);
            }
        }
        return true;
    }

private:
    bool Fail(const std::string& what, std::string& error) {
        error = "track " + std::to_string(track_) + ", byte " + std::to_string(in_.Position()) + ": " + what;
        return false;
    }

    bool ReadVlq(uint32_t& value, const char* what, std::string& error) {
        switch (in_.Vlq(value)) {
        case ByteReader::VlqResult::Ok:
            return true;
        case ByteReader::VlqResult::Truncated:
            return Fail(std::string("truncated ") + what, error);
        default:
            return Fail(std::string(what) + " longer than four bytes", error);
        }
    }

    bool ReadChannelMessage(uint8_t status, uint64_t tick, std::string& error) {
        uint8_t kind = status & 0xF0;
        int dataBytes = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        MidiFileEvent event{tick, {status, 0, 0}, static_cast<uint8_t>(dataBytes + 1), track_};
        for (int i = 1; i <= dataBytes; ++i) {
            if (!in_.U8(event.data[i]))
                return Fail("truncated channel message", error);
            if (event.data[i] & 0x80)
                return Fail("data byte " + Hex(event.data[i]) + " has its top bit set", error);
        }
        file_.events.push_back(event);
        return true;
    }

    bool ReadMeta(uint64_t tick, bool& endOfTrack, std::string& error) {
        uint8_t type = 0;
        if (!in_.U8(type))
            return Fail("truncated meta event", error);
        uint32_t length = 0;
        if (!ReadVlq(length, "meta event length", error))
            return false;
        if (in_.Remaining() < length)
            return Fail("meta event runs past the end of the track", error);
        const uint8_t* body = in_.Here();
        if (type == 0x51) {
            if (length != 3)
                return Fail("tempo event of " + std::to_string(length) + " bytes instead of 3", error);
            uint32_t micros = static_cast<uint32_t>(body[0]) << 16 | static_cast<uint32_t>(body[1]) << 8 | body[2];
            if (micros == 0)
                return Fail("tempo event of zero microseconds per quarter note", error);
            file_.tempos.push_back({tick, micros});
        }
        endOfTrack = type == 0x2F;
        in_.Skip(length);
        return true;
    }

    ByteReader in_;
    uint16_t track_;
    MidiFile& file_;
};

bool ValidDivision(uint16_t division, std::string& error) {
    if (division & 0x8000) {
        int framesPerSecond = -static_cast<int8_t>(division >> 8);
        if (framesPerSecond != 24 && framesPerSecond != 25 && framesPerSecond != 29 && framesPerSecond != 30) {
            error = "SMPTE division with " + std::to_string(framesPerSecond) + " frames per second";
            return false;
        }
        if ((division & 0xFF) == 0) {
            error = "SMPTE division with zero ticks per frame";
            return false;
        }
    } else if (division == 0) {
        error = "division of zero ticks per quarter note";
        return false;
    }
    return true;
}

} // namespace

bool ParseMidiFile(const uint8_t* data, size_t size, MidiFile& file, std::string& error) {
    MidiFile result;
    ByteReader in(data, size);

    uint32_t magic = 0, headerLength = 0;
    if (!in.U32(magic) || magic != 0x4D546864) { // "MThd"
        error = "not a Standard MIDI File (no MThd header)";
        return false;
    }
    uint16_t format = 0, tracks = 0;
    if (!in.U32(headerLength) || headerLength < 6 || in.Remaining() < headerLength) {
        error = "truncated or malformed MThd header";
        return false;
    }
    in.U16(format);
    in.U16(tracks);
    in.U16(result.division);
    in.Skip(headerLength - 6);
    if (format == 2) {
        error = "MIDI file format 2 (independent sequences) is not supported";
        return false;
    }
    if (format > 2) {
        error = "unknown MIDI file format " + std::to_string(format);
        return false;
    }
    if (tracks == 0) {
        error = "the MIDI file declares no tracks";
        return false;
    }
    if (!ValidDivision(result.division, error))
        return false;
    result.format = format;
    result.trackCount = tracks;

    uint16_t found = 0;
    while (found < tracks) {
        uint32_t id = 0, length = 0;
        if (!in.U32(id) || !in.U32(length)) {
            error = "truncated: the header declares " + std::to_string(tracks) + " tracks, the file holds " +
                    std::to_string(found);
            return false;
        }
        if (in.Remaining() < length) {
            error = "truncated: a chunk of " + std::to_string(length) + " bytes runs past the end of the file";
            return false;
        }
        if (id == 0x4D54726B) { // "MTrk"
            TrackParser parser(in.Here(), length, found, result);
            if (!parser.Parse(error))
                return false;
            ++found;
        }
        in.Skip(length); // chunks of other types are skipped
    }

    // Tracks were appended one after the other, so a stable sort leaves equal times in track
    // order and, within a track, in file order.
    auto byTick = [](const auto& a, const auto& b) { return a.tick < b.tick; };
    std::stable_sort(result.events.begin(), result.events.end(), byTick);
    std::stable_sort(result.tempos.begin(), result.tempos.end(), byTick);
    file = std::move(result);
    return true;
}

bool ReadMidiFile(const std::string& path, MidiFile& file, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<uint8_t> bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
        if (bytes.size() + static_cast<size_t>(in.gcount()) > kMaxMidiFileBytes) {
            error = path + ": larger than " + std::to_string(kMaxMidiFileBytes >> 20) + " MiB, not read";
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    if (!ParseMidiFile(bytes.data(), bytes.size(), file, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// TempoMap

TempoMap::TempoMap(const MidiFile& file, uint32_t sampleRate) : rate_(sampleRate ? sampleRate : 1) {
    if (file.IsSmpte()) {
        int framesPerSecond = -static_cast<int8_t>(file.division >> 8);
        uint64_t ticksPerFrame = file.division & 0xFF;
        // 29 stands for 29.97 frames per second (30000 / 1001).
        unitNumerator_ = framesPerSecond == 29 ? 1001 : 1;
        unitDenominator_ = (framesPerSecond == 29 ? 30000 : static_cast<uint64_t>(framesPerSecond)) * ticksPerFrame;
        segments_.push_back({0, 0, kDefaultMicrosPerQuarter, 0.0});
        return;
    }
    ticksPerQuarter_ = file.division;
    unitDenominator_ = uint64_t{ticksPerQuarter_} * 1000000;
    segments_.push_back({0, 0, kDefaultMicrosPerQuarter, 0.0});
    for (const MidiTempoChange& change : file.tempos) {
        Segment& last = segments_.back();
        if (change.tick == last.tick) {
            last.microsPerQuarter = change.microsPerQuarter; // the last of equal-time changes holds
            continue;
        }
        unsigned __int128 time =
            last.time + static_cast<unsigned __int128>(change.tick - last.tick) * last.microsPerQuarter;
        double seconds = static_cast<double>(time) / static_cast<double>(unitDenominator_);
        segments_.push_back({change.tick, time, change.microsPerQuarter, seconds});
    }
}

int64_t TempoMap::TickToSample(uint64_t tick) const {
    auto after = std::upper_bound(segments_.begin(), segments_.end(), tick,
                                  [](uint64_t t, const Segment& s) { return t < s.tick; });
    const Segment& segment = *(after - 1);
    unsigned __int128 time =
        ticksPerQuarter_ ? segment.time + static_cast<unsigned __int128>(tick - segment.tick) * segment.microsPerQuarter
                         : static_cast<unsigned __int128>(tick);
    // time stays below 2^88 (ticks below 2^64 times at most 2^24 microseconds), so neither the
    // product with the rate nor the 29.97 factor can overflow 128 bits.
    unsigned __int128 scaled = time * unitNumerator_ * rate_;
    unsigned __int128 sample = (scaled + unitDenominator_ / 2) / unitDenominator_;
    return sample >= static_cast<unsigned __int128>(kMaxSample) ? kMaxSample : static_cast<int64_t>(sample);
}

double TempoMap::TempoAtSample(int64_t sample) const {
    double seconds = static_cast<double>(sample) / rate_;
    auto after = std::upper_bound(segments_.begin(), segments_.end(), seconds,
                                  [](double s, const Segment& segment) { return s < segment.startSeconds; });
    return 60e6 / (after - 1)->microsPerQuarter;
}

double TempoMap::PpqAtSample(int64_t sample) const {
    double seconds = static_cast<double>(sample) / rate_;
    if (!ticksPerQuarter_)
        return seconds * 2.0; // SMPTE time: quarter notes at the nominal 120 BPM
    auto after = std::upper_bound(segments_.begin(), segments_.end(), seconds,
                                  [](double s, const Segment& segment) { return s < segment.startSeconds; });
    const Segment& segment = *(after - 1);
    return static_cast<double>(segment.tick) / ticksPerQuarter_ +
           (seconds - segment.startSeconds) * 1e6 / segment.microsPerQuarter;
}

} // namespace y5
