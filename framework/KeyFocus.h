// The key side of the input that windows and layers rely on: the key listener interfaces, a
// window's key focus and the process-wide key router's release.
#pragma once

class CJelKeyListener {
public:
    virtual ~CJelKeyListener() = default;
    virtual bool OnKeyDown(int /*key*/, int /*virtualKey*/, int /*modifiers*/) { return false; }
    virtual bool OnKeyUp(int /*key*/, int /*virtualKey*/, int /*modifiers*/) { return false; }
};

class CJelKeyFocusListener {
public:
    virtual ~CJelKeyFocusListener() = default;
    virtual void OnSetKeyFocus() {}
    virtual void OnKillKeyFocus() {}
    virtual bool OnKeyDown(int /*key*/, int /*virtualKey*/, int /*modifiers*/) { return false; }
    virtual bool OnSecondaryKeyDown(int key, int virtualKey, int modifiers) {
        return OnKeyDown(key, virtualKey, modifiers);
    }
    virtual bool OnKeyUp(int /*key*/, int /*virtualKey*/, int /*modifiers*/) { return false; }
    virtual bool OnChar(int /*character*/, int /*modifiers*/) { return false; }
    virtual bool HitTest(int /*x*/, int /*y*/) { return false; }
};

// The one listener of a window that receives keys. Setting a new holder tells the old one first.
class CJelKeyFocus {
public:
    void SetFocus(CJelKeyFocusListener* listener, void* view);
    void KillFocus();
    CJelKeyFocusListener* GetFocus() const { return listener_; }
    void* GetView() const { return view_; }

private:
    CJelKeyFocusListener* listener_ = nullptr;
    void* view_ = nullptr;
};

// The process-wide key router.
class CJelKey {
public:
    static CJelKeyListener* GetListener();
    static void SetListener(CJelKeyListener* listener);
    static void ReleaseFocus();
};

void JelKeyAcquire();
void JelKeyRelease();
