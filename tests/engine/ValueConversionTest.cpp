/*
 * Checks the conversions between host values from 0 to 1 and whole-number indexes, given as a
 * count of values and the offset of the first. Both directions must hold their results inside the
 * range, whatever the host sends.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ValueConversion.h"

TEST(ValueConversion, EdgeValues) {
    // With 100 values the last index is 99, so 1.0 must not run on to 100.
    EXPECT_EQ(NormalizedToIndex(100, 0, 1.0f), 99);
    EXPECT_EQ(NormalizedToIndex(2, 0, 0.5f), 1);
    EXPECT_EQ(NormalizedToIndex(101, -50, 0.0f), -50);
    EXPECT_EQ(NormalizedToIndexRounded(100, 0, 0.0f), 0);
    EXPECT_EQ(IndexToNormalized(99, 100, 0), 1.0f);
    EXPECT_EQ(IndexToNormalized(-3, 100, 0), 0.0f);
    EXPECT_TRUE(NormalizedToBool(0.5f));
    EXPECT_FALSE(NormalizedToBool(0.4999f));
    // (30 - 20) / (120 - 20) = 0.1.
    EXPECT_FLOAT_EQ(NormalizeValue(30.0f, 20.0f, 120.0f), 0.1f);
}

TEST(ValueConversion, RoundedConversionInvertsIndexToNormalized) {
    struct Range {
        int32_t count, offset;
    };
    // A stored index must survive the trip to the host and back, including ranges that start below
    // zero.
    for (Range r : {Range{100, 0}, Range{101, 0}, Range{101, -50}, Range{2, 0}, Range{128, 0}}) {
        for (int32_t i = r.offset; i < r.offset + r.count; ++i)
            EXPECT_EQ(NormalizedToIndexRounded(r.count, r.offset, IndexToNormalized(i, r.count, r.offset)), i)
                << "count " << r.count << " offset " << r.offset;
    }
}

TEST(ValueConversion, HostValuesOutsideZeroToOneStayInRange) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float x : {-0.2f, 1.7f, 1e30f, -1e30f, inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_GE(NormalizedToIndexRounded(100, 0, x), 0);
        EXPECT_LE(NormalizedToIndexRounded(100, 0, x), 99);
        EXPECT_GE(NormalizedToIndex(101, -50, x), -50);
        EXPECT_LE(NormalizedToIndex(101, -50, x), 50);
    }
    EXPECT_EQ(NormalizedToIndexRounded(100, 0, 1.7f), 99);
    EXPECT_EQ(NormalizedToIndexRounded(100, 0, -0.2f), 0);
}

TEST(ValueConversion, SingleStepRangeDoesNotDivideByZero) {
    // With one value, count - 1 is 0 and cannot serve as a divisor.
    EXPECT_EQ(IndexToNormalized(5, 1, 0), 0.0f);
    EXPECT_EQ(NormalizedToIndex(1, 7, 0.9f), 7);
}
