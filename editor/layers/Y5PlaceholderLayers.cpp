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

constexpr JelColor kBrowserFill = 0xFF15181C;
// The kinds still to come: the page area, no controls.
constexpr BrowserLayout kPlaceholderBrowserLayout = {
    {1216, 308, 3152, 1592}, kBrowserFill, 0, 0, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {}, {{{-1, 0}, {-1, 0}}},
    {}, {}, {}, {}, 1, 1, {}, -1, {}, {}};

CY5ResourceManager* Resources() {
    return CY5ResourceManager::GetInstance();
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

CY5PlaceholderBrowseLayer::CY5PlaceholderBrowseLayer(int32_t classId)
    : CY5BrowseLayer(classId, kBrowserDataKinds[classId], kPlaceholderBrowserLayout) {}

void CY5PlaceholderBrowseLayer::OnDraw() {
    CY5BrowseLayer::OnDraw();
    if (classId_ >= 0 && classId_ < static_cast<int64_t>(std::size(kBrowserNames)))
        Caption(GetOffscreen(), kBrowserNames[classId_], GetWidth(), GetHeight());
}
