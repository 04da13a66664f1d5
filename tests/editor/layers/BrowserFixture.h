// What the sound browser's tests start from: a layer manager over a real, sounding host object in
// Combi mode, on a window without a display, with the built bundle's art. Gestures go through the
// framework's mouse entry points at window points. The manager makes each kind of browser with
// its context menu answered from a script.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "editor/kit/QRVCtrlScrollBar.h"
#include "editor/kit/Y5CtrlList.h"
#include "editor/layers/Y5BrowseLayer.h"
#include "editor/layers/Y5BrowserKinds.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/OffscreenContext.h"
#include "framework/PlatformView.h"
#include "framework/PopupMenu.h"
#include "framework/Window.h"
#include "params/BrowserState.h"
#include "plugin/SynthMode.h"
#include "records/BankTable.h"
#include "tests/editor/layers/LayerFixture.h"
#include "tests/framework/FakeView.h"
#include "tests/plugin/SoundingHost.h"

namespace y5test {

// The context menu's answers (item ids; 0 chooses nothing) and whether "Paste" was enabled each
// time it showed.
struct MenuScript {
    std::deque<int32_t> answers;
    std::vector<bool> pasteEnabled;
};

template <class Kind> class ScriptedBrowser : public Kind {
public:
    explicit ScriptedBrowser(MenuScript& script) : script_(script) {}

protected:
    int32_t TrackMenu(CJelPopupMenu& menu, int, int) override {
        script_.pasteEnabled.push_back(menu.Items().size() > 1 && menu.Items()[1].enabled);
        if (script_.answers.empty())
            return 0;
        const int32_t id = script_.answers.front();
        script_.answers.pop_front();
        return id;
    }

private:
    MenuScript& script_;
};

class ScriptedBrowserManager : public CY5LayerManager {
public:
    MenuScript menu;

protected:
    CY5BrowseLayer* CreateBrowserLayer(int64_t classId) override {
        switch (classId) {
        case 0:
            return new ScriptedBrowser<CY5LayerBrowserCombi>(menu);
        case 1:
            return new ScriptedBrowser<CY5LayerBrowserProg>(menu);
        case 2:
            return new ScriptedBrowser<CY5LayerBrowserMultiSoundOsc1>(menu);
        case 3:
            return new ScriptedBrowser<CY5LayerBrowserMultiSoundOsc2>(menu);
        case 4:
            return new ScriptedBrowser<CY5LayerBrowserDrumSound>(menu);
        case 5:
            return new ScriptedBrowser<CY5LayerBrowserDrumKit>(menu);
        case 6:
            return new ScriptedBrowser<CY5LayerBrowserWriteCombi>(menu);
        case 7:
            return new ScriptedBrowser<CY5LayerBrowserWriteProg>(menu);
        case 8:
            return new ScriptedBrowser<CY5LayerBrowserWriteDrumKit>(menu);
        default:
            return nullptr;
        }
    }
};

constexpr int kShift = 1;
// The order Search visits the banks in: N01, U01..U04, Y01..Y21, R01..R11.
const std::vector<int32_t> kSearchOrder = [] {
    std::vector<int32_t> order{21, 22, 23, 24, 25};
    for (int32_t b = 0; b <= 20; ++b)
        order.push_back(b);
    for (int32_t b = 26; b <= 36; ++b)
        order.push_back(b);
    return order;
}();

class BrowserFixture : public ::testing::Test {
protected:
    y5test::SharedBitmaps bitmaps;
    SoundingHost sounding;
    CY5Host& host = *sounding.host;
    FakeView view{3152, 1880};
    CJelWindow window;
    ScriptedBrowserManager manager;

    void SetUp() override {
        ASSERT_TRUE(bitmaps.Acquired());
        JelMouseAcquire();
        sounding.owner.window = &window;
        window.SetPlatformViews(reinterpret_cast<void*>(1), &view);
        ASSERT_TRUE(manager.Open(&host, &window));
        host.SetMainListener(&manager);
        host.SetMode(kModeCombi, false);
        host.LoadCombi(0, 0); // the engine plays the edit buffer again
        Idle();
    }
    void TearDown() override {
        host.SetMainListener(nullptr);
        manager.Close();
        window.OnDestroy();
        window.SetPlatformViews(nullptr, nullptr);
        sounding.owner.window = nullptr;
        JelMouseRelease();
    }
    void Idle(int passes = 1) {
        for (int i = 0; i < passes; ++i)
            manager.Idle();
    }
    CY5BrowseLayer& Open(int32_t kind, const BrowserState* state = nullptr) {
        host.OpenBrowser(kind, state);
        Idle(2);
        CY5BrowseLayer* browser = manager.GetBrowserLayer();
        EXPECT_NE(browser, nullptr);
        return *browser;
    }
    CY5BrowseLayer& Browser() { return *manager.GetBrowserLayer(); }
    CY5CtrlList& List() { return *Browser().GetList(); }
    CQRVCtrlScrollBar& Bar() { return *Browser().GetScrollBar(); }

    // A window point inside a control of the browser, from the control's top-left corner.
    JelPoint At(const CJelControl& control, int dx, int dy) {
        const JelRect& layer = Browser().GetRect();
        return JelPoint{layer.left + control.GetRect().left + dx, layer.top + control.GetRect().top + dy};
    }
    JelPoint AtControl(int group, int index) { return At(*Browser().GetControl(group, index), 10, 10); }
    // The centre of the list cell that shows item `index`.
    JelPoint AtItem(int index) {
        JelPoint p{};
        List().GetItemPosition(p, index - List().GetTopLine() * List().GetItemsPerLine());
        const JelRect& layer = Browser().GetRect();
        return JelPoint{layer.left + p.x + 60, layer.top + p.y + 20};
    }
    static y5::JelPlatformMouseEvent Event(JelPoint p, int modifiers) {
        y5::JelPlatformMouseEvent e;
        e.screen = JelPoint{FakeView::kScreenX + p.x, FakeView::kScreenY + p.y};
        e.view = p;
        e.modifiers = modifiers;
        e.clickCount = 1;
        return e;
    }
    void Press(JelPoint p, int modifiers = 0) { y5::BridgePress(&window, 0, Event(p, modifiers)); }
    void Drag(JelPoint p, int modifiers = 0) { y5::BridgeDrag(&window, Event(p, modifiers)); }
    void Release(JelPoint p, int modifiers = 0) { y5::BridgeRelease(&window, Event(p, modifiers)); }
    // The pointer comes over the point first, so that the browser sees the modifiers on its idle
    // pass before the press.
    void Click(JelPoint p, int modifiers = 0) {
        Drag(p, modifiers);
        Idle();
        Press(p, modifiers);
        Release(p, modifiers);
        Idle();
    }
    void ClickControl(int group, int index, int modifiers = 0) { Click(AtControl(group, index), modifiers); }

    // (bank, index) of every listed item, in list order.
    std::vector<std::pair<int32_t, int32_t>> Listed() {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int i = 0; i < List().GetItemCount(); ++i) {
            const auto* r = static_cast<const BrowserListItem*>(List().GetItem(i)->userData);
            out.emplace_back(r->bank, r->index);
        }
        return out;
    }
    // What the library holds of the kind whose masks carry every bit of the filters, in Search order.
    std::vector<std::pair<int32_t, int32_t>> Expected(bool programs, uint32_t instrument, uint32_t character) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t bank : kSearchOrder) {
            const int64_t count = programs ? host.GetProgramCount(bank) : host.GetCombiCount(bank);
            for (int32_t i = 0; i < count; ++i) {
                const uint32_t inst =
                    programs ? host.GetProgramInstCategory(bank, i) : host.GetCombiInstCategory(bank, i);
                const uint32_t chr =
                    programs ? host.GetProgramCharCategory(bank, i) : host.GetCombiCharCategory(bank, i);
                if ((inst & instrument) == instrument && (chr & character) == character)
                    out.emplace_back(bank, i);
            }
        }
        return out;
    }
    std::string Text(int field) {
        const char* text = Browser().GetControl(kGroupInfo, field)->GetText();
        return text ? text : "";
    }
    std::vector<uint8_t> Chunk() {
        void* data = nullptr;
        const int32_t size = host.GetChunk(&data, false);
        const auto* bytes = static_cast<const uint8_t*>(data);
        return std::vector<uint8_t>(bytes, bytes + size);
    }
    // A note on the global channel, rendered past its attack; the release and the effects' tails
    // die away before the next note.
    static Channels Note(SoundingHost& h) {
        h.Midi(0x90, 60, 110);
        Channels out = h.Render(60);
        h.Midi(0x80, 60, 0);
        h.Render(3000);
        return out;
    }
};

} // namespace y5test
