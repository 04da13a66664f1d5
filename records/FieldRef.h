// A field of a byte record as plain data: its offset, its bits and whether it is signed. The
// parameter tables hold fields of different kinds (bytes, signed bytes, bit fields) in one column
// this way, and the setters and getters read and write them through it.
#pragma once

#include <cstdint>

#include "records/RecordField.h"

namespace y5 {

// What a table row names when its id addresses no field: it reads 0 and writes nothing.
struct NoField {};

struct FieldRef {
    uint16_t offset;
    uint8_t shift;
    uint8_t width; // bits; 0 for no field
    bool isSigned; // a whole byte read as two's complement
};

constexpr FieldRef Ref(U8Field f) {
    return {static_cast<uint16_t>(f.offset), 0, 8, false};
}
constexpr FieldRef Ref(S8Field f) {
    return {static_cast<uint16_t>(f.offset), 0, 8, true};
}
constexpr FieldRef Ref(BitField f) {
    return {static_cast<uint16_t>(f.offset), static_cast<uint8_t>(f.shift), static_cast<uint8_t>(f.width), false};
}
constexpr FieldRef Ref(NoField) {
    return {0, 0, 0, false};
}

constexpr uint8_t Mask(const FieldRef& f) {
    return static_cast<uint8_t>(((1u << f.width) - 1u) << f.shift);
}

inline int32_t ReadField(const uint8_t* bytes, const FieldRef& f) {
    if (f.isSigned)
        return static_cast<int8_t>(bytes[f.offset]);
    return (bytes[f.offset] & Mask(f)) >> f.shift;
}

// Keeps the byte's other bits; the value is cut to the field's width.
inline void WriteField(uint8_t* bytes, const FieldRef& f, int32_t value) {
    const uint8_t mask = Mask(f);
    bytes[f.offset] =
        static_cast<uint8_t>((bytes[f.offset] & ~mask) | ((static_cast<unsigned>(value) << f.shift) & mask));
}

} // namespace y5
