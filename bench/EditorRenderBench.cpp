// The render's longest call while the host's thread works the editor, against the same host calls
// with no editor open. The built bundle is loaded as a host loads it; a render thread plays paced
// blocks of 256 frames at 44.1 kHz (a chord struck in each), timing every processEvents and
// processReplacing call. Meanwhile the host's thread opens the editor on an X display (a private
// Xvfb when none is set), idles it for 2 s, sets each mode by chunk and selects programs with an
// idle pass after each, and clicks every mode switch and page tab through XTest, idling after
// each click. Without the editor the same chunks and programs are set, and the idle calls find no
// editor to serve. With "handler_ms" the host works that long in each of the plug-in's notices
// (display updates, automation), as a host that refreshes its program list and parameter texts
// there. "longest_ms" is the slowest render call of the run, "mean_us" the mean and
// "blocks" the blocks rendered; "open_ms", "chunks_ms", "programs_ms" and "clicks_ms" the slowest
// call while the host's thread was at each step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "host/VstHost.h"
#include "plugin/SynthMode.h"
#include "tests/support/EditorLayout.h"

#include <X11/extensions/XTest.h>

// Last: it brings the X headers, whose macros clash with names above.
#include "bench/BenchDisplay.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBlock = 256;
constexpr double kRate = 44100.0;

// What the host's thread is doing.
enum Step { kOpen, kChunks, kPrograms, kClicks, kStepCount };
constexpr const char* kStepNames[kStepCount] = {"open_ms", "chunks_ms", "programs_ms", "clicks_ms"};

// The render thread: paced blocks until told to stop, each call timed.
class PacedRender {
public:
    explicit PacedRender(y5::VstPlugin& plugin, const std::atomic<int>& step)
        : plugin_(plugin), step_(step), thread_([this] { Run(); }) {}
    ~PacedRender() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    double LongestSeconds() const { return longest_; }
    double LongestSeconds(int step) const { return longestOfStep_[step]; }
    double MeanSeconds() const { return calls_ ? total_ / static_cast<double>(calls_) : 0.0; }
    int64_t Blocks() const { return blocks_; }

private:
    template <typename Call> void Timed(Call call) {
        const auto start = Clock::now();
        call();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        longest_ = std::max(longest_, seconds);
        double& ofStep = longestOfStep_[step_.load(std::memory_order_relaxed)];
        ofStep = std::max(ofStep, seconds);
        total_ += seconds;
        ++calls_;
    }
    void Run() {
        const auto period = std::chrono::duration<double>(kBlock / kRate);
        auto next = Clock::now();
        while (!stop_.load(std::memory_order_relaxed)) {
            const auto note = static_cast<uint8_t>(48 + blocks_ % 24);
            const y5::MidiMessage chord[] = {{0, {0x90, note, 100}},
                                             {0, {0x90, static_cast<uint8_t>(note + 4), 100}},
                                             {0, {0x90, static_cast<uint8_t>(note + 7), 100}},
                                             {kBlock / 2, {0x80, note, 0}},
                                             {kBlock / 2, {0x80, static_cast<uint8_t>(note + 4), 0}},
                                             {kBlock / 2, {0x80, static_cast<uint8_t>(note + 7), 0}}};
            Timed([&] { plugin_.SendMidi(chord, std::size(chord)); });
            Timed([&] { plugin_.Process(kBlock); });
            ++blocks_;
            next += std::chrono::duration_cast<Clock::duration>(period);
            std::this_thread::sleep_until(next);
        }
    }

    y5::VstPlugin& plugin_;
    const std::atomic<int>& step_;
    std::atomic<bool> stop_{false};
    double longest_ = 0.0, total_ = 0.0;
    double longestOfStep_[kStepCount] = {};
    int64_t calls_ = 0, blocks_ = 0;
    std::thread thread_;
};

// The host's thread: the editor and its clicks when there is one, the same chunks and programs
// either way.
class HostThread {
public:
    HostThread(y5::VstPlugin& plugin, bool editor, std::atomic<int>& step)
        : plugin_(plugin), editor_(editor), step_(step) {}

    void Run() {
        step_ = kOpen;
        if (editor_) {
            plugin_.Dispatch(effEditOpen, 0, 0, TheDisplay().host->Handle());
            window_ = EditorWindow();
            ERect rect{};
            const y5test::LayoutSize layout = y5test::EditorLayoutSize(Y5_BUNDLE_DIR);
            if (plugin_.GetEditorRect(rect) && layout.width > 0)
                scale_ = static_cast<float>(rect.right - rect.left) / static_cast<float>(layout.width);
        }
        IdleFor(std::chrono::seconds(2));
        step_ = kChunks;
        for (uint32_t mode : {kModeMulti, kModeProgram, kModeGlobal, kModeCombi}) {
            y5test::SetModeByChunk(plugin_, mode);
            IdleFor(std::chrono::milliseconds(300));
        }
        step_ = kPrograms;
        for (VstIntPtr program = 0; program < 8; ++program) {
            plugin_.Dispatch(effSetProgram, 0, program * 13);
            IdleFor(std::chrono::milliseconds(200));
        }
        if (!window_)
            return;
        step_ = kClicks;
        const std::vector<y5test::LayoutPoint> tabs = y5test::PageTabPoints(Y5_BUNDLE_DIR);
        for (const y5test::LayoutPoint& mode : y5test::ModeSwitchPoints()) {
            Click(mode); // each mode's pages, then the next mode
            for (const y5test::LayoutPoint& tab : tabs)
                Click(tab);
        }
        plugin_.Dispatch(effEditClose);
    }

private:
    Window EditorWindow() {
        ::Display* display = TheDisplay().host->display();
        XSync(display, False);
        Window root = 0, up = 0, *children = nullptr;
        unsigned int count = 0;
        Window child = 0;
        if (XQueryTree(display, TheDisplay().host->window(), &root, &up, &children, &count)) {
            if (count == 1)
                child = children[0];
            XFree(children);
        }
        return child;
    }

    void IdleFor(Clock::duration span) {
        for (const auto end = Clock::now() + span; Clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            plugin_.Dispatch(effEditIdle);
        }
    }

    void Click(y5test::LayoutPoint point) {
        ::Display* display = TheDisplay().host->display();
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, window_, DefaultRootWindow(display),
                              static_cast<int>(std::lround(static_cast<float>(point.x) * scale_)),
                              static_cast<int>(std::lround(static_cast<float>(point.y) * scale_)), &x, &y, &child);
        XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        IdleFor(std::chrono::milliseconds(250));
    }

    y5::VstPlugin& plugin_;
    bool editor_;
    std::atomic<int>& step_;
    Window window_ = 0;
    float scale_ = 0.35f;
};

void LongestRenderCall(benchmark::State& state) {
    const bool editor = state.range(0) != 0;
    const auto handlerWork = std::chrono::milliseconds(state.range(1));
    if (editor && !TheDisplay().host->Ok()) {
        state.SkipWithError("no X display");
        return;
    }
    y5::HostOptions options;
    options.productString = "Bench DAW";
    std::string error;
    auto plugin = y5::VstPlugin::Load(Y5_BUNDLE_DIR, options, error);
    if (!plugin) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (handlerWork.count() > 0)
        plugin->SetNoticeHandler([handlerWork](VstInt32) {
            for (const auto end = Clock::now() + handlerWork; Clock::now() < end;) {
            }
        });
    plugin->Open();
    plugin->SetSampleRate(kRate);
    plugin->SetBlockSize(kBlock);
    plugin->ReserveEvents(16);
    plugin->Resume();
    for (int warm = 0; warm < 50; ++warm)
        plugin->Process(kBlock);

    for (auto _ : state) {
        std::atomic<int> step{kOpen};
        PacedRender render(*plugin, step);
        HostThread(*plugin, editor, step).Run();
        render.Stop();
        state.counters["longest_ms"] = render.LongestSeconds() * 1e3;
        for (int s = 0; s < kStepCount; ++s)
            state.counters[kStepNames[s]] = render.LongestSeconds(s) * 1e3;
        state.counters["mean_us"] = render.MeanSeconds() * 1e6;
        state.counters["blocks"] = static_cast<double>(render.Blocks());
    }
}

BENCHMARK(LongestRenderCall)
    ->ArgNames({"editor", "handler_ms"})
    ->Args({0, 0})
    ->Args({0, 5})
    ->Args({1, 0})
    ->Args({1, 5})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
