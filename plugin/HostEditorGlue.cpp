// The few ways the host object reaches the open editor, and the card picker's option it keeps
// for the editor.
#include <algorithm>

#include "plugin/Y5EditorRequests.h"
#include "plugin/Y5Host.h"

// An editor is open while its requests are heard and its window exists.
bool CY5Host::IsEditorOpen() {
    return mainListener_ && owner_ && owner_->GetEditorWindow();
}

void CY5Host::ShowAboutBox() {
    if (IsEditorOpen())
        mainListener_->SetAboutLayerRequest(true);
}

void CY5Host::HideAboutBox() {
    if (IsEditorOpen())
        mainListener_->SetAboutLayerRequest(false);
}

void CY5Host::ShowCardLayer() {
    if (IsEditorOpen())
        mainListener_->SetCardLayerRequest(true);
}

void CY5Host::HideCardLayer() {
    if (IsEditorOpen())
        mainListener_->SetCardLayerRequest(false);
}

// The plug-in object that owns the host owns the editor too.
void CY5Host::SetEditorViewScaling(int32_t index) {
    if (IsEditorOpen())
        owner_->SetEditorViewScaling(index);
}

int32_t CY5Host::GetEditorViewScaling() {
    return IsEditorOpen() ? owner_->GetEditorViewScaling() : 0;
}

void CY5Host::RedrawEditor() {
    if (IsEditorOpen())
        mainListener_->InvalidateAll();
}

// The editor closing with a browser open ends browsing without telling anyone: the auditions are
// reverted and the live performance data follows the edit buffer again.
void CY5Host::SetCardLayerOption(int32_t option) {
    cardLayerOption_ = std::clamp(option, 0, 1);
    NotifyListeners(&CY5HostListener::OnCardLayerOptionChanged, cardLayerOption_);
}
