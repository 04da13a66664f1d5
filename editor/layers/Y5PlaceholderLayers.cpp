/*
 * Paints the simple layers and works out their rectangles, mostly from the sizes of the background
 * bitmaps. CY5PlainLayer fixes the drawing order of clear, fill, bitmap and DrawOver, and the
 * About, card and controller-map layers add their content through that last hook. The About and
 * card layers also load a bitmap set when constructed and unload it when destroyed. Pictures come
 * from the shared resource manager, which is looked up at each use and may be absent.
 */
#include "editor/layers/Y5PlaceholderLayers.h"

#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/MouseListener.h"
#include "framework/OffscreenContext.h"
#include "plugin/SynthMode.h"
#include "records/GlobalParamTable.h"

namespace {

constexpr const char* kLabelFont = "Arial";
constexpr JelColor kCaptionColor = 0x80E6EAEE; // names of what is still to come, dimmed
constexpr float kCaptionSize = 44.0f;

// Indexed by class id, as is the data-kind table below, so the two must keep the same order: class
// 3 is the OSC 2 multisound browser with kind 2, class 8 the drum kit writer with kind 4.
constexpr const char* kBrowserNames[] = {"COMBI BROWSER",
                                         "PROGRAM BROWSER",
                                         "MULTISOUND BROWSER (OSC 1)",
                                         "MULTISOUND BROWSER (OSC 2)",
                                         "DRUM SOUND BROWSER",
                                         "DRUM KIT BROWSER",
                                         "WRITE COMBI",
                                         "WRITE PROGRAM",
                                         "WRITE DRUM KIT"};
// BrowseDataKind by class: combi, program, multisound, drum sound, drum kit.
constexpr int64_t kBrowserDataKinds[] = {0, 1, 2, 2, 3, 4, 0, 1, 4};

// The controller-map views' rectangle over the page area, and their backdrop.
constexpr JelRect kControlMapRect = {464, 308, 3104, 1592};
constexpr JelColor kControlMapBackdrop = 0xE8101418;
constexpr JelColor kBrowserFill = 0xFF15181C;
// The kinds still to come: the page area, no controls.
constexpr BrowserLayout kPlaceholderBrowserLayout = {
    {1216, 308, 3152, 1592}, kBrowserFill, 0, 0, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {}, {{{-1, 0}, {-1, 0}}},
    {}, {}, {}, {}, 1, 1, {}, -1, {}, {}};
// Black with alpha 0x90, a little over half opaque, so the editor stays visible but dimmed.
constexpr JelColor kAboutShade = 0x90000000;

CY5ResourceManager* Resources() {
    return CY5ResourceManager::GetInstance();
}

// JelRect holds edges, not a size, so the width and height are added to the corner.
void SetRectSized(JelRect* rect, int x, int y, JelTextSize size) {
    SetRect(rect, x, y, x + size.width, y + size.height);
}

void Caption(CJelOffscreenContext* context, const char* text, int width, int height) {
    context->DrawTextBox(0, 0, width, height, text, kLabelFont, kCaptionColor, 0, false, kCaptionSize);
}

} // namespace

// The size stays 0 x 0 without a resource manager, and the rectangles computed from it shrink
// accordingly.
JelTextSize MainBitmapSize(BitmapId id) {
    JelTextSize size{0, 0};
    if (CY5ResourceManager* resources = Resources())
        resources->GetMainBitmapSize(id, &size.width, &size.height);
    return size;
}


void CY5PlainLayer::OnDraw() {
    CJelOffscreenContext* context = GetOffscreen();
    if (!context)
        return;
    // Clearing comes first so that a translucent fill starts from empty pixels and does not build
    // up over the previous drawing.
    context->ClearRect(0, 0, GetWidth(), GetHeight());
    // The top byte is the alpha. A fill of 0, as the card layer passes, is skipped and leaves the
    // cleared area transparent.
    if (fill_ >> 24) {
        context->SetFillColor(fill_);
        context->FillRoundRect(0.0f, 0.0f, static_cast<float>(GetWidth()), static_cast<float>(GetHeight()), 0.0f);
    }
    if (background_ >= 0 && Resources()) {
        if (CJelBmp* bitmap = Resources()->GetMainBitmap(background_))
            context->DrawBitmap(0, 0, bitmap->GetWidth(), bitmap->GetHeight(), bitmap, 0, 0);
    }
    DrawOver(context);
}

void CY5GlobalLayer::GetLayerRect(JelRect* rect) {
    SetRectSized(rect, 0, MainBitmapSize(kLayerBackUpper).height, MainBitmapSize(kLayerBackGlobal));
}


// Replaces the drawing of the page-area base class and neither clears nor fills: the background
// bitmap is the whole picture.
void CY5GlobalLayer::OnDraw() {
    CJelOffscreenContext* context = GetOffscreen();
    if (!context || !Resources())
        return;
    if (CJelBmp* bitmap = Resources()->GetMainBitmap(background_))
        context->DrawBitmap(0, 0, bitmap->GetWidth(), bitmap->GetHeight(), bitmap, 0, 0);
}

// The result of the load is kept so that the destructor unloads only a set this layer did load.
// The card layer follows the same pairing.
CY5AboutLayer::CY5AboutLayer() : CY5PlainLayer(-1, kAboutShade) {
    if (CY5ResourceManager* resources = Resources())
        setLoaded_ = resources->LoadAboutSet();
}

CY5AboutLayer::~CY5AboutLayer() {
    if (setLoaded_ && Resources())
        Resources()->UnloadAboutSet();
}

// Adds up the heights of the upper bar, the left band and the lower bar to cover the entire
// editor.
void CY5AboutLayer::GetLayerRect(JelRect* rect) {
    const int height = MainBitmapSize(kLayerBackUpper).height + MainBitmapSize(kLayerBackLeft).height +
                       MainBitmapSize(kLayerBackLower).height;
    SetRect(rect, 0, 0, MainBitmapSize(kLayerBackUpper).width, height);
}

void CY5AboutLayer::DrawOver(CJelOffscreenContext* context) {
    // Done on each draw, so a tip shown since the last one is hidden again, even when the picture
    // is missing.
    if (manager_)
        manager_->SetTipVisible(false);
    CJelBmp* picture = setLoaded_ ? Resources()->GetAboutBitmap(0) : nullptr;
    if (!picture)
        return;
    // Half of the spare space goes on each side; a picture larger than the layer gives a negative
    // offset.
    context->DrawBitmap((GetWidth() - picture->GetWidth()) / 2, (GetHeight() - picture->GetHeight()) / 2,
                        picture->GetWidth(), picture->GetHeight(), picture, 0, 0);
}

// The click counts as handled even without a host, so it is not passed on as unhandled.
bool CY5AboutLayer::OnLButtonDown(CJelMouse*, int, int, int) {
    if (host_)
        host_->HideAboutBox();
    return true;
}

CY5CardLayer::CY5CardLayer() : CY5PlainLayer(-1, 0) {
    if (CY5ResourceManager* resources = Resources())
        setLoaded_ = resources->LoadCardSet();
}

CY5CardLayer::~CY5CardLayer() {
    if (setLoaded_ && Resources())
        Resources()->UnloadCardSet();
}

void CY5CardLayer::GetLayerRect(JelRect* rect) {
    SetRect(rect, 0, 0, MainBitmapSize(kLayerBackUpper).width,
            MainBitmapSize(kLayerBackUpper).height + MainBitmapSize(kLayerBackLeft).height);
}

void CY5CardLayer::DrawOver(CJelOffscreenContext* context) {
    // The page is chosen from the host's option at draw time, so OnCardLayerOptionChanged needs
    // only to request a redraw.
    CJelBmp* page = setLoaded_ && host_ ? Resources()->GetCardBitmap(host_->GetCardLayerOption()) : nullptr;
    if (page)
        context->DrawBitmap(0, 0, page->GetWidth(), page->GetHeight(), page, 0, 0);
}

bool CY5CardLayer::OnLButtonDown(CJelMouse*, int, int, int) {
    if (host_)
        host_->HideCardLayer();
    return true;
}

CY5ControlMapLayer::CY5ControlMapLayer(int32_t kind) : CY5PlainLayer(-1, kControlMapBackdrop), kind_(kind) {}

void CY5ControlMapLayer::GetLayerRect(JelRect* rect) {
    *rect = kControlMapRect;
}

// Neither argument is stored; a mode or page change just causes a repaint.
void CY5ControlMapLayer::SetMode(uint32_t, uint32_t) {
    SetRedrawRequest(true);
}

void CY5ControlMapLayer::SetPage(uint32_t) {
    SetRedrawRequest(true);
}

void CY5ControlMapLayer::DrawOver(CJelOffscreenContext* context) {
    Caption(context, kind_ == 0 ? "CONTROLLER MAP" : "CONTROLLER LEARN", GetWidth(), GetHeight());
}

// The class id must be 0..8, because it indexes the data-kind table before the base class is
// constructed.
CY5PlaceholderBrowseLayer::CY5PlaceholderBrowseLayer(int32_t classId)
    : CY5BrowseLayer(classId, kBrowserDataKinds[classId], kPlaceholderBrowserLayout) {}

void CY5PlaceholderBrowseLayer::OnDraw() {
    // The base class draws first, so its fill does not cover the caption.
    CY5BrowseLayer::OnDraw();
    if (classId_ >= 0 && classId_ < static_cast<int64_t>(std::size(kBrowserNames)))
        Caption(GetOffscreen(), kBrowserNames[classId_], GetWidth(), GetHeight());
}
