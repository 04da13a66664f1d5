// The routing a combi timbre plays with and what an effect section receives from an EffectBlock.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "data/EngineRefresh.h"
#include "records/InitTemplates.h"

namespace {

using T = TimbreRecord;
using E = EffectBlock;

struct RoutingCase {
    uint8_t oscMode, outAB, outCD;
    // Played bytes 5, 6, 15, 16, 17, 18 (the played record starts as a copy of the stored one,
    // with sends 7 and 8 and destinations 5 and 6, so untouched bytes show).
    uint8_t played[6];
};

TEST(EngineRefreshTest, CombiRoutingTurnsOutputPairsOneAndTwoIntoFullSends) {
    const RoutingCase cases[] = {
        {0, 1, 4, {0, 4, 99, 0, 0, 1}},  {0, 2, 4, {0, 4, 0, 99, 0, 1}}, {0, 3, 1, {3, 1, 0, 0, 5, 6}},
        {1, 0, 2, {0, 2, 0, 0, 5, 6}},   {2, 1, 3, {0, 3, 99, 0, 0, 6}}, {2, 0, 2, {0, 0, 0, 99, 5, 1}},
        {2, 2, 1, {0, 0, 99, 99, 1, 0}}, {2, 5, 6, {5, 6, 0, 0, 5, 6}},
    };
    for (const RoutingCase& c : cases) {
        ProgramRecord program = InitProgramTemplate;
        program.Set(ProgramRecord::kOscMode, c.oscMode);
        T stored = y5::MakeInitTimbre(0, 99);
        stored.Set(T::kOutputAB, c.outAB);
        stored.Set(T::kOutputCD, c.outCD);
        T played = stored;
        played.Set(T::kSend1, 7);
        played.Set(T::kSend2, 8);
        played.Set(T::kSend1Destination, 5);
        played.Set(T::kSend2Destination, 6);
        y5::DeriveCombiRouting(stored, program, played);
        const uint8_t got[6] = {played.bytes[5],  played.bytes[6],  played.bytes[15],
                                played.bytes[16], played.bytes[17], played.bytes[18]};
        EXPECT_EQ(std::vector<uint8_t>(got, got + 6), std::vector<uint8_t>(c.played, c.played + 6))
            << "mode " << int(c.oscMode) << " A/B " << int(c.outAB) << " C/D " << int(c.outCD);
    }
}

// Records every value sent, then passes it on.
class RecordingSection : public CY5fx {
public:
    std::vector<std::tuple<int32_t, int32_t, int32_t>> sent; // unit, parameter, value
    void SetParameterValue(int32_t unit, int32_t param, int32_t value, int32_t frame) override {
        EXPECT_EQ(frame, 0);
        sent.emplace_back(unit, param, value);
        CY5fx::SetParameterValue(unit, param, value, frame);
    }
    std::vector<int32_t> ValuesOf(int32_t unit, int32_t param) const {
        std::vector<int32_t> values;
        for (const auto& [u, p, v] : sent)
            if (u == unit && p == param)
                values.push_back(v);
        return values;
    }
};

TEST(EngineRefreshTest, AnEffectBlockReachesTheSectionInOrder) {
    E fx{};
    fx.Set(E::kFx1Type, 1);  // Hall: parameter 3 unsigned 0..200, parameter 6 signed
    fx.Set(E::kFx2Type, 29); // Delay/Delay: 16-bit parameters 0 and 4
    fx.Set(E::kFx1Balance, 40);
    fx.Set(E::kFx1Balance2, 41);
    fx.Set(E::kFx2Balance, 60);
    fx.Set(E::kFx2Balance2, 61);
    fx.Set(E::kFx1Pan, 179);
    fx.Set(E::kFx2Pan, 0x81);
    fx.Set(E::kFlags, 0x13); // FX1 on, FX2 off, serial
    fx.Set(E::Param(0, 3), 200);
    fx.Set(E::Param(0, 6), 0xF4);
    fx.Set(E::Param16(1, 0), 500);
    fx.Set(E::Param16(1, 4), 300);
    fx.Set(E::Param(1, 6), 0xCE); // -50, signed in Delay/Delay

    RecordingSection section;
    y5::PushEffectBlock(section, fx, y5::EffectRoutingRule::ByProgram, false);
    using Call = std::tuple<int32_t, int32_t, int32_t>;
    ASSERT_GE(section.sent.size(), 5u);
    EXPECT_EQ(std::vector<Call>(section.sent.begin(), section.sent.begin() + 5),
              (std::vector<Call>{{2, 8, 2}, {2, 0, 1}, {2, 1, 29}, {2, 6, 179}, {2, 7, 0x81}}));
    EXPECT_EQ(section.ValuesOf(0, 23), std::vector<int32_t>{200});
    EXPECT_EQ(section.ValuesOf(0, 26), std::vector<int32_t>{-12});
    EXPECT_EQ(section.ValuesOf(1, 26), std::vector<int32_t>{-50});
    // The delay times go first as their low bytes (unsigned), then again as words, last of all.
    EXPECT_EQ(section.ValuesOf(1, 20), (std::vector<int32_t>{500 & 0xFF, 500}));
    EXPECT_EQ(section.ValuesOf(1, 24), (std::vector<int32_t>{300 & 0xFF, 300}));
    EXPECT_EQ(section.sent.back(), (Call{1, 24, 300}));
    EXPECT_EQ(section.ValuesOf(0, 5), std::vector<int32_t>{1});
    EXPECT_EQ(section.ValuesOf(1, 5), std::vector<int32_t>{0});
    EXPECT_EQ(section.ValuesOf(0, 3), std::vector<int32_t>{40});
    EXPECT_EQ(section.ValuesOf(0, 4), std::vector<int32_t>{41});
    EXPECT_EQ(section.ValuesOf(1, 3), std::vector<int32_t>{60});
    EXPECT_EQ(section.ValuesOf(1, 4), std::vector<int32_t>{61});
    EXPECT_EQ(section.ValuesOf(0, 20).size(), 1u); // Hall has no word parameter

    // The routing: a drum-kit program and the master section take the serial bit.
    for (const auto& [rule, drum] :
         {std::pair{y5::EffectRoutingRule::ByProgram, true}, std::pair{y5::EffectRoutingRule::FromFlags, false}}) {
        RecordingSection s;
        y5::PushEffectBlock(s, fx, rule, drum);
        EXPECT_EQ(s.sent.front(), (Call{2, 8, 1}));
    }
    // A type byte beyond the table is sent as it is and reads the table within it.
    fx.Set(E::kFx1Type, 200);
    RecordingSection wild;
    y5::PushEffectBlock(wild, fx, y5::EffectRoutingRule::FromFlags, false);
    EXPECT_EQ(wild.ValuesOf(2, 0), std::vector<int32_t>{200});
}

} // namespace
