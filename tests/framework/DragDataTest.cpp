// Drag data without a display: the item list, the drag token, the reader of the fetched drag and
// the way each drag event reaches the window.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "framework/DragBridge.h"
#include "framework/DragData.h"
#include "framework/Window.h"
#include "tests/framework/FakeView.h"
#include "tests/support/TempFolder.h"

namespace {

// Private drag data, written field by field.
struct Bytes {
    // Holds the stream exactly as the reader gets it, with no padding between fields.
    std::vector<uint8_t> b;
    Bytes& U32(uint32_t v) {
        // Copies the value as it lies in memory, so the numbers are in the byte order of the
        // machine running the test.
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        b.insert(b.end(), p, p + 4);
        // Returning the object lets a test write a whole stream as one chain of calls.
        return *this;
    }
    Bytes& Raw(const std::string& s) {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& FileRef(const std::string& path) {
        std::string fixed = path;
        // A file reference has a fixed size, so the path is padded with zeros. A path of
        // kJelFileRefSize characters or more would be cut and lose its terminator.
        fixed.resize(kJelFileRefSize, '\0');
        return U32(kJelFileItemType).U32(kJelFileRefSize).Raw(fixed);
    }
};

const uint32_t kAbcd = CJelDragData::MakeTypeId("ABCD");

TEST(DragData, TypeIdsPutTheFirstCharacterLowest) {
    EXPECT_EQ(CJelDragData::MakeTypeId("ABCD"), 0x44434241u);
    EXPECT_EQ(CJelDragData::MakeTypeId("FILE"), 0x454C4946u);
    // File items have a type of their own that differs from the id made from "FILE", so code
    // looking for them must compare with the constant.
    EXPECT_NE(CJelDragData::MakeTypeId("FILE"), kJelFileItemType);
}

TEST(DragData, ItemsAndTheirBounds) {
    CJelDragData data;
    const char bytes[] = "0123456789";
    // An index of 0xFFFFFFFF asks for the item's position in the list. An explicit index such as
    // the 42 below does not shift later ones: the third item gets 2, not 43.
    data.AddItem(kAbcd, bytes, 10, 0xFFFFFFFF); // index: its position
    data.AddItem(7, bytes + 2, 3, 42);
    data.AddFileItem(JelFileRef{"/tmp"}, 0xFFFFFFFF);
    ASSERT_EQ(data.GetItemCount(), 3);
    EXPECT_EQ(data.GetItem(0)->index, 0u);
    EXPECT_EQ(data.GetItem(1)->index, 42u);
    EXPECT_EQ(data.GetItem(2)->index, 2u);
    EXPECT_EQ(data.GetItemType(2), kJelFileItemType);
    EXPECT_EQ(data.GetItem(2)->fileRef.path, "/tmp");
    // Type 0 is the answer for a position outside the list, at either end.
    EXPECT_EQ(data.GetItemType(-1), 0u);
    EXPECT_EQ(data.GetItemType(3), 0u);

    char out[4] = {'x', 'x', 'x', 'x'};
    // Item 1 was made from bytes + 2 with length 3, so it holds "234"; the fourth character of out
    // stays 'x'.
    EXPECT_TRUE(data.GetItemData(1, out, 3));
    EXPECT_EQ(std::string(out, 4), "234x");
    EXPECT_FALSE(data.GetItemData(1, out, 4)); // more than the item holds
    EXPECT_FALSE(data.GetItemData(3, out, 1));
    EXPECT_FALSE(data.GetItemData(0, out, -1));
    EXPECT_FALSE(data.GetItemData(2, out, 1)); // file items hold no bytes
    // None of the refused calls wrote into the buffer.
    EXPECT_EQ(std::string(out, 4), "234x");
}

TEST(DragData, TheImageOwnsTheItemList) {
    CJelDragData data;
    data.AddItem(kAbcd, nullptr, 0, 0);
    ASSERT_TRUE(data.CreateImage(32, 32));
    EXPECT_EQ(data.GetItemCount(), 0); // a new image empties the items
    EXPECT_NE(data.GetImage(), nullptr);
    data.AddItem(kAbcd, nullptr, 0, 0);
    // An image is already held, so a second one is refused, and the refusal leaves the item list
    // alone. ReleaseImage below is what empties the list and makes room for a new image.
    EXPECT_FALSE(data.CreateImage(8, 8));
    EXPECT_EQ(data.GetItemCount(), 1);
    data.ReleaseImage();
    EXPECT_EQ(data.GetItemCount(), 0);
    EXPECT_EQ(data.GetImage(), nullptr);
    EXPECT_TRUE(data.CreateImage(8, 8));
}

TEST(DragData, TheTokenLivesWhileReferencesAreHeld) {
    // The token is shared by the whole process, so this expects that tests run earlier have given
    // back each reference they took.
    EXPECT_EQ(JelDragDropToken(), nullptr);
    EXPECT_FALSE(JelDragDropRelease());
    EXPECT_TRUE(JelDragDropAcquire());
    void* token = JelDragDropToken();
    EXPECT_NE(token, nullptr);
    EXPECT_TRUE(JelDragDropAcquire());
    // A second reference returns the same token, so a pointer kept from the first acquire still
    // matches.
    EXPECT_EQ(JelDragDropToken(), token);
    EXPECT_TRUE(JelDragDropRelease());
    EXPECT_EQ(JelDragDropToken(), token);
    EXPECT_TRUE(JelDragDropRelease());
    EXPECT_EQ(JelDragDropToken(), nullptr);
    // A release without a matching acquire reports false.
    EXPECT_FALSE(JelDragDropRelease());
}

class ReadDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        file = folder / "bank.y5b";
        // The file has to exist, because names of missing files are dropped by the reader; its
        // content plays no part. The temporary stream is closed at the end of the statement.
        std::ofstream(file) << "x";
    }
    // "type@index" per item, "FILE:<path>" for file items.
    std::vector<std::string> Read(const JelDragPasteboard& pasteboard, bool expectResult) {
        CJelDragData items;
        JelDragBuffers buffers;
        EXPECT_EQ(JelReadDragPasteboard(items, buffers, pasteboard), expectResult);
        // The image is made even when nothing could be read, so a false result does not mean that
        // the item list has no image.
        EXPECT_NE(items.GetImage(), nullptr);
        std::vector<std::string> out;
        for (int i = 0; i < items.GetItemCount(); ++i) {
            const JelDragItem* item = items.GetItem(i);
            // Copies type, bytes and index into a string while items and buffers are both alive,
            // so the returned list refers to neither.
            std::string s =
                item->type == kJelFileItemType
                    ? "FILE:" + item->fileRef.path
                    : std::to_string(item->type) + ":" + std::string(static_cast<const char*>(item->data), item->size);
            out.push_back(s + "@" + std::to_string(item->index));
        }
        return out;
    }
    static JelDragPasteboard Private(const Bytes& bytes) {
        JelDragPasteboard p;
        p.hasPrivateData = true;
        p.privateData = bytes.b;
        return p;
    }

    TempFolder folder;
    std::string file;
};

TEST_F(ReadDragTest, PrivateItemsAreNumberedAfterTheFileNames) {
    // The stream is a zero, the item count, and then type, size and bytes for each item. Here that
    // is a count of 2, four bytes "wxyz" and one file reference.
    JelDragPasteboard p = Private(Bytes().U32(0).U32(2).U32(kAbcd).U32(4).Raw("wxyz").FileRef(file));
    p.hasFileNames = true;
    // The missing file is skipped without using up a number: the existing one gets index 0 and the
    // private items continue with 1 and 2.
    p.fileNames = {folder / "missing", file};
    const std::string abcd = std::to_string(kAbcd);
    EXPECT_EQ(Read(p, true),
              (std::vector<std::string>{"FILE:" + file + "@0", abcd + ":wxyz@1", "FILE:" + file + "@2"}));
}

TEST_F(ReadDragTest, MalformedPrivateDataKeepsWhatWasReadBefore) {
    const std::string abcd = std::to_string(kAbcd) + ":ab@0";
    // Fills all 80 bytes of the reference in the table below, leaving no zero to end the path.
    const std::string longPath(80, 'p');
    // The result is true as soon as one item was read, even if a later one is broken. In the first
    // case the second item claims 100 bytes where 5 follow, so reading stops there and "ab" is
    // kept. In the last case the count of 1 ends the reading before "cd", although that item is
    // well formed.
    const struct {
        const char* name;
        Bytes bytes;
        bool result;
        std::vector<std::string> items;
    } cases[] = {
        {"second item overruns",
         Bytes().U32(0).U32(2).U32(kAbcd).U32(2).Raw("ab").U32(9).U32(100).Raw("short"),
         true,
         {abcd}},
        {"header and one empty item header", Bytes().U32(0).U32(1).U32(kAbcd), false, {}},
        {"first field not zero", Bytes().U32(1).U32(1).U32(kAbcd).U32(2).Raw("ab"), false, {}},
        {"count zero", Bytes().U32(0).U32(0).U32(kAbcd).U32(2).Raw("ab"), false, {}},
        {"item header cut short", Bytes().U32(0).U32(1).U32(kAbcd).Raw("ab"), false, {}},
        {"file item of another size",
         Bytes().U32(0).U32(2).U32(kAbcd).U32(2).Raw("ab").U32(kJelFileItemType).U32(4).Raw("/tmp"),
         true,
         {abcd}},
        {"file reference without terminator",
         Bytes().U32(0).U32(2).U32(kAbcd).U32(2).Raw("ab").U32(kJelFileItemType).U32(80).Raw(longPath),
         true,
         {abcd}},
        {"count below the items present",
         Bytes().U32(0).U32(1).U32(kAbcd).U32(2).Raw("ab").U32(kAbcd).U32(2).Raw("cd"),
         true,
         {abcd}},
    };
    for (const auto& c : cases) {
        // Names the case in failure messages, including those raised inside Read, whose own line
        // would be the same for each case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(Private(c.bytes), c.result), c.items);
    }
}

TEST_F(ReadDragTest, NoFileNamesWithAReferenceReadsNothing) {
    JelDragPasteboard p;
    p.hasFileNames = true;
    // One name has no file behind it and the other is empty. Both are dropped, and with no private
    // data to fall back on the result is false.
    p.fileNames = {folder / "missing", ""};
    EXPECT_TRUE(Read(p, false).empty());
}

// A window that records the drags nobody else took, in view coordinates.
class DropWindow : public CJelWindow {
public:
    bool OnWindowDragEnter(void* s, const CJelDragData* d, int x, int y, int m, int* e) override {
        return Log("enter", s, d, x, y, m, e);
    }
    bool OnWindowDragOver(void* s, const CJelDragData* d, int x, int y, int m, int* e) override {
        return Log("over", s, d, x, y, m, e);
    }
    bool OnWindowDrop(void* s, const CJelDragData* d, int x, int y, int m, int* e) override {
        return Log("drop", s, d, x, y, m, e);
    }
    // Leaving carries no data, position or effect, so it is logged here and not through Log.
    bool OnWindowDragLeave(void* s) override {
        log.push_back(std::string("leave") + (s == JelDragDropToken() ? "" : " (wrong source)"));
        return true;
    }
    std::vector<std::string> log;
    int answer = kJelDropNone;

private:
    bool Log(const char* what, void* source, const CJelDragData* d, int x, int y, int m, int* effect) {
        EXPECT_EQ(source, JelDragDropToken());
        EXPECT_EQ(*effect, kJelDropNone); // cleared before each event
        char record[4] = {};
        // Reads the first four bytes of item 0. If the read fails, the log entry ends after the
        // modifiers, so a lost item shows up in the comparison.
        const bool read = d->GetItemData(0, record, 4);
        log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + " m" + std::to_string(m) +
                      (read ? " " + std::string(record, 4) : ""));
        *effect = answer;
        return true;
    }
};

class DragBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { window.SetPlatformViews(nullptr, &view); }
    void TearDown() override { window.SetPlatformViews(nullptr, nullptr); }
    // Turns a view position into the screen position that the bridge expects. The log then shows
    // whether the bridge took the view's origin off again.
    static JelPoint At(int x, int y) {
        return JelPoint{y5test::FakeView::kScreenX + x, y5test::FakeView::kScreenY + y};
    }

    y5test::FakeView view{400, 300};
    DropWindow window;
    // One private item of type kAbcd with the four bytes that Log looks for, and no file names.
    JelDragPasteboard records{false, {}, true, Bytes().U32(0).U32(1).U32(kAbcd).U32(4).Raw("Y5P!").b};
};

TEST_F(DragBridgeTest, WithoutTheTokenEveryDragIsRefused) {
    // The window would accept a copy, so the refusal below must come from the bridge. The empty
    // log confirms that the window was not asked.
    window.answer = kJelDropCopy;
    EXPECT_EQ(y5::BridgeDragEvent(&window, y5::JelDragEvent::kDrop, records, At(1, 1), 0), kJelDropNone);
    y5::BridgeDragLeave(&window, records);
    EXPECT_TRUE(window.log.empty());
}

TEST_F(DragBridgeTest, EventsCarryTheItemsAndAnswerTheChosenEffect) {
    ASSERT_TRUE(JelDragDropAcquire());
    window.answer = kJelDropCopy;
    // Control (8) is not a drag modifier.
    EXPECT_EQ(y5::BridgeDragEvent(&window, y5::JelDragEvent::kEnter, records, At(10, 20), 1 | 8), kJelDropCopy);
    // The window still hears this event; it is its answer of 7 that is replaced by none on the way
    // back.
    window.answer = 7; // not an effect: none
    EXPECT_EQ(y5::BridgeDragEvent(&window, y5::JelDragEvent::kOver, records, At(11, 21), 2), kJelDropNone);
    window.answer = kJelDropLink;
    EXPECT_EQ(y5::BridgeDragEvent(&window, y5::JelDragEvent::kDrop, records, At(12, 22), 4), kJelDropLink);
    y5::BridgeDragLeave(&window, records);
    // Nothing readable: the window hears nothing.
    const JelDragPasteboard empty{};
    // The window's answer is still link from the drop, so a result of none shows that it was not
    // used. The leave with the same empty data is not passed on either, hence the single "leave"
    // in the log.
    EXPECT_EQ(y5::BridgeDragEvent(&window, y5::JelDragEvent::kOver, empty, At(1, 1), 0), kJelDropNone);
    y5::BridgeDragLeave(&window, empty);
    // Gives the reference back so that tests run later in this process again start without a
    // token.
    EXPECT_TRUE(JelDragDropRelease());
    EXPECT_EQ(window.log,
              (std::vector<std::string>{"enter 10,20 m1 Y5P!", "over 11,21 m2 Y5P!", "drop 12,22 m4 Y5P!", "leave"}));
}

} // namespace
