// The "All Clear" command: the whole instrument back to its factory state. Every user bank holds
// Init items, the edit buffers, the engine's copy, the per-timbre blocks and the view state are
// their templates again, the globals are the Init settings (also written to the preferences), no
// backup, no browser, no learning; then Combi mode on the first combi of bank 0, page 4.
//
// The order matters: the globals and the data are reset before the mode switch and the combi
// load, which read them. The host lock is taken for what the render reads, and inside the calls
// that take it.
#include <algorithm>

#include "plugin/Y5EditorRequests.h"
#include "plugin/Y5Host.h"
#include "records/InitTemplates.h"

namespace {

constexpr uint32_t kStartPage = 4;

// The Init drum kit of the user banks: key k carries k in its byte 3.
constexpr DrumKitRecord kClearedUserDrumKit = [] {
    DrumKitRecord kit = InitDrumKitTemplate;
    for (size_t k = 0; k < DrumKitRecord::kKeyCount; ++k)
        kit.bytes[DrumKitRecord::kKeys.At(k).offset + DrumKeyRecord::kByte3.offset] = static_cast<uint8_t>(k);
    return kit;
}();

} // namespace

void CY5Host::AllClear() {
    // Globals, also into the preferences.
    {
        const y5::GuardScope lock(guard_);
        globals_ = InitGlobalRecordTemplate;
        outputGainFactor_ = 1.0f;
        previousOutputGain_ = 1.0f;
        busFadeGains_.fill(0.0f);
    }
    if (GetEffectiveMode() == kModeProgram)
        SetGlobalSetting(kGlobalMidiChannel, globals_.Get(GlobalRecord::kMidiChannel));
    SetGlobalSetting(kGlobalSaveSettings);
    if (owner_ && owner_->IsStandalone()) {
        const y5::GuardScope lock(guard_);
        globals_.Set(GlobalRecord::kOutputNum, 0);
        outputPairCount_ = 0;
    }

    chunkImageHeld_ = false; // the next bank chunk is made afresh
    refreshPageOnly_ = 0;
    hostProgramNumber_ = 0;
    loadFadeFlags_.store(0, std::memory_order_relaxed);
    for (int32_t unit = 1; unit < kEffectSectionCount; ++unit)
        FlushEffectSection(unit);
    FlushEffectSection(0);

    for (auto& selection : midiSelection_) {
        selection.pendingBankSelect = 0;
        selection.pendingBank = y5::MidiSelectionState::kNoBank;
    }

    tempo_ = kDefaultTempo;
    ResetAuditionState();
    timbreProgramBackupValid_ = false;
    timbreEnableMask_.store(0x1FF, std::memory_order_relaxed);
    learnMode_ = 0;
    learnTarget_ = 0;
    learnActive_ = 0;
    std::fill(std::begin(noteLearn_), std::end(noteLearn_), uint8_t{0});
    // No edit gesture survives: the next linked oscillator or linked offset edit captures afresh.
    // Cleared before the mode change and the combi load, which refresh the caches of the last
    // edited ids.
    lastEditedProgramParam_ = 0;
    lastEditedProgramTimbre_ = 0;
    std::fill(std::begin(linkedEditCache_), std::end(linkedEditCache_), int64_t{0});
    lastEditedTimbre_ = 0;
    lastOffsetId_ = -1;
    std::fill(std::begin(linkedOffsetCache_), std::end(linkedOffsetCache_), int64_t{0});

    live_.Write().Assign(InitPerformanceCopyTemplate);

    combiView_ = InitCombiViewStateTemplate;
    multiView_ = InitMultiViewStateTemplate;
    programView_ = InitProgramViewStateTemplate;

    combiEditBuffer_ = InitCombiTemplate;
    multiEditBuffer_ = InitMultiTemplate;
    programModeBuffer_ = InitProgramModeTemplate;
    SetUpStartTracks();

    for (int32_t slot = 0; slot < kTimbreStateCount; ++slot)
        *GetTimbreStateRecord(slot) = TimbreStateRecord{};
    std::fill(std::begin(combiBaseValues_), std::end(combiBaseValues_), InitTimbreBaseValueTemplate);
    std::fill(std::begin(multiBaseValues_), std::end(multiBaseValues_), InitTimbreBaseValueTemplate);
    programBaseValues_ = InitTimbreBaseValueTemplate;

    backupProgram_ = InitProgramTemplate;
    backupState_ = TimbreStateRecord{};
    backupBaseValues_ = InitTimbreBaseValueTemplate;

    std::fill(std::begin(combiMirrors_), std::end(combiMirrors_), ProgramMirrorRecord{});
    std::fill(std::begin(multiMirrors_), std::end(multiMirrors_), ProgramMirrorRecord{});
    programMirror_ = ProgramMirrorRecord{};

    for (auto& monitor : midiMonitors_)
        monitor.Clear();

    UserBanks& banks = GetUserBanks();
    for (auto& bank : banks.combis)
        std::fill(std::begin(bank), std::end(bank), InitCombiTemplate);
    for (auto& bank : banks.programs)
        std::fill(std::begin(bank), std::end(bank), InitProgramTemplate);
    for (auto& bank : banks.drumKits)
        std::fill(std::begin(bank), std::end(bank), kClearedUserDrumKit);

    Suspend();
    for (int32_t path = kPathControllerMap; path < kPathCount; ++path)
        lastUsedPaths_[path][0] = 0;
    {
        const y5::GuardScope lock(guard_);
        masterVolume_ = 99;
    }
    SelectDemoSong(0, 0);
    SetTempo(kDefaultTempo);
    browserKind_ = -1;
    browserStates_.fill(BrowserState{});
    MakeClipboardTypeIds();
    learnDisplayState_ = -1;

    SetMode(kModeCombi, true);
    LoadCombi(0, 0);
    InitProgramModeBuffer();
    SetLinkAllOn(1);
    LoadDefaultControllerMap();
    SetPage(kStartPage, false);
    InvalidateLayers(false);
}
