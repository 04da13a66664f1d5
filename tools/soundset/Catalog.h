// The catalog: which sounds each bank holds and what they are called. It is written as tables:
// source recipes say how each distinct sound is made, multisound rows name the entries of a
// table and the source each plays.
#pragma once

#include <span>
#include <variant>

#include "tools/soundset/Families.h"
#include "tools/soundset/Models.h"
#include "tools/soundset/Plan.h"

namespace soundset {

// An ensemble chord stab: the chord's intervals over the note, in semitones.
struct HitRecipe {
    VoicedModel model;
    std::vector<int> chord;
};
// A noise or sound effect, rendered once and played on every key.
struct NoiseRecipe {
    Effect effect;
    uint64_t seed;
};
// One of the "digital" single-cycle waves: a seeded spectrum with a few peaks.
struct DigitalWaveRecipe {
    int number;
};

// One distinct sound. Sources are rendered and stored in table order.
struct SourceRecipe {
    const char* id;
    std::variant<StringModel, TineModel, FmModel, OrganModel, ModalModel, VoicedModel, HitRecipe, NoiseRecipe,
                 DigitalWaveRecipe>
        model;
    models::ZoneSpread zones{}; // noises play one sample on every key and take none
};

// One entry of a multisound table: its name (at most 10 characters), its category bit, the id of
// the source it plays and how it changes that source's zones.
struct MultisoundRow {
    const char* name;
    int category;
    const char* source;
    Variation variation{};
};

// The variations entries make of their sources.
inline constexpr Variation kDark{0, -25, 0}, kDarker{0, -40, 0}, kBright{0, 20, 0}, kShortDecay{0, 0, -40},
    kLongDecay{0, 0, 40}, kSoft{-15, -20, 0}, kQuiet{-10, 0, 0}, kPunch{0, 10, -25};

// Adds the recipes' sources to the plan in order.
void AddSources(SoundSetPlan& plan, std::span<const SourceRecipe> recipes);
// Appends the rows to a multisound table; throws for a source the plan does not have.
void AddMultisoundRows(SoundSetPlan& plan, int table, std::span<const MultisoundRow> rows);

// The internal multisound table (banks Y01 and Y02) and its sources.
void AddMultisounds(SoundSetPlan& plan);
// The multisound tables of the other cards and disks.
void AddCardMultisounds(SoundSetPlan& plan);
// The drum sound tables of every bank.
void AddDrumSounds(SoundSetPlan& plan);

} // namespace soundset
