// The panels' reset gesture and typed values for the timbre, effect-section and effect parameters:
// each adapter takes the default from its family's descriptor table, or reads the typed number,
// and sets it through the family's own setter. (The program parameters' are with their setter.)
#include <algorithm>
#include <array>

#include "engine/ValueConversion.h"
#include "params/TextValue.h"
#include "plugin/HostAutomationTable.h"
#include "plugin/Y5Host.h"
#include "records/CommonParamTable.h"
#include "records/EffectParameterTable.h"
#include "records/TimbreParamTable.h"

namespace {

// An offset's host automation index is 1 + 15 t + its kind; the offsets' kinds run from 5.
constexpr int32_t kOffsetKindBase = 5;
constexpr int32_t kPanSwitchBit = 0x80;

using y5::IsTimbre;

bool IsReceiveFilter(int32_t id) {
    return id >= kTimbreFilterProgramChange && id <= kTimbreFilterDamper;
}

int32_t ClampedType(int32_t type) {
    return std::clamp(type, 0, kEffectTableTypeCount - 1);
}

// The value a reset of an effect parameter sets. A 16-bit parameter's row holds only its low
// byte's default; the second delay times (index 4) of the delay types are whole words.
int32_t EffectParameterDefault(int32_t type, int32_t index) {
    type = ClampedType(type);
    if (index == 4 && (type == 10 || type == 29))
        return 260;
    if (index == 4 && type == 11)
        return 360;
    return EffectParameterTable[type][index].def;
}

// The reset of a section parameter, for the master and the insert sections alike: the balances
// take the default of the unit's present type, a pan's position and switch reset apart, any
// other id its row's default.
template <class GetType, class Set>
void ResetSectionParameter(const ParameterDescriptor* table, int32_t count, int32_t id, int32_t sub, GetType type,
                           Set set) {
    if (id < 0 || id >= count)
        return;
    switch (id) {
    case kCommonFx1Balance:
    case kCommonFx1Balance2:
    case kCommonFx2Balance:
    case kCommonFx2Balance2: {
        const int32_t unit = id < kCommonFx2Balance ? 0 : 1;
        const int32_t which = (id - kCommonFx1Balance) % 2;
        set(id, sub, std::min<int32_t>(FxBalanceDefaultTable[ClampedType(type(unit))][which], 100));
        break;
    }
    case kCommonPan1:
    case kCommonPan2:
        if (sub == 1)
            set(id, 1, (table[id].defaultValue & kPanSwitchBit) != 0 ? 1 : 0);
        else if (sub == 0)
            set(id, 0, table[id].defaultValue & 0x7F);
        break;
    default:
        set(id, 0, table[id].defaultValue);
        break;
    }
}

// The gestures a reset opens for the plug-in host, ended when the reset is done. A track already
// under one (an editor's drag) keeps it.
class ResetGestures {
public:
    explicit ResetGestures(CQRVHost& host) : host_(host) {}
    ~ResetGestures() {
        for (size_t i = 0; i < count_; ++i)
            host_.EndEdit(indexes_[i]);
    }
    ResetGestures(const ResetGestures&) = delete;
    ResetGestures& operator=(const ResetGestures&) = delete;

    void Begin(int32_t index) {
        if (host_.IsEditOpen(index) || count_ == indexes_.size())
            return;
        host_.BeginEdit(index);
        indexes_[count_++] = index;
    }

private:
    CQRVHost& host_;
    std::array<int32_t, CY5Host::kTimbreCount> indexes_{};
    size_t count_ = 0;
};

} // namespace

void CY5Host::ResetTimbreParameter(int32_t timbre, int32_t id) {
    if (!IsTimbre(timbre) || id < 0 || id >= kTimbreParamCount)
        return;
    ResetGestures gestures(*this);
    if (id >= kTimbreOscBalance && id <= kTimbreDryWetBalance) {
        const float centre = IndexToNormalized(0, 101, -50);
        const int32_t kind = kOffsetKindBase + id - kTimbreOscBalance;
        const bool linked = GetTimbreLink(timbre) == 1;
        auto moves = [&](int32_t k) { return k == timbre || (linked && GetTimbreLink(k) == 1); };
        auto offsetIndex = [&](int32_t k) { return 1 + kHostParamKindCount * k + kind; };
        // Each track the reset moves is one gesture for the plug-in host, as a drag of the offset
        // is: begun before its first value, ended after the setter below has sent its last.
        if (globals_.Get(GlobalRecord::kAutomation) == 1)
            for (int32_t k = 0; k < kTimbreCount; ++k)
                if (moves(k))
                    gestures.Begin(offsetIndex(k));
        // The host hears the centre of every linked timbre's offset first, then the timbre's own.
        for (int32_t k = 0; k < kTimbreCount; ++k)
            if (k != timbre && moves(k))
                SendAutomation(offsetIndex(k), centre);
        SendAutomation(offsetIndex(timbre), centre);
        lastOffsetId_ = id;
        CacheTrackParameterValues(timbre);
    }

    const int32_t def = TimbreParameterDescriptorTable[id].defaultValue;
    // A receive filter's setter flips the bit whatever it is given: it is flipped only when it
    // differs from its default.
    if (IsReceiveFilter(id)) {
        if (GetTimbreParameter(timbre, id) != def)
            SetTimbreParameter(timbre, id, def, def, 0);
        return;
    }
    int64_t first = def;
    int64_t second = def;
    if (GetEffectiveMode() == kModeMulti) {
        // A track's own output pair and channel are its defaults in Multi mode.
        first = 0;
        if (id == kTimbreOutputAB || id == kTimbreOutputCD) {
            first = timbre + 1;
            second = 0;
        } else if (id == kTimbreMidiChannel) {
            first = second = timbre;
        }
    }
    SetTimbreParameter(timbre, id, first, second, 0);
}

void CY5Host::ResetMasterFxParameter(int32_t id, int32_t sub) {
    ResetSectionParameter(
        CommonParameterDescriptorTable, kCommonParamCount, id, sub,
        [this](int32_t unit) { return GetMasterFxParameter(kCommonFx1Type + unit, 0); },
        [this](int32_t i, int32_t s, int64_t value) { SetMasterFxParameter(i, s, value); });
}

void CY5Host::ResetInsertFxParameter(int32_t timbre, int32_t id, int32_t sub) {
    ResetSectionParameter(
        InsertFxParameterDescriptorTable.data(), kInsertFxParamCount, id, sub,
        [this, timbre](int32_t unit) { return GetInsertFxParameter(timbre, kCommonFx1Type + unit, 0); },
        [this, timbre](int32_t i, int32_t s, int64_t value) { SetInsertFxParameter(timbre, i, s, value); });
}

void CY5Host::ResetMasterEffectParameter(int32_t unit, int32_t index) {
    const uint32_t mode = GetEffectiveMode();
    if ((mode != kModeCombi && mode != kModeMulti) || unit < 0 || unit > 1 || index < 0 ||
        index >= kEffectTableParamCount)
        return;
    const CommonRecord& common = mode == kModeCombi ? combiEditBuffer_.Common() : multiEditBuffer_.Common();
    const int32_t type = common.Effects().Get(EffectBlock::kType.At(static_cast<size_t>(unit)));
    SetMasterEffectParameter(unit, index, 0, EffectParameterDefault(type, index));
}

void CY5Host::ResetInsertEffectParameter(int32_t timbre, int32_t unit, int32_t index) {
    const EffectBlock* block = GetTimbreInsertEffects(timbre);
    if (!block || unit < 0 || unit > 1 || index < 0 || index >= kEffectTableParamCount)
        return;
    const int32_t type = block->Get(EffectBlock::kType.At(static_cast<size_t>(unit)));
    SetInsertEffectParameter(timbre, unit, index, 0, EffectParameterDefault(type, index));
}

void CY5Host::SetMasterFxParameterFromText(int32_t id, int32_t sub, const char* text, int32_t) {
    if (text)
        SetMasterFxParameter(id, sub, y5::ReadDecimalText(text));
}

void CY5Host::SetMasterEffectParameterFromText(int32_t unit, int32_t index, int32_t sub, const char* text, int32_t) {
    if (text)
        SetMasterEffectParameter(unit, index, sub, y5::ReadDecimalText(text));
}

void CY5Host::SetInsertEffectParameterFromText(int32_t timbre, int32_t unit, int32_t index, int32_t sub,
                                               const char* text, int32_t) {
    if (text)
        SetInsertEffectParameter(timbre, unit, index, sub, y5::ReadDecimalText(text));
}
