// The browser's core: making and keeping its controls, the state it keeps with the host, drawing,
// and the list of one card or of a search.
#include "editor/layers/Y5BrowseLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/kit/ControlDescriptors.h"
#include "editor/kit/QRVCtrlScrollBar.h"
#include "editor/kit/Y5Controls.h"
#include "editor/kit/Y5CtrlList.h"
#include "editor/layers/Y5BrowseShared.h"
#include "framework/Bitmap.h"
#include "framework/Buttons.h"
#include "framework/CharEditText.h"
#include "framework/DragData.h"
#include "framework/EditTextEngine.h"
#include "framework/MouseListener.h"
#include "framework/OffscreenContext.h"
#include "framework/PopupMenu.h"
#include "framework/Utilities.h"
#include "params/BrowserState.h"
#include "records/BankTable.h"

using namespace y5::browse;

namespace {

// Any fixed state serves: the id is only compared with the ids of other browsers.
constexpr uint32_t kInstanceIdSeed[4] = {0x59354272, 0x6f777365, 0x72496453, 0x65656421};

constexpr BitmapId kListFont = BitmapIdOf("TextW6H9");
constexpr BitmapId kSmallDigits = BitmapIdOf("BrowserTextSmallDigit");
constexpr BitmapId kCardDetail = BitmapIdOf("BrowserBitmapCardDetail");
// DrawCardPicture adds the card number to this id and to the next one, so the pictures of cards 0
// to 25, and those of the cards from 26 on, need consecutive ids in card order.
constexpr BitmapId kFirstCardPicture = BitmapIdOf("BrowserBitmapCard_01");
constexpr BitmapId kFirstDiskPicture = BitmapIdOf("BrowserBitmapR3FD_01");

constexpr int kInfoFontSize = 32; // values read at the default scale
constexpr JelColor kInfoTextColor = 0xFFFFFFFF;
constexpr JelColor kThumbColor = 0xFF6C8FB0;
constexpr int kFrameStroke = 2; // frame lines stay visible at the default scale

// A bitmap may hold several frames of equal height stacked from top to bottom: with a height of
// 600 and 30 frames each is 20 high, and frame 3 starts at 60. A bitmap that cannot be found draws
// nothing.
void DrawBitmapAt(CJelDrawContext* context, BitmapId id, int x, int y, int frame = 0, int frames = 1) {
    if (CJelBmp* bitmap = Bitmap(id)) {
        const int h = bitmap->GetHeight() / std::max(frames, 1);
        context->DrawBitmap(x, y, bitmap->GetWidth(), h, bitmap, 0, frame * h);
    }
}

bool IsEmpty(const JelRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

void Fill(CJelDrawContext* context, const JelRect& r, JelColor color) {
    if (IsEmpty(r))
        return;
    context->SetFillColor(color);
    context->FillRoundRect(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                           static_cast<float>(r.bottom - r.top), 0.0f);
}

// The path lies one pixel inside r, half the line width, so that a stroke centred on it stays
// within r: for a side from 0 to 100 the path runs from 1 to 99. DrawBackground sets the matching
// line width and the colour first.
void Frame(CJelDrawContext* context, const JelRect& r) {
    if (!IsEmpty(r))
        context->StrokeRoundRect(r.left + 1, r.top + 1, r.right - r.left - kFrameStroke,
                                 r.bottom - r.top - kFrameStroke);
}

// A null control is accepted, so the result of GetControl can be passed on without a test.
void SetShown(CJelControl* control, bool shown) {
    if (!control)
        return;
    if (shown)
        control->Show(false);
    else
        control->Hide(false);
}

} // namespace

// No control is made here; that waits for OnCreate, when the layer's size is used for the
// background. The drag token taken here is given back in the destructor, not in OnDestroy, so it
// is held between openings too.
CY5BrowseLayer::CY5BrowseLayer(int64_t classId, int64_t dataKind, const BrowserLayout& layout)
    : layout_(layout), classId_(classId), dataKind_(dataKind) {
    JelDragDropAcquire(); // drags reach the editor while any browser or editor holds the token
    MakeInstanceId();
}

// The tick count is hashed into the 16 bytes that DropEffect compares with a drag's header to tell
// this browser's own items from another's. The text needs at most 22 bytes: 10 for the prefix, 11
// for a signed 32-bit number and the terminator.
void CY5BrowseLayer::MakeInstanceId() {
    char text[32];
    std::snprintf(text, sizeof text, "Y5Browser_%d", static_cast<int32_t>(GetTickCountMs()));
    CalcMd5String(text, instanceId_.data(), kInstanceIdSeed);
    modifiers_ = 0;
    if (CJelMouse* mouse = CJelMouse::Get())
        modifiers_ = static_cast<uint32_t>(mouse->state.modifiers);
}

// A browser object is created again when its class opens again in the same editor: each opening
// starts from the state the object had when it was made (with a new instance id), before the
// host's saved state is applied.
void CY5BrowseLayer::ResetForOpening() {
    // The order of the values here has to match the indices they are read back with below; a field
    // added to one side must be added to the other.
    const std::array<int64_t, 9> now = {mode_,          dataKind_, oscillator_,       card_,           selectedBank_,
                                        selectedIndex_, subMode_,  instrumentFilter_, characterFilter_};
    // The first opening only records the state, as the object is still as it was made; every later
    // one puts the recorded values back.
    if (!madeState_) {
        madeState_ = now;
        return;
    }
    const std::array<int64_t, 9>& m = *madeState_;
    mode_ = m[0], dataKind_ = m[1], oscillator_ = m[2], card_ = m[3], selectedBank_ = m[4], selectedIndex_ = m[5];
    subMode_ = m[6];
    instrumentFilter_ = static_cast<uint32_t>(m[7]), characterFilter_ = static_cast<uint32_t>(m[8]);
    // These two are not part of the recorded state and start from zero at each later opening.
    foundInstrument_ = foundCharacter_ = 0;
    MakeInstanceId();
}

// The controls outlive OnDestroy, so this is where they are taken off the layer and freed.
CY5BrowseLayer::~CY5BrowseLayer() {
    DestroyControls();
    JelDragDropRelease();
}

void CY5BrowseLayer::GetLayerRect(JelRect* rect) {
    *rect = layout_.layerRect;
}

int32_t CY5BrowseLayer::CurrentTimbre() const {
    return host_ ? host_->GetCurrentTimbre() : 0;
}

// Null stands both for an index out of range and for a control that could not be made, so callers
// have to allow for it. Before CreateControls has run the groups are empty and every lookup gives
// null.
CJelControl* CY5BrowseLayer::GetControl(int group, int index) const {
    if (group < 0 || group >= kGroupCount || index < 0 || index >= static_cast<int>(groups_[group].size()))
        return nullptr;
    return groups_[group][index].get();
}

// --- The host's operations by data kind ---

int64_t CY5BrowseLayer::ItemCount(int64_t bank) const {
    if (!host_ || bank < 0 || bank >= kBankCount)
        return 0;
    switch (dataKind_) {
    case kBrowseCombi:
        return host_->GetCombiCount(bank);
    case kBrowseProgram:
        return host_->GetProgramCount(bank);
    case kBrowseMultisound:
        return host_->GetMultisoundCount(bank);
    case kBrowseDrumSound:
        return host_->GetDrumSoundCount(bank);
    case kBrowseDrumKit:
        return host_->GetDrumKitCount(bank);
    default:
        return 0;
    }
}

// The text is emptied first, so the caller has a valid string even without a host or with an
// unknown kind. The callers here pass buffers of 32 bytes.
void CY5BrowseLayer::ItemName(int32_t bank, int32_t index, char* out) const {
    out[0] = 0;
    if (!host_)
        return;
    switch (dataKind_) {
    case kBrowseCombi:
        host_->GetBankCombiName(bank, index, out);
        break;
    case kBrowseProgram:
        host_->GetBankProgramName(bank, index, out);
        break;
    case kBrowseMultisound:
        host_->GetMultisoundName(bank, index, out);
        break;
    case kBrowseDrumSound:
        host_->GetDrumSoundName(bank, index, out);
        break;
    case kBrowseDrumKit:
        host_->GetBankDrumKitName(bank, index, out);
        break;
    default:
        break;
    }
}

// The index is measured against the selected bank, which need not be the card shown.
bool CY5BrowseLayer::IsValidIndex(int64_t index) const {
    return index >= 0 && index < ItemCount(selectedBank_);
}

bool CY5BrowseLayer::CardHasItems(int64_t card) const {
    return card >= 0 && card < kBankCount && ItemCount(card) > 0;
}

// --- Creation and destruction ---

bool CY5BrowseLayer::OnCreate() {
    // Has to come before the host's state is applied below: the first call records the fields as
    // the object was made, and later calls would otherwise wipe out what the host had saved.
    ResetForOpening();
    KillKeyFocus(nullptr);
    // The drawn background stays from an earlier opening; it is drawn at the first OnDraw.
    if (!background_ || background_->GetBitmap()->GetWidth() != GetWidth() ||
        background_->GetBitmap()->GetHeight() != GetHeight()) {
        // Forgetting the drawn key makes the next OnDraw paint the new bitmap, even if mode,
        // sub-mode and card are the same as before.
        drawnBackground_ = kNothingDrawn;
        if (!y5::PrepareOffscreen(background_, GetWidth(), GetHeight()))
            return false;
    }
    // OnDestroy drops the menu, so it is built for each opening. The positions 0 and 1 are the
    // ones OnItemContextClick enables by.
    if (!menu_) {
        menu_ = std::make_unique<CJelPopupMenu>();
        menu_->Create(0);
        menu_->InsertItem(0, kMenuCopy, "Copy", 0);
        menu_->InsertItem(1, kMenuPaste, "Paste", 0);
    }
    // An existing list is the sign that an earlier opening made the controls.
    if (list_) {
        RestoreControls();
    } else {
        controlsDrawn_ = false;
        CreateControls();
    }
    if (host_)
        if (const BrowserState* state = host_->GetBrowserState(static_cast<int32_t>(classId_)))
            ApplyHostState(*state, false);
    return true;
}

bool CY5BrowseLayer::OnDestroy() {
    menu_.reset();
    // The host is left without a program solo or a running audition, whatever the data kind was.
    // The state is saved while the fields still hold this opening's values, because the next
    // OnCreate resets them and then reads it back.
    if (host_) {
        if (host_->GetProgramAuditionSolo())
            host_->SetProgramAuditionSolo(0, 1);
        if (host_->GetBrowserKind() == -1)
            host_->EndAudition(-1);
        UndoAudition();
        SaveBrowserState();
    }
    // The controls stay with the object for its next opening; the framework only detaches them.
    // What each has still to draw is kept now, before the detaching touches it.
    keptDirty_.clear();
    ForEachControl([this](CJelControl* control) { keptDirty_.push_back(control->IsDirty()); });
    return true;
}

// Visits the groups in order, then the list, then the scroll bar, and leaves out controls that
// were not made. keptDirty_ is written and read by position in this order, so both passes must see
// the same controls.
template <typename Visit> void CY5BrowseLayer::ForEachControl(Visit visit) {
    for (auto& group : groups_)
        for (auto& control : group)
            if (control)
                visit(control.get());
    if (list_)
        visit(list_.get());
    if (scrollBar_)
        visit(scrollBar_.get());
}

// The controls of an earlier opening, added again in their order of creation. Each keeps its state
// and its dirty mark: over the frame still in the offscreen, only what changes draws again.
void CY5BrowseLayer::RestoreControls() {
    size_t i = 0;
    ForEachControl([&](CJelControl* control) {
        AddControl(control, false);
        // The mark is set after the control is added, so that the kept value is the one that
        // stands. A control beyond the end of keptDirty_ counts as dirty and draws.
        control->SetDirty(i >= keptDirty_.size() || keptDirty_[i]);
        ++i;
    });
}

// Every control paints its part of the drawn background under itself, so that a redraw that
// leaves the background as it was only redraws the controls.
void CY5BrowseLayer::CreateControls() {
    CJelBmp* backdrop = background_ ? background_->GetBitmap() : nullptr;
    for (int g = 0; g < kGroupCount; ++g) {
        groups_[g].clear();
        for (int i = 0; i < layout_.counts[g]; ++i) {
            const BrowserControlRow& row = layout_.rows[g][i];
            CJelBmp* bitmap = Bitmap(row.bitmap);
            std::unique_ptr<CJelControl> control;
            bool made = false;
            // A null keeps the place, so that a control's position in its group still equals its
            // row in the layout and the index in its tag. Info fields go on without a bitmap,
            // since they draw with the list font.
            if (!bitmap && g != kGroupInfo) {
                groups_[g].push_back(nullptr);
                continue;
            }
            if (g == kGroupButton) {
                ButtonDescriptor d;
                d.x = row.x, d.y = row.y, d.w = row.w, d.h = row.h;
                d.frameBitmap = bitmap;
                d.backgroundBitmap = backdrop, d.backgroundSourceX = row.x, d.backgroundSourceY = row.y;
                // Only the solo button shows an on and an off state; UpdateSoloButton sets it to 1
                // or 0.
                d.stateCount = i == kSoloButton ? 2 : 1;
                auto button = std::make_unique<CJelCtrlButton>();
                made = button->Create(&d, kGroupKinds[g], i);
                control = std::move(button);
            } else if (g == kGroupInfo) {
                EditTextDescriptor d{};
                d.x = row.x, d.y = row.y, d.w = row.w, d.h = row.h;
                d.m_pBmpChar = Bitmap(kListFont);
                d.background = backdrop, d.backgroundX = row.x, d.backgroundY = row.y;
                d.cellHeight = kInfoFontSize;
                d.m_iLines = 1;
                d.m_iColumns = 12;
                auto field = std::make_unique<CJelCtrlCharEditText>();
                made = field->Create(&d, kGroupKinds[g], i);
                // The info fields only display what UpdateInfoFields writes, so a double click
                // must not open them for editing.
                field->SetDoubleClickEdits(false);
                field->SetTextColor(kInfoTextColor);
                field->SetFontName("Menlo");
                control = std::move(field);
            } else {
                SwitchDescriptor d;
                d.x = row.x, d.y = row.y, d.w = row.w, d.h = row.h;
                d.frameBitmap = bitmap;
                d.backgroundBitmap = backdrop, d.backgroundSourceX = row.x, d.backgroundSourceY = row.y;
                d.stateCount = 2;
                d.oneFramePerState = 1;
                std::unique_ptr<CJelCtrlSwitch> sw =
                    g == kGroupCard ? std::make_unique<CY5CtrlSwitch>() : std::make_unique<CJelCtrlSwitch>();
                made = sw->Create(&d, kGroupKinds[g], i);
                control = std::move(sw);
            }
            if (!made) {
                groups_[g].push_back(nullptr);
                continue;
            }
            // The group owns the control and the layer is given a plain pointer, which is why
            // DestroyControls removes each control from the layer before it is freed.
            AddControl(control.get(), false);
            control->SetListener(this);
            control->Show(false);
            groups_[g].push_back(std::move(control));
        }
    }
    // Remembers which bitmap each card switch carries at the start, so that RelabelCardSwitch can
    // tell whether a new one is needed.
    cardLabels_.assign(groups_[kGroupCard].size(), -1);
    for (size_t i = 0; i < cardLabels_.size(); ++i)
        cardLabels_[i] = layout_.rows[kGroupCard][i].bitmap;

    ListDescriptor ld;
    ld.x = layout_.list.left, ld.y = layout_.list.top;
    ld.w = layout_.list.right - layout_.list.left, ld.h = layout_.list.bottom - layout_.list.top;
    ld.fontBitmap = Bitmap(kListFont);
    ld.backgroundBitmap = backdrop, ld.backgroundSourceX = ld.x, ld.backgroundSourceY = ld.y;
    // The list's columns take the number of visible lines and its rows the items per line.
    // RebuildBrowserList works out the scroll range from the same two layout values, so they have
    // to change together.
    ld.columns = layout_.visibleLines;
    ld.rows = layout_.itemsPerLine;
    ld.columnMajor = 1;
    ld.cellInsetX = 4, ld.cellInsetY = 4;
    ld.textOffsetY = 14;
    ld.selectedFill = layout_.frame;
    ld.currentFrameColor = layout_.frame;
    auto list = std::make_unique<CY5CtrlList>();
    // If this fails list_ stays empty, which the methods that fill, scroll and select have to
    // allow for.
    if (list->Create(&ld, kListKind, 0)) {
        list->SetNumberColumn(Bitmap(kSmallDigits));
        list->SetFrameMargin(3);
        list->SetContextClickOnPress(true); // a right press on a row opens the context menu
        AddControl(list.get(), false);
        list->SetListener(this);
        list->Show(false);
        list_ = std::move(list);
    }

    ScrollBarDescriptor sd;
    sd.x = layout_.scrollBar.left, sd.y = layout_.scrollBar.top;
    sd.w = layout_.scrollBar.right - layout_.scrollBar.left, sd.h = layout_.scrollBar.bottom - layout_.scrollBar.top;
    sd.buttonBitmap = Bitmap(layout_.scrollBarBitmap);
    sd.backgroundBitmap = backdrop, sd.backgroundSourceX = sd.x, sd.backgroundSourceY = sd.y;
    sd.thumbColor = kThumbColor;
    // A page is as many lines as the list shows; the range itself is set later, when
    // RebuildBrowserList knows the number of rows.
    sd.page = layout_.visibleLines;
    sd.insetTop = sd.insetBottom = 6;
    auto bar = std::make_unique<CQRVCtrlScrollBar>();
    if (bar->Create(&sd, kScrollBarKind, 0)) {
        AddControl(bar.get(), false);
        bar->SetListener(this);
        bar->Show(false);
        scrollBar_ = std::move(bar);
    }
}

void CY5BrowseLayer::DestroyControls() {
    // The control leaves the layer before it is destroyed, and its memory goes when the lambda
    // returns. Nulls in the groups are passed over.
    auto drop = [this](std::unique_ptr<CJelControl> control) {
        if (!control)
            return;
        RemoveControl(control.get());
        control->Destroy();
    };
    if (scrollBar_)
        drop(std::move(scrollBar_));
    if (list_) {
        // Rows point to their records through userData, so both are cleared while the list still
        // exists. The scroll bar is already gone by now and ClearList leaves it out.
        ClearList();
        drop(std::move(list_));
    }
    for (int g = kGroupCount - 1; g >= 0; --g) {
        for (auto& control : groups_[g])
            drop(std::move(control));
        groups_[g].clear();
    }
}

// --- State ---

void CY5BrowseLayer::SaveBrowserState() {
    if (!host_)
        return;
    BrowserState s{};
    s.Set(BrowserState::kCategoryFilter, instrumentFilter_);
    s.Set(BrowserState::kCharacterFilter, characterFilter_);
    s.Set(BrowserState::kDataKind, dataKind_);
    s.Set(BrowserState::kField13, mode_);
    // The mask says which fields hold something: 1 + 2 + 4 + 8 + 64 = 79 with writeFlag_ set,
    // where field 24 carries the selected bank, and 223 otherwise, where it carries the card. The
    // bit 32 of the selected index is in neither, so an index is not kept.
    if (writeFlag_) {
        s.Set(BrowserState::kField24, selectedBank_);
        s.Set(BrowserState::kMask, 1u | 2u | 4u | 8u | 64u);
    } else {
        s.Set(BrowserState::kBank, selectedBank_);
        s.Set(BrowserState::kField24, card_);
        s.Set(BrowserState::kDiskFlag, subMode_);
        s.Set(BrowserState::kMask, 1u | 2u | 4u | 8u | 16u | 64u | 128u);
    }
    host_->SetBrowserState(static_cast<int32_t>(classId_), &s);
}

// reopen false: the state a new browser starts from; true: a state set for the open browser.
void CY5BrowseLayer::ApplyHostState(const BrowserState& s, bool reopen) {
    const uint32_t flags = s.Get(BrowserState::kMask);
    if (flags & 1u)
        SetInstrumentFilter(s.Get(BrowserState::kCategoryFilter), false);
    if (flags & 2u)
        SetCharacterFilter(s.Get(BrowserState::kCharacterFilter), false);
    // The kind is taken over before the mode, because SetBrowseMode counts the card's items by the
    // data kind. The card is set after both, so it replaces the card 0 that SetBrowseMode may fall
    // back to.
    if (flags & 4u)
        dataKind_ = s.Get(BrowserState::kDataKind);
    if (flags & 8u)
        SetBrowseMode(s.Get(BrowserState::kField13), false);
    const auto bank = static_cast<int32_t>(s.Get(BrowserState::kBank));
    const auto card = static_cast<int32_t>(s.Get(BrowserState::kField24));
    if (!reopen) {
        // A new browser opens on the card of the selected bank; the card stored under bit 64 is
        // used only when reopen is true. States saved with writeFlag_ set lack bit 16 and so leave
        // the target bank as it is here.
        if (flags & 16u) {
            if (writeFlag_) {
                SetTargetBank(bank, true);
            } else {
                SetSelectedBank(bank, true);
                SetCard(bank, true);
            }
        }
        if (flags & 128u)
            subMode_ = static_cast<int32_t>(s.Get(BrowserState::kDiskFlag));
    } else {
        if ((flags & 16u) && !writeFlag_)
            SetSelectedBank(bank, true);
        if (flags & 64u) {
            if (writeFlag_)
                SetTargetBank(card, true);
            else
                SetCard(card, true);
        }
        if ((flags & 128u) && !writeFlag_)
            subMode_ = static_cast<int32_t>(s.Get(BrowserState::kDiskFlag));
    }
    // Without bit 32 the index stays as it is, which is the case for the states SaveBrowserState
    // makes.
    if (flags & 32u)
        selectedIndex_ = static_cast<int32_t>(s.Get(BrowserState::kIndex));
    // A multisound or drum sound that is already chosen is auditioned as the browser opens; the
    // other kinds wait for a selection.
    if (!reopen && host_ && selectedIndex_ >= 0) {
        if (dataKind_ == kBrowseMultisound)
            host_->AuditionMultisound(CurrentTimbre(), static_cast<int32_t>(selectedBank_),
                                      static_cast<int32_t>(selectedIndex_));
        else if (dataKind_ == kBrowseDrumSound)
            host_->AuditionDrumSound(CurrentTimbre(), static_cast<int32_t>(selectedBank_),
                                     static_cast<int32_t>(selectedIndex_));
    }
    SetRedrawRequest(true);
}

void CY5BrowseLayer::RestoreBrowserState() {
    if (host_)
        if (const BrowserState* state = host_->GetBrowserState(static_cast<int32_t>(classId_)))
            ApplyHostState(*state, true);
}

// --- Setters ---

void CY5BrowseLayer::SetBrowseMode(int64_t mode, bool redraw) {
    if (mode != mode_) {
        mode_ = mode;
        // Coming back from a search, the card may hold nothing of the present kind; card 0 is then
        // shown instead. That requests a redraw even if the caller passed false.
        if (mode_ == kBrowseByCardMode && dataKind_ >= 0 && dataKind_ <= kBrowseDrumKit && !CardHasItems(card_))
            SetCard(0, true);
    }
    if (redraw)
        SetRedrawRequest(true);
}

// Only the kind changes here; the rows follow when the requested redraw rebuilds the list. The
// selection is left alone, so a caller has to drop an index that makes no sense for the new kind.
void CY5BrowseLayer::SetDataKind(int64_t kind, bool redraw) {
    dataKind_ = kind;
    if (redraw)
        SetRedrawRequest(true);
}

void CY5BrowseLayer::SetBrowseSubMode(int64_t subMode) {
    if (subMode != subMode_) {
        subMode_ = subMode;
        SetRedrawRequest(true);
    }
}

// force requests the redraw even for the same card, for callers that have changed something else
// the draw depends on, such as the sub-mode.
void CY5BrowseLayer::SetCard(int64_t card, bool force) {
    if (card == card_ && !force)
        return;
    card_ = card;
    SetRedrawRequest(true);
}

void CY5BrowseLayer::SetSelectedBank(int64_t bank, bool force) {
    if (bank == selectedBank_ && !force)
        return;
    selectedBank_ = bank;
    SetRedrawRequest(true);
}

// In card mode the rows list a card from index 0 without gaps, so the index is also the row. The
// bank is not tested: a caller sets selectedBank_ to the card shown first, as DropToUserBank does.
// In a search only the index is stored.
void CY5BrowseLayer::SelectIndex(int64_t index) {
    selectedIndex_ = index;
    if (mode_ == kBrowseByCardMode && list_ && index >= 0 && index < list_->GetItemCount()) {
        list_->SetItemSelected(static_cast<int>(index), true);
        ScrollTo(list_->GetLineOfItem(static_cast<int>(index)));
    }
}

bool CY5BrowseLayer::SelectListed(int64_t bank, int64_t index) {
    if (!list_)
        return false;
    int row = -1;
    for (int i = 0; i < list_->GetItemCount(); ++i) {
        const BrowserListItem& r = records_[static_cast<size_t>(i)];
        // Only the first row that matches is marked and all others lose their mark, so one row at
        // most stays selected. records_ runs parallel to the rows, which makes i good for both.
        const bool match = row < 0 && r.bank == bank && r.index == index;
        list_->SetItemSelected(i, match);
        if (match)
            row = i;
    }
    if (row >= 0)
        ScrollTo(list_->GetLineOfItem(row));
    list_->SetDirty(true);
    return row >= 0;
}

// Bank and index are read from the marked row here, not from the fields, and are -1 without one.
// The two can differ: while another card is shown, selectedBank_ still names the item chosen
// before, but no row is marked.
int64_t CY5BrowseLayer::GetSelectedBank() const {
    const CJelCtrlListItem* item = list_ ? list_->GetFirstSelectedItem() : nullptr;
    return item && item->userData ? static_cast<const BrowserListItem*>(item->userData)->bank : -1;
}

int64_t CY5BrowseLayer::GetSelectedItemIndex() const {
    const CJelCtrlListItem* item = list_ ? list_->GetFirstSelectedItem() : nullptr;
    return item && item->userData ? static_cast<const BrowserListItem*>(item->userData)->index : -1;
}

// --- Drawing ---

void CY5BrowseLayer::OnPreIdle() {
    // Requests made since the last pass are gathered into one pending redraw; the request is taken
    // back first, so a later one counts anew.
    if (IsRedrawRequested()) {
        SetRedrawRequest(false);
        needsRedraw_ = true;
    }
}

// What is painted here may depend only on the layout, the size and the mode, sub-mode and card
// that OnDraw compares; a change of anything else would not bring the background up to date.
void CY5BrowseLayer::DrawBackground(CJelOffscreenContext* context) {
    if (!context)
        return;
    const JelRect whole{0, 0, GetWidth(), GetHeight()};
    context->ClearRect(whole);
    Fill(context, whole, layout_.background);
    context->SetLineWidth(static_cast<float>(kFrameStroke));
    context->SetStrokeColor(layout_.frame);
    Frame(context, whole);
    Frame(context, layout_.upperFrame);
    Frame(context, layout_.listFrame);
    Fill(context, layout_.separator, layout_.frame);
    DrawBitmapAt(context, layout_.title.bitmap, layout_.title.x, layout_.title.y);
    if (mode_ == kBrowseByCardMode) {
        for (const JelRect& r : layout_.browseFrames)
            Fill(context, r, layout_.highlight);
    } else {
        DrawBitmapAt(context, layout_.searchTitle.bitmap, layout_.searchTitle.x, layout_.searchTitle.y);
    }
    DrawBitmapAt(context, layout_.infoCard.bitmap, layout_.infoCard.x, layout_.infoCard.y);
    DrawBitmapAt(context, layout_.infoNumber.bitmap, layout_.infoNumber.x, layout_.infoNumber.y);
}

// Drawn over the copied background in the layer's offscreen and not into the background itself, so
// it has to be repeated whenever the whole frame is drawn.
void CY5BrowseLayer::DrawCardPicture(CJelOffscreenContext* context) {
    if (mode_ != kBrowseByCardMode || card_ < 0 || card_ >= kBankCount || !context)
        return;
    const JelPoint detail = layout_.cardPictures[0], picture = layout_.cardPictures[1];
    // A negative x means the layout has no place for that picture. The detail strip holds one
    // frame for each bank, with the card number as the frame.
    if (detail.x >= 0)
        DrawBitmapAt(context, kCardDetail, detail.x, detail.y, static_cast<int>(card_), kBankCount);
    // Card 25 takes the picture 25 places after the first card, card 27 the one right after the
    // first disk picture.
    if (picture.x >= 0)
        DrawBitmapAt(context,
                     card_ <= 25 ? kFirstCardPicture + static_cast<int>(card_)
                                 : kFirstDiskPicture + static_cast<int>(card_ - 26),
                     picture.x, picture.y);
}

void CY5BrowseLayer::OnDraw() {
    CJelOffscreenContext* context = GetOffscreen();
    if (!context || !background_)
        return;
    // The background follows the mode, the sub-mode and the card; while they stay, a redraw (a
    // search, a selection) only redraws the controls over their own parts of it.
    // The layer's offscreen also stays from an earlier opening with that opening's last frame: when
    // the background it shows is still the one wanted, only what changed since draws over it.
    const std::array<int64_t, 3> key = {mode_, subMode_, card_};
    // Another offscreen has none of the earlier frame in it, so it is filled completely even if
    // the background itself is still right.
    const bool whole = key != drawnBackground_ || context != drawnInto_;
    if (key != drawnBackground_) {
        drawnBackground_ = key;
        DrawBackground(background_.get());
    }
    if (whole) {
        drawnInto_ = context;
        context->ClearRect(0, 0, GetWidth(), GetHeight());
        context->DrawBitmapImage(0, 0, GetWidth(), GetHeight(), background_->GetBitmap(), 0, 0);
        DrawCardPicture(context);
        // The copied background has covered the rows, so the pictures the list counts as drawn are
        // no longer there.
        if (list_)
            list_->ForgetDrawnCells();
    }
    const bool controlsNew = !controlsDrawn_;
    controlsDrawn_ = true;
    // The order matters in two places. UpdateGroupVisibility shows all card switches in card mode,
    // and the rebuild then hides those without a card. UpdateSoloButton comes last because it
    // enables Apply and OK by the row that the rebuild has marked.
    UpdateInstrumentSwitches();
    UpdateCharacterSwitches();
    UpdateModeSwitches();
    UpdateGroupVisibility();
    UpdateWriteBankSwitches();
    UpdateInfoFields(true);
    RebuildBrowserList();
    UpdateSoloButton(true);
    // Over a new background every control draws again; otherwise those whose state changed
    // marked themselves.
    if (whole || controlsNew)
        for (auto& group : groups_)
            for (auto& control : group)
                if (control)
                    control->SetDirty(true);
    if (list_)
        list_->SetDirty(true);
    if (scrollBar_)
        scrollBar_->SetDirty(true);
    if (whole)
        Invalidate();
}

void CY5BrowseLayer::UpdateModeSwitches() {
    SetSwitch(GetControl(kGroupSwitch, kCombiTab), dataKind_ == kBrowseCombi);
    SetSwitch(GetControl(kGroupSwitch, kProgramTab), dataKind_ == kBrowseProgram);
    SetSwitch(GetControl(kGroupSwitch, kSearchSwitch), mode_ == kBrowseSearchMode);
    // A browser that never chose a sub-mode (-1) shows the cards.
    SetSwitch(GetControl(kGroupSwitch, kCardSwitch), mode_ == kBrowseByCardMode && subMode_ != kBrowseDisks);
    SetSwitch(GetControl(kGroupSwitch, kDiskSwitch), mode_ == kBrowseByCardMode && subMode_ == kBrowseDisks);
}

// The category switches belong to the search and the card switches to the card mode, so one set is
// hidden while the other is shown. UpdateCardSwitches refines this later for single cards.
void CY5BrowseLayer::UpdateGroupVisibility() {
    const bool search = mode_ == kBrowseSearchMode;
    SetShown(GetControl(kGroupSwitch, kClearInstrument), search);
    SetShown(GetControl(kGroupSwitch, kClearCharacter), search);
    for (auto& control : groups_[kGroupInstrument])
        SetShown(control.get(), search);
    for (auto& control : groups_[kGroupCharacter])
        SetShown(control.get(), search);
    for (int i = 0; i < static_cast<int>(groups_[kGroupCard].size()); ++i) {
        CJelControl* control = GetControl(kGroupCard, i);
        SetShown(control, !search);
        if (!search)
            SetSwitch(control, GetCardOfSwitch(subMode_, i).card == card_);
    }
}

// The counterpart of the write bank case in OnValueChanged: with bank 24 selected, switch 2 is
// lit.
void CY5BrowseLayer::UpdateWriteBankSwitches() {
    for (int i = 0; i < static_cast<int>(groups_[kGroupWriteBank].size()); ++i)
        SetSwitch(GetControl(kGroupWriteBank, i), selectedBank_ == 22 + i);
}

// A card switch takes another label only where a sub-mode shows another card picture on it.
void CY5BrowseLayer::RelabelCardSwitch(int index, BitmapId label) {
    // A negative label leaves the switch as it is, and an equal one saves setting the bitmap
    // again.
    if (label < 0 || cardLabels_[index] == label)
        return;
    if (CJelControl* control = GetControl(kGroupCard, index)) {
        control->SetBitmap(Bitmap(label), false);
        cardLabels_[index] = label;
    }
}

void CY5BrowseLayer::UpdateCardSwitches() {
    for (int i = 0; i < static_cast<int>(groups_[kGroupCard].size()); ++i) {
        CJelControl* control = GetControl(kGroupCard, i);
        if (!control)
            continue;
        const BrowserCardButton entry = GetCardOfSwitch(subMode_, i);
        // Flag 2 of a card hides its switch just as a missing card does.
        if (entry.card < 0 || (GetCardFlags(entry.card) & 2u)) {
            control->Hide(false);
            continue;
        }
        control->Show(false);
        RelabelCardSwitch(i, entry.label);
        // Cards with flag 4 keep the enabling they have; for the others an empty card cannot be
        // chosen.
        if (!(GetCardFlags(entry.card) & 4u))
            SetEnabled(control, ItemCount(entry.card) > 0);
    }
}

// The three fields are bank, number and name. The first two and the name follow selectedBank_ and
// selectedIndex_, so they still describe the chosen item while another card is listed.
void CY5BrowseLayer::UpdateInfoFields(bool redraw) {
    CJelControl* fields[3] = {GetControl(kGroupInfo, 0), GetControl(kGroupInfo, 1), GetControl(kGroupInfo, 2)};
    char name[32] = {};
    if (selectedBank_ < 0 || selectedIndex_ < 0) {
        for (int i = 0; i < 2; ++i)
            if (fields[i]) {
                fields[i]->SetText("---", redraw);
                fields[i]->SetValue(-1, redraw);
            }
        std::strcpy(name, "----------");
    } else {
        char number[16];
        // Drum sounds get at least three digits and the other kinds two: index 7 reads "007" or
        // "07", while 127 is the same in both.
        std::snprintf(number, sizeof number, dataKind_ == kBrowseDrumSound ? "%03ld" : "%02ld",
                      static_cast<long>(selectedIndex_));
        if (fields[0]) {
            fields[0]->SetText(y5::BankLabel(selectedBank_), redraw);
            fields[0]->SetValue(static_cast<int>(selectedBank_), redraw);
        }
        if (fields[1]) {
            fields[1]->SetText(number, redraw);
            fields[1]->SetValue(static_cast<int>(selectedIndex_), redraw);
        }
        ItemName(static_cast<int32_t>(selectedBank_), static_cast<int32_t>(selectedIndex_), name);
    }
    // With writeFlag_ set, the name of what the current timbre or combi holds replaces the name of
    // the selected slot; bank and number still show the slot.
    if (writeFlag_ && host_) {
        if (dataKind_ == kBrowseDrumKit)
            host_->GetTimbreDrumKitName(CurrentTimbre(), name);
        else if (dataKind_ == kBrowseProgram)
            host_->GetTimbreProgramName(CurrentTimbre(), name);
        else
            host_->GetCombiName(name);
    }
    if (fields[2])
        fields[2]->SetText(name, redraw);
    if (redraw)
        for (CJelControl* field : fields)
            if (field)
                field->SetDirty(true);
}

void CY5BrowseLayer::UpdateSoloButton(bool redraw) {
    CJelControl* solo = GetControl(kGroupButton, kSoloButton);
    if (solo) {
        if (HasAuditionSolo() && host_) {
            int32_t on = 0;
            switch (dataKind_) {
            case kBrowseProgram:
                on = host_->GetProgramAuditionSolo();
                break;
            case kBrowseMultisound:
                on = host_->GetMultisoundAuditionSolo();
                break;
            case kBrowseDrumSound:
                on = host_->GetDrumSoundAuditionSolo();
                break;
            case kBrowseDrumKit:
                on = host_->GetDrumKitAuditionSolo();
                break;
            default:
                break;
            }
            // Solo needs a chosen item, but its lamp shows the host's flag even while the button
            // is disabled.
            if (selectedIndex_ >= 0)
                solo->Enable(redraw);
            else
                solo->Disable(redraw);
            solo->SetValue(on ? 1 : 0, redraw);
        } else {
            solo->Disable(redraw);
            solo->SetValue(0, redraw);
        }
    }
    // Runs even if there is no solo button, so Apply and OK follow every call of this method.
    UpdateApplyButtons();
}

void CY5BrowseLayer::UpdateApplyButtons() {
    // Uses the list's mark, as OnApplyButton does, so the buttons are enabled just when there is a
    // row to apply.
    const bool selected = GetSelectedItemIndex() >= 0;
    SetEnabled(GetControl(kGroupButton, kApplyButton), selected);
    SetEnabled(GetControl(kGroupButton, kOkButton), selected);
}

// --- The list ---

void CY5BrowseLayer::ClearList() {
    filled_ = 0;
    if (list_) {
        // Rows are taken from the end, so none has to move up, and all are gone before the records
        // they point to.
        while (list_->GetItemCount() > 0)
            list_->RemoveItem(list_->GetItemCount() - 1);
        list_->SetTopLine(0);
    }
    records_.clear();
    if (scrollBar_) {
        scrollBar_->SetMax(0);
        scrollBar_->SetValue(0, true);
    }
}

// A rebuild writes the list's rows over the ones it had: a row whose item, name and marks stay
// keeps its picture, so that listing the same items again draws nothing.
void CY5BrowseLayer::AppendListItem(int32_t bank, int32_t index) {
    if (!list_)
        return;
    char name[32] = {};
    ItemName(bank, index, name);
    const BrowserListItem record{static_cast<int32_t>(dataKind_), bank, index, 0};
    CJelCtrlListItem* item = nullptr;
    // filled_ counts the rows written in this pass. Below the old number of records a row is
    // overwritten in place; beyond it a new record and a new row are added together, so that both
    // keep the same position.
    if (filled_ < records_.size()) {
        records_[filled_] = record;
        item = list_->GetItem(static_cast<int>(filled_));
    } else {
        records_.push_back(record);
        item = list_->InsertItem(list_->GetItemCount());
    }
    if (!item) {
        // Without a row the record must not stay either, or records_ would no longer match the
        // list.
        records_.resize(filled_);
        return;
    }
    item->SetText(name);
    // An overwritten row may still carry the mark of its former item; RebuildBrowserList selects
    // the right row after the filling.
    item->SetSelected(false);
    item->userData = &records_[filled_];
    ++filled_;
}

// The rows after the last one filled go.
void CY5BrowseLayer::EndListFill() {
    if (!list_)
        return;
    // If the list had 100 rows and 64 were filled, rows 99 down to 64 go and the records are cut
    // to 64. The rows go first, because they point to those records.
    while (list_->GetItemCount() > static_cast<int>(filled_))
        list_->RemoveItem(list_->GetItemCount() - 1);
    records_.resize(filled_);
}

void CY5BrowseLayer::ScrollTo(int line) {
    if (!list_ || !scrollBar_)
        return;
    // The inner maximum keeps the upper bound from falling below 0, which std::clamp requires. The
    // range must be up to date, so a rebuild sets it before it scrolls.
    line = std::clamp(line, 0, std::max(scrollBar_->GetMax(), 0));
    list_->SetTopLine(line);
    // The bar takes the line the list reports after the move, so the two agree even if the list
    // settles on another one.
    scrollBar_->SetValue(list_->GetTopLine(), true);
}

void CY5BrowseLayer::RebuildBrowserList() {
    if (!list_ || !host_)
        return;
    // Only the count is reset; the rows stay to be written over by AppendListItem.
    filled_ = 0;
    list_->ClearCurrentItem();
    const bool browse = mode_ == kBrowseByCardMode;
    if (browse && dataKind_ >= 0 && dataKind_ <= kBrowseDrumKit) {
        UpdateCardSwitches();
        for (int32_t i = 0; i < ItemCount(card_); ++i)
            AppendListItem(static_cast<int32_t>(card_), i);
    } else if (!browse && writeFlag_) {
        for (int32_t i = 0; i < ItemCount(selectedBank_); ++i)
            AppendListItem(static_cast<int32_t>(selectedBank_), i);
    } else if (!browse) {
        SearchFill();
    }
    EndListFill();
    if (scrollBar_) {
        const int perLine = std::max(layout_.itemsPerLine, 1);
        // Rounded up, so a last line that is only partly filled counts: 65 items at 2 per line
        // give 33 lines, and with 20 of them visible the scroll bar ends at 13. A list that fits
        // gets a range of 0.
        const int lines = (list_->GetItemCount() + perLine - 1) / perLine;
        scrollBar_->SetMax(std::max(0, lines - layout_.visibleLines));
    }
    int row = -1;
    if (browse) {
        // A card is listed from index 0 on, so the index is the row. In the other lists items can
        // come from several banks, so the records have to be searched for bank and index.
        if (card_ == selectedBank_ && IsValidIndex(selectedIndex_))
            row = static_cast<int>(selectedIndex_);
    } else {
        for (int i = 0; i < list_->GetItemCount(); ++i) {
            const BrowserListItem& r = records_[static_cast<size_t>(i)];
            if (r.bank == selectedBank_ && r.index == selectedIndex_) {
                row = i;
                break;
            }
        }
    }
    if (row >= 0 && row < list_->GetItemCount()) {
        list_->SetItemSelected(row, true);
        ScrollTo(list_->GetLineOfItem(row));
    } else {
        // With the chosen item not among the rows nothing is marked, and the list starts at the
        // top and not at the place the former rows were scrolled to.
        ScrollTo(0);
    }
}
