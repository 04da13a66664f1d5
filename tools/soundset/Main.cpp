// y5soundset: writes the wave data y5ex.dat into the bundle's resources and the generated
// sources of the sample tables and the name tables into the build tree.
//
//   y5soundset --resources <dir> --source <dir> [--threads <n>] [--report]
//
// <source>/engine/SampleTableData.cpp, <source>/data/SoundNameTables.h and .cpp are written; the
// folders must exist. The output depends on nothing but this program's sources. The factory
// sounds, which are measured through the engine built on this output, are y5factory's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "tools/soundset/Assembly.h"
#include "tools/soundset/Output.h"

int main(int argc, char** argv) {
    std::string resources, source;
    int threads = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    bool report = false, bad = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--resources") == 0 && hasValue)
            resources = argv[++i];
        else if (std::strcmp(argv[i], "--source") == 0 && hasValue)
            source = argv[++i];
        else if (std::strcmp(argv[i], "--threads") == 0 && hasValue)
            threads = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--report") == 0)
            report = true;
        else
            bad = true;
    }
    if (bad || resources.empty() || source.empty()) {
        std::fprintf(stderr, "usage: %s --resources <dir> --source <dir> [--threads <n>] [--report]\n", argv[0]);
        return 2;
    }
    try {
        const auto begin = std::chrono::steady_clock::now();
        const soundset::SoundSetPlan plan = soundset::BuildPlan();
        const soundset::BuiltSoundSet set = soundset::Assemble(plan, threads, report);
        soundset::WriteWaveFile(resources + "/y5ex.dat", set.wave);
        soundset::WriteSampleTableSource(source + "/engine/SampleTableData.cpp", set);
        soundset::WriteNameTableSources(source + "/data/SoundNameTables.h", source + "/data/SoundNameTables.cpp", set);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::printf("y5soundset: %zu sources, %zu drum sources, %zu multisound and %zu drum sound names, "
                    "%.1f MB of wave data, %.1f s\n",
                    plan.sources.size(), plan.drumSources.size(), set.multisoundNameCount, set.drumSoundNameCount,
                    set.wave.size() * 2 / 1e6, seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "y5soundset: %s\n", e.what());
        return 1;
    }
    return 0;
}
