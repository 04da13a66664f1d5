// The file dialogs through the bundle on a real (virtual) display: the File menu answered with
// keys, the dialog read and answered by a second client, the host's idle calls running it all.
#include "tests/acceptance/EditorFixture.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/XUser.h"

namespace {

using y5test::EditorFixture;
using y5test::OpenEditorFixture;

constexpr int kFileX = 140 + 40, kFileY = 184 + 20; // the File button, layout pixels

class FileDialogAcceptanceTest : public OpenEditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        if (IsSkipped())
            return;
        std::filesystem::create_directories(docs);
        plugin = Load();
        ASSERT_TRUE(plugin);
        OpenSettled();
    }
    std::vector<unsigned char> Chunk() {
        void* data = nullptr;
        const VstIntPtr size = plugin->Dispatch(effGetChunk, 0, 0, &data);
        const auto* bytes = static_cast<const unsigned char*>(data);
        return size > 0 && bytes ? std::vector<unsigned char>(bytes, bytes + size) : std::vector<unsigned char>{};
    }
    // Chooses File > (Load: 0, Save: 1) > All Data with the keys, then lets `answer` deal with the
    // dialog; the host idles until `done` holds (at most 10 s).
    template <typename Answer, typename Done> void RunDialog(int submenu, Answer answer, Done done) {
        y5test::XUser user(
            [&](y5test::XUser& u, Window menu) {
                for (int i = 0; i <= submenu; ++i)
                    u.Key(menu, XK_Down);
                u.Key(menu, XK_Right); // opens the submenu on its first item
                u.Key(menu, XK_Return);
                if (const Window dialog = u.WaitFor("_JEL_FILE_DIALOG"))
                    answer(u, dialog);
            },
            "_JEL_ITEMS");
        Click(editor, scale, kFileX, kFileY);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end)
            Idle(*plugin, 1);
    }
    // Waits until the dialog's property reads `text`.
    static bool WaitText(y5test::XUser& u, Window w, const char* name, const std::string& text) {
        for (int i = 0; i < 500 && u.Text(w, name) != text; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return u.Text(w, name) == text;
    }

    std::string docs = dir / "docs";
    ScopedEnv documents{"XDG_DOCUMENTS_DIR", docs};
};

TEST_F(FileDialogAcceptanceTest, AllDataSavedAndLoadedThroughTheDialogsBringsTheStateBack) {
    const std::vector<unsigned char> saved = Chunk();
    const std::string file = docs + "/Untitled All.y5all";
    std::string title, name;
    RunDialog(
        1,
        [&](y5test::XUser& u, Window dialog) {
            title = u.Text(dialog, "WM_NAME");
            name = u.Text(dialog, "_JEL_NAME");
            u.Key(dialog, XK_Return);
        },
        [&] { return std::filesystem::exists(file) && std::filesystem::file_size(file) == 3507068u; });
    EXPECT_EQ(title, "Save a Y5 all data.");
    EXPECT_EQ(name, "Untitled All.y5all");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Chunk(), saved);

    ASSERT_EQ(SetModeByChunk(*plugin, 2), 1); // Program
    Settle(*plugin);
    const std::vector<unsigned char> changed = Chunk();
    ASSERT_NE(changed, saved);

    std::string files;
    RunDialog(
        0,
        [&](y5test::XUser& u, Window dialog) {
            title = u.Text(dialog, "WM_NAME");
            if (!WaitText(u, dialog, "_JEL_FILES", "Untitled All.y5all\n"))
                return;
            files = u.Text(dialog, "_JEL_FILES");
            const std::vector<long> rows = u.Numbers(dialog, "_JEL_FILES_ROWS");
            if (rows.size() < 4)
                return;
            const int x = static_cast<int>(rows[0] + 10), y = static_cast<int>(rows[1] + rows[3] / 2);
            u.Click(dialog, x, y);
            u.Click(dialog, x, y); // a double click opens the file
        },
        [&] { return Chunk() != changed; });
    EXPECT_EQ(title, "Load a Y5 all data.");
    EXPECT_EQ(files, "Untitled All.y5all\n");
    EXPECT_EQ(Chunk(), saved);

    // The dialog has gone and the host's window has the keyboard again.
    Idle(*plugin, 4);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    EXPECT_EQ(focus, host->window());
    EXPECT_EQ(Children(host->window()).size(), 1u) << "nothing is left over the editor";
}

} // namespace
