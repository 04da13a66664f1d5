// Timbre and track parameters: each id in each mode (clamp, store, tell, engine copy), the window
// rule, audition gating, host automation of the 120 track parameters, and the getters' edges.
#include <gtest/gtest.h>

#include "engine/ValueConversion.h"
#include "records/InitTemplates.h"
#include "tests/params/TimbreParamFixture.h"

namespace {

using Notices = std::vector<TimbreNotice>;

struct IdCase {
    uint32_t mode;
    int32_t id;
    int64_t first, second;
    int64_t stored;   // what the getter answers afterwards
    Notices told;     // with timbre kT (Program: 0)
    bool reachesLive; // the engine's copy holds the record's byte afterwards
};

constexpr int32_t kT = 2;

// Ids 12 (receive program change) start at 1 in every template and toggle whatever the value.
const IdCase kIdCases[] = {
    {kModeCombi, kTimbreLevel, 0, 120, 99, {{0, kT, 99}}, true},
    {kModeMulti, kTimbreLevel, 0, -5, 0, {{0, kT, 0}}, true},
    {kModeProgram, kTimbreLevel, 0, 64, 64, {{0, 0, 64}}, true},
    {kModeCombi, kTimbrePan, 0, 150, 100, {{1, kT, 100}}, true},
    {kModeProgram, kTimbrePan, 0, 20, 20, {{1, 0, 20}}, true},
    {kModeCombi, kTimbreOutputAB, 5, 0, 5, {{2, kT, 5}}, true},
    {kModeMulti, kTimbreOutputCD, 20, 7, 8, {{3, kT, 8}}, true},
    {kModeProgram, kTimbreOutputAB, 5, 0, 5, {{2, 0, 5}}, true},
    {kModeMulti, kTimbreIfxSwitch, 0, 1, 1, {{6, kT, 1}}, true},
    {kModeProgram, kTimbreIfxSwitch, 0, 1, 1, {{6, 0, 1}}, true},
    {kModeCombi, kTimbreMidiChannel, 9, 0, 9, {{11, kT, 9}}, true},
    {kModeMulti, kTimbreMidiChannel, 40, 0, 15, {{11, kT, 40}}, true}, // told as passed
    {kModeProgram, kTimbreMidiChannel, 3, 0, 3, {{11, 0, 3}}, true},
    {kModeCombi, kTimbreFilterProgramChange, 0, 1, 0, {{12, kT, 0}}, true},
    {kModeProgram, kTimbreFilterDamper, 0, 0, 0, {{15, 0, 0}}, true},
    {kModeMulti, kTimbreTranspose, 0, 30, 24, {{16, kT, 24}}, true},
    {kModeProgram, kTimbreDetune, 0, -70, -50, {{17, 0, -50}}, true},
    {kModeCombi, kTimbreDetune, 0, 12, 12, {{17, kT, 12}}, true},
    {kModeMulti, kTimbreSend1, 0, 120, 99, {{26, kT, 99}}, true},
    {kModeMulti, kTimbreSend2, 0, 33, 33, {{27, kT, 33}}, true},
    {kModeCombi, kTimbreSend1, 0, 50, 0, {}, false}, // Multi only
    {kModeProgram, kTimbreSend2, 0, 50, 0, {}, false},
};

class TimbreIdTest : public TimbreParamTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(TimbreIdTest, StoresClampedTellsAndReachesTheEngine) {
    const IdCase& c = GetParam();
    const int32_t t = c.mode == kModeProgram ? 0 : kT;
    Mode(c.mode);
    Edited(c.mode, t) = InitMultiTimbreTemplate; // receive filters all on, level 80, pan 50
    const TimbreRecord before = Edited(c.mode, t);
    host.SetTimbreParameter(t, c.id, c.first, c.second, 0);
    EXPECT_EQ(host.GetTimbreParameter(t, c.id), c.stored);
    EXPECT_EQ(Take(), c.told);
    if (c.reachesLive) {
        // In Combi mode outputs 1 and 2 are full sends into the master section: the engine's
        // outputs and sends are derived again from the record (the Init template sends A/B to 1).
        const bool combi = c.mode == kModeCombi;
        for (size_t b = 0; b < TimbreRecord::kSize; ++b) {
            const uint8_t edited = Edited(c.mode, t).bytes[b];
            if (!combi || b < 5 || (b > 6 && b < 15)) {
                EXPECT_EQ(Live(t).bytes[b], edited) << "byte " << b;
            } else if (b == 5) {
                EXPECT_EQ(Live(t).bytes[b], edited == 1 || edited == 2 ? 0 : edited);
                EXPECT_EQ(Live(t).Get(TimbreRecord::kSend1), edited == 1 ? 99 : 0);
            }
        }
    } else {
        EXPECT_EQ(Edited(c.mode, t), before);
    }
}

INSTANTIATE_TEST_SUITE_P(EachMode, TimbreIdTest, ::testing::ValuesIn(kIdCases));

// Moving one end past the other takes the other along, the pushed end stored and told first.
struct WindowCase {
    int32_t id;
    uint8_t top, bottom; // before
    int64_t value;
    uint8_t newTop, newBottom;
    Notices told; // timbre 0
};

const WindowCase kWindowCases[] = {
    {kTimbreKeyTop, 127, 40, 30, 30, 30, {{8, 0, 30}, {7, 0, 30}}},
    {kTimbreKeyTop, 127, 40, 100, 100, 40, {{7, 0, 100}}},
    {kTimbreKeyBottom, 40, 0, 50, 50, 50, {{7, 0, 50}, {8, 0, 50}}},
    {kTimbreKeyBottom, 127, 0, 200, 127, 127, {{8, 0, 127}}},
    {kTimbreVelocityBottom, 127, 20, 0, 127, 1, {{10, 0, 1}}},
    {kTimbreVelocityTop, 127, 20, 0, 1, 1, {{10, 0, 1}, {9, 0, 1}}},
};

TEST_F(TimbreParamTest, KeyAndVelocityWindowsNeverInvertInAnyMode) {
    for (uint32_t mode : {kModeCombi, kModeMulti, kModeProgram}) {
        Mode(mode);
        for (const WindowCase& c : kWindowCases) {
            const bool keys = c.id <= kTimbreKeyBottom;
            TimbreRecord& r = Edited(mode, 0);
            r.Set(keys ? TimbreRecord::kKeyTop : TimbreRecord::kVelocityTop, c.top);
            r.Set(keys ? TimbreRecord::kKeyBottom : TimbreRecord::kVelocityBottom, c.bottom);
            Set(0, c.id, c.value);
            const int32_t topId = keys ? kTimbreKeyTop : kTimbreVelocityTop;
            EXPECT_EQ(host.GetTimbreParameter(0, topId), c.newTop) << mode << " id " << c.id << " " << c.value;
            EXPECT_EQ(host.GetTimbreParameter(0, topId + 1), c.newBottom) << mode << " id " << c.id;
            EXPECT_EQ(Take(), c.told) << mode << " id " << c.id << " " << c.value;
            EXPECT_EQ(Live(0).bytes[8], r.bytes[8]);
            EXPECT_EQ(Live(0).bytes[11], r.bytes[11]);
        }
    }
}

TEST_F(TimbreParamTest, ReceiveFiltersToggleWhateverTheValueAndKeepTheHighBitsClear) {
    Mode(kModeMulti);
    Edited(kModeMulti, 1).Set(TimbreRecord::kReceiveFilters, 0xF5);
    Set(1, kTimbreFilterProgramChange, 0);
    Set(1, kTimbreFilterProgramChange, 0);
    Set(1, kTimbreFilterAfterTouch, 1);
    EXPECT_EQ(Take(), (Notices{{12, 1, 0}, {12, 1, 1}, {13, 1, 0}}));
    EXPECT_EQ(Edited(kModeMulti, 1).Get(TimbreRecord::kReceiveFilters), 0x01);
    // The channel keeps the timbre-off bit.
    Edited(kModeMulti, 1).Set(TimbreRecord::kChannelByte, 0x10);
    host.SetTimbreParameter(1, kTimbreMidiChannel, 5, 0, 0);
    EXPECT_EQ(Edited(kModeMulti, 1).Get(TimbreRecord::kChannelByte), 0x15);
}

// Bad timbres and ids change nothing; the ids the front setter tells are still told.
TEST_F(TimbreParamTest, TimbresAndIdsOutOfRangeChangeNothing) {
    Mode(kModeCombi);
    const CombiRecord combi = host.GetCombiEditBuffer();
    for (int32_t t : {8, -1, 100})
        for (int32_t id = 0; id < kTimbreParamCount; ++id)
            host.SetTimbreParameter(t, id, 1, 1, 0);
    host.SetTimbreParameter(0, 28, 1, 1, 0);
    host.SetTimbreParameter(0, -3, 1, 1, 0);
    EXPECT_EQ(host.GetCombiEditBuffer(), combi);
    EXPECT_TRUE(owner.gestures.empty()) << "no host parameter for a timbre beyond 7";
    for (const TimbreNotice& n : Take())
        EXPECT_TRUE(n.id == 2 || n.id == 3 || (n.id >= 7 && n.id <= 11) || n.id == 16 || n.id == 17) << n;
    EXPECT_EQ(host.GetTimbreParameter(8, kTimbreLevel), 0);
    EXPECT_EQ(host.GetTimbreParameter(0, 28), 0);

    // Program mode has timbre 0 only, also through the automation.
    Mode(kModeProgram);
    const ProgramModeRecord program = host.GetProgramModeBuffer();
    Set(1, kTimbreLevel, 10);
    host.SetParameter(1 + 15, 0.5f);
    EXPECT_EQ(host.GetProgramModeBuffer(), program);
    EXPECT_EQ(host.GetTimbreParameter(0, kTimbreFilterProgramChange),
              program.Timbre().Get(TimbreRecord::kReceiveProgramChange));
}

// While the browser plays a combi only mute, solo and the insert switch are taken; while it plays
// a program the current timbre takes only those, the others take everything, and reach the engine
// unless the audition plays solo.
TEST_F(TimbreParamTest, AuditionsHoldBackWhatWouldReachTheirTimbre) {
    Mode(kModeCombi);
    host.GetAuditionFlags().combi = true;
    const uint8_t level = Edited(kModeCombi, 3).Get(TimbreRecord::kLevel);
    Set(3, kTimbreLevel, level == 10 ? 11 : 10);
    Set(3, kTimbreMute, 1);
    EXPECT_EQ(Edited(kModeCombi, 3).Get(TimbreRecord::kLevel), level);
    EXPECT_EQ(host.GetTimbreParameter(3, kTimbreMute), 1);
    EXPECT_EQ(host.GetTimbreEnableMask() & 0x1FF, 0x1FF) << "the mask stays the audition's";
    host.GetAuditionFlags().combi = false;

    host.GetAuditionFlags().program = true; // on the current timbre 0, solo option off
    Set(0, kTimbreLevel, 12);
    Set(1, kTimbreLevel, 13);
    EXPECT_NE(Edited(kModeCombi, 0).Get(TimbreRecord::kLevel), 12);
    EXPECT_EQ(Edited(kModeCombi, 1).Get(TimbreRecord::kLevel), 13);
    EXPECT_EQ(Live(1).Get(TimbreRecord::kLevel), 13);
    host.GetAuditionFlags() = {};
    host.GetAuditionFlags().drumKit = true; // solo option on by default
    Set(1, kTimbreLevel, 14);
    EXPECT_EQ(Edited(kModeCombi, 1).Get(TimbreRecord::kLevel), 14);
    EXPECT_EQ(Live(1).Get(TimbreRecord::kLevel), 13);
}

// Each of the 120 track parameters lands in its own timbre, in its own id, and reads back.
TEST_F(TimbreParamTest, HostAutomationOfEveryTrackParameterLandsInItsTimbre) {
    Mode(kModeMulti);
    for (int32_t t = 0; t < 8; ++t) {
        for (int32_t k = 0; k < kHostParamKindCount; ++k) {
            const HostParamKindInfo& kind = kHostParamKinds[k];
            const int32_t id = kind.timbreParamId;
            const int32_t index = 1 + 15 * t + k;
            const int32_t value = kind.steps == 2 ? 1 : kind.offset + (7 * t + k) % kind.steps;
            int64_t others[8];
            for (int32_t u = 0; u < 8; ++u)
                others[u] = host.GetTimbreParameter(u, id);
            host.SetParameter(index, IndexToNormalized(value, kind.steps, kind.offset));
            EXPECT_EQ(host.GetTimbreParameter(t, id), value) << "index " << index;
            EXPECT_EQ(host.GetParameter(index), IndexToNormalized(value, kind.steps, kind.offset)) << index;
            for (int32_t u = 0; u < 8; ++u)
                if (u != t && id != kTimbreMute && id != kTimbreSolo) {
                    EXPECT_EQ(host.GetTimbreParameter(u, id), others[u]) << "index " << index << " timbre " << u;
                }
            if (id == kTimbreMute || id == kTimbreSolo)
                host.SetParameter(index, 0.0f);
        }
    }
    EXPECT_TRUE(owner.gestures.empty()) << "the host's own automation is not sent back";
}

// The editor's changes of the automation ids go to the plug-in host as automation while the
// setting is on, and straight to the parameter while it is off.
TEST_F(TimbreParamTest, EditorChangesOfTrackParametersAreHostAutomation) {
    Mode(kModeCombi);
    Set(2, kTimbrePan, 30);
    Set(2, kTimbreSolo, 1);
    Set(2, kTimbreSolo, 0);
    EXPECT_EQ(owner.gestures,
              (std::vector<HostGesture>{
                  {'a', 1 + 30 + 1, IndexToNormalized(30, 101, 0)}, {'a', 1 + 30 + 3, 1.0f}, {'a', 1 + 30 + 3, 0.0f}}));
    host.SetGlobalSetting(kGlobalAutomation, 0, 0);
    owner.gestures.clear();
    Set(2, kTimbrePan, 70);
    EXPECT_TRUE(owner.gestures.empty());
    EXPECT_EQ(host.GetTimbreParameter(2, kTimbrePan), 70);
}

TEST_F(TimbreParamTest, TextEntrySetsTheSecondValue) {
    Mode(kModeCombi);
    host.SetTimbreParameterFromText(4, kTimbreLevel, 0, "42abc", 0);
    EXPECT_EQ(host.GetTimbreParameter(4, kTimbreLevel), 42);
    host.SetTimbreParameterFromText(4, kTimbreLevel, 0, nullptr, 0);
    host.SetTimbreParameterFromText(4, kTimbreTranspose, 0, "-7", 0);
    EXPECT_EQ(host.GetTimbreParameter(4, kTimbreLevel), 42);
    EXPECT_EQ(host.GetTimbreParameter(4, kTimbreTranspose), -7);
}

} // namespace
