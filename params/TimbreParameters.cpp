// Timbre and track parameters by id: the front setter that works in every mode (automation routing,
// the key and velocity window rule, the Program-mode timbre written in place), the per-mode setters
// with their audition gating and copies into the engine, their entry tables generated from the id
// table, and the per-mode getters.
#include <algorithm>

#include "engine/ValueConversion.h"
#include "params/TextValue.h"
#include "plugin/Y5Host.h"
#include "records/TimbreParamTable.h"

namespace {

enum class TimbreValueArg : uint8_t { kFirst, kSecond };

// The TimbreRecord field of an id (width 0 for the ids that have none), the argument that carries
// its value and the entry's own clamp.
struct TimbreEntryRow {
    y5::FieldRef field;
    TimbreValueArg value;
    int32_t min, max;
};

#define Y5_NO_TIMBRE_FIELD (y5::NoField{})
constexpr TimbreEntryRow kEntryRows[kTimbreParamCount] = {
#define Y5_TIMBRE_ENTRY_ROW(name, type, min, max, def, entry, field, value, entryMin, entryMax)                        \
    {y5::Ref(field), TimbreValueArg::k##value, entryMin, entryMax},
    Y5_TIMBRE_PARAMS(Y5_TIMBRE_ENTRY_ROW)
#undef Y5_TIMBRE_ENTRY_ROW
};
#undef Y5_NO_TIMBRE_FIELD

int32_t EntryValue(int32_t id, int64_t first, int64_t second) {
    const TimbreEntryRow& row = kEntryRows[id];
    const int64_t v = row.value == TimbreValueArg::kFirst ? first : second;
    return static_cast<int32_t>(std::clamp<int64_t>(v, row.min, row.max));
}

// The host automation kind (0..14) of each id, or -1: the inverse of the kinds' id column.
constexpr auto kAutomationKinds = [] {
    std::array<int32_t, kTimbreParamCount> kinds{};
    kinds.fill(-1);
    for (int32_t k = 0; k < kHostParamKindCount; ++k)
        kinds[static_cast<size_t>(kHostParamKinds[k].timbreParamId)] = k;
    return kinds;
}();

using y5::IsTimbre;

bool IsTimbreId(int32_t id) {
    return id >= 0 && id < kTimbreParamCount;
}

bool IsMuteSoloOrIfx(int32_t id) {
    return id == kTimbreMute || id == kTimbreSolo || id == kTimbreIfxSwitch;
}

// Values told to the listeners are 32-bit; values passed through unclamped are cut to that range.
int32_t Told(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

// The entry tables. Combi and Multi differ only in the sends (told by Multi alone) and in which
// mode's mute and solo state they change; the Program table never reaches mute, solo or the sends.
#define Y5_COMBI_ENTRY_Told Told
#define Y5_COMBI_ENTRY_Quiet Quiet
#define Y5_COMBI_ENTRY_Channel Channel
#define Y5_COMBI_ENTRY_Filter Filter
#define Y5_COMBI_ENTRY_Mute MuteCombi
#define Y5_COMBI_ENTRY_Solo SoloCombi
#define Y5_COMBI_ENTRY_Offset Offset
#define Y5_COMBI_ENTRY_Send Quiet
#define Y5_MULTI_ENTRY_Told Told
#define Y5_MULTI_ENTRY_Quiet Quiet
#define Y5_MULTI_ENTRY_Channel Channel
#define Y5_MULTI_ENTRY_Filter Filter
#define Y5_MULTI_ENTRY_Mute MuteMulti
#define Y5_MULTI_ENTRY_Solo SoloMulti
#define Y5_MULTI_ENTRY_Offset Offset
#define Y5_MULTI_ENTRY_Send Told
#define Y5_PROGRAM_ENTRY_Told Told
#define Y5_PROGRAM_ENTRY_Quiet Quiet
#define Y5_PROGRAM_ENTRY_Channel Channel
#define Y5_PROGRAM_ENTRY_Filter Filter
#define Y5_PROGRAM_ENTRY_Mute None
#define Y5_PROGRAM_ENTRY_Solo None
#define Y5_PROGRAM_ENTRY_Offset Offset
#define Y5_PROGRAM_ENTRY_Send None
#define Y5_TIMBRE_ENTRY_NAME(kind) Y5_TIMBRE_ENTRY_NAME2(kind)
#define Y5_TIMBRE_ENTRY_NAME2(kind) &CY5Host::TimbreEntry##kind
#define Y5_COMBI_TIMBRE_ENTRY(name, type, min, max, def, entry, ...) Y5_TIMBRE_ENTRY_NAME(Y5_COMBI_ENTRY_##entry),
#define Y5_MULTI_TIMBRE_ENTRY(name, type, min, max, def, entry, ...) Y5_TIMBRE_ENTRY_NAME(Y5_MULTI_ENTRY_##entry),
#define Y5_PROGRAM_TIMBRE_ENTRY(name, type, min, max, def, entry, ...) Y5_TIMBRE_ENTRY_NAME(Y5_PROGRAM_ENTRY_##entry),

const CY5Host::TimbreParamEntry CY5Host::kCombiTimbreEntries[kTimbreParamCount] = {
    Y5_TIMBRE_PARAMS(Y5_COMBI_TIMBRE_ENTRY)};
const CY5Host::TimbreParamEntry CY5Host::kMultiTrackEntries[kTimbreParamCount] = {
    Y5_TIMBRE_PARAMS(Y5_MULTI_TIMBRE_ENTRY)};
const CY5Host::TimbreParamEntry CY5Host::kProgramTimbreEntries[kTimbreParamCount] = {
    Y5_TIMBRE_PARAMS(Y5_PROGRAM_TIMBRE_ENTRY)};

// The front setter.

void CY5Host::SetTimbreParameter(int32_t timbre, int32_t id, int64_t first, int64_t second, int64_t extra) {
    const uint32_t mode = GetEffectiveMode();
    const bool performance = (mode == kModeCombi || mode == kModeMulti) && IsTimbre(timbre);
    if (IsTimbreId(id) && TimbreParameterDescriptorTable[id].type != kDescriptorBitField)
        second = ClampToDescriptor(TimbreParameterDescriptorTable[id], second);

    switch (IsTimbreId(id) ? id : -1) {
    case kTimbreLevel:
    case kTimbrePan:
    case kTimbreMute:
    case kTimbreSolo:
    case kTimbreIfxSwitch:
        SendTimbreAutomation(timbre, id, second);
        break;
    case kTimbreSend1:
    case kTimbreSend2:
        if (mode == kModeMulti)
            SendTimbreAutomation(timbre, id, second);
        break;
    case kTimbreOutputAB:
    case kTimbreOutputCD: {
        const int32_t v = EntryValue(id, first, second);
        if (mode == kModeProgram)
            WriteProgramModeTimbre(timbre, [&](TimbreRecord& r) { y5::WriteField(r.bytes, kEntryRows[id].field, v); });
        else if (performance)
            SetModeTimbreParameter(timbre, id, first, v, extra);
        NotifyTimbreParameter(id, timbre, v);
        break;
    }
    case kTimbreKeyTop:
    case kTimbreKeyBottom:
    case kTimbreVelocityTop:
    case kTimbreVelocityBottom:
        SetTimbreWindowEnd(mode, timbre, id, second, extra);
        break;
    case kTimbreMidiChannel:
        if (mode == kModeProgram)
            WriteProgramModeTimbre(timbre, [&](TimbreRecord& r) { r.SetMidiChannel(EntryValue(id, first, first)); });
        else if (performance)
            SetModeTimbreParameter(timbre, id, first, first, extra);
        NotifyTimbreParameter(id, timbre, Told(first));
        break;
    case kTimbreFilterProgramChange:
    case kTimbreFilterAfterTouch:
    case kTimbreFilterControlChange:
    case kTimbreFilterDamper:
        if (IsTimbre(timbre))
            SetModeTimbreParameter(timbre, id, first, second, extra);
        break;
    case kTimbreTranspose:
    case kTimbreDetune:
        if (mode == kModeProgram)
            WriteProgramModeTimbre(
                timbre, [&](TimbreRecord& r) { y5::WriteField(r.bytes, kEntryRows[id].field, Told(second)); });
        else if (performance)
            SetModeTimbreParameter(timbre, id, first, second, extra);
        NotifyTimbreParameter(id, timbre, Told(second));
        break;
    default:
        if (IsPerformanceOffset(id))
            SetLinkedOffset(timbre, id, second);
        break;
    }
    lastEditedTimbre_ = timbre;
}

void CY5Host::SetTimbreParameterFromText(int32_t timbre, int32_t id, int64_t first, const char* text, int64_t extra) {
    if (!text)
        return;
    SetTimbreParameter(timbre, id, first, y5::ReadDecimalText(text), extra);
}

// A timbre outside 0..7 has no host parameter: nothing is sent rather than an index the plug-in
// host does not know.
void CY5Host::SendTimbreAutomation(int32_t timbre, int32_t id, int64_t value) {
    const int32_t kind = kAutomationKinds[static_cast<size_t>(id)];
    if (!IsTimbre(timbre) || kind < 0)
        return;
    const HostParamKindInfo& info = kHostParamKinds[kind];
    SendAutomation(1 + kHostParamKindCount * timbre + kind, IndexToNormalized(Told(value), info.steps, info.offset));
}

// Moving one end of a key or velocity window past the other takes the other end along, so the
// window never inverts; the end pushed is stored and told first.
void CY5Host::SetTimbreWindowEnd(uint32_t mode, int32_t timbre, int32_t id, int64_t value, int64_t extra) {
    const bool isTop = id == kTimbreKeyTop || id == kTimbreVelocityTop;
    const int32_t otherId = isTop ? id + 1 : id - 1;
    const int32_t v = Told(value);
    auto store = [&](int32_t end, int64_t endExtra) {
        if (mode == kModeProgram)
            WriteProgramModeTimbre(timbre, [&](TimbreRecord& r) { y5::WriteField(r.bytes, kEntryRows[end].field, v); });
        else if ((mode == kModeCombi || mode == kModeMulti) && IsTimbre(timbre))
            SetModeTimbreParameter(timbre, end, 0, v, endExtra);
        NotifyTimbreParameter(end, timbre, v);
    };
    const int64_t other = GetTimbreParameter(timbre, otherId);
    if (IsTimbre(timbre) && (isTop ? v < other : v > other))
        store(otherId, 0);
    store(id, extra);
}

template <class Write> void CY5Host::WriteProgramModeTimbre(int32_t timbre, Write write) {
    if (timbre != 0 || IsItemAuditionRunning())
        return;
    TimbreRecord& record = programModeBuffer_.Timbre();
    write(record);
    CopyTimbreToEngine(0, record, false);
}

// The engine reads its copy under the host lock for a whole block: a timbre is replaced, and its
// combi routing derived again, within one hold of the lock.
void CY5Host::CopyTimbreToEngine(int32_t timbre, const TimbreRecord& record, bool refreshRouting) {
    y5::LivePerformance::Writer live = live_.Write();
    live.PutTimbre(timbre, record);
    if (refreshRouting)
        RefreshTimbreRouting(timbre);
}

int64_t CY5Host::GetTimbreParameter(int32_t timbre, int32_t id) {
    if (!IsTimbre(timbre) || !IsTimbreId(id))
        return 0;
    if ((id == kTimbreSend1 || id == kTimbreSend2) && GetBoundMode() != kModeMulti)
        return 0;
    return GetModeTimbreParameter(timbre, id);
}

// The per-mode setters.

// Through a local copy: calling straight through an element of the table trips the bounds check
// of the sanitizer build, which takes the member pointer's bits for an index.
void CY5Host::CallTimbreEntry(const TimbreParamEntry* table, TimbreRecord& record, int32_t timbre, int32_t id,
                              int64_t first, int64_t second, int64_t extra) {
    const TimbreParamEntry entry = table[id];
    (this->*entry)(record, timbre, id, first, second, extra);
}

// Whether the item audition that runs keeps the other timbres out of the engine (its solo option).
bool CY5Host::RunningAuditionSolo() const {
    return (auditionFlags_.program && programAuditionSolo_) || (auditionFlags_.drumKit && drumKitAuditionSolo_) ||
           (auditionFlags_.multisound && multisoundAuditionSolo_) ||
           (auditionFlags_.drumSound && drumSoundAuditionSolo_);
}

// While the browser plays a sound the engine's copy belongs to the audition: only mute, solo and
// the insert switch reach the auditioned timbre, and the others change the edit buffer but reach
// the engine only while the audition lets them be heard.
void CY5Host::SetCombiTimbreParameter(int32_t timbre, int32_t id, int64_t first, int64_t second, int64_t extra) {
    SetPerformanceTimbre(kModeCombi, timbre, id, first, second, extra);
}

void CY5Host::SetMultiTrackParameter(int32_t timbre, int32_t id, int64_t first, int64_t second, int64_t extra) {
    SetPerformanceTimbre(kModeMulti, timbre, id, first, second, extra);
}

// A combi is auditioned in Combi mode only; only a combi timbre's routing is derived again.
void CY5Host::SetPerformanceTimbre(uint32_t mode, int32_t timbre, int32_t id, int64_t first, int64_t second,
                                   int64_t extra) {
    if (!IsTimbre(timbre) || !IsTimbreId(id))
        return;
    const bool combi = mode == kModeCombi;
    const TimbreParamEntry* entries = combi ? kCombiTimbreEntries : kMultiTrackEntries;
    const auto t = static_cast<size_t>(timbre);
    TimbreRecord& record = combi ? combiEditBuffer_.Timbre(t) : multiEditBuffer_.Timbre(t);
    const bool audition = IsItemAuditionRunning();
    if ((combi && auditionFlags_.combi) || (audition && timbre == GetCurrentTimbre())) {
        if (IsMuteSoloOrIfx(id))
            CallTimbreEntry(entries, record, timbre, id, first, second, extra);
        return;
    }
    CallTimbreEntry(entries, record, timbre, id, first, second, extra);
    if (!audition || !RunningAuditionSolo())
        CopyTimbreToEngine(timbre, record, combi);
}

// Program mode has one timbre and no mute, solo or sends.
void CY5Host::SetProgramModeTimbreParameter(int32_t timbre, int32_t id, int64_t first, int64_t second, int64_t extra) {
    if (timbre != 0 || !IsTimbreId(id) || id == kTimbreMute || id == kTimbreSolo || id == kTimbreSend1 ||
        id == kTimbreSend2)
        return;
    TimbreRecord& record = programModeBuffer_.Timbre();
    if (!IsItemAuditionRunning()) {
        CallTimbreEntry(kProgramTimbreEntries, record, timbre, id, first, second, extra);
        CopyTimbreToEngine(0, record, false);
    } else if (id == kTimbreIfxSwitch) {
        TimbreEntryTold(record, timbre, id, first, second, extra);
    }
}

// Table entries.

void CY5Host::TimbreEntryTold(TimbreRecord& record, int32_t timbre, int32_t id, int64_t first, int64_t second,
                              int64_t) {
    const int32_t v = EntryValue(id, first, second);
    y5::WriteField(record.bytes, kEntryRows[id].field, v);
    NotifyTimbreParameter(id, timbre, v);
}

void CY5Host::TimbreEntryQuiet(TimbreRecord& record, int32_t, int32_t id, int64_t first, int64_t second, int64_t) {
    y5::WriteField(record.bytes, kEntryRows[id].field, EntryValue(id, first, second));
}

void CY5Host::TimbreEntryChannel(TimbreRecord& record, int32_t, int32_t id, int64_t first, int64_t second, int64_t) {
    record.SetMidiChannel(static_cast<uint8_t>(EntryValue(id, first, second)));
}

// A receive filter flips whatever value comes with it.
void CY5Host::TimbreEntryFilter(TimbreRecord& record, int32_t timbre, int32_t id, int64_t, int64_t, int64_t) {
    const y5::FieldRef& f = kEntryRows[id].field;
    const uint8_t bit = record.ToggleReceiveFilter(y5::BitField{f.offset, f.shift, f.width});
    NotifyTimbreParameter(id, timbre, bit);
}

void CY5Host::TimbreEntryMuteCombi(TimbreRecord&, int32_t timbre, int32_t, int64_t, int64_t second, int64_t) {
    ApplyTimbreMute(kModeCombi, timbre, second);
}

void CY5Host::TimbreEntryMuteMulti(TimbreRecord&, int32_t timbre, int32_t, int64_t, int64_t second, int64_t) {
    ApplyTimbreMute(kModeMulti, timbre, second);
}

void CY5Host::TimbreEntrySoloCombi(TimbreRecord&, int32_t timbre, int32_t, int64_t, int64_t second, int64_t) {
    ApplyTimbreSolo(kModeCombi, timbre, second);
}

void CY5Host::TimbreEntrySoloMulti(TimbreRecord&, int32_t timbre, int32_t, int64_t, int64_t second, int64_t) {
    ApplyTimbreSolo(kModeMulti, timbre, second);
}

void CY5Host::TimbreEntryNone(TimbreRecord&, int32_t, int32_t, int64_t, int64_t, int64_t) {}

// The per-mode getters: the mode's record of the timbre (the Program-mode record whatever the
// timbre), the mute and solo state of the mode's view and the stored performance offsets.

namespace {

int64_t StoredOffset(const TimbreStateRecord& state, int32_t id) {
    return state.Get(TimbreStateRecord::kOffsets.At(static_cast<size_t>(id - kTimbreOscBalance)));
}

// The pan and the insert switch read as signed bytes, like the tuning.
int64_t ReadTimbreParameter(const TimbreRecord& record, int32_t id) {
    y5::FieldRef f = kEntryRows[id].field;
    if (id == kTimbrePan || id == kTimbreIfxSwitch)
        f.isSigned = true;
    return y5::ReadField(record.bytes, f);
}

} // namespace

// Combi answers ids 0..25 (no sends), Multi 0..27.
int64_t CY5Host::GetCombiTimbreParameter(int32_t timbre, int32_t id) {
    if (!IsTimbre(timbre) || id < 0 || id > kTimbreDryWetBalance)
        return 0;
    const auto t = static_cast<size_t>(timbre);
    return ReadPerformanceTimbre(kModeCombi, combiEditBuffer_.Timbre(t), combiTimbreStates_[t], timbre, id);
}

int64_t CY5Host::GetMultiTrackParameter(int32_t timbre, int32_t id) {
    if (!IsTimbre(timbre) || !IsTimbreId(id))
        return 0;
    const auto t = static_cast<size_t>(timbre);
    return ReadPerformanceTimbre(kModeMulti, multiEditBuffer_.Timbre(t), multiTimbreStates_[t], timbre, id);
}

int64_t CY5Host::ReadPerformanceTimbre(uint32_t mode, const TimbreRecord& record, const TimbreStateRecord& state,
                                       int32_t timbre, int32_t id) {
    if (id == kTimbreMute)
        return MuteDisplay(mode, timbre);
    if (id == kTimbreSolo)
        return MuteSoloOf(mode).solo[timbre];
    if (IsPerformanceOffset(id))
        return StoredOffset(state, id);
    return ReadTimbreParameter(record, id);
}

int64_t CY5Host::GetProgramModeTimbreParameter(int32_t timbre, int32_t id) {
    using P = ModeViewState::Program;
    if (!IsTimbre(timbre) || id < 0 || id > kTimbreDryWetBalance)
        return 0;
    if (id == kTimbreMute)
        return programView_.Get(P::kMute);
    if (id == kTimbreSolo)
        return programView_.Get(P::kSolo);
    if (IsPerformanceOffset(id))
        return StoredOffset(programTimbreState_, id);
    return ReadTimbreParameter(programModeBuffer_.Timbre(), id);
}
