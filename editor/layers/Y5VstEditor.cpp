#include "editor/layers/Y5VstEditor.h"

#include <iterator>
#include <optional>

#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5LayerBackgrounds.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/DragData.h"
#include "framework/Locks.h"
#include "plugin/Y5EditorHost.h"
#include "plugin/Y5Preferences.h"
#include "vst/AudioEffectX.h"

namespace {

constexpr const char* kViewScalingKey = "ViewScalingIndex";

// The layer backgrounds the editor's size follows from: the upper bar gives the width, the three
// stacked give the height.
constexpr BitmapId kSizeBitmaps[] = {kLayerBackUpper, kLayerBackLower, kLayerBackLeft};

// Decoded side by side in the background from the moment the editor opens, so that they are ready
// (or nearly) when its first idle pass builds and draws the layers: the size backgrounds, the right
// band's background and the two largest images of the first screen, the keyboard strip (about
// 24 MB decoded, 50 to 100 ms on one thread) and the wheel's frames (about 7 MB). The open waits
// for the size backgrounds, and for the keyboard and wheel when the lower layer takes them; the
// keyboard, the longest, goes first.
constexpr int64_t kFirstScreenBitmaps[] = {
    BitmapIdOf("ControllerKeyboard"), kLayerBackUpper, kLayerBackLower, kLayerBackLeft, kLayerBackRight,
    BitmapIdOf("ControllerWheel")};

uint32_t ValidIndex(uint32_t index) {
    return index < CY5VstEditor::kViewScalingCount ? index : CY5VstEditor::kDefaultViewScalingIndex;
}

// Trace messages are discarded.
void Trace(const char*) {}

} // namespace

CY5VstEditor::CY5VstEditor(AudioEffect* effect) : CJelVstEditor(effect) {
    CJelUiLock lock;
    JelDragDropAcquire();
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
    JelDragDropRelease();
}

bool CY5VstEditor::SetHost(CY5EditorHost* host) {
    host_ = host;
    // The layers read the instrument's state, which the plug-in host's calls and MIDI also change:
    // the idle pass and every event are handled holding the state lock. The render never waits for
    // it; the host lock is taken only inside the host's operations, for their short changes.
    SetEventGuard(host ? &host->GetStateGuard() : nullptr);
    int32_t width = 0, height = 0;
    float scale = 1.0f;
    GetViewSize(&width, &height, &scale);
    SetEditorSize(width, height, scale);
    if (effect)
        effect->setEditor(this);
    return true;
}

void CY5VstEditor::GetViewSize(int32_t* width, int32_t* height, float* scale) {
    const JelTextSize upper = MainBitmapSize(kLayerBackUpper);
    *width = upper.width;
    *height = upper.height + MainBitmapSize(kLayerBackLower).height + MainBitmapSize(kLayerBackLeft).height;
    *scale = GetViewScale();
}

float CY5VstEditor::GetViewScale() const {
    return GetBackingScaleFactor() * kViewScaleTable[scalingIndex_];
}

void CY5VstEditor::SetViewScalingIndex(uint32_t index) {
    index = ValidIndex(index);
    if (index == scalingIndex_)
        return;
    scalingIndex_ = index;
    // Written through at once: an editor made later, in this process or another, opens at it.
    if (CY5Preferences* preferences = CY5Preferences::GetInstance()) {
        preferences->SetInt(kViewScalingKey, static_cast<int32_t>(index));
        preferences->Flush();
    }
    SetScale(GetViewScale());
}

CJelWindow* CY5VstEditor::GetOpenWindow() {
    return isOpen() ? this : nullptr;
}

bool CY5VstEditor::open(void* parent) {
    CJelUiLock lock;
    CY5ResourceManager* resources = CY5ResourceManager::GetInstance();
    if (!resources)
        return false;
    resources->PrefetchMainBitmaps(kFirstScreenBitmaps, std::size(kFirstScreenBitmaps));
    for (BitmapId id : kSizeBitmaps) {
        const CJelBmp* bitmap = resources->GetMainBitmap(id);
        if (!bitmap || bitmap->IsEmpty())
            return false;
    }
    // The decoded sizes, in case the files changed since the headers were read.
    int32_t width = 0, height = 0;
    float scale = 1.0f;
    GetViewSize(&width, &height, &scale);
    SetEditorSize(width, height, scale);
    return CJelVstEditor::open(parent);
}

bool CY5VstEditor::OnCreate() {
    CJelUiLock lock;
    Trace("CY5VstEditor::OnCreate()");
    if (!CJelVstEditor::OnCreate() || !host_)
        return false;
    const y5::GuardScope state(host_->GetStateGuard()); // the layers read the state as they are made
    manager_ = std::make_unique<CY5LayerManager>();
    if (!manager_->Open(host_, this))
        return false; // the manager stays until OnDestroy deletes it
    host_->SetMainListener(manager_.get());
    SetContentScale(GetViewScale());
    return true;
}

void CY5VstEditor::OnDestroy() {
    CJelUiLock lock;
    std::optional<y5::GuardScope> state;
    if (host_)
        state.emplace(host_->GetStateGuard());
    RemoveAllLayers(false);
    if (host_)
        host_->SetMainListener(nullptr);
    if (manager_) {
        manager_->Close();
        manager_.reset();
    }
    // After the controls have ended their own drags: a gesture whose end went to other tracks
    // (the links or the edited track changed under it) is otherwise open for good.
    if (host_)
        host_->EndOpenEdits();
    CJelVstEditor::OnDestroy();
}

void CY5VstEditor::OnIdle() {
    CJelUiLock lock;
    std::optional<y5::GuardScope> state;
    if (host_)
        state.emplace(host_->GetStateGuard());
    if (host_ && isOpen())
        host_->OnEditorIdle();
    if (manager_)
        manager_->Idle();
    FlushDirtyRects();
}

void CY5VstEditor::OnMouseLeave() {
    CJelUiLock lock;
    if (manager_ && manager_->IsTipVisible())
        manager_->SetTipVisible(false);
}

std::unique_ptr<CY5PluginEditor> CreateY5Editor(AudioEffect& effect, CY5EditorHost& host) {
    auto editor = std::make_unique<CY5VstEditor>(&effect);
    if (!editor->SetHost(&host))
        return nullptr;
    return editor;
}
