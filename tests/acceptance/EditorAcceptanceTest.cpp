// The editor opened by a host on a real (virtual) display: a child window in the host's window,
// at the editor's scaled size, painted from the idle calls, and gone after close.
#include <chrono>
#include <memory>
#include <cstdint>
#include <thread>
#include <vector>

#include "tests/acceptance/AcceptanceFixture.h"
#include "tests/support/Xvfb.h"

// After the test headers: Xlib's macros (None, Status, ...) clash with them.
#include <X11/Xutil.h>

#include "tests/support/XTestWindow.h"

namespace {

class EditorAcceptanceTest : public y5test::AcceptanceTest {
protected:
    void SetUp() override {
        if (!xvfb.Available())
            GTEST_SKIP() << "Xvfb is not installed";
        xvfb.Use();
        host = std::make_unique<y5test::XTestWindow>(640, 480);
        ASSERT_TRUE(host->Ok());
        display = host->display();
        parent = host->window();
    }

    // The children of the host's window, as the server sees them.
    std::vector<Window> Children() {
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

    static void IdleFor(y5::VstPlugin& plugin, int calls) {
        for (int i = 0; i < calls; ++i) {
            plugin.Dispatch(effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(17));
        }
    }

    y5test::Xvfb xvfb;
    std::unique_ptr<y5test::XTestWindow> host;
    Display* display = nullptr;
    Window parent = 0;
};

TEST_F(EditorAcceptanceTest, OpensPaintsAndClosesAChildWindow) {
    auto plugin = Load();
    ASSERT_TRUE(plugin);
    ERect* rect = nullptr;
    ASSERT_EQ(plugin->Dispatch(effEditGetRect, 0, 0, &rect), 1);
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    ASSERT_GT(width, 0);

    for (int round = 0; round < 2; ++round) { // a second open after close works the same
        ASSERT_EQ(plugin->Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent))), 1);
        const std::vector<Window> children = Children();
        ASSERT_EQ(children.size(), 1u);
        XWindowAttributes attributes{};
        ASSERT_TRUE(XGetWindowAttributes(display, children[0], &attributes));
        EXPECT_EQ(attributes.width, width);
        EXPECT_EQ(attributes.height, height);
        EXPECT_EQ(attributes.map_state, IsViewable);

        IdleFor(*plugin, 20); // past the timer's first fire
        XImage* image = XGetImage(display, children[0], width / 2, height / 2, 1, 1, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        EXPECT_NE(pixel & 0xFFFFFF, 0u) << "the background layer was not drawn";

        plugin->Dispatch(effEditClose);
        EXPECT_TRUE(Children().empty());
        plugin->Dispatch(effEditIdle); // closed: harmless
    }
}

} // namespace
