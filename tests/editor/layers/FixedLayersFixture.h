// The editor's fixed layers over a real host object, headless: a layer manager on a window with a
// fake platform view at scale 1 (view points are layout points), gestures through the framework's
// mouse entry points, and the modal steps of the menus and message boxes answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editor/layers/Y5GlobalLayer.h"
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
    std::vector<std::pair<std::string, std::string>> told;  // text, caption
    bool toldHoldingLock = false;                           // a message shown while the host lock was held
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
    void Tell(const char* text, const char* caption) override {
        told.emplace_back(text, caption);
        // Lock fails on the thread that holds the host lock already.
        CJelGuard& guard = GetHost()->GetGuard();
        if (guard.Lock())
            guard.Unlock();
        else
            toldHoldingLock = true;
    }
};

// Also records the slot each panel was made for, and can make one slot's panel fail to attach or
// give one slot no maker.
class ScriptedRightLayer : public CY5RightLayer {
public:
    std::deque<int32_t> menuAnswers;
    int tracked = 0;
    PanelSlot failing = PanelSlot::Count; // its maker answers null, as for a failed attach
    PanelSlot missing = PanelSlot::Count; // it has no maker

    // The slots of the shown panels, first to last.
    std::vector<PanelSlot> ShownSlots() const {
        std::vector<PanelSlot> out;
        for (const auto& panel : GetPanels()) {
            const auto it = slots_.find(panel.get());
            out.push_back(it == slots_.end() ? PanelSlot::Count : it->second);
        }
        return out;
    }

protected:
    int32_t TrackMenu(CJelPopupMenu&, int, int) override {
        ++tracked;
        if (menuAnswers.empty())
            return -1;
        const int32_t code = menuAnswers.front();
        menuAnswers.pop_front();
        return code;
    }
    // A maker is a plain function: the slot asked for waits here until it is called, at once.
    PanelMaker MakerFor(PanelSlot slot) override {
        if (slot == missing)
            return nullptr;
        making_ = this;
        makingSlot_ = slot;
        return &Make;
    }

private:
    static CY5ContainerBase* Make(CJelWindowLayer* layer, CY5EditorHost* host, int32_t track) {
        ScriptedRightLayer* self = making_;
        const PanelSlot slot = makingSlot_;
        if (slot == self->failing)
            return nullptr;
        CY5ContainerBase* panel = DefaultPanelMaker(slot)(layer, host, track);
        if (panel)
            self->slots_[panel] = slot;
        return panel;
    }
    static inline ScriptedRightLayer* making_ = nullptr;
    static inline PanelSlot makingSlot_ = PanelSlot::Count;
    std::map<const CY5ContainerBase*, PanelSlot> slots_;
};

// Track strips from the given one on fail to attach.
class ScriptedLeftLayer : public CY5LeftLayer {
public:
    static inline int32_t firstFailingStrip = 8;

protected:
    PanelMaker MakerFor(PanelSlot slot) override {
        return slot == PanelSlot::Track ? &MakeStrip : CY5LeftLayer::MakerFor(slot);
    }

private:
    static CY5ContainerBase* MakeStrip(CJelWindowLayer* layer, CY5EditorHost* host, int32_t track) {
        return track < firstFailingStrip ? DefaultPanelMaker(PanelSlot::Track)(layer, host, track) : nullptr;
    }
};

// The Global page's menus answer item indexes; its message boxes are recorded.
class ScriptedGlobalLayer : public CY5GlobalLayer {
public:
    std::deque<int32_t> menuAnswers; // item indexes, -1 for none, in the order the menus open
    std::vector<const CJelPopupMenu*> tracked;
    std::vector<std::pair<std::string, std::string>> asked;    // Yes/No: text, caption
    std::vector<std::pair<std::string, std::string>> informed; // OK: text, caption
    int answer = kAnswerYes;

protected:
    int32_t TrackMenu(CJelPopupMenu& menu, int, int) override {
        tracked.push_back(&menu);
        if (menuAnswers.empty())
            return -1;
        const int32_t item = menuAnswers.front();
        menuAnswers.pop_front();
        return item < 0 ? -1 : menu.MenuId() << 16 | item;
    }
    int AskYesNo(const char* text, const char* caption) override {
        asked.emplace_back(text, caption);
        return answer;
    }
    void Inform(const char* text, const char* caption) override { informed.emplace_back(text, caption); }
};

class ScriptedManager : public CY5LayerManager {
public:
    ScriptedUpperLayer* upper = nullptr;
    ScriptedLeftLayer* left = nullptr;
    ScriptedRightLayer* right = nullptr;
    ScriptedGlobalLayer* global = nullptr; // the last Global page made

protected:
    CY5UpperLayer* CreateUpperLayer() override { return upper = new ScriptedUpperLayer; }
    CY5LeftLayer* CreateLeftLayer() override { return left = new ScriptedLeftLayer; }
    CY5RightLayer* CreatePageLayer(int32_t kind) override {
        if (kind == kPageLayerGlobal)
            return global = new ScriptedGlobalLayer;
        return right = new ScriptedRightLayer;
    }
};

// An owner with the instrument's id, so that the host accepts the files it writes, and with the
// screen size the editor was last asked for.
class FileOwner : public TestHostOwner {
public:
    static constexpr uint32_t kId = 0x51545935; // "QTY5"
    int32_t scaling = 0;
    uint32_t GetUniqueID() override { return kId; }
    bool IsOwnUniqueID(uint32_t id) override { return id == kId; }
    void SetEditorViewScaling(int32_t index) override { scaling = index; }
    int32_t GetEditorViewScaling() override { return scaling; }
};

// A host object that records the bank names the editor asks it to remember.
class RememberingHost : public CY5Host {
public:
    using CY5Host::CY5Host;
    void SetLastFxbPath(const char* path, bool isProgram) override {
        remembered.emplace_back(path ? path : "");
        CY5Host::SetLastFxbPath(path, isProgram);
    }
    std::vector<std::string> remembered;
};

class FixedLayersTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 3152, kHeight = 1880;

    TempFolder dir;
    ScopedEnv dataHome{"XDG_DATA_HOME", dir / "data"};
    ScopedEnv configHome{"XDG_CONFIG_HOME", dir / "config"};
    SharedBitmaps bitmaps;
    FileOwner owner;
    RememberingHost host{&owner};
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
    void DoubleClick(JelPoint p) {
        Click(p);
        y5::JelPlatformMouseEvent e = Event(p);
        e.clickCount = 2;
        y5::BridgePress(&window, 0, e);
        Release(p);
    }
    void Key(int character, int virtualKey = 0) { window.GetKeyFocus()->HandleKeyDown(character, virtualKey, 0); }
    void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            Key(*c);
    }
};

} // namespace y5test
