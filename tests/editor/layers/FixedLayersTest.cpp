// The fixed layers over a real host: the upper bar's modes, menus and questions, the page tabs on
// both sides, the left band's strip slots, and the keyboard and wheels with what the host hears
// and reports back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "editor/kit/Y5ResourceManager.h"
#include "engine/WaveData.h"
#include "framework/OffscreenContext.h"
#include "plugin/SynthMode.h"
#include "records/GlobalParamTable.h"
#include "tests/editor/layers/FixedLayersFixture.h"

namespace {

using y5test::FixedLayersTest;

// The bundle's wave data, loaded once for the program before any host plays.
const std::shared_ptr<const y5::WaveData> waveData = [] {
    y5::SetWaveDataFolder((std::string(Y5_BUNDLE_DIR) + "/Contents/Resources").c_str());
    return y5::AcquireWaveData();
}();

TEST_F(FixedLayersTest, ModeSwitchesSetTheModeAndGlobalDisablesWhatWritesOrBrowses) {
    for (const uint32_t mode : {kModeMulti, kModeProgram, kModeGlobal, kModeCombi}) {
        Click(Upper().GetModeSwitch(static_cast<int>(mode)));
        EXPECT_EQ(host.GetMode(), mode);
        Idle();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Upper().GetModeSwitch(i)->GetValue(), static_cast<uint32_t>(i) == mode ? 1 : 0);
        const bool global = mode == kModeGlobal;
        EXPECT_EQ(Upper().GetMenuButton(CY5UpperLayer::kButtonWrite)->IsEnabled(), !global);
        EXPECT_EQ(Upper().GetBrowserButton()->IsEnabled(), !global);
        EXPECT_EQ(Upper().GetField(CY5UpperLayer::kFieldCategory)->IsEnabled(), !global);
        EXPECT_EQ(Upper().GetCategoryArea()->IsEnabled(), !global);
        if (global) {
            manager.upper->tracked.clear();
            Click(Upper().GetMenuButton(CY5UpperLayer::kButtonWrite));
            EXPECT_TRUE(manager.upper->tracked.empty()) << "the Write menu does not open in Global mode";
        }
    }
}

// Made while the key-focus setting is off, the upper bar's name field and category area take no
// key focus on a click, as the factories' controls; the volume bar is made to take it.
TEST_F(FixedLayersTest, TheUpperBarsFieldsFollowTheKeyFocusSettingFromTheirMaking) {
    host.SetMainListener(nullptr);
    manager.Close();
    host.SetGlobalSetting(kGlobalKeyFocus, 0, 0);
    ASSERT_TRUE(manager.Open(&host, &window));
    host.SetMainListener(&manager);
    Idle(2);
    const struct {
        const CJelControl* control;
        JelPoint at; // from its top-left corner
        bool takes;
    } cases[] = {{Upper().GetField(CY5UpperLayer::kFieldName), {40, 30}, false},
                 {Upper().GetCategoryArea(), {40, 20}, false},
                 {Upper().GetVolumeBar(), {60, 22}, true}};
    for (const auto& c : cases) {
        window.KillKeyFocus(nullptr);
        Click(At(c.control, c.at.x, c.at.y));
        EXPECT_EQ(c.control->HasKeyFocus(), c.takes) << c.control->GetTag().kind;
    }
}

TEST_F(FixedLayersTest, MakingTheDefaultAllDataAsksFirstAndWritesOnlyOnYes) {
    const std::filesystem::path file = std::filesystem::path(dir / "data") / "NIXA" / "Y5" / "Y5.fxb";
    for (const int answer : {2, CY5UpperLayer::kAnswerYes}) {
        manager.upper->answer = answer;
        manager.upper->asked.clear();
        manager.upper->menuAnswers = {2 << 16 | 6}; // Save, "Make Current All Data Default"
        Click(Upper().GetMenuButton(CY5UpperLayer::kButtonFile));
        ASSERT_EQ(manager.upper->asked.size(), 1u);
        EXPECT_EQ(manager.upper->asked[0].first, "Are you sure to overwrite the default all data?");
        EXPECT_EQ(manager.upper->asked[0].second, "Y5");
        EXPECT_EQ(std::filesystem::exists(file), answer == CY5UpperLayer::kAnswerYes);
    }
}

TEST_F(FixedLayersTest, CopyFromProgModeAsksInTheModesWordsAndCopiesOnYes) {
    char programName[16] = {};
    host.SetMode(kModeProgram, false);
    host.GetTimbreProgramName(0, programName);
    const struct {
        uint32_t mode;
        const char* question;
    } cases[] = {{kModeCombi, "Convert Prog Mode Data to Timber 3 ?"},
                 {kModeMulti, "Convert Prog Mode Data to Track 3 ?"}};
    for (const auto& c : cases) {
        host.SetMode(c.mode, false);
        Idle();
        host.SetTimbreProgramName(2, "Not it");
        manager.upper->asked.clear();
        manager.upper->menuAnswers = {259}; // "To Timbre 3..." / "To Track 3..."
        Click(Upper().GetMenuButton(CY5UpperLayer::kButtonUtility));
        ASSERT_EQ(manager.upper->asked.size(), 1u);
        EXPECT_EQ(manager.upper->asked[0].first, c.question);
        EXPECT_EQ(manager.upper->asked[0].second, "Copy From Prog Mode    ");
        char copied[16] = {};
        host.GetTimbreProgramName(2, copied);
        EXPECT_STREQ(copied, programName);
    }
}

TEST_F(FixedLayersTest, PageTabsSetThePageAndTheLeftTabsFollowTheMode) {
    for (int i = 0; i < CY5RightLayer::kTabCount; ++i) {
        Click(Right().GetTab(i));
        EXPECT_EQ(host.GetPage(), static_cast<uint32_t>(4 + i));
        Idle();
        for (int t = 0; t < CY5LeftLayer::kTabCount; ++t)
            EXPECT_EQ(Left().GetTab(t)->GetValue(), 0) << "left tabs are off while page " << 4 + i << " shows";
    }
    Click(Left().GetTab(1));
    EXPECT_EQ(host.GetPage(), 2u);

    host.SetMode(kModeProgram, false);
    Idle();
    const uint32_t page = host.GetPage();
    for (int t = 0; t < CY5LeftLayer::kTabCount; ++t) {
        EXPECT_FALSE(Left().GetTab(t)->IsEnabled());
        Click(Left().GetTab(t));
        EXPECT_EQ(host.GetPage(), page);
    }
}

// With the strips from the sixth on failing to attach, a press where the seventh would lie
// selects nothing; one on a strip that is there selects its track.
TEST_F(FixedLayersTest, APressOnTheBandTestsOnlyTheStripsItHolds) {
    struct Limit {
        Limit() { y5test::ScriptedLeftLayer::firstFailingStrip = 5; }
        ~Limit() { y5test::ScriptedLeftLayer::firstFailingStrip = 8; }
    } limit;
    host.SetMode(kModeMulti, false);
    Idle(2);
    ASSERT_EQ(Left().GetPanels().size(), 5u);
    const JelRect band = Left().GetRect();
    const auto inSlot = [&](int track) {
        return JelPoint{band.left + CY5LeftLayer::TrackSlot(track).left + 600,
                        band.top + CY5LeftLayer::TrackSlot(track).top + 10};
    };
    Click(inSlot(3));
    EXPECT_EQ(host.GetCurrentTimbre(), 3);
    Click(inSlot(6));
    EXPECT_EQ(host.GetCurrentTimbre(), 3) << "no strip lies there";
}

TEST_F(FixedLayersTest, AClickOnAStripSlotMakesItsTimbreCurrentInCombiOnly) {
    const JelRect band = Left().GetRect();
    const JelRect slot = CY5LeftLayer::TrackSlot(4);
    const JelPoint inStrip5{band.left + slot.left + 600, band.top + slot.top + 10};
    Click(inStrip5);
    EXPECT_EQ(host.GetCurrentTimbre(), 4);

    Click(JelPoint{band.left + slot.left + 600, band.top + CY5LeftLayer::TrackSlot(1).top + 10});
    EXPECT_EQ(host.GetCurrentTimbre(), 1);
    host.SetMode(kModeProgram, false);
    Idle();
    Click(inStrip5);
    EXPECT_EQ(host.GetCurrentTimbre(), 0);
}

// Leaving a page frees the backgrounds of its panels that the next page does not show (a
// background both show stays), and coming back decodes them again: the page draws as it did.
TEST_F(FixedLayersTest, LeavingAPageFreesItsPanelBackgroundsAndComingBackDrawsItAgain) {
    CY5ResourceManager& resources = *CY5ResourceManager::GetInstance();
    const BitmapId vdf = BitmapIdOf("ContainerBackVdf"), vda = BitmapIdOf("ContainerBackVda");
    const BitmapId shared = BitmapIdOf("ContainerBackMg");
    const auto bytes = [&](BitmapId id) {
        int32_t width = 0, height = 0;
        EXPECT_TRUE(resources.GetMainBitmapSize(id, &width, &height));
        return int64_t{4} * width * height;
    };
    const auto show = [&](int tab) {
        Click(Right().GetTab(tab));
        Idle(3);
    };
    const auto pixels = [&] {
        CJelBmp& bitmap = *Right().GetOffscreen()->GetBitmap();
        const uint8_t* data = bitmap.GetData();
        return std::vector<uint8_t>(data, data + static_cast<size_t>(bitmap.GetRowBytes()) * bitmap.GetHeight());
    };
    const int vdfTab = static_cast<int>(kPageVdf) - 4, vdaTab = static_cast<int>(kPageVda) - 4;
    show(vdfTab);
    const std::vector<uint8_t> first = pixels();
    CJelBmp* vdfBitmap = resources.GetMainBitmap(vdf);
    CJelBmp* sharedBitmap = resources.GetMainBitmap(shared);
    ASSERT_FALSE(vdfBitmap->IsEmpty());
    show(vdaTab);
    EXPECT_TRUE(vdfBitmap->IsEmpty());
    EXPECT_FALSE(sharedBitmap->IsEmpty());

    // Once both pages have shown, the art they share is decoded, and the two differ only by the
    // background each alone shows.
    show(vdfTab);
    EXPECT_EQ(pixels(), first);
    const int64_t onVdf = resources.GetDecodedBytes();
    show(vdaTab);
    EXPECT_EQ(resources.GetDecodedBytes(), onVdf - bytes(vdf) + bytes(vda));
    EXPECT_TRUE(vdfBitmap->IsEmpty());
}

// Changing the effect type swaps only the effect panel: the old panel's background is freed when
// the new panel does not draw on it, and kept when it does (two reverb types share one panel).
TEST_F(FixedLayersTest, AnEffectPanelSwapFreesTheBackgroundItLeaves) {
    CY5ResourceManager& resources = *CY5ResourceManager::GetInstance();
    const int32_t timbre = host.GetCurrentTimbre();
    host.SetInsertFxSelect(timbre, 0);
    const auto type = [&](int64_t t) {
        host.SetInsertFxParameter(timbre, 0, 0, t);
        Idle(3);
    };
    type(1); // hall
    Click(Right().GetTab(static_cast<int>(kPageInsertFx) - 4));
    Idle(3);
    CJelBmp* reverb = resources.GetMainBitmap(BitmapIdOf("ContainerBackFxReverb"));
    ASSERT_FALSE(reverb->IsEmpty());
    type(4); // room: the same panel again
    EXPECT_FALSE(reverb->IsEmpty());
    type(12); // chorus
    EXPECT_TRUE(reverb->IsEmpty());
    EXPECT_FALSE(resources.GetMainBitmap(BitmapIdOf("ContainerBackFxChorus"))->IsEmpty());
}

// The column headers of the Main, MIDI and (in Multi) master effects pages light under the
// pointer, each over its own x range only: a range's end lights nothing.
TEST_F(FixedLayersTest, TheHeaderLightUnderThePointerIsTheOneOfItsColumn) {
    struct Lights : CY5HostListener {
        int lit = -1;
        void OnHeaderLightChanged(int32_t index, int32_t on) override {
            if (on)
                lit = index;
        }
    } lights;
    host.SetMode(kModeMulti, false);
    Idle();
    host.AddListener(&lights);
    const struct {
        uint32_t page;
        int x, light;
    } cases[] = {{kPageMain, 168, -1},     {kPageMain, 169, 0},     {kPageMain, 379, 0},     {kPageMain, 380, -1},
                 {kPageMain, 381, 1},      {kPageMain, 1871, 7},    {kPageMain, 1872, -1},   {kPageMidi, 136, 0},
                 {kPageMidi, 137, -1},     {kPageMidi, 1864, 5},    {kPageMidi, 1865, -1},   {kPageMasterFx, 180, 0},
                 {kPageMasterFx, 181, -1}, {kPageMasterFx, 368, 1}, {kPageMasterFx, 369, -1}};
    for (const auto& c : cases) {
        host.SetPage(c.page, false);
        Idle();
        lights.lit = -1;
        Right().OnMouseMove(static_cast<CJelMouse*>(nullptr), c.x, 600, 0);
        EXPECT_EQ(lights.lit, c.light) << c.page << " " << c.x;
    }
    lights.lit = -1;
    Right().OnMouseMove(static_cast<CJelMouse*>(nullptr), 400, 60, 0); // above the headers' rows
    EXPECT_EQ(lights.lit, -1);
    host.RemoveListener(&lights);
}

TEST(CY5LowerLayer, HitKeyFindsTheKeyUnderEveryKindOfPoint) {
    const struct {
        int x, y, key;
    } cases[] = {{0, 0, 0},       {51, 250, 0},    {52, 200, 2},       {50, 100, 1},       {73, 180, 1},
                 {74, 100, 2},    {104, 250, 3},   {104 + 30, 100, 4}, {104 + 29, 100, 3}, {104 + 364, 250, 15},
                 {2652, 279, 87}, {2651, 250, 86}, {100, 280, -1},     {4576, 10, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CY5LowerLayer::HitKey(c.x, c.y), c.key) << c.x << "," << c.y;
}

TEST(CY5LowerLayer, NoteRecordsWalkTheStripsWithAlternatingWhiteRows) {
    const auto& notes = CY5LowerLayer::NoteRecords();
    const struct {
        int key;
        KeyboardNote record;
    } cases[] = {{0, {0, 1, 2}}, {1, {1, -1, 4}}, {2, {1, 2, 1}}, {3, {2, 3, 2}}, {87, {51, -1, 1}}};
    for (const auto& c : cases) {
        const KeyboardNote& n = notes[static_cast<size_t>(c.key)];
        EXPECT_EQ(n.segment, c.record.segment) << c.key;
        EXPECT_EQ(n.secondSegment, c.record.secondSegment) << c.key;
        EXPECT_EQ(n.stateBit, c.record.stateBit) << c.key;
    }
}

// Keys and wheels reach the host's MIDI monitor of the current timbre once a block drains them;
// what the host reports back lights the key and moves the wheels.
class KeyboardTest : public FixedLayersTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(waveData);
        FixedLayersTest::SetUp();
        host.SetBlockSize(32);
        host.SetMode(kModeMulti, false);
        Idle();
        Block();
    }
    // One block; the peak over every output.
    float Block() {
        const int channels = 2 * host.GetOutputNum() + 2;
        std::vector<std::vector<float>> out(static_cast<size_t>(channels), std::vector<float>(32));
        std::vector<float*> pointers;
        for (auto& channel : out)
            pointers.push_back(channel.data());
        host.ProcessReplacing(nullptr, pointers.data(), 32);
        host.OnEditorIdle();
        float peak = 0.0f;
        for (const auto& channel : out)
            for (const float sample : channel)
                peak = std::max(peak, std::fabs(sample));
        return peak;
    }
    float Peak(int blocks) {
        float peak = 0.0f;
        for (int b = 0; b < blocks; ++b)
            peak = std::max(peak, Block());
        return peak;
    }
    JelPoint Key(int x, int y) { return At(Lower().GetKeyboard(), x, y); }
    const y5::MidiMonitorTable& Monitor() { return host.GetMidiMonitor(host.GetCurrentTimbre()); }
};

TEST_F(KeyboardTest, KeysPlayAtFullVelocityOnTheCurrentTrackAndLightWhenTheHostHearsThem) {
    host.SelectTimbre(5);
    const struct {
        int x, y, note;
    } keys[] = {{10, 250, 21}, {60, 100, 22}, {104, 250, 24}, {104 + 40, 100, 25}, {2660, 200, 108}};
    for (const auto& k : keys) {
        Press(Key(k.x, k.y));
        Block();
        EXPECT_EQ(Monitor().heldPerKey[k.note], 1) << k.note;
        EXPECT_EQ(Monitor().keys[k.note].velocity, 127) << k.note;
        Idle(2);
        const KeyboardNote& record = CY5LowerLayer::NoteRecords()[static_cast<size_t>(k.note - 21)];
        EXPECT_NE(Lower().GetKeyboard()->GetSegmentState(record.segment) & record.stateBit, 0) << k.note;
        Release(Key(k.x, k.y));
        Block();
        EXPECT_EQ(Monitor().heldPerKey[k.note], 0) << k.note;
        Idle(2);
        EXPECT_EQ(Lower().GetKeyboard()->GetSegmentState(record.segment) & record.stateBit, 0) << k.note;
    }
    EXPECT_EQ(host.GetMidiMonitor(0).totalHeld, 0u) << "nothing went to track 1's channel";
}

TEST_F(KeyboardTest, WheelsBendByTheFullRangeSpringBackAndSendModulation) {
    CJelCtrlWheel* pitch = Lower().GetWheel(CY5LowerLayer::kPitchWheel);
    const JelPoint grip = At(pitch, 20, 100);
    Press(grip);
    Drag(JelPoint{grip.x, grip.y - 200}); // 10 per pixel: far past the top
    Block();
    Idle(2);
    EXPECT_EQ(pitch->GetValue(), CY5LowerLayer::kWheelMax) << "the host reported 0x3FFF back";
    Release(JelPoint{grip.x, grip.y - 200});
    Block();
    Idle(2);
    EXPECT_EQ(pitch->GetValue(), CY5LowerLayer::kPitchRest);

    CJelCtrlWheel* modulation = Lower().GetWheel(CY5LowerLayer::kModulationWheel);
    const JelPoint mod = At(modulation, 20, 100);
    Press(mod);
    Drag(JelPoint{mod.x, mod.y - 200});
    Release(JelPoint{mod.x, mod.y - 200});
    Block();
    Idle(2);
    EXPECT_EQ(modulation->GetValue(), 1270) << "controller 1 at 127 came back";
}

// Track 5 is switched on, track 2 is off: the keys are silent while track 2 is current, and sound
// through track 5's program once a click on its strip has made it current.
TEST_F(KeyboardTest, AfterAClickOnStrip5TheKeysPlayTrack5sProgram) {
    host.InitializeTimbre(4);
    host.SelectTimbre(1);
    ASSERT_EQ(host.IsTimbreActive(1), 0);
    const JelPoint c4 = Key(104 + 364 * 3 + 20, 250);
    const JelRect band = Left().GetRect(), slot = CY5LeftLayer::TrackSlot(4);
    for (const bool strip5 : {false, true}) {
        if (strip5) {
            Click(JelPoint{band.left + slot.left + 1000, band.top + slot.top + 8});
            ASSERT_EQ(host.GetCurrentTimbre(), 4);
            Idle();
        }
        Press(c4);
        EXPECT_EQ(Peak(60) > 1e-3f, strip5);
        Release(c4);
        Peak(200);
    }
}

// The play switch starts the chosen song on the current track's channel only; pressing it again
// stops it and every note it held ends.
TEST_F(KeyboardTest, ThePlaySwitchPlaysTheSongOnTheCurrentTrackAndStoppingEndsItsNotes) {
    host.SelectTimbre(3);
    CJelControl* play = Right().GetDemoSwitch(CY5RightLayer::kPlaySwitch);
    Click(play);
    ASSERT_EQ(host.IsDemoSongPlaying(), 1);
    Idle();
    EXPECT_EQ(play->GetValue(), 1);
    uint32_t heardOnTrack4 = 0;
    for (int b = 0; b < 400 && heardOnTrack4 == 0; ++b) {
        Block();
        heardOnTrack4 = Monitor().totalHeld;
        for (int channel = 0; channel < 16; ++channel) {
            if (channel != 3) {
                ASSERT_EQ(host.GetMidiMonitor(channel).totalHeld, 0u) << channel;
            }
        }
    }
    EXPECT_GT(heardOnTrack4, 0u);
    Click(play);
    EXPECT_EQ(host.IsDemoSongPlaying(), 0);
    Block();
    EXPECT_EQ(Monitor().totalHeld, 0u);
    Idle();
    EXPECT_EQ(play->GetValue(), 0);
}

TEST_F(FixedLayersTest, TheDemoSongMenuListsTheSixSongsAndPicksOne) {
    const char* songs[6] = {"1. Intro Loop        ", "2. Arpeggio          ", "3. Bass and Chord    ",
                            "4. Octave            ", "5. Slow Chord        ", "6. Drum Assign Check "};
    const auto& items = Right().GetDemoMenu().Items();
    ASSERT_EQ(items.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(items[i].text, songs[i]);
    manager.right->menuAnswers = {3};
    Click(Right().GetDemoSwitch(CY5RightLayer::kSongSwitch));
    EXPECT_EQ(host.GetDemoSong(), 3);
    manager.right->menuAnswers = {1};
    Click(At(Right().GetDemoSwitch(CY5RightLayer::kSongSwitch), 120, 10));
    EXPECT_EQ(manager.right->tracked, 1) << "only the first 115 x 57 pixels open the menu";
}

} // namespace
