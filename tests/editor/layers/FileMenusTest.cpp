// The upper bar's file dialogs over a real host object: what each dialog offers, which files its
// open dialog lets the user choose, what a confirmed dialog reads or writes, and what the user is
// told when that fails. The dialogs run unseen (no display) and are answered through their panels.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "editor/layers/Y5FileMenus.h"
#include "framework/EventLoop.h"
#include "framework/FileDialogPanel.h"
#include "framework/Files.h"
#include "tests/data/SysExFixture.h"
#include "tests/editor/layers/FixedLayersFixture.h"
#include "tests/framework/FileEntryNames.h"

namespace y5test {
namespace {

using Strings = std::vector<std::string>;
using Told = std::vector<std::pair<std::string, std::string>>;

// Reads to the end of the file. A path that cannot be opened gives empty bytes rather than an
// error, so callers check the size or content.
Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the path held. The stream is a temporary, so the file is flushed and closed
// when this statement ends and the next step sees it complete.
void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The caller makes sure that four bytes exist from the offset on. Bytes 00 00 01 02 give 258. Each
// shifted byte is widened first, so that a top byte of 0x80 or more does not run into the sign bit
// of int.
uint32_t BigEndian32(const Bytes& b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// Too few bytes give an empty string, so a comparison with an expected tag fails instead of
// reading past the end.
std::string Text(const Bytes& b, size_t at, size_t n) {
    return b.size() >= at + n ? std::string(reinterpret_cast<const char*>(b.data() + at), n) : std::string();
}

// Drives a dialog in two stages: it is opened and answered through its panel, then the event loop
// runs until it has gone. What the host read, wrote or remembered, and what the user was told, is
// checked after that.
class FileMenusTest : public FixedLayersTest {
protected:
    // The environment variable merely names the documents folder; it has to exist before a test
    // puts files there or a dialog lists it.
    void SetUp() override {
        FixedLayersTest::SetUp();
        std::filesystem::create_directories(docs);
    }

    // Returns a copy, so that a chunk taken before an action can be compared with one taken after
    // it, whatever the host does with its own buffer in between.
    Bytes Chunk() {
        void* data = nullptr;
        const int32_t size = host.GetChunk(&data, false);
        const auto* bytes = static_cast<const uint8_t*>(data);
        return Bytes(bytes, bytes + size);
    }
    // What a host's stream writer puts into a file.
    template <typename Write> static Bytes Written(const std::string& path, Write write) {
        CJelFile file;
        EXPECT_TRUE(file.Open(path.c_str(), kJelFileWrite));
        EXPECT_TRUE(write(&file));
        file.SetEndOfFile();
        file.Close();
        // The file is read back through a separate stream, so it has to be closed first for the
        // bytes to be complete.
        return ReadBytes(path);
    }
    // Asked for anew at each use: it turns null once the dialog has closed, so a pointer kept
    // across RunUntilClosed would be stale.
    CJelFileDialog* Dialog() { return Upper().GetFileDialog(); }
    // Needs an open dialog, since the pointer is followed without a check.
    CJelFileDialogPanel& Panel() { return *Dialog()->GetPanel(); }
    // Chooses a File menu item (menu id, item index) with the File button.
    void ChooseFileItem(int menuId, int item) {
        // A File menu answer packs the menu id above the item index: menu 2, item 4 is 2 * 65536 +
        // 4 = 131076. It is set before the click, because the click is what brings the menu up.
        manager.upper->menuAnswers = {menuId << 16 | item};
        Click(Upper().GetMenuButton(CY5UpperLayer::kButtonFile));
    }
    // The host's idle calls until the dialog has gone (at most 5 s).
    void RunUntilClosed() {
        // The steady clock keeps the limit at five seconds even if the system time is changed
        // during the run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Dialog() && std::chrono::steady_clock::now() < end) {
            y5::JelRunEventLoopOnce();
            // The short sleep lets time pass for timers without keeping a processor busy.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Reached with the dialog still open if the time ran out. A fatal assertion leaves just
        // this helper, so the calling test goes on with its next statement.
        ASSERT_EQ(Dialog(), nullptr);
    }
    // Confirms the open dialog of the purpose with the file (in docs) and the filter.
    void Load(int purpose, const std::string& name, int filter = 0) {
        // The file must already be in docs and be one the chosen filter accepts, or the double
        // click is refused and the helper stops there.
        Upper().OpenFileDialog(purpose);
        ASSERT_NE(Dialog(), nullptr);
        // Compared with the dialog's own index rather than with 0, as a dialog may open on another
        // filter than its first.
        if (filter != Dialog()->GetFilterIndex())
            Panel().ChooseFilter(filter);
        // The double click both chooses and confirms. The file itself is read later, while the
        // event loop runs.
        ASSERT_TRUE(Panel().DoubleClickFile(name)) << name;
        RunUntilClosed();
    }
    // Confirms the save dialog of the purpose with a typed path.
    void Save(int purpose, const std::string& path, int filter = 0) {
        Upper().OpenFileDialog(purpose);
        ASSERT_NE(Dialog(), nullptr);
        if (filter != 0)
            Panel().ChooseFilter(filter);
        // The name is set after the filter, because a change of filter replaces the name in the
        // field with the suggestion for the new format. The full path makes the result independent
        // of the folder the dialog shows.
        Panel().SetNameText(path);
        Panel().Accept();
        RunUntilClosed();
    }
    // Pairs of message text and caption, in the order they were shown. The list grows over a test,
    // so tests that check one message per case clear it first.
    Told& Messages() { return manager.upper->told; }

    // Has to stay above the environment variable below: members are initialised in the order of
    // declaration, and that one takes its value from this path.
    std::string docs = dir / "docs";
    ScopedEnv documents{"XDG_DOCUMENTS_DIR", docs};
};

// A null name marks a load dialog. Purpose 8, the import, is left out because its filters depend
// on the mode; it has a test of its own. Save dialogs with a single format offer no filters at
// all.
TEST_F(FileMenusTest, EachDialogShowsItsTextsFiltersAndNameAndCancelChangesNothing) {
    const struct {
        int purpose;
        const char* title;
        Strings filters;
        const char* name; // save dialogs
    } cases[] = {
        {0, "Load a Y5 all data.", {"Y5 All Data (*.y5all)", "Y5 All Data (*.fxb)"}, nullptr},
        {1, "Load a Y5 1 combi.", {"Y5 1 Combi Data (*.y5combi)"}, nullptr},
        {2, "Load a Y5 1 multi.", {"Y5 1 Multi Data (*.y5multi)"}, nullptr},
        {3, "Load a Y5 1 prog.", {"Y5 1 Prog Data (*.y5prog)"}, nullptr},
        {4, "Save a Y5 all data.", {"Y5 All Data (*.y5all)", "Y5 All Data (*.fxb)"}, "Untitled All.y5all"},
        {5, "Save a Y5 1 combi.", {}, "Untitled Combi.y5combi"},
        {6, "Save a Y5 1 multi.", {}, "Untitled Multi.y5multi"},
        {7, "Save a Y5 1 prog.", {}, "Untitled Prog.y5prog"},
        {9, "Load a Y5 controller map.", {"Y5 Controller Map (*.cmap)"}, nullptr},
        {10, "Save a Y5 controller map.", {}, "Untitled Controller Map.cmap"},
    };
    // Taken before any dialog opens and compared after the last one, so a change made by any of
    // the ten would show.
    const Bytes before = Chunk();
    for (const auto& c : cases) {
        Upper().OpenFileDialog(c.purpose);
        ASSERT_NE(Dialog(), nullptr) << c.purpose;
        EXPECT_EQ(Dialog()->IsSaveDialog(), c.name != nullptr) << c.purpose;
        EXPECT_EQ(Dialog()->GetTitle(), c.title);
        EXPECT_EQ(Dialog()->GetMessage(), c.title);
        EXPECT_EQ(Dialog()->GetFilters(), c.filters) << c.purpose;
        EXPECT_EQ(Dialog()->GetUserData(), c.purpose);
        if (c.name)
            EXPECT_EQ(Panel().NameText(), c.name) << c.purpose;
        // The second request must leave the first dialog in place, which shows in the purpose it
        // still carries.
        Upper().OpenFileDialog(kPurposeLoadAllData); // one dialog at a time
        EXPECT_EQ(Dialog()->GetUserData(), c.purpose);
        Panel().Cancel();
        // The wait is needed between cases: while one dialog is open, the next request would be
        // ignored and the loop would examine the old one.
        RunUntilClosed();
    }
    EXPECT_EQ(Chunk(), before);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(std::filesystem::is_empty(docs));
}

TEST_F(FileMenusTest, AnEditorThatClosesTakesItsDialogAlong) {
    // Counted relative to what is already running, since the editor may have timers of its own;
    // the dialog adds exactly one.
    const int timers = y5::JelTimerCount();
    Upper().OpenFileDialog(kPurposeSaveAllData);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(y5::JelTimerCount(), timers + 1);
    manager.Close();
    EXPECT_EQ(y5::JelTimerCount(), timers); // nothing left to fire on a dialog that has gone
    // One more turn of the loop gives a timer that was left behind the chance to fire and so to
    // show itself.
    y5::JelRunEventLoopOnce();
    EXPECT_TRUE(std::filesystem::is_empty(docs));
}

TEST_F(FileMenusTest, TheMenusOpenTheDialogOfTheirItem) {
    // File menu items by (menu id, index); the Utility menu's controller-map items by id (-1).
    const struct {
        // The purpose is what the dialog must carry as its user data. The same purpose can be
        // reached from both menus: File item (1, 4) and Utility item 11 both lead to 9.
        int menuId, item, purpose;
    } cases[] = {{1, 0, 0},  {1, 3, 3}, {1, 4, 9},   {2, 0, 4},   {2, 3, 7},
                 {2, 4, 10}, {3, 2, 8}, {-1, 11, 9}, {-1, 12, 10}};
    for (const auto& c : cases) {
        if (c.menuId < 0) {
            // The Utility menu answers with the bare item id, without a menu id in the upper half:
            // 11 here, where the File menu's (1, 4) would be 65540.
            manager.upper->menuAnswers = {c.item};
            Click(Upper().GetMenuButton(CY5UpperLayer::kButtonUtility));
        } else {
            ChooseFileItem(c.menuId, c.item);
        }
        ASSERT_NE(Dialog(), nullptr) << c.menuId << " " << c.item;
        EXPECT_EQ(Dialog()->GetUserData(), c.purpose);
        Panel().Cancel();
        RunUntilClosed();
    }
}

// First the suggested names are checked as the filter changes, then the files that are really
// written, and last that saving left the host's state alone.
TEST_F(FileMenusTest, SaveAllDataNamesTheFileByItsFormatAndWritesThatFormat) {
    ChooseFileItem(2, 0);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Panel().NameText(), "Untitled All.y5all");
    // A typed name does not survive a change of filter, and going back to the first filter brings
    // the suggestion back, not the typed text.
    Panel().SetNameText("typed.y5all");
    Panel().ChooseFilter(1);
    EXPECT_EQ(Panel().NameText(), "Untitled Bank.fxb");
    Panel().ChooseFilter(0);
    EXPECT_EQ(Panel().NameText(), "Untitled All.y5all");
    Panel().Cancel();
    RunUntilClosed();

    const Bytes before = Chunk();
    Save(kPurposeSaveAllData, docs + "/All.y5all", 0);
    Save(kPurposeSaveAllData, docs + "/Bank.fxb", 1);
    const Bytes all = ReadBytes(docs + "/All.y5all");
    // Fatal, because the checks that follow make little sense on a file of another size.
    ASSERT_EQ(all.size(), 3507068u);
    EXPECT_EQ(Text(all, 0, 4), "y5a ");
    const Bytes bank = ReadBytes(docs + "/Bank.fxb");
    // Guards the reads below: the length field takes bytes 156 to 159 and the chunk starts at 160.
    ASSERT_GT(bank.size(), 160u);
    EXPECT_EQ(Text(bank, 0, 4), "CcnK");
    EXPECT_EQ(Text(bank, 8, 4), "FBCh");
    // The bank file is a 160-byte header followed by the chunk, with the chunk's length stored
    // big-endian in the last four header bytes. A file of 1160 bytes would have to say 1000.
    EXPECT_EQ(BigEndian32(bank, 156), bank.size() - 160);
    EXPECT_EQ(Text(bank, 160, 4), "y5a ");
    // Names without their folder, in the order of saving. This is checked before the program is
    // saved below, so it covers the two all-data formats alone.
    EXPECT_EQ(host.remembered, (Strings{"All.y5all", "Bank.fxb"}));

    Upper().OpenFileDialog(kPurposeSaveProgram);
    EXPECT_EQ(Panel().NameText(), "Untitled Prog.y5prog");
    // The suggested name is accepted as it stands and holds no folder, so the folder shown decides
    // where the file goes.
    Panel().Navigate(docs);
    Panel().Accept();
    RunUntilClosed();
    const Bytes program = ReadBytes(docs + "/Untitled Prog.y5prog");
    ASSERT_EQ(program.size(), 2030u);
    EXPECT_EQ(Text(program, 0, 4), "y5p ");
    // The dialog must write the same bytes as the host's own writer. The comparison file goes into
    // dir and not docs, as the files in docs are counted below.
    EXPECT_EQ(program, Written(dir / "direct.y5prog", [&](CJelFile* f) { return host.WriteProgramStream(f); }));
    EXPECT_EQ(Chunk(), before); // saving changes nothing
    EXPECT_TRUE(Messages().empty());
    // Nothing of a save is left beside the files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(docs), {}), 3);
}

// The extension alone is not enough to be choosable: the two short files have the right one but
// are refused for their content.
TEST_F(FileMenusTest, AnOpenDialogLetsTheUserChooseOnlyFilesItsReaderAccepts) {
    const Bytes all = Written(docs + "/All.y5all", [&](CJelFile* f) { return host.WriteAllDataStream(f, 0); });
    const Bytes bank = Written(docs + "/Bank.fxb", [&](CJelFile* f) { return host.WriteAllDataStream(f, 1); });
    Written(docs + "/One.y5prog", [&](CJelFile* f) { return host.WriteProgramStream(f); });
    Written(docs + "/Map.cmap", [&](CJelFile* f) { return host.WriteControllerMapStream(f); });
    // Keeps the beginning intact, tag included, but holds 100000 bytes where a full file has
    // 3507068.
    WriteBytes(docs + "/Short.y5all", Bytes(all.begin(), all.begin() + 100000));
    // Just one byte is missing, so the length in the header is one more than what follows it.
    WriteBytes(docs + "/Short.fxb", Bytes(bank.begin(), bank.end() - 1));
    std::filesystem::create_directories(docs + "/Folder");
    const struct {
        int purpose, filter;
        Strings enabled;
    } cases[] = {
        {kPurposeLoadAllData, 0, {"All.y5all"}},
        {kPurposeLoadAllData, 1, {"Bank.fxb"}},
        {kPurposeLoadProgram, 0, {"One.y5prog"}},
        {kPurposeLoadControllerMap, 0, {"Map.cmap"}},
        {kPurposeLoadCombi, 0, {}},
    };
    for (const auto& c : cases) {
        Upper().OpenFileDialog(c.purpose);
        if (c.filter != 0)
            Panel().ChooseFilter(c.filter);
        // Lists just the entries that can be chosen. The combi case expects none, as no combi file
        // was written.
        EXPECT_EQ(Names(Panel().Files(), true), c.enabled) << c.purpose << " " << c.filter;
        // Folders stay open to the user whatever the filter, or there would be no way to move to
        // another place.
        EXPECT_EQ(Names(Panel().Folders(), true), Strings{"Folder"});
        EXPECT_FALSE(Panel().ClickFile("Short.y5all"));
        EXPECT_FALSE(Panel().ClickFile("Short.fxb"));
        Panel().Cancel();
        RunUntilClosed();
    }
}

TEST_F(FileMenusTest, ImportOffersTheDumpKindsOfTheModeStartingWithTheMenusItem) {
    // The trailing spaces belong to the texts and count in the comparison. The order is that of
    // the import menu, so a menu item below 5 is an index into this list.
    const Strings all = {"All Data                 ", "All Combination Parameter", "All Program Parameter    ",
                         "1 Combination Parameter  ", "1 Program Parameter      "};
    // Program and Multi modes leave out the combination kinds, which moves the rest up: menu item
    // 4 is the last entry here, at index 2.
    const Strings program = {all[0], all[2], all[4]};
    // Global mode offers two kinds, so menu item 5 must start the dialog at filter 1.
    const Strings global = {all[0], "Global Data              "};
    const struct {
        uint32_t mode;
        int item;
        Strings filters;
        // The position in the mode's own list, not the menu item. In Multi mode item 2, all
        // programs, becomes 1 because all combinations before it is gone.
        int initial;
    } cases[] = {
        {kModeCombi, 0, all, 0},     {kModeCombi, 3, all, 3},       {kModeMulti, 2, program, 1},
        {kModeMulti, 4, program, 2}, {kModeProgram, 2, program, 1}, {kModeProgram, 0, program, 0},
        {kModeGlobal, 5, global, 1}, {kModeGlobal, 0, global, 0},
    };
    for (const auto& c : cases) {
        host.SetMode(c.mode, true);
        Idle(2);
        ChooseFileItem(3, c.item);
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Dialog()->GetTitle(), "Import a Y5 SysEx(*.syx) file.");
        EXPECT_EQ(Dialog()->GetFilters(), c.filters) << c.mode << " " << c.item;
        EXPECT_EQ(Dialog()->GetFilterIndex(), c.initial) << c.mode << " " << c.item;
        Panel().Cancel();
        RunUntilClosed();
    }
}

TEST_F(FileMenusTest, AFailedSaveIsReportedAndRemembersNothing) {
    Strings folders = {"/proc"}; // no one may create files there
    if (geteuid() != 0) {
        // A folder without write permission (which does not hold back the superuser).
        std::filesystem::create_directories(dir / "locked");
        // Read and search permission remain, so the folder can be entered but no file created in
        // it.
        chmod((dir / "locked").c_str(), 0555);
        folders.push_back(dir / "locked");
    }
    const struct {
        int purpose, filter;
        const char* name;
        const char* told;
    } cases[] = {
        {kPurposeSaveAllData, 0, "x.y5all", "Failed to save an all data file."},
        {kPurposeSaveAllData, 1, "x.fxb", "Failed to save a bank file."},
        {kPurposeSaveCombi, 0, "x.y5combi", "Failed to save a combi file."},
        {kPurposeSaveControllerMap, 0, "x.cmap", "Failed to save a controller map file."},
    };
    for (const std::string& folder : folders)
        for (const auto& c : cases) {
            // Cleared for each case, so that the comparison also catches a second message about
            // the same failure.
            Messages().clear();
            Save(c.purpose, folder + "/" + c.name, c.filter);
            // The filter chooses the wording as well as the format: the same purpose speaks of an
            // all data file with filter 0 and of a bank file with filter 1.
            EXPECT_EQ(Messages(), (Told{{c.told, "Y5"}})) << folder << " " << c.name;
            // A failed save must not leave a partial file under the chosen name.
            EXPECT_FALSE(std::filesystem::exists(folder + "/" + c.name));
        }
    EXPECT_TRUE(host.remembered.empty());
    EXPECT_FALSE(manager.upper->toldHoldingLock) << "the sound waited for the user";
}

TEST_F(FileMenusTest, ABankThatCannotBeReadAfterItWasChosenIsReportedAndChangesNothing) {
    // Another state in a bank file, so that a load that went through would show.
    host.LoadProgramToTimbreByNumber(host.GetCurrentTimbre(), 17);
    // The file holds the state with program 17, while the host then moves on to program 3. A load
    // that took effect, even in part, would therefore change the chunk.
    const Bytes bank = Written(docs + "/Bank.fxb", [&](CJelFile* f) { return host.WriteAllDataStream(f, 1); });
    host.LoadProgramToTimbreByNumber(host.GetCurrentTimbre(), 3);
    const Bytes before = Chunk();
    const struct {
        const char* how;
        // Plain function pointers are enough, as the lambdas below capture nothing.
        void (*spoil)(const std::string& path);
    } cases[] = {
        {"removed", [](const std::string& p) { std::filesystem::remove(p); }},
        {"cut short", [](const std::string& p) { std::filesystem::resize_file(p, 200); }},
        {"unreadable", [](const std::string& p) { chmod(p.c_str(), geteuid() == 0 ? 0644 : 0); }},
    };
    for (const auto& c : cases) {
        if (std::string(c.how) == "unreadable" && geteuid() == 0)
            continue; // the superuser reads any file
        // The case before may have removed or cut the file, and the dialog lets the user choose a
        // complete one only.
        WriteBytes(docs + "/Bank.fxb", bank);
        chmod((docs + "/Bank.fxb").c_str(), 0644);
        Messages().clear();
        Upper().OpenFileDialog(kPurposeLoadAllData);
        Panel().ChooseFilter(1);
        ASSERT_TRUE(Panel().DoubleClickFile("Bank.fxb"));
        // The double click has confirmed the choice but the loop has not run yet, so the file
        // passes the dialog's check and fails at the actual read. Cut to 200 bytes, it still has
        // its whole 160-byte header but just 40 bytes of the chunk.
        c.spoil(docs + "/Bank.fxb"); // after the user confirmed, before the file is read
        RunUntilClosed();
        EXPECT_EQ(Messages(), (Told{{"Failed to load a bank file.", "Y5"}})) << c.how;
        EXPECT_EQ(Chunk(), before) << c.how;
    }
    EXPECT_TRUE(host.remembered.empty());
}

TEST_F(FileMenusTest, LoadingEachKindOfFileGivesTheStateTheFileHolds) {
    // Each file is written from another state; loading it through its dialog must give a state
    // that writes the same file again, and a different chunk.
    const auto program = [&](CJelFile* f) { return host.WriteProgramStream(f); };
    const auto combi = [&](CJelFile* f) { return host.WriteCombiStream(f); };
    const auto multi = [&](CJelFile* f) { return host.WriteMultiStream(f); };
    const auto all = [&](CJelFile* f) { return host.WriteAllDataStream(f, 0); };
    const auto bank = [&](CJelFile* f) { return host.WriteAllDataStream(f, 1); };
    const auto map = [&](CJelFile* f) { return host.WriteControllerMapStream(f); };
    // The mode is set before the case runs and decides whether a combi or a program is changed;
    // the writer is used both to make the file and to look at the state after loading.
    const struct {
        const char* name;
        int purpose, filter;
        uint32_t mode;
        std::function<bool(CJelFile*)> write;
    } cases[] = {
        {"a.y5prog", kPurposeLoadProgram, 0, kModeProgram, program},
        {"a.y5combi", kPurposeLoadCombi, 0, kModeCombi, combi},
        {"a.y5multi", kPurposeLoadMulti, 0, kModeMulti, multi},
        {"a.y5all", kPurposeLoadAllData, 0, kModeCombi, all},
        {"a.fxb", kPurposeLoadAllData, 1, kModeMulti, bank},
        {"a.cmap", kPurposeLoadControllerMap, 0, kModeProgram, map},
    };
    // Raised by 7 before use, so the cases work with 12, 19, 26, 33, 40 and 47. Each also uses the
    // next higher number for its second state, and the step of 7 keeps these pairs apart.
    int number = 5;
    for (const auto& c : cases) {
        host.SetMode(c.mode, true);
        Idle();
        // The other state: another item and, for the map, another assignment.
        number += 7;
        if (c.mode == kModeCombi)
            host.LoadCombiByNumber(number);
        else
            host.LoadProgramToTimbreByNumber(host.GetCurrentTimbre(), number);
        host.AssignController(3, number);
        // The state to be restored is written here; everything changed from here to the load has
        // to be undone by it.
        const Bytes file = Written(docs + "/" + c.name, c.write);
        host.LoadProgramToTimbreByNumber(host.GetCurrentTimbre(), number + 1);
        // The combi is loaded after the program, so in Combi mode it has the last word on the
        // state.
        if (c.mode == kModeCombi)
            host.LoadCombiByNumber(number + 1);
        host.AssignController(3, number + 1);
        const Bytes before = Chunk();
        // Without a difference at this point the comparison after the load would pass even if
        // nothing had been loaded.
        ASSERT_NE(Written(dir / "check", c.write), file) << c.name;

        Load(c.purpose, c.name, c.filter);
        EXPECT_TRUE(Messages().empty()) << c.name;
        // Writing the loaded state again must give the file byte for byte, which covers everything
        // the format stores.
        EXPECT_EQ(Written(dir / "check", c.write), file) << c.name;
        if (c.purpose != kPurposeLoadControllerMap)
            EXPECT_NE(Chunk(), before) << c.name;
    }
    // Of the six loads just the bank file is remembered, unlike saving, where both all-data
    // formats are.
    EXPECT_EQ(host.remembered, Strings{"a.fxb"});
}

TEST_F(FileMenusTest, ImportingEachDumpKindFillsTheUserBanks) {
    // Compares as many characters as the test's names have, six, so whatever follows them in the
    // name field does not matter. The names for combis work the same way.
    const auto programName = [&](int index) {
        char name[16] = {};
        host.GetBankProgramName(22, index, name);
        return std::string(name, std::strlen("PROG-A"));
    };
    const auto combiName = [&](int index) {
        char name[16] = {};
        host.GetBankCombiName(22, index, name);
        return std::string(name, std::strlen("COMB-A"));
    };
    // Reads eleven characters of the first user kit, enough to recognise the name an import gives
    // it.
    const auto kitName = [&] {
        char name[16] = {};
        host.GetBankDrumKitName(22, 0, name);
        return std::string(name, std::strlen("Import Kit1"));
    };
    // n copies of one hardware record.
    const auto repeated = [](size_t n, const Bytes& record) {
        Bytes out;
        for (size_t i = 0; i < n; ++i)
            out.insert(out.end(), record.begin(), record.end());
        return out;
    };
    const auto programs = [&](size_t n, const char* name) { return repeated(n, HardwareProgram(name)); };
    const auto combis = [&](size_t n, const char* name) { return repeated(n, HardwareCombi(name)); };
    // An all-data dump is read by position: the global block, then 50 combinations, then 50
    // programs. The global block is all zeros, as the test looks at names alone.
    Bytes allData(GlobalSize(kSmall), 0);
    for (const Bytes& part : {combis(50, "COMB-E"), programs(50, "PROG-E")})
        allData.insert(allData.end(), part.begin(), part.end());
    const struct {
        const char* what;
        uint32_t mode;
        // An index into the list the mode offers, so the same kind can have different numbers: one
        // program is 2 in Program mode, whereas one combination is 3 in Combi mode.
        int filter;
        Bytes dump;
        const char* program; // the name user program 0 of bank 22 then has; null: unchanged
        const char* combi;   // likewise user combi 0
        bool kit;            // the user kits became the imported ones
    } cases[] = {
        {"one program", kModeProgram, 2, Dump(kSmall, 0x40, HardwareProgram("PROG-A")), "PROG-A", nullptr, false},
        {"all programs", kModeMulti, 1, Dump(kSmall, 0x4C, programs(50, "PROG-B")), "PROG-B", nullptr, false},
        {"one combination", kModeCombi, 3, Dump(kSmall, 0x49, HardwareCombi("COMB-C")), nullptr, "COMB-C", false},
        {"all combinations", kModeCombi, 1, Dump(kSmall, 0x4D, combis(50, "COMB-D")), nullptr, "COMB-D", false},
        {"global", kModeGlobal, 1, Dump(kSmall, 0x51, Bytes(GlobalSize(kSmall), 0)), nullptr, nullptr, true},
        {"all data", kModeCombi, 0, Dump(kSmall, 0x50, allData, 0x02), "PROG-E", "COMB-E", true},
    };
    for (const auto& c : cases) {
        host.SetMode(c.mode, true);
        Idle();
        WriteBytes(docs + "/dump.syx", c.dump);
        // Read anew for each case, because imports add up: when one combination comes in, program
        // 0 is still PROG-B from the case before and must stay so.
        const std::string program = programName(0), combi = combiName(0);
        // Once the global dump has brought in its kits they remain, so a later case may find them
        // there without having imported them.
        const bool kitBefore = kitName() == "Import Kit1";
        Upper().OpenFileDialog(kPurposeImport);
        Panel().ChooseFilter(c.filter);
        ASSERT_TRUE(Panel().DoubleClickFile("dump.syx")) << c.what;
        RunUntilClosed();
        EXPECT_TRUE(Messages().empty()) << c.what;
        EXPECT_EQ(programName(0), c.program ? c.program : program) << c.what;
        EXPECT_EQ(combiName(0), c.combi ? c.combi : combi) << c.what;
        // The kits must be the imported ones if this dump carries them or they were there already;
        // otherwise they must not have changed into them.
        EXPECT_EQ(kitName() == "Import Kit1", c.kit || kitBefore) << c.what;
    }
}

// The choice depends on the kind of dump inside, as the extension is the same for all. In Program
// mode the filters are all data, all programs and one program, so the single program is open to
// filter 2 alone.
TEST_F(FileMenusTest, ADumpOfAnotherKindThanTheFilterCannotBeChosen) {
    WriteBytes(docs + "/one.syx", Dump(kSmall, 0x40, HardwareProgram("PROG-A")));
    host.SetMode(kModeProgram, true);
    Idle();
    Upper().OpenFileDialog(kPurposeImport);
    const struct {
        int filter;
        bool enabled;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        // The same dialog stays open, so this also shows that the list is judged anew when the
        // filter changes.
        Panel().ChooseFilter(c.filter);
        EXPECT_EQ(Names(Panel().Files(), true).size(), c.enabled ? 1u : 0u) << c.filter;
    }
    Panel().Cancel();
    RunUntilClosed();
}

} // namespace
} // namespace y5test
