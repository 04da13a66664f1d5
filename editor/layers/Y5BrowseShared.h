// What the sound browser's source files share: the kind codes of its controls, the small steps
// that set a control, the context menu's items and the layout of a dragged library item.
#pragma once

#include <array>
#include <cstdint>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/ControlDescriptors.h"
#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5BrowseLayer.h"
#include "framework/Control.h"

namespace y5::browse {

inline constexpr std::array<ControlKind, kGroupCount> kGroupKinds = {
    MakeControlKind("swit"), MakeControlKind("InSw"), MakeControlKind("CrSw"), MakeControlKind("CdSw"),
    MakeControlKind("WBSw"), MakeControlKind("butt"), MakeControlKind("edit")};
inline constexpr ControlKind kListKind = MakeControlKind("list");
inline constexpr ControlKind kScrollBarKind = MakeControlKind("sbar");

inline constexpr int kShift = 1;

// The context menu's items.
enum : int { kMenuCopy = 1, kMenuPaste = 2 };

// A dragged item: the source browser's instance id (16 bytes), 4 bytes not read, the source bank
// and index (little-endian 32-bit), 12 bytes not read, then the record.
inline constexpr int kDragHeaderSize = 40;
inline constexpr int kDragSourceBank = 20;
inline constexpr int kDragSourceIndex = 24;
enum DropEffectCode : int { kDropNone = 0, kDropExchange = 1, kDropCopy = 2, kDropMove = 3 };

inline uint32_t ReadLe32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline bool Droppable(int64_t kind) {
    return kind == kBrowseCombi || kind == kBrowseProgram || kind == kBrowseDrumKit;
}

inline CJelBmp* Bitmap(BitmapId id) {
    CY5ResourceManager* resources = CY5ResourceManager::GetInstance();
    return id >= 0 && resources ? resources->GetMainBitmap(id) : nullptr;
}

inline void SetSwitch(CJelControl* control, bool on) {
    if (control)
        control->SetValue(on ? 1 : 0, true);
}

inline void SetEnabled(CJelControl* control, bool enabled) {
    if (!control)
        return;
    if (enabled)
        control->Enable(true);
    else
        control->Disable(true);
}

} // namespace y5::browse
