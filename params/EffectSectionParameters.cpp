// Effect section parameters by CommonParamId: the types, balances, pans, on switches and routing of
// the master section of the current combi or multi and of a timbre program's insert section, with
// the defaults a type change loads and the insert balances moved by the timbre's dry/wet offset.
#include <algorithm>

#include "engine/fx/Y5fx.h"
#include "params/EffectUnitParameters.h"
#include "plugin/Y5Host.h"
#include "records/CommonParamTable.h"

namespace {

using E = EffectBlock;

constexpr int32_t kMasterSection = y5::LivePerformance::kMasterSection;
constexpr int32_t kPanPositionMin = 1;
constexpr int32_t kPanPositionMax = 101;
constexpr uint8_t kPanSwitchBit = 0x80;

int32_t Clamp(int64_t value, int32_t min, int32_t max) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, min, max));
}

int32_t ClampToRow(int32_t id, int64_t value) {
    return ClampToDescriptor(CommonParameterDescriptorTable[id], value);
}

// The unit (0 FX1, 1 FX2) an id of a pair addresses: types, pans and on switches come in pairs of
// consecutive ids, the balances in pairs of pairs.
size_t UnitOf(int32_t id) {
    switch (id) {
    case kCommonFx2Type:
    case kCommonFx2Balance:
    case kCommonFx2Balance2:
    case kCommonPan2:
    case kCommonFx2On:
        return 1;
    default:
        return 0;
    }
}

bool IsSecondBalance(int32_t id) {
    return id == kCommonFx1Balance2 || id == kCommonFx2Balance2;
}

y5::U8Field BalanceField(int32_t id) {
    const size_t u = UnitOf(id);
    return IsSecondBalance(id) ? E::kBalance2.At(u) : E::kBalance.At(u);
}

int32_t BalanceParam(int32_t id) {
    return IsSecondBalance(id) ? kFxUnitSecondLevel : kFxUnitLevel;
}

// Single types (and, in an insert section, the compressor) play one balance: the second follows
// the first.
bool SecondBalanceFollows(int32_t type, bool insert) {
    return type <= kLastSingleEffectType || (insert && type == kCompressorEffectType);
}

int32_t DefaultBalance(int32_t type, int32_t which) {
    return std::min<int32_t>(FxBalanceDefaultTable[type][which], 100);
}

// The pan byte after a set: sub 0 moves the position and keeps the switch, any other sub sets the
// switch and keeps the position. told receives the clamped value.
uint8_t SetPanByte(uint8_t current, int32_t sub, int64_t value, int32_t& told) {
    if (sub == 0) {
        told = Clamp(value, kPanPositionMin, kPanPositionMax);
        return static_cast<uint8_t>(told | (current & kPanSwitchBit));
    }
    told = value > 0 ? 1 : 0;
    return static_cast<uint8_t>((current & ~kPanSwitchBit) | (told ? kPanSwitchBit : 0));
}

// A new type's eight parameters: the low byte of each row's default, so a 16-bit default arrives
// through its two rows.
void LoadTypeDefaults(EffectBlock& fx, size_t unit, int32_t type) {
    for (size_t i = 0; i < E::kParamCount; ++i)
        fx.Set(E::Param(unit, i), static_cast<uint8_t>(EffectParameterTable[type][i].def));
}

// The values the type's object starts with are its own; the record's defaults are sent after the
// type so that the unit plays what the record (and the panel) holds. While the unit switches types
// they wait in its saved values.
void PushUnitParameters(y5::LivePerformance::Writer& live, int32_t section, const EffectBlock& fx, size_t unit) {
    for (size_t i = 0; i < E::kParamCount; ++i)
        live.PushValue(section, static_cast<int32_t>(unit), kFxUnitOwnFirst + static_cast<int32_t>(i),
                       y5::EffectParameterForObject(fx, unit, i));
}

// What the getters of ids 0..10 read of a block.
int32_t ReadSectionField(const EffectBlock& fx, int32_t id, int32_t sub) {
    switch (id) {
    case kCommonFx1Type:
    case kCommonFx2Type:
        return fx.Get(E::kType.At(UnitOf(id)));
    case kCommonFx1Balance:
    case kCommonFx1Balance2:
    case kCommonFx2Balance:
    case kCommonFx2Balance2:
        return fx.Get(BalanceField(id));
    case kCommonPan1:
    case kCommonPan2:
        return sub == 0 ? fx.Get(E::PanPosition(UnitOf(id))) : fx.Get(E::PanSwitch(UnitOf(id)));
    case kCommonFxSerial:
        return fx.Get(E::kSerial);
    case kCommonFx1On:
    case kCommonFx2On:
        return fx.FxOn(UnitOf(id)) ? 1 : 0;
    default:
        return 0;
    }
}

} // namespace

CommonRecord* CY5Host::MasterFxRecord() {
    switch (GetEffectiveMode()) {
    case kModeCombi:
        return &combiEditBuffer_.Common();
    case kModeMulti:
        return &multiEditBuffer_.Common();
    default:
        return nullptr;
    }
}

int32_t CY5Host::InsertFxSlot(int32_t timbre) const {
    return boundMode_ == kModeProgram ? 0 : timbre;
}

// The master section.

void CY5Host::SetMasterFxParameter(int32_t id, int32_t sub, int64_t value, int32_t /*spare*/) {
    if (id < 0 || id >= kCommonParamCount)
        return;
    CommonRecord* record = MasterFxRecord();
    if (!record) {
        NotifyListeners(&CY5HostListener::OnMasterFxParameterChanged, id, sub, 0, 0);
        return;
    }
    EffectBlock& fx = record->Effects();
    const ParameterDescriptor& row = CommonParameterDescriptorTable[id];
    const size_t u = UnitOf(id);
    const auto unit = static_cast<int32_t>(u);
    int32_t told = 0;
    bool tell = true;
    {
        y5::LivePerformance::Writer live = live_.Write();
        switch (id) {
        case kCommonFx1Balance:
        case kCommonFx1Balance2:
        case kCommonFx2Balance:
        case kCommonFx2Balance2:
            told = Clamp(value, 0, 100);
            fx.Set(BalanceField(id), told);
            live.PushValue(kMasterSection, unit, BalanceParam(id), told);
            tell = GetMasterFxSelect() == unit;
            if (!IsSecondBalance(id) && SecondBalanceFollows(fx.Get(E::kType.At(u)), false)) {
                fx.Set(E::kBalance2.At(u), told);
                live.PushValue(kMasterSection, unit, kFxUnitSecondLevel, told);
            }
            break;
        case kCommonPan1:
        case kCommonPan2: {
            const uint8_t packed = SetPanByte(fx.Get(E::kPan.At(u)), sub, value, told);
            fx.Set(E::kPan.At(u), packed);
            live.PushValue(kMasterSection, kFxSectionUnit, kFxSectionPan1 + unit, packed);
            break;
        }
        case kCommonFxSerial:
            told = ClampToRow(id, value);
            fx.Set(E::kSerial, told);
            break;
        case kCommonFx1On:
        case kCommonFx2On:
            told = ClampToRow(id, value);
            fx.SetFxOn(u, told != 0);
            live.PushValue(kMasterSection, unit, kFxUnitOn, told);
            break;
        default: // the plain bytes: types, return outputs and levels
            told = ClampToRow(id, value);
            record->Set(y5::U8Field{static_cast<size_t>(row.byteOffset)}, told);
            if (id == kCommonFx1Type || id == kCommonFx2Type) {
                live.PushValue(kMasterSection, kFxSectionUnit, kFxSectionFx1Type + unit, told);
                LoadTypeDefaults(fx, u, told);
                PushUnitParameters(live, kMasterSection, fx, u);
                live.PushValue(kMasterSection, unit, kFxUnitOn, fx.FxOn(u) ? 1 : 0);
                // The object starts with the same default balances as the record; only a second
                // balance that follows the first is sent.
                const int32_t first = DefaultBalance(told, 0);
                fx.Set(E::kBalance.At(u), first);
                if (SecondBalanceFollows(told, false)) {
                    fx.Set(E::kBalance2.At(u), first);
                    live.PushValue(kMasterSection, unit, kFxUnitSecondLevel, first);
                } else {
                    fx.Set(E::kBalance2.At(u), DefaultBalance(told, 1));
                }
            }
            break;
        }
        live.PutCommon(*record);
    }
    // The routing is pushed with everything that depends on it, from the engine's copy.
    if (id == kCommonFxSerial)
        ApplyMasterEffects();
    if (tell)
        NotifyListeners(&CY5HostListener::OnMasterFxParameterChanged, id, sub, told, 0);
}

int32_t CY5Host::GetMasterFxParameter(int32_t id, int32_t sub) {
    const CommonRecord* record = MasterFxRecord();
    if (!record || id < 0 || id >= kCommonParamCount)
        return 0;
    if (id >= kInsertFxParamCount)
        return record->Get(y5::U8Field{static_cast<size_t>(CommonParameterDescriptorTable[id].byteOffset)});
    return ReadSectionField(record->Effects(), id, sub);
}

// A timbre's insert section.

bool CY5Host::SetInsertFxBalance(y5::LivePerformance::Writer& live, int32_t timbre, EffectBlock& fx, int32_t id,
                                 int64_t value, bool quiet, FxNotice& notice) {
    const size_t u = UnitOf(id);
    const auto unit = static_cast<int32_t>(u);
    const int32_t section = InsertFxSlot(timbre) + 1;
    const int32_t offset = static_cast<int32_t>(GetModeTimbreParameter(timbre, kTimbreDryWetBalance));
    const int32_t base = Clamp(value, 0, 100);
    const int32_t effective = std::clamp(base + offset, 0, 100);
    SetInsertFxBalanceBase(id - kCommonFx1Balance, base, timbre);
    fx.Set(BalanceField(id), effective);
    // Also when quiet: a type change loads the type's own balance into the object, which differs
    // from the stored one while the timbre has a dry/wet offset.
    live.PushValue(section, unit, BalanceParam(id), effective);
    notice = {id, 0, base, effective};
    const bool easy = GetPage() == kPageEasy;
    const bool tell = quiet ? easy : easy || GetInsertFxSelect(timbre) == unit;
    if (!IsSecondBalance(id) && SecondBalanceFollows(fx.Get(E::kType.At(u)), true)) {
        SetInsertFxBalanceBase(id - kCommonFx1Balance + 1, base, timbre);
        fx.Set(E::kBalance2.At(u), effective);
        live.PushValue(section, unit, kFxUnitSecondLevel, effective);
    }
    return tell;
}

void CY5Host::SetInsertFxParameter(int32_t timbre, int32_t id, int32_t sub, int64_t value) {
    if (id < 0 || id >= kInsertFxParamCount)
        return;
    EffectBlock* block = GetTimbreInsertEffects(timbre);
    if (!block)
        return;
    EffectBlock& fx = *block;
    const int32_t slot = InsertFxSlot(timbre);
    const int32_t section = slot + 1;
    const size_t u = UnitOf(id);
    const auto unit = static_cast<int32_t>(u);
    FxNotice notices[2];
    size_t count = 0;
    {
        y5::LivePerformance::Writer live = live_.Write();
        switch (id) {
        case kCommonFx1Type:
        case kCommonFx2Type: {
            const int32_t type = ClampToRow(id, value);
            fx.Set(E::kType.At(u), type);
            live.PushValue(section, kFxSectionUnit, kFxSectionFx1Type + unit, type);
            LoadTypeDefaults(fx, u, type);
            PushUnitParameters(live, section, fx, u);
            live.PushValue(section, unit, kFxUnitOn, fx.FxOn(u) ? 1 : 0);
            const int32_t firstId = u == 0 ? kCommonFx1Balance : kCommonFx2Balance;
            if (SetInsertFxBalance(live, timbre, fx, firstId, DefaultBalance(type, 0), true, notices[count]))
                ++count;
            if (type > kLastSingleEffectType) {
                const int32_t second = DefaultBalance(type, 1);
                const int32_t offset = static_cast<int32_t>(GetModeTimbreParameter(timbre, kTimbreDryWetBalance));
                const int32_t effective = std::clamp(second + offset, 0, 100);
                SetInsertFxBalanceBase(firstId - kCommonFx1Balance + 1, second, timbre);
                fx.Set(E::kBalance2.At(u), effective);
                live.PushValue(section, unit, kFxUnitSecondLevel, effective);
            }
            // Told last, so that a listener reading the unit back finds the new type's values.
            notices[count++] = {id, sub, type, type};
            break;
        }
        case kCommonFx1Balance:
        case kCommonFx1Balance2:
        case kCommonFx2Balance:
        case kCommonFx2Balance2:
            if (SetInsertFxBalance(live, timbre, fx, id, value, false, notices[count])) {
                notices[count].sub = sub;
                ++count;
            }
            break;
        case kCommonPan1:
        case kCommonPan2: {
            int32_t told = 0;
            const uint8_t packed = SetPanByte(fx.Get(E::kPan.At(u)), sub, value, told);
            fx.Set(E::kPan.At(u), packed);
            live.PushValue(section, kFxSectionUnit, kFxSectionPan1 + unit, packed);
            notices[count++] = {id, sub, told, told};
            break;
        }
        case kCommonFxSerial: {
            const int32_t bit = ClampToRow(id, value);
            fx.Set(E::kSerial, bit);
            notices[count++] = {id, sub, bit, bit << 4};
            break;
        }
        default: { // the on switches
            const int32_t on = ClampToRow(id, value);
            fx.SetFxOn(u, on != 0);
            live.PushValue(section, unit, kFxUnitOn, on);
            notices[count++] = {id, sub, on, on};
            break;
        }
        }
        live.Program(slot).Put(ProgramRecord::kInsertEffects, fx);
    }
    // The routing of an insert section depends on the program; it is pushed with the whole block.
    if (id == kCommonFxSerial)
        ApplyTimbreEffects(slot);
    for (size_t i = 0; i < count; ++i)
        NotifyListeners(&CY5HostListener::OnInsertFxParameterChanged, timbre, notices[i].id, notices[i].sub,
                        notices[i].value, notices[i].stored, 0);
}

int32_t CY5Host::GetInsertFxParameter(int32_t timbre, int32_t id, int32_t sub) {
    const EffectBlock* fx = id >= 0 && id < kInsertFxParamCount ? GetTimbreInsertEffects(timbre) : nullptr;
    if (!fx)
        return 0;
    if (id >= kCommonFx1Balance && id <= kCommonFx2Balance2 && sub == 0) {
        const TimbreBaseValueRecord* base = GetTimbreBaseValues(timbre);
        const y5::U8Field field{TimbreBaseValueRecord::kFx1Balance.offset +
                                static_cast<size_t>(id - kCommonFx1Balance)};
        return base ? base->Get(field) : 0;
    }
    return ReadSectionField(*fx, id, sub);
}
