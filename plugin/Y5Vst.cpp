#include "plugin/Y5Vst.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/WaveData.h"
#include "framework/Files.h"
#include "plugin/BundleResources.h"
#include "plugin/ProductIdentity.h"
#include "plugin/Y5PluginEditor.h"
#include "plugin/Y5Preferences.h"
#include "vst/MidiEvents.h"

namespace {

constexpr float kDefaultTempo = 120.0f;
constexpr float kMinTempo = 20.0f;
constexpr float kMaxTempo = 400.0f;

// The capabilities the plug-in declares; canDo answers -1 to everything else.
constexpr const char* kCapabilities[] = {"sendVstEvents", "sendVstMidiEvent", "receiveVstEvents", "receiveVstMidiEvent",
                                         "receiveVstTimeInfo"};

// The MIDI events of a host's list reach the converter in pieces of at most this many, gathered
// on the stack: the audio thread allocates nothing, and a list of any length is taken whole.
constexpr size_t kMidiEventChunk = 256;

// The wave data is read from the bundle's Resources folder, handed to the engine before the
// first tone generator is made.
void HandOverWaveDataFolder() {
    char resources[PATH_MAX];
    if (GetResourcesPath(resources, sizeof(resources)))
        y5::SetWaveDataFolder(resources);
}

// The files without which the instrument has no sounds: the wave data and the three factory banks.
bool SoundResourcesFound() {
    char path[PATH_MAX];
    uint64_t size = 0;
    if (!GetResourcesPath(path, sizeof(path)) ||
        !GetFileSize((std::string(path) + "/" + y5::kWaveDataFileName).c_str(), &size))
        return false;
    constexpr uint32_t kFactoryTypes[] = {ResourceType("PROG"), ResourceType("COMB"), ResourceType("DRUM")};
    for (const ResourceFileEntry& entry : ResourceFileTable)
        if (std::ranges::find(kFactoryTypes, entry.type) != std::end(kFactoryTypes) &&
            !CY5BundleResources::GetResourcePath(entry.type, entry.id, path, sizeof(path)))
            return false;
    return true;
}

// A Y5.so copied without its bundle folder would show blank program names and play silence without
// a word to anyone. It says so once per process, then works on as it is.
void WarnOnceWithoutSoundResources() {
    static std::atomic<bool> warned{false};
    if (!SoundResourcesFound() && !warned.exchange(true))
        std::fputs("Y5: resources not found next to the plug-in: copy the whole Y5.vst folder\n", stderr);
}

// The plug-in whose host audio call runs on this thread, if any.
thread_local CY5Vst* tAudioCallOf = nullptr;

} // namespace

// One process or processReplacing call of the host: while it lasts, the tempo asked for on this
// thread is the host's answer for the call, asked as it begins, before the host lock is taken.
class CY5Vst::HostAudioCall {
public:
    explicit HostAudioCall(CY5Vst& plugin) : outer_(tAudioCallOf) {
        plugin.callTempo_.store(plugin.ReadHostTempo(), std::memory_order_relaxed);
        tAudioCallOf = &plugin;
    }
    ~HostAudioCall() { tAudioCallOf = outer_; }
    HostAudioCall(const HostAudioCall&) = delete;
    HostAudioCall& operator=(const HostAudioCall&) = delete;

private:
    CY5Vst* outer_;
};

CY5Vst::CY5Vst(audioMasterCallback audioMaster) : CQRVVst<CY5Host>(audioMaster, kNumPrograms, kNumParameters) {}

// The editor goes first, before the host it is attached to; the base then finds no editor to
// delete a second time.
CY5Vst::~CY5Vst() {
    editor = nullptr;
    ownedEditor_.reset();
    host.reset();
    converter_.reset();
    ReleaseShared();
}

bool CY5Vst::Init() {
    holdsPreferences_ = true; // the reference is counted even when the store turns out to be missing
    if (!CY5Preferences::AddReference())
        return false;
    if (!AcquireSharedResources())
        return false;
    holdsResources_ = true;
    HandOverWaveDataFolder();
    WarnOnceWithoutSoundResources();

    DetectHostKind();
    host = std::make_unique<CY5Host>(this);
    converter_ = std::make_unique<CFsConverter>(this);
    converter_->Reset();

    host->SetSampleRate(static_cast<float>(kInternalSampleRate));
    host->SetBlockSize(kInternalBlockSize);
    const VstInt32 outputs = 2 * host->GetOutputNum() + 2;

    isSynth(true);
    setNumInputs(0);
    setNumOutputs(outputs);
    SetOutputChannelCount(outputs);
    canProcessReplacing(true);
    programsAreChunks(true);
    setUniqueID(static_cast<VstInt32>(GetUniqueID()));

    ownedEditor_ = CreateY5Editor(*this, *host);
    if (!ownedEditor_)
        return false;

    suspend();
    return true;
}

void CY5Vst::Exit() {
    ReleaseShared();
}

void CY5Vst::ReleaseShared() {
    if (holdsResources_) {
        holdsResources_ = false;
        ReleaseSharedResources();
    }
    if (holdsPreferences_) {
        holdsPreferences_ = false;
        CY5Preferences::ReleaseReference();
    }
}

bool CY5Vst::AcquireSharedResources() {
    return AcquireSharedBitmaps();
}

void CY5Vst::ReleaseSharedResources() {
    ReleaseSharedBitmaps();
}

// Hosts that report "<product>Host" (our standalone application), "<product>AAX" and
// "<product>AU" (our wrappers) fix the outputs; any other host is an ordinary VST host.
void CY5Vst::DetectHostKind() {
    char hostProduct[256] = {};
    getHostProductString(hostProduct);
    hostProduct[kVstMaxProductStrLen - 1] = 0; // the host's text is not trusted to be terminated
    static constexpr const char* kSuffixes[] = {"Host", "AAX", "AU"};
    bool* flags[] = {&standalone_, &aaxWrapper_, &audioUnitWrapper_};
    for (int i = 0; i < 3; ++i) {
        char name[kVstMaxProductStrLen];
        std::snprintf(name, sizeof(name), "%s%s", y5::kProductName, kSuffixes[i]);
        if (std::strcmp(hostProduct, name) == 0) {
            *flags[i] = true;
            return;
        }
    }
}

void CY5Vst::suspend() {
    if (host)
        host->Suspend();
}

void CY5Vst::resume() {
    if (converter_)
        converter_->Reset();
    if (host)
        host->Resume();
    wantEvents(1);
}

void CY5Vst::setSampleRate(float rate) {
    if (converter_)
        converter_->SetSampleRate(rate);
}

void CY5Vst::setBlockSize(VstInt32 frames) {
    if (converter_)
        converter_->SetBlockSize(frames);
}

float CY5Vst::getSampleRate() {
    return converter_ ? converter_->GetSampleRate() : AudioEffectX::getSampleRate();
}

VstInt32 CY5Vst::getBlockSize() {
    return converter_ ? converter_->GetBlockSize() : AudioEffectX::getBlockSize();
}

// The host's audio thread: the converter's MIDI and render calls into the host object happen
// inside, so the notifications they cause wait for the editor's idle pass. The host lock is taken
// once for the host's whole block rather than for each of the converter's pulls, so that the
// block waits at most once for a change made on another thread.
void CY5Vst::process(float** inputs, float** outputs, VstInt32 frames) {
    y5::AudioThreadScope audioThread;
    if (!converter_ || !host)
        return;
    const HostAudioCall call(*this);
    y5::GuardScope lock(host->GetGuard());
    converter_->Process(inputs, outputs, frames);
}

void CY5Vst::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
    y5::AudioThreadScope audioThread;
    if (!converter_ || !host)
        return;
    const HostAudioCall call(*this);
    y5::GuardScope lock(host->GetGuard());
    converter_->ProcessReplacing(inputs, outputs, frames);
}

// A full converter queue hands its oldest events to the host object at once, on this thread.
// Events of other types than MIDI are skipped.
VstInt32 CY5Vst::processEvents(VstEvents* events) {
    y5::AudioThreadScope audioThread;
    if (!converter_ || !host)
        return 1;
    y5::GuardScope lock(host->GetGuard()); // once for the list, as for a block
    std::array<TimedMidiEvent, kMidiEventChunk> chunk;
    size_t count = 0;
    y5::ForEachMidiEvent(events, [&](uint8_t status, uint8_t data1, uint8_t data2, int32_t deltaFrames) {
        chunk[count++] = {deltaFrames, status, data1, data2};
        if (count == chunk.size()) {
            converter_->ProcessEvents({chunk.data(), count});
            count = 0;
        }
    });
    return converter_->ProcessEvents({chunk.data(), count});
}

// What setParameterAutomated does, with the parameter set outside the audio-thread scope that a
// host's own setParameter takes: the editor's listeners hear the change at once.
void CY5Vst::AutomateParameter(VstInt32 index, float value) {
    if (host)
        Locked([&] { host->SetParameter(index, value); });
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

bool CY5Vst::getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) {
    return host && text &&
           StateLocked([&] { return host->GetProgramNameIndexed(category, index, text, kNameCapacity); });
}

VstInt32 CY5Vst::canDo(char* text) {
    if (!text)
        return -1;
    for (const char* capability : kCapabilities)
        if (std::strcmp(text, capability) == 0)
            return 1;
    return -1;
}

// Outputs 0..15 are the eight stereo pairs "Y5 1+2" .. "Y5 15+16".
bool CY5Vst::getOutputProperties(VstInt32 index, VstPinProperties* properties) {
    if (!properties || index < 0 || index >= kMaxOutputs)
        return false;
    char product[kVstMaxProductStrLen] = {};
    if (host)
        host->GetProductString(product, sizeof(product));
    const int first = (index & ~1) + 1;
    std::snprintf(properties->label, sizeof(properties->label), "%.32s %d+%d", product, first, first + 1);
    properties->flags = kVstPinIsActive | kVstPinIsStereo;
    return true;
}

uint32_t CY5Vst::GetVersion() {
    return host ? host->GetVendorVersion() : 0;
}

// Outside an audio call the host is asked only by a thread that holds none of our locks; under
// one (an edit re-deriving a synced rate) the last audio call's tempo answers.
float CY5Vst::GetTempo() {
    if (tAudioCallOf == this || y5::HoldsLocks())
        return callTempo_.load(std::memory_order_relaxed);
    return ReadHostTempo();
}

float CY5Vst::ReadHostTempo() {
    const VstTimeInfo* info = getTimeInfo(kVstTempoValid | kVstTransportChanged);
    if (!info || !(info->flags & kVstTempoValid) || !std::isfinite(info->tempo))
        return kDefaultTempo;
    return std::clamp(static_cast<float>(info->tempo), kMinTempo, kMaxTempo);
}

// The open editor's window; null while the host has the editor closed.
CJelWindow* CY5Vst::GetEditorWindow() {
    return ownedEditor_ ? ownedEditor_->GetOpenWindow() : nullptr;
}

void CY5Vst::SetEditorViewScaling(int32_t index) {
    if (ownedEditor_)
        ownedEditor_->SetViewScalingIndex(static_cast<uint32_t>(index)); // the editor holds it to its range
}

int32_t CY5Vst::GetEditorViewScaling() {
    return ownedEditor_ ? static_cast<int32_t>(ownedEditor_->GetViewScalingIndex()) : 0;
}

void CY5Vst::EnableOutputChannel(int32_t channel, bool on) {
    if (converter_)
        converter_->EnableChannel(channel, on);
}

bool CY5Vst::IsOutputChannelEnabled(int32_t channel) {
    return converter_ && converter_->IsChannelEnabled(channel);
}

void CY5Vst::SetOutputChannelCount(int32_t n) {
    if (converter_)
        converter_->SetNumChannels(n);
}

void CY5Vst::SetCurrentProgram(int32_t n) {
    curProgram = n;
    updateDisplay();
}

void CY5Vst::OnProcess(float** inputs, float** outputs, int32_t frames) {
    if (host)
        host->Process(inputs, outputs, frames);
}

void CY5Vst::OnProcessReplacing(float** inputs, float** outputs, int32_t frames) {
    if (host)
        host->ProcessReplacing(inputs, outputs, frames);
}

int32_t CY5Vst::OnProcessEvents(std::span<const TimedMidiEvent> events) {
    if (host)
        for (const TimedMidiEvent& event : events)
            host->ProcessMidiEvent(event.status, event.data1, event.data2, event.deltaFrames);
    return 1;
}

void CY5Vst::OnSetSampleRate(float rate) {
    if (host)
        host->SetSampleRate(rate);
}

void CY5Vst::OnSetBlockSize(int32_t frames) {
    if (host)
        host->SetBlockSize(frames);
}

void CY5Vst::OnMidiMessage(uint32_t message, int32_t offset) {
    if (host)
        host->ProcessMidiMessage(static_cast<uint8_t>(message >> 24), static_cast<uint8_t>((message >> 16) & 0xFF),
                                 static_cast<uint8_t>((message >> 8) & 0xFF), offset);
}

void CY5Vst::OnBeginProcess() {
    if (host)
        host->OnProcessBegin();
}

void CY5Vst::OnSetHostBlockSize(int32_t frames) {
    if (static_cast<uint32_t>(frames) != hostBlockSize_)
        hostBlockSize_ = static_cast<uint32_t>(frames);
}

// Construction may throw: allocation failures, the framework's text exceptions, a lock's error
// code. None of them may reach the host; the object made so far is deleted.
AEffect* CreateEffectInstance(audioMasterCallback audioMaster) {
    try {
        auto effect = std::make_unique<CY5Vst>(audioMaster);
        if (!effect->Init() || !effect->getEditor())
            return nullptr;
        return effect.release()->getAeffect();
    } catch (...) {
        return nullptr;
    }
}
