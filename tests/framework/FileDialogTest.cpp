// File dialogs: the dialog object and its panel driven directly (no window to show it over), then
// the dialog's own window on a virtual display, read and answered by a second client while the
// test pumps the host's idle calls.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/EventLoop.h"
#include "framework/FileDialog.h"
#include "framework/FileDialogPanel.h"
#include "framework/Files.h"
#include "framework/MouseListener.h"
#include "framework/PlatformView.h"
#include "framework/Window.h"
#include "tests/framework/FileEntryNames.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Xvfb.h"

// After the test headers: Xlib's macros (None, Status, ...) clash with them.
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "tests/support/XTestWindow.h"
#include "tests/support/XUser.h"

namespace {

using y5test::Names;

// The stream is a temporary, closed at the end of the statement, so a dialog made right after
// finds the file complete.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The length is tested first because text.size() - end.size() is unsigned: for "a" and ".one" it
// would wrap to a huge position, and compare would throw.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Enables the files that end in the extension of the present filter (".one" or ".two") and every
// folder but "locked"; records what it hears. Its dialogs are deleted by the default Closed.
class Listener : public CJelFileDialogListener {
public:
    // Everything a test wants to check is copied out of the dialog here, because the default
    // Closed deletes it before the test can look.
    void OnFileDialogResult(CJelFileDialog* dialog, bool ok, intptr_t data) override {
        results.push_back(ok);
        userData = data;
        paths = dialog->GetSelectedPaths();
        JelFileRef ref;
        secondRef = dialog->GetSelectedFileRef(1, &ref);
        firstRef = dialog->GetSelectedFileRef(0, &ref);
        const char* name = dialog->GetFileNameString();
        // A null name is kept as empty text, since a std::string must not be assigned a null
        // pointer.
        fileName = name ? name : "";
    }
    void OnFileDialogClosed(CJelFileDialog* dialog, intptr_t data) override {
        // Counted before the base call, which deletes the dialog; nothing may touch the dialog
        // after that call. RunUntilClosed waits on this count.
        ++closed;
        CJelFileDialogListener::OnFileDialogClosed(dialog, data);
    }
    // In a save dialog the notice also renames the file, so a name set before the notice is lost:
    // choosing filter 1 turns "a.one" into "Untitled.two".
    void OnFileDialogFilterChanged(CJelFileDialog* dialog, int index, intptr_t) override {
        filterNotices.push_back(index);
        if (dialog->IsSaveDialog())
            dialog->UpdateFileName(index == 0 ? "Untitled.one" : "Untitled.two");
    }
    // The answer depends on the filter index at the moment of the question, so the same file can
    // change between enabled and greyed, and the panel has to ask again after a filter change. The
    // slash in "/locked" makes the whole folder name count, so "unlocked" would stay enabled.
    bool ShouldEnableFile(CJelFileDialog* dialog, const JelFileRef* file, bool isFolder, intptr_t) override {
        if (isFolder)
            return !EndsWith(file->path, "/locked");
        return EndsWith(file->path, dialog->GetFilterIndex() == 0 ? ".one" : ".two");
    }

    std::vector<bool> results;
    intptr_t userData = 0;
    std::vector<std::string> paths;
    // Both start at 1 so that the 0 expected for a path that exists can only have been stored by a
    // result.
    int firstRef = 1, secondRef = 1; // GetSelectedFileRef of the two first paths at the result
    std::string fileName;
    int closed = 0;
    std::vector<int> filterNotices;
};

// A save dialog whose Yes/No question the test answers; the questions outlive the dialog.
class AnsweredSaveDialog : public CJelSaveFileDialog {
public:
    AnsweredSaveDialog(std::vector<std::string>& asked, int answer) : asked_(asked), answer_(answer) {}
    // Stands in for the message box, so no test blocks on a question. The answer 1 lets the
    // replacement go ahead and 2 keeps the dialog open.
    int AskYesNo(const char* text, const char*) override {
        asked_.push_back(text);
        return answer_;
    }

private:
    std::vector<std::string>& asked_;
    int answer_;
};

// A folder with a.one, b.two, c.one, sub/ (holding d.one) and locked/; the dialogs start in it.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        JelMouseAcquire();
        // The parent comes first, as mkdir makes only the last folder of a path.
        mkdir((dir / "docs").c_str(), 0755);
        mkdir((dir / "docs/sub").c_str(), 0755);
        mkdir((dir / "docs/locked").c_str(), 0755);
        for (const char* name : {"docs/a.one", "docs/b.two", "docs/c.one", "docs/sub/d.one"})
            WriteFile(dir / name, name);
    }
    void TearDown() override { JelMouseRelease(); }

    // Pumps the host's idle calls until the listener heard the dialog close (at most 5 s).
    void RunUntilClosed(int closed = 1) {
        // The parameter is the total number of closings the listener has heard, not how many more
        // to wait for; a total already reached returns at once. Running out of time reports
        // nothing here, so the caller's checks on the listener have to notice it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (listener.closed < closed && std::chrono::steady_clock::now() < end) {
            y5::JelRunEventLoopOnce();
            // The short sleep leaves time to the second client, whose clicks and keys the idle
            // calls then deliver.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    TempFolder dir;
    // Declared after dir because its initializer uses dir. Only the path text is needed at this
    // point; SetUp makes the folder later.
    ScopedEnv documents{"XDG_DOCUMENTS_DIR", dir / "docs"};
    Listener listener;
};

using Strings = std::vector<std::string>;

TEST_F(FileDialogTest, TheDialogKeepsItsTextsFiltersAndSelection) {
    // This dialog can live on the stack because it is never shown and so does not reach the Closed
    // notice, whose default would delete it.
    CJelOpenFileDialog dialog;
    JelFileRef ref;
    // With nothing selected, even index 0 is out of range.
    EXPECT_EQ(dialog.GetSelectedFileRef(0, &ref), CJelFileDialog::kParamError);
    EXPECT_FALSE(dialog.QueryEnableFile((dir / "docs/a.one").c_str())); // no listener yet
    EXPECT_TRUE(dialog.Create(nullptr, &listener, 42));
    // A null title is accepted and stored as empty text.
    EXPECT_TRUE(dialog.SetTitle(nullptr));
    EXPECT_EQ(dialog.GetTitle(), "");
    EXPECT_TRUE(dialog.AddFilter("One", "*.one"));
    EXPECT_TRUE(dialog.AddFilter("Two", "*.two"));
    EXPECT_EQ(dialog.GetFilters(), (Strings{"One", "Two"}));
    dialog.SetFilterIndex(1); // no notice
    EXPECT_TRUE(listener.filterNotices.empty());
    dialog.NotifyFilterChanged(0);
    EXPECT_EQ(listener.filterNotices, (std::vector<int>{0}));
    // SetFilterIndex(1) had left the second filter chosen, and the listener reads the index for
    // its answer. That a.one is enabled shows that NotifyFilterChanged(0) also stored the new
    // index.
    EXPECT_TRUE(dialog.QueryEnableFile((dir / "docs/a.one").c_str()));
    EXPECT_FALSE(dialog.QueryEnableFile((dir / "docs/b.two").c_str()));
    // The listener would accept this ending, so the refusal has to come from the missing file.
    EXPECT_FALSE(dialog.QueryEnableFile((dir / "docs/gone.one").c_str())); // names nothing
    EXPECT_FALSE(dialog.SetFileName("x"));                                 // an open dialog has no name
    // Close returns false as no dialog is showing, yet it still lets go of the listener.
    EXPECT_FALSE(dialog.Close());
    EXPECT_EQ(dialog.GetListener(), nullptr);
}

TEST_F(FileDialogTest, AnOpenDialogGreysWhatTheListenerRefusesAndAsksAgainForAnotherFilter) {
    // On the heap, as the listener's default Closed deletes it.
    auto* dialog = new CJelOpenFileDialog;
    dialog->Create(nullptr, &listener, 7);
    // Both patterns match everything, so any difference in what is greyed comes from the listener
    // alone.
    dialog->AddFilter("One", "*.*");
    dialog->AddFilter("Two", "*.*");
    ASSERT_TRUE(dialog->Show());
    CJelFileDialogPanel* panel = dialog->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown()); // no window to show it over
    // The dialog starts in the folder that XDG_DOCUMENTS_DIR names. The expected path is made
    // canonical too, because a temporary folder may be reached through a symbolic link.
    EXPECT_EQ(panel->Folder(), y5::CanonicalPath(dir / "docs"));
    EXPECT_EQ(Names(panel->Files(), true), (Strings{"a.one", "c.one"}));
    EXPECT_EQ(Names(panel->Files(), false), (Strings{"b.two"}));
    EXPECT_EQ(Names(panel->Folders(), false), (Strings{"locked"}));

    // A refused click must change nothing: no file becomes selected, and the shown folder stays
    // the same.
    EXPECT_FALSE(panel->ClickFile("b.two"));
    EXPECT_EQ(panel->SelectedFile(), "");
    EXPECT_FALSE(panel->ClickFolder("locked"));
    EXPECT_EQ(panel->Folder(), y5::CanonicalPath(dir / "docs"));

    panel->ChooseFilter(1);
    EXPECT_EQ(listener.filterNotices, (std::vector<int>{1}));
    EXPECT_EQ(Names(panel->Files(), true), (Strings{"b.two"}));
    // A greyed file cannot be opened by typing its name either.
    panel->SetNameText("a.one");
    panel->Accept();
    // One idle call gives an answer, had Accept queued one, the chance to arrive before the
    // results are checked to be empty.
    y5::JelRunEventLoopOnce();
    EXPECT_TRUE(listener.results.empty());
    EXPECT_NE(panel->StatusText(), "");

    // Back to the first filter, without which d.one in the next folder would be greyed and the
    // double click refused.
    panel->ChooseFilter(0);
    ASSERT_TRUE(panel->ClickFolder("sub"));
    EXPECT_EQ(Names(panel->Files(), true), (Strings{"d.one"}));
    ASSERT_TRUE(panel->DoubleClickFile("d.one"));
    // The dialog is deleted by the time this returns, so the checks below read only what the
    // listener copied.
    RunUntilClosed();
    EXPECT_EQ(listener.results, (std::vector<bool>{true}));
    EXPECT_EQ(listener.userData, 7);
    EXPECT_EQ(listener.paths, (Strings{y5::CanonicalPath(dir / "docs/sub/d.one")}));
    // One path was chosen: index 0 succeeds with 0, and index 1 is already past the end.
    EXPECT_EQ(listener.firstRef, 0);
    EXPECT_EQ(listener.secondRef, CJelFileDialog::kParamError);
    EXPECT_EQ(listener.closed, 1);
}

TEST_F(FileDialogTest, TypedPathsAreFollowedFromTheShownFolder) {
    // Each case sets either folderAfter or opened. A folder's name moves the panel into it, a
    // file's name answers the dialog, and a name that leads nowhere leaves the panel where it was.
    const struct {
        const char* typed;
        const char* folderAfter; // under docs; null: the dialog answers
        const char* opened;
    } cases[] = {
        {"sub", "sub", nullptr},
        {"sub/d.one", nullptr, "sub/d.one"},
        {"missing.one", "", nullptr},
        {"../docs/c.one", nullptr, "c.one"},
    };
    for (const auto& c : cases) {
        // A fresh listener sets the closed count back to 0, so that the default wait for one
        // closing fits each round.
        listener = Listener{};
        auto* dialog = new CJelOpenFileDialog;
        dialog->Create(nullptr, &listener, 0);
        dialog->Show();
        CJelFileDialogPanel* panel = dialog->GetPanel();
        panel->SetNameText(c.typed);
        panel->Accept();
        if (c.folderAfter) {
            y5::JelRunEventLoopOnce();
            EXPECT_TRUE(listener.results.empty()) << c.typed;
            EXPECT_EQ(panel->Folder(), y5::CanonicalPath(dir / "docs" + (*c.folderAfter ? "/" : "") + c.folderAfter))
                << c.typed;
            // The dialog is still open in these cases and has to be cancelled, or it would never
            // be deleted. Cancelling is itself a result, false, followed by the closing.
            panel->Cancel();
            RunUntilClosed();
            EXPECT_EQ(listener.results, (std::vector<bool>{false})) << c.typed;
        } else {
            RunUntilClosed();
            // "../docs/c.one" climbs out of the shown folder and back in, so the answer is the
            // plain docs/c.one without the detour.
            EXPECT_EQ(listener.paths, (Strings{y5::CanonicalPath(dir / "docs/" + c.opened)})) << c.typed;
        }
        EXPECT_EQ(listener.closed, 1) << c.typed;
    }
}

TEST_F(FileDialogTest, ASaveDialogNamesTheFileForTheFirstFilterAndAsksBeforeReplacing) {
    std::vector<std::string> asked;
    // The answer 2 stands for No. The vector is declared before the dialog, which keeps a
    // reference to it.
    auto* dialog = new AnsweredSaveDialog(asked, 2);
    dialog->Create(nullptr, &listener, 3);
    dialog->AddFilter("One", "*.one");
    dialog->AddFilter("Two", "*.two");
    // Both settings are overruled by Show: the index goes back to 0, and the listener, hearing
    // that, replaces "typed" by "Untitled.one".
    dialog->SetFilterIndex(1);
    dialog->SetFileName("typed");
    ASSERT_TRUE(dialog->Show());
    // The filter is reset and the listener heard it before the dialog showed.
    EXPECT_EQ(listener.filterNotices, (std::vector<int>{0}));
    EXPECT_EQ(dialog->GetFilterIndex(), 0);
    CJelFileDialogPanel* panel = dialog->GetPanel();
    EXPECT_EQ(panel->NameText(), "Untitled.one");
    panel->ChooseFilter(1);
    EXPECT_EQ(panel->NameText(), "Untitled.two");
    // Every file may be written over; a click takes its name.
    EXPECT_TRUE(Names(panel->Files(), false).empty());
    // The second filter is chosen now, for which an open dialog would grey a.one; a save dialog
    // still takes the click.
    ASSERT_TRUE(panel->ClickFile("a.one"));
    EXPECT_EQ(panel->NameText(), "a.one");

    panel->Accept(); // the answer is No
    y5::JelRunEventLoopOnce();
    // The existing name led to exactly one question, and the No left the dialog open for the next
    // attempts.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "A file named \"a.one\" already exists. Do you want to replace it?");
    EXPECT_TRUE(listener.results.empty());

    panel->SetNameText("nowhere/new.one"); // no such folder
    panel->Accept();
    y5::JelRunEventLoopOnce();
    EXPECT_TRUE(listener.results.empty());

    // An absolute path is taken as it stands, whatever folder is shown.
    panel->SetNameText(dir / "docs/sub/new.two");
    panel->Accept();
    RunUntilClosed();
    EXPECT_EQ(asked.size(), 1u); // a new name asks nothing
    EXPECT_EQ(listener.results, (std::vector<bool>{true}));
    // A save dialog answers in two parts: docs/sub/new.two comes back as the folder docs/sub in
    // the paths and new.two as the file name.
    EXPECT_EQ(listener.paths, (Strings{y5::CanonicalPath(dir / "docs/sub")}));
    EXPECT_EQ(listener.fileName, "new.two");
}

TEST_F(FileDialogTest, AReplacedFileIsAnsweredOnlyWithYes) {
    std::vector<std::string> asked;
    // The answer 1 stands for Yes. The file c.one typed below exists, so without a Yes the dialog
    // would stay open and the wait would run out.
    auto* dialog = new AnsweredSaveDialog(asked, 1);
    dialog->Create(nullptr, &listener, 0);
    dialog->Show();
    EXPECT_TRUE(listener.filterNotices.empty()); // no filters: no notice
    dialog->GetPanel()->SetNameText("c.one");
    dialog->GetPanel()->Accept();
    RunUntilClosed();
    EXPECT_EQ(listener.results, (std::vector<bool>{true}));
    EXPECT_EQ(listener.fileName, "c.one");
}

// The dialog's window on a virtual display, over an editor window in a host's window.
class FileDialogXTest : public FileDialogTest {
protected:
    void SetUp() override {
        // The base part runs before the display is looked for, so the release in TearDown has its
        // partner even when the test is skipped.
        FileDialogTest::SetUp();
        if (!xvfb.Available())
            GTEST_SKIP() << "Xvfb is not installed";
        // Comes before the host window and the view are made, since they need the display to
        // connect to.
        xvfb.Use();
        host = std::make_unique<y5test::XTestWindow>(1200, 800);
        ASSERT_TRUE(host->Ok());
        // 1000 x 700 on the screen: wider than the dialog centred over it.
        view = y5::CreatePlatformView(host->Handle(), 2000, 1400, 0.5f);
        ASSERT_NE(view, nullptr);
        // The link is made in both directions: the window learns of its view, and the view learns
        // which window to serve.
        window.SetPlatformViews(host->Handle(), view);
        view->Bind(&window);
    }
    void TearDown() override {
        // The view is still null when SetUp skipped the test. Otherwise the window is shut down
        // and made to forget the view before the view is deleted, so it never holds a dangling
        // pointer.
        if (view) {
            window.OnDestroy();
            window.SetPlatformViews(nullptr, nullptr);
            delete view;
        }
        FileDialogTest::TearDown();
    }
    // Finds a point to click in a list item from the numbers the dialog publishes, four per item:
    // x, y, width, height. Item 1 starts at number 4, so its y is number 5 and its height number
    // 7; y 20 and height 16 would give 28. Too few numbers give {-1, -1}. An item scrolled out of
    // view is not told apart here.
    static JelPoint Row(y5test::XUser& u, Window w, const char* list, int item) {
        const std::vector<long> rows = u.Numbers(w, (std::string(list) + "_ROWS").c_str());
        const size_t at = static_cast<size_t>(item) * 4;
        if (rows.size() < at + 4)
            return {-1, -1};
        return {static_cast<int32_t>(rows[at] + 10), static_cast<int32_t>(rows[at + 1] + rows[at + 3] / 2)};
    }
    // Walks the labels, each ended by a newline, and counts them to find the matching rectangle.
    // In "Up\nCancel\nOpen\nFilter\n" the label "Filter" has index 3, so its rectangle is numbers
    // 12 to 15. The point lies 8 inside the top left corner; an unknown label gives {-1, -1}.
    static JelPoint Button(y5test::XUser& u, Window w, const std::string& label) {
        const std::string labels = u.Text(w, "_JEL_BUTTONS");
        const std::vector<long> rects = u.Numbers(w, "_JEL_BUTTON_RECTS");
        size_t index = 0, start = 0;
        for (size_t end; (end = labels.find('\n', start)) != std::string::npos; start = end + 1, ++index)
            if (labels.substr(start, end - start) == label && rects.size() >= index * 4 + 4)
                return {static_cast<int32_t>(rects[index * 4] + 8), static_cast<int32_t>(rects[index * 4 + 1] + 8)};
        return {-1, -1};
    }

    // Declared first and therefore destroyed last, after the host window that lives on this
    // display.
    y5test::Xvfb xvfb;
    std::unique_ptr<y5test::XTestWindow> host;
    y5::JelView* view = nullptr;
    CJelWindow window;
};

TEST_F(FileDialogXTest, TheWindowShowsItsTextsAndAGreyedFileCannotBeChosen) {
    std::string title, text, files, filters, buttons, folder;
    std::vector<long> states;
    std::string nameAfterGreyed = "?";
    auto* dialog = new CJelOpenFileDialog;
    dialog->Create(&window, &listener, 5);
    dialog->SetTitle("Load a Y5 test.");
    dialog->SetMessage("Pick one.");
    dialog->AddFilter("One", "*.*");
    dialog->AddFilter("Two", "*.*");
    ASSERT_TRUE(dialog->Show());
    {
        // The lambda acts as the second client while RunUntilClosed pumps the dialog. It fills the
        // variables above by reference, so they must outlive the user, and the block ends the user
        // before they are checked.
        y5test::XUser user(
            [&](y5test::XUser& u, Window w) {
                title = u.Text(w, "WM_NAME");
                text = u.Text(w, "_JEL_TEXT");
                folder = u.Text(w, "_JEL_FOLDER");
                files = u.Text(w, "_JEL_FILES");
                states = u.Numbers(w, "_JEL_FILES_STATES");
                filters = u.Text(w, "_JEL_FILTERS");
                buttons = u.Text(w, "_JEL_BUTTONS");
                // b.two is greyed: a click leaves the name empty.
                const JelPoint greyed = Row(u, w, "_JEL_FILES", 1);
                u.Click(w, greyed.x, greyed.y);
                // A refused click changes nothing that could be polled for, so a fixed pause gives
                // the dialog time to react wrongly.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                nameAfterGreyed = u.Text(w, "_JEL_NAME");
                // The filter pop-up: choose "Two", and b.two becomes the one that may be chosen.
                const JelPoint filter = Button(u, w, "Filter");
                u.Click(w, filter.x, filter.y);
                // The pop-up is a window of its own, so its rows are clicked relative to the menu
                // and not to the dialog.
                const Window menu = u.WaitFor("_JEL_ITEMS", w);
                const JelPoint two = y5test::MenuRowCentre(u, menu, 1);
                u.Click(menu, two.x, two.y);
                // Waits up to 5 s (500 times 10 ms) for the new states; a double click sent
                // earlier would meet b.two while it is still greyed.
                for (int i = 0; i < 500 && u.Numbers(w, "_JEL_FILES_STATES") != std::vector<long>{0, 1, 0}; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                // A double click opens b.two.
                const JelPoint b = Row(u, w, "_JEL_FILES", 1);
                u.Click(w, b.x, b.y);
                u.Click(w, b.x, b.y);
            },
            "_JEL_FILE_DIALOG");
        RunUntilClosed();
    }
    EXPECT_EQ(title, "Load a Y5 test.");
    EXPECT_EQ(text, "Pick one.");
    EXPECT_EQ(folder, y5::CanonicalPath(dir / "docs"));
    EXPECT_EQ(files, "a.one\nb.two\nc.one\n");
    // One state per file, in the order of the names, with 1 for enabled: a.one and c.one pass the
    // first filter, b.two does not.
    EXPECT_EQ(states, (std::vector<long>{1, 0, 1}));
    EXPECT_EQ(filters, "One\nTwo\n");
    EXPECT_EQ(buttons, "Up\nCancel\nOpen\nFilter\n");
    EXPECT_EQ(nameAfterGreyed, "");
    // The single notice is the one from the pop-up; showing an open dialog sends none, unlike a
    // save dialog with filters.
    EXPECT_EQ(listener.filterNotices, (std::vector<int>{1}));
    EXPECT_EQ(listener.results, (std::vector<bool>{true}));
    EXPECT_EQ(listener.paths, (Strings{y5::CanonicalPath(dir / "docs/b.two")}));
    EXPECT_EQ(listener.userData, 5);
}

TEST_F(FileDialogXTest, KeysAnswerTheDialogAndTheHostWindowGetsTheKeyboardBack) {
    // In the last case one BackSpace must clear all of "Untitled.one", so the name has to start
    // out selected; otherwise the result would not be just "x.one". Keys that close the window
    // stand last, as nothing is left to receive a later one.
    const struct {
        const char* what;
        std::vector<KeySym> keys; // typed into the name field; 0 closes the window instead
        bool ok;
        const char* name;
    } cases[] = {
        {"Escape", {XK_Escape}, false, ""},
        {"close box", {0}, false, ""},
        {"typed name and Return", {XK_BackSpace, XK_x, XK_period, XK_o, XK_n, XK_e, XK_Return}, true, "x.one"},
    };
    int closed = 0;
    for (const auto& c : cases) {
        // Only the results are cleared. The closed count keeps growing over the rounds, which is
        // why the wait below asks for 1, then 2, then 3.
        listener.results.clear();
        auto* dialog = new CJelSaveFileDialog;
        dialog->Create(&window, &listener, 0);
        dialog->SetTitle("Save a Y5 test.");
        dialog->SetFileName("Untitled.one");
        dialog->Show();
        std::string name, buttons;
        {
            y5test::XUser user(
                [&](y5test::XUser& u, Window w) {
                    name = u.Text(w, "_JEL_NAME");
                    buttons = u.Text(w, "_JEL_BUTTONS");
                    for (KeySym key : c.keys) {
                        if (key == 0) {
                            // What a window manager sends for the close box.
                            Display* d = XOpenDisplay(nullptr);
                            XEvent e{};
                            e.xclient.type = ClientMessage;
                            e.xclient.window = w;
                            e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
                            e.xclient.format = 32;
                            e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
                            // With an empty event mask the server delivers the message to the
                            // client that created the window, which is the dialog's side.
                            XSendEvent(d, w, False, 0, &e);
                            // Closing the connection also sends what is still buffered, so no
                            // flush is needed before it.
                            XCloseDisplay(d);
                        } else {
                            u.Key(w, key);
                        }
                    }
                },
                "_JEL_FILE_DIALOG");
            RunUntilClosed(++closed);
        }
        EXPECT_EQ(name, "Untitled.one") << c.what;
        EXPECT_EQ(buttons, "Up\nCancel\nSave\n") << "no filter pop-up without filters";
        EXPECT_EQ(listener.results, (std::vector<bool>{c.ok})) << c.what;
        if (c.ok) {
            EXPECT_EQ(listener.fileName, c.name);
            EXPECT_EQ(listener.paths, (Strings{y5::CanonicalPath(dir / "docs")}));
        }
        Window focus = 0;
        int revert = 0;
        // Asked once the dialog has closed: whichever way it was answered, the keyboard must be
        // back with the host's window.
        XGetInputFocus(host->display(), &focus, &revert);
        EXPECT_EQ(focus, host->window()) << c.what;
    }
}

TEST_F(FileDialogXTest, TheWheelScrollsALongList) {
    // Counting from 100 keeps the numbers three digits long, so f100 to f129 sort in numeric order
    // after a.one, b.two and c.one, 33 files in all.
    for (int i = 0; i < 30; ++i)
        WriteFile(dir / ("docs/f" + std::to_string(100 + i) + ".one"), "f");
    auto* dialog = new CJelOpenFileDialog;
    dialog->Create(&window, &listener, 0);
    dialog->Show();
    std::vector<long> before, after;
    {
        y5test::XUser user(
            [&](y5test::XUser& u, Window w) {
                before = u.Numbers(w, "_JEL_FILES_ROWS");
                const JelPoint row = Row(u, w, "_JEL_FILES", 2);
                // Button 5 is the wheel turned down.
                XEvent e{};
                e.xbutton.type = ButtonPress;
                e.xbutton.window = w;
                const JelPoint origin = u.Origin(w);
                // A sent event reaches the receiver with its fields as given here, so the position
                // is filled in twice, once within the window and once on the screen.
                e.xbutton.x = row.x;
                e.xbutton.y = row.y;
                e.xbutton.x_root = origin.x + row.x;
                e.xbutton.y_root = origin.y + row.y;
                e.xbutton.button = Button5;
                e.xbutton.same_screen = True;
                Display* d = XOpenDisplay(nullptr);
                XSendEvent(d, w, False, 0, &e);
                XCloseDisplay(d);
                // Scrolling shows up as changed row numbers; the wait ends at the first change or
                // after about 5 s.
                for (int i = 0; i < 500 && u.Numbers(w, "_JEL_FILES_ROWS") == before; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                after = u.Numbers(w, "_JEL_FILES_ROWS");
                // Ends the dialog, for which RunUntilClosed is waiting.
                u.Key(w, XK_Escape);
            },
            "_JEL_FILE_DIALOG");
        RunUntilClosed();
    }
    // Each item's row is x, y, width, height: a.one (item 0) is shown first and scrolled out of
    // view after one step of the wheel (three rows), which brings item 3 into the first row.
    ASSERT_GE(before.size(), 16u);
    // Rows out of view keep their four numbers, so an item has the same index before and after
    // scrolling.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(before[2], 0);
    EXPECT_EQ(after[2], 0);
    // Item 3 starts at number 12, so number 13 is its y, which must now equal the y that item 0
    // had.
    EXPECT_EQ(after[4 * 3 + 1], before[1]);
}

// What the editor window hears of the pointer.
class PressLog : public CJelWindowLayer {
public:
    bool DispatchLButtonDown(CJelMouse*, int, int, int) override {
        ++presses;
        return true;
    }
    int presses = 0;
};

TEST_F(FileDialogXTest, TheEditorTakesNoPointerWhileItsDialogShows) {
    PressLog editor;
    // The layer covers the whole view, so a click anywhere in it would count if the dialog did not
    // hold it back.
    editor.Create(0, 0, 2000, 1400, &window);
    editor.Show(false);
    Display* d = host->display();
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(d, &event, &error, &major, &minor));
    // A real click on the editor's left edge, beside the dialog, each one elsewhere (never a double
    // click), then the idle calls that deliver it.
    int clicks = 0;
    const auto click = [&] {
        ++clicks;
        // The three calls give (60, 1100), (120, 1000) and (180, 900) in view units. ViewToScreen
        // turns them into screen positions, which the fake motion needs.
        JelPoint p{60 * clicks, 1200 - 100 * clicks};
        ASSERT_TRUE(view->ViewToScreen(p));
        XTestFakeMotionEvent(d, DefaultScreen(d), p.x, p.y, CurrentTime);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        // Waits until the server has handled the fake input, so that its events are on their way
        // before the pumping starts.
        XSync(d, False);
        // A fixed number of rounds, because a click that is held back leaves no change to wait
        // for.
        for (int i = 0; i < 10; ++i) {
            y5::JelRunEventLoopOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    click();
    // Shows that clicks do reach the editor; without this, an unchanged count during the dialog
    // would prove nothing.
    EXPECT_EQ(editor.presses, 1);
    auto* dialog = new CJelOpenFileDialog;
    dialog->Create(&window, &listener, 0);
    dialog->Show();
    click();
    EXPECT_EQ(editor.presses, 1);
    dialog->GetPanel()->Cancel();
    RunUntilClosed();
    click();
    EXPECT_EQ(editor.presses, 2);
    // The editor is a local, while the window belongs to the fixture and outlives it, so the layer
    // has to be taken out before the test returns.
    window.RemoveLayer(&editor, false);
}

} // namespace
