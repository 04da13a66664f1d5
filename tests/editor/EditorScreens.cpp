// editor_screens <output folder>: opens the editor of one instance on the X display (a private
// Xvfb when none is set) and writes a PNG of every mode, page, browser kind and overlay, and of the
// keyboard and wheels showing a played chord, at the view scales 0.35 and 0.50, the file dialogs
// over a folder of sample files, and the kit sheet with every control in its states, for people to
// look at (scripts/screens.sh).
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5FileMenus.h"
#include "editor/layers/Y5LayerManager.h"
#include "editor/layers/Y5UpperLayer.h"
#include "editor/layers/Y5VstEditor.h"
#include "framework/FileDialog.h"
#include "framework/FileDialogPanel.h"
#include "framework/Files.h"
#include "params/BrowserState.h"
#include "plugin/SynthMode.h"
#include "plugin/Y5EditorHost.h"
#include "plugin/Y5PluginEditor.h"
#include "plugin/Y5Vst.h"
#include "records/GlobalParamTable.h"
#include "tests/editor/KitSheet.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Xvfb.h"

#include <X11/Xutil.h>

#include "tests/support/XTestWindow.h"

namespace {

constexpr const char* kModeNames[] = {"combi", "multi", "program", "global"};
constexpr struct {
    uint32_t index;
    const char* name;
} kScales[] = {{2, "035"}, {5, "050"}};

VstIntPtr HostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

class Screens {
public:
    Screens(y5test::XTestWindow& host, AEffect* effect, std::string folder)
        : host_(host), effect_(effect), folder_(std::move(folder)) {
        auto* plugin = static_cast<AudioEffect*>(effect->object);
        editor_ = static_cast<CY5VstEditor*>(plugin->getEditor());
    }

    bool Run() {
        for (const auto& scale : kScales) {
            editor_->SetViewScalingIndex(scale.index);
            scale_ = scale.name;
            if (Dispatch(effEditOpen, host_.Handle()) != 1)
                return false;
            CY5EditorHost& model = *editor_->GetHost();
            Idle(12); // past the timer's first fire
            for (uint32_t mode = 0; mode < 4; ++mode) {
                model.SetMode(mode, false);
                if (mode == kModeGlobal) {
                    Shot(std::string("mode-") + kModeNames[mode]);
                    // A user scale: the key and the twelve steps are open for editing.
                    model.SetGlobalSetting(kGlobalScaleType, 5);
                    for (int32_t note = 0; note < 12; ++note)
                        model.SetGlobalSetting(kGlobalUserScale, note, note * 9 - 50);
                    Shot(std::string("mode-") + kModeNames[mode] + "-user-scale");
                    model.SetGlobalSetting(kGlobalScaleType, 0);
                    continue;
                }
                for (uint32_t page = 1; page <= 9; ++page) {
                    model.SetPage(page, false);
                    if (model.GetPage() == page)
                        Shot(std::string("mode-") + kModeNames[mode] + "-page-" + std::to_string(page));
                }
            }
            model.SetMode(kModeCombi, false);
            PlayChord(model, true);
            Shot("keyboard-played");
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
            // The multisound, drum-sound and drum-kit browsers by card, on their first card.
            BrowserState firstCard{};
            firstCard.Set(BrowserState::kMask, 8u | 16u);
            firstCard.Set(BrowserState::kField13, 1);
            for (int32_t kind = 2; kind <= 5; ++kind) {
                model.OpenBrowser(kind, &firstCard);
                Shot("browser-" + std::to_string(kind) + "-card");
                model.EndBrowsing();
            }
            model.ShowAboutBox();
            Shot("overlay-about");
            model.HideAboutBox();
            for (int32_t option = 0; option < 2; ++option) {
                model.SetCardLayerOption(option);
                model.ShowCardLayer();
                Shot("overlay-cards-" + std::to_string(option));
                model.HideCardLayer();
            }
            // What a disk of the picker opens: the program browser on R04, listing the disks.
            BrowserState byDisk{};
            byDisk.Set(BrowserState::kMask, 4u | 8u | 16u | 128u);
            byDisk.Set(BrowserState::kDataKind, 1);
            byDisk.Set(BrowserState::kField13, 1);
            byDisk.Set(BrowserState::kBank, 29);
            byDisk.Set(BrowserState::kDiskFlag, 1);
            model.OpenBrowser(1, &byDisk);
            Shot("browser-1-disk");
            model.EndBrowsing();
            ControllerMapShots(model);
            ShootFileDialogs(model);
            Dispatch(effEditClose);
        }
        return ok_;
    }

private:
    VstIntPtr Dispatch(VstInt32 opcode, void* ptr = nullptr) {
        return effect_->dispatcher(effect_, opcode, 0, 0, ptr, 0.0f);
    }

    // A chord, the pitch wheel at its top and the modulation wheel part way, as the current timbre
    // plays them: the host reports them back to the keyboard and wheels after a rendered block.
    void PlayChord(CY5EditorHost& model, bool on) {
        constexpr int kFrames = 256;
        effect_->dispatcher(effect_, effSetSampleRate, 0, 0, nullptr, 48000.0f);
        effect_->dispatcher(effect_, effSetBlockSize, 0, kFrames, nullptr, 0.0f);
        effect_->dispatcher(effect_, effMainsChanged, 0, 1, nullptr, 0.0f);
        for (const uint8_t note : {36, 48, 55, 60, 64, 67, 70, 97})
            model.SendMidiToCurrentTimbre(0x90, note, on ? 100 : 0, 0);
        model.SendMidiToCurrentTimbre(0xE0, on ? 127 : 0, on ? 127 : 64, 0);
        model.SendMidiToCurrentTimbre(0xB0, 1, on ? 90 : 0, 0);
        std::vector<std::vector<float>> out(static_cast<size_t>(effect_->numOutputs), std::vector<float>(kFrames));
        std::vector<float*> pointers;
        for (auto& channel : out)
            pointers.push_back(channel.data());
        for (int block = 0; block < 4; ++block)
            effect_->processReplacing(effect_, nullptr, pointers.data(), kFrames);
    }

    // The Main page's offsets with three controllers assigned: every assignment, then the one
    // control learning (cutoff) in Combi mode, and the expansion strip's in Program mode.
    void ControllerMapShots(CY5EditorHost& model) {
        CY5LayerManager* manager = editor_->GetLayerManager();
        model.SetMode(kModeCombi, false);
        model.SetPage(kPageMain, false);
        model.AssignController(18, 7);
        model.AssignController(20, 71);
        model.AssignController(23, 95);
        model.SetControllerLearnState(0);
        Shot("overlay-controller-map-0");
        manager->StartControllerLearn(22);
        Shot("overlay-controller-map-0-learn");
        manager->StopControllerLearn();
        model.CancelControllerLearn();
        Idle(2);
        manager->StartControllerLearn(19);
        Shot("overlay-controller-map-1");
        manager->StopControllerLearn();
        Idle(2);
        model.SetMode(kModeProgram, false);
        model.SetControllerLearnState(0);
        Shot("overlay-controller-map-0-program");
        model.CancelControllerLearn();
        model.AssignController(18, 255);
        model.AssignController(20, 255);
        model.AssignController(23, 255);
        model.SetMode(kModeCombi, false);
    }

    void Idle(int passes) {
        for (int i = 0; i < passes; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(17));
            Dispatch(effEditIdle);
        }
    }

    // The load, save and import dialogs over a Documents folder with files of each kind (the
    // text file and the program file are greyed in the all-data dialog).
    void ShootFileDialogs(CY5EditorHost& model) {
        TempFolder documents;
        setenv("XDG_DOCUMENTS_DIR", documents.Path().c_str(), 1);
        for (const char* folder : {"Banks", "Live sets", "Programs"})
            MakeDirectories((documents / folder).c_str());
        const struct {
            const char* name;
            bool (CY5EditorHost::*write)(CJelFile*);
        } files[] = {{"Strings.y5prog", &CY5EditorHost::WriteProgramStream},
                     {"Stage.cmap", &CY5EditorHost::WriteControllerMapStream}};
        for (const auto& f : files) {
            CJelFile file;
            file.Open((documents / f.name).c_str(), kJelFileWrite);
            (model.*f.write)(&file);
        }
        for (const char* name : {"Concert.y5all", "Studio.y5all"}) {
            CJelFile file;
            file.Open((documents / name).c_str(), kJelFileWrite);
            model.WriteAllDataStream(&file, 0);
        }
        CJelFile notes;
        notes.Open((documents / "notes.txt").c_str(), kJelFileWrite);
        notes.Write("setlist", 7);
        notes.Close();
        CY5UpperLayer* upper = editor_->GetLayerManager()->GetUpperLayer();
        for (const int purpose : {kPurposeLoadAllData, kPurposeSaveAllData, kPurposeImport}) {
            upper->OpenFileDialog(purpose);
            CJelFileDialog* dialog = upper->GetFileDialog();
            if (!dialog)
                continue;
            if (purpose == kPurposeLoadAllData)
                dialog->GetPanel()->ClickFile("Concert.y5all");
            Idle(4);
            ShotWindow(std::string("dialog-") + std::to_string(purpose), DialogWindow());
            dialog->GetPanel()->Cancel();
            Idle(4);
        }
        unsetenv("XDG_DOCUMENTS_DIR");
    }

    // The shown window that carries the file dialog's property; 0 when there is none.
    Window DialogWindow() {
        Display* display = host_.display();
        const Atom atom = XInternAtom(display, "_JEL_FILE_DIALOG", False);
        Window root = 0, up = 0, *children = nullptr, found = 0;
        unsigned int count = 0;
        XQueryTree(display, DefaultRootWindow(display), &root, &up, &children, &count);
        for (unsigned int i = 0; i < count; ++i) {
            int n = 0;
            Atom* atoms = XListProperties(display, children[i], &n);
            for (int k = 0; k < n; ++k)
                if (atoms[k] == atom)
                    found = children[i];
            if (atoms)
                XFree(atoms);
        }
        if (children)
            XFree(children);
        return found;
    }

    void Shot(const std::string& name) {
        Idle(4);
        Display* display = host_.display();
        XSync(display, False);
        Window root = 0, up = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, host_.window(), &root, &up, &children, &count) || count != 1) {
            ok_ = false;
            return;
        }
        const Window editor = children[0];
        XFree(children);
        ShotWindow(name, editor);
    }

    void ShotWindow(const std::string& name, Window editor) {
        Display* display = host_.display();
        if (!editor) {
            ok_ = false;
            return;
        }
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
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
            for (int x = 0; x < attributes.width; ++x)
                row[x] = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        }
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
    bool ok_ = true;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: editor_screens <output folder>\n");
        return 2;
    }
    std::unique_ptr<y5test::Xvfb> server;
    const char* display = std::getenv("DISPLAY");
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
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    ReleaseSharedBitmaps();
    return ok ? 0 : 1;
}
