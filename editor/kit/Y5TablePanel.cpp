/*
 * Builds a panel's controls from a table of rows and keeps them in step with the host. OnCreate
 * groups the rows by control class and kind, makes each group with one factory call and then
 * registers as a host listener. A control event is traced to its row by RowOf and written to the
 * host; the control takes the new value when the host's notice comes back through Notice and
 * ShowRow. A row's value has two forms, stored for the host and shown for the control, and row.map
 * converts between them. Wider changes ask for a refresh, in which OnRefresh rereads and redraws
 * the whole panel.
 */
#include "editor/kit/Y5TablePanel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "editor/kit/ParamInfo.h"
#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/QRVCtrlValueBar.h"
#include "editor/kit/TextParsers.h"
#include "editor/kit/Y5Controls.h"
#include "editor/kit/Y5LayerBase.h"
#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/OffscreenContext.h"
#include "framework/PopupMenu.h"
#include "framework/Utilities.h"
#include "framework/WindowLayer.h"
#include "plugin/HostAutomationTable.h"
#include "plugin/Y5EditorHost.h"
#include "records/GlobalParamTable.h"
#include "records/ProgramParamTable.h"
#include "records/TimbreParamTable.h"

namespace {

// Which value argument of the family's setter carries an id's value, from the id tables.
enum class ValueArg : uint8_t { Selector, Level, NoValue, First, Second };

// Keeps the value column of each table entry. The array is later indexed by parameter id, so the
// entries must stand in id order.
#define Y5_PROGRAM_VALUE_ARG(name, notice, kind, value, ...) ValueArg::value,
constexpr ValueArg kProgramValueArgs[kProgramParamCount] = {Y5_PROGRAM_PARAMS(Y5_PROGRAM_VALUE_ARG)};
#undef Y5_PROGRAM_VALUE_ARG
#define Y5_TIMBRE_VALUE_ARG(name, type, min, max, def, entry, field, value, ...) ValueArg::value,
constexpr ValueArg kTimbreEntryArgs[kTimbreParamCount] = {Y5_TIMBRE_PARAMS(Y5_TIMBRE_VALUE_ARG)};
#undef Y5_TIMBRE_VALUE_ARG

// The timbre table names the argument each entry reads; the front setter hands a channel to its
// entry in both arguments but reads it from the first.
constexpr ValueArg TimbreSetterArg(int32_t id) {
    return id == kTimbreMidiChannel ? ValueArg::First : kTimbreEntryArgs[id];
}

// EffectParamIndex runs 0..7.
constexpr int32_t kEffectParamCount = 8;

// Guards the lookups in the id-indexed tables above: callers check an id here before they use it
// as an index. A row whose family is none of the four counts as having no parameter.
bool ValidId(const ParamRef& p) {
    switch (p.family) {
    case ParamFamily::kProgram:
        return p.id >= 0 && p.id < kProgramParamCount;
    case ParamFamily::kTimbre:
        return p.id >= 0 && p.id < kTimbreParamCount;
    case ParamFamily::kEffect:
        return p.id >= 0 && p.id < kEffectParamCount;
    case ParamFamily::kSection:
        return p.id >= 0; // the panel's hooks know its section's ids
    default:
        return false;
    }
}

// Whether the family's setter takes a parameter's value in its first argument, where the
// from-text setters put none: they read the number into the second.
bool TakesValueFirst(const ParamRef& p) {
    // Effect and section parameters answer false, since they have from-text hooks of their own.
    if (!ValidId(p))
        return false;
    if (p.family == ParamFamily::kProgram)
        return kProgramValueArgs[p.id] == ValueArg::Selector;
    return p.family == ParamFamily::kTimbre && TimbreSetterArg(p.id) == ValueArg::First;
}

void RangeOf(const ControlRow& row, int32_t* min, int32_t* max) {
    CY5TablePanel::RowRange(row, min, max);
}

// Texts the host's decimal parser takes as they stand.
bool IsPlainNumberText(const ControlRow& row) {
    // With a map that changes the value, even plain digits are in shown units and must be
    // converted before the host reads them.
    if (!row.map.IsIdentity())
        return false;
    switch (row.text) {
    case ValueText::kNoteName:
    case ValueText::kPan:
    case ValueText::kDryWet:
        return false;
    default:
        return true;
    }
}

// A leading decimal number with an optional sign; false when the text has no digit there.
bool LeadingNumber(const char* text, int32_t* value) {
    const char* p = text;
    while (*p == ' ')
        ++p;
    // A sign must be followed directly by a digit: "  -12 x" gives -12 with the rest ignored,
    // while "-" and "- 5" are refused.
    const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
    if (*digits < '0' || *digits > '9')
        return false;
    *value = static_cast<int32_t>(std::strtol(p, nullptr, 10));
    return true;
}

// The ValueText codes are FormatValueText's.
static_assert(static_cast<int>(ValueText::kUnsigned) == 1 && static_cast<int>(ValueText::kSigned) == 2 &&
              static_cast<int>(ValueText::kDigit) == 3 && static_cast<int>(ValueText::kNoteName) == 4 &&
              static_cast<int>(ValueText::kPan) == 5 && static_cast<int>(ValueText::kDryWet) == 6 &&
              static_cast<int>(ValueText::kUnsigned3) == 7);

// An edit text without a record of its own: one line of four cells of the glyph bitmap.
constexpr EditTextDescriptor kPanelEditTextStyle{.x = 0,
                                                 .y = 0,
                                                 .w = 0,
                                                 .h = 0,
                                                 .m_pBmpChar = nullptr,
                                                 .background = nullptr,
                                                 .backgroundX = 0,
                                                 .backgroundY = 0,
                                                 .cellWidth = 0,
                                                 .cellHeight = 0,
                                                 .m_iLines = 1,
                                                 .m_iColumns = 4,
                                                 .min = 0,
                                                 .max = 127,
                                                 .step = 1,
                                                 .selectionColor = 0xFF3F3F7F,
                                                 .fillColor = 0xFF000000,
                                                 .caretColor = 0xFFFFFFFF,
                                                 .coarseStep = 1.0f,
                                                 .fineStep = 0.1f};

bool IsPress(int value) {
    return (static_cast<uint32_t>(value) & kJelPressFlag) != 0;
}

} // namespace

void CY5TablePanel::RowRange(const ControlRow& row, int32_t* min, int32_t* max) {
    ShownRowRange(row, min, max);
}

CY5TablePanel::~CY5TablePanel() {
    // A host still set means Destroy has not run yet. A virtual call made from here reaches this
    // class's version and not that of a derived panel, whose part is already gone.
    if (GetHost())
        Destroy();
}

bool CY5TablePanel::Attach(CJelWindowLayer* layer, CY5EditorHost* host, int64_t part) {
    // The background and every row's art decoded side by side before the controls take them one by
    // one; a page's panels are most of what its first showing waits for.
    std::vector<int64_t> art{table_.background};
    // Both art ids of each row go in, in table order; an id used by several rows is listed several
    // times.
    for (int i = 0; i < table_.rowCount; ++i)
        art.insert(art.end(), std::begin(table_.rows[i].art), std::end(table_.rows[i].art));
    if (CY5ResourceManager* resources = CY5ResourceManager::GetInstance())
        resources->DecodeMainBitmaps(art.data(), static_cast<int64_t>(art.size()));
    // With perTrack set, part 3 gives track 3; without it, or with a part of 0 or below, the track
    // is 0. The part itself is handed on unchanged.
    const int32_t track = table_.perTrack && part > 0 ? static_cast<int32_t>(part) : 0;
    return AttachAt(layer, host, table_.background, part, track);
}

// Null for a row out of range, for a row whose group has not been made, and for any row once
// OnDestroy has emptied the list.
CJelControl* CY5TablePanel::GetRowControl(int row) const {
    return row >= 0 && row < static_cast<int>(rowControls_.size()) ? rowControls_[static_cast<size_t>(row)] : nullptr;
}

// The tag's index counts within a group and not within the table. If rows 0, 2 and 5 form a group,
// its control with index 1 belongs to row 2. Kind and index alone do not settle it, because groups
// of different control classes may share a kind and the panel may have controls outside the table;
// hence the comparison of pointers. Such extra controls, and null, give -1.
int CY5TablePanel::RowOf(const CJelControl* control) const {
    if (!control)
        return -1;
    const ControlTag& tag = control->GetTag();
    for (const Group& group : groups_)
        if (group.kind == tag.kind && tag.index >= 0 && tag.index < static_cast<int>(group.rows.size()) &&
            GetRowControl(group.rows[static_cast<size_t>(tag.index)]) == control)
            return group.rows[static_cast<size_t>(tag.index)];
    return -1;
}

// Creation: one factory call per group of rows of one control class and kind.

bool CY5TablePanel::OnCreate() {
    groups_.clear();
    // Sized before a group is made, because CreateGroup writes its controls in by row number.
    rowControls_.assign(static_cast<size_t>(table_.rowCount), nullptr);
    for (int i = 0; i < table_.rowCount; ++i) {
        const ControlRow& row = table_.rows[i];
        Group* group = nullptr;
        for (Group& g : groups_)
            if (g.control == row.control && g.kind == row.kind)
                group = &g;
        // Rows join the group of their class and kind wherever they stand in the table, so they
        // need not be neighbours. Within a group they keep the table's order, and that order
        // becomes the index of their controls.
        if (!group)
            group = &groups_.emplace_back(Group{row.control, row.kind, {}, nullptr});
        group->rows.push_back(i);
    }
    // A failure returns with the groups made so far still recorded in groups_, which is where
    // OnDestroy looks for what it has to free.
    for (Group& group : groups_)
        if (!CreateGroup(group))
            return false;
    // Registering comes last, so that a notice finds the rows' controls in place.
    registered_ = GetHost()->AddListener(this);
    return registered_;
}

void CY5TablePanel::OnDestroy() {
    // No notice may reach a control after it is gone.
    if (registered_ && GetHost())
        GetHost()->RemoveListener(this);
    registered_ = false;
    // The group holds the array's address and, through its rows, the count that the destroyer
    // needs, so the groups are cleared only after this loop. The pointers in rowControls_ lead
    // into those arrays and are dropped next.
    for (Group& group : groups_)
        DestroyGroup(group);
    groups_.clear();
    rowControls_.clear();
    for (CJelPopupMenu*& menu : popups_)
        DestroyPopupMenu(menu);
    popups_.clear();
}

// Collects the art and the records of the group's rows in row order, calls the factory for the
// control class and files the resulting controls under their rows. Element i of each list belongs
// to group.rows[i], so the lists must stay equally long and in the same order.
bool CY5TablePanel::CreateGroup(Group& group) {
    const int count = static_cast<int>(group.rows.size());
    std::vector<BitmapId> first(group.rows.size()), second(group.rows.size());
    for (int i = 0; i < count; ++i) {
        const ControlRow& row = table_.rows[group.rows[static_cast<size_t>(i)]];
        first[static_cast<size_t>(i)] = row.art[0];
        second[static_cast<size_t>(i)] = row.art[1];
    }
    bool made = false;
    // Called whether or not the factory succeeded: an array left behind by a failed call must
    // still reach DestroyGroup. The controls lie side by side in the array, so the address of
    // element i serves as the pointer for row group.rows[i].
    auto keep = [&](auto* controls) {
        group.array = controls;
        if (!controls)
            return;
        for (int i = 0; i < count; ++i)
            rowControls_[static_cast<size_t>(group.rows[static_cast<size_t>(i)])] = &controls[i];
    };
    // The group's records, each from the row's style and placed at the row's rectangle.
    auto records = [&](auto fill) {
        // The element type is whatever record the given fill function returns. The call inside
        // decltype is not executed, so it needs no first row to exist.
        std::vector<decltype(fill(table_.rows[0]))> out;
        for (int index : group.rows) {
            const ControlRow& row = table_.rows[index];
            auto d = fill(row);
            // The place is set after fill has run and replaces the one in the style. A style can
            // therefore be shared by many rows, and a ghost row can start from an empty record.
            d.x = row.x;
            d.y = row.y;
            d.w = row.w;
            d.h = row.h;
            out.push_back(d);
        }
        return out;
    };
    switch (group.control) {
    case RowControl::kKnob: {
        const auto knobRecords = records([](const ControlRow& row) {
            // A knob row must have a knobStyle, as it is dereferenced without a test. The copy
            // leaves the shared style unchanged while range, centre and drag factors come from the
            // row.
            KnobDescriptor d = *row.knobStyle;
            RangeOf(row, &d.min, &d.max);
            d.centreValue = row.centreValue;
            // A row without a value text gets a text length of 0, whatever its textLength says.
            d.textLength = row.text == ValueText::kNone ? 0 : row.textLength;
            d.dragFactor = row.coarse;
            d.fineDragFactor = row.fine;
            return d;
        });
        std::vector<BitmapId> glyphs;
        // A negative glyph id in the row selects the default glyph bitmap.
        for (int index : group.rows)
            glyphs.push_back(table_.rows[index].glyphs >= 0 ? table_.rows[index].glyphs : kDefaultGlyphs);
        CQRVCtrlKnob* knobs = nullptr;
        made =
            CreateKnobArray(&knobs, knobRecords.data(), first.data(), second.data(), glyphs.data(), count, group.kind);
        keep(knobs);
        // These settings are made on the finished knobs and come from the row, not the record. The
        // loop waits for made because GetRowControl may give null after a failed call. The cast
        // holds because a group contains rows of one control class.
        if (made)
            for (int index : group.rows) {
                const ControlRow& row = table_.rows[index];
                auto* knob = static_cast<CQRVCtrlKnob*>(GetRowControl(index));
                knob->SetTextBoxSize(row.boxW, row.boxH);
                knob->SetTextAlign(row.textAlign);
                knob->SetTextBoxOnlyDoubleClick(row.textBoxOnlyDoubleClick);
                knob->SetDisabledTextFill(row.disabledTextFill);
                // Without a character list in the row the knob keeps the set it already has.
                if (row.characters)
                    knob->SetValidChars(row.characters);
            }
        break;
    }
    case RowControl::kSwitch:
    case RowControl::kSlideSwitch: {
        const auto switchRecords = records([](const ControlRow& row) {
            SwitchDescriptor d;
            // The panel's background under the switch, cut at the switch's own place.
            d.backgroundSourceX = row.x;
            d.backgroundSourceY = row.y;
            d.stateCount = row.states;
            // The record's flag is the reverse of the row's: a row that has pressed frames gets 0
            // here.
            d.oneFramePerState = row.pressedFrames ? 0 : 1;
            d.disabledFrame = row.disabledFrame ? 1 : 0;
            return d;
        });
        // Both kinds of switch use the same records but are different classes, made by different
        // factories, and DestroyGroup must release each through its own destroyer.
        if (group.control == RowControl::kSlideSwitch) {
            CJelCtrlSlideSwitch* slides = nullptr;
            made = CreateSlideSwitchArray(&slides, switchRecords.data(), first.data(), count, group.kind,
                                          table_.background);
            keep(slides);
            break;
        }
        CY5CtrlSwitch* switches = nullptr;
        made = CreateY5SwitchArray(&switches, switchRecords.data(), first.data(), count, group.kind, table_.background);
        keep(switches);
        break;
    }
    case RowControl::kValueBar: {
        const auto barRecords = records([](const ControlRow& row) {
            // As with knobs, the style is copied and must not be null.
            ValueBarDescriptor d = *row.barStyle;
            RangeOf(row, &d.min, &d.max);
            // The sign follows from the shown range: -64..63 gives 1, while 0..127 gives 0.
            d.sign = d.min < 0 ? 1 : 0;
            return d;
        });
        CQRVCtrlValueBar* bars = nullptr;
        made = CreateValueBarArray(&bars, barRecords.data(), first.data(), second.data(), count, group.kind);
        keep(bars);
        break;
    }
    case RowControl::kGhost:
    case RowControl::kPopup: {
        // Ghosts and popup rows are the same control class and differ in their events: a ghost
        // acts on the press in OnValueChanged, a popup row opens its menu in OnLButtonDown.
        const auto ghostRecords = records([](const ControlRow&) { return GhostRect{}; });
        CY5CtrlGhost* ghosts = nullptr;
        made = CreateGhostArray(&ghosts, ghostRecords.data(), count, group.kind);
        keep(ghosts);
        break;
    }
    case RowControl::kEditText: {
        const auto editRecords = records([](const ControlRow& row) {
            // The row's own style comes first and the panel's is the fallback. Either way the
            // style's range is replaced by the row's, so the 0..127 of the fallback does not reach
            // the control.
            EditTextDescriptor d = row.editStyle ? *row.editStyle : kPanelEditTextStyle;
            RangeOf(row, &d.min, &d.max);
            d.backgroundX = row.x;
            d.backgroundY = row.y;
            return d;
        });
        CJelCtrlCharEditText* fields = nullptr;
        made = CreateEditTextArray(&fields, editRecords.data(), first.data(), second.data(), count, group.kind,
                                   table_.background);
        keep(fields);
        if (made)
            for (int i = 0; i < count; ++i)
                fields[i].SetDoubleClickEdits(true); // the text entry of a field, as of a knob
        break;
    }
    }
    return made;
}

// The group remembers its array without the controls' class, so each case must cast it back to the
// class that CreateGroup made for the same RowControl value. A new row control needs a case in
// both methods.
void CY5TablePanel::DestroyGroup(Group& group) {
    const int count = static_cast<int>(group.rows.size());
    switch (group.control) {
    case RowControl::kKnob: {
        auto* knobs = static_cast<CQRVCtrlKnob*>(group.array);
        DestroyKnobArray(&knobs, count);
        break;
    }
    case RowControl::kSwitch: {
        auto* switches = static_cast<CY5CtrlSwitch*>(group.array);
        DestroyY5SwitchArray(&switches, count);
        break;
    }
    case RowControl::kSlideSwitch: {
        auto* slides = static_cast<CJelCtrlSlideSwitch*>(group.array);
        DestroySlideSwitchArray(&slides, count);
        break;
    }
    case RowControl::kValueBar: {
        auto* bars = static_cast<CQRVCtrlValueBar*>(group.array);
        DestroyValueBarArray(&bars, count);
        break;
    }
    case RowControl::kGhost:
    case RowControl::kPopup: {
        auto* ghosts = static_cast<CY5CtrlGhost*>(group.array);
        DestroyGhostArray(&ghosts, count);
        break;
    }
    case RowControl::kEditText: {
        auto* fields = static_cast<CJelCtrlCharEditText*>(group.array);
        DestroyEditTextArray(&fields, count);
        break;
    }
    }
    // The destroyers were given the address of a local copy, so the group's own pointer has to be
    // cleared separately.
    group.array = nullptr;
}

// Values to and from the host

int32_t CY5TablePanel::ReadParameter(const ControlRow& row, int32_t part) {
    // The result is in stored units, as the host or hook gives it; ShowValue does the conversion.
    // A row without a valid parameter reads as 0.
    if (!ValidId(row.param))
        return 0;
    if (row.param.family == ParamFamily::kProgram)
        return GetHost()->GetProgramParameter(part, row.param.id, 0); // the base value of an offset target
    if (row.param.family == ParamFamily::kEffect)
        return GetEffectParameter(row.param.id);
    if (row.param.family == ParamFamily::kSection)
        return GetSectionParameter(row.param.id, row.param.sub);
    // Only the timbre family is left here, since ValidId has turned away everything unknown.
    return static_cast<int32_t>(GetHost()->GetTimbreParameter(part, row.param.id));
}

void CY5TablePanel::WriteParameter(const ControlRow& row, int32_t part, int32_t value) {
    // Expects a stored value, so callers holding a shown one pass it through row.map.Store first.
    // The control is not touched here: it changes when the notice arrives.
    if (!ValidId(row.param))
        return;
    const int32_t id = row.param.id;
    if (row.param.family == ParamFamily::kEffect) {
        SetEffectParameter(id, value);
        return;
    }
    if (row.param.family == ParamFamily::kSection) {
        SetSectionParameter(id, row.param.sub, value);
        return;
    }
    if (row.param.family == ParamFamily::kProgram) {
        // The edit flag 1 lets the host move a linked twin on the Easy page.
        switch (kProgramValueArgs[id]) {
        case ValueArg::Selector:
            GetHost()->SetProgramParameter(part, id, value, 0, 0, 1);
            break;
        case ValueArg::Level:
            GetHost()->SetProgramParameter(part, id, 0, value, 0, 1);
            break;
        // Here the value is dropped and the call itself is the message, as for a toggle that the
        // host flips.
        default:
            GetHost()->SetProgramParameter(part, id, 0, 0, 0, 1);
            break;
        }
        return;
    }
    // The setter has two value arguments, and the id decides which one carries the value; the
    // other is sent as 0.
    if (TimbreSetterArg(id) == ValueArg::First)
        GetHost()->SetTimbreParameter(part, id, value, 0, 0);
    else
        GetHost()->SetTimbreParameter(part, id, 0, value, 0);
}

void CY5TablePanel::FormatValue(const ControlRow& row, int32_t value, char* out, int size) {
    int32_t min = 0, max = 0;
    // The value and the range must both be in shown units, so a stored value has to go through
    // row.map.Show before it comes here.
    RowRange(row, &min, &max);
    y5::FormatValueText(static_cast<int>(row.text), value, min, max, row.textCentre, out, size);
}

void CY5TablePanel::ShowValue(const ControlRow& row, CJelControl& control, int32_t value, bool redraw) {
    // A select switch is one choice among several for the same parameter and lights up only at its
    // own value. With switches for 0, 1 and 2, a value of 1 sets the middle one to 1 and the
    // others to 0. The comparison uses the stored value, so the map is left out.
    if (row.control == RowControl::kSwitch && row.press == PressAction::kSelect) {
        control.SetValue(value == row.pressValue ? 1 : 0, redraw);
        return;
    }
    // The control receives the mapped value, and the text is made from that same number, so the
    // two agree.
    const int32_t shown = row.map.Show(value);
    control.SetValue(shown, redraw);
    if (row.text == ValueText::kNone)
        return;
    char text[16];
    FormatValue(row, shown, text, sizeof text);
    control.SetText(text, redraw);
}

void CY5TablePanel::ShowRow(int row, CJelControl& control, int32_t value, bool redraw) {
    ShowValue(table_.rows[row], control, value, redraw);
}

bool CY5TablePanel::IsPartEditable(int32_t part) {
    return GetHost()->IsTimbreActive(part) != 0;
}

void CY5TablePanel::Notice(ParamFamily family, int32_t id, int32_t timbre, int32_t value) {
    // Notices for a part other than the edited one are dropped; its values are read afresh by the
    // refresh that follows a change of part.
    if (!GetHost() || timbre != GetEditedPart())
        return;
    // The hook runs before the rows are updated, and also for parameters that have no row in this
    // table.
    OnParameterNotice(family, id, value);
    ShowNotice(family, id, value);
}

// An effect notice names no part, so unlike Notice there is none to compare.
void CY5TablePanel::EffectNotice(int32_t index, int32_t value) {
    if (GetHost())
        ShowNotice(ParamFamily::kEffect, index, value);
}

// A section value is identified by id and sub together: rows with the same id but another sub are
// left alone, and several rows with the same pair are all updated.
void CY5TablePanel::SectionNotice(int32_t id, int32_t sub, int32_t value) {
    for (int i = 0; i < table_.rowCount; ++i) {
        const ControlRow& row = table_.rows[i];
        if (row.param.family == ParamFamily::kSection && row.param.id == id && row.param.sub == sub)
            if (CJelControl* control = GetRowControl(i))
                ShowRow(i, *control, value, true);
    }
}

void CY5TablePanel::ShowNotice(ParamFamily family, int32_t id, int32_t value) {
    // A veiled panel is redrawn whole, veil and all, on the next pass: a control drawing itself
    // alone would come out from under the veil.
    const bool veiled = IsVeiled(GetEditedPart());
    bool shown = false;
    // The loop goes on after a match, because several rows may show one parameter, as a set of
    // select switches does.
    for (int i = 0; i < table_.rowCount; ++i) {
        const ControlRow& row = table_.rows[i];
        if (row.param.family == family && row.param.id == id)
            if (CJelControl* control = GetRowControl(i)) {
                ShowRow(i, *control, value, !veiled);
                shown = true;
            }
    }
    // A notice that matches no row here asks for no refresh.
    if (shown && veiled)
        SetRefreshWanted(true);
}

// The macros below write one notice handler for each parameter of the two tables. Each handler
// passes its parameter's id, the k name, to Notice along with the timbre and value.
#define Y5_TABLE_PANEL_PROGRAM_Value(name)                                                                             \
    void CY5TablePanel::On##name##Changed(int32_t timbre, int32_t value) {                                             \
        Notice(ParamFamily::kProgram, k##name, timbre, value);                                                         \
    }
// The third argument is part of the listener's signature for these parameters but is not used by
// the panel.
#define Y5_TABLE_PANEL_PROGRAM_Mode(name)                                                                              \
    void CY5TablePanel::On##name##Changed(int32_t timbre, int32_t value, int32_t) {                                    \
        Notice(ParamFamily::kProgram, k##name, timbre, value);                                                         \
    }
/* The panels show an offset target's base value; the offsets have their own controls. */
#define Y5_TABLE_PANEL_PROGRAM_Offset(name)                                                                            \
    void CY5TablePanel::On##name##Changed(int32_t timbre, int32_t baseValue, int32_t) {                                \
        Notice(ParamFamily::kProgram, k##name, timbre, baseValue);                                                     \
    }
// Pastes the entry's notice word onto the macro name, which picks the handler's signature: an
// entry marked Mode expands to the Mode macro above. A new notice word in the table needs a macro
// of that name here.
#define Y5_TABLE_PANEL_PROGRAM(name, notice, ...) Y5_TABLE_PANEL_PROGRAM_##notice(name)
#define Y5_TABLE_PANEL_TIMBRE(name, ...)                                                                               \
    void CY5TablePanel::On##name##Changed(int32_t timbre, int32_t value) {                                             \
        Notice(ParamFamily::kTimbre, k##name, timbre, value);                                                          \
    }
// The expansion defines member functions outside the class, so each table entry also needs its
// handler declared in the class.
Y5_PROGRAM_PARAMS(Y5_TABLE_PANEL_PROGRAM)
Y5_TIMBRE_PARAMS(Y5_TABLE_PANEL_TIMBRE)
#undef Y5_TABLE_PANEL_PROGRAM_Value
#undef Y5_TABLE_PANEL_PROGRAM_Mode
#undef Y5_TABLE_PANEL_PROGRAM_Offset
#undef Y5_TABLE_PANEL_PROGRAM
#undef Y5_TABLE_PANEL_TIMBRE

void CY5TablePanel::OnCurrentTimbreChanged(int32_t, int32_t, int32_t) {
    // The part number is not kept from the arguments: OnRefresh asks GetEditedPart when it runs.
    // Several changes before that pass are covered by one redraw.
    SetRefreshWanted(true);
}

void CY5TablePanel::OnEditDataReloaded(uint32_t) {
    SetRefreshWanted(true);
}

void CY5TablePanel::OnHostModeChanged(uint32_t, uint32_t) {
    SetRefreshWanted(true);
}

void CY5TablePanel::OnHostPageChanged(uint32_t, uint32_t) {
    SetRefreshWanted(true);
}

// Refresh and idle

void CY5TablePanel::OnRefresh() {
    // Draws from the bottom up: background, overlays, controls, what lies over them, then the
    // veil. Values and enabled states are loaded without drawing before the controls draw, so each
    // is drawn once in its final state.
    CJelWindowLayer* layer = GetLayer();
    if (!layer || !GetHost())
        return;
    const int32_t part = GetEditedPart();
    const JelRect& r = GetRect();
    // Without an offscreen context the panel's own drawing is skipped, but the values, enabled
    // states and key focus are still brought up to date.
    CJelDrawContext* context = layer->GetOffscreen();
    if (context && GetBackground())
        context->DrawBitmap(BackgroundRect(), GetBackground(), 0, 0);
    if (context)
        DrawOverlays(*context, part);
    // Rows without a valid parameter are passed over, so their controls keep what they show
    // instead of being set to 0.
    for (int i = 0; i < table_.rowCount; ++i)
        if (CJelControl* control = GetRowControl(i); control && ValidId(table_.rows[i].param))
            ShowRow(i, *control, ReadParameter(table_.rows[i], part), false);
    UpdateEnabled(part, false);
    // A part switched off ends any text entry on the page, unless the upper bar's number field is
    // loading a sound and keeps the focus for its next digits.
    if (!GetHost()->IsTimbreActive(part)) {
        // The layer arrives as the plain window class, so the cast may yield null. Without a
        // manager there is nobody to ask for the focus to be kept, and it is taken away.
        auto* y5Layer = dynamic_cast<CY5LayerBase*>(layer);
        CY5LayerManager* manager = y5Layer ? y5Layer->GetLayerManager() : nullptr;
        if (!manager || !manager->GetKeepFocus())
            layer->KillKeyFocus(nullptr);
    }
    for (CJelControl* control : GetControls())
        control->Update(true, false);
    if (context)
        DrawOverControls(*context, part);
    JelRect drawn = r;
    // The veil darkens what has already been drawn, so it has to come after the controls and
    // everything above them.
    if (IsVeiled(part)) {
        const JelRect veil = VeilRect();
        DimRect(veil.left, veil.top, veil.right - veil.left, veil.bottom - veil.top);
        UnionRect(&drawn, &drawn, &veil);
    }
    // The veil and the background may reach beyond the panel's own rectangle, so the area reported
    // as changed is the union of all three.
    const JelRect background = BackgroundRect();
    UnionRect(&drawn, &drawn, &background);
    layer->InvalidateRect(drawn, false);
}

bool CY5TablePanel::IsVeiled(int32_t part) {
    // By default a panel is veiled exactly when its part cannot be edited.
    return !IsPartEditable(part);
}

void CY5TablePanel::UpdateEnabled(int64_t part, bool redraw) {
    const auto p = static_cast<int32_t>(part);
    const bool active = IsPartEditable(p);
    // The panel's own controls beside the rows (graphs, zone bars...) follow the part alone.
    for (CJelControl* control : GetControls()) {
        const int row = RowOf(control);
        // The row's own condition is asked only for a control that has a row and while the part is
        // editable; a part that is not editable disables all the controls.
        if (active && (row < 0 || IsRowEnabled(row, p)))
            control->Enable(redraw);
        else
            control->Disable(redraw);
    }
}

void CY5TablePanel::OnIdle(uint32_t elapsedMs) {
    for (CJelControl* control : GetControls())
        control->OnIdle(elapsedMs);
}

// Control events

void CY5TablePanel::OnValueChanged(CJelControl* control, int value) {
    const int index = RowOf(control);
    if (index < 0)
        return;
    const ControlRow& row = table_.rows[index];
    const int32_t part = GetEditedPart();
    // The panel's hook comes first, and true from it means the event is dealt with.
    if (HandleValue(index, *control, part, value))
        return;
    if (row.control == RowControl::kSwitch || row.control == RowControl::kGhost) {
        // Switches act on the press; the release reports the plain value and changes nothing.
        if (!IsPress(value))
            return;
        switch (row.press) {
        case PressAction::kSelect:
            // With pressCompares set, pressing the switch that is already chosen writes nothing;
            // without it each press writes again.
            if (!row.pressCompares || ReadParameter(row, part) != row.pressValue)
                WriteParameter(row, part, row.pressValue);
            break;
        case PressAction::kToggle:
            WriteParameter(row, part, 0); // the host flips it and ignores the value
            break;
        case PressAction::kInverse:
            // Writes the opposite of the state now shown: a control at 1 writes 0, and one at 0
            // writes 1. The control itself changes only with the notice.
            WriteParameter(row, part, (control->GetValue() & 1) ^ 1);
            break;
        }
        return;
    }
    // These two write by other ways: a popup through ApplyPopupChoice, an edit text through
    // OnDataChanged.
    if (row.control == RowControl::kPopup || row.control == RowControl::kEditText)
        return;
    // Knobs, value bars and slide switches propose values in the shown units; the control keeps
    // showing its value until the host's notice sets the new one.
    if (value != control->GetValue())
        WriteParameter(row, part, row.map.Store(value));
}

void CY5TablePanel::OnDataChanged(CJelControl* control, const void* data) {
    const int index = RowOf(control);
    if (index < 0 || !data || !ValidId(table_.rows[index].param))
        return;
    const ControlRow& row = table_.rows[index];
    // The data must be a null-terminated string, as it is read on as text.
    const auto* text = static_cast<const char*>(data);
    const int32_t part = GetEditedPart();
    // A text that WriteText refuses leaves the parameter as it was; the result is not looked at.
    if (!HandleText(index, *control, part, text))
        WriteText(row, part, text);
}

// A plain number text goes on to the setter as typed. Other texts are parsed into a shown value,
// mapped to the stored one and printed as a decimal number again, so the same setters serve both.
// True means the text was handed on, not that the host took the value.
bool CY5TablePanel::WriteText(const ControlRow& row, int32_t part, const char* text) {
    // Declared out here because text may point into it until the setter is called. Sixteen
    // characters hold any 32-bit number: the longest, -2147483648, takes 11 and the terminator.
    char stored[16];
    int32_t number = 0;
    // A text without a number (empty, or a lone sign) would reach the host as 0: refused.
    if (IsPlainNumberText(row) && !LeadingNumber(text, &number))
        return false;
    if (!IsPlainNumberText(row)) {
        int32_t min = 0, max = 0;
        RowRange(row, &min, &max);
        int32_t shown = -1;
        switch (row.text) {
        case ValueText::kNoteName:
            shown = ParseNoteName(min, max, text);
            break;
        case ValueText::kPan:
            shown = ParsePanText(min, max, row.textCentre, text);
            break;
        case ValueText::kDryWet:
            shown = ParseDryWetText(min, max, 0, text);
            break;
        default:
            // Reached by rows with ordinary numbers whose map changes the value. A negative number
            // can be meant here, which is why the refusal below names the three parsed kinds and
            // not every result under 0.
            if (!LeadingNumber(text, &shown))
                return false;
            break;
        }
        // The parsers answer a negative number for a text that means nothing.
        if (shown < 0 &&
            (row.text == ValueText::kNoteName || row.text == ValueText::kPan || row.text == ValueText::kDryWet))
            return false;
        std::snprintf(stored, sizeof stored, "%d", row.map.Store(shown));
        text = stored;
    }
    // For these ids the from-text setters would put the number in the wrong argument, so it is
    // read here. Typing 10 for an unmapped timbre parameter of this sort ends as
    // SetTimbreParameter(part, id, 10, 0, 0).
    if (TakesValueFirst(row.param)) {
        int32_t value = 0;
        if (!LeadingNumber(text, &value))
            return false;
        WriteParameter(row, part, value);
        return true;
    }
    switch (row.param.family) {
    case ParamFamily::kProgram:
        GetHost()->SetProgramParameterFromText(part, row.param.id, 0, text, 0);
        return true;
    case ParamFamily::kTimbre:
        GetHost()->SetTimbreParameterFromText(part, row.param.id, 0, text, 0);
        return true;
    case ParamFamily::kEffect:
        SetEffectParameterFromText(row.param.id, text);
        return true;
    case ParamFamily::kSection:
        SetSectionParameterFromText(row.param.id, row.param.sub, text);
        return true;
    default:
        return false;
    }
}

bool CY5TablePanel::OnLButtonDown(CJelControl* control, int, int, int modifiers) {
    const int index = RowOf(control);
    if (index < 0)
        return false;
    const ControlRow& row = table_.rows[index];
    // Without Command only a popup row takes the press; false lets the other controls handle it
    // themselves. With Command a popup row is reset like the rest and its menu stays closed.
    if (!(modifiers & kModifierCommand)) {
        if (row.control != RowControl::kPopup)
            return false;
        OpenPopup(index);
        return true;
    }
    if (!ValidId(row.param))
        return false;
    // Taking the press keeps the control from starting a drag of its own.
    switch (row.param.family) {
    case ParamFamily::kProgram:
        // The press counts as taken only if the reset reports a result other than 0.
        return ResetProgramParamToDefault(GetEditedPart(), row.param.id) != 0;
    case ParamFamily::kEffect:
        ResetEffectParameter(row.param.id);
        return true;
    case ParamFamily::kSection:
        ResetSectionParameter(row.param.id, row.param.sub);
        return true;
    default:
        return ResetTrackParamToDefault(GetEditedPart(), row.param.id) != 0;
    }
}

// Popup rows

CJelPopupMenu* CY5TablePanel::GetPopupMenu(int row) const {
    // Null until PreparePopup has made the row's menu.
    return row >= 0 && row < static_cast<int>(popups_.size()) ? popups_[static_cast<size_t>(row)] : nullptr;
}

void CY5TablePanel::FillPopupMenu(CJelPopupMenu* menu, int menuIndex) {
    // The menu index is the table row, as PreparePopup passes it. Items are inserted in table
    // order because the tick marks and ApplyPopupChoice both use an item's position as its index
    // into row.items.
    if (menuIndex < 0 || menuIndex >= table_.rowCount)
        return;
    const ControlRow& row = table_.rows[menuIndex];
    for (int i = 0; i < row.itemCount; ++i)
        menu->InsertItem(i, row.items[i].value, row.items[i].text, 0);
}

bool CY5TablePanel::PreparePopup(int row) {
    if (row < 0 || row >= table_.rowCount || table_.rows[row].control != RowControl::kPopup)
        return false;
    // Must precede the reference taken below, since resizing can move the elements. After the
    // first call the size is already right and the menus are kept.
    popups_.resize(static_cast<size_t>(table_.rowCount), nullptr);
    CJelPopupMenu*& menu = popups_[static_cast<size_t>(row)];
    // Menu ids start at 1: a tracked answer of 0 means the menu could not be shown.
    if (!menu && !CreatePopupMenu(&menu, row, row + 1))
        return false;
    const ControlRow& r = table_.rows[row];
    // The menu is made once and reused, so the ticks are set anew at each opening. A value that
    // matches no item leaves the menu without a tick.
    const int32_t value = ReadParameter(r, GetEditedPart());
    menu->CheckAllItems(0);
    for (int i = 0; i < r.itemCount; ++i)
        if (r.items[i].value == value)
            menu->CheckItem(i, 1);
    return true;
}

// The code holds the menu id in its upper part and the item's position in the low 16 bits. For row
// 2 the menu id is 3, so its third item comes as 3 * 65536 + 2 = 196610, which gives item 2 again.
// A code of 0 or less, one from another row's menu, or a position past the last item changes
// nothing.
void CY5TablePanel::ApplyPopupChoice(int row, int32_t code) {
    if (code <= 0 || row < 0 || row >= table_.rowCount)
        return;
    const ControlRow& r = table_.rows[row];
    const int item = code & 0xFFFF;
    if (r.control != RowControl::kPopup || (code >> 16) != row + 1 || item >= r.itemCount)
        return;
    const int32_t part = GetEditedPart();
    // Choosing the value already set does not write it again.
    if (r.items[item].value != ReadParameter(r, part))
        WriteParameter(r, part, r.items[item].value);
}

void CY5TablePanel::OpenPopup(int row) {
    if (CJelControl* control = GetRowControl(row))
        OpenPopupAt(row, JelPoint{control->GetRect().left, control->GetRect().top});
}

void CY5TablePanel::OpenPopupAt(int row, JelPoint at) {
    // PreparePopup must succeed first: it sizes popups_ and makes the menu that is dereferenced
    // below.
    if (!GetLayer() || !PreparePopup(row))
        return;
    ApplyPopupChoice(row, TrackMenuAtLayerPoint(*popups_[static_cast<size_t>(row)], at.x, at.y));
}

bool CY5TablePanel::OnLButtonDblClk(CJelControl* control, int, int, int) {
    const int index = RowOf(control);
    if (index < 0 || table_.rows[index].control != RowControl::kKnob || table_.rows[index].text == ValueText::kNone)
        return false;
    char text[16];
    // The knob's value is already in shown units, so it is formatted without the map.
    FormatValue(table_.rows[index], control->GetValue(), text, sizeof text);
    static_cast<CQRVCtrlKnob*>(control)->BeginTextEdit(text);
    return false; // the knob goes on: caret at the end, the whole text selected
}

bool CY5TablePanel::OnMouseMove(CJelControl* control, int x, int y, int) {
    const int index = RowOf(control);
    // The hand appears over a control that belongs to a row, the arrow over the panel's other
    // controls. The method returns false in both cases, so the move is not consumed.
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->SetCursor(index >= 0 ? kJelCursorPointingHand : kJelCursorArrow);
    if (index >= 0 && GetHost()->GetGlobalSetting(kGlobalToolTip) != 0)
        OnRowHover(index, *control, x, y);
    return false;
}

// Host automation gestures

int32_t CY5TablePanel::AutomationBase(const ControlRow& row) {
    // Gives the automation index the parameter has on track 0, counted from 1, or -1 if the host
    // has no automation for it. Only timbre parameters can have one.
    if (row.param.family != ParamFamily::kTimbre)
        return -1;
    for (int32_t kind = 0; kind < kHostParamKindCount; ++kind)
        if (kHostParamKinds[kind].timbreParamId == row.param.id)
            return 1 + kind;
    return -1;
}

// Calls edit with the automation index on each track that the gesture affects. The indices run
// through all kinds of one track before the next: with 10 kinds, say, the kind at position 2 has
// base 3 and on part 3 the index 3 + 10 * 3 = 33.
template <typename Edit> void CY5TablePanel::ForEachAutomated(CJelControl* control, Edit edit) {
    const int index = RowOf(control);
    const int32_t base = index >= 0 ? AutomationBase(table_.rows[index]) : -1;
    if (base < 0)
        return;
    const int32_t part = GetEditedPart();
    // An unlinked part is edited alone. A linked one takes all linked tracks with it, and the loop
    // meets the edited part among them.
    if (!GetHost()->GetTimbreLink(part)) {
        edit(base + kHostParamKindCount * part);
        return;
    }
    for (int32_t t = 0; t < kHostParamTrackCount; ++t)
        if (GetHost()->GetTimbreLink(t))
            edit(base + kHostParamKindCount * t);
}

void CY5TablePanel::OnBeginEdit(CJelControl* control) {
    ForEachAutomated(control, [this](int32_t index) { GetHost()->BeginEdit(index); });
}

void CY5TablePanel::OnEndEdit(CJelControl* control) {
    // Works out the tracks anew, so begin and end name the same indices as long as the edited part
    // and the links stay unchanged during the gesture.
    ForEachAutomated(control, [this](int32_t index) { GetHost()->EndEdit(index); });
}
