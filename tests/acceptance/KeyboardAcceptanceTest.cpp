// The keyboard through the bundle on a real (virtual) display: a click that gives a control the key
// focus takes the X input focus for the editor's window, and keys sent as a keyboard sends them (to
// whatever window holds the input focus) reach that control.
#include "tests/acceptance/EditorFixture.h"

#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/AllDataImage.h"
#include "records/CombiRecord.h"
#include "records/GlobalRecord.h"
#include "tests/support/StandaloneEditor.h"

namespace {

// A window manager on the test's display, as a user's desktop has one: openbox, started on the
// display of the environment and stopped with the object. Running() is false when openbox is not
// installed or did not take the screen within five seconds.
class Openbox {
public:
    explicit Openbox(Display* display) : display_(display) {
        if (access("/usr/bin/openbox", X_OK) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            execl("/usr/bin/openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
        for (int i = 0; i < 100 && pid_ > 0 && !running_; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, left = 0;
            unsigned char* data = nullptr;
            running_ = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, AnyPropertyType,
                                          &type, &format, &count, &left, &data) == Success &&
                       count == 1;
            if (data)
                XFree(data);
        }
    }
    ~Openbox() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;

    bool Running() const { return running_; }

private:
    Display* display_;
    pid_t pid_ = -1;
    bool running_ = false;
};

using y5test::EditorFixture;
using y5test::LayoutPoint;

// Layout pixels of the controls typed into: where a press reaches the meter (a knob's ring) and
// where a double click starts text entry.
struct EntryPoints {
    LayoutPoint meter, number;
};
constexpr EntryPoints kMasterVolume{{336 + 12 + 60, 136 + 22}, {336 + 156 + 30, 136 + 4 + 18}};
// Track 1's level bar in the band of Multi mode (the band under the 308-pixel upper bar).
constexpr EntryPoints kTrackLevel{{84 + 476 + 12 + 60, 308 + 116 + 24 + 60 + 8},
                                  {84 + 476 + 148 + 34, 308 + 116 + 24 + 30}};
// Oscillator 1's level knob on the oscillator page of Program mode, right of the band: the top of
// its ring and its number.
constexpr int kOscPageTab = 4;
EntryPoints OscillatorLevel() {
    const int x = y5test::BundleBitmapSize(y5test::kBundle, "LayerBackLeft").width + 364, y = 308 + 380 + 124;
    return {{x + 70, y + 16}, {x + 72, y + 68}};
}

// The upper bar's number-and-name field, the Global mode switch, and on the Global page (under the
// upper bar) the key-focus switch and the master tune field.
constexpr LayoutPoint kNameField{608 + 400, 152 + 36};
constexpr LayoutPoint kGlobalMode{2448 + 112, 28 + 32}, kCombiMode{1728 + 112, 28 + 32};
constexpr LayoutPoint kKeyFocusSwitch{2492 + 90, 308 + 892 + 24};
constexpr LayoutPoint kMasterTuneField{1320 + 90, 308 + 284 + 24};
// Where the master volume's tip shows: its box from (344, 20), about 13 characters by two lines.
constexpr int kTipLeft = 344, kTipTop = 20, kTipRight = 344 + 400, kTipBottom = 20 + 110;

class KeyboardAcceptanceTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        if (IsSkipped())
            return;
        plugin = Load();
        ASSERT_TRUE(plugin);
    }
    void TearDown() override {
        if (plugin)
            plugin->Dispatch(effEditClose);
        plugin.reset();
    }

    // The editor opened in a mode, settled, with the host's window holding the input focus as a
    // host's does once the user works in it.
    void Open(uint32_t mode) {
        ASSERT_EQ(SetModeByChunk(*plugin, mode), 1);
        editor = OpenEditor(*plugin);
        ASSERT_NE(editor, 0u);
        Settle(*plugin);
        scale = Scale(*plugin);
        ASSERT_GT(scale, 0.0f);
        XSetInputFocus(display, host->window(), RevertToParent, CurrentTime);
        XSync(display, False);
    }

    Window FocusHolder() {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        return focus;
    }
    int Level(int parameter) {
        return static_cast<int>(std::lround(plugin->Effect()->getParameter(plugin->Effect(), parameter) * 99.0f));
    }
    // The bytes of a field of the chunk's all-data image.
    std::string Bytes(size_t offset, size_t size) {
        const std::vector<unsigned char> image = y5test::ChunkImage(*plugin);
        return image.size() >= offset + size ? std::string(image.begin() + offset, image.begin() + offset + size)
                                             : std::string();
    }
    // A tip's part of a grab of the editor.
    std::vector<uint32_t> TipArea() {
        const y5test::Pixels pixels = Grab(editor);
        std::vector<uint32_t> area;
        for (int y = static_cast<int>(kTipTop * scale); y < static_cast<int>(kTipBottom * scale); ++y)
            for (int x = static_cast<int>(kTipLeft * scale); x < static_cast<int>(kTipRight * scale); ++x)
                area.push_back(pixels.At(x, y));
        return area;
    }

    // Pixels of two grabs of an area that differ by more than the rounding of a partial redraw.
    static int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int changed = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>(a[i] >> shift & 0xFF) - static_cast<int>(b[i] >> shift & 0xFF)) > 24) {
                    ++changed;
                    break;
                }
        return changed;
    }

    // Idle passes until what another client does (a window manager) has come about, at most 5 s.
    template <typename Condition> bool IdleUntil(Condition condition) {
        for (int pass = 0; pass < 300 && !condition(); ++pass)
            Idle(*plugin, 1);
        return condition();
    }

    void ClickAt(LayoutPoint p) {
        Click(editor, scale, p.x, p.y);
        Idle(*plugin, 3);
    }
    void DoubleClickAt(LayoutPoint p) {
        Click(editor, scale, p.x, p.y);
        Click(editor, scale, p.x, p.y);
        Idle(*plugin, 3);
    }
    void Keys(const std::vector<KeySym>& keys) {
        for (KeySym key : keys)
            PressKey(key);
        Idle(*plugin, 3);
    }

    std::unique_ptr<y5::VstPlugin> plugin;
    Window editor = 0;
    float scale = 0.0f;
};

// A click on a value bar's meter or a knob takes the keyboard: five Down keys step the value down
// by five. A double click on the number, "42" and Return set 42; "17" and Escape change nothing.
TEST_F(KeyboardAcceptanceTest, ArrowsAndTypedEntryReachTheClickedControl) {
    const struct {
        const char* name;
        uint32_t mode;
        int pageTab; // -1: the mode's first page
        EntryPoints at;
        std::function<int()> value;
    } cases[] = {
        {"master volume", 0, -1, kMasterVolume, [this] { return Level(0); }},
        {"track 1 level", 1, -1, kTrackLevel, [this] { return Level(1); }},
        {"oscillator 1 level", 2, kOscPageTab, OscillatorLevel(),
         [this] {
             const std::vector<unsigned char> image = y5test::ChunkImage(*plugin);
             const size_t at = AllDataImage::kProgramModeBuffer.offset + ProgramModeRecord::kProgram.offset +
                               ProgramRecord::kOscs.At(0).offset + y5::OscParamBlock::kLevel.offset;
             return image.size() > at ? static_cast<int>(image[at]) : -1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.mode);
        if (c.pageTab >= 0) {
            const LayoutPoint tab = y5test::PageTabPoints(y5test::kBundle)[static_cast<size_t>(c.pageTab)];
            ClickAt(tab);
            Idle(*plugin, 6);
        }
        ClickAt(c.at.meter);
        EXPECT_EQ(FocusHolder(), editor) << "the editor's window takes the input focus";
        const int clicked = c.value();
        ASSERT_GE(clicked, 5);
        Keys({XK_Down, XK_Down, XK_Down, XK_Down, XK_Down});
        EXPECT_EQ(c.value(), clicked - 5);

        DoubleClickAt(c.at.number);
        Keys({XK_4, XK_2, XK_Return});
        EXPECT_EQ(c.value(), 42);
        DoubleClickAt(c.at.number);
        Keys({XK_1, XK_7, XK_Escape});
        EXPECT_EQ(c.value(), 42);
        plugin->Dispatch(effEditClose);
    }
}

// With the key-focus setting switched off on the Global page, a click gives no control the
// keyboard: the X input focus stays with the host and the arrows change nothing.
TEST_F(KeyboardAcceptanceTest, WithTheKeyFocusSettingOffTheHostKeepsTheKeyboard) {
    Open(0);
    ClickAt(kGlobalMode);
    ClickAt(kKeyFocusSwitch);
    EXPECT_EQ(Bytes(AllDataImage::kGlobals.offset + GlobalRecord::kKeyFocus.offset, 1), std::string(1, '\0'));
    ClickAt(kCombiMode);
    Idle(*plugin, 6);
    XSetInputFocus(display, host->window(), RevertToParent, CurrentTime);
    for (const LayoutPoint& p : {kMasterVolume.meter, kNameField}) {
        ClickAt(p);
        EXPECT_EQ(FocusHolder(), host->window()) << p.x;
    }
    const int clicked = Level(0);
    ClickAt(kMasterVolume.meter);
    Keys({XK_Down, XK_Down, XK_Down});
    EXPECT_EQ(Level(0), clicked);
}

// A double click on the upper bar's name field, a name and Return rename the edited combi; the
// Global page's master tune field takes a typed frequency.
TEST_F(KeyboardAcceptanceTest, TheNameFieldAndTheMasterTuneFieldTakeTypedTexts) {
    Open(0);
    DoubleClickAt(kNameField);
    EXPECT_EQ(FocusHolder(), editor);
    Keys({XK_p, XK_a, XK_d, XK_space, XK_7, XK_Return});
    const size_t name = AllDataImage::kCombiEditBuffer.offset + CombiRecord::kName.offset;
    EXPECT_EQ(Bytes(name, 6), std::string("pad 7\0", 6));

    ClickAt(kGlobalMode);
    DoubleClickAt(kMasterTuneField);
    Keys({XK_4, XK_6, XK_0, XK_period, XK_0, XK_0, XK_4, XK_Return});
    const std::string tune = Bytes(AllDataImage::kGlobals.offset + GlobalRecord::kMasterTune.offset, 2);
    ASSERT_EQ(tune.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(tune[0]) | static_cast<unsigned char>(tune[1]) << 8, 46000);
}

// With tool tips on, the master volume's tip shows while the pointer is over its bar and is gone
// two idle passes after the pointer left the editor's window straight from the bar.
TEST_F(KeyboardAcceptanceTest, TheValueTipGoesWhenThePointerLeavesTheWindow) {
    Open(0);
    MovePointer(editor, scale, kMasterVolume.meter.x - 40, kMasterVolume.meter.y + 60);
    Idle(*plugin, 3);
    const std::vector<uint32_t> without = TipArea();
    MovePointer(editor, scale, kMasterVolume.meter.x, kMasterVolume.meter.y);
    Idle(*plugin, 3);
    EXPECT_GT(Changed(TipArea(), without), 500) << "the tip shows";
    XTestFakeMotionEvent(display, DefaultScreen(display), kHostWidth + 100, kHostHeight + 100, CurrentTime);
    XSync(display, False);
    Idle(*plugin, 2);
    EXPECT_EQ(Changed(TipArea(), without), 0) << "the tip is gone";
}

// Under a window manager: a click on the master volume gives it the keyboard although the manager
// focuses the host's window on that click; a click into another of the host's windows takes the
// keyboard there, and the arrows no longer reach the editor.
TEST_F(KeyboardAcceptanceTest, UnderAWindowManagerTheKeyboardFollowsTheClicks) {
    Openbox openbox(display);
    if (!openbox.Running())
        GTEST_SKIP() << "openbox is not installed or did not start";
    // Right of the editor's window, where the user asked for it.
    const Window other =
        XCreateSimpleWindow(display, DefaultRootWindow(display), kHostWidth + 60, 100, 200, 200, 0, 0, 0);
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = kHostWidth + 60;
    hints.y = 100;
    hints.width = hints.height = 200;
    XSetWMNormalHints(display, other, &hints);
    XMapWindow(display, other);
    XSync(display, False);
    Open(0);

    ClickAt(kMasterVolume.meter);
    // The manager takes the press first, focuses the host's window and lets the press go on.
    ASSERT_TRUE(IdleUntil([&] { return FocusHolder() == editor; }));
    const int clicked = Level(0);
    Keys({XK_Down, XK_Down, XK_Down, XK_Down, XK_Down});
    EXPECT_EQ(Level(0), clicked - 5);
    DoubleClickAt(kMasterVolume.number);
    ASSERT_TRUE(IdleUntil([&] { return FocusHolder() == editor; }));
    Keys({XK_4, XK_2, XK_Return});
    EXPECT_EQ(Level(0), 42);

    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, other, DefaultRootWindow(display), 100, 100, &x, &y, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    ASSERT_TRUE(IdleUntil([&] { return FocusHolder() == other; }));
    Idle(*plugin, 3);
    Keys({XK_Down, XK_Down});
    EXPECT_EQ(Level(0), 42);
}

// In the standalone host's editor, without a window manager: a click on the master volume takes
// the input focus from the host's window, and the arrows that follow move the bar; a click into
// the host's window takes it back.
TEST_F(KeyboardAcceptanceTest, TheStandaloneHostsEditorTakesTheKeyboardOnAClick) {
    const y5test::StandaloneEditor standalone(Y5_HOST_EXE, y5test::kBundle);
    ASSERT_TRUE(standalone.Started());
    const Window theirs = y5test::FindStandaloneEditor(display);
    ASSERT_NE(theirs, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // its editor at its size, idling
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, theirs, &attributes);
    const float theirScale =
        static_cast<float>(attributes.width) / static_cast<float>(y5test::EditorLayoutSize().width);
    Window root = 0, top = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, theirs, &root, &top, &children, &count);
    if (children)
        XFree(children);
    XSetInputFocus(display, top, RevertToParent, CurrentTime);
    // Their idle passes take the events: a loaded machine runs that sanitised process slowly, so
    // what it does is waited for (at most 10 s), and what it must not do is given a second.
    const auto eventually = [](auto condition) {
        for (int i = 0; i < 200 && !condition(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return condition();
    };
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1000)); };

    Click(theirs, theirScale, kMasterVolume.meter.x, kMasterVolume.meter.y);
    // The keys go where the input focus is when the server takes them.
    ASSERT_TRUE(eventually([&] { return FocusHolder() == theirs; }));
    settle(); // the bar drawn at the clicked value
    const auto bar = [&] {
        const y5test::Pixels pixels = Grab(theirs);
        std::vector<uint32_t> area;
        for (int y = static_cast<int>(136 * theirScale); y < static_cast<int>(180 * theirScale); ++y)
            for (int x = static_cast<int>(336 * theirScale); x < static_cast<int>(560 * theirScale); ++x)
                area.push_back(pixels.At(x, y));
        return area;
    };
    const std::vector<uint32_t> clicked = bar();
    for (int i = 0; i < 10; ++i)
        PressKey(XK_Down);
    EXPECT_TRUE(eventually([&] { return Changed(bar(), clicked) > 20; })) << "ten steps down show on the bar";

    // The host's window made wider than the editor: a click beside the editor gives the keyboard
    // back to the host, and the arrows no longer reach the bar.
    XResizeWindow(display, top, static_cast<unsigned>(attributes.width + 100),
                  static_cast<unsigned>(attributes.height));
    XSync(display, False);
    settle();
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, top, DefaultRootWindow(display), attributes.width + 50, attributes.height / 2, &x,
                          &y, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    ASSERT_TRUE(eventually([&] { return FocusHolder() == top; }));
    settle();
    const std::vector<uint32_t> left = bar();
    for (int i = 0; i < 10; ++i)
        PressKey(XK_Up);
    settle();
    EXPECT_EQ(Changed(bar(), left), 0);
}

} // namespace
