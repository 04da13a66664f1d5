// The panel base's popup menus, its controller popup and its text parsers.
#include <cstdint>

#include "editor/kit/TextParsers.h"
#include "editor/kit/Y5ContainerBase.h"
#include "editor/kit/Y5LayerBase.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/PopupMenu.h"
#include "framework/WindowLayer.h"
#include "plugin/Y5EditorHost.h"

namespace {

// Menu ids start at 1, so a real choice comes back as at least 65536 and a result of 0 stays free
// to mean that the menu was not shown.
constexpr int kControllerNumberMenuId = 1;
constexpr int kControlChangeMenuId = 2;
// 255 lies just below the controller ids, so it cannot clash with one. The same number is later
// passed on in place of a controller number to mean that the target has none.
constexpr int32_t kItemNone = 255;
constexpr int32_t kItemFirstController = 0x100;
constexpr int32_t kItemControlChange = 0;
constexpr int32_t kItemLearn = 0x200;
constexpr const char* kLearn = "Learn";
constexpr const char* kCancelLearn = "Cancel Learn Controller";

// A new menu stored in *menu (which must be null); false when the platform menu was not made.
bool NewMenu(CJelPopupMenu** menu, int menuId) {
    // A pointer already in use is refused, because overwriting it would leak the menu it holds.
    if (!menu || *menu)
        return false;
    *menu = new CJelPopupMenu;
    // The menu is stored before this call, so after a failure the caller still holds an object to
    // destroy.
    return (*menu)->Create(menuId);
}

} // namespace

CY5ContainerBase::ControllerMenus::~ControllerMenus() {
    // The control-change menu has the number menu as its submenu, so it goes first and no
    // remaining menu refers to a deleted one.
    DestroyPopupMenu(controlChange);
    DestroyPopupMenu(number);
}

bool CY5ContainerBase::CreatePopupMenu(CJelPopupMenu** menu, int menuIndex, int menuId) {
    if (!NewMenu(menu, menuId))
        return false;
    // The panel's own override adds the items here; the base version adds none.
    FillPopupMenu(*menu, menuIndex);
    return true;
}

bool CY5ContainerBase::CreateControllerNumberMenu(CJelPopupMenu** menu) {
    if (!NewMenu(menu, kControllerNumberMenuId))
        return false;
    CJelPopupMenu& m = **menu;
    m.InsertItem(0, kItemNone, "None", 0);
    // Controller cc sits at index cc + 1 because "None" has index 0. The check mark and the
    // decoding of a choice both depend on this shift.
    for (int cc = 0; cc < y5::kControllerNameCount; ++cc)
        m.InsertItem(cc + 1, kItemFirstController + cc, y5::ControllerName(cc), 0);
    return true;
}

bool CY5ContainerBase::CreateControlChangeMenu(CJelPopupMenu** menu, CJelPopupMenu* controllerNumberMenu) {
    if (!NewMenu(menu, kControlChangeMenuId))
        return false;
    CJelPopupMenu& m = **menu;
    m.InsertItem(0, kItemControlChange, "Control Change", 0);
    // The submenu hangs on index 0, so that item has to be inserted first. "Learn" must stay at
    // index 1, where its text is later changed and read back.
    m.SetSubmenu(0, controllerNumberMenu);
    m.InsertItem(1, kItemLearn, kLearn, 0);
    return true;
}

void CY5ContainerBase::DestroyPopupMenu(CJelPopupMenu* menu) {
    if (!menu)
        return;
    menu->Destroy();
    delete menu;
}

// The controller popup

bool CY5ContainerBase::PrepareControllerPopup(int32_t target) {
    ControllerMenus& menus = controllerMenus_;
    // The number menu is made first because the control-change menu takes it as its submenu. Later
    // calls reuse both and only refresh the check mark and the learn text.
    if (!menus.number && !CreateControllerNumberMenu(&menus.number))
        return false;
    if (!menus.controlChange && !CreateControlChangeMenu(&menus.controlChange, menus.number))
        return false;
    CY5EditorHost* host = GetHost();
    const int32_t cc = host ? host->FindControllerForTarget(target) : -1;
    // The menus outlive a single popup, so the mark left by the previous target is cleared before
    // the new one is set.
    menus.number->CheckAllItems(0);
    // With no assignment cc is -1, which gives index 0; controller 7 gives index 8.
    menus.number->CheckItem(cc + 1, 1); // "None" when nothing is assigned
    // A learn that runs for another target does not count, so the item then still reads "Learn"
    // and choosing it starts one for this target.
    const bool learning = host && host->IsControllerLearnActive() && host->GetControllerLearnTarget() == target;
    menus.controlChange->SetItemText(1, learning ? kCancelLearn : kLearn);
    return true;
}

void CY5ContainerBase::ApplyControllerPopupChoice(int32_t target, int32_t result) {
    CY5EditorHost* host = GetHost();
    if (!host || result < 0)
        return;
    // Back from menu id x 65536 + index to the chosen item's id.
    int32_t id;
    // The result carries the item's index, not its id, so each menu needs its own offset.
    // Controller 7 at index 8 of menu 1 gives 65544, and 65544 - 65281 = 263 = 0x107. "Learn" at
    // index 1 of menu 2 gives 131073, and 131073 - 130560 = 513 = 0x201.
    if (result / 65536 == kControllerNumberMenuId)
        id = result - 65281; // index 0 "None" 255, index n + 1 0x100 + n
    else if (result / 65536 == kControlChangeMenuId)
        id = result - 0x1fe00; // 0x200 + index
    else
        return;
    // The editor's learn record (read by the controller-map overlays) is kept by the layer
    // manager: with one, every gesture goes through it, so that a learn started here blinks there.
    auto* layer = dynamic_cast<CY5LayerBase*>(GetLayer());
    // In a layer of another class the cast gives null, and the choice then goes straight to the
    // host.
    CY5LayerManager* manager = layer ? layer->GetLayerManager() : nullptr;
    if (id == kItemNone || (id >= kItemFirstController && id < kItemFirstController + y5::kControllerNameCount)) {
        // Id 0x107 becomes controller 7, while "None" stays 255 and travels the same way as an
        // assignment.
        const int32_t cc = id == kItemNone ? kItemNone : id - kItemFirstController;
        if (manager)
            manager->AssignControllerFromMenu(target, cc);
        else
            host->AssignController(target, cc);
        return;
    }
    // Only the high byte is compared, because the decoded "Learn" is 0x201 and not the 0x200 it
    // was inserted with.
    if ((id >> 8) != 0x02)
        return;
    const CJelPopupMenu* menu = controllerMenus_.controlChange;
    // The item's text decides, not the host's present state, so the choice does what the user read
    // even if the learn ended while the menu was open.
    const bool cancel = menu && menu->GetItemCount() > 1 && menu->Items()[1].text == kCancelLearn;
    if (manager) {
        if (cancel)
            manager->StopControllerLearn();
        else
            manager->StartControllerLearn(target);
        return;
    }
    const int32_t timbre = host->GetCurrentTimbre();
    if (cancel) {
        host->SetControllerLearn(timbre, -1, -1, 0);
        // The all-assignments view stays; the piece view goes with the learn.
        if (host->GetControllerLearnState() != 0)
            host->CancelControllerLearn();
        return;
    }
    // Only a state of -1 is raised to 1; a view that is already showing keeps its state when the
    // learn starts.
    if (host->GetControllerLearnState() == -1)
        host->SetControllerLearnState(1);
    host->SetControllerLearn(timbre, 1, target, 1);
}

int32_t CY5ContainerBase::TrackMenuAtLayerPoint(CJelPopupMenu& menu, int x, int y) {
    CJelWindowLayer* layer = GetLayer();
    if (!layer)
        return 0;
    // The point is converted in place from layer to screen coordinates, which the tracking call is
    // given together with the window.
    JelPoint p{x, y};
    layer->LayerToScreen(p);
    return menu.TrackPopupMenu(p.x, p.y, layer->GetWindow());
}

void CY5ContainerBase::TrackControllerPopup(int32_t target, int x, int y) {
    // Preparing on each call brings the check mark and the learn text up to date for this target
    // before the menu shows.
    if (!GetLayer() || !PrepareControllerPopup(target))
        return;
    const int32_t result = TrackMenuAtLayerPoint(*controllerMenus_.controlChange, x, y);
    // 0 means the menu could not be shown.
    if (result != 0)
        ApplyControllerPopupChoice(target, result);
}

// Text parsers

int32_t CY5ContainerBase::ParseNoteName(int32_t min, int32_t max, const char* text) {
    return y5::ParseNoteName(min, max, text);
}

int32_t CY5ContainerBase::ParsePanText(int32_t min, int32_t max, int32_t centre, const char* text) {
    return y5::ParsePanText(min, max, centre, text);
}

// The third number is accepted but has no effect on the result.
int32_t CY5ContainerBase::ParseDryWetText(int32_t min, int32_t max, int32_t, const char* text) {
    return y5::ParseDryWetText(min, max, text);
}

int32_t CY5ContainerBase::ParseTenths(const char* text) {
    return y5::ParseTenths(text);
}

int32_t CY5ContainerBase::ParseLowEqFrequency(const char* text) {
    return y5::ParseLowEqFrequency(text);
}

int32_t CY5ContainerBase::ParseHighEqFrequency(const char* text) {
    return y5::ParseHighEqFrequency(text);
}

int32_t CY5ContainerBase::ParseEffectTimeText(const char* text) {
    return y5::ParseEffectTimeText(text);
}
