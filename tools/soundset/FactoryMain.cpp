// y5factory: writes the factory programs, combis and drum kits and the demo songs.
//
//   y5factory [--factory <dir>] [--waves <dir> [--levels <file>] [--figures <file> [--every <n>]]
//             [--compare <gm-dir> <file>] [--headroom <file>]] [--gm-programs] [--threads <n>]
//
// --factory writes the factory files and the demo songs with every program's level from the
// committed table (ProgramLevels.cpp). --levels measures those levels from scratch instead, by
// playing every program through the tone generator and its insert effects over the wave data in
// --waves (y5soundset's output), and writes the table's new source (about ten minutes of
// processor time: scripts/measure-factory-levels.sh runs it). --figures writes what every
// --every-th program measures at C2, C4 and C6 for the tests. The output depends on nothing but
// the sources and the wave data, whatever the thread count. --compare and --headroom are studies
// done by hand (scripts/compare-gm-families.sh): the families beside a General MIDI set's
// renderings of one phrase (--gm-programs lists the programs it reads), and how loud the
// programs could be made before a dense chord clips.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "tools/soundset/Factory.h"
#include "tools/soundset/FamilyStudy.h"

int main(int argc, char** argv) {
    soundset::factory::FactoryRun run;
    run.threads = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--factory") == 0 && hasValue)
            run.dir = argv[++i];
        else if (std::strcmp(argv[i], "--waves") == 0 && hasValue)
            run.waveFolder = argv[++i];
        else if (std::strcmp(argv[i], "--levels") == 0 && hasValue)
            run.levelsPath = argv[++i];
        else if (std::strcmp(argv[i], "--figures") == 0 && hasValue)
            run.figuresPath = argv[++i];
        else if (std::strcmp(argv[i], "--every") == 0 && hasValue)
            run.figuresEvery = static_cast<size_t>(std::max(1, std::atoi(argv[++i])));
        else if (std::strcmp(argv[i], "--compare") == 0 && i + 2 < argc) {
            run.gmFolder = argv[++i];
            run.comparePath = argv[++i];
        } else if (std::strcmp(argv[i], "--headroom") == 0 && hasValue)
            run.headroomPath = argv[++i];
        else if (std::strcmp(argv[i], "--gm-programs") == 0) {
            std::fputs(soundset::factory::ComparisonPrograms().c_str(), stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--threads") == 0 && hasValue)
            run.threads = std::max(1, std::atoi(argv[++i]));
        else
            bad = true;
    }
    const bool measuring =
        !run.levelsPath.empty() || !run.figuresPath.empty() || !run.comparePath.empty() || !run.headroomPath.empty();
    if (bad || (run.dir.empty() && !measuring) || (measuring && run.waveFolder.empty())) {
        std::fprintf(stderr,
                     "usage: %s [--factory <dir>] [--waves <dir> [--levels <file>] [--figures <file> [--every <n>]] "
                     "[--compare <gm-dir> <file>] [--headroom <file>]] [--gm-programs] [--threads <n>]\n",
                     argv[0]);
        return 2;
    }
    try {
        const auto begin = std::chrono::steady_clock::now();
        soundset::factory::RunFactory(run);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::printf("y5factory: %.1f s\n", seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "y5factory: %s\n", e.what());
        return 1;
    }
    return 0;
}
