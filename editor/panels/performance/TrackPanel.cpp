/*
 * Runs one track's strip on top of CY5TrackStripBase: its number light, focus frame, program
 * display and program menu. A press on the program display selects the track and arms a countdown;
 * OnIdle runs it down, HandleValue refuses program drags until it reaches zero, and the loss of
 * key focus winds it up again. The light is a control of its own that is placed on the layer here,
 * so this code must also take it off. Menu commands act through the host and then either repaint
 * all layers or ask for a refresh of this strip alone. Browser notices also ask for a refresh,
 * because the frame drawn around the strip depends on the browser's state.
 */
#include "editor/panels/performance/TrackPanel.h"

#include <cstdio>

#include "editor/kit/ControlFactory.h"
#include "editor/kit/QRVCtrlFlash.h"
#include "editor/kit/QRVCtrlValueBar.h"
#include "editor/layers/Y5LayerManager.h"
#include "editor/panels/performance/TrackTable.h"
#include "framework/Bitmap.h"
#include "framework/OffscreenContext.h"
#include "framework/PopupMenu.h"
#include "framework/WindowLayer.h"
#include "params/BrowserState.h"
#include "plugin/SynthMode.h"
#include "plugin/Y5EditorHost.h"

using namespace y5panels;

namespace {

constexpr ControlKind kKindLight = MakeControlKind("miin");
constexpr int kLightStepMs = 20;
constexpr int32_t kLightFrameValues[CY5ContainerTrack::kLightFrames] = {0, 1, 2, 3, 4};
// The light of a switched-off track shows the strip's disabled image.
constexpr int kLightOffValue = 6;
constexpr JelPoint kLightAt{44, 44};
constexpr BitmapId kTrackNumbers[8] = {BitmapIdOf("SwitchTrackNum1"), BitmapIdOf("SwitchTrackNum2"),
                                       BitmapIdOf("SwitchTrackNum3"), BitmapIdOf("SwitchTrackNum4"),
                                       BitmapIdOf("SwitchTrackNum5"), BitmapIdOf("SwitchTrackNum6"),
                                       BitmapIdOf("SwitchTrackNum7"), BitmapIdOf("SwitchTrackNum8")};

// Each ghost, the clickable area, starts 12 pixels above its output display and 12 to its left, or
// 16 in the drum position (744 against 760). Moving a display means moving its ghost too. The
// menu's y of 64 is one 48-pixel frame below 16.
constexpr CY5TrackStripBase::StripLayout kTrackLayout{
    .programRow = kTrackProgram,
    .pullDownRow = kTrackPullDown,
    .outputRow = kTrackOutput,
    .panRow = kTrackPan,
    .output = {956, 76},
    .outputDrums = {760, 76},
    .ghost = {944, 64},
    .ghostDrums = {744, 64},
    .outputCD = {932, 76},
    .ghostCD = {920, 64},
    .menu = {408, 16 + 48}, // the pull-down strip holds two 48-pixel frames
};

// The focus frame's halves, in layer pixels: x of each half; y 120 + 136 x track.
constexpr int kFocusLeftX = 88, kFocusRightX = 1176, kFocusTop = 120, kStripPitch = 136;
// The drum program's plate over the pan knob's place, in layer pixels: x; y as the focus frame.
constexpr int kDrumsPlateX = 796;

constexpr int32_t kBrowserProgram = 1, kBrowserCombiWrite = 6, kBrowserProgramWrite = 7;

void DrawBitmapAt(CJelDrawContext& context, BitmapId id, int x, int y) {
    // A bitmap that cannot be found draws nothing; otherwise the whole picture is drawn at its own
    // size.
    if (CJelBmp* bitmap = y5kit::SharedBitmap(id))
        context.DrawBitmap(x, y, bitmap->GetWidth(), bitmap->GetHeight(), bitmap, 0, 0);
}

} // namespace

CY5ContainerTrack::CY5ContainerTrack() : CY5TrackStripBase(kTrackPanel, kTrackLayout) {}

CY5ContainerTrack::~CY5ContainerTrack() {
    if (GetHost())
        Destroy();
}

bool CY5ContainerTrack::OnCreate() {
    if (!CY5TrackStripBase::OnCreate())
        return false;
    // A negative part counts as track 0, and the mask on the picture index below keeps it within
    // the eight number strips.
    const int32_t track = static_cast<int32_t>(GetPart() < 0 ? 0 : GetPart());
    const bool combi = GetHost()->GetMode() == kModeCombi;
    FlashDescriptor d;
    // The light is positioned on the layer, so the panel's corner is added, while its background
    // is cut from the panel's picture and keeps panel coordinates. A strip at (100, 256) puts the
    // light at (144, 300), with its background still taken from (44, 44).
    d.x = GetRect().left + kLightAt.x;
    d.y = GetRect().top + kLightAt.y;
    d.strip = y5kit::SharedBitmap(kTrackNumbers[track & 7]);
    d.backgroundSourceX = kLightAt.x;
    d.backgroundSourceY = kLightAt.y;
    // The background follows the mode at creation time and must be the picture the strip itself
    // shows, or a patch of the other one would appear around the light.
    d.backgroundBitmap = y5kit::SharedBitmap(BitmapIdOf(combi ? "ContainerBackTrackCombi" : "ContainerBackTrackMulti"));
    d.frameCount = kLightFrames;
    d.step = kLightStepMs;
    d.values = kLightFrameValues;
    light_ = new CQRVCtrlFlash;
    if (!light_->Create(&d, kKindLight, 0))
        return false;
    // The layer and the control list each get the light separately, so OnDestroy has to remove it
    // from both.
    if (GetLayer())
        GetLayer()->AddControl(light_, false);
    AddToControlList(light_);
    light_->SetListener(this);
    light_->Show(false);
    return true;
}

void CY5ContainerTrack::OnDestroy() {
    CY5TrackStripBase::OnDestroy();
    if (light_) {
        // The light leaves the control list and the layer before it is deleted, so neither keeps a
        // pointer to freed memory. Clearing the pointer makes later notices and a second call skip
        // it.
        RemoveFromControlList(light_);
        if (light_->GetLayer())
            light_->GetLayer()->RemoveControl(light_);
        light_->Destroy();
        delete light_;
        light_ = nullptr;
    }
}

void CY5ContainerTrack::OnIdle(uint32_t elapsedMs) {
    // The countdown is in idle calls, not milliseconds, so its length in time depends on how often
    // OnIdle runs. It moves only while the program display is armed.
    if (armed_ && countdown_ > 0)
        --countdown_;
    CY5TrackStripBase::OnIdle(elapsedMs);
}

void CY5ContainerTrack::UpdateEnabled(int64_t part, bool redraw) {
    CY5TrackStripBase::UpdateEnabled(part, redraw);
    if (!light_)
        return;
    // In both branches the value is set before any Disable and after any Enable, so it is not
    // written to a light that was disabled in the same call.
    if (GetHost()->IsTimbreActive(static_cast<int32_t>(part))) {
        light_->Enable(redraw);
        light_->SetValue(0, redraw);
    } else {
        light_->SetValue(kLightOffValue, redraw);
        light_->Disable(redraw);
    }
}

void CY5ContainerTrack::DrawOverlays(CJelDrawContext& context, int32_t part) {
    CY5EditorHost* host = GetHost();
    const uint32_t mode = host->GetMode();
    const int32_t current = host->GetCurrentTimbre();
    // These are layer coordinates, not strip ones: part 2 draws at 120 + 136 x 2 = 392.
    const int y = kFocusTop + kStripPitch * part;
    CY5LayerManager* manager = LayerManager();
    const bool combisListed =
        mode == kModeCombi && host->GetBrowserKind() == kBrowserCombi && manager && manager->GetBrowserDataKind() == 0;
    // While the Combi browser is open with data kind 0, every strip gets a frame, the current one
    // in focus and the others unfocused. Otherwise only the current strip gets one. With timbre 2
    // current, strip 5 therefore shows the unfocused halves in the first case and nothing in the
    // second.
    if (combisListed || ((mode == kModeCombi || mode == kModeMulti) && part == current)) {
        const bool focus = part == current;
        DrawBitmapAt(context, focus ? BitmapIdOf("PartsBackFocusTrackLeft") : BitmapIdOf("PartsBackUnfocusTrackLeft"),
                     kFocusLeftX, y);
        DrawBitmapAt(context, focus ? BitmapIdOf("PartsBackFocusTrackRight") : BitmapIdOf("PartsBackUnfocusTrackRight"),
                     kFocusRightX, y);
    }
    // The plate is drawn last so that it covers whatever lies beneath it.
    if (IsDrumProgram())
        DrawBitmapAt(context, BitmapIdOf("PartsBackTrackDrumsMulti"), kDrumsPlateX, y);
}

// Control events

bool CY5ContainerTrack::HandleValue(int row, CJelControl& control, int32_t, int value) {
    switch (row) {
    case kTrackPullDown:
    case kTrackOutput:
        return true; // the menu button lights by itself; the display only shows
    // A change that arrives too early is dropped but still reported as handled, so nothing else
    // acts on it.
    case kTrackProgram:
        // A drag that starts with the press meant to select the track changes nothing.
        if (countdown_ <= 0)
            LoadProposedProgram(control, value, true);
        return true;
    default:
        return false;
    }
}

bool CY5ContainerTrack::OnLButtonDown(CJelControl* control, int x, int y, int modifiers) {
    if (control == light_)
        return false;
    const int row = RowOf(control);
    const int32_t track = GetEditedPart();
    // Command presses skip the selection and the arming and go straight to the base.
    if (!(modifiers & kModifierCommand)) {
        if (row == kTrackProgram) {
            // Arming does not restart the countdown; only OnKillKeyFocus does that here. The first
            // press after a focus loss therefore has to wait, while a second press with the focus
            // kept finds the countdown already at zero and can drag at once.
            armed_ = true;
            GetHost()->SelectTimbre(track);
            return false;
        }
        // The top left corners of the level bar and the pan knob select the track as well.
        if ((row == kTrackLevel && x >= 0 && x <= 35 && y >= 0 && y <= 11) ||
            (row == kTrackPan && x >= 0 && x <= 25 && y >= 0 && y <= 10))
            GetHost()->SelectTimbre(track);
    }
    return CY5TrackStripBase::OnLButtonDown(control, x, y, modifiers);
}

bool CY5ContainerTrack::OnLButtonDblClk(CJelControl* control, int x, int y, int modifiers) {
    if (RowOf(control) == kTrackLevel) {
        char text[8];
        // The level opens for typing with at least two digits, so 7 becomes "07". The cast below
        // needs the level row to be a value bar.
        std::snprintf(text, sizeof text, "%02d", control->GetValue());
        static_cast<CQRVCtrlValueBar*>(control)->BeginTextEdit(text);
        return false;
    }
    return CY5TrackStripBase::OnLButtonDblClk(control, x, y, modifiers);
}

bool CY5ContainerTrack::OnMouseMove(CJelControl* control, int x, int y, int modifiers) {
    if (control == light_)
        return false; // the light leaves the cursor as it is
    if (IsOutputGhost(control)) {
        if (CJelMouse* mouse = CJelMouse::Get())
            mouse->SetCursor(kJelCursorPointingHand);
        return false;
    }
    return CY5TrackStripBase::OnMouseMove(control, x, y, modifiers);
}

void CY5ContainerTrack::OnKillKeyFocus(CJelControl* control) {
    if (RowOf(control) == kTrackProgram) {
        armed_ = false;
        // Winding the countdown back here, rather than at the press, is what makes the next
        // selecting press wait its full length again.
        countdown_ = kArmTicks;
    }
}

// Notices

void CY5ContainerTrack::OnTimbreMidiActivity(int32_t timbre) {
    // Each notice sets the value to the frame count, one above the highest frame index, so
    // repeated activity starts again from the same point. UpdateEnabled uses 0 for an active track
    // at rest.
    if (light_ && timbre == GetEditedPart())
        light_->SetValue(kLightFrames, true);
}

void CY5ContainerTrack::OnBrowserKindChanged(int32_t, int32_t kind) {
    // Kind -1 means that no browser is open. DrawOverlays may have framed every strip for the
    // browser, so closing it calls for a redraw.
    if (kind == -1)
        SetRefreshWanted(true);
}

void CY5ContainerTrack::OnBrowserStateChanged(int32_t, int32_t) {
    SetRefreshWanted(true);
}

// Menus

void CY5ContainerTrack::OutputCaption(int pair, bool drums, char* out, int size) {
    const char* part = GetHost()->GetMode() == kModeCombi ? "Timbre" : "Track";
    // Pair 1 takes precedence over drums. In Combi mode, part 0 with drums and pair 0 gives
    // "Timbre 1 Output AB Setting"; without drums the suffix is empty.
    const char* which = pair == 1 ? " CD" : drums ? " AB" : "";
    std::snprintf(out, static_cast<size_t>(size), "%s %ld Output%s Setting", part, static_cast<long>(GetPart() + 1),
                  which);
}

void CY5ContainerTrack::SetProgramMenuStates(CJelPopupMenu& menu, bool active) {
    const int32_t open = GetHost()->GetBrowserKind();
    // Combi mode loads programs through the Combi browser, as ActOnProgramMenu does, so that is
    // the kind whose being open already turns Load off.
    const int32_t loadKind = GetHost()->GetMode() == kModeCombi ? kBrowserCombi : kBrowserProgram;
    menu.EnableItem(kProgramMenuLoad, open != loadKind);
    menu.EnableItem(kProgramMenuWrite, active && open != kBrowserProgramWrite);
    menu.EnableItem(kProgramMenuSearchSimilar, active);
    menu.EnableItem(kProgramMenuCopy, active);
    menu.EnableItem(kProgramMenuApplyPerformance, active);
    // Paste depends only on the clipboard, so a switched-off track can still receive a program.
    // Clear also stays off while either write browser is open.
    menu.EnableItem(kProgramMenuPaste, ProgramClipboardHasData());
    menu.EnableItem(kProgramMenuClear, active && open != kBrowserCombiWrite && open != kBrowserProgramWrite);
    menu.EnableItem(kProgramMenuInitialize, true);
}

void CY5ContainerTrack::ActOnProgramMenu(int item) {
    CY5EditorHost* host = GetHost();
    const int32_t track = GetEditedPart();
    const bool combi = host->GetMode() == kModeCombi;
    const bool current = track == host->GetCurrentTimbre();
    // After an edit of the whole program: every layer when it is the edited timbre's, else the strip.
    auto redraw = [&] {
        if (current)
            InvalidateAllLayers();
        else
            SetRefreshWanted(true);
    };
    switch (item) {
    case kProgramMenuLoad:
        // The track is selected before the browser opens, so that the browser starts with this
        // track as the current timbre. The write and search commands keep the same order.
        host->SelectTimbre(track);
        if (combi) {
            BrowserState request{};
            request.Set(BrowserState::kMask, 4);
            request.Set(BrowserState::kDataKind, kBrowserListsPrograms);
            host->OpenBrowser(kBrowserCombi, &request);
        } else {
            host->OpenBrowser(kBrowserProgram, nullptr);
        }
        break;
    case kProgramMenuWrite:
        host->SelectTimbre(track);
        OpenProgramSearch(kBrowserProgramWrite);
        if (CY5LayerManager* manager = LayerManager())
            manager->SetBrowserButton(0);
        break;
    case kProgramMenuSearchSimilar: {
        host->SelectTimbre(track);
        // This must be read before OpenProgramSearch, since afterwards the kind would describe the
        // browser just opened. Only a browser that was already open gets its state restored.
        const bool wasOpen = host->GetBrowserKind() != -1;
        OpenProgramSearch(combi ? kBrowserCombi : kBrowserProgram);
        if (wasOpen)
            if (CY5LayerManager* manager = LayerManager())
                manager->RestoreBrowserState();
        break;
    }
    case kProgramMenuCopy:
        host->CopyProgramToClipboard(-1, track);
        redraw();
        break;
    case kProgramMenuPaste:
        host->PasteProgramFromClipboard(-1, track);
        redraw();
        break;
    case kProgramMenuClear:
        host->ClearTimbre(track, 1);
        redraw();
        break;
    case kProgramMenuInitialize:
        host->InitializeTimbre(track);
        redraw();
        break;
    case kProgramMenuApplyPerformance: {
        host->ApplyPerformance(track);
        const uint32_t page = host->GetPage();
        // The main page is repainted for any track, the editing pages only when this track is the
        // current timbre. The range test relies on the page values from kPageEasy to kPageVda
        // being consecutive.
        if (page == kPageMain || (current && ((page >= kPageEasy && page <= kPageVda) || page == kPageInsertFx)))
            InvalidateAllLayers();
        break;
    }
    default:
        break;
    }
}
