// The keyboard through the bundle on a real (virtual) display: a click that gives a control the key
// focus takes the X input focus for the editor's window, and keys sent as a keyboard sends them (to
// whatever window holds the input focus) reach that control.
#include "tests/acceptance/EditorFixture.h"

#include <X11/keysym.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/AllDataImage.h"

namespace {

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

} // namespace
