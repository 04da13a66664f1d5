// The records of the program panels' character fields: grey text on the panel's background,
// cells from the character bitmap, value drags of one number per pixel (0.1 with Shift).
#pragma once

#include <cstdint>

#include "editor/kit/PanelRows.h"
#include "framework/CharEditText.h"

namespace y5panels {

constexpr EditTextDescriptor FieldStyle(int32_t lines, int32_t columns, float coarse = 1.0f, float fine = 0.1f) {
    return EditTextDescriptor{.x = 0,
                              .y = 0,
                              .w = 0,
                              .h = 0,
                              .m_pBmpChar = nullptr,
                              .background = nullptr,
                              .backgroundX = 0,
                              .backgroundY = 0,
                              .cellWidth = 0,
                              .cellHeight = 0,
                              .m_iLines = lines,
                              .m_iColumns = columns,
                              .min = 0,
                              .max = 0,
                              .step = 10,
                              .selectionColor = 0xFF3F3F7F,
                              .fillColor = 0,
                              .caretColor = 0x7F7F7FFF,
                              .coarseStep = coarse,
                              .fineStep = fine};
}

// The name fields of a multisound (10 characters) and of a drum kit (12), on the oscillator pages
// and the Easy page.
inline constexpr EditTextDescriptor kMultisoundFieldStyle = FieldStyle(1, 10);
inline constexpr EditTextDescriptor kDrumKitFieldStyle = FieldStyle(1, 12);

// A table on a writable copy of its rows (a class patches what its table cannot say).
constexpr PanelTable WithRows(PanelTable table, const ControlRow* rows) {
    table.rows = rows;
    return table;
}

} // namespace y5panels
