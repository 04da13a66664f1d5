// The framework's host model: the object behind the plug-in wrapper that holds the instrument's state,
// renders, takes MIDI and host automation, and tells the editor about changes. The wrapper reaches the
// instrument only through this interface; the instrument reaches the wrapper through CQRVHostOwner.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "framework/Locks.h"
#include "plugin/HostNotification.h"
#include "plugin/Y5HostListener.h"

class CJelWindow;
class CY5EditorRequests;

// Implemented by the plug-in wrapper; the host object calls back through it.
class CQRVHostOwner {
public:
    virtual void SetParameterAutomated(int32_t index, float value) = 0;
    virtual void BeginEdit(int32_t index) = 0;
    virtual void EndEdit(int32_t index) = 0;
    virtual int32_t ReservedQuery() = 0;
    virtual uint32_t GetUniqueID() = 0;
    virtual uint32_t GetVersion() = 0;
    virtual bool IsOwnUniqueID(uint32_t id) = 0;
    virtual float GetTempo() = 0; // BPM
    virtual CJelWindow* GetEditorWindow() = 0;
    // The view scaling index (0..5) of the editor the owner holds: out-of-range indexes are the
    // editor's to correct; 0 without an editor.
    virtual void SetEditorViewScaling(int32_t index) = 0;
    virtual int32_t GetEditorViewScaling() = 0;
    virtual void EnableOutputChannel(int32_t channel, bool on) = 0;
    virtual bool IsOutputChannelEnabled(int32_t channel) = 0;
    virtual void SetOutputChannelCount(int32_t n) = 0;
    virtual void SetCurrentProgram(int32_t n) = 0;
    virtual bool IsStandalone() = 0;
    virtual bool IsAudioUnitWrapper() = 0;
    virtual bool IsAaxWrapper() = 0;

protected:
    ~CQRVHostOwner() = default;
};

// A DSP object a host may install. Nothing calls it: the sound comes from the host's own render.
class CQRVDsp {
public:
    virtual ~CQRVDsp() = default;
    virtual void Reset() = 0;
    virtual void Process(float** inputs, float** outputs, int32_t frames) = 0;
};

class CY5Dsp : public CQRVDsp {
public:
    void Reset() override {}
    // Writes zeros into the first frames samples of the two output channels.
    void Process(float** inputs, float** outputs, int32_t frames) override;
};

class CQRVHost {
public:
    explicit CQRVHost(CQRVHostOwner* owner);
    virtual ~CQRVHost();

    CQRVHost(const CQRVHost&) = delete;
    CQRVHost& operator=(const CQRVHost&) = delete;

    virtual void Process(float** inputs, float** outputs, int32_t frames) = 0;          // accumulating
    virtual void ProcessReplacing(float** inputs, float** outputs, int32_t frames) = 0; // replacing
    virtual void ProcessMidiEvent(uint8_t status, uint8_t data1, uint8_t data2, int32_t deltaFrames) {}
    virtual void SendMidiToCurrentTimbre(uint8_t status, uint8_t data1, uint8_t data2, int32_t deltaFrames) = 0;
    virtual void ProcessMidiMessage(uint8_t status, uint8_t data1, uint8_t data2, int32_t deltaFrames) {}
    virtual void ReservedHook() {}
    virtual void SetParameter(int32_t index, float value) {}
    virtual void SetParameterAutomated(int32_t index, float value);
    virtual float GetParameter(int32_t index) { return 0.0f; }
    // The host parameters of a group (group 0: those the plug-in host automates).
    virtual int32_t GetNumParameters(int32_t group) const { return 0; }
    virtual void GetParameterName(int32_t index, char* text, int32_t maxLen);
    virtual void GetParameterDisplay(int32_t index, char* text, int32_t maxLen);
    virtual void GetParameterLabel(int32_t index, char* text, int32_t maxLen);
    virtual void GetParameterValueText(int32_t index, char* text, int32_t maxLen, float value);
    // A gesture on a parameter: the plug-in host hears one begin, the changes, one end. While a
    // gesture is open on an index, changes the instrument makes to it belong to that gesture.
    virtual void BeginEdit(int32_t index);
    virtual void EndEdit(int32_t index);
    bool IsEditOpen(int32_t index) const;
    // Ends, through EndEdit, every gesture still open: the closing editor's, whose ends will not come.
    void EndOpenEdits();
    virtual void SetProgram(int32_t index) {}
    virtual int32_t GetProgram() { return 0; }
    virtual void SetProgramName(const char* name) {}
    virtual void GetProgramName(char* text, int32_t maxLen) {}
    virtual int32_t GetChunk(void** data, bool isPreset) { return 0; }
    virtual int32_t SetChunk(void* data, int32_t size, bool isPreset) { return 0; }
    virtual void Resume() {}
    virtual void Suspend() {}
    virtual float GetSampleRate() { return sampleRate_; }
    virtual void SetSampleRate(float rate) { sampleRate_ = rate; }
    virtual int64_t GetBlockSize() { return blockSize_; }
    virtual void SetBlockSize(int64_t n) { blockSize_ = n; }
    virtual void GetVendorString(char* text, int32_t maxLen) = 0;
    virtual void GetProductString(char* text, int32_t maxLen) = 0;
    virtual uint32_t GetVendorVersion() = 0;
    // Mode and page selection: the editor's switches call Set*, the host itself Apply*. A refused
    // or (without force) unchanged selection sends nothing.
    virtual void SetMode(uint32_t mode, bool force);
    virtual void ApplyMode(uint32_t mode, bool force);
    virtual void NotifyModeChanged(uint32_t newMode, uint32_t previousMode);
    virtual bool CanSetMode(uint32_t mode, bool force) { return false; }
    virtual void SetPage(uint32_t page, bool force);
    virtual void ApplyPage(uint32_t page, bool force);
    virtual void NotifyPageChanged(uint32_t newPage, uint32_t previousPage);
    virtual uint32_t GetPage() { return page_; }
    virtual bool CanSetPage(uint32_t page, bool force) { return false; }
    // Called by the editor on every timer tick, on its thread: delivers the notifications that
    // arose on the audio thread since the last tick.
    virtual int32_t OnEditorIdle();
    virtual void OnModeChanged(uint32_t newMode, uint32_t previousMode) {}
    virtual void OnPageChanged(uint32_t newPage, uint32_t previousPage) {}

    // The listener registry. Notifications reach the listeners from the last registered to the
    // first; a listener added twice is notified twice and must be removed twice. Registering and
    // removing may happen on any thread while another notifies: the audio thread never walks the
    // registry (its notifications are deferred), every other walk holds the registry lock.
    bool AddListener(CY5HostListener* listener);    // false, registry unchanged, when it cannot grow
    bool RemoveListener(CY5HostListener* listener); // the first matching entry; false when absent
    void ClearListeners();
    int64_t GetListenerCount() const;
    // Delivers the notifications deferred on the audio thread, oldest first; the editor's idle
    // pass calls it.
    void DeliverDeferredNotifications();
    uint64_t GetDroppedNotificationCount() const { return deferred_.GetDroppedCount(); }
    // The open editor's requests (its layer manager) while an editor is open: told of mode and page
    // changes before the listeners. Null while no editor is open.
    void SetMainListener(CY5EditorRequests* requests) { mainListener_ = requests; }
    CY5EditorRequests* GetMainListener() const { return mainListener_; }

    uint32_t GetMode() const { return mode_; }
    CQRVHostOwner* GetOwner() const { return owner_; }
    // The parameters whose gestures are counted (every one of the instrument's).
    static constexpr int32_t kEditGestureSlots = 128;

    // Two locks. The host lock (GetGuard) guards what the render reads and writes: the engine, the
    // engine's copy of the performance, the effect sections, the global record and the output
    // gains. The render holds it for a whole block; every other thread holds it only for the short
    // change or copy it makes there.
    //
    // The state lock (GetStateGuard) guards the instrument's state as the editor and the plug-in
    // host see it: edit buffers, banks, modes, pages and selections. The editor holds it while it
    // handles an event, builds its pages and draws, and every call of the plug-in host holds it
    // for the call, so that none of them sees the others' work half done. It is taken before the
    // host lock. The audio thread never waits for it: a block applies what MIDI and host
    // automation change of the state only when the lock is free (TryGuardScope), and otherwise
    // leaves it for a later block, so that no drawing or page building delays the sound.
    CJelGuard& GetGuard() { return guard_; }
    CJelGuard& GetStateGuard() { return stateGuard_; }

    // Host parameters set while the state lock was busy wait here (one value per parameter, the
    // last set) until a thread that holds it applies them: the next render block, the editor's
    // next idle pass or the next call of the plug-in host, whichever comes first. Every call of the
    // plug-in host applies them before its own work, so that the host's calls take effect in the
    // order it made them.
    static constexpr int32_t kMaxQueuedParameters = 256;
    // Sets the parameter now when the state lock can be had without waiting, else queues it.
    void SetParameterFromHost(int32_t index, float value);
    // A value still queued, else the published value: never waits (hosts read parameters from
    // their audio thread too, which must not wait for the editor).
    float GetParameterFromHost(int32_t index);

    // Sets the queued parameters, the last value set of each; the caller holds the state lock.
    void ApplyQueuedParameters();
    // Reads every host parameter (GetNumParameters(0)) into the published values, which the host's
    // reads answer with. The state lock's holder does so as it lets go whenever the state changed
    // under it (a notice was sent), so that what a read answers is never older than the last
    // completed change: a host set, a program change, a chunk, an edit, a change by MIDI.
    void PublishParameters();

protected:
    // Calls one listener operation (a member function of the listener, or a function taking the
    // listener first) on every registered listener, last registered first. On the audio thread
    // (inside a y5::AudioThreadScope) the call is queued for the editor's idle pass instead.
    template <typename Operation, typename... Args> void NotifyListeners(Operation operation, Args... args) {
        stateChanged_.store(true, std::memory_order_relaxed);
        if (y5::AudioThreadScope::IsActive()) {
            if (!deferred_.Push(y5::MakeNotification(operation, args...)))
                deferred_.CountDropped();
            return;
        }
        using Traits = y5::ListenerOperation<Operation>;
        const typename Traits::Pointer op = operation;
        std::lock_guard lock(registryMutex_);
        // The entry is read again on every step, so a listener that removes itself during the call
        // is safe.
        for (int64_t i = listenerCount_ - 1; i >= 0; --i) {
            if (i >= listenerCount_)
                continue;
            Traits::Invoke(*listeners_[i], op, args...);
        }
    }

    CQRVHostOwner* owner_;
    CQRVDsp* dsp_ = nullptr;
    CY5EditorRequests* mainListener_ = nullptr;
    CY5HostListener** listeners_ = nullptr;
    int64_t listenerCount_ = 0;
    // Guards the registry. Recursive: a listener may add or remove listeners while it is notified.
    mutable std::recursive_mutex registryMutex_;
    y5::HostNotificationQueue deferred_;
    float sampleRate_ = 48000.0f;
    int64_t blockSize_ = 1024;
    uint32_t mode_ = 0;
    // Open gestures per parameter index: begun, not yet ended. Read on any thread.
    std::array<std::atomic<int32_t>, kEditGestureSlots> openEdits_{};
    uint32_t page_ = 0;
    CJelGuard stateGuard_; // declared first: taken before the host lock
    CJelGuard guard_;
    // Per host parameter: 0, or the value waiting (its bits in the low half) with a stamp that no
    // later set repeats (the high half), so that applying it clears only that set.
    std::array<std::atomic<uint64_t>, kMaxQueuedParameters> queued_{};
    std::atomic<uint32_t> queueStamp_{0};
    std::atomic<bool> anyQueued_{false};
    // What the host's reads answer, and whether the state may have changed since it was made.
    std::array<std::atomic<float>, kMaxQueuedParameters> published_{};
    std::atomic<bool> stateChanged_{false};

private:
    // The state lock's release hook.
    static void OnStateReleased(void* host);
    // The main listener's SetMode (mode true) or SetPage, at once or, on the audio thread, at the
    // idle pass ahead of the listeners' notification.
    void TellMainListener(bool mode, uint32_t newValue, uint32_t previousValue);
    void SelectMode(uint32_t mode, bool force);
    void SelectPage(uint32_t page, bool force);
};
