// Loading and driving a VST 2.4 plug-in from the host side: the shared object is opened with
// dlopen, its VSTPluginMain is called with our host callback, and the AEffect it returns is
// wrapped with the calls a host makes. The host callback answers what plug-ins ask of a host
// and records the automation and edit gestures the plug-in reports, so that callers can read
// them back. Several instances, of the same or different shared objects, may live in one process.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vst/VstInterface.h"

namespace y5 {

// What the host tells the plug-in about itself.
struct HostOptions {
    VstInt32 masterVersion = kVstVersion; // answer to audioMasterVersion; 0 makes plug-ins refuse to load
    std::string productString = "Y5Host"; // cut to 63 characters when answered
    std::string vendorString = "NIXA";
    VstInt32 vendorVersion = 1;
    bool timeInfo = true; // false: audioMasterGetTime answers null
};

// One automation or edit gesture reported by the plug-in: audioMasterAutomate (index, value),
// audioMasterBeginEdit (index) or audioMasterEndEdit (index).
struct HostEdit {
    VstInt32 opcode;
    VstInt32 index;
    float value;

    bool operator==(const HostEdit&) const = default;
};

// A short MIDI message placed at a sample offset inside the next processed block.
struct MidiMessage {
    VstInt32 deltaFrames;
    uint8_t data[3];
};

// The shared object of a plug-in: a bundle folder (<bundle>/Contents/x86_64-linux/<name>.so,
// <name> being the bundle's name without its extension) or a shared object path as it is.
std::string ResolvePluginBinary(const std::string& path);

// Fixed-capacity record of the plug-in's edit gestures. Adding is lock-free and allocates
// nothing, so the plug-in may report from its audio thread while another thread reports too.
class HostEditLog {
public:
    static constexpr size_t kCapacity = 4096;

    void Add(VstInt32 opcode, VstInt32 index, float value) noexcept;
    // The gestures recorded so far, in the order their slots were taken. Gestures beyond the
    // capacity are counted as dropped.
    std::vector<HostEdit> Snapshot() const;
    uint64_t Dropped() const;
    // Not safe against a concurrent Add.
    void Clear();

private:
    struct Slot {
        HostEdit edit{};
        std::atomic<bool> ready{false};
    };
    std::array<Slot, kCapacity> slots_{};
    std::atomic<uint64_t> next_{0};
};

class VstPlugin {
public:
    // Opens the shared object, calls its entry with our callback and returns the instance, or
    // null with a message in error. A plug-in that answers null (for example because of the
    // version answer) is a clean failure.
    static std::unique_ptr<VstPlugin> Load(const std::string& path, const HostOptions& options, std::string& error);

    // Suspends the plug-in if it runs, closes it (effClose frees the plug-in object) and drops
    // this instance's reference on the shared object, which the loader unloads with the last.
    ~VstPlugin();

    VstPlugin(const VstPlugin&) = delete;
    VstPlugin& operator=(const VstPlugin&) = delete;

    // The plug-in's structure; null after Close.
    AEffect* Effect() const { return effect_; }
    const std::string& BinaryPath() const { return binaryPath_; }
    const HostOptions& Options() const { return options_; }

    VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);

    void Open();
    // effClose; the plug-in object is gone afterwards. Done by the destructor when not called.
    void Close();

    // Remembered for the host's own answers (audioMasterGetSampleRate, GetBlockSize) and for
    // the output buffers, which are sized here and in Resume, never while processing.
    void SetSampleRate(double rate);
    void SetBlockSize(int frames);
    double SampleRate() const { return sampleRate_; }
    int BlockSize() const { return blockSize_; }

    // effMainsChanged on and off.
    void Resume();
    void Suspend();
    bool IsResumed() const { return resumed_; }

    // Sends the messages as VstMidiEvents with their delta frames (effProcessEvents). Storage
    // for ReserveEvents(n) messages is kept, so sending up to n allocates nothing.
    void ReserveEvents(size_t count);
    void SendMidi(const MidiMessage* messages, size_t count);

    // processReplacing into the host's own output buffers (one per declared output, BlockSize
    // frames each). False, with nothing processed, when frames is outside 1..BlockSize or the
    // plug-in now declares more outputs than the buffers made at the last Resume hold.
    bool Process(int frames);
    int OutputCount() const { return static_cast<int>(outputs_.size()); }
    const float* Output(int channel) const { return outputs_[static_cast<size_t>(channel)].data(); }
    // processReplacing with the caller's buffers, which must match the declared counts.
    void ProcessReplacing(float** inputs, float** outputs, int frames);

    // A string answer of the plug-in (effGetEffectName, effGetParamName, ...), read into a
    // zeroed buffer far larger than any the interface names and always terminated.
    std::string GetString(VstInt32 opcode, VstInt32 index = 0);
    VstInt32 CanDo(const char* capability);
    bool GetOutputProperties(int index, VstPinProperties& properties);
    // The editor rectangle (effEditGetRect); false when the plug-in gives none.
    bool GetEditorRect(ERect& rect);

    // Time information answered to audioMasterGetTime. Set it from the thread that processes,
    // before the block it describes.
    void SetTimeInfo(const VstTimeInfo& info) { timeInfo_ = info; }
    const VstTimeInfo& TimeInfo() const { return timeInfo_; }

    // Called for audioMasterSizeWindow (width, height); its result is the answer. Without a
    // handler the request is refused and the plug-in resizes its own window.
    void SetSizeWindowHandler(std::function<bool(int, int)> handler) { sizeWindow_ = std::move(handler); }
    // Called first for each notice of the plug-in (automation, begin and end of an edit, display
    // update, IO change, window size), on the thread that sends it: a host's own work there, such
    // as taking the lock it holds around processing. Set it before the plug-in may send any.
    void SetNoticeHandler(std::function<void(VstInt32 opcode)> handler) { notice_ = std::move(handler); }

    // What the plug-in reported through the callback.
    std::vector<HostEdit> RecordedEdits() const { return edits_.Snapshot(); }
    void ClearRecordedEdits() { edits_.Clear(); }
    int IoChangedCount() const { return ioChanged_.load(); }
    int UpdateDisplayCount() const { return updateDisplay_.load(); }
    bool WantsMidi() const { return wantMidi_.load(); }

private:
    VstPlugin(const HostOptions& options, std::string binaryPath, void* module);

    static VstIntPtr HostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt);
    VstIntPtr Answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
    void AllocateOutputs();

    HostOptions options_;
    std::string binaryPath_;
    void* module_ = nullptr;
    AEffect* effect_ = nullptr;
    double sampleRate_ = 44100.0;
    int blockSize_ = 512;
    bool resumed_ = false;

    std::vector<std::vector<float>> outputs_;
    std::vector<float*> outputPointers_;
    std::vector<float> silentInput_;
    std::vector<float*> inputPointers_;

    std::vector<VstMidiEvent> midiEvents_;
    std::vector<std::byte> eventList_; // a VstEvents header followed by its event pointers

    VstTimeInfo timeInfo_{};
    std::function<bool(int, int)> sizeWindow_;
    std::function<void(VstInt32)> notice_;
    HostEditLog edits_;
    std::atomic<int> ioChanged_{0};
    std::atomic<int> updateDisplay_{0};
    std::atomic<bool> wantMidi_{false};
};

} // namespace y5
