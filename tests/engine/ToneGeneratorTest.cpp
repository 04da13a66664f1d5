/*
 * Checks the sample rate, the MG sync steps and the loading of wave data through the tone
 * generator's getters. One test builds a bare generator to see its starting values; the others use
 * the fixture, which has already written wave data and prepared a generator at 31,250 Hz. Wave
 * data tests change the file in the scratch folder first and then call Recreate or InitVoices,
 * because the file is looked for at those points and not during a render.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "tests/engine/ToneGeneratorFixture.h"

using namespace y5;

TEST(ToneGeneratorConstruction, StartsAt44100WithDefaults) {
    CY5ToneGenerator tg;
    EXPECT_EQ(tg.GetSampleRate(), 44100.0f);
    // At 44,100 Hz the unity ratio is 31250 / 44100 = 0.709 stored samples per output sample,
    // which keeps the recorded pitch.
    EXPECT_DOUBLE_EQ(tg.GetRateTables().semitone[kSemitoneUnity], 31250.0 / 44100.0);
    EXPECT_EQ(tg.GetVoiceCount(), 128);
    EXPECT_EQ(tg.GetVoiceActivityMask(), 0u);
    EXPECT_EQ(tg.GetQueuedEventCount(), 0);
    for (int mg = 0; mg < 3; ++mg)
        for (int t = 0; t < kToneTimbres; ++t)
            EXPECT_EQ(tg.GetMgSyncStep(mg, t), 1);
    const MidiChannelState& s = tg.GetChannelState(9);
    EXPECT_EQ(s.volume, 127);
    EXPECT_EQ(s.pan, 64);
    EXPECT_EQ(s.selection, kSelectionNone);
}

TEST_F(ToneGeneratorTest, SampleRatesAtOrBelowZeroChangeNothing) {
    EXPECT_EQ(Tg().GetSampleRate(), 31250.0f);
    EXPECT_DOUBLE_EQ(Tg().GetRateTables().semitone[kSemitoneUnity], 1.0);
    Listen(0, 0);
    On(0, 60);
    // NaN is neither above nor below zero, so a test for rate <= 0 alone would let it through. The
    // note has not started yet, and a refused rate must not clear it.
    for (float rate : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
        Tg().SetSampleRate(rate);
        EXPECT_EQ(Tg().GetSampleRate(), 31250.0f) << rate;
        EXPECT_DOUBLE_EQ(Tg().GetRateTables().semitone[kSemitoneUnity], 1.0) << rate;
        EXPECT_EQ(Tg().GetActiveNoteCount(), 1) << "the pending note survives " << rate;
    }
    Tg().SetSampleRate(48000.0f);
    EXPECT_DOUBLE_EQ(Tg().GetRateTables().semitone[kSemitoneUnity], 31250.0 / 48000.0);
    EXPECT_EQ(Tg().GetActiveNoteCount(), 0) << "a rate change resets the notes";
}

TEST_F(ToneGeneratorTest, MgSyncRatesAreStepsPerControlPeriod) {
    Tg().SetVdaMgSyncRate(3, 0.5f);
    Tg().SetPitchMgSyncRate(8, 2.0f);
    Tg().SetVdfMgSyncRate(0, 0.1f);
    Tg().SetVdfMgSyncRate(9, 5.0f); // no such timbre
    Tg().SetVdfMgSyncRate(-1, 5.0f);
    Tg().SetPitchMgSyncRate(1, std::numeric_limits<float>::quiet_NaN());
    // The steps equal the rate times 660: 0.5 gives 330, 2.0 gives 1320 and 0.1 gives 66. The
    // first index selects pitch (0), VDF (1) or VDA (2). NaN stores 0, while timbres that were not
    // set keep the starting step 1.
    EXPECT_EQ(Tg().GetMgSyncStep(2, 3), 330);
    EXPECT_EQ(Tg().GetMgSyncStep(0, 8), 1320);
    EXPECT_EQ(Tg().GetMgSyncStep(1, 0), 66);
    EXPECT_EQ(Tg().GetMgSyncStep(0, 1), 0);
    for (int t = 1; t < kToneTimbres; ++t)
        EXPECT_EQ(Tg().GetMgSyncStep(1, t), 1) << t;
}

// Without wave data the engine runs and renders silence; once the file is back, the next
// InitVoices loads it and every lane plays from it.
TEST_F(ToneGeneratorTest, MissingWaveDataRendersSilenceUntilInitVoicesFindsTheFile) {
    const std::vector<int16_t> samples = TestSamples(4096);
    for (const BadWaveFile& c : kBadWaveFiles) {
        SCOPED_TRACE(c.name);
        c.prepare(Waves());
        // Recreate destroys the old generator before building the new one, so no live instance
        // keeps the earlier samples and the bad file is really tried.
        Recreate();
        EXPECT_EQ(Tg().LoadWaveData(), 0);
        EXPECT_EQ(Tg().GetWaveData(), nullptr);
        Listen(0, 0);
        On(0, 60);
        // Render fills the buses with 1.0 beforehand, so a peak of 0 proves that the block was
        // written.
        EXPECT_EQ(Render(256), 0.0f) << "every output is stored as silence";
        EXPECT_EQ(Tg().GetVoiceBlocks()[0].wave[0], nullptr);

        Waves().Write(samples);
        Tg().InitVoices();
        ASSERT_NE(Tg().GetWaveData(), nullptr);
        EXPECT_EQ(std::memcmp(Tg().GetWaveData(), samples.data(), samples.size() * 2), 0);
        EXPECT_EQ(Tg().LoadWaveData(), 1);
        for (int b = 0; b < kVoiceBlockCount; ++b)
            for (int l = 0; l < kVoiceLanes; ++l)
                ASSERT_EQ(Tg().GetVoiceBlocks()[b].wave[l], Tg().GetWaveData());
    }
}

// The render never reads the file: a voice-count change inside it resets the lanes without a
// load, and the next control-path InitVoices picks the file up.
TEST_F(ToneGeneratorTest, TheRenderDoesNotLoadWaveData) {
    Waves().Remove();
    Recreate();
    ASSERT_EQ(Tg().GetWaveData(), nullptr);
    Waves().Write(TestSamples(64));
    SetVoiceCount(16);
    EXPECT_EQ(Tg().GetVoiceCount(), 16);
    EXPECT_EQ(Tg().GetWaveData(), nullptr);
    Tg().InitVoices();
    EXPECT_NE(Tg().GetWaveData(), nullptr);
}

TEST_F(ToneGeneratorTest, InstancesShareOneCopyOfTheWaveData) {
    Waves().Write(TestSamples(1000));
    Recreate();
    ASSERT_NE(Tg().GetWaveData(), nullptr);
    // The file goes before the second instance exists, so an equal pointer can come only from
    // sharing.
    Waves().Remove();
    CY5ToneGenerator second;
    EXPECT_EQ(second.GetWaveData(), Tg().GetWaveData()) << "the second instance reads no file and shares the samples";
    EXPECT_EQ(second.LoadWaveData(), 1);
}
