// The Global page through the bundle on a real (virtual) display: another stereo-output count
// chosen in its menu, the restart message, Save Settings answered Yes, and the outputs the host is
// told about, which change only when the plug-in is loaded again.
#include "tests/acceptance/EditorFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/XUser.h"

namespace {

using y5test::EditorFixture;
using y5test::OpenEditorFixture;

// Layout pixels: the Global mode switch, and on the Global page (under the 308-pixel upper bar)
// the stereo-outputs menu and the Save Settings button.
constexpr int kGlobalModeX = 2448 + 112, kGlobalModeY = 28 + 32;
constexpr int kOutputsX = 2512 + 30, kOutputsY = 308 + 584 + 28;
constexpr int kSaveX = 2620 + 160, kSaveY = 308 + 1080 + 36;

// The centre of an alert's button by its label, from the rectangles the alert publishes.
JelPoint AlertButtonCentre(y5test::XUser& u, Window w, const std::string& label) {
    std::istringstream names(u.Text(w, "_JEL_BUTTONS"));
    const std::vector<long> rects = u.Numbers(w, "_JEL_BUTTON_RECTS");
    size_t index = 0;
    for (std::string name; std::getline(names, name); ++index)
        if (name == label && rects.size() >= 4 * index + 4)
            return {static_cast<int32_t>(rects[4 * index] + rects[4 * index + 2] / 2),
                    static_cast<int32_t>(rects[4 * index + 1] + rects[4 * index + 3] / 2)};
    return {-1, -1};
}

class GlobalAcceptanceTest : public OpenEditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        if (IsSkipped())
            return;
        plugin = Load();
        ASSERT_TRUE(plugin);
        OpenSettled();
    }
    // A second client that presses the alert's button of that label once one shows, and keeps
    // what the alert said.
    static std::unique_ptr<y5test::XUser> AnswerAlert(const std::string& label, std::string& said) {
        return std::make_unique<y5test::XUser>(
            [label, &said](y5test::XUser& u, Window w) {
                said = u.Text(w, "_JEL_TEXT");
                const JelPoint p = AlertButtonCentre(u, w, label);
                u.Click(w, p.x, p.y);
            },
            "_JEL_BUTTONS");
    }
    // Idles until the answer came or about two seconds passed.
    void IdleUntil(const std::string& answer) {
        for (int i = 0; i < 120 && answer.empty(); ++i)
            Idle(*plugin, 1);
    }

};

TEST_F(GlobalAcceptanceTest, AnotherStereoOutputCountIsSavedAndTakesEffectAfterReloading) {
    ASSERT_EQ(plugin->Effect()->numOutputs, 16) << "seven extra pairs at start";
    Click(editor, scale, kGlobalModeX, kGlobalModeY);
    Idle(*plugin, 6);

    std::string items, message;
    {
        y5test::XUser menu(
            [&](y5test::XUser& u, Window w) {
                items = u.Text(w, "_JEL_ITEMS");
                const JelPoint p = y5test::MenuRowCentre(u, w, 2); // "3"
                u.Click(w, p.x, p.y);
            },
            "_JEL_ITEMS");
        const auto alert = AnswerAlert("OK", message);
        // The menu opens on the press with the current count under the pointer: the button is
        // let go only once the other client has chosen, as a release over it would choose it.
        MovePointer(editor, scale, kOutputsX, kOutputsY);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XSync(display, False);
        IdleUntil(message);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    }
    EXPECT_EQ(items, "1\n2\n3\n4\n5\n6\n7\n8\n");
    EXPECT_EQ(message, "This setting will work after restarting this plugin.");
    EXPECT_EQ(plugin->Effect()->numOutputs, 16) << "the running instance keeps its outputs";

    std::string question;
    {
        const auto alert = AnswerAlert("Yes", question);
        Click(editor, scale, kSaveX, kSaveY);
        IdleUntil(question);
    }
    EXPECT_EQ(question, "Do you want to save this setting as the default ?");
    std::ifstream store(dir / "config/com.nixa.Y5.conf");
    const std::string stored((std::istreambuf_iterator<char>(store)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("OutputNum=2\n"), std::string::npos) << stored;

    plugin->Dispatch(effEditClose);
    plugin.reset();
    const std::unique_ptr<y5::VstPlugin> reloaded = Load();
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->Effect()->numOutputs, 6) << "two extra pairs after reloading";
}

} // namespace
