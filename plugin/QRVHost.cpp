/*
 * Keeps the host-side state of the instrument: the selected mode and page, the listener list, open
 * edit gestures and the parameter values exchanged with the host. A parameter set from the host is
 * applied at once when the state guard can be had; otherwise it waits in a slot until a later set
 * or the editor's idle call applies it. Host reads of a parameter take no lock and answer from the
 * waiting or the published values. Mode and page changes reach the editor before the listeners,
 * and an editor notice that arises on the audio thread is queued for the idle call.
 */
#include "plugin/QRVHost.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "plugin/Y5EditorRequests.h"
#include "plugin/Y5HostListener.h"

void CY5Dsp::Process(float** /*inputs*/, float** outputs, int32_t frames) {
    if (!outputs || frames <= 0)
        return;
    for (int c = 0; c < 2; ++c)
        if (outputs[c])
            std::fill_n(outputs[c], frames, 0.0f);
}

CQRVHost::CQRVHost(CQRVHostOwner* owner) : owner_(owner) {
    stateGuard_.SetReleaseHook(&CQRVHost::OnStateReleased, this);
}

CQRVHost::~CQRVHost() {
    ClearListeners();
}

void CQRVHost::ClearListeners() {
    std::lock_guard lock(registryMutex_);
    // Frees the array of pointers only; the listeners themselves are not deleted. The null pointer
    // set next lets a later AddListener start afresh, as realloc of null allocates.
    std::free(listeners_);
    listeners_ = nullptr;
    listenerCount_ = 0;
}

int64_t CQRVHost::GetListenerCount() const {
    std::lock_guard lock(registryMutex_);
    return listenerCount_;
}

bool CQRVHost::AddListener(CY5HostListener* listener) {
    std::lock_guard lock(registryMutex_);
    // A failed realloc leaves the old block valid, so listeners_ is replaced only on success and
    // the list survives. Duplicates are not looked for: a listener added twice is held twice and
    // needs two removals.
    auto* grown = static_cast<CY5HostListener**>(
        std::realloc(listeners_, static_cast<size_t>(listenerCount_ + 1) * sizeof(CY5HostListener*)));
    if (!grown)
        return false;
    listeners_ = grown;
    listeners_[listenerCount_++] = listener;
    return true;
}

bool CQRVHost::RemoveListener(CY5HostListener* listener) {
    std::lock_guard lock(registryMutex_);
    for (int64_t i = 0; i < listenerCount_; ++i) {
        if (listeners_[i] != listener)
            continue;
        // Closes the gap and keeps the order: removing index 1 of 4 moves 4 - 1 - 1 = 2 pointers
        // down.
        std::memmove(listeners_ + i, listeners_ + i + 1,
                     static_cast<size_t>(listenerCount_ - i - 1) * sizeof(CY5HostListener*));
        --listenerCount_;
        return true;
    }
    return false;
}

void CQRVHost::SetParameterAutomated(int32_t index, float value) {
    if (owner_)
        owner_->SetParameterAutomated(index, value);
}

void CQRVHost::GetParameterName(int32_t /*index*/, char* text, int32_t maxLen) {
    if (text && maxLen > 0)
        text[0] = 0;
}

void CQRVHost::GetParameterDisplay(int32_t /*index*/, char* text, int32_t maxLen) {
    if (text && maxLen > 0)
        text[0] = 0;
}

void CQRVHost::GetParameterLabel(int32_t /*index*/, char* text, int32_t maxLen) {
    if (text && maxLen > 0)
        text[0] = 0;
}

void CQRVHost::GetParameterValueText(int32_t /*index*/, char* text, int32_t maxLen, float /*value*/) {
    if (text && maxLen > 0)
        text[0] = 0;
}

void CQRVHost::BeginEdit(int32_t index) {
    if (index >= 0 && index < kEditGestureSlots)
        openEdits_[static_cast<size_t>(index)].fetch_add(1);
    if (owner_)
        owner_->BeginEdit(index);
}

void CQRVHost::EndEdit(int32_t index) {
    if (index >= 0 && index < kEditGestureSlots) {
        std::atomic<int32_t>& open = openEdits_[static_cast<size_t>(index)];
        int32_t n = open.load();
        // A failed exchange reloads n, and the test for n > 0 keeps the count from going negative.
        // At -1, the next BeginEdit would bring it only to 0 and IsEditOpen would report no
        // gesture.
        while (n > 0 && !open.compare_exchange_weak(n, n - 1)) {
        }
    }
    if (owner_)
        owner_->EndEdit(index);
}

bool CQRVHost::IsEditOpen(int32_t index) const {
    return index >= 0 && index < kEditGestureSlots && openEdits_[static_cast<size_t>(index)].load() > 0;
}

void CQRVHost::EndOpenEdits() {
    // Each index's count is read once and EndEdit runs that many times, so an index begun twice
    // sends the owner two ends.
    for (int32_t index = 0; index < kEditGestureSlots; ++index)
        for (int32_t open = openEdits_[static_cast<size_t>(index)].load(); open > 0; --open)
            EndEdit(index);
}

void CQRVHost::SelectMode(uint32_t mode, bool force) {
    if (!CanSetMode(mode, force))
        return;
    // With force, selecting the mode already set still runs the hook and the notices.
    if (!force && mode == mode_)
        return;
    const uint32_t previous = mode_;
    {
        // The render's MIDI path reads the mode.
        const y5::GuardScope lock(guard_);
        mode_ = mode;
    }
    // The hook takes the host lock itself for what it binds and reloads, after it has let the
    // render fade the sound out, which no block could do while this thread held the lock. The
    // editor and the listeners are told once it has released the lock.
    OnModeChanged(mode, previous);
    NotifyModeChanged(mode, previous);
}

void CQRVHost::SelectPage(uint32_t page, bool force) {
    if (!CanSetPage(page, force))
        return;
    if (!force && page == page_)
        return;
    const uint32_t previous = page_;
    page_ = page;
    NotifyPageChanged(page, previous);
}

void CQRVHost::SetMode(uint32_t mode, bool force) {
    SelectMode(mode, force);
}

void CQRVHost::ApplyMode(uint32_t mode, bool force) {
    SelectMode(mode, force);
}

void CQRVHost::SetPage(uint32_t page, bool force) {
    SelectPage(page, force);
}

void CQRVHost::ApplyPage(uint32_t page, bool force) {
    SelectPage(page, force);
}

// The editor's requests, then the listeners; the host's own hook has run before, under the lock.
void CQRVHost::NotifyModeChanged(uint32_t newMode, uint32_t previousMode) {
    TellMainListener(true, newMode, previousMode);
    NotifyListeners(&CY5HostListener::OnHostModeChanged, newMode, previousMode);
}

void CQRVHost::NotifyPageChanged(uint32_t newPage, uint32_t previousPage) {
    OnPageChanged(newPage, previousPage);
    TellMainListener(false, newPage, previousPage);
    NotifyListeners(&CY5HostListener::OnHostPageChanged, newPage, previousPage);
}

void CQRVHost::TellMainListener(bool mode, uint32_t newValue, uint32_t previousValue) {
    if (y5::AudioThreadScope::IsActive()) {
        y5::HostNotification n;
        // The lambda captures nothing; what it needs travels in args. On delivery off the audio
        // thread the same method runs again and takes the direct path below.
        n.hostCall = [](CQRVHost& host, const y5::HostNotification& deferred) {
            host.TellMainListener(deferred.args[2] != 0, static_cast<uint32_t>(deferred.args[0]),
                                  static_cast<uint32_t>(deferred.args[1]));
        };
        n.args[0] = newValue;
        n.args[1] = previousValue;
        n.args[2] = mode;
        if (!deferred_.Push(n))
            deferred_.CountDropped();
        return;
    }
    if (!mainListener_)
        return;
    if (mode)
        mainListener_->SetMode(newValue, previousValue);
    else
        mainListener_->SetPage(newValue, previousValue);
}

namespace {

float QueuedValue(uint64_t word) {
    return std::bit_cast<float>(static_cast<uint32_t>(word));
}

} // namespace

void CQRVHost::SetParameterFromHost(int32_t index, float value) {
    const y5::TryGuardScope state(stateGuard_);
    if (state.Held()) {
        // Whatever waits is older than this value.
        ApplyQueuedParameters();
        const y5::GuardScope lock(guard_);
        SetParameter(index, value);
        return;
    }
    if (index < 0 || index >= kMaxQueuedParameters)
        return; // no parameter of this instrument
    uint32_t stamp = queueStamp_.fetch_add(1, std::memory_order_relaxed) + 1;
    // After 0xFFFFFFFF the stamp wraps to 0, and the next one, 1, is taken instead. The value 0.0f
    // has all bits zero, so with stamp 0 its word would be 0 and look like an empty slot.
    if (stamp == 0) // 0 is no value
        stamp = queueStamp_.fetch_add(1, std::memory_order_relaxed) + 1;
    // The stamp fills the upper half and the float's bits the lower: stamp 3 with 1.0f gives
    // 0x000000033F800000. One atomic store keeps the two together.
    queued_[static_cast<size_t>(index)].store(uint64_t{stamp} << 32 | std::bit_cast<uint32_t>(value),
                                              std::memory_order_release);
    // Raised after the word is stored, so a pass that sees the flag also sees the value.
    anyQueued_.store(true, std::memory_order_release);
}

float CQRVHost::GetParameterFromHost(int32_t index) {
    if (index < 0 || index >= kMaxQueuedParameters)
        return 0.0f;
    const auto at = static_cast<size_t>(index);
    if (const uint64_t word = queued_[at].load(std::memory_order_acquire))
        return QueuedValue(word);
    return published_[at].load(std::memory_order_acquire);
}

// A value is published before its set is cleared from the queue, so a read meanwhile sees it in
// one or the other. A value queued again while this runs keeps its stamp, and its set waits for
// the next pass.
void CQRVHost::ApplyQueuedParameters() {
    // The flag is cleared before the scan, so a value queued during the scan raises it again and
    // gets another pass.
    if (!anyQueued_.exchange(false, std::memory_order_acquire))
        return;
    for (size_t at = 0; at < queued_.size(); ++at) {
        uint64_t word = queued_[at].load(std::memory_order_acquire);
        if (!word)
            continue;
        {
            // Locked for one value at a time, so the render can get in between two of them.
            const y5::GuardScope lock(guard_);
            SetParameter(static_cast<int32_t>(at), QueuedValue(word));
            // Publishes what GetParameter answers after the set, not the queued number, so the
            // host reads back what the instrument reports.
            published_[at].store(GetParameter(static_cast<int32_t>(at)), std::memory_order_release);
        }
        queued_[at].compare_exchange_strong(word, 0, std::memory_order_acq_rel);
    }
}

void CQRVHost::PublishParameters() {
    const int32_t count = std::min(GetNumParameters(0), kMaxQueuedParameters);
    const y5::GuardScope lock(guard_); // the master volume is the render's
    for (int32_t index = 0; index < count; ++index)
        published_[static_cast<size_t>(index)].store(GetParameter(index), std::memory_order_release);
}

void CQRVHost::OnStateReleased(void* host) {
    auto* self = static_cast<CQRVHost*>(host);
    if (self->stateChanged_.exchange(false, std::memory_order_relaxed))
        self->PublishParameters();
}

int32_t CQRVHost::OnEditorIdle() {
    ApplyQueuedParameters();
    DeliverDeferredNotifications();
    return 0;
}

void CQRVHost::DeliverDeferredNotifications() {
    y5::HostNotification n;
    while (deferred_.Pop(n)) {
        if (n.hostCall) {
            n.hostCall(*this, n);
            continue;
        }
        std::lock_guard lock(registryMutex_);
        // Runs from the end and checks the count again, because a call may remove listeners: with
        // three, if the call for index 2 removes two, index 1 is skipped and index 0 still gets
        // its call.
        for (int64_t i = listenerCount_ - 1; i >= 0; --i) {
            if (i >= listenerCount_)
                continue;
            n.call(*listeners_[i], n);
        }
    }
}
