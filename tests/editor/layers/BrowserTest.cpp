// The sound browser over a real, sounding host object: what it lists and in which order, the
// category switches and their Shift rules, the auditions and what Cancel and OK leave in the edit
// buffer and the engine, the info fields, the state kept between two openings, and the list and
// its scroll bar in step. Gestures go through the framework's mouse entry points at window points.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "editor/kit/QRVCtrlScrollBar.h"
#include "editor/kit/Y5CtrlList.h"
#include "editor/layers/Y5BrowseLayer.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/OffscreenContext.h"
#include "framework/PlatformView.h"
#include "framework/Window.h"
#include "params/BrowserState.h"
#include "plugin/SynthMode.h"
#include "records/BankTable.h"
#include "tests/editor/layers/LayerFixture.h"
#include "tests/framework/FakeView.h"
#include "tests/plugin/SoundingHost.h"

namespace {

using y5test::Channels;
using y5test::FakeView;
using y5test::SoundingHost;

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

class BrowserTest : public ::testing::Test {
protected:
    y5test::SharedBitmaps bitmaps;
    SoundingHost sounding;
    CY5Host& host = *sounding.host;
    FakeView view{3152, 1880};
    CJelWindow window;
    CY5LayerManager manager;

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

TEST_F(BrowserTest, EmptyFiltersListEveryItemOfTheKindInBankOrder) {
    Open(0);
    EXPECT_EQ(Browser().GetBrowseMode(), kBrowseSearchMode);
    EXPECT_EQ(Listed(), Expected(false, 0, 0));

    ClickControl(kGroupSwitch, CY5BrowseLayer::kProgramTab);
    EXPECT_EQ(Browser().GetDataKind(), kBrowseProgram);
    const auto programs = Listed();
    EXPECT_EQ(programs, Expected(true, 0, 0));
    EXPECT_EQ(programs.size(), 1950u);
    EXPECT_EQ(programs.front().first, 21); // N01 first
}

// One category filters, two intersect; the found bits are the union of what was listed.
TEST_F(BrowserTest, CategoryFiltersKeepItemsThatCarryEverySelectedBit) {
    Open(1);
    const struct {
        uint32_t instrument, character;
    } cases[] = {{1u << 0, 0}, {1u << 0 | 1u << 4, 0}, {1u << 9, 0}, {0, 1u << 8}, {1u << 0, 1u << 1}};
    for (const auto& c : cases) {
        Browser().SetInstrumentFilter(c.instrument, true);
        Browser().SetCharacterFilter(c.character, true);
        Idle();
        const auto expected = Expected(true, c.instrument, c.character);
        EXPECT_EQ(Listed(), expected) << c.instrument << "/" << c.character;
        uint32_t found = 0;
        for (auto [bank, index] : expected)
            found |= host.GetProgramInstCategory(bank, index);
        EXPECT_EQ(Browser().GetFoundInstrumentBits(), found);
    }
    // PIANO alone is a superset of PIANO + STRINGS.
    EXPECT_GT(Expected(true, 1u << 0, 0).size(), Expected(true, 1u << 0 | 1u << 4, 0).size());
}

// A click selects one category (one per exclusive group for characters), Shift+click adds or
// removes one, and the clear switches empty a filter. Shift+clicks stay among the categories of
// listed items, so the bits come from one program that carries them together.
TEST_F(BrowserTest, CategorySwitchesFollowTheShiftRules) {
    Open(1);
    int a = -1, b = -1, c = -1, d = -1;
    for (auto [bank, index] : Listed()) {
        const uint32_t inst = host.GetProgramInstCategory(bank, index), chr = host.GetProgramCharCategory(bank, index);
        if (__builtin_popcount(inst) < 2 || !(chr & 0x0F00) || !(chr & 0x00FF))
            continue;
        a = __builtin_ctz(inst);
        b = 31 - __builtin_clz(inst);
        c = __builtin_ctz(chr & 0x0F00);
        d = __builtin_ctz(chr & 0x00FF);
        break;
    }
    ASSERT_GE(a, 0) << "a program with two instrument categories and characters in two groups";
    const int other = (c - 8 + 1) % 4 + 8; // another bit of c's group of four
    const int x = (b + 1) % 16;
    auto bit = [](int i) { return 1u << i; };
    const struct {
        int group, bit, modifiers;
        uint32_t filter;
    } steps[] = {
        {kGroupInstrument, a, 0, bit(a)},
        {kGroupInstrument, a, 0, 0},
        {kGroupInstrument, b, 0, bit(b)},
        {kGroupInstrument, a, kShift, bit(a) | bit(b)},
        {kGroupInstrument, x, 0, bit(x)},
        {kGroupInstrument, x, kShift, 0},
        {kGroupCharacter, c, kShift, bit(c)},
        {kGroupCharacter, d, kShift, bit(c) | bit(d)},
        {kGroupCharacter, other, 0, bit(other) | bit(d)},
        {kGroupCharacter, other, 0, bit(d)},
        {kGroupCharacter, d ^ 1, 0, bit(d ^ 1)}, // the opposite of d replaces it
    };
    for (const auto& s : steps) {
        ClickControl(s.group, s.bit, s.modifiers);
        const bool instrument = s.group == kGroupInstrument;
        EXPECT_EQ(instrument ? Browser().GetInstrumentFilter() : Browser().GetCharacterFilter(), s.filter)
            << s.group << ":" << s.bit;
        // The switch shows the filter after the redraw.
        EXPECT_EQ(Browser().GetControl(s.group, s.bit)->GetValue(), static_cast<int>(s.filter >> s.bit & 1));
    }
    ClickControl(kGroupSwitch, CY5BrowseLayer::kClearCharacter);
    EXPECT_EQ(Browser().GetCharacterFilter(), 0u);
    ClickControl(kGroupSwitch, CY5BrowseLayer::kClearInstrument);
    EXPECT_EQ(Browser().GetInstrumentFilter(), 0u);
}

// While Shift is held only the categories of listed items can be chosen.
TEST_F(BrowserTest, ShiftLeavesOnlyTheSwitchesOfCategoriesThatWereListed) {
    Open(1);
    Browser().SetInstrumentFilter(1u << 9, true); // BASS
    Idle();
    const uint32_t found = Browser().GetFoundInstrumentBits(), foundCharacters = Browser().GetFoundCharacterBits();
    ASSERT_NE(found, 0xFFFFu);
    const JelPoint list = AtItem(0);
    Drag(list, kShift);
    Idle();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Browser().GetControl(kGroupInstrument, i)->IsEnabled(), (found >> i & 1) != 0) << i;
        EXPECT_EQ(Browser().GetControl(kGroupCharacter, i)->IsEnabled(), (foundCharacters >> i & 1) != 0) << i;
    }
    Drag(list, 0);
    Idle();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(Browser().GetControl(kGroupInstrument, i)->IsEnabled()) << i;
}

TEST_F(BrowserTest, InfoFieldsShowDashesUntilAnItemIsSelected) {
    Open(0);
    EXPECT_EQ(Text(0), "---");
    EXPECT_EQ(Text(1), "---");
    EXPECT_EQ(Text(2), "----------");

    const auto [bank, index] = Listed()[12];
    Click(AtItem(12));
    char name[32] = {};
    host.GetBankCombiName(bank, index, name);
    char number[8];
    std::snprintf(number, sizeof number, "%02d", index);
    EXPECT_EQ(Text(0), y5::BankLabel(bank));
    EXPECT_EQ(Text(1), number);
    EXPECT_EQ(Text(2), name);
    EXPECT_TRUE(Browser().GetControl(kGroupButton, CY5BrowseLayer::kOkButton)->IsEnabled());
    // The selected row is drawn in the frame colour, its neighbour is not.
    auto pixel = [&](int item) {
        JelPoint p{};
        List().GetItemPosition(p, item);
        return y5::GetPixel(*Browser().GetOffscreen()->GetBitmap(), p.x + 440, p.y + 10);
    };
    EXPECT_EQ(pixel(12), 0xFF065E9Fu);
    EXPECT_NE(pixel(13), 0xFF065E9Fu);
}

// Selecting a combi plays it while the edit buffer and the chunk stay; Cancel brings the sound
// back; OK loads it into the edit buffer and selects it. A twin host with the same history, in
// which loads stand for the audition and its undoing, shows what each note should sound like.
TEST_F(BrowserTest, SelectionAuditionsCancelRestoresAndOkLoads) {
    SoundingHost twin;
    CY5Host& other = *twin.host;
    other.SetMode(kModeCombi, false);
    other.LoadCombi(0, 0);
    auto near = [](const Channels& a, const Channels& b) {
        const double ea = y5test::Energy(a[0]) + y5test::Energy(a[1]), eb = y5test::Energy(b[0]) + y5test::Energy(b[1]);
        return std::abs(ea - eb) <= 0.01 * std::max(ea, eb);
    };
    const Channels before = Note(sounding);
    EXPECT_TRUE(near(before, Note(twin)));
    Open(0);
    const std::vector<uint8_t> chunk = Chunk();
    const auto [bank, index] = Listed()[3];

    Click(AtItem(3));
    EXPECT_EQ(Chunk(), chunk);
    other.LoadCombi(bank, index);
    const Channels auditioned = Note(sounding);
    EXPECT_TRUE(near(auditioned, Note(twin)));
    EXPECT_FALSE(near(auditioned, before));

    ClickControl(kGroupButton, CY5BrowseLayer::kCancelButton);
    EXPECT_EQ(manager.GetBrowserLayer(), nullptr);
    EXPECT_EQ(Chunk(), chunk);
    other.LoadCombi(0, 0);
    EXPECT_TRUE(near(Note(sounding), Note(twin))); // the edit buffer's combi again

    Open(0);
    Click(AtItem(3));
    ClickControl(kGroupButton, CY5BrowseLayer::kOkButton);
    EXPECT_EQ(manager.GetBrowserLayer(), nullptr);
    other.LoadCombi(bank, index);
    EXPECT_EQ(std::memcmp(host.GetCombiEditBuffer().bytes, other.GetCombiEditBuffer().bytes, CombiRecord::kSize), 0);
    EXPECT_EQ(host.GetCombiNumber(), y5::ToFlatNumber(kLibraryCombi, bank, index));
    EXPECT_NE(Chunk(), chunk);
}

// Filters, data kind, mode and sub-mode come back with the next opening; the card shown is the
// one of the item that was selected.
TEST_F(BrowserTest, ReopeningRestoresFiltersKindModeAndSubMode) {
    Open(0);
    ClickControl(kGroupSwitch, CY5BrowseLayer::kProgramTab);
    // The categories of a program in the middle of the list, so that the search finds it.
    const auto [bank, index] = Listed()[700];
    const uint32_t instrument = host.GetProgramInstCategory(bank, index);
    const uint32_t character = host.GetProgramCharCategory(bank, index);
    ASSERT_NE(instrument, 0u);
    ASSERT_NE(character, 0u);
    const int instrumentBit = __builtin_ctz(instrument), characterBit = __builtin_ctz(character);
    ClickControl(kGroupInstrument, instrumentBit);
    ClickControl(kGroupCharacter, characterBit);
    ASSERT_GT(List().GetItemCount(), 0);
    const int32_t shownBank = Listed()[0].first;
    Click(AtItem(0));
    ClickControl(kGroupSwitch, CY5BrowseLayer::kCardSwitch);
    EXPECT_EQ(Browser().GetBrowseCard(), shownBank);
    ClickControl(kGroupButton, CY5BrowseLayer::kCloseButton);
    Idle();
    ASSERT_EQ(manager.GetBrowserLayer(), nullptr);

    Open(0);
    EXPECT_EQ(Browser().GetDataKind(), kBrowseProgram);
    EXPECT_EQ(Browser().GetInstrumentFilter(), 1u << instrumentBit);
    EXPECT_EQ(Browser().GetCharacterFilter(), 1u << characterBit);
    EXPECT_EQ(Browser().GetBrowseMode(), kBrowseByCardMode);
    EXPECT_EQ(Browser().GetBrowseSubMode(), kBrowseCards);
    EXPECT_EQ(Browser().GetBrowseCard(), shownBank);
    EXPECT_EQ(List().GetItemCount(), host.GetProgramCount(shownBank));
    EXPECT_EQ(Browser().GetSelectedItemIndex(), -1); // the index is not kept

    // The disk switch shows the disks, and the state keeps that too.
    ClickControl(kGroupSwitch, CY5BrowseLayer::kDiskSwitch);
    EXPECT_EQ(Browser().GetBrowseCard(), 26);
    host.EndBrowsing();
    Idle();
    Open(0);
    EXPECT_EQ(Browser().GetBrowseSubMode(), kBrowseDisks);
    EXPECT_EQ(Browser().GetControl(kGroupCard, 0)->IsVisible(), true);
    EXPECT_EQ(Browser().GetControl(kGroupCard, 11)->IsVisible(), false);
}

// A write browser lists one user bank whole; OK stores the edited combi there with the categories
// of its switches. However it was left, it opens again on U01, with its filters.
TEST_F(BrowserTest, AWriteBrowserStoresIntoItsUserBankAndReopensOnTheFirst) {
    Open(6);
    EXPECT_EQ(Browser().GetSelectedBankField(), 22);
    ASSERT_EQ(List().GetItemCount(), host.GetCombiCount(22));
    ClickControl(kGroupWriteBank, 2);
    EXPECT_EQ(Browser().GetSelectedBankField(), 24);
    ASSERT_EQ(List().GetItemCount(), host.GetCombiCount(24));
    EXPECT_EQ(Listed().front(), std::make_pair(24, 0));
    EXPECT_EQ(Browser().GetControl(kGroupWriteBank, 2)->GetValue(), 1);
    ClickControl(kGroupInstrument, 3);
    ClickControl(kGroupCharacter, 12);
    EXPECT_FALSE(Browser().GetControl(kGroupButton, CY5BrowseLayer::kOkButton)->IsEnabled());
    Click(AtItem(7));
    char edited[32] = {};
    host.GetCombiName(edited);
    EXPECT_EQ(Text(2), edited); // the name of what will be written
    ClickControl(kGroupButton, CY5BrowseLayer::kOkButton);
    Idle();
    EXPECT_EQ(manager.GetBrowserLayer(), nullptr);
    char written[32] = {};
    host.GetBankCombiName(24, 7, written);
    EXPECT_STREQ(written, edited);
    EXPECT_EQ(host.GetCombiInstCategory(24, 7), 1u << 3);
    EXPECT_EQ(host.GetCombiCharCategory(24, 7), 1u << 12);

    Open(6);
    EXPECT_EQ(Browser().GetSelectedBankField(), 22);
    EXPECT_EQ(Listed().front(), std::make_pair(22, 0));
    EXPECT_EQ(Browser().GetInstrumentFilter(), 1u << 3);
    EXPECT_EQ(Browser().GetCharacterFilter(), 1u << 12);
}

// The list's top line and the thumb move together, whichever part of the bar is used; a list
// that fits the view cannot scroll.
TEST_F(BrowserTest, ScrollBarAndListStayInStep) {
    Open(1);
    CQRVCtrlScrollBar& bar = Bar();
    const int lines = (List().GetItemCount() + 9) / 10;
    ASSERT_EQ(bar.GetMax(), lines - 5);
    auto inStep = [&](int line) {
        EXPECT_EQ(List().GetTopLine(), line);
        EXPECT_EQ(bar.GetValue(), line);
    };
    const int buttons = bar.GetButtonSize(), width = bar.GetRect().right - bar.GetRect().left;
    Click(At(bar, width - buttons / 2, 20)); // second arrow
    inStep(1);
    Click(At(bar, buttons / 2, 20)); // first arrow
    inStep(0);
    Click(At(bar, width - buttons - 20, 20)); // the page after the thumb
    inStep(5);
    Click(At(bar, buttons + 2, 20)); // the page before it
    inStep(0);
    // A thumb dragged to the far end shows the last lines; the thumb follows the value.
    const int start = bar.GetThumbStart();
    Press(At(bar, start + 4, 20));
    Drag(At(bar, width, 20));
    Release(At(bar, width, 20));
    Idle();
    inStep(bar.GetMax());
    EXPECT_EQ(bar.GetThumbStart() + bar.GetThumbLength(), width - buttons);
    // The wheel scrolls through the same request.
    y5::BridgeWheel(&window, Event(AtItem(List().GetTopLine() * 10), 0), 1.0, 0.0);
    Idle();
    inStep(bar.GetMax() - 1);

    // Few enough items for the view: nothing scrolls.
    Browser().SetInstrumentFilter(0xFFFF, true);
    Browser().SetCharacterFilter(0x0003, true);
    Idle();
    ASSERT_LE(List().GetItemCount(), 50);
    EXPECT_FALSE(bar.CanScroll());
    Click(At(bar, width - buttons / 2, 20));
    inStep(0);
}

} // namespace

// A browser closed and opened again in the same editor draws what a browser made new draws in
// the same state, whatever it showed when it closed: the offscreen and the controls it kept
// from the earlier opening leave no trace.
TEST_F(BrowserTest, ABrowserOpenedAgainDrawsAsANewOne) {
    const auto pixels = [this] {
        CJelBmp& bitmap = *Browser().GetOffscreen()->GetBitmap();
        const unsigned char* data = bitmap.GetData();
        return std::vector<uint8_t>(data, data + static_cast<size_t>(bitmap.GetRowBytes()) * bitmap.GetHeight());
    };
    for (int32_t kind : {1, 0}) {
        SCOPED_TRACE(kind);
        // A search with a selection, a card with a selection, and the search again with other filters.
        Open(kind);
        ClickControl(kGroupInstrument, 0);
        Click(AtItem(3));
        ClickControl(kGroupSwitch, CY5BrowseLayer::kCardSwitch);
        Click(AtItem(1));
        ClickControl(kGroupSwitch, CY5BrowseLayer::kSearchSwitch);
        ClickControl(kGroupInstrument, 0);
        ClickControl(kGroupButton, CY5BrowseLayer::kCloseButton);
        Idle();

        const BrowserState state = *host.GetBrowserState(kind);
        Open(kind);
        const std::vector<uint8_t> again = pixels();
        host.EndBrowsing();
        Idle();
        // A new editor makes its browsers new.
        host.SetMainListener(nullptr);
        manager.Close();
        ASSERT_TRUE(manager.Open(&host, &window));
        host.SetMainListener(&manager);
        Idle();
        ASSERT_EQ(std::memcmp(host.GetBrowserState(kind), &state, sizeof state), 0);
        Open(kind);
        EXPECT_TRUE(pixels() == again);
        host.EndBrowsing();
        Idle();
    }
}
