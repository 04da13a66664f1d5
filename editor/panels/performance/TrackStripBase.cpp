/*
 * Runs a track strip whose ordinary rows belong to the table panel, adding the program field, two
 * menus and the output pairs, whose click areas and C/D display it creates outside the table.
 * OnRefresh pulls the edited part's state from the host into the controls, while the timbre
 * notices update single controls and ignore other parts. Clicks travel the other way: they open a
 * menu or reset a parameter, and the result is written to the host. The drum program type decides
 * the layout and whether the C/D pair can be used, and noProgram_ carries the "no program" state
 * from the notices to program loading.
 */
#include "editor/panels/performance/TrackStripBase.h"

#include <cstdio>
#include <cstring>

#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/Y5Controls.h"
#include "editor/kit/Y5LayerBase.h"
#include "editor/layers/Y5LayerManager.h"
#include "editor/panels/performance/TrackStripMenus.h"
#include "framework/Clipboard.h"
#include "framework/PopupMenu.h"
#include "framework/WindowLayer.h"
#include "params/BrowserState.h"
#include "plugin/Y5EditorHost.h"
#include "records/ProgramParamTable.h"
#include "records/TimbreParamTable.h"

using namespace y5panels;

namespace {

constexpr ControlKind kKindStripGhost = kKindGhost;
constexpr ControlKind kKindStripDisplay = MakeControlKind("swcd");
constexpr int32_t kDrumOscMode = 2;
constexpr int32_t kClipboardProgram = 1;

} // namespace

// Virtual calls made from here no longer reach a derived class's overrides, so a derived class
// with cleanup of its own must call Destroy in its own destructor.
CY5TrackStripBase::~CY5TrackStripBase() {
    if (GetHost())
        Destroy();
}

bool CY5TrackStripBase::OnCreate() {
    if (!CY5TablePanel::OnCreate())
        return false;
    // The array index is the pair number used throughout: 0 is A/B, 1 is C/D.
    const GhostRect ghosts[2] = {{layout_.ghost.x, layout_.ghost.y, kGhostWidth, kGhostHeight},
                                 {layout_.ghostCD.x, layout_.ghostCD.y, kGhostWidth, kGhostHeight}};
    if (!CreateGhostArray(&ghosts_, ghosts, 2, kKindStripGhost))
        return false;
    SwitchDescriptor cd;
    cd.x = layout_.outputCD.x;
    cd.y = layout_.outputCD.y;
    // The background source equals the position, so the display takes its backdrop from the same
    // spot of the panel picture.
    cd.backgroundSourceX = cd.x;
    cd.backgroundSourceY = cd.y;
    cd.stateCount = kOutputPairCount;
    cd.oneFramePerState = 1;
    // The C/D display borrows the A/B row's frames, so both pairs look alike and a stored value
    // selects the same picture in each.
    const BitmapId frames = GetTable().rows[layout_.outputRow].art[0];
    if (!CreateY5SwitchArray(&outputCD_, &cd, &frames, 1, kKindStripDisplay, GetTable().background))
        return false;
    return CreatePopupMenu(&outputMenu_, kOutputMenu, kOutputMenuId) &&
           CreatePopupMenu(&programMenu_, kProgramMenu, kProgramMenuId);
}

void CY5TrackStripBase::OnDestroy() {
    CY5TablePanel::OnDestroy(); // no notice reaches the controls below any more
    DestroyGhostArray(&ghosts_, 2);
    DestroyY5SwitchArray(&outputCD_, 1);
    DestroyPopupMenu(outputMenu_);
    DestroyPopupMenu(programMenu_);
    // RunOutputMenu and RunProgramMenu test these pointers, so a late call after destruction
    // returns without opening anything.
    outputMenu_ = programMenu_ = nullptr;
}

void CY5TrackStripBase::FillPopupMenu(CJelPopupMenu* menu, int menuIndex) {
    if (menuIndex == kOutputMenu) {
        // The position in the menu is the value stored for the pair: "3+4" is inserted at index 2
        // and stored as 2. Reordering the texts would change what a choice means.
        for (int i = 0; i < kOutputPairCount; ++i)
            menu->InsertItem(i, i + 1, kOutputPairItems[i], 0);
    } else if (menuIndex == kProgramMenu) {
        // Separators take up an index too, so Copy is item 4, matching the ProgramMenuItem values
        // that ActOnProgramMenu receives.
        for (int i = 0; i < kProgramMenuItemCount; ++i)
            menu->InsertItem(i, i + 1, kProgramMenuItems[i].text, kProgramMenuItems[i].separator ? 1u : 0u);
    } else {
        CY5TablePanel::FillPopupMenu(menu, menuIndex);
    }
}

CY5CtrlGhost* CY5TrackStripBase::GetOutputGhost(int pair) const {
    // Null before the click areas exist and for a pair other than 0 or 1, so callers must test the
    // result.
    return ghosts_ && (pair == 0 || pair == 1) ? &ghosts_[pair] : nullptr;
}

bool CY5TrackStripBase::IsOutputGhost(const CJelControl* control) const {
    return control && ghosts_ && (control == &ghosts_[0] || control == &ghosts_[1]);
}

bool CY5TrackStripBase::IsDrumProgram() {
    return GetHost()->GetProgramParameter(GetEditedPart(), kProgOscMode, 0) == kDrumOscMode;
}

// Layout places are relative to the panel, hence the added corner. The C/D click area is not
// moved: it has one place, and UpdateEnabled switches it on only for a drum program. Nothing is
// redrawn here; that is left to the caller.
void CY5TrackStripBase::ApplyLayout(bool drums) {
    const JelRect& r = GetRect();
    if (CJelControl* output = GetRowControl(layout_.outputRow)) {
        const JelPoint at = drums ? layout_.outputDrums : layout_.output;
        output->Move(r.left + at.x, r.top + at.y, false);
    }
    if (ghosts_) {
        const JelPoint at = drums ? layout_.ghostDrums : layout_.ghost;
        ghosts_[0].Move(r.left + at.x, r.top + at.y, false);
    }
    if (CJelControl* pan = GetRowControl(layout_.panRow)) {
        if (drums)
            pan->Hide(false);
        else
            pan->Show(false);
    }
    if (outputCD_) {
        if (drums)
            outputCD_->Show(false);
        else
            outputCD_->Hide(false);
    }
}

void CY5TrackStripBase::OnRefresh() {
    if (!GetHost())
        return;
    const int32_t part = GetEditedPart();
    ApplyLayout(IsDrumProgram());
    char name[32] = {};
    GetHost()->GetTimbreProgramName(part, name);
    const int64_t number = GetHost()->GetTimbreProgramNumber(part);
    // The field shows 0 both for program number 0 and for a part without a program (-1), so this
    // flag is what tells the two apart later.
    noProgram_ = number == -1;
    if (CJelControl* field = GetRowControl(layout_.programRow)) {
        field->SetValue(noProgram_ ? 0 : static_cast<int>(number), false);
        field->SetText(name, false);
    }
    if (outputCD_)
        outputCD_->SetValue(static_cast<int>(GetHost()->GetTimbreParameter(part, kTimbreOutputCD)), false);
    CY5TablePanel::OnRefresh();
}

void CY5TrackStripBase::UpdateEnabled(int64_t part, bool redraw) {
    // The table panel goes first, because the lines below override the state it gives the
    // pull-down button.
    CY5TablePanel::UpdateEnabled(part, redraw);
    const bool active = GetHost()->IsTimbreActive(static_cast<int32_t>(part)) != 0;
    // The program menu stays reachable on a switched-off part: it can load, paste or initialise.
    if (CJelControl* pullDown = GetRowControl(layout_.pullDownRow))
        pullDown->Enable(redraw);
    const bool drums = IsDrumProgram();
    for (int pair = 0; pair < 2; ++pair)
        if (CJelControl* ghost = GetOutputGhost(pair)) {
            // A/B follows the part's active state alone, while C/D also needs a drum program.
            if (active && (pair == 0 || drums))
                ghost->Enable(redraw);
            else
                ghost->Disable(redraw);
        }
}

// Control events

void CY5TrackStripBase::OnDataChanged(CJelControl* control, const void* data) {
    // Text typed into the program field becomes the part's program name; a notice without data
    // goes on to the table panel.
    if (data && RowOf(control) == layout_.programRow) {
        GetHost()->SetTimbreProgramName(GetEditedPart(), static_cast<const char*>(data));
        return;
    }
    CY5TablePanel::OnDataChanged(control, data);
}

// A command click resets a parameter to its default and a plain click opens a menu. Returning true
// consumes the click, so the table panel does not see it.
bool CY5TrackStripBase::OnLButtonDown(CJelControl* control, int x, int y, int modifiers) {
    const bool command = (modifiers & kModifierCommand) != 0;
    for (int pair = 0; pair < 2; ++pair)
        if (control == GetOutputGhost(pair)) {
            if (command)
                ResetTrackParamToDefault(GetEditedPart(), pair == 0 ? kTimbreOutputAB : kTimbreOutputCD);
            else
                RunOutputMenu(pair);
            return true;
        }
    if (control == outputCD_) {
        if (command)
            ResetTrackParamToDefault(GetEditedPart(), kTimbreOutputCD);
        return true; // a display: its click area opens the menu
    }
    const int row = RowOf(control);
    if (row == layout_.pullDownRow) {
        if (!command)
            RunProgramMenu();
        return true; // resets nothing
    }
    // Only the command click, the reset, reaches the table panel; a plain click on the A/B display
    // is consumed, as the menu belongs to the click area.
    if (row == layout_.outputRow) {
        if (command)
            return CY5TablePanel::OnLButtonDown(control, x, y, modifiers);
        return true;
    }
    // A command click on the program field is consumed without effect, since there is no default
    // program to go back to.
    if (row == layout_.programRow && command)
        return true;
    return CY5TablePanel::OnLButtonDown(control, x, y, modifiers);
}

// The field must still hold the old number when this is called, as the comparison relies on it.
// Shown 100 and proposed 101 loads 101; proposed 100 loads only with loadSame. For a part without
// a program the proposed number merely triggers the load, and 1350 is loaded whatever it was.
void CY5TrackStripBase::LoadProposedProgram(CJelControl& field, int value, bool loadSame) {
    const bool differs = value != field.GetValue();
    if (!differs && !loadSame)
        return;
    if (differs)
        GetHost()->SetRefreshPageOnly(1);
    GetHost()->LoadProgramToTimbreByNumber(GetEditedPart(), noProgram_ ? kFirstProgramOfBank21 : value);
}

// The output pairs

void CY5TrackStripBase::RunOutputMenu(int pair) {
    CY5CtrlGhost* ghost = GetOutputGhost(pair);
    if (!ghost || !outputMenu_)
        return;
    // The part is fixed before the menu opens, so the choice is stored in the part it was opened
    // for.
    const int32_t part = GetEditedPart();
    const int32_t id = pair == 0 ? kTimbreOutputAB : kTimbreOutputCD;
    const auto v = static_cast<int32_t>(GetHost()->GetTimbreParameter(part, id));
    // One menu serves both pairs, so the check mark left from the previous opening has to go
    // first.
    outputMenu_->CheckAllItems(0);
    outputMenu_->CheckItem(v, 1);
    const JelRect& r = ghost->GetRect();
    const int32_t code = TrackMenu(*outputMenu_, r.left, r.top);
    // The answer 0x30004 splits into menu id 3 and item 4. A cancelled menu gives -1 and one that
    // could not be shown gives 0, whose id is not 3, so both end here.
    if (code < 0 || (code >> 16) != kOutputMenuId)
        return;
    const int32_t k = code & 0xFFFF;
    if (k >= kOutputPairCount)
        return;
    // The sound goes on while the menu is open: a program change may have moved the pair since.
    if (k != static_cast<int32_t>(GetHost()->GetTimbreParameter(part, id)))
        GetHost()->SetTimbreParameter(part, id, k, 0, 0); // the pair travels in the first value
    // A pair past the outputs is told about even when it was already set.
    if (k - 1 > GetHost()->GetOutputNum()) {
        char text[96], caption[64];
        std::snprintf(text, sizeof text, kOutputAlertText, static_cast<long>(GetHost()->GetOutputNum() + 1));
        OutputCaption(pair, IsDrumProgram(), caption, sizeof caption);
        ShowAlert(text, caption);
    }
}

void CY5TrackStripBase::OnTimbreOutputCDChanged(int32_t timbre, int32_t value) {
    CY5TablePanel::OnTimbreOutputCDChanged(timbre, value);
    // The display is not a table row, so it is updated here by hand.
    if (outputCD_ && timbre == GetEditedPart())
        outputCD_->SetValue(value, true);
}

// The program menu

void CY5TrackStripBase::RunProgramMenu() {
    CJelControl* button = GetRowControl(layout_.pullDownRow);
    if (!button || !programMenu_)
        return;
    SetProgramMenuStates(*programMenu_, GetHost()->IsTimbreActive(GetEditedPart()) != 0);
    // The button stays lit while TrackMenu runs; every path after this, a cancelled menu included,
    // ends at the line that sets it back to 0.
    button->SetValue(1, true);
    const JelRect& r = GetRect();
    const int32_t code = TrackMenu(*programMenu_, r.left + layout_.menu.x, r.top + layout_.menu.y);
    if (code > 0 && (code >> 16) == kProgramMenuId) {
        const int item = code & 0xFFFF;
        // 0x40004 gives item 4, Copy. Separators and indexes past the list are dropped, so
        // ActOnProgramMenu gets real commands only.
        if (item < kProgramMenuItemCount && !kProgramMenuItems[item].separator)
            ActOnProgramMenu(item);
    }
    button->SetValue(0, true);
}

void CY5TrackStripBase::OpenProgramSearch(int32_t kind) {
    const int32_t part = GetEditedPart();
    BrowserState request{};
    request.Set(BrowserState::kMask, 15);
    // The filters are the edited part's own categories, so the search starts among programs of the
    // same kind.
    request.Set(BrowserState::kCategoryFilter, GetHost()->GetProgramInstCategory(-1, part));
    request.Set(BrowserState::kCharacterFilter, GetHost()->GetProgramCharCategory(-1, part));
    request.Set(BrowserState::kDataKind, kBrowserListsPrograms);
    request.Set(BrowserState::kField13, 0); // search mode
    GetHost()->OpenBrowser(kind, &request);
}

bool CY5TrackStripBase::ProgramClipboardHasData() {
    return CJelClipboard::IsDataAvailable(GetHost()->GetClipboardTypeId(kClipboardProgram));
}

CY5LayerManager* CY5TrackStripBase::LayerManager() const {
    // The cast gives null both for no layer and for a layer of another class, so one test covers
    // both.
    auto* layer = dynamic_cast<CY5LayerBase*>(GetLayer());
    return layer ? layer->GetLayerManager() : nullptr;
}

void CY5TrackStripBase::InvalidateAllLayers() {
    if (CY5LayerManager* manager = LayerManager())
        manager->InvalidateAll();
}

// Notices

void CY5TrackStripBase::OnTimbreProgramNameEdited(int32_t timbre, const char* name) {
    if (timbre != GetEditedPart())
        return;
    // Only the text changes here; the number and noProgram_ stay as they were.
    if (CJelControl* field = GetRowControl(layout_.programRow))
        field->SetText(name, true);
}

void CY5TrackStripBase::OnTimbreProgramNameChanged(int32_t timbre, int32_t number, const char* name) {
    if (timbre != GetEditedPart())
        return;
    // The same mapping as in OnRefresh, but redrawn at once: -1 sets the flag and shows 0.
    noProgram_ = number == -1;
    if (CJelControl* field = GetRowControl(layout_.programRow)) {
        field->SetValue(noProgram_ ? 0 : number, true);
        field->SetText(name, true);
    }
}

void CY5TrackStripBase::OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) {
    CY5TablePanel::OnProgOscModeChanged(timbre, value, previousValue);
    if (timbre != GetEditedPart())
        return;
    // Single and double share a layout; a drum program moves the outputs and hides the pan.
    const bool singleDouble = (value == 0 || value == 1) && (previousValue == 0 || previousValue == 1);
    if (!singleDouble)
        GetHost()->RedrawEditor();
}

// The modal steps

int32_t CY5TrackStripBase::TrackMenu(CJelPopupMenu& menu, int x, int y) {
    return TrackMenuAtLayerPoint(menu, x, y);
}

void CY5TrackStripBase::ShowAlert(const char* text, const char* caption) {
    ShowMessageBox(text, caption, 0, 0);
}
