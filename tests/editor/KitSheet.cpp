// The kit sheet: every control of the kit in its states, drawn headless over a real host through
// the shared binder and written at the view scales 0.35 and 0.50 (kit-sheet-035.png,
// kit-sheet-050.png), for people to look at.
#include "tests/editor/KitSheet.h"

#include <cairo.h>

#include <cstdio>
#include <string>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/PanelRows.h"
#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/QRVCtrlValueBar.h"
#include "editor/kit/Y5Controls.h"
#include "editor/kit/Y5CtrlList.h"
#include "editor/kit/Y5ResourceManager.h"
#include "editor/kit/Y5TablePanel.h"
#include "framework/Bitmap.h"
#include "framework/OffscreenContext.h"
#include "framework/Window.h"
#include "framework/WindowLayer.h"
#include "plugin/Y5Host.h"
#include "records/GlobalParamTable.h"
#include "tests/framework/FakeView.h"
#include "tests/support/GraphTestPanel.h"
#include "tests/support/KitTestPanel.h"
#include "tests/support/TestHostOwner.h"

namespace {

// Draws two contact sheets without a display: a fake view carries a window, its layers hold real
// controls, and these paint into the layers' offscreen bitmaps. In both functions the values go
// into the host first, then the panels are attached and refreshed, and states that no parameter
// can give, such as typing or a drag, are set on the controls and drawn last. WritePng then
// shrinks the finished bitmap once for each scale. Failures gather in a flag that holds back the
// picture files, and the teardown undoes the set-up from the controls to the window.
constexpr int kSheetWidth = 2360, kSheetHeight = 1180;
constexpr JelColor kSheetFill = 0xFF181B1F;
constexpr JelColor kCaption = 0xFFC8D0D8;

constexpr ValueBarDescriptor kNoTextBarStyle{.meterX = 12, .meterY = 8, .digits = 0};
constexpr ValueBarDescriptor kVolumeBarStyle{.meterX = 12, .meterY = 14, .digits = 0};
// The text box ends at 376 + 96 = 472, inside the 480 wide row that uses this style.
constexpr ValueBarDescriptor kLongBarStyle{.textX = 376, .textY = 8, .textW = 96, .textH = 44};

// The row comes in by value and the changed copy is returned, so these helpers can be nested
// around a KnobRow or SwitchRow call inside the table.
ControlRow Styled(ControlRow row, const KnobDescriptor* style, int32_t centre, int32_t boxW, int32_t boxH) {
    // Only the pointer is stored, so the style must outlive the table; the styles used here are
    // constants at namespace scope.
    row.knobStyle = style;
    row.centreValue = centre;
    row.boxW = boxW;
    row.boxH = boxH;
    return row;
}

// The pan knobs' value text in the plain form, edited by a double click on the text alone.
ControlRow Pan(ControlRow row) {
    row.textAlign = kKnobTextLeft;
    row.textBoxOnlyDoubleClick = true;
    // Typed text may hold digits, a space and the letters C, L and R in either case.
    row.characters = "0123456789CLRclr ";
    return row;
}

// The disabled frame is off unless asked for; in the table below only the mute switch asks for it.
ControlRow Frames(ControlRow row, int32_t states, bool pressed, bool disabled = false) {
    row.states = states;
    row.pressedFrames = pressed;
    row.disabledFrame = disabled;
    return row;
}

// Every art of the kit once, bound to parameters of the current timbre.
const ControlRow kSheetRows[] = {
    KnobRow(0, 40, ProgramParam(kProgVdf1EgAttackLevel), BitmapIdOf("KnobCoverBigSigned3Char"),
            BitmapIdOf("KnobMeterBigSigned"), ValueText::kSigned, 3, 2.0f, 0.2f),
    KnobRow(160, 40, ProgramParam(kProgVdf1Cutoff), BitmapIdOf("KnobCoverBigUnsigned2CharA"),
            BitmapIdOf("KnobMeterBigUnsignedA"), ValueText::kUnsigned, 2, 1.0f, 0.1f),
    KnobRow(320, 40, ProgramParam(kProgVdf1EgReleaseLevel), BitmapIdOf("KnobCoverBigSigned2CharDG"),
            BitmapIdOf("KnobMeterBigSignedA"), ValueText::kSigned, 3, 2.0f, 0.2f),
    KnobRow(480, 40, ProgramParam(kProgController4), BitmapIdOf("KnobCoverBigUnsigned1Char"),
            BitmapIdOf("KnobMeterBigUnsigned"), ValueText::kDigit, 1, 0.03f, 0.008f),
    Pan(Styled(KnobRow(640, 40, TimbreParam(kTimbrePan), BitmapIdOf("KnobCoverSmallPanTrack"),
                       BitmapIdOf("KnobMeterSmallSigned"), ValueText::kUnsigned, 3, 1.0f, 0.1f),
               &y5test::kPanKnobStyle, 50, 92, 48)),
    ValueBarRow(0, 220, 480, 96, ProgramParam(kProgOsc1Level), BitmapIdOf("ValueBarCoverOscLevel"),
                BitmapIdOf("ValueBarMeterLongUnsigned"), &kLongBarStyle),
    ValueBarRow(500, 220, 212, 96, TimbreParam(kTimbreOscBalance), BitmapIdOf("ValueBarCoverMainParam"),
                BitmapIdOf("ValueBarMeterSignedMainParam"), &y5test::kSignedBarStyle),
    ValueBarRow(730, 220, 196, 40, TimbreParam(kTimbreVdfCutoff), BitmapIdOf("ValueBarCoverNoText"),
                BitmapIdOf("ValueBarMeterSignedNoText"), &kNoTextBarStyle),
    ValueBarRow(730, 276, 224, 44, TimbreParam(kTimbreSend2), BitmapIdOf("ValueBarCoverMasterVolume"),
                BitmapIdOf("ValueBarMeterMasterVolume"), &kVolumeBarStyle),
    Frames(SwitchRow(20, 360, ProgramParam(kProgVdf1ResonanceOn), BitmapIdOf("SwitchSquare")), 2, false),
    Frames(SwitchRow(80, 360, ProgramParam(kProgAssignMono), BitmapIdOf("SwitchOnOffDarkGrey")), 2, false),
    Frames(SwitchRow(220, 360, TimbreParam(kTimbreMute), BitmapIdOf("SwitchTrackUtilMute")), 2, false, true),
    SlideSwitchRow(340, 360, ProgramParam(kProgVdf1Slide1), BitmapIdOf("SlideSwitchPlusZeroMinus"), 3),
};

// Defined after its rows, since objects in one file are initialised in order. The box runs from
// 640, 40 to 1836, 500 and so stays clear of the caption at y 516 and the single controls below
// it.
const PanelTable kSheetPanel = MakePanelTable(640, 40, 1196, 460, BitmapIdOf("ContainerBackController"), kSheetRows);

// The text box is 36 high, so a caption at y 4 ends at 40, where the large panel starts, and one
// at 516 ends at 552, just above the controls at 560.
void Caption(CJelDrawContext* context, const char* text, int x, int y) {
    context->DrawTextBox(x, y, 600, 36, text, "Arial", kCaption, 1, false, 28.0f);
}

bool WritePng(CJelBmp& bitmap, float scale, const std::string& path) {
    // Fractions of a pixel are cut off; at 0.50 the 2360 by 1180 sheet becomes 1180 by 590.
    const int w = static_cast<int>(static_cast<float>(bitmap.GetWidth()) * scale);
    const int h = static_cast<int>(static_cast<float>(bitmap.GetHeight()) * scale);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(out);
    // The scale has to come before the source, because cairo places a source by the transform in
    // force when it is set.
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, cairo_get_target(bitmap.GetContext()), 0, 0);
    // The filter belongs to the current source pattern, so it can only be chosen once the source
    // is set. It smooths the reduced picture.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    // A surface that could not be created carries its error along, so that failure also shows up
    // here.
    const bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    if (!ok)
        std::fprintf(stderr, "editor_screens: cannot write %s\n", path.c_str());
    return ok;
}

} // namespace

bool WriteKitSheet(const std::string& folder) {
    TestHostOwner owner;
    CY5Host host(&owner);
    // The host needs its owner when it is constructed, so the link back can only be made
    // afterwards.
    owner.loopBack = &host;
    y5test::FakeView view(kSheetWidth, kSheetHeight);
    CJelWindow window;
    window.SetPlatformViews(reinterpret_cast<void*>(1), &view);
    CJelWindowLayer layer;
    layer.Create(0, 0, kSheetWidth, kSheetHeight, &window);
    layer.Show(false);
    CJelOffscreenContext& sheet = *layer.GetOffscreen();
    sheet.SetFillColor(kSheetFill);
    // The background covers the whole bitmap before any control paints, as a later fill would wipe
    // the controls out. A radius of 0 gives square corners.
    sheet.FillRoundRect(0.0f, 0.0f, static_cast<float>(kSheetWidth), static_cast<float>(kSheetHeight), 0.0f);

    // The states the controls show, all set through the host.
    host.SetGlobalSetting(kGlobalKeyFocus, 0, 1);
    host.SetProgramParameter(0, kProgAfterTouch1, 0, -7);
    host.SetProgramParameter(0, kProgAfterTouch2, 0, 64);
    host.SetTimbreParameter(0, kTimbreDetune, 0, -7, 0);
    // The first three knobs of the large panel get 0, 99 and -99, so a zero, a positive and a
    // negative value stand side by side.
    host.SetProgramParameter(0, kProgVdf1EgAttackLevel, 0, 0);
    host.SetProgramParameter(0, kProgVdf1Cutoff, 0, 99);
    host.SetProgramParameter(0, kProgVdf1EgReleaseLevel, 0, -99);
    host.SetProgramParameter(0, kProgController4, 0, 2);
    // 30 lies 20 below the centre value of 50 given to the pan row, so the knob is shown off
    // centre.
    host.SetTimbreParameter(0, kTimbrePan, 0, 30, 0);
    host.SetProgramParameter(0, kProgOsc1Level, 0, 72);
    host.SetTimbreParameter(0, kTimbreOscBalance, 0, 25, 0);
    host.SetTimbreParameter(0, kTimbreVdfCutoff, 0, -30, 0);
    // Timbre 1 is the one the veiled panel is attached to, which gives that panel its switched-off
    // look.
    host.ClearTimbre(1, 1);

    // The first two panels share one table and differ only in the timbre they are attached to.
    CY5TablePanel active(y5test::kKitTestPanel), veiled(y5test::kKitTestPanel), all(kSheetPanel);
    bool ok = active.Attach(&layer, &host) && veiled.Attach(&layer, &host, 1) && all.Attach(&layer, &host);
    // The host was filled before the panels existed, so a refresh brings its values into their
    // controls.
    for (CY5TablePanel* panel : {&active, &veiled, &all})
        panel->RequestRefresh(true);

    // A knob in its text entry, with the focus frame around the text.
    auto& editing = static_cast<CQRVCtrlKnob&>(*all.GetRowControl(1));
    // Row 1 is the second entry of kSheetRows, the cutoff knob. The cast holds only while that
    // entry is a knob, so reordering the table means changing this index. The typed 87 is shown
    // although the parameter was set to 99.
    editing.BeginTextEdit("87");

    // Two controller-number displays, the second in its blink colour, and a browser list.
    CJelBmp* ccGlyphs = CY5ResourceManager::GetInstance()->GetMainBitmap(BitmapIdOf("TextCC"));
    CY5CtrlCCDisplay ccDisplays[2];
    for (int i = 0; i < 2; ++i) {
        CCDisplayDescriptor d;
        // Gives 1300 and 1420, two displays side by side.
        d.x = 1300 + 120 * i;
        d.y = 560;
        d.glyphBitmap = ccGlyphs;
        d.textLength = 3;
        d.fillColor = 0xFF20262C;
        d.blinkFillColor = 0xFFB0402F;
        ok = ok && ccDisplays[i].Create(&d, kKindGhost, i);
        // The layer is given the address of a local object, so its controls have to be removed
        // before this function returns.
        layer.AddControl(&ccDisplays[i], false);
        ccDisplays[i].Show(false);
        ccDisplays[i].SetText(i == 0 ? "74" : "--", false);
        // The value picks the fill: 0 shows the plain colour and 1 the blink colour.
        ccDisplays[i].SetValue(i, false);
    }
    CY5CtrlList list;
    ListDescriptor ld;
    ld.x = 1300;
    ld.y = 640;
    ld.w = 900;
    ld.h = 200;
    ld.fontBitmap = CY5ResourceManager::GetInstance()->GetMainBitmap(BitmapIdOf("TextW6H9"));
    // One row for each of the four items added below.
    ld.rows = 4;
    ld.cellInsetX = 4;
    ld.cellInsetY = 4;
    ld.textOffsetY = 4;
    ld.selectedFill = 0xFF3A8EE6;
    ld.selectableFill = 0xFF2E343A;
    ok = ok && list.Create(&ld, kKindList, 0);
    layer.AddControl(&list, false);
    list.Show(false);
    list.SetNumberColumn(ld.fontBitmap);
    // The items keep pointers into this array, so it has to live until the list has been drawn and
    // destroyed.
    const ListEntryRecord entries[3] = {{1, 0, 1}, {1, 22, 12}, {1, 30, 7}};
    const char* names[4] = {"Grand Piano", "Warm Pad", "Analog Bass", "no entry"};
    for (int i = 0; i < 4; ++i) {
        CJelCtrlListItem* item = list.AddItem();
        item->SetText(names[i]);
        // The fourth item has no record and shows how a row without an entry looks. The cast is
        // needed because userData is not a pointer to const.
        item->userData = i < 3 ? const_cast<ListEntryRecord*>(&entries[i]) : nullptr;
        item->selectable = 1;
    }
    // Together with the next line this leaves the first row plain, the second selected, the third
    // disabled and the fourth without a record.
    list.GetItem(1)->selected = 1;
    list.GetItem(2)->enabled = 0;

    // These controls were added or changed after the panels' refresh, so they are drawn here
    // explicitly; the knob would otherwise appear without its text entry.
    for (CJelControl* control : {static_cast<CJelControl*>(&ccDisplays[0]), static_cast<CJelControl*>(&ccDisplays[1]),
                                 static_cast<CJelControl*>(&list), static_cast<CJelControl*>(&editing)})
        control->Update(true, false);
    Caption(&sheet, "PANEL: CURRENT TIMBRE", 40, 4);
    Caption(&sheet, "PANEL: TIMBRE SWITCHED OFF", 40, 372);
    Caption(&sheet, "EVERY KNOB, BAR AND SWITCH", 640, 4);
    Caption(&sheet, "CONTROLLER NUMBERS, BROWSER LIST", 1300, 516);

    ok = ok && WritePng(*sheet.GetBitmap(), 0.35f, folder + "/kit-sheet-035.png") &&
         WritePng(*sheet.GetBitmap(), 0.50f, folder + "/kit-sheet-050.png");
    // Controls and panels go while their layer and window still exist, the panels in the reverse
    // of the order they were attached. The layer then lets go of its controls, and the window
    // comes last.
    list.Destroy();
    for (auto& display : ccDisplays)
        display.Destroy();
    for (CY5TablePanel* panel : {&all, &veiled, &active})
        panel->Destroy();
    layer.RemoveAllControls();
    window.OnDestroy();
    window.SetPlatformViews(nullptr, nullptr);
    return ok;
}

// The graph test panel twice over one host: as it is bound (a drag in progress on the envelope's
// decay point, the filter with both curves and its resonance on, note marks in and out of the
// zones), and with the second envelope shown under labels, the plain filter response and a typed
// key end.
bool WriteGraphSheet(const std::string& folder) {
    constexpr int kWidth = 1640, kHeight = 1180;
    TestHostOwner owner;
    CY5Host host(&owner);
    owner.loopBack = &host;
    y5test::FakeView view(kWidth, kHeight);
    CJelWindow window;
    window.SetPlatformViews(reinterpret_cast<void*>(1), &view);
    CJelWindowLayer left, right;
    // Each half is 820 wide and has its own layer and bitmap, so one panel layout serves both
    // without an offset.
    left.Create(0, 0, kWidth / 2, kHeight, &window);
    right.Create(kWidth / 2, 0, kWidth / 2, kHeight, &window);
    bool ok = true;
    // Pairs of parameter and value, all written to timbre 0, which feeds both panels.
    const int32_t envelope[][2] = {{kProgVda1EgAttackTime, 20}, {kProgVda1EgAttackLevel, 99},
                                   {kProgVda1EgDecayTime, 35},  {kProgVda1EgBreakPoint, 70},
                                   {kProgVda1EgSlopeTime, 45},  {kProgVda1EgSustainLevel, 55},
                                   {kProgVda1EgReleaseTime, 40}, {kProgVdf1Cutoff, 45},
                                   {kProgVdf1Resonance, 80},     {kProgVdf2Cutoff, 70},
                                   {kProgVdf2Resonance, 30}};
    for (const auto& v : envelope)
        host.SetProgramParameter(0, v[0], 0, v[1]);
    host.SetTimbreParameter(0, kTimbreKeyBottom, 0, 36, 0);
    host.SetTimbreParameter(0, kTimbreKeyTop, 0, 84, 0);
    host.SetTimbreParameter(0, kTimbreVelocityBottom, 0, 20, 0);
    host.SetTimbreParameter(0, kTimbreVelocityTop, 0, 110, 0);

    y5test::GraphTestPanel bound, shown;
    for (CJelWindowLayer* layer : {&left, &right}) {
        layer->Show(false);
        layer->GetOffscreen()->SetFillColor(kSheetFill);
        layer->GetOffscreen()->FillRoundRect(0.0f, 0.0f, static_cast<float>(kWidth / 2), static_cast<float>(kHeight),
                                             0.0f);
    }
    ok = ok && bound.Attach(&left, &host) && shown.Attach(&right, &host);
    // The states below reach into controls of the panels, so they are set only when both panels
    // were attached.
    if (ok) {
        for (y5test::GraphTestPanel* panel : {&bound, &shown})
            panel->RequestRefresh(true);
        // A press on the decay point's handle keeps its segment lit.
        CY5CtrlEnvelopeGraph& graph = bound.Envelope();
        const JelPoint decay = graph.GetPosition(2);
        // The press lands 8 pixels into the handle from its position. No release follows, so the
        // drag is still in progress when the graph is drawn.
        graph.OnLButtonDown(nullptr, decay.x + 8, decay.y + 8, 0);
        // The key zone was set to 36 to 84, so 30 and 100 fall outside it and 60, 64 and 67
        // inside.
        for (const int note : {30, 60, 64, 67, 100})
            bound.Zone(y5test::kKeyZone).MarkNoteOn(note, true);
        // Inside the velocity zone of 20 to 110.
        bound.Zone(y5test::kVelocityZone).MarkNoteOn(100, true);

        CJelBmp* labels[2] = {CY5ResourceManager::GetInstance()->GetMainBitmap(BitmapIdOf("PartsBackEgNo1White")),
                              CY5ResourceManager::GetInstance()->GetMainBitmap(BitmapIdOf("PartsBackEgNo2Blue"))};
        CY5CtrlEnvelopeGraph& second = shown.Envelope();
        second.SetSubShown(true, true);
        second.SetLabelBitmaps(labels[0], labels[1]);
        // Each entry begins with the index of the point it moves, 1 to 5; point 0 is left where it
        // is.
        const GraphPoint sub[] = {{1, 80, 45}, {2, 40, 30}, {3, 30, 30}, {4, 30, 99}, {5, 0, 60}};
        for (const GraphPoint& p : sub)
            second.SetSubPointAt(p.index, &p, true);
        second.SelectPoint(5, false);
        shown.Filter().SetResponseModes(CY5CtrlFilterGraph::kPlain, CY5CtrlFilterGraph::kPlain);
        // BeginTextEdit is given only the text, so the focus is put on the bottom box first.
        shown.Zone(y5test::kKeyZone).SetKeyFocus(CY5CtrlZoneBar::kFocusBottomBox);
        shown.Zone(y5test::kKeyZone).BeginTextEdit("C#4");
        // The states above were set after the refresh, so every control is drawn once more before
        // the halves are copied.
        for (y5test::GraphTestPanel* panel : {&bound, &shown})
            for (CJelControl* control : panel->GetControls())
                control->Update(true, false);
    }
    // Captions use the coordinates of their own layer, so x 40 on the right half lands at 860 in
    // the finished picture.
    Caption(left.GetOffscreen(), "GRAPHS AND ZONE BARS", 40, 0);
    Caption(right.GetOffscreen(), "SECOND ENVELOPE, PLAIN FILTER, TYPING", 40, 0);
    // Both halves side by side in one picture.
    CJelOffscreenContext sheet(kWidth, kHeight);
    // Without a bitmap there is nothing to copy into, so the drawing and both files are skipped.
    ok = ok && sheet.GetBitmap();
    if (ok) {
        // Only the target moves by half the width; both sources are read from 0, 0, as each
        // layer's bitmap has its own origin.
        sheet.DrawBitmap(0, 0, kWidth / 2, kHeight, left.GetOffscreen()->GetBitmap(), 0, 0);
        sheet.DrawBitmap(kWidth / 2, 0, kWidth / 2, kHeight, right.GetOffscreen()->GetBitmap(), 0, 0);
        ok = WritePng(*sheet.GetBitmap(), 0.35f, folder + "/kit-graphs-035.png") &&
             WritePng(*sheet.GetBitmap(), 0.50f, folder + "/kit-graphs-050.png");
    }
    for (y5test::GraphTestPanel* panel : {&shown, &bound})
        panel->Destroy();
    left.RemoveAllControls();
    right.RemoveAllControls();
    window.OnDestroy();
    window.SetPlatformViews(nullptr, nullptr);
    return ok;
}
