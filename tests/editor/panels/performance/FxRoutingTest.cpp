// The effect routing panels over a real host: the type menu loading a type's defaults into the
// stored effect block, a type chosen for the other unit selecting it, the routing switches
// changing the stored routing, the layout and what is heard, the output-pair menus, typed pans,
// and on the real page layer the parameter panel following the selection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/panels/performance/FxRoutingPanel.h"
#include "editor/panels/performance/FxSendTable.h"
#include "engine/WaveData.h"
#include "plugin/SynthMode.h"
#include "plugin/Y5Host.h"
#include "tests/editor/layers/FixedLayersFixture.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

// Menus answered from a script, messages recorded.
template <typename Panel> class Scripted : public Panel {
public:
    std::deque<int32_t> answers;
    std::vector<const CJelPopupMenu*> tracked;
    std::vector<std::pair<std::string, std::string>> messages; // text, caption

protected:
    int32_t TrackMenu(CJelPopupMenu& menu, int, int) override {
        tracked.push_back(&menu);
        if (answers.empty())
            return -1;
        const int32_t code = answers.front();
        answers.pop_front();
        return code;
    }
    void ShowMessage(const char* text, const char* caption) override { messages.emplace_back(text, caption); }
};

class SectionNotices : public CY5HostListener {
public:
    std::vector<std::pair<int32_t, int32_t>> master; // id, sub
    void OnMasterFxParameterChanged(int32_t id, int32_t sub, int32_t, int32_t) override {
        master.emplace_back(id, sub);
    }
};

class FxRoutingRig : public y5test::PanelRig {
protected:
    SectionNotices notices;
    std::vector<std::unique_ptr<CY5ContainerBase>> panels;

    void SetUp() override {
        PanelRig::SetUp();
        host.AddListener(&notices);
    }
    void TearDown() override {
        host.RemoveListener(&notices);
        for (auto& panel : panels)
            panel->Destroy();
        panels.clear();
        PanelRig::TearDown();
    }
    // A panel of the page and mode, with its menus answered by the test, drawn once.
    template <typename Panel> Scripted<Panel>& Make(uint32_t mode, uint32_t page) {
        host.SetMode(mode, false);
        host.SetPage(page, false);
        auto* panel = new Scripted<Panel>();
        EXPECT_TRUE(panel->Attach(&layer, &host));
        panels.emplace_back(panel);
        Adopt(panel);
        current = panel;
        panel->RequestRefresh(false);
        Idle();
        return *panel;
    }
    const EffectBlock& MasterBlock() {
        return host.GetMode() == kModeCombi ? host.GetCombiEditBuffer().Common().Effects()
                                            : host.GetMultiEditBuffer().Common().Effects();
    }
    std::vector<int> Bytes(const EffectBlock& block, int from, int count) {
        return std::vector<int>(block.bytes + from, block.bytes + from + count);
    }
    // The control's place in its panel.
    std::pair<int, int> PlaceOf(int row) {
        const JelRect& r = Control(row).GetRect();
        return {r.left - current->GetRect().left, r.top - current->GetRect().top};
    }
};

int32_t Code(const CJelPopupMenu* menu, int item) {
    return menu->MenuId() << 16 | item;
}

// Choosing a type stores it with its eight default parameters and its balances; an item that only
// opens a submenu, a separator or no choice stores nothing.
TEST_F(FxRoutingRig, ATypeFromTheMenuLoadsItsDefaultsIntoTheStoredBlock) {
    auto& panel = Make<CY5ContainerFxRoutingMFxCombi>(kModeCombi, kPageMasterFx);
    const auto& menu = panel.TypeMenu();
    ASSERT_EQ(host.GetMasterFxSelect(), 0);

    panel.answers = {Code(menu.Menu(1), 0)}; // "Reverb" > "Hall"
    Click(At(kRouteName1, 40, 20));
    ASSERT_EQ(panel.tracked.size(), 1u);
    EXPECT_EQ(panel.tracked[0], menu.Top());
    EXPECT_EQ(MasterBlock().Get(EffectBlock::kFx1Type), 1);
    EXPECT_EQ(Bytes(MasterBlock(), 9, 8), (std::vector<int>{33, 0, 40, 55, 46, 0, 0, 0xFB}));
    EXPECT_EQ(Bytes(MasterBlock(), 2, 2), (std::vector<int>{40, 40}));
    EXPECT_STREQ(Control(kRouteName1).GetText(), "Hall            ");

    // The other unit's type: it becomes the selected one, so the page shows its parameters.
    panel.answers = {Code(menu.Menu(8), 1)}; // "Delay / Reverb" > "Delay / Room"
    Click(At(kRouteName2, 40, 20));
    EXPECT_EQ(MasterBlock().Get(EffectBlock::kFx2Type), 27);
    EXPECT_EQ(Bytes(MasterBlock(), 17, 8), (std::vector<int>{250, 0, 50, 10, 13, 0, 30, 30}));
    EXPECT_EQ(Bytes(MasterBlock(), 4, 2), (std::vector<int>{30, 40}));
    EXPECT_EQ(host.GetMasterFxSelect(), 1);
    EXPECT_EQ(Control(kRouteSelect2).GetValue(), 1);
    EXPECT_EQ(Control(kRouteSelect1).GetValue(), 0);
    EXPECT_EQ(Control(kRouteSelector2).GetValue(), host.GetMasterFxParameter(kCommonFx2On) ? 1 : 2);
    EXPECT_STREQ(Control(kRouteName2).GetText(), "Delay/Room      ");

    const std::vector<int> before = Bytes(MasterBlock(), 0, EffectBlock::kSize);
    notices.master.clear();
    for (int32_t code : {Code(menu.Top(), 2), Code(menu.Top(), 1), Code(menu.Top(), 17), -1}) {
        panel.answers = {code};
        Click(At(kRouteName1, 40, 20));
    }
    EXPECT_EQ(Bytes(MasterBlock(), 0, EffectBlock::kSize), before);
    EXPECT_TRUE(notices.master.empty());
    // The menu opened with the unit's type checked.
    EXPECT_EQ(menu.Top()->Items()[2].state, 1);
    EXPECT_EQ(menu.Menu(1)->Items()[0].state, 1);
    EXPECT_EQ(host.GetMasterFxSelect(), 1) << "nothing chosen selects nothing";
}

// The step buttons walk the menu's order, select the stepped unit, and repeat while held.
TEST_F(FxRoutingRig, StepButtonsWalkTheOrderSelectTheirUnitAndRepeatWhileHeld) {
    Make<CY5ContainerFxRoutingIFxMultisound>(kModeProgram, kPageInsertFx);
    const int32_t part = host.GetCurrentTimbre();
    host.SetInsertFxParameter(part, kCommonFx2Type, 0, 19);
    host.SetInsertFxSelect(part, 0);
    Click(At(kRouteOn2, 10, 10));
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx2Type), 34);
    EXPECT_EQ(host.GetInsertFxSelect(part), 1);
    Click(At(kRouteBack2, 10, 10));
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx2Type), 19);
    host.SetInsertFxParameter(part, kCommonFx1Type, 0, 0);
    Click(At(kRouteBack1, 10, 10));
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx1Type), 0) << "nothing before No Effect";
    EXPECT_EQ(host.GetInsertFxSelect(part), 1) << "a step that does nothing selects nothing";

    // Held on FX2's step-on from 19: the repeat runs twice per pass, so the first repeat comes
    // after 20 passes.
    host.SetInsertFxParameter(part, kCommonFx2Type, 0, 18);
    Press(At(kRouteOn2, 10, 10));
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx2Type), 19);
    Idle(19);
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx2Type), 19);
    Idle(1);
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx2Type), 34);
    Idle(400);
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx2Type), 33) << "held to the end, and no further";
    Release(At(kRouteOn2, 10, 10));
    Idle(100);
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx2Type), 33);
}

// The routing switches store the routing, move the units' controls for it, and a press on the
// routing already set sends nothing.
TEST_F(FxRoutingRig, RoutingSwitchesStoreTheRoutingAndMoveTheControls) {
    const struct {
        const char* what;
        uint32_t mode;
        std::pair<int, int> serialOnOff2, parallelOnOff2, serialSelector2, parallelSelector2;
    } cases[] = {
        {"combi", kModeCombi, {1106, 20}, {530, 288}, {1076, 68}, {500, 336}},
        {"multi", kModeMulti, {884, 32}, {528, 328}, {856, 80}, {500, 376}},
    };
    for (const auto& c : cases) {
        if (c.mode == kModeCombi)
            Make<CY5ContainerFxRoutingMFxCombi>(c.mode, kPageMasterFx);
        else
            Make<CY5ContainerFxRoutingMFxMulti>(c.mode, kPageMasterFx);
        host.SetMasterFxParameter(kCommonFxSerial, 0, 0);
        Idle(2);
        EXPECT_EQ(PlaceOf(kRouteOnOff2), c.parallelOnOff2) << c.what;
        Click(At(kRouteSerial, 20, 10));
        EXPECT_EQ(host.GetMasterFxParameter(kCommonFxSerial), 1) << c.what;
        EXPECT_EQ(MasterBlock().Get(EffectBlock::kSerial), 1) << c.what;
        Idle(2);
        EXPECT_EQ(PlaceOf(kRouteOnOff2), c.serialOnOff2) << c.what;
        EXPECT_EQ(PlaceOf(kRouteSelector2), c.serialSelector2) << c.what;
        EXPECT_EQ(Control(kRouteSerial).GetValue(), 1) << c.what;
        EXPECT_EQ(Control(kRouteParallel).GetValue(), 0) << c.what;
        notices.master.clear();
        Click(At(kRouteSerial, 20, 10));
        EXPECT_TRUE(notices.master.empty()) << c.what;
        Click(At(kRouteParallel, 20, 10));
        EXPECT_EQ(host.GetMasterFxParameter(kCommonFxSerial), 0) << c.what;
        Idle(2);
        EXPECT_EQ(PlaceOf(kRouteSelector2), c.parallelSelector2) << c.what;
    }
}

// The on/off switch is lit while its unit is off, and each press toggles the unit; the selector
// shows selection and on/off in one.
TEST_F(FxRoutingRig, OnOffSwitchesToggleTheUnitAndTheSelectorsFollow) {
    Make<CY5ContainerFxRoutingMFxCombi>(kModeCombi, kPageMasterFx);
    host.SetMasterFxSelect(0);
    host.SetMasterFxParameter(kCommonFx1On, 0, 1);
    host.SetMasterFxParameter(kCommonFx2On, 0, 1);
    EXPECT_EQ(Control(kRouteOnOff2).GetValue(), 0);
    EXPECT_EQ(Control(kRouteSelector1).GetValue(), 1);
    EXPECT_EQ(Control(kRouteSelector2).GetValue(), 0);
    Click(At(kRouteOnOff2, 20, 10));
    EXPECT_EQ(host.GetMasterFxParameter(kCommonFx2On), 0);
    EXPECT_EQ(Control(kRouteOnOff2).GetValue(), 1);
    EXPECT_EQ(Control(kRouteSelector2).GetValue(), 3);
    Click(At(kRouteOnOff2, 20, 10));
    EXPECT_EQ(host.GetMasterFxParameter(kCommonFx2On), 1);
    // A Command-click on a selector resets its unit's type.
    host.SetMasterFxParameter(kCommonFx2Type, 0, 12);
    Click(At(kRouteSelector2, 20, 10), kCommand);
    EXPECT_EQ(host.GetMasterFxParameter(kCommonFx2Type), 0);
    EXPECT_EQ(host.GetMasterFxSelect(), 0);
}

// The diagram draws the path as it is set: side by side both units take the input, chained only
// FX1 does; a unit whose pan switch is off sends its output to its own pair (drawn red).
TEST_F(FxRoutingRig, TheDiagramShowsThePathAsItIsSet) {
    Make<CY5ContainerFxRoutingMFxCombi>(kModeCombi, kPageMasterFx);
    constexpr uint32_t kLight = 0xFFE5E5E5, kRed = 0xFF990000;
    const struct {
        int32_t serial, pan2On;
        bool inputBranch;
        uint32_t fx2Out;
    } cases[] = {{1, 1, false, kLight}, {0, 0, true, kRed}, {0, 1, true, kLight}, {1, 0, false, kRed}};
    for (const auto& c : cases) {
        host.SetMasterFxParameter(kCommonFxSerial, 0, c.serial);
        host.SetMasterFxParameter(kCommonPan2, 1, c.pan2On);
        Idle(2);
        const JelRect& panel = current->GetRect();
        const JelRect& a = Control(kRouteSelector1).GetRect();
        const JelRect& b = Control(kRouteSelector2).GetRect();
        const int ya = (a.top + a.bottom) / 2, yb = (b.top + b.bottom) / 2;
        EXPECT_EQ(Pixel(panel.left + 301, ya + 40) == kLight, c.inputBranch) << c.serial << c.pan2On;
        EXPECT_EQ(Pixel(panel.left + 1276, yb), c.fx2Out) << c.serial << c.pan2On;
    }
}

// In a multi the return levels stand in the units' way to the output: in either routing a line
// that meets a return knob or its value breaks off there and goes on to the output after it.
TEST_F(FxRoutingRig, TheMultiLinesLeaveTheReturnLevelsClear) {
    Make<CY5ContainerFxRoutingMFxMulti>(kModeMulti, kPageMasterFx);
    constexpr uint32_t kLight = 0xFFE5E5E5;
    for (const int32_t serial : {1, 0}) {
        host.SetMasterFxParameter(kCommonFxSerial, 0, serial);
        Idle(2);
        const JelRect& panel = current->GetRect();
        const JelRect& a = Control(kRouteSelector1).GetRect();
        const JelRect& b = Control(kRouteSelector2).GetRect();
        int crossings = 0;
        for (const int row : {kRouteReturnLevel1, kRouteReturnLevel2}) {
            const JelRect& knob = Control(row).GetRect();
            const int bottom = knob.top + kReturnLevelKnob.textBoxY + 48; // its value box reaches below
            for (const int y : {(a.top + a.bottom) / 2, (b.top + b.bottom) / 2}) {
                if (y < knob.top || y >= bottom)
                    continue;
                ++crossings;
                for (int x = knob.left; x < knob.right; ++x)
                    ASSERT_NE(Pixel(x, y), kLight) << "serial " << serial << " row " << row << " x " << x;
                EXPECT_EQ(Pixel(panel.left + 1276, y), kLight) << "serial " << serial << " row " << row;
            }
        }
        EXPECT_GT(crossings, 0) << "serial " << serial;
    }
}

// On the insert page a switched-off part leaves the multisound panel inert and veiled; the drum
// panel keeps its own switches.
TEST_F(FxRoutingRig, ASwitchedOffPartDisablesTheSectionControls) {
    host.SetMode(kModeCombi, false);
    host.SelectTimbre(1);
    host.ClearTimbre(1, 1);
    ASSERT_EQ(host.IsTimbreActive(1), 0);
    Make<CY5ContainerFxRoutingIFxMultisound>(kModeCombi, kPageInsertFx);
    for (int row = 0; row < kInsertMultisoundRowCount; ++row)
        EXPECT_FALSE(Control(row).IsEnabled()) << "multisound row " << row;
    const int32_t type = host.GetInsertFxParameter(1, kCommonFx1Type);
    Click(At(kRouteOn1, 10, 10));
    EXPECT_EQ(host.GetInsertFxParameter(1, kCommonFx1Type), type);

    Make<CY5ContainerFxRoutingIFxDrums>(kModeCombi, kPageInsertFx);
    for (int row = 0; row < kFxDrumsRowCount; ++row)
        EXPECT_EQ(Control(row).IsEnabled(), row >= kRouteBaseRowCount) << "drums row " << row;
    Click(At(kDrumsSerial, 20, 10));
    EXPECT_EQ(host.GetInsertFxParameter(1, kCommonFxSerial), 1);
}

// The panel's controls get one idle tick per pass, as on every panel: a pan's text caret blinks at
// the text engine's own pace, one flip every 25 passes.
TEST_F(FxRoutingRig, ATypedPansCaretBlinksAtOneTickPerPass) {
    Make<CY5ContainerFxRoutingMFxCombi>(kModeCombi, kPageMasterFx);
    DoubleClick(At(kRoutePan1, 40, 70));
    ASSERT_TRUE(Knob(kRoutePan1).IsEditing());
    const CJelEditTextEngine* engine = Knob(kRoutePan1).GetEngine();
    ASSERT_NE(engine, nullptr);
    constexpr int kFlipPasses = 25; // the caret shows and hides for 25 ticks each
    int flips = 0;
    for (int pass = 0; pass < 4 * kFlipPasses; ++pass) {
        const bool visible = engine->IsCaretVisible();
        Idle();
        flips += engine->IsCaretVisible() != visible;
    }
    EXPECT_EQ(flips, 4);
    Key(27, kJelKeyEscape);
}

// A plain number typed into FX1's pan stores one more than into FX2's; sides and centre mean the
// same on both.
TEST_F(FxRoutingRig, TypedPansReadTheSameSidesOnBothKnobs) {
    Make<CY5ContainerFxRoutingMFxCombi>(kModeCombi, kPageMasterFx);
    const struct {
        int row;
        const char* typed;
        int32_t stored;
        const char* shown;
    } cases[] = {{kRoutePan1, "51", 52, "R01"},  {kRoutePan2, "51", 51, "C00"}, {kRoutePan1, "L10", 41, "L10"},
                 {kRoutePan2, "L10", 41, "L10"}, {kRoutePan1, "C", 51, "C00"},  {kRoutePan2, "R", 101, "R50"}};
    for (const auto& c : cases) {
        DoubleClick(At(c.row, 40, 70));
        ASSERT_TRUE(Knob(c.row).IsEditing()) << c.typed;
        Type(c.typed);
        Key(13, kJelKeyEnter);
        EXPECT_EQ(host.GetMasterFxParameter(c.row == kRoutePan1 ? kCommonPan1 : kCommonPan2, 0), c.stored) << c.typed;
        EXPECT_STREQ(Knob(c.row).GetText(), c.shown) << c.typed;
    }
}

// A return offers only the pairs it can hold; a pair past the instrument's outputs is stored and
// the user told how many there are. A part's output offers every pair.
class OutputMenuRig : public FxRoutingRig {
protected:
    // The preferences an all-clear writes stay in the test's folders.
    TempFolder dir;
    ScopedEnv dataHome{"XDG_DATA_HOME", dir / "data"};
    ScopedEnv configHome{"XDG_CONFIG_HOME", dir / "config"};
};

TEST_F(OutputMenuRig, OutputMenusOfferWhatTheSettingHoldsAndTellOfMissingOutputs) {
    owner.standalone = true; // no outputs beyond the main pair after an all-clear
    host.AllClear();
    ASSERT_EQ(host.GetOutputNum(), 0);
    auto& multi = Make<CY5ContainerFxRoutingMFxMulti>(kModeMulti, kPageMasterFx);
    multi.answers = {-1};
    Click(At(kRouteReturnOutput1, 20, 10));
    ASSERT_EQ(multi.tracked.size(), 1u);
    const auto& items = multi.tracked[0]->Items();
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items.back().text, "13+14");
    const int32_t id = multi.tracked[0]->MenuId() << 16;
    multi.answers = {id | 1};
    Click(At(kRouteReturnOutput1, 20, 10));
    EXPECT_EQ(host.GetMasterFxParameter(kCommonReturn1Output), 1);
    EXPECT_TRUE(multi.messages.empty());
    multi.answers = {id | 7};
    Click(At(kRouteReturnOutput1, 20, 10));
    EXPECT_EQ(host.GetMasterFxParameter(kCommonReturn1Output), 7);
    EXPECT_EQ(Control(kRouteReturnOutput1).GetValue(), 7);
    ASSERT_EQ(multi.messages.size(), 1u);
    EXPECT_EQ(multi.messages[0].first, "The maximum number of outputs is 1 stereo pair.");
    EXPECT_EQ(multi.messages[0].second, "Track 1 Return 1 Setting");

    auto& drums = Make<CY5ContainerFxRoutingIFxDrums>(kModeCombi, kPageInsertFx);
    host.SelectTimbre(2);
    Idle();
    drums.answers = {-1};
    Click(At(kDrumsOutputCD, 20, 10));
    ASSERT_EQ(drums.tracked.size(), 1u);
    EXPECT_EQ(drums.tracked[0]->Items().size(), 9u);
    drums.answers = {(drums.tracked[0]->MenuId() << 16) | 8};
    Click(At(kDrumsOutputCD, 20, 10));
    EXPECT_EQ(Timbre(kTimbreOutputCD, 2), 8);
    ASSERT_EQ(drums.messages.size(), 1u);
    EXPECT_EQ(drums.messages[0].second, "Timbre 3 Output CD Setting");
}

// --- What is heard ---

// The bundle's wave data stays loaded for the whole test program.
const std::shared_ptr<const y5::WaveData>& Waves() {
    static const std::shared_ptr<const y5::WaveData> data = [] {
        y5::SetWaveDataFolder((std::string(Y5_BUNDLE_DIR) + "/Contents/Resources").c_str());
        return y5::AcquireWaveData();
    }();
    return data;
}

// Loaded before any host object is made: a host takes the wave data when it is made.
const bool kWavesLoaded = Waves() != nullptr;

class MasterSoundRig : public FxRoutingRig {
protected:
    static constexpr int kBlock = 32;

    void SetUp() override {
        ASSERT_TRUE(kWavesLoaded);
        FxRoutingRig::SetUp();
        host.SetBlockSize(kBlock);
    }
    // Track 0 heard only through the master section's returns, both on pair "1+2" at full level.
    void ThroughReturnsOnly() {
        for (int32_t t = 0; t < 8; ++t) {
            host.SetTimbreParameter(t, kTimbreOutputAB, 0, 0, 0);
            host.SetTimbreParameter(t, kTimbreSend1, 0, 0, 0);
            host.SetTimbreParameter(t, kTimbreSend2, 0, 0, 0);
        }
        for (int32_t r = 0; r < 2; ++r) {
            host.SetMasterFxParameter(kCommonReturn1Output + r, 0, 1);
            host.SetMasterFxParameter(kCommonReturn1Level + r, 0, 99);
        }
    }
    std::vector<float> Render(int blocks) {
        const int channels = 2 * host.GetOutputNum() + 2;
        std::vector<std::vector<float>> out(static_cast<size_t>(channels), std::vector<float>(kBlock));
        std::vector<float> left;
        for (int b = 0; b < blocks; ++b) {
            std::vector<float*> pointers;
            for (auto& channel : out)
                pointers.push_back(channel.data());
            host.ProcessReplacing(nullptr, pointers.data(), kBlock);
            left.insert(left.end(), out[0].begin(), out[0].end());
        }
        return left;
    }
    // A settled section, then a note on track 0's channel.
    std::vector<float> Note() {
        host.AllNotesOff();
        Render(400);
        const int32_t channel = Timbre(kTimbreMidiChannel, 0);
        host.ProcessMidiMessage(static_cast<uint8_t>(0x90 | channel), 60, 110, 0);
        std::vector<float> heard = Render(300);
        host.ProcessMidiMessage(static_cast<uint8_t>(0x80 | channel), 60, 0, 0);
        return heard;
    }
    static double Energy(const std::vector<float>& a) {
        double sum = 0;
        for (float v : a)
            sum += static_cast<double>(v) * v;
        return sum;
    }
    static double Difference(const std::vector<float>& a, const std::vector<float>& b) {
        double sum = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            sum += (static_cast<double>(a[i]) - b[i]) * (static_cast<double>(a[i]) - b[i]);
        return sum;
    }
};

// FX1 passes the note unchanged and FX2 distorts: chained in series the note is distorted; side
// by side FX2 hears nothing, and the note sounds as without FX2.
TEST_F(MasterSoundRig, TheRoutingSwitchesDecideWhetherTheSecondUnitIsHeard) {
    Make<CY5ContainerFxRoutingMFxMulti>(kModeMulti, kPageMasterFx);
    ThroughReturnsOnly();
    host.SetTimbreParameter(0, kTimbreSend1, 0, 99, 0);
    host.SetMasterFxParameter(kCommonFx1Type, 0, 0);
    host.SetMasterFxParameter(kCommonFx2Type, 0, 0);
    Click(At(kRouteParallel, 20, 10));
    const std::vector<float> dry = Note();
    ASSERT_GT(Energy(dry), 1e-3);

    host.SetMasterFxParameter(kCommonFx2Type, 0, 22); // Distortion
    const std::vector<float> parallel = Note();
    Click(At(kRouteSerial, 20, 10));
    ASSERT_EQ(host.GetMasterFxParameter(kCommonFxSerial), 1);
    const std::vector<float> serial = Note();
    Click(At(kRouteParallel, 20, 10));
    ASSERT_EQ(host.GetMasterFxParameter(kCommonFxSerial), 0);
    const std::vector<float> parallelAgain = Note();

    // A note played twice differs by about a hundredth (the voices' free-running parts); FX2 in
    // the chain changes nearly all of it.
    EXPECT_LT(Difference(parallel, dry), 0.05 * Energy(dry));
    EXPECT_LT(Difference(parallelAgain, dry), 0.05 * Energy(dry));
    EXPECT_GT(Difference(serial, dry), 0.5 * Energy(dry));
}

// A send strip's level is what its track gives the master section: none is heard without it,
// and more the higher it is.
TEST_F(MasterSoundRig, ASendStripsLevelDecidesWhatReachesTheMasterSection) {
    host.SetMode(kModeMulti, false);
    host.SetPage(kPageMasterFx, false);
    ThroughReturnsOnly();
    host.SetMasterFxParameter(kCommonFx1Type, 0, 0);
    host.SetMasterFxParameter(kCommonFx2Type, 0, 0);
    ASSERT_NE(Build(PanelSlot::FxSend, 0), nullptr);
    double last = -1.0;
    for (const char* typed : {"0", "40", "99"}) {
        DoubleClick(At(kSend1, 30, 66));
        ASSERT_TRUE(Knob(kSend1).IsEditing()) << typed;
        Type(typed);
        Key(13, kJelKeyEnter);
        EXPECT_EQ(Timbre(kTimbreSend1, 0), std::atoi(typed));
        const double heard = Energy(Note());
        if (last < 0)
            EXPECT_EQ(heard, 0.0) << "nothing reaches the section without a send";
        else
            EXPECT_GT(heard, 2 * last) << typed;
        last = heard;
    }
}

// --- On the page layer ---

class FxRoutingPageTest : public y5test::FixedLayersTest {
protected:
    template <typename Panel> Panel* Find() {
        for (auto& panel : Right().GetPanels())
            if (auto* p = dynamic_cast<Panel*>(panel.get()))
                return p;
        return nullptr;
    }
    const CJelControl* Row(CY5TablePanel* panel, int row) { return panel->GetRowControl(row); }
};

// The page shows the parameters of the selected unit's type: a type chosen for the other unit
// selects it, and a selection or a type change of the shown unit brings its panel; the routing
// panel stays.
TEST_F(FxRoutingPageTest, TheShownEffectFollowsTheSelectedUnitAndItsType) {
    host.SetMode(kModeCombi, false);
    host.SetPage(kPageMasterFx, false);
    Idle(2);
    auto* routing = Find<CY5ContainerFxRoutingMFxCombi>();
    ASSERT_NE(routing, nullptr);
    host.SetMasterFxParameter(kCommonFx1Type, 0, 4);
    host.SetMasterFxParameter(kCommonFx2Type, 0, 12);
    host.SetMasterFxSelect(0);
    Idle(2);
    EXPECT_EQ(Right().GetCurrentEffectType(), 4);

    Click(Row(routing, kRouteOn2)); // FX2 steps from 12 to 13 and is selected
    Idle(2);
    EXPECT_EQ(host.GetMasterFxSelect(), 1);
    EXPECT_EQ(Right().GetCurrentEffectType(), 13);
    ASSERT_EQ(Find<CY5ContainerFxRoutingMFxCombi>(), routing);

    Click(Row(routing, kRouteSelector1));
    Idle(2);
    EXPECT_EQ(host.GetMasterFxSelect(), 0);
    EXPECT_EQ(Right().GetCurrentEffectType(), 4);
    Click(Row(routing, kRouteBack1));
    Idle(2);
    EXPECT_EQ(Right().GetCurrentEffectType(), 3);
    EXPECT_EQ(Find<CY5ContainerFxRoutingMFxCombi>(), routing);
}

// Stepping combis with the arrows in the upper bar's number field keeps the field's key focus on the
// insert effects page while the edited part is switched off: the routing panel's refresh leaves it.
TEST_F(FxRoutingPageTest, TheNumberFieldKeepsTheKeyFocusOverASwitchedOffPart) {
    host.SetMode(kModeCombi, false);
    host.SetPage(kPageInsertFx, false);
    host.SelectTimbre(7);
    Idle(2);
    CJelCtrlCharEditText* field = Upper().GetField(CY5UpperLayer::kFieldName);
    Click(field);
    ASSERT_TRUE(field->HasKeyFocus());
    for (int step = 0; step < 3; ++step) {
        const int64_t number = field->GetValue();
        Key(kJelCharUp, kJelKeyUp);
        Idle(2);
        ASSERT_EQ(field->GetValue(), number + 1) << "the next combi is loaded";
        ASSERT_FALSE(host.IsTimbreActive(host.GetCurrentTimbre())) << step;
        EXPECT_TRUE(field->HasKeyFocus()) << step;
    }
}

} // namespace
