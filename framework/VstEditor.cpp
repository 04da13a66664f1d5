#include "framework/VstEditor.h"

#include "framework/EventLoop.h"
#include "framework/Locks.h"
#include "framework/PlatformView.h"
#include "vst/AudioEffectX.h"

CJelVstEditor::CJelVstEditor(AudioEffect* effect) : AEffEditor(effect) {
    CJelUiLock lock;
}

CJelVstEditor::~CJelVstEditor() {
    CJelUiLock lock;
    // A host that deletes the effect without closing the editor first.
    if (open_)
        CJelVstEditor::close();
}

bool CJelVstEditor::getRect(ERect** rect) {
    if (!rect)
        return false;
    hostRect_.top = 0;
    hostRect_.left = 0;
    hostRect_.bottom = static_cast<VstInt16>(viewScale_ * static_cast<float>(editorRect_.bottom - editorRect_.top));
    hostRect_.right = static_cast<VstInt16>(viewScale_ * static_cast<float>(editorRect_.right - editorRect_.left));
    *rect = &hostRect_;
    return true;
}

y5::JelView* CJelVstEditor::MakeView(void* parent, int width, int height, float scale) {
    return y5::CreatePlatformView(parent, width, height, scale);
}

bool CJelVstEditor::open(void* parent) {
    CJelUiLock lock;
    if (open_)
        close();
    systemWindow = parent;
    JelMouseAcquire();
    JelKeyAcquire();
    if (parent) {
        // The view is made unscaled; the derived editor applies its scale from OnCreate.
        view_ = MakeView(parent, editorRect_.right - editorRect_.left, editorRect_.bottom - editorRect_.top, 1.0f);
        if (view_) {
            SetPlatformViews(parent, view_);
            view_->SetEventGuard(eventGuard_);
            view_->Bind(this);
            RegisterDragTypes();
        }
    }
    if (OnCreate()) {
        created_ = true;
        CJelMouse::Get()->AddWindow(this);
    }
    StartRedrawTimer();
    open_ = true;
    // Without a view the host has no window to show: it hears of a failure, while the editor
    // stays open without one, driven by idle calls, until close.
    return view_ != nullptr;
}

void CJelVstEditor::close() {
    CJelUiLock lock;
    if (!open_)
        return;
    open_ = false;
    created_ = false;
    CJelMouse::Get()->RemoveWindow(this);
    StopRedrawTimer();
    KillKeyFocus(nullptr);
    OnDestroy();
    if (view_) {
        view_->Bind(nullptr);
        delete view_;
        view_ = nullptr;
    }
    JelKeyRelease();
    JelMouseRelease();
    SetPlatformViews(nullptr, nullptr);
    systemWindow = nullptr;
}

void CJelVstEditor::idle() {
    CJelUiLock lock;
    if (timer_) {
        // The timer does the idle work; this call only turns the event loop.
        y5::JelRunEventLoopOnce();
        return;
    }
    OnIdle();
}

void CJelVstEditor::draw(ERect*) {
    CJelUiLock lock;
    InvalidateNow(&editorRect_);
}

void CJelVstEditor::sleep() {
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->ReleaseCapture();
    CJelKey::ReleaseFocus();
}

void CJelVstEditor::RedrawAll() {
    CJelUiLock lock;
    InvalidateNow(nullptr);
}

void CJelVstEditor::GetEditorRect(JelRect* out) const {
    if (out)
        *out = editorRect_;
}

bool CJelVstEditor::IsMouseInside() {
    return GetContentView() && GetContentView()->IsPointerInside();
}

void CJelVstEditor::SetEditorSize(int width, int height, float scale) {
    viewScale_ = scale;
    SetRect(&editorRect_, 0, 0, width, height);
}

bool CJelVstEditor::SetViewSize(int width, int height) {
    if (y5::JelView* view = GetContentView())
        view->SetSize(width, height);
    editorRect_.right = editorRect_.left + width;
    editorRect_.bottom = editorRect_.top + height;
    return false;
}

void CJelVstEditor::SetScale(float scale) {
    viewScale_ = scale;
    const auto w = static_cast<VstInt32>(static_cast<float>(editorRect_.right - editorRect_.left) * scale);
    const auto h = static_cast<VstInt32>(static_cast<float>(editorRect_.bottom - editorRect_.top) * scale);
    if (auto* host = dynamic_cast<AudioEffectX*>(effect)) {
        // Asked once this thread holds none of our locks: the host may lock its audio side to answer.
        y5::OutsideLocksCall resize;
        resize.run = [](const y5::OutsideLocksCall& call) {
            auto* plugin = static_cast<AudioEffectX*>(call.target);
            char sizeWindow[] = "sizeWindow";
            if (plugin->canHostDo(sizeWindow) > 0)
                plugin->sizeWindow(call.index, static_cast<VstInt32>(call.value));
        };
        resize.target = host;
        resize.index = w;
        resize.value = h;
        y5::RunOutsideLocks(resize);
    }
    // The view's own window is sized by SetContentScale, keeping its top-left corner; a host that
    // could not resize its window shows the view cut or with a margin.
    SetContentScale(scale);
}

void CJelVstEditor::SetContentScale(float scale) {
    viewScale_ = scale;
    if (y5::JelView* view = GetContentView()) {
        view->SetScale(scale);
        view->MarkForRedraw(nullptr);
    }
}

bool CJelVstEditor::HandlePlatformMouseMove(CJelMouse* mouse, void* event, void* view) {
    if (!event || !view || view != static_cast<void*>(GetContentView()))
        return false;
    const auto* e = static_cast<const y5::JelPlatformMouseEvent*>(event);
    if (mouse) {
        mouse->state.eventWindow = this;
        mouse->state.screen = e->screen;
        mouse->state.view = e->view;
        mouse->state.modifiers = e->modifiers;
    }
    HandleMouseMove(mouse, e->screen.x, e->screen.y, e->modifiers);
    // Every other open window is offered the move as well.
    return false;
}

bool CJelVstEditor::StartRedrawTimer() {
    if (!GetParentHandle() || timer_)
        return false;
    timer_ = y5::JelInstallTimer(kTimerFirstFire, kTimerInterval, &CJelVstEditor::RedrawTimerProc, this, y5::JelNow());
    return timer_ != nullptr;
}

void CJelVstEditor::StopRedrawTimer() {
    if (timer_) {
        y5::JelRemoveTimer(timer_);
        timer_ = nullptr;
    }
}

void CJelVstEditor::RedrawTimerProc(void* data) {
    auto* editor = static_cast<CJelVstEditor*>(data);
    if (!editor)
        return;
    CJelUiLock lock;
    y5::JelView* view = editor->GetContentView();
    if (view && !view->IsHidden())
        editor->OnIdle();
}
