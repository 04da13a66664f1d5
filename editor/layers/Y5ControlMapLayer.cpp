/*
 * Keeps three groups of small number fields and the bookkeeping that links a controller target to
 * a field index. The host supplies the mode, the page and the controller map, while the layer
 * manager holds the learn record; this code reads both and at most resets the record. OnCreate
 * builds a plain backdrop first and then the fields that draw on its bitmap, and OnDestroy
 * releases them in the reverse order. Mode, page, view and effect notices only update the page or
 * the record and request a redraw. OnIdle passes time to the fields of the groups in use.
 */
#include "editor/layers/Y5ControlMapLayer.h"

#include <cstdio>
#include <exception>

#include "editor/kit/Y5Controls.h"
#include "editor/layers/Y5LayerControls.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/OffscreenContext.h"
#include "plugin/SynthMode.h"

namespace {

// The targets with a field, by field index: balance, resonance, cutoff, EG intensity, attack,
// decay, release, dry/wet (resonance and cutoff cross over).
constexpr int64_t kFieldTargets[CY5ControlMapLayer::kDisplayCount] = {18, 20, 19, 21, 22, 23, 24, 25};

// Indexed by Group, so the order must stay that of the enum. A field's kind and index together
// identify it.
constexpr ControlKind kGroupKinds[CY5ControlMapLayer::kGroupCount] = {MakeControlKind("tele"), MakeControlKind("male"),
                                                                      MakeControlKind("mtle")};
// In field index order, like kFieldTargets: the entry at index 1 belongs to target 20, not 19.
constexpr JelPoint kExpansionPositions[CY5ControlMapLayer::kDisplayCount] = {
    {136, 456}, {136, 664}, {348, 664}, {560, 664}, {136, 876}, {348, 876}, {560, 876}, {136, 1088}};
constexpr int kFieldWidth = 64, kFieldHeight = 48;
constexpr BitmapId kGlyphs = BitmapIdOf("TextCC");

// The learn frames of the Main page's groups: left = base + step x field index.
struct LearnFrame {
    int x, step, y, w, h;
};
// The steps must equal those in FieldPosition, or frames and fields drift apart. For index 2 in
// track detail the frame starts at 1016 + 2 x 196 = 1408 and the field at 1080 + 392 = 1472, so
// the field sits 64 pixels inside a frame 188 wide.
constexpr LearnFrame kTrackDetailFrame = {1016, 196, 164, 188, 1040};
// Here the width equals the step, so neighbouring frames would touch; in track detail 8 pixels
// remain between them.
constexpr LearnFrame kAllTracksFrame = {920, 212, 28, 212, 1180};

// Does not check the index. GetDisplayDescriptor checks it against GetDisplayCount, so an override
// of that count must not exceed the eight expansion positions.
JelPoint FieldPosition(CY5ControlMapLayer::Group group, int index) {
    switch (group) {
    case CY5ControlMapLayer::kGroupExpansionTrack:
        return kExpansionPositions[index];
    case CY5ControlMapLayer::kGroupTrackDetail:
        return JelPoint{1080 + 196 * index, 1144};
    default:
        return JelPoint{996 + 212 * index, 1144};
    }
}

} // namespace

CY5ControlMapLayer::CY5ControlMapLayer() = default;

CY5ControlMapLayer::~CY5ControlMapLayer() = default;

// Target 20 gives 1, target 19 gives 2, and 26 or the unset value -1 gives -1. GetDisplay turns
// that -1 into null, so callers need no check of their own.
int CY5ControlMapLayer::FieldOfTarget(int64_t target) {
    for (int i = 0; i < kDisplayCount; ++i)
        if (kFieldTargets[i] == target)
            return i;
    return -1;
}

int64_t CY5ControlMapLayer::TargetOfField(int index) {
    return index >= 0 && index < kDisplayCount ? kFieldTargets[index] : -1;
}

// Taking the array by reference keeps sizeof at 8 rather than the size of a pointer. Controller 7
// becomes "07" and 127 becomes "127".
void CY5ControlMapLayer::ControllerText(char (&text)[8], int64_t cc) {
    if (cc == -1)
        std::snprintf(text, sizeof text, "--");
    else
        std::snprintf(text, sizeof text, "%02ld", static_cast<long>(cc));
}

void CY5ControlMapLayer::TargetText(char (&text)[8], int64_t target) const {
    // Without a host the text is the same "--" as for a target that has no controller.
    ControllerText(text, host_ ? host_->FindControllerForTarget(static_cast<int32_t>(target)) : -1);
}

// --- The learn record and the host's state ---

uint32_t CY5ControlMapLayer::Mode() const {
    return host_ ? host_->GetMode() : 0;
}

// Any view other than 0 counts as all tracks, and a missing host counts as track detail.
CY5ControlMapLayer::Group CY5ControlMapLayer::MainGroup() const {
    return host_ && host_->GetPerfTableView() != 0 ? kGroupAllTracks : kGroupTrackDetail;
}

// Looks at the target alone. IsLearnTarget also demands that learning is active, so a target can
// be set here while no field counts as learning.
bool CY5ControlMapLayer::IsLearnTargetSet() const {
    return manager_ && manager_->GetLearnTarget() != -1;
}

bool CY5ControlMapLayer::IsLearnTarget(int64_t target) const {
    return manager_ && manager_->GetLearnActive() == 1 && manager_->GetLearnTarget() == target;
}

void CY5ControlMapLayer::ResetLearnRecord() {
    if (manager_)
        manager_->ResetLearnRecord();
}

// --- Creation ---

bool CY5ControlMapLayer::OnCreate() {
    JelRect r{};
    GetLayerRect(&r);
    // A failed allocation of the backdrop makes creation fail before any field exists, so nothing
    // has to be undone.
    try {
        backdrop_ = std::make_unique<CJelOffscreenContext>(r.right - r.left, r.bottom - r.top);
    } catch (const std::exception&) {
        return false;
    }
    backdrop_->SetFillColor(GetBackdropColor());
    backdrop_->FillRoundRect(0.0f, 0.0f, static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top),
                             0.0f);
    // Must be set before the layer idles, since OnIdle compares page_ with the Main page; -1
    // stands for no known page.
    page_ = host_ ? host_->GetPage() : -1;
    CreateAllDisplays();
    return true;
}

bool CY5ControlMapLayer::OnDestroy() {
    page_ = -1;
    // The fields hold the backdrop's bitmap, so they have to go before the backdrop does.
    DestroyAllDisplays();
    backdrop_.reset();
    return true;
}

bool CY5ControlMapLayer::GetDisplayDescriptor(Group group, int index, CCDisplayDescriptor* descriptor) const {
    // A refusal here leaves the caller's record untouched, whereas a negative position found at
    // the end returns false after the record was filled.
    if (!descriptor || group < 0 || group >= kGroupCount || index < 0 || index >= GetDisplayCount(group))
        return false;
    const JelPoint p = FieldPosition(group, index);
    CCDisplayDescriptor d;
    // The backdrop has the size of the layer, so a field's place in the layer is also its place in
    // the backdrop.
    d.x = d.backgroundX = p.x;
    d.y = d.backgroundY = p.y;
    d.w = kFieldWidth;
    d.h = kFieldHeight;
    d.cellWidth = 0;
    d.cellHeight = 0;
    d.textLength = 2;
    d.textColor = 0xFFAACCEE;
    d.fillColor = 0xFF1A1A1A;
    d.blinkFillColor = 0x50FFFFFF;
    *descriptor = d;
    return d.x >= 0 && d.y >= 0;
}

void CY5ControlMapLayer::CreateAllDisplays() {
    for (int group = 0; group < kGroupCount; ++group)
        CreateDisplayGroup(static_cast<Group>(group));
}

void CY5ControlMapLayer::DestroyAllDisplays() {
    for (int group = 0; group < kGroupCount; ++group)
        DestroyDisplayGroup(static_cast<Group>(group));
}

void CY5ControlMapLayer::CreateDisplayGroup(Group group) {
    auto& fields = groups_[group];
    // A second call for a group that is already filled does nothing, so fields are never doubled.
    if (!fields.empty())
        return;
    for (int i = 0; i < GetDisplayCount(group); ++i) {
        std::unique_ptr<CY5CtrlCCDisplay> field;
        CCDisplayDescriptor d;
        if (GetDisplayDescriptor(group, i, &d)) {
            // A plain pointer: the backdrop stays owned by the layer and must outlive the field.
            d.backgroundBitmap = backdrop_ ? backdrop_->GetBitmap() : nullptr;
            d.glyphBitmap = y5::LayerBitmap(kGlyphs);
            field = std::make_unique<CY5CtrlCCDisplay>();
            // Only a field that was created successfully is attached to the layer; a failed one is
            // dropped at once.
            if (field->Create(&d, kGroupKinds[group], i))
                y5::AdoptLayerControl(this, *field, this);
            else
                field.reset();
        }
        // A failed field still takes a slot, as null. Without it the later fields would move down
        // and no longer match their index, which is why loops over a group test each entry.
        fields.push_back(std::move(field));
    }
}

void CY5ControlMapLayer::DestroyDisplayGroup(Group group) {
    auto& fields = groups_[group];
    while (!fields.empty()) {
        // The field is handed over while its slot still exists, and the slot is removed
        // afterwards. The entry may be null.
        y5::DropLayerControl(this, fields.back());
        fields.pop_back();
    }
}

CY5CtrlCCDisplay* CY5ControlMapLayer::GetDisplay(Group group, int index) const {
    // Checks the actual number of slots, so after DestroyDisplayGroup every index gives null
    // instead of reading an empty vector.
    if (group < 0 || group >= kGroupCount || index < 0 || static_cast<size_t>(index) >= groups_[group].size())
        return nullptr;
    return groups_[group][static_cast<size_t>(index)].get();
}

// --- Fields ---

void CY5ControlMapLayer::UpdateDisplayGroup(Group group, bool force, bool immediate) {
    for (auto& field : groups_[group])
        if (field)
            field->Update(force, immediate);
}

void CY5ControlMapLayer::UpdateDisplay(Group group, int64_t target, bool force, bool immediate) {
    if (CY5CtrlCCDisplay* field = GetDisplay(group, FieldOfTarget(target)))
        field->Update(force, immediate);
}

// The expansion strip's fields go too outside Program mode: made shown, they would otherwise stay
// shown there without ever being drawn, and take the pointer over the track strips.
void CY5ControlMapLayer::HideAllDisplays(bool redraw) {
    // Calls the virtual HideDisplayGroup for each group, so an override of that method takes
    // effect here too.
    for (int group = 0; group < kGroupCount; ++group)
        HideDisplayGroup(static_cast<Group>(group), redraw);
}

void CY5ControlMapLayer::ShowDisplayGroup(Group group, bool redraw) {
    for (auto& field : groups_[group])
        if (field)
            field->Show(redraw);
}

void CY5ControlMapLayer::ShowDisplay(Group group, int64_t target, bool redraw) {
    if (CY5CtrlCCDisplay* field = GetDisplay(group, FieldOfTarget(target)))
        field->Show(redraw);
}

void CY5ControlMapLayer::HideDisplayGroup(Group group, bool redraw) {
    for (auto& field : groups_[group])
        if (field)
            field->Hide(redraw);
}

void CY5ControlMapLayer::HideDisplay(Group group, int64_t target, bool redraw) {
    if (CY5CtrlCCDisplay* field = GetDisplay(group, FieldOfTarget(target)))
        field->Hide(redraw);
}

void CY5ControlMapLayer::SetDisplayText(Group group, int64_t targetOrIndex, const char* text, int highlight,
                                        bool byTarget, bool redraw) {
    // Target 20 with byTarget and index 1 without it reach the same field. Passing 20 as an index
    // finds no field, and nothing changes.
    const int index = byTarget ? FieldOfTarget(targetOrIndex) : static_cast<int>(targetOrIndex);
    if (CY5CtrlCCDisplay* field = GetDisplay(group, index)) {
        field->SetValue(highlight, redraw);
        field->SetText(text, redraw);
    }
}

int64_t CY5ControlMapLayer::GetDisplayTarget(Group group, int64_t targetOrIndex, bool byTarget) const {
    const int index = byTarget ? FieldOfTarget(targetOrIndex) : static_cast<int>(targetOrIndex);
    // Answers -1 also for a valid index whose field was not created or has been destroyed.
    return GetDisplay(group, index) ? TargetOfField(index) : -1;
}

void CY5ControlMapLayer::DrawLearnFrame(Group group, bool invalidate) {
    CJelOffscreenContext* context = GetOffscreen();
    // With no manager or no learn target the index is -1, and the layer is neither drawn on nor
    // invalidated.
    const int index = manager_ ? FieldOfTarget(manager_->GetLearnTarget()) : -1;
    if (!context || index < 0)
        return;
    // Only two frames exist: any group other than all tracks, the expansion strip included, would
    // get the track detail frame.
    const LearnFrame& frame = group == kGroupAllTracks ? kAllTracksFrame : kTrackDetailFrame;
    context->SetFillColor(GetLearnFrameColor());
    context->FillRoundRect(static_cast<float>(frame.x + frame.step * index), static_cast<float>(frame.y),
                           static_cast<float>(frame.w), static_cast<float>(frame.h), 0.0f);
    if (invalidate)
        Invalidate();
}

void CY5ControlMapLayer::DrawLearnFrameTrackDetail(bool invalidate) {
    DrawLearnFrame(kGroupTrackDetail, invalidate);
}

void CY5ControlMapLayer::DrawLearnFrameAllTracks(bool invalidate) {
    DrawLearnFrame(kGroupAllTracks, invalidate);
}

void CY5ControlMapLayer::ClearOverlay() {
    if (CJelOffscreenContext* context = GetOffscreen())
        context->ClearRect(0, 0, GetWidth(), GetHeight());
}

// --- Idle ---

void CY5ControlMapLayer::OnIdle(uint32_t elapsedMs) {
    if (!host_ || Mode() == kModeGlobal)
        return;
    // When this is true manager_ is set, which is why the lambda below can use it unchecked.
    const bool pieceOnly = manager_ && manager_->GetControlMapViewKind() == 1;
    auto idleGroup = [&](Group group) {
        if (pieceOnly) {
            // In this view only the learning field gets time. A learn target of -1 finds no field,
            // so the group then stands still.
            if (CY5CtrlCCDisplay* field = GetDisplay(group, FieldOfTarget(manager_->GetLearnTarget())))
                field->OnIdle(elapsedMs);
            return;
        }
        for (auto& field : groups_[group])
            if (field)
                field->OnIdle(elapsedMs);
    };
    // The two conditions are independent: in Program mode on the Main page both the page's group
    // and the expansion strip get time.
    if (page_ == kPageMain)
        idleGroup(MainGroup());
    if (Mode() == kModeProgram)
        idleGroup(kGroupExpansionTrack);
}

// --- Mode, page and notices ---

void CY5ControlMapLayer::SetMode(uint32_t, uint32_t) {
    // Both arguments are ignored; the page is read from the host because a mode change can bring
    // another page. Without a host the last page stays.
    page_ = host_ ? host_->GetPage() : page_;
    if (IsLearnTargetSet())
        ResetLearnRecord();
    SetRedrawRequest(true);
}

void CY5ControlMapLayer::SetPage(uint32_t page) {
    // In Program mode the learn record survives a page change, because the expansion strip's
    // fields stay in use on every page there. In other modes the target's field may be gone with
    // the old page.
    if (IsLearnTargetSet() && Mode() != kModeProgram)
        ResetLearnRecord();
    SetRedrawRequest(true);
    page_ = page;
}

// Selecting another unit can change the panel under the overlay, so the fields are drawn anew; the
// learn record is kept.
void CY5ControlMapLayer::OnMasterFxSelectChanged(int32_t) {
    SetRedrawRequest(true);
}

void CY5ControlMapLayer::OnInsertFxSelectChanged(int32_t) {
    SetRedrawRequest(true);
}

// Only the effect types (common ids 0 and 1) change which panels lie under the overlay.
void CY5ControlMapLayer::OnMasterFxParameterChanged(int32_t commonId, int32_t, int32_t, int32_t) {
    if (commonId == 0 || commonId == 1)
        SetRedrawRequest(true);
}

void CY5ControlMapLayer::OnInsertFxParameterChanged(int32_t, int32_t commonId, int32_t, int32_t, int32_t, int32_t) {
    if (commonId == 0 || commonId == 1)
        SetRedrawRequest(true);
}

void CY5ControlMapLayer::OnPerfTableViewChanged(int32_t, int32_t) {
    // The switch moves the Main page's fields from one group to the other. A pending target is
    // therefore dropped in every mode, Program mode included, unlike in SetPage.
    if (IsLearnTargetSet())
        ResetLearnRecord();
    SetRedrawRequest(true);
}
