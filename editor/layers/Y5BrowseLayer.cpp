#include "editor/layers/Y5BrowseLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/kit/ControlDescriptors.h"
#include "editor/kit/QRVCtrlScrollBar.h"
#include "editor/kit/Y5Controls.h"
#include "editor/kit/Y5CtrlList.h"
#include "editor/kit/Y5ResourceManager.h"
#include "framework/Bitmap.h"
#include "framework/Buttons.h"
#include "framework/CharEditText.h"
#include "framework/EditTextEngine.h"
#include "framework/MouseListener.h"
#include "framework/OffscreenContext.h"
#include "framework/Utilities.h"
#include "params/BrowserState.h"
#include "records/BankTable.h"

namespace {

constexpr std::array<ControlKind, kGroupCount> kGroupKinds = {
    MakeControlKind("swit"), MakeControlKind("InSw"), MakeControlKind("CrSw"), MakeControlKind("CdSw"),
    MakeControlKind("WBSw"), MakeControlKind("butt"), MakeControlKind("edit")};
constexpr ControlKind kListKind = MakeControlKind("list");
constexpr ControlKind kScrollBarKind = MakeControlKind("sbar");

// The order in which Search visits the banks: N01, the user banks, the cards, the disks.
constexpr std::array<int32_t, CY5BrowseLayer::kBankCount> kBrowseOrder = {
    21, 22, 23, 24, 25, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
    14, 15, 16, 17, 18, 19, 20, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};

// The exclusive groups of the character bits, by bit / 2.
constexpr std::array<uint32_t, 8> kCharacterGroups = {0x0003, 0x000C, 0x0030, 0x00C0, 0x0F00, 0x0F00, 0xF000, 0xF000};

// Any fixed state serves: the id is only compared with the ids of other browsers.
constexpr uint32_t kInstanceIdSeed[4] = {0x59354272, 0x6f777365, 0x72496453, 0x65656421};

constexpr BitmapId kListFont = BitmapIdOf("TextW6H9");
constexpr BitmapId kSmallDigits = BitmapIdOf("BrowserTextSmallDigit");
constexpr BitmapId kCardDetail = BitmapIdOf("BrowserBitmapCardDetail");
constexpr BitmapId kFirstCardPicture = BitmapIdOf("BrowserBitmapCard_01");
constexpr BitmapId kFirstDiskPicture = BitmapIdOf("BrowserBitmapR3FD_01");
constexpr BitmapId kFirstCombiCharacter = BitmapIdOf("BrowserSwitchCBChar_01");
constexpr BitmapId kFirstProgramCharacter = BitmapIdOf("BrowserSwitchPGChar_01");

constexpr int kShift = 1;
constexpr int kInfoFontSize = 32; // values read at the default scale
constexpr JelColor kInfoTextColor = 0xFFFFFFFF;
constexpr JelColor kThumbColor = 0xFF6C8FB0;
constexpr int kFrameStroke = 2; // frame lines stay visible at the default scale

CJelBmp* Bitmap(BitmapId id) {
    CY5ResourceManager* resources = CY5ResourceManager::GetInstance();
    return id >= 0 && resources ? resources->GetMainBitmap(id) : nullptr;
}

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

void Frame(CJelDrawContext* context, const JelRect& r) {
    if (!IsEmpty(r))
        context->StrokeRoundRect(r.left + 1, r.top + 1, r.right - r.left - kFrameStroke,
                                 r.bottom - r.top - kFrameStroke);
}

void SetSwitch(CJelControl* control, bool on) {
    if (control)
        control->SetValue(on ? 1 : 0, true);
}

void SetShown(CJelControl* control, bool shown) {
    if (!control)
        return;
    if (shown)
        control->Show(false);
    else
        control->Hide(false);
}

void SetEnabled(CJelControl* control, bool enabled) {
    if (!control)
        return;
    if (enabled)
        control->Enable(true);
    else
        control->Disable(true);
}

} // namespace

CY5BrowseLayer::CY5BrowseLayer(int64_t classId, int64_t dataKind, const BrowserLayout& layout)
    : layout_(layout), classId_(classId), dataKind_(dataKind) {
    MakeInstanceId();
}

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
    const std::array<int64_t, 9> now = {mode_,          dataKind_, oscillator_,       card_,           selectedBank_,
                                        selectedIndex_, subMode_,  instrumentFilter_, characterFilter_};
    if (!madeState_) {
        madeState_ = now;
        return;
    }
    const std::array<int64_t, 9>& m = *madeState_;
    mode_ = m[0], dataKind_ = m[1], oscillator_ = m[2], card_ = m[3], selectedBank_ = m[4], selectedIndex_ = m[5];
    subMode_ = m[6];
    instrumentFilter_ = static_cast<uint32_t>(m[7]), characterFilter_ = static_cast<uint32_t>(m[8]);
    foundInstrument_ = foundCharacter_ = 0;
    MakeInstanceId();
}

CY5BrowseLayer::~CY5BrowseLayer() {
    DestroyControls();
}

void CY5BrowseLayer::GetLayerRect(JelRect* rect) {
    *rect = layout_.layerRect;
}

int32_t CY5BrowseLayer::CurrentTimbre() const {
    return host_ ? host_->GetCurrentTimbre() : 0;
}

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

bool CY5BrowseLayer::Matches(int32_t bank, int32_t index) const {
    switch (dataKind_) {
    case kBrowseCombi:
    case kBrowseProgram: {
        const bool combi = dataKind_ == kBrowseCombi;
        const uint32_t key =
            (combi ? host_->GetCombiInstCategory(bank, index) : host_->GetProgramInstCategory(bank, index)) |
            static_cast<uint32_t>(combi ? host_->GetCombiCharCategory(bank, index)
                                        : host_->GetProgramCharCategory(bank, index))
                << 16;
        return ((instrumentFilter_ | characterFilter_ << 16) & ~key) == 0;
    }
    case kBrowseMultisound:
        return (instrumentFilter_ & ~static_cast<uint32_t>(host_->GetMultisoundCategory(bank, index))) == 0;
    case kBrowseDrumSound:
        return (instrumentFilter_ & ~static_cast<uint32_t>(host_->GetDrumSoundCategory(bank, index))) == 0;
    case kBrowseDrumKit:
        return (instrumentFilter_ & ~static_cast<uint32_t>(host_->GetDrumKitCategory(bank, index))) == 0;
    default:
        return false;
    }
}

bool CY5BrowseLayer::IsValidIndex(int64_t index) const {
    return index >= 0 && index < ItemCount(selectedBank_);
}

bool CY5BrowseLayer::CardHasItems(int64_t card) const {
    return card >= 0 && card < kBankCount && ItemCount(card) > 0;
}

// --- Creation and destruction ---

bool CY5BrowseLayer::OnCreate() {
    ResetForOpening();
    KillKeyFocus(nullptr);
    // The drawn background stays from an earlier opening; it is drawn at the first OnDraw.
    if (!background_ || background_->GetBitmap()->GetWidth() != GetWidth() ||
        background_->GetBitmap()->GetHeight() != GetHeight()) {
        drawnBackground_ = kNothingDrawn;
        if (!y5::PrepareOffscreen(background_, GetWidth(), GetHeight()))
            return false;
    }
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
            if (!bitmap && g != kGroupInfo) {
                groups_[g].push_back(nullptr);
                continue;
            }
            if (g == kGroupButton) {
                ButtonDescriptor d;
                d.x = row.x, d.y = row.y, d.w = row.w, d.h = row.h;
                d.frameBitmap = bitmap;
                d.backgroundBitmap = backdrop, d.backgroundSourceX = row.x, d.backgroundSourceY = row.y;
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
            AddControl(control.get(), false);
            control->SetListener(this);
            control->Show(false);
            groups_[g].push_back(std::move(control));
        }
    }
    cardLabels_.assign(groups_[kGroupCard].size(), -1);
    for (size_t i = 0; i < cardLabels_.size(); ++i)
        cardLabels_[i] = layout_.rows[kGroupCard][i].bitmap;

    ListDescriptor ld;
    ld.x = layout_.list.left, ld.y = layout_.list.top;
    ld.w = layout_.list.right - layout_.list.left, ld.h = layout_.list.bottom - layout_.list.top;
    ld.fontBitmap = Bitmap(kListFont);
    ld.backgroundBitmap = backdrop, ld.backgroundSourceX = ld.x, ld.backgroundSourceY = ld.y;
    ld.columns = layout_.visibleLines;
    ld.rows = layout_.itemsPerLine;
    ld.columnMajor = 1;
    ld.cellInsetX = 4, ld.cellInsetY = 4;
    ld.textOffsetY = 14;
    ld.selectedFill = layout_.frame;
    ld.currentFrameColor = layout_.frame;
    auto list = std::make_unique<CY5CtrlList>();
    if (list->Create(&ld, kListKind, 0)) {
        list->SetNumberColumn(Bitmap(kSmallDigits));
        list->SetFrameMargin(3);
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
    auto drop = [this](std::unique_ptr<CJelControl> control) {
        if (!control)
            return;
        RemoveControl(control.get());
        control->Destroy();
    };
    if (scrollBar_)
        drop(std::move(scrollBar_));
    if (list_) {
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
    if (flags & 4u)
        dataKind_ = s.Get(BrowserState::kDataKind);
    if (flags & 8u)
        SetBrowseMode(s.Get(BrowserState::kField13), false);
    const auto bank = static_cast<int32_t>(s.Get(BrowserState::kBank));
    const auto card = static_cast<int32_t>(s.Get(BrowserState::kField24));
    if (!reopen) {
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
    if (flags & 32u)
        selectedIndex_ = static_cast<int32_t>(s.Get(BrowserState::kIndex));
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
        if (mode_ == kBrowseByCardMode && dataKind_ >= 0 && dataKind_ <= kBrowseDrumKit && !CardHasItems(card_))
            SetCard(0, true);
    }
    if (redraw)
        SetRedrawRequest(true);
}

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

void CY5BrowseLayer::SelectIndex(int64_t index) {
    selectedIndex_ = index;
    if (mode_ == kBrowseByCardMode && list_ && index >= 0 && index < list_->GetItemCount()) {
        list_->SetItemSelected(static_cast<int>(index), true);
        ScrollTo(list_->GetLineOfItem(static_cast<int>(index)));
    }
}

void CY5BrowseLayer::SetInstrumentFilter(uint32_t mask, bool redraw) {
    instrumentFilter_ = mask;
    if (redraw)
        SetRedrawRequest(true);
}

void CY5BrowseLayer::SetCharacterFilter(uint32_t mask, bool redraw) {
    characterFilter_ = mask;
    if (redraw)
        SetRedrawRequest(true);
}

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
    if (IsRedrawRequested()) {
        SetRedrawRequest(false);
        needsRedraw_ = true;
    }
}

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

void CY5BrowseLayer::DrawCardPicture(CJelOffscreenContext* context) {
    if (mode_ != kBrowseByCardMode || card_ < 0 || card_ >= kBankCount || !context)
        return;
    const JelPoint detail = layout_.cardPictures[0], picture = layout_.cardPictures[1];
    if (detail.x >= 0)
        DrawBitmapAt(context, kCardDetail, detail.x, detail.y, static_cast<int>(card_), kBankCount);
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
    }
    const bool controlsNew = !controlsDrawn_;
    controlsDrawn_ = true;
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

void CY5BrowseLayer::UpdateInstrumentSwitches() {
    if (mode_ != kBrowseSearchMode)
        return;
    for (int i = 0; i < static_cast<int>(groups_[kGroupInstrument].size()); ++i)
        SetSwitch(GetControl(kGroupInstrument, i), IsInstrumentBitSet(i));
}

void CY5BrowseLayer::UpdateCharacterSwitches() {
    if (mode_ != kBrowseSearchMode)
        return;
    // The combi and program kinds label their character switches by the data kind.
    BitmapId first = -1;
    if (classId_ == 0 || classId_ == 1 || classId_ == 6 || classId_ == 7)
        first = dataKind_ == kBrowseCombi ? kFirstCombiCharacter : kFirstProgramCharacter;
    for (int i = 0; i < static_cast<int>(groups_[kGroupCharacter].size()); ++i) {
        CJelControl* control = GetControl(kGroupCharacter, i);
        if (control && first >= 0)
            control->SetBitmap(Bitmap(first + i), true);
        SetSwitch(control, IsCharacterBitSet(i));
    }
}

void CY5BrowseLayer::UpdateModeSwitches() {
    SetSwitch(GetControl(kGroupSwitch, kCombiTab), dataKind_ == kBrowseCombi);
    SetSwitch(GetControl(kGroupSwitch, kProgramTab), dataKind_ == kBrowseProgram);
    SetSwitch(GetControl(kGroupSwitch, kSearchSwitch), mode_ == kBrowseSearchMode);
    // A browser that never chose a sub-mode (-1) shows the cards.
    SetSwitch(GetControl(kGroupSwitch, kCardSwitch), mode_ == kBrowseByCardMode && subMode_ != kBrowseDisks);
    SetSwitch(GetControl(kGroupSwitch, kDiskSwitch), mode_ == kBrowseByCardMode && subMode_ == kBrowseDisks);
}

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

void CY5BrowseLayer::UpdateWriteBankSwitches() {
    for (int i = 0; i < static_cast<int>(groups_[kGroupWriteBank].size()); ++i)
        SetSwitch(GetControl(kGroupWriteBank, i), selectedBank_ == 22 + i);
}

// A card switch takes another label only where a sub-mode shows another card picture on it.
void CY5BrowseLayer::RelabelCardSwitch(int index, BitmapId label) {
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
        if (entry.card < 0 || (GetCardFlags(entry.card) & 2u)) {
            control->Hide(false);
            continue;
        }
        control->Show(false);
        RelabelCardSwitch(i, entry.label);
        if (!(GetCardFlags(entry.card) & 4u))
            SetEnabled(control, ItemCount(entry.card) > 0);
    }
}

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
    UpdateApplyButtons();
}

void CY5BrowseLayer::UpdateApplyButtons() {
    const bool selected = GetSelectedItemIndex() >= 0;
    SetEnabled(GetControl(kGroupButton, kApplyButton), selected);
    SetEnabled(GetControl(kGroupButton, kOkButton), selected);
}

void CY5BrowseLayer::UpdateCategoryEnabling() {
    const bool shift = (modifiers_ & kShift) != 0;
    for (int i = 0; i < static_cast<int>(groups_[kGroupInstrument].size()); ++i) {
        if (writeFlag_ && shift)
            continue; // a write browser keeps its instrument switches as they are
        SetEnabled(GetControl(kGroupInstrument, i), !shift || (foundInstrument_ >> i & 1u));
    }
    for (int i = 0; i < static_cast<int>(groups_[kGroupCharacter].size()); ++i) {
        bool enabled = true;
        if (shift && writeFlag_) {
            const int partner = GetPartnerCharacterBit(i);
            enabled = partner < 0 || !(characterFilter_ >> partner & 1u);
        } else if (shift) {
            enabled = (foundCharacter_ >> i & 1u) != 0;
        }
        SetEnabled(GetControl(kGroupCharacter, i), enabled);
    }
}

// --- The list ---

void CY5BrowseLayer::ClearList() {
    if (list_) {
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

void CY5BrowseLayer::AppendListItem(int32_t bank, int32_t index) {
    if (!list_)
        return;
    char name[32] = {};
    ItemName(bank, index, name);
    records_.push_back(BrowserListItem{static_cast<int32_t>(dataKind_), bank, index, 0});
    CJelCtrlListItem* item = list_->InsertItem(list_->GetItemCount());
    if (!item)
        return;
    item->SetText(name);
    item->userData = &records_.back();
}

void CY5BrowseLayer::ScrollTo(int line) {
    if (!list_ || !scrollBar_)
        return;
    line = std::clamp(line, 0, std::max(scrollBar_->GetMax(), 0));
    list_->SetTopLine(line);
    scrollBar_->SetValue(list_->GetTopLine(), true);
}

void CY5BrowseLayer::SearchFill() {
    foundInstrument_ = 0;
    foundCharacter_ = 0;
    for (const int32_t bank : kBrowseOrder) {
        if (GetCardFlags(bank) & 2u)
            continue;
        for (int32_t index = 0; index < ItemCount(bank); ++index) {
            if (!Matches(bank, index))
                continue;
            AppendListItem(bank, index);
            switch (dataKind_) {
            case kBrowseCombi:
                foundInstrument_ |= host_->GetCombiInstCategory(bank, index);
                foundCharacter_ |= host_->GetCombiCharCategory(bank, index);
                break;
            case kBrowseProgram:
                foundInstrument_ |= host_->GetProgramInstCategory(bank, index);
                foundCharacter_ |= host_->GetProgramCharCategory(bank, index);
                break;
            case kBrowseMultisound:
                foundInstrument_ |= host_->GetMultisoundCategory(bank, index);
                break;
            case kBrowseDrumSound:
                foundInstrument_ |= host_->GetDrumSoundCategory(bank, index);
                break;
            default:
                foundInstrument_ |= host_->GetDrumKitCategory(bank, index);
                break;
            }
        }
    }
    UpdateCategoryEnabling();
}

void CY5BrowseLayer::RebuildBrowserList() {
    if (!list_ || !host_)
        return;
    ClearList();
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
    if (scrollBar_) {
        const int perLine = std::max(layout_.itemsPerLine, 1);
        const int lines = (list_->GetItemCount() + perLine - 1) / perLine;
        scrollBar_->SetMax(std::max(0, lines - layout_.visibleLines));
    }
    int row = -1;
    if (browse) {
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
        ScrollTo(0);
    }
}

// --- Events ---

// The modifiers the mouse saw last; a change of Shift changes which categories can be chosen.
void CY5BrowseLayer::RefreshModifiers() {
    CJelMouse* mouse = CJelMouse::Get();
    if (!mouse)
        return;
    const auto modifiers = static_cast<uint32_t>(mouse->state.modifiers);
    if (modifiers == modifiers_)
        return;
    const bool shiftChanged = ((modifiers ^ modifiers_) & kShift) != 0;
    modifiers_ = modifiers;
    if (shiftChanged)
        UpdateCategoryEnabling();
}

void CY5BrowseLayer::OnIdle(uint32_t elapsedMs) {
    RefreshModifiers();
    for (auto& group : groups_)
        for (auto& control : group)
            if (control)
                control->Idle(elapsedMs);
    if (list_)
        list_->Idle(elapsedMs);
    if (scrollBar_)
        scrollBar_->Idle(elapsedMs);
}

bool CY5BrowseLayer::OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) {
    CY5LayerBase::OnLButtonDown(mouse, x, y, modifiers);
    return true;
}

bool CY5BrowseLayer::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    CY5LayerBase::OnMouseMove(mouse, x, y, modifiers);
    return true;
}

void CY5BrowseLayer::OnValueChanged(CJelControl* control, int value) {
    if (!control)
        return;
    RefreshModifiers(); // a Shift+click counts even before the next idle pass
    const ControlTag tag = control->GetTag();
    const bool press = value < 0; // a switch reports its press with bit 31 set
    if (tag.kind == kScrollBarKind) {
        if (list_ && scrollBar_) {
            list_->SetTopLine(value);
            scrollBar_->SetValue(value, true);
        }
        return;
    }
    if (tag.kind == kGroupKinds[kGroupButton]) {
        OnButton(tag.index);
        return;
    }
    if (!press)
        return;
    if (tag.kind == kGroupKinds[kGroupSwitch])
        OnSwitch(tag.index);
    else if (tag.kind == kGroupKinds[kGroupInstrument])
        OnInstrumentSwitch(tag.index);
    else if (tag.kind == kGroupKinds[kGroupCharacter])
        OnCharacterSwitch(tag.index);
    else if (tag.kind == kGroupKinds[kGroupCard])
        OnCardSwitch(tag.index);
    else if (tag.kind == kGroupKinds[kGroupWriteBank])
        SetTargetBank(22 + tag.index, true);
}

bool CY5BrowseLayer::OnListNotify(CJelControl* control, int code, intptr_t a, intptr_t b) {
    if (!list_ || control != list_.get())
        return false;
    auto* item = reinterpret_cast<CJelCtrlListItem*>(b);
    switch (code) {
    case kListRequestSelect:
        if (!item)
            return true;
        if (a == 0) {
            item->SetSelected(false);
            list_->SetDirty(true);
        } else if (list_->GetFirstSelectedItem() != item) {
            item->SetSelected(true);
            list_->SetDirty(true);
            if (item->userData) {
                const auto& record = *static_cast<const BrowserListItem*>(item->userData);
                selectedBank_ = record.bank;
                selectedIndex_ = record.index;
                Audition(record);
            }
        }
        return true;
    case kListSelectionDone:
        UpdateInfoFields(true);
        UpdateSoloButton(true);
        return true;
    case kListItemActivated:
        OnOkButton();
        return true;
    case kListScrollIntoView:
        if (scrollBar_ && a >= scrollBar_->GetMin() && a <= scrollBar_->GetMax()) {
            list_->SetTopLine(static_cast<int>(a));
            scrollBar_->SetValue(static_cast<int>(a), true);
        }
        return true;
    default:
        return false;
    }
}

void CY5BrowseLayer::Audition(const BrowserListItem& item) {
    if (!host_)
        return;
    const int32_t t = CurrentTimbre();
    switch (dataKind_) {
    case kBrowseCombi:
        if (classId_ != 6)
            host_->AuditionCombi(item.bank, item.index);
        break;
    case kBrowseProgram:
        if (classId_ != 7)
            host_->AuditionProgram(t, item.bank, item.index);
        break;
    case kBrowseMultisound:
        host_->AuditionMultisound(t, item.bank, item.index);
        break;
    case kBrowseDrumSound:
        host_->AuditionDrumSound(t, item.bank, item.index);
        break;
    case kBrowseDrumKit:
        if (classId_ != 8)
            host_->AuditionDrumKit(t, item.bank, item.index);
        break;
    default:
        break;
    }
}

void CY5BrowseLayer::UndoAudition() {
    switch (dataKind_) {
    case kBrowseCombi:
        host_->RevertCombiAudition();
        break;
    case kBrowseProgram:
        host_->RevertProgramAudition(CurrentTimbre());
        break;
    case kBrowseMultisound:
        host_->RevertMultisoundAudition();
        break;
    case kBrowseDrumSound:
        host_->RevertDrumSoundAudition();
        break;
    case kBrowseDrumKit:
        host_->RevertDrumKitAudition();
        break;
    default:
        break;
    }
}

void CY5BrowseLayer::OnSwitch(int index) {
    switch (index) {
    case kCombiTab:
        OnCombiTab();
        break;
    case kProgramTab:
        OnProgramTab();
        break;
    case kSearchSwitch:
        SearchFromSelection();
        break;
    case kCardSwitch:
        OnBrowseSwitch(kBrowseCards);
        break;
    case kDiskSwitch:
        OnBrowseSwitch(kBrowseDisks);
        break;
    case kClearInstrument:
        SetInstrumentFilter(0, true);
        break;
    case kClearCharacter:
        SetCharacterFilter(0, true);
        break;
    default:
        break;
    }
}

// Without Shift a click selects one category (one per group for the characters); with Shift it
// adds or removes the category.
void CY5BrowseLayer::OnInstrumentSwitch(int i) {
    if (!IsInstrumentBitUsable(i))
        return;
    const uint32_t bit = 1u << i, f = instrumentFilter_;
    const bool shift = (modifiers_ & kShift) != 0;
    uint32_t next;
    if (f & bit)
        next = shift ? f & ~bit : (f == bit ? 0 : bit);
    else
        next = shift ? f | bit : bit;
    SetInstrumentFilter(next, true);
}

void CY5BrowseLayer::OnCharacterSwitch(int i) {
    if (i < 0 || i >= layout_.counts[kGroupCharacter])
        return;
    const uint32_t bit = 1u << i, group = kCharacterGroups[static_cast<size_t>(i / 2)], f = characterFilter_;
    const bool shift = (modifiers_ & kShift) != 0;
    uint32_t next;
    if (shift)
        next = f & bit ? f & ~bit : f | bit;
    else if ((f & bit) && (f & group) == bit)
        next = f & ~group; // the only selected bit of its group: the group empties
    else
        next = (f & ~group) | bit;
    SetCharacterFilter(next, true);
    if (writeFlag_)
        UpdateCategoryEnabling();
}

void CY5BrowseLayer::SearchFromSelection() {
    if (mode_ != kBrowseByCardMode || !host_)
        return;
    const int64_t bank = GetSelectedBank(), index = GetSelectedItemIndex();
    if (bank >= 0 && index >= 0 && IsValidIndex(index)) {
        const auto b = static_cast<int32_t>(bank), i = static_cast<int32_t>(index);
        switch (dataKind_) {
        case kBrowseCombi:
            SetInstrumentFilter(host_->GetCombiInstCategory(b, i), false);
            SetCharacterFilter(host_->GetCombiCharCategory(b, i), false);
            break;
        case kBrowseProgram:
            SetInstrumentFilter(host_->GetProgramInstCategory(b, i), false);
            SetCharacterFilter(host_->GetProgramCharCategory(b, i), false);
            break;
        case kBrowseMultisound:
            SetInstrumentFilter(host_->GetMultisoundCategory(b, i), false);
            break;
        case kBrowseDrumSound:
            SetInstrumentFilter(host_->GetDrumSoundCategory(b, i), false);
            break;
        default:
            SetInstrumentFilter(host_->GetDrumKitCategory(b, i), false);
            break;
        }
    }
    SetBrowseMode(kBrowseSearchMode, true);
}

void CY5BrowseLayer::OnBrowseSwitch(int64_t subMode) {
    if (mode_ == kBrowseByCardMode && subMode_ == subMode)
        return;
    int64_t target = GetCardOfSwitch(subMode, 0).card;
    const int64_t bank = GetSelectedBank();
    if (bank >= 0 && IsValidIndex(GetSelectedItemIndex()))
        for (int i = 0; i < layout_.counts[kGroupCard]; ++i)
            if (GetCardOfSwitch(subMode, i).card == bank)
                target = bank;
    if (mode_ != kBrowseByCardMode)
        SetBrowseMode(kBrowseByCardMode, false);
    subMode_ = subMode;
    SetCard(target, true);
}

void CY5BrowseLayer::OnCardSwitch(int i) {
    const int64_t card = GetCardOfSwitch(subMode_, i).card;
    if (card < 0 || card >= kBankCount || !CardHasItems(card))
        return;
    SetCard(card, true);
}

void CY5BrowseLayer::OnButton(int index) {
    switch (index) {
    case kSoloButton:
        OnSoloButton();
        break;
    case kCancelButton:
    case kCloseButton:
        OnCancelButton();
        break;
    case kApplyButton:
        OnApplyButton();
        break;
    case kOkButton:
        OnOkButton();
        break;
    default:
        break;
    }
}

void CY5BrowseLayer::OnSoloButton() {
    if (!HasAuditionSolo() || !host_ || dataKind_ < kBrowseProgram || dataKind_ > kBrowseDrumKit)
        return;
    switch (dataKind_) {
    case kBrowseProgram:
        host_->SetProgramAuditionSolo(host_->GetProgramAuditionSolo() ? 0 : 1, 1);
        break;
    case kBrowseMultisound:
        host_->SetMultisoundAuditionSolo(host_->GetMultisoundAuditionSolo() ? 0 : 1);
        if (GetSelectedItemIndex() >= 0)
            host_->AuditionMultisound(CurrentTimbre(), static_cast<int32_t>(selectedBank_),
                                      static_cast<int32_t>(selectedIndex_));
        break;
    case kBrowseDrumSound:
        host_->SetDrumSoundAuditionSolo(host_->GetDrumSoundAuditionSolo() ? 0 : 1);
        break;
    default:
        host_->SetDrumKitAuditionSolo(host_->GetDrumKitAuditionSolo() ? 0 : 1);
        break;
    }
    UpdateSoloButton(true);
}

void CY5BrowseLayer::OnCancelButton() {
    if (!host_)
        return;
    UndoAudition();
    host_->EndBrowsing();
}

void CY5BrowseLayer::OnApplyButton() {
    const int64_t bank64 = GetSelectedBank(), index64 = GetSelectedItemIndex();
    if (!host_ || bank64 < 0 || index64 < 0)
        return;
    const auto bank = static_cast<int32_t>(bank64), index = static_cast<int32_t>(index64);
    const int32_t t = CurrentTimbre();
    switch (dataKind_) {
    case kBrowseCombi:
        if (writeFlag_) {
            host_->WriteCombi(bank, index);
            host_->SetCombiInstCategory(bank, index, static_cast<uint16_t>(instrumentFilter_));
            host_->SetCombiCharCategory(bank, index, static_cast<uint16_t>(characterFilter_));
        } else {
            host_->LoadCombi(bank, index);
        }
        break;
    case kBrowseProgram:
        if (writeFlag_) {
            host_->WriteTimbreProgram(t, bank, index);
            host_->SetProgramInstCategory(bank, index, static_cast<uint16_t>(instrumentFilter_));
            host_->SetProgramCharCategory(bank, index, static_cast<uint16_t>(characterFilter_));
        } else {
            host_->LoadProgramToTimbre(t, bank, index, 0);
            host_->AuditionProgram(t, bank, index);
        }
        break;
    case kBrowseMultisound:
        host_->LoadMultisoundToOsc(t, static_cast<int32_t>(oscillator_), bank, index);
        host_->AuditionMultisound(t, bank, index);
        break;
    case kBrowseDrumSound:
        host_->LoadDrumSoundToKey(t, bank, index);
        host_->AuditionDrumSound(t, bank, index);
        break;
    case kBrowseDrumKit:
        if (writeFlag_) {
            host_->WriteTimbreDrumKit(t, bank, index);
            host_->SetDrumKitCategory(bank, index, static_cast<uint16_t>(instrumentFilter_));
        } else {
            host_->LoadDrumKitToTimbre(t, bank, index);
            host_->AuditionDrumKitOnTimbre(t, bank, index);
        }
        break;
    default:
        break;
    }
}

void CY5BrowseLayer::OnOkButton() {
    OnApplyButton();
    if (host_)
        host_->EndBrowsing();
}

// The data tabs of the combi and program browsers.
void CY5BrowseLayer::SwitchDataTab(int64_t kind) {
    if (list_)
        for (int i = 0; i < list_->GetItemCount(); ++i)
            list_->SetItemSelected(i, false);
    selectedIndex_ = -1;
    SetDataKind(kind, true);
    SaveBrowserState();
}
