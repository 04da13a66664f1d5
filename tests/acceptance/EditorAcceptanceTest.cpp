// The editor as a host sees it, on a real (virtual) display: a child window at the scaled size,
// painted from the idle calls, following the host's state and the pointer, and gone after close.
#include "tests/acceptance/EditorFixture.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace {

using y5test::EditorFixture;
using y5test::Pixels;

// Where the upper bar marks the current mode (SynthMode 0..3), in layout pixels: a bar in the
// mode's accent under the mode's name.
int ModeMarkX(uint32_t mode) {
    return 1728 + 240 * static_cast<int>(mode) + 112;
}
constexpr int kModeMarkY = 149;

// The dominant channel of a pixel: 0 red, 1 green, 2 blue.
int Dominant(uint32_t rgb) {
    const unsigned r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    return r >= g && r >= b ? 0 : g >= b ? 1 : 2;
}

// Whether the upper bar of a grab marks the mode, in its accent: Combi red, Multi green, Program
// blue (the Global mark is amber, red and green both high).
bool MarksMode(const Pixels& pixels, float scale, uint32_t mode) {
    const uint32_t rgb = pixels.At(static_cast<int>(static_cast<float>(ModeMarkX(mode)) * scale),
                                   static_cast<int>(static_cast<float>(kModeMarkY) * scale));
    const unsigned brightest = std::max({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF});
    const int expected[] = {0, 1, 2, 0};
    return brightest > 150 && Dominant(rgb) == expected[mode];
}

class EditorAcceptanceTest : public EditorFixture {};

TEST_F(EditorAcceptanceTest, OpensPaintsAndClosesAChildWindow) {
    auto plugin = Load();
    ASSERT_TRUE(plugin);
    ERect rect{};
    ASSERT_TRUE(plugin->GetEditorRect(rect));
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    ASSERT_GT(width, 0);

    for (int round = 0; round < 2; ++round) { // a second open after close works the same
        const Window editor = OpenEditor(*plugin);
        ASSERT_NE(editor, 0u);
        XWindowAttributes attributes{};
        ASSERT_TRUE(XGetWindowAttributes(display, editor, &attributes));
        EXPECT_EQ(attributes.width, width);
        EXPECT_EQ(attributes.height, height);
        EXPECT_EQ(attributes.map_state, IsViewable);

        Settle(*plugin); // past the timer's first fire
        const Pixels pixels = Grab(editor);
        // The layers cover the window: the upper bar's product name, the band, the lower bar.
        EXPECT_GT(pixels.CountBright(0, 0, width, height / 5), 0);
        EXPECT_TRUE(MarksMode(pixels, Scale(*plugin), 0)); // Combi at start
        plugin->Dispatch(effEditClose);
        EXPECT_TRUE(Children(host->window()).empty());
        plugin->Dispatch(effEditIdle); // closed: harmless
    }
}

// Stored indexes in range give their scale; out of range (7, or negative read as unsigned) the
// default 0.35. The size is the same before and after the editor opens.
TEST_F(EditorAcceptanceTest, ReportsTheScaledSizeOfTheStoredIndexBeforeAndAfterOpen) {
    const y5test::LayoutSize layout = y5test::EditorLayoutSize();
    ASSERT_GT(layout.width, 0);
    const struct {
        int stored;
        float scale;
    } cases[] = {{0, 0.25f}, {2, 0.35f}, {5, 0.50f}, {7, 0.35f}, {-1, 0.35f}};
    for (const auto& c : cases) {
        StorePreferences("ViewScalingIndex=" + std::to_string(c.stored) + "\n");
        auto plugin = Load();
        ASSERT_TRUE(plugin);
        const auto expectedWidth = static_cast<VstInt16>(static_cast<float>(layout.width) * c.scale);
        const auto expectedHeight = static_cast<VstInt16>(static_cast<float>(layout.height) * c.scale);
        ERect before{}, after{};
        ASSERT_TRUE(plugin->GetEditorRect(before));
        EXPECT_EQ(before.right - before.left, expectedWidth) << c.stored;
        EXPECT_EQ(before.bottom - before.top, expectedHeight) << c.stored;
        const Window editor = OpenEditor(*plugin);
        ASSERT_NE(editor, 0u);
        ASSERT_TRUE(plugin->GetEditorRect(after));
        EXPECT_EQ(after.right, before.right) << c.stored;
        EXPECT_EQ(after.bottom, before.bottom) << c.stored;
        XWindowAttributes attributes{};
        ASSERT_TRUE(XGetWindowAttributes(display, editor, &attributes));
        EXPECT_EQ(attributes.width, expectedWidth) << c.stored;
        EXPECT_EQ(attributes.height, expectedHeight) << c.stored;
        plugin->Dispatch(effEditClose);
    }
}

// The host's audio thread renders a held chord the whole time while its GUI thread opens, idles
// and closes the editor again and again: every cycle sees audio go on, and nothing leaks.
TEST_F(EditorAcceptanceTest, OpensAndClosesTwentyTimesWhileAudioRenders) {
    auto plugin = Load();
    ASSERT_TRUE(plugin);
    plugin->SetSampleRate(48000.0);
    plugin->SetBlockSize(256);
    plugin->Resume();
    const y5::MidiMessage chord[] = {{0, {0x90, 60, 100}}, {0, {0x90, 64, 100}}, {0, {0x90, 67, 100}}};
    plugin->SendMidi(chord, 3);

    std::atomic<bool> running{true};
    std::atomic<long> blocks{0};
    std::atomic<bool> sounded{false};
    std::thread audio([&] {
        while (running.load()) {
            if (!plugin->Process(256))
                break;
            const float* left = plugin->Output(0);
            for (int i = 0; i < 256; ++i)
                if (std::fabs(left[i]) > 1e-4f)
                    sounded.store(true);
            blocks.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });

    for (int cycle = 0; cycle < 20; ++cycle) {
        const long before = blocks.load();
        ASSERT_NE(OpenEditor(*plugin), 0u) << cycle;
        Idle(*plugin, 3);
        plugin->Dispatch(effEditClose);
        // Rendering went on while the editor opened and closed.
        for (int wait = 0; wait < 200 && blocks.load() <= before; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GT(blocks.load(), before) << cycle;
    }
    running = false;
    audio.join();
    EXPECT_TRUE(sounded.load());
    EXPECT_TRUE(Children(host->window()).empty());
}

// A mode the host sets through a restored chunk shows in the open editor within two idle passes;
// another instance's editor in the same process keeps what it shows.
TEST_F(EditorAcceptanceTest, ShowsAModeSetFromOutsideWithinTwoIdlePassesAndOnlyInItsOwnEditor) {
    auto first = Load();
    auto second = Load();
    ASSERT_TRUE(first && second);
    const Window firstEditor = OpenEditor(*first);
    const Window secondEditor = OpenEditor(*second, MakeHostWindow(200, 100));
    ASSERT_NE(firstEditor, 0u);
    ASSERT_NE(secondEditor, 0u);
    Settle(*first);
    Settle(*second);
    const float scale = Scale(*first);
    const Pixels secondBefore = Grab(secondEditor);
    ASSERT_TRUE(MarksMode(Grab(firstEditor), scale, 0));
    ASSERT_TRUE(MarksMode(secondBefore, scale, 0));

    ASSERT_EQ(SetModeByChunk(*first, 2), 1); // Program
    Idle(*first, 2);
    const Pixels program = Grab(firstEditor);
    EXPECT_TRUE(MarksMode(program, scale, 2));
    EXPECT_FALSE(MarksMode(program, scale, 0));

    // The Global page covers the band where the track strips were.
    ASSERT_EQ(SetModeByChunk(*first, 3), 1);
    Idle(*first, 2);
    const Pixels global = Grab(firstEditor);
    EXPECT_FALSE(MarksMode(global, scale, 2));
    EXPECT_NE(global, program);

    Idle(*second, 2);
    EXPECT_EQ(Grab(secondEditor), secondBefore);
    first->Dispatch(effEditClose);
    second->Dispatch(effEditClose);
}

// The master volume tip: hovering over the volume bar shows the two lines at (344, 20) while tool
// tips are on, nothing anywhere while they are off; it goes once the pointer leaves the bar.
TEST_F(EditorAcceptanceTest, ValueTipFollowsThePointerAndTheToolTipSetting) {
    // The tip's box in layout pixels: label over value, each line 28 pixels or so.
    constexpr int kTipLeft = 346, kTipRight = 520, kLine1Top = 22, kLine2Top = 52, kTipBottom = 82;
    for (const bool tipsOn : {true, false}) {
        StorePreferences(std::string("ViewScalingIndex=5\nToolTipOnOff=") + (tipsOn ? "1" : "0") + "\n");
        auto plugin = Load();
        ASSERT_TRUE(plugin);
        const Window editor = OpenEditor(*plugin);
        ASSERT_NE(editor, 0u);
        const float scale = Scale(*plugin);
        ASSERT_FLOAT_EQ(std::round(scale * 100.0f), 50.0f);
        MovePointer(editor, scale, 1000, 250); // the upper bar's background
        Settle(*plugin);
        const Pixels before = Grab(editor);
        auto bright = [&](const Pixels& p, int top, int bottom) {
            return p.CountBright(static_cast<int>(kTipLeft * scale), static_cast<int>(top * scale),
                                 static_cast<int>(kTipRight * scale), static_cast<int>(bottom * scale));
        };
        EXPECT_EQ(bright(before, kLine1Top, kTipBottom), 0);

        MovePointer(editor, scale, 336 + 112, 136 + 22); // the middle of the volume bar
        Idle(*plugin, 2);
        const Pixels hovered = Grab(editor);
        if (tipsOn) {
            EXPECT_GT(bright(hovered, kLine1Top, kLine2Top), 20) << "no first line";
            EXPECT_GT(bright(hovered, kLine2Top, kTipBottom), 5) << "no second line";
        } else {
            EXPECT_EQ(hovered, before);
        }

        MovePointer(editor, scale, 1000, 250);
        Idle(*plugin, 2);
        EXPECT_EQ(Grab(editor), before) << (tipsOn ? "the tip stayed" : "something changed");
        plugin->Dispatch(effEditClose);
    }
}

} // namespace
