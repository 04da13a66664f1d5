// Notifications of the host object: the per-id families reach the operation of their id, and
// notifications from the audio thread wait for the editor's idle pass while listeners come and go.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "plugin/Y5Host.h"
#include "tests/support/FakeEditorRequests.h"

namespace {

using Call = std::tuple<std::string, int32_t, int32_t, int32_t>;

class FamilyListener : public CY5HostListener {
public:
    std::vector<Call> calls;
    void OnProgOscModeChanged(int32_t t, int32_t v, int32_t previous) override {
        calls.emplace_back("OscMode", t, v, previous);
    }
    void OnProgAssignMonoChanged(int32_t t, int32_t v) override { calls.emplace_back("AssignMono", t, v, 0); }
    void OnProgNoField8Changed(int32_t t, int32_t v) override { calls.emplace_back("NoField8", t, v, 0); }
    void OnProgVdf2ResonanceChanged(int32_t t, int32_t base, int32_t effective) override {
        calls.emplace_back("Vdf2Resonance", t, base, effective);
    }
    void OnProgOsc2LevelChanged(int32_t t, int32_t base, int32_t effective) override {
        calls.emplace_back("Osc2Level", t, base, effective);
    }
    void OnProgVda2Slide8Changed(int32_t t, int32_t v) override { calls.emplace_back("Vda2Slide8", t, v, 0); }
    void OnTimbreMuteChanged(int32_t t, int32_t v) override { calls.emplace_back("Mute", t, v, 0); }
    void OnTimbreSoloChanged(int32_t t, int32_t v) override { calls.emplace_back("Solo", t, v, 0); }
    void OnTimbreSend2Changed(int32_t t, int32_t v) override { calls.emplace_back("Send2", t, v, 0); }
};

TEST(HostNotificationTest, EachIdReachesItsOwnOperation) {
    CY5Host host(nullptr);
    FamilyListener listener;
    host.AddListener(&listener);
    host.NotifyProgramParameter(kProgOscMode, 2, 1, 0);
    host.NotifyProgramParameter(kProgAssignMono, 3, 1);
    host.NotifyProgramParameter(kProgNoField8, 3, 1); // never told
    host.NotifyProgramParameter(kProgVdf2Resonance, 4, 60, 75);
    host.NotifyProgramParameter(kProgOsc2Level, 5, 99, 80);
    host.NotifyProgramParameter(kProgVda2Slide8, 6, 2);
    host.NotifyProgramParameter(kProgramParamCount, 6, 2);
    host.NotifyProgramParameter(-1, 6, 2);
    host.NotifyTimbreParameter(kTimbreMute, 1, 1);
    host.NotifyTimbreParameter(kTimbreSolo, 1, 0);
    host.NotifyTimbreParameter(kTimbreSend2, 7, 50);
    host.NotifyTimbreParameter(kTimbreParamCount, 7, 50);
    EXPECT_EQ(listener.calls, (std::vector<Call>{{"OscMode", 2, 1, 0},
                                                 {"AssignMono", 3, 1, 0},
                                                 {"Vdf2Resonance", 4, 60, 75},
                                                 {"Osc2Level", 5, 99, 80},
                                                 {"Vda2Slide8", 6, 2, 0},
                                                 {"Mute", 1, 1, 0},
                                                 {"Solo", 1, 0, 0},
                                                 {"Send2", 7, 50, 0}}));
}

class DeferredListener : public CY5HostListener {
public:
    std::vector<std::string> names;
    std::vector<int32_t> keys;
    void OnNameEdited(const char* name) override { names.emplace_back(name ? name : "(null)"); }
    void OnDrumEditKeyChanged(int32_t, int32_t key) override { keys.push_back(key); }
};

// The text of a deferred notification is copied: the record it came from may change before the
// idle pass delivers it.
TEST(HostNotificationTest, AudioThreadNotificationsWaitForTheIdlePassInOrderWithTheirOwnTexts) {
    CY5Host host(nullptr);
    DeferredListener listener;
    host.AddListener(&listener);
    {
        y5::AudioThreadScope audioThread;
        host.SetCombiName("First");
        host.SetDrumEditKey(0, 60);
        host.SetCombiName("Second");
    }
    EXPECT_TRUE(listener.names.empty());
    EXPECT_TRUE(listener.keys.empty());
    host.OnEditorIdle();
    EXPECT_EQ(listener.names, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(listener.keys, std::vector<int32_t>{60});
    host.OnEditorIdle(); // delivered once
    EXPECT_EQ(listener.names.size(), 2u);
}

std::vector<std::string> gOrder;

class PageListener : public CY5HostListener {
public:
    void OnHostPageChanged(uint32_t newPage, uint32_t) override {
        gOrder.push_back("listener " + std::to_string(newPage));
    }
};

// The editor's requests are editor code as well: on the audio thread the editor hears of a page
// change at the idle pass too, still before the listeners.
TEST(HostNotificationTest, TheEditorHearsAudioThreadChangesAtTheIdlePassFirst) {
    CY5Host host(nullptr);
    PageListener listener;
    FakeEditorRequests manager(gOrder, "manager ");
    host.AddListener(&listener);
    host.SetMainListener(&manager);
    gOrder.clear();
    {
        y5::AudioThreadScope audioThread;
        host.SetPage(kPageVdf, false);
    }
    EXPECT_TRUE(gOrder.empty());
    EXPECT_EQ(host.GetPage(), kPageVdf); // the host's own state changes at once
    host.OnEditorIdle();
    EXPECT_EQ(gOrder, (std::vector<std::string>{"manager page 6<4", "listener 6"}));
    host.SetMainListener(nullptr);
}

// Without an editor draining the queue the audio thread neither blocks nor grows anything: what
// does not fit is dropped and counted.
TEST(HostNotificationTest, AFullQueueDropsWithoutBlocking) {
    CY5Host host(nullptr);
    DeferredListener listener;
    host.AddListener(&listener);
    const int32_t sent = static_cast<int32_t>(y5::HostNotificationQueue::kCapacity) + 100;
    {
        y5::AudioThreadScope audioThread;
        for (int32_t i = 0; i < sent; ++i)
            host.NotifyDrumEditKey(0, i);
    }
    EXPECT_EQ(host.GetDroppedNotificationCount(), 100u);
    host.OnEditorIdle();
    ASSERT_EQ(listener.keys.size(), y5::HostNotificationQueue::kCapacity);
    for (size_t i = 0; i < listener.keys.size(); ++i)
        ASSERT_EQ(listener.keys[i], static_cast<int32_t>(i));
}

class CountingListener : public CY5HostListener {
public:
    std::atomic<int> fromAudio{0}, fromWorker{0};
    void OnDrumEditKeyChanged(int32_t timbre, int32_t) override { (timbre == 0 ? fromAudio : fromWorker)++; }
};

// The audio thread notifies (deferred), a worker thread notifies directly, and the editor thread
// registers and removes listeners and runs its idle pass, all at once. Every notification reaches
// the listener that stays registered exactly once, or is counted as dropped.
TEST(HostNotificationTest, ListenersComeAndGoWhileOtherThreadsNotify) {
    CY5Host host(nullptr);
    CountingListener kept;
    host.AddListener(&kept);
    constexpr int kCount = 20000;
    std::atomic<bool> audioDone{false}, workerDone{false};

    std::thread audio([&] {
        y5::AudioThreadScope audioThread;
        for (int i = 0; i < kCount; ++i)
            host.NotifyDrumEditKey(0, i & 127);
        audioDone = true;
    });
    std::thread worker([&] {
        for (int i = 0; i < kCount; ++i)
            host.NotifyDrumEditKey(1, i & 127);
        workerDone = true;
    });
    std::vector<CountingListener> passing(8);
    while (!audioDone || !workerDone) {
        for (CountingListener& l : passing)
            host.AddListener(&l);
        host.OnEditorIdle();
        for (CountingListener& l : passing)
            EXPECT_TRUE(host.RemoveListener(&l));
    }
    audio.join();
    worker.join();
    host.OnEditorIdle();
    EXPECT_EQ(host.GetListenerCount(), 1);
    EXPECT_EQ(kept.fromWorker.load(), kCount);
    EXPECT_EQ(kept.fromAudio.load() + static_cast<int>(host.GetDroppedNotificationCount()), kCount);
}

} // namespace
