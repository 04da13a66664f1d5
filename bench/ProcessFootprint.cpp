// What a host process pays for the plug-in, measured from outside as a host loads it: dlopen and
// VSTPluginMain on the built bundle, effOpen, rate, block size and resume. Each figure comes from a
// fresh process, so nothing is reused from an earlier instance of the same run:
//   first instance     wall and CPU time, resident memory it added (the wave data included)
//   further instances  kept open, each one's time and resident memory
//   editor             the first instance's first open (effEditOpen and the first drawing idle
//                      pass, not the redraw timer's 1/6 s wait before it) and the memory it added
//   chunk              getChunk and setChunk of the bank chunk: the start state, a second call
//                      with nothing changed, and user banks full of noise after a change (the
//                      worst case for the compression)
// Usage: footprint_probe [--instances N] [--editor] [--chunk] [--bundle PATH]
// CPU times are the process's own (CLOCK_PROCESS_CPUTIME_ID): on a loaded machine they are the
// steadier figure.
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/AllDataImage.h"
#include "host/VstHost.h"
#include "tests/support/Xvfb.h"

#include "tests/support/XTestWindow.h"

namespace {

constexpr size_t kImageHeader = 32;
std::string gBundle = Y5_BUNDLE_DIR;

double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall and CPU milliseconds and resident MiB added by one step.
struct Cost {
    double wallMs = 0.0;
    double cpuMs = 0.0;
    double residentMiB = 0.0;
};

Cost Measure(const std::function<void()>& step) {
    const double resident = ResidentMiB();
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    step();
    Cost c;
    c.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    c.cpuMs = (CpuSeconds() - cpu) * 1e3;
    c.residentMiB = ResidentMiB() - resident;
    return c;
}

void Print(const char* what, const Cost& c) {
    std::printf("%-40s %9.2f ms wall %9.2f ms CPU %9.2f MiB resident\n", what, c.wallMs, c.cpuMs, c.residentMiB);
}

std::unique_ptr<y5::VstPlugin> StartInstance() {
    y5::HostOptions options;
    options.productString = "FootprintProbe"; // a plug-in host, not the standalone one
    std::string error;
    auto plugin = y5::VstPlugin::Load(gBundle, options, error);
    if (!plugin) {
        std::fprintf(stderr, "cannot load the bundle: %s\n", error.c_str());
        std::exit(1);
    }
    plugin->Open();
    plugin->SetSampleRate(44100.0);
    plugin->SetBlockSize(512);
    plugin->Resume();
    return plugin;
}

// The bank chunk, with the time and memory of the request alone.
std::vector<uint8_t> GetChunk(y5::VstPlugin& plugin, const char* what) {
    void* data = nullptr;
    VstIntPtr size = 0;
    Print(what, Measure([&] { size = plugin.Dispatch(effGetChunk, 0, 0, &data); }));
    if (size <= 0 || !data)
        return {};
    return {static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size};
}

bool SetChunk(y5::VstPlugin& plugin, std::vector<uint8_t>& chunk) {
    return plugin.Dispatch(effSetChunk, 0, static_cast<VstIntPtr>(chunk.size()), chunk.data()) == 1;
}

// The image of a bank chunk: header as it is, body inflated (an uncompressed image is a chunk the
// plug-in takes as well).
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& chunk) {
    std::vector<uint8_t> image(AllDataImage::kSize);
    uLongf length = static_cast<uLongf>(image.size() - kImageHeader);
    if (chunk.size() <= kImageHeader || uncompress(image.data() + kImageHeader, &length, chunk.data() + kImageHeader,
                                                   static_cast<uLong>(chunk.size() - kImageHeader)) != Z_OK)
        return {};
    FileHeader header = FileHeader::Read(chunk.data());
    header.Set(FileHeader::kSizeField, y5::kAllDataFormat.SizeField());
    header.Set(FileHeader::kFlags, header.Get(FileHeader::kFlags) & ~FileHeader::kCompressedFlag);
    header.WriteTo(image.data());
    return image;
}

void ProbeChunk(y5::VstPlugin& plugin) {
    GetChunk(plugin, "getChunk, start state");
    std::vector<uint8_t> chunk = GetChunk(plugin, "getChunk again, nothing changed");
    std::printf("%-40s %9zu bytes\n", "chunk, start state", chunk.size());
    std::vector<uint8_t> image = Inflate(chunk);
    if (image.empty()) {
        std::fprintf(stderr, "the chunk does not inflate\n");
        return;
    }
    Print("setChunk, start state", Measure([&] { SetChunk(plugin, chunk); }));

    std::mt19937 random(1);
    for (size_t i = AllDataImage::kUserCombis.offset; i < AllDataImage::kCombiView.offset; ++i)
        image[i] = static_cast<uint8_t>(random());
    SetChunk(plugin, image);
    GetChunk(plugin, "getChunk, noise after a change");
    std::vector<uint8_t> noise = GetChunk(plugin, "getChunk again, nothing changed");
    std::printf("%-40s %9zu bytes\n", "chunk, noise", noise.size());
    Print("setChunk, noise", Measure([&] { SetChunk(plugin, noise); }));
    // One user bank byte changed between the calls: the whole image is built and compressed again.
    double worst = 0.0;
    for (int i = 0; i < 5; ++i) {
        image[AllDataImage::kUserCombis.offset + 20] ^= 1;
        SetChunk(plugin, image);
        void* data = nullptr;
        const Cost c = Measure([&] { plugin.Dispatch(effGetChunk, 0, 0, &data); });
        worst = std::max(worst, c.wallMs);
    }
    std::printf("%-40s %9.2f ms wall\n", "getChunk worst of 5 changes, noise", worst);
}

void ProbeEditor(y5::VstPlugin& plugin) {
    std::unique_ptr<y5test::Xvfb> server;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        server = std::make_unique<y5test::Xvfb>();
        if (!server->Available()) {
            std::printf("editor: no X display\n");
            return;
        }
        server->Use();
    }
    y5test::XTestWindow parent(1600, 1000);
    if (!parent.Ok()) {
        std::printf("editor: no X display\n");
        return;
    }
    Cost open = Measure([&] { plugin.Dispatch(effEditOpen, 0, 0, parent.Handle()); });
    std::this_thread::sleep_for(std::chrono::milliseconds(180));
    const Cost draw = Measure([&] { plugin.Dispatch(effEditIdle); });
    open.wallMs += draw.wallMs;
    open.cpuMs += draw.cpuMs;
    open.residentMiB += draw.residentMiB;
    Print("editor first open and first drawing", open);
    plugin.Dispatch(effEditClose);
}

} // namespace

int main(int argc, char** argv) {
    int instances = 16;
    bool editor = false, chunk = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--instances") == 0 && i + 1 < argc)
            instances = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--editor") == 0)
            editor = true;
        else if (std::strcmp(argv[i], "--chunk") == 0)
            chunk = true;
        else if (std::strcmp(argv[i], "--bundle") == 0 && i + 1 < argc)
            gBundle = argv[++i];
    }
    std::printf("%-40s %9.2f MiB resident\n", "process before loading", ResidentMiB());
    std::vector<std::unique_ptr<y5::VstPlugin>> open;
    Print("first instance", Measure([&] { open.push_back(StartInstance()); }));
    Cost further, worst;
    for (int i = 1; i < instances; ++i) {
        const Cost c = Measure([&] { open.push_back(StartInstance()); });
        further.wallMs += c.wallMs;
        further.cpuMs += c.cpuMs;
        further.residentMiB += c.residentMiB;
        worst.wallMs = std::max(worst.wallMs, c.wallMs);
        worst.cpuMs = std::max(worst.cpuMs, c.cpuMs);
        worst.residentMiB = std::max(worst.residentMiB, c.residentMiB);
    }
    if (instances > 1) {
        const double n = instances - 1;
        Print("each further instance kept open, mean",
              {further.wallMs / n, further.cpuMs / n, further.residentMiB / n});
        Print("each further instance kept open, worst", worst);
    }
    std::printf("%-40s %9.2f MiB resident\n", "process with all instances open", ResidentMiB());
    if (editor)
        ProbeEditor(*open.front());
    if (chunk)
        ProbeChunk(*open.front());
    return 0;
}
