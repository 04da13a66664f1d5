// The sound browser: one list of library items, either every item of one card (Browse) or the
// items of the whole library that carry the chosen categories (Search). A click auditions the
// item at once while the edit buffer stays as it was; Apply loads it, OK loads it and closes,
// Cancel and Close undo the audition and close. The write browsers list one user bank and store
// the edited item into the chosen slot with the categories of their switches.
//
// Everything that decides is here; a concrete browser gives its layout (a constant table), its
// card table and the few rules in which the kinds differ. The browser holds no sound data of its
// own beyond the items it lists: names, counts and categories are asked of the host each time.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/Y5LayerBase.h"

class CJelControl;
class CJelOffscreenContext;
class CQRVCtrlScrollBar;
class CY5CtrlList;
struct BrowserState;

// BrowserClassId: 0 combi, 1 program, 2 and 3 multisound of oscillator 1 and 2, 4 drum sound,
// 5 drum kit, 6 write combi, 7 write program, 8 write drum kit; -1 none.
enum BrowseDataKind : int64_t { kBrowseCombi = 0, kBrowseProgram, kBrowseMultisound, kBrowseDrumSound, kBrowseDrumKit };
enum BrowseMode : int64_t { kBrowseSearchMode = 0, kBrowseByCardMode = 1 };
enum BrowseSubMode : int64_t { kBrowseCards = 0, kBrowseDisks = 1 };

// What every list item carries. Its first three words are what the list draws from (bank label
// and number); the last is always 0.
struct BrowserListItem {
    int32_t kind;
    int32_t bank;
    int32_t index;
    int64_t value;
};

// A bitmap drawn at a point of the layer; bitmap -1 draws nothing.
struct BrowserBitmapAt {
    BitmapId bitmap;
    int32_t x, y;
};

// One control of a group: its rectangle (0 sizes take the bitmap's) and bitmap; bitmap -1 means
// the control does not exist in this kind of browser.
struct BrowserControlRow {
    int32_t x, y, w, h;
    BitmapId bitmap;
};

// The seven control groups, in creation order, with their kind codes.
enum BrowserGroup : int {
    kGroupSwitch = 0,
    kGroupInstrument,
    kGroupCharacter,
    kGroupCard,
    kGroupWriteBank,
    kGroupButton,
    kGroupInfo,
    kGroupCount
};

// A card switch's card (-1 none) and label bitmap (-1 keeps the bitmap it has) in one sub-mode.
struct BrowserCardButton {
    int32_t card;
    BitmapId label;
};

// The constant layout of one kind of browser, in layer coordinates (bitmap pixels).
struct BrowserLayout {
    JelRect layerRect; // in window coordinates
    JelColor background, highlight, frame;
    BrowserBitmapAt title, searchTitle, infoCard, infoNumber;
    std::array<JelRect, 2> browseFrames;  // an empty rect draws nothing
    std::array<JelPoint, 2> cardPictures; // x -1: none
    JelRect upperFrame, listFrame, separator;
    JelRect list;
    int32_t visibleLines, itemsPerLine; // the list scrolls by lines (columns) of itemsPerLine items
    JelRect scrollBar;
    BitmapId scrollBarBitmap;
    std::array<int32_t, kGroupCount> counts;
    std::array<const BrowserControlRow*, kGroupCount> rows; // counts[g] rows each
};

class CY5BrowseLayer : public CY5LayerBase {
public:
    // Switch indexes of the `swit` group and button indexes of `butt`.
    enum : int {
        kCombiTab = 0,
        kProgramTab,
        kSearchSwitch,
        kCardSwitch,
        kDiskSwitch,
        kClearInstrument,
        kClearCharacter
    };
    enum : int { kSoloButton = 0, kCancelButton, kApplyButton, kOkButton, kCloseButton };
    static constexpr int kBankCount = 37;

    ~CY5BrowseLayer() override;

    void GetLayerRect(JelRect* rect) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnPreIdle() override;
    void OnDraw() override;
    void OnIdle(uint32_t elapsedMs) override;
    void OnValueChanged(CJelControl* control, int value) override;
    bool OnListNotify(CJelControl* control, int code, intptr_t a, intptr_t b) override;
    // The background takes every mouse event, so none reaches the layers below.
    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse*, int, int, int) override { return true; }
    bool OnLButtonUp(CJelMouse*, int, int, int) override { return true; }
    bool OnRButtonDown(CJelMouse*, int, int, int) override { return true; }
    bool OnRButtonUp(CJelMouse*, int, int, int) override { return true; }
    bool OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnMouseWheel(CJelMouse*, int, int, int, int, int) override { return true; }

    // What the layer manager and the card picker call on the open browser.
    void SetBrowseMode(int64_t mode, bool redraw);
    void SetDataKind(int64_t kind, bool redraw);
    void SetBrowseSubMode(int64_t subMode);
    virtual void SetCard(int64_t card, bool force);
    virtual void RestoreBrowserState();
    void SetBrowserClassId(int64_t classId) { classId_ = classId; }

    int64_t GetBrowserClassId() const { return classId_; }
    int64_t GetBrowseMode() const { return mode_; }
    int64_t GetDataKind() const { return dataKind_; }
    int64_t GetBrowseSubMode() const { return subMode_; }
    int64_t GetBrowseCard() const { return card_; }
    int64_t GetSelectedBankField() const { return selectedBank_; }
    int64_t GetSelectedIndexField() const { return selectedIndex_; }
    uint32_t GetInstrumentFilter() const { return instrumentFilter_; }
    uint32_t GetCharacterFilter() const { return characterFilter_; }
    uint32_t GetFoundInstrumentBits() const { return foundInstrument_; }
    uint32_t GetFoundCharacterBits() const { return foundCharacter_; }
    bool IsWriteBrowser() const { return writeFlag_ != 0; }
    const std::array<uint32_t, 4>& GetInstanceId() const { return instanceId_; }

    CJelControl* GetControl(int group, int index) const;
    CY5CtrlList* GetList() const { return list_.get(); }
    CQRVCtrlScrollBar* GetScrollBar() const { return scrollBar_.get(); }
    // Bank and index of the list's first selected item; -1 when none.
    int64_t GetSelectedBank() const;
    int64_t GetSelectedItemIndex() const;

    // Categories (the filters of a search, the categories a write browser stores).
    virtual bool IsInstrumentBitUsable(int i) const { return i >= 0 && i < layout_.counts[kGroupInstrument]; }
    bool IsInstrumentBitSet(int i) const { return IsInstrumentBitUsable(i) && (instrumentFilter_ >> i & 1u); }
    bool IsCharacterBitSet(int i) const {
        return i >= 0 && i < layout_.counts[kGroupCharacter] && (characterFilter_ >> i & 1u);
    }
    void SetInstrumentFilter(uint32_t mask, bool redraw);
    void SetCharacterFilter(uint32_t mask, bool redraw);
    static int GetPartnerCharacterBit(int i) { return i >= 0 && i < 8 ? i ^ 1 : -1; }
    // Whether an item of the data kind carries every bit of the filters.
    bool Matches(int32_t bank, int32_t index) const;

    // The host's operations of the data kind.
    int64_t ItemCount(int64_t bank) const;
    void ItemName(int32_t bank, int32_t index, char* out) const;

protected:
    CY5BrowseLayer(int64_t classId, int64_t dataKind, const BrowserLayout& layout);

    // --- What the kinds fill in ---
    // The flag word of a bank: bit 1 hides its card switch and leaves it out of Search, bit 2 keeps
    // the switch's enabling from following the bank's item count.
    virtual uint32_t GetCardFlags(int64_t /*bank*/) const { return 1; }
    virtual BrowserCardButton GetCardOfSwitch(int64_t subMode, int index) const = 0;
    virtual bool IsValidIndex(int64_t index) const;
    virtual bool HasAuditionSolo() const { return false; }
    virtual void FollowCurrentSound() {}
    virtual void SetTargetBank(int64_t bank, bool force) { SetSelectedBank(bank, force); }
    virtual void OnCombiTab() {}
    virtual void OnProgramTab() {}
    virtual void UpdateApplyButtons();

    // --- Shared steps the kinds call ---
    void SetSelectedBank(int64_t bank, bool force);
    void SelectIndex(int64_t index);
    void SaveBrowserState();
    void UpdateInfoFields(bool redraw);
    void UpdateSoloButton(bool redraw);
    void UpdateCategoryEnabling();
    void SwitchDataTab(int64_t kind);
    int32_t CurrentTimbre() const;

    const BrowserLayout& layout_;
    int64_t classId_;
    int64_t mode_ = kBrowseSearchMode;
    int64_t dataKind_;
    int64_t oscillator_ = -1;
    uint32_t instrumentFilter_ = 0, characterFilter_ = 0;
    uint32_t foundInstrument_ = 0, foundCharacter_ = 0;
    int64_t card_ = -1;
    int64_t selectedBank_ = 0;
    int64_t selectedIndex_ = -1;
    int64_t subMode_ = -1;
    uint32_t modifiers_ = 0;
    uint32_t writeFlag_ = 0;

private:
    void MakeInstanceId();
    void ResetForOpening();
    void DrawBackground(CJelOffscreenContext* context);
    void RefreshModifiers();
    void CreateControls();
    void RestoreControls();
    template <typename Visit> void ForEachControl(Visit visit);
    void DestroyControls();
    void ApplyHostState(const BrowserState& state, bool reopen);
    void DrawCardPicture(CJelOffscreenContext* context);
    void UpdateInstrumentSwitches();
    void UpdateCharacterSwitches();
    void UpdateModeSwitches();
    void UpdateGroupVisibility();
    void UpdateWriteBankSwitches();
    void UpdateCardSwitches();
    void RebuildBrowserList();
    void SearchFill();
    void ClearList();
    void AppendListItem(int32_t bank, int32_t index);
    void ScrollTo(int line);
    bool CardHasItems(int64_t card) const;
    void RelabelCardSwitch(int index, BitmapId label);
    void Audition(const BrowserListItem& item);
    void UndoAudition();

    void OnSwitch(int index);
    void OnInstrumentSwitch(int i);
    void OnCharacterSwitch(int i);
    void OnCardSwitch(int i);
    void OnBrowseSwitch(int64_t subMode);
    void SearchFromSelection();
    void OnButton(int index);
    void OnSoloButton();
    void OnCancelButton();
    void OnApplyButton();
    void OnOkButton();

    std::array<uint32_t, 4> instanceId_{};
    std::array<std::vector<std::unique_ptr<CJelControl>>, kGroupCount> groups_;
    std::vector<BitmapId> cardLabels_; // the label each card switch shows now
    std::unique_ptr<CY5CtrlList> list_;
    std::unique_ptr<CQRVCtrlScrollBar> scrollBar_;
    std::unique_ptr<CJelOffscreenContext> background_;
    std::deque<BrowserListItem> records_; // one per list item, at a stable address
    static constexpr std::array<int64_t, 3> kNothingDrawn = {-2, -2, -2};
    std::optional<std::array<int64_t, 9>> madeState_; // the fields as made, taken at the first opening
    std::vector<bool> keptDirty_;                     // per control, in ForEachControl's order, at the last closing
    bool controlsDrawn_ = false;                      // false while the controls of this opening have not drawn yet
    std::array<int64_t, 3> drawnBackground_ = kNothingDrawn; // mode, sub-mode and card last drawn
    const CJelOffscreenContext* drawnInto_ = nullptr;        // the layer offscreen that shows it
};
