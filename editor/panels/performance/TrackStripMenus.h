// The menus the track strip and the Program mode's expansion strip share: the program menu and the
// output-pair menu. Pure data.
#pragma once

#include <cstdint>

#include "editor/kit/PanelRows.h"

namespace y5panels {

// The program menu's items in order (item id = index + 1); separators are items of blanks.
enum ProgramMenuItem : int32_t {
    kProgramMenuLoad,
    kProgramMenuWrite,
    kProgramMenuSearchSimilar,
    kProgramMenuSeparator1,
    kProgramMenuCopy,
    kProgramMenuPaste,
    kProgramMenuSeparator2,
    kProgramMenuClear,
    kProgramMenuInitialize,
    kProgramMenuSeparator3,
    kProgramMenuApplyPerformance,
    kProgramMenuItemCount
};

struct ProgramMenuRow {
    const char* text;
    bool separator;
};

inline constexpr ProgramMenuRow kProgramMenuItems[kProgramMenuItemCount] = {
    {"Load                  ", false}, {"Write                 ", false}, {"Search Similar Program", false},
    {"                      ", true},  {"Copy                  ", false}, {"Paste                 ", false},
    {"                      ", true},  {"Clear                 ", false}, {"Initialize            ", false},
    {"                      ", true},  {"Apply Performance     ", false},
};

// The output-pair menu: the item index is the stored value of an output pair.
inline constexpr int32_t kOutputPairCount = 9;
inline constexpr const char* kOutputPairItems[kOutputPairCount] = {"-    ", "1+2  ", "3+4  ", "5+6  ", "7+8  ",
                                                                   "9+10 ", "11+12", "13+14", "15+16"};

inline constexpr const char* kOutputAlertText = "The maximum number of outputs is %ld stereo pair.";

// The first program of bank 21: what dragging the program field of a part without a program loads.
inline constexpr int32_t kFirstProgramOfBank21 = 1350;
// Flat program numbers run 0..1949; the field's range ends one above.
inline constexpr int32_t kProgramFieldMax = 1950;

} // namespace y5panels
