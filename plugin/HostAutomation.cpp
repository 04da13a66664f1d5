// The host automation parameters: the master volume and the names and texts of all 121.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/ValueConversion.h"
#include "plugin/Y5Host.h"

namespace {

const HostParamKindInfo* KindOf(int32_t index) {
    if (index == 0)
        return &kMasterVolumeKind;
    if (index < 1 || index >= kNumHostParameters)
        return nullptr;
    return &kHostParamKinds[(index - 1) % kHostParamKindCount];
}

// The text of an integer value of a kind: "-50", "L50", "CNT", "ON", ...
void FormatValue(char* text, int32_t maxLen, HostParamFormat format, int32_t value) {
    switch (format) {
    case HostParamFormat::kNumber:
        std::snprintf(text, static_cast<size_t>(maxLen), "%d", value);
        break;
    case HostParamFormat::kPan:
        if (value < 50)
            std::snprintf(text, static_cast<size_t>(maxLen), "L%d", 50 - value);
        else if (value > 50)
            std::snprintf(text, static_cast<size_t>(maxLen), "R%d", value - 50);
        else
            std::snprintf(text, static_cast<size_t>(maxLen), "CNT");
        break;
    case HostParamFormat::kOnOff:
        std::snprintf(text, static_cast<size_t>(maxLen), "%s", value == 1 ? "ON" : "OFF");
        break;
    }
}

} // namespace

void CY5Host::CopyAutomationParameterName(int32_t index, char* text, int32_t maxLen) {
    if (!text || maxLen < 1)
        return;
    if (index < 0 || index >= kNumHostParameters) {
        text[0] = 0;
        return;
    }
    const char* name = AutomationParameterNameTable[static_cast<size_t>(index)].data();
    const size_t length = std::min(strnlen(name, kAutomationNameLength), static_cast<size_t>(maxLen - 1));
    std::memcpy(text, name, length);
    text[length] = 0;
}

void CY5Host::GetParameterName(int32_t index, char* text, int32_t maxLen) {
    CopyAutomationParameterName(index, text, maxLen);
}

void CY5Host::SetParameter(int32_t index, float value) {
    if (index != 0)
        return; // the track parameters are written through the per-mode timbre setters
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    masterVolume_ = static_cast<uint8_t>(NormalizedToIndexRounded(100, 0, clamped));
    NotifyListeners(&CY5HostListener::OnMasterVolumeChanged, static_cast<int32_t>(masterVolume_));
}

float CY5Host::GetParameter(int32_t index) {
    if (index == 0)
        return IndexToNormalized(masterVolume_, 100, 0);
    return 0.0f;
}

void CY5Host::GetParameterValueText(int32_t index, char* text, int32_t maxLen, float value) {
    if (!text || maxLen < 1)
        return;
    const HostParamKindInfo* kind = KindOf(index);
    if (!kind) {
        text[0] = 0;
        return;
    }
    FormatValue(text, maxLen, kind->format, NormalizedToIndexRounded(kind->steps, kind->offset, value));
}

void CY5Host::GetParameterDisplay(int32_t index, char* text, int32_t maxLen) {
    if (!text || maxLen < 1)
        return;
    if (index == 0) {
        FormatValue(text, maxLen, HostParamFormat::kNumber, masterVolume_);
        return;
    }
    text[0] = 0; // the track values come from the per-mode timbre getters
}
