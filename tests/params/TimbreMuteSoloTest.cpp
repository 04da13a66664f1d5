// Mute and solo of combi timbres and multi tracks: the bytes of the mode's view, what each button is
// told, and the audible mask published to the render.
#include <gtest/gtest.h>

#include <functional>

#include "tests/params/TimbreParamFixture.h"

namespace {

using Notices = std::vector<TimbreNotice>;

struct Step {
    int32_t timbre, id;
    int64_t value;
};

// Bit k of each mask stands for timbre k, so 0xFB is every timbre but 2. Without a solo the
// audible set is the inverse of mute. With one it equals solo, and the mute getter then answers
// the inverse of solo, whatever the mute bytes hold.
struct MuteSoloCase {
    const char* what;
    std::vector<Step> steps;
    uint8_t audible;
    uint8_t mute, solo;   // the bytes of timbres 0..7 as bits
    uint8_t shownMute;    // what the mute getter answers, as bits
    Notices lastStepTold; // empty: not checked
};

constexpr int32_t M = kTimbreMute, S = kTimbreSolo;

// The lists are compared whole, so the order counts: timbre 5 told unmuted, the seven others told
// muted, then the solo itself. These mute notices carry the shown state and go out although no
// mute byte changes.
Notices SoloOnFive() {
    Notices told{{M, 5, 0}};
    for (int32_t k : {0, 1, 2, 3, 4, 6, 7})
        told.push_back({M, k, 1});
    told.push_back({S, 5, 1});
    return told;
}

// Under a solo, a mute edit works on the solos. Muting one of several soloed timbres only unsoloes
// it, while muting the last one also sets its mute byte, leaving 0xFE audible for timbre 0.
// Unmuting an unsoloed timbre adds it to the solos: 0x01 becomes 0x09.
const MuteSoloCase kCases[] = {
    {"mute 2", {{2, M, 1}}, 0xFB, 0x04, 0x00, 0x04, {{M, 2, 1}}},
    {"mute and unmute", {{2, M, 1}, {2, M, 0}}, 0xFF, 0x00, 0x00, 0x00, {{M, 2, 0}}},
    {"0 soloed, mute 3 soloes it", {{0, S, 1}, {3, M, 0}}, 0x09, 0x00, 0x09, 0xF6, {}},
    {"0 soloed, mute 0 mutes it", {{0, S, 1}, {0, M, 1}}, 0xFE, 0x01, 0x00, 0x01, {}},
    {"0 and 3 soloed, mute 3 unsoloes it", {{0, S, 1}, {3, S, 1}, {3, M, 1}}, 0x01, 0x00, 0x01, 0xFE, {}},
    {"solo 5 alone", {{5, S, 1}}, 0x20, 0x00, 0x20, 0xDF, SoloOnFive()},
    {"solo a muted timbre", {{4, M, 1}, {4, S, 1}}, 0x10, 0x10, 0x10, 0xEF, {}},
    {"last solo off",
     {{1, M, 1}, {5, S, 1}, {5, S, 0}},
     0xFD,
     0x02,
     0x00,
     0x02,
     {{M, 5, 0}, {M, 0, 0}, {M, 2, 0}, {M, 3, 0}, {M, 4, 0}, {M, 5, 0}, {M, 6, 0}, {M, 7, 0}, {S, 5, 0}}},
    {"one of two solos off",
     {{1, S, 1}, {6, S, 1}, {6, S, 0}},
     0x02,
     0x00,
     0x02,
     0xFD,
     {{M, 6, 0}, {M, 6, 1}, {S, 6, 0}}},
    {"mute under a solo keeps the mute byte", {{2, M, 1}, {6, S, 1}, {6, S, 0}}, 0xFB, 0x04, 0x00, 0x04, {}},
};

uint8_t Bits(const std::function<int64_t(int32_t)>& of) {
    uint8_t bits = 0;
    for (int32_t k = 0; k < 8; ++k)
        if (of(k) == 1)
            bits = static_cast<uint8_t>(bits | (1u << k));
    return bits;
}

TEST_F(TimbreParamTest, MuteAndSoloDecideWhichTimbresSoundInCombiAndMulti) {
    for (uint32_t mode : {kModeCombi, kModeMulti}) {
        for (const MuteSoloCase& c : kCases) {
            Mode(mode);
            // Solos go off first: a mute set to 0 while another timbre is soloed would solo its
            // own timbre.
            for (int32_t id : {S, M}) // every timbre heard, none soloed
                for (int32_t k = 0; k < 8; ++k)
                    Set(k, id, 0);
            for (const Step& step : c.steps) {
                // Emptied before each step, so the check below sees only what the last step told.
                Take();
                Set(step.timbre, step.id, step.value);
            }
            const uint8_t* view = mode == kModeCombi ? host.GetCombiViewState().bytes : host.GetMultiViewState().bytes;
            // The Combi view holds the same block two bytes further on: mutes from 27, solos from
            // 35 and the audible mask at 43 become 29, 37 and 45.
            const size_t base = mode == kModeCombi ? 2 : 0;
            auto byte = [&](size_t at) { return [=](int32_t k) { return int64_t{view[base + at + size_t(k)]}; }; };
            EXPECT_EQ(view[base + 43], c.audible) << c.what << " mode " << mode;
            // The published mask has bit 8 set above the timbre bits, so 0xFB goes out as 0x1FB.
            EXPECT_EQ(host.GetTimbreEnableMask(), c.audible | 0x100) << c.what << " mode " << mode;
            EXPECT_EQ(Bits(byte(27)), c.mute) << c.what;
            EXPECT_EQ(Bits(byte(35)), c.solo) << c.what;
            EXPECT_EQ(Bits([&](int32_t k) { return host.GetTimbreParameter(k, M); }), c.shownMute) << c.what;
            if (!c.lastStepTold.empty()) {
                EXPECT_EQ(Take(), c.lastStepTold) << c.what << " mode " << mode;
            }
        }
    }
}

TEST_F(TimbreParamTest, ProgramModeKeepsItsMuteAndSoloBytes) {
    Mode(kModeProgram);
    const uint16_t mask = host.GetTimbreEnableMask();
    Set(0, M, 1);
    Set(0, S, 1);
    // Goes past Set to the host parameter itself: index 1 + 15 * timbre + kind, here kind 2 of
    // timbre 0.
    host.SetParameter(1 + 2, 1.0f);
    EXPECT_EQ(host.GetTimbreParameter(0, M), host.GetProgramViewState().Get(ModeViewState::Program::kMute));
    EXPECT_EQ(host.GetTimbreParameter(0, M), 0);
    EXPECT_EQ(host.GetTimbreEnableMask(), mask);
    EXPECT_TRUE(Take().empty());
}

// Only the low 8 bits of a solo value count and only 1 is on; mute values beyond 1 mute.
TEST_F(TimbreParamTest, OddMuteAndSoloValuesStayZeroOrOne) {
    Mode(kModeCombi);
    host.SetCombiTimbreParameter(3, M, 0, 7, 0);
    host.SetCombiTimbreParameter(1, S, 0, 0x101, 0);
    host.SetCombiTimbreParameter(2, S, 0, 5, 0);
    EXPECT_EQ(host.GetTimbreParameter(1, S), 1);
    EXPECT_EQ(host.GetTimbreParameter(2, S), 0);
    // With this solo gone the mask depends on the mutes alone: 0x1FF without bit 3 is 0x1F7. Under
    // the solo, mute 3 would read 1 even if nothing had been stored.
    host.SetCombiTimbreParameter(1, S, 0, 0, 0);
    EXPECT_EQ(host.GetTimbreParameter(3, M), 1);
    EXPECT_EQ(host.GetTimbreEnableMask(), 0x1F7);
}

// While a program is auditioned on the current timbre, a mute of it waits in the view.
TEST_F(TimbreParamTest, AnAuditionKeepsTheMaskOfItsTimbre) {
    Mode(kModeMulti);
    host.GetAuditionFlags().program = true;
    Set(0, M, 1);
    EXPECT_EQ(host.GetTimbreEnableMask(), 0x1FF);
    EXPECT_EQ(host.GetTimbreParameter(0, M), 1);
    // A change on another timbre publishes the waiting mute as well: 0x1FF less bits 0 and 4 is
    // 0x1EE.
    Set(4, M, 1);
    EXPECT_EQ(host.GetTimbreEnableMask(), 0x1EE);
}

} // namespace
