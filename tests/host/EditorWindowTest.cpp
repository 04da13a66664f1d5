// The editor window on a private X server (Xvfb), in-process and through y5host edit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "host/EditorWindow.h"
#include "host/VstHost.h"
#include "tests/host/TestInstrumentProbe.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names in the headers above.
#include <X11/Xlib.h>

// Opens the test plug-in's editor in a host window on a real X server. The suite starts one
// server, and its tests share that process and the DISPLAY variable pointing at it. The in-process
// tests load the plug-in, let RunEditor block until its time is up or the window is closed, and
// then read the plug-in's own counters through a vendor opcode. The last test runs the edit
// command through the shell, with and without DISPLAY.
extern char** environ;

namespace {

// Starts Xvfb on a free display, which it reports through a pipe, and points DISPLAY at it.
class EditorWindow : public testing::Test {
protected:
    static void SetUpTestSuite() {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The server inherits the write end under the same number, since pipe() leaves its
        // descriptors open across a spawn.
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",    "-displayfd", fd.c_str(),   "-nolisten", "tcp",
                              "-screen", "0",          "800x600x24", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Must follow the spawn. With this copy closed the server holds the only write end, so if
        // it dies the read below sees the end of the pipe at once and does not sit out the
        // timeout.
        close(fds[1]);
        ASSERT_EQ(spawned, 0) << "Xvfb is needed for the editor tests";

        std::string display;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        // Collects the digits up to the newline, so "99\n" gives "99" and later ":99". The 20
        // seconds apply to each byte; a timeout or a closed pipe ends the loop too, and an empty
        // result then fails the setup.
        while (poll(&ready, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            display += c;
        close(fds[0]);
        ASSERT_FALSE(display.empty()) << "Xvfb reported no display";
        setenv("DISPLAY", (":" + display).c_str(), 1);
    }

    static void TearDownTestSuite() {
        // The check matters: kill() with process 0 would signal the test's own process group.
        // Waiting afterwards reaps the server.
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
            server_ = 0;
        }
    }

    // A failed load is recorded here but returns null, so callers assert the result before they
    // use it.
    static std::unique_ptr<y5::VstPlugin> OpenInstrument() {
        std::string error;
        auto plugin = y5::VstPlugin::Load(Y5_TEST_BUNDLE, {}, error);
        EXPECT_TRUE(plugin) << error;
        if (plugin)
            plugin->Open();
        return plugin;
    }

    // The plug-in fills the struct through the pointer. It has to be loaded still, so tests ask
    // after RunEditor and before they let go of it.
    static TestInstrumentProbe Probe(y5::VstPlugin& plugin) {
        TestInstrumentProbe probe{};
        plugin.Dispatch(effVendorSpecific, kTestProbeOpcode, 0, &probe);
        return probe;
    }

    static pid_t server_;
};

pid_t EditorWindow::server_ = 0;

TEST_F(EditorWindow, OpensInAWindowOfTheEditorsSizeAndIdlesUntilTheTimeIsUp) {
    auto plugin = OpenInstrument();
    ASSERT_TRUE(plugin);
    y5::EditorRunReport report;
    std::string error;
    ASSERT_TRUE(y5::RunEditor(*plugin, {0.3}, &report, error)) << error;

    TestInstrumentProbe probe = Probe(*plugin);
    EXPECT_NE(report.window, 0u);
    EXPECT_EQ(probe.editorParent, report.window);
    // The editor asked for a new size while opening; the window follows it, and the rectangle
    // is asked again once the editor is open.
    EXPECT_EQ(probe.sizeWindowAccepted, 1);
    EXPECT_EQ(report.width, kTestEditorOpenWidth);
    EXPECT_EQ(report.height, kTestEditorOpenHeight);
    EXPECT_GE(probe.editorRectAsksWhileOpen, 1);
    // 60 Hz for 0.3 s, with slack for a loaded machine.
    EXPECT_GE(report.idleCalls, 5);
    // 60 * 0.3 makes 18 calls on an idle machine.
    EXPECT_LE(report.idleCalls, 20);
    // The plug-in counts its idles itself, which shows that the calls the host reports did arrive.
    EXPECT_EQ(probe.editorIdles, report.idleCalls);
    EXPECT_EQ(probe.editorCloses, 1);
}

// Finds the host's top-level window by its title and asks it to close, as a window manager does.
void CloseHostWindowWhenItAppears(const char* title) {
    // This runs on a second thread while the editor is open, so it uses a connection of its own.
    // The window may not exist yet: the search repeats up to 500 times with 10 ms pauses, at least
    // five seconds in all.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    for (int attempt = 0; attempt < 500; ++attempt) {
        Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        // Looking at the root's direct children is enough, because no window manager runs on this
        // server to wrap the window in a frame.
        if (XQueryTree(display, root, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                char* name = nullptr;
                if (XFetchName(display, children[i], &name) && name) {
                    if (std::string(name) == title)
                        found = children[i];
                    XFree(name);
                }
            }
            XFree(children);
        }
        if (found) {
            XEvent event{};
            // The standard close request: a WM_PROTOCOLS message with WM_DELETE_WINDOW as its
            // first value. It only asks, so the host has to close the window itself.
            event.xclient.type = ClientMessage;
            event.xclient.window = found;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(deleteWindow);
            XSendEvent(display, found, False, NoEventMask, &event);
            XFlush(display);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XCloseDisplay(display);
}

TEST_F(EditorWindow, ClosesWhenTheUserClosesTheWindow) {
    auto plugin = OpenInstrument();
    ASSERT_TRUE(plugin);
    // Started first because RunEditor blocks this thread until the window closes.
    std::thread user(CloseHostWindowWhenItAppears, "Y5Host - TestInstrument");
    auto start = std::chrono::steady_clock::now();
    std::string error;
    bool ran = y5::RunEditor(*plugin, {30.0}, nullptr, error);
    // Joined before the assertion: a fatal failure returns from the test, and destroying a thread
    // that is still joinable ends the whole program.
    user.join();
    ASSERT_TRUE(ran) << error;
    // Far below the 30 seconds allowed, so it was the close request that ended the run and not the
    // time limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(Probe(*plugin).editorCloses, 1);
}

TEST_F(EditorWindow, EditCommandRunsForTheGivenTimeAndNeedsADisplay) {
    std::string host = std::string("'") + Y5_HOST_EXE + "' edit '" + Y5_TEST_BUNDLE + "' --seconds 0.2";
    EXPECT_EQ(std::system((host + " >/dev/null 2>&1").c_str()), 0);
    // Removes DISPLAY for this one command only; the test process keeps it. The host is expected
    // to exit with 1, while a crash would show as -1.
    int status = std::system(("env -u DISPLAY " + host + " >/dev/null 2>&1").c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
}

} // namespace
