/*
 * Shows and edits one key of the edited timbre's drum kit. An edit travels from a control through
 * HandleValue, OnDataChanged or OnLButtonDown to the host, and the host's notices bring the new
 * state back, so controls are not set where the edit is made. The edit key decides which record
 * the key rows read, hence its change asks for a whole refresh rather than for single values.
 * OnRefresh fills the panel's own controls first and then lets the base class deal with the
 * table's parameter rows. OnIdle turns a held arrow into repeated steps, with counters that a
 * press loads and a release clears.
 */
#include "editor/panels/program/DrumKitEditPanel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "editor/kit/TextParsers.h"
#include "editor/kit/Y5Controls.h"
#include "editor/panels/program/FieldStyles.h"
#include "framework/PopupMenu.h"
#include "framework/WindowLayer.h"
#include "params/BrowserState.h"
#include "plugin/Y5EditorHost.h"

using namespace y5panels;

namespace {

// The rows keep pointers to these four styles, so they must have static storage and outlive the
// panel.
constexpr EditTextDescriptor kSoundFieldStyle = FieldStyle(4, 48);
constexpr EditTextDescriptor kKeyFieldStyle = FieldStyle(1, 7, 1.28f, 0.128f);
constexpr EditTextDescriptor kOutputFieldStyle = FieldStyle(1, 3);
constexpr EditTextDescriptor kGroupFieldStyle = FieldStyle(1, 3, 1.28f, 0.128f);

// The edit key a Command-click on the key field restores: the key a new program starts with.
constexpr int32_t kFirstEditKey = 0;
// Idle ticks from an arrow's press to its first repeat.
constexpr int32_t kRepeatDelay = 35;
// The output menu's corner in the panel: the top-left of the layout's click area over the field.
constexpr int32_t kOutputMenuX = 508, kOutputMenuY = 336;

// The flag is masked in unsigned bits, so the test does not depend on the sign of the incoming
// value. A release arrives without the flag.
bool IsPress(int value) {
    return (static_cast<uint32_t>(value) & kJelPressFlag) != 0;
}

// "off" in any case sets the group 0; other text with an O or F among its first three characters
// means nothing.
enum class GroupText { kOff, kRefused, kNumber };
GroupText ReadGroupText(const char* text) {
    // Four zeroed bytes for three characters, so the copy is terminated even when the text is
    // longer.
    char head[4] = {};
    for (int i = 0; i < 3 && text[i]; ++i)
        head[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    // Only the head is compared: "OFF", "off" and "Offx" all give kOff.
    if (std::strcmp(head, "off") == 0)
        return GroupText::kOff;
    // "1f" is refused, while "127o" counts as a number because its fourth character is never
    // looked at. Empty text also goes on as a number, to be judged by WriteText.
    return std::strpbrk(head, "of") ? GroupText::kRefused : GroupText::kNumber;
}

} // namespace

// WithRows receives rows_ before that member is constructed. The contents arrive with the copy in
// the body, so nothing may rely on the rows until then.
CY5DrumKitEditContainer::CY5DrumKitEditContainer() : CY5TablePanel(WithRows(kDrumKitEditPanel, rows_)) {
    std::copy(std::begin(kDrumKitEditRows), std::end(kDrumKitEditRows), rows_);
    rows_[kKeySound].editStyle = &kSoundFieldStyle;
    rows_[kKeyNumber].editStyle = &kKeyFieldStyle;
    rows_[kKeyOutput].editStyle = &kOutputFieldStyle;
    rows_[kKeyGroup].editStyle = &kGroupFieldStyle;
}

bool CY5DrumKitEditContainer::OnCreate() {
    // The base class creates the row controls, so the lookups below must come after it.
    if (!CY5TablePanel::OnCreate())
        return false;
    // The cast is unchecked: it holds for rows that the table declares with EditTextRow, and must
    // not be used for others.
    auto field = [this](int row) { return static_cast<CJelCtrlCharEditText*>(GetRowControl(row)); };
    // The sound is chosen by dragging or in the browser; the output in its menu.
    field(kKeySound)->SetDoubleClickEdits(false);
    field(kKeyOutput)->SetDoubleClickEdits(false);
    if (CJelEditTextEngine* engine = field(kKeyNumber)->GetEngine())
        engine->SetValidChars("0123456789ABCDEFGabcdefg-# ");
    // The letters O and F are admitted so that "OFF" can be typed; ReadGroupText sorts out the
    // mixtures this lets through.
    if (CJelEditTextEngine* engine = field(kKeyGroup)->GetEngine())
        engine->SetValidChars("0123456789OFof ");
    countdown_ = steps_ = fastSteps_ = 0;
    return true;
}

void CY5DrumKitEditContainer::FormatValue(const ControlRow& row, int32_t value, char* out, int size) {
    if (row.param.family == ParamFamily::kProgram) {
        switch (row.param.id) {
        case kProgDrumKeyField7:
            // The sign is printed apart from the magnitude to keep the text four characters wide:
            // 7 gives "+007", -7 gives "-007" and 0 gives "+000".
            std::snprintf(out, static_cast<size_t>(size), "%c%03d", value < 0 ? '-' : '+', value < 0 ? -value : value);
            return;
        case kProgDrumKeyOutput:
            // The names match the menu's items; a value other than 0 shows as "C+D".
            std::snprintf(out, static_cast<size_t>(size), "%s", value == 0 ? "A+B" : "C+D");
            return;
        case kProgDrumKeyField12:
            if (value == 0) {
                std::snprintf(out, static_cast<size_t>(size), "OFF");
                return;
            }
            // A group above 0 takes the recipe's three-digit text below.
            break;
        default:
            break;
        }
    }
    CY5TablePanel::FormatValue(row, value, out, size);
}

void CY5DrumKitEditContainer::OnRefresh() {
    if (!GetHost())
        return;
    const int32_t part = GetEditedPart();
    // Follow, sound and key number have no parameter in their rows, so they are read from the host
    // by hand. They are set without drawing; the base refresh comes last.
    if (CJelControl* follows = GetRowControl(kKeyFollows))
        follows->SetValue(GetHost()->GetDrumKeyFollowsNote(part), false);
    if (CJelControl* sound = GetRowControl(kKeySound)) {
        char name[32] = {};
        GetHost()->GetDrumKeySoundName(part, name);
        // Cuts the name after 12 characters, whatever the host wrote behind them.
        name[12] = '\0';
        sound->SetValue(static_cast<int>(GetHost()->GetDrumKeySoundNumber(part)), false);
        sound->SetText(name, false);
    }
    if (CJelControl* number = GetRowControl(kKeyNumber)) {
        const int32_t key = GetHost()->GetDrumEditKey(part);
        char text[16];
        y5::FormatValueText(static_cast<int>(ValueText::kNoteName), key, 0, 127, 0, text, sizeof text);
        char shown[24];
        // Number and note name are joined here, so key 60 reads "060:" followed by its note name.
        // The control's value stays the plain key, which HandleValue compares with a dragged one.
        std::snprintf(shown, sizeof shown, "%03d:%s", key, text);
        number->SetValue(key, false);
        number->SetText(shown, false);
    }
    CY5TablePanel::OnRefresh();
}

// The host is used without a test, so callers check it first. A null text leaves the shown text
// alone. If the timbre is inactive the value is stored undrawn and the next refresh brings it to
// the screen.
void CY5DrumKitEditContainer::ShowOwnValue(CJelControl* control, int32_t value, const char* text) {
    if (!control)
        return;
    const bool drawn = GetHost()->IsTimbreActive(GetEditedPart()) != 0;
    control->SetValue(value, drawn);
    if (text)
        control->SetText(text, drawn);
    if (!drawn)
        SetRefreshWanted(true);
}

void CY5DrumKitEditContainer::StepKey(int32_t step) {
    // The host clamps the key to 0..127.
    const int32_t part = GetEditedPart();
    GetHost()->SetDrumEditKey(part, GetHost()->GetDrumEditKey(part) + step);
}

// True means the row is settled here; false leaves it to the recipe.
bool CY5DrumKitEditContainer::HandleValue(int row, CJelControl& control, int32_t part, int value) {
    switch (row) {
    case kKeyBrowser:
        if (IsPress(value))
            GetHost()->ToggleBrowser(kBrowserDrumSound, nullptr);
        return true;
    case kKeyUp:
    case kKeyDown:
        if (IsPress(value)) {
            // The press itself makes the first step and loads the delay. The later steps come from
            // OnIdle while the arrow stays down.
            StepKey(row == kKeyUp ? 1 : -1);
            countdown_ = kRepeatDelay;
        }
        return true;
    case kKeyFollows:
        if (IsPress(value))
            GetHost()->SetDrumKeyFollowsNote(part, (control.GetValue() & 1) ^ 1);
        return true;
    case kKeySound:
        // An unchanged number is dropped, so a drag that stays on the same sound does not load it
        // again.
        if (value != control.GetValue())
            GetHost()->LoadDrumSoundToKeyByNumber(part, value);
        return true;
    case kKeyNumber:
        if (value != control.GetValue())
            GetHost()->SetDrumEditKey(part, value);
        return true;
    case kKeyOutput:
        return true; // chosen in the menu over it
    case kKeyGroup:
        if (value != control.GetValue())
            WriteParameter(GetTable().rows[row], part, value);
        return true;
    default:
        return false;
    }
}

void CY5DrumKitEditContainer::OnDataChanged(CJelControl* control, const void* data) {
    const int row = RowOf(control);
    if (row < 0 || !data || !GetHost())
        return;
    const auto* text = static_cast<const char*>(data);
    const int32_t part = GetEditedPart();
    switch (row) {
    case kKeyNumber: {
        // A note name or a number; anything else means nothing.
        const int32_t key = ParseNoteName(0, 127, text);
        if (key >= 0)
            GetHost()->SetDrumEditKey(part, key);
        return;
    }
    case kKeyGroup:
        switch (ReadGroupText(text)) {
        case GroupText::kOff:
            WriteParameter(GetTable().rows[row], part, 0);
            return;
        case GroupText::kRefused:
            return;
        case GroupText::kNumber:
            WriteText(GetTable().rows[row], part, text);
            return;
        }
        return;
    // These two fields are not typed in, so text for them is taken and dropped instead of reaching
    // the recipe.
    case kKeySound:
    case kKeyOutput:
        return;
    default:
        CY5TablePanel::OnDataChanged(control, data);
    }
}

bool CY5DrumKitEditContainer::OnLButtonDown(CJelControl* control, int x, int y, int modifiers) {
    // A Command-click on the key field restores the first edit key and nothing else; the group
    // field and the output menu reset their own parameters through the recipe.
    const int row = RowOf(control);
    if ((modifiers & kModifierCommand) && row == kKeyNumber) {
        GetHost()->SetDrumEditKey(GetEditedPart(), kFirstEditKey);
        return true;
    }
    if (!(modifiers & kModifierCommand) && (row == kKeyOutput || row == kKeyOutputMenu)) {
        OpenOutputMenu();
        return true;
    }
    return CY5TablePanel::OnLButtonDown(control, x, y, modifiers);
}

void CY5DrumKitEditContainer::OpenOutputMenu() {
    // The menu's corner is relative to the panel: with the panel at (732, 116) it opens at (1240,
    // 452).
    OpenPopupAt(kKeyOutputMenu, JelPoint{GetRect().left + kOutputMenuX, GetRect().top + kOutputMenuY});
}

void CY5DrumKitEditContainer::OnIdle(uint32_t elapsedMs) {
    CY5TablePanel::OnIdle(elapsedMs);
    if (!GetHost())
        return;
    bool held = false;
    for (int row : {kKeyUp, kKeyDown}) {
        auto* arrow = static_cast<CY5CtrlSwitch*>(GetRowControl(row));
        if (!arrow || !arrow->IsPressed())
            continue;
        held = true;
        const int32_t step = row == kKeyUp ? 1 : -1;
        // Ten steps 10 ticks apart, then twenty 3 ticks apart, then one every tick.
        --countdown_;
        if (steps_ >= 11)
            --steps_;
        // The order of the tests matters. After the tenth slow step the countdown is 11, and fast
        // steps fall at 10, 7, 4 and 1; at 1 the steps_ branch must win. From then on the
        // countdown stays below 1 and the slow branch is out of reach.
        if (fastSteps_ == 20) {
            StepKey(step);
        } else if (steps_ == 10) {
            StepKey(step);
            // From 13 the count falls one a pass through 12 and 11 to 10, which gives the distance
            // of three passes.
            steps_ += 3;
            ++fastSteps_;
        } else if (countdown_ == 1) {
            StepKey(step);
            countdown_ += 10;
            ++steps_;
        }
    }
    // Clearing all three on release makes the next press start again with the slow steps.
    if (!held)
        countdown_ = steps_ = fastSteps_ = 0;
}

// The arguments are ignored: a notice for another timbre costs one refresh, which reads the edited
// part's own key again.
void CY5DrumKitEditContainer::OnDrumEditKeyChanged(int32_t, int32_t) {
    // Every key parameter now belongs to the new key.
    SetRefreshWanted(true);
}

// A new kit changes what stands behind the key rows, so the number and name given here are not
// shown and the refresh reads everything anew.
void CY5DrumKitEditContainer::OnDrumKitChanged(int32_t timbre, int32_t, const char*) {
    if (GetHost() && timbre == GetEditedPart())
        SetRefreshWanted(true);
}

void CY5DrumKitEditContainer::OnDrumKeyFollowsNoteChanged(int32_t timbre, int32_t on) {
    if (GetHost() && timbre == GetEditedPart())
        ShowOwnValue(GetRowControl(kKeyFollows), on, nullptr);
}

// A missing name becomes an empty text, because a null would make ShowOwnValue keep the previous
// sound's name.
void CY5DrumKitEditContainer::OnDrumKeySoundChanged(int32_t timbre, int32_t number, const char* name) {
    if (GetHost() && timbre == GetEditedPart())
        ShowOwnValue(GetRowControl(kKeySound), number, name ? name : "");
}

// The switch is lit for the drum sound browser and goes dark for any other kind, provided the host
// still reports that same kind.
void CY5DrumKitEditContainer::OnBrowserKindChanged(int32_t currentTimbre, int32_t kind) {
    if (GetHost() && currentTimbre == GetEditedPart() && kind == GetHost()->GetBrowserKind())
        ShowOwnValue(GetRowControl(kKeyBrowser), kind == kBrowserDrumSound ? 1 : 0, nullptr);
}
