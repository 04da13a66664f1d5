// The instrument's host object: holds the synth state behind the plug-in, renders and takes MIDI
// under the host lock, and answers the VST wrapper, the file code and the editor. Declared by
// concern; each concern's operations are defined in their own source file.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/AllDataImage.h"
#include "data/ChunkCompression.h"
#include "data/FactoryData.h"
#include "data/FactoryReader.h"
#include "data/SoundFileImages.h"
#include "data/UserBankPages.h"
#include "data/UserBanks.h"
#include "engine/ToneGenerator.h"
#include "framework/SeqPlayer.h"
#include "params/BrowserState.h"
#include "plugin/HostAutomationTable.h"
#include "plugin/HostMidiState.h"
#include "plugin/LivePerformance.h"
#include "plugin/ProductIdentity.h"
#include "plugin/QRVHost.h"
#include "plugin/SynthMode.h"
#include "plugin/Y5EditorHost.h"
#include "records/BankTable.h"
#include "records/CombiRecord.h"
#include "records/GlobalParamTable.h"
#include "records/GlobalRecord.h"
#include "records/ModeViewState.h"
#include "records/ProgramMirrorRecord.h"
#include "records/ProgramParamTable.h"
#include "records/TimbreParamTable.h"
#include "records/TimbreStateRecord.h"

namespace y5 {

// Where a per-timbre view field lives in the three view blocks (the Program block has one value
// for its single timbre, or none).
struct ViewField {
    FieldArray<U8Field> combi;
    FieldArray<U8Field> multi;
    int program; // offset in the Program block, or -1
};

// A single view field of the Combi and Multi blocks (the Program block has none).
struct PerformanceViewField {
    U8Field combi;
    U8Field multi;
};

// The render's per-bus fade flags: bits 0..8 the buses (8 = the audition slot), bit 9 all buses.
inline constexpr uint16_t kLoadFadeAllBuses = 1u << 9;
inline constexpr uint16_t kLoadFadeTimbreBuses = 0xFF; // buses 0..7
// Bit 8 of the enable mask: the audition slot.
inline constexpr uint16_t kTimbreEnableAudition = 1u << 8;

// The browser's auditions; each flag is set while its kind is auditioned.
struct AuditionFlags {
    bool combi = false;
    bool program = false;
    bool drumKit = false;
    bool multisound = false;
    bool drumSound = false;
};

// Timbres 0..7 of a combi, tracks 0..7 of a multi: what the edit buffers have (the engine's copy
// has the audition slot 8 besides).
inline constexpr bool IsTimbre(int32_t timbre) {
    return timbre >= 0 && timbre < static_cast<int32_t>(CombiRecord::kTimbreCount);
}

} // namespace y5

class CJelFile;
class CY5fx;

class CY5Host : public CY5EditorHost, public CJelSeqPlayerListener {
public:
    static constexpr int32_t kNumPrograms = 100;
    static constexpr int32_t kBankCount = kLibraryBankCount;
    static constexpr int32_t kMaxOutputPairs = 7; // extra stereo pairs beyond the main one
    static constexpr int32_t kTimbreCount = 8;

    explicit CY5Host(CQRVHostOwner* owner);
    ~CY5Host() override;

    // Construction, start-up and teardown. The constructor builds everything the host owns, reads
    // the factory data, the global settings and the default files, and leaves the start state;
    // allocation failures end it by exception with everything made so far released.
    static constexpr float kInternalSampleRate = 31250.0f;
    static constexpr int32_t kEffectSectionCount = 10; // unit 0 master, units 1..9 buses 0..8
    static constexpr int32_t kBusChannelCount = 36;    // 9 buses x (A/B left, right, C/D left, right)
    static constexpr int32_t kMasterChannelCount = 4;  // send pairs 1 and 2 in, effect pairs 1 and 2 out
    static constexpr int32_t kTimbreStateCount = 17;   // Combi timbres 0..7, Multi tracks 0..7, Program
    static constexpr int32_t kDemoSongCount = 6;
    // The start state: every part of the state at its start value, the factory data read again, the
    // first combi of bank 0 loaded and the Program-mode buffer built from the first factory program.
    void ResetState();
    // Reads the three factory files into buffers of their full layout size (see FactoryData.h).
    void LoadFactoryResources();
    // Builds the program of multi track 0 and of the Program-mode buffer from the first factory
    // program and the first factory drum kit.
    void InitProgramModeBuffer();
    // The tracks of the multi edit buffer on channels 0..7 with their own output pairs (only track
    // 0 on) and every multi program named "------------", and the Program-mode timbre on, on output
    // pair 1: what a fresh start and a full clear give, so that Multi and Program mode sound.
    void SetUpStartTracks();
    // Frees and makes the 80 bus buffers for n frames (the converter always gives 32). The old set
    // stays when the new one cannot be made.
    void SetBlockSize(int64_t n) override;
    void Resume() override;  // tone generator reset, every effect section flushed
    void Suspend() override; // every channel of the tone generator reset
    void SetEngineSampleRate(float rate);
    // The render's buffers: 36 bus channels the tone generator writes, the same 36 after the bus
    // sections, 4 master-section inputs and 4 outputs; null before SetBlockSize.
    float* const* GetBusInputs() { return busInputs_; }
    float* const* GetBusOutputs() { return busOutputs_; }
    float* const* GetMasterInputs() { return masterInputs_; }
    float* const* GetMasterOutputs() { return masterOutputs_; }

    // The library's data: the user banks and the factory data read at start-up.
    UserBanks& GetUserBanks() { return *userBanks_; }
    const UserBanks& GetUserBanks() const { return *userBanks_; }
    // The factory files are shared by the host objects of the process (see FactoryData.h).
    const FactoryProgramData& GetFactoryProgramData() const { return factory_->programs; }
    const FactoryCombiData& GetFactoryCombiData() const { return factory_->combis; }
    const FactoryDrumKitData& GetFactoryDrumKitData() const { return factory_->drumKits; }
    // The 17 performance-offset blocks in image order (Combi 0..7, Multi 0..7, Program); null
    // outside 0..16.
    TimbreStateRecord* GetTimbreStateRecord(int32_t slot);

    // What the MIDI path keeps (see HostMidiState.h).
    QueuedMidiRing& GetQueuedMidiRing() { return *queuedMidi_; }
    const y5::QueuedMidiBacklog& GetQueuedMidiBacklog() const { return midiBacklog_; }
    y5::MidiSelectionState& GetMidiSelection(int32_t channel) { return midiSelection_[channel & 15]; }
    y5::MidiMonitorTable& GetMidiMonitor(int32_t channel) { return midiMonitors_[channel & 15]; }
    // Mixing state the render carries from block to block.
    float* GetBusFadeGains() { return busFadeGains_.data(); } // buses 0..8
    float& GetMasterFadeGain() { return masterFadeGain_; }
    float& GetPreviousOutputGain() { return previousOutputGain_; }

    // The private clipboard types of "Y5c_", "Y5p_" and "Y5d_"; 0 for any other kind. Made again
    // by a full clear.
    uint32_t GetClipboardTypeId(int32_t kind) const override;
    void MakeClipboardTypeIds();

    // Default files: "<application support>/NIXA/Y5/Y5.fxb" and ".../Y5.cmap" of the user's folder
    // or of the one for all users. False, with the buffer untouched, when the path does not fit.
    virtual bool GetDefaultBankPath(char* buffer, size_t size, bool userDomain);
    virtual bool GetDefaultControllerMapPath(char* buffer, size_t size, bool userDomain);
    // The user's file first, then the one for all users; a missing or unreadable file leaves the
    // state as it was. True when one of them was applied.
    bool LoadDefaultBank();
    bool LoadDefaultControllerMap();

    // Demo songs: six Standard MIDI Files of the bundle, played by the host's own player.
    void SelectDemoSong(int32_t song, int32_t notify) override;
    void SetDemoSongPlaying(int32_t playing) override;
    int32_t GetDemoSong() const override { return demoSong_; }
    int32_t IsDemoSongPlaying() const override { return demoSongPlaying_; }
    const CJelSeqPlayer& GetDemoSongPlayer() const { return *demoSongPlayer_; }
    // Advances the demo song by one render block; the render calls it under the host lock.
    void ProcessDemoSong(int32_t frames);
    void OnSeqPlayerMidi(const uint8_t* bytes, int length, int frameOffset) override;
    // The host's tempo in BPM: the tempo-synchronised MG rates follow it and the demo song plays
    // at it.
    void SetTempo(float bpm);
    float GetTempo() const { return tempo_; }
    // The tempo at the start, and wherever there is no owner to ask.
    static constexpr float kDefaultTempo = 120.0f;
    // The owner's tempo now (it may change between two calls), or the default without an owner.
    float OwnerTempo() const { return owner_ ? owner_->GetTempo() : kDefaultTempo; }

    // Editor glue, and the card picker's option kept for the editor.
    void SetCardLayerOption(int32_t option) override;
    int32_t GetCardLayerOption() const override { return cardLayerOption_; }
    void ShowAboutBox() override;
    void HideAboutBox() override;
    void ShowCardLayer() override;
    void HideCardLayer() override;
    void SetEditorViewScaling(int32_t index) override;
    int32_t GetEditorViewScaling() override;
    void RedrawEditor() override;

    // Render and MIDI dispatch, on the audio thread under the host lock. A render runs in blocks of
    // at most 32 frames: the model events queued by MIDI are applied, the demo song advances, the
    // tone generator renders the nine buses, each bus passes its insert section and feeds the
    // master section through its sends, and buses and master returns are mixed onto the 2n + 2
    // output channels with per-sample fades, then master volume and output gain are ramped in.
    // Output pairs on which nothing sounds are switched off in the converter.
    void Process(float** inputs, float** outputs, int32_t frames) override;          // adds into outputs
    void ProcessReplacing(float** inputs, float** outputs, int32_t frames) override; // replaces them
    // MIDI from the host (through the converter), the demo song and the editor: to the tone
    // generator at once; the model's share (monitors, bank and program changes, controller 92)
    // waits in the model-event ring for the next render block. frameOffset is not used: the
    // converter hands each message over just before the block in which it falls due.
    void ProcessMidiMessage(uint8_t status, uint8_t data1, uint8_t data2, int32_t frameOffset) override;
    // The same on the current timbre's MIDI channel (channel messages only).
    void SendMidiToCurrentTimbre(uint8_t status, uint8_t data1, uint8_t data2, int32_t frameOffset) override;
    void OnProcessBegin() {}
    void AllNotesOff() override; // buses 0..8 damped under the host lock
    // Bits 0..7: timbre t may sound; bit 8: the audition slot. The render fades a bus out while its
    // bit is clear and in while it is set. Written as one store by mute, solo, auditions and loads.
    void SetTimbreEnableMask(uint16_t mask) { timbreEnableMask_.store(mask & 0x1FF, std::memory_order_relaxed); }

    // The sound data the host owns: the three edit buffers and what the engine plays, the
    // PerformanceCopy and the effect sections. Those are shared with the audio thread and written
    // only through their owner, LivePerformance, which holds the host lock (GetGuard) for each
    // change; the render reads them, like the tone generator, only while it holds that lock, which
    // it takes for a whole block. A block therefore never sees a record half written. Writers
    // release the lock before they tell the listeners.
    CombiRecord& GetCombiEditBuffer() { return combiEditBuffer_; }
    MultiRecord& GetMultiEditBuffer() { return multiEditBuffer_; }
    ProgramModeRecord& GetProgramModeBuffer() { return programModeBuffer_; }
    const PerformanceCopy& GetPerformanceCopy() const { return live_.Copy(); }
    y5::LivePerformance& GetLivePerformance() { return live_; }
    const CY5ToneGenerator& GetToneGenerator() const { return toneGenerator_; }

    // Modes and per-mode bindings. The mode switch rebinds the per-mode accessors below to the
    // new mode's variants and reloads the engine's copy; the Global page binds nothing, so while
    // it is shown everything acts on the mode before it.
    bool CanSetMode(uint32_t mode, bool force) override { return mode < kSynthModeCount; }
    uint32_t GetPage() override; // the page remembered for the mode whose accessors are bound
    bool CanSetPage(uint32_t page, bool force) override { return true; }
    void OnModeChanged(uint32_t newMode, uint32_t previousMode) override;
    void OnPageChanged(uint32_t newPage, uint32_t previousPage) override;
    uint32_t GetPreviousMode() const override { return previousMode_; }
    // The stored mode, or the previous mode while the Global page is shown. Operations on view
    // state and edit buffers do nothing when it is not Combi, Multi or Program.
    uint32_t GetEffectiveMode() const { return mode_ == kModeGlobal ? previousMode_ : mode_; }
    uint32_t GetBoundMode() const { return boundMode_; } // Combi, Multi or Program

    // Calls through the per-mode accessors. Timbre arguments are 0..7; the record roles answer
    // null beyond that.
    void SetModeTimbreParameter(int32_t timbre, int32_t id, int64_t first, int64_t second, int64_t extra);
    int64_t GetModeTimbreParameter(int32_t timbre, int32_t id);
    ProgramRecord* GetTimbreProgramRecord(int32_t timbre);
    ProgramMirrorRecord* GetProgramMirror(int32_t timbre);
    void CommitTimbreProgram(int32_t timbre); // the edited program into the engine's copy
    TimbreBaseValueRecord* GetTimbreBaseValues(int32_t timbre);
    // Base value byte 0..19 (the performance-offset targets) and insert-effect balance 0..3 (bytes
    // 20..23) of the timbre's base record; the low 8 bits of the value are stored.
    void SetTimbreBaseValue(int32_t index, int64_t value, int32_t timbre);
    void SetInsertFxBalanceBase(int32_t index, int64_t value, int32_t timbre);
    int32_t GetOscLink(int32_t timbre) override;
    int32_t GetCurrentTimbre() override;
    EffectBlock* GetTimbreInsertEffects(int32_t timbre);
    int32_t GetInsertFxSelect(int32_t timbre) override;

    // The front operations of the timbre and track parameters in every mode; the controller map
    // sets through them too. A timbre beyond 7 or an id beyond 27 reads 0.
    void SetTimbreParameter(int32_t timbre, int32_t id, int64_t first, int64_t second, int64_t extra) override;
    int64_t GetTimbreParameter(int32_t timbre, int32_t id) override;
    void SetTimbreParameterFromText(int32_t timbre, int32_t id, int64_t first, const char* text,
                                    int64_t extra) override;
    // The mute a timbre's button shows: off for a soloed timbre, on for the others while any timbre
    // is soloed, else the mute byte (Combi and Multi; the Program byte as it is).
    int32_t GetTimbreMuteDisplay(int32_t timbre);

    // The per-mode variants.
    void SetCombiTimbreParameter(int32_t timbre, int32_t id, int64_t first, int64_t second, int64_t extra);
    void SetMultiTrackParameter(int32_t timbre, int32_t id, int64_t first, int64_t second, int64_t extra);
    void SetProgramModeTimbreParameter(int32_t timbre, int32_t id, int64_t first, int64_t second, int64_t extra);
    int64_t GetCombiTimbreParameter(int32_t timbre, int32_t id);
    int64_t GetMultiTrackParameter(int32_t timbre, int32_t id);
    int64_t GetProgramModeTimbreParameter(int32_t timbre, int32_t id);
    // The per-mode setters dispatch through tables of 28 entries generated from the id table; an
    // entry gets the timbre's record of the mode and the arguments as the per-mode setter got them.
    using TimbreParamEntry = void (CY5Host::*)(TimbreRecord& record, int32_t timbre, int32_t id, int64_t first,
                                               int64_t second, int64_t extra);
    static const TimbreParamEntry kCombiTimbreEntries[kTimbreParamCount];
    static const TimbreParamEntry kMultiTrackEntries[kTimbreParamCount];
    static const TimbreParamEntry kProgramTimbreEntries[kTimbreParamCount];
#define Y5_TIMBRE_ENTRY_KINDS(X)                                                                                       \
    X(Told) X(Quiet) X(Channel) X(Filter) X(MuteCombi) X(MuteMulti) X(SoloCombi) X(SoloMulti) X(Offset) X(None)
#define Y5_DECLARE_TIMBRE_ENTRY(kind)                                                                                  \
    void TimbreEntry##kind(TimbreRecord&, int32_t, int32_t, int64_t, int64_t, int64_t);
    Y5_TIMBRE_ENTRY_KINDS(Y5_DECLARE_TIMBRE_ENTRY)
#undef Y5_DECLARE_TIMBRE_ENTRY
    virtual int32_t GetOscLinkCombi(int32_t timbre);
    virtual int32_t GetOscLinkMulti(int32_t timbre);
    virtual int32_t GetOscLinkProgram(int32_t timbre);
    virtual int32_t GetOscLinkNone(int32_t timbre) {
        return 0;
    }
    virtual int32_t GetInsertFxSelectCombi(int32_t timbre);
    virtual int32_t GetInsertFxSelectMulti(int32_t timbre);
    virtual int32_t GetInsertFxSelectProgram(int32_t timbre);
    virtual int32_t GetInsertFxSelectNone(int32_t timbre) {
        return 0;
    }
    virtual uint32_t GetPageCombi() {
        return combiView_.Get(ModeViewState::Combi::kPage);
    }
    virtual uint32_t GetPageMulti() {
        return multiView_.Get(ModeViewState::Multi::kPage);
    }
    virtual uint32_t GetPageProgram() {
        return programView_.Get(ModeViewState::Program::kPage);
    }

    // The per-mode view state, stored verbatim in the images. Applying a block (view bytes and
    // page) from an image clamps the bytes that index anything (see ClampViewState).
    const ModeViewState::Combi& GetCombiViewState() const {
        return combiView_;
    }
    const ModeViewState::Multi& GetMultiViewState() const {
        return multiView_;
    }
    const ModeViewState::Program& GetProgramViewState() const {
        return programView_;
    }
    void ApplyCombiViewState(const uint8_t* view, uint32_t page);   // 95 view bytes
    void ApplyMultiViewState(const uint8_t* view, uint32_t page);   // 93 view bytes
    void ApplyProgramViewState(const uint8_t* view, uint32_t page); // 19 view bytes

    // Tempo-synchronised MG rates of timbre t, handed to the tone generator; tempo in BPM. The
    // bytes come from the engine's copy (fromLiveCopy, t 0..8) or the edit buffer (t 0..7).
    // Returns the rate handed over.
    float ApplyPitchMgTempoSync(int32_t timbre, bool fromLiveCopy, float tempo);
    float ApplyVdfMgTempoSync(int32_t timbre, bool fromLiveCopy, float tempo);
    float ApplyVdaMgTempoSync(int32_t timbre, bool fromLiveCopy, float tempo);

    // What the render reads of the mode state.
    uint16_t GetLoadFadeFlags() const {
        return loadFadeFlags_.load(std::memory_order_relaxed);
    }
    uint16_t GetTimbreEnableMask() const {
        return timbreEnableMask_.load(std::memory_order_relaxed);
    }
    int32_t GetHostProgramNumber() const {
        return hostProgramNumber_;
    }

    // Per-timbre switch families and edit selections, kept per mode in the view state. Each setter
    // clamps, stores for the effective mode (nothing when the mode has no such field) and then
    // notifies, also when nothing was stored. Getters answer 0 for a field the mode lacks.
    // The selections that are bits of a per-timbre view byte, generated from the list below:
    // Set<name>(timbre, value), Notify<name>(timbre, value) and Get<name>(timbre) for each.
    // Row: name, view field, first bit, bit count, largest value, listener operation.
#define Y5_VIEW_SELECTIONS(X)                                                                                          \
    X(DrumEditKey, kDrumEditKeyField, 0, 8, 127, OnDrumEditKeyChanged)                                                 \
    X(DrumKeyFollowsNote, kDrumKeyFollowsNoteField, 0, 8, 1, OnDrumKeyFollowsNoteChanged)                              \
    X(VdfEditSelect, kVdfViewField, 0, 1, 1, OnEasyVdfSelectChanged)                                                   \
    X(VdfEgEditSelect, kVdfEgViewField, 0, 1, 1, OnEasyVdfEgSelectChanged)                                             \
    X(VdaEgEditSelect, kVdaEgViewField, 0, 1, 1, OnEasyVdaEgSelectChanged)                                             \
    X(PitchEg1Segment, kVdfViewField, 4, 2, 3, OnOsc1EgSegmentSelected)                                                \
    X(PitchEg2Segment, kVdfViewField, 6, 2, 3, OnOsc2EgSegmentSelected)                                                \
    X(VdfEg1Segment, kVdfEgViewField, 4, 2, 3, OnVdf1EgSegmentSelected)                                                \
    X(VdfEg2Segment, kVdfEgViewField, 6, 2, 3, OnVdf2EgSegmentSelected)                                                \
    X(VdaEg1Segment, kVdaEgViewField, 4, 2, 3, OnVda1EgSegmentSelected)                                                \
    X(VdaEg2Segment, kVdaEgViewField, 6, 2, 3, OnVda2EgSegmentSelected)
#define Y5_DECLARE_VIEW_SELECTION(name, ...)                                                                           \
    void Set##name(int32_t timbre, int32_t value) override;                                                            \
    void Notify##name(int32_t timbre, int32_t value);                                                                  \
    int32_t Get##name(int32_t timbre) override;
    Y5_VIEW_SELECTIONS(Y5_DECLARE_VIEW_SELECTION)
#undef Y5_DECLARE_VIEW_SELECTION
    void SetDrumEditKeyText(int32_t timbre, const char* text);
    void SetOscLink(int32_t timbre, int32_t on) override;
    void NotifyOscLink(int32_t timbre, int32_t on);
    void SetMasterFxSelect(int32_t unit) override;
    void SetInsertFxSelect(int32_t timbre, int32_t unit) override;
    void NotifyMasterFxSelect(int32_t unit);
    void NotifyInsertFxSelect(int32_t unit);
    int32_t GetMasterFxSelect() override;
    // Links of the Main page: link all on / off set every link and keep a copy to restore.
    void SetTimbreLink(int32_t timbre, int32_t on) override;
    void SetLinkAllOn(int32_t on) override;
    void SetLinkAllOff(int32_t on) override;
    void SetPerfTableView(int32_t timbre, int32_t view) override;
    void NotifyTimbreLink(int32_t timbre, int32_t on);
    void NotifyLinkAllOn(int32_t on);
    void NotifyLinkAllOff(int32_t on);
    void NotifyPerfTableView(int32_t timbre, int32_t view);
    int32_t GetTimbreLink(int32_t timbre) override;
    int32_t GetLinkAllOn() override;
    int32_t GetLinkAllOff() override;
    int32_t GetPerfTableView(int32_t timbre = 0) override;

    // Controller map and learn. The map lives in the GlobalRecord: entry cc (0..95) names the
    // TimbreParamId it drives.
    void SetControllerLearn(int32_t timbre, int32_t mode, int32_t target, int32_t active) override;
    int32_t IsControllerLearnActive() const override {
        return learnActive_;
    }
    int32_t GetControllerLearnMode() const {
        return learnMode_;
    }
    int32_t GetControllerLearnTarget() const override {
        return learnTarget_;
    }
    void AssignController(int32_t target, int32_t cc) override;
    int32_t FindControllerForTarget(int32_t target) const override;
    void NotifyControllerMap(int32_t kind, int32_t target, int32_t cc) override;
    // A control change received on a channel: while learning, the first live timbre 0..7 on the
    // channel has the controller assigned to the learn target. The MIDI path calls it.
    void LearnController(int32_t channel, int32_t cc);
    // The learn display state, kept while no editor is open.
    void SetControllerLearnState(int32_t state) override;
    int32_t GetControllerLearnState() const override {
        return learnDisplayState_;
    }
    void CancelControllerLearn() override;
    // Note learn flags 0..7: while flag k is set, received note-ons go to listener slot k.
#define Y5_NOTE_LEARN_OPERATIONS(k)                                                                                    \
    void SetNoteLearn##k(int32_t on) override {                                                                        \
        noteLearn_[k] = static_cast<uint8_t>(on);                                                                      \
    }                                                                                                                  \
    int32_t GetNoteLearn##k() const {                                                                                  \
        return noteLearn_[k];                                                                                          \
    }
    Y5_NOTE_LEARN_OPERATIONS(0)
    Y5_NOTE_LEARN_OPERATIONS(1)
    Y5_NOTE_LEARN_OPERATIONS(2)
    Y5_NOTE_LEARN_OPERATIONS(3)
    Y5_NOTE_LEARN_OPERATIONS(4)
    Y5_NOTE_LEARN_OPERATIONS(5)
    Y5_NOTE_LEARN_OPERATIONS(6)
    Y5_NOTE_LEARN_OPERATIONS(7)
#undef Y5_NOTE_LEARN_OPERATIONS
    int32_t GetNoteLearn(int32_t slot) const {
        return slot >= 0 && slot < 8 ? noteLearn_[slot] : 0;
    }

    // Global settings by GlobalParamId: each setter clamps, stores, applies and notifies its id's
    // listener operation.
    void SetGlobalSetting(int32_t id, int64_t a = 0, int64_t b = 0, const char* c = nullptr) override;
    int32_t GetGlobalSetting(int32_t id, int64_t a = 0, int64_t b = 0) override;
    // Reads every setting from the preferences store, each clamped to its setter's range.
    void ReadPreferences();
    // Writes every setting to the preferences store (id 20).
    void SaveGlobalSettings(int64_t b);
    float GetOutputGainFactor() const {
        return outputGainFactor_;
    }

    // Notifications of the per-id families: the operation of the id, if it has one.
    void NotifyProgramParameter(int32_t id, int32_t timbre, int32_t value, int32_t extra = 0);
    void NotifyTimbreParameter(int32_t id, int32_t timbre, int32_t value);
    void NotifyGlobalParameter(int32_t id, int32_t value, int32_t second = 0);

    // Program parameters by ProgramParamId, on the bound mode's edit buffer. A set also releases
    // the timbre's voices where the id requires it and commits the program to the engine's copy.
    void SetProgramParameter(int32_t timbre, int32_t id, int64_t selector, int64_t level, int64_t spare = 0,
                             int32_t link = 0) override;
    int32_t GetProgramParameter(int32_t timbre, int32_t id, int32_t live = 1, int64_t spare = 0) override;
    void ResetProgramParameter(int32_t timbre, int32_t id) override;
    void SetProgramParameterFromText(int32_t timbre, int32_t id, int64_t selector, const char* text,
                                     int64_t spare = 0) override;
    // Moves the other oscillator's twin of a VDF or VDA parameter by the edit's amount; values are
    // followed unclamped through one gesture (same group, same timbre) so the distance survives a
    // twin running into the end of its range.
    void ApplyLinkedOscillatorEdit(int32_t timbre, int32_t id, int64_t level);
    int32_t GetLastEditedProgramParam() const {
        return lastEditedProgramParam_;
    }
    int32_t GetLastEditedProgramTimbre() const {
        return lastEditedProgramTimbre_;
    }
    // The performance offsets of timbre t in the bound mode (the Program-mode one whatever t).
    TimbreStateRecord* GetTimbreState(int32_t timbre);
    // Set by the browser's auditions, cleared by their reverts and by the loads of their kind.
    y5::AuditionFlags& GetAuditionFlags() {
        return auditionFlags_;
    }

    // Engine refresh after data changes and the caches of the parameter access: the combi routing
    // of timbre t (0..7) from the combi edit buffer into the engine's copy, and the insert effects
    // of timbre t (0..8) and the master effects from the engine's copy to their sections.
    void RefreshTimbreRouting(int32_t timbre);
    void ApplyTimbreEffects(int32_t timbre);
    void ApplyMasterEffects();
    void FlushEffectSection(int32_t unit); // 0 master, 1..8 timbres 0..7, 9 the audition slot
    // Refills timbre t's place in the linked-offset cache from its stored offset of the last offset
    // id edited (nothing before the first offset edit).
    void CacheTrackParameterValues(int32_t timbre) override;
    void CacheLastEditedValue(int32_t timbre) override;
    // Whether the browser auditions a program, drum kit, multisound or drum sound.
    bool IsItemAuditionRunning() const {
        return auditionFlags_.program || auditionFlags_.drumKit || auditionFlags_.multisound ||
               auditionFlags_.drumSound;
    }

    // The library: the 37 banks of programs, combis, drum kits, multisounds and drum sounds, their
    // names and categories, the loads into the edit buffers and the engine's copy, and the engine
    // refresh after data changes. Writing the engine's copy: every write of the PerformanceCopy and
    // every effect-section parameter goes through a LivePerformance writer, and every tone-generator
    // call under the host lock, so that the render, which holds the lock for a whole block, never
    // reads a half-written record; listeners are told after the lock is released.
    int64_t GetProgramCount(int64_t bank) const override;
    int64_t GetCombiCount(int64_t bank) const override;
    int64_t GetDrumKitCount(int64_t bank) const override;
    int64_t GetMultisoundCount(int64_t bank) const override;
    int64_t GetDrumSoundCount(int64_t bank) const override;
    void ReadProgram(ProgramRecord* out, int32_t bank, int32_t index) override;
    void ReadCombi(CombiRecord* out, int32_t bank, int32_t index) override;
    void ReadDrumKit(DrumKitRecord* out, int32_t bank, int32_t index) override;
    void StoreProgram(const ProgramRecord* record, int32_t bank, int32_t index) override;
    void StoreCombi(const CombiRecord* record, int32_t bank, int32_t index) override;
    void StoreDrumKit(const DrumKitRecord* record, int32_t bank, int32_t index) override;

    // Names and category masks.
    void GetBankCombiName(int32_t bank, int32_t index, char* out) override;
    void GetBankProgramName(int32_t bank, int32_t index, char* out) override;
    void GetBankDrumKitName(int32_t bank, int32_t index, char* out) override;
    void GetMultisoundName(int32_t bank, int32_t index, char* out) override;
    void GetDrumSoundName(int32_t bank, int32_t index, char* out) override;
    void GetTimbreProgramName(int32_t timbre, char* out) override;
    void GetTimbreDrumKitName(int32_t timbre, char* out) override;
    void GetTimbreMultisoundName(int32_t timbre, int32_t osc, char* out) override;
    void GetDrumKeySoundName(int32_t timbre, char* out) override;
    void SetTimbreProgramName(int32_t timbre, const char* text) override;
    void SetTimbreDrumKitName(int32_t timbre, const char* name, int32_t number) override;
    uint16_t GetProgramInstCategory(int32_t bank, int32_t index) override;
    uint16_t GetProgramCharCategory(int32_t bank, int32_t index) override;
    uint16_t GetCombiInstCategory(int32_t bank, int32_t index) override;
    uint16_t GetCombiCharCategory(int32_t bank, int32_t index) override;
    uint16_t GetDrumKitCategory(int32_t bank, int32_t index) override;
    uint16_t GetMultisoundCategory(int32_t bank, int32_t index) override;
    uint16_t GetDrumSoundCategory(int32_t bank, int32_t index) override;
    void SetCombiInstCategory(int32_t bank, int32_t index, uint16_t mask) override;
    void SetCombiCharCategory(int32_t bank, int32_t index, uint16_t mask) override;
    void SetProgramInstCategory(int32_t bank, int32_t index, uint16_t mask) override;
    void SetProgramCharCategory(int32_t bank, int32_t index, uint16_t mask) override;
    void SetDrumKitCategory(int32_t bank, int32_t index, uint16_t mask) override;
    void GetCombiCategoryText(char* out) override;
    void GetTimbreProgramCategoryText(int32_t timbre, char* out) override;

    // Loads. Each silences what it replaces, fades the buses it touches while it writes (the load
    // fade flags), writes the edit buffer and the engine's copy, re-derives what depends on them
    // and tells the listeners.
    void LoadProgramToTimbre(int32_t timbre, int32_t bank, int32_t index, int32_t keepBankSelect) override;
    void LoadCombi(int32_t bank, int32_t index) override;
    void LoadDrumKitToTimbre(int32_t timbre, int32_t bank, int32_t index) override;
    void LoadMultisoundToOsc(int32_t timbre, int32_t osc, int32_t bank, int32_t index) override;
    void LoadDrumSoundToKey(int32_t timbre, int32_t bank, int32_t index) override;
    void SetDrumKeySound(int32_t timbre, int32_t bank, int32_t indexLow); // no silencing, no clamping
    void LoadProgramToTimbreByNumber(int32_t timbre, int64_t number) override;
    void LoadCombiByNumber(int64_t number) override;
    void LoadDrumKitToTimbreByNumber(int32_t timbre, int64_t number) override;
    void LoadMultisoundToOscByNumber(int32_t timbre, int32_t osc, int64_t number) override;
    void LoadDrumSoundToKeyByNumber(int32_t timbre, int64_t number) override;
    // Which library items the edit buffer's timbre holds (0 in a mode without edit buffer).
    int32_t GetOsc1MultisoundBank(int32_t timbre) override;
    int32_t GetOsc1MultisoundIndex(int32_t timbre) override;
    int32_t GetOsc2MultisoundBank(int32_t timbre) override;
    int32_t GetOsc2MultisoundIndex(int32_t timbre) override;
    int64_t GetOsc1MultisoundNumber(int32_t timbre) override;
    int64_t GetOsc2MultisoundNumber(int32_t timbre) override;
    int32_t GetDrumKeySoundBank(int32_t timbre) override;
    int32_t GetDrumKeySoundIndex(int32_t timbre) override;
    int64_t GetDrumKeySoundNumber(int32_t timbre) override;
    int64_t GetTimbreDrumKitNumber(int32_t timbre) override;
    int64_t GetTimbreProgramNumber(int32_t timbre) override;
    int64_t GetCombiNumber() override;
    // The timbre switch: bit 4 of byte 13 of the played timbre (0..8), copied to the edit buffer
    // unless liveOnly.
    void SetTimbreOff(int32_t timbre, int32_t off, int32_t liveOnly);
    int32_t IsTimbreOff(int32_t timbre);
    int32_t IsTimbreActive(int32_t timbre) override;
    void InitTimbreProgram(int32_t timbre);
    void InitTimbreProgramOff(int32_t timbre);
    // The performance-offset bases of a timbre from its program in the edit buffer.
    void UpdateTimbreBaseValues(int32_t timbre);
    void NotifyCombiName(int64_t number, const char* name);
    void NotifyCombiNumber(int32_t bank, int32_t index);
    void NotifyCombiCategory(const char* text);
    void NotifyTimbreProgramName(int32_t timbre, int64_t number, const char* name);
    void NotifyTimbreProgramNumber(int32_t timbre, int32_t bank, int32_t index);
    void NotifyTimbreProgramCategory(int32_t timbre, const char* text);
    void NotifyOsc1Multisound(int32_t timbre, int64_t number, const char* name);
    void NotifyOsc2Multisound(int32_t timbre, int64_t number, const char* name);
    void NotifyDrumKit(int32_t timbre, int64_t number, const char* name);
    void NotifyDrumKeySoundNumber(int32_t timbre, int64_t number, const char* name);
    void NotifyDrumKeySound(int32_t timbre, const char* name);
    void RevertCombiAudition() override;
    void RevertProgramAudition(int32_t timbre) override;
    void ClearTimbre(int32_t timbre, int32_t notify) override;
    void NotifyTimbreCleared(int32_t timbre);
    int32_t GetBrowserKind() const override {
        return browserKind_;
    }

    // Edit-buffer operations: the timbre being edited, writing the edited combi, program or drum
    // kit into a user slot, copying between the modes and the one program backup.
    void SelectTimbre(int32_t timbre) override;
    void ApplyPerformance(int32_t timbre) override;
    void WriteCombi(int32_t bank, int32_t index) override;
    void WriteTimbreProgram(int32_t timbre, int32_t bank, int32_t index) override;
    void WriteTimbreDrumKit(int32_t timbre, int32_t bank, int32_t index) override;
    void ConvertCombiToMulti() override;
    void ConvertMultiToCombi() override;
    void ConvertProgramToTimbre(int32_t timbre) override;
    void BackupTimbreProgram(int32_t timbre);
    int32_t RestoreTimbreProgram(int32_t timbre); // 1 when a backup was restored

    // Clipboard: one combi, program or drum kit as its stored record.
    int32_t CopyCombiToClipboard(int32_t bank, int32_t index) override;
    int32_t PasteCombiFromClipboard(int32_t bank, int32_t index) override;
    int32_t CopyProgramToClipboard(int32_t bank, int32_t index) override;
    int32_t PasteProgramFromClipboard(int32_t bank, int32_t index) override;
    int32_t CopyDrumKitToClipboard(int32_t bank, int32_t index) override;
    int32_t PasteDrumKitFromClipboard(int32_t bank, int32_t index) override;

    // Clearing and initialising the current mode's timbres, and the return of the whole
    // instrument to its factory state.
    void ClearAllTimbres() override;
    void NotifyAllTimbresCleared();
    void InitializeTimbre(int32_t timbre) override;
    void InitializeAllTimbres();
    void AllClear() override;

    // Host automation parameters.
    void SetParameter(int32_t index, float value) override;
    float GetParameter(int32_t index) override;
    void GetParameterName(int32_t index, char* text, int32_t maxLen) override;
    void GetParameterDisplay(int32_t index, char* text, int32_t maxLen) override;
    void GetParameterValueText(int32_t index, char* text, int32_t maxLen, float value) override;
    // The name lookup without a host object; behind the exported name function.
    static void CopyAutomationParameterName(int32_t index, char* text, int32_t maxLen);
    int32_t GetMasterVolumeLevel() const override {
        return masterVolume_;
    }
    int32_t GetMasterVolume() const override {
        return masterVolume_;
    }
    void SetMasterVolumeLevel(int32_t level) override;
    // Sets host parameter index with value, reporting it to the plug-in host as automation while
    // the global automation setting is on.
    void SendAutomation(int32_t index, float value);

    // State that survives: the host chunk, the all-data image and the performance chunk, the .fxb
    // and .fxp files, the controller-map file, the program list the plug-in host sees and the
    // last-used paths. Everything these read comes from outside: each reader checks the header,
    // the id and the exact length of its format before it changes anything, and fails with the
    // whole state left as it was. Images and chunks are handed over as stored (header big-endian).
    //
    // Host chunk: the bank form is the compressed all-data image, the preset form the performance
    // chunk. A chunk handed to a thread stays as it is until that thread asks for a chunk of the
    // same form again, whatever other threads ask meanwhile (see y5::ChunkShelf). The caller holds
    // the state lock, as every call of the plug-in host does. SetChunk answers 1 when applied.
    int32_t GetChunk(void** data, bool isPreset) override;
    int32_t SetChunk(void* data, int32_t size, bool isPreset) override;
    // The body of an uncompressed image into `out`, and back into `out` (3,507,068 bytes).
    static bool CompressChunk(const void* image, int32_t length, y5::ChunkBuffer& out);
    static bool DecompressChunk(const void* data, int32_t length, void* out);
    // The newest bank chunk handed out; null before the first.
    const y5::ChunkBuffer* GetBankChunk() const {
        return bankChunks_.Newest();
    }
    // The apply operations check the image (false: nothing changed); `size` is its length. The
    // build operations answer the layout's size and, with a non-null out, build it into the
    // host's buffer of that kind (valid until the next build of the kind) and store its address;
    // 0 when the buffer cannot be allocated.
    virtual bool ApplyAllDataImage(const void* image, int32_t size, bool applyGlobals);
    virtual int32_t BuildAllDataImage(void** out);
    virtual bool ApplyPerformanceChunk(const void* chunk, int32_t size);
    virtual int32_t BuildPerformanceChunk(void** out);
    // Whether an id in a header is this instrument's (the owner's, or the legacy one).
    bool IsAcceptedUniqueID(uint32_t id);
    uint32_t GetOwnUniqueID(); // the owner's
    // Bank (.fxb: the compressed all-data image) and program (.fxp: the performance chunk) files.
    // The default-bank reader applies a bank without the globals.
    virtual bool LoadFxbFile(const char* path, bool isProgram);
    virtual bool ReadFxbStream(CJelFile* stream, bool isProgram, bool checkOnly);
    virtual bool ReadDefaultFxbStream(CJelFile* stream, bool isProgram, bool checkOnly);
    virtual bool SaveFxbFile(const char* path, bool isProgram, bool remember);
    virtual bool WriteFxbStream(CJelFile* stream, bool isProgram);
    // The user's folder is made when missing; the writer's result.
    bool SaveAllDataAsDefault() override;
    bool SaveControllerMapAsDefault() override;
    // Last-used paths of the file dialogs (1,023 characters at most; never stored in any file).
    // Program file paths are not remembered; the bank path has no getter.
    void SetLastFxbPath(const char* path, bool isProgram) override;
    virtual void SetLastControllerMapPath(const char* path);
    virtual void SetLastAllDataPath(const char* path);
    virtual void SetLastCombiPath(const char* path);
    virtual void SetLastMultiPath(const char* path);
    virtual void SetLastProgramPath(const char* path);
    void GetLastControllerMapPath(char* out, int32_t length) override;
    void GetLastAllDataPath(char* out, int32_t length) override;
    void GetLastCombiPath(char* out, int32_t length) override;
    void GetLastMultiPath(char* out, int32_t length) override;
    void GetLastProgramPath(char* out, int32_t length) override;
    // The controller-map file: the 96 entries of control changes 0..95. An image is 288 bytes.
    virtual bool LoadControllerMapFile(const char* path, bool checkOnly);
    bool ReadControllerMapStream(CJelFile* stream, bool checkOnly) override;
    virtual bool ApplyControllerMapImage(const void* image, bool checkOnly);
    virtual bool SaveControllerMapFile(const char* path, bool remember);
    bool WriteControllerMapStream(CJelFile* stream) override;
    // The program list: the current bank of the current mode (Combi: the combis of the current
    // combi's bank; otherwise the programs of the current timbre's bank).
    void SetProgram(int32_t n) override;
    int32_t GetProgram() override {
        return hostProgramNumber_;
    }
    void GetProgramName(char* text, int32_t maxLen) override;
    bool GetProgramNameIndexed(int32_t category, int32_t index, char* text, int32_t maxLen);

    // Identification, counts and small queries.
    void GetVendorString(char* text, int32_t maxLen) override;
    void GetProductString(char* text, int32_t maxLen) override;
    uint32_t GetVendorVersion() override {
        return y5::kProductVersion;
    }
    int32_t GetOutputNum() const override {
        return outputPairCount_;
    }
    bool IsOutputNumEditable() const override {
        return outputNumEditable_;
    }
    int32_t HasTimbreProgramBackup() const {
        return timbreProgramBackupValid_ ? 1 : 0;
    }
    int32_t GetNumParameters(int32_t group) const override {
        return group == 0 ? kNumHostParameters : 0;
    }
    int32_t GetNumPrograms() const {
        return kNumPrograms;
    }
    void SetCombiName(const char* text) override;
    void GetCombiName(char* out) const override; // 13 bytes: 12 printable name characters and a terminator
    int32_t GetProgramAuditionSolo() const override {
        return programAuditionSolo_;
    }
    int32_t GetDrumKitAuditionSolo() const override {
        return drumKitAuditionSolo_;
    }
    int32_t GetMultisoundAuditionSolo() const override {
        return multisoundAuditionSolo_;
    }
    int32_t GetDrumSoundAuditionSolo() const override {
        return drumSoundAuditionSolo_;
    }
    int32_t GetProgramBankCount() const {
        return kBankCount;
    }
    int32_t GetCombiBankCount() const {
        return kBankCount;
    }
    int32_t GetDrumKitBankCount() const {
        return kBankCount;
    }
    int32_t GetMultisoundBankCount() const {
        return kBankCount;
    }
    int32_t GetDrumSoundBankCount() const {
        return kBankCount;
    }
    void NotifyCombiNameChanged(const char* name);
    int32_t ReservedHostQuery() const {
        return 0;
    }
    void SetRefreshPageOnly(int32_t on) override {
        refreshPageOnly_ = static_cast<uint8_t>(on);
    }
    int32_t GetRefreshPageOnly() const {
        return refreshPageOnly_;
    }
    void NotifyHeaderLight(int32_t index, int32_t on) override;

    const GlobalRecord& GetGlobalRecord() const {
        return globals_;
    }

    // Effect section parameters. The master operations work on the CommonRecord of the combi edit
    // buffer in Combi mode and of the multi edit buffer in Multi mode (the mode before the Global
    // page while it is shown); in Program mode they tell the listeners 0. The insert operations
    // work on the EffectBlock of timbre t's program in the bound mode's edit buffer. Each set
    // clamps, stores, pushes the value to the section's CY5fx, copies the block into the engine's
    // copy and tells the listeners.
    void SetMasterFxParameter(int32_t id, int32_t sub, int64_t value, int32_t spare = 0) override;
    int32_t GetMasterFxParameter(int32_t id, int32_t sub = 0) override;
    void SetInsertFxParameter(int32_t timbre, int32_t id, int32_t sub, int64_t value) override;
    int32_t GetInsertFxParameter(int32_t timbre, int32_t id, int32_t sub = 0) override;
    void SetMasterEffectParameter(int32_t unit, int32_t index, int32_t sub, int64_t value, int32_t spare = 0) override;
    void SetInsertEffectParameter(int32_t timbre, int32_t unit, int32_t index, int32_t sub, int64_t value,
                                  int32_t spare = 0) override;
    int32_t GetMasterEffectParameter(int32_t unit, int32_t index) override;
    int32_t GetInsertEffectParameter(int32_t timbre, int32_t unit, int32_t index) override;

    // Audition: only the engine's copy and the effect sections change (the audition slot is timbre
    // 8); the edit buffers stay, and the reverts (and ending the browsing) rebuild the engine's
    // copy from them.
    void AuditionCombi(int32_t bank, int32_t index) override;
    void AuditionProgram(int32_t timbre, int32_t bank, int32_t index) override;
    void AuditionDrumKit(int32_t timbre, int32_t bank, int32_t index) override;
    void AuditionDrumKitOnTimbre(int32_t timbre, int32_t bank, int32_t index) override;
    void AuditionMultisound(int32_t timbre, int32_t bank, int32_t index) override;
    void AuditionDrumSound(int32_t timbre, int32_t bank, int32_t index) override;
    void SetProgramAuditionSolo(int32_t on, int32_t store) override;
    void SetDrumKitAuditionSolo(int32_t on) override;
    void SetMultisoundAuditionSolo(int32_t on) override;
    void SetDrumSoundAuditionSolo(int32_t on) override;
    void RevertDrumKitAudition() override;
    void RevertMultisoundAudition() override;
    void RevertDrumSoundAudition() override;
    // Levels, pans, insert switches (and in Multi mode sends) of timbres 0..7 and the audible mask
    // of the engine's copy from the effective mode's edit buffer.
    void RestoreLiveTimbreSettings();
    // The combi routing rule on the engine's own timbre t and its program (an auditioned combi
    // has no edit buffer behind it).
    void RefreshAuditionRouting(int32_t timbre);

    // Parameter reset, text entry and browser requests.
    void ResetTimbreParameter(int32_t timbre, int32_t id) override;
    void ResetMasterFxParameter(int32_t id, int32_t sub) override;
    void ResetInsertFxParameter(int32_t timbre, int32_t id, int32_t sub) override;
    void ResetMasterEffectParameter(int32_t unit, int32_t index) override;
    void ResetInsertEffectParameter(int32_t timbre, int32_t unit, int32_t index) override;
    // quiet is the caller's and is not passed on: the section setters tell every change.
    void SetMasterFxParameterFromText(int32_t id, int32_t sub, const char* text, int32_t quiet = 0) override;
    void SetMasterEffectParameterFromText(int32_t unit, int32_t index, int32_t sub, const char* text,
                                          int32_t quiet = 0) override;
    void SetInsertEffectParameterFromText(int32_t timbre, int32_t unit, int32_t index, int32_t sub, const char* text,
                                          int32_t quiet = 0) override;
    void ToggleBrowser(int32_t kind, const BrowserState* state) override;
    void OpenBrowser(int32_t kind, const BrowserState* state) override;
    void EndBrowsing() override;
    void SetBrowserState(int32_t kind, const BrowserState* state) override; // mask bit 6 never copied
    const BrowserState* GetBrowserState(int32_t kind) const override;
    void EndAudition(int32_t kind) override;

private:
    // The operations the mode switch binds, one set per mode 0..2.
    struct PerModeAccessors {
        void (CY5Host::*setTimbreParameter)(int32_t, int32_t, int64_t, int64_t, int64_t);
        int64_t (CY5Host::*getTimbreParameter)(int32_t, int32_t);
        ProgramRecord* (CY5Host::*timbreProgramRecord)(int32_t);
        ProgramMirrorRecord* (CY5Host::*programMirror)(int32_t);
        void (CY5Host::*commitTimbreProgram)(int32_t);
        TimbreBaseValueRecord* (CY5Host::*timbreBaseValues)(int32_t);
        int32_t (CY5Host::*oscLink)(int32_t);
        int32_t (CY5Host::*currentTimbre)();
        EffectBlock* (CY5Host::*timbreInsertEffects)(int32_t);
        int32_t (CY5Host::*insertFxSelect)(int32_t);
        uint32_t (CY5Host::*page)();
    };
    static const PerModeAccessors kModeAccessors[3];

    using ViewField = y5::ViewField;
    using PerformanceField = y5::PerformanceViewField;
    using MgSyncRateSetter = void (CY5ToneGenerator::*)(int, float);

    void BindModeAccessors(uint32_t mode);
    void ReloadPerformanceCopy(uint32_t mode);
    float ApplyMgTempoSync(const y5::RecordAt<y5::MgBlock>& mg, MgSyncRateSetter setRate, int32_t timbre,
                           bool fromLiveCopy, float tempo);
    uint8_t* ViewByte(const ViewField& field, int32_t timbre);
    uint8_t* PerformanceByte(const PerformanceField& field);
    uint8_t* LinkBytes(); // the 8 timbre link bytes of the effective mode, or null
    uint8_t* SavedLinkBytes();
    // Clamps the value to 0..max and stores it in `width` bits at `shift` of the field's byte.
    void StoreViewBits(const ViewField& field, int32_t timbre, unsigned shift, unsigned width, int32_t value);
    int32_t ReadViewBits(const ViewField& field, int32_t timbre, unsigned shift, unsigned width);
    void ApplyHostKindOutputRule();
    bool IsEditorOpen();
    // Opens the user's default file, else the local one, and hands it to the reader.
    template <class Reader> bool LoadDefaultFile(bool (CY5Host::*path)(char*, size_t, bool), Reader read);
    template <class View> static void ApplyViewState(View& target, const uint8_t* view, uint32_t page);

    // Per-mode variants bound by the mode switch.
    ProgramRecord* GetCombiProgramRecord(int32_t timbre);
    ProgramRecord* GetMultiProgramRecord(int32_t timbre);
    ProgramRecord* GetProgramModeProgramRecord(int32_t timbre);
    ProgramMirrorRecord* GetCombiProgramMirror(int32_t timbre);
    ProgramMirrorRecord* GetMultiProgramMirror(int32_t timbre);
    ProgramMirrorRecord* GetProgramModeProgramMirror(int32_t timbre);
    void CommitCombiProgram(int32_t timbre);
    void CommitMultiProgram(int32_t timbre);
    void CommitProgramModeProgram(int32_t timbre);
    TimbreBaseValueRecord* GetCombiBaseValues(int32_t timbre);
    TimbreBaseValueRecord* GetMultiBaseValues(int32_t timbre);
    TimbreBaseValueRecord* GetProgramModeBaseValues(int32_t timbre);
    int32_t GetCurrentTimbreCombi();
    int32_t GetCurrentTrackMulti();
    int32_t GetCurrentTimbreProgram() {
        return 0;
    }
    EffectBlock* GetCombiInsertEffects(int32_t timbre);
    EffectBlock* GetMultiInsertEffects(int32_t timbre);
    EffectBlock* GetProgramModeInsertEffects(int32_t timbre);

    // Program parameters: one setter and one getter per ProgramParamId, generated from the id
    // table by the id's kind. A setter gets the value argument its row names.
    using ProgramParamSetter = void (CY5Host::*)(ProgramRecord& program, ProgramMirrorRecord& mirror, int32_t timbre,
                                                 int32_t id, int64_t value);
    using ProgramParamGetter = int32_t (CY5Host::*)(const ProgramRecord& program, const ProgramMirrorRecord& mirror,
                                                    int32_t timbre, int32_t id, bool live);
    static const ProgramParamSetter ProgramParameterSetterTable[kProgramParamCount];
    static const ProgramParamGetter ProgramParameterGetterTable[kProgramParamCount];
    // clang-format off
#define Y5_PROGRAM_SETTER_KINDS(X)                                                                                     \
    X(Plain) X(OscMode) X(AssignMono) X(Hold) X(NoField) X(DrumKey) X(MgFlagA) X(MgBits) X(MgRestart)                  \
    X(MgTempoSync) X(MgNoteValue) X(MgRate) X(Target) X(ResonanceSwitch) X(TimeSwitch)
#define Y5_PROGRAM_GETTER_KINDS(X)                                                                                     \
    X(Field) X(NoField) X(DrumKey) X(MgFlagA) X(MgRate) X(Target) X(ResonanceSwitch) X(TimeSwitch)
    // clang-format on
#define Y5_DECLARE_PROGRAM_SETTER(kind)                                                                                \
    void SetProgram##kind(ProgramRecord&, ProgramMirrorRecord&, int32_t, int32_t, int64_t);
#define Y5_DECLARE_PROGRAM_GETTER(kind)                                                                                \
    int32_t GetProgram##kind(const ProgramRecord&, const ProgramMirrorRecord&, int32_t, int32_t, bool);
    Y5_PROGRAM_SETTER_KINDS(Y5_DECLARE_PROGRAM_SETTER)
    Y5_PROGRAM_GETTER_KINDS(Y5_DECLARE_PROGRAM_GETTER)
#undef Y5_DECLARE_PROGRAM_SETTER
#undef Y5_DECLARE_PROGRAM_GETTER
    // The id's setter (0..168) with the value its row names.
    void CallProgramSetter(int32_t id, ProgramRecord& program, ProgramMirrorRecord& mirror, int32_t timbre,
                           int64_t value);
    void DampTimbreVoices(int32_t timbre); // under the host lock, as every caller of the engine
    void RederiveMgTempoRate(int32_t timbre, size_t mgFieldOffset);
    // Linked oscillator editing: group g's present values of timbre t into the cache.
    void CaptureLinkedGroup(int32_t group, int32_t timbre);

    // Global settings by id (setters take (a, b, c) as SetGlobalSetting passes them).
    using GlobalSetter = void (CY5Host::*)(int64_t a, int64_t b, const char* c);
    using GlobalGetter = int32_t (CY5Host::*)(int64_t a);
    struct GlobalSettingEntry {
        GlobalSetter set;
        GlobalGetter get; // null: answers 0
    };
    static const GlobalSettingEntry kGlobalSettings[kGlobalParamCount];
    // A field of the record clamped to min..max from argument a or b, then notified.
    template <auto field, int32_t id, int32_t min, int32_t max, bool fromB>
    void SetGlobalField(int64_t a, int64_t b, const char* c);
    template <auto field> int32_t GetGlobalField(int64_t a);
    // A receive-filter bit: every call inverts it and tells the new bit.
    template <auto flag, int32_t id> void ToggleGlobalFlag(int64_t a, int64_t b, const char* c);
    void SetGlobalReserved(int64_t a, int64_t b, const char* c) {}
    void SetGlobalMidiChannel(int64_t a, int64_t b, const char* c);
    void SetMaxVoices(int64_t a, int64_t b, const char* c);
    void SetScaleType(int64_t a, int64_t b, const char* c);
    void SetUserScale(int64_t a, int64_t b, const char* c);
    void SetOutputGain(int64_t a, int64_t b, const char* c);
    void SetOutputNum(int64_t a, int64_t b, const char* c);
    void SetSaveSettings(int64_t a, int64_t b, const char* c);
    void SetMasterTuneText(int64_t a, int64_t b, const char* c);
    void SetUserScaleText(int64_t a, int64_t b, const char* c);
    int32_t GetMaxVoices(int64_t a);
    int32_t GetUserScale(int64_t a);
    void StoreMasterTune(int64_t tune);
    void StoreUserScale(int64_t note, int64_t cents);
    int32_t ScaleTableCents(uint32_t type, int64_t note) const; // 0 outside the table

    // Render and MIDI dispatch.
    static constexpr int32_t kMaxOutputChannels = 2 * (kMaxOutputPairs + 1);
    static constexpr int32_t kRenderFrames = 32; // the largest block the effect sections take
    void Render(const y5::LivePerformance::RenderScope& live, float** outputs, int32_t frames, bool replace);
    // One block of at most kRenderFrames frames; replace writes the outputs, else adds to them.
    void RenderBlock(const y5::LivePerformance::RenderScope& live, float* const* outputs, int32_t frames, bool replace);
    // True when the block had the all-bus fade flag and ended with every bus that plays and the
    // master returns faded to 0.
    bool MixBuses(const y5::LivePerformance::RenderScope& live, int32_t frames, bool* pairMarked);
    void WriteOutputs(float* const* outputs, int32_t frames, bool replace);
    void QueueMidiForModel(uint8_t status, uint8_t data1, uint8_t data2, int32_t frame);
    void QueueModelEvent(const QueuedMidiEvent& event);
    void KeepToneGenController(uint8_t status, uint8_t data1, uint8_t data2);
    void ReapplyLaterControllers(uint64_t serial);
    void ProcessQueuedMidi();
    void ApplyQueuedMidi(const QueuedMidiEvent& event);
    void ApplyNoteOnMonitors(int32_t channel, int32_t note, int32_t velocity);
    void ApplyNoteOffMonitors(int32_t channel, int32_t note);
    void ApplyBankSelect(int32_t channel, int32_t bank);
    void ApplyProgramChange(int32_t channel, int32_t program);
    void ApplyRotarySpeed(int32_t channel, bool fast);
    void ApplyMappedController(int32_t channel, int32_t controller, int32_t value);
    void NotifyMidiActivity(int32_t channel);
    // Of the engine's copy: the MIDI channel of timbre 0..7 and whether it lets a kind through.
    int32_t LiveTimbreChannel(int32_t timbre) const;
    bool LiveTimbreReceives(int32_t timbre, const y5::BitField& filter) const;
    bool AnyTimbreReceives(int32_t channel, const y5::BitField& filter) const;
    bool CurrentTimbreOnChannel(int32_t channel);

    uint8_t masterVolume_ = 99; // 0..99
    int32_t outputPairCount_ = 0;
    bool outputNumEditable_ = true;
    bool timbreProgramBackupValid_ = false;
    uint8_t refreshPageOnly_ = 0;
    int32_t programAuditionSolo_ = 0;
    int32_t drumKitAuditionSolo_ = 1;
    int32_t multisoundAuditionSolo_ = 1;
    int32_t drumSoundAuditionSolo_ = 1;
    float outputGainFactor_ = 1.0f;
    // The engine and the MIDI path on the audio thread read the global record under the host lock:
    // a field changes under it too. The controller map's entries are the exception: only holders
    // of the state lock read them.
    GlobalRecord globals_;
    template <class Field, class Value> void SetGlobal(const Field& field, Value value) {
        const y5::GuardScope lock(guard_);
        globals_.Set(field, value);
    }

    // The engine; it reads the engine's copy and the global record.
    CY5ToneGenerator toneGenerator_;

    // Sound data. The engine's copy and the effect sections are written only through live_.
    CombiRecord combiEditBuffer_;
    MultiRecord multiEditBuffer_;
    ProgramModeRecord programModeBuffer_;
    y5::LivePerformance live_{guard_};

    // Mode state.
    const PerModeAccessors* accessors_ = &kModeAccessors[kModeCombi];
    uint32_t boundMode_ = kModeCombi;
    uint32_t previousMode_ = kModeCombi;
    ModeViewState::Combi combiView_;
    ModeViewState::Multi multiView_;
    ModeViewState::Program programView_;
    TimbreBaseValueRecord combiBaseValues_[kTimbreCount];
    TimbreBaseValueRecord multiBaseValues_[kTimbreCount];
    TimbreBaseValueRecord programBaseValues_;
    ProgramMirrorRecord combiMirrors_[kTimbreCount] = {};
    ProgramMirrorRecord multiMirrors_[kTimbreCount] = {};
    ProgramMirrorRecord programMirror_;
    // The links saved by link all on / off, in memory only.
    uint8_t combiSavedLinks_[kTimbreCount] = {};
    uint8_t multiSavedLinks_[kTimbreCount] = {};
    // Written here, read by the render on the audio thread.
    std::atomic<uint16_t> loadFadeFlags_{0};
    std::atomic<uint16_t> timbreEnableMask_{0x1FF};
    // What the render tells a thread that waits for it to fade out: the blocks it has rendered, the
    // last of them that ended faded out (MixBuses), when it rendered one last (steady clock, ns;
    // 0 after Suspend) and on which thread.
    std::atomic<uint64_t> renderedBlocks_{0};
    std::atomic<uint64_t> fadedOutBlock_{0};
    std::atomic<int64_t> lastBlockTime_{0};
    std::atomic<pthread_t> renderThread_{};
    // Sets fade flags (those of SetLoadFade) and waits until the render has faded every bus and
    // the master returns out, so that what follows under the host lock can cut voices and swap
    // what the render plays without a click. Goes on at once when no render is coming: on the
    // render's thread, under the host lock, after Suspend or when no block came lately; and after
    // a bounded wait. Answers the flags it set.
    uint16_t FadeOutBuses(uint16_t flags);
    int32_t hostProgramNumber_ = 0;

    // Program parameters: the last set (id and timbre; a linked edit continues while they stay in
    // its group), the unclamped values of the linked oscillator gesture (slots A1, A2, B1, B2),
    // the performance offsets of each timbre and mode, and the auditions that gate edits.
    int32_t lastEditedProgramParam_ = 0;
    int32_t lastEditedProgramTimbre_ = 0;
    int64_t linkedEditCache_[4] = {};
    TimbreStateRecord combiTimbreStates_[kTimbreCount] = {};
    TimbreStateRecord multiTimbreStates_[kTimbreCount] = {};
    TimbreStateRecord programTimbreState_ = {};
    y5::AuditionFlags auditionFlags_;

    // Construction, start-up and teardown: what the host owns besides the edit buffers.
    std::unique_ptr<CQRVDsp> ownedDsp_;  // installed as the base's DSP object
    std::unique_ptr<float[]> busMemory_; // the 80 bus buffers of one block each, in one allocation
    float* busInputs_[kBusChannelCount] = {};
    float* busOutputs_[kBusChannelCount] = {};
    float* masterInputs_[kMasterChannelCount] = {};
    float* masterOutputs_[kMasterChannelCount] = {};
    y5::UserBanksPtr userBanks_; // copy-on-write pages of the start image
    std::shared_ptr<const y5::FactoryFiles> factory_;
    std::unique_ptr<QueuedMidiRing> queuedMidi_;
    y5::QueuedMidiBacklog midiBacklog_;
    y5::ToneGenControllerRecord toneGenControllers_[y5::kMidiChannelCount];
    uint64_t midiSerial_ = 0; // channel messages received
    y5::MidiSelectionState midiSelection_[y5::kMidiChannelCount];
    y5::MidiMonitorTable midiMonitors_[y5::kMidiChannelCount];
    uint16_t midiActivity_ = 0; // channels that received anything since the ring was last applied
    std::array<float, PerformanceCopy::kTimbreCount> busFadeGains_{};
    float masterFadeGain_ = 0.0f;
    float previousOutputGain_ = 1.0f;
    std::unique_ptr<CJelSeqPlayer> demoSongPlayer_;
    int32_t demoSong_ = 0;
    int32_t demoSongPlaying_ = 0;
    float tempo_ = kDefaultTempo;               // BPM
    float demoSongPlayerTempo_ = kDefaultTempo; // the tempo last given to the player
    std::array<uint32_t, 3> clipboardTypeIds_{};
    int32_t cardLayerOption_ = 0;

    // Controller learn; none of it is stored.
    int32_t learnMode_ = 0;
    int32_t learnTarget_ = 0;
    int32_t learnActive_ = 0;
    int32_t learnDisplayState_ = -1;
    uint8_t noteLearn_[8] = {};

    // Render: the output channels of one block before master volume and output gain.
    alignas(16) float outputMix_[kMaxOutputChannels][kRenderFrames] = {};

    // State that survives. The image buffers are made at their first build.
    enum LastUsedPath { kPathFxb, kPathControllerMap, kPathAllData, kPathCombi, kPathMulti, kPathProgram, kPathCount };
    static constexpr size_t kPathLength = 1024;
    // Magic, version words, id and (uncompressed) the size field of the format.
    bool AcceptsHeader(const FileHeader& header, const y5::FileFormat& format, bool uncompressed);
    template <class Layout> void BuildPerformanceSection(Layout& out);
    template <class Layout> void ApplyEditBuffers(const Layout& in);
    template <class Layout> void ApplyViewAndTimbreBlocks(const Layout& in);
    // The engine's copy, the MG rates and the audible mask from the effective mode's edit buffer
    // after an image or chunk was applied.
    void ReloadAppliedPerformance();
    // The plug-in host's program number: stored, and passed on through the owner.
    void TellHostProgramNumber(int32_t number);
    // The number by the rule of a mode 0..2: the current combi's index in Combi mode, else the
    // program index of the current track (Multi) or of the Program-mode timbre.
    int32_t ModeProgramNumber(uint32_t mode);
    // The current combi's position over all combi banks.
    int32_t CurrentCombiFlatNumber() const;
    void DampAllTimbres(); // timbres 0..8, under the host lock
    void FinishApply();
    void InvalidateEditor();
    bool ReadBankChunk(const uint8_t* chunk, size_t length, bool applyGlobals, bool checkOnly);
    bool ReadFxb(CJelFile* stream, bool isProgram, bool checkOnly, bool applyGlobals);
    void RememberPath(LastUsedPath which, const char* path);
    void CopyPath(LastUsedPath which, char* out, int32_t length) const;
    bool BankChunkIsCurrent();
    FileHeader ImageHeader();
    void WriteImageState(AllDataImage& image);
    const y5::ChunkBuffer* MakeBankChunk();
    const y5::ChunkBuffer* MakePresetChunk();
    y5::ChunkShelf bankChunks_;
    y5::ChunkShelf presetChunks_;
    std::unique_ptr<AllDataImage> imageBuffer_;
    bool chunkImageHeld_ = false;         // imageBuffer_ holds what the newest bank chunk was made from
    std::vector<uint8_t> chunkStateCopy_; // the image's header and state while they are compared
    std::unique_ptr<PerformanceChunk> performanceChunkBuffer_;
    char lastUsedPaths_[kPathCount][kPathLength] = {};

    // The library.
    y5::FactoryView GetFactoryView() const;
    ProgramRecord* EditProgram(int32_t timbre); // the effective mode's edit buffer, or null
    TimbreRecord* EditTimbre(int32_t timbre);   // the same for the timbre record
    TimbreStateRecord* EditTimbreState(int32_t timbre);
    TimbreBaseValueRecord* EditBaseValues(int32_t timbre);
    const DrumKeyRecord* EditDrumKey(int32_t timbre); // the drum edit key of the timbre's program
    void ClearLoadedTimbreState(int32_t timbre);
    void ResetMonitors(); // every note off, pitch bend centred, modulation 0, to the listeners
    void NotifyLoadedProgram(int32_t timbre, int32_t bank, int32_t index);
    void LoadFactoryCombi(y5::BankItem item);
    void SilenceTimbre(int32_t timbre); // and the audition slot, under the host lock
    // Applies a change to timbre t's program in the engine's copy, under the host lock, and in the
    // edit buffer.
    template <class Change> void ChangeTimbreProgram(int32_t timbre, Change change) {
        change(live_.Write().Program(timbre));
        if (ProgramRecord* edit = EditProgram(timbre))
            change(*edit);
    }
    uint16_t ReadProgramMask(int32_t bank, int32_t index, y5::U16LeField mask);
    uint16_t ReadCombiMask(int32_t bank, int32_t index, y5::U16LeField mask);
    void WriteProgramMask(int32_t bank, int32_t index, y5::U16LeField mask, uint16_t value);
    void WriteCombiMask(int32_t bank, int32_t index, y5::U16LeField mask, uint16_t value);
    void ReadLibraryProgram(ProgramRecord& out, int32_t bank, int32_t index);
    void ReadProgramHead(FactoryProgramRecord& out, int32_t bank, int32_t index); // name, masks
    void ReadCombiHead(FactoryCombiHeader& out, int32_t bank, int32_t index);
    void StoreProgramToTimbre(const ProgramRecord& record, int32_t timbre);
    static y5::BankItem GetLastReadReference();
    void PutDrumKit(int32_t timbre, y5::BankItem kit); // under the host lock
    // From the edit buffer (timbre 0..7) or the engine's copy (fromLiveCopy, timbre 0..8).
    void ApplyTimbreTempoSync(int32_t timbre, bool fromLiveCopy = false);
    void ClearPendingBankSelect(int32_t channel);
    void Redraw(bool afterLoad);
    void InvalidateLayers(bool pageOnly); // the layer manager's, while an editor is open
    // Sets fade flags and answers those it set (a load inside another clears only its own).
    uint16_t SetLoadFade(uint16_t flags) {
        return flags & static_cast<uint16_t>(~loadFadeFlags_.fetch_or(flags, std::memory_order_relaxed));
    }
    void ClearLoadFade(uint16_t flags) {
        loadFadeFlags_.fetch_and(static_cast<uint16_t>(~flags), std::memory_order_relaxed);
    }
    int32_t browserKind_ = -1; // -1: no browser open

    // Edit-buffer operations.
    // The timbre the edit operations address in the engine's copy: the Program-mode timbre plays
    // in slot 0.
    int32_t LiveTimbreIndex(int32_t timbre) const;
    // The record pointers of timbre t in one mode's buffers (Combi, Multi or Program); null
    // elsewhere.
    struct TimbreSlot {
        ProgramRecord* program = nullptr;
        TimbreRecord* timbre = nullptr;
        TimbreStateRecord* state = nullptr;
        TimbreBaseValueRecord* base = nullptr;
    };
    TimbreSlot ModeTimbreSlot(uint32_t mode, int32_t timbre);
    // Programs, timbres, per-timbre blocks, engine's copy, per-timbre view bytes, audible mask and
    // master effects of timbres 0..7 from Combi to Multi or back.
    void CopyPerformanceMode(uint32_t from, uint32_t to);
    void RederivePerformance();
    void RestoreInsertEffects(int32_t timbre, const EffectBlock& fx, bool drum);
    // Whether the browser of `kind` is open and lists programs (its state's data kind is 1).
    bool BrowserListsPrograms(int32_t kind);
    // The backup of one timbre's program and per-timbre blocks.
    ProgramRecord backupProgram_{};
    TimbreStateRecord backupState_{};
    TimbreBaseValueRecord backupBaseValues_{};

    // Clearing and initialising.
    void ClearTimbreCore(int32_t timbre);
    void InitializeTimbreCore(int32_t timbre);
    // The type and routing switches of an insert section (unit 1..9) from its program, as a
    // cleared timbre's section gets them; unit 0 (master) from the engine's copy's master effects.
    void PushClearedEffectSwitches(int32_t unit);

    // Effect section parameters.
    struct FxNotice {
        int32_t id, sub, value, stored;
    };
    CommonRecord* MasterFxRecord(); // null in Program mode
    // The played slot and the section of timbre t's insert effects (slot 0 in Program mode).
    int32_t InsertFxSlot(int32_t timbre) const;
    // The balance ids 2..5 of an insert section, pushed through the caller's writer; answers
    // whether the listeners are to be told. A quiet set (a type change loading its balances) tells
    // only on the Easy page.
    bool SetInsertFxBalance(y5::LivePerformance::Writer& live, int32_t timbre, EffectBlock& fx, int32_t id,
                            int64_t value, bool quiet, FxNotice& notice);

    // Audition and browser requests.
    void SwitchOffLiveTimbres();               // timbres 0..7, engine's copy only
    void SwitchOnOtherTimbres(int32_t timbre); // those on in the edit buffer, but t
    void SwitchOnEditedTimbres();              // those on in the edit buffer (Program mode: timbre 0)
    void CloseAuditionSlot();                  // the slot off and silenced
    TimbreRecord SoloAuditionTimbre(int32_t timbre);
    void PushSoloAuditionSection(int32_t routing);
    void CopyTimbreToAuditionSlot(int32_t timbre);
    void AuditionFactoryCombi(y5::BankItem item);
    void SetUpDrumKitSolo(int32_t timbre, int32_t bank, int32_t index);
    void SetUpDrumKitShared(int32_t timbre, int32_t bank, int32_t index);
    // Clears the audition flags and rebuilds the engine's copy from the effective mode's edit
    // buffer: what ending the browsing and ending the auditions share.
    void RevertAllAuditions();
    // No audition running and every solo option at its start value (program off, the others on).
    void ResetAuditionState();
    std::array<BrowserState, kBrowserKindCount> browserStates_{};

public:
    // The instrument's own sound files: all data (.y5all, the uncompressed all-data image, or with
    // format 1 a .fxb bank file), one combi (.y5combi), one multi (.y5multi) and the program of
    // one timbre (.y5prog). The path operations open the file, call the stream operation and on
    // success remember the path; the stream operations read or write exactly the format's bytes.
    // A reader checks length, magic, size field, version words and id before anything changes,
    // and fails with the state as it was; checkOnly stops after the checks. A writer fails on a
    // short write and then remembers nothing.
    static constexpr int32_t kAllDataFormatImage = 0; // .y5all
    static constexpr int32_t kAllDataFormatFxb = 1;   // .fxb bank file
    virtual bool LoadAllDataFile(const char* path, int32_t format);
    bool ReadAllDataStream(CJelFile* stream, int32_t format, bool checkOnly) override;
    virtual bool SaveAllDataFile(const char* path);
    bool WriteAllDataStream(CJelFile* stream, int32_t format) override;
    virtual bool LoadCombiFile(const char* path);
    bool ReadCombiStream(CJelFile* stream, bool checkOnly) override;
    virtual bool SaveCombiFile(const char* path);
    bool WriteCombiStream(CJelFile* stream) override;
    virtual bool LoadMultiFile(const char* path);
    bool ReadMultiStream(CJelFile* stream, bool checkOnly) override;
    virtual bool SaveMultiFile(const char* path);
    bool WriteMultiStream(CJelFile* stream) override;
    virtual bool LoadProgramFile(const char* path);
    bool ReadProgramStream(CJelFile* stream, bool checkOnly) override;
    virtual bool SaveProgramFile(const char* path);
    bool WriteProgramStream(CJelFile* stream) override;
    // Images as stored (header big-endian). An apply checks the image like a reader and answers
    // false, with nothing changed, for one that is not of its format; `size` is its length. The
    // combi and multi images replace their edit buffer, view block and runtime blocks whatever
    // the mode, and the engine's copy when their mode is the effective one; a combi image makes
    // the plug-in host's program its combi's number over all banks. The program image replaces
    // the program of the effective mode's current timbre. The builds answer the
    // layout's size and, with a non-null out, build into the host's buffer of that kind (valid
    // until the next build of the kind); 0 when it cannot be made.
    virtual bool ApplyCombiImage(const void* image, int32_t size);
    virtual int32_t BuildCombiImage(void** out);
    virtual bool ApplyMultiImage(const void* image, int32_t size);
    virtual int32_t BuildMultiImage(void** out);
    virtual bool ApplyProgramImage(const void* image, int32_t size);
    virtual int32_t BuildProgramImage(void** out);

    // SysEx import of the hardware's dumps (.syx, at most 262,144 bytes read). The kind is
    // SysExDumpKind: 0 all data, 3 all combinations, 5 all programs, 7 one combination, 8 one
    // program, 9 global data, -1 not a dump. An expected kind of -1 takes any dump. The import
    // converts into the user banks 22..25, the user drum kits of bank 22 and the global record.
    virtual bool ImportSysExFile(const char* path, int32_t expectedKind);
    bool ReadSysExStream(CJelFile* stream, int32_t expectedKind, bool checkOnly) override;
    // 1 when the dump was taken (also a recognised one of a size that no layout has, which
    // changes nothing); 0 for data too short for the layout its header names.
    virtual int32_t ImportSysEx(const void* data, int64_t size, int32_t kind);
    virtual int32_t DetectSysExKind(const void* data, int64_t size);
    virtual int64_t ParseSysExHeader(const void* data, int64_t size);

private:
    template <class Apply>
    bool ReadImageStream(CJelFile* stream, const y5::FileFormat& format, bool checkOnly, Apply apply);
    bool WriteImageStream(CJelFile* stream, int32_t (CY5Host::*build)(void**));
    template <class Image> bool AcceptsFileImage(const void* image, int32_t size, const y5::FileFormat& format);
    void ApplyProgramFileToTimbre(const ProgramFileImage& image, int32_t timbre);
    void ConvertSysExGlobal(const uint8_t* global, int32_t model);
    std::unique_ptr<CombiFileImage> combiImageBuffer_;
    std::unique_ptr<MultiFileImage> multiImageBuffer_;
    std::unique_ptr<ProgramFileImage> programImageBuffer_;

    // Timbre and track parameters, mute and solo, performance offsets and linked timbres.
    // The last timbre given to SetTimbreParameter (any id), the last offset id edited through it
    // (-1 before the first) and, per timbre, the offsets of the linked gesture as unclamped sums,
    // so that a linked timbre that ran into +-50 follows back exactly when the gesture reverses.
    int32_t lastEditedTimbre_ = 0;
    int32_t lastOffsetId_ = -1;
    int64_t linkedOffsetCache_[kTimbreCount] = {};
    void CallTimbreEntry(const TimbreParamEntry* table, TimbreRecord& record, int32_t timbre, int32_t id, int64_t first,
                         int64_t second, int64_t extra);
    // Sends host automation parameter 1 + 15 t + kind of the id with the value of the id's range.
    void SendTimbreAutomation(int32_t timbre, int32_t id, int64_t value);
    void SetLinkedOffset(int32_t timbre, int32_t id, int64_t value);
    void SetTimbreWindowEnd(uint32_t mode, int32_t timbre, int32_t id, int64_t value, int64_t extra);
    // The Program-mode timbre written by the front setter itself, for timbre 0 while no item is
    // auditioned, and copied into the engine's timbre 0.
    template <class Write> void WriteProgramModeTimbre(int32_t timbre, Write write);
    void CopyTimbreToEngine(int32_t timbre, const TimbreRecord& record, bool refreshRouting);
    // The Combi and Multi per-mode setters.
    void SetPerformanceTimbre(uint32_t mode, int32_t timbre, int32_t id, int64_t first, int64_t second, int64_t extra);
    bool RunningAuditionSolo() const;
    // Mute and solo: the eight mute and solo bytes and the audible mask of the Combi or Multi view
    // (all null for any other mode).
    struct MuteSoloBytes {
        uint8_t* mute;
        uint8_t* solo;
        uint8_t* audible;
    };
    MuteSoloBytes MuteSoloOf(uint32_t mode);
    int32_t MuteDisplay(uint32_t mode, int32_t timbre);
    // The getter of the Combi or Multi timbre (0..7) from its record, offsets and view.
    int64_t ReadPerformanceTimbre(uint32_t mode, const TimbreRecord& record, const TimbreStateRecord& state,
                                  int32_t timbre, int32_t id);
    void ApplyTimbreMute(uint32_t mode, int32_t timbre, int64_t value);
    void ApplyTimbreSolo(uint32_t mode, int32_t timbre, int64_t value);
};
