// The mouse capture, the key focus and how keys become key-down and character events.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>
#include <vector>

#include "framework/KeyFocus.h"
#include "framework/MouseListener.h"
#include "framework/PlatformView.h"
#include "tests/framework/FakeView.h"

namespace {

// Both listeners write to this one log, so a test can check the order of calls across a and b, not
// just within each. It outlives every fixture object, which is why SetUp has to empty it.
std::vector<std::string> g_log;

class Listener : public CJelMouseListener, public CJelKeyFocusListener {
public:
    explicit Listener(std::string name) : name_(std::move(name)) {}
    bool OnCaptureLost(CJelMouse*) override { return Log("lost"); }
    void OnSetKeyFocus(CJelKeyFocus*) override { Log("set"); }
    void OnKillKeyFocus(CJelKeyFocus*) override { Log("kill"); }
    bool OnKeyDown(CJelKeyFocus*, int character, int virtualKey, int modifiers) override {
        return Log("down " + std::to_string(character) + " " + std::to_string(virtualKey) + " " +
                   std::to_string(modifiers));
    }
    bool OnKeyUp(CJelKeyFocus*, int character, int virtualKey, int) override {
        return Log("up " + std::to_string(character) + " " + std::to_string(virtualKey));
    }
    bool OnChar(CJelKeyFocus*, int character) override { return Log("char " + std::to_string(character)); }

private:
    // Returns true so that a bool handler can log and answer in one expression. The name comes
    // first in the entry, which is how "a kill" and "b set" stay apart in the shared log.
    bool Log(const std::string& what) {
        g_log.push_back(name_ + " " + what);
        return true;
    }
    std::string name_;
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        JelMouseAcquire();
    }
    void TearDown() override { JelMouseRelease(); }
    Listener a{"a"}, b{"b"};
    y5test::FakeView view{100, 100};
};

TEST_F(InputTest, CaptureMovesAndTellsTheLoser) {
    CJelMouse* mouse = CJelMouse::Get();
    ASSERT_NE(mouse, nullptr);
    mouse->SetCapture(&a);
    mouse->SetCapture(&b);
    mouse->SetCapture(&b); // the same owner hears of it too, and keeps the capture
    EXPECT_EQ(mouse->GetCapture(), &b);
    mouse->ReleaseCapture();
    mouse->ReleaseCapture(); // nobody left to tell
    // The first SetCapture logs nothing because nobody held the capture. The move to b gives "a
    // lost", setting b again gives "b lost", and the first release gives the second "b lost".
    EXPECT_EQ(g_log, (std::vector<std::string>{"a lost", "b lost", "b lost"}));
    EXPECT_EQ(mouse->GetCapture(), nullptr);

    // SetUp already acquired the mouse once, so this inner pair must leave that acquire standing,
    // and Get still returns the same object after the release.
    JelMouseAcquire(); // a second editor shares the one mouse
    EXPECT_EQ(CJelMouse::Get(), mouse);
    JelMouseRelease();
    EXPECT_EQ(CJelMouse::Get(), mouse);
}

TEST_F(InputTest, KeyFocusMovesBetweenListeners) {
    CJelKeyFocus focus;
    EXPECT_FALSE(focus.SetFocus(nullptr, &view));
    EXPECT_FALSE(focus.SetFocus(&a, nullptr));
    EXPECT_TRUE(focus.SetFocus(&a, &view));
    EXPECT_EQ(view.keyFocus, &focus); // the view took the platform's input focus
    EXPECT_TRUE(focus.SetFocus(&a, &view));
    EXPECT_TRUE(focus.SetFocus(&b, &view));
    // The two refused calls leave no entry. Setting the same listener again repeats "set" with no
    // "kill" between, while a change of listener kills the old one before it sets the new one.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a set", "a set", "a kill", "b set"}));
    EXPECT_TRUE(focus.IsFocused());

    // The platform reports the input focus went elsewhere.
    g_log.clear();
    focus.KillFocus();
    focus.KillFocus();
    EXPECT_EQ(g_log, (std::vector<std::string>{"b kill"}));
    EXPECT_EQ(view.keyFocus, nullptr);
    EXPECT_EQ(focus.GetFocus(), nullptr);
    focus.HandleKeyDown('a', 0, 0); // nobody to tell
    EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(InputTest, KeysBecomeKeyDownsAndCharacters) {
    // typed goes through TranslateKeysym together with the keysym, but modifiers skips the
    // translation and goes straight to HandleKeyDown. The numbers in a "down" entry are character,
    // virtual key and modifiers.
    struct Case {
        unsigned long keysym;
        int typed;
        int modifiers;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {XK_a, 1, 2, {"a down 97 0 2"}},                    // Command+A: no character
        {XK_A, 'A', 1, {"a down 65 0 1", "a char 65"}},     // Shift
        {XK_A, 1, 3, {"a down 65 0 3", "a char 65"}},       // Shift+Command still types
        {XK_Left, 0, 0, {"a down 28 37 0"}},                // arrows give their characters, no OnChar
        {XK_Down, 0, 0, {"a down 31 40 0"}},
        {XK_KP_Enter, 13, 0, {"a down 13 13 0"}},
        {XK_Return, 13, 0, {"a down 13 0 0"}},
        {XK_Delete, 127, 0, {"a down 0 46 0"}},             // never a 127
        {XK_BackSpace, 8, 0, {"a down 8 8 0"}},
        {XK_Escape, 27, 0, {"a down 27 27 0"}},
        {XK_space, ' ', 0, {"a down 32 0 0", "a char 32"}},
    };
    CJelKeyFocus focus;
    focus.SetFocus(&a, &view);
    for (const Case& c : cases) {
        g_log.clear();
        const y5::JelKeyTranslation key = y5::TranslateKeysym(c.keysym, c.typed);
        focus.HandleKeyDown(key.character, key.virtualKey, c.modifiers);
        EXPECT_EQ(g_log, c.log) << "keysym " << c.keysym;
    }
    g_log.clear();
    // The listener leaves the modifiers out of an "up" entry, so only the character and the
    // virtual key appear.
    focus.HandleKeyUp(28, 37, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a up 28 37"}));
    // The view belongs to the fixture and outlives the local focus it points to. KillFocus clears
    // that pointer before focus goes out of scope.
    focus.KillFocus();
}

// No fixture is used, as only the key object is needed. ReleaseListener has to cope with no
// listener being set, and the single JelKeyRelease balances the acquire, after which Get gives
// null.
TEST(CJelKey, ForwardsNothingWithoutAListener) {
    JelKeyAcquire();
    CJelKey* key = CJelKey::Get();
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->ForwardKeyDown(1, 2));
    EXPECT_FALSE(key->ForwardKeyChar(1, 2));
    key->ReleaseListener();
    JelKeyRelease();
    EXPECT_EQ(CJelKey::Get(), nullptr);
}

} // namespace
