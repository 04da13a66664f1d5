// What the host object asks of an open editor: the one door from the sound side to the editor. The
// editor's layer manager implements it and registers as the host's main listener while the editor
// is open (CQRVHost::SetMainListener). Each request only stores what is asked; the editor applies
// it on its next idle pass, so a request never draws and may come in any order.
#pragma once

#include <cstdint>

class CY5EditorRequests {
public:
    // Redraw marks: every layer, or only the page layers (left and right) after a load made from
    // the page itself.
    virtual void InvalidateAll() = 0;
    virtual void InvalidatePageLayers() = 0;

    // A mode (SynthMode) or page (PageId) change, told before the host's listeners hear it.
    virtual void SetMode(uint32_t newMode, uint32_t previousMode) = 0;
    virtual void SetPage(uint32_t newPage, uint32_t previousPage) = 0;

    // The sound browser the host wants open: 0..8, -1 for none.
    virtual void OpenBrowserKind(int32_t kind) = 0;

    // Show or hide the About layer and the card picker.
    virtual void SetAboutLayerRequest(bool show) = 0;
    virtual void SetCardLayerRequest(bool show) = 0;

    // The controller-map view the host wants (-1 none, 0 every assignment, 1 one control learning),
    // and the end of the learn display (the editor then stops a learn it highlights).
    virtual void SetControllerLearnState(int32_t state) = 0;
    virtual void HideControlMapView() = 0;

protected:
    ~CY5EditorRequests() = default;
};
