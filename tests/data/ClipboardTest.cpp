// Copy and paste of combis, programs and drum kits through the clipboard: what reaches the slots
// and timbres, and that a missing editor or a record of another kind changes nothing.
#include "tests/data/LibraryHostFixture.h"

#include "framework/Clipboard.h"
#include "records/InitTemplates.h"

namespace {

using T = TimbreRecord;

// Runs copies and pastes through a host, then reads the slots, the timbres and the clipboard
// itself to see what arrived. Before each host test the fixture stocks one card program and one
// drum kit, starts the host, gives its owner a window and empties the clipboard, so nothing copied
// by an earlier test can be pasted. The last test leaves the host out and checks the clipboard
// class alone.
std::string Name(const uint8_t* bytes) {
    return FactoryFiles::Name(bytes);
}

class ClipboardTest : public LibraryHostTest {
protected:
    void SetUp() override {
        files.Put(files.programs, y5::CardProgramOffset(0, 5), FactoryFiles::Program("Card Lead", 0));
        files.Put(files.drumKits, y5::DrumKitOffset(0, 0), FactoryFiles::Kit("Y01 kit 0", 103));
        Start();
        // The address of a plain int passes for the window. It may be compared with null or handed
        // on, but not dereferenced, as no window object lies behind it.
        owner.window = reinterpret_cast<CJelWindow*>(&windowStandIn);
        CJelClipboard clipboard;
        clipboard.Open(owner.window);
        clipboard.Clear();
        clipboard.Close();
    }
    int windowStandIn = 0;
};

TEST_F(ClipboardTest, WithoutAnEditorWindowNothingIsCopiedOrPasted) {
    // This copy succeeds first, so the clipboard holds a program when the window goes away; the
    // paste below then returns 0 for want of a window, not for want of a record.
    ASSERT_EQ(host->CopyProgramToClipboard(0, 5), 1);
    owner.window = nullptr;
    EXPECT_EQ(host->CopyCombiToClipboard(0, 0), 0);
    EXPECT_EQ(host->CopyDrumKitToClipboard(0, 0), 0);
    EXPECT_EQ(host->PasteProgramFromClipboard(22, 0), 0);
    ProgramRecord slot;
    host->ReadProgram(&slot, 22, 0);
    EXPECT_EQ(Name(slot.bytes), "Init Prog   ");
}

TEST_F(ClipboardTest, EachKindPastesOnlyItsOwnRecord) {
    CombiRecord combi = InitCombiTemplate;
    y5::WriteNameField(combi.bytes, "Copied Combi");
    host->StoreCombi(&combi, 25, 3);
    ASSERT_EQ(host->CopyCombiToClipboard(25, 3), 1);

    EXPECT_EQ(host->PasteProgramFromClipboard(22, 1), 0);
    EXPECT_EQ(host->PasteDrumKitFromClipboard(22, 1), 0);
    ProgramRecord program;
    host->ReadProgram(&program, 22, 1);
    EXPECT_EQ(Name(program.bytes), "Init Prog   ");

    // The two refused pastes above must leave the combi on the clipboard, or this one would fail.
    ASSERT_EQ(host->PasteCombiFromClipboard(22, 49), 1);
    CombiRecord pasted;
    host->ReadCombi(&pasted, 22, 49);
    EXPECT_EQ(0, std::memcmp(pasted.bytes, combi.bytes, CombiRecord::kSize));

    ASSERT_EQ(host->CopyDrumKitToClipboard(0, 0), 1);
    ASSERT_EQ(host->PasteDrumKitFromClipboard(23, 19), 1);
    DrumKitRecord kit;
    host->ReadDrumKit(&kit, 23, 19);
    EXPECT_EQ(Name(kit.bytes), "Y01 kit 0   ");
}

TEST_F(ClipboardTest, ACardProgramTravelsExpandedWithItsDrumKit) {
    ASSERT_EQ(host->CopyProgramToClipboard(0, 5), 1);
    ProgramRecord onClipboard;
    CJelClipboard clipboard;
    ASSERT_TRUE(clipboard.Open(owner.window));
    // GetData takes only the exact record size, so success here also shows that a whole
    // ProgramRecord was stored.
    ASSERT_TRUE(clipboard.GetData(host->GetClipboardTypeId(1), onClipboard.bytes, ProgramRecord::kSize));
    clipboard.Close();
    ProgramRecord expanded;
    host->ReadProgram(&expanded, 0, 5);
    EXPECT_EQ(0, std::memcmp(onClipboard.bytes, expanded.bytes, ProgramRecord::kSize));
    EXPECT_EQ(Name(onClipboard.DrumKit().bytes), "Y01 kit 0   ");
}

TEST_F(ClipboardTest, AProgramCopiedFromOneTimbrePastesIntoAnotherWithItsReference) {
    ProgramRecord lead;
    host->ReadProgram(&lead, 0, 5);
    // Bank -1 addresses the timbres of the combi edit buffer, with the second argument as the
    // timbre.
    host->StoreProgram(&lead, -1, 2);
    ASSERT_EQ(host->CopyProgramToClipboard(-1, 2), 1);
    host->ReadProgram(&lead, 23, 0); // another read between copy and paste
    ASSERT_EQ(host->CopyProgramToClipboard(-1, 2), 1);

    ASSERT_EQ(host->PasteProgramFromClipboard(-1, 5), 1);
    CombiRecord& combi = host->GetCombiEditBuffer();
    EXPECT_EQ(0, std::memcmp(combi.Program(5).bytes, combi.Program(2).bytes, ProgramRecord::kSize));
    EXPECT_EQ(combi.Timbre(5).Get(T::kBank), combi.Timbre(2).Get(T::kBank));
    EXPECT_EQ(combi.Timbre(5).Get(T::kProgram), combi.Timbre(2).Get(T::kProgram));
    EXPECT_EQ(Name(host->GetPerformanceCopy().Program(5).bytes), "Card Lead   ");
}

TEST(ClipboardStoreTest, ARecordIsTakenOnlyAtItsExactSizeAndOnlyWhileOpen) {
    const uint32_t type = CJelClipboard::MakeTypeId("Y5c_");
    // The first character goes into the lowest byte and the fourth into the highest: "Y5c_"
    // becomes 0x5F633559.
    EXPECT_EQ(type & 0xFF, uint32_t{'Y'});
    EXPECT_EQ(type >> 24, 0x5Fu);
    const uint8_t data[4] = {1, 2, 3, 4};
    CJelClipboard clipboard;
    EXPECT_FALSE(clipboard.SetData(type, data, 4)); // not open
    ASSERT_TRUE(clipboard.Open(nullptr));
    ASSERT_TRUE(clipboard.SetData(type, data, 4));
    uint8_t buffer[5] = {9, 9, 9, 9, 9};
    // Sizes 3 and 5 lie on either side of the stored 4, so neither a shorter nor a longer read is
    // served in part.
    EXPECT_FALSE(clipboard.GetData(type, buffer, 3));
    EXPECT_FALSE(clipboard.GetData(type, buffer, 5));
    EXPECT_FALSE(clipboard.GetData(CJelClipboard::MakeTypeId("Y5p_"), buffer, 4));
    EXPECT_EQ(buffer[0], 9);
    EXPECT_TRUE(clipboard.GetData(type, buffer, 4));
    EXPECT_EQ(buffer[3], 4);
    EXPECT_TRUE(clipboard.Close());
    EXPECT_FALSE(clipboard.GetData(type, buffer, 4));
}

} // namespace
