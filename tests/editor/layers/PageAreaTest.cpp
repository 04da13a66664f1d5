// The page area over a real host: the panel classes each page builds in each mode, the partial
// rebuilds (the Main view keeps its link column, a current timbre of the other oscillator kind
// rebuilds the insert effects page), a page cut short by a panel that fails or has no maker, and
// a page change that leaves nothing of what the previous page had asked for.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/SynthMode.h"
#include "records/CommonParamTable.h"
#include "records/ProgramParamTable.h"
#include "tests/editor/layers/FixedLayersFixture.h"

namespace {

using y5test::FixedLayersTest;
using Slots = std::vector<PanelSlot>;

class PageAreaTest : public FixedLayersTest {
protected:
    static constexpr int32_t kMasterType = 1;  // hall: the reverb panel
    static constexpr int32_t kInsertType = 12; // stereo chorus 1: the chorus panel

    y5test::ScriptedRightLayer& Page() { return *manager.right; }
    // The master unit and the insert unit of timbres 0 and 1 in the mode shown: FX1, of the
    // types above.
    void SetEffects() {
        host.SetMasterFxSelect(0);
        host.SetMasterFxParameter(kCommonFx1Type, 0, kMasterType);
        for (int32_t timbre = 0; timbre < 2; ++timbre) {
            host.SetInsertFxSelect(timbre, 0);
            host.SetInsertFxParameter(timbre, kCommonFx1Type, 0, kInsertType);
        }
    }
    // The page built anew, in the mode, for a current timbre of the oscillator mode.
    void Show(uint32_t mode, uint32_t page, int32_t oscMode = 0) {
        host.SetPage(kPageEasy, false);
        Idle(2);
        host.SetMode(mode, false);
        SetOscMode(host.GetCurrentTimbre(), oscMode);
        SetEffects();
        Idle(2);
        host.SetPage(page, false);
        Idle(3);
    }
    void SetOscMode(int32_t timbre, int32_t mode) { host.SetProgramParameter(timbre, kProgOscMode, mode, 0); }

public:
    // Requests a page's rebuild in part, as host notices do.
    void AskEffectType() { host.SetInsertFxParameter(host.GetCurrentTimbre(), kCommonFx1Type, 0, kMasterType); }
    void AskDrums() { SetOscMode(host.GetCurrentTimbre(), 2); }
    void AskOtherView() {
        const int32_t timbre = host.GetCurrentTimbre();
        host.SetPerfTableView(timbre, host.GetPerfTableView(timbre) != 0 ? 0 : 1);
    }
    static Slots Append(Slots slots, PanelSlot slot, int count = 1) {
        slots.insert(slots.end(), static_cast<size_t>(count), slot);
        return slots;
    }
};

TEST_F(PageAreaTest, EachPageBuildsItsPanelClassesForTheModeAndTheTimbre) {
    using S = PanelSlot;
    const Slots mainView0 = Append({S::MainLink, S::MainTrackDetail}, S::MainAllDetailSmall, 8);
    const Slots mainView1 = Append({S::MainLink, S::MainParamName}, S::MainAllDetail, 8);
    const Slots sends = Append(Append({S::FxSendParamName}, S::FxSend, 8), S::FxRoutingMFxMulti);
    const struct {
        const char* what;
        uint32_t mode, page;
        int32_t view, oscMode;
        Slots slots;
    } cases[] = {
        {"Main, track detail", kModeCombi, kPageMain, 0, 0, mainView0},
        {"Main, all tracks", kModeCombi, kPageMain, 1, 0, mainView1},
        {"Main in Program", kModeProgram, kPageMain, 0, 0, {}},
        {"MIDI", kModeMulti, kPageMidi, 0, 0, Append(Append({}, S::Midi, 8), S::MidiParamName)},
        {"master effects in Multi", kModeMulti, kPageMasterFx, 0, 0, Append(sends, S::FxReverb)},
        {"master effects in Combi", kModeCombi, kPageMasterFx, 0, 0, {S::FxRoutingMFxCombi, S::FxReverb}},
        {"insert effects, multisound", kModeCombi, kPageInsertFx, 0, 1, {S::FxRoutingIFxMultisound, S::FxChorus}},
        {"insert effects, drums", kModeCombi, kPageInsertFx, 0, 2, {S::FxRoutingIFxDrums, S::FxChorus}},
    };
    for (const auto& c : cases) {
        host.SetPage(kPageEasy, false); // the page is built anew when the case's page comes
        Idle(2);
        host.SetMode(c.mode, false);
        SetOscMode(host.GetCurrentTimbre(), c.oscMode);
        SetEffects();
        host.SetPerfTableView(host.GetCurrentTimbre(), c.view);
        Idle(2);
        if (c.mode == kModeProgram)
            Page().SetPage(c.page); // the host keeps Program mode off the performance pages
        else
            host.SetPage(c.page, false);
        Idle(3);
        EXPECT_EQ(Page().ShownSlots(), c.slots) << c.what;
    }
}

TEST_F(PageAreaTest, TheMainViewSwitchKeepsTheLinkColumn) {
    host.SetMode(kModeCombi, false);
    host.SetPerfTableView(host.GetCurrentTimbre(), 0);
    Show(kModeCombi, kPageMain);
    ASSERT_FALSE(Page().GetPanels().empty());
    const CY5ContainerBase* link = Page().GetPanels().front().get();
    host.SetPerfTableView(host.GetCurrentTimbre(), 1);
    Idle(2);
    EXPECT_EQ(Page().ShownSlots(),
              Append({PanelSlot::MainLink, PanelSlot::MainParamName}, PanelSlot::MainAllDetail, 8));
    EXPECT_EQ(Page().GetPanels().front().get(), link);
}

// Timbre 0 plays a multisound program, timbre 1 a drum kit: making either current on the insert
// effects page rebuilds the whole page with the other routing panel.
TEST_F(PageAreaTest, TheInsertEffectsPageIsRebuiltForATimbreOfTheOtherOscillatorKind) {
    host.SetMode(kModeCombi, false);
    host.SelectTimbre(0);
    SetOscMode(1, 2);
    Show(kModeCombi, kPageInsertFx, 0);
    for (const int32_t timbre : {1, 0}) {
        const CY5ContainerBase* routing = Page().GetPanels().front().get();
        host.SelectTimbre(timbre);
        Idle(2);
        const PanelSlot expected = timbre == 1 ? PanelSlot::FxRoutingIFxDrums : PanelSlot::FxRoutingIFxMultisound;
        EXPECT_EQ(Page().ShownSlots(), (Slots{expected, PanelSlot::FxChorus})) << timbre;
        EXPECT_NE(Page().GetPanels().front().get(), routing) << timbre;
    }
}

// A panel that does not attach, or a slot without a maker, ends its page: the panels made before
// it stay, none after it is made.
TEST_F(PageAreaTest, APageEndsAtAPanelThatFailsOrHasNoMaker) {
    using S = PanelSlot;
    const struct {
        const char* what;
        uint32_t mode, page;
        S failing, missing;
        Slots slots;
    } cases[] = {
        {"routing fails", kModeMulti, kPageMasterFx, S::FxRoutingMFxMulti, S::Count,
         Append({S::FxSendParamName}, S::FxSend, 8)},
        {"first send fails", kModeMulti, kPageMasterFx, S::FxSend, S::Count, {S::FxSendParamName}},
        {"oscillator 2 has no maker",
         kModeCombi,
         kPageOscillator,
         S::Count,
         S::Osc2,
         {S::OscBasic, S::MgPitch, S::Osc1}},
        {"the effect panel has no maker",
         kModeCombi,
         kPageInsertFx,
         S::Count,
         S::FxChorus,
         {S::FxRoutingIFxMultisound}},
    };
    for (const auto& c : cases) {
        Page().failing = c.failing;
        Page().missing = c.missing;
        Show(c.mode, c.page);
        EXPECT_EQ(Page().ShownSlots(), c.slots) << c.what;
    }
    Page().failing = Page().missing = S::Count;
}

// What the page that goes had asked for in the same idle pass (a new effect type, oscillator kind
// or Main view) does not reach the page that comes.
TEST_F(PageAreaTest, APageChangeDropsWhatTheOldPageHadAskedFor) {
    using S = PanelSlot;
    const struct {
        const char* what;
        uint32_t page;
        void (PageAreaTest::*ask)();
        uint32_t next;
        Slots slots;
    } cases[] = {
        {"an effect type",
         kPageInsertFx,
         &PageAreaTest::AskEffectType,
         kPageOscillator,
         {S::OscBasic, S::MgPitch, S::Osc1, S::Osc2, S::Osc2Ex}},
        {"an oscillator kind", kPageOscillator, &PageAreaTest::AskDrums, kPageVda, {S::Vda1, S::Vda2, S::MgVda}},
        {"a Main view", kPageMain, &PageAreaTest::AskOtherView, kPageAfterTouch, {S::AfterTouch, S::Controller}},
    };
    for (const auto& c : cases) {
        Show(kModeCombi, c.page);
        (this->*c.ask)();
        host.SetPage(c.next, false);
        Idle(4);
        EXPECT_EQ(Page().ShownSlots(), c.slots) << c.what;
    }
}

} // namespace
