#include "editor/layers/Y5VstEditor.h"

#include <exception>
#include <memory>

#include "framework/Locks.h"
#include "framework/OffscreenContext.h"
#include "plugin/Y5EditorHost.h"
#include "plugin/Y5Preferences.h"
#include "vst/AudioEffectX.h"

namespace {

constexpr const char* kViewScalingKey = "ViewScalingIndex";

// Provisional size of the editor in bitmap pixels (the upper bar, the middle band and the lower bar
// stacked); the sizes of the three layer backgrounds replace it once the bitmap set is loaded.
constexpr int32_t kEditorWidth = 3200;
constexpr int32_t kEditorHeight = 2200;

// Shown where no layer covers the window.
constexpr JelColor kBackgroundColor = 0xFF1E2024;

uint32_t ValidIndex(uint32_t index) {
    return index < CY5VstEditor::kViewScalingCount ? index : CY5VstEditor::kDefaultViewScalingIndex;
}

} // namespace

CY5VstEditor::CY5VstEditor(AudioEffect* effect) : CJelVstEditor(effect) {
    CJelUiLock lock;
    SetInvalidateMode(kJelInvalidateList);
    int32_t stored = static_cast<int32_t>(kDefaultViewScalingIndex);
    if (CY5Preferences* preferences = CY5Preferences::GetInstance())
        stored = preferences->GetInt(kViewScalingKey, stored);
    // Read as unsigned, so a negative stored value is out of range too.
    scalingIndex_ = ValidIndex(static_cast<uint32_t>(stored));
}

CY5VstEditor::~CY5VstEditor() {
    CJelUiLock lock;
    // Closed here, while the layers still exist, rather than by the base.
    close();
}

bool CY5VstEditor::SetHost(CY5EditorHost* host) {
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

bool CY5VstEditor::OnCreate() {
    CJelUiLock lock;
    JelRect r{};
    GetEditorRect(&r);
    try {
        if (!background_.Create(0, 0, r.right - r.left, r.bottom - r.top, this))
            return false;
    } catch (const std::exception&) {
        return false; // no bitmap for the background: the window opens empty
    }
    CJelOffscreenContext* offscreen = background_.GetOffscreen();
    offscreen->SetFillColor(kBackgroundColor);
    offscreen->FillRoundRect(0.0f, 0.0f, static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top),
                             0.0f);
    background_.Show(false);
    SetContentScale(GetViewScale());
    return true;
}

void CY5VstEditor::OnDestroy() {
    CJelUiLock lock;
    RemoveLayer(&background_, false);
    background_.Destroy();
    CJelVstEditor::OnDestroy();
}

void CY5VstEditor::OnIdle() {
    CJelUiLock lock;
    if (host_ && isOpen())
        host_->OnEditorIdle();
    FlushDirtyRects();
}

std::unique_ptr<CY5PluginEditor> CreateY5Editor(AudioEffect& effect, CY5EditorHost& host) {
    auto editor = std::make_unique<CY5VstEditor>(&effect);
    if (!editor->SetHost(&host))
        return nullptr;
    return editor;
}
