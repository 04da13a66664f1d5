// The plug-in object that the VST host holds: one per instantiation. Every audio, MIDI, rate and
// block-size call goes through the rate converter, every other call to the host object.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/FsConverter.h"
#include "plugin/ProductIdentity.h"
#include "plugin/QRVVst.h"
#include "plugin/Y5Host.h"
#include "plugin/Y5PluginEditor.h"

// The product's owner interface.
class CY5HostOwner {
public:
    virtual uint32_t GetUniqueID() = 0; // 'QTY5'

protected:
    ~CY5HostOwner() = default;
};

class CY5Vst : public CQRVVst<CY5Host>, public CFsConvListener, public CY5HostOwner {
public:
    static constexpr VstInt32 kNumPrograms = 100;
    static constexpr VstInt32 kNumParameters = 121;
    static constexpr VstInt32 kMaxOutputs = 16;

    explicit CY5Vst(audioMasterCallback audioMaster);
    ~CY5Vst() override;

    // Start-up in its fixed order; false stops at the failing step (the caller deletes the object,
    // which releases what was taken).
    bool Init() override;
    // Releases exactly what the destructor releases; after it the destructor releases nothing twice.
    void Exit() override;
    VstInt32 GetNumHostParameters() override { return kNumParameters; }
    // The editor's own changes of host parameters: set on the editor's thread, then reported to
    // the host as automation.
    void AutomateParameter(VstInt32 index, float value) override;

    // The process-wide editor bitmaps (AcquireSharedBitmaps): the first call makes the shared set,
    // whose bitmaps are decoded only when an editor needs them; false when that fails, and the
    // initialisation with it.
    static bool AcquireSharedResources();
    static void ReleaseSharedResources();

    CFsConverter* GetConverter() { return converter_.get(); }

    // VST operations.
    void suspend() override;
    void resume() override;
    void setSampleRate(float rate) override;
    void setBlockSize(VstInt32 frames) override;
    float getSampleRate() override;
    VstInt32 getBlockSize() override;
    void process(float** inputs, float** outputs, VstInt32 frames) override;
    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;
    VstInt32 processEvents(VstEvents* events) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
    VstInt32 canDo(char* text) override;
    bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override;

    // CQRVHostOwner.
    uint32_t GetUniqueID() override { return y5::kProductUniqueID; }
    uint32_t GetVersion() override;
    bool IsOwnUniqueID(uint32_t id) override { return GetUniqueID() == id; }
    // The host's tempo clamped to 20..400 BPM, 120 without one. Inside process or processReplacing
    // the host is asked once per call, as it begins: its answer cannot change within the call, and
    // the render asks for it before each 32-sample block.
    float GetTempo() override;
    CJelWindow* GetEditorWindow() override;
    void SetEditorViewScaling(int32_t index) override;
    int32_t GetEditorViewScaling() override;
    void EnableOutputChannel(int32_t channel, bool on) override;
    bool IsOutputChannelEnabled(int32_t channel) override;
    void SetOutputChannelCount(int32_t n) override;
    void SetCurrentProgram(int32_t n) override;
    bool IsStandalone() override { return standalone_; }
    bool IsAudioUnitWrapper() override { return audioUnitWrapper_; }
    bool IsAaxWrapper() override { return aaxWrapper_; }

    // CFsConvListener.
    void OnProcess(float** inputs, float** outputs, int32_t frames) override;
    void OnProcessReplacing(float** inputs, float** outputs, int32_t frames) override;
    int32_t OnProcessEvents(std::span<const TimedMidiEvent> events) override;
    void OnSetSampleRate(float rate) override;
    void OnSetBlockSize(int32_t frames) override;
    void OnMidiMessage(uint32_t message, int32_t offset) override;
    void OnBeginProcess() override;
    void OnSetHostBlockSize(int32_t frames) override;

private:
    class HostAudioCall;
    void DetectHostKind();
    void ReleaseShared();
    float ReadHostTempo();

    std::unique_ptr<CFsConverter> converter_;
    // The editor this object owns; the base's `editor` field, which hosts read, points at it.
    std::unique_ptr<CY5PluginEditor> ownedEditor_;
    uint32_t hostBlockSize_ = 0;
    bool standalone_ = false;
    bool audioUnitWrapper_ = false;
    bool aaxWrapper_ = false;
    // What this instance holds of the shared singletons, so that it releases each exactly once.
    bool holdsPreferences_ = false;
    bool holdsResources_ = false;
    // The tempo of the host audio call running on the audio thread, or of the last one: written by
    // the audio thread as a call begins, read by any thread.
    std::atomic<float> callTempo_{120.0f};
};

// Makes one plug-in object for a host and returns its AEffect, or null when start-up fails (any
// exception included; the object is then deleted).
AEffect* CreateEffectInstance(audioMasterCallback audioMaster);
