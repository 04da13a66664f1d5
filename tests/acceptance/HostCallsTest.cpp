// The plug-in's calls into a host that has threads of its own: notices (display updates,
// automation, edit gestures) come while none of the plug-in's locks is held, so that a host that
// takes its audio lock in its handlers never hangs and never holds up the render; and the render
// goes on while the editor builds pages, holding the instrument's state.
#include "tests/acceptance/EditorFixture.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "plugin/SynthMode.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBlock = 256;
constexpr double kRate = 44100.0;

// Ends the test program when the test does not finish in time: a hang cannot be undone.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, const char* what) {
        thread_ = std::thread([this, limit, what] {
            std::unique_lock lock(mutex_);
            if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                std::fprintf(stderr, "hung: %s did not finish within %lld s\n", what,
                             static_cast<long long>(limit.count()));
                std::abort();
            }
        });
    }
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// The host's audio thread: blocks of 256 frames paced to real time (or as fast as it can), each
// processed holding the host's own audio lock, as many hosts do.
class HostAudio {
public:
    HostAudio(y5::VstPlugin& plugin, std::mutex& audioLock, bool paced) {
        thread_ = std::thread([this, &plugin, &audioLock, paced] {
            const auto period = std::chrono::microseconds(static_cast<int64_t>(kBlock * 1e6 / kRate));
            auto next = Clock::now();
            while (!stop_.load()) {
                {
                    const std::lock_guard lock(audioLock);
                    const bool measured = measuring_.load();
                    const auto start = Clock::now();
                    plugin.Process(kBlock);
                    if (measured && measuring_.load())
                        longestCall_ = std::max(longestCall_, Clock::now() - start);
                }
                blocks_.fetch_add(1);
                if (paced) {
                    next += period;
                    std::this_thread::sleep_until(next);
                }
            }
        });
    }
    ~HostAudio() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    int Blocks() const { return blocks_.load(); }
    // The longest processReplacing call made wholly while measuring; read once stopped.
    void Measure(bool on) { measuring_ = on; }
    Clock::duration LongestCall() const { return longestCall_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> measuring_{false};
    std::atomic<int> blocks_{0};
    Clock::duration longestCall_{};
    std::thread thread_;
};

class HostCallsTest : public y5test::OpenEditorFixture {
protected:
    // The module stays loaded to the end of the process, as in the other concurrency tests (Cairo
    // leaves its rasterizer's tables behind when it is unloaded).
    static void SetUpTestSuite() {
        dlopen(y5::ResolvePluginBinary(y5test::kBundle).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    }
    // The volume bar of the upper bar, layout pixels.
    static constexpr int kVolumeLeft = 336 + 12, kVolumeWidth = 136, kVolumeY = 136 + 22;

    void SetUp() override {
        EditorFixture::SetUp();
        if (IsSkipped())
            return;
        StorePreferences("AutomationOnOff=1\n"); // the volume's drag goes to the host as automation
        plugin = Load();
        ASSERT_TRUE(plugin);
        plugin->SetSampleRate(kRate);
        plugin->SetBlockSize(kBlock);
        plugin->Resume();
        OpenSettled();
        for (uint32_t mode : {kModeCombi, kModeMulti, kModeProgram})
            modeImages.push_back(y5test::ChunkImageInMode(*plugin, mode));
    }

    // What the host's thread does while its audio thread renders: program changes, as many bank
    // chunks that change the mode, then a drag of the volume bar in the editor, with the editor's
    // idle passes between.
    void ChangeProgramsAndModesAndDrag(int changes) {
        for (int i = 0; i < changes; ++i) {
            plugin->Dispatch(effSetProgram, 0, (7 * i + 1) % 100);
            if (i % 20 == 19)
                Idle(*plugin, 1);
        }
        for (int i = 0; i < changes; ++i) {
            std::vector<unsigned char>& image = modeImages[static_cast<size_t>(i % 3)];
            ASSERT_EQ(plugin->Dispatch(effSetChunk, 0, static_cast<VstIntPtr>(image.size()), image.data()), 1);
            if (i % 20 == 19)
                Idle(*plugin, 1);
        }
        plugin->ClearRecordedEdits();
        MovePointer(editor, scale, kVolumeLeft + kVolumeWidth / 4, kVolumeY);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XSync(display, False);
        Idle(*plugin, 2);
        MovePointer(editor, scale, kVolumeLeft + kVolumeWidth * 3 / 4, kVolumeY);
        for (int pass = 0; pass < 60 && plugin->Effect()->getParameter(plugin->Effect(), 0) <= 0.5f; ++pass)
            Idle(*plugin, 1);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        Idle(*plugin, 2);
    }

    void ExpectTheNoticesArrived(int changes) {
        EXPECT_GE(plugin->UpdateDisplayCount(), changes) << "a display update per program change";
        const std::vector<y5::HostEdit> edits = plugin->RecordedEdits();
        ASSERT_GE(edits.size(), 3u);
        EXPECT_EQ(edits.front().opcode, audioMasterBeginEdit);
        EXPECT_EQ(edits.back().opcode, audioMasterEndEdit);
    }

    std::vector<std::vector<unsigned char>> modeImages;
};

// A host whose handlers of the plug-in's notices take the lock its audio thread holds while it
// processes: had the plug-in sent a notice holding its host lock, which the render waits for, the
// two would wait for each other for good.
TEST_F(HostCallsTest, AHostThatTakesItsAudioLockInItsNoticeHandlersNeverHangs) {
    ASSERT_EQ(modeImages.size(), 3u);
    std::mutex audioLock;
    plugin->SetNoticeHandler([&](VstInt32) { const std::lock_guard lock(audioLock); });
    const Watchdog watchdog(std::chrono::seconds(300), "the host's calls against its locked audio side");
    HostAudio audio(*plugin, audioLock, true);
    ChangeProgramsAndModesAndDrag(200);
    audio.Stop();
    EXPECT_GT(audio.Blocks(), 0);
    ExpectTheNoticesArrived(200);
}

// A handler that works 5 ms (a host refreshing its program list and parameter texts) holds up
// only the host's own thread: the render completes blocks meanwhile.
TEST_F(HostCallsTest, TheRenderGoesOnWhileTheHostHandlesANotice) {
    ASSERT_EQ(modeImages.size(), 3u);
    std::mutex audioLock; // the audio thread's alone here
    std::unique_ptr<HostAudio> audio;
    std::atomic<int> handled{0}, held{0};
    plugin->SetNoticeHandler([&](VstInt32) {
        if (!audio)
            return;
        const int before = audio->Blocks();
        const auto start = Clock::now();
        while (Clock::now() - start < std::chrono::milliseconds(5)) {
        }
        // A slow machine may render a block in more than 5 ms: give it up to two seconds.
        const auto end = start + std::chrono::seconds(2);
        while (audio->Blocks() == before && Clock::now() < end)
            std::this_thread::yield();
        ++handled;
        held += audio->Blocks() == before;
    });
    const Watchdog watchdog(std::chrono::seconds(300), "the host's calls with a slow handler");
    audio = std::make_unique<HostAudio>(*plugin, audioLock, true);
    ChangeProgramsAndModesAndDrag(40);
    audio->Stop();
    EXPECT_GE(handled.load(), 80);
    EXPECT_EQ(held.load(), 0) << "notices during which the render could not complete a block, of " << handled.load();
    ExpectTheNoticesArrived(40);
}

// The editor holds the instrument's state while it handles a click on a page tab and builds the
// page it shows; the render, which applies what MIDI and automation change of the state only when
// it can have it without waiting, is never held up by that: its longest call meanwhile stays far
// below the editor's longest pass. (A mode switch also swaps the sound under the host lock: those
// clicks only lead to the other modes' pages.)
TEST_F(HostCallsTest, TheRenderGoesOnWhileTheEditorBuildsPages) {
    // A render that waited for the state would also meet the editor taking the host lock under it.
    const Watchdog watchdog(std::chrono::seconds(300), "the render while the editor builds pages");
    std::mutex audioLock;
    HostAudio audio(*plugin, audioLock, false);
    Clock::duration longestPass{};
    auto clickAndIdle = [&](const y5test::LayoutPoint& at, bool measured) {
        Click(editor, scale, at.x, at.y);
        audio.Measure(measured);
        for (int i = 0; i < 3; ++i) {
            const auto start = Clock::now();
            plugin->Dispatch(effEditIdle);
            if (measured)
                longestPass = std::max(longestPass, Clock::now() - start);
            std::this_thread::sleep_for(std::chrono::milliseconds(17));
        }
        audio.Measure(false);
    };
    const std::vector<y5test::LayoutPoint> modes = y5test::ModeSwitchPoints();
    const std::vector<y5test::LayoutPoint> tabs = y5test::PageTabPoints(y5test::kBundle);
    for (size_t m = 0; m + 1 < modes.size(); ++m) { // Combi, Multi, Program and their pages
        clickAndIdle(modes[m], false);
        for (const y5test::LayoutPoint& tab : tabs)
            clickAndIdle(tab, true);
    }
    audio.Stop();

    using std::chrono::milliseconds;
    const auto pass = std::chrono::duration_cast<milliseconds>(longestPass).count();
    const auto call = std::chrono::duration_cast<milliseconds>(audio.LongestCall()).count();
    std::printf("longest editor pass %lld ms, longest render call %lld ms\n", static_cast<long long>(pass),
                static_cast<long long>(call));
    ASSERT_GE(pass, 20) << "no pass built a page";
    EXPECT_GT(audio.Blocks(), 0);
    EXPECT_LT(4 * call, pass) << "a render call waited for the editor";
}

} // namespace
