// The About box: an overlay over the whole editor that dims it, shows the About picture in the
// middle with one line naming the product, its version and the processor family of the build, and
// takes every mouse event until a left click closes it.
#pragma once

#include <cstddef>
#include <string>

#include "editor/kit/Y5LayerBase.h"

class CY5AboutLayer : public CY5LayerBase {
public:
    static constexpr JelColor kShade = 0x90000000; // black at alpha 0x90 over the editor
    static constexpr int kVersionX = 1744, kVersionY = 1394;
    static constexpr float kVersionSize = 48.0f;

    CY5AboutLayer();
    ~CY5AboutLayer() override;
    CY5AboutLayer(const CY5AboutLayer&) = delete;
    CY5AboutLayer& operator=(const CY5AboutLayer&) = delete;

    void GetLayerRect(JelRect* rect) override;
    bool OnCreate() override { return true; }
    void OnDraw() override;

    // A left click closes the box; nothing reaches the layers below while it is up.
    bool OnLButtonDown(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) override;
    bool OnLButtonUp(CJelMouse*, int, int, int) override { return true; }
    bool OnRButtonDown(CJelMouse*, int, int, int) override { return true; }
    bool OnRButtonDblClk(CJelMouse*, int, int, int) override { return true; }
    bool OnRButtonUp(CJelMouse*, int, int, int) override { return true; }
    bool OnMButtonDown(CJelMouse*, int, int, int) override { return true; }
    bool OnMButtonDblClk(CJelMouse*, int, int, int) override { return true; }
    bool OnMButtonUp(CJelMouse*, int, int, int) override { return true; }
    bool OnMouseMove(CJelMouse*, int, int, int) override { return true; }

    // "<product> Version <a>.<b>.<c> (<family>)" from the top three bytes of the vendor version;
    // the bracketed family is left out when the build names none.
    static std::string VersionLine(const char* product, uint32_t vendorVersion, const char* family);
    static const char* ProcessorFamily();

private:
    bool setLoaded_ = false;
};
