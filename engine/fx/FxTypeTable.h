// The vocabulary of the 35 effect types (EffectTypeId 0..34): names, default levels and the
// ranges of each type's eight own parameters (unit parameters 20..27). Every type object takes
// its ranges and defaults from here.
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

// The type's entry, or null outside 0..34.
const FxTypeInfo* GetFxTypeInfo(int32_t type);

// The type name table: per type 20 bytes, the name filled out with blanks to 16 characters and
// followed by four zero bytes.
using FxTypeNameEntry = std::array<char, 20>;
extern const std::array<FxTypeNameEntry, kEffectTypeCount> kFxTypeNameTable;
