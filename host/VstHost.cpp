/*
 * Carries calls both ways between the host and a loaded plug-in. Host calls go out through the
 * function pointers of the AEffect; the plug-in's calls come in at the static HostCallback, which
 * finds the instance and hands over to Answer. Load ties the two together by storing the instance
 * in resvd1, and a thread-local pointer does that job while the entry call runs. The rate, block
 * size and time information set by the host are also what Answer reports back. Buffers are sized
 * in SetBlockSize, Resume and ReserveEvents, so that Process only has to clear the input and call
 * the plug-in.
 */
#include "host/VstHost.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace y5 {
namespace {

using PluginEntry = AEffect* (*)(audioMasterCallback);

// The instance whose entry call is running on this thread: the plug-in calls back before the
// host has its AEffect (with a null effect for the version, then with its own structure).
thread_local VstPlugin* tLoading = nullptr;

// Host capabilities answered to audioMasterCanDo.
constexpr const char* kHostCapabilities[] = {
    "sendVstEvents", "sendVstMidiEvent", "sendVstTimeInfo", "acceptIOChanges", "sizeWindow", "supplyIdle",
};

// A failed stat counts as not a directory, so ResolvePluginBinary returns a missing path unchanged
// and Load reports it as unreadable.
bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The capacity includes the terminator and must be at least 1, or the subtraction wraps. With a
// capacity of 8, a text of ten characters is cut to seven.
void CopyAnswer(const std::string& text, void* ptr, size_t capacity) {
    auto* out = static_cast<char*>(ptr);
    size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

} // namespace

std::string ResolvePluginBinary(const std::string& path) {
    if (!IsDirectory(path))
        return path;
    // Trailing slashes would leave the name below empty. As an example, /vst/Synth.vst/ resolves
    // to /vst/Synth.vst/Contents/x86_64-linux/Synth.so.
    std::string bundle = path;
    while (bundle.size() > 1 && bundle.back() == '/')
        bundle.pop_back();
    // Without a slash, find_last_of gives npos and adding 1 wraps to 0, which takes the whole text
    // as the name.
    std::string name = bundle.substr(bundle.find_last_of('/') + 1);
    // Only the last extension goes, so A.b.vst becomes A.b; a dot in first place is part of the
    // name and stays.
    if (size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return bundle + "/Contents/x86_64-linux/" + name + ".so";
}

// HostEditLog

void HostEditLog::Add(VstInt32 opcode, VstInt32 index, float value) noexcept {
    // The increment gives each caller a slot of its own, so concurrent calls do not write to the
    // same one. The counter runs on past the capacity, which is how Dropped knows the loss: 4100
    // calls leave 4 dropped.
    uint64_t slot = next_.fetch_add(1, std::memory_order_relaxed);
    if (slot >= kCapacity)
        return;
    slots_[slot].edit = HostEdit{opcode, index, value};
    // Set after the edit is written, and with release order: a reader that sees ready also sees
    // the complete edit.
    slots_[slot].ready.store(true, std::memory_order_release);
}

// A slot that is taken but not yet ready is skipped, not waited for. A later snapshot can
// therefore show an edit between two that an earlier one placed side by side.
std::vector<HostEdit> HostEditLog::Snapshot() const {
    uint64_t taken = std::min<uint64_t>(next_.load(std::memory_order_acquire), kCapacity);
    std::vector<HostEdit> edits;
    edits.reserve(taken);
    for (uint64_t i = 0; i < taken; ++i)
        if (slots_[i].ready.load(std::memory_order_acquire))
            edits.push_back(slots_[i].edit);
    return edits;
}

uint64_t HostEditLog::Dropped() const {
    uint64_t taken = next_.load(std::memory_order_acquire);
    return taken > kCapacity ? taken - kCapacity : 0;
}

void HostEditLog::Clear() {
    // The flags must be lowered too, or a slot taken again after the reset would show its old edit
    // until the new one is written.
    for (auto& slot : slots_)
        slot.ready.store(false, std::memory_order_relaxed);
    next_.store(0, std::memory_order_release);
}

// VstPlugin

VstPlugin::VstPlugin(const HostOptions& options, std::string binaryPath, void* module)
    : options_(options), binaryPath_(std::move(binaryPath)), module_(module) {
    // Gives the plug-in a usable answer to audioMasterGetTime before the first SetTimeInfo, even
    // during its entry call.
    timeInfo_.sampleRate = sampleRate_;
    timeInfo_.tempo = 120.0;
    timeInfo_.timeSigNumerator = 4;
    timeInfo_.timeSigDenominator = 4;
    timeInfo_.flags = kVstTempoValid | kVstPpqPosValid | kVstTimeSigValid;
}

std::unique_ptr<VstPlugin> VstPlugin::Load(const std::string& path, const HostOptions& options, std::string& error) {
    std::string binary = ResolvePluginBinary(path);
    // A bare name would make dlopen search the library path instead of opening this file.
    if (binary.find('/') == std::string::npos)
        binary = "./" + binary;
    if (access(binary.c_str(), R_OK) != 0) {
        error = "cannot read the plug-in " + binary;
        return nullptr;
    }
    // Clears an older error, so that the text read after a failure belongs to this dlopen.
    dlerror();
    // RTLD_NOW makes an unresolved symbol fail here with a message instead of at its first call,
    // and RTLD_LOCAL keeps the symbols of one plug-in from satisfying those of another.
    void* module = dlopen(binary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        error = "cannot load " + binary + ": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    auto entry = reinterpret_cast<PluginEntry>(dlsym(module, "VSTPluginMain"));
    if (!entry) {
        dlclose(module);
        error = binary + " exports no VSTPluginMain";
        return nullptr;
    }

    // The instance has to exist before the entry call, since the plug-in calls back during it.
    // From here on it owns the module, and an early return releases it.
    std::unique_ptr<VstPlugin> plugin(new VstPlugin(options, binary, module));
    // Kept and put back, so that a Load nested inside another entry call on this thread leaves the
    // outer instance current again.
    VstPlugin* previous = tLoading;
    tLoading = plugin.get();
    AEffect* effect = entry(&VstPlugin::HostCallback);
    tLoading = previous;

    if (!effect) {
        error = "the plug-in " + binary + " refused to load (VSTPluginMain returned null)";
        return nullptr; // the destructor drops the module reference
    }
    if (effect->magic != kEffectMagic) {
        // Nothing about this structure can be trusted, not even its dispatcher: leave it and
        // keep the module loaded, since code of it may still be referenced.
        plugin->module_ = nullptr;
        error = "the plug-in " + binary + " returned a structure without the VST magic";
        return nullptr;
    }
    // From now on callbacks that pass this effect find the instance from any thread. The effect is
    // not opened yet: the caller does that with Open.
    effect->resvd1 = reinterpret_cast<VstIntPtr>(plugin.get());
    plugin->effect_ = effect;
    return plugin;
}

VstPlugin::~VstPlugin() {
    // Must come before dlclose, because effClose runs code inside the module.
    Close();
    if (module_)
        dlclose(module_);
}

VstIntPtr VstPlugin::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    // Before loading completes and after Close, a call does nothing and reads as an answer of 0.
    if (!effect_)
        return 0;
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

void VstPlugin::Open() {
    Dispatch(effOpen);
}

void VstPlugin::Close() {
    if (!effect_)
        return;
    // The plug-in is switched off while its object still exists. Clearing effect_ at the end makes
    // a second Close, such as the destructor's, return at once.
    if (resumed_)
        Suspend();
    Dispatch(effClose);
    effect_ = nullptr;
}

void VstPlugin::SetSampleRate(double rate) {
    // Stored before the dispatch, so a plug-in that asks for the rate while handling the change
    // gets the new one.
    sampleRate_ = rate;
    timeInfo_.sampleRate = rate;
    Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
}

void VstPlugin::SetBlockSize(int frames) {
    // Zero and negative sizes become 1. Reallocation follows, so pointers obtained from Output
    // earlier may no longer be valid.
    blockSize_ = std::max(frames, 1);
    AllocateOutputs();
    Dispatch(effSetBlockSize, 0, blockSize_);
}

void VstPlugin::Resume() {
    // Sized again because the plug-in may have changed its channel counts since the last
    // allocation.
    AllocateOutputs();
    Dispatch(effMainsChanged, 0, 1);
    resumed_ = true;
}

void VstPlugin::Suspend() {
    Dispatch(effMainsChanged, 0, 0);
    resumed_ = false;
}

void VstPlugin::AllocateOutputs() {
    if (!effect_)
        return;
    size_t outputs = static_cast<size_t>(std::max(effect_->numOutputs, 0));
    size_t inputs = static_cast<size_t>(std::max(effect_->numInputs, 0));
    size_t frames = static_cast<size_t>(blockSize_);
    outputs_.assign(outputs, std::vector<float>(frames, 0.0f));
    outputPointers_.resize(outputs);
    for (size_t i = 0; i < outputs; ++i)
        outputPointers_[i] = outputs_[i].data();
    // All inputs share one block of silence, input i starting at i * frames: with 512 frames,
    // input 2 starts at 1024. The pointers are taken after assign, which may move the storage.
    silentInput_.assign(inputs * frames, 0.0f);
    inputPointers_.resize(inputs);
    for (size_t i = 0; i < inputs; ++i)
        inputPointers_[i] = silentInput_.data() + i * frames;
}

void VstPlugin::ReserveEvents(size_t count) {
    // The storage only grows, so a smaller request keeps what a larger one made.
    if (count <= midiEvents_.size())
        return;
    midiEvents_.resize(count);
    eventList_.assign(offsetof(VstEvents, events) + count * sizeof(VstEvent*), std::byte{0});
}

// Events and list live in members, so they outlast the call and stay in place until a later
// SendMidi rewrites them or a larger reservation moves them.
void VstPlugin::SendMidi(const MidiMessage* messages, size_t count) {
    if (!effect_ || count == 0)
        return;
    ReserveEvents(count);
    // The pointer array runs past the two entries VstEvents declares, so it is written through
    // a plain pointer into the storage rather than through the declared array.
    auto* list = reinterpret_cast<VstEvents*>(eventList_.data());
    auto** slots = reinterpret_cast<VstEvent**>(eventList_.data() + offsetof(VstEvents, events));
    for (size_t i = 0; i < count; ++i) {
        VstMidiEvent& event = midiEvents_[i];
        // Reset first, so that no field of an earlier message in this entry is sent again.
        event = VstMidiEvent{};
        event.type = kVstMidiType;
        event.byteSize = sizeof(VstMidiEvent);
        event.deltaFrames = messages[i].deltaFrames;
        for (int b = 0; b < 3; ++b)
            event.midiData[b] = static_cast<char>(messages[i].data[b]);
        slots[i] = reinterpret_cast<VstEvent*>(&event);
    }
    list->numEvents = static_cast<VstInt32>(count);
    list->reserved = 0;
    Dispatch(effProcessEvents, 0, 0, list);
}

bool VstPlugin::Process(int frames) {
    // The counts are read from the plug-in at each call, because one that has raised them would
    // run past the pointer arrays. Fewer channels than allocated are accepted.
    if (!effect_ || frames < 1 || frames > blockSize_ || effect_->numOutputs > OutputCount() ||
        effect_->numInputs > static_cast<VstInt32>(inputPointers_.size()))
        return false;
    // Cleared for each block, since the plug-in receives writable input pointers and may have left
    // data there.
    std::fill(silentInput_.begin(), silentInput_.end(), 0.0f);
    ProcessReplacing(inputPointers_.data(), outputPointers_.data(), frames);
    return true;
}

void VstPlugin::ProcessReplacing(float** inputs, float** outputs, int frames) {
    if (effect_ && effect_->processReplacing)
        effect_->processReplacing(effect_, inputs, outputs, frames);
}

std::string VstPlugin::GetString(VstInt32 opcode, VstInt32 index) {
    char text[512] = {};
    // The result is not looked at: when the plug-in writes nothing, the zeroed buffer gives an
    // empty string.
    Dispatch(opcode, index, 0, text);
    text[sizeof(text) - 1] = 0;
    return text;
}

VstInt32 VstPlugin::CanDo(const char* capability) {
    // Passed through a copy: the interface takes a non-const text.
    std::string copy = capability;
    return static_cast<VstInt32>(Dispatch(effCanDo, 0, 0, copy.data()));
}

bool VstPlugin::GetOutputProperties(int index, VstPinProperties& properties) {
    // Cleared beforehand and terminated afterwards, so the labels can be read as text even when
    // the plug-in fills them completely or refuses.
    properties = VstPinProperties{};
    bool ok = Dispatch(effGetOutputProperties, index, 0, &properties) != 0;
    properties.label[sizeof(properties.label) - 1] = 0;
    properties.shortLabel[sizeof(properties.shortLabel) - 1] = 0;
    return ok;
}

bool VstPlugin::GetEditorRect(ERect& rect) {
    // The plug-in hands back a pointer to its own rectangle, which is copied out so the caller
    // does not depend on its lifetime.
    ERect* given = nullptr;
    Dispatch(effEditGetRect, 0, 0, &given);
    if (!given)
        return false;
    rect = *given;
    return true;
}

// The host callback

VstIntPtr VstPlugin::HostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt) {
    // During the entry call the effect is null or its resvd1 not yet set by Load, and the loading
    // instance of this thread answers instead.
    VstPlugin* self = effect && effect->resvd1 ? reinterpret_cast<VstPlugin*>(effect->resvd1) : tLoading;
    if (self)
        return self->Answer(opcode, index, value, ptr, opt);
    // A call from a thread that is not loading and from no known instance: answer as any
    // instance would, but record nothing.
    static const HostOptions defaults;
    if (opcode == audioMasterVersion)
        return defaults.masterVersion;
    return 0;
}

VstIntPtr VstPlugin::Answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    // Runs before the answer is worked out, so a lock the handler takes is held before the size
    // handler is called. Frequent queries such as audioMasterGetTime do not reach it.
    if (notice_)
        switch (opcode) {
        case audioMasterAutomate:
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
        case audioMasterUpdateDisplay:
        case audioMasterIOChanged:
        case audioMasterSizeWindow:
            notice_(opcode);
            break;
        default:
            break;
        }
    switch (opcode) {
    case audioMasterAutomate:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
        // Begin and end carry no value and are recorded with 0, which keeps comparisons of
        // HostEdit predictable.
        edits_.Add(opcode, index, opcode == audioMasterAutomate ? opt : 0.0f);
        return opcode == audioMasterAutomate ? 0 : 1;
    case audioMasterVersion:
        return options_.masterVersion;
    case audioMasterWantMidi:
        wantMidi_.store(true);
        return 1;
    case audioMasterGetTime:
        // Hands out the instance's own structure, not a copy, so the plug-in reads whatever
        // SetTimeInfo stored last.
        return options_.timeInfo ? reinterpret_cast<VstIntPtr>(&timeInfo_) : 0;
    case audioMasterIOChanged:
        // Only counted: the buffers stay as they are until the next Resume or SetBlockSize, and
        // Process refuses raised channel counts until then.
        ioChanged_.fetch_add(1);
        return 1;
    case audioMasterSizeWindow:
        return sizeWindow_ && sizeWindow_(index, static_cast<int>(value)) ? 1 : 0;
    case audioMasterGetSampleRate:
        // The answer is an integer, so a fractional rate loses its fraction: 44100.5 is reported
        // as 44100.
        return static_cast<VstIntPtr>(sampleRate_);
    case audioMasterGetBlockSize:
        return blockSize_;
    case audioMasterGetVendorString:
        if (!ptr)
            return 0;
        CopyAnswer(options_.vendorString, ptr, kVstMaxVendorStrLen);
        return 1;
    case audioMasterGetProductString:
        if (!ptr)
            return 0;
        CopyAnswer(options_.productString, ptr, kVstMaxProductStrLen);
        return 1;
    case audioMasterGetVendorVersion:
        return options_.vendorVersion;
    case audioMasterCanDo:
        if (!ptr)
            return 0;
        // A listed capability gives 1 and an unlisted one -1, a definite no. With timeInfo off,
        // sendVstTimeInfo also gives -1, in line with the null answer to audioMasterGetTime.
        for (const char* capability : kHostCapabilities)
            if (std::strcmp(static_cast<const char*>(ptr), capability) == 0)
                return !options_.timeInfo && std::strcmp(capability, "sendVstTimeInfo") == 0 ? -1 : 1;
        return -1;
    case audioMasterGetLanguage:
        return 1; // English
    case audioMasterUpdateDisplay:
        updateDisplay_.fetch_add(1);
        return 1;
    default:
        return 0;
    }
}

} // namespace y5
