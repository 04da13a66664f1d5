// The host object's construction, start state and teardown: what it owns, the order in which it
// builds and loads it, the factory data, the bus buffers of a block, suspend and resume.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "framework/Clipboard.h"
#include "plugin/BundleResources.h"
#include "plugin/Y5Host.h"
#include "plugin/Y5Preferences.h"
#include "records/BaseValueSources.h"
#include "records/InitTemplates.h"

namespace {

// Block sizes beyond this are no real block; the buses keep their size.
constexpr int64_t kMaxBlockFrames = 65536;
constexpr int32_t kBufferCount = 2 * CY5Host::kBusChannelCount + 2 * CY5Host::kMasterChannelCount;
static_assert(CY5Host::kEffectSectionCount == y5::LivePerformance::kSectionCount);

constexpr uint32_t kClipboardTypeIds[3] = {CJelClipboard::MakeTypeId("Y5c_"), CJelClipboard::MakeTypeId("Y5p_"),
                                           CJelClipboard::MakeTypeId("Y5d_")};

// The user combi of the start state: the Init combi whose eight programs are named as cleared.
constexpr CombiRecord kStartUserCombi = [] {
    CombiRecord c = InitCombiTemplate;
    for (size_t t = 0; t < CombiRecord::kTimbreCount; ++t)
        y5::WriteNameField(c.bytes + CombiRecord::kPrograms.At(t).offset + ProgramRecord::kName.offset,
                           y5::kClearedProgramName);
    return c;
}();

// The user banks of the start state.
void FillStartUserBanks(UserBanks& banks) {
    for (auto& bank : banks.combis)
        std::fill(std::begin(bank), std::end(bank), kStartUserCombi);
    for (auto& bank : banks.programs)
        std::fill(std::begin(bank), std::end(bank), InitProgramTemplate);
    for (auto& bank : banks.drumKits)
        std::fill(std::begin(bank), std::end(bank), InitDrumKitTemplate);
    banks.spareProgram = InitProgramTemplate;
}

// Reads one bundle resource into a factory buffer of the full layout size. A missing file leaves
// the buffer zero, a short one its tail; the extra bytes of a longer one are not kept.
template <class Buffer> void ReadFactoryFile(uint32_t type, int32_t id, Buffer& buffer) {
    using Resources = CY5BundleResources;
    std::memset(buffer.bytes, 0, Buffer::kSize);
    buffer.fileSize = 0;
    size_t size = 0;
    Y5ResourceHandle handle = Resources::LoadResource(type, id, &size);
    if (!handle)
        return;
    if (const auto* data = static_cast<const uint8_t*>(Resources::LockResource(handle))) {
        std::memcpy(buffer.bytes, data, std::min(size, Buffer::kSize));
        buffer.fileSize = size;
    }
    Resources::UnlockResource(handle);
    Resources::ReleaseResource(handle);
}

// The factory files of the bundle, shared by every host object of the process that holds them.
// The first host reads them; when the last one is gone they are freed, and the next host reads
// them again (so a bundle that changed in between is seen), as it does for another bundle folder.
std::shared_ptr<const y5::FactoryFiles> AcquireFactoryFiles() {
    static std::mutex mutex;
    static std::weak_ptr<const y5::FactoryFiles> shared;
    static std::string sharedFolder;
    const std::string folder = CY5BundleResources::GetResourcesFolder();
    std::lock_guard lock(mutex);
    if (auto files = shared.lock(); files && folder == sharedFolder)
        return files;
    auto files = std::make_shared<y5::FactoryFiles>();
    ReadFactoryFile(ResourceType("PROG"), 401, files->programs);
    ReadFactoryFile(ResourceType("COMB"), 400, files->combis);
    ReadFactoryFile(ResourceType("DRUM"), 402, files->drumKits);
    shared = files;
    sharedFolder = folder;
    return files;
}

} // namespace

// The order matters: the effect sections (members, with the engine's copy) and the data exist
// before the preferences are applied, the start state needs the factory data it loads, the demo
// song needs its player, and the default files are applied to the complete start state.
CY5Host::CY5Host(CQRVHostOwner* owner)
    : CY5EditorHost(owner), globals_(InitGlobalRecordTemplate), combiEditBuffer_(InitCombiTemplate),
      multiEditBuffer_(InitMultiTemplate), programModeBuffer_(InitProgramModeTemplate),
      combiView_(InitCombiViewStateTemplate), multiView_(InitMultiViewStateTemplate),
      programView_(InitProgramViewStateTemplate), programBaseValues_(InitTimbreBaseValueTemplate), programMirror_{} {
    // The compression stream and work buffer that every host object of the process shares.
    if (!y5::CreateCompressionState())
        throw std::bad_alloc();
    ownedDsp_ = std::make_unique<CY5Dsp>();
    dsp_ = ownedDsp_.get();
    mode_ = kModeCombi;

    // Without a preferences store the output pairs are those of the record's start value.
    outputPairCount_ = globals_.Get(GlobalRecord::kOutputNum);
    outputGainFactor_ = 1.0f;
    previousOutputGain_ = 1.0f;

    userBanks_ = y5::MakeStartUserBanks(FillStartUserBanks);
    queuedMidi_ = std::make_unique<QueuedMidiRing>();
    queuedMidi_->Clear();
    // Left uninitialised: a backlog touches only the pages it reaches.
    midiBacklog_.events = std::make_unique_for_overwrite<QueuedMidiEvent[]>(y5::QueuedMidiBacklog::kSize);
    midiBacklog_.foldStamps =
        std::make_unique_for_overwrite<uint32_t[]>(y5::kMidiChannelCount * y5::QueuedMidiBacklog::kFoldSlots);
    midiBacklog_.Clear();

    {
        y5::GuardScope lock(guard_);
        toneGenerator_.SetSampleRate(kInternalSampleRate);
    }
    ReadPreferences();
    ResetState();
    // The remembered paths start empty, the all-data one as a new bank.
    SetLastAllDataPath("Untitled Bank");
    masterVolume_ = 99;

    demoSongPlayer_ = std::make_unique<CJelSeqPlayer>();
    demoSongPlayer_->SetListener(this);
    demoSongPlayer_->SetLoop(true);
    demoSongPlayer_->SetTempoMode(CJelSeqPlayer::kFixedTempo);
    demoSongPlayer_->SetSampleRate(kInternalSampleRate);
    SelectDemoSong(0, 1);
    SetTempo(kDefaultTempo);

    MakeClipboardTypeIds();
    learnDisplayState_ = -1;

    LoadDefaultBank();
    LoadDefaultControllerMap();
    ApplyHostKindOutputRule();
    PublishParameters(); // a host may read them before the first change
}

CY5Host::~CY5Host() {
    std::fill(std::begin(busInputs_), std::end(busInputs_), nullptr);
    std::fill(std::begin(busOutputs_), std::end(busOutputs_), nullptr);
    std::fill(std::begin(masterInputs_), std::end(masterInputs_), nullptr);
    std::fill(std::begin(masterOutputs_), std::end(masterOutputs_), nullptr);
    busMemory_.reset();
    factory_.reset();
    // The engine goes with this object: the player's closing all-sound-off has no one to reach.
    if (demoSongPlayer_)
        demoSongPlayer_->SetListener(nullptr);
    demoSongPlayer_.reset();
    ClearListeners();
    dsp_ = nullptr;
    ownedDsp_.reset();
}

// The number of extra stereo output pairs: fixed under hosts that report <product>AU or
// <product>AAX (seven) and <product>Host (none), else the stored "OutputNum" setting read with the
// other preferences, which the user may change.
void CY5Host::ApplyHostKindOutputRule() {
    if (owner_ && (owner_->IsAudioUnitWrapper() || owner_->IsAaxWrapper()))
        outputPairCount_ = kMaxOutputPairs;
    else if (owner_ && owner_->IsStandalone())
        outputPairCount_ = 0;
    else
        return;
    globals_.Set(GlobalRecord::kOutputNum, static_cast<uint8_t>(outputPairCount_));
    outputNumEditable_ = false;
}

void CY5Host::ResetState() {
    // MIDI selections, learning, audition options, demo song, card option, backup.
    for (auto& selection : midiSelection_)
        selection.Clear();
    learnMode_ = 0;
    learnTarget_ = 0;
    learnActive_ = 0;
    ResetAuditionState();
    std::fill(std::begin(noteLearn_), std::end(noteLearn_), uint8_t{0});
    demoSong_ = 0;
    demoSongPlaying_ = 0;
    demoSongPlayerTempo_ = kDefaultTempo;
    cardLayerOption_ = 0;
    timbreProgramBackupValid_ = false;

    // Mixing.
    loadFadeFlags_.store(0, std::memory_order_relaxed);
    timbreEnableMask_.store(0x1FF, std::memory_order_relaxed);
    busFadeGains_.fill(0.0f);
    masterFadeGain_ = 0.0f;

    // Sound data: the engine's copy, the view state, the edit buffers and the per-timbre blocks.
    live_.Write().Assign(InitPerformanceCopyTemplate);
    combiView_ = InitCombiViewStateTemplate;
    multiView_ = InitMultiViewStateTemplate;
    programView_ = InitProgramViewStateTemplate;
    std::fill(std::begin(combiSavedLinks_), std::end(combiSavedLinks_), uint8_t{0});
    std::fill(std::begin(multiSavedLinks_), std::end(multiSavedLinks_), uint8_t{0});
    combiEditBuffer_ = InitCombiTemplate;
    multiEditBuffer_ = InitMultiTemplate;
    programModeBuffer_ = InitProgramModeTemplate;
    std::fill(std::begin(combiTimbreStates_), std::end(combiTimbreStates_), TimbreStateRecord{});
    std::fill(std::begin(multiTimbreStates_), std::end(multiTimbreStates_), TimbreStateRecord{});
    programTimbreState_ = TimbreStateRecord{};
    std::fill(std::begin(combiBaseValues_), std::end(combiBaseValues_), InitTimbreBaseValueTemplate);
    std::fill(std::begin(multiBaseValues_), std::end(multiBaseValues_), InitTimbreBaseValueTemplate);
    programBaseValues_ = InitTimbreBaseValueTemplate;
    SetUpStartTracks();

    y5::ResetToStart(userBanks_);

    queuedMidi_->Clear();
    midiBacklog_.Clear();
    for (auto& monitor : midiMonitors_)
        monitor.Clear();
    for (auto& record : toneGenControllers_)
        record.Clear();
    midiSerial_ = 0;

    LoadFactoryResources();
    SetLinkAllOn(1);
    ApplyPage(kPageEasy, false);
    {
        y5::GuardScope lock(guard_);
        toneGenerator_.AttachSoundData(&live_.Copy(), &globals_);
    }
    Suspend();
    BindModeAccessors(kModeCombi);
    LoadCombi(0, 0);
    InitProgramModeBuffer();
}

void CY5Host::SetUpStartTracks() {
    using T = TimbreRecord;
    for (int32_t t = 0; t < kTimbreCount; ++t) {
        TimbreRecord& track = multiEditBuffer_.Timbre(t);
        // Track t on channel t and its own pair of output pairs (track 0 on 1 and 2, the last on 8
        // twice, since there are eight pairs); only track 0 plays.
        const int32_t outputAB = t == 0 ? 1 : std::min(t + 1, 8);
        const int32_t outputCD = t == 0 ? 2 : std::min(t + 2, 8);
        track.Set(T::kOutputAB, outputAB);
        track.Set(T::kOutputCD, outputCD);
        track.Set(T::kChannelByte, t == 0 ? 0 : 16 + t);
        y5::WriteNameField(multiEditBuffer_.Program(t).bytes + ProgramRecord::kName.offset, y5::kClearedProgramName);
    }
    TimbreRecord& programTimbre = programModeBuffer_.Timbre();
    programTimbre.Set(T::kOutputAB, 1);
    programTimbre.Set(T::kOutputCD, 1);
    programTimbre.Set(T::kTimbreOff, 0);
}

// Let go first: a host that holds the files alone reads them again.
void CY5Host::LoadFactoryResources() {
    factory_.reset();
    factory_ = AcquireFactoryFiles();
}

// Built in the multi edit buffer's first program slot, which keeps it. Unlike a program read from
// the library, it always takes the first factory kit and the end pans, drum-kit program or not.
void CY5Host::InitProgramModeBuffer() {
    const y5::FactoryView factory = GetFactoryView();
    ProgramRecord& program = multiEditBuffer_.Program(0);
    FactoryProgramRecord stored;
    y5::ReadFactoryProgramRecord(factory, kBankY01, 0, stored);
    y5::DecodeFactoryProgram(stored, program);
    y5::SetDefaultInsertPans(program);
    y5::ReadFactoryDrumKit(factory, kBankY01, 0, program.DrumKit());
    program.Set(ProgramRecord::kDrumKitBank, 0);
    program.Set(ProgramRecord::kDrumKitIndex, 0);

    programModeBuffer_.Program() = program;
    for (TimbreRecord* timbre : {&multiEditBuffer_.Timbre(0), &programModeBuffer_.Timbre()}) {
        timbre->Set(TimbreRecord::kBank, 0);
        timbre->Set(TimbreRecord::kProgram, 0);
    }
    y5::CopyBaseValuesFromProgram(multiBaseValues_[0], program);
    y5::CopyBaseValuesFromProgram(programBaseValues_, programModeBuffer_.Program());
}

// The new set is made before the old one goes and is swapped in under the host lock, so the
// render never sees a freed buffer; an unchanged size keeps the buffers it has.
void CY5Host::SetBlockSize(int64_t n) {
    if (n < 1 || n > kMaxBlockFrames || (n == blockSize_ && busMemory_))
        return;
    const auto frames = static_cast<size_t>(n);
    std::unique_ptr<float[]> memory(new (std::nothrow) float[kBufferCount * frames]());
    if (!memory)
        return;
    float* next = memory.get();
    auto assign = [&](float** channels, int32_t count) {
        for (int32_t c = 0; c < count; ++c, next += frames)
            channels[c] = next;
    };
    y5::GuardScope lock(guard_);
    assign(busInputs_, kBusChannelCount);
    assign(busOutputs_, kBusChannelCount);
    assign(masterInputs_, kMasterChannelCount);
    assign(masterOutputs_, kMasterChannelCount);
    busMemory_.swap(memory);
    CQRVHost::SetBlockSize(n);
}

// Flushing the sections under the lock keeps it from overlapping a render on the audio thread.
void CY5Host::Resume() {
    y5::LivePerformance::Writer live = live_.Write();
    toneGenerator_.Reset();
    live.FlushAll();
}

// No render follows until the plug-in host resumes: a change does not wait for one (FadeOutBuses).
void CY5Host::Suspend() {
    y5::GuardScope lock(guard_);
    toneGenerator_.ResetAllChannels();
    lastBlockTime_.store(0);
}

void CY5Host::SetEngineSampleRate(float rate) {
    y5::GuardScope lock(guard_);
    toneGenerator_.SetSampleRate(rate);
    if (demoSongPlayer_)
        demoSongPlayer_->SetSampleRate(rate);
}

void CY5Host::FlushEffectSection(int32_t unit) {
    live_.Write().Flush(unit);
}

TimbreStateRecord* CY5Host::GetTimbreStateRecord(int32_t slot) {
    if (slot >= 0 && slot < kTimbreCount)
        return &combiTimbreStates_[slot];
    if (slot >= kTimbreCount && slot < 2 * kTimbreCount)
        return &multiTimbreStates_[slot - kTimbreCount];
    return slot == 2 * kTimbreCount ? &programTimbreState_ : nullptr;
}

void CY5Host::MakeClipboardTypeIds() {
    CJelClipboard::SetFlavourPrefix(CY5Preferences::kDomain);
    std::copy(std::begin(kClipboardTypeIds), std::end(kClipboardTypeIds), clipboardTypeIds_.begin());
}

uint32_t CY5Host::GetClipboardTypeId(int32_t kind) const {
    return kind >= 0 && kind < static_cast<int32_t>(clipboardTypeIds_.size()) ? clipboardTypeIds_[kind] : 0;
}
