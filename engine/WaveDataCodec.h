// The stored form of the wave data file y5ex.dat. The file holds signed 16-bit little-endian
// samples, delta-coded (each word is the difference to the previous sample, modulo 2^16) and
// then XORed with a keystream from a fixed 32-bit xorshift generator. The sound-set generator
// encodes; the engine decodes in place after reading the file. Both directions work on whole
// little-endian words; a trailing odd byte is left as it is.
#pragma once

#include <cstddef>
#include <cstdint>

namespace y5 {

class WaveDataKeystream {
public:
    uint16_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<uint16_t>(state_ >> 8);
    }

private:
    uint32_t state_ = 0x59E5A1D3u;
};

inline uint16_t LoadWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline void StoreWord(uint8_t* p, uint16_t w) {
    p[0] = static_cast<uint8_t>(w & 0xFF);
    p[1] = static_cast<uint8_t>(w >> 8);
}

inline void ScrambleWaveData(uint8_t* data, size_t bytes) {
    WaveDataKeystream key;
    uint16_t previous = 0;
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        const uint16_t sample = LoadWord(data + i);
        StoreWord(data + i, static_cast<uint16_t>((sample - previous) ^ key.Next()));
        previous = sample;
    }
}

inline void UnscrambleWaveData(uint8_t* data, size_t bytes) {
    WaveDataKeystream key;
    uint16_t previous = 0;
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        const uint16_t sample = static_cast<uint16_t>(previous + (LoadWord(data + i) ^ key.Next()));
        StoreWord(data + i, sample);
        previous = sample;
    }
}

} // namespace y5
