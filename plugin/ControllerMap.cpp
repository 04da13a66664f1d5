// The controller map (which MIDI control change drives which timbre parameter), controller learn
// and the learn display state shared with the editor.
#include "plugin/Y5EditorRequests.h"
#include "plugin/Y5Host.h"

namespace {

constexpr uint32_t kLastTarget = kTimbreParamCount - 1;                    // 27
constexpr uint32_t kLastController = GlobalRecord::kControllerMapSize - 1; // 95

} // namespace

void CY5Host::SetControllerLearn(int32_t /*timbre*/, int32_t mode, int32_t target, int32_t active) {
    learnMode_ = mode;
    learnTarget_ = target;
    learnActive_ = active;
}

// Target and controller are taken as unsigned, so negative values count as large: a target
// beyond 27 changes nothing, a controller beyond 95 only takes the target off the map.
void CY5Host::AssignController(int32_t target, int32_t cc) {
    const auto t = static_cast<uint32_t>(target);
    const auto c = static_cast<uint32_t>(cc);
    if (t > kLastTarget)
        return;
    // The controller leaves the target it drove; its entry stays enabled until it is reassigned
    // below.
    if (c <= kLastController) {
        ControllerMapEntry& entry = globals_.ControllerMap(c);
        if (entry.IsAssigned()) {
            const uint8_t previous = entry.Get(ControllerMapEntry::kTarget);
            entry.Set(ControllerMapEntry::kTarget, ControllerMapEntry::kNoTarget);
            NotifyControllerMap(1, previous, -1);
        }
    }
    // The target leaves every controller that drove it.
    for (uint32_t i = 0; i <= kLastController; ++i) {
        ControllerMapEntry& entry = globals_.ControllerMap(i);
        if (entry.Get(ControllerMapEntry::kTarget) == t && entry.Get(ControllerMapEntry::kEnabled) == 1) {
            entry.Set(ControllerMapEntry::kTarget, ControllerMapEntry::kNoTarget);
            entry.Set(ControllerMapEntry::kEnabled, 0);
            NotifyControllerMap(0, target, -1);
        }
    }
    if (c > kLastController)
        return;
    ControllerMapEntry& entry = globals_.ControllerMap(c);
    entry.Set(ControllerMapEntry::kTarget, t);
    entry.Set(ControllerMapEntry::kEnabled, 1);
    NotifyControllerMap(1, target, cc);
}

int32_t CY5Host::FindControllerForTarget(int32_t target) const {
    const auto t = static_cast<uint32_t>(target);
    if (t > kLastTarget)
        return -1;
    for (uint32_t cc = 0; cc <= kLastController; ++cc) {
        const ControllerMapEntry& entry = globals_.ControllerMap(cc);
        if (entry.Get(ControllerMapEntry::kTarget) == t && entry.Get(ControllerMapEntry::kEnabled) == 1)
            return static_cast<int32_t>(cc);
    }
    return -1;
}

void CY5Host::NotifyControllerMap(int32_t kind, int32_t target, int32_t cc) {
    NotifyListeners(&CY5HostListener::OnControllerMapChanged, kind, target, cc);
}

// Learning stays on: every control change on a live timbre's channel assigns the target again,
// until the editor cancels.
void CY5Host::LearnController(int32_t channel, int32_t cc) {
    if (!IsControllerLearnActive() || learnMode_ != 1)
        return;
    for (int32_t t = 0; t < kTimbreCount; ++t) {
        if (live_.Copy().Timbre(static_cast<size_t>(t)).Get(TimbreRecord::kMidiChannel) == channel) {
            AssignController(learnTarget_, cc);
            return;
        }
    }
}

void CY5Host::SetControllerLearnState(int32_t state) {
    learnDisplayState_ = state;
    if (mainListener_)
        mainListener_->SetControllerLearnState(state);
}

void CY5Host::CancelControllerLearn() {
    learnDisplayState_ = -1;
    if (mainListener_)
        mainListener_->HideControlMapView();
}
