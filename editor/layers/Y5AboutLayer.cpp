/*
 * The picture set is loaded for the lifetime of the layer, and drawing works in stages: shade,
 * picture, then version line. A stage whose source is absent ends the drawing there, leaving what
 * is already painted. A click only asks the host to hide the box; the layer does not hide itself.
 */
#include "editor/layers/Y5AboutLayer.h"

#include <cstdio>

#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5LayerBackgrounds.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/Locks.h"
#include "framework/OffscreenContext.h"

namespace {

CY5ResourceManager* Resources() {
    return CY5ResourceManager::GetInstance();
}

} // namespace

CY5AboutLayer::CY5AboutLayer() {
    // Held to the end of the constructor, so the whole load runs under the UI lock.
    CJelUiLock lock;
    if (CY5ResourceManager* resources = Resources())
        setLoaded_ = resources->LoadAboutSet();
}

CY5AboutLayer::~CY5AboutLayer() {
    CJelUiLock lock;
    // Unloads only after a successful load, which keeps the two calls paired, and looks the
    // manager up again in case it is gone.
    if (setLoaded_ && Resources())
        Resources()->UnloadAboutSet();
}

void CY5AboutLayer::GetLayerRect(JelRect* rect) {
    // The upper, left and lower background pieces are stacked to give the height; the upper one
    // alone gives the width.
    const int height = MainBitmapSize(kLayerBackUpper).height + MainBitmapSize(kLayerBackLeft).height +
                       MainBitmapSize(kLayerBackLower).height;
    SetRect(rect, 0, 0, MainBitmapSize(kLayerBackUpper).width, height);
}

// Chosen when compiling, so an Intel build names Intel even when it runs translated on Apple
// silicon.
const char* CY5AboutLayer::ProcessorFamily() {
#if defined(__x86_64__)
    return "Intel 64-bit";
#elif defined(__aarch64__)
    return "Apple Silicon";
#else
    return "";
#endif
}

std::string CY5AboutLayer::VersionLine(const char* product, uint32_t vendorVersion, const char* family) {
    char number[32];
    // 0x01020300 gives "1.2.3"; the lowest byte is ignored. The longest result, "255.255.255",
    // fits the buffer easily.
    std::snprintf(number, sizeof number, "%u.%u.%u", (vendorVersion >> 24) & 0xFF, (vendorVersion >> 16) & 0xFF,
                  (vendorVersion >> 8) & 0xFF);
    std::string line = product ? product : "";
    line += " Version ";
    line += number;
    if (family && *family) {
        line += " (";
        line += family;
        line += ")";
    }
    return line;
}

void CY5AboutLayer::OnDraw() {
    // A tip left showing under the box would come back above it on the next pass; the box itself
    // stays until a click hides it.
    if (manager_)
        manager_->SetTipVisible(false);
    CJelOffscreenContext* context = GetOffscreen();
    if (!context)
        return;
    const int width = GetWidth(), height = GetHeight();
    context->ClearRect(0, 0, width, height);
    context->SetFillColor(kShade);
    context->FillRoundRect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f);
    // The flag is tested first, so the manager is not touched when the set never loaded.
    CJelBmp* picture = setLoaded_ ? Resources()->GetAboutBitmap(0) : nullptr;
    if (!picture)
        return;
    // Centred by halving the spare space: a picture 400 wide in a layer 1000 wide starts at x =
    // 300.
    context->DrawBitmap((width - picture->GetWidth()) / 2, (height - picture->GetHeight()) / 2, picture->GetWidth(),
                        picture->GetHeight(), picture, 0, 0);
    if (!host_)
        return;
    // Zeroed so that the name reads as empty if the host writes nothing.
    char product[64] = {};
    host_->GetProductString(product, sizeof product);
    const std::string line = VersionLine(product, host_->GetVendorVersion(), ProcessorFamily());
    context->DrawString(line.c_str(), "Arial", 0xFFFFFFFF, static_cast<float>(kVersionX), static_cast<float>(kVersionY),
                        kVersionSize);
}

bool CY5AboutLayer::OnLButtonDown(CJelMouse*, int, int, int) {
    if (host_)
        host_->HideAboutBox();
    return true;
}

bool CY5AboutLayer::OnLButtonDblClk(CJelMouse* mouse, int x, int y, int modifiers) {
    // The second press of a double click closes the box just as a single click does.
    return OnLButtonDown(mouse, x, y, modifiers);
}
