/*
 * Turns the bytes of a Standard MIDI File into one time-ordered list of channel messages and one
 * of tempo changes, and converts between ticks, samples, tempo and quarter notes. ReadMidiFile
 * loads the bytes and ParseMidiFile checks the header, runs a TrackParser over each track chunk
 * and sorts the joined lists. TempoMap is then built from the finished file and relies on that
 * sorting and on the division check made while parsing.
 */
#include "host/MidiFile.h"

#include <algorithm>
#include <fstream>

#include "framework/MidiFileReader.h"

namespace y5 {
namespace {

constexpr uint32_t kDefaultMicrosPerQuarter = 500000; // 120 BPM

// One track chunk, read strictly: its channel messages and tempo events join the file's lists.
class TrackParser {
public:
    // Appends to file by reference, so events of a track that later fails are already in it;
    // ParseMidiFile passes a temporary for that reason. The track number counts from 0.
    TrackParser(const uint8_t* data, size_t size, uint16_t track, MidiFile& file)
        : in_(data, size, SmfRules::Strict), track_(track), file_(file) {}

    bool Parse(std::string& error) {
        uint64_t tick = 0;
        while (!in_.AtEnd()) {
            uint32_t delta = 0;
            if (!in_.ReadDelta(delta))
                return ReadFailed(error);
            // Deltas add up to an absolute tick: 96, 0, 48 give 96, 96, 144. Events that are not
            // stored advance the time too, so the delta before the end of the track counts towards
            // endTick.
            tick += delta;
            file_.endTick = std::max(file_.endTick, tick);

            SmfEvent event;
            if (!in_.ReadEvent(event))
                return ReadFailed(error);
            if (event.kind == SmfEventKind::Channel) {
                const uint8_t* m = event.message;
                file_.events.push_back({tick, {m[0], m[1], m[2]}, static_cast<uint8_t>(event.size), track_});
            } else if (event.kind == SmfEventKind::Meta) {
                // Tempo events are taken from whichever track holds them, since they apply to the
                // whole file.
                if (event.metaType == kSmfMetaTempo && !ReadTempo(event, tick, error))
                    return false;
                if (event.metaType == kSmfMetaEndOfTrack)
                    return true; // anything after the end of the track is not part of it
            }
        }
        return true;
    }

private:
    bool Fail(const std::string& what, size_t position, std::string& error) {
        error = "track " + std::to_string(track_) + ", byte " + std::to_string(position) + ": " + what;
        return false;
    }

    bool ReadFailed(std::string& error) {
        return Fail(SmfErrorText(in_.Error(), in_.ErrorByte()), in_.Position(), error);
    }

    bool ReadTempo(const SmfEvent& event, uint64_t tick, std::string& error) {
        // The reader already stands behind the event, so going back by its length gives the first
        // data byte: position 20 and length 3 give 17.
        const size_t body = in_.Position() - event.length;
        if (event.length != 3)
            return Fail("tempo event of " + std::to_string(event.length) + " bytes instead of 3", body, error);
        const uint32_t micros = SmfTempo(event);
        // TempoMap divides by this value, so zero must not get into the list.
        if (micros == 0)
            return Fail("tempo event of zero microseconds per quarter note", body, error);
        file_.tempos.push_back({tick, micros});
        return true;
    }

    SmfTrackReader in_;
    uint16_t track_;
    MidiFile& file_;
};

// With the top bit set, the high byte is the negated frame rate and the low byte the ticks per
// frame: 0xE728 is 25 frames of 40 ticks. Otherwise the value is ticks per quarter note, as 0x01E0
// is 480. Zero is refused in both forms because TempoMap divides by it.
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
    // Work goes into a local result that is moved out at the very end, so the caller's file keeps
    // its content on failure.
    MidiFile result;
    SmfBytes in(data, size);

    uint32_t magic = 0, headerLength = 0;
    if (!in.U32(magic) || magic != kSmfHeaderId) {
        error = "not a Standard MIDI File (no MThd header)";
        return false;
    }
    uint16_t format = 0, tracks = 0;
    // The three fields take 6 bytes. Since the whole header is known to be present, the reads
    // below need no checks; a longer header has its extra bytes skipped.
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
    // Only track chunks count towards the declared number, and whatever follows the last of them
    // is not looked at.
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
        if (id == kSmfTrackId) {
            TrackParser parser(in.Here(), length, found, result);
            if (!parser.Parse(error))
                return false;
            ++found;
        }
        // The parser reads through its own reader, so this one still stands at the start of the
        // chunk and moves on by the full length, even if the track ended early.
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
    // The last, partly filled read fails but still has a count: 100000 bytes arrive as 65536 and
    // then 34464. The read after that delivers nothing and ends the loop.
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
        if (bytes.size() + static_cast<size_t>(in.gcount()) > kMaxMidiFileBytes) {
            error = path + ": larger than " + std::to_string(kMaxMidiFileBytes >> 20) + " MiB, not read";
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    // Reaching the end also leaves the stream in a failed state; only bad() means a real read
    // error.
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
        // Seconds are ticks times the numerator over this: 25 frames of 40 ticks give 1000, so
        // tick 500 is at 0.5 s.
        unitDenominator_ = (framesPerSecond == 29 ? 30000 : static_cast<uint64_t>(framesPerSecond)) * ticksPerFrame;
        segments_.push_back({0, 0, kDefaultMicrosPerQuarter, 0.0});
        return;
    }
    ticksPerQuarter_ = file.division;
    // Time is kept as ticks times microseconds per quarter, a whole number, so no rounding builds
    // up over tempo changes. At 480 ticks per quarter and 120 BPM, tick 960 gives 480000000, which
    // this divisor turns into 1 second.
    unitDenominator_ = uint64_t{ticksPerQuarter_} * 1000000;
    // A segment at tick 0 must always exist: the lookups step back one from upper_bound and would
    // otherwise leave the vector.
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
    // Adding half the divisor rounds to the nearest sample: at 44100 Hz, 480 ticks per quarter and
    // 120 BPM, tick 1 falls at 45.94 and becomes 46.
    unsigned __int128 sample = (scaled + unitDenominator_ / 2) / unitDenominator_;
    return sample >= static_cast<unsigned __int128>(kMaxSample) ? kMaxSample : static_cast<int64_t>(sample);
}

// The sample must not be negative, as no segment starts before 0. A sample exactly at a change
// already has the new tempo; 500000 microseconds give 120.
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
    // Quarters up to the segment's start plus those since. With 480 ticks per quarter and a change
    // from 120 to 60 BPM at tick 960, which is 1 s, the position at 2 s is 2 + 1 = 3.
    return static_cast<double>(segment.tick) / ticksPerQuarter_ +
           (seconds - segment.startSeconds) * 1e6 / segment.microsPerQuarter;
}

} // namespace y5
