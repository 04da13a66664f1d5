// The bench every panel test shares: a real host object, the built bundle's shared art, a window
// on a fake view with one editor layer at its origin the size of the page area, panels built by
// their slot's maker exactly as the page builders build them, a clock the test moves by hand, and
// gestures through the framework's mouse and key entry points at layer points.
//
//   class OscBasicTest : public y5test::PanelRig {};
//   TEST_F(OscBasicTest, ...) {
//       Build(PanelSlot::OscBasic);      // made, attached and drawn once
//       Click(At(kOscDrums, 10, 10));    // a press and a release on row kOscDrums's control
//       EXPECT_EQ(Program(kProgOscMode), 2);
//       Idle(2);                         // the idle passes that draw what changed
//   }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/kit/KitClock.h"
#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/QRVCtrlValueBar.h"
#include "editor/kit/Y5LayerBase.h"
#include "editor/kit/Y5TablePanel.h"
#include "editor/layers/Y5PanelMakers.h"
#include "framework/OffscreenContext.h"
#include "framework/PlatformView.h"
#include "framework/Window.h"
#include "records/GlobalParamTable.h"
#include "tests/editor/layers/LayerFixture.h"
#include "tests/framework/FakeView.h"
#include "tests/support/TestHostOwner.h"

namespace y5test {

// The pointer moved over the window with no button held, as the editor window passes a plain move on.
inline void HoverWindow(CJelWindow& window, const y5::JelPlatformMouseEvent& e) {
    CJelMouse* mouse = CJelMouse::Get();
    mouse->state.eventWindow = &window;
    mouse->state.screen = e.screen;
    mouse->state.view = e.view;
    mouse->state.modifiers = 0;
    window.HandleMouseMove(mouse, e.screen.x, e.screen.y, 0);
}

// An editor layer at the window's origin: a press on its background takes the key focus away.
class RigLayer : public CY5LayerBase {
public:
    void GetLayerRect(JelRect* rect) override { *rect = JelRect{0, 0, kWidth, kHeight}; }
    static constexpr int kWidth = 1900, kHeight = 1400;
};

class PanelRig : public ::testing::Test {
protected:
    static constexpr int kShift = 1, kCommand = 2;

    SharedBitmaps bitmaps;
    TestHostOwner owner;
    CY5Host host{&owner};
    FakeView view{RigLayer::kWidth, RigLayer::kHeight};
    CJelWindow window;
    RigLayer layer;
    // The panel the row helpers address: the last one built, or the one a test names.
    CY5TablePanel* current = nullptr;
    bool renderBuffers_ = false;

    static inline uint32_t now = 1000;
    static uint32_t Clock() { return now; }

    void SetUp() override {
        ASSERT_TRUE(bitmaps.Acquired());
        owner.loopBack = &host;
        JelMouseAcquire();
        y5::SetKitTickSource(&Clock);
        window.SetPlatformViews(reinterpret_cast<void*>(1), &view);
        layer.Create(0, 0, RigLayer::kWidth, RigLayer::kHeight, &window);
        layer.SetHost(&host);
        layer.Show(false);
    }
    void TearDown() override {
        DestroyPanels();
        layer.RemoveAllControls();
        window.OnDestroy();
        window.SetPlatformViews(nullptr, nullptr);
        y5::SetKitTickSource(nullptr);
        JelMouseRelease();
    }

    // Builds the slot's panel with its maker (track -1: the current timbre), draws it once and
    // makes it the current one; null (and a failed assertion) when the slot has no maker or the
    // attach failed.
    CY5TablePanel* Build(PanelSlot slot, int32_t track = -1) {
        const PanelMaker maker = DefaultPanelMaker(slot);
        EXPECT_NE(maker, nullptr) << PanelSlotClassName(slot);
        CY5ContainerBase* made = maker ? maker(&layer, &host, track) : nullptr;
        EXPECT_NE(made, nullptr) << PanelSlotClassName(slot);
        if (!made)
            return nullptr;
        built_.emplace_back(made);
        current = dynamic_cast<CY5TablePanel*>(made);
        made->RequestRefresh(false);
        Idle();
        return current;
    }
    // One render block of the host object, as the converter pulls it: what received MIDI queued for
    // the model is applied in it, and told at the next idle pass of the host.
    void RenderBlock() {
        constexpr int kFrames = 32;
        if (!renderBuffers_) {
            host.SetBlockSize(kFrames); // the render's buffers are made here
            renderBuffers_ = true;
        }
        std::vector<float> samples(static_cast<size_t>(kFrames) * 18);
        float* outputs[18];
        for (size_t c = 0; c < 18; ++c)
            outputs[c] = samples.data() + c * kFrames;
        host.ProcessReplacing(nullptr, outputs, kFrames);
        host.OnEditorIdle();
    }
    // Destroys every panel built, in reverse order, as a page rebuild does.
    void DestroyPanels() {
        for (auto it = built_.rbegin(); it != built_.rend(); ++it)
            (*it)->Destroy();
        built_.clear();
        current = nullptr;
    }
    // Idle passes as the page layer runs them: every panel, in build order, then the ones a test
    // attached itself.
    void Idle(int passes = 1) {
        for (int i = 0; i < passes; ++i) {
            for (auto& panel : built_)
                panel->Idle(16);
            for (CY5ContainerBase* panel : extra_)
                panel->Idle(16);
        }
    }
    // A panel the test made and attached itself joins the idle passes.
    void Adopt(CY5ContainerBase* panel) { extra_.push_back(panel); }

    CJelControl& Control(int row) { return *current->GetRowControl(row); }
    CQRVCtrlKnob& Knob(int row) { return static_cast<CQRVCtrlKnob&>(Control(row)); }
    CQRVCtrlValueBar& Bar(int row) { return static_cast<CQRVCtrlValueBar&>(Control(row)); }
    // A point inside a control, from its top-left corner.
    JelPoint At(int row, int dx, int dy) {
        const JelRect& r = Control(row).GetRect();
        return JelPoint{r.left + dx, r.top + dy};
    }

    static y5::JelPlatformMouseEvent Event(JelPoint p, int modifiers, int clicks = 1) {
        y5::JelPlatformMouseEvent e;
        e.screen = JelPoint{FakeView::kScreenX + p.x, FakeView::kScreenY + p.y};
        e.view = p;
        e.modifiers = modifiers;
        e.clickCount = clicks;
        return e;
    }
    void Press(JelPoint p, int modifiers = 0, int clicks = 1) {
        y5::BridgePress(&window, 0, Event(p, modifiers, clicks));
    }
    void Move(JelPoint p, int modifiers = 0) { y5::BridgeDrag(&window, Event(p, modifiers)); }
    // The pointer moved with no button held, as the editor window passes a plain move on.
    void Hover(JelPoint p) { HoverWindow(window, Event(p, 0)); }
    void Release(JelPoint p, int modifiers = 0) { y5::BridgeRelease(&window, Event(p, modifiers)); }
    void Click(JelPoint p, int modifiers = 0) {
        Press(p, modifiers);
        Release(p, modifiers);
    }
    void DoubleClick(JelPoint p) {
        Click(p);
        Press(p, 0, 2);
        Release(p);
    }
    // A vertical drag of a knob by dy pixels (up is positive), in steps of 4.
    void DragUp(JelPoint p, int dy, int modifiers = 0) {
        Press(p, modifiers);
        for (int moved = 0; moved < dy; moved += 4) {
            now += 20;
            p.y -= 4;
            Move(p, modifiers);
        }
        Release(p, modifiers);
    }
    void Key(int character, int virtualKey = 0, int modifiers = 0) {
        window.GetKeyFocus()->HandleKeyDown(character, virtualKey, modifiers);
    }
    void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            Key(*c);
    }

    void SetGlobal(int32_t id, int32_t value) { host.SetGlobalSetting(id, 0, value); }
    int32_t Program(int32_t id) { return host.GetProgramParameter(host.GetCurrentTimbre(), id, 0); }
    // The value in both arguments: a selector's setter reads the first, every other the second.
    void SetProgram(int32_t id, int32_t value) { host.SetProgramParameter(host.GetCurrentTimbre(), id, value, value); }
    int32_t Timbre(int32_t id, int32_t timbre = 0) { return static_cast<int32_t>(host.GetTimbreParameter(timbre, id)); }

    // The layer's pixel as 0xAARRGGBB.
    uint32_t Pixel(int x, int y) { return y5::GetPixel(*layer.GetOffscreen()->GetBitmap(), x, y); }

private:
    struct Destroyer {
        void operator()(CY5ContainerBase* panel) const { delete panel; }
    };
    std::vector<std::unique_ptr<CY5ContainerBase, Destroyer>> built_;
    std::vector<CY5ContainerBase*> extra_;
};

} // namespace y5test
