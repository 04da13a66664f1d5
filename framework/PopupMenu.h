// Context and pop-up menus with caller-given item ids, enable and check states and submenus, and
// the modal message box. Both block until the user has answered, running a nested event loop on
// the editor's connection; main thread only. While they wait, the event guards the caller holds
// are let go (JelModalWait): host state read before the call may have changed when it returns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CJelWindow;

namespace y5 {
class JelView;
}

class CJelPopupMenu {
public:
    struct Item {
        int32_t id = 0;
        std::string text;
        bool separator = false;
        bool enabled = true;
        int state = 0; // 1 on, 0 off, -1 mixed
        CJelPopupMenu* submenu = nullptr;
    };

    CJelPopupMenu() = default;
    virtual ~CJelPopupMenu();
    CJelPopupMenu(const CJelPopupMenu&) = delete;
    CJelPopupMenu& operator=(const CJelPopupMenu&) = delete;

    // False when the menu already exists (the first one is kept).
    bool Create(int menuId);
    bool Destroy(); // always true
    // Flags bit 0 inserts a separator (id and text ignored), bit 1 a disabled item. index may be
    // the item count (append).
    bool InsertItem(int index, int itemId, const char* text, unsigned int flags);
    bool SetItemText(int index, const char* text);
    bool EnableItem(int index, bool enable);
    bool CheckItem(int index, int state);
    void EnableAllItems(bool enable);
    void CheckAllItems(int state);
    int GetItemCount() const;
    // The other menu keeps its own id, so its choices report that id; null detaches.
    bool SetSubmenu(int index, CJelPopupMenu* submenu);

    // Shows the menu at (x, y) of the window's content view and waits: (menu id of the menu that
    // holds the chosen item) << 16 | its index; -1 when nothing was chosen; 0 when there is no
    // window or the menu cannot be shown.
    int32_t TrackPopupMenu(int x, int y, CJelWindow* window);
    // The chosen item's id; 0 when nothing was chosen or the menu cannot be shown.
    int32_t TrackPopupMenuId(int x, int y, CJelWindow* window);

    bool IsCreated() const { return created_; }
    int MenuId() const { return menuId_; }
    const std::vector<Item>& Items() const { return items_; }
    // Shown as a pop-up button menu (the marked item under the point): no submenu and exactly one
    // marked item.
    bool IsPopUpStyle() const;

private:
    bool Track(int x, int y, CJelWindow* window, int32_t& code, int32_t& id);
    Item* At(int index);

    bool created_ = false;
    int menuId_ = 0;
    std::vector<Item> items_;
};

// A modal alert: caption as the message, text below it. buttons 0: "OK"; 1: "OK", "Cancel";
// 2: "Yes", "No"; any other value: "OK", "Cancel", "Don't Save". Returns 1, 2 or 3 for the
// first, second or third button, -1 for anything else. option has no effect.
int ShowMessageBox(const char* text, const char* caption, int buttons, int option);

namespace y5 {

// What the platform reports back from a tracked menu: the menu that holds the chosen item and the
// item's index in it, or a null menu when nothing was chosen.
struct JelMenuChoice {
    const CJelPopupMenu* menu = nullptr;
    int index = -1;
};

// Shows `menu` at the view point (x, y) (content coordinates) and waits; false when it cannot be
// shown. popUpStyle places the marked item under the point, otherwise the menu opens below and
// right of it.
bool PlatformTrackMenu(const CJelPopupMenu& menu, JelView* view, int x, int y, bool popUpStyle, JelMenuChoice& choice);
// Shows a modal alert with up to three buttons (null labels are absent) and returns the 1-based
// number of the pressed button, or -1.
int PlatformMessageBox(const char* text, const char* caption, const char* const labels[3]);

} // namespace y5
