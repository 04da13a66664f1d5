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

// One accent per mode (SynthMode 0..3), the colours of the mode art.
constexpr JelColor kModeAccents[] = {0xFFD8453A, 0xFF5CC46A, 0xFF3A8EE6, 0xFFE8A33A};
// Where the upper bar's art puts the mode names: the first at x, one every step, and the bar under
// the current one.
constexpr int kModeLabelX = 1728, kModeLabelStep = 240, kModeLabelWidth = 224, kModeMarkY = 144, kModeMarkHeight = 10;
// The master volume bar on the upper bar, and where its tip goes.
constexpr JelRect kVolumeBar = {336, 136, 336 + 224, 136 + 44};
constexpr int kVolumeTipX = 344, kVolumeTipY = 20;

// The page names (PageId 1..10) a page area shows until its panels exist.
constexpr const char* kPageNames[] = {"",
                                      "MAIN",
                                      "MIDI",
                                      "MASTER EFFECTS",
                                      "EASY EDIT",
                                      "OSCILLATOR",
                                      "VDF",
                                      "VDA",
                                      "AFTER TOUCH / CONTROLLERS",
                                      "INSERT EFFECTS",
                                      "GLOBAL"};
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
constexpr JelColor kAboutShade = 0x90000000;

CY5ResourceManager* Resources() {
    return CY5ResourceManager::GetInstance();
}

void SetRectSized(JelRect* rect, int x, int y, JelTextSize size) {
    SetRect(rect, x, y, x + size.width, y + size.height);
}

void Caption(CJelOffscreenContext* context, const char* text, int width, int height) {
    context->DrawTextBox(0, 0, width, height, text, kLabelFont, kCaptionColor, 0, false, kCaptionSize);
}

} // namespace

JelTextSize MainBitmapSize(BitmapId id) {
    JelTextSize size{0, 0};
    if (CY5ResourceManager* resources = Resources())
        resources->GetMainBitmapSize(id, &size.width, &size.height);
    return size;
}

void CY5PlainLayer::OnPreIdle() {
    if (IsRedrawRequested()) {
        SetRedrawRequest(false);
        needsRedraw_ = true;
    }
}

void CY5PlainLayer::OnDraw() {
    CJelOffscreenContext* context = GetOffscreen();
    if (!context)
        return;
    context->ClearRect(0, 0, GetWidth(), GetHeight());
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

void CY5UpperLayer::GetLayerRect(JelRect* rect) {
    SetRectSized(rect, 0, 0, MainBitmapSize(kLayerBackUpper));
}

void CY5UpperLayer::OnPreIdle() {
    if (IsRedrawRequested() && host_ && static_cast<int64_t>(host_->GetMode()) == drawnMode_)
        SetRedrawRequest(false);
    CY5PlainLayer::OnPreIdle();
}

void CY5UpperLayer::DrawOver(CJelOffscreenContext* context) {
    const uint32_t mode = host_ ? host_->GetMode() : 0;
    drawnMode_ = mode;
    if (mode > kModeGlobal)
        return;
    context->SetFillColor(kModeAccents[mode]);
    context->FillRoundRect(static_cast<float>(kModeLabelX + kModeLabelStep * static_cast<int>(mode)),
                           static_cast<float>(kModeMarkY), static_cast<float>(kModeLabelWidth),
                           static_cast<float>(kModeMarkHeight), 4.0f);
}

bool CY5UpperLayer::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    const bool overVolume =
        x >= kVolumeBar.left && x < kVolumeBar.right && y >= kVolumeBar.top && y < kVolumeBar.bottom;
    if (!overVolume || !host_ || !manager_)
        return CY5LayerBase::OnMouseMove(mouse, x, y, modifiers);
    if (CJelMouse* shared = CJelMouse::Get())
        shared->SetCursor(kJelCursorPointingHand);
    if (host_->GetGlobalSetting(kGlobalToolTip)) {
        manager_->ShowValueTipAt(kVolumeTipX, kVolumeTipY);
        manager_->ShowLabelValueTip(CY5LayerManager::kTipRowMasterVolume, host_->GetMasterVolumeLevel());
    }
    return false;
}

void CY5LowerLayer::GetLayerRect(JelRect* rect) {
    const int top = MainBitmapSize(kLayerBackUpper).height + MainBitmapSize(kLayerBackLeft).height;
    SetRectSized(rect, 0, top, MainBitmapSize(kLayerBackLower));
}

void CY5LeftLayer::GetLayerRect(JelRect* rect) {
    SetRectSized(rect, 0, MainBitmapSize(kLayerBackUpper).height, MainBitmapSize(kLayerBackLeft));
}

void CY5LeftLayer::SetMode(uint32_t mode, uint32_t) {
    requestedMode_ = static_cast<int32_t>(mode);
    SetRedrawRequest(true);
}

void CY5LeftLayer::SetPage(uint32_t) {
    SetRedrawRequest(true);
}

void CY5RightLayer::GetLayerRect(JelRect* rect) {
    SetRectSized(rect, MainBitmapSize(kLayerBackLeft).width, MainBitmapSize(kLayerBackUpper).height,
                 MainBitmapSize(kLayerBackRight));
}

void CY5RightLayer::SetPage(uint32_t page) {
    if (page == page_)
        return;
    page_ = page;
    SetRedrawRequest(true);
}

void CY5RightLayer::DrawOver(CJelOffscreenContext* context) {
    if (page_ < std::size(kPageNames))
        Caption(context, kPageNames[page_], GetWidth(), GetHeight());
}

void CY5GlobalLayer::GetLayerRect(JelRect* rect) {
    SetRectSized(rect, 0, MainBitmapSize(kLayerBackUpper).height, MainBitmapSize(kLayerBackGlobal));
}

CY5AboutLayer::CY5AboutLayer() : CY5PlainLayer(-1, kAboutShade) {
    if (CY5ResourceManager* resources = Resources())
        setLoaded_ = resources->LoadAboutSet();
}

CY5AboutLayer::~CY5AboutLayer() {
    if (setLoaded_ && Resources())
        Resources()->UnloadAboutSet();
}

void CY5AboutLayer::GetLayerRect(JelRect* rect) {
    const int height = MainBitmapSize(kLayerBackUpper).height + MainBitmapSize(kLayerBackLeft).height +
                       MainBitmapSize(kLayerBackLower).height;
    SetRect(rect, 0, 0, MainBitmapSize(kLayerBackUpper).width, height);
}

void CY5AboutLayer::DrawOver(CJelOffscreenContext* context) {
    if (manager_)
        manager_->SetTipVisible(false);
    CJelBmp* picture = setLoaded_ ? Resources()->GetAboutBitmap(0) : nullptr;
    if (!picture)
        return;
    context->DrawBitmap((GetWidth() - picture->GetWidth()) / 2, (GetHeight() - picture->GetHeight()) / 2,
                        picture->GetWidth(), picture->GetHeight(), picture, 0, 0);
}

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

void CY5ControlMapLayer::SetMode(uint32_t, uint32_t) {
    SetRedrawRequest(true);
}

void CY5ControlMapLayer::SetPage(uint32_t) {
    SetRedrawRequest(true);
}

void CY5ControlMapLayer::DrawOver(CJelOffscreenContext* context) {
    Caption(context, kind_ == 0 ? "CONTROLLER MAP" : "CONTROLLER LEARN", GetWidth(), GetHeight());
}

CY5PlaceholderBrowseLayer::CY5PlaceholderBrowseLayer(int32_t classId)
    : CY5BrowseLayer(classId, kBrowserDataKinds[classId], kPlaceholderBrowserLayout) {}

void CY5PlaceholderBrowseLayer::OnDraw() {
    CY5BrowseLayer::OnDraw();
    if (classId_ >= 0 && classId_ < static_cast<int64_t>(std::size(kBrowserNames)))
        Caption(GetOffscreen(), kBrowserNames[classId_], GetWidth(), GetHeight());
}
