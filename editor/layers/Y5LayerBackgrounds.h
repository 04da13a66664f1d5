// The layer backgrounds, from whose sizes the editor's size and every layer rectangle follow, and
// the size of a main bitmap read without decoding it.
#pragma once

#include <cstdint>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/Y5LayerBase.h"

// The layer backgrounds; the editor's size and every layer rectangle follow from their sizes.
constexpr BitmapId kLayerBackUpper = BitmapIdOf("LayerBackUpper");
constexpr BitmapId kLayerBackLower = BitmapIdOf("LayerBackLower");
constexpr BitmapId kLayerBackLeft = BitmapIdOf("LayerBackLeft");
constexpr BitmapId kLayerBackRight = BitmapIdOf("LayerBackRight");
constexpr BitmapId kLayerBackGlobal = BitmapIdOf("LayerBackGlobal");

// The size of a main bitmap without decoding it (0 x 0 when it cannot be read).
JelTextSize MainBitmapSize(BitmapId id);
