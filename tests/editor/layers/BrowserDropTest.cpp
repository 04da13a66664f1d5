// Library items dropped on the browser's list and its Copy and Paste: what a drop stores, which
// drops are refused without a change, and records moved through the clipboard between rows and
// between two instances.
#include "tests/editor/layers/BrowserFixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "data/AllDataImage.h"
#include "framework/Clipboard.h"
#include "framework/DragBridge.h"

namespace {

constexpr int kCommand = 2, kOption = 4;
constexpr uint32_t kForeignId[4] = {1, 2, 3, 4}; // an instance id no browser has

class BrowserDropTest : public y5test::BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        CJelClipboard clipboard; // each test starts from an empty clipboard
        clipboard.Open(nullptr);
        clipboard.Clear();
        clipboard.Close();
    }

    // The program browser in Browse mode on one card, or in Search mode.
    void OpenPrograms(int64_t mode, int32_t card) {
        BrowserState state{};
        state.Set(BrowserState::kMask, 4u | 8u | 16u);
        state.Set(BrowserState::kDataKind, kBrowseProgram);
        state.Set(BrowserState::kField13, static_cast<uint32_t>(mode));
        state.Set(BrowserState::kBank, static_cast<uint32_t>(card));
        Open(1, &state);
        ASSERT_EQ(Browser().GetBrowseMode(), mode);
    }
    std::vector<uint8_t> Image() {
        void* data = nullptr;
        const int32_t size = host.BuildAllDataImage(&data);
        const auto* bytes = static_cast<const uint8_t*>(data);
        return size > 0 && bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{};
    }
    std::vector<uint8_t> Program(int32_t bank, int32_t index) {
        ProgramRecord record{};
        host.ReadProgram(&record, bank, index);
        return std::vector<uint8_t>(record.bytes, record.bytes + ProgramRecord::kSize);
    }
    std::string Name(int32_t bank, int32_t index) {
        char name[32] = {};
        host.GetBankProgramName(bank, index, name);
        return name;
    }

    // One dragged item: the source browser's id, source bank and index, then the record.
    static std::vector<uint8_t> Item(const uint32_t* id, uint32_t bank, uint32_t index,
                                     const std::vector<uint8_t>& record) {
        std::vector<uint8_t> item(40, 0);
        std::memcpy(item.data(), id, 16);
        for (int b = 0; b < 4; ++b) {
            item[20 + b] = static_cast<uint8_t>(bank >> (8 * b));
            item[24 + b] = static_cast<uint8_t>(index >> (8 * b));
        }
        item.insert(item.end(), record.begin(), record.end());
        return item;
    }
    // Drops items of one type on a list row through the window's drag bridge; the effect reported.
    int Drop(int row, uint32_t type, const std::vector<uint8_t>& item, int modifiers = 0) {
        JelDragPasteboard pasteboard;
        pasteboard.hasPrivateData = true;
        auto put = [&](uint32_t word) {
            for (int b = 0; b < 4; ++b)
                pasteboard.privateData.push_back(static_cast<uint8_t>(word >> (8 * b)));
        };
        put(0);
        put(1);
        put(type);
        put(static_cast<uint32_t>(item.size()));
        pasteboard.privateData.insert(pasteboard.privateData.end(), item.begin(), item.end());
        const JelPoint p = AtItem(row);
        const JelPoint screen{y5test::FakeView::kScreenX + p.x, y5test::FakeView::kScreenY + p.y};
        y5::BridgeDragEvent(&window, y5::JelDragEvent::kOver, pasteboard, screen, modifiers);
        const int effect = y5::BridgeDragEvent(&window, y5::JelDragEvent::kDrop, pasteboard, screen, modifiers);
        Idle();
        return effect;
    }
    static uint32_t ProgramType() { return CY5BrowseLayer::GetDragTypeId(kBrowseProgram); }
    const uint32_t* OwnId() { return Browser().GetInstanceId().data(); }

    // A right press on a row opens the context menu; the script answers it.
    void ContextClick(int row, int32_t answer) {
        manager.menu.answers.push_back(answer);
        y5::BridgePress(&window, 2, Event(AtItem(row), 0));
        y5::BridgeRelease(&window, Event(AtItem(row), 0));
        Idle();
    }
};

// A program from another instance dropped on a row of U02 in Browse mode is stored there and
// selected, as a copy. The same drop on a factory card or in Search mode, and items of kinds that
// are never dropped, change nothing.
TEST_F(BrowserDropTest, AProgramDroppedOnAUserRowIsStoredAndOtherDropsAreRefused) {
    const std::vector<uint8_t> dropped = Program(3, 9);
    OpenPrograms(kBrowseByCardMode, 23);
    EXPECT_EQ(Drop(7, ProgramType(), Item(kForeignId, 3, 9, dropped)), kJelDropCopy);
    EXPECT_EQ(Program(23, 7), dropped);
    EXPECT_EQ(Browser().GetSelectedItemIndex(), 7);
    EXPECT_EQ(List().GetItem(7)->Text(), Name(3, 9));
    host.EndBrowsing();
    Idle();

    struct Refused {
        const char* what;
        int64_t mode;
        int32_t card;
        uint32_t type;
    };
    const Refused cases[] = {
        {"a factory card", kBrowseByCardMode, 4, ProgramType()},
        {"Search mode", kBrowseSearchMode, 23, ProgramType()},
        {"a multisound", kBrowseByCardMode, 23, CY5BrowseLayer::GetDragTypeId(kBrowseMultisound)},
        {"a drum sound", kBrowseByCardMode, 23, CY5BrowseLayer::GetDragTypeId(kBrowseDrumSound)},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        OpenPrograms(c.mode, c.card);
        const std::vector<uint8_t> before = Image();
        EXPECT_EQ(Drop(2, c.type, Item(kForeignId, 3, 9, Program(3, 10))), kJelDropNone);
        EXPECT_TRUE(Image() == before);
        host.EndBrowsing();
        Idle();
    }
}

// This browser's own items: with Command the item moves and the rows between close up; without a
// modifier two rows exchange; Option copies whatever the source.
TEST_F(BrowserDropTest, OwnItemsMoveExchangeOrCopy) {
    for (int32_t i = 0; i < 7; ++i) { // seven different programs to tell apart
        ProgramRecord record{};
        host.ReadProgram(&record, 1, 2 * i);
        host.StoreProgram(&record, 22, i);
    }
    OpenPrograms(kBrowseByCardMode, 22);
    auto names = [&] {
        std::vector<std::string> out;
        for (int32_t i = 0; i < 7; ++i)
            out.push_back(Name(22, i));
        return out;
    };
    const std::vector<std::string> n = names();
    for (int i = 1; i < 7; ++i)
        ASSERT_NE(n[i - 1], n[i]);

    EXPECT_EQ(Drop(5, ProgramType(), Item(OwnId(), 22, 2, Program(22, 2)), kCommand), kJelDropLink);
    EXPECT_EQ(names(), (std::vector<std::string>{n[0], n[1], n[3], n[4], n[5], n[2], n[6]}));
    EXPECT_EQ(Browser().GetSelectedItemIndex(), 5);
    EXPECT_EQ(Drop(2, ProgramType(), Item(OwnId(), 22, 5, Program(22, 5)), kCommand), kJelDropLink);
    EXPECT_EQ(names(), n);

    EXPECT_EQ(Drop(6, ProgramType(), Item(OwnId(), 22, 1, Program(22, 1))), kJelDropMove);
    EXPECT_EQ(names(), (std::vector<std::string>{n[0], n[6], n[2], n[3], n[4], n[5], n[1]}));
    EXPECT_EQ(List().GetItem(1)->Text(), n[6]);
    EXPECT_EQ(List().GetItem(6)->Text(), n[1]);

    const std::vector<uint8_t> factory = Program(0, 0);
    EXPECT_EQ(Drop(3, ProgramType(), Item(OwnId(), 0, 0, factory), kOption), kJelDropCopy);
    EXPECT_EQ(Program(22, 3), factory);
}

// A move or exchange takes its source from the dropped bytes: a source that is not a slot of a user
// bank of the kind (a factory bank, an index past the bank, the edit buffer's bank -1, another
// bank for a move) is refused and nothing changes.
TEST_F(BrowserDropTest, ADropWithAForgedSourceChangesNothing) {
    OpenPrograms(kBrowseByCardMode, 23);
    struct Forged {
        uint32_t bank, index;
        int modifiers;
    };
    const Forged cases[] = {
        {0, 2, 0},          {21, 0, 0},        {23, 50, 0},
        {0xFFFFFFFF, 0, 0}, {26, 1, 0},        {23, 0x7FFFFFFF, kCommand},
        {0, 3, kCommand},   {22, 4, kCommand}, {0xFFFFFFFF, 1, kCommand},
    };
    for (const Forged& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bank << " " << c.index << " " << c.modifiers);
        const std::vector<uint8_t> before = Image();
        EXPECT_EQ(Drop(6, ProgramType(), Item(OwnId(), c.bank, c.index, Program(2, 2)), c.modifiers), kJelDropNone);
        EXPECT_TRUE(Image() == before);
    }
}

// Copy on a factory row and Paste on a user row store the exact record; Paste is offered only on
// user rows while the clipboard holds a program. Another instance in the process pastes the same.
TEST_F(BrowserDropTest, CopyAndPasteMoveTheExactRecord) {
    OpenPrograms(kBrowseByCardMode, 5);
    ContextClick(3, 0); // nothing chosen
    ContextClick(3, 1); // Copy
    ContextClick(4, 0);
    EXPECT_EQ(manager.menu.pasteEnabled, (std::vector<bool>{false, false, false}));
    host.EndBrowsing();
    Idle();

    OpenPrograms(kBrowseByCardMode, 24);
    const std::vector<uint8_t> before = Image();
    ContextClick(6, 2); // Paste
    EXPECT_TRUE(manager.menu.pasteEnabled.back());
    EXPECT_EQ(Program(24, 6), Program(5, 3));
    EXPECT_EQ(List().GetItem(6)->Text(), Name(5, 3));
    const std::vector<uint8_t> after = Image();
    const size_t slot = AllDataImage::kUserPrograms.At(2 * 50 + 6).offset;
    for (size_t i = AllDataImage::kUserCombis.offset; i < AllDataImage::kUserDrumKits.End(); ++i)
        if (after[i] != before[i]) {
            ASSERT_TRUE(i >= slot && i < slot + ProgramRecord::kSize) << "byte " << i;
        }

    // A second instance of the process finds the same record on the clipboard.
    y5test::SoundingHost other;
    y5test::FakeView otherView{3152, 1880};
    CJelWindow otherWindow;
    otherWindow.SetPlatformViews(reinterpret_cast<void*>(2), &otherView);
    other.owner.window = &otherWindow;
    EXPECT_EQ(other.host->PasteProgramFromClipboard(23, 9), 1);
    ProgramRecord pasted{};
    other.host->ReadProgram(&pasted, 23, 9);
    EXPECT_EQ(std::vector<uint8_t>(pasted.bytes, pasted.bytes + ProgramRecord::kSize), Program(5, 3));
    other.owner.window = nullptr;
    otherWindow.SetPlatformViews(nullptr, nullptr);
}

} // namespace
