// The colours every painter of the editor's art shares.
#pragma once

#include <cstdint>

namespace artwork {

constexpr uint32_t kPanel = 0x22272C;
constexpr uint32_t kPanelDark = 0x181B1F;
constexpr uint32_t kPanelEdge = 0x3A424A;
constexpr uint32_t kFace = 0x2E343A;
constexpr uint32_t kFaceLight = 0x3C444C;
constexpr uint32_t kText = 0xC8D0D8;
constexpr uint32_t kTextDim = 0x7D8893;
constexpr uint32_t kDisplay = 0x0E1216; // the dark of value displays and graph screens

} // namespace artwork
