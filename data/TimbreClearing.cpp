// Clearing and initialising the timbres of the current mode. A cleared timbre is switched off and
// carries the Init program, named "------------" in the edit buffer; an initialised one is
// switched on with the Init program and the first drum kit of bank 0, and keeps its MIDI channel
// and output pairs. A combi load clears its timbres that are off the same way.
#include "engine/fx/Y5fx.h"
#include "plugin/Y5EditorRequests.h"
#include "plugin/Y5Host.h"
#include "records/InitTemplates.h"

namespace {

using T = TimbreRecord;
using E = EffectBlock;

constexpr int32_t kMasterUnit = 0;
// The two category masks and the bytes between and after them that a clear empties.
constexpr y5::ByteRange kCombiCategoryBytes{CombiRecord::kInstrumentCategoryMask.offset, 8};

using y5::IsTimbre;

bool HasEditBuffer(uint32_t mode) {
    return mode == kModeCombi || mode == kModeMulti || mode == kModeProgram;
}

// Names of 12 characters (a shorter one is written as given, with the zero byte after it).
void WriteName(uint8_t* field, const char* name, size_t length) {
    for (size_t i = 0; i < length; ++i)
        field[i] = static_cast<uint8_t>(name[i]);
    field[length] = 0;
}

} // namespace

// Steps shared by ClearTimbre and ClearAllTimbres; the engine's copy gets the Init program under
// its own name, the edit buffer shows the timbre as cleared.
void CY5Host::ClearTimbreCore(int32_t timbre) {
    const uint32_t mode = GetEffectiveMode();
    ProgramRecord* program = EditProgram(timbre);
    TimbreRecord* record = EditTimbre(timbre);
    if (!program || !record)
        return;
    *program = InitProgramTemplate;
    *record = mode == kModeCombi ? InitCombiTimbreTemplate : InitMultiTimbreTemplate;
    record->Set(T::kIfxSwitch, 0);
    *EditTimbreState(timbre) = TimbreStateRecord{};
    *EditBaseValues(timbre) = InitTimbreBaseValueTemplate;
    const int32_t live = LiveTimbreIndex(timbre);
    {
        y5::LivePerformance::Writer writer = live_.Write();
        writer.PutProgram(live, *program);
        writer.PutTimbre(live, *record);
    }
    y5::WriteNameField(program->Bytes(ProgramRecord::kName), y5::kClearedProgramName);
    if (mode == kModeCombi)
        RefreshTimbreRouting(timbre);
    SetTimbreOff(live, 1, 0);
}

void CY5Host::PushClearedEffectSwitches(int32_t unit) {
    if (unit < 0 || unit >= kEffectSectionCount)
        return;
    y5::LivePerformance::Writer live = live_.Write();
    if (unit == kMasterUnit) {
        const EffectBlock& fx = live.Common().Effects();
        live.PushSectionCommon(unit,
                               {{kFxSectionFx1Type, fx.Get(E::kFx1Type)}, {kFxSectionFx2Type, fx.Get(E::kFx2Type)}});
        return;
    }
    const ProgramRecord& played = live.Program(unit - 1);
    const EffectBlock& fx = played.InsertEffects();
    const bool drum = played.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
    live.PushSectionCommon(unit, {{kFxSectionRouting, y5::InsertRouting(fx, drum)},
                                  {kFxSectionFx1Type, fx.Get(E::kFx1Type)},
                                  {kFxSectionFx2Type, fx.Get(E::kFx2Type)}});
}

void CY5Host::ClearTimbre(int32_t timbre, int32_t notify) {
    if (!IsTimbre(timbre))
        return;
    ClearTimbreCore(timbre);
    PushClearedEffectSwitches(LiveTimbreIndex(timbre) + 1);
    if (notify) {
        NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
        NotifyTimbreCleared(timbre);
    }
}

void CY5Host::NotifyTimbreCleared(int32_t timbre) {
    NotifyListeners(&CY5HostListener::OnTimbreCleared, timbre);
}

void CY5Host::NotifyAllTimbresCleared() {
    NotifyListeners(&CY5HostListener::OnAllTimbresCleared);
}

void CY5Host::ClearAllTimbres() {
    switch (GetEffectiveMode()) {
    case kModeCombi:
        combiEditBuffer_.Common() = InitCommonTemplate;
        live_.Write().PutCommon(InitCommonTemplate);
        combiEditBuffer_.Fill(kCombiCategoryBytes, 0);
        for (int32_t t = 0; t < kTimbreCount; ++t)
            ClearTimbreCore(t);
        y5::WriteNameField(combiEditBuffer_.Bytes(CombiRecord::kName), y5::kClearedProgramName);
        break;
    case kModeMulti:
        multiEditBuffer_.Common() = InitCommonTemplate;
        live_.Write().PutCommon(InitCommonTemplate);
        for (int32_t t = 0; t < kTimbreCount; ++t)
            ClearTimbreCore(t);
        break;
    case kModeProgram:
        ClearTimbreCore(0);
        break;
    default:
        break;
    }
    for (int32_t unit = 1; unit < kEffectSectionCount; ++unit)
        PushClearedEffectSwitches(unit);
    PushClearedEffectSwitches(kMasterUnit);
    NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
    NotifyAllTimbresCleared();
    InvalidateLayers(false);
}

// Steps shared by InitializeTimbre and InitializeAllTimbres.
void CY5Host::InitializeTimbreCore(int32_t timbre) {
    const uint32_t mode = GetEffectiveMode();
    ProgramRecord* program = EditProgram(timbre);
    TimbreRecord* record = EditTimbre(timbre);
    if (!program || !record)
        return;
    const int64_t channel = GetModeTimbreParameter(timbre, kTimbreMidiChannel);
    const int64_t outputAB = GetModeTimbreParameter(timbre, kTimbreOutputAB);
    const int64_t outputCD = GetModeTimbreParameter(timbre, kTimbreOutputCD);
    *program = InitProgramTemplate;
    *record = mode == kModeCombi ? InitCombiTimbreTemplate : InitMultiTimbreTemplate;
    // The kept values go back into the record and then through the mode's setter, channel first,
    // which tells the listeners and the engine.
    record->Set(T::kMidiChannel, static_cast<uint8_t>(channel));
    record->Set(T::kOutputAB, static_cast<uint8_t>(outputAB));
    record->Set(T::kOutputCD, static_cast<uint8_t>(outputCD));
    SetModeTimbreParameter(timbre, kTimbreMidiChannel, channel, channel, 0);
    SetModeTimbreParameter(timbre, kTimbreOutputAB, outputAB, outputAB, 0);
    SetModeTimbreParameter(timbre, kTimbreOutputCD, outputCD, outputCD, 0);
    *EditTimbreState(timbre) = TimbreStateRecord{};
    *EditBaseValues(timbre) = InitTimbreBaseValueTemplate;
    const int32_t live = LiveTimbreIndex(timbre);
    {
        y5::LivePerformance::Writer writer = live_.Write();
        writer.PutProgram(live, *program);
        writer.PutTimbre(live, *record);
    }
    LoadDrumKitToTimbre(live, 0, 0);
    if (mode == kModeCombi)
        RefreshTimbreRouting(timbre);
    SetTimbreOff(live, 0, 0);
}

void CY5Host::InitializeTimbre(int32_t timbre) {
    if (!IsTimbre(timbre))
        return;
    InitializeTimbreCore(timbre);
    ApplyTimbreEffects(LiveTimbreIndex(timbre));
    NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
    InvalidateLayers(false);
}

void CY5Host::InitializeAllTimbres() {
    static constexpr char kInitPianoName[] = "Init Piano  ";
    static constexpr char kInitCombiName[] = "Init Combi";
    const uint32_t mode = GetEffectiveMode();
    if (HasEditBuffer(mode)) {
        const int32_t count = mode == kModeProgram ? 1 : kTimbreCount;
        for (int32_t t = 0; t < count; ++t) {
            InitializeTimbreCore(t);
            y5::WriteNameField(EditProgram(t)->Bytes(ProgramRecord::kName), kInitPianoName);
        }
        if (mode == kModeCombi)
            WriteName(combiEditBuffer_.Bytes(CombiRecord::kName), kInitCombiName, sizeof(kInitCombiName) - 1);
    }
    for (int32_t unit = 1; unit < kEffectSectionCount; ++unit)
        PushClearedEffectSwitches(unit);
    PushClearedEffectSwitches(kMasterUnit);
    NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
    InvalidateLayers(false);
}
