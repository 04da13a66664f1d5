// The controls of a file dialog that the framework has no general form of: the text-row lists, the
// path bar and the name field, with the dialog's look.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/CharEditText.h"
#include "framework/Control.h"
#include "framework/ListBox.h"

namespace y5::filedialog {

inline constexpr const char* kFont = "Arial";
inline constexpr float kTextSize = 14.0f;
inline constexpr int kRowHeight = 22;
inline constexpr int kMargin = 16;

// The dark palette of the editor.
inline constexpr JelColor kBackColor = 0xFF202226;
inline constexpr JelColor kListColor = 0xFF2C2F34;
inline constexpr JelColor kFieldColor = 0xFF121315;
inline constexpr JelColor kButtonColor = 0xFF3A3E45;
inline constexpr JelColor kPressedColor = 0xFF555A63;
inline constexpr JelColor kAccentColor = 0xFF3A7BD5;
inline constexpr JelColor kTextColor = 0xFFE8E8E8;
inline constexpr JelColor kDimTextColor = 0xFF8A8D92;
inline constexpr JelColor kGreyedTextColor = 0xFF62656A;
inline constexpr JelColor kStatusColor = 0xFFE8A33A;

} // namespace y5::filedialog

// One list of the panel, drawing its items as text rows.
class CJelFileListControl : public CJelCtrlList {
public:
    void Draw(CJelDrawContext* context, bool now) override;
    bool OnMouseWheel(CJelMouse* mouse, int x, int y, int axis, int delta, int modifiers) override;
};

// The row of folder names above the lists; a click on one reports its index (0 is "/").
class CJelPathBar : public CJelControl {
public:
    void SetFolder(const std::string& folder);
    void Draw(CJelDrawContext* context, bool now) override;
    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    const std::vector<std::string>& Segments() const { return segments_; }
    // The rectangles of the shown segments (control coordinates), -1 rectangles for hidden ones.
    const std::vector<JelRect>& SegmentRects() const { return rects_; }

private:
    void Layout();
    std::vector<std::string> segments_;
    std::vector<JelRect> rects_;
};

// The name field: always editing while the dialog shows; Return and Escape answer the dialog.
class CJelFileNameField : public CJelCtrlCharEditText {
public:
    std::function<void()> onEscape;
    std::function<void(int step)> onArrow; // -1 up, +1 down
    // Return reports the text and the edit goes on: a refused answer leaves the text to mend.
    void OnTextEngineCommit(CJelEditTextEngine* engine) override;
    void OnTextEngineCancel(CJelEditTextEngine* engine) override;
    bool DoKeyDown(int character, int virtualKey, int modifiers) override;
    // The typed text stays when another window takes the keyboard.
    void DoKillKeyFocus() override;
};
