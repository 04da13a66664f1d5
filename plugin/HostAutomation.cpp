// The host automation parameters: the master volume and the 120 track parameters with their names
// and texts, set by the host and sent to it as automation.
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

// SEND1 and SEND2 exist only in Multi mode.
bool IsSendKind(const HostParamKindInfo& kind) {
    return kind.timbreParamId == kTimbreSend1 || kind.timbreParamId == kTimbreSend2;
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

// Index 0 is the master volume; a track parameter is written through the bound mode's timbre
// setter, which stores, updates the engine and tells the listeners but sends no automation back.
// The sends exist only while the Multi setter is bound.
void CY5Host::SetParameter(int32_t index, float value) {
    if (index == 0) {
        const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
        {
            const y5::GuardScope lock(guard_); // the render reads it
            masterVolume_ = static_cast<uint8_t>(NormalizedToIndexRounded(100, 0, clamped));
        }
        NotifyListeners(&CY5HostListener::OnMasterVolumeChanged, static_cast<int32_t>(masterVolume_));
        return;
    }
    const HostParamKindInfo* kind = KindOf(index);
    if (!kind || (IsSendKind(*kind) && GetBoundMode() != kModeMulti))
        return;
    const int32_t track = (index - 1) / kHostParamKindCount;
    SetModeTimbreParameter(track, kind->timbreParamId, 0, NormalizedToIndexRounded(kind->steps, kind->offset, value),
                           0);
}

float CY5Host::GetParameter(int32_t index) {
    if (index == 0)
        return IndexToNormalized(masterVolume_, 100, 0);
    const HostParamKindInfo* kind = KindOf(index);
    if (!kind || (IsSendKind(*kind) && GetBoundMode() != kModeMulti))
        return 0.0f;
    const int32_t track = (index - 1) / kHostParamKindCount;
    const int64_t value = GetModeTimbreParameter(track, kind->timbreParamId);
    return IndexToNormalized(static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)), kind->steps,
                             kind->offset);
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
    const HostParamKindInfo* kind = KindOf(index);
    if (!kind) {
        text[0] = 0;
        return;
    }
    if (index == 0) {
        FormatValue(text, maxLen, kind->format, masterVolume_);
        return;
    }
    const int32_t track = (index - 1) / kHostParamKindCount;
    const int64_t value = GetTimbreParameter(track, kind->timbreParamId);
    FormatValue(text, maxLen, kind->format, static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
}

void CY5Host::SetMasterVolumeLevel(int32_t level) {
    SendAutomation(0, IndexToNormalized(level, 100, 0));
}

void CY5Host::SendAutomation(int32_t index, float value) {
    if (globals_.Get(GlobalRecord::kAutomation) == 1)
        SetParameterAutomated(index, value);
    else
        SetParameter(index, value);
}
