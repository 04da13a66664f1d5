/*
 * Holds a menu as a list of items and turns the answer of a blocking platform menu into a code or
 * an id. Create must come before any edit, and edits of an existing item go through At, which
 * refuses bad indexes. Both public tracking calls share Track and differ only in which result they
 * return. Submenus are plain pointers that this class never deletes, so their owner must keep them
 * alive while the menu can be shown.
 */
#include "framework/PopupMenu.h"

#include <algorithm>

#include "framework/MouseListener.h"
#include "framework/PlatformView.h"
#include "framework/Window.h"

CJelPopupMenu::~CJelPopupMenu() {
    Destroy();
}

bool CJelPopupMenu::Create(int menuId) {
    if (created_)
        return false;
    created_ = true;
    menuId_ = menuId;
    return true;
}

bool CJelPopupMenu::Destroy() {
    items_.clear();
    created_ = false;
    return true;
}

// The pointer is good only until the next insertion or Destroy, since either can move or remove
// the items.
CJelPopupMenu::Item* CJelPopupMenu::At(int index) {
    if (!created_ || index < 0 || index >= static_cast<int>(items_.size()))
        return nullptr;
    return &items_[static_cast<size_t>(index)];
}

bool CJelPopupMenu::InsertItem(int index, int itemId, const char* text, unsigned int flags) {
    if (!created_ || index < 0 || index > static_cast<int>(items_.size()))
        return false;
    Item item;
    // The separator bit is tested first, so flags 3 also gives a separator, with id 0 and no text.
    if (flags & 1u) {
        item.separator = true;
        item.enabled = false;
    } else {
        item.id = itemId;
        item.text = text ? text : "";
        item.enabled = (flags & 2u) == 0;
    }
    items_.insert(items_.begin() + index, std::move(item));
    return true;
}

bool CJelPopupMenu::SetItemText(int index, const char* text) {
    Item* item = At(index);
    if (!item)
        return false;
    item->text = text ? text : "";
    return true;
}

bool CJelPopupMenu::EnableItem(int index, bool enable) {
    Item* item = At(index);
    if (!item)
        return false;
    item->enabled = enable;
    return true;
}

bool CJelPopupMenu::CheckItem(int index, int state) {
    Item* item = At(index);
    if (!item)
        return false;
    item->state = state;
    return true;
}

void CJelPopupMenu::EnableAllItems(bool enable) {
    for (int i = 0; i < GetItemCount(); ++i)
        EnableItem(i, enable);
}

void CJelPopupMenu::CheckAllItems(int state) {
    for (int i = 0; i < GetItemCount(); ++i)
        CheckItem(i, state);
}

int CJelPopupMenu::GetItemCount() const {
    return created_ ? static_cast<int>(items_.size()) : 0;
}

bool CJelPopupMenu::SetSubmenu(int index, CJelPopupMenu* submenu) {
    Item* item = At(index);
    // A menu inside itself would open without end.
    if (!item || submenu == this)
        return false;
    item->submenu = submenu;
    return true;
}

bool CJelPopupMenu::IsPopUpStyle() const {
    int marked = 0;
    for (const Item& item : items_) {
        if (item.submenu)
            return false;
        // The mixed state -1 counts as a mark too. With no mark, or with two, there is no single
        // item to place under the point, and the menu opens the ordinary way.
        if (item.state != 0)
            ++marked;
    }
    return marked == 1;
}

// Returns false only when no menu was shown; a menu closed without a choice returns true with code
// -1 and id 0. The checks come before the mouse is released, so a refused call leaves the capture
// alone.
bool CJelPopupMenu::Track(int x, int y, CJelWindow* window, int32_t& code, int32_t& id) {
    if (!window)
        return false;
    y5::JelView* view = window->GetContentView();
    if (!view || !created_)
        return false;
    // The control that was clicked must not keep the mouse while the menu has it.
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->ReleaseCapture();
    y5::JelMenuChoice choice;
    bool shown = false;
    {
        // The inner block ends the wait as soon as the platform answers, so the guards are held
        // again before the chosen item is read.
        const y5::JelModalWait wait;
        shown = y5::PlatformTrackMenu(*this, view, x, y, IsPopUpStyle(), choice);
    }
    if (!shown)
        return false;
    if (!choice.menu || choice.index < 0 || choice.index >= static_cast<int>(choice.menu->items_.size())) {
        code = -1;
        id = 0;
        return true;
    }
    // Item 2 of menu 3 gives 3 * 65536 + 2 = 196610. Menu id 0 with index 0 would give 0, the same
    // as a menu that could not be shown, so callers of TrackPopupMenu need a nonzero menu id to
    // tell them apart.
    code =
        static_cast<int32_t>(static_cast<uint32_t>(choice.menu->menuId_) << 16 | static_cast<uint32_t>(choice.index));
    id = choice.menu->items_[static_cast<size_t>(choice.index)].id;
    return true;
}

int32_t CJelPopupMenu::TrackPopupMenu(int x, int y, CJelWindow* window) {
    int32_t code = 0, id = 0;
    return Track(x, y, window, code, id) ? code : 0;
}

// An item with id 0 cannot be told from no choice, so selectable items need other ids here.
int32_t CJelPopupMenu::TrackPopupMenuId(int x, int y, CJelWindow* window) {
    int32_t code = 0, id = 0;
    return Track(x, y, window, code, id) ? id : 0;
}

int ShowMessageBox(const char* text, const char* caption, int buttons, int) {
    static const char* const kSets[4][3] = {
        {"OK", nullptr, nullptr},
        {"OK", "Cancel", nullptr},
        {"Yes", "No", nullptr},
        {"OK", "Cancel", "Don't Save"},
    };
    // Negative values and those above 2 all select the last row, the one with three buttons.
    const int set = buttons >= 0 && buttons <= 2 ? buttons : 3;
    // Lives until the function returns, so the guards are taken back only after the box has been
    // answered.
    const y5::JelModalWait wait;
    return y5::PlatformMessageBox(text ? text : "", caption ? caption : "", kSets[set]);
}
