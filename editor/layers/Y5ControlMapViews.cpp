/*
 * Shows controller assignments as text fields over the page's controls and keeps them current
 * while a control learns a controller. OnDraw rebuilds the whole picture from the manager's learn
 * state, while OnControllerMapChanged patches single fields as reports come in. Both views end a
 * learn on the same condition: the report names the learn target and the manager says that the
 * learn completes. The first view then asks for a redraw and stays, the second also cancels the
 * learn in the host.
 */
#include "editor/layers/Y5ControlMapViews.h"

#include "editor/kit/Y5Controls.h"
#include "editor/layers/Y5LayerManager.h"
#include "plugin/SynthMode.h"

namespace {

// Accepts -1 to 95, both included; a report of 96 or more is dropped before any field is touched.
bool IsControllerReport(int32_t cc) {
    return cc >= -1 && cc <= 95;
}

} // namespace

// --- Every assignment ---

void CY5LayerControlMapAllView::ShowGroup(Group group) {
    // Without a manager the field is -1, which matches no index of the loop, so nothing is
    // highlighted.
    const int learnField = manager_ ? FieldOfTarget(manager_->GetLearnTarget()) : -1;
    for (int i = 0; i < kDisplayCount; ++i) {
        char text[8];
        TargetText(text, TargetOfField(i));
        SetDisplayText(group, i, text, i == learnField ? 1 : 0, false, false);
    }
    ShowDisplayGroup(group, false);
    UpdateDisplayGroup(group, true, false);
}

void CY5LayerControlMapAllView::OnDraw() {
    // In Global mode the view keeps its last picture behind the Global page.
    if (!host_ || Mode() == kModeGlobal)
        return;
    if (manager_)
        manager_->RaiseControlMapView(false);
    ClearOverlay();
    // Hiding comes first, so that a group shown for an earlier page or mode does not linger.
    HideAllDisplays(false);
    if (page_ == kPageMain) {
        const Group group = MainGroup();
        DrawLearnFrame(group, false);
        ShowGroup(group);
    }
    if (Mode() == kModeProgram)
        ShowGroup(kGroupExpansionTrack);
    Invalidate();
}

void CY5LayerControlMapAllView::EndLearn() {
    host_->SetControllerLearn(host_->GetCurrentTimbre(), -1, -1, 0);
    ResetLearnRecord();
    SetRedrawRequest(true);
}

void CY5LayerControlMapAllView::OnControllerMapChanged(int32_t, int32_t target, int32_t cc) {
    if (!host_ || !manager_ || !IsControllerReport(cc) || Mode() == kModeGlobal)
        return;
    char text[8];
    ControllerText(text, cc);
    // Read once, before EndLearn can reset the learn record, so that the main page and the track
    // group below decide by the same answer.
    const bool completes = manager_->GetLearnCompletes() == 1;
    if (page_ == kPageMain) {
        // A learned controller ends the learn, also for a target without a field here.
        if (IsLearnTarget(target) && completes)
            EndLearn();
        else
            SetDisplayText(MainGroup(), target, text, IsLearnTarget(target) ? 1 : 0, true, true);
    }
    // In Program mode one report can change two fields, the page's and the expansion track's; a
    // target without a track field stops here.
    if (Mode() != kModeProgram || !GetDisplay(kGroupExpansionTrack, FieldOfTarget(target)))
        return;
    // Set plain first, so that the field already shows its controller if the learn ends; otherwise
    // the text is set again with its highlight.
    SetDisplayText(kGroupExpansionTrack, target, text, 0, true, true);
    if (IsLearnTarget(target) && completes)
        EndLearn();
    else
        SetDisplayText(kGroupExpansionTrack, target, text, IsLearnTarget(target) ? 1 : 0, true, true);
}

// --- The one control learning ---

void CY5LayerControlMapPiece::ShowLearnField(Group group) {
    // OnDraw has already tested manager_ and hidden the other fields.
    const int64_t target = manager_->GetLearnTarget();
    char text[8];
    TargetText(text, target);
    ShowDisplay(group, target, false);
    SetDisplayText(group, target, text, 1, true, false);
    UpdateDisplay(group, target, true, false);
}

void CY5LayerControlMapPiece::OnDraw() {
    if (!host_ || !manager_)
        return;
    ClearOverlay();
    HideAllDisplays(false);
    const bool active = manager_->GetLearnActive() == 1;
    if (page_ == kPageMain && active) {
        const Group group = MainGroup();
        DrawLearnFrame(group, false);
        ShowLearnField(group);
    }
    if (Mode() == kModeProgram && active)
        ShowLearnField(kGroupExpansionTrack);
    Invalidate();
}

void CY5LayerControlMapPiece::OnControllerMapChanged(int32_t, int32_t target, int32_t cc) {
    if (!host_ || !manager_ || !IsControllerReport(cc) || Mode() == kModeGlobal)
        return;
    if (page_ == kPageMidi || page_ == kPageMasterFx)
        return;
    Group group;
    if (page_ == kPageMain && Mode() != kModeProgram)
        group = MainGroup();
    else if (page_ != kPageMain && Mode() == kModeProgram)
        group = kGroupExpansionTrack;
    else
        return;
    CY5CtrlCCDisplay* field = GetDisplay(group, FieldOfTarget(target));
    if (!field)
        return;
    char text[8];
    ControllerText(text, cc);
    // Value 0 leaves the field plain when the learn ends just below.
    field->SetValue(0, true);
    field->SetText(text, true);
    if (IsLearnTarget(target) && manager_->GetLearnCompletes() == 1) {
        host_->SetControllerLearn(host_->GetCurrentTimbre(), -1, -1, 0);
        host_->CancelControllerLearn(); // the manager removes the view on its next pass
        ResetLearnRecord();
    } else {
        field->SetValue(1, true);
    }
}

void CY5LayerControlMapPiece::SetMode(uint32_t, uint32_t) {
    if (host_)
        host_->SetControllerLearn(host_->GetCurrentTimbre(), -1, -1, 0);
}
