/*
 * Runs the bar at the top: mode switches, browser button, name and category fields, master volume
 * and the File, Write and Utility menus. Clicks and typed values arrive in OnValueChanged,
 * OnDataChanged and OnLButtonDown and turn into host calls; host changes come back through the
 * notifications at the end or through OnDraw, which sets all controls and menu items anew from the
 * host. The menus are built from tables, and their item positions and ids are what the Run methods
 * decode, so tables and handlers must change together. File commands open at most one dialog,
 * whose work is done in its callbacks. In Global mode the fields go on showing the item of the
 * mode before it.
 */
#include "editor/layers/Y5UpperLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/kit/ControlFactory.h"
#include "editor/layers/Y5FileMenus.h"
#include "editor/layers/Y5LayerBackgrounds.h"
#include "editor/layers/Y5LayerControls.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/Locks.h"
#include "framework/OffscreenContext.h"
#include "framework/Window.h"
#include "params/BrowserState.h"
#include "plugin/SynthMode.h"
#include "records/GlobalParamTable.h"

namespace {

// OnValueChanged sorts controls by kind. The menu buttons have no branch there, because
// OnLButtonDown recognises them by pointer and opens their menus on the press itself.
constexpr ControlKind kKindModeSwitch = MakeControlKind("mosw");
constexpr ControlKind kKindMenuButton = MakeControlKind("dasw");
constexpr ControlKind kKindBrowserButton = MakeControlKind("cosw");

// The row index is the mode number: a press passes it to SetMode, and OnDraw takes the x of the
// accent bar from the same row.
constexpr y5::LayerSwitchRow kModeRows[4] = {{1728, 28, BitmapIdOf("SwitchModeRed"), 2},
                                             {1968, 28, BitmapIdOf("SwitchModeRed"), 2},
                                             {2208, 28, BitmapIdOf("SwitchModeRed"), 2},
                                             {2448, 28, BitmapIdOf("SwitchModeRed"), 2}};
// The x values 140, 280 and 420 are repeated in the Run methods as the menus' opening positions,
// so a button that moves needs its menu moved too.
constexpr y5::LayerSwitchRow kMenuButtonRows[3] = {{140, 184, BitmapIdOf("SwitchMenuFile"), 3},
                                                   {280, 184, BitmapIdOf("SwitchMenuWrite"), 2},
                                                   {420, 184, BitmapIdOf("SwitchMenuUtility"), 3}};
constexpr y5::LayerSwitchRow kBrowserRow = {1488, 28, BitmapIdOf("SwitchModeBlue"), 2};
// Lies over the category field, which starts at x = 796 and, like this area, ends at 1196. The
// field shows the text and this area takes the click.
constexpr GhostRect kCategoryArea = {788, 88, 408, 56};
// Where each menu opens: under its button.
constexpr int kMenuY = 232;

constexpr BitmapId kPictureCombi = BitmapIdOf("PartsBackModeCombi");
constexpr BitmapId kPictureProgram = BitmapIdOf("PartsBackModeProg");
constexpr BitmapId kPictureGlobal = BitmapIdOf("PartsBackModeGlobal");
constexpr BitmapId kFocusLeft = BitmapIdOf("PartsBackFocusUpperLeft");
constexpr BitmapId kFocusRight = BitmapIdOf("PartsBackFocusUpperRight");
constexpr JelColor kFocusBar = 0xFF141414;
// Under the current mode's switch, a bar in the mode's accent (SynthMode 0..3).
constexpr JelColor kModeAccents[4] = {0xFFD8453A, 0xFF5CC46A, 0xFF3A8EE6, 0xFFE8A33A};
constexpr int kModeMarkY = 144, kModeMarkWidth = 224, kModeMarkHeight = 10;

// Number-and-name field range: flat numbers across the banks.
constexpr int32_t kCombiNumberMax = 1913, kProgramNumberMax = 1950;

// The browser classes the bar opens (BrowserClassId).
constexpr int32_t kCombiBrowser = 0, kProgramBrowser = 1, kCombiWriteBrowser = 6, kProgramWriteBrowser = 7;

// The id matters where a menu is tracked by id, as the Utility tree is. The File and Write trees
// are decoded by menu id and item position instead.
struct MenuRow {
    int id;
    const char* text; // null: a separator
};
// menuIndex is the slot in menus_. menuId comes back in the upper half of a tracking result, so it
// has to be unique among a menu and its submenus; separate trees reuse 0 and 1.
struct MenuDef {
    int menuIndex, menuId;
    const MenuRow* rows;
    int count;
};

constexpr MenuRow kFileRows[] = {{1, "Load  "}, {2, "Save  "}, {3, "Import"}};
// Positions 0 to 3 are added to kPurposeLoadAllData, so these rows and the purposes must keep the
// same order. Position 4 is mapped on its own.
constexpr MenuRow kLoadRows[] = {{257, "All Data...      "},
                                 {258, "1 Combination... "},
                                 {259, "1 Multi...       "},
                                 {260, "1 Program...     "},
                                 {261, "Controller Map..."}};
// The separator takes position 5, so the two default commands sit at 6 and 7, which
// kSaveDefaultAllData and kSaveDefaultControllerMap name.
constexpr MenuRow kSaveRows[] = {
    {513, "All Data...                        "}, {514, "1 Combination...                   "},
    {515, "1 Multi...                         "}, {516, "1 Program...                       "},
    {517, "Controller Map...                  "}, {518, nullptr},
    {519, "Make Current All Data Default      "}, {520, "Make Current Controller Map Default"}};
constexpr MenuRow kImportRows[] = {{769, "All Data...       "}, {770, "All Combination..."},
                                   {771, "All Program...    "}, {772, "1 Combination...  "},
                                   {773, "1 Program...      "}, {774, "Global Data...    "}};
constexpr MenuRow kWriteRows[] = {{1, "Combination     "}, {2, "Selected Program"}, {3, "Program         "}};
// These texts are the starting state; UpdateMenuItems rewrites them as tracks in Multi and as
// timbres in Combi.
constexpr MenuRow kPartRows[] = {{257, "Timbre 1"}, {258, "Timbre 2"}, {259, "Timbre 3"}, {260, "Timbre 4"},
                                 {261, "Timbre 5"}, {262, "Timbre 6"}, {263, "Timbre 7"}, {264, "Timbre 8"}};
// Ids run one ahead of positions, separators included: "Show Controller Assign" is position 12 and
// id 13. RunUtilityMenu switches on ids, while EnableItem, SetItemText and the submenu links use
// positions.
constexpr MenuRow kUtilityRows[] = {{1, "Copy From Combi Mode..."},  {2, "Copy From Multi Mode..."},
                                    {3, "Copy From Prog Mode    "},  {4, nullptr},
                                    {5, "All Clear...           "},  {6, nullptr},
                                    {7, "Pre Load Data...       "},  {8, nullptr},
                                    {9, "All Sound Off          "},  {10, nullptr},
                                    {11, "Load Controller Map... "}, {12, "Save Controller Map... "},
                                    {13, "Show Controller Assign "}, {14, nullptr},
                                    {15, "Screen Size            "}, {16, nullptr},
                                    {17, "Memory Card            "}, {18, "About Y5               "}};
// Ids 257 to 264 stand for timbres 0 to 7.
constexpr MenuRow kTargetRows[] = {{257, "To Timbre 1..."}, {258, "To Timbre 2..."}, {259, "To Timbre 3..."},
                                   {260, "To Timbre 4..."}, {261, "To Timbre 5..."}, {262, "To Timbre 6..."},
                                   {263, "To Timbre 7..."}, {264, "To Timbre 8..."}};
// The ids follow on from the Utility menu's own, so one switch can tell them apart; id minus 19 is
// the scaling step, 0 to 5.
constexpr MenuRow kScreenRows[] = {{19, "Tiny"},  {20, "Small"}, {21, "Medium"},
                                   {22, "Large"}, {23, "Full"},  {24, "Extended"}};

// Takes the row count from the array's type, so a table can grow without a count to update.
template <size_t N> constexpr MenuDef Def(int index, int id, const MenuRow (&rows)[N]) {
    return {index, id, rows, static_cast<int>(N)};
}
const MenuDef kMenus[] = {
    Def(CY5UpperLayer::kMenuScreenSize, 4, kScreenRows), Def(CY5UpperLayer::kMenuFile, 0, kFileRows),
    Def(CY5UpperLayer::kMenuLoad, 1, kLoadRows),         Def(CY5UpperLayer::kMenuSave, 2, kSaveRows),
    Def(CY5UpperLayer::kMenuImport, 3, kImportRows),     Def(CY5UpperLayer::kMenuWrite, 0, kWriteRows),
    Def(CY5UpperLayer::kMenuPartList, 1, kPartRows),     Def(CY5UpperLayer::kMenuUtility, 0, kUtilityRows),
    Def(CY5UpperLayer::kMenuTargetList, 1, kTargetRows)};
// Which item of which menu opens which submenu.
constexpr struct {
    int menu, item, submenu;
} kSubmenus[] = {{CY5UpperLayer::kMenuFile, 0, CY5UpperLayer::kMenuLoad},
                 {CY5UpperLayer::kMenuFile, 1, CY5UpperLayer::kMenuSave},
                 {CY5UpperLayer::kMenuFile, 2, CY5UpperLayer::kMenuImport},
                 {CY5UpperLayer::kMenuWrite, 2, CY5UpperLayer::kMenuPartList},
                 {CY5UpperLayer::kMenuUtility, 2, CY5UpperLayer::kMenuTargetList},
                 {CY5UpperLayer::kMenuUtility, 14, CY5UpperLayer::kMenuScreenSize}};

// The items each mode disables once every item is enabled (menu index, item index).
struct DisabledItem {
    int menu, item;
};
// Combi turns off loading and saving one Multi, importing global data and copying from Combi
// itself.
constexpr DisabledItem kCombiDisabled[] = {{CY5UpperLayer::kMenuLoad, 2},
                                           {CY5UpperLayer::kMenuSave, 2},
                                           {CY5UpperLayer::kMenuImport, 5},
                                           {CY5UpperLayer::kMenuUtility, 0}};
// Multi turns off the commands for combinations, the import of global data and copying from Multi
// itself.
constexpr DisabledItem kMultiDisabled[] = {{CY5UpperLayer::kMenuImport, 1}, {CY5UpperLayer::kMenuImport, 3},
                                           {CY5UpperLayer::kMenuLoad, 1},   {CY5UpperLayer::kMenuSave, 1},
                                           {CY5UpperLayer::kMenuImport, 5}, {CY5UpperLayer::kMenuWrite, 0},
                                           {CY5UpperLayer::kMenuUtility, 1}};
// Program mode leaves only "Selected Program" in the Write menu and turns off all three copy
// commands.
constexpr DisabledItem kProgramDisabled[] = {
    {CY5UpperLayer::kMenuLoad, 1},    {CY5UpperLayer::kMenuLoad, 2},    {CY5UpperLayer::kMenuSave, 1},
    {CY5UpperLayer::kMenuSave, 2},    {CY5UpperLayer::kMenuImport, 1},  {CY5UpperLayer::kMenuImport, 3},
    {CY5UpperLayer::kMenuImport, 5},  {CY5UpperLayer::kMenuWrite, 0},   {CY5UpperLayer::kMenuWrite, 2},
    {CY5UpperLayer::kMenuUtility, 0}, {CY5UpperLayer::kMenuUtility, 1}, {CY5UpperLayer::kMenuUtility, 2}};
// Global keeps whole-data loading and saving, the two default commands and the imports of all data
// and global data. The Write menu needs no entries because OnDraw disables its button in this
// mode.
constexpr DisabledItem kGlobalDisabled[] = {
    {CY5UpperLayer::kMenuLoad, 1},    {CY5UpperLayer::kMenuLoad, 2},    {CY5UpperLayer::kMenuLoad, 3},
    {CY5UpperLayer::kMenuLoad, 4},    {CY5UpperLayer::kMenuSave, 1},    {CY5UpperLayer::kMenuSave, 2},
    {CY5UpperLayer::kMenuSave, 3},    {CY5UpperLayer::kMenuSave, 4},    {CY5UpperLayer::kMenuImport, 1},
    {CY5UpperLayer::kMenuImport, 2},  {CY5UpperLayer::kMenuImport, 3},  {CY5UpperLayer::kMenuImport, 4},
    {CY5UpperLayer::kMenuUtility, 0}, {CY5UpperLayer::kMenuUtility, 1}, {CY5UpperLayer::kMenuUtility, 2},
    {CY5UpperLayer::kMenuUtility, 3}, {CY5UpperLayer::kMenuUtility, 4}, {CY5UpperLayer::kMenuUtility, 5},
    {CY5UpperLayer::kMenuUtility, 6}};

// Item positions, not ids.
constexpr int kUtilityShowAssignItem = 12;
constexpr int kSaveDefaultAllData = 6, kSaveDefaultControllerMap = 7;

bool IsPress(int value) {
    return (static_cast<uint32_t>(value) & kJelPressFlag) != 0;
}

// The field repeats its own position as the offset into the bar's background bitmap, so the patch
// it restores behind its text is the one it covers. The glyph bitmap may be null; CreateControls
// tests it before use.
EditTextDescriptor FieldDescriptor(int x, int y, int w, int h, BitmapId glyphs, int columns, int cellHeight, int max) {
    EditTextDescriptor d{};
    d.x = x;
    d.y = y;
    d.w = w;
    d.h = h;
    d.m_pBmpChar = y5::LayerBitmap(glyphs);
    d.background = y5::LayerBitmap(kLayerBackUpper);
    d.backgroundX = x;
    d.backgroundY = y;
    d.cellHeight = cellHeight;
    d.m_iLines = 1;
    d.m_iColumns = columns;
    d.min = 0;
    d.max = max;
    d.step = 1;
    d.selectionColor = 0xFF3A8EE6;
    d.caretColor = 0xFFFFFFFF;
    d.coarseStep = 0.2f;
    d.fineStep = 0.05f;
    return d;
}

} // namespace

CY5UpperLayer::~CY5UpperLayer() = default;

void CY5UpperLayer::GetLayerRect(JelRect* rect) {
    const JelTextSize size = MainBitmapSize(kLayerBackUpper);
    SetRect(rect, 0, 0, size.width, size.height);
}

// Global edits no combination or program of its own, so the mode before it decides what the fields
// show and where a typed name goes. Entered from Combi, Global still answers Combi. host_ must be
// set.
uint32_t CY5UpperLayer::EffectiveMode() const {
    const uint32_t mode = host_->GetMode();
    return mode == kModeGlobal ? host_->GetPreviousMode() : mode;
}

// Without a host the program limit applies, so the field can be created before there is a mode to
// ask for.
int32_t CY5UpperLayer::NameMaximum() const {
    return host_ && EffectiveMode() == kModeCombi ? kCombiNumberMax : kProgramNumberMax;
}

bool CY5UpperLayer::OnCreate() {
    return CreateControls() && CreateMenus();
}

// Stops at the first control that fails and leaves those already made in their members. A control
// is adopted by the layer only after its own creation succeeded.
bool CY5UpperLayer::CreateControls() {
    for (int i = 0; i < 4; ++i)
        if (!(modes_[static_cast<size_t>(i)] =
                  y5::MakeLayerSwitch(this, this, kModeRows[i], kLayerBackUpper, kKindModeSwitch, i)))
            return false;
    for (int i = 0; i < 3; ++i)
        if (!(menuButtons_[static_cast<size_t>(i)] =
                  y5::MakeLayerSwitch(this, this, kMenuButtonRows[i], kLayerBackUpper, kKindMenuButton, i)))
            return false;
    if (!(browser_ = y5::MakeLayerSwitch(this, this, kBrowserRow, kLayerBackUpper, kKindBrowserButton, 0)))
        return false;

    // The category area and the name field take the key focus on a click as the setting says, as
    // the factories' controls do.
    const bool focusable = y5kit::KeyFocusSetting(host_);
    category_ = std::make_unique<CY5CtrlGhost>();
    if (!category_->Create(&kCategoryArea, kKindGhost, 0))
        return false;
    y5::AdoptLayerControl(this, *category_, this);
    category_->SetTakesFocusOnClick(focusable);

    // The name's limit is that of the mode at creation, and OnDraw renews it. The category field
    // has a range of 0 to 0 because it only carries text.
    const EditTextDescriptor name = FieldDescriptor(608, 152, 578, 72, BitmapIdOf("TextW11H17"), 12, 60, NameMaximum());
    const EditTextDescriptor category = FieldDescriptor(796, 88, 400, 48, BitmapIdOf("TextW6H9"), 14, 35, 0);
    // The order is that of kFieldName and kFieldCategory: the loop index becomes both the slot in
    // fields_ and the tag index that OnValueChanged tests.
    const EditTextDescriptor* rows[2] = {&name, &category};
    for (int i = 0; i < 2; ++i) {
        auto field = std::make_unique<CJelCtrlCharEditText>();
        if (!rows[i]->m_pBmpChar || !field->CreateValueEdit(rows[i], kKindEditText, i))
            return false;
        y5::AdoptLayerControl(this, *field, this);
        field->SetTextColor(0xFFFFFFFF);
        field->SetFocusColor(0);
        fields_[static_cast<size_t>(i)] = std::move(field);
    }
    fields_[kFieldName]->SetTakesFocusOnClick(focusable);
    // The category is only displayed: no focus, no editing on a double click and a plain arrow.
    // Choosing one goes through the browser that category_ opens.
    fields_[kFieldCategory]->SetTakesFocusOnClick(false);
    fields_[kFieldCategory]->SetDoubleClickEdits(false);
    fields_[kFieldCategory]->SetCursorId(kJelCursorArrow);

    // A thin meter and the level as two digits in the box at its right.
    ValueBarDescriptor d;
    d.x = 336;
    d.y = 136;
    d.w = 224;
    d.h = 44;
    d.barBitmap = y5::LayerBitmap(BitmapIdOf("ValueBarCoverMasterVolume"));
    d.meterBitmap = y5::LayerBitmap(BitmapIdOf("ValueBarMeterMasterVolume"));
    d.glyphBitmap = y5::LayerBitmap(BitmapIdOf("TextW6H9"));
    d.meterX = 12;
    d.meterY = 14;
    d.textX = 156;
    d.textY = 4;
    d.textW = 60;
    d.textH = 36;
    d.fontSize = 30;
    d.digits = 2;
    d.min = 0;
    d.max = 99;
    d.origin = 0;
    volume_ = std::make_unique<CQRVCtrlValueBar>();
    if (!volume_->Create(&d, kKindValueBar, 0))
        return false;
    y5::AdoptLayerControl(this, *volume_, this);
    volume_->SetCursorId(kJelCursorPointingHand);
    volume_->SetTakesFocusOnClick(true);
    // Restricts what can be typed into the bar; the finished text arrives in OnDataChanged.
    volume_->SetValidChars(y5kit::kUnsignedBarChars);
    return true;
}

// Works in two passes because a link needs the parent and the submenu to be created and filled,
// and the table lists some submenus before their parents.
bool CY5UpperLayer::CreateMenus() {
    for (const MenuDef& def : kMenus) {
        CJelPopupMenu& menu = menus_[static_cast<size_t>(def.menuIndex)];
        if (!menu.Create(def.menuId))
            return false;
        FillPopupMenu(&menu, def.menuIndex);
    }
    for (const auto& link : kSubmenus)
        if (!menus_[static_cast<size_t>(link.menu)].SetSubmenu(link.item, &menus_[static_cast<size_t>(link.submenu)]))
            return false;
    return true;
}

// Fills from the table whose menuIndex matches and does nothing for an unknown index. A separator
// takes up a position like any other item, which is why the position constants above count them.
void CY5UpperLayer::FillPopupMenu(CJelPopupMenu* menu, int menuIndex) {
    for (const MenuDef& def : kMenus) {
        if (def.menuIndex != menuIndex)
            continue;
        for (int i = 0; i < def.count; ++i) {
            const MenuRow& row = def.rows[i];
            // A separator is an item of blanks inserted with the separator flag.
            menu->InsertItem(i, row.id, row.text ? row.text : " ", row.text ? 0u : 1u);
        }
    }
}

bool CY5UpperLayer::OnDestroy() {
    for (auto& control : modes_)
        y5::DropLayerControl(this, control);
    for (auto& control : menuButtons_)
        y5::DropLayerControl(this, control);
    y5::DropLayerControl(this, browser_);
    y5::DropLayerControl(this, category_);
    for (auto& field : fields_)
        y5::DropLayerControl(this, field);
    y5::DropLayerControl(this, volume_);
    for (auto& menu : menus_)
        menu.Destroy();
    // A dialog still showing goes with the editor, without a result.
    if (fileDialog_) {
        fileDialog_->Close();
        delete fileDialog_;
        fileDialog_ = nullptr;
    }
    return true;
}

// The list casts to the base class because the elements of an initializer list must share one
// type. Slots that were not filled are skipped.
void CY5UpperLayer::OnIdle(uint32_t elapsedMs) {
    for (CJelControl* control :
         {static_cast<CJelControl*>(modes_[0].get()), static_cast<CJelControl*>(modes_[1].get()),
          static_cast<CJelControl*>(modes_[2].get()), static_cast<CJelControl*>(modes_[3].get()),
          static_cast<CJelControl*>(menuButtons_[0].get()), static_cast<CJelControl*>(menuButtons_[1].get()),
          static_cast<CJelControl*>(menuButtons_[2].get()), static_cast<CJelControl*>(browser_.get()),
          static_cast<CJelControl*>(fields_[0].get()), static_cast<CJelControl*>(fields_[1].get()),
          static_cast<CJelControl*>(volume_.get())})
        if (control)
            control->OnIdle(elapsedMs);
}

void CY5UpperLayer::SetButton(CJelCtrlSwitch* button, int value, bool redraw) {
    if (button)
        button->SetValue(value, redraw);
}

void CY5UpperLayer::SetBrowserButton(int32_t state, bool redraw) {
    SetButton(browser_.get(), state, redraw);
}

// Sets every control from the host without a redraw, then draws them together at the end over the
// freshly painted background. The test of modes_[0] skips drawing before the controls exist.
void CY5UpperLayer::OnDraw() {
    CJelOffscreenContext* context = GetOffscreen();
    if (!context || !host_ || !modes_[0])
        return;
    auto draw = [&](BitmapId id, int x, int y) {
        if (CJelBmp* bitmap = y5::LayerBitmap(id))
            context->DrawBitmap(x, y, bitmap->GetWidth(), bitmap->GetHeight(), bitmap, 0, 0);
    };
    draw(kLayerBackUpper, 0, 0);
    const uint32_t mode = host_->GetMode();
    const uint32_t effective = EffectiveMode();
    const int32_t timbre = host_->GetCurrentTimbre();
    // Multi has no picture of its own, so the background shows there unchanged.
    if (mode == kModeCombi)
        draw(kPictureCombi, 140, 88);
    else if (mode == kModeProgram)
        draw(kPictureProgram, 140, 88);
    else if (mode == kModeGlobal)
        draw(kPictureGlobal, 140, 88);
    // Keeps the index within the four accents and the four switch rows.
    if (mode <= kModeGlobal) {
        context->SetFillColor(kModeAccents[mode]);
        context->FillRoundRect(static_cast<float>(kModeRows[mode].x), static_cast<float>(kModeMarkY),
                               static_cast<float>(kModeMarkWidth), static_cast<float>(kModeMarkHeight), 4.0f);
    }
    // In Multi and Program the fields name the current timbre's program: framed as its focus.
    if (effective == kModeMulti || effective == kModeProgram) {
        draw(kFocusLeft, 84, 68);
        draw(kFocusRight, 1224, 68);
        context->SetFillColor(kFocusBar);
        for (const int x : {112, 1216, 576})
            context->FillRoundRect(static_cast<float>(x), 84.0f, 4.0f, 144.0f, 0.0f);
    }
    for (int i = 0; i < 4; ++i)
        modes_[static_cast<size_t>(i)]->SetValue(static_cast<uint32_t>(i) == mode ? 1 : 0, false);
    for (auto& button : menuButtons_)
        button->SetValue(0, false);
    // In Global the Write menu and the browser are not available, so both buttons are disabled;
    // RunWriteMenu and the browser toggle are also barred where the clicks arrive.
    const bool global = mode == kModeGlobal;
    if (global)
        menuButtons_[kButtonWrite]->Disable(false);
    else
        menuButtons_[kButtonWrite]->Enable(false);
    browser_->SetValue(host_->GetBrowserKind() != -1 ? 1 : 0, false);
    if (global)
        browser_->Disable(false);
    else
        browser_->Enable(false);

    CJelCtrlCharEditText& name = *fields_[kFieldName];
    // The limit is set before the number, as the two lists differ in length: program 1940 lies
    // within 1950 but above the combi limit of 1913.
    name.SetMax(NameMaximum());
    char text[32] = {};
    const bool timbreOn = host_->IsTimbreActive(timbre) != 0;
    if (effective == kModeCombi) {
        name.SetValue(static_cast<int>(host_->GetCombiNumber()), false);
        host_->GetCombiName(text);
    } else {
        name.SetValue(static_cast<int>(host_->GetTimbreProgramNumber(timbre)), false);
        host_->GetTimbreProgramName(timbre, text);
    }
    name.SetText(text, true);
    // A combination can be renamed regardless of its timbres; a program only while its timbre is
    // active. Global does not matter here, unlike for the category below.
    const bool nameEnabled = effective == kModeCombi || timbreOn;
    if (nameEnabled)
        name.Enable(false);
    else
        name.Disable(false);

    // The buffer still holds the name, which must not show through as a category if the call
    // writes nothing.
    std::memset(text, 0, sizeof text);
    if (effective == kModeCombi)
        host_->GetCombiCategoryText(text);
    else
        host_->GetTimbreProgramCategoryText(timbre, text);
    fields_[kFieldCategory]->SetText(text, true);
    volume_->SetValue(host_->GetMasterVolume(), false);

    UpdateMenuItems(mode);

    // A click on the category opens a browser, so Global disables it although the name stays
    // enabled. Field and click area change together, as they are one element to the user.
    const bool categoryEnabled = !global && (effective == kModeCombi || timbreOn);
    for (CJelControl* control :
         {static_cast<CJelControl*>(fields_[kFieldCategory].get()), static_cast<CJelControl*>(category_.get())}) {
        if (categoryEnabled)
            control->Enable(false);
        else
            control->Disable(false);
    }
    for (CJelControl* control : GetControls())
        control->Update(true, false);
    Invalidate();
}

// Turns every item of the menus it touches on and then takes away what the mode forbids, so
// nothing disabled for the previous mode lingers. The File menu and the target and screen lists
// are not among them, as no mode disables their items.
void CY5UpperLayer::UpdateMenuItems(uint32_t mode) {
    static constexpr int kTouched[] = {kMenuLoad, kMenuSave, kMenuImport, kMenuWrite, kMenuPartList, kMenuUtility};
    for (const int index : kTouched) {
        menus_[static_cast<size_t>(index)].EnableAllItems(false);
        menus_[static_cast<size_t>(index)].EnableAllItems(true);
    }
    auto disable = [&](const DisabledItem* items, size_t count) {
        for (size_t i = 0; i < count; ++i)
            menus_[static_cast<size_t>(items[i].menu)].EnableItem(items[i].item, false);
    };
    const int32_t timbre = host_->GetCurrentTimbre();
    const bool multi = mode == kModeMulti;
    if (mode == kModeCombi || multi) {
        if (mode == kModeCombi)
            disable(kCombiDisabled, std::size(kCombiDisabled));
        else
            disable(kMultiDisabled, std::size(kMultiDisabled));
        char text[32];
        for (int n = 0; n < 8; ++n) {
            // The loop counts from 0 and the texts from 1: n = 2 gives "Track 3" in Multi and
            // "Timbre 3" in Combi. Inactive timbres are disabled in the part list only; the target
            // list keeps them.
            std::snprintf(text, sizeof text, multi ? "Track %d" : "Timbre %d", n + 1);
            menus_[kMenuPartList].SetItemText(n, text);
            std::snprintf(text, sizeof text, multi ? "To Track %d..." : "To Timbre %d...", n + 1);
            menus_[kMenuTargetList].SetItemText(n, text);
            if (!host_->IsTimbreActive(n))
                menus_[kMenuPartList].EnableItem(n, false);
        }
        // Item 1 is "Selected Program", which needs an active current timbre. Program mode below
        // asks about timbre 0 instead.
        if (!host_->IsTimbreActive(timbre))
            menus_[kMenuWrite].EnableItem(1, false);
    } else if (mode == kModeProgram) {
        disable(kProgramDisabled, std::size(kProgramDisabled));
        if (!host_->IsTimbreActive(0))
            menus_[kMenuWrite].EnableItem(1, false);
    } else {
        disable(kGlobalDisabled, std::size(kGlobalDisabled));
    }
}

// By id, 0 means no choice, as the ids start at 1. By position, the answer is the menu id in the
// upper 16 bits and the item index in the lower, with -1 for no choice: item 6 of Save, menu id 2,
// is 2 x 65536 + 6 = 131078.
int32_t CY5UpperLayer::TrackMenu(CJelPopupMenu& menu, int x, int y, bool byId) {
    // Tracking answers 0 also when it cannot show the menu, which would read as the first item.
    if (!GetWindow() || !GetWindow()->GetContentView())
        return byId ? 0 : -1;
    return byId ? menu.TrackPopupMenuId(x, y, GetWindow()) : menu.TrackPopupMenu(x, y, GetWindow());
}

int CY5UpperLayer::AskYesNo(const char* text, const char* caption) {
    return ShowMessageBox(text, caption, 2, 0);
}

void CY5UpperLayer::Tell(const char* text, const char* caption) {
    ShowMessageBox(text, caption, 0, 0);
}

// The caller owns the new dialog; OpenFileDialog keeps it in fileDialog_.
CJelFileDialog* CY5UpperLayer::NewFileDialog(bool save) {
    if (save)
        return new CJelSaveFileDialog;
    return new CJelOpenFileDialog;
}

// While one dialog is open a further request is dropped, as it is for a purpose out of range.
// importItem tells the imports apart, since they share one purpose.
void CY5UpperLayer::OpenFileDialog(int purpose, int importItem) {
    if (fileDialog_ || !host_ || purpose < 0 || purpose >= kPurposeCount)
        return;
    CJelFileDialog* dialog = NewFileDialog(y5::IsSavePurpose(purpose));
    if (!dialog)
        return;
    // Noted before the dialog is created and shown, so that a callback arriving before Show
    // returns already finds it and can clear it.
    fileDialog_ = dialog;
    dialog->Create(GetWindow(), this, purpose);
    y5::SetUpFileDialog(*dialog, *host_, purpose, importItem);
    dialog->Show();
}

// A cancelled dialog changes nothing. The purpose given at creation comes back here and selects
// the work.
void CY5UpperLayer::OnFileDialogResult(CJelFileDialog* dialog, bool ok, intptr_t purpose) {
    if (!ok || !dialog || !host_)
        return;
    // The file is read or written under the state lock, and the lock is let go before a failure is
    // shown: the plug-in host's calls must not wait for the user to close a message box.
    y5::GuardScope lock(host_->GetStateGuard());
    // An empty string means success; anything else is the message to show.
    const std::string failure = y5::RunConfirmedFileDialog(*host_, *dialog, static_cast<int>(purpose));
    lock.Release();
    if (!failure.empty()) {
        char product[32] = {};
        host_->GetProductString(product, sizeof product);
        Tell(failure.c_str(), product);
    }
}

// Clears the pointer before the base handles the event, so the layer keeps no reference to a
// dialog that may be disposed of there. From then on OpenFileDialog can open another.
void CY5UpperLayer::OnFileDialogClosed(CJelFileDialog* dialog, intptr_t purpose) {
    if (dialog == fileDialog_)
        fileDialog_ = nullptr;
    CJelFileDialogListener::OnFileDialogClosed(dialog, purpose);
}

void CY5UpperLayer::OnFileDialogFilterChanged(CJelFileDialog* dialog, int index, intptr_t purpose) {
    if (dialog)
        y5::OnFileFilterChanged(*dialog, index, static_cast<int>(purpose));
}

// Without a dialog, file or host the entry is shown as not selectable.
bool CY5UpperLayer::ShouldEnableFile(CJelFileDialog* dialog, const JelFileRef* file, bool isFolder, intptr_t purpose) {
    return dialog && file && host_ &&
           y5::ShouldEnableFileFor(*host_, *dialog, *file, isFolder, static_cast<int>(purpose));
}

// Any answer other than yes counts as no, and the callers change data only on true.
bool CY5UpperLayer::Confirm(const char* text, const char* caption) {
    return AskYesNo(text, caption) == kAnswerYes;
}

void CY5UpperLayer::EndBrowsingIfOpen() {
    if (host_->GetBrowserKind() != -1)
        host_->EndBrowsing();
}

// The browse state of the edited item: its instrument and character categories, the kind listed.
void CY5UpperLayer::OpenBrowserForEdited(int32_t kind, bool program) {
    // Starts from zeroed fields, so whatever is not set below is 0. Programs take their categories
    // from the current timbre.
    BrowserState state{};
    state.Set(BrowserState::kMask, 15);
    const int32_t timbre = host_->GetCurrentTimbre();
    state.Set(BrowserState::kCategoryFilter,
              program ? host_->GetProgramInstCategory(-1, timbre) : host_->GetCombiInstCategory(-1, 0));
    state.Set(BrowserState::kCharacterFilter,
              program ? host_->GetProgramCharCategory(-1, timbre) : host_->GetCombiCharCategory(-1, 0));
    state.Set(BrowserState::kDataKind, program ? 1 : 0);
    host_->OpenBrowser(kind, &state);
}

// The old mode is read first because SetMode replaces it. Browsing and controller learning end
// while that mode still holds, and the learn state is asked again after the cancel, so the second
// call is made only if learning is still active.
void CY5UpperLayer::OnModePressed(int mode) {
    const uint32_t remembered = host_->GetMode();
    EndBrowsingIfOpen();
    if (host_->GetControllerLearnState() == 1)
        host_->CancelControllerLearn();
    if (host_->IsControllerLearnActive())
        host_->SetControllerLearn(host_->GetCurrentTimbre(), 0, -1, 0);
    host_->SetMode(static_cast<uint32_t>(mode), false);
    // From Global the button needs no reset, since it is disabled there.
    if (remembered != kModeGlobal)
        SetBrowserButton(0, true);
}

void CY5UpperLayer::OnCategoryPressed() {
    // Read before opening, after which the answer would be an open browser in either case. The
    // manager's stored state is restored only if a browser was open already.
    const bool wasOpen = host_->GetBrowserKind() != -1;
    if (EffectiveMode() == kModeCombi)
        OpenBrowserForEdited(kCombiBrowser, false);
    else
        OpenBrowserForEdited(kProgramBrowser, true);
    if (wasOpen && manager_)
        manager_->RestoreBrowserState();
}

void CY5UpperLayer::OnValueChanged(CJelControl* control, int value) {
    if (!host_ || !control)
        return;
    const ControlTag& tag = control->GetTag();
    if (tag.kind == kKindModeSwitch) {
        if (IsPress(value))
            OnModePressed(tag.index);
    } else if (tag.kind == kKindBrowserButton) {
        // Combi toggles the combi browser, Multi and Program the program browser; Global is
        // excluded by the comparison with the highest mode.
        if (IsPress(value) && host_->GetMode() < kModeGlobal)
            host_->ToggleBrowser(host_->GetMode() == kModeCombi ? kCombiBrowser : kProgramBrowser, nullptr);
    } else if (tag.kind == kKindValueBar) {
        // The host is told only about a real change, but the tip appears also when the bar is
        // touched without one. It shows the level read back from the host, not the value passed
        // in.
        if (value != volume_->GetValue())
            host_->SetMasterVolumeLevel(value);
        if (host_->GetGlobalSetting(kGlobalToolTip) && manager_) {
            manager_->ShowValueTipAt(344, 20);
            manager_->ShowLabelValueTip(CY5LayerManager::kTipRowMasterVolume, host_->GetMasterVolumeLevel());
        }
    } else if (tag.kind == kKindEditText && tag.index == kFieldName) {
        // An unchanged number must not load again, because loading replaces the edited item.
        if (value == fields_[kFieldName]->GetValue())
            return;
        host_->SetRefreshPageOnly(1);
        const bool combi = EffectiveMode() == kModeCombi;
        // Asked for before the load, for a combination or for a program going to an inactive
        // timbre, and taken back in OnKillKeyFocus once the name field loses the focus.
        if (manager_ && (combi || !host_->IsTimbreActive(host_->GetCurrentTimbre())))
            manager_->SetKeepFocus(true);
        if (combi)
            host_->LoadCombiByNumber(value);
        else
            host_->LoadProgramToTimbreByNumber(host_->GetCurrentTimbre(), value);
    }
}

// Receives text typed into the volume bar or the name field; numbers entered in the name field
// come through OnValueChanged.
void CY5UpperLayer::OnDataChanged(CJelControl* control, const void* data) {
    if (!host_ || !control || !data)
        return;
    const char* text = static_cast<const char*>(data);
    if (control == volume_.get()) {
        // A typed level: its number, held to the bar's range; a text without one changes nothing.
        char* end = nullptr;
        // "7x" gives 7, "150" gives 99, and a number too large for long is also held at 99. For
        // "abc" strtol leaves end at the start of the text, and the level stays.
        const long level = std::strtol(text, &end, 10);
        if (end != text)
            host_->SetMasterVolumeLevel(static_cast<int32_t>(std::clamp(level, 0L, 99L)));
        return;
    }
    if (control != fields_[kFieldName].get())
        return;
    // The effective mode decides, so a name typed in Global goes to the combination or program
    // that the field is showing.
    const uint32_t mode = EffectiveMode();
    if (mode == kModeMulti || mode == kModeProgram)
        host_->SetTimbreProgramName(host_->GetCurrentTimbre(), text);
    else if (mode == kModeCombi)
        host_->SetCombiName(text);
}

void CY5UpperLayer::OnKillKeyFocus(CJelControl* control) {
    if (manager_ && control && control == fields_[kFieldName].get())
        manager_->SetKeepFocus(false);
}

// The volume bar's drag is one automation gesture of host parameter 0.
void CY5UpperLayer::OnBeginEdit(CJelControl* control) {
    if (host_ && control == volume_.get())
        host_->BeginEdit(0);
}

void CY5UpperLayer::OnEndEdit(CJelControl* control) {
    if (host_ && control == volume_.get())
        host_->EndEdit(0);
}

// True means the press is used up here; other controls get false and go on with their normal
// handling. A press on Write in Global is used up too, but opens nothing.
bool CY5UpperLayer::OnLButtonDown(CJelControl* control, int, int, int) {
    if (!host_ || !control)
        return false;
    if (control == category_.get()) {
        OnCategoryPressed();
        return true;
    }
    if (control == menuButtons_[kButtonFile].get()) {
        RunFileMenu();
        return true;
    }
    if (control == menuButtons_[kButtonWrite].get()) {
        if (host_->GetMode() != kModeGlobal)
            RunWriteMenu();
        return true;
    }
    if (control == menuButtons_[kButtonUtility].get()) {
        RunUtilityMenu();
        return true;
    }
    return false;
}

bool CY5UpperLayer::OnMouseMove(CJelControl* control, int, int, int) {
    if (!host_)
        return false;
    int cursor = kJelCursorArrow;
    const bool global = host_->GetMode() == kModeGlobal;
    // The pointing hand marks what reacts to a click: browser and Write button lose it in Global,
    // and the category field never has it. No control under the pointer gives the arrow.
    if (control == browser_.get() || control == menuButtons_[kButtonWrite].get())
        cursor = global ? kJelCursorArrow : kJelCursorPointingHand;
    else if (control && control != fields_[kFieldCategory].get())
        cursor = kJelCursorPointingHand;
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->SetCursor(cursor);
    if (control == volume_.get() && manager_ && host_->GetGlobalSetting(kGlobalToolTip)) {
        manager_->ShowValueTipAt(344, 20);
        manager_->ShowLabelValueTip(CY5LayerManager::kTipRowMasterVolume, host_->GetMasterVolumeLevel());
    }
    return false;
}

// The button is shown pressed while the menu is open and released before the choice is carried
// out, so it does not stay lit behind a dialog.
void CY5UpperLayer::RunFileMenu() {
    CJelCtrlSwitch* button = menuButtons_[kButtonFile].get();
    SetButton(button, 1, true);
    const int32_t code = TrackMenu(menus_[kMenuFile], 140, kMenuY, false);
    SetButton(button, 0, true);
    if (code < 0)
        return;
    // "1 Program..." in the Load submenu answers 65539: menu id 1, item 3. Negative codes were
    // turned away above, so the shift and mask see only real choices.
    const int menuId = code >> 16, index = code & 0xFFFF;
    char product[32] = {};
    switch (menuId) {
    case 1: // Load
        // Items 0 to 3 count up from kPurposeLoadAllData, and the last one has a purpose of its
        // own. Save works the same way below.
        OpenFileDialog(index < 4 ? kPurposeLoadAllData + index : kPurposeLoadControllerMap);
        break;
    case 2: // Save
        // The two default commands write without a dialog, so they ask first. Of the remaining
        // positions only those up to 4 open a dialog, which leaves out the separator at 5.
        if (index == kSaveDefaultAllData || index == kSaveDefaultControllerMap) {
            host_->GetProductString(product, sizeof product);
            const bool allData = index == kSaveDefaultAllData;
            if (Confirm(allData ? "Are you sure to overwrite the default all data?"
                                : "Are you sure to overwrite the default controller map?",
                        product)) {
                if (allData)
                    host_->SaveAllDataAsDefault();
                else
                    host_->SaveControllerMapAsDefault();
            }
        } else if (index <= 4) {
            OpenFileDialog(index < 4 ? kPurposeSaveAllData + index : kPurposeSaveControllerMap);
        }
        break;
    case 3: // Import
        OpenFileDialog(kPurposeImport, index);
        break;
    default:
        break;
    }
}

// Opens a write browser for the combination, the current program or the program of a chosen
// timbre. An already open browser is ended first.
void CY5UpperLayer::RunWriteMenu() {
    CJelCtrlSwitch* button = menuButtons_[kButtonWrite].get();
    SetButton(button, 1, true);
    CJelPopupMenu& menu = menus_[kMenuWrite];
    const uint32_t mode = host_->GetMode();
    // Timbres may have been switched since the last draw, so the two program items are checked
    // again right before the menu opens. "Program" stays off in Program mode and otherwise needs
    // at least one active timbre.
    menu.EnableItem(1, host_->IsTimbreActive(host_->GetCurrentTimbre()) != 0);
    if (mode != kModeProgram) {
        bool anyOn = false;
        for (int n = 0; n < 8; ++n)
            anyOn = anyOn || host_->IsTimbreActive(n) != 0;
        menu.EnableItem(2, anyOn);
    }
    const int32_t code = TrackMenu(menu, 280, kMenuY, false);
    const int menuId = code >> 16, index = code & 0xFFFF;
    bool chosen = true;
    if (code < 0) {
        chosen = false;
    } else if (menuId == 0 && index == 0) {
        EndBrowsingIfOpen();
        OpenBrowserForEdited(kCombiWriteBrowser, false);
    } else if (menuId == 0 && index == 1) {
        EndBrowsingIfOpen();
        OpenBrowserForEdited(kProgramWriteBrowser, true);
    } else if (menuId == 1 && index >= 0 && index < 8) {
        EndBrowsingIfOpen();
        // The list's position is the timbre, 0 to 7. It is selected before the browser opens, so
        // that the write browser meets it as the current one; no browse state is passed in this
        // case.
        host_->SelectTimbre(index);
        host_->OpenBrowser(kProgramWriteBrowser, nullptr);
    } else {
        chosen = false;
    }
    // The write browsers are not what the browser button stands for, so it goes dark. A cancelled
    // menu leaves it alone.
    if (chosen)
        SetBrowserButton(0, true);
    SetButton(button, 0, true);
}

void CY5UpperLayer::RunUtilityMenu() {
    CJelCtrlSwitch* button = menuButtons_[kButtonUtility].get();
    SetButton(button, 1, true);
    // Read once before the menu opens and used again for id 13, so the action always matches the
    // text the user saw: 0 offers to hide the assignments, another value to show them.
    const int32_t view = host_->GetControllerLearnState();
    menus_[kMenuUtility].SetItemText(kUtilityShowAssignItem,
                                     view == 0 ? "Hide Controller Assign" : "Show Controller Assign");
    const int32_t scaling = host_->GetEditorViewScaling();
    // Every item gets 0 or 1, so the mark of an earlier size is cleared in the same pass.
    for (int i = 0; i < menus_[kMenuScreenSize].GetItemCount(); ++i)
        menus_[kMenuScreenSize].CheckItem(i, i == scaling ? 1 : 0);
    // Tracked by id because the choice may come from the menu or either submenu. A cancelled menu
    // gives 0, which matches no case and neither range in the default branch.
    const int32_t id = TrackMenu(menus_[kMenuUtility], 420, kMenuY, true);
    char text[64];
    const bool combi = host_->GetMode() == kModeCombi;
    switch (id) {
    case 1:
        // The commands that overwrite many entries ask first and end browsing before the data
        // changes, so no browser stays open on what is being replaced.
        if (Confirm("Convert all Combi Mode Data to Multi Mode Data ?", "Copy From Combi Mode")) {
            EndBrowsingIfOpen();
            host_->ConvertCombiToMulti();
        }
        break;
    case 2:
        if (Confirm("Convert all Multi Mode Data to Combi Mode Data ?", "Copy From Multi Mode")) {
            EndBrowsingIfOpen();
            host_->ConvertMultiToCombi();
        }
        break;
    case 5:
        if (Confirm("Are you sure ?", "All Clear")) {
            EndBrowsingIfOpen();
            host_->ClearAllTimbres();
        }
        break;
    case 7:
        if (Confirm("Are you sure ?", "Pre Load Data")) {
            EndBrowsingIfOpen();
            // Learning is cancelled before the data is cleared unless the state is already -1.
            if (host_->GetControllerLearnState() != -1)
                host_->CancelControllerLearn();
            host_->AllClear();
        }
        break;
    case 9:
        host_->AllNotesOff();
        break;
    case 11:
        OpenFileDialog(kPurposeLoadControllerMap);
        if (manager_)
            manager_->InvalidateControlMapView();
        break;
    case 12:
        OpenFileDialog(kPurposeSaveControllerMap);
        break;
    case 13:
        if (view == 0) {
            host_->CancelControllerLearn();
            if (manager_)
                manager_->ResetLearnRecord();
        } else {
            host_->SetControllerLearnState(0);
        }
        break;
    case 17:
        host_->ShowCardLayer();
        break;
    case 18:
        host_->ShowAboutBox();
        break;
    default:
        // The target list's id gives two numbers: 257 is shown to the user as 1 and goes to the
        // host as timbre 0, and 264 becomes 8 and 7.
        if (id >= 257 && id <= 264) {
            // "Timber" is the product's own spelling of the question.
            std::snprintf(text, sizeof text,
                          combi ? "Convert Prog Mode Data to Timber %ld ?" : "Convert Prog Mode Data to Track %ld ?",
                          static_cast<long>(id - 256));
            if (Confirm(text, "Copy From Prog Mode    ")) {
                EndBrowsingIfOpen();
                host_->ConvertProgramToTimbre(id - 257);
            }
        } else if (id >= 19 && id <= 24) {
            host_->SetEditorViewScaling(id - 19);
        }
        break;
    }
    SetButton(button, 0, true);
}

void CY5UpperLayer::OnMasterVolumeChanged(int32_t volume) {
    if (volume_)
        volume_->SetValue(volume, true);
    // A volume tip on screen follows the bar, also while the host automates the volume.
    if (manager_ && manager_->ShowsLabelTip(CY5LayerManager::kTipRowMasterVolume))
        manager_->ShowLabelValueTip(CY5LayerManager::kTipRowMasterVolume, volume);
}

// Changes only the shown text; the number stays, since editing a name does not select another
// item.
void CY5UpperLayer::OnNameEdited(const char* name) {
    if (fields_[kFieldName])
        fields_[kFieldName]->SetText(name, true);
}

// Applies the setting to all controls of the layer except the category field, which must stay
// without focus because it is only displayed.
void CY5UpperLayer::OnGlobalKeyFocusChanged(int32_t value) {
    for (CJelControl* control : GetControls())
        if (control != fields_[kFieldCategory].get())
            control->SetTakesFocusOnClick(value != 0);
}

// In Combi the field holds the combination's name, which a program's new name must not overwrite.
// Names of timbres other than the current one are ignored as well.
void CY5UpperLayer::OnTimbreProgramNameEdited(int32_t timbre, const char* name) {
    if (host_ && fields_[kFieldName] && timbre == host_->GetCurrentTimbre() && host_->GetMode() != kModeCombi)
        fields_[kFieldName]->SetText(name, true);
}

// The field's value is the number and its text the name. The number is set first, as in OnDraw, so
// that the name is what remains shown.
void CY5UpperLayer::OnCombiNameChanged(int32_t number, const char* name) {
    if (!fields_[kFieldName])
        return;
    fields_[kFieldName]->SetValue(number, false);
    fields_[kFieldName]->SetText(name, true);
}

void CY5UpperLayer::OnCombiCategoryChanged(const char* text) {
    if (fields_[kFieldCategory])
        fields_[kFieldCategory]->SetText(text, true);
}

// The timbre in the call is not examined; only the mode decides whether the field is showing a
// program at all.
void CY5UpperLayer::OnTimbreProgramNameChanged(int32_t, int32_t number, const char* name) {
    if (!host_ || !fields_[kFieldName] || host_->GetMode() == kModeCombi)
        return;
    fields_[kFieldName]->SetValue(number, false);
    fields_[kFieldName]->SetText(name, true);
}

// In Combi the category belongs to the combination and comes through OnCombiCategoryChanged, so
// program categories are ignored.
void CY5UpperLayer::OnTimbreProgramCategoryChanged(int32_t, const char* text) {
    if (host_ && fields_[kFieldCategory] && host_->GetMode() != kModeCombi)
        fields_[kFieldCategory]->SetText(text, true);
}
