// The framework's VST wrapper for a host class: maps the VST 2.4 plug-in operations onto the host
// object's operations, and implements the owner interface through which the host object reaches
// the VST host (automation, edit gestures, tempo, output channels, host kind).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "plugin/QRVHost.h"
#include "vst/AudioEffectX.h"
#include "vst/MidiEvents.h"

// The request of QueryParameter kind 3: the text a value would show.
struct QRVParameterTextRequest {
    float value;
    int64_t capacity; // bytes of text, terminator included
    char* text;
};

template <typename THost> class CQRVVst : public AudioEffectX, public CQRVHostOwner {
public:
    static constexpr int32_t kNameCapacity = 24; // parameter and program names passed to the host object

    CQRVVst(audioMasterCallback audioMaster, VstInt32 programs, VstInt32 parameters)
        : AudioEffectX(audioMaster, programs, parameters) {}

    // VST operations, each onto the host object.
    void suspend() override {
        if (host)
            host->Suspend();
    }
    void resume() override {
        if (host)
            host->Resume();
        wantEvents(1);
    }
    void setSampleRate(float rate) override {
        AudioEffectX::setSampleRate(rate);
        if (host)
            host->SetSampleRate(rate);
    }
    void setBlockSize(VstInt32 frames) override {
        AudioEffectX::setBlockSize(frames);
        if (host)
            host->SetBlockSize(frames);
    }
    void process(float** inputs, float** outputs, VstInt32 frames) override {
        if (host)
            host->Process(inputs, outputs, frames);
    }
    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override {
        if (host)
            host->ProcessReplacing(inputs, outputs, frames);
    }
    VstInt32 processEvents(VstEvents* events) override { return SendEventsToHost(events); }
    // Hosts set parameters from their audio thread too: a value that would have to wait for the
    // state lock waits in the host object's queue instead, and reads back from there meanwhile.
    void setParameter(VstInt32 index, float value) override {
        if (!host)
            return;
        y5::AudioThreadScope deferNotices;
        host->SetParameterFromHost(index, value);
    }
    // A read answers the value queued or published: it never waits for the editor.
    float getParameter(VstInt32 index) override {
        if (!host)
            return 0.0f;
        return host->GetParameterFromHost(index);
    }
    void getParameterName(VstInt32 index, char* text) override {
        NameOrEmpty(text, [&] { host->GetParameterName(index, text, kNameCapacity); });
    }
    void getParameterDisplay(VstInt32 index, char* text) override {
        NameOrEmpty(text, [&] { Locked([&] { host->GetParameterDisplay(index, text, kNameCapacity); }); });
    }
    void getParameterLabel(VstInt32 index, char* text) override {
        NameOrEmpty(text, [&] { host->GetParameterLabel(index, text, kNameCapacity); });
    }
    VstInt32 getProgram() override {
        return host ? Locked([&] { return host->GetProgram(); }) : 0;
    }
    void setProgram(VstInt32 program) override {
        if (host)
            Change([&] { host->SetProgram(program); });
    }
    void setProgramName(char* name) override {
        if (host && name)
            Change([&] { host->SetProgramName(name); });
    }
    void getProgramName(char* text) override {
        NameOrEmpty(text, [&] { Locked([&] { host->GetProgramName(text, kNameCapacity); }); });
    }
    // Building and compressing a chunk, or inflating and checking one, hold the state lock alone:
    // the host object takes the host lock itself where applying a chunk changes what the render
    // reads.
    VstInt32 getChunk(void** data, bool isPreset) override {
        return host ? StateLocked([&] { return host->GetChunk(data, isPreset); }) : 0;
    }
    VstInt32 setChunk(void* data, VstInt32 size, bool isPreset) override {
        y5::AudioThreadScope deferNotices;
        return host ? StateLocked([&] { return host->SetChunk(data, size, isPreset); }) : 0;
    }
    // The effect name has 32 bytes, vendor and product 64, terminator included.
    bool getEffectName(char* text) override {
        return CopyHostString(text, kVstMaxEffectNameLen, &THost::GetProductString);
    }
    bool getVendorString(char* text) override {
        return CopyHostString(text, kVstMaxVendorStrLen, &THost::GetVendorString);
    }
    bool getProductString(char* text) override {
        return CopyHostString(text, kVstMaxProductStrLen, &THost::GetProductString);
    }
    VstInt32 getVendorVersion() override { return host ? static_cast<VstInt32>(host->GetVendorVersion()) : 0; }

    // Framework operations.
    virtual void AutomateParameter(VstInt32 index, float value) { setParameterAutomated(index, value); }
    virtual void BeginParameterEdit(VstInt32 index) { beginEdit(index); }
    virtual void EndParameterEdit(VstInt32 index) { endEdit(index); }
    virtual bool Init() { return true; }
    virtual void Exit() {}
    virtual VstInt32 GetNumHostParameters() { return 0; }
    // Kind 3 fills a QRVParameterTextRequest with the text of its value and answers 1; every other
    // kind answers 0.
    virtual VstIntPtr QueryParameter(VstInt32 kind, VstInt32 index, void* request) {
        if (kind != 3 || !request || !host)
            return 0;
        auto* r = static_cast<QRVParameterTextRequest*>(request);
        if (!r->text || r->capacity < 1)
            return 0;
        host->GetParameterValueText(index, r->text, static_cast<int32_t>(std::min<int64_t>(r->capacity, INT32_MAX)),
                                    r->value);
        return 1;
    }

    // CQRVHostOwner defaults.
    void SetParameterAutomated(int32_t index, float value) override { AutomateParameter(index, value); }
    void BeginEdit(int32_t index) override { BeginParameterEdit(index); }
    void EndEdit(int32_t index) override { EndParameterEdit(index); }
    int32_t ReservedQuery() override { return 0; }
    uint32_t GetUniqueID() override { return 0; }
    uint32_t GetVersion() override { return 0; }
    bool IsOwnUniqueID(uint32_t /*id*/) override { return false; }
    float GetTempo() override { return 120.0f; }
    CJelWindow* GetEditorWindow() override { return nullptr; }
    void SetEditorViewScaling(int32_t /*index*/) override {}
    int32_t GetEditorViewScaling() override { return 0; }
    void EnableOutputChannel(int32_t /*channel*/, bool /*on*/) override {}
    bool IsOutputChannelEnabled(int32_t /*channel*/) override { return true; }
    void SetOutputChannelCount(int32_t /*n*/) override {}
    void SetCurrentProgram(int32_t /*n*/) override {}
    bool IsStandalone() override { return false; }
    bool IsAudioUnitWrapper() override { return false; }
    bool IsAaxWrapper() override { return false; }

    THost* GetHost() { return host.get(); }

protected:
    // The host's notices (automation, edit gestures, display, size and IO changes, MIDI wanted) are
    // never sent while this thread holds a lock of ours: a host may lock its audio side in its
    // handler while its audio thread waits for our host lock. They wait, and go out in the order
    // made as soon as the thread lets go. What the host must answer (time, capabilities, names) is
    // asked where no lock is held.
    VstIntPtr callHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) override {
        if (!IsNotice(opcode) || !y5::HoldsLocks())
            return AudioEffectX::callHost(opcode, index, value, ptr, opt);
        y5::OutsideLocksCall notice;
        notice.run = [](const y5::OutsideLocksCall& call) {
            static_cast<CQRVVst*>(call.target)
                ->AudioEffectX::callHost(call.opcode, call.index, call.value, nullptr, call.opt);
        };
        notice.target = this;
        notice.opcode = opcode;
        notice.index = index;
        notice.value = value;
        notice.opt = opt;
        notice.foldable = opcode == audioMasterAutomate || opcode == audioMasterUpdateDisplay;
        y5::RunOutsideLocks(notice);
        return 1;
    }
    static bool IsNotice(VstInt32 opcode) {
        switch (opcode) {
        case audioMasterAutomate:
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
        case audioMasterUpdateDisplay:
        case audioMasterSizeWindow:
        case audioMasterIOChanged:
        case audioMasterWantMidi:
            return true;
        default:
            return false;
        }
    }

    // Each call of the plug-in host holds the state lock, so that it sees the state whole and no
    // editor work sees it half changed, and within it the host lock, since the render and the
    // MIDI path on the audio thread read or write much of what these calls touch. A call on a
    // thread that holds them already takes nothing more. The host parameters it set while the
    // state was busy are applied first: its calls take effect in the order it made them.
    template <typename Call> auto Locked(Call call) {
        y5::GuardScope state(host->GetStateGuard());
        host->ApplyQueuedParameters();
        y5::GuardScope lock(host->GetGuard());
        return call();
    }
    // The state lock alone, for calls whose host operations take the host lock themselves where
    // they change what the render reads (building or applying a chunk: the compression runs
    // outside the host lock).
    template <typename Call> auto StateLocked(Call call) {
        y5::GuardScope state(host->GetStateGuard());
        host->ApplyQueuedParameters();
        return call();
    }
    // A change the host makes, from whichever thread it calls on, holds both locks; the
    // listeners hear of it in the editor's next idle pass, so that no editor code runs while the
    // render waits, nor on a thread other than the editor's.
    template <typename Call> void Change(Call call) {
        y5::AudioThreadScope deferNotices;
        Locked(call);
    }

    // Each MIDI event to the host object's ProcessMidiEvent; returns 1.
    VstInt32 SendEventsToHost(VstEvents* events) {
        if (host)
            y5::ForEachMidiEvent(events, [this](uint8_t status, uint8_t data1, uint8_t data2, int32_t delta) {
                host->ProcessMidiEvent(status, data1, data2, delta);
            });
        return 1;
    }

    template <typename Fill> void NameOrEmpty(char* text, Fill fill) {
        if (!text)
            return;
        if (host)
            fill();
        else
            text[0] = 0;
    }

    // The host object fills capacity - 1 bytes; the last byte is always the terminator.
    bool CopyHostString(char* text, int32_t capacity, void (THost::*get)(char*, int32_t)) {
        if (!text)
            return false;
        if (host)
            (host.get()->*get)(text, capacity - 1);
        else
            text[0] = 0;
        text[capacity - 1] = 0;
        return true;
    }

    std::unique_ptr<THost> host; // made by the product's Init
};
