// The row of a parameter descriptor table: how a parameter is stored, its range and its default.
// The program, timbre and effect-section tables share it; reset reads the default from it.
#pragma once

#include <algorithm>
#include <cstdint>

struct ParameterDescriptor {
    // 0 signed byte, 1 unsigned byte, 5 bit-field (bitPosition, bitWidth), 8 handled by the
    // parameter's own code.
    uint8_t type;
    uint8_t bitPosition;
    uint8_t bitWidth;
    int32_t byteOffset;
    int32_t reserved; // 0 in every table
    int32_t minimum;
    int32_t maximum;
    int32_t defaultValue;
};

inline constexpr uint8_t kDescriptorSigned = 0;
inline constexpr uint8_t kDescriptorUnsigned = 1;
inline constexpr uint8_t kDescriptorBitField = 5;
inline constexpr uint8_t kDescriptorOwnCode = 8;

// A value clamped to the descriptor's range; values from outside may be any 64-bit number.
constexpr int32_t ClampToDescriptor(const ParameterDescriptor& d, int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, d.minimum, d.maximum));
}
