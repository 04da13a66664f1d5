// Standard MIDI File reading, shared by the demo-song player (framework/SeqPlayer) and the
// standalone host's reader (host/MidiFile): big-endian fields, a bounded cursor over the bytes,
// and a reader of one track's delta times and events with running status. The file is outside
// input: no read goes past the end of the bytes it is given.
//
// A track is read by one of two rules:
// - Strict refuses what the file format forbids, and says why: a variable-length quantity over
//   four bytes, a data byte with its top bit set, a sysex or meta event longer than the track,
//   a status byte of the system common or real-time range. Sysex and meta events cancel the
//   running status.
// - Lenient plays what it can: quantities of any length (their groups shift through 32 bits and
//   wrap), any byte as a data byte, a status byte of the system range as a three-byte message,
//   sysex and meta events cut at the end of the track; they keep the running status. A data
//   byte with no status before it is skipped.
// Under both, an event cut short by the end of the track is not read.
//
// The readers allocate nothing (only SmfErrorText builds a string): the demo-song player reads
// its track on the audio thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace y5 {

inline constexpr uint32_t kSmfHeaderId = 0x4D546864; // "MThd"
inline constexpr uint32_t kSmfTrackId = 0x4D54726B;  // "MTrk"
// The header chunk as written: id, length (6), format, track count, division.
inline constexpr size_t kSmfHeaderSize = 14;
inline constexpr size_t kSmfDivisionOffset = 12;
// A chunk header: id and length.
inline constexpr size_t kSmfChunkHeaderSize = 8;

inline constexpr uint8_t kSmfSysEx = 0xF0;
inline constexpr uint8_t kSmfSysExContinuation = 0xF7;
inline constexpr uint8_t kSmfMeta = 0xFF;
inline constexpr uint8_t kSmfMetaTrackName = 0x03;
inline constexpr uint8_t kSmfMetaEndOfTrack = 0x2F;
inline constexpr uint8_t kSmfMetaTempo = 0x51;

// `count` (1..4) bytes, most significant first.
uint32_t ReadBigEndian(const uint8_t* bytes, int count);

// A bounds-checked big-endian cursor over a range of bytes; a read that does not fit fails and
// leaves the position where it was.
class SmfBytes {
public:
    SmfBytes() = default;
    SmfBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ >= size_; }
    const uint8_t* Here() const { return data_ + pos_; }
    void Rewind() { pos_ = 0; }

    bool Peek(uint8_t& value) const;
    bool U8(uint8_t& value);
    bool U16(uint16_t& value);
    bool U32(uint32_t& value);
    bool Skip(size_t count);
    void SkipToEnd() { pos_ = size_; }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
};

enum class SmfRules : uint8_t { Strict, Lenient };

// Why a track read stopped.
enum class SmfError : uint8_t {
    None,
    TruncatedDelta,
    DeltaTooLong,
    NoEvent, // the track ends after a delta time
    NoStatus,
    TruncatedMessage,
    DataByteTopBit,
    TruncatedSysExLength,
    SysExLengthTooLong,
    SysExPastEnd,
    TruncatedMeta,
    TruncatedMetaLength,
    MetaLengthTooLong,
    MetaPastEnd,
    UnexpectedStatus,
};
// The reason as a sentence fragment ("truncated channel message"); `byte` is the offending byte
// where there is one.
std::string SmfErrorText(SmfError error, uint8_t byte);

enum class SmfEventKind : uint8_t { Channel, SysEx, Meta };

struct SmfEvent {
    SmfEventKind kind = SmfEventKind::Channel;
    uint8_t message[3] = {}; // channel: the status (running status filled in) and data bytes
    int size = 0;            // channel: 2 or 3
    uint8_t metaType = 0;
    const uint8_t* body = nullptr; // sysex and meta: the bytes after the length
    uint32_t length = 0;           // of the body, inside the track
    bool clipped = false;          // lenient: the declared length reached past the end of the track
};

// The quarter-note length (microseconds) of a tempo event, from its first three bytes; 0 when it
// has fewer.
uint32_t SmfTempo(const SmfEvent& event);

class SmfTrackReader {
public:
    SmfTrackReader() = default;
    SmfTrackReader(const uint8_t* track, size_t length, SmfRules rules) : in_(track, length), rules_(rules) {}

    // Back to the top of the track with no running status.
    void Rewind();
    bool AtEnd() const { return in_.AtEnd(); }
    size_t Position() const { return in_.Position(); }

    // A delta time in ticks. False when the track ends inside it or, strictly, it is over four
    // bytes long.
    bool ReadDelta(uint32_t& ticks);
    // The event after a delta time. False when the track ends inside it or, strictly, it is
    // malformed; Error() and ErrorByte() then say why.
    bool ReadEvent(SmfEvent& event);

    SmfError Error() const { return error_; }
    uint8_t ErrorByte() const { return errorByte_; }

private:
    bool Fail(SmfError error, uint8_t byte = 0);
    bool ReadQuantity(uint32_t& value, SmfError truncated, SmfError tooLong);
    bool ReadSized(SmfEvent& event, SmfEventKind kind, SmfError truncated, SmfError tooLong, SmfError pastEnd);
    bool ReadMessage(SmfEvent& event, uint8_t status);

    SmfBytes in_;
    SmfRules rules_ = SmfRules::Strict;
    uint8_t running_ = 0;
    SmfError error_ = SmfError::None;
    uint8_t errorByte_ = 0;
};

} // namespace y5
