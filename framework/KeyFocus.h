// The key side of the input: the key listener interfaces, the process-wide key router (which
// forwards nothing: nothing sets its listener) and each window's key focus, the one listener that
// receives the window's keys.
#pragma once

#include <cstdint>

class CJelKey;
class CJelKeyFocus;

// Key codes passed beside the character; every other key is 0.
enum JelVirtualKey : int32_t {
    kJelKeyBackspace = 8,
    kJelKeyEnter = 13,
    kJelKeyEscape = 27,
    kJelKeyLeft = 37,
    kJelKeyUp = 38,
    kJelKeyRight = 39,
    kJelKeyDown = 40,
    kJelKeyDelete = 46,
};

// Characters of the arrow keys.
enum JelArrowChar : int32_t { kJelCharLeft = 28, kJelCharRight = 29, kJelCharUp = 30, kJelCharDown = 31 };

class CJelKeyListener {
public:
    virtual ~CJelKeyListener() = default;
    virtual bool OnKeyDown(CJelKey*, int /*a*/, int /*b*/) { return false; }
    virtual bool OnKeyUp(CJelKey*, int /*a*/, int /*b*/) { return false; }
    virtual bool OnKeyChar(CJelKey*, int /*a*/, int /*b*/) { return false; }
    virtual bool OnKeyReleased(CJelKey*) { return false; }
};

class CJelKeyFocusListener {
public:
    virtual ~CJelKeyFocusListener() = default;
    virtual void OnSetKeyFocus(CJelKeyFocus*) {}
    virtual void OnKillKeyFocus(CJelKeyFocus*) {}
    virtual bool OnKeyDown(CJelKeyFocus*, int /*character*/, int /*virtualKey*/, int /*modifiers*/) { return false; }
    // Never raised by the platform; answers as OnKeyDown unless overridden.
    virtual bool OnSecondaryKeyDown(CJelKeyFocus* focus, int character, int virtualKey, int modifiers) {
        return OnKeyDown(focus, character, virtualKey, modifiers);
    }
    virtual bool OnKeyUp(CJelKeyFocus*, int /*character*/, int /*virtualKey*/, int /*modifiers*/) { return false; }
    virtual bool OnChar(CJelKeyFocus*, int /*character*/) { return false; }
    virtual bool HitTest(CJelKeyFocus*, int /*x*/, int /*y*/) { return false; }
};

namespace y5 {
class JelView;
}

// A window's key focus. While a listener holds it, the window's view takes the platform's input
// focus and hands its keys here; when the platform gives the input focus elsewhere, the holder
// loses the key focus.
class CJelKeyFocus {
public:
    CJelKeyFocus();
    virtual ~CJelKeyFocus();

    CJelKeyFocus(const CJelKeyFocus&) = delete;
    CJelKeyFocus& operator=(const CJelKeyFocus&) = delete;

    // False for a null listener or view. A listener that already holds the focus is told again.
    bool SetFocus(CJelKeyFocusListener* listener, y5::JelView* parent);
    void KillFocus();
    // A key already translated by the platform: the character (arrows 28..31, 0 for none), the
    // JelVirtualKey and the JelModifierFlags. Printable characters (32..126) follow as OnChar
    // unless Command alone is held.
    void HandleKeyDown(int character, int virtualKey, int modifiers);
    void HandleKeyUp(int character, int virtualKey, int modifiers);

    CJelKeyFocusListener* GetFocus() const { return holder_; }
    bool IsFocused() const { return focused_; }

private:
    void RemoveHiddenView();

    CJelKeyFocusListener* holder_ = nullptr;
    bool focused_ = false;
    y5::JelView* view_ = nullptr; // the view that took the platform's input focus
};

// The process-wide key router; it exists while an editor holds it (JelKeyAcquire).
class CJelKey {
public:
    static CJelKey* Get();
    virtual ~CJelKey() = default;

    virtual bool ForwardKeyDown(int a, int b);
    virtual bool ForwardKeyUp(int a, int b);
    virtual bool ForwardKeyChar(int a, int b);
    virtual void ReleaseListener();

    CJelKeyListener* GetListener() const { return listener_; }
    // Nothing to release: the router forwards nothing in this system.
    static void ReleaseFocus() {}

private:
    friend void JelKeyAcquire();
    CJelKey() = default;
    CJelKeyListener* listener_ = nullptr;
};

void JelKeyAcquire();
void JelKeyRelease();
