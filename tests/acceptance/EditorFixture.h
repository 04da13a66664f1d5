// What every acceptance test of the editor starts from: the acceptance fixture (private home, the
// built bundle loaded as a VST host loads it) with a private X server, host windows for editors,
// XTest pointer and key events at screen coordinates (layout pixels times the view scale), idle
// passes pumped through effEditIdle, and the editor's pixels read back from the server.
//
// Include it first in a test file: Xlib's macros (None, Status, Bool, ...) would clash with the
// test headers included after it.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/acceptance/AcceptanceFixture.h"
#include "tests/support/EditorLayout.h"
#include "tests/support/Xvfb.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "tests/support/XTestWindow.h"

namespace y5test {

inline LayoutSize EditorLayoutSize() {
    return EditorLayoutSize(kBundle);
}

// A grab of an editor's window: 0xRRGGBB words, row after row.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;

    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
    bool operator==(const Pixels&) const = default;
    // Pixels of the rectangle whose brightest channel reaches the threshold.
    int CountBright(int x0, int y0, int x1, int y1, unsigned threshold = 170) const {
        int count = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
                const uint32_t p = At(x, y);
                count += std::max({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF}) >= threshold;
            }
        return count;
    }
};

class EditorFixture : public AcceptanceTest {
protected:
    static constexpr int kHostWidth = 1600;
    static constexpr int kHostHeight = 1000;

    void SetUp() override {
        if (!xvfb.Available())
            GTEST_SKIP() << "Xvfb is not installed";
        xvfb.Use();
        host = std::make_unique<XTestWindow>(kHostWidth, kHostHeight);
        ASSERT_TRUE(host->Ok());
        display = host->display();
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
    }

    // A top-level window of the test's host for one more editor, at (x, y) on the screen.
    Window MakeHostWindow(int x, int y) { return host->Make(x, y, kHostWidth, kHostHeight); }

    // effEditOpen in the host window (the first one by default); the editor's child window, or 0.
    Window OpenEditor(y5::VstPlugin& plugin, Window parent = 0) {
        if (!parent)
            parent = host->window();
        if (plugin.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent))) != 1)
            return 0;
        const std::vector<Window> children = Children(parent);
        return children.size() == 1 ? children[0] : 0;
    }

    // The children of a window, as the server sees them.
    std::vector<Window> Children(Window parent) {
        XSync(display, False);
        Window root = 0, up = 0, *children = nullptr;
        unsigned int count = 0;
        std::vector<Window> result;
        if (XQueryTree(display, parent, &root, &up, &children, &count)) {
            result.assign(children, children + count);
            XFree(children);
        }
        return result;
    }

    // Idle passes as a host gives them: effEditIdle at about 60 Hz. The editor's timer fires first
    // 1/6 s after open, so a test lets an editor settle before it counts passes.
    static void Idle(y5::VstPlugin& plugin, int passes) {
        for (int i = 0; i < passes; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(17));
            plugin.Dispatch(effEditIdle);
        }
    }
    static void Settle(y5::VstPlugin& plugin) { Idle(plugin, 20); }

    // The view scale the editor reports: its rectangle over the layout size.
    static float Scale(y5::VstPlugin& plugin) {
        ERect rect{};
        const LayoutSize layout = EditorLayoutSize();
        if (!plugin.GetEditorRect(rect) || layout.width == 0)
            return 0.0f;
        return static_cast<float>(rect.right - rect.left) / static_cast<float>(layout.width);
    }

    // A layout point of an editor window on the screen.
    void ToScreen(Window editor, float scale, int layoutX, int layoutY, int& screenX, int& screenY) {
        Window child = 0;
        XTranslateCoordinates(display, editor, DefaultRootWindow(display),
                              static_cast<int>(std::lround(static_cast<float>(layoutX) * scale)),
                              static_cast<int>(std::lround(static_cast<float>(layoutY) * scale)), &screenX, &screenY,
                              &child);
    }

    void MovePointer(Window editor, float scale, int layoutX, int layoutY) {
        int x = 0, y = 0;
        ToScreen(editor, scale, layoutX, layoutY, x, y);
        XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
        XSync(display, False);
    }

    void Click(Window editor, float scale, int layoutX, int layoutY, unsigned int button = 1) {
        MovePointer(editor, scale, layoutX, layoutY);
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
        XSync(display, False);
    }

    void PressKey(KeySym key) {
        const KeyCode code = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
    }

    static VstIntPtr SetModeByChunk(y5::VstPlugin& plugin, uint32_t mode) {
        return y5test::SetModeByChunk(plugin, mode);
    }

    Pixels Grab(Window editor) {
        XSync(display, False);
        XWindowAttributes attributes{};
        Pixels pixels;
        if (!XGetWindowAttributes(display, editor, &attributes))
            return pixels;
        XImage* image = XGetImage(display, editor, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image)
            return pixels;
        pixels.width = attributes.width;
        pixels.height = attributes.height;
        pixels.rgb.reserve(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                pixels.rgb.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        XDestroyImage(image);
        return pixels;
    }

    Xvfb xvfb;
    std::unique_ptr<XTestWindow> host;
    Display* display = nullptr;
};

// A fixture with one loaded plug-in (the test's SetUp loads it) whose editor OpenSettled opens in the
// host window and lets settle; the editor is closed and the plug-in released after the test.
class OpenEditorFixture : public EditorFixture {
protected:
    void TearDown() override {
        if (plugin)
            plugin->Dispatch(effEditClose);
        plugin.reset();
    }
    void OpenSettled() {
        editor = OpenEditor(*plugin);
        ASSERT_NE(editor, 0u);
        Settle(*plugin);
        scale = Scale(*plugin);
        ASSERT_GT(scale, 0.0f);
    }

    std::unique_ptr<y5::VstPlugin> plugin;
    Window editor = 0;
    float scale = 0.0f;
};

} // namespace y5test
