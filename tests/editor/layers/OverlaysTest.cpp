// The About box and the controller-map overlays over a real host: the shade and the picture, the
// click that closes the box and reaches nothing below, the controller numbers of the visible
// offsets, and a learn from its start to the control change that ends it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/kit/Y5Controls.h"
#include "editor/kit/Y5ResourceManager.h"
#include "editor/kit/Y5ToolTipLayer.h"
#include "editor/layers/Y5AboutLayer.h"
#include "editor/layers/Y5ControlMapViews.h"
#include "engine/WaveData.h"
#include "framework/OffscreenContext.h"
#include "plugin/SynthMode.h"
#include "tests/editor/layers/FixedLayersFixture.h"

namespace {

using y5test::FixedLayersTest;
using Group = CY5ControlMapLayer::Group;

// The bundle's wave data, loaded once for the program before any host plays.
const std::shared_ptr<const y5::WaveData> waveData = [] {
    y5::SetWaveDataFolder((std::string(Y5_BUNDLE_DIR) + "/Contents/Resources").c_str());
    return y5::AcquireWaveData();
}();

// --- The About box ---

TEST(CY5AboutLayer, TheVersionLineJoinsProductVersionAndFamily) {
    const struct {
        const char* product;
        uint32_t version;
        const char* family;
        const char* line;
    } cases[] = {{"Y5", 0x02030100, "Apple Silicon", "Y5 Version 2.3.1 (Apple Silicon)"},
                 {"Y5", 0x0A0B0CFF, "Intel 64-bit", "Y5 Version 10.11.12 (Intel 64-bit)"},
                 {"Y5", 0x01000000, "", "Y5 Version 1.0.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(CY5AboutLayer::VersionLine(c.product, c.version, c.family), c.line);
}

class AboutTest : public FixedLayersTest {
protected:
    // The window as composed from its layers.
    std::unique_ptr<CJelOffscreenContext> Composed() {
        auto composed = std::make_unique<CJelOffscreenContext>(kWidth, kHeight);
        window.DrawLayers(composed.get(), JelRect{0, 0, kWidth, kHeight});
        return composed;
    }
    static uint32_t Pixel(const CJelOffscreenContext& c, int x, int y) { return y5::GetPixel(*c.GetBitmap(), x, y); }
};

TEST_F(AboutTest, TheShadeDarkensTheEditorAndThePictureSitsInTheMiddleWithTheVersionLine) {
    const auto before = Composed();
    host.ShowAboutBox();
    Idle();
    CY5AboutLayer* about = manager.GetAboutLayer();
    ASSERT_NE(about, nullptr);
    const auto after = Composed();

    CJelBmp* picture = CY5ResourceManager::GetInstance()->GetAboutBitmap(0);
    ASSERT_NE(picture, nullptr);
    const int left = (kWidth - picture->GetWidth()) / 2, top = (kHeight - picture->GetHeight()) / 2;
    ASSERT_GT(left, 0);
    ASSERT_GT(top, 0);
    // Outside the picture every channel keeps 111/255 of its value (black at alpha 0x90 over it).
    const JelPoint outside[] = {{5, 5},
                                {left - 1, top + 10},
                                {kWidth - 3, kHeight - 3},
                                {600, kHeight - 100},
                                {left + 10, top + picture->GetHeight()}};
    for (const JelPoint p : outside) {
        const uint32_t was = Pixel(*before, p.x, p.y), is = Pixel(*after, p.x, p.y);
        for (const int shift : {0, 8, 16}) {
            const int expected = static_cast<int>(((was >> shift) & 0xFF) * 111 / 255);
            EXPECT_NEAR(static_cast<int>((is >> shift) & 0xFF), expected, 1) << p.x << "," << p.y;
        }
    }
    // Inside it the picture shows as drawn, away from the version line.
    for (const JelPoint p : {JelPoint{40, 40}, JelPoint{picture->GetWidth() / 2, 300}})
        EXPECT_EQ(Pixel(*after, left + p.x, top + p.y), y5::GetPixel(*picture, p.x, p.y)) << p.x << "," << p.y;
    // The version line writes white into the picture's dark band.
    int white = 0;
    for (int y = CY5AboutLayer::kVersionY; y < CY5AboutLayer::kVersionY + 60; ++y)
        for (int x = CY5AboutLayer::kVersionX; x < CY5AboutLayer::kVersionX + 300; ++x)
            white += (Pixel(*after, x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
    EXPECT_GT(white, 100);
}

TEST_F(AboutTest, TheBoxStaysUntilALeftClickThatReachesNothingBelow) {
    manager.SetTipText("MASTER VOLUME", "99");
    host.ShowAboutBox();
    Idle(10);
    CY5AboutLayer* about = manager.GetAboutLayer();
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(manager.IsTipVisible()) << "the box drew and put the tip away";
    EXPECT_FALSE(manager.GetToolTipLayer()->IsVisible());
    EXPECT_EQ(window.GetLayerIndex(about), window.GetLayerCount() - 1);

    // A right click, a move and the left click all stop at the box; only the left click closes it.
    const JelPoint multi = At(Upper().GetModeSwitch(kModeMulti), 20, 20);
    y5::BridgePress(&window, 2, Event(multi));
    y5::BridgeRelease(&window, Event(multi));
    Drag(multi);
    Idle(3);
    EXPECT_EQ(manager.GetAboutLayer(), about);
    Click(multi);
    EXPECT_EQ(host.GetMode(), kModeCombi) << "the mode switch under the click was not pressed";
    EXPECT_FALSE(manager.GetAboutLayerRequest());
    Idle();
    EXPECT_EQ(manager.GetAboutLayer(), nullptr);
    EXPECT_EQ(host.GetMode(), kModeCombi);
}

// --- The controller-map overlays ---

class ControlMapTest : public FixedLayersTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(waveData);
        FixedLayersTest::SetUp();
        host.SetBlockSize(32);
        host.SetMode(kModeCombi, false);
        host.SetPage(kPageMain, false);
        host.SetPerfTableView(0, 0);
        RenderBlock(); // what start-up queued (the demo song's note-offs)
        Idle();
    }
    CY5ControlMapLayer* View() { return manager.GetControlMapView(); }
    CY5CtrlCCDisplay* Field(Group group, int index) { return View()->GetDisplay(group, index); }
    std::string Text(Group group, int index) { return Field(group, index)->GetText(); }
    std::vector<int> Visible(Group group) {
        std::vector<int> shown;
        for (int i = 0; i < CY5ControlMapLayer::kDisplayCount; ++i)
            if (Field(group, i) && Field(group, i)->IsVisible())
                shown.push_back(i);
        return shown;
    }
    // "Show Controller Assign" from the Utility menu.
    void ShowAssignments() {
        manager.upper->menuAnswers = {13};
        Click(Upper().GetMenuButton(CY5UpperLayer::kButtonUtility));
        Idle();
    }
    // A control change on the channel of a timbre, as the host receives it in a block.
    void ControlChange(int32_t timbre, uint8_t cc, uint8_t value) {
        host.SelectTimbre(timbre);
        host.SendMidiToCurrentTimbre(0xB0, cc, value, 0);
        RenderBlock();
    }
    // One render block, whose notices then reach the editor.
    void RenderBlock() {
        std::vector<std::vector<float>> out(static_cast<size_t>(2 * host.GetOutputNum() + 2), std::vector<float>(32));
        std::vector<float*> pointers;
        for (auto& channel : out)
            pointers.push_back(channel.data());
        host.ProcessReplacing(nullptr, pointers.data(), 32);
        host.OnEditorIdle();
    }
    // Idle passes of exactly `ms` each, so that the blinking is measured.
    void IdleFor(uint32_t ms, int passes = 1) {
        for (int i = 0; i < passes; ++i)
            manager.OnIdle(ms);
    }
};

TEST_F(ControlMapTest, ShowControllerAssignShowsTheEightOffsetsWithTheirControllers) {
    host.AssignController(18, 0);  // balance: field 0
    host.AssignController(20, 7);  // resonance: field 1
    host.AssignController(25, 95); // dry/wet: field 7
    ShowAssignments();
    ASSERT_NE(dynamic_cast<CY5LayerControlMapAllView*>(View()), nullptr);
    const char* texts[] = {"00", "07", "--", "--", "--", "--", "--", "95"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Text(Group::kGroupTrackDetail, i), texts[i]) << i;
    EXPECT_EQ(Visible(Group::kGroupTrackDetail), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(Visible(Group::kGroupAllTracks).empty());
    EXPECT_TRUE(Visible(Group::kGroupExpansionTrack).empty());

    // The all-tracks view shows its own row; Program mode adds the expansion strip's fields.
    host.SetPerfTableView(0, 1);
    Idle();
    EXPECT_TRUE(Visible(Group::kGroupTrackDetail).empty());
    EXPECT_EQ(Text(Group::kGroupAllTracks, 7), "95");
    EXPECT_EQ(Visible(Group::kGroupAllTracks).size(), 8u);
    host.SetMode(kModeProgram, false);
    host.SetPage(kPageVdf, false);
    Idle();
    EXPECT_EQ(Visible(Group::kGroupExpansionTrack).size(), 8u);
    EXPECT_EQ(Text(Group::kGroupExpansionTrack, 1), "07");
}

TEST_F(ControlMapTest, ReassigningAControllerClearsItsOldTargetsField) {
    ShowAssignments();
    manager.AssignControllerFromMenu(18, 7);
    EXPECT_EQ(Text(Group::kGroupTrackDetail, 0), "07");
    manager.AssignControllerFromMenu(20, 7);
    EXPECT_EQ(Text(Group::kGroupTrackDetail, 0), "--");
    EXPECT_EQ(Text(Group::kGroupTrackDetail, 1), "07");
    manager.AssignControllerFromMenu(20, 255); // "None"
    EXPECT_EQ(Text(Group::kGroupTrackDetail, 1), "--");
}

TEST_F(ControlMapTest, LearnShowsItsOneFieldBlinkingUntilAControlChangeAssignsIt) {
    manager.StartControllerLearn(19); // cutoff: field 2
    IdleFor(0);                       // the view is made and drawn; its blinking starts from here
    ASSERT_NE(dynamic_cast<CY5LayerControlMapPiece*>(View()), nullptr);
    EXPECT_EQ(Visible(Group::kGroupTrackDetail), std::vector<int>{2});
    CY5CtrlCCDisplay* field = Field(Group::kGroupTrackDetail, 2);
    EXPECT_EQ(field->GetText(), std::string("--"));
    EXPECT_EQ(field->GetValue(), 1);
    // The learn frame marks the third column (x from 1016 + 2 x 196) and nothing else.
    CJelBmp& overlay = *View()->GetOffscreen()->GetBitmap();
    EXPECT_EQ(y5::GetPixel(overlay, 1016 + 2 * 196 + 20, 600) >> 24, 0x2Fu);
    EXPECT_EQ(y5::GetPixel(overlay, 1016 + 196 + 20, 600), 0u);

    // The fill turns every 250 ms: lit for the first quarter second, plain for the next.
    constexpr JelColor kLit = 0x50FFFFFF, kPlain = 0xFF1A1A1A;
    const JelColor fills[] = {kLit, kPlain, kPlain, kLit, kLit, kPlain};
    for (const JelColor fill : fills) {
        IdleFor(125);
        EXPECT_EQ(field->GetCurrentFill(), fill);
    }

    // A control change on another timbre's channel ends the learn: the number shows and the view
    // closes on the next pass.
    ControlChange(3, 74, 100);
    EXPECT_EQ(host.FindControllerForTarget(19), 74);
    EXPECT_EQ(field->GetText(), std::string("74"));
    EXPECT_EQ(field->GetValue(), 0);
    EXPECT_EQ(host.IsControllerLearnActive(), 0);
    EXPECT_EQ(manager.GetLearnTarget(), -1);
    Idle();
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(host.GetControllerLearnState(), -1);
}

TEST_F(ControlMapTest, InTheAllViewAMenuChoiceKeepsTheLearnAndALearnedControllerEndsIt) {
    ShowAssignments();
    manager.StartControllerLearn(22); // attack: field 4
    Idle();
    CY5CtrlCCDisplay* field = Field(Group::kGroupTrackDetail, 4);
    EXPECT_EQ(field->GetValue(), 1);
    manager.AssignControllerFromMenu(22, 30);
    EXPECT_EQ(field->GetText(), std::string("30"));
    EXPECT_EQ(field->GetValue(), 1) << "a choice from the menu keeps the learn";
    EXPECT_EQ(host.IsControllerLearnActive(), 1);

    ControlChange(0, 31, 64);
    Idle();
    ASSERT_NE(View(), nullptr) << "the all-assignments view stays";
    field = Field(Group::kGroupTrackDetail, 4);
    EXPECT_EQ(field->GetText(), std::string("31"));
    EXPECT_EQ(field->GetValue(), 0);
    EXPECT_EQ(host.IsControllerLearnActive(), 0);
}

TEST_F(ControlMapTest, InGlobalModeTheOverlayNeitherBlinksNorChanges) {
    host.AssignController(18, 7);
    ShowAssignments();
    manager.StartControllerLearn(23); // decay: field 5
    Idle();
    CY5CtrlCCDisplay* learning = Field(Group::kGroupTrackDetail, 5);
    ASSERT_EQ(learning->GetValue(), 1);

    host.SetMode(kModeGlobal, false);
    Idle();
    const JelColor fill = learning->GetCurrentFill();
    IdleFor(125, 8);
    EXPECT_EQ(learning->GetCurrentFill(), fill);
    host.AssignController(18, 40);
    Idle();
    EXPECT_EQ(Text(Group::kGroupTrackDetail, 0), "07");
    EXPECT_GT(window.GetLayerIndex(manager.GetPageLayer()), window.GetLayerIndex(View()))
        << "the Global page lies in front of the overlay";

    // Back from Global mode the overlay comes to the front again with what changed.
    host.SetMode(kModeCombi, false);
    Idle();
    EXPECT_EQ(Text(Group::kGroupTrackDetail, 0), "40");
    EXPECT_EQ(window.GetLayerIndex(View()), window.GetLayerCount() - 1);
}

} // namespace
