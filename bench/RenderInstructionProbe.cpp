// Instructions of the whole render path with held chords, for callgrind, whose counts hold on a
// loaded machine where times do not:
//   valgrind --tool=callgrind --collect-atstart=no render_probe [voices]
// collects only the measured host blocks (512 frames at 44.1 kHz, set up as render_bench's
// BM_HeldChords); the total divided by the blocks printed is the cost of one host block, and
// callgrind_annotate --inclusive=yes splits it into the tone generator, the effect sections, the
// bus mixing and the converter. Outside valgrind it just renders. It prints a fingerprint of the
// measured output (every sample of the first pair, bit for bit), so that a change meant to keep
// the sound can be checked in a release build in a moment.
#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/RenderPlugin.h"

int main(int argc, char** argv) {
    constexpr int kBlocks = 64;
    const int voices = argc > 1 ? std::atoi(argv[1]) : y5::kMaxVoices;
    y5bench::Plugin plugin(44100.0f);
    if (!y5bench::StartHeldChords(plugin, voices)) {
        std::fprintf(stderr, "the voices do not sound (is y5ex.dat built?)\n");
        return 1;
    }
    // The steady state that a long benchmark run measures: the units left without input by the
    // effect changes of the set-up stop after 500 blocks.
    for (int i = 0; i < kBlocks; ++i)
        plugin.Render();
    uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a
    for (int i = 0; i < kBlocks; ++i) {
        CALLGRIND_TOGGLE_COLLECT;
        plugin.Render();
        CALLGRIND_TOGGLE_COLLECT;
        for (int c = 0; c < 2; ++c) {
            for (float sample : plugin.outputs[c]) {
                uint32_t bits;
                std::memcpy(&bits, &sample, sizeof(bits));
                for (int b = 0; b < 32; b += 8)
                    hash = (hash ^ ((bits >> b) & 0xFFu)) * 0x100000001b3ull;
            }
        }
    }
    std::printf("%d voices: %d host blocks of %d frames at 44.1 kHz measured; output fingerprint %016llx\n", voices,
                kBlocks, y5bench::kHostFrames, static_cast<unsigned long long>(hash));
    return plugin.Sounding() == voices ? 0 : 1;
}
