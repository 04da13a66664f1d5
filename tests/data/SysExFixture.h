// SysEx dumps of the hardware built for the tests: the 7-bit packing and the framing, and
// hardware records of the model's size with a name and little else.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "tests/data/StateFixture.h"

namespace y5test {

constexpr uint8_t kSmall = 0x5A;
constexpr uint8_t kLarge = 0x5B;

// The 7-bit packing the hardware sends.
inline Bytes Pack7(const Bytes& data) {
    Bytes out;
    for (size_t i = 0; i < data.size(); i += 7) {
        const size_t n = std::min<size_t>(7, data.size() - i);
        uint8_t high = 0;
        for (size_t k = 0; k < n; ++k)
            high |= static_cast<uint8_t>((data[i + k] >> 7) << k);
        out.push_back(high);
        for (size_t k = 0; k < n; ++k)
            out.push_back(data[i + k] & 0x7F);
    }
    return out;
}

// A dump of the function code with the payload packed from `start` on; the bytes between the
// header and the payload are `options`.
inline Bytes Dump(uint8_t model, uint8_t function, const Bytes& payload, uint8_t options = 0) {
    const size_t start = function == 0x50 ? 8 : function == 0x49 || function == 0x40 ? 5 : 6;
    Bytes d = {0xF0, 0x7D, 0x33, model, function};
    d.resize(start, options);
    const Bytes packed = Pack7(payload);
    d.insert(d.end(), packed.begin(), packed.end());
    d.push_back(0xF7);
    return d;
}

inline size_t ProgramSize(uint8_t model) {
    return model == kSmall ? 143 : 160;
}
inline size_t CombiSize(uint8_t model) {
    return model == kSmall ? 124 : 240;
}
inline size_t GlobalSize(uint8_t model) {
    return model == kSmall ? 861 : 1701;
}

// A hardware program named `name` (up to 10 characters), single oscillator.
inline Bytes HardwareProgram(const std::string& name, uint8_t model = kSmall) {
    Bytes h(ProgramSize(model), 0);
    std::memcpy(h.data(), name.data(), std::min<size_t>(name.size(), 10));
    return h;
}

// A hardware combination named `name` whose timbres are all off (channel byte 0x10).
inline Bytes HardwareCombi(const std::string& name, uint8_t model = kSmall) {
    Bytes h(CombiSize(model), 0);
    std::memcpy(h.data(), name.data(), std::min<size_t>(name.size(), 10));
    for (size_t t = 0; t < 8; ++t)
        h[36 + 11 * t + 10] = 0x10;
    return h;
}

} // namespace y5test
