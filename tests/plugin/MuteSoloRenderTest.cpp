// Mute and solo as the render plays them: four multi tracks, each on its own channel and output
// pair, muted and soloed through the host's automation parameters as the plug-in host sets them.
#include <gtest/gtest.h>

#include "tests/plugin/SoundingHost.h"

namespace {

using y5test::AllZero;
using y5test::Channels;
using y5test::Energy;
using y5test::SoundingHost;

constexpr int kBlock = SoundingHost::kBlock;
constexpr int kTracks = 4;

int32_t MuteIndex(int t) {
    return 1 + 15 * t + 2;
}
int32_t SoloIndex(int t) {
    return 1 + 15 * t + 3;
}

// Tracks 0..3 of the multi play the Init program on channel t, onto output pair t + 1; a note is
// held on each.
struct FourTracks {
    SoundingHost h;
    FourTracks() {
        MultiRecord& multi = h.host->GetMultiEditBuffer();
        for (size_t t = 0; t < MultiRecord::kTrackCount; ++t) {
            TimbreRecord& track = multi.Timbre(t);
            track = InitMultiTimbreTemplate;
            track.Set(TimbreRecord::kChannelByte, t < kTracks ? t : 0x10); // the others off
            track.Set(TimbreRecord::kOutputAB, static_cast<uint8_t>(t + 1));
            track.Set(TimbreRecord::kOutputCD, 0);
            multi.Program(t) = InitProgramTemplate;
        }
        h.host->SetMode(kModeMulti, true);
        h.Render(4);
        for (int t = 0; t < kTracks; ++t)
            h.Midi(static_cast<uint8_t>(0x90 | t), 60, 100);
        h.Render(40);
    }
    // Whether each track is heard in the last block of a render long enough for any fade to end.
    uint8_t Heard() {
        const Channels out = h.Render(3);
        uint8_t heard = 0;
        for (int t = 0; t < kTracks; ++t)
            if (!AllZero(out[2 * t], 2 * kBlock))
                heard = static_cast<uint8_t>(heard | (1u << t));
        return heard;
    }
};

TEST(MuteSoloRender, AMutedTrackFadesToExactZeroAndBack) {
    FourTracks f;
    f.h.host->SetParameter(MuteIndex(1), 1.0f);
    Channels out = f.h.Render(3);
    EXPECT_NE(out[2][0], 0.0f) << "no step: the first sample still sounds";
    EXPECT_TRUE(AllZero(out[2], 52) && AllZero(out[3], 52)) << "exact zero from the 52nd sample on";
    EXPECT_GT(Energy(out[0], 2 * kBlock), 1e-3) << "the other tracks go on";

    f.h.host->SetParameter(MuteIndex(1), 0.0f);
    out = f.h.Render(2);
    EXPECT_GT(Energy(out[2], 31), 1e-3);
}

// Every combination of mute and solo over four tracks: only soloed tracks sound while any is
// soloed, otherwise every track that is not muted.
TEST(MuteSoloRender, TheAudibleTracksFollowEveryCombination) {
    FourTracks f;
    CY5Host& host = *f.h.host;
    for (unsigned mute = 0; mute < 16; ++mute) {
        for (unsigned solo = 0; solo < 16; ++solo) {
            for (int t = 0; t < kTracks; ++t)
                host.SetParameter(SoloIndex(t), 0.0f);
            for (int t = 0; t < kTracks; ++t)
                host.SetParameter(MuteIndex(t), (mute >> t) & 1 ? 1.0f : 0.0f);
            for (int t = 0; t < kTracks; ++t)
                if ((solo >> t) & 1)
                    host.SetParameter(SoloIndex(t), 1.0f);
            const uint8_t expected = static_cast<uint8_t>(solo ? solo : ~mute & 0x0F);
            EXPECT_EQ(host.GetTimbreEnableMask() & 0x10F, 0x100 | expected) << "mute " << mute << " solo " << solo;
            ASSERT_EQ(f.Heard(), expected) << "mute " << mute << " solo " << solo;
            for (int t = 0; t < kTracks; ++t)
                EXPECT_EQ(host.GetParameter(MuteIndex(t)), (expected >> t) & 1 ? 0.0f : 1.0f)
                    << "each mute button shows whether its track sounds";
        }
    }
}

} // namespace
