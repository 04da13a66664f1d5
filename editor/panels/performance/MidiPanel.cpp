/*
 * Connects one track's row of MIDI settings to the host. Edits and display run on separate paths:
 * a control event becomes a parameter write to the host, and the host's notices, filtered by the
 * edited part, put values on the zone bars and the channel field. Both are made in OnCreate beside
 * the table's own rows, and handlers test their pointers because notices may find them absent.
 * Learning an end takes three steps: a double click arms it, the OnTimbreMonitor notices show what
 * was played, and the loss of key focus disarms it. The last class passes header light notices on
 * to the column lights.
 */
#include "editor/panels/performance/MidiPanel.h"

#include <cstdio>

#include "editor/kit/GraphDescriptors.h"
#include "editor/kit/QRVCtrlValueBar.h"
#include "editor/kit/Y5CtrlZoneBar.h"
#include "framework/PopupMenu.h"
#include "framework/WindowLayer.h"
#include "plugin/Y5EditorHost.h"

using namespace y5panels;

namespace {

struct ZoneBarBinding {
    int32_t bottomId, topId;
    int headerLight;
};
// By CY5ContainerMidi::ZoneBar.
constexpr ZoneBarBinding kZoneBindings[] = {
    {kTimbreVelocityBottom, kTimbreVelocityTop, kMidiLightVelocity},
    {kTimbreKeyBottom, kTimbreKeyTop, kMidiLightKey},
};

// The velocity bar starts at 1 because a MIDI note-on with velocity 0 counts as a note-off; keys
// use the full 0 to 127. Text mode 0 gives numbers and 1 note names, the same modes ShowLearned
// passes to FormatValue.
constexpr ZoneBarDescriptor ZoneBarAt(int32_t x, int32_t min, int32_t textMode) {
    ZoneBarDescriptor d{};
    d.x = x;
    d.y = kMidiZoneBarY;
    d.min = min;
    d.max = 127;
    d.textMode = textMode;
    return d;
}
// The order must follow the ZoneBar enum, velocity first and key second, just as in kZoneBindings.
// One index picks from both, so swapping entries in one alone would make a bar edit the other
// bar's window.
constexpr ZoneBarDescriptor kZoneBars[] = {ZoneBarAt(kMidiVelocityBarX, 1, 0), ZoneBarAt(kMidiKeyBarX, 0, 1)};
const BitmapId kZoneBarCovers[] = {BitmapIdOf("ZoneBarCover"), BitmapIdOf("ZoneBarCover")};
const BitmapId kZoneBarMeters[] = {BitmapIdOf("ZoneBarMeter"), BitmapIdOf("ZoneBarMeter")};

// The header light of a row's control.
int HeaderLightOf(int row) {
    switch (row) {
    case kMidiChannelGhost:
        return kMidiLightChannel;
    case kMidiDetune:
        return kMidiLightDetune;
    case kMidiTranspose:
        return kMidiLightTranspose;
    default:
        // The four filter rows are 0 to 3 and share one light, so the after touch row (2) gives
        // kMidiLightFilter. The range test needs them to stay adjacent in MidiRow. Other rows, and
        // -1 for a control outside the table, give -1 for no light.
        return row >= kMidiFilterProgram && row <= kMidiFilterDamper ? kMidiLightFilter : -1;
    }
}

} // namespace

CY5ContainerMidi::~CY5ContainerMidi() {
    // Virtual calls made during a destructor reach no further than the class being destroyed, so
    // Destroy is called here, while this class's overrides still answer.
    if (GetHost())
        Destroy();
}

bool CY5ContainerMidi::OnCreate() {
    if (!CY5TablePanel::OnCreate())
        return false;
    if (!CreateZoneBarArray(&zoneBars_, kZoneBars, kZoneBarCovers, kZoneBarMeters, kZoneBarCount, kKindZoneBar))
        return false;
    for (int i = 0; i < kZoneBarCount; ++i)
        zoneBars_[i].SetValueBoxSize(kMidiZoneBoxW, kMidiZoneBoxH);
    const BitmapId glyphs[] = {BitmapIdOf("TextW6H9")};
    // The field at (28, 52), 60 x 40, lies inside the channel row's click area at (20, 44), 108 x
    // 56. It takes the table's background because it is drawn over the row's own picture.
    return CreateEditTextArray(&channelField_, &kMidiChannelStyle, glyphs, glyphs, 1, kKindEditText,
                               GetTable().background);
}

void CY5ContainerMidi::OnDestroy() {
    // The row's additions go before the base tears down the table, the reverse of the order in
    // OnCreate.
    DestroyEditTextArray(&channelField_, 1);
    DestroyZoneBarArray(&zoneBars_, kZoneBarCount);
    CY5TablePanel::OnDestroy();
}

CY5CtrlZoneBar* CY5ContainerMidi::GetZoneBar(int bar) const {
    return zoneBars_ && bar >= 0 && bar < kZoneBarCount ? &zoneBars_[bar] : nullptr;
}

int CY5ContainerMidi::ZoneBarOf(const CJelControl* control) const {
    // The bars are one array, so a control is recognised by its address. Before creation the loop
    // does not run and the answer is -1, which sends events on to the table's own handling.
    for (int i = 0; zoneBars_ && i < kZoneBarCount; ++i)
        if (control == &zoneBars_[i])
            return i;
    return -1;
}

void CY5ContainerMidi::OnRefresh() {
    // This pulls the stored values of the edited part in one go, where the notices further down
    // bring single changes. The redraw flag stays false because the base refresh follows.
    if (zoneBars_ && GetHost()) {
        const int32_t t = GetEditedPart();
        ShowChannel(static_cast<int32_t>(GetHost()->GetTimbreParameter(t, kTimbreMidiChannel)), false);
        for (int i = 0; i < kZoneBarCount; ++i) {
            zoneBars_[i].SetTopValue(static_cast<int>(GetHost()->GetTimbreParameter(t, kZoneBindings[i].topId)), false);
            zoneBars_[i].SetBottomValue(static_cast<int>(GetHost()->GetTimbreParameter(t, kZoneBindings[i].bottomId)),
                                        false);
        }
    }
    CY5TablePanel::OnRefresh();
}

// Control events

void CY5ContainerMidi::OnDataChanged(CJelControl* control, const void* data) {
    const int bar = ZoneBarOf(control);
    if (bar < 0) {
        CY5TablePanel::OnDataChanged(control, data);
        return;
    }
    // End 0 is the bottom and 1 the top; a missing report or another end is dropped. A key bar
    // report of end 1 with value 100 writes 100 to kTimbreKeyTop. The bar is not set here: ShowEnd
    // does that when the host's notice arrives.
    const auto* report = static_cast<const ZoneBarReport*>(data);
    if (!report || (report->end != 0 && report->end != 1))
        return;
    const int32_t id = report->end == 0 ? kZoneBindings[bar].bottomId : kZoneBindings[bar].topId;
    GetHost()->SetTimbreParameter(GetEditedPart(), id, 0, report->value, 0);
}

bool CY5ContainerMidi::OnLButtonDown(CJelControl* control, int x, int y, int modifiers) {
    const int bar = ZoneBarOf(control);
    // Only a plain press opens the channel menu. With Command held, the press falls through to the
    // table like one on any other row.
    if (bar < 0 && RowOf(control) == kMidiChannelGhost && !(modifiers & kModifierCommand)) {
        ChooseChannel();
        return true;
    }
    if (bar < 0)
        return CY5TablePanel::OnLButtonDown(control, x, y, modifiers);
    if (!(modifiers & kModifierCommand))
        return false;
    ResetTrackParamToDefault(GetEditedPart(), kZoneBindings[bar].topId);
    ResetTrackParamToDefault(GetEditedPart(), kZoneBindings[bar].bottomId);
    return true;
}

void CY5ContainerMidi::ChooseChannel() {
    CJelControl* ghost = GetRowControl(kMidiChannelGhost);
    if (!ghost || !PreparePopup(kMidiChannelGhost))
        return;
    CJelPopupMenu* menu = GetPopupMenu(kMidiChannelGhost);
    // The part is read before the menu opens, so the choice goes to the track the menu was opened
    // for.
    const int32_t t = GetEditedPart();
    const int32_t code = TrackMenu(*menu, ghost->GetRect().left, ghost->GetRect().top);
    const int32_t item = code & 0xFFFF;
    // Read after the menu: the sound goes on while it is open.
    const auto channel = static_cast<int32_t>(GetHost()->GetTimbreParameter(t, kTimbreMidiChannel));
    // The menu's id is the row plus one. Row 4 gives id 5, so picking "10" (item 9) answers
    // 0x50009: the high half matches, and the low half, 9, is stored as the channel. Testing for
    // code <= 0 first drops both "none" and "not shown", and choosing the current channel writes
    // nothing.
    if (code <= 0 || (code >> 16) != kMidiChannelGhost + 1 || item >= kMidiChannelCount || item == channel)
        return;
    GetHost()->SetTimbreParameter(t, kTimbreMidiChannel, item, 0, 0);
}

int32_t CY5ContainerMidi::TrackMenu(CJelPopupMenu& menu, int x, int y) {
    return TrackMenuAtLayerPoint(menu, x, y);
}

bool CY5ContainerMidi::OnLButtonDblClk(CJelControl* control, int x, int y, int modifiers) {
    const int bar = ZoneBarOf(control);
    if (bar < 0) {
        const int row = RowOf(control);
        // The cast below relies on these two rows being made by ValueBarRow in the table; a row of
        // another kind must not be added to this test.
        if (row == kMidiDetune || row == kMidiTranspose) {
            char text[16];
            FormatValue(GetTable().rows[row], control->GetValue(), text, sizeof text);
            static_cast<CQRVCtrlValueBar*>(control)->BeginTextEdit(text);
        }
        return CY5TablePanel::OnLButtonDblClk(control, x, y, modifiers);
    }
    CY5EditorHost* host = GetHost();
    const int32_t t = GetEditedPart();
    const bool key = bar == kKeyBar;
    // The host's learn switches are numbered 0 key top, 1 key bottom, 2 velocity top and 3
    // velocity bottom. OnKillKeyFocus has to use the same pairing, or an armed end would stay
    // armed.
    switch (zoneBars_[bar].GetDoubleClickTarget()) {
    case CY5CtrlZoneBar::kTargetTopBox:
        key ? host->SetNoteLearn0(1) : host->SetNoteLearn2(1);
        break;
    case CY5CtrlZoneBar::kTargetBottomBox:
        key ? host->SetNoteLearn1(1) : host->SetNoteLearn3(1);
        break;
    default:
        // The whole window: bottom first, so that it never passes the top.
        host->SetTimbreParameter(t, kZoneBindings[bar].bottomId, 0, key ? 0 : 1, 0);
        host->SetTimbreParameter(t, kZoneBindings[bar].topId, 0, 127, 0);
        break;
    }
    return true;
}

void CY5ContainerMidi::OnKillKeyFocus(CJelControl* control) {
    const int bar = ZoneBarOf(control);
    if (bar < 0)
        return;
    CY5EditorHost* host = GetHost();
    const bool key = bar == kKeyBar;
    int32_t id = -1;
    // The bar still names the box that was double-clicked, so the same switch is turned off. For
    // any other target no learn was armed and there is nothing to restore.
    switch (zoneBars_[bar].GetDoubleClickTarget()) {
    case CY5CtrlZoneBar::kTargetBottomBox:
        key ? host->SetNoteLearn1(0) : host->SetNoteLearn3(0);
        id = kZoneBindings[bar].bottomId;
        break;
    case CY5CtrlZoneBar::kTargetTopBox:
        key ? host->SetNoteLearn0(0) : host->SetNoteLearn2(0);
        id = kZoneBindings[bar].topId;
        break;
    default:
        return;
    }
    // The notice of the stored value puts it back on the box.
    const int32_t t = GetEditedPart();
    // With 48 stored and a learned 64 on show, this writes 48 again, and the resulting notice goes
    // through ShowEnd to replace the 64.
    host->SetTimbreParameter(t, id, 0, static_cast<int32_t>(host->GetTimbreParameter(t, id)), 0);
}

bool CY5ContainerMidi::OnMouseMove(CJelControl* control, int x, int y, int modifiers) {
    const int bar = ZoneBarOf(control);
    const int light = bar >= 0                   ? kZoneBindings[bar].headerLight
                      : control == channelField_ ? kMidiLightChannel
                                                 : HeaderLightOf(RowOf(control));
    if (light >= 0)
        GetHost()->NotifyHeaderLight(light, 1);
    if (bar >= 0) {
        if (CJelMouse* mouse = CJelMouse::Get())
            mouse->SetCursor(kJelCursorPointingHand);
        return false;
    }
    return CY5TablePanel::OnMouseMove(control, x, y, modifiers);
}

// Notices

void CY5ContainerMidi::ShowEnd(int bar, bool top, int32_t timbre, int32_t value) {
    // Notices carry a timbre number, so each row keeps only those for its own part. The bar index
    // is not checked and must come from the ZoneBar enum.
    if (!zoneBars_ || timbre != GetEditedPart())
        return;
    if (top)
        zoneBars_[bar].SetTopValue(value, true);
    else
        zoneBars_[bar].SetBottomValue(value, true);
}

void CY5ContainerMidi::OnTimbreKeyTopChanged(int32_t timbre, int32_t value) {
    ShowEnd(kKeyBar, true, timbre, value);
}
void CY5ContainerMidi::OnTimbreKeyBottomChanged(int32_t timbre, int32_t value) {
    ShowEnd(kKeyBar, false, timbre, value);
}
void CY5ContainerMidi::OnTimbreVelocityTopChanged(int32_t timbre, int32_t value) {
    ShowEnd(kVelocityBar, true, timbre, value);
}
void CY5ContainerMidi::OnTimbreVelocityBottomChanged(int32_t timbre, int32_t value) {
    ShowEnd(kVelocityBar, false, timbre, value);
}

void CY5ContainerMidi::ShowChannel(int32_t channel, bool redraw) {
    if (!channelField_)
        return;
    char text[16];
    // The channel is stored from 0 and shown from 1, so 8 reads "09". The text is set after the
    // value so that the padded form is what remains.
    std::snprintf(text, sizeof text, "%02ld", static_cast<long>(channel + 1));
    channelField_->SetValue(channel, redraw);
    channelField_->SetText(text, redraw);
}

void CY5ContainerMidi::OnTimbreMidiChannelChanged(int32_t timbre, int32_t value) {
    // The base gets the notice before the filter, so that the table can update its own channel
    // row.
    CY5TablePanel::OnTimbreMidiChannelChanged(timbre, value);
    if (!zoneBars_ || timbre != GetEditedPart())
        return;
    ShowChannel(value, true);
    // A note held on the old channel could end without a matching note-off reaching this row,
    // which would leave its mark lit.
    for (int i = 0; i < kZoneBarCount; ++i)
        zoneBars_[i].ClearNoteMarks(0, true);
}

void CY5ContainerMidi::OnTimbreNoteMonitor(int32_t timbre, int32_t note) {
    // Marks are set only while the track is active, but the off handlers below skip that test: a
    // track switched off during a held note must still be able to drop its mark.
    if (zoneBars_ && timbre == GetEditedPart() && GetHost()->IsTimbreActive(timbre))
        zoneBars_[kKeyBar].MarkNoteOn(note, true);
}
void CY5ContainerMidi::OnTimbreNoteOffMonitor(int32_t timbre, int32_t note) {
    if (zoneBars_ && timbre == GetEditedPart())
        zoneBars_[kKeyBar].MarkNoteOff(note, true);
}
void CY5ContainerMidi::OnTimbreVelocityMonitor(int32_t timbre, int32_t velocity) {
    if (zoneBars_ && timbre == GetEditedPart() && GetHost()->IsTimbreActive(timbre))
        zoneBars_[kVelocityBar].MarkNoteOn(velocity, true);
}
void CY5ContainerMidi::OnTimbreVelocityOffMonitor(int32_t timbre, int32_t velocity) {
    if (zoneBars_ && timbre == GetEditedPart())
        zoneBars_[kVelocityBar].MarkNoteOff(velocity, true);
}

void CY5ContainerMidi::ShowLearned(int bar, int32_t timbre, int32_t value) {
    if (!zoneBars_ || timbre != GetEditedPart())
        return;
    char text[16];
    CY5CtrlZoneBar::FormatValue(text, sizeof text, value, bar == kKeyBar ? 1 : 0);
    // Velocities are padded to three digits, so 7 shows as "007"; this replaces the text formatted
    // just above, which stands for keys only.
    if (bar == kVelocityBar)
        std::snprintf(text, sizeof text, "%03ld", static_cast<long>(value));
    CY5CtrlZoneBar& zone = zoneBars_[bar];
    // Ending the current edit first lets each newly played note replace the last one in the box.
    // Selecting the text means that typing overwrites it.
    zone.SetEditing(false);
    zone.BeginTextEdit(text);
    zone.SelectAllText();
}

void CY5ContainerMidi::OnTimbreMonitor0(int32_t timbre, int32_t note) {
    ShowLearned(kKeyBar, timbre, note);
}
void CY5ContainerMidi::OnTimbreMonitor1(int32_t timbre, int32_t note) {
    ShowLearned(kKeyBar, timbre, note);
}
void CY5ContainerMidi::OnTimbreMonitor2(int32_t timbre, int32_t velocity) {
    ShowLearned(kVelocityBar, timbre, velocity);
}
void CY5ContainerMidi::OnTimbreMonitor3(int32_t timbre, int32_t velocity) {
    ShowLearned(kVelocityBar, timbre, velocity);
}

// Column lights

bool CY5ContainerMidiParamName::OnLButtonDown(CJelControl*, int, int, int) {
    return true;
}

void CY5ContainerMidiParamName::OnHeaderLightChanged(int32_t index, int32_t on) {
    // The index is used directly as a row number, so kMidiParamNameRows must keep the order of
    // MidiHeader: index 3 is the filter light. Indexes outside the strip are ignored.
    if (index < 0 || index >= kMidiLightCount)
        return;
    if (CJelControl* light = GetRowControl(index))
        light->SetValue(on ? 1 : 0, true);
}
