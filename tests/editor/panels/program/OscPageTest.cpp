// The oscillator page in the whole editor: the panels of the oscillator mode, oscillator 2's panels
// following a change between single and double mode without a rebuild, and key learn: a key
// played on the on-screen keyboard becomes the drum edit key that the key edit panel shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/kit/Y5CtrlEnvelopeGraph.h"
#include "editor/kit/Y5ToolTipLayer.h"
#include "editor/panels/program/DrumKitEditPanel.h"
#include "editor/panels/program/OscBasicTable.h"
#include "editor/panels/program/OscPanel.h"
#include "engine/WaveData.h"
#include "framework/CharEditText.h"
#include "plugin/SynthMode.h"
#include "records/GlobalParamTable.h"
#include "tests/editor/layers/FixedLayersFixture.h"

namespace {

using namespace y5panels;

const std::shared_ptr<const y5::WaveData> waveData = [] {
    y5::SetWaveDataFolder((std::string(Y5_BUNDLE_DIR) + "/Contents/Resources").c_str());
    return y5::AcquireWaveData();
}();

class OscPageTest : public y5test::FixedLayersTest {
protected:
    void SetMode(int32_t mode) { host.SetProgramParameter(host.GetCurrentTimbre(), kProgOscMode, mode, 0); }
    std::vector<BitmapId> Backgrounds() {
        std::vector<BitmapId> out;
        for (const auto& panel : Right().GetPanels())
            if (const auto* table = dynamic_cast<const CY5TablePanel*>(panel.get()))
                out.push_back(table->GetTable().background);
        return out;
    }
    template <typename Panel> Panel* Find() {
        for (const auto& panel : Right().GetPanels())
            if (auto* found = dynamic_cast<Panel*>(panel.get()))
                return found;
        return nullptr;
    }
    void Block() {
        const int channels = 2 * host.GetOutputNum() + 2;
        std::vector<std::vector<float>> out(static_cast<size_t>(channels), std::vector<float>(32));
        std::vector<float*> pointers;
        for (auto& channel : out)
            pointers.push_back(channel.data());
        host.ProcessReplacing(nullptr, pointers.data(), 32);
        host.OnEditorIdle();
    }
};

TEST_F(OscPageTest, ThePageShowsThePanelsOfTheOscillatorMode) {
    SetMode(0);
    host.SetPage(5, false);
    Idle(2);
    auto has = [&](const PanelTable& table) {
        const std::vector<BitmapId> shown = Backgrounds();
        return std::find(shown.begin(), shown.end(), table.background) != shown.end();
    };
    for (const PanelTable* table : {&kOscBasicPanel, &kOsc1Panel, &kOsc2Panel, &kOsc2ExPanel})
        EXPECT_TRUE(has(*table)) << BitmapNameTable[table->background];
    EXPECT_FALSE(has(kDrumKitEditPanel));
    auto* osc2 = Find<CY5ContainerOsc2>();
    ASSERT_NE(osc2, nullptr);
    EXPECT_FALSE(osc2->GetRowControl(kOscMultisound)->IsEnabled());

    SetMode(1);
    Idle(2);
    EXPECT_EQ(Find<CY5ContainerOsc2>(), osc2) << "no rebuild between single and double";
    EXPECT_TRUE(osc2->GetRowControl(kOscMultisound)->IsEnabled());

    SetMode(2);
    Idle(2);
    for (const PanelTable* table : {&kOscBasicPanel, &kOscDrumsPanel, &kDrumKitEditPanel})
        EXPECT_TRUE(has(*table)) << BitmapNameTable[table->background];
    EXPECT_FALSE(has(kOsc1Panel));
    EXPECT_FALSE(has(kOsc2Panel));
}

// With value tips on, dragging the attack point shows the attack time and level in the tip; a
// move off the points hides it.
TEST_F(OscPageTest, DraggingAPointShowsItsValuesInTheTip) {
    host.SetGlobalSetting(kGlobalToolTip, 0, 1);
    SetMode(0);
    host.SetPage(5, false);
    for (const auto& [id, value] : {std::pair{kProgOsc1EgAttackTime, 99}, std::pair{kProgOsc1EgDecayTime, 99}})
        host.SetProgramParameter(host.GetCurrentTimbre(), id, 0, value);
    Idle(2);
    auto* osc1 = Find<CY5ContainerOsc1>();
    ASSERT_NE(osc1, nullptr);
    CY5CtrlEnvelopeGraph* graph = osc1->GetGraph();
    // The control reaches 8 pixels left of and above the graph area.
    const JelPoint p = graph->GetPosition(1);
    const JelPoint from = At(graph, 8 + p.x, 8 + p.y);
    Press(from);
    for (int i = 1; i <= 5; ++i)
        Drag(JelPoint{from.x - 8 * i, from.y - 8 * i});
    Release(JelPoint{from.x - 40, from.y - 40});
    Idle(2);
    EXPECT_TRUE(manager.IsTipVisible());
    const std::string time = manager.GetToolTipLayer()->GetLine(0), level = manager.GetToolTipLayer()->GetLine(1);
    EXPECT_EQ(time.rfind("ATTACK TIME", 0), 0u) << time;
    EXPECT_EQ(level.rfind("ATTACK LEVEL", 0), 0u) << level;
    EXPECT_NE(level.find(std::to_string(host.GetProgramParameter(host.GetCurrentTimbre(), kProgOsc1EgAttackLevel, 0))),
              std::string::npos)
        << level;
}

// With key learn on, a key of the on-screen keyboard selects that drum key: the key edit panel
// shows its number, note and drum sound.
TEST_F(OscPageTest, AKeyPlayedOnTheOnScreenKeyboardBecomesTheEditKey) {
    ASSERT_TRUE(waveData);
    host.SetBlockSize(32);
    host.SetMode(kModeMulti, false);
    SetMode(2);
    host.SetPage(5, false);
    Idle(2);
    Block();
    auto* edit = Find<CY5DrumKitEditContainer>();
    ASSERT_NE(edit, nullptr);
    Click(edit->GetRowControl(kKeyFollows));
    ASSERT_EQ(host.GetDrumKeyFollowsNote(host.GetCurrentTimbre()), 1);

    for (const auto& [note, shown] : {std::pair{38, "038:D 2"}, std::pair{45, "045:A 2"}}) {
        int x = 0;
        while (x < 2700 && CY5LowerLayer::HitKey(x, 250) != note - CY5LowerLayer::kFirstNote)
            ++x;
        ASSERT_LT(x, 2700) << note;
        const JelPoint key = At(Lower().GetKeyboard(), x, 250);
        Press(key);
        Block();
        Release(key);
        Block();
        Idle(2);
        const int32_t t = host.GetCurrentTimbre();
        EXPECT_EQ(host.GetDrumEditKey(t), note);
        EXPECT_STREQ(edit->GetRowControl(kKeyNumber)->GetText(), shown);
        char name[32] = {};
        host.GetDrumKeySoundName(t, name);
        EXPECT_EQ(std::string(edit->GetRowControl(kKeySound)->GetText()).substr(0, 12), std::string(name, 12));
    }
}

} // namespace
