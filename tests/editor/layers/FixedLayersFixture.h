// The editor's fixed layers over a real host object, headless: a layer manager on a window with a
// fake platform view at scale 1 (view points are layout points), gestures through the framework's
// mouse entry points, and the modal steps of the menus and message boxes answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "editor/layers/Y5LeftLayer.h"
#include "editor/layers/Y5LowerLayer.h"
#include "editor/layers/Y5RightLayer.h"
#include "editor/layers/Y5UpperLayer.h"
#include "framework/PlatformView.h"
#include "tests/editor/layers/LayerFixture.h"
#include "tests/framework/FakeView.h"
#include "tests/support/TempFolder.h"

namespace y5test {

// Menus and message boxes answered from a script; what was asked is recorded.
class ScriptedUpperLayer : public CY5UpperLayer {
public:
    std::deque<int32_t> menuAnswers; // codes (or item ids) in the order the menus open
    std::vector<const CJelPopupMenu*> tracked;
    std::vector<std::pair<std::string, std::string>> asked; // text, caption
    int answer = kAnswerYes;

protected:
    int32_t TrackMenu(CJelPopupMenu& menu, int, int, bool byId) override {
        tracked.push_back(&menu);
        if (menuAnswers.empty())
            return byId ? 0 : -1;
        const int32_t code = menuAnswers.front();
        menuAnswers.pop_front();
        return code;
    }
    int AskYesNo(const char* text, const char* caption) override {
        asked.emplace_back(text, caption);
        return answer;
    }
};

class ScriptedRightLayer : public CY5RightLayer {
public:
    std::deque<int32_t> menuAnswers;
    int tracked = 0;

protected:
    int32_t TrackMenu(CJelPopupMenu&, int, int) override {
        ++tracked;
        if (menuAnswers.empty())
            return -1;
        const int32_t code = menuAnswers.front();
        menuAnswers.pop_front();
        return code;
    }
};

class ScriptedManager : public CY5LayerManager {
public:
    ScriptedUpperLayer* upper = nullptr;
    ScriptedRightLayer* right = nullptr;

protected:
    CY5UpperLayer* CreateUpperLayer() override { return upper = new ScriptedUpperLayer; }
    CY5RightLayer* CreatePageLayer(int32_t kind) override {
        if (kind == kPageLayerGlobal)
            return CY5LayerManager::CreatePageLayer(kind);
        return right = new ScriptedRightLayer;
    }
};

class FixedLayersTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 3152, kHeight = 1880;

    TempFolder dir;
    ScopedEnv dataHome{"XDG_DATA_HOME", dir / "data"};
    ScopedEnv configHome{"XDG_CONFIG_HOME", dir / "config"};
    SharedBitmaps bitmaps;
    TestHostOwner owner;
    CY5Host host{&owner};
    FakeView view{kWidth, kHeight};
    CJelWindow window;
    ScriptedManager manager;

    void SetUp() override {
        ASSERT_TRUE(bitmaps.Acquired());
        JelMouseAcquire();
        owner.window = &window;
        window.SetPlatformViews(reinterpret_cast<void*>(1), &view);
        ASSERT_TRUE(manager.Open(&host, &window));
        host.SetMainListener(&manager);
        Idle(2);
    }
    void TearDown() override {
        host.SetMainListener(nullptr);
        manager.Close();
        window.OnDestroy();
        window.SetPlatformViews(nullptr, nullptr);
        owner.window = nullptr;
        JelMouseRelease();
    }
    void Idle(int passes = 1) {
        for (int i = 0; i < passes; ++i)
            manager.Idle();
    }

    CY5UpperLayer& Upper() { return *manager.GetUpperLayer(); }
    CY5LowerLayer& Lower() { return *manager.GetLowerLayer(); }
    CY5LeftLayer& Left() { return *manager.GetLeftLayer(); }
    CY5RightLayer& Right() { return *manager.GetPageLayer(); }

    // A window point of a control, from its top-left corner.
    static JelPoint At(const CJelControl* control, int dx, int dy) {
        const JelRect& r = control->GetRect();
        const JelRect& layer = static_cast<CJelWindowLayer*>(control->GetLayer())->GetRect();
        return JelPoint{layer.left + r.left + dx, layer.top + r.top + dy};
    }
    static y5::JelPlatformMouseEvent Event(JelPoint p) {
        y5::JelPlatformMouseEvent e;
        e.screen = JelPoint{FakeView::kScreenX + p.x, FakeView::kScreenY + p.y};
        e.view = p;
        e.clickCount = 1;
        return e;
    }
    void Press(JelPoint p) { y5::BridgePress(&window, 0, Event(p)); }
    void Drag(JelPoint p) { y5::BridgeDrag(&window, Event(p)); }
    void Release(JelPoint p) { y5::BridgeRelease(&window, Event(p)); }
    void Click(JelPoint p) {
        Press(p);
        Release(p);
    }
    void Click(const CJelControl* control) { Click(At(control, 8, 8)); }
};

} // namespace y5test
