/*
 * Turns the catalog's recipes and rows into a SoundSetPlan. Each recipe is dispatched on its model
 * type to the matching instrument builder, marked for vibrato and detuning, and added as a source;
 * each row then becomes a multisound entry holding the index of the source it names. Sources must
 * be in the plan before the rows that use them, because ids are resolved at once and an unknown
 * one throws. One plan is passed through all the steps and collects their results.
 */
#include "tools/soundset/Catalog.h"

#include <cmath>
#include <stdexcept>

namespace soundset {

namespace {

// Merges the lambdas into one visitor. std::visit needs a call for every alternative, so a new
// recipe kind without a lambda does not compile.
template <class... F> struct Overloaded : F... { using F::operator()...; };

// A harmonic spectrum with a few seeded peaks: the "digital" single-cycle waves.
std::vector<double> DigitalSpectrum(uint64_t seed, int harmonics, double tilt) {
    // One generator feeds the peak count, the peaks and then each harmonic's factor, so adding or
    // moving a draw changes the later ones and with them the waves of existing seeds.
    Rng rng(seed);
    std::vector<double> levels(harmonics);
    const int peaks = 2 + static_cast<int>(rng.Uniform() * 3);
    std::vector<std::pair<double, double>> centres;
    for (int i = 0; i < peaks; ++i)
        centres.push_back({rng.Range(2, harmonics * 0.7), rng.Range(0.8, 4)});
    // Harmonics count from 1, which keeps the falling power finite; harmonic 1 goes to index 0.
    for (int h = 1; h <= harmonics; ++h) {
        double v = std::pow(h, -tilt);
        for (auto [c, w] : centres)
            v += 0.5 * std::exp(-std::pow((h - c) / w, 2));
        levels[h - 1] = v * rng.Range(0.6, 1.0);
    }
    return levels;
}

InstrumentSource MakeSource(const SourceRecipe& r) {
    using models::Zones;
    return std::visit(Overloaded{
                          [&](const StringModel& m) { return StringInstrument(r.id, m, Zones(r.zones)); },
                          [&](const TineModel& m) { return TineInstrument(r.id, m, Zones(r.zones)); },
                          [&](const FmModel& m) { return FmInstrument(r.id, m, Zones(r.zones)); },
                          [&](const OrganModel& m) { return OrganInstrument(r.id, m, Zones(r.zones)); },
                          [&](const ModalModel& m) { return ModalInstrument(r.id, m, Zones(r.zones)); },
                          [&](const VoicedModel& m) { return VoicedInstrument(r.id, m, Zones(r.zones)); },
                          [&](const HitRecipe& h) { return HitInstrument(r.id, h.model, h.chord, Zones(r.zones)); },
                          [&](const NoiseRecipe& n) { return EffectInstrument(r.id, n.effect, n.seed); },
                          [&](const DigitalWaveRecipe& d) {
                              // Each number's spectrum falls more steeply than the one before.
                              VoicedModel m = models::SynthWave(Wave::Custom);
                              // Number 0 gives seed 1000 and tilt 0.6, number 3 gives seed 1003
                              // and tilt 1.05.
                              m.custom = DigitalSpectrum(1000 + d.number, 48, 0.6 + 0.15 * d.number);
                              return VoicedInstrument(r.id, m, Zones(r.zones));
                          },
                      },
                      r.model);
}

} // namespace

// Searches from the front, so the first of two equal ids wins.
int SoundSetPlan::Source(const std::string& id) const {
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i].id == id)
            return static_cast<int>(i);
    throw std::runtime_error("unknown source " + id);
}

namespace {

bool HasVibrato(const SourceRecipe& r) {
    if (const VoicedModel* m = std::get_if<VoicedModel>(&r.model))
        return m->vibratoCents > 0;
    if (const HitRecipe* h = std::get_if<HitRecipe>(&r.model))
        return h->model.vibratoCents > 0;
    return false;
}

bool IsDetuned(const SourceRecipe& r) {
    if (const VoicedModel* m = std::get_if<VoicedModel>(&r.model))
        return m->members > 1;
    if (const StringModel* m = std::get_if<StringModel>(&r.model))
        return m->unison > 1;
    if (const OrganModel* m = std::get_if<OrganModel>(&r.model))
        return m->rankDetune > 0;
    // A hit counts as detuned whatever its model's member count; kinds not tested here give false.
    return std::holds_alternative<HitRecipe>(r.model);
}

} // namespace

void AddSources(SoundSetPlan& plan, std::span<const SourceRecipe> recipes) {
    for (const SourceRecipe& r : recipes) {
        InstrumentSource source = MakeSource(r);
        source.vibrato = HasVibrato(r);
        source.detuned = IsDetuned(r);
        plan.AddSource(std::move(source));
    }
}

void AddMultisoundRows(SoundSetPlan& plan, int table, std::span<const MultisoundRow> rows) {
    for (const MultisoundRow& row : rows)
        plan.multisounds[table].push_back({row.name, Bit(row.category), plan.Source(row.source), row.variation});
}

SoundSetPlan BuildPlan() {
    SoundSetPlan plan;
    AddMultisounds(plan);
    AddDrumSounds(plan);
    return plan;
}

} // namespace soundset
