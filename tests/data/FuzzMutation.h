// The mutations the fuzz tests of the readers of outside input apply to a valid input.
#pragma once

#include <random>

#include "tests/data/StateFixture.h"

namespace y5test {

// One mutation: flipped bytes (mostly in the first 200 bytes, where the headers are), a header
// word set to an edge value, a cut, an extension, or bytes of pure noise.
inline Bytes Mutate(const Bytes& input, std::mt19937& random) {
    Bytes b = input;
    auto at = [&](size_t limit) { return limit == 0 ? 0 : static_cast<size_t>(random() % limit); };
    switch (random() % 6) {
    case 0:
    case 1:
        for (uint32_t n = 1 + random() % 8; n > 0 && !b.empty(); --n)
            b[at(random() % 2 ? std::min<size_t>(b.size(), 200) : b.size())] ^=
                static_cast<uint8_t>(1 + random() % 255);
        break;
    case 2: {
        const uint32_t values[] = {0,
                                   1,
                                   0xFFFFFFFF,
                                   0x80000000,
                                   static_cast<uint32_t>(b.size()),
                                   static_cast<uint32_t>(b.size() - 8),
                                   y5::kLegacyUniqueID,
                                   0x7FFFFFFF};
        const size_t word = 4 * at(std::min<size_t>(b.size(), 192) / 4);
        if (word + 4 <= b.size())
            y5::U32BeField{word}.Write(b.data(), values[random() % 8]);
        break;
    }
    case 3:
        b.resize(at(b.size()));
        break;
    case 4:
        for (uint32_t n = 1 + random() % 64; n > 0; --n)
            b.push_back(static_cast<uint8_t>(random()));
        break;
    default:
        for (uint8_t& byte : b)
            byte = static_cast<uint8_t>(random());
        b.resize(at(b.size() + 1));
        break;
    }
    return b;
}

} // namespace y5test
