// Typed fields over the byte records of the sound data. Every record is a fixed array of bytes
// that is copied, stored and sent as it is; a field names an offset in it together with how the
// bytes there are read (unsigned or two's-complement byte, 16-bit word in a fixed byte order, a
// group of bits). Records declare their fields once, as constants that mirror their layout
// tables, and all code reads and writes through them: record.Get(TimbreRecord::kTranspose).
//
// Header-only and free of anything but the standard library, so that the engine and the
// build-time generator tools can include it without linking the plug-in.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>

namespace y5 {

// An unsigned byte.
struct U8Field {
    using Value = uint8_t;
    static constexpr size_t kWidth = 1;
    size_t offset;
    constexpr Value Read(const uint8_t* r) const { return r[offset]; }
    constexpr void Write(uint8_t* r, Value v) const { r[offset] = v; }
};

// A two's-complement signed byte.
struct S8Field {
    using Value = int8_t;
    static constexpr size_t kWidth = 1;
    size_t offset;
    constexpr Value Read(const uint8_t* r) const { return static_cast<Value>(r[offset]); }
    constexpr void Write(uint8_t* r, Value v) const { r[offset] = static_cast<uint8_t>(v); }
};

// An unsigned 16-bit word, low byte first.
struct U16LeField {
    using Value = uint16_t;
    static constexpr size_t kWidth = 2;
    size_t offset;
    constexpr Value Read(const uint8_t* r) const { return static_cast<Value>(r[offset] | (r[offset + 1] << 8)); }
    constexpr void Write(uint8_t* r, Value v) const {
        r[offset] = static_cast<uint8_t>(v & 0xFF);
        r[offset + 1] = static_cast<uint8_t>(v >> 8);
    }
};

// An unsigned 16-bit word, high byte first.
struct U16BeField {
    using Value = uint16_t;
    static constexpr size_t kWidth = 2;
    size_t offset;
    constexpr Value Read(const uint8_t* r) const { return static_cast<Value>((r[offset] << 8) | r[offset + 1]); }
    constexpr void Write(uint8_t* r, Value v) const {
        r[offset] = static_cast<uint8_t>(v >> 8);
        r[offset + 1] = static_cast<uint8_t>(v & 0xFF);
    }
};

// An unsigned 32-bit word, low byte first.
struct U32LeField {
    using Value = uint32_t;
    static constexpr size_t kWidth = 4;
    size_t offset;
    constexpr Value Read(const uint8_t* r) const {
        return static_cast<Value>(r[offset]) | static_cast<Value>(r[offset + 1]) << 8 |
               static_cast<Value>(r[offset + 2]) << 16 | static_cast<Value>(r[offset + 3]) << 24;
    }
    constexpr void Write(uint8_t* r, Value v) const {
        for (size_t i = 0; i < 4; ++i)
            r[offset + i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

// An unsigned 32-bit word, high byte first (the header words of files and chunks).
struct U32BeField {
    using Value = uint32_t;
    static constexpr size_t kWidth = 4;
    size_t offset;
    constexpr Value Read(const uint8_t* r) const {
        return static_cast<Value>(r[offset]) << 24 | static_cast<Value>(r[offset + 1]) << 16 |
               static_cast<Value>(r[offset + 2]) << 8 | static_cast<Value>(r[offset + 3]);
    }
    constexpr void Write(uint8_t* r, Value v) const {
        for (size_t i = 0; i < 4; ++i)
            r[offset + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }
};

// `width` bits of one byte starting at bit `shift` (bit 0 = least significant). Writing keeps
// every other bit of the byte; the value is cut to the field's width.
struct BitField {
    using Value = uint8_t;
    size_t offset;
    unsigned shift;
    unsigned width;
    constexpr uint8_t Mask() const { return static_cast<uint8_t>(((1u << width) - 1u) << shift); }
    constexpr Value Read(const uint8_t* r) const { return static_cast<Value>((r[offset] & Mask()) >> shift); }
    constexpr void Write(uint8_t* r, Value v) const {
        r[offset] = static_cast<uint8_t>((r[offset] & ~Mask()) | ((v << shift) & Mask()));
    }
};

// `count` fields of one kind, `stride` bytes apart (per-timbre bytes, scale tables, the
// parameter bytes of an effect unit).
template <class Field> struct FieldArray {
    size_t offset;
    size_t count;
    size_t stride = Field::kWidth;
    constexpr Field At(size_t i) const {
        assert(i < count);
        return Field{offset + i * stride};
    }
    constexpr size_t End() const { return offset + count * stride; }
};

// Bytes with no typed meaning: names, reserved bytes carried by every copy.
struct ByteRange {
    size_t offset;
    size_t size;
    constexpr size_t End() const { return offset + size; }
};

// A whole record embedded in another at a fixed offset.
template <class Record> struct RecordAt {
    size_t offset;
    constexpr size_t End() const { return offset + Record::kSize; }
};

// `count` records of one kind laid end to end.
template <class Record> struct RecordArray {
    size_t offset;
    size_t count;
    constexpr RecordAt<Record> At(size_t i) const {
        assert(i < count);
        return RecordAt<Record>{offset + i * Record::kSize};
    }
    constexpr size_t End() const { return offset + count * Record::kSize; }
};

// The same field read relative to a record embedded at `base` (an oscillator block inside a
// program, a program inside a combi): its offset from the start of the outer record.
template <class Field> constexpr Field Within(size_t base, Field f) {
    f.offset += base;
    return f;
}

// Base of every record: N bytes and nothing else, so a record is trivially copyable, has no
// padding and no alignment needs, and may be copied with memcpy or embedded in another record
// at any offset. A value-initialised record is all zero.
template <size_t N> struct ByteRecord {
    static constexpr size_t kSize = N;
    uint8_t bytes[N];

    template <class Field> constexpr typename Field::Value Get(const Field& f) const { return f.Read(bytes); }
    // Stores the value as it is: ranges are the business of the parameter setters.
    template <class Field, class V> constexpr void Set(const Field& f, V v) {
        f.Write(bytes, static_cast<typename Field::Value>(v));
    }

    // A record embedded in this one. The embedded record occupies bytes of this record's array;
    // it has no other storage.
    template <class Record> Record& At(RecordAt<Record> f) {
        static_assert(sizeof(Record) == Record::kSize);
        return *std::launder(reinterpret_cast<Record*>(bytes + f.offset));
    }
    template <class Record> const Record& At(RecordAt<Record> f) const {
        return *std::launder(reinterpret_cast<const Record*>(bytes + f.offset));
    }
    // Copies a whole record into place (also at compile time, for the templates).
    template <class Record> constexpr void Put(RecordAt<Record> f, const Record& r) {
        std::copy(r.bytes, r.bytes + Record::kSize, bytes + f.offset);
    }

    uint8_t* Bytes(ByteRange r) { return bytes + r.offset; }
    const uint8_t* Bytes(ByteRange r) const { return bytes + r.offset; }
    constexpr void Fill(ByteRange r, uint8_t value) { std::fill(bytes + r.offset, bytes + r.End(), value); }

    bool operator==(const ByteRecord&) const = default;
};

// Name fields: 12 characters and a zero byte (the 13th byte is always 0 in the templates).
inline constexpr size_t kNameFieldSize = 13;
inline constexpr size_t kNameLength = 12;

// Writes exactly the 12 characters given (the callers' names are already padded to length)
// and the zero byte after them.
template <size_t N> constexpr void WriteNameField(uint8_t* field, const char (&text)[N]) {
    static_assert(N == kNameLength + 1, "a name field takes exactly 12 characters");
    for (size_t i = 0; i < kNameLength; ++i)
        field[i] = static_cast<uint8_t>(text[i]);
    field[kNameLength] = 0;
}

} // namespace y5
