#include "editor/layers/Y5BrowserKinds.h"

#include <array>

namespace {

constexpr BitmapId Id(const char* name) {
    return BitmapIdOf(name);
}

// Rows of n controls at x0 + column * step, rows `rowStep` apart, with the bitmaps first, first + 1...
template <int N>
constexpr std::array<BrowserControlRow, N> Grid(int x0, int y0, int w, int h, int perRow, int step, int rowStep,
                                                BitmapId first) {
    std::array<BrowserControlRow, N> rows{};
    for (int i = 0; i < N; ++i)
        rows[i] = BrowserControlRow{x0 + (i % perRow) * step, y0 + (i / perRow) * rowStep, w, h, first + i};
    return rows;
}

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
constexpr auto kCharacters = Grid<16>(720, 376, 224, 44, 8, 228, 56, Id("BrowserSwitchCBChar_01"));
// One row on the highlighted frame; switches 22 and 23 carry no card and leave a gap before the
// user banks.
constexpr auto kCards = [] {
    auto rows = Grid<28>(540, 188, 44, 44, 28, 47, 0, Id("BrowserSwitchCBCard_01"));
    for (int i = 22; i < 28; ++i)
        rows[i].bitmap = i < 24 ? Id("BrowserSwitchCBCard_01") : Id("BrowserSwitchCBCard_23") + (i - 24);
    return rows;
}();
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
    for (auto& row : rows)
        row.bitmap = -1;
    rows[Tab] = kSwitches[Tab];
    rows[Tab].bitmap = data;
    rows[2] = {44, 420, 148, 52, Id("BrowserSwitchWCBBrowseSearch")};
    return rows;
}
constexpr auto kWriteCombiSwitches = WriteSwitches<0>(Id("BrowserSwitchWCBData"));
constexpr auto kWriteProgramSwitches = WriteSwitches<1>(Id("BrowserSwitchWPGData"));
constexpr auto kWriteBanks = Grid<4>(600, 112, 120, 48, 4, 128, 0, Id("BrowserSwitchWCBUser_01"));
constexpr std::array<BrowserControlRow, 5> kWriteButtons = {{
    {0, 0, 0, 0, -1},
    {1692, 1244, 200, 56, Id("BrowserButtonWCBCancel")},
    {0, 0, 0, 0, -1},
    {2124, 1244, 200, 56, Id("BrowserButtonWCBOk")},
    {2340, 1244, 200, 56, Id("BrowserButtonWCBClose")},
}};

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

} // namespace

CY5LayerBrowserCombi::CY5LayerBrowserCombi(int64_t classId, int64_t dataKind)
    : CY5BrowseLayer(classId, dataKind, kCombiLayout) {}

CY5LayerBrowserCombi::CY5LayerBrowserCombi(int64_t classId, int64_t dataKind, const BrowserLayout& layout)
    : CY5BrowseLayer(classId, dataKind, layout) {}

// A write browser starts on U01, in Search mode, where it lists that bank whole.
CY5LayerBrowserWriteCombi::CY5LayerBrowserWriteCombi(int64_t classId, int64_t dataKind)
    : CY5LayerBrowserCombi(classId, dataKind, classId == 7 ? kWriteProgramLayout : kWriteCombiLayout) {
    mode_ = kBrowseSearchMode;
    SetTargetBank(22, true);
    writeFlag_ = 1;
}

void CY5LayerBrowserWriteCombi::UpdateApplyButtons() {
    CJelControl* ok = GetControl(kGroupButton, kOkButton);
    if (!ok)
        return;
    if (GetSelectedItemIndex() >= 0)
        ok->Enable(true);
    else
        ok->Disable(true);
}

void CY5LayerBrowserWriteProg::UpdateApplyButtons() {
    CJelControl* ok = GetControl(kGroupButton, kOkButton);
    if (!ok)
        return;
    if (GetSelectedItemIndex() >= 0 && host_ && host_->IsTimbreActive(CurrentTimbre()))
        ok->Enable(true);
    else
        ok->Disable(true);
}

// Cards: Y01..Y21 and N01 on switches 0..21, U01..U04 on 24..27; disks: R01..R11 on 0..10, with
// the labels of the first eleven switches.
BrowserCardButton CY5LayerBrowserCombi::GetCardOfSwitch(int64_t subMode, int index) const {
    const BitmapId first = Id("BrowserSwitchCBCard_01");
    if (subMode == kBrowseDisks)
        return index <= 10 ? BrowserCardButton{26 + index, first + index} : BrowserCardButton{-1, -1};
    if (index <= 21)
        return {index, first + index};
    if (index >= 24 && index <= 27)
        return {index - 2, first + index - 2};
    return {-1, -1};
}

void CY5LayerBrowserCombi::OnCombiTab() {
    if (!host_)
        return;
    if (host_->GetProgramAuditionSolo())
        host_->SetProgramAuditionSolo(0, 1);
    host_->RevertProgramAudition(CurrentTimbre());
    SwitchDataTab(kBrowseCombi);
}

void CY5LayerBrowserCombi::OnProgramTab() {
    if (!host_)
        return;
    host_->RevertCombiAudition();
    SwitchDataTab(kBrowseProgram);
}
