// The few ways the host object reaches the open editor, and the card picker's option it keeps
// for the editor.
#include <algorithm>

#include "editor/layers/Y5VstEditor.h"
#include "plugin/Y5EditorRequests.h"
#include "plugin/Y5Host.h"
#include "vst/AudioEffect.h"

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

namespace {

// The editor of the plug-in object that owns the host.
CY5VstEditor* OwnersEditor(CQRVHostOwner* owner) {
    auto* effect = dynamic_cast<AudioEffect*>(owner);
    return effect ? dynamic_cast<CY5VstEditor*>(effect->getEditor()) : nullptr;
}

} // namespace

void CY5Host::SetEditorViewScaling(int32_t index) {
    if (!IsEditorOpen())
        return;
    if (CY5VstEditor* editor = OwnersEditor(owner_))
        editor->SetViewScalingIndex(static_cast<uint32_t>(index)); // the editor holds it to its range
}

int32_t CY5Host::GetEditorViewScaling() {
    CY5VstEditor* editor = IsEditorOpen() ? OwnersEditor(owner_) : nullptr;
    return editor ? static_cast<int32_t>(editor->GetViewScalingIndex()) : 0;
}

void CY5Host::RedrawEditor() {
    if (IsEditorOpen())
        mainListener_->InvalidateAll();
}

void CY5Host::SetCardLayerOption(int32_t option) {
    cardLayerOption_ = std::clamp(option, 0, 1);
    NotifyListeners(&CY5HostListener::OnCardLayerOptionChanged, cardLayerOption_);
}
