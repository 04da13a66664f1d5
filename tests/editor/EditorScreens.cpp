// editor_screens <output folder>: opens the editor of one instance on the X display (a private
// Xvfb when none is set) and writes a PNG of every mode, page, browser kind and overlay, and of the
// keyboard and wheels showing a played chord, at the view scales 0.35 and 0.50, and the kit sheet
// with every control in its states, for people to look at (scripts/screens.sh).
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5VstEditor.h"
#include "framework/Files.h"
#include "params/BrowserState.h"
#include "plugin/SynthMode.h"
#include "plugin/Y5EditorHost.h"
#include "plugin/Y5PluginEditor.h"
#include "plugin/Y5Vst.h"
#include "tests/editor/KitSheet.h"
#include "tests/support/Xvfb.h"

#include <X11/Xutil.h>

#include "tests/support/XTestWindow.h"

namespace {

// Drives one plug-in instance the way a host would: main finds a display, creates the effect and
// hands it to Screens, which opens and closes the editor through the effect's dispatcher and
// changes pages, browsers and overlays directly on the editor's host model. Each picture passes
// through Shot, which lets the editor idle, reads its window back from X and writes the pixels
// with cairo. A failed picture clears ok_ and the run goes on, while a failed open ends it at
// once. The kit sheets follow only after a run without failures.
constexpr const char* kModeNames[] = {"combi", "multi", "program", "global"};
// The index goes to SetViewScalingIndex and the name ends up in the file name, so index 2 yields
// files ending in -035.png.
constexpr struct {
    uint32_t index;
    const char* name;
} kScales[] = {{2, "035"}, {5, "050"}};

// Answers the version query with 2400, meaning VST 2.4, and every other request with 0.
VstIntPtr HostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

class Screens {
public:
    // The effect's object field holds the C++ plug-in behind the C interface, and the editor is
    // borrowed from it, so the effect must stay open as long as this object is used.
    Screens(y5test::XTestWindow& host, AEffect* effect, std::string folder)
        : host_(host), effect_(effect), folder_(std::move(folder)) {
        auto* plugin = static_cast<AudioEffect*>(effect->object);
        editor_ = static_cast<CY5VstEditor*>(plugin->getEditor());
    }

    bool Run() {
        for (const auto& scale : kScales) {
            editor_->SetViewScalingIndex(scale.index);
            scale_ = scale.name;
            // Any answer but 1 means there is no editor window to picture, so nothing further is
            // tried.
            if (Dispatch(effEditOpen, host_.Handle()) != 1)
                return false;
            CY5EditorHost& model = *editor_->GetHost();
            Idle(12); // past the timer's first fire
            for (uint32_t mode = 0; mode < 4; ++mode) {
                model.SetMode(mode, false);
                // Global mode is pictured once, without a page number in the name.
                if (mode == kModeGlobal) {
                    Shot(std::string("mode-") + kModeNames[mode]);
                    continue;
                }
                // All nine numbers are tried in each mode. A picture is taken only when the model
                // reports the requested page as current, so a number it does not take up leaves no
                // file instead of a second copy of another page.
                for (uint32_t page = 1; page <= 9; ++page) {
                    model.SetPage(page, false);
                    if (model.GetPage() == page)
                        Shot(std::string("mode-") + kModeNames[mode] + "-page-" + std::to_string(page));
                }
            }
            model.SetMode(kModeCombi, false);
            PlayChord(model, true);
            Shot("keyboard-played");
            // Released before the browsers open, so the later pictures do not show held keys.
            PlayChord(model, false);
            for (int32_t kind = 0; kind <= 8; ++kind) {
                model.OpenBrowser(kind, nullptr);
                Shot("browser-" + std::to_string(kind));
                model.EndBrowsing();
            }
            // The combi browser on card Y04 with its sixth combi selected, and the program
            // browser's search for pianos.
            BrowserState byCard{};
            byCard.Set(BrowserState::kMask, 8u | 16u | 32u);
            byCard.Set(BrowserState::kField13, 1);
            byCard.Set(BrowserState::kBank, 3);
            // The index counts from zero, so 5 is the sixth combi.
            byCard.Set(BrowserState::kIndex, 5);
            model.OpenBrowser(0, &byCard);
            Shot("browser-0-card");
            model.EndBrowsing();
            BrowserState pianos{};
            pianos.Set(BrowserState::kMask, 1u | 2u | 4u | 8u);
            pianos.Set(BrowserState::kCategoryFilter, 1u);
            pianos.Set(BrowserState::kDataKind, 1);
            model.OpenBrowser(1, &pianos);
            Shot("browser-1-search");
            model.EndBrowsing();
            model.ShowAboutBox();
            Shot("overlay-about");
            model.HideAboutBox();
            for (int32_t option = 0; option < 2; ++option) {
                model.SetCardLayerOption(option);
                model.ShowCardLayer();
                Shot("overlay-cards-" + std::to_string(option));
                model.HideCardLayer();
            }
            for (int32_t view = 0; view < 2; ++view) {
                model.SetControllerLearnState(view);
                Shot("overlay-controller-map-" + std::to_string(view));
                model.CancelControllerLearn();
            }
            // Shot accepts exactly one child of the host window, so this editor is closed before
            // the next scale opens another in the same window.
            Dispatch(effEditClose);
        }
        return ok_;
    }

private:
    // Index, value and float argument are fixed at zero here; PlayChord calls the dispatcher
    // itself where it needs them.
    VstIntPtr Dispatch(VstInt32 opcode, void* ptr = nullptr) {
        return effect_->dispatcher(effect_, opcode, 0, 0, ptr, 0.0f);
    }

    // A chord, the pitch wheel at its top and the modulation wheel part way, as the current timbre
    // plays them: the host reports them back to the keyboard and wheels after a rendered block.
    void PlayChord(CY5EditorHost& model, bool on) {
        // Used for the announced block size, the buffers and the rendered length, which have to
        // agree.
        constexpr int kFrames = 256;
        effect_->dispatcher(effect_, effSetSampleRate, 0, 0, nullptr, 48000.0f);
        effect_->dispatcher(effect_, effSetBlockSize, 0, kFrames, nullptr, 0.0f);
        // Switches processing on, after the sample rate and block size have been set.
        effect_->dispatcher(effect_, effMainsChanged, 0, 1, nullptr, 0.0f);
        // A note-on with velocity 0 counts as a note-off, so the same loop plays and releases the
        // chord.
        for (const uint8_t note : {36, 48, 55, 60, 64, 67, 70, 97})
            model.SendMidiToCurrentTimbre(0x90, note, on ? 100 : 0, 0);
        // The low seven bits come first: 127 and 127 make 127 * 128 + 127 = 16383, the top of the
        // wheel, and 0 and 64 make 8192, its centre.
        model.SendMidiToCurrentTimbre(0xE0, on ? 127 : 0, on ? 127 : 64, 0);
        model.SendMidiToCurrentTimbre(0xB0, 1, on ? 90 : 0, 0);
        std::vector<std::vector<float>> out(static_cast<size_t>(effect_->numOutputs), std::vector<float>(kFrames));
        std::vector<float*> pointers;
        for (auto& channel : out)
            pointers.push_back(channel.data());
        // Four blocks are 1024 frames, about 21 ms at 48 kHz.
        for (int block = 0; block < 4; ++block)
            effect_->processReplacing(effect_, nullptr, pointers.data(), kFrames);
    }

    // Sleeps before each idle call, so 12 passes take at least 204 ms and the 4 passes of a
    // picture at least 68 ms.
    void Idle(int passes) {
        for (int i = 0; i < passes; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(17));
            Dispatch(effEditIdle);
        }
    }

    void Shot(const std::string& name) {
        Idle(4);
        Display* display = host_.display();
        // Waits until the server has handled what this connection sent; False leaves the queued
        // events in place.
        XSync(display, False);
        Window root = 0, up = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, host_.window(), &root, &up, &children, &count) || count != 1) {
            ok_ = false;
            return;
        }
        // The window id is copied out before the list that Xlib allocated is freed.
        const Window editor = children[0];
        XFree(children);
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, editor, &attributes);
        XImage* image = XGetImage(display, editor, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image) {
            ok_ = false;
            return;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, attributes.width, attributes.height);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < attributes.height; ++y) {
            // The stride is in bytes and may exceed four times the width, so the row is found in
            // bytes before the cast to pixels.
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
            for (int x = 0; x < attributes.width; ++x)
                row[x] = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        }
        // The pixels were written behind cairo's back, so it has to be told before it reads the
        // surface again.
        cairo_surface_mark_dirty(surface);
        XDestroyImage(image);
        const std::string path = folder_ + "/" + name + "-" + scale_ + ".png";
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "editor_screens: cannot write %s\n", path.c_str());
            ok_ = false;
        }
        cairo_surface_destroy(surface);
    }

    y5test::XTestWindow& host_;
    AEffect* effect_;
    std::string folder_;
    CY5VstEditor* editor_ = nullptr;
    std::string scale_;
    // Once false it stays false, so one failed picture fails the whole run.
    bool ok_ = true;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: editor_screens <output folder>\n");
        return 2;
    }
    // Declared before the test window, so it is destroyed after it and the window still has its
    // server while closing.
    std::unique_ptr<y5test::Xvfb> server;
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none.
    if (!display || !*display) {
        server = std::make_unique<y5test::Xvfb>();
        if (!server->Available()) {
            std::fprintf(stderr, "editor_screens: no X display and no Xvfb\n");
            return 1;
        }
        server->Use();
    }
    y5test::XTestWindow host(1600, 1000);
    if (!host.Ok())
        return 1;
    // The art of the built bundle: held before the instance, whose first acquisition would keep
    // this program's own folder as the bundle.
    AcquireSharedBitmaps();
    SetPluginBundle(Y5_BUNDLE_DIR);
    AEffect* effect = CreateEffectInstance(HostCallback);
    if (!effect) {
        std::fprintf(stderr, "editor_screens: the plug-in did not start\n");
        return 1;
    }
    const bool ok = Screens(host, effect, argv[1]).Run() && WriteKitSheet(argv[1]) && WriteGraphSheet(argv[1]);
    // effClose ends the instance, so neither the effect nor its editor may be used after this
    // call.
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    ReleaseSharedBitmaps();
    return ok ? 0 : 1;
}
