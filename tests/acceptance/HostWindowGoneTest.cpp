// A host that destroys its window before it closes the editor (closing a plug-in window or a
// project): our child window is gone with it, and closing the editor and the instance must not
// end the process, whether the host keeps Xlib's default error handler (which calls exit) or
// has one of its own, which then hears of no error of ours.
#include "tests/acceptance/EditorFixture.h"

namespace {

using y5test::EditorFixture;

int gHostHandlerCalls = 0;

int CountingHandler(Display*, XErrorEvent*) {
    ++gHostHandlerCalls;
    return 0;
}

class HostWindowGoneTest : public EditorFixture {
protected:
    void TearDown() override { XSetErrorHandler(nullptr); }
};

TEST_F(HostWindowGoneTest, ClosingAfterTheHostWindowWentLeavesTheProcessRunning) {
    const struct {
        bool ownHandler;    // else Xlib's default one
        bool idleInBetween; // an idle pass between the window's end and effEditClose
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};

    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "own handler " << c.ownHandler << ", idle " << c.idleInBetween);
        XSetErrorHandler(c.ownHandler ? CountingHandler : nullptr);
        gHostHandlerCalls = 0;
        auto plugin = Load();
        ASSERT_TRUE(plugin);
        const Window parent = MakeHostWindow(0, 0);
        ASSERT_NE(OpenEditor(*plugin, parent), 0u);
        Settle(*plugin); // painted, with drops accepted and the timer running

        XDestroyWindow(display, parent);
        XSync(display, False);
        if (c.idleInBetween)
            Idle(*plugin, 3);
        plugin->Dispatch(effEditClose);
        plugin->Close();
        EXPECT_EQ(gHostHandlerCalls, 0);
    }

    // The connection was closed cleanly: a new editor opens and paints as ever.
    XSetErrorHandler(nullptr);
    auto plugin = Load();
    ASSERT_TRUE(plugin);
    ERect rect{};
    ASSERT_TRUE(plugin->GetEditorRect(rect));
    const Window editor = OpenEditor(*plugin, MakeHostWindow(0, 0));
    ASSERT_NE(editor, 0u);
    Settle(*plugin);
    EXPECT_GT(Grab(editor).CountBright(0, 0, rect.right, rect.bottom / 5), 0);
    plugin->Dispatch(effEditClose);
}

} // namespace
