// The layer manager of the open editor: it creates, orders, idles and destroys every layer of the
// editor window, and is the host's main listener while the editor is open. Host notifications
// only store requests; the editor's idle pass applies them in a fixed order (mode, page, page
// layer, About box, card picker, controller-map view, browser), then lets each layer update,
// redraw and idle. It also keeps the value-tip service and the controller-learn record.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/kit/QRVLayerManager.h"

class CY5AboutLayer;
class CY5BrowseLayer;
class CY5CardLayer;
class CY5ControlMapLayer;
class CY5LayerBase;
class CY5LeftLayer;
class CY5LowerLayer;
class CY5RightLayer;
class CY5ToolTipLayer;
class CY5UpperLayer;

class CY5LayerManager : public CQRVLayerManager {
public:
    // Page-layer kinds: the page area, or the global settings page that replaces it in mode 3.
    static constexpr int32_t kPageLayerRight = 0;
    static constexpr int32_t kPageLayerGlobal = 10;
    // Value-tip label rows.
    static constexpr int kTipLabelCount = 17;
    static constexpr int kTipRowMasterVolume = 12;

    CY5LayerManager();
    ~CY5LayerManager() override;

    bool OnOpen(CY5EditorHost* host, CJelWindow* window) override;
    void OnClose() override;
    void OnIdle(uint32_t elapsedMs) override;
    void OnInvalidateAll() override;
    void OnInvalidatePageLayers() override;
    void OnOpenBrowserKind(int32_t kind) override;
    void OnSetMode(uint32_t newMode, uint32_t previousMode) override;
    void OnSetPage(uint32_t newPage, uint32_t previousPage) override;
    bool IsLearnTargetHighlighted() const override { return learnTarget_ != -1; }

    // Layer side.
    void SetBrowserButton(int32_t state);
    void InvalidateControlMapView();
    void RaiseBrowserLayer(bool redraw);
    void RaiseControlMapView(bool redraw);
    // Browser glue for the card picker; each does nothing without a browser.
    void RestoreBrowserState();
    // Opens the browser of a class (BrowserClassId) in Browse mode on a bank, by card for banks
    // 0..25 and by disk for 26..36, or turns the open browser of that class to it. Another bank
    // does nothing.
    void OpenBrowserOnCard(int64_t classId, int64_t bank);
    void SetBrowserClassId(int64_t classId);
    void SetBrowseMode(int64_t mode);
    void SelectBrowserCard(int64_t card);
    void SetBrowseSubMode(int64_t subMode);
    void SetBrowserDataKind(int64_t kind);
    int64_t GetBrowserDataKind() const; // 0..4, or -1 without a browser

    // Value tips. Positions are window coordinates in bitmap pixels; parameters are
    // ProgramParamIds or -1; label rows index the tip labels.
    void ShowValueTipAt(int64_t x, int64_t y);
    // Sign mode 0 signed, 1 unsigned (anything else leaves a single line empty).
    void ShowParamTip(int32_t timbre, int64_t paramA, int64_t paramB, int64_t signA, int64_t signB, int64_t rowA,
                      int64_t rowB);
    // The graphs' pair of lines (rows r and r + 1): sign mode 2 unsigned, else signed; an off state
    // of -1 shows "OFF" for a resonance.
    void ShowParamPairTip(int32_t timbre, int64_t paramA, int64_t paramB, int64_t row, int64_t signMode, int64_t,
                          int64_t, int64_t offState);
    void ShowLabelValueTip(int64_t row, int64_t value);
    void SetTipText(const char* line1, const char* line2);
    bool IsTipVisible() const { return tipVisible_; }
    // Whether the tip on screen is the label-and-value tip of that row, so that its owner can show
    // a value that changed under it.
    bool ShowsLabelTip(int64_t row) const { return tipVisible_ && labelTipRow_ == row; }
    void SetTipVisible(bool visible) { tipVisible_ = visible; }
    // Set by the upper bar's number field when its load may leave the edited part switched off
    // (a combi, or a program into a part that is off), cleared when the field loses the key
    // focus: while it is set, panels of a part that is off leave the key focus where it is.
    void SetKeepFocus(bool keep) { keepFocus_ = keep; }
    bool GetKeepFocus() const { return keepFocus_; }
    static const char* GetTipLabel(int64_t row);

    // The controller-learn record: panels and the controller-map overlay write it, the overlay
    // reads it. Learn active stays set once a learn was started; learn completes is cleared only
    // around an assignment chosen from a menu, so that its notice does not end the learn.
    void SetLearnTarget(int64_t target) { learnTarget_ = target; }
    int64_t GetLearnTarget() const { return learnTarget_; }
    void SetLearnSource(int64_t source) { learnSource_ = source; }
    int64_t GetLearnSource() const { return learnSource_; }
    void SetLearnActive(uint8_t active) { learnActive_ = active; }
    uint8_t GetLearnActive() const { return learnActive_; }
    void SetLearnCompletes(uint8_t completes) { learnCompletes_ = completes; }
    uint8_t GetLearnCompletes() const { return learnCompletes_; }
    // Target -1 and source 0; both flags stay.
    void ResetLearnRecord() {
        learnTarget_ = -1;
        learnSource_ = 0;
    }
    // The three gestures of a learnable knob's controller menu (the target a TimbreParamId).
    // "Learn": fills the record, shows the one-control view when no view is up (else redraws the
    // shown one) and has the host learn the target for the current timbre.
    void StartControllerLearn(int64_t target);
    // "Cancel Learn Controller": resets the record and stops the host's learn; the all-assignments
    // view stays, the one-control view goes.
    void StopControllerLearn();
    // A controller (or 255, none) chosen from the menu: assigned without ending a running learn.
    void AssignControllerFromMenu(int64_t target, int32_t cc);

    // The layers, null while they do not exist.
    CY5UpperLayer* GetUpperLayer() const { return upper_; }
    CY5LowerLayer* GetLowerLayer() const { return lower_; }
    CY5LeftLayer* GetLeftLayer() const { return left_; }
    CY5RightLayer* GetPageLayer() const { return page_; }
    CY5AboutLayer* GetAboutLayer() const { return about_; }
    CY5CardLayer* GetCardLayer() const { return card_; }
    CY5ControlMapLayer* GetControlMapView() const { return controlMap_; }
    CY5ToolTipLayer* GetToolTipLayer() const { return toolTip_; }
    CY5BrowseLayer* GetBrowserLayer() const { return browser_; }
    int32_t GetPageLayerKind() const { return pageKind_; }
    int64_t GetBrowserClass() const { return browserClass_; }
    int64_t GetControlMapViewKind() const { return controlMapKind_; }

protected:
    // The factories: each makes its layer object (not yet created in the window); null when none.
    virtual CY5UpperLayer* CreateUpperLayer();
    virtual CY5LowerLayer* CreateLowerLayer();
    virtual CY5LeftLayer* CreateLeftLayer();
    virtual CY5RightLayer* CreatePageLayer(int32_t kind);
    virtual CY5AboutLayer* CreateAboutLayer();
    virtual CY5CardLayer* CreateCardLayer();
    virtual CY5ToolTipLayer* CreateToolTipLayer();
    virtual CY5ControlMapLayer* CreateControlMapView(int64_t kind);
    virtual CY5BrowseLayer* CreateBrowserLayer(int64_t classId);

private:
    // Creates the layer in the window at its rectangle, registers it with the host, marks it for
    // redraw and, with show, shows it (the tooltip stays hidden). False when it could not be created.
    bool Attach(CY5LayerBase* layer, bool show = true);
    // Unregisters, removes, destroys and deletes the layer and clears its field; with invalidate
    // the uncovered area is repainted on this pass.
    template <typename Layer> void Detach(Layer*& field, bool invalidate);
    // As Detach, but the destroyed object is handed back instead of deleted.
    template <typename Layer> Layer* Release(Layer*& field, bool invalidate);
    void IdleLayer(CY5LayerBase* layer, uint32_t elapsedMs);
    void MarkForRedraw(CY5LayerBase* layer);
    template <typename Layer>
    void ApplyRequest(Layer*& field, int64_t& current, int64_t requested, Layer* (CY5LayerManager::*make)(int64_t));
    void ApplyControlMapRequest();
    void ApplyBrowserRequest();
    void PlaceToolTip();
    int32_t ParamValue(int32_t timbre, int64_t param) const;

    CY5UpperLayer* upper_ = nullptr;
    CY5LowerLayer* lower_ = nullptr;
    CY5LeftLayer* left_ = nullptr;
    CY5RightLayer* page_ = nullptr;
    CY5AboutLayer* about_ = nullptr;
    CY5CardLayer* card_ = nullptr;
    CY5ControlMapLayer* controlMap_ = nullptr;
    CY5ToolTipLayer* toolTip_ = nullptr;
    CY5BrowseLayer* browser_ = nullptr;
    // The browser closed last while the editor is open, and its class: opened again, it is created
    // again and draws into the surfaces it had. One is kept, so that the memory held stays that of
    // one open browser; it is deleted when the editor closes.
    std::unique_ptr<CY5BrowseLayer> closedBrowser_;
    int64_t closedBrowserClass_ = -1;
    bool tipVisible_ = false;
    bool tipMoved_ = false;
    uint8_t learnActive_ = 0;
    uint8_t learnCompletes_ = 0;
    int64_t controlMapKind_ = -1;
    int64_t browserClass_ = -1;
    int64_t requestedBrowserClass_ = -1;
    int64_t tipX_ = 0;
    int64_t tipY_ = 0;
    int64_t learnTarget_ = -1;
    bool keepFocus_ = false;
    int64_t learnSource_ = 0;
    int64_t tipParamA_ = -1;
    int64_t tipParamB_ = -1;
    int64_t tipValueA_ = -1;
    int64_t tipValueB_ = -1;
    int64_t labelTipRow_ = -1; // the row of the label-and-value tip last set, -1 for another tip
    int32_t requestedMode_ = -1;
    int32_t previousMode_ = -1;
    int32_t requestedPage_ = -1;
    int32_t requestedPageKind_ = -1;
    int32_t pageKind_ = -1;
};
