// The editor as a host drives it, on an X display (a private Xvfb when none is set): opening it
// the first time in a process (the art decoded, the X connection made) and again, an idle pass
// with nothing changing, the art an editor decodes, and one frame of a knob drag or of a meter
// update on a panel at the view scale 0.50. Open times are effEditOpen plus the first idle pass
// that builds and draws every layer and sends it to the server; the redraw timer's own 1/6 s wait
// before that pass is not counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/Y5ResourceManager.h"
#include "editor/kit/Y5TablePanel.h"
#include "editor/layers/Y5LayerBackgrounds.h"
#include "editor/layers/Y5LayerManager.h"
#include "editor/layers/Y5RightLayer.h"
#include "editor/layers/Y5VstEditor.h"
#include "framework/Files.h"
#include "plugin/Y5EditorHost.h"
#include "plugin/Y5PluginEditor.h"
#include "plugin/Y5Vst.h"
#include "tests/support/GraphTestPanel.h"
#include "tests/support/KitTestPanel.h"

// Last: it brings the X headers, whose macros clash with names above.
#include "bench/BenchDisplay.h"

namespace {

using Clock = std::chrono::steady_clock;

VstIntPtr HostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The shared art, held so that it comes from the built bundle: the first acquisition of a process
// keeps this program's own folder as the bundle.
void HoldArt() {
    AcquireSharedBitmaps();
    SetPluginBundle(Y5_BUNDLE_DIR);
}

AEffect* CreateInstance() {
    AEffect* effect = CreateEffectInstance(HostCallback);
    if (effect)
        effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    return effect;
}

void CloseInstance(AEffect* effect) {
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

VstIntPtr Dispatch(AEffect* effect, VstInt32 opcode, void* ptr = nullptr) {
    return effect->dispatcher(effect, opcode, 0, 0, ptr, 0.0f);
}

void* Parent() {
    return TheDisplay().host->Handle();
}

// The time of effEditOpen and of the first idle pass after the timer's first fire is due.
double OpenAndDrawSeconds(AEffect* effect) {
    const auto start = Clock::now();
    Dispatch(effect, effEditOpen, Parent());
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(180));
    const auto first = Clock::now();
    Dispatch(effect, effEditIdle);
    seconds += std::chrono::duration<double>(Clock::now() - first).count();
    return seconds;
}

CY5ResourceManager& Art() {
    return *CY5ResourceManager::GetInstance();
}

bool HasDisplay(benchmark::State& state) {
    if (TheDisplay().Ok())
        return true;
    state.SkipWithError("no X display");
    return false;
}

// One instance with its editor open and drawn, for as long as the object lives.
struct OpenEditor {
    AEffect* effect;

    OpenEditor() {
        HoldArt();
        effect = CreateInstance();
        OpenAndDrawSeconds(effect);
    }
    ~OpenEditor() {
        Dispatch(effect, effEditClose);
        CloseInstance(effect);
        ReleaseSharedBitmaps();
    }
    OpenEditor(const OpenEditor&) = delete;
    OpenEditor& operator=(const OpenEditor&) = delete;
};

// Each iteration is a process's first open: nothing decoded, no X connection yet (the last view
// closed it); the art is released again afterwards.
void BM_EditorOpenFirstInProcess(benchmark::State& state) {
    if (!HasDisplay(state))
        return;
    int64_t decoded = 0;
    for (auto _ : state) {
        HoldArt();
        AEffect* effect = CreateInstance();
        state.SetIterationTime(OpenAndDrawSeconds(effect));
        decoded = Art().GetDecodedBytes();
        Dispatch(effect, effEditClose);
        CloseInstance(effect);
        ReleaseSharedBitmaps();
    }
    state.counters["decoded_MB"] = static_cast<double>(decoded) / 1e6;
}

// Opening again: the art is decoded and shared, another instance's editor keeps the connection.
void BM_EditorOpenAgain(benchmark::State& state) {
    if (!HasDisplay(state))
        return;
    OpenEditor other;
    AEffect* effect = CreateInstance();
    OpenAndDrawSeconds(effect);
    Dispatch(effect, effEditClose);
    for (auto _ : state) {
        state.SetIterationTime(OpenAndDrawSeconds(effect));
        Dispatch(effect, effEditClose);
    }
    CloseInstance(effect);
}

// One idle pass of an open editor where nothing changes, the timer due; core_percent is its share
// of one core at the 60 passes a second the timer runs.
void BM_EditorIdleNothingChanging(benchmark::State& state) {
    if (!HasDisplay(state))
        return;
    OpenEditor open;
    AEffect* effect = open.effect;
    for (int i = 0; i < 10; ++i) { // settled
        std::this_thread::sleep_for(std::chrono::milliseconds(17));
        Dispatch(effect, effEditIdle);
    }
    double total = 0.0;
    int64_t passes = 0;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(17));
        const auto start = Clock::now();
        Dispatch(effect, effEditIdle);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        ++passes;
    }
    state.counters["core_percent"] = passes ? total / static_cast<double>(passes) * 60.0 * 100.0 : 0.0;
}

// The art decoded by an editor shown in every mode and on every page, and by the whole bitmap set
// with the card and About sets (what every panel of the finished editor could draw at most).
void BM_DecodedArt(benchmark::State& state) {
    if (!HasDisplay(state))
        return;
    OpenEditor open;
    AEffect* effect = open.effect;
    auto* editor = static_cast<CY5VstEditor*>(static_cast<AudioEffect*>(effect->object)->getEditor());
    CY5EditorHost* host = editor->GetHost();
    // The decoded bytes after each page: pages left may free their art, so the walk's end need
    // not be its peak.
    int64_t peak = 0;
    const auto show = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(17));
        Dispatch(effect, effEditIdle);
        peak = std::max(peak, Art().GetDecodedBytes());
    };
    for (auto _ : state) {
        for (uint32_t mode = 0; mode < 4; ++mode) {
            host->SetMode(mode, false);
            for (uint32_t page = 1; page <= 9; ++page) {
                host->SetPage(page, false);
                show();
            }
        }
        host->ShowAboutBox();
        host->ShowCardLayer();
        show();
    }
    state.counters["editor_MB"] = static_cast<double>(Art().GetDecodedBytes()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    for (int id = 0; id < kMainBitmapCount; ++id)
        Art().GetMainBitmap(id);
    Art().LoadCardSet();
    Art().GetCardBitmap(0);
    Art().GetCardBitmap(1);
    state.counters["all_art_MB"] = static_cast<double>(Art().GetDecodedBytes()) / 1e6;
    Art().UnloadCardSet();
}

// A test panel on the page layer of an editor open at the view scale 0.50 (index 5).
template <typename Panel> struct OnPage {
    AEffect* effect;
    CY5VstEditor* editor;
    Panel panel;

    template <typename... Args> explicit OnPage(Args... args) : panel(args...) {
        HoldArt();
        effect = CreateInstance();
        editor = static_cast<CY5VstEditor*>(static_cast<AudioEffect*>(effect->object)->getEditor());
        editor->SetViewScalingIndex(5);
        OpenAndDrawSeconds(effect);
        panel.Attach(editor->GetLayerManager()->GetPageLayer(), editor->GetHost());
        panel.RequestRefresh(false);
        Frame([] {});
    }
    ~OnPage() {
        panel.Destroy();
        Dispatch(effect, effEditClose);
        CloseInstance(effect);
        ReleaseSharedBitmaps();
        editor = nullptr;
    }
    OnPage(const OnPage&) = delete;
    OnPage& operator=(const OnPage&) = delete;

    // One frame once the timer is due: the change, the panel's idle (its dirty controls drawn)
    // and the editor's idle pass that sends them to the server. The seconds it took.
    template <typename Change> double Frame(Change change) {
        std::this_thread::sleep_for(std::chrono::milliseconds(17));
        const auto start = Clock::now();
        change();
        panel.Idle(17);
        Dispatch(effect, effEditIdle);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

struct PanelOnPage : OnPage<CY5TablePanel> {
    PanelOnPage() : OnPage(y5test::kKitTestPanel) {}
};

// One frame of a drag: the pointer one pixel up or down on the knob, the knob's proposal through
// the binder to the host, the host's notice back to the knob, and its redraw on screen.
void BM_KnobDragFrame(benchmark::State& state) {
    if (!HasDisplay(state))
        return;
    PanelOnPage page;
    auto& knob = static_cast<CQRVCtrlKnob&>(*page.panel.GetRowControl(y5test::kRowKnob));
    CJelMouse* mouse = CJelMouse::Get();
    const int x = 30;
    int y = 40;
    knob.OnLButtonDown(mouse, x, y, 0);
    int direction = -1;
    for (auto _ : state) {
        if (knob.GetValue() >= 90)
            direction = 1;
        else if (knob.GetValue() <= 10)
            direction = -1;
        y += direction;
        state.SetIterationTime(page.Frame([&] { knob.OnMouseMove(mouse, x, y, 0); }));
    }
    knob.OnLButtonUp(mouse, x, y, 0);
}

// One frame of a meter: a new level from the host, shown by its value bar.
void BM_MeterUpdateFrame(benchmark::State& state) {
    if (!HasDisplay(state))
        return;
    PanelOnPage page;
    CY5EditorHost* host = page.editor->GetHost();
    int32_t level = 0;
    for (auto _ : state) {
        level = (level + 7) % 100;
        state.SetIterationTime(page.Frame([&] { host->SetTimbreParameter(0, kTimbreLevel, 0, level, 0); }));
    }
}

// One frame of a graph drag: the pointer two pixels up or down on a handle, the proposed point
// through the panel to the host and back, and the graph redrawn: the envelope's decay point, or
// the filter's main handle (both response curves computed and drawn again).
template <bool Filter> void BM_GraphDragFrame(benchmark::State& state) {
    if (!HasDisplay(state))
        return;
    OnPage<y5test::GraphTestPanel> page;
    CJelControl& graph = Filter ? static_cast<CJelControl&>(page.panel.Filter()) : page.panel.Envelope();
    const JelPoint at = Filter ? page.panel.Filter().GetPosition(0) : page.panel.Envelope().GetPosition(2);
    CJelMouse* mouse = CJelMouse::Get();
    // Control-local: the graph area starts 8 pixels in.
    const int x = at.x + 8;
    int y = at.y + 8;
    graph.OnLButtonDown(mouse, x, y, 0);
    int direction = -2, moves = 0;
    for (auto _ : state) {
        if (++moves % 40 == 0)
            direction = -direction;
        y += direction;
        state.SetIterationTime(page.Frame([&] { graph.OnMouseMove(mouse, x, y, 0); }));
    }
    graph.OnLButtonUp(mouse, x, y, 0);
}

} // namespace

BENCHMARK(BM_EditorOpenFirstInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorOpenAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EditorIdleNothingChanging)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_DecodedArt)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KnobDragFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_MeterUpdateFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_GraphDragFrame<false>)
    ->Name("BM_EnvelopeDragFrame")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK(BM_GraphDragFrame<true>)
    ->Name("BM_FilterDragFrame")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
