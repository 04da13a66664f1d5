// Details of the panels' looks and places over a real host: menus open with their corner at their
// click area's top-left (or where the panel's layout puts that area), four-character knob values
// use the narrow glyphs, the last send strip leaves the bottom of its background out, the second
// amplifier's veil covers its whole background, and the Easy page's knobs have a dark ring.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/Y5ResourceManager.h"
#include "editor/panels/performance/MainPerfPanel.h"
#include "editor/panels/program/DrumKitEditPanel.h"
#include "editor/panels/program/EasyTable.h"
#include "editor/panels/program/MgPanel.h"
#include "framework/Bitmap.h"
#include "plugin/SynthMode.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

// Where each menu of the panels below opened, in layer points; none is chosen.
std::vector<JelPoint> menusOpenedAt;

template <typename Panel> class MenuCorners : public Panel {
public:
    using Panel::Panel;
    int32_t TrackMenuAtLayerPoint(CJelPopupMenu&, int x, int y) override {
        menusOpenedAt.push_back(JelPoint{x, y});
        return -1;
    }
};

class PanelDetailsTest : public y5test::PanelRig {
protected:
    std::unique_ptr<CY5TablePanel> made; // one at a time: the panels below overlap

    void TearDown() override {
        Drop();
        PanelRig::TearDown();
    }
    void Drop() {
        if (made)
            made->Destroy();
        made.reset();
        current = nullptr;
    }

public:
    // The one panel of the class, attached for the track, drawn once and made the current one.
    template <typename Panel, typename... Args> Panel& Make(int32_t track, Args... args) {
        Drop();
        auto panel = std::make_unique<Panel>(args...);
        EXPECT_TRUE(panel->Attach(&layer, &host, track));
        Panel& p = *panel;
        made = std::move(panel);
        current = &p;
        p.RequestRefresh(false);
        p.Idle(16);
        return p;
    }

protected:
    void RightClick(JelPoint p) {
        y5::BridgePress(&window, 2, Event(p, 0));
        y5::BridgeRelease(&window, Event(p, 0));
    }
    // The veil of a switched-off part over a background pixel, channel by channel.
    static uint32_t Veiled(uint32_t background) {
        const uint32_t keep = 0xFF - (CY5ContainerBase::kDimColor >> 24);
        uint32_t out = 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8)
            out |= (((background >> shift) & 0xFF) * keep / 0xFF) << shift;
        return out;
    }
};

TEST_F(PanelDetailsTest, MenusOpenWithTheirCornerAtTheirClickArea) {
    host.SetMode(kModeMulti, false);
    for (int32_t track = 0; track < 8; ++track)
        host.LoadProgramToTimbreByNumber(track, 0); // every track on: the rows take presses
    const struct {
        const char* what;
        CY5TablePanel& (*make)(PanelDetailsTest&);
        int syncRow; // a switch pressed first (tempo sync, which enables the division menu); -1 none
        int row;
        bool right;
        int dx, dy; // from the panel's top-left
    } cases[] = {
        {"pitch MG division",
         [](PanelDetailsTest& t) -> CY5TablePanel& { return t.Make<MenuCorners<CY5ContainerMgPitch>>(-1); },
         kMgTempoSync, kMgDivisionMenu, false, 224, 952},
        {"VDF MG division",
         [](PanelDetailsTest& t) -> CY5TablePanel& { return t.Make<MenuCorners<CY5ContainerMgVdf>>(-1); }, kMgTempoSync,
         kMgDivisionMenu, false, 220, 948},
        {"drum key output, by its field",
         [](PanelDetailsTest& t) -> CY5TablePanel& { return t.Make<MenuCorners<CY5DrumKitEditContainer>>(-1); }, -1,
         kKeyOutput, false, 508, 336},
        {"drum key output, by its click area",
         [](PanelDetailsTest& t) -> CY5TablePanel& { return t.Make<MenuCorners<CY5DrumKitEditContainer>>(-1); }, -1,
         kKeyOutputMenu, false, 508, 336},
        {"all-tracks row's controller menu",
         [](PanelDetailsTest& t) -> CY5TablePanel& { return t.Make<MenuCorners<CY5ContainerMainAllDetail>>(2); }, -1, 4,
         true, 8 + 212 * 4, 4},
        {"compact row's controller menu",
         [](PanelDetailsTest& t) -> CY5TablePanel& {
             return t.Make<MenuCorners<CY5ContainerMainAllDetailSmall>>(1, 1);
         },
         -1, 4, true, 100 + 188 * 4, 0},
    };
    for (const auto& c : cases) {
        CY5TablePanel& panel = c.make(*this);
        if (c.syncRow >= 0) {
            Click(At(c.syncRow, 20, 20));
            panel.Idle(16);
        }
        menusOpenedAt.clear();
        if (c.right)
            RightClick(At(c.row, 20, 20));
        else
            Click(At(c.row, 10, 10));
        ASSERT_EQ(menusOpenedAt.size(), 1u) << c.what;
        EXPECT_EQ(menusOpenedAt[0].x, panel.GetRect().left + c.dx) << c.what;
        EXPECT_EQ(menusOpenedAt[0].y, panel.GetRect().top + c.dy) << c.what;
    }
}

// Every knob of every panel the page builders make draws its value with the glyphs of its width:
// the narrow "TextW4H9" for four characters, "TextW6H9" otherwise.
TEST_F(PanelDetailsTest, FourCharacterKnobsDrawWithTheNarrowGlyphs) {
    const CJelBmp* narrow = y5kit::SharedBitmap(BitmapIdOf("TextW4H9"));
    const CJelBmp* wide = y5kit::SharedBitmap(BitmapIdOf("TextW6H9"));
    int fourCharacterKnobs = 0;
    for (int s = 0; s < static_cast<int>(PanelSlot::Count); ++s) {
        const auto slot = static_cast<PanelSlot>(s);
        const int32_t track = slot == PanelSlot::FxSend || slot == PanelSlot::Midi || slot == PanelSlot::Track ||
                                      slot == PanelSlot::MainAllDetail || slot == PanelSlot::MainAllDetailSmall
                                  ? 0
                                  : -1;
        CY5TablePanel* panel = Build(slot, track);
        ASSERT_NE(panel, nullptr) << PanelSlotClassName(slot);
        for (int row = 0; row < panel->GetTable().rowCount; ++row) {
            const ControlRow& r = panel->GetTable().rows[row];
            if (r.control != RowControl::kKnob || r.text == ValueText::kNone)
                continue;
            const bool four = r.textLength == 4;
            fourCharacterKnobs += four;
            EXPECT_EQ(Knob(row).GetDescriptor().glyphBitmap, four ? narrow : wide)
                << PanelSlotClassName(slot) << " row " << row;
        }
        DestroyPanels();
    }
    EXPECT_GT(fourCharacterKnobs, 0);
}

// The last strip draws its background down to 12 rows above the background's bottom, and its
// closing line 14 rows above it; what lies under the rest is left as it was.
TEST_F(PanelDetailsTest, TheLastSendStripLeavesTheBottomOfItsBackgroundOut) {
    host.SetMode(kModeMulti, false);
    CY5TablePanel* last = Build(PanelSlot::FxSend, 7);
    ASSERT_NE(last, nullptr);
    const JelRect r = last->GetRect();
    const int height = last->GetBackground()->GetHeight();
    const int x = r.left + 380; // right of both knobs
    EXPECT_NE(Pixel(x, r.top + height - 13) >> 24, 0u) << "the background's top is drawn";
    EXPECT_EQ(Pixel(x, r.top + height - 12), 0u) << "its last 12 rows are not";
    EXPECT_EQ(Pixel(x, r.top + height - 14), 0xFF000000u) << "the closing line";
}

// In single mode the second amplifier's panel (1080 high) is veiled over its whole 1084-row
// background, drawn to its last row.
TEST_F(PanelDetailsTest, TheSecondAmplifiersVeilCoversItsWholeBackground) {
    host.SetProgramParameter(host.GetCurrentTimbre(), kProgOscMode, 0, 0);
    CY5TablePanel* panel = Build(PanelSlot::Vda2);
    ASSERT_NE(panel, nullptr);
    CJelBmp& background = *panel->GetBackground();
    const JelRect r = panel->GetRect();
    ASSERT_EQ(r.bottom - r.top, 1080);
    ASSERT_EQ(background.GetHeight(), 1084);
    for (const int y : {1070, 1080, 1083}) {
        const uint32_t under = y5::GetPixel(background, 10, y);
        const uint32_t shown = Pixel(r.left + 10, r.top + y);
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(static_cast<int>((shown >> shift) & 0xFF), static_cast<int>((Veiled(under) >> shift) & 0xFF), 1)
                << "row " << y << " channel " << shift / 8;
    }
}

TEST_F(PanelDetailsTest, TheEasyPageKnobsHaveADarkRing) {
    CY5TablePanel* easy = Build(PanelSlot::Easy);
    ASSERT_NE(easy, nullptr);
    for (const int row : {kEasyVdf1EgIntensity, kEasyVdf2EgIntensity, kEasyFx1Balance, kEasyFx2Balance})
        EXPECT_EQ(Knob(row).GetDescriptor().ringColor, 0xFF141414u) << row;
}

} // namespace
