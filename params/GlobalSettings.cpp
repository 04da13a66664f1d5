// The instrument-wide settings by GlobalParamId, and their keys in the preferences store.
#include <algorithm>
#include <cstdio>
#include <variant>

#include "params/TextValue.h"
#include "plugin/Y5Host.h"
#include "plugin/Y5Preferences.h"

namespace {

using G = GlobalRecord;

constexpr int32_t kMaxVoiceIndex = 5; // 8, 16, 32, 64, 128, 256 voices
constexpr float kOutputGainFactors[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
constexpr uint32_t kFirstUserScale = 4; // types 0..3 are computed by the engine
constexpr int32_t kMaxCents = 99;

int32_t VoiceCount(int32_t index) {
    return 8 << index;
}

int64_t Clamp(int64_t value, int64_t min, int64_t max) {
    return std::clamp(value, min, max);
}

// The settings in the preferences store, in the order both directions walk them. A row names its
// field and the range the field's setter clamps to; values read are outside input and are
// clamped to it (in-range values are kept as they are). The four filter flags take bit 0 of what
// is read. The user scales' 144 keys are walked where their row stands.
enum class Apply { kStore, kMidiChannel, kOutputGain, kOutputNum, kUserScales };
using GlobalField = std::variant<y5::S8Field, y5::U8Field, y5::U16LeField, y5::BitField>;
struct PreferenceRow {
    const char* key;
    GlobalField field;
    int32_t min;
    int32_t max;
    Apply apply = Apply::kStore;
};

const PreferenceRow kPreferenceRows[] = {
    {"PitchBendRange", G::kPitchBendRange, -12, 12},
    {"FilterAfterTouch", G::kFilterAfterTouch, 0, 1},
    {"FilterProgram", G::kFilterProgram, 0, 1},
    {"FilterControl", G::kFilterControl, 0, 1},
    {"PitchBendValid", G::kPitchBendValid, 0, 1},
    {"GlobalCh", G::kMidiChannel, 0, 15, Apply::kMidiChannel},
    {"MaxVoices", G::kMaxVoices, 8, 256}, // the voice count itself, not the setter's index
    {"MasterTune", G::kMasterTune, 42000, 46000},
    {"KeyTranspose", G::kKeyTranspose, -24, 24},
    {"ScaleType", G::kScaleType, 0, 15},
    {"RootKey", G::kRootKey, 0, 11},
    {"OutputGain", G::kOutputGain, 0, 4, Apply::kOutputGain},
    {"OutputNum", G::kOutputNum, 0, 7, Apply::kOutputNum},
    {"AutomationOnOff", G::kAutomation, 0, 1},
    {"KeyFocusOnOff", G::kKeyFocus, 0, 1},
    {"ToolTipOnOff", G::kToolTip, 0, 1},
    {"UserScale", G::ScaleCents(kFirstUserScale, 0), -kMaxCents, kMaxCents, Apply::kUserScales},
    {"InsertFxDisable", G::kInsertFxDisable, 0, 1},
    {"MasterFxDisable", G::kMasterFxDisable, 0, 1},
};

int32_t ReadField(const GlobalRecord& g, const GlobalField& field) {
    return std::visit([&](const auto& f) { return static_cast<int32_t>(g.Get(f)); }, field);
}

void WriteField(GlobalRecord& g, const GlobalField& field, int64_t value) {
    std::visit([&](const auto& f) { g.Set(f, value); }, field);
}

// "UserScale[s][n]": the word, then the scale type and the note in decimal, each in brackets.
void UserScaleKey(char (&key)[32], uint32_t type, uint32_t note) {
    std::snprintf(key, sizeof(key), "UserScale[%u][%u]", type, note);
}

} // namespace

const CY5Host::GlobalSettingEntry CY5Host::kGlobalSettings[kGlobalParamCount] = {
    {&CY5Host::ToggleGlobalFlag<G::kPitchBendValid, kGlobalPitchBendValid>,
     &CY5Host::GetGlobalField<G::kPitchBendValid>},
    {&CY5Host::SetGlobalField<G::kPitchBendRange, kGlobalPitchBendRange, -12, 12, true>,
     &CY5Host::GetGlobalField<G::kPitchBendRange>},
    {&CY5Host::ToggleGlobalFlag<G::kFilterControl, kGlobalFilterControl>, &CY5Host::GetGlobalField<G::kFilterControl>},
    {&CY5Host::ToggleGlobalFlag<G::kFilterProgram, kGlobalFilterProgram>, &CY5Host::GetGlobalField<G::kFilterProgram>},
    {&CY5Host::ToggleGlobalFlag<G::kFilterAfterTouch, kGlobalFilterAfterTouch>,
     &CY5Host::GetGlobalField<G::kFilterAfterTouch>},
    {&CY5Host::SetGlobalReserved, nullptr},
    {&CY5Host::SetGlobalMidiChannel, &CY5Host::GetGlobalField<G::kMidiChannel>},
    {&CY5Host::SetMaxVoices, &CY5Host::GetMaxVoices},
    {&CY5Host::SetGlobalField<G::kMasterTune, kGlobalMasterTune, 42000, 46000, true>,
     &CY5Host::GetGlobalField<G::kMasterTune>},
    {&CY5Host::SetGlobalField<G::kKeyTranspose, kGlobalKeyTranspose, -24, 24, true>,
     &CY5Host::GetGlobalField<G::kKeyTranspose>},
    {&CY5Host::SetScaleType, &CY5Host::GetGlobalField<G::kScaleType>},
    {&CY5Host::SetUserScale, &CY5Host::GetUserScale},
    {&CY5Host::SetGlobalField<G::kRootKey, kGlobalRootKey, 0, 11, false>, &CY5Host::GetGlobalField<G::kRootKey>},
    {&CY5Host::SetOutputGain, &CY5Host::GetGlobalField<G::kOutputGain>},
    {&CY5Host::SetOutputNum, &CY5Host::GetGlobalField<G::kOutputNum>},
    {&CY5Host::SetGlobalField<G::kAutomation, kGlobalAutomation, 0, 1, true>, &CY5Host::GetGlobalField<G::kAutomation>},
    {&CY5Host::SetGlobalField<G::kKeyFocus, kGlobalKeyFocus, 0, 1, true>, &CY5Host::GetGlobalField<G::kKeyFocus>},
    {&CY5Host::SetGlobalField<G::kToolTip, kGlobalToolTip, 0, 1, true>, &CY5Host::GetGlobalField<G::kToolTip>},
    {&CY5Host::SetGlobalField<G::kInsertFxDisable, kGlobalInsertFxDisable, 0, 1, true>,
     &CY5Host::GetGlobalField<G::kInsertFxDisable>},
    {&CY5Host::SetGlobalField<G::kMasterFxDisable, kGlobalMasterFxDisable, 0, 1, true>,
     &CY5Host::GetGlobalField<G::kMasterFxDisable>},
    {&CY5Host::SetSaveSettings, nullptr},
    {&CY5Host::SetMasterTuneText, nullptr},
    {&CY5Host::SetUserScaleText, nullptr},
};

void CY5Host::SetGlobalSetting(int32_t id, int64_t a, int64_t b, const char* c) {
    if (id < 0 || id >= kGlobalParamCount)
        return;
    const GlobalSetter set = kGlobalSettings[static_cast<size_t>(id)].set;
    (this->*set)(a, b, c);
}

int32_t CY5Host::GetGlobalSetting(int32_t id, int64_t a, int64_t /*b*/) {
    if (id < 0 || id >= kGlobalParamCount || !kGlobalSettings[id].get)
        return 0;
    return (this->*kGlobalSettings[id].get)(a);
}

template <auto field, int32_t id, int32_t min, int32_t max, bool fromB>
void CY5Host::SetGlobalField(int64_t a, int64_t b, const char* /*c*/) {
    const auto value = static_cast<int32_t>(Clamp(fromB ? b : a, min, max));
    SetGlobal(field, value);
    NotifyGlobalParameter(id, value);
}

template <auto field> int32_t CY5Host::GetGlobalField(int64_t /*a*/) {
    return globals_.Get(field);
}

template <auto flag, int32_t id> void CY5Host::ToggleGlobalFlag(int64_t, int64_t, const char*) {
    SetGlobal(flag, globals_.Get(flag) ^ 1);
    NotifyGlobalParameter(id, globals_.Get(flag));
}

// The Program-mode timbre plays on the global channel: while Program mode is the effective mode
// the engine's copy follows at once, and so does the Program-mode record unless the browser
// auditions an item through it.
void CY5Host::SetGlobalMidiChannel(int64_t a, int64_t, const char*) {
    const auto channel = static_cast<uint8_t>(Clamp(a, 0, 15));
    SetGlobal(G::kMidiChannel, channel);
    if (GetEffectiveMode() == kModeProgram) {
        y5::LivePerformance::Writer live = live_.Write();
        live.SetChannelOfAll(channel);
        if (!IsItemAuditionRunning()) {
            programModeBuffer_.Timbre().SetMidiChannel(channel);
            live.PutTimbre(0, programModeBuffer_.Timbre());
        }
    }
    NotifyGlobalParameter(kGlobalMidiChannel, channel);
}

void CY5Host::SetMaxVoices(int64_t a, int64_t, const char*) {
    const auto index = static_cast<int32_t>(Clamp(a, 0, kMaxVoiceIndex));
    SetGlobal(G::kMaxVoices, VoiceCount(index));
    NotifyGlobalParameter(kGlobalMaxVoices, index);
}

// The index of the stored count; a count not in the list (an old preference) reads as 0.
int32_t CY5Host::GetMaxVoices(int64_t) {
    const int32_t count = globals_.Get(G::kMaxVoices);
    for (int32_t index = 0; index <= kMaxVoiceIndex; ++index)
        if (VoiceCount(index) == count)
            return index;
    return 0;
}

// Announces the type, then each note of its scale; a user scale's steps are clamped on the way.
void CY5Host::SetScaleType(int64_t a, int64_t, const char*) {
    const auto type = static_cast<uint32_t>(Clamp(a, 0, G::kScaleTypeCount - 1));
    SetGlobal(G::kScaleType, type);
    NotifyGlobalParameter(kGlobalScaleType, static_cast<int32_t>(type));
    for (uint32_t note = 0; note < G::kNotesPerScale; ++note) {
        int32_t cents = globals_.Get(G::ScaleCents(type, note));
        if (type >= kFirstUserScale) {
            cents = std::clamp(cents, -kMaxCents, kMaxCents);
            SetGlobal(G::ScaleCents(type, note), cents);
        }
        NotifyGlobalParameter(kGlobalUserScale, static_cast<int32_t>(note), cents);
    }
}

int32_t CY5Host::ScaleTableCents(uint32_t type, int64_t note) const {
    if (type >= G::kScaleTypeCount || note < 0 || note >= static_cast<int64_t>(G::kNotesPerScale))
        return 0;
    return globals_.Get(G::ScaleCents(type, static_cast<size_t>(note)));
}

// Only a user scale (type 4..15) takes the step; the others report their unchanged table value.
// The note must be 0..11: another note changes and reports nothing. A scale type byte beyond 15
// (from an image) reads as no scale.
void CY5Host::StoreUserScale(int64_t note, int64_t cents) {
    if (note < 0 || note >= static_cast<int64_t>(G::kNotesPerScale))
        return;
    const uint32_t type = globals_.Get(G::kScaleType);
    if (type >= kFirstUserScale && type < G::kScaleTypeCount)
        SetGlobal(G::ScaleCents(type, static_cast<size_t>(note)), Clamp(cents, -kMaxCents, kMaxCents));
    NotifyGlobalParameter(kGlobalUserScale, static_cast<int32_t>(note), ScaleTableCents(type, note));
}

void CY5Host::SetUserScale(int64_t a, int64_t b, const char*) {
    StoreUserScale(a, b);
}

int32_t CY5Host::GetUserScale(int64_t a) {
    return ScaleTableCents(globals_.Get(G::kScaleType), a);
}

void CY5Host::SetOutputGain(int64_t a, int64_t, const char*) {
    const auto index = static_cast<int32_t>(Clamp(a, 0, 4));
    {
        const y5::GuardScope lock(guard_); // the render reads both
        globals_.Set(G::kOutputGain, index);
        outputGainFactor_ = kOutputGainFactors[index];
    }
    NotifyGlobalParameter(kGlobalOutputGain, index);
}

// The declared outputs are fixed when the plug-in loads; in a host that reports itself as our
// standalone host or as an AU or AAX wrapper the count may not be changed at all.
void CY5Host::SetOutputNum(int64_t a, int64_t, const char*) {
    if (!outputNumEditable_)
        return;
    const auto pairs = static_cast<int32_t>(Clamp(a, 0, kMaxOutputPairs));
    SetGlobal(G::kOutputNum, pairs);
    NotifyGlobalParameter(kGlobalOutputNum, pairs);
}

void CY5Host::SetSaveSettings(int64_t, int64_t b, const char*) {
    SaveGlobalSettings(b);
}

void CY5Host::StoreMasterTune(int64_t tune) {
    const auto value = static_cast<int32_t>(Clamp(tune, 42000, 46000));
    SetGlobal(G::kMasterTune, value);
    NotifyGlobalParameter(kGlobalMasterTune, value);
}

void CY5Host::SetMasterTuneText(int64_t, int64_t, const char* c) {
    if (c)
        StoreMasterTune(y5::ReadDecimalText(c));
}

void CY5Host::SetUserScaleText(int64_t a, int64_t, const char* c) {
    if (c)
        StoreUserScale(a, y5::ReadDecimalText(c));
}

// Called once at construction, before anything plays: a missing or non-numeric key keeps the
// record's value, anything else is clamped to what its setter would store.
void CY5Host::ReadPreferences() {
    CY5Preferences* store = CY5Preferences::GetInstance();
    if (!store)
        return;
    for (const PreferenceRow& row : kPreferenceRows) {
        if (row.apply == Apply::kUserScales) {
            for (uint32_t type = kFirstUserScale; type < G::kScaleTypeCount; ++type) {
                for (uint32_t note = 0; note < G::kNotesPerScale; ++note) {
                    char key[32];
                    UserScaleKey(key, type, note);
                    const y5::S8Field field = G::ScaleCents(type, note);
                    globals_.Set(field, Clamp(store->GetInt(key, globals_.Get(field)), row.min, row.max));
                }
            }
            continue;
        }
        const int32_t read = store->GetInt(row.key, ReadField(globals_, row.field));
        const int64_t value =
            std::holds_alternative<y5::BitField>(row.field) ? (read & 1) : Clamp(read, row.min, row.max);
        WriteField(globals_, row.field, value);
        switch (row.apply) {
        case Apply::kMidiChannel:
            SetGlobalSetting(kGlobalMidiChannel, value);
            break;
        case Apply::kOutputGain:
            SetGlobalSetting(kGlobalOutputGain, value);
            break;
        case Apply::kOutputNum:
            outputPairCount_ = static_cast<int32_t>(value);
            break;
        default:
            break;
        }
    }
}

// Every key with the field's current value, then the store is flushed, so the defaults reach the
// file at once rather than at teardown.
void CY5Host::SaveGlobalSettings(int64_t b) {
    if (CY5Preferences* store = CY5Preferences::GetInstance()) {
        for (const PreferenceRow& row : kPreferenceRows) {
            if (row.apply != Apply::kUserScales) {
                store->SetInt(row.key, ReadField(globals_, row.field));
                continue;
            }
            for (uint32_t type = kFirstUserScale; type < G::kScaleTypeCount; ++type) {
                for (uint32_t note = 0; note < G::kNotesPerScale; ++note) {
                    char key[32];
                    UserScaleKey(key, type, note);
                    store->SetInt(key, globals_.Get(G::ScaleCents(type, note)));
                }
            }
        }
        store->Flush();
    }
    NotifyGlobalParameter(kGlobalSaveSettings, static_cast<int32_t>(b));
}
