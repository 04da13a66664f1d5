/*
 * Supplies a millisecond tick from the monotonic clock, so changes to the wall clock don't move
 * it.
 */
#include <ctime>

#include "framework/Utilities.h"

uint32_t GetTickCountMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t micros = static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
    return static_cast<uint32_t>(micros) / 1000u;
}
