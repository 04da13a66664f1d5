// The reset gesture and typed values of the timbre, effect-section and effect parameters, and the
// browser requests.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "plugin/Y5Host.h"
#include "records/CommonParamTable.h"
#include "records/EffectParameterTable.h"
#include "tests/support/TestHostOwner.h"

namespace {

// Checks what CY5Host does when a parameter is reset or typed in as text, and how it opens,
// updates and closes browsers. Tests first put a value into the combi edit buffer that differs
// from the expected default, call the host, and read the buffer back. Two recorders catch what the
// host tells others: the owner's automated list and this listener's pairs of timbre and kind. Both
// keep growing, so tests clear them between preparation and the call they examine.
class BrowserListener : public CY5HostListener {
public:
    std::vector<std::pair<int32_t, int32_t>> kinds;  // (timbre, kind)
    std::vector<std::pair<int32_t, int32_t>> states; // (timbre, data kind)
    void OnBrowserKindChanged(int32_t t, int32_t kind) override { kinds.emplace_back(t, kind); }
    void OnBrowserStateChanged(int32_t t, int32_t byte) override { states.emplace_back(t, byte); }
};

class ParameterResetTest : public ::testing::Test {
protected:
    TestHostOwner owner;
    CY5Host host{&owner};
    BrowserListener listener;

    void SetUp() override { host.AddListener(&listener); }
    // The listener is declared after the host and so destroyed before it; removing it here leaves
    // the host no pointer to a dead object.
    void TearDown() override { host.RemoveListener(&listener); }

    // The master section sits in the combi's common part and the insert section in a timbre's
    // program. Both are an EffectBlock, so one set of cases can run on either.
    EffectBlock& MasterEffects() { return host.GetCombiEditBuffer().Common().Effects(); }
    EffectBlock& InsertEffects(size_t t) { return host.GetCombiEditBuffer().Program(t).InsertEffects(); }
};

// Timbre 2 linked with 0 and 5: the host hears the centre of the linked timbres' offset first,
// in timbre order, then timbre 2's own.
TEST_F(ParameterResetTest, AnOffsetResetCentresEveryLinkedTimbreForTheHost) {
    // The automation setting reads its second number, so that is the 1 that switches it on.
    host.SetGlobalSetting(kGlobalAutomation, 1, 1);
    for (int32_t t = 0; t < 8; ++t)
        host.SetTimbreLink(t, t == 0 || t == 2 || t == 5 ? 1 : 0);
    // Drops whatever the linking itself may have reported, so the list starts with the reset.
    owner.automated.clear();
    host.ResetTimbreParameter(2, kTimbreResonance);
    // Ids of the same parameter lie 15 apart from timbre to timbre: 8 for timbre 0, 8 + 5 * 15 =
    // 83 for timbre 5 and 8 + 2 * 15 = 38 for timbre 2. 0.5 is the centre.
    const std::vector<std::pair<int32_t, float>> expected = {{8, 0.5f}, {83, 0.5f}, {38, 0.5f}};
    // More entries may follow and are not compared; the assertion keeps begin() + 3 inside the
    // list.
    ASSERT_GE(owner.automated.size(), expected.size());
    EXPECT_EQ(std::vector(owner.automated.begin(), owner.automated.begin() + 3), expected);

    // Without its link, timbre 2 has no partners to report first, so its own id leads.
    host.SetTimbreLink(2, 0);
    owner.automated.clear();
    host.ResetTimbreParameter(2, kTimbreResonance);
    ASSERT_FALSE(owner.automated.empty());
    EXPECT_EQ(owner.automated.front().first, 38);
}

// A receive filter's setter flips its bit whatever it is given: a reset at the default leaves it.
TEST_F(ParameterResetTest, AFilterAtItsDefaultStaysThroughAReset) {
    // Written straight into the record, because going through the setter would flip the bit. A
    // reset that called the setter regardless would turn this 1 into 0.
    host.GetCombiEditBuffer().Timbre(3).Set(TimbreRecord::kReceiveProgramChange, 1);
    host.ResetTimbreParameter(3, kTimbreFilterProgramChange);
    EXPECT_EQ(host.GetTimbreParameter(3, kTimbreFilterProgramChange), 1);
}

TEST_F(ParameterResetTest, SectionResetsTakeTheUnitTypesBalancesAndThePansHalves) {
    // byte is a position in the effect block, so before and after cover a whole byte, including
    // bits the reset must leave alone. sub chooses the half of a pan: 0 its position, 1 its
    // switch.
    struct Case {
        const char* name;
        uint8_t fx1Type, fx2Type;
        int32_t id, sub;
        size_t byte;
        uint8_t before, after;
    };
    // A balance default depends on the unit's type. A pan byte holds the switch in bit 7 and the
    // position below it: resetting the position of 0x85 gives 0x80 | 51, and resetting the switch
    // of 0x05 gives 0x85.
    const Case cases[] = {
        {"FX1 balance of a Room", 4, 0, kCommonFx1Balance, 0, 2, 7, 60},
        {"FX1 second balance of a Delay/Hall", 26, 0, kCommonFx1Balance2, 0, 3, 7, 40},
        {"FX2 balance of an Ensemble", 0, 24, kCommonFx2Balance, 0, 4, 7, 50},
        {"FX2 second balance of an Ensemble", 0, 24, kCommonFx2Balance2, 0, 5, 7, 100},
        {"pan position keeps the switch", 0, 0, kCommonPan1, 0, 6, 0x85, 0x80 | 51},
        {"pan switch keeps the position", 0, 0, kCommonPan2, 1, 7, 0x05, 0x85},
        {"another sub changes nothing", 0, 0, kCommonPan2, 2, 7, 0x05, 0x05},
        {"serial switch", 0, 0, kCommonFxSerial, 0, 8, 0x10, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sections get the same types and start byte, so master and insert resets must agree.
        for (EffectBlock* block : {&MasterEffects(), &InsertEffects(3)}) {
            block->Set(EffectBlock::kFx1Type, c.fx1Type);
            block->Set(EffectBlock::kFx2Type, c.fx2Type);
            block->bytes[c.byte] = c.before;
        }
        host.ResetMasterFxParameter(c.id, c.sub);
        host.ResetInsertFxParameter(3, c.id, c.sub);
        EXPECT_EQ(MasterEffects().bytes[c.byte], c.after);
        EXPECT_EQ(InsertEffects(3).bytes[c.byte], c.after);
    }
    // The return level lies in the common record outside the effect block, so the table above
    // cannot cover it.
    host.GetCombiEditBuffer().Common().Set(CommonRecord::kReturn2Level, 40);
    host.ResetMasterFxParameter(kCommonReturn2Level, 0);
    EXPECT_EQ(host.GetCombiEditBuffer().Common().Get(CommonRecord::kReturn2Level), 0);
}

TEST_F(ParameterResetTest, EffectResetsTakeTheTypeDefaultWithWholeDelayWords) {
    struct Case {
        uint8_t type;
        int32_t index;
        int32_t expected;
    };
    // 360 and 260 do not fit in one byte. A reset that wrote half of the word prepared as 0x1234
    // could produce neither.
    const Case cases[] = {{11, 4, 360}, {10, 4, 260}, {29, 4, 260}, {12, 4, 10}, {10, 0, 250}, {1, 7, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " index " << c.index);
        EffectBlock& master = MasterEffects();
        master.Set(EffectBlock::kFx2Type, c.type);
        master.Set(EffectBlock::Param16(1, 4), 0x1234);
        master.Set(EffectBlock::Param(1, 0), 1);
        master.Set(EffectBlock::Param(1, 7), 1);
        host.ResetMasterEffectParameter(1, c.index);
        // The table's kind decides the width of the read. A signed byte read would turn the
        // expected 250 into -6, while -5 needs the sign extension.
        const int32_t stored =
            EffectParameterTable[c.type][c.index].kind == kEffectParamWord
                ? master.Get(EffectBlock::Param16(1, static_cast<size_t>(c.index)))
                : static_cast<int8_t>(master.Get(EffectBlock::Param(1, static_cast<size_t>(c.index))));
        EXPECT_EQ(stored, c.expected);
    }
    // Program mode has no master section to reset; a unit beyond 1 is nothing.
    MasterEffects().Set(EffectBlock::Param(0, 2), 7);
    // Both calls have to leave the 7 alone: this one names a unit that does not exist, the next
    // comes after the change to Program mode.
    host.ResetMasterEffectParameter(2, 2);
    host.SetMode(kModeProgram, false);
    host.ResetMasterEffectParameter(0, 2);
    EXPECT_EQ(MasterEffects().Get(EffectBlock::Param(0, 2)), 7);
}

// Typed values: leading blanks, a sign, digits up to the first other character; no digits give
// 0; the setter clamps. A null text changes nothing.
TEST_F(ParameterResetTest, TypedEffectValuesReadTheLeadingNumber) {
    MasterEffects().Set(EffectBlock::kFx1Type, 10); // Stereo Delay: index 2 is -99..99
    InsertEffects(2).Set(EffectBlock::kFx2Type, 10);
    // Reading stops at the first character that is no digit, so 1e3 is 1. The twenty-digit number
    // ends at the upper limit instead of wrapping.
    const std::pair<const char*, int8_t> cases[] = {
        {"42abc", 42}, {"  -7", -7}, {"+5", 5},      {"abc", 0},
        {"", 0},       {"1e3", 1},   {"-1000", -99}, {"99999999999999999999", 99}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // Starts from 33 so that an expected 0 proves a write and not an untouched field.
        MasterEffects().Set(EffectBlock::Param(0, 2), 33);
        host.SetMasterEffectParameterFromText(0, 2, 0, text);
        EXPECT_EQ(static_cast<int8_t>(MasterEffects().Get(EffectBlock::Param(0, 2))), expected);
        host.SetInsertEffectParameterFromText(2, 1, 2, 0, text);
        EXPECT_EQ(static_cast<int8_t>(InsertEffects(2).Get(EffectBlock::Param(1, 2))), expected);
    }
    // The last case left 99 in the field, and that is what must remain after a null text.
    host.SetMasterEffectParameterFromText(0, 2, 0, nullptr);
    host.SetMasterFxParameterFromText(kCommonFx1Balance, 0, nullptr);
    EXPECT_EQ(static_cast<int8_t>(MasterEffects().Get(EffectBlock::Param(0, 2))), 99);
    host.SetMasterFxParameterFromText(kCommonFx1Balance, 0, " 70%");
    EXPECT_EQ(MasterEffects().Get(EffectBlock::kFx1Balance), 70);
}

TEST_F(ParameterResetTest, TogglingTheOpenKindOrNoKindEndsBrowsing) {
    host.ToggleBrowser(1, nullptr);
    EXPECT_EQ(host.GetBrowserKind(), 1);
    host.ToggleBrowser(1, nullptr);
    EXPECT_EQ(host.GetBrowserKind(), -1);
    host.ToggleBrowser(4, nullptr);
    // Kind 12 does not exist, so this closes the open browser 4 instead of switching to another.
    host.ToggleBrowser(12, nullptr);
    EXPECT_EQ(host.GetBrowserKind(), -1);
    // Four calls give four notices for timbre 0, where -1 means that no browser is open.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 1}, {0, -1}, {0, 4}, {0, -1}};
    EXPECT_EQ(listener.kinds, expected);
}

// Only the fields a state's mask selects are copied; bit 6 is marked but never copied. Kind 0
// tells its data kind while a browser is open.
TEST_F(ParameterResetTest, ABrowserStateTakesTheFieldsItsMaskSelects) {
    // The fill byte 0x77 differs from the stored state's zeros, so a copied field can be told from
    // one left alone.
    BrowserState given{};
    for (uint8_t& b : given.bytes)
        b = 0x77;
    given.Set(BrowserState::kMask, 0x40);
    host.SetBrowserState(3, &given);
    // Refers to the host's own state, so the checks after the next call see its effect.
    const BrowserState& stored = *host.GetBrowserState(3);
    EXPECT_EQ(stored.Get(BrowserState::kMask), 0x40u);
    EXPECT_EQ(stored.Get(BrowserState::kField24), 0u);

    given.Set(BrowserState::kMask, 0x14); // data kind and bank
    host.SetBrowserState(3, &given);
    // Masks accumulate: 0x40 from the first call joined with 0x14 gives 0x54.
    EXPECT_EQ(stored.Get(BrowserState::kMask), 0x54u);
    EXPECT_EQ(stored.Get(BrowserState::kDataKind), 0x77);
    EXPECT_EQ(stored.Get(BrowserState::kBank), 0x77777777u);
    EXPECT_EQ(stored.Get(BrowserState::kIndex), 0u);
    // Kind 3 was changed with no browser open, so nothing is told.
    EXPECT_TRUE(listener.states.empty());

    host.OpenBrowser(0, nullptr);
    // The mask still holds 0x14, so this data kind is among the copied fields.
    given.Set(BrowserState::kDataKind, 1);
    host.SetBrowserState(0, &given);
    // Opening applies the kind's kept state (data kind 0 so far), then the new one is told.
    EXPECT_EQ(listener.states, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 1}}));
    // There is no kind 9, and a null state carries nothing; both calls are ignored.
    host.SetBrowserState(9, &given);
    host.SetBrowserState(0, nullptr);
    EXPECT_EQ(host.GetBrowserState(9), nullptr);
}

// Without a state the multisound and drum-sound browsers open on the current timbre's sound.
TEST_F(ParameterResetTest, ASoundBrowserOpensOnTheCurrentTimbresSound) {
    ProgramRecord& program = host.GetCombiEditBuffer().Program(0);
    program.Set(ProgramRecord::kOsc2MultisoundBank, 30);
    // The stored number is not taken as it stands: the state must point at the bank's last entry,
    // count - 1.
    program.Set(ProgramRecord::kOsc2MultisoundNumber, 250);
    host.OpenBrowser(3, nullptr);
    const BrowserState& state = *host.GetBrowserState(3);
    // 0xF7 marks all mask bits up to bit 7 except bit 3.
    EXPECT_EQ(state.Get(BrowserState::kMask), 0xF7u);
    EXPECT_EQ(state.Get(BrowserState::kBank), 30u);
    EXPECT_EQ(state.Get(BrowserState::kIndex), static_cast<uint32_t>(host.GetMultisoundCount(30) - 1));
    EXPECT_EQ(state.Get(BrowserState::kDataKind), 2);
    EXPECT_EQ(state.Get(BrowserState::kDiskFlag), 1u);
    // Looked up with the corrected index, since the category has to match the entry the browser
    // really shows.
    EXPECT_EQ(state.Get(BrowserState::kCategoryFilter),
              host.GetMultisoundCategory(30, static_cast<int32_t>(state.Get(BrowserState::kIndex))));
}

// Ending the auditions keeps the browser's kind as the caller says and tells no one.
TEST_F(ParameterResetTest, EndingTheAuditionsRevertsThemQuietly) {
    host.OpenBrowser(1, nullptr);
    // Opening the browser told its kind; clearing that leaves the final check to the audition
    // calls alone.
    listener.kinds.clear();
    host.AuditionProgram(0, 0, 0);
    // The argument is the browser kind to be left behind, here -1 for none.
    host.EndAudition(-1);
    EXPECT_FALSE(host.IsItemAuditionRunning());
    EXPECT_EQ(host.GetBrowserKind(), -1);
    // The audition timbre has its off bit set again, so it no longer takes part in the
    // performance.
    EXPECT_EQ(host.GetPerformanceCopy().Timbre(PerformanceCopy::kAuditionTimbre).Get(TimbreRecord::kTimbreOff), 1);
    EXPECT_TRUE(listener.kinds.empty());
}

} // namespace
