/*
 * Writes wave files into a scratch folder and checks what the wave data store loads from them. The
 * WaveFolder must exist before the first acquire, because its constructor points the store at the
 * folder. The tests cover the loaded samples and their padding, files that give nothing, and the
 * sharing of one copy among holders.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/WaveData.h"
#include "tests/engine/WaveFixture.h"

TEST(WaveData, LoadsTheStoredSamplesWithZeroPaddingAfterThem) {
    WaveFolder folder;
    const std::vector<int16_t> samples = TestSamples(5001);
    folder.Write(samples);

    const auto data = y5::AcquireWaveData();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->SampleCount(), samples.size());
    EXPECT_EQ(std::memcmp(data->Samples(), samples.data(), samples.size() * 2), 0);
    for (size_t i = 0; i < y5::kWaveDataPadding; ++i)
        EXPECT_EQ(data->Samples()[samples.size() + i], 0);
}

TEST(WaveData, AnOddTrailingByteIsNoSample) {
    WaveFolder folder;
    // 33 bytes hold 16 samples and one byte over, which must not show up in the padding either.
    std::vector<uint8_t> bytes(2 * 16 + 1, 0x5A);
    folder.WriteBytes(bytes);
    const auto data = y5::AcquireWaveData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->SampleCount(), 16u);
    for (size_t i = 0; i < y5::kWaveDataPadding; ++i)
        EXPECT_EQ(data->Samples()[16 + i], 0);
}

TEST(WaveData, MissingEmptyOrUnreadableFilesLoadNothing) {
    WaveFolder folder;
    for (const BadWaveFile& c : kBadWaveFiles) {
        c.prepare(folder);
        EXPECT_FALSE(y5::AcquireWaveData()) << c.name;
    }
    y5::SetWaveDataFolder("/nonexistent/folder/of/a/length/that/fits");
    EXPECT_FALSE(y5::AcquireWaveData());
    y5::SetWaveDataFolder(std::string(300, 'x').c_str()); // the path would not fit
    EXPECT_FALSE(y5::AcquireWaveData());
}

// Holders share one copy; once the last one lets go, the next acquire reads the file again.
TEST(WaveData, IsSharedWhileHeldAndFreedWithTheLastHolder) {
    WaveFolder folder;
    folder.Write(TestSamples(100));
    auto first = y5::AcquireWaveData();
    ASSERT_TRUE(first);
    folder.Remove();
    // With the file removed, this can only succeed by sharing the copy that first holds.
    auto second = y5::AcquireWaveData();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Samples(), first->Samples());

    first.reset();
    second.reset();
    EXPECT_FALSE(y5::AcquireWaveData()) << "the file is gone, so nothing may still be held";
}
