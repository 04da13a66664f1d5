// The control-array factories of the panel base: the key focus they give, the characters typed
// entry accepts by range, and a second call on a filled array.
#include <gtest/gtest.h>

#include "editor/kit/Y5Controls.h"
#include "tests/editor/kit/KitRig.h"

namespace {

using y5test::KitRig;
using y5test::kRowDetuneBar;
using y5test::kRowKnob;
using y5test::kRowLevelBar;
using y5test::kRowSignedKnob;

using FactoryTest = KitRig;

// A panel that calls the factories itself.
class FactoryPanel : public CY5ContainerBase {
public:
    // The panel sits at (100, 50) in the layer. Expected positions below are this origin plus a
    // descriptor's own place, so a knob with x = 160 has its left edge at 260.
    int32_t GetX() override { return 100; }
    int32_t GetY() override { return 50; }
    int32_t GetWidth() override { return 400; }
    int32_t GetHeight() override { return 300; }
    bool Attach(CJelWindowLayer* layer, CY5EditorHost* host) {
        return AttachAt(layer, host, BitmapIdOf("ContainerBackMg"), -1, 0);
    }
    // Runs as part of Destroy(). Each count has to match the one the tests create that array with:
    // two knobs, no ghosts and one of each other kind. The calls are also made for arrays a test
    // never created, whose pointers are still null.
    void OnDestroy() override {
        DestroyKnobArray(&knobs, 2);
        DestroyGhostArray(&ghosts, 0);
        DestroyY5KnobArray(&productKnobs, 1);
        DestroySwitchArray(&switches, 1);
        DestroySlideSwitchArray(&slides, 1);
        DestroyValueBarArray(&bars, 1);
        DestroyEditTextArray(&fields, 1);
    }
    // The factories take the address of these pointers and refuse one that is already filled, so
    // each must start as null. Destroying an array sets its pointer back to null.
    CQRVCtrlKnob* knobs = nullptr;
    CY5CtrlGhost* ghosts = nullptr;
    CY5CtrlKnob* productKnobs = nullptr;
    CJelCtrlSwitch* switches = nullptr;
    CJelCtrlSlideSwitch* slides = nullptr;
    CQRVCtrlValueBar* bars = nullptr;
    CJelCtrlCharEditText* fields = nullptr;
};

TEST_F(FactoryTest, ControlsTakeTheKeyFocusExactlyWhileTheSettingIsOn) {
    // Set before Attach, so that the controls are built while the setting is off and the change
    // below has to reach controls that already exist.
    SetGlobal(kGlobalKeyFocus, 0);
    Attach();
    for (CJelControl* control : panel.GetControls())
        EXPECT_FALSE(control->TakesFocusOnClick());
    Click(At(kRowKnob, 20, 20));
    EXPECT_FALSE(Knob(kRowKnob).HasKeyFocus());

    SetGlobal(kGlobalKeyFocus, 1); // no rebuild: the controls follow at once
    for (CJelControl* control : panel.GetControls())
        EXPECT_TRUE(control->TakesFocusOnClick());
    Click(At(kRowKnob, 20, 20));
    EXPECT_TRUE(Knob(kRowKnob).HasKeyFocus());

    // The knob still had the focus from the click above when the setting goes off. The test then
    // clicks a different control, which must not take the focus itself and must also make the knob
    // lose it.
    SetGlobal(kGlobalKeyFocus, 0);
    Click(At(kRowLevelBar, 40, 64));
    EXPECT_FALSE(Bar(kRowLevelBar).HasKeyFocus());
    EXPECT_FALSE(Knob(kRowKnob).HasKeyFocus()) << "a click on a control that takes none drops it";
}

// "+" and "-" are typed only into controls whose range goes below zero.
TEST_F(FactoryTest, SignsAreAcceptedOnlyWhereTheRangeHasNegatives) {
    Attach();
    // Each row gets the same typed text, "-5". Where the range goes below zero the whole text
    // counts and -5 is stored; elsewhere the minus is dropped as it is typed and the remaining "5"
    // is stored.
    const struct {
        JelPoint box;
        bool knob;
        int32_t family; // 0 program, 1 timbre
        int32_t id;
        int32_t expected;
    } cases[] = {
        {At(kRowSignedKnob, 50, 60), true, 0, kProgAfterTouch1, -5},
        {At(kRowKnob, 50, 60), true, 0, kProgAfterTouch2, 5},
        {At(kRowDetuneBar, 134, 18), false, 1, kTimbreDetune, -5},
        {At(kRowLevelBar, 134, 18), false, 1, kTimbreLevel, 5},
    };
    for (const auto& c : cases) {
        // The double click opens typed entry on the control, and the value is read back only after
        // Enter has committed it.
        DoubleClick(c.box);
        Type("-5");
        Key(13, kJelKeyEnter);
        // The family picks the store to read, because program and timbre parameters are numbered
        // separately and an id alone does not say which is meant.
        EXPECT_EQ(c.family == 0 ? Program(c.id) : Timbre(c.id), c.expected) << c.id;
    }
}

TEST_F(FactoryTest, ASecondCallOnAFilledArrayFailsAndLeavesItAlone) {
    FactoryPanel owner;
    ASSERT_TRUE(owner.Attach(&layer, &host));
    const KnobDescriptor table[2] = {KnobDescriptor{.x = 10, .y = 20}, KnobDescriptor{.x = 160, .y = 20}};
    const BitmapId covers[2] = {BitmapIdOf("KnobCoverBigUnsigned2Char"), BitmapIdOf("KnobCoverBigUnsigned2Char")};
    const BitmapId meters[2] = {BitmapIdOf("KnobMeterBigUnsigned"), BitmapIdOf("KnobMeterBigUnsigned")};
    ASSERT_TRUE(owner.CreateKnobArray(&owner.knobs, table, covers, meters, nullptr, 2, kKindKnob));
    CQRVCtrlKnob* first = owner.knobs;
    // Counted after the knobs were made, so it already includes both of them. The refused call
    // must leave it unchanged, and Destroy must bring it down by exactly two.
    const size_t inLayer = layer.GetControls().size();
    EXPECT_EQ(first[1].GetRect().left, 100 + 160) << "placed at the panel's origin";
    // The tag's index is the control's position in its array, counted from 0.
    EXPECT_EQ(first[1].GetTag().index, 1);

    EXPECT_FALSE(owner.CreateKnobArray(&owner.knobs, table, covers, meters, nullptr, 2, kKindKnob));
    EXPECT_EQ(owner.knobs, first);
    EXPECT_EQ(layer.GetControls().size(), inLayer);
    // The panel keeps its own list besides the layer's, and the refused call must add to neither.
    EXPECT_EQ(owner.GetControls().size(), 2u);

    // A count of 0 succeeds and still leaves a pointer that is not null, so an empty array can be
    // told from one that was never made. It adds no control to the layer, which is why only the
    // two knobs are subtracted after Destroy.
    EXPECT_TRUE(owner.CreateGhostArray(&owner.ghosts, nullptr, 0, kKindGhost)) << "an empty array";
    EXPECT_NE(owner.ghosts, nullptr);
    owner.Destroy();
    EXPECT_EQ(owner.knobs, nullptr);
    EXPECT_EQ(layer.GetControls().size(), inLayer - 2);
}

// What each factory gives its controls besides their place: the owner as listener, the pointing
// hand, the key focus by the setting, and its own settings from the factories' table.
TEST_F(FactoryTest, EachFactoryPlacesItsControlsAndSetsThemUp) {
    SetGlobal(kGlobalKeyFocus, 1);
    FactoryPanel owner;
    ASSERT_TRUE(owner.Attach(&layer, &host));
    const BitmapId cover[1] = {BitmapIdOf("KnobCoverBigUnsigned2Char")};
    const BitmapId meter[1] = {BitmapIdOf("KnobMeterBigUnsigned")};
    const BitmapId frames[1] = {BitmapIdOf("SwitchOnOff")};
    const BitmapId slideFrames[1] = {BitmapIdOf("SlideSwitchPlusZeroMinus")};
    const BitmapId bar[1] = {BitmapIdOf("ValueBarCover")}, barMeter[1] = {BitmapIdOf("ValueBarMeterSigned")};
    const BitmapId glyphs[1] = {BitmapIdOf("TextW6H11")};
    const Y5KnobDescriptor productKnob[1] = {Y5KnobDescriptor{.x = 4, .y = 8}};
    SwitchDescriptor switchRecord;
    switchRecord.x = 12;
    switchRecord.stateCount = 2;
    switchRecord.oneFramePerState = 1;
    // Copied from the switch record, so it keeps x = 12 and one frame per state; only the number
    // of states differs. Both controls are therefore expected at the same left edge, 112.
    SwitchDescriptor slideRecord = switchRecord;
    slideRecord.stateCount = 3;
    const ValueBarDescriptor barRecord[1] = {ValueBarDescriptor{.x = 16, .y = 2, .w = 228, .h = 96, .min = -50}};
    // The braces zero the fields that are not set below.
    EditTextDescriptor fieldRecord{};
    fieldRecord.x = 20;
    fieldRecord.w = 120;
    fieldRecord.h = 48;
    fieldRecord.m_iLines = fieldRecord.m_iColumns = 1;
    ASSERT_TRUE(owner.CreateY5KnobArray(&owner.productKnobs, productKnob, cover, meter, nullptr, 1, kKindCommonKnob,
                                        BitmapIdOf("ContainerBackMg")));
    ASSERT_TRUE(owner.CreateSwitchArray(&owner.switches, &switchRecord, frames, 1, kKindSwitch, -1));
    ASSERT_TRUE(owner.CreateSlideSwitchArray(&owner.slides, &slideRecord, slideFrames, 1, kKindSlideSwitch, -1));
    ASSERT_TRUE(owner.CreateValueBarArray(&owner.bars, barRecord, bar, barMeter, 1, kKindValueBar));
    ASSERT_TRUE(owner.CreateEditTextArray(&owner.fields, &fieldRecord, glyphs, glyphs, 1, kKindEditText,
                                          BitmapIdOf("ContainerBackMg")));

    // Each array holds one control, so its pointer serves directly as the control to check. The x
    // is the one in the descriptor, before the panel's origin is added.
    const struct {
        CJelControl* control;
        int x;
        uint32_t kind;
    } made[] = {{owner.productKnobs, 4, kKindCommonKnob},
                {owner.switches, 12, kKindSwitch},
                {owner.slides, 12, kKindSlideSwitch},
                {owner.bars, 16, kKindValueBar},
                {owner.fields, 20, kKindEditText}};
    for (const auto& m : made) {
        EXPECT_EQ(m.control->GetRect().left, 100 + m.x);
        EXPECT_EQ(m.control->GetTag().kind, m.kind);
        EXPECT_EQ(m.control->GetListener(), &owner);
        EXPECT_EQ(m.control->GetCursorId(), kJelCursorPointingHand);
        EXPECT_TRUE(m.control->TakesFocusOnClick());
        EXPECT_TRUE(m.control->IsVisible());
    }
    // (18 + 10) x 1.25 from the 18-pixel cells of "TextW6H9".
    EXPECT_EQ(owner.productKnobs->GetDescriptor().fontSize, 35);
    EXPECT_EQ(owner.switches->GetFocusColor(), 0u);
    // Takes the owner's place as the switch's listener, so that a value change would be counted
    // here. It is declared after the owner and so goes out of scope first; the Destroy call at the
    // end removes the switch while the counter still exists.
    struct Counter : CJelControlListener {
        int values = 0;
        void OnValueChanged(CJelControl*, int) override { ++values; }
    } counter;
    owner.switches->SetListener(&counter);
    // Given to the switch directly, so the result does not depend on which control has the key
    // focus.
    owner.switches->DoChar(' ');
    EXPECT_EQ(counter.values, 0) << "Space presses no factory switch";
    EXPECT_EQ(owner.bars->GetFrameMargin(), 2);
    EXPECT_EQ(owner.bars->GetVeilColor(), 0u);
    EXPECT_EQ(owner.fields->GetFrameMargin(), 1);
    // The 48 is the field's height from its record, which gives a cell height of 12 + 18 = 30.
    EXPECT_EQ(owner.fields->GetCellHeight(), 48 / 4 + 18);
    EXPECT_EQ(owner.fields->GetTextColor(), 0xFFFFFFFFu);
    owner.Destroy();
    EXPECT_EQ(owner.fields, nullptr);
}

// The layer's factories: knobs placed from the layer's own place and accepting signs, the narrow
// glyphs for the highlighted knob, switches that never take the key focus while the other kinds
// follow the setting at once, and a second call on a filled array.
TEST_F(FactoryTest, TheLayersFactoriesMakeTheirControlsForTheLayer) {
    SetGlobal(kGlobalKeyFocus, 1);
    // The layer stays registered through both later changes of the setting and is taken off as the
    // last step.
    host.AddListener(&layer);
    const KnobDescriptor knobs[2] = {KnobDescriptor{.x = 10, .y = 20}, KnobDescriptor{.x = 160, .y = 20}};
    const BitmapId covers[2] = {BitmapIdOf("KnobCoverBigUnsigned2Char"), BitmapIdOf("KnobCoverBigUnsigned2Char")};
    const BitmapId meters[2] = {BitmapIdOf("KnobMeterBigUnsigned"), BitmapIdOf("KnobMeterBigUnsigned")};
    const BitmapId frames[1] = {BitmapIdOf("SwitchOnOff")};
    SwitchDescriptor switchRecord;
    switchRecord.x = 400;
    switchRecord.stateCount = 2;
    switchRecord.oneFramePerState = 1;
    ButtonDescriptor buttonRecord;
    buttonRecord.x = 500;
    const GhostRect ghostRect{600, 10, 40, 30};
    CQRVCtrlKnob* knobArray = nullptr;
    CJelCtrlSwitch* switches = nullptr;
    CJelCtrlButton* buttons = nullptr;
    CY5CtrlGhost* ghosts = nullptr;
    // The last two arguments make the knobs accept signs and name knob 1 as the highlighted one,
    // so knob 0 keeps the wider glyphs and knob 1 gets the narrow ones.
    ASSERT_TRUE(layer.CreateKnobArray(&knobArray, knobs, covers, meters, 2, kKindKnob, -1, true, 1));
    ASSERT_TRUE(layer.CreateSwitchArray(&switches, &switchRecord, frames, 1, kKindSwitch, -1));
    ASSERT_TRUE(layer.CreateButtonArray(&buttons, &buttonRecord, frames, 1, MakeControlKind("butt"), -1));
    ASSERT_TRUE(layer.CreateGhostArray(&ghosts, &ghostRect, 1, kKindGhost));
    CQRVCtrlKnob* first = knobArray;
    // The different last arguments make no difference: a filled pointer is refused and keeps its
    // array.
    EXPECT_FALSE(layer.CreateKnobArray(&knobArray, knobs, covers, meters, 2, kKindKnob, -1, false, 0));
    EXPECT_EQ(knobArray, first);

    EXPECT_EQ(knobArray[1].GetRect().left, layer.GetRect().left + 160);
    // A glyph strip stacks 128 cells, here 18 pixels high, so the height of 2304 tells which strip
    // the knob was given.
    EXPECT_EQ(knobArray[0].GetDescriptor().glyphBitmap->GetHeight(), 18 * 128) << "TextW6H9";
    EXPECT_NE(knobArray[1].GetDescriptor().glyphBitmap, knobArray[0].GetDescriptor().glyphBitmap) << "TextW4H9";
    EXPECT_EQ(switches->GetRect().left, 400);
    for (CJelControl* control : {static_cast<CJelControl*>(&knobArray[0]), static_cast<CJelControl*>(switches),
                                 static_cast<CJelControl*>(buttons), static_cast<CJelControl*>(ghosts)}) {
        EXPECT_EQ(control->GetListener(), &layer);
        EXPECT_EQ(control->GetCursorId(), kJelCursorPointingHand);
        EXPECT_TRUE(control->IsVisible());
        // The setting is on, so every control in this list except the switch must take the focus.
        EXPECT_EQ(control->TakesFocusOnClick(), control != switches);
    }
    SetGlobal(kGlobalKeyFocus, 0);
    // The switch is left out because it already took no focus while the setting was on, so it
    // could not show a change.
    for (CJelControl* control : {static_cast<CJelControl*>(&knobArray[1]), static_cast<CJelControl*>(buttons),
                                 static_cast<CJelControl*>(ghosts)})
        EXPECT_FALSE(control->TakesFocusOnClick());

    // Entry starts from an empty text, so the engine holds just what is typed next. The text is
    // checked before any commit, since -5 lies outside the knob's range and the stored value would
    // not show whether the sign was accepted.
    knobArray[0].BeginTextEdit("");
    Type("-5");
    EXPECT_STREQ(knobArray[0].GetEngine()->GetText(), "-5") << "signs on a knob of 0..99";
    // Entry is left by Escape, not Enter, before the knob being edited is destroyed.
    Key(27, kJelKeyEscape);

    const size_t before = layer.GetControls().size();
    layer.DestroyKnobArray(&knobArray, 2);
    layer.DestroySwitchArray(&switches, 1);
    layer.DestroyButtonArray(&buttons, 1);
    layer.DestroyGhostArray(&ghosts, 1);
    EXPECT_EQ(knobArray, nullptr);
    // Two knobs, one switch, one button and one ghost make the five.
    EXPECT_EQ(layer.GetControls().size(), before - 5);
    // Sent while the layer is still registered, so it checks that a change of the setting no
    // longer reaches the destroyed controls. Removing the listener first would leave that
    // untested.
    SetGlobal(kGlobalKeyFocus, 1); // nothing left to follow it
    host.RemoveListener(&layer);
}

} // namespace
