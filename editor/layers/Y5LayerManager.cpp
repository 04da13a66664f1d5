/*
 * Creates, stacks, redraws and destroys the layers of the editor window. Changes of mode, page,
 * page layer and browser are mostly just recorded when they are asked for; OnIdle turns them into
 * layers in a fixed order, then redraws the marked layers and gives them their idle time. Attach
 * joins a layer to the host and the window, and Release undoes that. The tip methods format one or
 * two lines of text at once, but the tip itself is shown, moved or hidden by the next idle.
 * Without a host and a window OnIdle does nothing.
 */
#include "editor/layers/Y5LayerManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "editor/kit/Y5ToolTipLayer.h"
#include "editor/layers/Y5AboutLayer.h"
#include "editor/layers/Y5BrowseLayer.h"
#include "editor/layers/Y5CardLayer.h"
#include "editor/layers/Y5ControlMapLayer.h"
#include "editor/layers/Y5LayerBackgrounds.h"
#include "editor/layers/Y5LeftLayer.h"
#include "editor/layers/Y5LowerLayer.h"
#include "editor/layers/Y5RightLayer.h"
#include "editor/layers/Y5UpperLayer.h"
#include "framework/Window.h"
#include "params/BrowserState.h"
#include "plugin/SynthMode.h"
#include "plugin/Y5EditorHost.h"

namespace {

// The trailing blanks line up the values of a pair's two lines.
constexpr char kValueTipLabels[CY5LayerManager::kTipLabelCount][32] = {
    "START LEVEL ",   "ATTACK TIME  ",  "ATTACK LEVEL ",  "DECAY TIME  ", "BREAK POINT ", "SLOPE   TIME  ",
    "SUSTAIN LEVEL ", "RELEASE TIME  ", "RELEASE LEVEL ", "CUTOFF    ",   "RESONANCE ",   "TRACK IFX:OFF",
    "MASTER VOLUME",  "OSC LEVEL 1",    "OSC LEVEL 2",    "ORG",          "CHG",
};

// The two resonances, always shown without a sign.
bool IsUnsignedResonance(int64_t param) {
    return param == 79 || param == 104;
}

constexpr size_t kTipLineSize = 64; // formatted lines are cut to the tooltip's 32 characters later

// One tip line: the label and the value, unsigned or with its sign.
void FormatValue(char (&line)[kTipLineSize], const char* label, int64_t value, bool withSign) {
    // At least two digits: 5 gives "05" unsigned and "+05" signed. The minus is written by hand
    // with the value negated, because %02ld counts the sign as one of its two places: -7 would
    // give "-7" and not "-07".
    if (!withSign)
        std::snprintf(line, sizeof line, "%s%02ld", label, static_cast<long>(value));
    else if (value >= 0)
        std::snprintf(line, sizeof line, "%s+%02ld", label, static_cast<long>(value));
    else
        std::snprintf(line, sizeof line, "%s-%02ld", label, static_cast<long>(-value));
}

} // namespace

CY5LayerManager::CY5LayerManager() = default;

CY5LayerManager::~CY5LayerManager() {
    // A manager deleted while open (its editor's close never came) still releases its layers.
    if (host_)
        OnClose();
}

// A row outside the table gives an empty label, which also covers callers that ask for row + 1.
const char* CY5LayerManager::GetTipLabel(int64_t row) {
    return row >= 0 && row < kTipLabelCount ? kValueTipLabels[row] : "";
}

// On failure the layer stays in the caller's field, neither in the host's listeners nor added here
// to the window. The manager still owns it, and a later Detach deletes it.
bool CY5LayerManager::Attach(CY5LayerBase* layer, bool show) {
    if (!layer || !window_)
        return false;
    JelRect r{};
    layer->GetLayerRect(&r);
    // Host and manager are set before Create so that they are in place during creation, and so
    // that Release can find the host through the layer even when creation failed.
    layer->SetHost(host_);
    layer->SetLayerManager(this);
    try {
        if (!layer->Create(r.left, r.top, r.right - r.left, r.bottom - r.top, window_))
            return false;
    } catch (const std::exception&) {
        return false; // no offscreen for the layer
    }
    window_->AddLayer(layer, false); // creation put it at the front already
    host_->AddListener(layer);
    layer->SetNeedsRedraw(true);
    // The tooltip starts hidden whatever `show` says, since it has no text yet; PlaceToolTip shows
    // it later. With `show` false another layer is left for its caller to show, once it has been
    // set up.
    if (layer == static_cast<CY5LayerBase*>(toolTip_))
        layer->Hide(false);
    else if (show)
        layer->Show(false);
    return true;
}

// Release hands back null for an empty field, and deleting null does nothing, so this may be
// called for layers that were never made.
template <typename Layer> void CY5LayerManager::Detach(Layer*& field, bool invalidate) {
    delete Release(field, invalidate);
}

// Takes a layer out of service without deleting it, which lets the browser be kept for reuse. The
// caller owns the returned object.
template <typename Layer> Layer* CY5LayerManager::Release(Layer*& field, bool invalidate) {
    if (!field)
        return nullptr;
    // The rectangle is read while the layer is still whole. Host and window then let go of it
    // before Destroy, so that neither reaches a layer already torn down.
    const JelRect uncovered = field->GetRect();
    // The layer's own host and window: after a failed open the manager has let go of both.
    if (CY5EditorHost* host = field->GetHost())
        host->RemoveListener(field);
    if (CJelWindow* window = field->GetWindow())
        window->RemoveLayer(field, false);
    field->Destroy();
    Layer* released = field;
    field = nullptr;
    // Asked for when the layer leaves a hole to repaint. Closing the editor needs no repaint, and
    // neither does changing the page layer, whose successor is already in place.
    if (invalidate && window_)
        window_->Invalidate(&uncovered, false);
    return released;
}

// A failure returns at once and leaves the layers made so far in their fields, where OnClose
// releases them. The creation order matters for stacking, as each new layer goes to the front.
bool CY5LayerManager::OnOpen(CY5EditorHost* host, CJelWindow* window) {
    if (!host || !window)
        return false;
    upper_ = CreateUpperLayer();
    if (!Attach(upper_))
        return false;
    lower_ = CreateLowerLayer();
    if (!Attach(lower_))
        return false;
    left_ = CreateLeftLayer();
    if (!Attach(left_))
        return false;
    toolTip_ = CreateToolTipLayer();
    if (!Attach(toolTip_))
        return false;
    // The controller map is the one optional layer made right here; -1 means that none is wanted.
    controllerLearnState_ = host->GetControllerLearnState();
    if (controllerLearnState_ != -1)
        ApplyControlMapRequest();
    // No page layer exists yet. Posting the host's current mode and page as requests makes the
    // first OnIdle build the right kind and bring the bars up to date.
    requestedMode_ = static_cast<int32_t>(host->GetMode());
    requestedPage_ = static_cast<int32_t>(host->GetPage());
    return true;
}

void CY5LayerManager::OnClose() {
    Detach(page_, false);
    Detach(left_, false);
    Detach(lower_, false);
    Detach(upper_, false);
    Detach(about_, false);
    Detach(card_, false);
    Detach(controlMap_, false);
    Detach(toolTip_, false);
    // Reopening the editor starts without a browser.
    if (host_ && host_->GetBrowserKind() != -1)
        host_->EndAudition(-1);
    Detach(browser_, false);
    // The browser kept for reuse is no longer in browser_, so the Detach before this does not
    // reach it and it has to be freed separately.
    closedBrowser_.reset();
    closedBrowserClass_ = -1;
    // As constructed, should the manager be opened again.
    pageKind_ = requestedPageKind_ = -1;
    // The learn state, mode and page are not reset here, because OnOpen reads them from the host
    // again.
    controlMapKind_ = -1;
    browserClass_ = requestedBrowserClass_ = -1;
    tipVisible_ = false;
}

// Changes between two idles collapse into the last one: going from mode 1 to 2 and then to 3
// leaves a request for 3 with 2 as the previous mode.
void CY5LayerManager::OnSetMode(uint32_t newMode, uint32_t previousMode) {
    requestedMode_ = static_cast<int32_t>(newMode);
    previousMode_ = static_cast<int32_t>(previousMode);
}

void CY5LayerManager::OnSetPage(uint32_t newPage, uint32_t) {
    requestedPage_ = static_cast<int32_t>(newPage);
}

void CY5LayerManager::MarkForRedraw(CY5LayerBase* layer) {
    if (layer)
        layer->SetNeedsRedraw(true);
}

void CY5LayerManager::OnInvalidateAll() {
    for (CY5LayerBase* layer :
         {static_cast<CY5LayerBase*>(upper_), static_cast<CY5LayerBase*>(lower_), static_cast<CY5LayerBase*>(left_),
          static_cast<CY5LayerBase*>(page_), static_cast<CY5LayerBase*>(about_), static_cast<CY5LayerBase*>(card_),
          static_cast<CY5LayerBase*>(toolTip_), static_cast<CY5LayerBase*>(browser_),
          static_cast<CY5LayerBase*>(controlMap_)})
        MarkForRedraw(layer);
}

void CY5LayerManager::OnInvalidatePageLayers() {
    MarkForRedraw(left_);
    MarkForRedraw(page_);
}

void CY5LayerManager::InvalidateControlMapView() {
    MarkForRedraw(controlMap_);
}

// The layer itself waits for the next idle, but the button follows at once: -1 gives 0, kinds 0
// and 1 give 1. Other kinds leave the button as it is.
void CY5LayerManager::OnOpenBrowserKind(int32_t kind) {
    requestedBrowserClass_ = kind;
    if (upper_ && kind >= -1 && kind <= 1)
        SetBrowserButton(kind == -1 ? 0 : 1);
}

// Only the switch draws again: the rest of the upper bar does not change with the browser.
void CY5LayerManager::SetBrowserButton(int32_t state) {
    if (upper_)
        upper_->SetBrowserButton(state, true);
}

void CY5LayerManager::RaiseBrowserLayer(bool redraw) {
    if (browser_ && window_)
        window_->ChangeLayerOrder(browser_, kJelLayerToFront, redraw);
}

// Gives way to the browser: while one exists the map stays where it is in the stack.
void CY5LayerManager::RaiseControlMapView(bool redraw) {
    if (controlMap_ && !browser_ && window_)
        window_->ChangeLayerOrder(controlMap_, kJelLayerToFront, redraw);
}

void CY5LayerManager::RestoreBrowserState() {
    if (browser_)
        browser_->RestoreBrowserState();
}

// Banks run from 0 to 36 and others are ignored. Those from 26 up belong to sub-mode 1, so bank 30
// opens in sub-mode 1 and bank 5 in sub-mode 0.
void CY5LayerManager::OpenBrowserOnCard(int64_t classId, int64_t bank) {
    if (!host_ || bank < 0 || bank > 36)
        return;
    const int64_t subMode = bank >= 26 ? 1 : 0;
    // An open browser is steered in place only if layer and host agree on its class. The layer
    // follows a request no earlier than the next idle, so until then it can still be of the class
    // the host has left.
    if (browser_ && browserClass_ == classId && host_->GetBrowserKind() == classId) {
        browser_->SetBrowseMode(1, true);
        browser_->SetBrowseSubMode(subMode);
        browser_->SetCard(bank, true);
        return;
    }
    BrowserState state{};
    state.Set(BrowserState::kMask, 8u | 16u | 128u);
    state.Set(BrowserState::kField13, 1); // Browse
    state.Set(BrowserState::kBank, static_cast<uint32_t>(bank));
    state.Set(BrowserState::kDiskFlag, static_cast<uint32_t>(subMode));
    host_->OpenBrowser(static_cast<int32_t>(classId), &state);
}

void CY5LayerManager::SetBrowserClassId(int64_t classId) {
    if (browser_)
        browser_->SetBrowserClassId(classId);
}

void CY5LayerManager::SetBrowseMode(int64_t mode) {
    if (browser_)
        browser_->SetBrowseMode(mode, true);
}

void CY5LayerManager::SelectBrowserCard(int64_t card) {
    if (browser_)
        browser_->SetCard(card, true);
}

void CY5LayerManager::SetBrowseSubMode(int64_t subMode) {
    if (browser_)
        browser_->SetBrowseSubMode(subMode);
}

void CY5LayerManager::SetBrowserDataKind(int64_t kind) {
    if (browser_)
        browser_->SetDataKind(kind, true);
}

int64_t CY5LayerManager::GetBrowserDataKind() const {
    return browser_ ? browser_->GetDataKind() : -1;
}

// OnPreIdle comes first, so that a redraw it asks for is drawn in the same idle. The mark is
// cleared before OnDraw, so that a mark set during drawing survives until the next idle instead of
// being lost.
void CY5LayerManager::IdleLayer(CY5LayerBase* layer, uint32_t elapsedMs) {
    // A layer whose creation failed has no offscreen to draw into.
    if (!layer || !layer->IsCreated() || layer->IsIdleSuspended())
        return;
    layer->OnPreIdle();
    if (layer->NeedsRedraw()) {
        layer->SetNeedsRedraw(false);
        layer->OnDraw();
        layer->Invalidate();
    }
    layer->OnIdle(elapsedMs);
}

// The controller-map view and the browser follow their requested kind: a different kind replaces
// the layer, -1 removes it; the browser is then raised above whatever was made.
template <typename Layer>
void CY5LayerManager::ApplyRequest(Layer*& field, int64_t& current, int64_t requested,
                                   Layer* (CY5LayerManager::*make)(int64_t)) {
    // Going from kind 0 to 1 deletes the old layer, repaints its area, then makes and attaches the
    // new one. Recording the kind even after a failure keeps every following idle from trying
    // again; only a different request does.
    if (requested == current)
        return;
    Detach(field, true);
    current = -1;
    if (requested == -1)
        return;
    field = (this->*make)(requested);
    Attach(field);
    current = requested; // also when the creation failed: the request counts as applied
    RaiseBrowserLayer(false);
}

void CY5LayerManager::ApplyControlMapRequest() {
    ApplyRequest(controlMap_, controlMapKind_, controllerLearnState_, &CY5LayerManager::CreateControlMapView);
}

// As ApplyRequest, but a browser of a class closed before is taken back instead of made again.
void CY5LayerManager::ApplyBrowserRequest() {
    const int64_t requested = requestedBrowserClass_;
    if (requested == browserClass_)
        return;
    // One closed browser is kept, and closing another deletes it. Open 0, close, open 0 takes the
    // same object back. Open 0, close, open 1, then ask for 0 makes a new one, because closing 1
    // has just pushed out the kept 0.
    if (CY5BrowseLayer* closed = Release(browser_, true)) {
        closedBrowser_.reset(closed);
        closedBrowserClass_ = browserClass_;
    }
    browserClass_ = -1;
    if (requested == -1)
        return;
    if (closedBrowser_ && closedBrowserClass_ == requested) {
        // Giving up the holder's pointer leaves browser_ as the sole owner; otherwise the browser
        // would be deleted twice. Release has destroyed the layer, so the Attach that follows must
        // create it again on the same object.
        browser_ = closedBrowser_.release();
        browser_->SetBrowserClassId(requested);
    } else {
        browser_ = CreateBrowserLayer(requested);
    }
    Attach(browser_);
    browserClass_ = requested; // also when the creation failed: the request counts as applied
    RaiseBrowserLayer(false);
}

void CY5LayerManager::OnIdle(uint32_t elapsedMs) {
    if (!host_ || !window_)
        return;
    // 1. The mode: the page-layer kind it needs and what the bars show.
    if (requestedMode_ != -1) {
        const auto mode = static_cast<uint32_t>(requestedMode_);
        // Requests are cleared before they are carried out, so that one posted by a layer during
        // the work is kept for the next idle.
        requestedMode_ = -1;
        const auto previous = static_cast<uint32_t>(previousMode_);
        // Global mode hides the left layer and does not tell it the mode. The layer gets SetMode,
        // with the previous mode, once another mode shows it again.
        if (mode == kModeGlobal) {
            requestedPageKind_ = kPageLayerGlobal;
            if (left_)
                left_->Hide(false);
        } else {
            requestedPageKind_ = kPageLayerRight;
            if (left_) {
                left_->Show(false);
                left_->SetMode(mode, previous);
            }
        }
        if (controlMap_)
            controlMap_->SetMode(mode, previous);
        if (upper_)
            upper_->SetRedrawRequest(true);
    }
    // 2. The page.
    if (requestedPage_ != -1) {
        // If the mode step has just asked for another kind of page layer, page_ is still the old
        // one here. The new layer takes its page from the host when it is made.
        const auto page = static_cast<uint32_t>(requestedPage_);
        requestedPage_ = -1;
        if (page_)
            page_->SetPage(page);
        if (left_ && host_->GetMode() != kModeGlobal)
            left_->SetPage(page);
        if (controlMap_)
            controlMap_->SetPage(page);
    }
    // 3. The page layer: the new one is made and shown before the old one goes.
    if (requestedPageKind_ != -1 && requestedPageKind_ != pageKind_) {
        const int32_t kind = requestedPageKind_;
        requestedPageKind_ = -1;
        CY5RightLayer* made = CreatePageLayer(kind);
        // Attached without being shown, so that it does not appear before it has its page. The old
        // layer covers the area until then, which is why its Detach asks for no repaint.
        if (Attach(made, false)) {
            if (kind != kPageLayerGlobal)
                made->SetPage(host_->GetPage());
            made->Show(false);
        }
        Detach(page_, false);
        page_ = made;
        // Recorded even if Attach failed: the failed layer then sits in page_, skipped by the idle
        // step, until another kind is requested.
        pageKind_ = kind;
    }
    // 4. The About box.
    if (aboutLayerRequest_ && !about_) {
        // The flag says what is wanted and the field what exists; acting just when they differ
        // keeps this from making a new box on each idle.
        about_ = CreateAboutLayer();
        Attach(about_);
    } else if (!aboutLayerRequest_ && about_) {
        Detach(about_, true);
    }
    // 5. The card picker; the browser stays hidden while it is up.
    if (cardLayerRequest_ && !card_) {
        card_ = CreateCardLayer();
        Attach(card_);
        // Hidden rather than detached, so that the same browser object comes back when the picker
        // closes.
        if (browser_)
            browser_->Hide(false);
    } else if (!cardLayerRequest_ && card_) {
        Detach(card_, true);
        if (browser_)
            browser_->Show(false);
    }
    // 6. and 7. The controller-map view and the browser.
    ApplyControlMapRequest();
    ApplyBrowserRequest();
    // 8. The fixed layers, then the optional ones.
    for (CY5LayerBase* layer :
         {static_cast<CY5LayerBase*>(upper_), static_cast<CY5LayerBase*>(lower_), static_cast<CY5LayerBase*>(left_),
          static_cast<CY5LayerBase*>(page_), static_cast<CY5LayerBase*>(about_), static_cast<CY5LayerBase*>(card_),
          static_cast<CY5LayerBase*>(toolTip_)})
        IdleLayer(layer, elapsedMs);
    // 9. The value tip above everything while it shows.
    PlaceToolTip();
    // 10.
    IdleLayer(browser_, elapsedMs);
    IdleLayer(controlMap_, elapsedMs);
}

// Runs after the map and the browser may have been raised, so that a visible tip ends up in front
// of them.
void CY5LayerManager::PlaceToolTip() {
    if (!toolTip_ || !toolTip_->IsCreated())
        return;
    if (tipVisible_) {
        window_->ChangeLayerOrder(toolTip_, kJelLayerToFront, false);
        toolTip_->Show(false);
        // The move waits for a visible tip, so a place recorded while the tip is hidden is kept
        // and used when it next shows.
        if (tipMoved_) {
            tipMoved_ = false;
            toolTip_->Move(static_cast<int>(tipX_), static_cast<int>(tipY_), false);
        }
    } else if (window_->GetLayerIndex(toolTip_) != 0 || toolTip_->IsVisible()) {
        // Done once per hiding: a tip that is already invisible and at index 0, the back, fails
        // the test above and is left alone on later idles.
        window_->ChangeLayerOrder(toolTip_, kJelLayerToBack, false);
        toolTip_->Hide(false);
    }
}

void CY5LayerManager::StartControllerLearn(int64_t target) {
    if (!host_)
        return;
    // The learn record is filled in before the host is called, so that a notice coming back during
    // those calls finds the new target.
    learnActive_ = 1;
    learnCompletes_ = 1;
    learnTarget_ = target;
    learnSource_ = 2;
    // State -1 means no map view is up, so state 1, the view of the one control, is asked for. In
    // another state the view stays as it is and just redraws with the new target.
    if (host_->GetControllerLearnState() == -1)
        host_->SetControllerLearnState(1);
    else if (controlMap_)
        controlMap_->SetRedrawRequest(true);
    host_->SetControllerLearn(host_->GetCurrentTimbre(), 1, static_cast<int32_t>(target), 1);
}

void CY5LayerManager::StopControllerLearn() {
    if (!host_)
        return;
    ResetLearnRecord();
    host_->SetControllerLearn(host_->GetCurrentTimbre(), -1, -1, 0);
    // State 0, the view of all assignments, outlives the learning and only redraws. In other
    // states the host is told to cancel, as the learning is what the view was for.
    if (host_->GetControllerLearnState() == 0) {
        if (controlMap_)
            controlMap_->SetRedrawRequest(true);
    } else {
        host_->CancelControllerLearn();
    }
}

void CY5LayerManager::AssignControllerFromMenu(int64_t target, int32_t cc) {
    if (!host_)
        return;
    // While a learn is running the flag is 0 for the length of the host call, so that code reached
    // from it can tell a menu choice from the end of the learn. It must be back at 1 afterwards.
    if (learnActive_ == 1)
        learnCompletes_ = 0;
    host_->AssignController(static_cast<int32_t>(target), cc);
    learnCompletes_ = 1;
}

void CY5LayerManager::ShowValueTipAt(int64_t x, int64_t y) {
    tipX_ = x;
    tipY_ = y;
    tipMoved_ = true;
}

// Without a host the value reads as 0.
int32_t CY5LayerManager::ParamValue(int32_t timbre, int64_t param) const {
    return host_ ? host_->GetProgramParameter(timbre, static_cast<int32_t>(param), 0) : 0;
}

void CY5LayerManager::ShowParamTip(int32_t timbre, int64_t paramA, int64_t paramB, int64_t signA, int64_t signB,
                                   int64_t rowA, int64_t rowB) {
    // A parameter of -1 is absent. With both absent only the flag changes here, and PlaceToolTip
    // hides the tip on the next idle.
    if (paramA == -1 && paramB == -1) {
        if (toolTip_ && tipVisible_)
            tipVisible_ = false;
        return;
    }
    char line1[kTipLineSize] = {}, line2[kTipLineSize] = {};
    if (paramA == -1 || paramB == -1) {
        const bool onlyB = paramA == -1;
        const int64_t sign = onlyB ? signB : signA;
        const int32_t value = ParamValue(timbre, onlyB ? paramB : paramA);
        // Sign code 0 writes a sign and 1 writes none: parameter B alone with value 12, row 10 and
        // code 0 reads "RESONANCE +12". Another code leaves the line empty.
        if (sign == 0 || sign == 1)
            FormatValue(line1, GetTipLabel(onlyB ? rowB : rowA), value, sign == 0);
        SetTipText(line1, nullptr);
        return;
    }
    std::snprintf(line1, sizeof line1, "%s %02ld", GetTipLabel(rowA), static_cast<long>(ParamValue(timbre, paramA)));
    FormatValue(line2, GetTipLabel(rowB), ParamValue(timbre, paramB), !IsUnsignedResonance(paramB));
    SetTipText(line1, line2);
}

void CY5LayerManager::ShowParamPairTip(int32_t timbre, int64_t paramA, int64_t paramB, int64_t row, int64_t signMode,
                                       int64_t, int64_t, int64_t offState) {
    if (paramA == -1 && paramB == -1) {
        if (toolTip_ && tipVisible_)
            tipVisible_ = false;
        return;
    }
    char line1[kTipLineSize] = {}, line2[kTipLineSize] = {};
    if (paramA == -1 || paramB == -1) {
        const bool onlyB = paramA == -1;
        const int64_t param = onlyB ? paramB : paramA;
        const int32_t value = ParamValue(timbre, param);
        // Callers may repeat the same tip often, so an unchanged one is not set again. The visible
        // flag belongs to the test, since a hidden tip must come back even with the same value. A
        // lone parameter uses the A fields, whichever of the two it is.
        if (tipParamA_ == param && tipValueA_ == value && tipVisible_)
            return;
        // Parameter A alone has no sign; B alone has one unless the sign mode is 2.
        FormatValue(line1, GetTipLabel(row), value, onlyB && signMode != 2);
        tipParamA_ = param;
        tipValueA_ = value;
        SetTipText(line1, nullptr);
        return;
    }
    const int32_t valueA = ParamValue(timbre, paramA), valueB = ParamValue(timbre, paramB);
    if (tipParamA_ == paramA && tipParamB_ == paramB && tipValueA_ == valueA && tipValueB_ == valueB && tipVisible_)
        return;
    const bool signedB = !IsUnsignedResonance(paramB);
    // The extra blank keeps the right edges level. "RESONANCE +20" and "RESONANCE OFF" are one
    // character longer than "RESONANCE 20", so the first line becomes "CUTOFF     64" with five
    // blanks. Beside an unsigned value it stays "CUTOFF    64" with four.
    if (signedB || offState == -1)
        std::snprintf(line1, sizeof line1, "%s %02ld", GetTipLabel(row), static_cast<long>(valueA));
    else
        FormatValue(line1, GetTipLabel(row), valueA, false);
    if (signedB)
        FormatValue(line2, GetTipLabel(row + 1), valueB, true);
    else if (offState == -1)
        std::snprintf(line2, sizeof line2, "%sOFF", GetTipLabel(row + 1));
    else
        FormatValue(line2, GetTipLabel(row + 1), valueB, false);
    tipParamA_ = paramA;
    tipParamB_ = paramB;
    tipValueA_ = valueA;
    tipValueB_ = valueB;
    SetTipText(line1, line2);
}

void CY5LayerManager::ShowLabelValueTip(int64_t row, int64_t value) {
    if (tipValueB_ == value && tipVisible_)
        return;
    char line2[kTipLineSize] = {};
    std::snprintf(line2, sizeof line2, "%02ld", static_cast<long>(value));
    SetTipText(GetTipLabel(row), line2);
    // These follow SetTipText because it resets the label row to -1; a row stored before the call
    // would be lost.
    tipValueB_ = value;
    labelTipRow_ = row;
}

void CY5LayerManager::SetTipText(const char* line1, const char* line2) {
    if (!toolTip_)
        return;
    labelTipRow_ = -1;
    // Two nulls hide the tip. An empty string is not null and still counts as a line.
    if (!line1 && !line2) {
        tipVisible_ = false;
        return;
    }
    if (line1 && line2) {
        // The tip is as wide as its longer line, counted in characters. Just the last setter
        // passes true, so that the tip is drawn once, with width, line count and both texts in
        // place.
        const auto longer = std::max(std::strlen(line1), std::strlen(line2));
        toolTip_->SetTextWidth(static_cast<int>(longer), false);
        toolTip_->SetLineCount(2, false);
        toolTip_->SetLine(0, line1, false);
        toolTip_->SetLine(1, line2, true);
    } else {
        const char* line = line1 ? line1 : line2;
        toolTip_->SetTextWidth(static_cast<int>(std::strlen(line)), false);
        toolTip_->SetLineCount(1, false);
        toolTip_->SetLine(0, line, true);
    }
    tipVisible_ = true;
}
