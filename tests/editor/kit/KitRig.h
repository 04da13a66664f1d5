// The kit's test bench: a real host object, the built bundle's shared art, a window on a fake
// view with one editor layer at its origin, the test panel bound through the shared binder, a
// clock the test moves by hand, and gestures through the framework's mouse and key entry points
// at layer points.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "editor/kit/KitClock.h"
#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/QRVCtrlValueBar.h"
#include "editor/kit/Y5LayerBase.h"
#include "editor/kit/Y5TablePanel.h"
#include "framework/OffscreenContext.h"
#include "framework/PlatformView.h"
#include "framework/Window.h"
#include "records/GlobalParamTable.h"
#include "tests/editor/layers/LayerFixture.h"
#include "tests/framework/FakeView.h"
#include "tests/support/KitTestPanel.h"
#include "tests/support/TestHostOwner.h"

namespace y5test {

// An editor layer at the window's origin: a press on its background takes the key focus away.
class RigLayer : public CY5LayerBase {
public:
    void GetLayerRect(JelRect* rect) override { *rect = JelRect{0, 0, kWidth, kHeight}; }
    static constexpr int kWidth = 1200, kHeight = 1400;
};

class KitRig : public ::testing::Test {
protected:
    static constexpr int kShift = 1, kCommand = 2;

    SharedBitmaps bitmaps;
    TestHostOwner owner;
    CY5Host host{&owner};
    FakeView view{RigLayer::kWidth, RigLayer::kHeight};
    CJelWindow window;
    RigLayer layer;
    CY5TablePanel panel{kKitTestPanel};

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
        if (panel.GetHost())
            panel.Destroy();
        layer.RemoveAllControls();
        window.OnDestroy();
        window.SetPlatformViews(nullptr, nullptr);
        y5::SetKitTickSource(nullptr);
        JelMouseRelease();
    }

    // Attaches the panel (part -1: the current timbre) and draws it once.
    void Attach(int64_t part = -1) {
        ASSERT_TRUE(panel.Attach(&layer, &host, part));
        panel.RequestRefresh(false);
        Idle();
    }
    void Idle(int passes = 1) {
        for (int i = 0; i < passes; ++i)
            panel.Idle(16);
    }

    CJelControl& Control(int row) { return *panel.GetRowControl(row); }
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
    void Key(int character, int virtualKey = 0, int modifiers = 0) {
        window.GetKeyFocus()->HandleKeyDown(character, virtualKey, modifiers);
    }
    void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            Key(*c);
    }

    void SetGlobal(int32_t id, int32_t value) { host.SetGlobalSetting(id, 0, value); }
    int32_t Program(int32_t id) { return host.GetProgramParameter(host.GetCurrentTimbre(), id, 0); }
    void SetProgram(int32_t id, int32_t value) { host.SetProgramParameter(host.GetCurrentTimbre(), id, 0, value); }
    int32_t Timbre(int32_t id, int32_t timbre = 0) { return static_cast<int32_t>(host.GetTimbreParameter(timbre, id)); }

    // The layer's pixel as 0xAARRGGBB.
    uint32_t Pixel(int x, int y) { return y5::GetPixel(*layer.GetOffscreen()->GetBitmap(), x, y); }
};

} // namespace y5test
