/*
 * Shows the host's global settings as knobs, switches and text fields, and turns clicks, drags and
 * typed text into new settings. The handlers for user input send the value to the host and leave
 * the picture alone; the host's notifications bring values back, and ShowSetting or ShowUserScale
 * puts them on the controls. OnDraw uses the same two functions to load every value. A control's
 * tag index is also its row in the layout tables, so the arrays and the tables must keep one
 * order.
 */
#include "editor/layers/Y5GlobalLayer.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/Y5Controls.h"
#include "editor/layers/Y5LayerBackgrounds.h"
#include "editor/layers/Y5LayerControls.h"
#include "framework/EditTextEngine.h"
#include "framework/MouseListener.h"
#include "framework/OffscreenContext.h"
#include "framework/PopupMenu.h"
#include "framework/Window.h"
#include "plugin/Y5EditorHost.h"

using namespace y5global;

namespace {

constexpr ControlKind kKindButton = MakeControlKind("butt");
constexpr int kModifierCommand = 2;
// The master tune field's value is the setting above its lowest value, in 1/100 Hz.
constexpr int32_t kMasterTuneBase = 42000;
constexpr int kFirstUserScaleType = 4;  // the user scales' types; below them the fields are off
constexpr int kFirstKeyedScaleType = 2; // the pure scales and up have a key

constexpr const char* kChannelItems[16] = {"1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ",
                                           "9 ", "10", "11", "12", "13", "14", "15", "16"};
constexpr const char* kScaleTypeItems[16] = {
    "Equal Temp             ", "Equal Temp Random Pitch", "Pure Major             ", "Pure Minor             ",
    "User 1                 ", "User 2                 ", "User 3                 ", "User 4                 ",
    "User 5                 ", "User 6                 ", "User 7                 ", "User 8                 ",
    "User 9                 ", "User 10                ", "User 11                ", "User 12                "};
constexpr const char* kScaleTypeTexts[16] = {"Equal Temp    ", "Equal Temp Rnd", "Pure Major    ", "Pure Minor    ",
                                             "User 1        ", "User 2        ", "User 3        ", "User 4        ",
                                             "User 5        ", "User 6        ", "User 7        ", "User 8        ",
                                             "User 9        ", "User 10       ", "User 11       ", "User 12       "};
constexpr const char* kKeyTexts[12] = {"C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B "};
// The setting is a position in this table, not a number of voices: 3 reads "064".
constexpr const char* kVoicesTexts[6] = {"008", "016", "032", "064", "128", "256"};
constexpr const char* kVoicesItems[6] = {"8  ", "16 ", "32 ", "64 ", "128", "256"};
constexpr const char* kGainTexts[5] = {"-12dB", "-06dB", "+00dB", "+06dB", "+12dB"};
constexpr const char* kGainItems[5] = {"-12dB", "-6dB ", "+0dB ", "+6dB ", "+12dB "};
constexpr const char* kOutputsTexts[8] = {"1", "2", "3", "4", "5", "6", "7", "8"};

// A menu's items stand in the order of the setting's values, because OnAreaClicked ticks the
// current value and stores the choice without translating it.
struct MenuItems {
    const char* const* items;
    int count;
};
// The order is that of the menu numbers in the area rows. The key and output menus share their
// texts with the fields.
constexpr MenuItems kMenuItems[kMenuCount] = {{kChannelItems, 16}, {kScaleTypeItems, 16}, {kKeyTexts, 12},
                                              {kVoicesItems, 6},   {kGainItems, 5},       {kOutputsTexts, 8}};

// The text of a table entry, "" outside it.
template <size_t N> const char* Entry(const char* const (&table)[N], int32_t index) {
    // The negative test must come before the cast, which would turn -1 into a huge index.
    return index >= 0 && static_cast<size_t>(index) < N ? table[index] : "";
}

bool IsPress(int value) {
    // The press is one flag bit among the value's bits, so it is masked out rather than compared.
    return (static_cast<uint32_t>(value) & kJelPressFlag) != 0;
}

bool IsUserScaleField(int index) {
    // The notes occupy consecutive fields, so a field's index less kFieldUserScale is its note.
    return index >= kFieldUserScale && index < kFieldUserScale + kUserScaleNotes;
}

} // namespace

CY5GlobalLayer::CY5GlobalLayer() : CY5RightLayer(kLayerBackGlobal) {}

CY5GlobalLayer::~CY5GlobalLayer() = default;

// --- Texts ---

void CY5GlobalLayer::FormatSigned(char (&text)[16], int32_t value) {
    // The sign is written apart from the number so that the padding counts digits alone: 5 gives
    // "+05", -5 gives "-05" and 0 gives "+00".
    if (value >= 0)
        std::snprintf(text, sizeof text, "+%02ld", static_cast<long>(value));
    else
        std::snprintf(text, sizeof text, "-%02ld", static_cast<long>(-value));
}

void CY5GlobalLayer::FormatMasterTune(char (&text)[16], int32_t setting) {
    // The setting counts hundredths of a hertz: 44000 reads "440.00".
    std::snprintf(text, sizeof text, "%3.2f", setting * 0.01);
}

const char* CY5GlobalLayer::ScaleTypeText(int32_t type) {
    return Entry(kScaleTypeTexts, type);
}

const char* CY5GlobalLayer::KeyText(int32_t key) {
    return Entry(kKeyTexts, key);
}

const char* CY5GlobalLayer::VoicesText(int32_t index) {
    return Entry(kVoicesTexts, index);
}

const char* CY5GlobalLayer::OutputGainText(int32_t index) {
    return Entry(kGainTexts, index);
}

// --- Creation ---

void CY5GlobalLayer::GetLayerRect(JelRect* rect) {
    // The layer begins where the upper bar's background ends and takes its size from its own
    // background bitmap.
    const JelTextSize size = MainBitmapSize(kLayerBackGlobal);
    const int top = MainBitmapSize(kLayerBackUpper).height;
    SetRect(rect, 0, top, size.width, top + size.height);
}

bool CY5GlobalLayer::OnCreate() {
    if (!CreateControls())
        return false;
    for (int i = 0; i < kMenuCount; ++i)
        if (!CreatePopupMenu(&menus_[i], i, i + 1)) // id 0 would read as "not shown"
            return false;
    return true;
}

bool CY5GlobalLayer::CreateControls() {
    // The knobs are created in table order. ShowSetting relies on it: knob 0 is the pitch bend
    // range and knob 1 the key transpose.
    KnobDescriptor knobRows[kKnobCount];
    BitmapId covers[kKnobCount], meters[kKnobCount];
    for (int i = 0; i < kKnobCount; ++i) {
        KnobDescriptor& d = knobRows[i];
        d.x = kKnobs[i].x;
        d.y = kKnobs[i].y;
        d.min = kKnobs[i].min;
        d.max = kKnobs[i].max;
        d.textLength = 3;
        d.dragFactor = kKnobs[i].dragFactor;
        d.fineDragFactor = kKnobs[i].fineDragFactor;
        covers[i] = kKnobCover;
        meters[i] = kKnobMeter;
    }
    if (!CreateKnobArray(&knobs_, knobRows, covers, meters, kKnobCount, kKindKnob, kLayerBackGlobal, false, 0))
        return false;
    for (int i = 0; i < kKnobCount; ++i)
        knobs_[i].SetTextBoxSize(kKnobTextWidth, kKnobTextHeight);

    SwitchDescriptor switchRows[kSwitchCount];
    BitmapId frames[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i) {
        SwitchDescriptor& d = switchRows[i];
        d.x = kSwitches[i].x;
        d.y = kSwitches[i].y;
        d.w = kSwitches[i].w;
        // Position and background source are equal because OnDraw puts the background at 0, 0, so
        // both use the same coordinates. The button and the fields follow the same rule.
        d.backgroundSourceX = d.x;
        d.backgroundSourceY = d.y;
        d.stateCount = 2;
        d.oneFramePerState = 1;
        frames[i] = kSwitches[i].frames;
    }
    if (!CreateSwitchArray(&switches_, switchRows, frames, kSwitchCount, kKindSwitch, kLayerBackGlobal))
        return false;

    ButtonDescriptor button;
    button.x = kSaveButtonX;
    button.y = kSaveButtonY;
    button.backgroundSourceX = kSaveButtonX;
    button.backgroundSourceY = kSaveButtonY;
    button.stateCount = 2;
    if (!CreateButtonArray(&button_, &button, &kSaveButton, 1, kKindButton, kLayerBackGlobal))
        return false;

    // The areas have no bitmap; they are bare rectangles whose clicks open the menus.
    GhostRect areaRows[kAreaCount];
    for (int i = 0; i < kAreaCount; ++i)
        areaRows[i] = GhostRect{kAreas[i].x, kAreas[i].y, kAreas[i].w, kAreas[i].h};
    if (!CreateGhostArray(&areas_, areaRows, kAreaCount, kKindGhost))
        return false;

    EditTextDescriptor fieldRows[kFieldCount];
    BitmapId glyphs[kFieldCount];
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldRow& row = kFields[i];
        EditTextDescriptor& d = fieldRows[i];
        // Cleared first, so that members not set below have their defaults.
        d = EditTextDescriptor{};
        d.x = d.backgroundX = row.x;
        d.y = d.backgroundY = row.y;
        d.w = row.w;
        d.h = row.h;
        d.cellHeight = kFieldFontSize;
        d.m_iLines = 1;
        d.m_iColumns = row.columns;
        d.min = row.min;
        d.max = row.max;
        d.step = 1;
        d.selectionColor = d.caretColor = 0x7F7F7FFF;
        d.coarseStep = row.coarseStep;
        d.fineStep = row.fineStep;
        glyphs[i] = kFieldGlyphs;
    }
    if (!CreateEditTextArray(&fields_, fieldRows, glyphs, glyphs, kFieldCount, kKindEditText, kLayerBackGlobal))
        return false;
    for (int i = 0; i < kFieldCount; ++i) {
        CJelCtrlCharEditText& field = fields_[i];
        field.SetTextColor(0xFFFFFFFF);
        field.SetFocusColor(0);
        // The control and its text engine are each given the colour, so a change of colour has to
        // be made in both places.
        field.GetEngine()->SetTextColor(0xFFFFFFFF);
        field.GetEngine()->SetFontSize(kFieldFontSize);
        field.GetEngine()->SetAlignment(1);
        // Only the master tune and the user scale are typed into; the others are chosen from menus.
        field.SetDoubleClickEdits(i == kFieldMasterTune || IsUserScaleField(i));
    }
    return true;
}

void CY5GlobalLayer::FillPopupMenu(CJelPopupMenu* menu, int menuIndex) {
    // An index outside the table leaves the menu empty. Otherwise item i goes to position i with
    // the id i + 1.
    if (menuIndex < 0 || menuIndex >= kMenuCount)
        return;
    for (int i = 0; i < kMenuItems[menuIndex].count; ++i)
        menu->InsertItem(i, i + 1, kMenuItems[menuIndex].items[i], 0);
}

CY5CtrlGhost* CY5GlobalLayer::GetArea(int i) const {
    // Null until the controls have been created; the index itself is not tested, so it must be
    // below kAreaCount.
    return areas_ ? &areas_[i] : nullptr;
}

bool CY5GlobalLayer::OnDestroy() {
    // The counts must be the ones the arrays were created with.
    DestroyKnobArray(&knobs_, kKnobCount);
    DestroySwitchArray(&switches_, kSwitchCount);
    DestroyButtonArray(&button_, 1);
    DestroyGhostArray(&areas_, kAreaCount);
    DestroyEditTextArray(&fields_, kFieldCount);
    // Taken by reference, so that the null reaches the member and OnAreaClicked's test for a
    // missing menu holds afterwards.
    for (CJelPopupMenu*& menu : menus_) {
        DestroyPopupMenu(menu);
        menu = nullptr;
    }
    // The base class is torn down last, once this layer's own controls and menus are gone.
    return CY5RightLayer::OnDestroy();
}

// --- Showing values ---

void CY5GlobalLayer::ShowKnob(int i, int32_t value, bool redraw) {
    // A notification can be answered before the controls exist; it then does nothing, and OnDraw
    // fetches the value later.
    if (!knobs_)
        return;
    char text[16];
    FormatSigned(text, value);
    knobs_[i].SetValue(value, redraw);
    knobs_[i].SetText(text, redraw);
}

void CY5GlobalLayer::ShowSwitch(int i, int32_t value, bool redraw) {
    // An inverse switch shows the setting with its lowest bit flipped, so 1 appears as 0. This
    // works for the values 0 and 1.
    if (switches_)
        switches_[i].SetValue(kSwitches[i].shown == Shown::Inverse ? (value ^ 1) : value, redraw);
}

void CY5GlobalLayer::ShowField(int field, int32_t value, const char* text, bool redraw) {
    if (!fields_)
        return;
    fields_[field].SetValue(value, redraw);
    fields_[field].SetText(text, redraw);
}

void CY5GlobalLayer::ShowUserScale(int note, int32_t cents, bool redraw) {
    // The note is used as an offset into the fields, so one outside the scale must not get
    // through.
    if (note < 0 || note >= kUserScaleNotes)
        return;
    char text[16];
    FormatSigned(text, cents);
    ShowField(kFieldUserScale + note, cents, text, redraw);
}

// The key only means something for the pure scales and up; the user scales alone are edited.
void CY5GlobalLayer::EnableForScaleType(int32_t type, bool redraw) {
    if (!fields_ || !areas_)
        return;
    auto enable = [redraw](CJelControl& control, bool on) {
        if (on)
            control.Enable(redraw);
        else
            control.Disable(redraw);
    };
    // The key's text and its click area change together, so that the two agree. Type 1 turns the
    // key and the notes off, type 3 turns on the key alone, and type 4 turns on both.
    enable(fields_[kFieldKey], type >= kFirstKeyedScaleType);
    enable(areas_[kKeyArea], type >= kFirstKeyedScaleType);
    for (int note = 0; note < kUserScaleNotes; ++note)
        enable(fields_[kFieldUserScale + note], type >= kFirstUserScaleType);
}

int32_t CY5GlobalLayer::ScaleType() const {
    // Without a host this is type 0, for which neither the key nor the user scale can be changed.
    return host_ ? host_->GetGlobalSetting(kGlobalScaleType) : 0;
}

// The control of a setting shows the value, with its text. The user scale is shown note by note.
void CY5GlobalLayer::ShowSetting(GlobalParamId id, int32_t value, bool redraw) {
    char text[16];
    switch (id) {
    case kGlobalPitchBendRange:
        // The number is the knob's row in kKnobs, so reordering that table means changing it here
        // and in the next case.
        ShowKnob(0, value, redraw);
        return;
    case kGlobalKeyTranspose:
        ShowKnob(1, value, redraw);
        return;
    case kGlobalMidiChannel:
        // The setting counts channels from 0 and the text from 1: 0 reads "01". The field's value
        // stays zero-based.
        std::snprintf(text, sizeof text, "%02ld", static_cast<long>(value + 1));
        ShowField(kFieldChannel, value, text, redraw);
        return;
    case kGlobalMasterTune:
        FormatMasterTune(text, value);
        // The field counts from its lowest value while the text shows the whole setting: 44000
        // gives the value 2000 and the text "440.00". OnValueChanged adds the base again.
        ShowField(kFieldMasterTune, value - kMasterTuneBase, text, redraw);
        return;
    case kGlobalScaleType:
        ShowField(kFieldScaleType, value, ScaleTypeText(value), redraw);
        // Belongs to each change of type, since the type decides which fields may be used.
        EnableForScaleType(value, redraw);
        return;
    case kGlobalRootKey:
        ShowField(kFieldKey, value, KeyText(value), redraw);
        return;
    case kGlobalMaxVoices:
        ShowField(kFieldVoices, value, VoicesText(value), redraw);
        return;
    case kGlobalOutputGain:
        ShowField(kFieldOutputGain, value, OutputGainText(value), redraw);
        return;
    case kGlobalOutputNum:
        ShowField(kFieldOutputs, value, Entry(kOutputsTexts, value), redraw);
        return;
    default:
        // The remaining settings are switches. The loop does not stop at the first match, so two
        // switches with one setting would both follow it, and a setting without a switch changes
        // nothing.
        for (int i = 0; i < kSwitchCount; ++i)
            if (kSwitches[i].setting == id)
                ShowSwitch(i, value, redraw);
        return;
    }
}

// --- Idle and drawing ---

void CY5GlobalLayer::OnIdle(uint32_t elapsedMs) {
    for (CJelControl* control : GetControls())
        control->OnIdle(elapsedMs);
}

void CY5GlobalLayer::OnDraw() {
    CJelOffscreenContext* context = GetOffscreen();
    // Without an offscreen context, a host or the fields there is nothing to draw into or from.
    // The switches and areas are used below without a test, so they must exist whenever the fields
    // do.
    if (!context || !host_ || !fields_)
        return;
    if (CJelBmp* background = y5::LayerBitmap(kLayerBackGlobal))
        context->DrawBitmap(0, 0, background->GetWidth(), background->GetHeight(), background, 0, 0);
    // Values are loaded without redrawing; the controls are then drawn once by the loop at the
    // end.
    for (GlobalParamId id :
         {kGlobalPitchBendRange, kGlobalKeyTranspose, kGlobalPitchBendValid, kGlobalFilterControl, kGlobalFilterProgram,
          kGlobalFilterAfterTouch, kGlobalAutomation, kGlobalKeyFocus, kGlobalToolTip, kGlobalInsertFxDisable,
          kGlobalMasterFxDisable, kGlobalMidiChannel, kGlobalMasterTune, kGlobalScaleType, kGlobalRootKey,
          kGlobalMaxVoices, kGlobalOutputGain, kGlobalOutputNum})
        ShowSetting(id, host_->GetGlobalSetting(id), false);
    for (int note = 0; note < kUserScaleNotes; ++note)
        ShowUserScale(note, host_->GetGlobalSetting(kGlobalUserScale, note), false);
    // The host decides whether automation is reported; the standalone host has none.
    CQRVHostOwner* owner = host_->GetOwner();
    // Without an owner the switch is left as it is.
    if (owner && owner->IsStandalone())
        switches_[kAutomationSwitch].Disable(false);
    // The output count is fixed by hosts other than a plain VST host.
    if (!host_->IsOutputNumEditable()) {
        // Text and click area are disabled together, as for the key.
        fields_[kFieldOutputs].Disable(false);
        areas_[kOutputsArea].Disable(false);
    }
    // Must follow the loading and disabling above, so that each control is drawn in its final
    // state.
    for (CJelControl* control : GetControls())
        control->Update(true, false);
    Invalidate();
}

// --- Controls ---

void CY5GlobalLayer::OnSwitchPressed(int i) {
    const SwitchRow& row = kSwitches[i];
    // This is the value on display, which for an inverse switch is the opposite of the setting.
    const int shown = switches_[i].GetValue();
    // Toggle sends 0 whatever is shown. Opposite sends the flipped display: shown 1 sends 0. Same
    // sends the display as it is, which already changes the setting of an inverse switch: setting
    // 1 shows 0, and 0 is sent.
    switch (row.press) {
    case Press::Toggle:
        host_->SetGlobalSetting(row.setting, 0, 0);
        break;
    case Press::Opposite:
        host_->SetGlobalSetting(row.setting, 0, shown ^ 1);
        break;
    case Press::Same:
        host_->SetGlobalSetting(row.setting, 0, shown);
        break;
    }
}

void CY5GlobalLayer::OnValueChanged(CJelControl* control, int value) {
    if (!host_ || !control)
        return;
    const ControlTag& tag = control->GetTag();
    if (tag.kind == kKindKnob) {
        // A value equal to the one the knob already holds is not sent to the host.
        if (value != control->GetValue())
            host_->SetGlobalSetting(kKnobs[tag.index].setting, 0, value);
    } else if (tag.kind == kKindSwitch) {
        // Values without the press flag, such as a release, change nothing.
        if (IsPress(value))
            OnSwitchPressed(tag.index);
    } else if (tag.kind == kKindButton) {
        // Any answer other than yes leaves the saved defaults alone.
        if (AskYesNo("Do you want to save this setting as the default ?", "Save Default") == kAnswerYes)
            host_->SetGlobalSetting(kGlobalSaveSettings, 0, 0);
    } else if (tag.kind == kKindEditText && value != control->GetValue()) {
        // Turns the field's value back into the setting: 2000 becomes 44000. Fields other than
        // this and the user scale send nothing from here; their settings are changed through the
        // menus.
        if (tag.index == kFieldMasterTune)
            host_->SetGlobalSetting(kGlobalMasterTune, 0, value + kMasterTuneBase);
        else if (IsUserScaleField(tag.index))
            host_->SetGlobalSetting(kGlobalUserScale, tag.index - kFieldUserScale, value);
    }
}

void CY5GlobalLayer::OnDataChanged(CJelControl* control, const void* data) {
    if (!host_ || !control || !data)
        return;
    const auto* text = static_cast<const char*>(data);
    const ControlTag& tag = control->GetTag();
    if (tag.kind == kKindKnob) {
        // atol accepts the sign that FormatSigned writes, so "+05" is read as 5; text that does
        // not begin with a number gives 0.
        host_->SetGlobalSetting(kKnobs[tag.index].setting, 0, std::atol(text));
    } else if (tag.kind == kKindEditText && tag.index == kFieldMasterTune) {
        // Hz with up to two decimals, rounded to 1/100 Hz: "440.5" is 44050.
        host_->SetGlobalSetting(kGlobalMasterTune, 0, static_cast<int64_t>(std::atof(text) * 100.0 + 0.5));
    } else if (tag.kind == kKindEditText && IsUserScaleField(tag.index)) {
        host_->SetGlobalSetting(kGlobalUserScale, tag.index - kFieldUserScale, std::atol(text));
    }
}

int32_t CY5GlobalLayer::TrackMenu(CJelPopupMenu& menu, int x, int y) {
    // The -1 reads as "nothing chosen" in OnAreaClicked, just as a menu closed without a choice
    // does.
    if (!GetWindow() || !GetWindow()->GetContentView())
        return -1;
    return menu.TrackPopupMenu(x, y, GetWindow());
}

int CY5GlobalLayer::AskYesNo(const char* text, const char* caption) {
    return ShowMessageBox(text, caption, 2, 0);
}

void CY5GlobalLayer::Inform(const char* text, const char* caption) {
    ShowMessageBox(text, caption, 0, 0);
}

void CY5GlobalLayer::OnAreaClicked(int i) {
    const AreaRow& row = kAreas[i];
    // The equal temperaments have no key, so the click is dropped before a menu opens.
    if (i == kKeyArea && ScaleType() < kFirstKeyedScaleType)
        return;
    const int32_t current = host_->GetGlobalSetting(row.setting);
    CJelPopupMenu* menu = menus_[row.menu];
    if (!menu)
        return;
    // Old ticks are cleared first, so that the current value alone is marked.
    menu->CheckAllItems(0);
    menu->CheckItem(current, 1);
    // The row's position is relative to the layer, so the layer's own corner is added to place the
    // menu in the window.
    const JelRect& r = GetRect();
    const int32_t code = TrackMenu(*menu, r.left + row.x, r.top + row.y);
    // The menu's id is in the high word and the choice in the low word: choice 5 of menu 2 is
    // 0x20005. Ids from 1 upwards keep choice 0 of the first menu, 0x10000, apart from a result of
    // 0, which means no choice.
    if (code <= 0 || (code >> 16) != menu->MenuId())
        return;
    const int32_t chosen = code & 0xFFFF;
    // The setting may have moved on while the menu was open.
    if (chosen == host_->GetGlobalSetting(row.setting))
        return;
    host_->SetGlobalSetting(row.setting, chosen);
    // Reached after an actual change; choosing the current count again gives no message.
    if (i == kOutputsArea)
        Inform("This setting will work after restarting this plugin.", "Stereo Outputs");
}

bool CY5GlobalLayer::OnLButtonDown(CJelControl* control, int, int, int modifiers) {
    if (!host_ || !control)
        return false;
    const ControlTag& tag = control->GetTag();
    const bool resettable =
        tag.kind == kKindKnob || tag.kind == kKindSwitch || tag.kind == kKindEditText || tag.kind == kKindGhost;
    // Tested before the areas, so that a command click on one resets the setting instead of
    // opening its menu. The save button is left out because it holds no value to reset.
    if (resettable && (modifiers & kModifierCommand))
        return ResetControlToDefault();
    if (tag.kind == kKindGhost) {
        OnAreaClicked(tag.index);
        return true;
    }
    return false;
}

bool CY5GlobalLayer::OnLButtonDblClk(CJelControl* control, int x, int y, int modifiers) {
    // A fast second click on a click area opens its menu again.
    if (control && control->GetTag().kind == kKindGhost)
        return OnLButtonDown(control, x, y, modifiers);
    return false;
}

bool CY5GlobalLayer::OnMouseMove(CJelControl* control, int, int, int) {
    bool hand = true;
    if (control) {
        const ControlTag& tag = control->GetTag();
        // The pointing hand would promise an edit, so a user scale note below User 1 gets the
        // arrow, and so does the key area below Pure Major.
        if (tag.kind == kKindEditText && IsUserScaleField(tag.index))
            hand = ScaleType() >= kFirstUserScaleType;
        else if (tag.kind == kKindGhost && tag.index == kKeyArea)
            hand = ScaleType() >= kFirstKeyedScaleType;
    }
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->SetCursor(hand ? kJelCursorPointingHand : kJelCursorArrow);
    return false;
}

bool CY5GlobalLayer::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    // Passed straight to the base. The overload for controls above would otherwise hide the base's
    // version of the same name.
    return CY5LayerBase::OnMouseMove(mouse, x, y, modifiers);
}

// --- Host notifications ---

void CY5GlobalLayer::OnGlobalPitchBendValidChanged(int32_t value) {
    // This and the following notifications redraw at once, unlike OnDraw, which loads its values
    // silently and draws afterwards.
    ShowSetting(kGlobalPitchBendValid, value, true);
}
void CY5GlobalLayer::OnGlobalPitchBendRangeChanged(int32_t value) {
    ShowSetting(kGlobalPitchBendRange, value, true);
}
void CY5GlobalLayer::OnGlobalFilterControlChanged(int32_t value) {
    ShowSetting(kGlobalFilterControl, value, true);
}
void CY5GlobalLayer::OnGlobalFilterProgramChanged(int32_t value) {
    ShowSetting(kGlobalFilterProgram, value, true);
}
void CY5GlobalLayer::OnGlobalFilterAfterTouchChanged(int32_t value) {
    ShowSetting(kGlobalFilterAfterTouch, value, true);
}
void CY5GlobalLayer::OnGlobalMidiChannelChanged(int32_t value) {
    ShowSetting(kGlobalMidiChannel, value, true);
}
void CY5GlobalLayer::OnGlobalMaxVoicesChanged(int32_t value) {
    ShowSetting(kGlobalMaxVoices, value, true);
}
void CY5GlobalLayer::OnGlobalMasterTuneChanged(int32_t value) {
    ShowSetting(kGlobalMasterTune, value, true);
}
void CY5GlobalLayer::OnGlobalKeyTransposeChanged(int32_t value) {
    ShowSetting(kGlobalKeyTranspose, value, true);
}
void CY5GlobalLayer::OnGlobalScaleTypeChanged(int32_t value) {
    // Also enables or disables the key and the user scale fields, through ShowSetting.
    ShowSetting(kGlobalScaleType, value, true);
}
void CY5GlobalLayer::OnGlobalUserScaleChanged(int32_t note, int32_t cents) {
    // Goes past ShowSetting because a note number is needed to find the field.
    ShowUserScale(note, cents, true);
}
void CY5GlobalLayer::OnGlobalRootKeyChanged(int32_t value) {
    ShowSetting(kGlobalRootKey, value, true);
}
void CY5GlobalLayer::OnGlobalOutputGainChanged(int32_t value) {
    ShowSetting(kGlobalOutputGain, value, true);
}
void CY5GlobalLayer::OnGlobalOutputNumChanged(int32_t value) {
    // The field shows the new count at once, although the user is told that it works after a
    // restart.
    ShowSetting(kGlobalOutputNum, value, true);
}
void CY5GlobalLayer::OnGlobalAutomationChanged(int32_t value) {
    ShowSetting(kGlobalAutomation, value, true);
}
// The factory-made controls follow the setting through the layer base.
void CY5GlobalLayer::OnGlobalKeyFocusChanged(int32_t value) {
    ShowSetting(kGlobalKeyFocus, value, true);
    CY5RightLayer::OnGlobalKeyFocusChanged(value);
}
void CY5GlobalLayer::OnGlobalToolTipChanged(int32_t value) {
    ShowSetting(kGlobalToolTip, value, true);
}
void CY5GlobalLayer::OnGlobalInsertFxDisableChanged(int32_t value) {
    ShowSetting(kGlobalInsertFxDisable, value, true);
}
void CY5GlobalLayer::OnGlobalMasterFxDisableChanged(int32_t value) {
    ShowSetting(kGlobalMasterFxDisable, value, true);
}
