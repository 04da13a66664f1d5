/*
 * Splits a track's bytes into delta times and events. The caller alternates ReadDelta and
 * ReadEvent, since nothing in the bytes marks which of the two comes next. ReadEvent chooses by
 * the first byte between ReadMessage and ReadSized, and all of them advance the one cursor in_.
 * running_ carries the last message status from event to event. A failed read records its reason
 * through Fail and does not move the cursor back.
 */
#include "framework/MidiFileReader.h"

#include <cstdio>

namespace y5 {

namespace {

// Program change and channel pressure carry one data byte, every other message two.
int MessageSize(uint8_t status) {
    // The low four bits do not affect the size: 0xC5 gives 0xC0 and so 2, status byte included. A
    // system status read leniently, such as 0xF8, falls through to 3.
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
}

// What each error says; "%02X" stands for the offending byte.
struct SmfErrorRow {
    SmfError error;
    const char* text;
};
constexpr SmfErrorRow kErrorTexts[] = {
    {SmfError::TruncatedDelta, "truncated delta time"},
    {SmfError::DeltaTooLong, "delta time longer than four bytes"},
    {SmfError::NoEvent, "truncated after a delta time"},
    {SmfError::NoStatus, "data byte without a status byte"},
    {SmfError::TruncatedMessage, "truncated channel message"},
    {SmfError::DataByteTopBit, "data byte 0x%02X has its top bit set"},
    {SmfError::TruncatedSysExLength, "truncated sysex length"},
    {SmfError::SysExLengthTooLong, "sysex length longer than four bytes"},
    {SmfError::SysExPastEnd, "sysex event runs past the end of the track"},
    {SmfError::TruncatedMeta, "truncated meta event"},
    {SmfError::TruncatedMetaLength, "truncated meta event length"},
    {SmfError::MetaLengthTooLong, "meta event length longer than four bytes"},
    {SmfError::MetaPastEnd, "meta event runs past the end of the track"},
    {SmfError::UnexpectedStatus, "unexpected status byte 0x%02X"},
};

} // namespace

uint32_t ReadBigEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

bool SmfBytes::Peek(uint8_t& value) const {
    if (AtEnd())
        return false;
    value = data_[pos_];
    return true;
}

bool SmfBytes::U8(uint8_t& value) {
    if (!Peek(value))
        return false;
    ++pos_;
    return true;
}

bool SmfBytes::U16(uint16_t& value) {
    // The size is checked before any byte is touched because ReadBigEndian has no bounds check of
    // its own.
    if (Remaining() < 2)
        return false;
    value = static_cast<uint16_t>(ReadBigEndian(Here(), 2));
    pos_ += 2;
    return true;
}

bool SmfBytes::U32(uint32_t& value) {
    if (Remaining() < 4)
        return false;
    value = ReadBigEndian(Here(), 4);
    pos_ += 4;
    return true;
}

bool SmfBytes::Skip(size_t count) {
    // Comparing with what is left, instead of adding count to pos_, keeps a huge count from
    // wrapping round and passing.
    if (Remaining() < count)
        return false;
    pos_ += count;
    return true;
}

std::string SmfErrorText(SmfError error, uint8_t byte) {
    for (const SmfErrorRow& row : kErrorTexts) {
        if (row.error == error) {
            char text[64];
            // The byte is passed for every row; a text without a conversion ignores it. A new text
            // must fit in 64 bytes with its terminator or it is cut.
            std::snprintf(text, sizeof(text), row.text, static_cast<unsigned>(byte));
            return text;
        }
    }
    return "no error";
}

uint32_t SmfTempo(const SmfEvent& event) {
    // Neither kind nor metaType is checked here, so the caller must know it has a tempo event.
    // Bytes 07 A1 20 give 500000.
    return event.length < 3 ? 0 : ReadBigEndian(event.body, 3);
}

void SmfTrackReader::Rewind() {
    in_.Rewind();
    running_ = 0;
    error_ = SmfError::None;
}

bool SmfTrackReader::Fail(SmfError error, uint8_t byte) {
    error_ = error;
    errorByte_ = byte;
    return false;
}

// Seven bits a byte, most significant group first, while the top bit is set.
bool SmfTrackReader::ReadQuantity(uint32_t& value, SmfError truncated, SmfError tooLong) {
    value = 0;
    // Strictly, four groups give at most 28 bits, 0x0FFFFFFF. Leniently, only a byte with a clear
    // top bit or the end of the track stops the loop. Bytes 81 48 give 1 * 128 + 72 = 200.
    for (int i = 0; rules_ == SmfRules::Lenient || i < 4; ++i) {
        uint8_t byte = 0;
        if (!in_.U8(byte))
            return Fail(truncated);
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80))
            return true;
    }
    return Fail(tooLong);
}

bool SmfTrackReader::ReadDelta(uint32_t& ticks) {
    error_ = SmfError::None;
    return ReadQuantity(ticks, SmfError::TruncatedDelta, SmfError::DeltaTooLong);
}

// The length and the bytes of a sysex or meta event; read strictly, the event ends the running
// status.
bool SmfTrackReader::ReadSized(SmfEvent& event, SmfEventKind kind, SmfError truncated, SmfError tooLong,
                               SmfError pastEnd) {
    uint32_t declared = 0;
    if (!ReadQuantity(declared, truncated, tooLong))
        return false;
    if (rules_ == SmfRules::Strict)
        running_ = 0;
    event.kind = kind;
    // Taken after the length is read and before the skip. It points into the track's own bytes, so
    // those must outlive the event.
    event.body = in_.Here();
    if (declared <= in_.Remaining()) {
        event.length = declared;
        in_.Skip(declared);
        return true;
    }
    if (rules_ == SmfRules::Strict)
        return Fail(pastEnd);
    // The cast loses nothing: what remains is less than declared, which is itself 32 bits.
    event.length = static_cast<uint32_t>(in_.Remaining());
    event.clipped = true;
    in_.SkipToEnd();
    return true;
}

// The data bytes follow in the track, the first of them where a status byte could have been
// when the status is running.
bool SmfTrackReader::ReadMessage(SmfEvent& event, uint8_t status) {
    event.kind = SmfEventKind::Channel;
    event.message[0] = status;
    event.size = MessageSize(status);
    for (int i = 1; i < event.size; ++i) {
        if (!in_.U8(event.message[i]))
            return Fail(SmfError::TruncatedMessage);
        if (rules_ == SmfRules::Strict && (event.message[i] & 0x80))
            return Fail(SmfError::DataByteTopBit, event.message[i]);
    }
    return true;
}

bool SmfTrackReader::ReadEvent(SmfEvent& event) {
    event = SmfEvent{};
    error_ = SmfError::None;
    uint8_t status = 0;
    // Only a peek, because under running status this byte is the first data byte and ReadMessage
    // must still find it. After 90 3C 64, a delta time and then 3E 64 yield 90 3E 64.
    if (!in_.Peek(status))
        return Fail(SmfError::NoEvent);
    if (!(status & 0x80)) {
        // Zero can mean "no status" because a stored status has its top bit set.
        if (running_ != 0)
            return ReadMessage(event, running_);
        if (rules_ == SmfRules::Lenient)
            in_.Skip(1); // the stray byte means nothing: the next delta time follows it
        return Fail(SmfError::NoStatus);
    }
    in_.Skip(1);
    if (status == kSmfSysEx || status == kSmfSysExContinuation)
        return ReadSized(event, SmfEventKind::SysEx, SmfError::TruncatedSysExLength, SmfError::SysExLengthTooLong,
                         SmfError::SysExPastEnd);
    if (status == kSmfMeta) {
        if (!in_.U8(event.metaType))
            return Fail(SmfError::TruncatedMeta);
        return ReadSized(event, SmfEventKind::Meta, SmfError::TruncatedMetaLength, SmfError::MetaLengthTooLong,
                         SmfError::MetaPastEnd);
    }
    if (status >= 0xF0 && rules_ == SmfRules::Strict)
        return Fail(SmfError::UnexpectedStatus, status);
    // Sysex and meta have returned by now, so their status bytes are not stored as running status.
    running_ = status;
    return ReadMessage(event, status);
}

} // namespace y5
