// The vocabulary of the 35 effect types (EffectTypeId 0..34): names, default levels and the
// ranges of each type's eight own parameters (unit parameters 20..27). Every type object takes
// its ranges and defaults from here. Header-only and constant, so that the sound-set generator
// sets effects from the same table.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int32_t kEffectTypeCount = 35;
inline constexpr int32_t kFxOwnParamCount = 8;

// One own parameter's integer range and default. Three rows hold a single value (Concert Hall,
// Room, Large Room and Live Stage parameter 21: 100..100 with a default of 50 outside it; the
// compressor's parameter 27: 0..0); their normalised form is 0.
struct FxParamRange {
    int64_t min, max, def;
};
using FxParamRangeTable = std::array<FxParamRange, kFxOwnParamCount>;

struct FxTypeInfo {
    const char* name;
    int32_t defaultLevel;       // unit parameter 3 default, 0..100
    int32_t secondDefaultLevel; // unit parameter 4 default, 0..100
    // Choosing the type keeps the unit's on switch (its default for parameter 5 is the current
    // state); No Effect and Compressor default to off instead.
    bool keepsOnState;
    FxParamRangeTable ranges; // unit parameters 20..27
    // What each own parameter does; null where the value is kept and reported but has no effect
    // on the sound.
    const char* const* paramNames;
};

namespace y5::fx_types {

// What the own parameters 20..27 do, per family of types.
inline constexpr const char* kNoNames[kFxOwnParamCount] = {};
inline constexpr const char* kReverbNames[] = {"Reverb Time", nullptr, "High Damp",    "Pre Delay",
                                               "ER Level",    nullptr, "High EQ Gain", "Low EQ Gain"};
inline constexpr const char* kEarlyRefNames[] = {"ER Time", "Pre Delay", nullptr,        nullptr,
                                                 nullptr,   nullptr,     "High EQ Gain", "Low EQ Gain"};
inline constexpr const char* kDelayNames[] = {"Delay Time L", nullptr, "Feedback",     "High Damp",
                                              "Delay Time R", nullptr, "High EQ Gain", "Low EQ Gain"};
inline constexpr const char* kChorusNames[] = {"Mod Depth",  "Mod Speed", "Waveform",     nullptr,
                                               "Delay Time", nullptr,     "High EQ Gain", "Low EQ Gain"};
inline constexpr const char* kFlangerNames[] = {"Mod Depth",  "Mod Speed", "Waveform",     "Feedback",
                                                "Delay Time", nullptr,     "High EQ Gain", "Low EQ Gain"};
inline constexpr const char* kPhaserNames[] = {"Mod Depth", "Mod Speed", "Waveform", "Feedback",
                                               "Manual",    nullptr,     nullptr,    nullptr};
inline constexpr const char* kTremoloNames[] = {"Mod Depth", "Mod Speed", "Waveform",     "Shape",
                                                nullptr,     nullptr,     "High EQ Gain", "Low EQ Gain"};
inline constexpr const char* kEqualizerNames[] = {nullptr,      nullptr,       nullptr,     nullptr,
                                                  "Low Corner", "High Corner", "High Gain", "Low Gain"};
inline constexpr const char* kOverDriveNames[] = {nullptr, nullptr, "Drive",        "Output Level",
                                                  nullptr, nullptr, "High EQ Gain", "Low EQ Gain"};
inline constexpr const char* kDistortionNames[] = {nullptr, nullptr, "Drive", "Output Level",
                                                   nullptr, nullptr, nullptr, "Low EQ Gain"};
inline constexpr const char* kExciterNames[] = {"Blend", "Emphasis", nullptr,        nullptr,
                                                nullptr, nullptr,    "High EQ Gain", "Low EQ Gain"};
inline constexpr const char* kEnsembleNames[] = {"Depth", nullptr, nullptr,        nullptr,
                                                 nullptr, nullptr, "High EQ Gain", "Low EQ Gain"};
inline constexpr const char* kRotaryNames[] = {"Intensity", nullptr, "Rotor Speed Offset", nullptr, nullptr, nullptr,
                                               nullptr,     "Speed"};
inline constexpr const char* kDelayReverbNames[] = {"Delay Time",  nullptr, "Feedback",    "High Damp",
                                                    "Reverb Time", nullptr, "Reverb Damp", "Pre Delay"};
inline constexpr const char* kDelayEarlyRefNames[] = {"Delay Time", nullptr,     "Feedback", "High Damp",
                                                      "ER Time",    "Pre Delay", nullptr,    nullptr};
inline constexpr const char* kDelayDelayNames[] = {"Delay Time L", nullptr, "Feedback L", "High Damp L",
                                                   "Delay Time R", nullptr, "Feedback R", "High Damp R"};
inline constexpr const char* kDelayChorusNames[] = {"Delay Time", nullptr,     "Feedback", "High Damp",
                                                    "Mod Depth",  "Mod Speed", "Waveform", nullptr};
inline constexpr const char* kDelayFlangerNames[] = {"Delay Time", nullptr,     "Feedback", "High Damp",
                                                     "Mod Depth",  "Mod Speed", "Waveform", "Flanger Feedback"};
inline constexpr const char* kDelayPhaserNames[] = {"Delay Time", nullptr,     "Feedback",        "High Damp",
                                                    "Mod Depth",  "Mod Speed", "Phaser Feedback", nullptr};
inline constexpr const char* kDelayTremoloNames[] = {"Delay Time", nullptr,     "Feedback", "High Damp",
                                                     "Mod Depth",  "Mod Speed", nullptr,    "Shape"};
inline constexpr const char* kCompressorNames[] = {"Stereo Link", "Sensitivity", "Attack",       "Input Level",
                                                   "Low Gain",    "High Gain",   "Output Level", nullptr};

} // namespace y5::fx_types

// The own parameters by unit parameter number (20..27), one enum per family of types; the name
// lists above give the same parameters by their position from 20. A number that a family does
// not name here is kept and reported but does nothing to the sound.
enum FxShelfParam : int32_t {
    kFxHighEqGain = 26, // -12..12 dB, in every family whose list names "High EQ Gain"
    kFxLowEqGain = 27,  // -12..12 dB, likewise
};
enum FxReverbParam : int32_t {
    kFxReverbTime = 20,
    kFxReverbHighDamp = 22,
    kFxReverbPreDelay = 23, // ms
    kFxReverbErLevel = 24,
};
enum FxEarlyRefParam : int32_t {
    kFxErTime = 20,
    kFxErPreDelay = 21, // ms
};
enum FxDelayParam : int32_t {
    kFxDelayTimeL = 20, // ms
    kFxDelayFeedback = 22,
    kFxDelayHighDamp = 23,
    kFxDelayTimeR = 24, // ms
};
// Chorus, flanger, phaser and tremolo begin alike.
enum FxModulationParam : int32_t {
    kFxModDepth = 20,
    kFxModSpeed = 21,
    kFxModWaveform = 22,
    kFxFlangerFeedback = 23,
    kFxPhaserFeedback = 23,
    kFxTremoloShape = 23,
    kFxChorusDelayTime = 24, // chorus and flanger, ms
    kFxPhaserManual = 24,
};
enum FxEqualizerParam : int32_t {
    kFxEqLowCorner = 24,
    kFxEqHighCorner = 25,
    kFxEqHighGain = 26,
    kFxEqLowGain = 27,
};
// Over drive and distortion.
enum FxDriveParam : int32_t {
    kFxDrive = 22,
    kFxDriveOutputLevel = 23,
};
enum FxExciterParam : int32_t {
    kFxExciterBlend = 20,
    kFxExciterEmphasis = 21,
};
enum FxEnsembleParam : int32_t {
    kFxEnsembleDepth = 20,
};
enum FxRotaryParam : int32_t {
    kFxRotaryIntensity = 20,
    kFxRotarySpeedOffset = 22,
    kFxRotarySpeed = 27,
};
// The delay combinations: the delay's parameters first (20..23), the second effect's from 24.
enum FxComboParam : int32_t {
    kFxComboDelayTime = 20, // ms
    kFxComboDelayFeedback = 22,
    kFxComboDelayHighDamp = 23,
    kFxComboSecondFirst = 24,
    kFxComboReverbTime = 24, // delay/hall and delay/room
    kFxComboReverbDamp = 26,
    kFxComboReverbPreDelay = 27, // ms
    kFxComboErTime = 24,         // delay/early ref
    kFxComboErPreDelay = 25,     // ms
    kFxComboModDepth = 24,       // delay/chorus, /flanger, /phaser and /tremolo
    kFxComboModSpeed = 25,
    kFxComboModWaveform = 26, // delay/chorus and /flanger
    kFxComboFlangerFeedback = 27,
    kFxComboPhaserFeedback = 26,
    kFxComboTremoloShape = 27,
};
enum FxCompressorParam : int32_t {
    kFxCompressorStereoLink = 20,
    kFxCompressorSensitivity = 21,
    kFxCompressorAttack = 22,
    kFxCompressorInputLevel = 23,
    kFxCompressorLowGain = 24,
    kFxCompressorHighGain = 25,
    kFxCompressorOutputLevel = 26,
};

namespace y5::fx_types {

inline constexpr FxParamRange kShelf{-12, 12, 0};

// Rows: name, default level, second default level, keeps the on state, ranges of 20..27, names.
inline constexpr FxTypeInfo kTypes[kEffectTypeCount] = {
    {"No Effect", 100, 100, false, {}, kNoNames},
    {"Hall",
     40,
     100,
     true,
     {{{2, 99, 35}, {0, 100, 50}, {0, 99, 40}, {0, 200, 55}, {0, 99, 46}, {0, 100, 50}, kShelf, {-12, 12, -5}}},
     kReverbNames},
    {"Ensemble Hall",
     40,
     100,
     true,
     {{{0, 97, 28}, {0, 100, 50}, {0, 99, 40}, {0, 200, 30}, {0, 99, 46}, {0, 100, 50}, kShelf, {-12, 12, -3}}},
     kReverbNames},
    {"Concert Hall",
     40,
     100,
     true,
     {{{0, 97, 38}, {100, 100, 50}, {0, 99, 40}, {0, 200, 120}, {0, 99, 46}, {0, 100, 50}, {-12, 12, -2}, kShelf}},
     kReverbNames},
    {"Room",
     60,
     100,
     true,
     {{{0, 97, 5}, {100, 100, 50}, {0, 99, 10}, {0, 200, 22}, {0, 99, 76}, {0, 100, 50}, kShelf, {-12, 12, 1}}},
     kReverbNames},
    {"Large Room",
     40,
     100,
     true,
     {{{0, 97, 15}, {100, 100, 50}, {0, 99, 30}, {0, 200, 30}, {0, 99, 76}, {0, 100, 50}, {-12, 12, 4}, {-12, 12, 2}}},
     kReverbNames},
    {"Live Stage",
     40,
     100,
     true,
     {{{0, 97, 20}, {100, 100, 50}, {0, 99, 20}, {0, 200, 20}, {0, 99, 60}, {0, 100, 50}, kShelf, {-12, 12, 3}}},
     kReverbNames},
    {"Early Ref 1",
     40,
     40,
     true,
     {{{1, 80, 17}, {0, 200, 30}, {0, 100, 50}, {0, 100, 50}, {0, 100, 50}, {0, 100, 50}, kShelf, kShelf}},
     kEarlyRefNames},
    {"Early Ref 2",
     40,
     40,
     true,
     {{{1, 80, 20}, {0, 200, 20}, {0, 100, 50}, {0, 100, 50}, {0, 100, 50}, {0, 100, 50}, kShelf, kShelf}},
     kEarlyRefNames},
    {"Early Ref 3",
     40,
     40,
     true,
     {{{1, 80, 19}, {0, 200, 10}, {0, 100, 50}, {0, 100, 50}, {0, 100, 50}, {0, 100, 50}, kShelf, kShelf}},
     kEarlyRefNames},
    {"Stereo Delay",
     30,
     100,
     true,
     {{{0, 500, 250}, {0, 500, 0}, {-99, 99, 50}, {0, 99, 10}, {0, 500, 260}, {0, 500, 0}, kShelf, kShelf}},
     kDelayNames},
    {"Cross Delay",
     30,
     100,
     true,
     {{{0, 500, 180}, {0, 500, 0}, {-99, 99, 80}, {0, 99, 10}, {0, 500, 360}, {0, 500, 0}, kShelf, kShelf}},
     kDelayNames},
    {"Stereo Chorus 1",
     40,
     100,
     true,
     {{{0, 99, 60}, {0, 216, 15}, {0, 7, 3}, {0, 100, 0}, {0, 200, 10}, {0, 100, 0}, kShelf, kShelf}},
     kChorusNames},
    {"Stereo Chorus 2",
     40,
     100,
     true,
     {{{0, 99, 20}, {0, 216, 36}, {0, 7, 2}, {0, 100, 0}, {0, 200, 5}, {0, 100, 0}, kShelf, kShelf}},
     kChorusNames},
    {"Stereo Flanger",
     60,
     100,
     true,
     {{{0, 99, 70}, {0, 216, 5}, {0, 7, 6}, {-99, 99, -75}, {0, 50, 0}, {0, 100, 0}, kShelf, kShelf}},
     kFlangerNames},
    {"Cross Flanger",
     75,
     100,
     true,
     {{{0, 99, 37}, {0, 216, 5}, {0, 7, 6}, {-99, 99, 80}, {0, 50, 0}, {0, 100, 0}, kShelf, kShelf}},
     kFlangerNames},
    {"Phaser 1",
     75,
     100,
     true,
     {{{0, 99, 60}, {0, 216, 22}, {0, 7, 2}, {-99, 99, -75}, {0, 99, 99}, {0, 100, 50}, {0, 100, 50}, {0, 100, 50}}},
     kPhaserNames},
    {"Phaser 2",
     40,
     100,
     true,
     {{{0, 99, 69}, {0, 216, 18}, {0, 7, 1}, {-99, 99, 87}, {0, 99, 99}, {0, 100, 50}, {0, 100, 50}, {0, 100, 50}}},
     kPhaserNames},
    {"Stereo Tremolo 1",
     100,
     100,
     true,
     {{{0, 99, 80}, {0, 216, 52}, {0, 7, 2}, {-99, 99, 99}, {0, 100, 0}, {0, 100, 0}, kShelf, kShelf}},
     kTremoloNames},
    {"Stereo Tremolo 2",
     100,
     100,
     true,
     {{{0, 99, 63}, {0, 216, 109}, {0, 7, 1}, {-99, 99, 0}, {0, 100, 0}, {0, 100, 0}, kShelf, kShelf}},
     kTremoloNames},
    {"Equalizer",
     100,
     100,
     true,
     {{{0, 2, 0}, kShelf, {0, 100, 50}, {0, 100, 50}, {0, 2, 1}, {0, 2, 1}, kShelf, kShelf}},
     kEqualizerNames},
    {"Over Drive",
     100,
     100,
     true,
     {{{0, 100, 0}, {0, 100, 0}, {0, 100, 80}, {0, 100, 15}, {0, 100, 0}, {0, 100, 0}, kShelf, kShelf}},
     kOverDriveNames},
    {"Distortion",
     100,
     100,
     true,
     {{{0, 100, 0}, {0, 100, 0}, {0, 100, 80}, {0, 100, 20}, {0, 100, 0}, {0, 100, 0}, {0, 100, 0}, kShelf}},
     kDistortionNames},
    {"Exciter",
     100,
     100,
     true,
     {{{-99, 99, 80}, {0, 9, 4}, {0, 100, 50}, {0, 100, 50}, {0, 100, 50}, {0, 100, 50}, kShelf, kShelf}},
     kExciterNames},
    {"Ensemble",
     50,
     100,
     true,
     {{{0, 99, 80}, {0, 99, 0}, {0, 99, 0}, {0, 99, 0}, {0, 99, 0}, {0, 99, 0}, kShelf, kShelf}},
     kEnsembleNames},
    {"Rotary Speaker",
     100,
     100,
     true,
     {{{0, 99, 62}, {0, 10, 0}, {-10, 10, 5}, {0, 10, 0}, {0, 10, 0}, {0, 10, 0}, {0, 10, 0}, {0, 1, 0}}},
     kRotaryNames},
    {"Delay/Hall",
     30,
     40,
     true,
     {{{0, 500, 250}, {0, 100, 0}, {-99, 99, 50}, {0, 99, 10}, {0, 97, 35}, {0, 100, 0}, {0, 99, 40}, {0, 150, 55}}},
     kDelayReverbNames},
    {"Delay/Room",
     30,
     40,
     true,
     {{{0, 500, 250}, {0, 100, 0}, {-99, 99, 50}, {0, 99, 10}, {0, 48, 15}, {0, 100, 0}, {0, 99, 30}, {0, 150, 30}}},
     kDelayReverbNames},
    {"Delay/Early Ref",
     30,
     40,
     true,
     {{{0, 500, 250}, {0, 99, 0}, {-99, 99, 50}, {0, 99, 10}, {10, 40, 20}, {0, 100, 30}, {0, 99, 0}, {0, 99, 0}}},
     kDelayEarlyRefNames},
    {"Delay/Delay",
     30,
     30,
     true,
     {{{0, 500, 250}, {0, 100, 0}, {-99, 99, 50}, {0, 99, 10}, {0, 500, 260}, {0, 100, 0}, {-99, 99, 50}, {0, 99, 10}}},
     kDelayDelayNames},
    {"Delay/Chorus",
     30,
     40,
     true,
     {{{0, 500, 250}, {0, 100, 0}, {-99, 99, 50}, {0, 99, 10}, {0, 99, 60}, {0, 216, 9}, {0, 7, 1}, {-99, 99, 0}}},
     kDelayChorusNames},
    {"Delay/Flanger",
     30,
     60,
     true,
     {{{0, 500, 250}, {0, 99, 0}, {-99, 99, 50}, {0, 99, 10}, {0, 99, 70}, {0, 216, 5}, {0, 7, 4}, {-99, 99, -75}}},
     kDelayFlangerNames},
    {"Delay/Phaser",
     30,
     75,
     true,
     {{{0, 500, 250}, {0, 10, 0}, {-99, 99, 50}, {0, 99, 10}, {0, 99, 60}, {0, 216, 22}, {-99, 99, -75}, {0, 99, 0}}},
     kDelayPhaserNames},
    {"Delay/Tremolo",
     30,
     100,
     true,
     {{{0, 500, 250}, {0, 99, 0}, {-99, 99, 50}, {0, 99, 10}, {0, 99, 80}, {0, 216, 52}, {0, 99, 0}, {-99, 99, 0}}},
     kDelayTremoloNames},
    {"Compressor",
     100,
     100,
     false,
     {{{0, 1, 0}, {0, 99, 49}, {0, 255, 2}, {0, 100, 100}, {-15, 15, 0}, {-15, 15, 0}, {0, 100, 35}, {0, 0, 0}}},
     kCompressorNames},
};

} // namespace y5::fx_types

// The type's entry, or null outside 0..34.
constexpr const FxTypeInfo* GetFxTypeInfo(int32_t type) {
    return type >= 0 && type < kEffectTypeCount ? &y5::fx_types::kTypes[type] : nullptr;
}

// The type name table: per type 20 bytes, the name filled out with blanks to 16 characters and
// followed by four zero bytes.
using FxTypeNameEntry = std::array<char, 20>;

namespace y5::fx_types {

constexpr FxTypeNameEntry PadName(const char* name) {
    FxTypeNameEntry entry{};
    int i = 0;
    for (; name[i] != '\0' && i < 16; ++i)
        entry[i] = name[i];
    for (; i < 16; ++i)
        entry[i] = ' ';
    return entry;
}

constexpr std::array<FxTypeNameEntry, kEffectTypeCount> MakeNameTable() {
    std::array<FxTypeNameEntry, kEffectTypeCount> table{};
    for (int32_t t = 0; t < kEffectTypeCount; ++t)
        table[t] = PadName(y5::fx_types::kTypes[t].name);
    return table;
}

} // namespace y5::fx_types

inline constexpr std::array<FxTypeNameEntry, kEffectTypeCount> kFxTypeNameTable = y5::fx_types::MakeNameTable();
