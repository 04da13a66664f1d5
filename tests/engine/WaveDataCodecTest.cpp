/*
 * Scrambles byte buffers in place and unscrambles them again, checking that the bytes return
 * unchanged, that the scrambled form differs, even for silence, and that an odd last byte is left
 * alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/WaveDataCodec.h"

TEST(WaveDataCodec, RoundTripsAndHidesTheSamples) {
    std::vector<uint8_t> original(4097); // odd length: the last byte is not part of a word
    for (size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<uint8_t>((i * 37 + (i >> 7)) & 0xFF);
    std::vector<uint8_t> data = original;

    y5::ScrambleWaveData(data.data(), data.size());
    size_t same = 0;
    for (size_t i = 0; i + 1 < data.size(); ++i)
        same += data[i] == original[i];
    // Unrelated bytes would agree about 16 times in 4096; the limit is 256.
    EXPECT_LT(same, data.size() / 16) << "the stored form must not read as the samples";
    EXPECT_EQ(data.back(), original.back());

    y5::UnscrambleWaveData(data.data(), data.size());
    EXPECT_EQ(data, original);
}

TEST(WaveDataCodec, SilenceDoesNotStoreAsZeros) {
    std::vector<uint8_t> data(64, 0);
    y5::ScrambleWaveData(data.data(), data.size());
    EXPECT_NE(data, std::vector<uint8_t>(64, 0));
}
