// The effect parameter panels over a real host: for every effect type the panel of its class binds
// only parameters the type has, over their whole range and no further, and a Command-click gives
// the type's default; the converted texts and what typed text means; the balances of the edited
// unit; the notices of the edited section and unit only; the waveform pair; the grey picture of a
// switched-off unit, the cross pictures and the second variant's mark; the place in Multi mode
// and the shade of the empty panel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/kit/ParamInfo.h"
#include "editor/panels/effects/FxPanel.h"
#include "framework/Bitmap.h"
#include "plugin/SynthMode.h"
#include "records/EffectParameterTable.h"
#include "tests/support/PanelRig.h"

namespace {

using namespace y5panels;

// A parameter's range and default as the host stores them: a 16-bit time 0..500 with its high
// byte's default, a one-bit switch 0..1 with bit 0 of its default.
struct Stored {
    int32_t min, max, def;
};
Stored StoredRange(int32_t type, int32_t index) {
    const EffectParameterRow& row = GetEffectParameterRow(type, index);
    switch (row.kind) {
    case kEffectParamWord:
        return {0, 500, row.def + 256 * GetEffectParameterRow(type, index + 1).def};
    case kEffectParamSwitch:
        return {0, 1, row.def & 1};
    default:
        return {row.min, row.max, row.def};
    }
}

class FxPanelTest : public y5test::PanelRig {
protected:
    int32_t part = 0;

    void SetUp() override {
        PanelRig::SetUp();
        host.SetMode(kModeCombi, true);
        host.SetPage(kPageInsertFx, true);
        part = host.GetCurrentTimbre();
    }
    // The insert page's panel of FX1 (or FX2) set to the type.
    CY5ContainerFxBase* Show(int32_t type, int32_t unit = 0) {
        DestroyPanels();
        host.SetPage(kPageInsertFx, true);
        host.SetInsertFxSelect(part, unit);
        host.SetInsertFxParameter(part, kCommonFx1Type + unit, 0, type);
        auto* panel = dynamic_cast<CY5ContainerFxBase*>(Build(EffectPanelSlot(type)));
        EXPECT_NE(panel, nullptr) << type;
        return panel;
    }
    // The master page's panel of the selected master unit, in the current mode.
    CY5ContainerFxBase* ShowMaster(int32_t type, int32_t unit = 0) {
        DestroyPanels();
        host.SetPage(kPageMasterFx, true);
        host.SetMasterFxSelect(unit);
        host.SetMasterFxParameter(kCommonFx1Type + unit, 0, type);
        return dynamic_cast<CY5ContainerFxBase*>(Build(EffectPanelSlot(type)));
    }
    int32_t Effect(int32_t index, int32_t unit = 0) { return host.GetInsertEffectParameter(part, unit, index); }
    void SetEffect(int32_t index, int32_t value, int32_t unit = 0) {
        host.SetInsertEffectParameter(part, unit, index, 0, value);
    }
    const ControlRow& Row(int row) { return current->GetTable().rows[row]; }
    std::string Text(int row) { return Control(row).GetText(); }
    void TypeInto(int row, const char* text) {
        DoubleClick(At(row, 60, 66));
        ASSERT_TRUE(Knob(row).IsEditing()) << row;
        Key(8, kJelKeyBackspace); // the whole text is selected
        Type(text);
        Key(13, kJelKeyEnter);
    }
};

// For every type, every control of its panel is bound to a parameter of the type,
// its knob runs over the parameter's whole range (as shown) and no further, values beyond the
// range arrive clamped, and a Command-click restores the type's default.
TEST_F(FxPanelTest, EveryTypesKnobsCoverTheirParameterAndResetToTheTypesDefault) {
    for (int32_t type = 0; type < kEffectTableTypeCount; ++type) {
        CY5ContainerFxBase* panel = Show(type);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetRect().left, 0);
        EXPECT_EQ(panel->GetRect().top, 732);
        for (int row = 0; row < panel->GetTable().rowCount; ++row) {
            const ControlRow& r = Row(row);
            if (r.param.family != ParamFamily::kEffect)
                continue;
            const int32_t index = r.param.id;
            const Stored stored = StoredRange(type, index);
            const std::string what = std::to_string(type) + " row " + std::to_string(row);
            ASSERT_LT(stored.min, stored.max) << what << ": a parameter the type does not have";
            if (r.control != RowControl::kKnob)
                continue;
            EXPECT_EQ(Control(row).GetMin(), r.map.Show(stored.min)) << what;
            EXPECT_EQ(Control(row).GetMax(), r.map.Show(stored.max)) << what;
            SetEffect(index, stored.max + 300);
            EXPECT_EQ(Control(row).GetValue(), r.map.Show(stored.max)) << what;
            SetEffect(index, stored.min - 300);
            EXPECT_EQ(Control(row).GetValue(), r.map.Show(stored.min)) << what;
            Click(At(row, 70, 30), kCommand);
            EXPECT_EQ(Effect(index), stored.def) << what;
            EXPECT_EQ(Control(row).GetValue(), r.map.Show(stored.def)) << what;
        }
    }
}

// Hall's low shelving gain (the common knob of parameter 7) resets to -5; the reverb time knob
// takes the long or the short range by the type.
TEST_F(FxPanelTest, TheReverbTimeFollowsTheTypeAndTheCommonKnobsResetPerType) {
    Show(1);
    SetEffect(7, 9);
    Click(At(kRevLowEq, 70, 30), kCommand);
    EXPECT_EQ(Effect(7), -5);
    EXPECT_EQ(Text(kRevLowEq), "-05");
    Click(At(kRevTime, 70, 30), kCommand);
    EXPECT_EQ(Text(kRevTime), "3.5");
    const struct { int32_t type, max; } times[] = {{1, 97}, {2, 97}, {3, 97}, {4, 47}, {5, 47}, {6, 47}};
    for (const auto& t : times) {
        Show(t.type);
        EXPECT_EQ(Control(kRevTime).GetMax(), t.max) << t.type;
        SetEffect(0, 0);
        EXPECT_EQ(Text(kRevTime), "0.2");
    }
    Show(26);
    EXPECT_EQ(Control(kDrTime).GetMax(), 97);
    Show(27);
    EXPECT_EQ(Control(kDrTime).GetMax(), 47);
}

// The converted knobs show their texts, and typed text (through the knob's own entry, which starts
// with the shown text) stores the step it means and shows the same text again.
TEST_F(FxPanelTest, ConvertedTextsShowAndReadBack) {
    const struct {
        int32_t type;
        int row;
        int32_t index, value;
        const char* shown;
        const char* typed;
        int32_t stored;
        const char* after;
    } cases[] = {
        {1, kRevTime, 0, 33, "3.5", "2.4", 22, "2.4"},       {4, kRevTime, 0, 10, "1.2", "0.1", 0, "0.2"},
        {1, kRevTime, 0, 0, "0.2", "12", 97, "9.9"},         {7, kErTime, 0, 0, "100", "800", 70, "800"},
        {7, kErTime, 0, 70, "800", "1000", 70, "800"},       {8, kErTime, 0, 15, "250", "96", 0, "100"},
        {8, kErTime, 0, 0, "100", "255", 16, "260"},         {20, kEqLow, 4, 0, "0250", "400", 1, "0500"},
        {20, kEqLow, 4, 1, "0500", "800", 2, "1000"},        {20, kEqLow, 4, 2, "1000", "100", 0, "0250"},
        {20, kEqHigh, 5, 0, "1000", "2999", 1, "2000"},      {20, kEqHigh, 5, 1, "2000", "8000", 2, "4000"},
        {20, kEqHigh, 5, 2, "4000", "1400", 0, "1000"},      {23, kExEmphasis, 1, 4, "05", "10", 9, "10"},
        {23, kExEmphasis, 1, 4, "05", "0", 0, "01"},         {34, kCmpAttack, 2, 10, "010", "250", 130, "250"},
        {34, kCmpAttack, 2, 11, "012", "13", 12, "014"},     {34, kCmpAttack, 2, 255, "500", "12", 11, "012"},
        {10, 0, 0, 250, "250", "750", 500, "500"},           {10, 0, 0, 250, "250", "0", 0, "000"},
        {28, kDeTime, 4, 10, "200", "300", 20, "300"},       {26, kDrTime, 4, 33, "3.5", "2.4", 22, "2.4"},
        {27, kDrTime, 4, 13, "1.5", "2.4", 22, "2.4"},       {12, kChoSpeed, 1, 9, "0.30", "0.3", 9, "0.30"},
        {12, kChoSpeed, 1, 9, "0.30", "0", 0, "0.03"},       {12, kChoSpeed, 1, 9, "0.30", "0.04", 0, "0.03"},
        {14, kFlgSpeed, 1, 5, "0.18", "1", 32, "0.99"},      {16, kPhsSpeed, 1, 22, "0.69", "3.04", 99, "3.00"},
        {18, kTrmSpeed, 1, 52, "1.59", "5", 119, "5.00"},    {30, kDmSpeed, 5, 99, "3.00", "13.2", 199, "13.0"},
        {31, kDmSpeed, 5, 100, "3.10", "13.6", 200, "14.0"}, {32, kDmSpeed, 5, 199, "13.0", "30", 216, "30.0"},
        {33, kDmSpeed, 5, 200, "14.0", "31", 200, "14.0"}, // 30.5 s and more change nothing
        {12, kChoSpeed, 1, 9, "0.30", " ", 9, "0.30"},     // nor a text without a number
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.type) + " typed " + c.typed;
        Show(c.type);
        SetEffect(c.index, c.value);
        EXPECT_EQ(Text(c.row), c.shown) << what;
        DoubleClick(At(c.row, 60, 66));
        ASSERT_TRUE(Knob(c.row).IsEditing()) << what;
        EXPECT_STREQ(Knob(c.row).GetEngine()->GetText(), c.shown) << what << ": the entry starts with the shown text";
        Key(8, kJelKeyBackspace);
        Type(c.typed);
        Key(13, kJelKeyEnter);
        EXPECT_EQ(Effect(c.index), c.stored) << what;
        EXPECT_EQ(Text(c.row), c.after) << what;
    }
}

// The plain knobs' formats: two or three digits unsigned, a sign and two digits signed; typed
// numbers go through the host, clamped.
TEST_F(FxPanelTest, PlainKnobsShowTheirFormats) {
    const struct {
        int32_t type;
        int row;
        int32_t index, value;
        const char* shown;
    } cases[] = {
        {25, kRotSpeedOffset, 2, 5, "+05"}, {25, kRotSpeedOffset, 2, -10, "-10"},
        {25, kRotSpeedOffset, 2, 0, "+00"}, {14, kFlgFeedback, 3, -75, "-75"},
        {1, kRevHighEq, 6, 0, "+00"},       {1, kRevLowEq, 7, -12, "-12"},
        {1, kRevPreDelay, 3, 7, "007"},     {1, kRevErLevel, 4, 7, "07"},
        {34, kCmpLowGain, 4, -15, "-15"},   {24, 0, 0, 80, "80"},
        {29, kDlyTime, 0, 500, "500"},      {33, kDmThird, 7, 0, "+00"},
    };
    for (const auto& c : cases) {
        Show(c.type);
        SetEffect(c.index, c.value);
        EXPECT_EQ(Text(c.row), c.shown) << c.type << " " << c.index;
    }
    Show(25);
    TypeInto(kRotSpeedOffset, "-3");
    EXPECT_EQ(Effect(2), -3);
    EXPECT_EQ(Text(kRotSpeedOffset), "-03");
    TypeInto(kRotSpeedOffset, "99");
    EXPECT_EQ(Effect(2), 10);
}

// Each of the 217 speed texts typed back stores its own step.
TEST_F(FxPanelTest, EverySpeedTextReadsBackAsItsStep) {
    for (int32_t step = 0; step < kFxSpeedSteps; ++step) {
        char shown[16];
        FormatFxText(FxText::kSpeed, step, shown, sizeof shown);
        ASSERT_EQ(std::strlen(shown), 4u) << step;
        EXPECT_EQ(ParseFxText(FxText::kSpeed, shown), step) << shown;
    }
    char text[16];
    const struct {
        int32_t step;
        const char* text;
    } marks[] = {{0, "0.03"}, {99, "3.00"}, {100, "3.10"}, {199, "13.0"}, {200, "14.0"}, {216, "30.0"}};
    for (const auto& m : marks) {
        FormatFxText(FxText::kSpeed, m.step, text, sizeof text);
        EXPECT_STREQ(text, m.text);
    }
}

// The balance shows DRY, WET or the number and takes the words in any case; text that is neither
// leaves it. With FX2 selected the knob edits FX2's balance and FX1's changes do not move it; the
// two-effect panels' second knob is the second balance.
TEST_F(FxPanelTest, TheBalanceKnobsEditTheShownUnitsBalances) {
    Show(1);
    const struct {
        int32_t value;
        const char* text;
    } shown[] = {{0, "DRY"}, {100, "WET"}, {50, "050"}, {7, "007"}};
    for (const auto& s : shown) {
        host.SetInsertFxParameter(part, kCommonFx1Balance, 0, s.value);
        EXPECT_EQ(Text(kRevBalance), s.text);
    }
    const struct {
        const char* typed;
        int32_t stored;
    } typed[] = {{"WeT", 100}, {"dRY", 0}, {"7", 7}, {"wxz", 7}, {"150", 100}};
    for (const auto& t : typed) {
        TypeInto(kRevBalance, t.typed);
        EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx1Balance, 0), t.stored) << t.typed;
    }
    Show(1, 1);
    host.SetInsertFxParameter(part, kCommonFx2Balance, 0, 20);
    EXPECT_EQ(Text(kRevBalance), "020");
    host.SetInsertFxParameter(part, kCommonFx1Balance, 0, 90);
    EXPECT_EQ(Text(kRevBalance), "020");
    DragUp(At(kRevBalance, 70, 30), 40);
    EXPECT_GT(host.GetInsertFxParameter(part, kCommonFx2Balance, 0), 20);
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx1Balance, 0), 90);

    Show(29, 1);
    const int32_t typeDefault = host.GetInsertFxParameter(part, kCommonFx2Balance2, 0); // loaded with the type
    host.SetInsertFxParameter(part, kCommonFx2Balance, 0, 20);
    host.SetInsertFxParameter(part, kCommonFx2Balance2, 0, 100);
    EXPECT_EQ(Text(kDlySecondBalance), "WET");
    Click(At(kDlySecondBalance, 70, 30), kCommand);
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx2Balance2, 0), typeDefault);
    EXPECT_EQ(host.GetInsertFxParameter(part, kCommonFx2Balance, 0), 20) << "the first balance stays";
}

// Notices of another timbre, of the other unit or of the other section change nothing; a change
// of a parameter without a knob changes no knob.
TEST_F(FxPanelTest, OnlyTheEditedUnitsNoticesReachThePanel) {
    Show(1);
    SetEffect(3, 100);
    ASSERT_EQ(Text(kRevPreDelay), "100");
    host.SetInsertEffectParameter(part + 1, 0, 3, 0, 7);
    host.SetInsertEffectParameter(part, 1, 3, 0, 7);
    host.SetMasterEffectParameter(0, 3, 0, 7);
    EXPECT_EQ(Text(kRevPreDelay), "100");
    std::vector<std::string> before;
    for (int row = 0; row < current->GetTable().rowCount; ++row)
        before.push_back(Text(row));
    SetEffect(1, 0);
    SetEffect(5, 0);
    for (int row = 0; row < current->GetTable().rowCount; ++row)
        EXPECT_EQ(Text(row), before[static_cast<size_t>(row)]) << row;

    // A master panel follows the master unit and nothing of an insert section.
    ShowMaster(12);
    host.SetMasterEffectParameter(0, 0, 0, 44);
    EXPECT_EQ(Text(kChoDepth), "44");
    host.SetInsertEffectParameter(part, 0, 0, 0, 11);
    host.SetMasterEffectParameter(1, 0, 0, 11);
    EXPECT_EQ(Text(kChoDepth), "44");
}

// A press on either waveform switch sends its own value, also when it is lit; the release sends
// nothing; exactly one is lit; a Command-click restores bit 0 of the type's default.
TEST_F(FxPanelTest, TheWaveformPairSendsItsOwnValue) {
    struct Counter : CY5HostListener {
        int calls = 0;
        void OnInsertEffectParameterChanged(int32_t, int32_t, int32_t, int32_t, int32_t) override { ++calls; }
    } counter;
    host.AddListener(&counter);
    const struct {
        int32_t type;
        int sine, triangle;
        int32_t index, def;
    } pairs[] = {{12, kChoSine, kChoTriangle, 2, 1},
                 {13, kChoSine, kChoTriangle, 2, 0},
                 {17, 4, 5, 2, 1},
                 {30, kDmThird, kDmThird + 1, 6, 1}};
    for (const auto& p : pairs) {
        Show(p.type);
        for (const int row : {p.sine, p.triangle, p.triangle}) {
            counter.calls = 0;
            Press(At(row, 20, 20));
            EXPECT_EQ(counter.calls, 1) << p.type << " row " << row;
            Release(At(row, 20, 20));
            EXPECT_EQ(counter.calls, 1) << p.type;
            const int32_t value = row == p.sine ? 0 : 1;
            EXPECT_EQ(Effect(p.index), value) << p.type;
            EXPECT_EQ(Control(p.sine).GetValue(), value ^ 1) << p.type;
            EXPECT_EQ(Control(p.triangle).GetValue(), value) << p.type;
        }
        SetEffect(p.index, p.def ^ 1);
        Click(At(p.sine, 20, 20), kCommand);
        EXPECT_EQ(Effect(p.index), p.def) << p.type;
        EXPECT_EQ(Control(p.triangle).GetValue(), p.def) << p.type;
    }
    host.RemoveListener(&counter);
}

// Switching the unit off draws its grey picture (the cross delay's own) at the next pass, and on
// again removes it; the cross variants show their paths; the second variant of a chorus, phaser
// or tremolo carries its mark.
TEST_F(FxPanelTest, PicturesFollowTheUnitAndTheType) {
    auto picturePixel = [&] {
        const JelRect r = current->GetRect();
        return Pixel(r.left + kFxPictureX + 200, r.top + kFxPictureY + 320);
    };
    const struct {
        int32_t type;
        const char* grey;
    } greys[] = {{10, "PartsBackFxDelayStereoGrey"},
                 {11, "PartsBackFxDelayCrossGrey"},
                 {1, "PartsBackFxReverbGrey"},
                 {15, "PartsBackFxFlangerCrossGrey"},
                 {33, "PartsBackFxDelayTremoloGrey"}};
    for (const auto& g : greys) {
        host.SetInsertFxParameter(part, kCommonFx1On, 0, 1);
        Show(g.type);
        const uint32_t on = picturePixel();
        host.SetInsertFxParameter(part, kCommonFx1On, 0, 0);
        Idle();
        const uint32_t off = picturePixel();
        EXPECT_NE(off, on) << g.type;
        const FxPanelSpec& spec = static_cast<CY5ContainerFxBase*>(current)->GetSpec();
        EXPECT_EQ(spec.altType == g.type ? spec.altGrey : spec.grey, BitmapIdOf(g.grey)) << g.type;
        host.SetInsertFxParameter(part, kCommonFx1On, 0, 1);
        Idle();
        EXPECT_EQ(picturePixel(), on) << g.type;
        // The knobs stay usable under the grey picture.
        EXPECT_TRUE(Control(0).IsEnabled()) << g.type;
    }
    auto diagram = [&](int32_t type) {
        Show(type);
        const JelRect r = current->GetRect();
        uint64_t sum = 0;
        for (int y = 52; y < 416; y += 3)
            for (int x = 64; x < 504; x += 3)
                sum += Pixel(r.left + x, r.top + y) & 0xFFFFFF;
        return sum;
    };
    EXPECT_NE(diagram(11), diagram(10));
    EXPECT_NE(diagram(15), diagram(14));
    for (const int32_t type : {12, 13, 16, 17, 18, 19}) {
        Show(type);
        const JelRect r = current->GetRect();
        const bool marked = type == 13 || type == 17 || type == 19;
        EXPECT_EQ(Pixel(r.left + kFxMarkX + 1, r.top + kFxMarkY + 6) == kFxMarkColor, marked) << type;
    }
}

// On the master effects page in Multi mode the panel and its knobs sit 392 pixels further right;
// in Combi mode and on the insert page they do not. Only the empty panel is shaded, and only on
// the insert page while the part is off.
TEST_F(FxPanelTest, PlaceAndShade) {
    host.SetMode(kModeMulti, true);
    CY5ContainerFxBase* multi = ShowMaster(1);
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->GetRect().left, 392);
    EXPECT_EQ(Control(kRevTime).GetRect().left, 392 + kFxCol1);
    host.SetMode(kModeCombi, true);
    EXPECT_EQ(ShowMaster(1)->GetRect().left, 0);

    auto shaded = [&] {
        const JelRect r = current->GetRect();
        const uint32_t p = Pixel(r.left + 700, r.top + 200);
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    };
    host.SetPage(kPageInsertFx, true);
    Show(0);
    const uint32_t lit = shaded();
    host.ClearTimbre(part, 1);
    ASSERT_EQ(host.IsTimbreActive(part), 0);
    current->RequestRefresh(false);
    Idle();
    EXPECT_LT(shaded(), lit);
    ShowMaster(0);
    EXPECT_EQ(shaded(), lit) << "the master page's empty panel is never shaded";
    Show(1);
    EXPECT_TRUE(Control(kRevTime).IsEnabled()) << "effect knobs stay usable while the part is off";
    SetEffect(3, 42);
    EXPECT_EQ(Text(kRevPreDelay), "042");
}

} // namespace
