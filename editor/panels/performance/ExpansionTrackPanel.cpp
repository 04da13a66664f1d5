/*
 * Adapts the common track strip to the single program strip: the constructor hands the base class
 * a row table and a layout, and the overrides decide which rows take input, how they show and what
 * the menus do. They tell controls apart by row number, so the row enum and the table must keep
 * the same order. The mode and the program commands come from the host, which must be attached by
 * then. Program menu commands either open a browser or act on the program and then invalidate the
 * layers.
 */
#include "editor/panels/performance/ExpansionTrackPanel.h"

#include <cstdio>

#include "editor/kit/ControlFactory.h"
#include "editor/kit/QRVCtrlKnob.h"
#include "editor/layers/Y5LayerManager.h"
#include "editor/panels/performance/ExpansionTrackTable.h"
#include "framework/Bitmap.h"
#include "framework/OffscreenContext.h"
#include "framework/PopupMenu.h"
#include "params/BrowserState.h"
#include "plugin/SynthMode.h"
#include "plugin/Y5EditorHost.h"

using namespace y5panels;

namespace {

// The output place repeats the position of the output row in the table, so the two must move
// together. A ghost place lies 12 pixels left of and above its output place, and the drum places
// lie 212 pixels left of the ordinary ones.
constexpr CY5TrackStripBase::StripLayout kExpansionLayout{
    .programRow = kExpProgram,
    .pullDownRow = kExpPullDown,
    .outputRow = kExpOutput,
    .panRow = kExpPan,
    .output = {916, 136},
    .outputDrums = {704, 136},
    .ghost = {904, 124},
    .ghostDrums = {692, 124},
    .outputCD = {916, 136},
    .ghostCD = {904, 124},
    .menu = {360, 60 + 48}, // the pull-down strip holds two 48-pixel frames
};

// The drum program's plate over the pan knob's place, relative to the panel.
constexpr JelPoint kDrumsPlate{688, 52};
// Browser kinds, both passed to the calls that open a browser and compared with the host's
// GetBrowserKind, where -1 means that none is open.
constexpr int32_t kBrowserProgram = 1, kBrowserProgramWrite = 7;

// Relies on the eight offset rows standing together in the enum; a row added between these two
// ends counts as an offset knob.
bool IsOffsetRow(int row) {
    return row >= kExpOscBalance && row <= kExpDryWet;
}

} // namespace

CY5ContainerExpansionTrack::CY5ContainerExpansionTrack() : CY5TrackStripBase(kExpansionTrackPanel, kExpansionLayout) {}

CY5ContainerExpansionTrack::~CY5ContainerExpansionTrack() {
    // Done here because, once the base destructor runs, virtual calls no longer reach this class's
    // overrides.
    if (GetHost())
        Destroy();
}

bool CY5ContainerExpansionTrack::InProgramMode() {
    return GetHost()->GetMode() == kModeProgram;
}

// The pull-down button and the output display are answered with true and write nothing; a row not
// listed answers false, which leaves its value to the caller.
bool CY5ContainerExpansionTrack::HandleValue(int row, CJelControl& control, int32_t, int value) {
    switch (row) {
    case kExpPullDown:
    case kExpOutput:
        return true;
    case kExpProgram:
        LoadProposedProgram(control, value, false);
        return true;
    default:
        return false;
    }
}

bool CY5ContainerExpansionTrack::IsRowEnabled(int row, int32_t) {
    return !((row == kExpSolo || row == kExpMute) && InProgramMode());
}

void CY5ContainerExpansionTrack::ShowRow(int row, CJelControl& control, int32_t value, bool redraw) {
    // Returns before the base class can show the stored solo value.
    if (row == kExpSolo && InProgramMode()) {
        control.SetValue(0, redraw); // the disabled frame shows
        return;
    }
    CY5TrackStripBase::ShowRow(row, control, value, redraw);
    // The cast is unchecked, so a row in the offset range must be built as this kind of knob.
    if (IsOffsetRow(row))
        static_cast<CQRVCtrlKnob&>(control).SetSubValue(value, redraw);
}

void CY5ContainerExpansionTrack::DrawOverlays(CJelDrawContext& context, int32_t) {
    if (!IsDrumProgram())
        return;
    if (CJelBmp* plate = y5kit::SharedBitmap(BitmapIdOf("PartsBackTrackDrumsProg")))
        context.DrawBitmap(GetRect().left + kDrumsPlate.x, GetRect().top + kDrumsPlate.y, plate->GetWidth(),
                           plate->GetHeight(), plate, 0, 0);
}

bool CY5ContainerExpansionTrack::OnRButtonDown(CJelControl* control, int, int, int) {
    // A control without a row fails the range test as well, so the table below is indexed with
    // valid rows only.
    const int row = RowOf(control);
    if (!IsOffsetRow(row))
        return false;
    const int32_t target = GetTable().rows[row].param.id;
    if (!PrepareControllerPopup(target))
        return false;
    // At the knob on the screen: its place in the layer already holds the panel's origin.
    const JelRect& r = control->GetRect();
    // A knob whose rectangle starts at 560, 416 opens its menu at 545, 506. An answer of 0 applies
    // nothing.
    const int32_t result = TrackMenu(*GetControlChangeMenu(), r.left + kAssignMenuDx, r.top + kAssignMenuDy);
    if (result != 0)
        ApplyControllerPopupChoice(target, result);
    return false;
}

bool CY5ContainerExpansionTrack::OnMouseMove(CJelControl* control, int x, int y, int modifiers) {
    // These two cases set the cursor themselves and skip the base class, which would otherwise
    // handle the move; the ghost's hand wins over the arrow.
    const bool plainArrow = RowOf(control) == kExpSolo && InProgramMode();
    const bool ghost = IsOutputGhost(control);
    if (plainArrow || ghost) {
        if (CJelMouse* mouse = CJelMouse::Get())
            mouse->SetCursor(ghost ? kJelCursorPointingHand : kJelCursorArrow);
        return false;
    }
    return CY5TrackStripBase::OnMouseMove(control, x, y, modifiers);
}

// Menus

void CY5ContainerExpansionTrack::OutputCaption(int pair, bool drums, char* out, int size) {
    // The pair is tested first, so pair 1 reads "CD" whatever drums says; "AB" needs a drum
    // program, and otherwise the name has no suffix.
    const char* which = pair == 1 ? " CD" : drums ? " AB" : "";
    std::snprintf(out, static_cast<size_t>(size), "Program Output%s Setting", which);
}

void CY5ContainerExpansionTrack::SetProgramMenuStates(CJelPopupMenu& menu, bool active) {
    const int32_t open = GetHost()->GetBrowserKind();
    // Load is off while its own browser is open; Write and Clear are off while the write browser
    // is open, even for an active program.
    menu.EnableItem(kProgramMenuLoad, open != kBrowserProgram);
    menu.EnableItem(kProgramMenuCopy, active);
    menu.EnableItem(kProgramMenuPaste, ProgramClipboardHasData());
    menu.EnableItem(kProgramMenuWrite, active && open != kBrowserProgramWrite);
    menu.EnableItem(kProgramMenuClear, active && open != kBrowserProgramWrite);
}

void CY5ContainerExpansionTrack::ActOnProgramMenu(int item) {
    CY5EditorHost* host = GetHost();
    switch (item) {
    case kProgramMenuLoad:
        host->OpenBrowser(kBrowserProgram, nullptr);
        return;
    case kProgramMenuWrite:
        OpenProgramSearch(kBrowserProgramWrite);
        if (CY5LayerManager* manager = LayerManager())
            manager->SetBrowserButton(0);
        return;
    case kProgramMenuSearchSimilar: {
        // Read before the search opens a browser, since afterwards the kind no longer tells
        // whether one was open already.
        const bool wasOpen = host->GetBrowserKind() != -1;
        OpenProgramSearch(kBrowserProgram);
        if (wasOpen)
            if (CY5LayerManager* manager = LayerManager())
                manager->RestoreBrowserState();
        return;
    }
    case kProgramMenuCopy:
        host->CopyProgramToClipboard(-1, 0);
        break;
    case kProgramMenuPaste:
        host->PasteProgramFromClipboard(-1, 0);
        break;
    case kProgramMenuClear:
        host->ClearTimbre(0, 1);
        break;
    case kProgramMenuInitialize:
        host->InitializeTimbre(0);
        break;
    case kProgramMenuApplyPerformance:
        host->ApplyPerformance(0);
        break;
    default:
        return;
    }
    // Reached by the commands that break out of the switch; those that open a browser, and unknown
    // items, have returned before.
    InvalidateAllLayers();
}
