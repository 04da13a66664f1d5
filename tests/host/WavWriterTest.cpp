// WAV files as other programs read them: sizes, format fields and interleaved float samples.
#include <gtest/gtest.h>

#include "host/WavWriter.h"
#include "tests/host/HostTestSupport.h"

namespace {

TEST(WavWriter, HeadersAndSamplesReadBackForPlainAndExtensibleLayouts) {
    // One and two channels expect the plain float tag 3; above two the header turns extensible
    // (0xFFFE), which four channels cover.
    for (int channels : {1, 2, 4}) {
        SCOPED_TRACE(channels);
        y5test::ScratchDir dir;
        auto path = dir / "out.wav";
        std::vector<std::vector<float>> data(static_cast<size_t>(channels), std::vector<float>(7));
        // The value identifies both channel and frame: channel 1, frame 2 holds 100 + 2 - 0.5 =
        // 101.5. A swapped channel or a shifted frame therefore shows, and these values are exact
        // in a float, so the samples can be compared for equality.
        for (size_t c = 0; c < data.size(); ++c)
            for (size_t f = 0; f < 7; ++f)
                data[c][f] = static_cast<float>(c) * 100.0f + static_cast<float>(f) - 0.5f;
        std::vector<const float*> first, second;
        for (const auto& channel : data) {
            first.push_back(channel.data());
            // The second write continues at frame 3, so 3 + 4 frames must join into the seven that
            // the header reports after Close.
            second.push_back(channel.data() + 3);
        }

        y5::WavWriter wav;
        std::string error;
        ASSERT_TRUE(wav.Open(path.string(), channels, 48000, error)) << error;
        ASSERT_TRUE(wav.Write(first.data(), 3, error)) << error;
        ASSERT_TRUE(wav.Write(second.data(), 4, error)) << error;
        ASSERT_TRUE(wav.Close(error)) << error;

        y5test::WavContents read;
        ASSERT_TRUE(y5test::ReadWav(path, read, error)) << error;
        // Seven frames of 4-byte samples follow the header: 56 bytes for stereo, 112 for four
        // channels.
        EXPECT_EQ(y5test::ReadFile(path).size(), y5::WavWriter::HeaderBytes(channels) + 7u * 4u * channels);
        EXPECT_EQ(read.formatTag, channels > 2 ? 0xFFFE : 3);
        if (channels > 2) {
            EXPECT_TRUE(read.floatSubFormat);
            EXPECT_EQ(read.validBits, 32);
        }
        EXPECT_EQ(read.channels, channels);
        EXPECT_EQ(read.sampleRate, 48000u);
        EXPECT_EQ(read.blockAlign, 4 * channels);
        EXPECT_EQ(read.byteRate, 48000u * 4u * static_cast<uint32_t>(channels));
        EXPECT_EQ(read.bitsPerSample, 32);
        EXPECT_EQ(read.factFrames, 7u);
        EXPECT_EQ(read.samples, data);
    }
}

TEST(WavWriter, RefusesWhatAFileCannotHold) {
    y5test::ScratchDir dir;
    y5::WavWriter wav;
    std::string error;
    EXPECT_FALSE(wav.Open((dir / "no-such-folder" / "out.wav").string(), 2, 44100, error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    EXPECT_FALSE(wav.Open((dir / "out.wav").string(), 0, 44100, error));

    // The RIFF size is 32 bits: the largest stereo file holds this many frames, and a write past
    // it is refused before anything of it is read.
    EXPECT_EQ(y5::WavWriter::MaxFrames(2), (0xFFFFFFFFull - 50) / 8);
    ASSERT_TRUE(wav.Open((dir / "out.wav").string(), 2, 44100, error)) << error;
    // Null channel pointers would fault if a sample were read, so returning at all shows that the
    // length is checked first.
    const float* none[2] = {nullptr, nullptr};
    EXPECT_FALSE(wav.Write(none, y5::WavWriter::MaxFrames(2) + 1, error));
    EXPECT_FALSE(error.empty());
    // The refused write stays with the writer: Close reports failure too.
    EXPECT_FALSE(wav.Close(error));
}

} // namespace
