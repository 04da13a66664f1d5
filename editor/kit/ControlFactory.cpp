/*
 * Looks up what control factories need from shared state, a bitmap or a setting, and falls back to
 * null or false without its source.
 */
#include "editor/kit/ControlFactory.h"

#include "editor/kit/Y5ResourceManager.h"
#include "framework/Bitmap.h"
#include "plugin/Y5EditorHost.h"
#include "records/GlobalParamTable.h"

namespace y5kit {

CJelBmp* SharedBitmap(BitmapId id) {
    CY5ResourceManager* resources = CY5ResourceManager::GetInstance();
    return resources && id >= 0 ? resources->GetMainBitmap(id) : nullptr;
}

int32_t GlyphFontSize(const CJelBmp* glyphs) {
    const int cell = glyphs ? glyphs->GetHeight() / 128 : 0;
    // A strip 1152 high gives 9, then 23.75, hence 23; null gives 12.
    return static_cast<int32_t>(static_cast<float>(cell + 10) * 1.25f);
}

bool KeyFocusSetting(CY5EditorHost* host) {
    return host && host->GetGlobalSetting(kGlobalKeyFocus) != 0;
}

} // namespace y5kit
