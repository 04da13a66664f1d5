// y5factory: writes the factory programs, combis and drum kits and the demo songs.
//
//   y5factory --factory <dir> --waves <dir> [--figures <file>] [--threads <n>]
//
// Every program's level is set by playing it through the tone generator and its insert effects
// over the wave data in --waves (y5soundset's output); --figures writes what every program
// measures at C2, C4 and C6 for the tests. The output depends on nothing but the sources and the
// wave data, whatever the thread count.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "tools/soundset/Factory.h"

int main(int argc, char** argv) {
    std::string factory, waves, figures;
    int threads = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--factory") == 0 && hasValue)
            factory = argv[++i];
        else if (std::strcmp(argv[i], "--waves") == 0 && hasValue)
            waves = argv[++i];
        else if (std::strcmp(argv[i], "--figures") == 0 && hasValue)
            figures = argv[++i];
        else if (std::strcmp(argv[i], "--threads") == 0 && hasValue)
            threads = std::max(1, std::atoi(argv[++i]));
        else
            bad = true;
    }
    if (bad || factory.empty() || waves.empty()) {
        std::fprintf(stderr, "usage: %s --factory <dir> --waves <dir> [--figures <file>] [--threads <n>]\n", argv[0]);
        return 2;
    }
    try {
        const auto begin = std::chrono::steady_clock::now();
        soundset::factory::WriteFactoryResources(factory, waves, figures, threads);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::printf("y5factory: %.1f s\n", seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "y5factory: %s\n", e.what());
        return 1;
    }
    return 0;
}
