// The Global page over a real host: menu choices, typed values, the switches and what they light,
// the scale type's enabling rule, Save Settings into the preferences store, and the restart rule of
// the stereo-output count.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "editor/kit/Y5Controls.h"
#include "plugin/SynthMode.h"
#include "plugin/Y5Preferences.h"
#include "records/GlobalRecord.h"
#include "tests/editor/layers/FixedLayersFixture.h"

namespace {

using namespace y5global;

class GlobalLayerTest : public y5test::FixedLayersTest {
protected:
    void SetUp() override {
        FixedLayersTest::SetUp();
        host.SetMode(kModeGlobal, false);
        Idle();
        ASSERT_NE(manager.global, nullptr);
        ASSERT_EQ(manager.GetPageLayer(), manager.global);
    }
    void TearDown() override {
        FixedLayersTest::TearDown();
        while (CY5Preferences::GetReferenceCount() > 0)
            CY5Preferences::ReleaseReference();
    }

    y5test::ScriptedGlobalLayer& Page() { return *manager.global; }
    CJelCtrlCharEditText& Field(int i) { return *Page().GetField(i); }
    std::string Text(const CJelControl& control) { return control.GetText() ? control.GetText() : ""; }
    // Chooses a menu item through the click area over a field.
    void Choose(int area, int32_t item) {
        Page().menuAnswers = {item};
        Click(Page().GetArea(area));
    }
    // Types into a field or knob after a double click, and commits with Return.
    void TypeInto(const CJelControl* control, const char* text, int dx = 20, int dy = 20) {
        DoubleClick(At(control, dx, dy));
        Type(text);
        Key(13, kJelKeyEnter);
    }
    std::map<std::string, std::string> ReadStore() const {
        std::map<std::string, std::string> values;
        std::ifstream in(dir / "config/com.nixa.Y5.conf");
        for (std::string line; std::getline(in, line);)
            if (const size_t eq = line.find('='); eq != std::string::npos)
                values[line.substr(0, eq)] = line.substr(eq + 1);
        return values;
    }
};

TEST_F(GlobalLayerTest, MenuChoicesStoreTheSettingAndTheFieldShowsItsText) {
    host.SetGlobalSetting(kGlobalScaleType, 2); // the key is chosen only for the pure scales and up
    const struct {
        int area;
        int32_t item;
        GlobalParamId id;
        const char* shown;
    } cases[] = {
        {0, 15, kGlobalMidiChannel, "16"},          {3, 2, kGlobalMaxVoices, "032"}, {4, 0, kGlobalOutputGain, "-12dB"},
        {1, 5, kGlobalScaleType, "User 2        "}, {2, 1, kGlobalRootKey, "C#"},    {0, 0, kGlobalMidiChannel, "01"},
    };
    for (const auto& c : cases) {
        Choose(c.area, c.item);
        EXPECT_EQ(host.GetGlobalSetting(c.id), c.item) << c.shown;
        EXPECT_EQ(Text(Field(kAreas[c.area].field)), c.shown);
        // The menu opened with the value it had checked.
        const CJelPopupMenu* menu = Page().tracked.back();
        EXPECT_EQ(menu, Page().GetMenu(kAreas[c.area].menu));
    }
    EXPECT_EQ(host.GetGlobalRecord().Get(GlobalRecord::kMaxVoices), 32) << "the index stands for 32 voices";
    EXPECT_EQ(Page().GetMenu(0)->Items()[15].text, "16");
    EXPECT_EQ(Page().GetMenu(3)->Items()[2].text, "32 ");
    EXPECT_EQ(Page().GetMenu(1)->Items()[1].text, "Equal Temp Random Pitch");

    // Nothing chosen, or the current value again, changes nothing.
    for (const int32_t item : {-1, 0}) {
        Choose(0, item);
        EXPECT_EQ(host.GetGlobalSetting(kGlobalMidiChannel), 0);
    }
}

TEST_F(GlobalLayerTest, TypedMasterTuneIsHundredthsOfAHertzClampedByTheHost) {
    const struct {
        const char* typed;
        int32_t stored;
        const char* shown;
    } cases[] = {
        {"440.5", 44050, "440.50"}, {"460.004", 46000, "460.00"}, {"419", 42000, "420.00"}, {"x", 42000, "420.00"}};
    for (const auto& c : cases) {
        TypeInto(&Field(kFieldMasterTune), c.typed);
        EXPECT_EQ(host.GetGlobalSetting(kGlobalMasterTune), c.stored) << c.typed;
        EXPECT_EQ(Text(Field(kFieldMasterTune)), c.shown) << c.typed;
        EXPECT_EQ(Field(kFieldMasterTune).GetValue(), c.stored - 42000);
    }

    // A user scale takes signed cents typed into its note.
    host.SetGlobalSetting(kGlobalScaleType, 5);
    TypeInto(&Field(kFieldUserScale + 3), "-12");
    EXPECT_EQ(host.GetGlobalSetting(kGlobalUserScale, 3), -12);
    EXPECT_EQ(host.GetGlobalRecord().Get(GlobalRecord::ScaleCents(5, 3)), -12);
    EXPECT_EQ(Text(Field(kFieldUserScale + 3)), "-12");
}

TEST_F(GlobalLayerTest, HostNoticesShowEveryValueWithItsText) {
    const struct {
        GlobalParamId id;
        int64_t a, b;
        int control; // a field, or -1 - knob index
        const char* shown;
    } cases[] = {
        {kGlobalPitchBendRange, 0, -7, -1, "-07"},
        {kGlobalKeyTranspose, 0, 24, -2, "+24"},
        {kGlobalMasterTune, 0, 43210, kFieldMasterTune, "432.10"},
        {kGlobalMaxVoices, 5, 0, kFieldVoices, "256"},
        {kGlobalOutputGain, 4, 0, kFieldOutputGain, "+12dB"},
        {kGlobalOutputNum, 3, 0, kFieldOutputs, "4"},
        {kGlobalMidiChannel, 9, 0, kFieldChannel, "10"},
        {kGlobalRootKey, 11, 0, kFieldKey, "B "},
    };
    for (const auto& c : cases) {
        host.SetGlobalSetting(c.id, c.a, c.b);
        const CJelControl& control =
            c.control >= 0 ? static_cast<const CJelControl&>(Field(c.control)) : *Page().GetKnob(-1 - c.control);
        EXPECT_EQ(Text(control), c.shown);
    }
    // A redraw reads every value again and shows the same.
    host.RedrawEditor();
    Idle();
    EXPECT_EQ(Text(*Page().GetKnob(0)), "-07");
    EXPECT_EQ(Text(Field(kFieldMasterTune)), "432.10");
}

// The MIDI filter bits are stored as "received": their switches show them as stored, so a lit
// switch means the message is received, as the section's label says. The effect switches show
// the bypass flags inverted: lit is on.
TEST_F(GlobalLayerTest, ALitSwitchMeansWhatItsLabelSays) {
    const struct {
        int index;
        GlobalParamId id;
        int32_t before; // the setting at start, lit
    } cases[] = {{1, kGlobalFilterControl, 1},   {2, kGlobalFilterProgram, 1},   {3, kGlobalFilterAfterTouch, 1},
                 {7, kGlobalInsertFxDisable, 0}, {8, kGlobalMasterFxDisable, 0}, {4, kGlobalAutomation, 1},
                 {0, kGlobalPitchBendValid, 0}};
    for (const auto& c : cases) {
        CJelCtrlSwitch& sw = *Page().GetSwitch(c.index);
        ASSERT_EQ(host.GetGlobalSetting(c.id), c.before) << c.index;
        const int lit = sw.GetValue();
        Click(&sw);
        EXPECT_EQ(host.GetGlobalSetting(c.id), c.before ^ 1) << c.index;
        EXPECT_EQ(sw.GetValue(), lit ^ 1) << c.index;
        Click(&sw);
        EXPECT_EQ(host.GetGlobalSetting(c.id), c.before) << c.index;
        EXPECT_EQ(sw.GetValue(), lit) << c.index;
    }
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Page().GetSwitch(i)->GetValue(), 1) << "every message is received at start";
    EXPECT_EQ(Page().GetSwitch(7)->GetValue(), 1) << "the insert effects are on";
}

TEST_F(GlobalLayerTest, TheScaleTypeOpensTheKeyAndTheUserScale) {
    const struct {
        int32_t type;
        bool key, user;
    } cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, true, false},
                 {4, true, true},   {15, true, true},  {0, false, false}};
    for (const auto& c : cases) {
        host.SetGlobalSetting(kGlobalScaleType, c.type);
        EXPECT_EQ(Field(kFieldKey).IsEnabled(), c.key) << c.type;
        EXPECT_EQ(Page().GetArea(kKeyArea)->IsEnabled(), c.key) << c.type;
        for (int note = 0; note < kUserScaleNotes; ++note)
            EXPECT_EQ(Field(kFieldUserScale + note).IsEnabled(), c.user) << c.type << " note " << note;
    }
    // A click on the closed key opens nothing.
    Page().tracked.clear();
    Click(Page().GetArea(kKeyArea));
    EXPECT_TRUE(Page().tracked.empty());
    EXPECT_EQ(host.GetGlobalSetting(kGlobalRootKey), 0);
}

TEST_F(GlobalLayerTest, SaveSettingsWritesEveryKeyOnYesAndNothingOnNo) {
    CY5Preferences::AddReference(); // the store a plug-in instance holds open
    Choose(0, 4);                   // channel 5
    host.SetGlobalSetting(kGlobalScaleType, 6);
    host.SetGlobalSetting(kGlobalUserScale, 11, -33);

    Page().answer = 2; // No
    Click(Page().GetSaveButton());
    ASSERT_EQ(Page().asked.size(), 1u);
    EXPECT_EQ(Page().asked[0].first, "Do you want to save this setting as the default ?");
    EXPECT_EQ(Page().asked[0].second, "Save Default");
    EXPECT_FALSE(std::filesystem::exists(dir / "config/com.nixa.Y5.conf"));

    Page().answer = CY5GlobalLayer::kAnswerYes;
    Click(Page().GetSaveButton());
    const std::map<std::string, std::string> store = ReadStore();
    EXPECT_EQ(store.size(), 162u);
    EXPECT_EQ(store.at("GlobalCh"), "4");
    EXPECT_EQ(store.at("MaxVoices"), "128");
    EXPECT_EQ(store.at("MasterTune"), "44000");
    EXPECT_EQ(store.at("ScaleType"), "6");
    EXPECT_EQ(store.at("UserScale[6][11]"), "-33");
    EXPECT_EQ(store.at("FilterControl"), "1");
}

TEST_F(GlobalLayerTest, AnotherStereoOutputCountTakesEffectAfterReloading) {
    CY5Preferences::AddReference();
    ASSERT_EQ(host.GetOutputNum(), 7);
    Choose(kOutputsArea, 2); // "3"
    ASSERT_EQ(Page().informed.size(), 1u);
    EXPECT_EQ(Page().informed[0].first, "This setting will work after restarting this plugin.");
    EXPECT_EQ(Page().informed[0].second, "Stereo Outputs");
    EXPECT_EQ(host.GetGlobalSetting(kGlobalOutputNum), 2);
    EXPECT_EQ(Text(Field(kFieldOutputs)), "3");
    EXPECT_EQ(host.GetOutputNum(), 7) << "the running instance keeps its outputs";
    Choose(kOutputsArea, 2); // the current count again
    Choose(kOutputsArea, -1);
    EXPECT_EQ(Page().informed.size(), 1u);

    Page().answer = CY5GlobalLayer::kAnswerYes;
    Click(Page().GetSaveButton());
    CY5Preferences::AddReference();
    const CY5Host reloaded(&owner);
    EXPECT_EQ(reloaded.GetOutputNum(), 2);
    CY5Preferences::ReleaseReference();
}

// Under the standalone host the automation switch is off limits and the output count is fixed.
TEST(CY5GlobalLayer, TheStandaloneHostDisablesAutomationAndTheOutputCount) {
    y5test::SharedBitmaps bitmaps;
    ASSERT_TRUE(bitmaps.Acquired());
    for (const bool standalone : {false, true}) {
        TestHostOwner owner;
        owner.standalone = standalone;
        CY5Host host(&owner);
        CJelWindow window;
        CY5LayerManager manager;
        ASSERT_TRUE(manager.Open(&host, &window));
        host.SetMainListener(&manager);
        host.SetMode(kModeGlobal, false);
        manager.Idle();
        auto* page = dynamic_cast<CY5GlobalLayer*>(manager.GetPageLayer());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetSwitch(kAutomationSwitch)->IsEnabled(), !standalone);
        EXPECT_EQ(page->GetField(kFieldOutputs)->IsEnabled(), !standalone);
        EXPECT_EQ(page->GetArea(kOutputsArea)->IsEnabled(), !standalone);
        host.SetMainListener(nullptr);
        manager.Close();
    }
}

} // namespace
