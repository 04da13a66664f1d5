// The live state the render plays: the routing a combi timbre plays with, what an effect section
// receives from an EffectBlock, the whole performances a writer loads, and a change seen whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/fx/Y5fx.h"
#include "plugin/LivePerformance.h"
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

TEST(LivePerformanceTest, CombiRoutingTurnsOutputPairsOneAndTwoIntoFullSends) {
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

TEST(LivePerformanceTest, AnEffectBlockReachesTheSectionInOrder) {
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

// A record whose every byte shows where it came from.
template <class Record> std::unique_ptr<Record> Patterned(uint8_t seed) {
    auto r = std::make_unique<Record>();
    for (size_t i = 0; i < Record::kSize; ++i)
        r->bytes[i] = static_cast<uint8_t>(seed + 7 * i);
    return r;
}

template <class A, class B> bool SameBytes(const A& a, const B& b) {
    static_assert(A::kSize == B::kSize);
    return std::equal(a.bytes, a.bytes + A::kSize, b.bytes);
}

bool Filled(const uint8_t* from, size_t count, uint8_t value) {
    return std::all_of(from, from + count, [value](uint8_t v) { return v == value; });
}

// Each load replaces what it names and nothing else: the audition slot keeps what it plays.
TEST(LivePerformanceTest, ReloadsTakeTheEditBufferAndKeepTheAuditionSlot) {
    constexpr uint8_t kBefore = 0xA5;
    constexpr int32_t kSlot = PerformanceCopy::kAuditionTimbre;
    CJelGuard guard;
    y5::LivePerformance live(guard);
    const PerformanceCopy& copy = live.Copy();
    const auto before = std::make_unique<PerformanceCopy>();
    std::fill_n(before->bytes, PerformanceCopy::kSize, kBefore);
    auto reset = [&] { live.Write().Assign(*before); };
    const auto combi = Patterned<CombiRecord>(1);
    const auto multi = Patterned<MultiRecord>(2);

    reset();
    live.Write().LoadCombi(*combi);
    EXPECT_TRUE(std::equal(combi->bytes, combi->bytes + CombiRecord::kTimbres.End(), copy.bytes));
    EXPECT_TRUE(std::equal(combi->Bytes(CombiRecord::kTail), combi->Bytes(CombiRecord::kTail) + CombiRecord::kTail.size,
                           copy.Bytes(PerformanceCopy::kTail)));
    for (size_t t = 0; t < CombiRecord::kTimbreCount; ++t)
        EXPECT_TRUE(SameBytes(copy.Program(t), combi->Program(t))) << t;
    EXPECT_TRUE(Filled(copy.Timbre(kSlot).bytes, TimbreRecord::kSize, kBefore));
    EXPECT_TRUE(Filled(copy.Program(kSlot).bytes, ProgramRecord::kSize, kBefore));

    // The header alone: the programs stay.
    reset();
    live.Write().LoadCombiHeader(combi->bytes);
    EXPECT_TRUE(std::equal(combi->bytes, combi->bytes + CombiRecord::kTimbres.End(), copy.bytes));
    EXPECT_TRUE(Filled(copy.bytes + PerformanceCopy::kPrograms.offset,
                       PerformanceCopy::kPrograms.End() - PerformanceCopy::kPrograms.offset, kBefore));

    // A multi has no name and no masks.
    reset();
    live.Write().LoadMulti(*multi);
    EXPECT_TRUE(Filled(copy.Bytes(PerformanceCopy::kName), PerformanceCopy::kName.size, 0));
    EXPECT_TRUE(Filled(copy.Bytes(PerformanceCopy::kTail), PerformanceCopy::kTail.size, 0));
    EXPECT_TRUE(SameBytes(copy.Common(), multi->Common()));
    for (size_t t = 0; t < MultiRecord::kTrackCount; ++t) {
        EXPECT_TRUE(SameBytes(copy.Timbre(t), multi->Timbre(t))) << t;
        EXPECT_TRUE(SameBytes(copy.Program(t), multi->Program(t))) << t;
    }
    EXPECT_TRUE(Filled(copy.Program(kSlot).bytes, ProgramRecord::kSize, kBefore));

    // Program mode: every slot starts over, the audition slot too, all on the given channel.
    reset();
    ProgramModeRecord buffer = InitProgramModeTemplate;
    buffer.Program() = combi->Program(3);
    buffer.Timbre().Set(TimbreRecord::kChannelByte, 0x13); // off, channel 3
    live.Write().LoadProgramMode(buffer, 9);
    EXPECT_TRUE(SameBytes(copy.Program(0), buffer.Program()));
    EXPECT_EQ(copy.Timbre(0).Get(TimbreRecord::kTimbreOff), 1);
    for (size_t t = 0; t < PerformanceCopy::kTimbreCount; ++t)
        EXPECT_EQ(copy.Timbre(t).Get(TimbreRecord::kMidiChannel), 9) << t;
    EXPECT_TRUE(SameBytes(copy.Program(kSlot), InitProgramTemplate));
    EXPECT_EQ(copy.Timbre(kSlot).Get(TimbreRecord::kSend1), 0);
    EXPECT_EQ(copy.Common().Get(CommonRecord::kReturn1Output), 0);
    EXPECT_EQ(copy.Common().Get(CommonRecord::kReturn2Output), 0);
}

// A stand-in for the render holds a RenderScope while it reads a timbre, its program and the
// master record; one writer changes all three at once. The reader sees all three old or all three
// new, never a mix.
TEST(LivePerformanceTest, ARenderSeesAWritersChangeWholeOrNotAtAll) {
    CJelGuard guard;
    y5::LivePerformance live(guard);
    auto change = [&live](uint8_t v) {
        y5::LivePerformance::Writer write = live.Write();
        write.Timbre(2).Set(TimbreRecord::kLevel, v);
        for (uint8_t& byte : write.Program(2).bytes)
            byte = v;
        std::fill_n(write.Common().bytes, CommonRecord::kSize, v);
    };
    change(0x22);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, reads{0};
    std::thread render([&] {
        while (!done.load()) {
            const y5::LivePerformance::RenderScope scope(live);
            const PerformanceCopy& copy = scope.Copy();
            const uint8_t level = copy.Timbre(2).Get(TimbreRecord::kLevel);
            if (!Filled(copy.Program(2).bytes, ProgramRecord::kSize, level) ||
                !Filled(copy.Common().bytes, CommonRecord::kSize, level))
                ++torn;
            ++reads;
        }
    });
    // The writes begin once the render reads: on a loaded machine (or in an optimised build) the
    // thread may not have run at all before 2000 writes are over.
    while (reads.load() == 0)
        std::this_thread::yield();
    for (int i = 0; i < 2000; ++i)
        change(i % 2 ? 0x11 : 0x22);
    done = true;
    render.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(torn.load(), 0) << reads.load();
}

} // namespace
