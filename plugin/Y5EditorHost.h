// The host object as the editor sees it: the one header through which the editor, its layers and
// panels reach the sound side. CY5Host implements it; the editor keeps a pointer to it.
//
// From the host base (CQRVHost) come the listener registry (AddListener, RemoveListener), the main
// listener the open editor sets (SetMainListener), the mode and the page (GetMode, SetMode,
// GetPage, SetPage), the automation gestures (BeginEdit, EndEdit), MIDI from the editor
// (SendMidiToCurrentTimbre), the identity (GetProductString, GetVendorVersion), the editor's idle
// hook (OnEditorIdle) and the plug-in object behind the host (GetOwner: IsStandalone and the like).
//
// Timbre arguments are 0..7 (the timbre of a combi or the track of a multi; Program mode has one);
// banks are BankIndex 0..36 and -1 means the edit buffer where an operation says so. Every setter
// tells the host's listeners what it changed; the editor shows a value only when it hears it back.
#pragma once

#include <cstdint>

#include "plugin/QRVHost.h"

class CJelFile;
struct BrowserState;
struct CombiRecord;
struct DrumKitRecord;
struct ProgramRecord;

class CY5EditorHost : public CQRVHost {
public:
    explicit CY5EditorHost(CQRVHostOwner* owner) : CQRVHost(owner) {}

    // Modes and timbres.
    virtual uint32_t GetPreviousMode() const = 0; // the mode before the last change (behind the Global page)
    virtual int32_t GetCurrentTimbre() = 0;       // the timbre being edited (0 in Program mode)
    virtual void SelectTimbre(int32_t timbre) = 0;
    virtual int32_t IsTimbreActive(int32_t timbre) = 0; // 1 while the timbre is switched on
    virtual void AllNotesOff() = 0;                     // every bus damped, every monitored note off

    // Editor glue: the host's requests of the open editor; each does nothing while none is open.
    virtual void ShowAboutBox() = 0;
    virtual void HideAboutBox() = 0;
    virtual void ShowCardLayer() = 0;
    virtual void HideCardLayer() = 0;
    virtual void SetCardLayerOption(int32_t option) = 0; // 0 cards, 1 disks; kept while the editor is closed
    virtual int32_t GetCardLayerOption() const = 0;
    virtual void SetEditorViewScaling(int32_t index) = 0; // the open editor's view size 0..5
    virtual int32_t GetEditorViewScaling() = 0;           // 0 without an open editor
    virtual void RedrawEditor() = 0;
    virtual void SetRefreshPageOnly(int32_t on) = 0; // the next load redraws only the page layers
    virtual void NotifyHeaderLight(int32_t index, int32_t on) = 0;

    // Master volume 0..99 (host parameter 0): set through the host's automation while the
    // automation setting is on, else directly. Outputs.
    virtual void SetMasterVolumeLevel(int32_t level) = 0;
    virtual int32_t GetMasterVolumeLevel() const = 0;
    virtual int32_t GetMasterVolume() const = 0;
    virtual int32_t GetOutputNum() const = 0;     // extra stereo output pairs, 0..7
    virtual bool IsOutputNumEditable() const = 0; // false under hosts that fix the outputs

    // Demo songs 0..5 (others are held to that range), played through the current timbre's channel.
    virtual void SelectDemoSong(int32_t song, int32_t notify) = 0;
    virtual void SetDemoSongPlaying(int32_t playing) = 0; // 1 and above start, 0 and below stop
    virtual int32_t GetDemoSong() const = 0;
    virtual int32_t IsDemoSongPlaying() const = 0;

    // Controller map (control changes 0..95 onto TimbreParamId targets 0..27; a target has at most
    // one controller and a controller one target) and learning.
    virtual void AssignController(int32_t target, int32_t cc) = 0;     // cc above 95 only frees the target
    virtual int32_t FindControllerForTarget(int32_t target) const = 0; // cc 0..95, or -1
    virtual void NotifyControllerMap(int32_t kind, int32_t target, int32_t cc) = 0;
    virtual void SetControllerLearn(int32_t timbre, int32_t mode, int32_t target, int32_t active) = 0;
    virtual int32_t IsControllerLearnActive() const = 0;
    virtual int32_t GetControllerLearnTarget() const = 0; // the TimbreParamId being learned, -1 none
    // The controller-map view the editor shows: -1 none, 0 every assignment, 1 one control learning.
    virtual void SetControllerLearnState(int32_t state) = 0;
    virtual int32_t GetControllerLearnState() const = 0;
    virtual void CancelControllerLearn() = 0; // the state -1 and the editor's learn display ended
    // Note learn 0..7: while armed, received notes (or velocities) go to listener slot k.
    virtual void SetNoteLearn0(int32_t on) = 0;
    virtual void SetNoteLearn1(int32_t on) = 0;
    virtual void SetNoteLearn2(int32_t on) = 0;
    virtual void SetNoteLearn3(int32_t on) = 0;
    virtual void SetNoteLearn4(int32_t on) = 0;
    virtual void SetNoteLearn5(int32_t on) = 0;
    virtual void SetNoteLearn6(int32_t on) = 0;
    virtual void SetNoteLearn7(int32_t on) = 0;

    // Edit selections kept per timbre and mode: each setter clamps, stores and notifies, also when
    // nothing changed.
    virtual void SetOscLink(int32_t timbre, int32_t on) = 0;
    virtual int32_t GetOscLink(int32_t timbre) = 0;
    virtual void SetVdfEditSelect(int32_t timbre, int32_t value) = 0; // 0 oscillator 1, 1 oscillator 2
    virtual int32_t GetVdfEditSelect(int32_t timbre) = 0;
    virtual void SetVdfEgEditSelect(int32_t timbre, int32_t value) = 0;
    virtual int32_t GetVdfEgEditSelect(int32_t timbre) = 0;
    virtual void SetVdaEgEditSelect(int32_t timbre, int32_t value) = 0;
    virtual int32_t GetVdaEgEditSelect(int32_t timbre) = 0;
    virtual void SetPitchEg1Segment(int32_t timbre, int32_t value) = 0; // envelope segments 0..3
    virtual int32_t GetPitchEg1Segment(int32_t timbre) = 0;
    virtual void SetPitchEg2Segment(int32_t timbre, int32_t value) = 0;
    virtual int32_t GetPitchEg2Segment(int32_t timbre) = 0;
    virtual void SetVdfEg1Segment(int32_t timbre, int32_t value) = 0;
    virtual int32_t GetVdfEg1Segment(int32_t timbre) = 0;
    virtual void SetVdfEg2Segment(int32_t timbre, int32_t value) = 0;
    virtual int32_t GetVdfEg2Segment(int32_t timbre) = 0;
    virtual void SetVdaEg1Segment(int32_t timbre, int32_t value) = 0;
    virtual int32_t GetVdaEg1Segment(int32_t timbre) = 0;
    virtual void SetVdaEg2Segment(int32_t timbre, int32_t value) = 0;
    virtual int32_t GetVdaEg2Segment(int32_t timbre) = 0;
    virtual void SetDrumEditKey(int32_t timbre, int32_t value) = 0; // 0..127
    virtual int32_t GetDrumEditKey(int32_t timbre) = 0;
    virtual void SetDrumKeyFollowsNote(int32_t timbre, int32_t value) = 0;
    virtual int32_t GetDrumKeyFollowsNote(int32_t timbre) = 0;
    virtual void SetMasterFxSelect(int32_t unit) = 0; // the effect unit 0/1 the pages edit
    virtual int32_t GetMasterFxSelect() = 0;          // 0 in Program mode
    virtual void SetInsertFxSelect(int32_t timbre, int32_t unit) = 0;
    virtual int32_t GetInsertFxSelect(int32_t timbre) = 0;
    // The Main page's links (Combi and Multi) and its view (0 track detail, 1 all tracks).
    virtual void SetTimbreLink(int32_t timbre, int32_t on) = 0;
    virtual void SetLinkAllOn(int32_t on) = 0;
    virtual void SetLinkAllOff(int32_t on) = 0;
    virtual void SetPerfTableView(int32_t timbre, int32_t view) = 0;
    virtual int32_t GetTimbreLink(int32_t timbre) = 0;
    virtual int32_t GetLinkAllOn() = 0;
    virtual int32_t GetLinkAllOff() = 0;
    virtual int32_t GetPerfTableView(int32_t timbre = 0) = 0; // the timbre is not used

    // Program parameters by ProgramParamId 0..168 of the program timbre t plays in the current mode
    // (Program mode: the Program-mode program, whatever t). A set takes its value from the selector
    // or the level argument as the id says, clamps, stores and notifies; spare is read by no setter
    // and link 1 lets the Easy page move a linked twin first. While a combi is auditioned every set
    // is dropped, while a program is, the sets of the current timbre. A timbre outside 0..7 has no
    // program: a set does nothing, a get answers 0 (as for ids above 168).
    virtual void SetProgramParameter(int32_t timbre, int32_t id, int64_t selector, int64_t level, int64_t spare = 0,
                                     int32_t link = 0) = 0;
    // live 0: the base value of a performance-offset target; otherwise the value in effect.
    virtual int32_t GetProgramParameter(int32_t timbre, int32_t id, int32_t live = 1, int64_t spare = 0) = 0;
    virtual void ResetProgramParameter(int32_t timbre, int32_t id) = 0;
    virtual void SetProgramParameterFromText(int32_t timbre, int32_t id, int64_t selector, const char* text,
                                             int64_t spare = 0) = 0; // the leading decimal number (none: 0)
    virtual void CacheLastEditedValue(int32_t timbre) = 0;           // at the end of a gesture on a linked twin

    // Timbre and track parameters by TimbreParamId 0..27, in the current mode: the automatable ids
    // go through the host's automation, an offset reaches every linked timbre and key and velocity
    // windows never invert. The getter answers 0 for the sends outside Multi mode. The text setter
    // takes the leading decimal number as the second value; a null text does nothing.
    virtual void SetTimbreParameter(int32_t timbre, int32_t id, int64_t first, int64_t second, int64_t extra) = 0;
    virtual int64_t GetTimbreParameter(int32_t timbre, int32_t id) = 0;
    virtual void SetTimbreParameterFromText(int32_t timbre, int32_t id, int64_t first, const char* text,
                                            int64_t extra) = 0;
    virtual void ResetTimbreParameter(int32_t timbre, int32_t id) = 0;
    virtual void CacheTrackParameterValues(int32_t timbre) = 0; // at the end of an offset gesture

    // Effect sections: the common parameters (CommonParamId) and the units' own parameters
    // (EffectParamIndex 0..7 by the unit's type) of the master section (Combi and Multi; in Program
    // mode nothing changes and 0 is read) and of a timbre's insert section. sub: for the pans 0 the
    // position, else the switch; for the insert balances read 0 the base, else the stored balance.
    // spare and quiet are read by no setter; a reset sets the default through the setter.
    virtual void SetMasterFxParameter(int32_t id, int32_t sub, int64_t value, int32_t spare = 0) = 0;
    virtual int32_t GetMasterFxParameter(int32_t id, int32_t sub = 0) = 0;
    virtual void SetInsertFxParameter(int32_t timbre, int32_t id, int32_t sub, int64_t value) = 0;
    virtual int32_t GetInsertFxParameter(int32_t timbre, int32_t id, int32_t sub = 0) = 0;
    virtual void SetMasterEffectParameter(int32_t unit, int32_t index, int32_t sub, int64_t value,
                                          int32_t spare = 0) = 0;
    virtual void SetInsertEffectParameter(int32_t timbre, int32_t unit, int32_t index, int32_t sub, int64_t value,
                                          int32_t spare = 0) = 0;
    virtual int32_t GetMasterEffectParameter(int32_t unit, int32_t index) = 0;
    virtual int32_t GetInsertEffectParameter(int32_t timbre, int32_t unit, int32_t index) = 0;
    virtual void ResetMasterFxParameter(int32_t id, int32_t sub) = 0;
    virtual void ResetInsertFxParameter(int32_t timbre, int32_t id, int32_t sub) = 0;
    virtual void ResetMasterEffectParameter(int32_t unit, int32_t index) = 0;
    virtual void ResetInsertEffectParameter(int32_t timbre, int32_t unit, int32_t index) = 0;
    virtual void SetMasterFxParameterFromText(int32_t id, int32_t sub, const char* text, int32_t quiet = 0) = 0;
    virtual void SetMasterEffectParameterFromText(int32_t unit, int32_t index, int32_t sub, const char* text,
                                                  int32_t quiet = 0) = 0;
    virtual void SetInsertEffectParameterFromText(int32_t timbre, int32_t unit, int32_t index, int32_t sub,
                                                  const char* text, int32_t quiet = 0) = 0;

    // Global settings by GlobalParamId 0..20: a and b are the value arguments (which one an id
    // reads is the id's own), c the text of the text-entry ids; unknown ids do nothing.
    virtual void SetGlobalSetting(int32_t id, int64_t a = 0, int64_t b = 0, const char* c = nullptr) = 0;
    virtual int32_t GetGlobalSetting(int32_t id, int64_t a = 0, int64_t b = 0) = 0;

    // The edited items: names (12 characters through the display mapping and a terminator, out[13],
    // unless said), numbers and categories; the library items the timbre's program holds.
    virtual void SetCombiName(const char* text) = 0;
    virtual void GetCombiName(char* out) const = 0;
    virtual int64_t GetCombiNumber() = 0;             // Combi mode only, else 0
    virtual void GetCombiCategoryText(char* out) = 0; // 14 characters and a terminator
    virtual void SetTimbreProgramName(int32_t timbre, const char* text) = 0;
    virtual void GetTimbreProgramName(int32_t timbre, char* out) = 0;
    virtual int64_t GetTimbreProgramNumber(int32_t timbre) = 0; // -1 for a program without a number
    virtual void GetTimbreProgramCategoryText(int32_t timbre, char* out) = 0;
    virtual void SetTimbreDrumKitName(int32_t timbre, const char* name, int32_t number) = 0;
    virtual void GetTimbreDrumKitName(int32_t timbre, char* out) = 0;
    virtual int64_t GetTimbreDrumKitNumber(int32_t timbre) = 0;
    virtual void GetTimbreMultisoundName(int32_t timbre, int32_t osc, char* out) = 0; // 10 characters
    virtual int32_t GetOsc1MultisoundBank(int32_t timbre) = 0;
    virtual int32_t GetOsc1MultisoundIndex(int32_t timbre) = 0;
    virtual int64_t GetOsc1MultisoundNumber(int32_t timbre) = 0;
    virtual int32_t GetOsc2MultisoundBank(int32_t timbre) = 0;
    virtual int32_t GetOsc2MultisoundIndex(int32_t timbre) = 0;
    virtual int64_t GetOsc2MultisoundNumber(int32_t timbre) = 0;
    virtual int32_t GetDrumKeySoundBank(int32_t timbre) = 0; // the sound of the drum edit key
    virtual int32_t GetDrumKeySoundIndex(int32_t timbre) = 0;
    virtual int64_t GetDrumKeySoundNumber(int32_t timbre) = 0;
    virtual void GetDrumKeySoundName(int32_t timbre, char* out) = 0; // 12 characters, no terminator
    // Loads by the flat number across the banks.
    virtual void LoadCombiByNumber(int64_t number) = 0;
    virtual void LoadProgramToTimbreByNumber(int32_t timbre, int64_t number) = 0;
    virtual void LoadMultisoundToOscByNumber(int32_t timbre, int32_t osc, int64_t number) = 0;
    virtual void LoadDrumKitToTimbreByNumber(int32_t timbre, int64_t number) = 0;
    virtual void LoadDrumSoundToKeyByNumber(int32_t timbre, int64_t number) = 0;

    // Edit-buffer operations of the current mode, and the return to the factory state. A cleared
    // timbre is off with the Init program named "------------"; an initialised one is on, keeping
    // its MIDI channel and output pairs.
    virtual void ConvertCombiToMulti() = 0;
    virtual void ConvertMultiToCombi() = 0;
    virtual void ConvertProgramToTimbre(int32_t timbre) = 0;      // the Program-mode program into the timbre
    virtual void ClearTimbre(int32_t timbre, int32_t notify) = 0; // notify tells the listeners
    virtual void ClearAllTimbres() = 0;
    virtual void InitializeTimbre(int32_t timbre) = 0;
    virtual void ApplyPerformance(int32_t timbre) = 0; // clears the timbre's performance offsets
    virtual void AllClear() = 0;

    // The library of 37 banks; bank and index are clamped to existing items. Counts (0 for a bank
    // without such items), names (as above; multisounds 10 characters, out[11]; null buffers do
    // nothing) and category masks (bank -1: the edit buffer).
    virtual int64_t GetCombiCount(int64_t bank) const = 0;
    virtual int64_t GetProgramCount(int64_t bank) const = 0;
    virtual int64_t GetDrumKitCount(int64_t bank) const = 0;
    virtual int64_t GetMultisoundCount(int64_t bank) const = 0;
    virtual int64_t GetDrumSoundCount(int64_t bank) const = 0;
    virtual void GetBankCombiName(int32_t bank, int32_t index, char* out) = 0;
    virtual void GetBankProgramName(int32_t bank, int32_t index, char* out) = 0;
    virtual void GetBankDrumKitName(int32_t bank, int32_t index, char* out) = 0;
    virtual void GetMultisoundName(int32_t bank, int32_t index, char* out) = 0; // 10 characters
    virtual void GetDrumSoundName(int32_t bank, int32_t index, char* out) = 0;
    virtual uint16_t GetCombiInstCategory(int32_t bank, int32_t index) = 0;
    virtual uint16_t GetCombiCharCategory(int32_t bank, int32_t index) = 0;
    virtual uint16_t GetProgramInstCategory(int32_t bank, int32_t index) = 0;
    virtual uint16_t GetProgramCharCategory(int32_t bank, int32_t index) = 0;
    virtual uint16_t GetDrumKitCategory(int32_t bank, int32_t index) = 0;
    virtual uint16_t GetMultisoundCategory(int32_t bank, int32_t index) = 0;
    virtual uint16_t GetDrumSoundCategory(int32_t bank, int32_t index) = 0;
    virtual void SetCombiInstCategory(int32_t bank, int32_t index, uint16_t mask) = 0;
    virtual void SetCombiCharCategory(int32_t bank, int32_t index, uint16_t mask) = 0;
    virtual void SetProgramInstCategory(int32_t bank, int32_t index, uint16_t mask) = 0;
    virtual void SetProgramCharCategory(int32_t bank, int32_t index, uint16_t mask) = 0;
    virtual void SetDrumKitCategory(int32_t bank, int32_t index, uint16_t mask) = 0;
    // Whole records (a null buffer does nothing). Stores and writes take user slots only
    // (programs and combis 22..25 / 0..49, drum kits 22..23 / 0..19). Program bank -1: timbre
    // `index` of the current mode's edit buffer (a store keeps the last read item's reference).
    virtual void ReadCombi(CombiRecord* out, int32_t bank, int32_t index) = 0;
    virtual void ReadProgram(ProgramRecord* out, int32_t bank, int32_t index) = 0;
    virtual void ReadDrumKit(DrumKitRecord* out, int32_t bank, int32_t index) = 0;
    virtual void StoreCombi(const CombiRecord* record, int32_t bank, int32_t index) = 0;
    virtual void StoreProgram(const ProgramRecord* record, int32_t bank, int32_t index) = 0;
    virtual void StoreDrumKit(const DrumKitRecord* record, int32_t bank, int32_t index) = 0;
    // Loads into the edit buffer, each silencing what it replaces, and writes of the edited item
    // into a user slot. keepBankSelect is 1 only for a program change received by MIDI.
    virtual void LoadCombi(int32_t bank, int32_t index) = 0; // Combi mode only
    virtual void LoadProgramToTimbre(int32_t timbre, int32_t bank, int32_t index, int32_t keepBankSelect) = 0;
    virtual void LoadDrumKitToTimbre(int32_t timbre, int32_t bank, int32_t index) = 0;
    virtual void LoadMultisoundToOsc(int32_t timbre, int32_t osc, int32_t bank, int32_t index) = 0;
    virtual void LoadDrumSoundToKey(int32_t timbre, int32_t bank, int32_t index) = 0;
    virtual void WriteCombi(int32_t bank, int32_t index) = 0;
    virtual void WriteTimbreProgram(int32_t timbre, int32_t bank, int32_t index) = 0;
    virtual void WriteTimbreDrumKit(int32_t timbre, int32_t bank, int32_t index) = 0;

    // The sound browser: the open kind (0..8, -1 none), its stored state per kind, and the
    // auditions of items before they are loaded. An audition changes only what the engine plays:
    // a combi replaces it (Combi mode only), any other item plays in the audition slot on the
    // channel of the timbre being edited; the reverts and the end of browsing bring the edit
    // buffer's sound back.
    virtual int32_t GetBrowserKind() const = 0;
    virtual const BrowserState* GetBrowserState(int32_t kind) const = 0;       // null outside 0..8
    virtual void SetBrowserState(int32_t kind, const BrowserState* state) = 0; // the fields its mask selects
    virtual void OpenBrowser(int32_t kind, const BrowserState* state) = 0;
    virtual void ToggleBrowser(int32_t kind, const BrowserState* state) = 0; // the open kind again ends browsing
    virtual void EndBrowsing() = 0;                                          // and every audition
    // Ends every audition without closing the browser or telling anyone; kind (-1 none) becomes
    // the open kind.
    virtual void EndAudition(int32_t kind) = 0;
    virtual void AuditionCombi(int32_t bank, int32_t index) = 0;
    virtual void AuditionProgram(int32_t timbre, int32_t bank, int32_t index) = 0;
    virtual void AuditionDrumKit(int32_t timbre, int32_t bank, int32_t index) = 0;
    virtual void AuditionDrumKitOnTimbre(int32_t timbre, int32_t bank, int32_t index) = 0; // timbre may be 8
    virtual void AuditionMultisound(int32_t timbre, int32_t bank, int32_t index) = 0;
    virtual void AuditionDrumSound(int32_t timbre, int32_t bank, int32_t index) = 0;
    virtual void RevertCombiAudition() = 0;
    virtual void RevertProgramAudition(int32_t timbre) = 0;
    virtual void RevertDrumKitAudition() = 0;
    virtual void RevertMultisoundAudition() = 0;
    virtual void RevertDrumSoundAudition() = 0;
    // The solo options: while on, only the auditioned item sounds. store 0 re-applies the program
    // option unchanged; the others store and audition the slot's item again.
    virtual void SetProgramAuditionSolo(int32_t on, int32_t store) = 0;
    virtual void SetDrumKitAuditionSolo(int32_t on) = 0;
    virtual void SetMultisoundAuditionSolo(int32_t on) = 0;
    virtual void SetDrumSoundAuditionSolo(int32_t on) = 0;
    virtual int32_t GetProgramAuditionSolo() const = 0;
    virtual int32_t GetDrumKitAuditionSolo() const = 0;
    virtual int32_t GetMultisoundAuditionSolo() const = 0;
    virtual int32_t GetDrumSoundAuditionSolo() const = 0;

    // Clipboard: one record under its kind's private type. 1 on success; 0, with nothing changed,
    // without an open editor window or the clipboard, or when it holds no record of the kind.
    virtual int32_t CopyCombiToClipboard(int32_t bank, int32_t index) = 0;
    virtual int32_t PasteCombiFromClipboard(int32_t bank, int32_t index) = 0;
    virtual int32_t CopyProgramToClipboard(int32_t bank, int32_t index) = 0;
    virtual int32_t PasteProgramFromClipboard(int32_t bank, int32_t index) = 0;
    virtual int32_t CopyDrumKitToClipboard(int32_t bank, int32_t index) = 0;
    virtual int32_t PasteDrumKitFromClipboard(int32_t bank, int32_t index) = 0;
    virtual uint32_t GetClipboardTypeId(int32_t kind) const = 0; // 0 combi, 1 program, 2 drum kit

    // Files, each on an open stream: a reader checks the whole file before it changes anything and
    // with checkOnly changes nothing; a writer fails on a short write.
    virtual bool ReadAllDataStream(CJelFile* stream, int32_t format, bool checkOnly) = 0; // 0 .y5all, 1 .fxb
    virtual bool WriteAllDataStream(CJelFile* stream, int32_t format) = 0;
    virtual bool ReadCombiStream(CJelFile* stream, bool checkOnly) = 0;
    virtual bool WriteCombiStream(CJelFile* stream) = 0;
    virtual bool ReadMultiStream(CJelFile* stream, bool checkOnly) = 0;
    virtual bool WriteMultiStream(CJelFile* stream) = 0;
    virtual bool ReadProgramStream(CJelFile* stream, bool checkOnly) = 0;
    virtual bool WriteProgramStream(CJelFile* stream) = 0;
    virtual bool ReadControllerMapStream(CJelFile* stream, bool checkOnly) = 0;
    virtual bool WriteControllerMapStream(CJelFile* stream) = 0;
    virtual bool ReadSysExStream(CJelFile* stream, int32_t expectedKind, bool checkOnly) = 0; // -1: any dump
    // The file dialogs' last-used paths (empty when none; program paths are not remembered), and
    // the current state or controller map written as the user's default files.
    virtual void SetLastFxbPath(const char* path, bool isProgram) = 0;
    virtual void GetLastControllerMapPath(char* out, int32_t length) = 0;
    virtual void GetLastAllDataPath(char* out, int32_t length) = 0;
    virtual void GetLastCombiPath(char* out, int32_t length) = 0;
    virtual void GetLastMultiPath(char* out, int32_t length) = 0;
    virtual void GetLastProgramPath(char* out, int32_t length) = 0;
    virtual bool SaveAllDataAsDefault() = 0;
    virtual bool SaveControllerMapAsDefault() = 0;
};
