// Linked oscillator editing on the Easy page: while a double program's oscillators are linked, a
// VDF or VDA edit of one oscillator moves the same parameter of the other by the same amount. The
// twin's value is followed unclamped for as long as one gesture lasts, so the two keep their
// distance even when the twin runs into the end of its range and comes back. Also the reset of a
// program parameter, which resets both parameters of a linked pair.
#include <algorithm>
#include <optional>

#include "plugin/Y5Host.h"
#include "records/ProgramParamTable.h"

namespace {

// The parameter of oscillator 1 and its twin of oscillator 2.
struct LinkedPair {
    int32_t osc1;
    int32_t osc2;
    int32_t Of(int32_t side) const { return side == 0 ? osc1 : osc2; }
};

constexpr LinkedPair kNoPair{-1, -1};

// A group is edited as one gesture: pair A in cache slots 0 (oscillator 1) and 1 (oscillator 2),
// pair B in slots 2 and 3. Performance-offset targets are followed by their base values.
struct LinkedGroup {
    LinkedPair a;
    LinkedPair b;
};

constexpr LinkedGroup kLinkedGroups[] = {
    {{kProgVdf1Cutoff, kProgVdf2Cutoff}, {kProgVdf1Resonance, kProgVdf2Resonance}},
    {{kProgVdf1EgIntensity, kProgVdf2EgIntensity}, kNoPair},
    {{kProgVdf1EgAttackTime, kProgVdf2EgAttackTime}, {kProgVdf1EgAttackLevel, kProgVdf2EgAttackLevel}},
    {{kProgVdf1EgDecayTime, kProgVdf2EgDecayTime}, {kProgVdf1EgBreakPoint, kProgVdf2EgBreakPoint}},
    {{kProgVdf1EgSlopeTime, kProgVdf2EgSlopeTime}, {kProgVdf1EgSustainLevel, kProgVdf2EgSustainLevel}},
    {{kProgVdf1EgReleaseTime, kProgVdf2EgReleaseTime}, {kProgVdf1EgReleaseLevel, kProgVdf2EgReleaseLevel}},
    {{kProgVda1EgAttackTime, kProgVda2EgAttackTime}, {kProgVda1EgAttackLevel, kProgVda2EgAttackLevel}},
    {{kProgVda1EgDecayTime, kProgVda2EgDecayTime}, {kProgVda1EgBreakPoint, kProgVda2EgBreakPoint}},
    {{kProgVda1EgSlopeTime, kProgVda2EgSlopeTime}, {kProgVda1EgSustainLevel, kProgVda2EgSustainLevel}},
    {{kProgVda1EgReleaseTime, kProgVda2EgReleaseTime}, kNoPair},
};
constexpr int32_t kGroupCount = static_cast<int32_t>(std::size(kLinkedGroups));

// Where an id stands among the linked parameters.
struct LinkedMember {
    int32_t group;
    int32_t pair; // 0 A, 1 B
    int32_t side; // 0 oscillator 1, 1 oscillator 2
    const LinkedPair& Pair() const { return pair == 0 ? kLinkedGroups[group].a : kLinkedGroups[group].b; }
    int32_t Slot() const { return 2 * pair + side; }
    int32_t TwinSlot() const { return 2 * pair + 1 - side; }
    int32_t Twin() const { return Pair().Of(1 - side); }
};

std::optional<LinkedMember> FindMember(int32_t id) {
    for (int32_t g = 0; g < kGroupCount; ++g) {
        const LinkedGroup& group = kLinkedGroups[g];
        for (int32_t side = 0; side < 2; ++side) {
            if (group.a.Of(side) == id)
                return LinkedMember{g, 0, side};
            if (group.b.osc1 >= 0 && group.b.Of(side) == id)
                return LinkedMember{g, 1, side};
        }
    }
    return std::nullopt;
}

// The resonance switches are linked too, without the cache.
int32_t ResonanceSwitchTwin(int32_t id) {
    if (id == kProgVdf1ResonanceOn)
        return kProgVdf2ResonanceOn;
    if (id == kProgVdf2ResonanceOn)
        return kProgVdf1ResonanceOn;
    return -1;
}

// The ids that take no value: each set inverts them.
constexpr bool kIsToggle[kProgramParamCount] = {
#define Y5_TOGGLE_Selector false
#define Y5_TOGGLE_Level false
#define Y5_TOGGLE_NoValue true
#define Y5_PROGRAM_PARAM_TOGGLE(name, notice, kind, value, ...) Y5_TOGGLE_##value,
    Y5_PROGRAM_PARAMS(Y5_PROGRAM_PARAM_TOGGLE)
#undef Y5_PROGRAM_PARAM_TOGGLE
#undef Y5_TOGGLE_Selector
#undef Y5_TOGGLE_Level
#undef Y5_TOGGLE_NoValue
};

int32_t Clamp(int32_t id, int64_t value) {
    return ClampToDescriptor(ProgramParameterDescriptorTable[id], value);
}

} // namespace

// The value a link follows: the base of a performance-offset target, the program's field of any
// other parameter (both are what the live = 0 read answers).
void CY5Host::CaptureLinkedGroup(int32_t group, int32_t timbre) {
    const LinkedGroup& g = kLinkedGroups[group];
    linkedEditCache_[0] = GetProgramParameter(timbre, g.a.osc1, 0);
    linkedEditCache_[1] = GetProgramParameter(timbre, g.a.osc2, 0);
    if (g.b.osc1 >= 0) {
        linkedEditCache_[2] = GetProgramParameter(timbre, g.b.osc1, 0);
        linkedEditCache_[3] = GetProgramParameter(timbre, g.b.osc2, 0);
    }
}

void CY5Host::ApplyLinkedOscillatorEdit(int32_t timbre, int32_t id, int64_t level) {
    ProgramRecord* program = GetTimbreProgramRecord(timbre);
    ProgramMirrorRecord* mirror = GetProgramMirror(timbre);
    if (!program || !mirror)
        return;

    if (const int32_t twin = ResonanceSwitchTwin(id); twin >= 0) {
        const int32_t on = std::clamp<int64_t>(level, 0, 1) != 0 ? 1 : 0;
        if (on != GetProgramParameter(timbre, id))
            DampTimbreVoices(timbre);
        SetProgramResonanceSwitch(*program, *mirror, timbre, twin, on);
        return;
    }

    const std::optional<LinkedMember> member = FindMember(id);
    if (!member)
        return;
    const int32_t value = Clamp(id, level);
    const int32_t present = GetProgramParameter(timbre, id, 0);

    // A gesture lasts while the edits stay on this oscillator's side of the group, on one timbre.
    const LinkedGroup& group = kLinkedGroups[member->group];
    const bool sameGesture = lastEditedProgramTimbre_ == timbre &&
                             (lastEditedProgramParam_ == group.a.Of(member->side) ||
                              (group.b.osc1 >= 0 && lastEditedProgramParam_ == group.b.Of(member->side)));
    if (!sameGesture)
        CaptureLinkedGroup(member->group, timbre);

    int64_t& followed = linkedEditCache_[member->TwinSlot()];
    followed += value - present;
    const int32_t twin = member->Twin();
    // The twin is a plain field or an offset target: its setter neither releases voices nor
    // re-derives anything, and tells the twin's listener operation.
    CallProgramSetter(twin, *program, *mirror, timbre, Clamp(twin, followed));
}

// After the program data of the timbre changed wholesale: the gesture in progress, if any, goes on
// from the new values.
void CY5Host::CacheLastEditedValue(int32_t timbre) {
    if (const std::optional<LinkedMember> member = FindMember(lastEditedProgramParam_))
        CaptureLinkedGroup(member->group, timbre);
}

void CY5Host::ResetProgramParameter(int32_t timbre, int32_t id) {
    ProgramRecord* program = GetTimbreProgramRecord(timbre);
    ProgramMirrorRecord* mirror = GetProgramMirror(timbre);
    if (!program || !mirror)
        return;

    // On the Easy page a linked double program resets both parameters of a pair; the edited one
    // is then reset again through the door below, which finds the gesture already captured.
    if (GetPage() == kPageEasy && GetOscLink(timbre) == 1 &&
        program->Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDouble) {
        if (const std::optional<LinkedMember> member = FindMember(id)) {
            for (const int32_t pairId : {member->Pair().osc1, member->Pair().osc2})
                CallProgramSetter(pairId, *program, *mirror, timbre,
                                  ProgramParameterDescriptorTable[pairId].defaultValue);
        }
        CommitTimbreProgram(timbre);
        lastEditedProgramParam_ = id;
        lastEditedProgramTimbre_ = timbre;
        CacheLastEditedValue(timbre);
    }

    // A toggle is reset by toggling it once when it is on; a set of it would invert it.
    if (id >= 0 && id < kProgramParamCount && kIsToggle[id] && id != kProgNoField8) {
        if (GetProgramParameter(timbre, id) == 1)
            SetProgramParameter(timbre, id, 0, 0, 0, 1);
        return;
    }
    const int32_t def = id >= 0 && id < kProgramParamCount ? ProgramParameterDescriptorTable[id].defaultValue : 0;
    SetProgramParameter(timbre, id, def, def, 0, 1);
}
