// Each template against the bytes it must hold, written out here by record byte: every byte a
// table lists must match and every byte it does not list must be zero.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "records/GlobalRecord.h"
#include "records/InitTemplates.h"

namespace {

struct ByteRun {
    size_t offset;
    std::vector<uint8_t> values;
};

std::vector<uint8_t> Text13(const char (&name)[13]) {
    return std::vector<uint8_t>(name, name + 13);
}

template <class Record> std::vector<uint8_t> BytesOf(const Record& r) {
    return std::vector<uint8_t>(r.bytes, r.bytes + Record::kSize);
}

template <class Record>
::testing::AssertionResult HoldsExactly(const Record& record, const std::vector<ByteRun>& listed) {
    std::vector<uint8_t> expected(Record::kSize, 0);
    for (const ByteRun& run : listed) {
        if (run.offset + run.values.size() > expected.size())
            return ::testing::AssertionFailure() << "run at " << run.offset << " leaves the record";
        std::memcpy(expected.data() + run.offset, run.values.data(), run.values.size());
    }
    std::string diffs;
    int count = 0;
    for (size_t i = 0; i < Record::kSize; ++i) {
        if (record.bytes[i] != expected[i] && count++ < 16)
            diffs += " [" + std::to_string(i) + "] " + std::to_string(record.bytes[i]) +
                     " != " + std::to_string(expected[i]);
    }
    if (count == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " bytes differ:" << diffs;
}

const std::vector<uint8_t> kCombiTimbre = {0, 0, 80, 0, 0, 1, 2, 50, 127, 0, 127, 1, 0x0F, 0x10, 0, 99, 99, 0, 1};
const std::vector<uint8_t> kMultiTimbre = {0, 0, 80, 0, 0, 1, 2, 50, 127, 0, 127, 1, 0x0F, 0x10, 1, 0, 0, 0, 1};
// clang-format off
const std::vector<uint8_t> kCommon = {0, 0, 0, 0, 0, 0, 0x81, 0xE5, 0x1F,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      1, 2, 99, 99};
// clang-format on

TEST(InitTemplates, DrumKit) {
    std::vector<ByteRun> listed = {{0, Text13("Init Drumkit")}};
    for (size_t k = 0; k < 128; ++k)
        listed.push_back({13 + 13 * k, {0, 0, 0, 0, 2, 0, 50, 0, 0, 0, 0, 0, 0}});
    EXPECT_TRUE(HoldsExactly(InitDrumKitTemplate, listed));
}

TEST(InitTemplates, Program) {
    // clang-format off
    const std::vector<ByteRun> listed = {
        {0, Text13("Init Prog   ")},
        {65, {129, 229, 15}},       // insert effects: pans and flags
        {87, {49}},                 // oscillator 1 pitch EG decay; oscillator 2's (128) stays 0
        {92, {99}},  {133, {99}},   // VDF cutoffs
        {93, {128}}, {134, {128}},  // resonance 0, switched off
        {102, {49}}, {143, {49}},   // VDF EG decay times
        {108, {99}}, {149, {99}},   // oscillator levels
        {115, {99}}, {156, {99}},   // VDA EG attack levels
        {116, {49}}, {157, {49}},   // VDA EG decay times
        {117, {99}}, {158, {99}},   // VDA EG break points
        {119, {99}}, {160, {99}},   // VDA EG sustain levels
        {178, BytesOf(InitDrumKitTemplate)},
    };
    // clang-format on
    EXPECT_TRUE(HoldsExactly(InitProgramTemplate, listed));
}

TEST(InitTemplates, TimbresAndCommonBlock) {
    EXPECT_TRUE(HoldsExactly(InitCombiTimbreTemplate, {{0, kCombiTimbre}}));
    EXPECT_TRUE(HoldsExactly(InitMultiTimbreTemplate, {{0, kMultiTimbre}}));
    EXPECT_TRUE(HoldsExactly(InitCommonTemplate, {{0, kCommon}}));
}

TEST(InitTemplates, ProgramMode) {
    EXPECT_TRUE(HoldsExactly(InitProgramModeTemplate, {{0, kMultiTimbre}, {19, BytesOf(InitProgramTemplate)}}));
}

TEST(InitTemplates, Combi) {
    std::vector<ByteRun> listed = {{0, Text13("Init Combi  ")}, {13, kCommon}};
    for (size_t t = 0; t < 8; ++t) {
        listed.push_back({42 + 19 * t, kCombiTimbre});
        listed.push_back({206 + 1869 * t, BytesOf(InitProgramTemplate)});
    }
    EXPECT_TRUE(HoldsExactly(InitCombiTemplate, listed));
}

TEST(InitTemplates, Multi) {
    std::vector<ByteRun> listed = {{0, kCommon}};
    for (size_t t = 0; t < 8; ++t) {
        listed.push_back({29 + 19 * t, kMultiTimbre});
        listed.push_back({181 + 1869 * t, BytesOf(InitProgramTemplate)});
    }
    EXPECT_TRUE(HoldsExactly(InitMultiTemplate, listed));
}

TEST(InitTemplates, PerformanceCopyStartsFromTheInitCombiWithAQuietAuditionSlot) {
    std::vector<ByteRun> listed = {{0, Text13("Init Combi  ")}, {13, kCommon}};
    for (size_t t = 0; t < 9; ++t)
        listed.push_back({225 + 1869 * t, BytesOf(InitProgramTemplate)});
    for (size_t t = 0; t < 8; ++t)
        listed.push_back({42 + 19 * t, kCombiTimbre});
    listed.push_back({42 + 19 * 8, {0, 0, 80, 0, 0, 1, 1, 50, 127, 0, 127, 1, 0x0F, 0x10, 1, 0, 0, 0, 1}});
    EXPECT_TRUE(HoldsExactly(InitPerformanceCopyTemplate, listed));
}

TEST(InitTemplates, TimbreBaseValues) {
    EXPECT_TRUE(HoldsExactly(InitTimbreBaseValueTemplate,
                             {{0, {0x63, 0x63, 0x63, 0x63, 0x80, 0x80, 0, 0, 0, 0, 0, 0, 0x31, 0x31, 0x31, 0x31}}}));
}

TEST(InitTemplates, ViewStates) {
    // Page word 4 after the stored view bytes of each block.
    EXPECT_TRUE(HoldsExactly(InitCombiViewStateTemplate, {{3, {4}}, {45, {255}}, {95, {4, 0, 0, 0}}}));
    EXPECT_TRUE(HoldsExactly(InitMultiViewStateTemplate, {{1, {4}}, {43, {255}}, {93, {4, 0, 0, 0}}}));
    EXPECT_TRUE(HoldsExactly(InitProgramViewStateTemplate, {{0, {4}}, {6, {255}}, {19, {4, 0, 0, 0}}}));
}

TEST(InitTemplates, GlobalRecord) {
    std::vector<ByteRun> listed = {
        {1, {7}},              // after touch, program and control changes received
        {3, {128, 0}},         // 128 voices
        {5, {0xE0, 0xAB}},     // 440.00 Hz
        {10, {2, 7, 1, 1, 1}}, // gain x1, 7 extra pairs, automation, key focus, tips
        {15 + 24, {0, 226, 4, 15, 242, 254, 224, 2, 228, 240, 17, 244}}, // pure major
        {15 + 36, {0, 33, 4, 16, 242, 254, 31, 2, 14, 240, 18, 244}},    // pure minor
    };
    for (size_t entry = 0; entry < 128; ++entry)
        listed.push_back({207 + 2 * entry, {255, 0}});
    EXPECT_TRUE(HoldsExactly(InitGlobalRecordTemplate, listed));
}

} // namespace
