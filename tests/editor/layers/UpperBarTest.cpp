// The upper bar over a real host object: which menu items each mode offers and what they are
// called, what the Write menu opens, the screen sizes, the number-and-name field's loads and
// renames, and the browsers that the category area and the browser button open.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/layers/Y5BrowseLayer.h"
#include "framework/KeyFocus.h"
#include "params/BrowserState.h"
#include "plugin/SynthMode.h"
#include "records/GlobalParamTable.h"
#include "tests/editor/layers/FixedLayersFixture.h"

namespace {

constexpr int32_t kNoChoice = -1;

class UpperBarTest : public y5test::FixedLayersTest {
protected:
    y5test::ScriptedUpperLayer& Scripted() { return *manager.upper; }
    CJelPopupMenu& Menu(int index) { return *Upper().GetMenu(index); }

    // Shows the mode with the timbres whose bit is set in `on` switched on and `current` the
    // current one (Combi and Multi; Program has timbre 0 alone), and the bar drawn again.
    void Show(uint32_t mode, uint32_t on = 0xFF, int32_t current = 0) {
        host.SetMode(mode, false);
        if (mode == kModeCombi || mode == kModeMulti) {
            for (int32_t t = 0; t < 8; ++t)
                host.SetTimbreOff(t, (on >> t & 1u) ? 0 : 1, 0);
            host.SelectTimbre(current);
        } else if (mode == kModeProgram) {
            host.SetTimbreOff(0, (on & 1u) ? 0 : 1, 0);
        }
        Upper().SetRedrawRequest(true);
        Idle();
    }
    static std::string Trimmed(const std::string& text) {
        const size_t end = text.find_last_not_of(' ');
        return end == std::string::npos ? "" : text.substr(0, end + 1);
    }
    // The texts of the menu's disabled items (separators left out).
    std::set<std::string> Disabled(int menu) {
        std::set<std::string> out;
        for (const CJelPopupMenu::Item& item : Menu(menu).Items())
            if (!item.enabled && !Trimmed(item.text).empty())
                out.insert(Trimmed(item.text));
        return out;
    }
    std::vector<std::string> Texts(int menu) {
        std::vector<std::string> out;
        for (const CJelPopupMenu::Item& item : Menu(menu).Items())
            out.push_back(Trimmed(item.text));
        return out;
    }
    // Chooses from a menu of the bar: `answer` is what the tracking returns.
    void Choose(int button, int32_t answer) {
        Scripted().menuAnswers = {answer};
        Click(Upper().GetMenuButton(button));
    }
    // A library item of the kind whose instrument and character masks are both set.
    std::pair<int32_t, int32_t> WithCategories(bool program) {
        for (int32_t bank = 0; bank < 21; ++bank)
            for (int32_t i = 0; i < 50; ++i) {
                const uint16_t inst =
                    program ? host.GetProgramInstCategory(bank, i) : host.GetCombiInstCategory(bank, i);
                const uint16_t chr =
                    program ? host.GetProgramCharCategory(bank, i) : host.GetCombiCharCategory(bank, i);
                if (inst && chr)
                    return {bank, i};
            }
        ADD_FAILURE() << "no item with both masks";
        return {0, 0};
    }
    // The browse state a browser of the kind was opened with: filters and data kind.
    void ExpectOpenedWith(int32_t kind, uint16_t instrument, uint16_t character, int dataKind) {
        EXPECT_EQ(host.GetBrowserKind(), kind);
        const BrowserState* state = host.GetBrowserState(kind);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->Get(BrowserState::kCategoryFilter), instrument);
        EXPECT_EQ(state->Get(BrowserState::kCharacterFilter), character);
        EXPECT_EQ(state->Get(BrowserState::kDataKind), dataKind);
    }
};

// Each mode disables its own items of every menu once all are enabled; Combi and Multi name the
// parts timbres and tracks, and a part that is switched off cannot be written.
TEST_F(UpperBarTest, EachModeOffersItsOwnMenuItemsAndNamesItsParts) {
    using S = std::set<std::string>;
    const S copies = {"Copy From Combi Mode...", "Copy From Multi Mode...", "Copy From Prog Mode"};
    const struct {
        uint32_t mode;
        S load, save, import, write, utility;
        const char* part; // the part list's and target list's word, or null where they are not named
    } cases[] = {
        {kModeCombi, {"1 Multi..."}, {"1 Multi..."}, {"Global Data..."}, {}, {"Copy From Combi Mode..."}, "Timbre"},
        {kModeMulti,
         {"1 Combination..."},
         {"1 Combination..."},
         {"All Combination...", "1 Combination...", "Global Data..."},
         {"Combination"},
         {"Copy From Multi Mode..."},
         "Track"},
        {kModeProgram,
         {"1 Combination...", "1 Multi..."},
         {"1 Combination...", "1 Multi..."},
         {"All Combination...", "1 Combination...", "Global Data..."},
         {"Combination", "Program"},
         copies,
         nullptr},
        {kModeGlobal,
         {"1 Combination...", "1 Multi...", "1 Program...", "Controller Map..."},
         {"1 Combination...", "1 Multi...", "1 Program...", "Controller Map..."},
         {"All Combination...", "All Program...", "1 Combination...", "1 Program..."},
         {},
         {"Copy From Combi Mode...", "Copy From Multi Mode...", "Copy From Prog Mode", "All Clear...",
          "Pre Load Data..."},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Show(c.mode);
        EXPECT_EQ(Disabled(CY5UpperLayer::kMenuLoad), c.load);
        EXPECT_EQ(Disabled(CY5UpperLayer::kMenuSave), c.save);
        EXPECT_EQ(Disabled(CY5UpperLayer::kMenuImport), c.import);
        EXPECT_EQ(Disabled(CY5UpperLayer::kMenuWrite), c.write);
        EXPECT_EQ(Disabled(CY5UpperLayer::kMenuUtility), c.utility);
        if (!c.part)
            continue;
        EXPECT_EQ(Disabled(CY5UpperLayer::kMenuPartList), S{});
        std::vector<std::string> parts, targets;
        for (int n = 1; n <= 8; ++n) {
            parts.push_back(std::string(c.part) + " " + std::to_string(n));
            targets.push_back("To " + std::string(c.part) + " " + std::to_string(n) + "...");
        }
        EXPECT_EQ(Texts(CY5UpperLayer::kMenuPartList), parts);
        EXPECT_EQ(Texts(CY5UpperLayer::kMenuTargetList), targets);

        // Timbres 1 and 3 off, timbre 1 current: neither they nor "Selected Program" can be written.
        Show(c.mode, 0xFA);
        EXPECT_EQ(Disabled(CY5UpperLayer::kMenuPartList), (S{parts[0], parts[2]}));
        EXPECT_EQ(Disabled(CY5UpperLayer::kMenuWrite).count("Selected Program"), 1u);
    }
    // In Program mode "Selected Program" follows the one timbre.
    Show(kModeProgram, 0);
    EXPECT_EQ(Disabled(CY5UpperLayer::kMenuWrite), (S{"Combination", "Selected Program", "Program"}));
}

// The Write menu, as it opens: "Selected Program" while the current timbre is on, "Program" (the
// part list) outside Program mode while any timbre is on.
TEST_F(UpperBarTest, TheWriteMenuOffersWhatTheTimbresAllow) {
    const struct {
        uint32_t mode, on;
        int32_t current;
        bool selected, program;
    } cases[] = {
        {kModeCombi, 0x01, 0, true, true},     {kModeCombi, 0x08, 0, false, true},
        {kModeCombi, 0x00, 0, false, false},   {kModeMulti, 0x04, 2, true, true},
        {kModeMulti, 0x00, 2, false, false},   {kModeProgram, 0x01, 0, true, false},
        {kModeProgram, 0x00, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " on " << c.on);
        Show(c.mode, c.on, c.current);
        Choose(CY5UpperLayer::kButtonWrite, kNoChoice);
        const auto& items = Menu(CY5UpperLayer::kMenuWrite).Items();
        EXPECT_EQ(items[1].enabled, c.selected);
        EXPECT_EQ(items[2].enabled, c.program);
        EXPECT_EQ(host.GetBrowserKind(), -1);
    }
}

// Each Write choice ends the open browser and opens a write browser on the edited item's
// categories; after a choice the browser button is off, with nothing chosen it stays.
TEST_F(UpperBarTest, EachWriteChoiceOpensItsWriteBrowser) {
    const auto [combiBank, combiIndex] = WithCategories(false);
    const auto [programBank, programIndex] = WithCategories(true);
    Show(kModeCombi);
    host.LoadCombi(combiBank, combiIndex);
    host.LoadProgramToTimbre(4, programBank, programIndex, 0);
    ASSERT_NE(host.GetCombiInstCategory(-1, 0), 0);
    const struct {
        int32_t answer;
        int32_t kind, current;
        bool combi;
    } cases[] = {
        {0 << 16 | 0, 6, 4, true},  // "Combination"
        {0 << 16 | 1, 7, 4, false}, // "Selected Program"
        {1 << 16 | 6, 7, 6, false}, // "Timbre 7" of the part list
        {kNoChoice, 1, 4, false},   // nothing: the program browser stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        host.SelectTimbre(4);
        host.OpenBrowser(1, nullptr);
        Idle(2);
        ASSERT_EQ(Upper().GetBrowserButton()->GetValue(), 1);
        Choose(CY5UpperLayer::kButtonWrite, c.answer);
        EXPECT_EQ(host.GetBrowserKind(), c.kind);
        EXPECT_EQ(host.GetCurrentTimbre(), c.current);
        EXPECT_EQ(Upper().GetMenuButton(CY5UpperLayer::kButtonWrite)->GetValue(), 0);
        EXPECT_EQ(Upper().GetBrowserButton()->GetValue(), c.answer == kNoChoice ? 1 : 0);
        if (c.answer == (0 << 16 | 0))
            ExpectOpenedWith(6, host.GetCombiInstCategory(-1, 0), host.GetCombiCharCategory(-1, 0), 0);
        else if (c.answer == (0 << 16 | 1))
            ExpectOpenedWith(7, host.GetProgramInstCategory(programBank, programIndex),
                             host.GetProgramCharCategory(programBank, programIndex), 1);
        host.EndBrowsing();
        Idle(2);
    }
}

// The Screen Size items set the editor's scaling and show the present one checked.
TEST_F(UpperBarTest, ScreenSizeItemsSetTheScalingAndCheckThePresentOne) {
    EXPECT_EQ(Texts(CY5UpperLayer::kMenuScreenSize),
              (std::vector<std::string>{"Tiny", "Small", "Medium", "Large", "Full", "Extended"}));
    for (int32_t index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        Choose(CY5UpperLayer::kButtonUtility, 19 + index);
        EXPECT_EQ(host.GetEditorViewScaling(), index);
        Choose(CY5UpperLayer::kButtonUtility, 0);
        const auto& items = Menu(CY5UpperLayer::kMenuScreenSize).Items();
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(items[static_cast<size_t>(i)].state, i == index ? 1 : 0) << i;
    }
}

// A number proposed by the name field loads that item by its flat number once: the same number
// reported again reloads nothing (the edited name stays).
TEST_F(UpperBarTest, ANumberInTheNameFieldLoadsThatItemOnce) {
    const int32_t t = 3;
    const struct {
        uint32_t mode;
        bool combi;
    } cases[] = {{kModeCombi, true}, {kModeMulti, false}, {kModeProgram, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Show(c.mode, 0xFF, c.mode == kModeMulti ? t : 0);
        const int32_t timbre = host.GetCurrentTimbre();
        auto number = [&] { return c.combi ? host.GetCombiNumber() : host.GetTimbreProgramNumber(timbre); };
        auto name = [&] {
            char text[32] = {};
            if (c.combi)
                host.GetCombiName(text);
            else
                host.GetTimbreProgramName(timbre, text);
            return Trimmed(text);
        };
        CJelCtrlCharEditText& field = *Upper().GetField(CY5UpperLayer::kFieldName);
        const int64_t before = number();
        ASSERT_EQ(field.GetValue(), before);
        field.DoKeyDown(kJelCharUp, 0, 0);
        EXPECT_EQ(number(), before + 1);
        EXPECT_EQ(field.GetValue(), before + 1);

        if (c.combi)
            host.SetCombiName("Kept");
        else
            host.SetTimbreProgramName(timbre, "Kept");
        Upper().OnValueChanged(&field, static_cast<int>(before + 1));
        EXPECT_EQ(name(), "Kept");
    }
}

// Return in the name field renames the edited item: the combi in Combi mode, the current timbre's
// program in Multi and Program; in Combi and Multi no other timbre's program is renamed.
TEST_F(UpperBarTest, RenamingThroughTheNameFieldRenamesTheEditedItem) {
    host.SetGlobalSetting(kGlobalKeyFocus, 1);
    auto programName = [&](int32_t timbre) {
        char text[32] = {};
        host.GetTimbreProgramName(timbre, text);
        return Trimmed(text);
    };
    const struct {
        uint32_t mode;
        int32_t timbre; // -1: the combi
        int32_t other;  // a timbre that keeps its program's name; -1: none (Program mode has one)
        const char* text;
    } cases[] = {
        {kModeCombi, -1, 1, "Combi Named"}, {kModeMulti, 5, 0, "Track Named"}, {kModeProgram, 0, -1, "Prog Named"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Show(c.mode, 0xFF, c.timbre < 0 ? 0 : c.timbre);
        const std::string other = c.other >= 0 ? programName(c.other) : "";
        const CJelControl* field = Upper().GetField(CY5UpperLayer::kFieldName);
        DoubleClick(At(field, 20, 20));
        Type(c.text);
        Key(13, kJelKeyEnter);
        char combi[32] = {};
        host.GetCombiName(combi);
        EXPECT_EQ(c.timbre < 0 ? Trimmed(combi) : programName(c.timbre), c.text);
        if (c.other >= 0)
            EXPECT_EQ(programName(c.other), other);
        EXPECT_EQ(Trimmed(Upper().GetField(CY5UpperLayer::kFieldName)->GetText()), c.text);
    }
}

// The category area opens the combi browser in Combi mode and the program browser otherwise, on
// the edited item's categories; an open browser takes the new search at once. The browser button
// toggles the mode's browser. Neither does anything in Global mode.
TEST_F(UpperBarTest, TheCategoryAreaAndTheBrowserButtonOpenTheModesBrowser) {
    const auto [combiBank, combiIndex] = WithCategories(false);
    const auto [programBank, programIndex] = WithCategories(true);
    const uint16_t programInst = host.GetProgramInstCategory(programBank, programIndex);
    const uint16_t programChar = host.GetProgramCharCategory(programBank, programIndex);
    const struct {
        uint32_t mode;
        int32_t kind; // -1: none
    } cases[] = {{kModeCombi, 0}, {kModeMulti, 1}, {kModeProgram, 1}, {kModeGlobal, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Show(c.mode == kModeGlobal ? kModeCombi : c.mode);
        if (c.mode == kModeCombi)
            host.LoadCombi(combiBank, combiIndex);
        else
            host.LoadProgramToTimbre(host.GetCurrentTimbre(), programBank, programIndex, 0);
        if (c.mode == kModeGlobal)
            Show(kModeGlobal);

        Click(Upper().GetBrowserButton());
        Idle(2);
        EXPECT_EQ(host.GetBrowserKind(), c.kind);
        Click(Upper().GetBrowserButton());
        Idle(2);
        EXPECT_EQ(host.GetBrowserKind(), -1) << "a second press closes it";

        Click(Upper().GetCategoryArea());
        if (c.kind < 0) {
            EXPECT_EQ(host.GetBrowserKind(), -1);
            continue;
        }
        const bool combi = c.kind == 0;
        const uint16_t inst = combi ? host.GetCombiInstCategory(-1, 0) : programInst;
        const uint16_t chr = combi ? host.GetCombiCharCategory(-1, 0) : programChar;
        ExpectOpenedWith(c.kind, inst, chr, combi ? 0 : 1);
        Idle(2);
        ASSERT_NE(manager.GetBrowserLayer(), nullptr);
        // The open browser, its filters cleared, takes the edited item's categories again.
        manager.GetBrowserLayer()->SetInstrumentFilter(0, true);
        manager.GetBrowserLayer()->SetCharacterFilter(0, true);
        Click(Upper().GetCategoryArea());
        Idle(2);
        EXPECT_EQ(manager.GetBrowserLayer()->GetInstrumentFilter(), inst);
        EXPECT_EQ(manager.GetBrowserLayer()->GetCharacterFilter(), chr);
        host.EndBrowsing();
        Idle(2);
    }
}

} // namespace
