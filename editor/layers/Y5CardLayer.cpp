/*
 * Draws one of two full-page pictures and lays click areas over it, both taken from the tables
 * behind kGroups. The page number lives in the host; OnDraw reads it again each time and then
 * shows the matching areas, so picture and areas change together. A press reaches OnValueChanged,
 * which finds the group by the control's kind and either changes the host's page or hands a bank
 * to OpenCard. OpenCard sets up the browser and then has the host hide the picker. The array
 * groups_ runs parallel to kGroups, and every access to it depends on that order.
 */
#include "editor/layers/Y5CardLayer.h"

#include "editor/kit/Y5Controls.h"
#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5BrowseLayer.h"
#include "editor/layers/Y5LayerBackgrounds.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/MouseListener.h"
#include "framework/OffscreenContext.h"
#include "params/BrowserState.h"
#include "plugin/SynthMode.h"

namespace {

using namespace y5cards;

// The browsers a card opens (BrowserClassId), and the browser-state fields the picker sets: data
// kind, browse mode, bank and sub-mode.
constexpr int32_t kCombiBrowser = 0, kProgramBrowser = 1;
constexpr uint32_t kCardStateMask = 4u | 8u | 16u | 128u;
// A press this far below the band still closes the picker.
constexpr int kCloseMargin = 8;
constexpr JelColor kMissingPageFill = 0xFF181B1F;

CY5ResourceManager* Resources() {
    return CY5ResourceManager::GetInstance();
}

} // namespace

CY5CardLayer::CY5CardLayer() {
    // setLoaded_ remembers whether the load succeeded, so the destructor unloads only what this
    // object loaded. With no resource manager it stays false and OnDraw falls back to the plain
    // fill.
    if (CY5ResourceManager* resources = Resources())
        setLoaded_ = resources->LoadCardSet();
}

CY5CardLayer::~CY5CardLayer() {
    // This also runs after OnDestroy has released the arrays, so DestroyGhostArray has to accept a
    // group that is already released.
    DestroyControls();
    if (setLoaded_ && Resources())
        Resources()->UnloadCardSet();
}

// The two bitmaps stack vertically, so the sum is the lowest edge of the picker. The layer
// rectangle and the mouse limits all use it.
int CY5CardLayer::CoveredHeight() {
    return MainBitmapSize(kLayerBackUpper).height + MainBitmapSize(kLayerBackLeft).height;
}

void CY5CardLayer::GetLayerRect(JelRect* rect) {
    SetRect(rect, 0, 0, MainBitmapSize(kLayerBackUpper).width, CoveredHeight());
}

bool CY5CardLayer::OnCreate() {
    CreateControls();
    return true;
}

bool CY5CardLayer::OnDestroy() {
    DestroyControls();
    return true;
}

void CY5CardLayer::CreateControls() {
    for (int g = 0; g < kAreaGroupCount; ++g) {
        const GroupRow& row = kGroups[static_cast<size_t>(g)];
        CreateGhostArray(&groups_[static_cast<size_t>(g)], row.areas, row.count, row.kind);
    }
    // New areas exist for both pages at this point, so one page's areas must be hidden before the
    // first press. Without a host the card page is assumed.
    ShowPage(host_ ? host_->GetCardLayerOption() : kCardPage);
}

void CY5CardLayer::DestroyControls() {
    for (int g = 0; g < kAreaGroupCount; ++g)
        DestroyGhostArray(&groups_[static_cast<size_t>(g)], kGroups[static_cast<size_t>(g)].count);
}

CY5CtrlGhost* CY5CardLayer::GetControl(int group, int index) const {
    // The upper bound differs by group: index 15 is valid among the 21 card pictures but gives
    // null among the 11 disks.
    if (group < 0 || group >= kAreaGroupCount || index < 0 || index >= kGroups[static_cast<size_t>(group)].count)
        return nullptr;
    CY5CtrlGhost* array = groups_[static_cast<size_t>(group)];
    return array ? &array[index] : nullptr;
}

void CY5CardLayer::ShowPage(int32_t page) {
    for (int g = 0; g < kAreaGroupCount; ++g) {
        const GroupRow& row = kGroups[static_cast<size_t>(g)];
        for (int i = 0; i < row.count; ++i) {
            CY5CtrlGhost* control = GetControl(g, i);
            if (!control)
                continue;
            // A row with page -1 passes for either page, which keeps both page switches reachable
            // at all times.
            if (row.page < 0 || row.page == page)
                control->Show(false);
            else
                control->Hide(false);
        }
    }
}

void CY5CardLayer::OnDraw() {
    const int32_t page = host_ ? host_->GetCardLayerOption() : kCardPage;
    if (CJelOffscreenContext* context = GetOffscreen()) {
        // Resources() needs no null check here, because setLoaded_ becomes true only after a
        // manager was found.
        CJelBmp* background = setLoaded_ ? Resources()->GetCardBitmap(page) : nullptr;
        if (background && !background->IsEmpty()) {
            context->DrawBitmap(0, 0, background->GetWidth(), background->GetHeight(), background, 0, 0);
        } else { // without its picture the page still hides what lies under it
            context->SetFillColor(kMissingPageFill);
            context->FillRoundRect(0.0f, 0.0f, static_cast<float>(GetWidth()), static_cast<float>(GetHeight()), 0.0f);
        }
    }
    // A page change only requests a redraw, so this call is where the click areas follow the new
    // page.
    ShowPage(page);
    Invalidate();
}

void CY5CardLayer::OnValueChanged(CJelControl* control, int value) {
    if (value >= 0 || !control || !host_)
        return; // only the start of a press acts
    const ControlTag tag = control->GetTag();
    // The five kinds differ, so the first match is the right group and the loop ends there. A
    // control of another kind falls through without effect.
    for (int g = 0; g < kAreaGroupCount; ++g) {
        if (tag.kind != kGroups[static_cast<size_t>(g)].kind)
            continue;
        if (g == kPageSwitches) {
            // Pressing the switch of the page already shown leaves the host alone and so causes no
            // redraw.
            if (tag.index != host_->GetCardLayerOption())
                host_->SetCardLayerOption(tag.index);
        } else {
            const bool disk = g == kDiskPictures || g == kDiskLabels;
            // Index 3 in a disk group gives bank 26 + 3 = 29, while index 3 in a card group gives
            // bank 3.
            OpenCard(BankOf(g, tag.index), disk ? kBrowseDisks : kBrowseCards);
        }
        return;
    }
}

// Uses host_ unchecked: OnValueChanged has already returned when it is null.
void CY5CardLayer::OpenCard(int32_t bank, int64_t subMode) {
    // Behind the global settings page lies the mode the browser is for: that mode comes back first.
    uint32_t mode = host_->GetMode();
    if (mode == kModeGlobal) {
        mode = host_->GetPreviousMode();
        host_->SetMode(mode, false);
    }
    // Only Combi mode asks for the combi browser; every other mode value ends up with the program
    // browser.
    const int32_t browser = mode == kModeCombi ? kCombiBrowser : kProgramBrowser;
    const int32_t openKind = host_->GetBrowserKind();
    // Any kind other than these two, whatever it stands for, leads to a newly opened browser with
    // its state given up front.
    if (openKind != kCombiBrowser && openKind != kProgramBrowser) {
        BrowserState state{};
        state.Set(BrowserState::kMask, kCardStateMask);
        state.Set(BrowserState::kDataKind, static_cast<uint8_t>(browser));
        state.Set(BrowserState::kField13, static_cast<uint8_t>(kBrowseByCardMode));
        state.Set(BrowserState::kBank, static_cast<uint32_t>(bank));
        state.Set(BrowserState::kDiskFlag, static_cast<uint32_t>(subMode));
        host_->OpenBrowser(browser, &state);
        if (manager_)
            manager_->InvalidateAll();
    } else if (manager_) {
        // The open combi or program browser becomes the one the mode asks for, on the bank.
        manager_->SetBrowserClassId(browser);
        manager_->SetBrowseMode(kBrowseByCardMode);
        manager_->SetBrowserDataKind(browser);
        manager_->SelectBrowserCard(bank);
        manager_->SetBrowseSubMode(subMode);
    }
    // Reached on both paths, and also when no manager is set and the open browser could not be
    // changed.
    host_->HideCardLayer();
}

bool CY5CardLayer::OnMouseMove(CJelControl* control, int, int, int) {
    bool ours = false;
    // Compares pointers over the areas of both pages and stops at the first match.
    for (int g = 0; g < kAreaGroupCount && !ours; ++g)
        for (int i = 0; i < kGroups[static_cast<size_t>(g)].count && !ours; ++i)
            ours = control == GetControl(g, i);
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->SetCursor(ours ? kJelCursorPointingHand : kJelCursorArrow);
    return false;
}

bool CY5CardLayer::OnLButtonDown(CJelMouse*, int, int y, int) {
    // With a covered height of 300, a press at y = 308 still closes the picker and one at 309 is
    // passed on.
    if (y > CoveredHeight() + kCloseMargin)
        return false;
    if (host_)
        host_->HideCardLayer();
    return true;
}

bool CY5CardLayer::OnLButtonDblClk(CJelMouse*, int, int y, int) {
    // Uses the same limit as a single press, but returns false in either case.
    if (y <= CoveredHeight() + kCloseMargin && host_)
        host_->HideCardLayer();
    return false;
}

bool CY5CardLayer::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    CY5LayerBase::OnMouseMove(mouse, x, y, modifiers); // the arrow, and no value tip
    // No margin here, unlike for presses: in the 8 pixels under the band a move is passed on
    // although a press would close the picker.
    return y <= CoveredHeight();
}
