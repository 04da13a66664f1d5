#include "editor/layers/Y5VstEditor.h"

#include "framework/Locks.h"
#include "plugin/Y5Host.h"
#include "plugin/Y5Preferences.h"
#include "vst/AudioEffectX.h"

namespace {

constexpr const char* kViewScalingKey = "ViewScalingIndex";

// Provisional size of the editor in bitmap pixels (the upper bar, the middle band and the lower bar
// stacked); the sizes of the three layer backgrounds replace it once the bitmap set is loaded.
constexpr int32_t kEditorWidth = 3200;
constexpr int32_t kEditorHeight = 2200;

uint32_t ValidIndex(uint32_t index) {
    return index < CY5VstEditor::kViewScalingCount ? index : CY5VstEditor::kDefaultViewScalingIndex;
}

} // namespace

CY5VstEditor::CY5VstEditor(AudioEffect* effect) : AEffEditor(effect) {
    CJelUiLock lock;
    int32_t stored = static_cast<int32_t>(kDefaultViewScalingIndex);
    if (CY5Preferences* preferences = CY5Preferences::GetInstance())
        stored = preferences->GetInt(kViewScalingKey, stored);
    // Read as unsigned, so a negative stored value is out of range too.
    scalingIndex_ = ValidIndex(static_cast<uint32_t>(stored));
}

CY5VstEditor::~CY5VstEditor() {
    CJelUiLock lock;
}

bool CY5VstEditor::SetHost(CY5Host* host) {
    host_ = host;
    int32_t width = 0, height = 0;
    float scale = 1.0f;
    GetViewSize(&width, &height, &scale);
    SetEditorSize(width, height, scale);
    if (effect)
        effect->setEditor(this);
    return true;
}

void CY5VstEditor::GetViewSize(int32_t* width, int32_t* height, float* scale) {
    *width = kEditorWidth;
    *height = kEditorHeight;
    *scale = GetViewScale();
}

float CY5VstEditor::GetViewScale() const {
    return kViewScaleTable[scalingIndex_];
}

void CY5VstEditor::SetViewScalingIndex(uint32_t index) {
    index = ValidIndex(index);
    if (index == scalingIndex_)
        return;
    scalingIndex_ = index;
    if (CY5Preferences* preferences = CY5Preferences::GetInstance())
        preferences->SetInt(kViewScalingKey, static_cast<int32_t>(index));
    SetScale(GetViewScale());
}

void CY5VstEditor::SetEditorSize(int32_t width, int32_t height, float scale) {
    editorWidth_ = width;
    editorHeight_ = height;
    scale_ = scale;
}

// Asks the VST host to resize its editor window when it can.
void CY5VstEditor::SetScale(float scale) {
    scale_ = scale;
    auto* host = dynamic_cast<AudioEffectX*>(effect);
    if (!host)
        return;
    char sizeWindow[] = "sizeWindow";
    if (host->canHostDo(sizeWindow) > 0)
        host->sizeWindow(static_cast<VstInt32>(static_cast<float>(editorWidth_) * scale_),
                         static_cast<VstInt32>(static_cast<float>(editorHeight_) * scale_));
}

bool CY5VstEditor::getRect(ERect** rect) {
    if (!rect)
        return false;
    hostRect_.top = 0;
    hostRect_.left = 0;
    hostRect_.bottom = static_cast<VstInt16>(static_cast<float>(editorHeight_) * scale_);
    hostRect_.right = static_cast<VstInt16>(static_cast<float>(editorWidth_) * scale_);
    *rect = &hostRect_;
    return true;
}

bool CY5VstEditor::open(void* parent) {
    CJelUiLock lock;
    AEffEditor::open(parent);
    open_ = true;
    return true;
}

void CY5VstEditor::close() {
    CJelUiLock lock;
    open_ = false;
    AEffEditor::close();
}

void CY5VstEditor::idle() {
    CJelUiLock lock;
    if (host_ && isOpen())
        host_->OnEditorIdle();
}
