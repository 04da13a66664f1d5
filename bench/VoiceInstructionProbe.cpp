// Instructions of the voice render, for callgrind, whose counts hold on a loaded machine where
// times do not:
//   valgrind --tool=callgrind --collect-atstart=no voices_probe [voices [notes per block]]
// collects only the measured blocks of held voices (as voices_bench sets them up); the total
// divided by the blocks printed is the cost of one 32-sample block. Outside valgrind it just
// renders.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>

#include "bench/HeldVoices.h"

int main(int argc, char** argv) {
    constexpr int kBlocks = 200;
    const int count = argc > 1 ? std::atoi(argv[1]) : y5::kMaxVoices;
    const int perBlock = argc > 2 ? std::atoi(argv[2]) : y5::kMaxVoices;
    y5bench::Voices voices(count, perBlock);
    if (voices.tg->GetWaveData() == nullptr || voices.Sounding() != count) {
        std::fprintf(stderr, "the voices do not sound (is y5ex.dat built?)\n");
        return 1;
    }
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < kBlocks; ++i)
        voices.Render();
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("%d voices, %d notes per block: %d blocks of %d samples measured\n", count, perBlock, kBlocks,
                kInternalBlockSize);
    return voices.Sounding() == count ? 0 : 1;
}
