// Operations of the host object that the host model, start-up, the library and the MIDI path
// call and that belong to other concerns: the timbre parameters (front setter and per-mode
// setters; the getters read the records already) and a cache of the parameter access. Until those
// concerns are in place each body here does as little as is honest (setters do only the least
// their callers need); each moves to its own concern's file when that is built.
#include <algorithm>
#include <type_traits>
#include <variant>

#include "engine/ValueConversion.h"
#include "plugin/Y5Host.h"

void CY5Host::SetCombiTimbreParameter(int32_t, int32_t, int64_t, int64_t, int64_t) {}
void CY5Host::SetMultiTrackParameter(int32_t, int32_t, int64_t, int64_t, int64_t) {}
void CY5Host::SetProgramModeTimbreParameter(int32_t, int32_t, int64_t, int64_t, int64_t) {}

// The front setter, until the timbre parameters are built: the value clamped to the id's range
// and sent the way the id goes. The ids that are host automation parameters go through the host's
// automation (the sends in Multi mode only), which reaches the bound per-mode setter; the others
// go to that setter directly. No linked timbres, window rule, Program-mode writes or listener
// calls yet.
namespace {

struct TimbreRange {
    int64_t min, max;
};
constexpr TimbreRange kTimbreRanges[kTimbreParamCount] = {
    {0, 99},   {0, 100},  {0, 8},    {0, 8},    {0, 1},    {0, 1},    {0, 1},    {0, 127},  {0, 127},  {1, 127},
    {1, 127},  {0, 15},   {0, 1},    {0, 1},    {0, 1},    {0, 1},    {-24, 24}, {-50, 50}, {-50, 50}, {-50, 50},
    {-50, 50}, {-50, 50}, {-50, 50}, {-50, 50}, {-50, 50}, {-50, 50}, {0, 99},   {0, 99}};

// The host automation kind (0..14) through which an id is set, or -1.
int32_t AutomationKindOf(int32_t id) {
    for (int32_t k = 0; k < kHostParamKindCount; ++k)
        if (kHostParamKinds[k].timbreParamId == id)
            return k;
    return -1;
}

} // namespace

void CY5Host::SetTimbreParameter(int32_t timbre, int32_t id, int64_t first, int64_t second, int64_t extra) {
    if (id < 0 || id >= kTimbreParamCount || timbre < 0 || timbre >= kTimbreCount)
        return;
    const int64_t value = std::clamp(second, kTimbreRanges[id].min, kTimbreRanges[id].max);
    const int32_t kind = AutomationKindOf(id);
    if (kind < 0) {
        SetModeTimbreParameter(timbre, id, first, value, extra);
        return;
    }
    const HostParamKindInfo& info = kHostParamKinds[kind];
    if ((id == kTimbreSend1 || id == kTimbreSend2) && GetBoundMode() != kModeMulti)
        return;
    SendAutomation(1 + kHostParamKindCount * timbre + kind,
                   IndexToNormalized(static_cast<int32_t>(value), info.steps, info.offset));
}

int64_t CY5Host::GetTimbreParameter(int32_t timbre, int32_t id) {
    if (timbre < 0 || timbre >= kTimbreCount || id < 0 || id >= kTimbreParamCount)
        return 0;
    if ((id == kTimbreSend1 || id == kTimbreSend2) && GetBoundMode() != kModeMulti)
        return 0;
    return GetModeTimbreParameter(timbre, id);
}

// The per-mode getters read the mode's record of the timbre (the Program-mode record whatever the
// timbre), the mute and solo bytes of the mode's view state and the stored performance offsets.
namespace {

// The TimbreRecord field each id reads, in id order; pan, insert switch, transpose and detune are
// read as signed bytes. Mute, solo and the offsets are read elsewhere (no field).
using T = TimbreRecord;
using FieldOfId = std::variant<std::monostate, y5::U8Field, y5::S8Field, y5::BitField>;
// clang-format off
const FieldOfId kTimbreFields[kTimbreParamCount] = {
    T::kLevel, y5::S8Field{T::kPan.offset}, T::kOutputAB, T::kOutputCD,
    {}, {}, // mute, solo
    y5::S8Field{T::kIfxSwitch.offset}, T::kKeyTop, T::kKeyBottom, T::kVelocityTop, T::kVelocityBottom,
    T::kMidiChannel, T::kReceiveProgramChange, T::kReceiveAfterTouch, T::kReceiveControlChange, T::kReceiveDamper,
    T::kTranspose, T::kDetune,
    {}, {}, {}, {}, {}, {}, {}, {}, // the performance offsets
    T::kSend1, T::kSend2};
// clang-format on

int64_t ReadTimbreField(const TimbreRecord& r, int32_t id) {
    return std::visit(
        [&](const auto& field) -> int64_t {
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::monostate>)
                return 0;
            else
                return r.Get(field);
        },
        kTimbreFields[id]);
}

int64_t StoredOffset(const TimbreStateRecord& state, int32_t id) {
    return state.Get(TimbreStateRecord::kOffsets.At(static_cast<size_t>(id - kTimbreOscBalance)));
}

// Combi and Multi: the displayed mute is off for a soloed timbre and on for the others while any
// timbre is soloed; otherwise the mute byte.
template <class View>
int64_t PerformanceTimbreParameter(const View& view, const TimbreRecord& record, const TimbreStateRecord& state,
                                   int32_t timbre, int32_t id) {
    const auto t = static_cast<size_t>(timbre);
    if (id == kTimbreMute) {
        if (view.Get(View::kSolo.At(t)) == 1)
            return 0;
        for (size_t k = 0; k < View::kTimbreCount; ++k)
            if (view.Get(View::kSolo.At(k)) == 1)
                return 1;
        return view.Get(View::kMute.At(t));
    }
    if (id == kTimbreSolo)
        return view.Get(View::kSolo.At(t));
    if (id >= kTimbreOscBalance && id <= kTimbreDryWetBalance)
        return StoredOffset(state, id);
    return ReadTimbreField(record, id);
}

bool IsTimbre(int32_t timbre) {
    return timbre >= 0 && timbre < CY5Host::kTimbreCount;
}

} // namespace

int64_t CY5Host::GetCombiTimbreParameter(int32_t timbre, int32_t id) {
    if (!IsTimbre(timbre) || id < 0 || id > kTimbreDryWetBalance)
        return 0;
    return PerformanceTimbreParameter(combiView_, combiEditBuffer_.Timbre(timbre), combiTimbreStates_[timbre], timbre,
                                      id);
}

int64_t CY5Host::GetMultiTrackParameter(int32_t timbre, int32_t id) {
    if (!IsTimbre(timbre) || id < 0 || id >= kTimbreParamCount)
        return 0;
    return PerformanceTimbreParameter(multiView_, multiEditBuffer_.Timbre(timbre), multiTimbreStates_[timbre], timbre,
                                      id);
}

int64_t CY5Host::GetProgramModeTimbreParameter(int32_t timbre, int32_t id) {
    using P = ModeViewState::Program;
    if (!IsTimbre(timbre) || id < 0 || id > kTimbreDryWetBalance)
        return 0;
    if (id == kTimbreMute)
        return programView_.Get(P::kMute);
    if (id == kTimbreSolo)
        return programView_.Get(P::kSolo);
    if (id >= kTimbreOscBalance)
        return StoredOffset(programTimbreState_, id);
    return ReadTimbreField(programModeBuffer_.Timbre(), id);
}

void CY5Host::CacheTrackParameterValues(int32_t) {}
