/*
 * Defines the window layouts of the browser kinds as compile-time tables and the behaviour in
 * which the kinds differ from CY5BrowseLayer. Each constructor hands the base a class id, a data
 * kind and a layout, whose row pointers lead to the static tables here. The write layouts are
 * copies of a normal one with some entries replaced. The base then works through virtual methods:
 * GetCardOfSwitch turns a card switch into a bank and a label, and UpdateApplyButtons decides when
 * a choice can be confirmed. Switch counts, label ids and these mappings must agree, so change
 * them together.
 */
#include "editor/layers/Y5BrowserKinds.h"

#include <array>

#include "editor/kit/Y5CtrlList.h"
#include "editor/layers/Y5BrowseShared.h"

namespace {

constexpr BitmapId Id(const char* name) {
    return BitmapIdOf(name);
}

// Rows of n controls at x0 + column * step, rows `rowStep` apart, with the bitmaps first, first + 1...
template <int N>
constexpr std::array<BrowserControlRow, N> Grid(int x0, int y0, int w, int h, int perRow, int step, int rowStep,
                                                BitmapId first) {
    // Fills row by row from the left. With the numbers of kInstruments, control 9 falls in column
    // 1 of row 1: x = 720 + 228 = 948, y = 252 + 56 = 308, bitmap first + 9. The bitmap ids of a
    // grid must therefore be consecutive.
    std::array<BrowserControlRow, N> rows{};
    for (int i = 0; i < N; ++i)
        rows[i] = BrowserControlRow{x0 + (i % perRow) * step, y0 + (i / perRow) * rowStep, w, h, first + i};
    return rows;
}

// The position in the table is the switch's identity: the two data tabs, Search, cards, disks,
// then the clear switches of the instruments and characters, which share one bitmap. WriteSwitches
// relies on this order.
constexpr std::array<BrowserControlRow, 7> kSwitches = {{
    {48, 104, 240, 64, Id("BrowserSwitchCBData")},
    {296, 104, 240, 64, Id("BrowserSwitchPGData")},
    {44, 420, 148, 52, Id("BrowserSwitchCBBrowseSearch")},
    {196, 420, 148, 52, Id("BrowserSwitchCBBrowseCard")},
    {348, 420, 148, 52, Id("BrowserSwitchCBBrowseFD")},
    {548, 252, 160, 48, Id("BrowserSwitchCBInstAllClear")},
    {548, 376, 160, 48, Id("BrowserSwitchCBInstAllClear")},
}};
constexpr auto kInstruments = Grid<16>(720, 252, 224, 44, 8, 228, 56, Id("BrowserSwitchCBInst_01"));
// These are the combi labels; UpdateCharacterSwitches puts the program labels on the same switches
// when programs are listed.
constexpr auto kCharacters = Grid<16>(720, 376, 224, 44, 8, 228, 56, Id("BrowserSwitchCBChar_01"));
// One row on the highlighted frame; switches 22 and 23 carry no card and leave a gap before the
// user banks.
constexpr auto kCards = [] {
    // The last switch starts at 540 + 27 * 47 = 1809 and ends at 1853, just inside the frame's
    // right edge of 1860. A larger step or another switch would cross it.
    auto rows = Grid<28>(540, 188, 44, 44, 28, 47, 0, Id("BrowserSwitchCBCard_01"));
    // Switches 22 and 23 only get a valid placeholder bitmap. Switch 24 takes the label Card_23,
    // since the gap uses up two switches but no labels; GetCardOfSwitch applies the same shift of
    // two.
    for (int i = 22; i < 28; ++i)
        rows[i].bitmap = i < 24 ? Id("BrowserSwitchCBCard_01") : Id("BrowserSwitchCBCard_23") + (i - 24);
    return rows;
}();
// Solo, Cancel, Apply, OK and Close, in this order in each button table, because kApplyButton and
// kOkButton index them all.
constexpr std::array<BrowserControlRow, 5> kButtons = {{
    {40, 1244, 200, 56, Id("BrowserButtonCBSolo")},
    {1692, 1244, 200, 56, Id("BrowserButtonCBCancel")},
    {1908, 1244, 200, 56, Id("BrowserButtonCBApply")},
    {2124, 1244, 200, 56, Id("BrowserButtonCBOk")},
    {2340, 1244, 200, 56, Id("BrowserButtonCBClose")},
}};
// Bank label, number and name; the bitmap is the font the fields are made with.
constexpr std::array<BrowserControlRow, 3> kInfoFields = {{
    {220, 244, 96, 44, Id("TextW6H9")},
    {396, 244, 80, 44, Id("TextW6H9")},
    {116, 356, 380, 44, Id("TextW6H9")},
}};

// The counts and the row pointers near the end run in the order of the control groups: switches,
// instruments, characters, cards, write banks, buttons, info fields. A count must not exceed its
// table, and a null table needs a count of 0, as for the write banks here. The pointers are kept
// as they are, so the tables must have static storage.
constexpr BrowserLayout kCombiLayout = {
    {564, 344, 3148, 1652},
    0xFF000000,
    0xFFAACCEB,
    0xFF065E9F,
    {Id("BrowserBitmapCBTitle"), 48, 32},
    {Id("BrowserBitmapCBSearchTitle"), 536, 176},
    {Id("BrowserBitmapCBInfoCard"), 112, 248},
    {Id("BrowserBitmapCBInfoNo"), 336, 248},
    {{{536, 176, 1860, 244}, {1860, 176, 2556, 488}}},
    {{{1960, 264}, {2280, 192}}},
    {32, 176, 516, 488},
    {32, 512, 2552, 1232},
    {44, 1172, 2540, 1176},
    {104, 544, 104 + 2384, 544 + 600},
    5,
    10,
    {40, 1180, 40 + 2504, 1180 + 44},
    Id("BrowserScrollBarArrowCB"),
    {7, 16, 16, 28, 0, 5, 3},
    {kSwitches.data(), kInstruments.data(), kCharacters.data(), kCards.data(), nullptr, kButtons.data(),
     kInfoFields.data()},
};

// The write browsers: their own colours, titles and buttons, the user-bank switches above the
// frames, and no Browse mode, clear switches, Solo or Apply.
template <int Tab> constexpr std::array<BrowserControlRow, 7> WriteSwitches(BitmapId data) {
    std::array<BrowserControlRow, 7> rows{};
    // Value initialization leaves the bitmap at 0, which Bitmap() accepts as an id; -1 is what
    // marks a position as having none.
    for (auto& row : rows)
        row.bitmap = -1;
    // The tab keeps the place and index it has in the normal browser, so only its bitmap changes;
    // the other data tab stays blank.
    rows[Tab] = kSwitches[Tab];
    rows[Tab].bitmap = data;
    rows[2] = {44, 420, 148, 52, Id("BrowserSwitchWCBBrowseSearch")};
    return rows;
}
constexpr auto kWriteCombiSwitches = WriteSwitches<0>(Id("BrowserSwitchWCBData"));
constexpr auto kWriteProgramSwitches = WriteSwitches<1>(Id("BrowserSwitchWPGData"));
constexpr auto kWriteBanks = Grid<4>(600, 112, 120, 48, 4, 128, 0, Id("BrowserSwitchWCBUser_01"));
// Solo and Apply are blank rows rather than left out, so that OK and Close keep their indexes.
constexpr std::array<BrowserControlRow, 5> kWriteButtons = {{
    {0, 0, 0, 0, -1},
    {1692, 1244, 200, 56, Id("BrowserButtonWCBCancel")},
    {0, 0, 0, 0, -1},
    {2124, 1244, 200, 56, Id("BrowserButtonWCBOk")},
    {2340, 1244, 200, 56, Id("BrowserButtonWCBClose")},
}};

// Starts from the combi layout, so a change of its geometry, instruments or characters reaches the
// write browsers too. The base has no write banks, so the count and the row pointer of that group
// must both be set.
constexpr BrowserLayout WriteLayout(BitmapId title, const BrowserControlRow* switches) {
    BrowserLayout layout = kCombiLayout;
    layout.highlight = 0xFFF9CDB5;
    layout.frame = 0xFFE76343;
    layout.title = {title, 48, 32};
    layout.searchTitle = {Id("BrowserBitmapWCBSearchTitle"), 536, 176};
    layout.infoCard = {Id("BrowserBitmapWCBInfoCard"), 112, 248};
    layout.infoNumber = {Id("BrowserBitmapWCBInfoNo"), 336, 248};
    layout.scrollBarBitmap = Id("BrowserScrollBarArrowWCB");
    layout.counts[kGroupWriteBank] = 4;
    layout.rows[kGroupSwitch] = switches;
    layout.rows[kGroupWriteBank] = kWriteBanks.data();
    layout.rows[kGroupButton] = kWriteButtons.data();
    return layout;
}
constexpr BrowserLayout kWriteCombiLayout = WriteLayout(Id("BrowserBitmapWCBTitle"), kWriteCombiSwitches.data());
constexpr BrowserLayout kWriteProgramLayout = WriteLayout(Id("BrowserBitmapWPGTitle"), kWriteProgramSwitches.data());

// --- The sound browsers: the left part of the window ---

constexpr std::array<BrowserControlRow, 7> kSoundSwitches = {{
    {0, 0, 0, 0, -1},
    {0, 0, 0, 0, -1},
    {560, 36, 148, 52, Id("BrowserSwitchCBBrowseSearch")},
    {712, 36, 148, 52, Id("BrowserSwitchCBBrowseCard")},
    {864, 36, 148, 52, Id("BrowserSwitchCBBrowseFD")},
    {888, 180, 160, 48, Id("BrowserSwitchCBInstAllClear")},
    {0, 0, 0, 0, -1},
}};
// Drum kits have no data tabs, so Search at position 2 is the only switch left.
constexpr auto kWriteDrumKitSwitches = [] {
    std::array<BrowserControlRow, 7> rows{};
    for (auto& row : rows)
        row.bitmap = -1;
    rows[2] = {560, 36, 148, 52, Id("BrowserSwitchWCBBrowseSearch")};
    return rows;
}();
// Four rows of three under the search title.
constexpr auto SoundInstruments(BitmapId first) {
    // Four to a row makes three rows: switch 5 lands at x = 72 + 248 = 320, y = 248 + 60 = 308.
    return Grid<12>(72, 248, 224, 44, 4, 248, 60, first);
}
constexpr auto kMultisoundInstruments = SoundInstruments(Id("BrowserSwitchMSInst_01"));
constexpr auto kDrumSoundInstruments = SoundInstruments(Id("BrowserSwitchDSInst_01"));
// Two kit categories; the other ten switches show an unused plate.
constexpr auto kDrumKitInstruments = [] {
    // The grid first numbers twelve bitmaps in a row, then the loop overwrites all but the first
    // two. The plates stay in the table, but IsInstrumentBitUsable accepts only switches 0 and 1,
    // so a click on another changes no filter.
    auto rows = SoundInstruments(Id("BrowserSwitchDKInst_01"));
    for (int i = 2; i < 12; ++i) {
        rows[i].w = 140;
        rows[i].bitmap = Id("BrowserSwitchDKInst_NoUse");
    }
    return rows;
}();
// Two rows of twelve on and under the highlighted frame; drum kits put U01 and U02 last.
constexpr auto kSoundCards = [] {
    // Switch 12 opens the second row at x = 70, y = 184 + 56 = 240. The two replaced labels are
    // reached only by the drum-kit layouts, as multisounds use the first 18 rows and drum sounds
    // the first 22.
    auto rows = Grid<24>(70, 184, 80, 44, 12, 82, 56, Id("BrowserSwitchMSCard_01"));
    rows[22].bitmap = Id("BrowserSwitchDKCard_23");
    rows[23].bitmap = Id("BrowserSwitchDKCard_24");
    return rows;
}();
constexpr auto kWriteDrumKitBanks = Grid<2>(720, 36, 120, 48, 2, 128, 0, Id("BrowserSwitchWCBUser_01"));
constexpr std::array<BrowserControlRow, 5> kSoundButtons = {{
    {44, 1244, 200, 56, Id("BrowserButtonCBSolo")},
    {248, 1244, 200, 56, Id("BrowserButtonCBCancel")},
    {452, 1244, 200, 56, Id("BrowserButtonCBApply")},
    {656, 1244, 200, 56, Id("BrowserButtonCBOk")},
    {860, 1244, 200, 56, Id("BrowserButtonCBClose")},
}};
constexpr std::array<BrowserControlRow, 5> kWriteDrumKitButtons = {{
    {0, 0, 0, 0, -1},
    {248, 1244, 200, 56, Id("BrowserButtonWCBCancel")},
    {0, 0, 0, 0, -1},
    {656, 1244, 200, 56, Id("BrowserButtonWCBOk")},
    {860, 1244, 200, 56, Id("BrowserButtonWCBClose")},
}};
constexpr std::array<BrowserControlRow, 3> kSoundInfoFields = {{
    {200, 452, 96, 44, Id("TextW6H9")},
    {368, 452, 80, 44, Id("TextW6H9")},
    {480, 452, 560, 44, Id("TextW6H9")},
}};

// The sound browsers differ only in title, instrument labels and number of card switches, so these
// are the parameters. The card count cuts the shared kSoundCards table short and may not exceed
// its 24 rows. The character group is empty, with count 0 and a null table.
constexpr BrowserLayout SoundLayout(BitmapId title, const BrowserControlRow* instruments, int cards) {
    return BrowserLayout{
        {84, 344, 1200, 1652},
        0xFF000000,
        0xFFAACCEB,
        0xFF065E9F,
        {title, 60, 28},
        {Id("BrowserBitmapMSSearchTitle"), 60, 176},
        {Id("BrowserBitmapCBInfoCard"), 92, 460},
        {Id("BrowserBitmapCBInfoNo"), 308, 460},
        {{{60, 176, 1060, 244}, {0, 0, 0, 0}}},
        {{{-1, -1}, {-1, -1}}},
        {60, 440, 1060, 500},
        {60, 516, 1060, 1232},
        {72, 1172, 1048, 1176},
        {88, 548, 88 + 944, 548 + 600},
        2,
        10,
        {68, 1180, 68 + 984, 1180 + 44},
        Id("BrowserScrollBarArrowCB"),
        {7, 12, 0, cards, 0, 5, 3},
        {kSoundSwitches.data(), instruments, nullptr, kSoundCards.data(), nullptr, kSoundButtons.data(),
         kSoundInfoFields.data()},
    };
}
// The card counts of these layouts, 18, 22 and 24, match the ranges that each kind's
// GetCardOfSwitch accepts; raise both together.
constexpr BrowserLayout kMultisoundOsc1Layout =
    SoundLayout(Id("BrowserBitmapMSTitleOsc1"), kMultisoundInstruments.data(), 18);
constexpr BrowserLayout kMultisoundOsc2Layout =
    SoundLayout(Id("BrowserBitmapMSTitleOsc2"), kMultisoundInstruments.data(), 18);
constexpr BrowserLayout kDrumSoundLayout = SoundLayout(Id("BrowserBitmapDSTitle"), kDrumSoundInstruments.data(), 22);
constexpr BrowserLayout kDrumKitLayout = SoundLayout(Id("BrowserBitmapDKTitle"), kDrumKitInstruments.data(), 24);
constexpr BrowserLayout kWriteDrumKitLayout = [] {
    BrowserLayout layout = SoundLayout(Id("BrowserBitmapWDKTitle"), kDrumKitInstruments.data(), 24);
    layout.highlight = 0xFFF9CDB5;
    layout.frame = 0xFFE76343;
    // Only the bitmaps are replaced here, so the positions remain those of SoundLayout.
    layout.searchTitle.bitmap = Id("BrowserBitmapWDKSearchTitle");
    layout.infoCard.bitmap = Id("BrowserBitmapWCBInfoCard");
    layout.infoNumber.bitmap = Id("BrowserBitmapWCBInfoNo");
    layout.scrollBarBitmap = Id("BrowserScrollBarArrowWCB");
    layout.counts[kGroupWriteBank] = 2;
    layout.rows[kGroupSwitch] = kWriteDrumKitSwitches.data();
    layout.rows[kGroupWriteBank] = kWriteDrumKitBanks.data();
    layout.rows[kGroupButton] = kWriteDrumKitButtons.data();
    return layout;
}();

// The disks R01..R11 on the first eleven switches, with the labels of those switches.
BrowserCardButton DiskOfSwitch(int index, BitmapId first) {
    // Disk banks follow the user banks: switch 0 gives bank 26 and switch 10 gives bank 36, the
    // last one. Any other switch has no disk, which the pair of -1 reports.
    return index >= 0 && index <= 10 ? BrowserCardButton{26 + index, first + index} : BrowserCardButton{-1, -1};
}

} // namespace

// The program browser comes through here too, with class id 1, so both browsers share one layout
// and can switch tabs.
CY5LayerBrowserCombi::CY5LayerBrowserCombi(int64_t classId, int64_t dataKind)
    : CY5BrowseLayer(classId, dataKind, kCombiLayout) {}

CY5LayerBrowserCombi::CY5LayerBrowserCombi(int64_t classId, int64_t dataKind, const BrowserLayout& layout)
    : CY5BrowseLayer(classId, dataKind, layout) {}

// A write browser starts on U01, in Search mode, where it lists that bank whole.
CY5LayerBrowserWriteCombi::CY5LayerBrowserWriteCombi(int64_t classId, int64_t dataKind)
    : CY5LayerBrowserCombi(classId, dataKind, classId == 7 ? kWriteProgramLayout : kWriteCombiLayout) {
    mode_ = kBrowseSearchMode;
    // Bank 22 is U01: cards Y01..Y21 and N01 take 0..21, the user banks 22..25, and the disks
    // start at 26.
    SetTargetBank(22, true);
    writeFlag_ = 1;
}

// There is no Apply button in a write browser, so only OK is updated. A negative index means that
// no slot is chosen.
void CY5LayerBrowserWriteCombi::UpdateApplyButtons() {
    y5::browse::SetEnabled(GetControl(kGroupButton, kOkButton), GetSelectedItemIndex() >= 0);
}

// The program is taken from the current timbre, so this must run again when the timbre changes, as
// OnCurrentTimbreChanged does. Without a host OK stays disabled.
void CY5LayerBrowserWriteProg::UpdateApplyButtons() {
    y5::browse::SetEnabled(GetControl(kGroupButton, kOkButton),
                           GetSelectedItemIndex() >= 0 && host_ && host_->IsTimbreActive(CurrentTimbre()));
}

// Cards: Y01..Y21 and N01 on switches 0..21, U01..U04 on 24..27; disks: R01..R11 on 0..10, with
// the labels of the first eleven switches.
BrowserCardButton CY5LayerBrowserCombi::GetCardOfSwitch(int64_t subMode, int index) const {
    const BitmapId first = Id("BrowserSwitchCBCard_01");
    if (subMode == kBrowseDisks)
        return DiskOfSwitch(index, first);
    if (index <= 21)
        return {index, first + index};
    // Steps back over the two switches of the gap: switch 24 gives bank 22 with the label first +
    // 22, and switch 27 gives bank 25. The labels equal those that kCards starts with.
    if (index >= 24 && index <= 27)
        return {index - 2, first + index - 2};
    return {-1, -1};
}

// Leaves nothing of a program trial behind before combis are listed. Solo goes off first because
// the combi list does not offer that option, then the current timbre's audition is reverted, and
// the tab changes last. Without a host the tab does not change.
void CY5LayerBrowserCombi::OnCombiTab() {
    if (!host_)
        return;
    if (host_->GetProgramAuditionSolo())
        host_->SetProgramAuditionSolo(0, 1);
    host_->RevertProgramAudition(CurrentTimbre());
    SwitchDataTab(kBrowseCombi);
}

// The way back needs no solo step, as combis have no such option; only the combi audition is
// reverted before the tab changes.
void CY5LayerBrowserCombi::OnProgramTab() {
    if (!host_)
        return;
    host_->RevertCombiAudition();
    SwitchDataTab(kBrowseProgram);
}

// --- The sound browsers ---

CY5LayerBrowserMultiSound::CY5LayerBrowserMultiSound(int64_t classId, int64_t dataKind, int64_t oscillator,
                                                     const BrowserLayout& layout)
    : CY5BrowseLayer(classId, dataKind, layout) {
    // 0 or 1 for the multisound browsers; drum sounds and drum kits pass -1, as they belong to
    // neither oscillator.
    oscillator_ = oscillator;
}

CY5LayerBrowserMultiSoundOsc1::CY5LayerBrowserMultiSoundOsc1()
    : CY5LayerBrowserMultiSound(2, kBrowseMultisound, 0, kMultisoundOsc1Layout) {}
CY5LayerBrowserMultiSoundOsc2::CY5LayerBrowserMultiSoundOsc2()
    : CY5LayerBrowserMultiSound(3, kBrowseMultisound, 1, kMultisoundOsc2Layout) {}
CY5LayerBrowserDrumSound::CY5LayerBrowserDrumSound()
    : CY5LayerBrowserMultiSound(4, kBrowseDrumSound, -1, kDrumSoundLayout) {}
// Class id 8 is the write browser and 5 the normal one. The id must be right at construction,
// since it picks the layout here.
CY5LayerBrowserDrumKit::CY5LayerBrowserDrumKit(int64_t classId)
    : CY5LayerBrowserMultiSound(classId, kBrowseDrumKit, -1, classId == 8 ? kWriteDrumKitLayout : kDrumKitLayout) {}

// A write browser starts on U01, in Search mode, where it lists that bank whole.
CY5LayerBrowserWriteDrumKit::CY5LayerBrowserWriteDrumKit() : CY5LayerBrowserDrumKit(8) {
    mode_ = kBrowseSearchMode;
    // U01 again; only 22 and 23 pass IsValidIndex in this browser.
    SetTargetBank(22, true);
    writeFlag_ = 1;
}

// Drum sounds are numbered with three digits in the list as in the info field.
bool CY5LayerBrowserDrumSound::OnCreate() {
    if (!CY5LayerBrowserMultiSound::OnCreate())
        return false;
    // The digits can be set only after the base has run OnCreate, and a missing list is tolerated.
    if (CY5CtrlList* list = GetList())
        list->SetNumberDigits(3);
    return true;
}

// This and the getters below ask the host anew at each call, so they follow a change of timbre
// without any stored copy. Without a host they give -1, which the range check in
// FollowCurrentSound treats as no sound.
int32_t CY5LayerBrowserMultiSoundOsc1::GetCurrentSoundBank() const {
    return host_ ? host_->GetOsc1MultisoundBank(CurrentTimbre()) : -1;
}
int32_t CY5LayerBrowserMultiSoundOsc1::GetCurrentSoundIndex() const {
    return host_ ? host_->GetOsc1MultisoundIndex(CurrentTimbre()) : -1;
}
int32_t CY5LayerBrowserMultiSoundOsc2::GetCurrentSoundBank() const {
    return host_ ? host_->GetOsc2MultisoundBank(CurrentTimbre()) : -1;
}
int32_t CY5LayerBrowserMultiSoundOsc2::GetCurrentSoundIndex() const {
    return host_ ? host_->GetOsc2MultisoundIndex(CurrentTimbre()) : -1;
}
// For drum sounds the current sound is that of a drum key, so it changes with the edited key as
// well as with the timbre's data.
int32_t CY5LayerBrowserDrumSound::GetCurrentSoundBank() const {
    return host_ ? host_->GetDrumKeySoundBank(CurrentTimbre()) : -1;
}
int32_t CY5LayerBrowserDrumSound::GetCurrentSoundIndex() const {
    return host_ ? host_->GetDrumKeySoundIndex(CurrentTimbre()) : -1;
}

// Multisounds: cards Y01..Y18 on switches 0..17.
BrowserCardButton CY5LayerBrowserMultiSound::GetCardOfSwitch(int64_t subMode, int index) const {
    const BitmapId first = Id("BrowserSwitchMSCard_01");
    if (subMode == kBrowseDisks)
        return DiskOfSwitch(index, first);
    // Switch and bank numbers are equal here, so the switch index is returned as the bank.
    return index >= 0 && index < 18 ? BrowserCardButton{index, first + index} : BrowserCardButton{-1, -1};
}

// Drum sounds: cards Y01..Y21 and N01 on switches 0..21.
BrowserCardButton CY5LayerBrowserDrumSound::GetCardOfSwitch(int64_t subMode, int index) const {
    const BitmapId first = Id("BrowserSwitchMSCard_01");
    if (subMode == kBrowseDisks)
        return DiskOfSwitch(index, first);
    return index >= 0 && index < 22 ? BrowserCardButton{index, first + index} : BrowserCardButton{-1, -1};
}

// Drum kits: as drum sounds, then U01 and U02 on switches 22 and 23.
BrowserCardButton CY5LayerBrowserDrumKit::GetCardOfSwitch(int64_t subMode, int index) const {
    const BitmapId first = Id("BrowserSwitchMSCard_01");
    if (subMode == kBrowseDisks)
        return DiskOfSwitch(index, first);
    // The user banks take their labels from a separate run of ids: switch 23 gives bank 23 with
    // the label DKCard_24.
    if (index == 22 || index == 23)
        return {index, Id("BrowserSwitchDKCard_23") + (index - 22)};
    return index >= 0 && index < 22 ? BrowserCardButton{index, first + index} : BrowserCardButton{-1, -1};
}

// Confirming the sound already in use would change nothing, so that choice is disabled: with bank
// 3, index 12 in use, index 13 of bank 3 can be applied but index 12 cannot. Drum kits report -1
// for the current sound, so there any valid selection in a filled bank counts as new.
void CY5LayerBrowserMultiSound::UpdateApplyButtons() {
    const bool usable = ItemCount(selectedBank_) > 0 && IsValidIndex(selectedIndex_) &&
                        (selectedBank_ != GetCurrentSoundBank() || selectedIndex_ != GetCurrentSoundIndex());
    y5::browse::SetEnabled(GetControl(kGroupButton, kApplyButton), usable);
    y5::browse::SetEnabled(GetControl(kGroupButton, kOkButton), usable);
}

void CY5LayerBrowserWriteDrumKit::UpdateApplyButtons() {
    y5::browse::SetEnabled(GetControl(kGroupButton, kOkButton), GetSelectedItemIndex() >= 0);
}

// The selection moves to the current sound: in Browse mode onto its card, in Search mode onto its
// row when the search lists it (else nothing stays selected).
void CY5LayerBrowserMultiSound::FollowCurrentSound() {
    // The getters are virtual, so this one routine serves either oscillator.
    const int32_t bank = GetCurrentSoundBank(), index = GetCurrentSoundIndex();
    if (mode_ == kBrowseByCardMode) {
        SetCard(bank, true);
        // The range test comes before ItemCount so that a bank of -1 is never looked up. An empty
        // bank also clears the selection, and the index can stay only if the bank did.
        selectedBank_ = bank >= 0 && bank < kBankCount && ItemCount(bank) > 0 ? bank : -1;
        selectedIndex_ = selectedBank_ >= 0 && IsValidIndex(index) ? index : -1;
    } else {
        selectedBank_ = bank;
        selectedIndex_ = index;
        // The bank is kept even when the search does not list the sound; the index of -1 alone
        // means that nothing is selected.
        if (!SelectListed(bank, index))
            selectedIndex_ = -1;
    }
    // Needed after each move of the selection: once it equals the current sound, Apply and OK go
    // off.
    UpdateApplyButtons();
}

// Unlike the base version, this one leaves a search alone and does not turn to another card.
void CY5LayerBrowserDrumSound::FollowCurrentSound() {
    if (mode_ != kBrowseByCardMode)
        return;
    const int32_t bank = GetCurrentSoundBank(), index = GetCurrentSoundIndex();
    selectedBank_ = bank >= 0 && bank < kBankCount && ItemCount(bank) > 0 ? bank : -1;
    selectedIndex_ = selectedBank_ >= 0 && IsValidIndex(index) ? index : -1;
    // The row is looked up only when the card on show is the sound's own; otherwise -1, -1 asks
    // for no row, though the selection members still name the sound.
    if (card_ == selectedBank_ && selectedIndex_ >= 0)
        SelectListed(bank, index);
    else
        SelectListed(-1, -1);
    UpdateApplyButtons();
}

// Notices for another timbre, or before the list or host exists, are ignored.
void CY5LayerBrowserMultiSound::FollowTimbre(int32_t timbre) {
    if (!GetList() || !host_ || timbre != CurrentTimbre())
        return;
    FollowCurrentSound();
    const int32_t bank = GetCurrentSoundBank(), index = GetCurrentSoundIndex();
    // The selection has moved already, so the audition plays the sound it now follows. Each kind
    // checks its own solo option, and drum kits pass both tests by.
    if (dataKind_ == kBrowseMultisound && host_->GetMultisoundAuditionSolo())
        host_->AuditionMultisound(timbre, bank, index);
    else if (dataKind_ == kBrowseDrumSound && host_->GetDrumSoundAuditionSolo())
        host_->AuditionDrumSound(timbre, bank, index);
}
