// The plug-in editor: the VST editor interface joined to a framework window. open makes the
// platform view in the host's parent window, close removes it; one redraw timer (first fire after
// 1/6 s, then 60 times a second) does all GUI work from the host's idle calls.
#pragma once

#include <utility>

#include "framework/KeyFocus.h"
#include "framework/Window.h"
#include "vst/AEffEditor.h"

class CJelGuard;

namespace y5 {
struct JelTimer;
}

class CJelVstEditor : public AEffEditor, public CJelWindow, public CJelKeyListener {
public:
    static constexpr double kTimerFirstFire = 0.16666666666666666; // seconds after open
    static constexpr double kTimerInterval = 0.016666666666666666; // 60 Hz

    explicit CJelVstEditor(AudioEffect* effect);
    ~CJelVstEditor() override;

    // The scaled size (truncated), valid while the editor exists; also before open.
    bool getRect(ERect** rect) override;
    // False when no view could be made (no parent, no display, a parent unknown to it); the
    // editor is open all the same, without a window, until close.
    bool open(void* parent) override;
    void close() override;
    // Runs the event loop once; OnIdle only while no redraw timer runs (the timer does it then).
    void idle() override;
    void draw(ERect* rect) override;
    void top() override {}
    void sleep() override;
    bool setKnobMode(VstInt32 /*mode*/) override { return false; }

    void RedrawAll();
    using CJelWindow::InvalidateNow;
    void GetEditorRect(JelRect* out) const;
    bool OnCreate() override { return true; }
    virtual void OnIdle() {}
    // The lock the view's event handlers hold (see y5::JelView::SetEventGuard); set before open.
    void SetEventGuard(CJelGuard* guard) { eventGuard_ = guard; }
    bool IsMouseInside() override;
    // Sets the size in bitmap pixels and the scale; nothing is resized on screen.
    void SetEditorSize(int width, int height, float scale);
    bool SetViewSize(int width, int height);
    // Asks the host to size its window (or sizes the view's window itself), then scales the view.
    void SetScale(float scale);
    void SetContentScale(float scale);
    float GetViewScaleFactor() const { return viewScale_; }
    // A plain move of the platform: `event` is a y5::JelPlatformMouseEvent of the view `view`.
    bool HandlePlatformMouseMove(CJelMouse* mouse, void* event, void* view);

    bool OnGlobalMouseMove(CJelMouse* mouse, void* event, void* view) override {
        return HandlePlatformMouseMove(mouse, event, view);
    }
    void GetClientRect(JelRect* out) override { GetEditorRect(out); }
    bool SetClientSize(int width, int height) override { return SetViewSize(width, height); }

    bool StartRedrawTimer();
    void StopRedrawTimer();
    bool IsRedrawTimerRunning() const { return timer_ != nullptr; }
    bool IsCreated() const { return created_; }
    bool IsEditorOpen() const { return open_; }
    // Open from open to close, whatever the parent (a null parent makes no window but still opens).
    bool isOpen() override { return IsEditorOpen(); }

    static float GetBackingScaleFactor() { return 1.0f; }
    // (scale, 1): the 1 marks a valid result.
    static std::pair<float, int> MakeScaleResult(float scale) { return {scale, 1}; }
    static void PrepareUiScale() {}

protected:
    // The view of an open editor; the platform's by default. Null when none can be made: the
    // editor then opens without views, and the host's idle calls drive it.
    virtual y5::JelView* MakeView(void* parent, int width, int height, float scale);

private:
    static void RedrawTimerProc(void* data);

    JelRect editorRect_{};
    float viewScale_ = 1.0f;
    ERect hostRect_{};
    bool created_ = false;
    bool open_ = false;
    y5::JelTimer* timer_ = nullptr;
    y5::JelView* view_ = nullptr;
    CJelGuard* eventGuard_ = nullptr;
};
