// The sound browser through the bundle on a real (virtual) display: the combi browser opened with
// the upper bar's browser button, a combi of the first user bank auditioned, cancelled and loaded
// by clicks at screen points, with what sounds and what the chunk holds read through the VST
// interface.
#include "tests/acceptance/EditorFixture.h"

#include <algorithm>
#include <vector>

#include "plugin/SynthMode.h"
#include "tests/support/StandaloneEditor.h"
#include "tests/support/XUser.h"

#include <X11/Xutil.h>

namespace {

using y5test::EditorFixture;
using y5test::OpenEditorFixture;

// Layout pixels of the window: the upper bar's browser button, then points of the combi browser
// (its layer at 564, 344): the Browse-by-card switch, the U01 card switch, the Cancel and OK
// buttons, and the list of 5 lines of 10 items.
constexpr int kBrowserButtonX = 1488 + 112, kBrowserButtonY = 28 + 32;
constexpr int kLayerX = 564, kLayerY = 344;
constexpr int kCardModeX = kLayerX + 196 + 74, kCardModeY = kLayerY + 420 + 26;
constexpr int kU01X = kLayerX + 540 + 24 * 47 + 22, kU01Y = kLayerY + 188 + 22;
constexpr int kCancelX = kLayerX + 1692 + 100, kOkX = kLayerX + 2124 + 100, kButtonY = kLayerY + 1244 + 28;
constexpr int kListX = kLayerX + 104, kListY = kLayerY + 544, kCellWidth = 2384 / 5, kCellHeight = 600 / 10;
constexpr int kUserBank = 22; // U01
constexpr int kProgramTabX = kLayerX + 296 + 120, kProgramTabY = kLayerY + 104 + 32;

class BrowserAcceptanceTest : public OpenEditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        if (IsSkipped())
            return;
        // Without the effect sections what sounds is the voices alone, with no tail to wait for.
        StorePreferences("InsertFxDisable=1\nMasterFxDisable=1\n");
        plugin = Load();
        ASSERT_TRUE(plugin);
        plugin->SetSampleRate(48000.0);
        plugin->SetBlockSize(kBlock);
        plugin->Resume();
        ASSERT_EQ(SetModeByChunk(*plugin, kModeCombi), 1);
        OpenSettled();
    }

    // The energy of a held chord over 200 ms, after which the notes end and fade.
    double Chord() {
        const y5::MidiMessage on[] = {{0, {0x90, 60, 110}}, {0, {0x90, 64, 110}}, {0, {0x90, 67, 110}}};
        const y5::MidiMessage off[] = {{0, {0x80, 60, 0}}, {0, {0x80, 64, 0}}, {0, {0x80, 67, 0}}};
        plugin->SendMidi(on, 3);
        double energy = 0.0;
        for (int b = 0; b < 40; ++b) {
            if (!plugin->Process(kBlock))
                return -1.0;
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < kBlock; ++i)
                    energy += static_cast<double>(plugin->Output(channel)[i]) * plugin->Output(channel)[i];
        }
        plugin->SendMidi(off, 3);
        for (int b = 0; b < 800; ++b) // 4 s
            plugin->Process(kBlock);
        return energy;
    }

    // The chunk's all-data image, inflated.
    std::vector<unsigned char> Image() {
        void* data = nullptr;
        const VstIntPtr size = plugin->Dispatch(effGetChunk, 0, 0, &data);
        std::vector<unsigned char> image(AllDataImage::kSize);
        uLongf length = AllDataImage::kSize - 32;
        const auto* chunk = static_cast<const unsigned char*>(data);
        if (size <= 32 || !chunk ||
            uncompress(image.data() + 32, &length, chunk + 32, static_cast<uLong>(size - 32)) != Z_OK)
            return {};
        std::copy(chunk, chunk + 32, image.begin());
        return image;
    }
    // The whole state set again from an image, stored uncompressed, as a host restoring a project.
    bool SetImage(std::vector<unsigned char> image) {
        FileHeader header = FileHeader::Read(image.data());
        header.Set(FileHeader::kSizeField, AllDataImage::kSize - 8);
        header.Set(FileHeader::kFlags, 0u);
        header.WriteTo(image.data());
        return plugin->Dispatch(effSetChunk, 0, static_cast<VstIntPtr>(image.size()), image.data()) == 1;
    }
    static std::vector<unsigned char> Bytes(const std::vector<unsigned char>& image, size_t offset, size_t size) {
        return image.size() >= offset + size
                   ? std::vector<unsigned char>(image.begin() + offset, image.begin() + offset + size)
                   : std::vector<unsigned char>{};
    }
    std::vector<unsigned char> EditBuffer() {
        return Bytes(Image(), AllDataImage::kCombiEditBuffer.offset, CombiRecord::kSize);
    }

    void ClickAt(int x, int y) {
        Click(editor, scale, x, y);
        Idle(*plugin, 4);
    }
    void ClickItem(int index) {
        ClickAt(kListX + (index / 10) * kCellWidth + kCellWidth / 2,
                kListY + (index % 10) * kCellHeight + kCellHeight / 2);
    }
    // The browser opened on U01 by card.
    void OpenOnFirstUserBank() {
        ClickAt(kBrowserButtonX, kBrowserButtonY);
        ClickAt(kCardModeX, kCardModeY);
        ClickAt(kU01X, kU01Y);
    }

    // A point of a list row in an editor window, in that window's pixels.
    static JelPoint ItemPoint(int index) {
        return {kListX + (index / 10) * kCellWidth + kCellWidth / 2,
                kListY + (index % 10) * kCellHeight + kCellHeight / 2};
    }
    // A right press on a row of an editor's list opens its context menu, whose item `row` a second
    // client chooses; the button goes up once the menu is gone. Idle passes keep this instance's
    // editor going meanwhile (another process's editor runs on its own).
    bool ChooseFromRowMenu(Window window, float windowScale, int index, int row) {
        bool chosen = false;
        {
            y5test::XUser user(
                [&](y5test::XUser& u, Window w) {
                    const JelPoint p = y5test::MenuRowCentre(u, w, row);
                    u.Click(w, p.x, p.y);
                    // A disabled item leaves the menu open: close it, so the test fails rather than waits.
                    chosen = u.WaitUntilGone(w, 1000) || !u.KeyIfShown(w, XK_Escape);
                },
                "_JEL_ITEMS");
            const JelPoint p = ItemPoint(index);
            MovePointer(window, windowScale, p.x, p.y);
            XTestFakeButtonEvent(display, 3, True, CurrentTime);
            XSync(display, False);
            for (int i = 0; i < 300 && !chosen; ++i)
                Idle(*plugin, 1);
        }
        XTestFakeButtonEvent(display, 3, False, CurrentTime);
        XSync(display, False);
        Idle(*plugin, 4);
        return chosen;
    }

    static constexpr int kBlock = 240; // 5 ms at 48 kHz
};

// The edited combi is a silent one and the first user bank's fourth combi the sounding combi the
// instrument started with, so that what plays tells at once which of the two sounds.
TEST_F(BrowserAcceptanceTest, ASelectedCombiSoundsUntilCancelAndOkLoadsAndSelectsIt) {
    constexpr int kItem = 3;
    std::vector<unsigned char> image = Image();
    ASSERT_FALSE(image.empty());
    const size_t edit = AllDataImage::kCombiEditBuffer.offset, slot = AllDataImage::kUserCombis.At(kItem).offset;
    const size_t silentSlot = AllDataImage::kUserCombis.At(kItem + 1).offset;
    ASSERT_GT(Chord(), 0.0) << "the combi the instrument starts with sounds";
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(edit), CombiRecord::kSize,
                image.begin() + static_cast<std::ptrdiff_t>(slot));
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(silentSlot), CombiRecord::kSize,
                image.begin() + static_cast<std::ptrdiff_t>(edit));
    ASSERT_TRUE(SetImage(image));
    Settle(*plugin);
    const std::vector<unsigned char> edited = EditBuffer();
    const std::vector<unsigned char> library = Bytes(Image(), slot, CombiRecord::kSize);
    ASSERT_NE(library, edited);
    ASSERT_EQ(Chord(), 0.0) << "the edited combi is silent";

    OpenOnFirstUserBank();
    ClickItem(kItem);
    EXPECT_GT(Chord(), 0.0) << "the selected combi sounds";
    EXPECT_EQ(EditBuffer(), edited) << "the audition leaves the edit buffer";

    ClickAt(kCancelX, kButtonY);
    EXPECT_EQ(Chord(), 0.0) << "Cancel brings the edited combi back";
    EXPECT_EQ(EditBuffer(), edited);

    OpenOnFirstUserBank();
    ClickItem(kItem);
    ClickAt(kOkX, kButtonY);
    const std::vector<unsigned char> after = Image();
    EXPECT_EQ(Bytes(after, edit, CombiRecord::kSize), library);
    EXPECT_EQ(after[AllDataImage::kCombiView.offset + ModeViewState::Combi::kBank.offset], kUserBank);
    EXPECT_EQ(after[AllDataImage::kCombiView.offset + ModeViewState::Combi::kIndex.offset], kItem);
    EXPECT_GT(Chord(), 0.0);
}

// A program copied in the standalone host's editor (another process, owning the X clipboard) and
// pasted in this instance's browser lands as the same record as one copied and pasted here.
TEST_F(BrowserAcceptanceTest, AProgramCopiedInAnotherProcessPastesAsTheSameRecord) {
    constexpr int kFactoryItem = 3, kFromOther = 6, kFromHere = 5;
    const y5test::StandaloneEditor other(Y5_HOST_EXE, y5test::kBundle);
    ASSERT_TRUE(other.Started());
    const Window theirs = y5test::FindStandaloneEditor(display);
    ASSERT_NE(theirs, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // its editor at its size, idling
    XWindowAttributes a{}, ours{};
    XGetWindowAttributes(display, theirs, &a);
    XGetWindowAttributes(display, editor, &ours);
    ASSERT_GT(ours.width, 0);
    const float theirScale = scale * static_cast<float>(a.width) / static_cast<float>(ours.width);
    auto clickTheirs = [&](int x, int y) {
        Click(theirs, theirScale, x, y);
        // Its own idle passes take it and show the next screen; a loaded machine runs that other
        // sanitised process slowly, and a click that comes before its screen changed lands on the
        // old one (a Copy from the combi list would leave no program to paste here).
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    };
    // There: the program list of the first card, and Copy on a factory program.
    clickTheirs(kBrowserButtonX, kBrowserButtonY);
    clickTheirs(kProgramTabX, kProgramTabY);
    clickTheirs(kCardModeX, kCardModeY);
    ASSERT_TRUE(ChooseFromRowMenu(theirs, theirScale, kFactoryItem, 0)) << "their Copy";
    // The copy is theirs once they hold the clipboard (this process holds nothing yet).
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    for (int i = 0; i < 1000 && XGetSelectionOwner(display, clipboard) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(XGetSelectionOwner(display, clipboard), 0u) << "their Copy took the clipboard";
    Window top = 0, r = 0, *c = nullptr;
    unsigned int n = 0;
    XQueryTree(display, theirs, &r, &top, &c, &n);
    if (c)
        XFree(c);
    XLowerWindow(display, top); // the host's top-level, under this test's window
    XSync(display, False);

    // Here: Paste on a U01 row from the other process's clipboard, then Copy and Paste here.
    ClickAt(kBrowserButtonX, kBrowserButtonY);
    ClickAt(kProgramTabX, kProgramTabY);
    ClickAt(kCardModeX, kCardModeY);
    ClickAt(kU01X, kU01Y);
    const std::vector<unsigned char> before = Image();
    // Paste is offered once the other process has answered the clipboard's question, which a
    // loaded machine may delay past the wait of the first menu.
    ASSERT_TRUE(ChooseFromRowMenu(editor, scale, kFromOther, 1) || ChooseFromRowMenu(editor, scale, kFromOther, 1))
        << "our Paste";
    const std::vector<unsigned char> pasted = Image();
    const auto slot = [](int index) { return AllDataImage::kUserPrograms.At(static_cast<size_t>(index)).offset; };
    EXPECT_NE(Bytes(pasted, slot(kFromOther), ProgramRecord::kSize),
              Bytes(before, slot(kFromOther), ProgramRecord::kSize))
        << "the other process's program arrived";

    ClickAt(kLayerX + 540 + 22, kLayerY + 188 + 22); // card Y01
    ASSERT_TRUE(ChooseFromRowMenu(editor, scale, kFactoryItem, 0)) << "our Copy";
    ClickAt(kU01X, kU01Y);
    ASSERT_TRUE(ChooseFromRowMenu(editor, scale, kFromHere, 1)) << "our Paste";
    const std::vector<unsigned char> after = Image();
    EXPECT_EQ(Bytes(after, slot(kFromOther), ProgramRecord::kSize),
              Bytes(after, slot(kFromHere), ProgramRecord::kSize));
}

} // namespace
