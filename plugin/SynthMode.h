// The host's mode and the editor pages it remembers per mode.
#pragma once

#include <cstdint>

// Combi, Multi and Program select the live edit buffer and the per-mode accessors. Global stands
// for the global settings page: operations on timbres then act on the mode active before it.
enum SynthMode : uint32_t {
    kModeCombi = 0,
    kModeMulti = 1,
    kModeProgram = 2,
    kModeGlobal = 3,
};

inline constexpr uint32_t kSynthModeCount = 4;

enum PageId : uint32_t {
    kPageMain = 1,
    kPageMidi = 2,
    kPageMasterFx = 3,
    kPageEasy = 4,
    kPageOscillator = 5,
    kPageVdf = 6,
    kPageVda = 7,
    kPageAfterTouch = 8, // after touch and controllers
    kPageInsertFx = 9,
    kPageGlobal = 10,
};
