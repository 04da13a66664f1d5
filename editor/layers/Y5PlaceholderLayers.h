// The layers that the layer manager makes and whose own content is still to come: each is, for
// now, a plain layer that paints its background bitmap (or a shade) at its final rectangle, and
// keeps what the manager tells it so that it redraws. The manager makes them through its
// factories (Y5LayerFactories.cpp); a finished layer takes its class out of this file.
#pragma once

#include <cstdint>

#include "editor/kit/BitmapIds.h"
#include "editor/kit/Y5LayerBase.h"
#include "editor/layers/Y5RightLayer.h"
#include "editor/layers/Y5BrowseLayer.h"

class CJelOffscreenContext;

// The layer backgrounds; the editor's size and every layer rectangle follow from their sizes.
constexpr BitmapId kLayerBackUpper = BitmapIdOf("LayerBackUpper");
constexpr BitmapId kLayerBackLower = BitmapIdOf("LayerBackLower");
constexpr BitmapId kLayerBackLeft = BitmapIdOf("LayerBackLeft");
constexpr BitmapId kLayerBackRight = BitmapIdOf("LayerBackRight");
constexpr BitmapId kLayerBackGlobal = BitmapIdOf("LayerBackGlobal");

// The size of a main bitmap without decoding it (0 x 0 when it cannot be read).
JelTextSize MainBitmapSize(BitmapId id);

// A layer that paints one main bitmap at (0, 0) over a fill, and whatever DrawOver adds.
class CY5PlainLayer : public CY5LayerBase {
public:
    CY5PlainLayer(int32_t background, JelColor fill) : background_(background), fill_(fill) {}

    void OnDraw() override;

protected:
    virtual void DrawOver(CJelOffscreenContext* /*context*/) {}

    int32_t background_; // a BitmapId, or -1 for the fill alone
    JelColor fill_;
};

// A sound browser whose kind (BrowserClassId 2..8) is still to come: the browser core with no
// controls, showing the kind's name.
class CY5PlaceholderBrowseLayer : public CY5BrowseLayer {
public:
    explicit CY5PlaceholderBrowseLayer(int32_t classId);
    void OnDraw() override;

protected:
    BrowserCardButton GetCardOfSwitch(int64_t, int) const override { return {-1, -1}; }
};
