// The effect tables that are derived by routine: each value that is fixed holds exactly, and the
// rest keep the shape, quantisation and bounds the tables are defined by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/fx/FxReverbTables.h"
#include "engine/fx/FxTables.h"

namespace {

// Scaling by 512, a power of two, is exact in float, so the comparison needs no tolerance:
// -0.005859375 gives -3 and passes, while 0.002 gives about 1.024 and fails.
bool MultipleOf512th(float x) {
    return std::floor(x * 512.0f) == x * 512.0f;
}

float Wave(int32_t wave, int32_t k) {
    return kFxLfoWaveTable[wave * kFxWaveLength + k];
}

} // namespace

TEST(FxTables, ReverbRowsKeepTheirFixedValuesAndShape) {
    const FxReverbTables& hall = *GetFxReverbTables(1);
    EXPECT_EQ(hall.time[0][0], -0.005859375f);
    EXPECT_EQ(hall.time[0][1], -0.033203125f);
    EXPECT_EQ(hall.time[0][2], -0.080078125f);
    EXPECT_EQ(hall.time[0][97], -0.931640625f);
    EXPECT_EQ(hall.damping[0][1], 0.0078125f);
    EXPECT_EQ(hall.damping[0][2], 0.017578125f);
    EXPECT_EQ(hall.damping[0][3], 0.02734375f);

    struct Type {
        int32_t id;
        int32_t combDelay[4];
        int32_t sign[4];
    };
    const Type types[] = {
        {1, {4595, 4026, 3774, 1975}, {-1, 1, -1, 1}}, {2, {3976, 3457, 3550, 3211}, {-1, 1, -1, 1}},
        {3, {5514, 2112, 4923, 2536}, {-1, 1, -1, 1}}, {4, {2146, 1339, 1139, 893}, {1, 1, 1, -1}},
        {5, {1625, 885, 745, 1401}, {1, -1, -1, 1}},   {6, {1838, 1526, 1241, 956}, {1, -1, 1, -1}},
    };
    for (const Type& t : types) {
        const FxReverbTables& tables = *GetFxReverbTables(t.id);
        for (int32_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << "type " << t.id << " row " << k);
            float previous = 0.0f;
            for (int32_t v = 0; v < kFxReverbTimeSteps; ++v) {
                const float entry = tables.time[k][v];
                ASSERT_TRUE(MultipleOf512th(entry));
                // Zero counts as positive here, so a row whose sign is -1 may not hold an entry
                // that rounds to 0.
                ASSERT_EQ(entry < 0 ? -1 : 1, t.sign[k]);
                // The ideal is the gain per pass of a comb that falls by 60 dB in (v + 2) / 10
                // seconds. For type 1, row 0, v = 97 it is 10^(-13785 / 309375), about 0.902,
                // where the table holds 0.9316; that gap of 0.029 is why the tolerance spans many
                // steps of 1/512.
                const double ideal = std::pow(10.0, -3.0 * t.combDelay[k] / (31250.0 * (v + 2) / 10.0));
                ASSERT_NEAR(std::fabs(entry), ideal, 0.034);
                ASSERT_GE(std::fabs(entry), previous); // longer times never decay faster
                previous = std::fabs(entry);
            }
            // The damping rows start at 0, so the running value is put below that; left at the
            // last time entry, it would make the first comparison fail.
            previous = -1.0f;
            for (int32_t v = 0; v < kFxReverbDampingSteps; ++v) {
                const float entry = tables.damping[k][v];
                ASSERT_TRUE(MultipleOf512th(entry));
                ASSERT_GE(entry, previous);
                previous = entry;
            }
            EXPECT_EQ(tables.damping[k][0], 0.0f);
            if (k == 0) {
                EXPECT_EQ(tables.damping[k][99], 0.95703125f);
            } else {
                EXPECT_GE(tables.damping[k][99], 0.59f);
                EXPECT_LE(tables.damping[k][99], 0.91f);
            }
        }
    }
    // Ids 26 and 27 have tables too, beyond the six types compared above. Ids such as 0 and 7 give
    // null, so a caller has to check the result.
    EXPECT_NE(GetFxReverbTables(26), nullptr);
    EXPECT_NE(GetFxReverbTables(27), nullptr);
    EXPECT_EQ(GetFxReverbTables(7), nullptr);
    EXPECT_EQ(GetFxReverbTables(0), nullptr);
}

TEST(FxTables, DelayDampingKeepsItsFixedValues) {
    const float pole[] = {0.0f, 0.001953125f, 0.005859375f, 0.0078125f, 0.01171875f};
    const float gain[] = {-0.966796875f, -0.9609375f, -0.95703125f};
    for (int32_t v = 0; v < 5; ++v)
        EXPECT_EQ(kFxDelayDampingTable[0][v], pole[v]) << v;
    for (int32_t v = 0; v < 3; ++v)
        EXPECT_EQ(kFxDelayDampingTable[1][v], gain[v]) << v;
    EXPECT_EQ(kFxDelayDampingTable[0][99], 0.318359375f);
    EXPECT_EQ(kFxDelayDampingTable[1][99], -0.541015625f);
    // Both rows may repeat a value but not fall. The second is negative, so its rise from -495/512
    // to -277/512 is a shrinking magnitude.
    for (int32_t v = 1; v < kFxDampingSteps; ++v) {
        EXPECT_GE(kFxDelayDampingTable[0][v], kFxDelayDampingTable[0][v - 1]);
        EXPECT_GE(kFxDelayDampingTable[1][v], kFxDelayDampingTable[1][v - 1]);
        EXPECT_TRUE(MultipleOf512th(kFxDelayDampingTable[0][v]) && MultipleOf512th(kFxDelayDampingTable[1][v]));
    }
}

TEST(FxTables, LfoWavesKeepTheirFixedValuesAndShape) {
    for (int32_t k = 0; k <= 128; ++k) {
        SCOPED_TRACE(k);
        const double raised = (1.0 - std::cos(2.0 * 3.14159265358979 * k / 128.0)) / 2.0;
        EXPECT_NEAR(Wave(kFxWaveA, k), raised, 0.014);
        for (int32_t w = 0; w < kFxWaveCount; ++w) {
            EXPECT_TRUE(MultipleOf512th(Wave(w, k)));
            EXPECT_GE(Wave(w, k), 0.0f);
            EXPECT_LE(Wave(w, k), 1.0f);
        }
        // A triangle in steps of 1/64 whose top is cut at 63/64: entries 63, 64 and 65 share that
        // value, 66 gives 62/64 and 128 is back at 0.
        EXPECT_EQ(Wave(kFxWaveC, k), (k <= 63 ? k : std::min(63, 128 - k)) / 64.0f);
    }
    EXPECT_EQ(Wave(kFxWaveA, 64), 511.0f / 512.0f);
    // A tolerance of half a 1/512 step singles out the nearest table value: 0.99 x 512 is 506.88,
    // so entry 32 has to be 507/512.
    EXPECT_NEAR(Wave(kFxWaveB, 32), 0.99f, 1.0f / 1024);
    EXPECT_NEAR(Wave(kFxWaveB, 64), 0.002f, 1.0f / 1024);
    EXPECT_NEAR(Wave(kFxWaveB, 96), 0.98f, 1.0f / 1024);
    EXPECT_EQ(Wave(kFxWaveC, 63), 0.984375f);
    for (int32_t w : {kFxWaveA, kFxWaveB, kFxWaveC, kFxWaveRamp}) // each wave wraps to its start
        EXPECT_EQ(Wave(w, 128), Wave(w, 0)) << w;
    EXPECT_EQ(Wave(kFxWaveRamp, 1), 1.0f / 128);
}

TEST(FxTables, LfoSpeedsKeepTheirFixedValues) {
    struct Fixed {
        int32_t first;
        std::vector<uint32_t> values;
    };
    // Spot values from three stretches: the increments are 1 at the start, 3 or 4 from index 100
    // and 33 or 34 from index 210.
    const Fixed fixed[] = {{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                           {100, {104, 107, 111, 114, 117}},
                           {210, {806, 839, 873, 906, 940, 973, 1007}}};
    for (const Fixed& f : fixed)
        for (size_t i = 0; i < f.values.size(); ++i)
            EXPECT_EQ(kFxLfoSpeedTable[f.first + i], f.values[i]) << f.first + i;
    for (int32_t v = 1; v < kFxSpeedCount; ++v)
        EXPECT_GT(kFxLfoSpeedTable[v], kFxLfoSpeedTable[v - 1]) << v;
}
