// Value tips: the lines the layer manager formats from the host's values, the repeats it skips,
// and where and when the tooltip layer shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/kit/Y5ToolTipLayer.h"
#include "editor/layers/Y5LayerBackgrounds.h"
#include "editor/layers/Y5UpperLayer.h"
#include "framework/OffscreenContext.h"
#include "records/GlobalParamTable.h"
#include "records/ProgramParamTable.h"
#include "tests/editor/layers/LayerFixture.h"

namespace {

using y5test::LayerFixture;

// The tests set parameters on the host, ask the layer manager for a tip and read the formatted
// lines back from the tooltip layer. The text and the manager's own visibility flag change as soon
// as a tip is requested, so those checks need no idle pass. The layer itself is shown, placed,
// raised and drawn in the next Idle, so checks on its rectangle, stacking or pixels must come
// after one. One tip is shared by the parameter and volume requests, and each new request replaces
// the text of the one before.
class ValueTipTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        Idle();
        // One-digit values, one of them negative, exercise both zero padding and the sign: 5 reads
        // "05" and -3 reads "-03".
        Set(kProgOsc1EgAttackTime, 5);
        Set(kProgOsc1EgAttackLevel, -3);
        Set(kProgVdf1Cutoff, 40);
        Set(kProgVdf1Resonance, 12);
    }
    void Set(int32_t id, int64_t value) { host.SetProgramParameter(0, id, 0, value, 0, 0); }
    // A pair request with -1 for both parameters takes the tip down.
    void Hide() { manager.ShowParamPairTip(0, -1, -1, 0, 0, 0, 0, 0); }
    std::string Line(int line) const { return manager.GetToolTipLayer()->GetLine(line); }
};

TEST_F(ValueTipTest, LinesFollowTheLabelsTheValuesAndTheirSigns) {
    const struct {
        const char* what;
        std::function<void(CY5LayerManager&)> show;
        int lines;
        const char* first;
        const char* second;
    } cases[] = {
        {"attack pair, values in one column",
         [](CY5LayerManager& m) {
             // The gap after the label takes up the difference in length: "ATTACK TIME" gets three
             // spaces and "ATTACK LEVEL" one, so both lines are 16 characters and the digits line
             // up.
             m.ShowParamPairTip(0, kProgOsc1EgAttackTime, kProgOsc1EgAttackLevel, 1, 0, 0, 0, 0);
         },
         2, "ATTACK TIME   05", "ATTACK LEVEL -03"},
        {"cutoff and the unsigned resonance",
         [](CY5LayerManager& m) { m.ShowParamPairTip(0, kProgVdf1Cutoff, kProgVdf1Resonance, 9, 0, 0, 0, 0); }, 2,
         "CUTOFF    40", "RESONANCE 12"},
        {"resonance switched off",
         [](CY5LayerManager& m) { m.ShowParamPairTip(0, kProgVdf1Cutoff, kProgVdf1Resonance, 9, 0, 0, 0, -1); }, 2,
         "CUTOFF     40", "RESONANCE OFF"},
        {"only the second parameter, signed",
         [](CY5LayerManager& m) { m.ShowParamPairTip(0, -1, kProgOsc1EgAttackLevel, 2, 0, 0, 0, 0); }, 1,
         "ATTACK LEVEL -03", ""},
        {"only the first parameter, always unsigned",
         [](CY5LayerManager& m) { m.ShowParamPairTip(0, kProgOsc1EgAttackTime, -1, 1, 0, 0, 0, 0); }, 1,
         "ATTACK TIME  05", ""},
        {"master volume", [](CY5LayerManager& m) { m.ShowLabelValueTip(CY5LayerManager::kTipRowMasterVolume, 99); }, 2,
         "MASTER VOLUME", "99"},
        {"a parameter pair",
         [](CY5LayerManager& m) { m.ShowParamTip(0, kProgOsc1EgAttackTime, kProgOsc1EgAttackLevel, 0, 0, 1, 2); }, 2,
         "ATTACK TIME   05", "ATTACK LEVEL -03"},
        {"a single unsigned parameter", [](CY5LayerManager& m) { m.ShowParamTip(0, kProgVdf1Cutoff, -1, 1, 0, 9, 0); },
         1, "CUTOFF    40", ""},
        {"a single parameter of an unknown sign mode: an empty line",
         [](CY5LayerManager& m) { m.ShowParamTip(0, -1, kProgVdf1Cutoff, 0, 7, 0, 9); }, 1, "", ""},
    };
    for (const auto& c : cases) {
        // Hiding first forces the next request to format its lines, since a visible tip skips a
        // request whose values have not changed.
        Hide();
        // Clears the second line so that text left by the previous case cannot satisfy this one.
        manager.GetToolTipLayer()->SetLine(1, "", false);
        c.show(manager);
        EXPECT_TRUE(manager.IsTipVisible()) << c.what;
        EXPECT_EQ(manager.GetToolTipLayer()->GetLineCount(), c.lines) << c.what;
        EXPECT_EQ(Line(0), c.first) << c.what;
        if (c.lines == 2) {
            EXPECT_EQ(Line(1), c.second) << c.what;
        }
    }
}

TEST_F(ValueTipTest, UnchangedValuesOfAVisibleTipDoNoWork) {
    manager.ShowLabelValueTip(CY5LayerManager::kTipRowMasterVolume, 80);
    Idle();
    // The idle pass has drawn the tip, so a dirty flag found later can only come from the repeated
    // request.
    ASSERT_FALSE(manager.GetToolTipLayer()->IsDirty());
    // The same value under another label changes nothing while the tip shows.
    manager.ShowLabelValueTip(13, 80);
    EXPECT_EQ(Line(0), "MASTER VOLUME");
    EXPECT_FALSE(manager.GetToolTipLayer()->IsDirty());

    manager.ShowParamPairTip(0, kProgVdf1Cutoff, kProgVdf1Resonance, 9, 0, 0, 0, 0);
    Idle();
    // This marker is written straight into the layer: it survives if the repeat is skipped and is
    // overwritten if the line is formatted again.
    manager.GetToolTipLayer()->SetLine(0, "stale", false);
    manager.ShowParamPairTip(0, kProgVdf1Cutoff, kProgVdf1Resonance, 9, 0, 0, 0, 0);
    EXPECT_EQ(Line(0), "stale");
    // A change to one value of the pair is enough to have the tip formatted again.
    Set(kProgVdf1Resonance, 13);
    manager.ShowParamPairTip(0, kProgVdf1Cutoff, kProgVdf1Resonance, 9, 0, 0, 0, 0);
    EXPECT_EQ(Line(1), "RESONANCE 13");
}

TEST_F(ValueTipTest, TheTipShowsAtItsPlaceAboveEverythingOnTheNextPassAndGoesToTheBack) {
    // The about box gives the tip something to rise above.
    host.ShowAboutBox();
    Idle();
    CY5ToolTipLayer& tip = *manager.GetToolTipLayer();
    manager.ShowValueTipAt(344, 20);
    manager.ShowLabelValueTip(CY5LayerManager::kTipRowMasterVolume, 99);
    EXPECT_FALSE(tip.IsVisible()); // nothing moves before the pass
    Idle();
    EXPECT_TRUE(tip.IsVisible());
    // The highest index is the front of the window and index 0 the back, where the hidden tip ends
    // up.
    EXPECT_EQ(window.GetLayerIndex(&tip), window.GetLayerCount() - 1);
    EXPECT_EQ(tip.GetRect().left, 344);
    EXPECT_EQ(tip.GetRect().top, 20);
    // Drawn: the white border at the box's corner, translucent black inside.
    CJelBmp& pixels = *tip.GetOffscreen()->GetBitmap();
    EXPECT_EQ(y5::GetPixel(pixels, 0, 0), 0xFFFFFFFFu);
    // The top byte is alpha: 0xCF is 207 of 255, about 81 percent opaque.
    EXPECT_EQ(y5::GetPixel(pixels, 3, 3) >> 24, 0xCFu);
    // The bitmap is wider than the box, and what lies beyond the box stays fully transparent.
    EXPECT_EQ(y5::GetPixel(pixels, tip.GetTipSize().width + 2, 3), 0u);

    Hide();
    Idle();
    EXPECT_FALSE(tip.IsVisible());
    EXPECT_EQ(window.GetLayerIndex(&tip), 0);
}

// The upper bar shows the master volume tip over its volume bar only while tool tips are on; a
// move over its background hides it again.
TEST_F(ValueTipTest, TheVolumeTipHonoursTheToolTipSetting) {
    CY5UpperLayer& upper = *manager.GetUpperLayer();
    for (const int on : {0, 1}) {
        host.SetGlobalSetting(kGlobalToolTip, 0, on);
        // The cast picks the overload for a move over a control; the null mouse pointer below
        // picks the one for the background.
        upper.OnMouseMove(static_cast<CJelControl*>(upper.GetVolumeBar()), 100, 20, 0);
        EXPECT_EQ(manager.IsTipVisible(), on == 1);
        upper.OnMouseMove(static_cast<CJelMouse*>(nullptr), 1000, 250, 0);
        EXPECT_FALSE(manager.IsTipVisible());
    }
}

// A volume tip on screen follows the volume the host's automation sets under it; another tip in its
// place is left alone.
TEST_F(ValueTipTest, TheVolumeTipFollowsTheAutomatedVolume) {
    CY5UpperLayer& upper = *manager.GetUpperLayer();
    host.SetGlobalSetting(kGlobalToolTip, 0, 1);
    upper.OnMouseMove(static_cast<CJelControl*>(upper.GetVolumeBar()), 100, 20, 0);
    // The host's parameter is normalized, so 30/99, about 0.303, comes back as 30 on the volume's
    // scale of 0 to 99.
    host.SetParameter(0, 30.0f / 99.0f);
    Idle();
    EXPECT_EQ(Line(0), "MASTER VOLUME");
    EXPECT_EQ(Line(1), "30");
    // The cutoff tip takes the volume tip's place, so the change to 55 must leave its text alone.
    manager.ShowParamTip(0, kProgVdf1Cutoff, -1, 1, 1, 9, 9);
    host.SetParameter(0, 55.0f / 99.0f);
    Idle();
    EXPECT_EQ(Line(0), "CUTOFF    40");
}

} // namespace
