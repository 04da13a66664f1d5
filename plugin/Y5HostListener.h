// The notification interface through which the host object tells the editor what changed: one
// operation per kind of change, each with an empty body, so a listener overrides only what it
// shows. Each notification walks the registered listeners from the last registered to the first.
//
// Arguments: timbre is the combi timbre or multi track 0..7 (8 = the browser's audition slot where
// stated; the Program-mode timbre is 0); values are parameter values as stored, not normalised;
// modes are SynthMode values, pages PageId values; names are NUL-terminated strings owned by the
// caller and valid only during the call.
//
// The per-id families (program, timbre and global parameters) are generated from the id tables in
// params/, so that each id has exactly one operation and the dispatch tables below stay in step.
#pragma once

#include <cstdint>

#include "records/GlobalParamTable.h"
#include "records/ProgramParamTable.h"
#include "records/TimbreParamTable.h"

// The framework's part: mode and page changes.
class CQRVHostListener {
public:
    virtual ~CQRVHostListener() = default;

    virtual void OnHostModeChanged(uint32_t newMode, uint32_t previousMode) {}
    virtual void OnHostPageChanged(uint32_t newPage, uint32_t previousPage) {}
};

// Declarations of the generated families.
#define Y5_PROGRAM_NOTICE_Value(name)                                                                                  \
    virtual void On##name##Changed(int32_t timbre, int32_t value) {}
#define Y5_PROGRAM_NOTICE_Mode(name)                                                                                   \
    virtual void On##name##Changed(int32_t timbre, int32_t value, int32_t previousValue) {}
#define Y5_PROGRAM_NOTICE_Offset(name)                                                                                 \
    virtual void On##name##Changed(int32_t timbre, int32_t baseValue, int32_t effectiveValue) {}
#define Y5_GLOBAL_NOTICE_Value(name)                                                                                   \
    virtual void On##name##Changed(int32_t value) {}
#define Y5_GLOBAL_NOTICE_NoteCents(name)                                                                               \
    virtual void On##name##Changed(int32_t note, int32_t cents) {}
#define Y5_GLOBAL_NOTICE_None(name)
#define Y5_DECLARE_PROGRAM_NOTICE(name, notice, ...) Y5_PROGRAM_NOTICE_##notice(name)
#define Y5_DECLARE_GLOBAL_NOTICE(name, notice, ...) Y5_GLOBAL_NOTICE_##notice(name)
#define Y5_DECLARE_TIMBRE_NOTICE(name, ...)                                                                            \
    virtual void On##name##Changed(int32_t timbre, int32_t value) {}

class CY5HostListener : public CQRVHostListener {
public:
    // Master volume 0..99 (host automation parameter 0).
    virtual void OnMasterVolumeChanged(int32_t volume) {}

    // MIDI monitors. Note-off is also sent for all 128 notes by AllNotesOff and by mode, timbre
    // and program changes; modulation (wheel 1, value) and pitch bend (lsb, msb) are reset to
    // (1, 0) and (0, 64) by mode and timbre changes.
    virtual void OnMonitorNoteOn(int32_t note, int32_t velocity) {}
    virtual void OnMonitorNoteOff(int32_t note, int32_t zero) {}
    virtual void OnMonitorAllSoundOff() {}
    virtual void OnMonitorAllNotesOff() {}
    virtual void OnMonitorModulation(int32_t wheel, int32_t value) {}
    virtual void OnMonitorPitchBend(int32_t lsb, int32_t msb) {}

    // Demo songs: playing 0/1; the selected song is also sent after every start or stop.
    virtual void OnDemoSongPlayingChanged(int32_t playing) {}
    virtual void OnDemoSongSelected(int32_t song) {}

    virtual void OnNameEdited(const char* name) {} // the combi name was edited

    // Per-timbre edit selections.
    virtual void OnDrumEditKeyChanged(int32_t timbre, int32_t key) {} // 0..127
    virtual void OnDrumKeyFollowsNoteChanged(int32_t timbre, int32_t on) {}
    virtual void OnMasterFxSelectChanged(int32_t unit) {} // 0/1
    virtual void OnInsertFxSelectChanged(int32_t unit) {} // 0/1
    // The selected segment 0..3 of each envelope graph.
    virtual void OnOsc1EgSegmentSelected(int32_t timbre, int32_t segment) {}
    virtual void OnVdf1EgSegmentSelected(int32_t timbre, int32_t segment) {}
    virtual void OnVda1EgSegmentSelected(int32_t timbre, int32_t segment) {}
    virtual void OnOsc2EgSegmentSelected(int32_t timbre, int32_t segment) {}
    virtual void OnVdf2EgSegmentSelected(int32_t timbre, int32_t segment) {}
    virtual void OnVda2EgSegmentSelected(int32_t timbre, int32_t segment) {}
    // The Main page's link switches and its view (0 track detail, 1 all-tracks table).
    virtual void OnTimbreLinkChanged(int32_t timbre, int32_t on) {}
    virtual void OnLinkAllOnChanged(int32_t on) {}
    virtual void OnLinkAllOffChanged(int32_t on) {}
    virtual void OnPerfTableViewChanged(int32_t timbre, int32_t view) {}
    // The Easy page: oscillators edited together, and which VDF and EGs (0 = 1, 1 = 2) it edits.
    virtual void OnEasyLinkChanged(int32_t timbre, int32_t on) {}
    virtual void OnEasyVdfSelectChanged(int32_t timbre, int32_t select) {}
    virtual void OnEasyVdfEgSelectChanged(int32_t timbre, int32_t select) {}
    virtual void OnEasyVdaEgSelectChanged(int32_t timbre, int32_t select) {}

    virtual void OnAllTimbresCleared() {}
    virtual void OnTimbreCleared(int32_t timbre) {}

    // Global settings, one operation per GlobalParamId 0..20 (the text-entry ids 21 and 22 report
    // through the operations of master tune and user scale). A scale-type change is followed by
    // the user-scale operation for notes 0..11.
    Y5_GLOBAL_PARAMS(Y5_DECLARE_GLOBAL_NOTICE)

    virtual void OnTimbreProgramNameEdited(int32_t timbre, const char* name) {}

    // Timbre and track parameters, one operation per TimbreParamId. A key or velocity window
    // change that pushes the other end along tells the other end first.
    Y5_TIMBRE_PARAMS(Y5_DECLARE_TIMBRE_NOTICE)

    // Program parameters, one operation per ProgramParamId (see the table for what each is told).
    Y5_PROGRAM_PARAMS(Y5_DECLARE_PROGRAM_NOTICE)

    // Effect sections: the common blocks, then the effect units' own parameters.
    virtual void OnMasterFxParameterChanged(int32_t commonId, int32_t subIndex, int32_t value, int32_t zero) {}
    virtual void OnInsertFxParameterChanged(int32_t timbre, int32_t commonId, int32_t subIndex, int32_t value,
                                            int32_t storedValue, int32_t zero) {}
    virtual void OnMasterEffectParameterChanged(int32_t unit, int32_t index, int32_t subIndex, int32_t value) {}
    virtual void OnInsertEffectParameterChanged(int32_t timbre, int32_t unit, int32_t index, int32_t subIndex,
                                                int32_t value) {}

    // Selections, names and numbers of what is loaded.
    virtual void OnCurrentTimbreChanged(int32_t timbre, int32_t newOscMode, int32_t previousOscMode) {}
    virtual void OnDrumKitChanged(int32_t timbre, int32_t number, const char* name) {}
    virtual void OnDrumKeySoundNameChanged(int32_t timbre, const char* name) {}
    virtual void OnCombiNumberChanged(int32_t bank, int32_t index) {}
    virtual void OnCombiNameChanged(int32_t number, const char* name) {}
    virtual void OnCombiCategoryChanged(const char* text) {}
    virtual void OnTimbreProgramNumberChanged(int32_t timbre, int32_t bank, int32_t index) {}
    virtual void OnTimbreProgramNameChanged(int32_t timbre, int32_t number, const char* name) {}
    virtual void OnTimbreProgramCategoryChanged(int32_t timbre, const char* text) {}
    virtual void OnOsc1MultisoundChanged(int32_t timbre, int32_t number, const char* name) {}
    virtual void OnOsc2MultisoundChanged(int32_t timbre, int32_t number, const char* name) {}
    virtual void OnDrumKeySoundChanged(int32_t timbre, int32_t number, const char* name) {}

    // Per-timbre MIDI monitors, sent for every timbre on the message's channel.
    virtual void OnTimbreMidiActivity(int32_t timbre) {}
    virtual void OnTimbreNoteMonitor(int32_t timbre, int32_t note) {}
    virtual void OnTimbreNoteOffMonitor(int32_t timbre, int32_t note) {}
    virtual void OnTimbreVelocityMonitor(int32_t timbre, int32_t velocity) {}
    virtual void OnTimbreVelocityOffMonitor(int32_t timbre, int32_t velocity) {}

    // A controller assignment changed: kind 1 target assigned to cc (cc -1: taken off an entry),
    // kind 0 an entry of the target cleared.
    virtual void OnControllerMapChanged(int32_t kind, int32_t target, int32_t cc) {}
    virtual void OnEditDataReloaded(uint32_t currentPage) {}                  // the edit data was replaced as a whole
    virtual void OnBrowserKindChanged(int32_t currentTimbre, int32_t kind) {} // kind -1 (closed) .. 8
    virtual void OnBrowserStateChanged(int32_t value, int32_t byte) {}
    virtual void OnAuditionSoloChanged(int32_t on) {}

    // Note learn: while note-learn flag k is set, each received note-on on a timbre's channel is
    // sent to operation k with (timbre, note), or (timbre, velocity) for slots 2 and 3.
    virtual void OnTimbreMonitor0(int32_t timbre, int32_t value) {}
    virtual void OnTimbreMonitor1(int32_t timbre, int32_t value) {}
    virtual void OnTimbreMonitor2(int32_t timbre, int32_t value) {}
    virtual void OnTimbreMonitor3(int32_t timbre, int32_t value) {}
    virtual void OnTimbreMonitor4(int32_t timbre, int32_t value) {}
    virtual void OnTimbreMonitor5(int32_t timbre, int32_t value) {}
    virtual void OnTimbreMonitor6(int32_t timbre, int32_t value) {}
    virtual void OnTimbreMonitor7(int32_t timbre, int32_t value) {}

    virtual void OnCardLayerOptionChanged(int32_t on) {}
    virtual void OnHeaderLightChanged(int32_t index, int32_t on) {}
};

#undef Y5_DECLARE_PROGRAM_NOTICE
#undef Y5_DECLARE_GLOBAL_NOTICE
#undef Y5_DECLARE_TIMBRE_NOTICE
#undef Y5_PROGRAM_NOTICE_Value
#undef Y5_PROGRAM_NOTICE_Mode
#undef Y5_PROGRAM_NOTICE_Offset
#undef Y5_GLOBAL_NOTICE_Value
#undef Y5_GLOBAL_NOTICE_NoteCents
#undef Y5_GLOBAL_NOTICE_None

namespace y5 {

// Dispatch of the per-id families: entry id calls the id's operation. Program entries take
// (timbre, value, extra), extra being the previous or the effective value where the id's operation
// is told one; global entries take (value, second), second being the cents of the user scale.
using ProgramParamNotice = void (*)(CY5HostListener& listener, int32_t timbre, int32_t value, int32_t extra);
using TimbreParamNotice = void (*)(CY5HostListener& listener, int32_t timbre, int32_t value);
using GlobalParamNotice = void (*)(CY5HostListener& listener, int32_t value, int32_t second);

#define Y5_PROGRAM_CALL_Value(name) l.On##name##Changed(t, v)
#define Y5_PROGRAM_CALL_Mode(name) l.On##name##Changed(t, v, x)
#define Y5_PROGRAM_CALL_Offset(name) l.On##name##Changed(t, v, x)
#define Y5_PROGRAM_NOTICE_ENTRY(name, notice, ...)                                                                     \
    [](CY5HostListener& l, int32_t t, int32_t v, int32_t x) {                                                          \
        (void)x;                                                                                                       \
        Y5_PROGRAM_CALL_##notice(name);                                                                                \
    },
inline constexpr ProgramParamNotice kProgramParamNotices[kProgramParamCount] = {
    Y5_PROGRAM_PARAMS(Y5_PROGRAM_NOTICE_ENTRY)};
#undef Y5_PROGRAM_NOTICE_ENTRY
#undef Y5_PROGRAM_CALL_Value
#undef Y5_PROGRAM_CALL_Mode
#undef Y5_PROGRAM_CALL_Offset

#define Y5_TIMBRE_NOTICE_ENTRY(name, ...) [](CY5HostListener& l, int32_t t, int32_t v) { l.On##name##Changed(t, v); },
inline constexpr TimbreParamNotice kTimbreParamNotices[kTimbreParamCount] = {Y5_TIMBRE_PARAMS(Y5_TIMBRE_NOTICE_ENTRY)};
#undef Y5_TIMBRE_NOTICE_ENTRY

// Ids without an operation of their own have no entry (null).
#define Y5_GLOBAL_CALL_Value(name) [](CY5HostListener& l, int32_t v, int32_t) { l.On##name##Changed(v); }
#define Y5_GLOBAL_CALL_NoteCents(name) [](CY5HostListener& l, int32_t n, int32_t c) { l.On##name##Changed(n, c); }
#define Y5_GLOBAL_CALL_None(name) nullptr
#define Y5_GLOBAL_NOTICE_ENTRY(name, notice, ...) Y5_GLOBAL_CALL_##notice(name),
inline constexpr GlobalParamNotice kGlobalParamNotices[kGlobalParamCount] = {Y5_GLOBAL_PARAMS(Y5_GLOBAL_NOTICE_ENTRY)};
#undef Y5_GLOBAL_NOTICE_ENTRY
#undef Y5_GLOBAL_CALL_Value
#undef Y5_GLOBAL_CALL_NoteCents
#undef Y5_GLOBAL_CALL_None

// The note-learn operations by slot 0..7.
inline constexpr void (CY5HostListener::*kTimbreMonitorNotices[8])(int32_t, int32_t) = {
    &CY5HostListener::OnTimbreMonitor0, &CY5HostListener::OnTimbreMonitor1, &CY5HostListener::OnTimbreMonitor2,
    &CY5HostListener::OnTimbreMonitor3, &CY5HostListener::OnTimbreMonitor4, &CY5HostListener::OnTimbreMonitor5,
    &CY5HostListener::OnTimbreMonitor6, &CY5HostListener::OnTimbreMonitor7};

} // namespace y5
