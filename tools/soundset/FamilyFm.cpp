// Frequency modulation as a harmonic voice: every sideband c + j * mod (in units of the note
// divided by the denominator) is a harmonic of the common base, weighted by J_j(index).
// Sidebands below zero fold back with their sign reversed.
#include <algorithm>

#include "tools/soundset/Families.h"

namespace soundset {

namespace {

struct Sideband {
    int order; // j
    int sign;  // +1, or -1 for a folded sideband
};

// For every harmonic of the base, the sidebands of a (carrier, modulator) pair that land on it.
std::vector<std::vector<Sideband>> SidebandMap(int carrier, int modulator, int harmonics, int maxOrder) {
    std::vector<std::vector<Sideband>> map(harmonics + 1);
    if (carrier <= 0)
        return map;
    for (int j = -maxOrder; j <= maxOrder; ++j) {
        const int k = carrier + j * modulator;
        if (k > 0 && k <= harmonics)
            map[k].push_back({j, 1});
        else if (k < 0 && -k <= harmonics)
            map[-k].push_back({j, -1});
    }
    return map;
}

double BesselOrder(const std::vector<double>& j, int order) {
    const int n = std::abs(order);
    if (n >= static_cast<int>(j.size()))
        return 0;
    return (order < 0 && (n & 1)) ? -j[n] : j[n];
}

} // namespace

InstrumentSource FmInstrument(const std::string& id, const FmModel& m, std::vector<ZoneKey> zones) {
    return MakeSource(id, std::move(zones), [m](const ZoneRequest& r) {
        const double timeScale = std::clamp(std::pow(1.4, -(r.sampleKey - 60) / 12.0), 0.35, 2.0);
        const double pre = m.preLoop * std::clamp(std::pow(1.25, -(r.sampleKey - 60) / 12.0), 0.6, 1.5);
        Frame f = MakeLoopedFrame(r.noteHz, pre, m.loop, m.denominator, 8 * m.denominator);
        const double ls = f.loopStart / kRate;
        const double baseHz = r.noteHz / m.denominator;
        HarmonicVoice v;
        v.baseBin = f.grid.fundamentalBin / m.denominator;
        v.harmonics = std::max(1, HarmonicsBelow(baseHz, r.bandLimitHz));
        const int maxOrder = static_cast<int>(std::max(m.index, m.index2)) + 8;
        const auto map1 = SidebandMap(m.carrier, m.modulator, v.harmonics, maxOrder);
        const auto map2 = SidebandMap(m.carrier2, m.modulator2, v.harmonics, maxOrder);
        std::vector<double> taper(v.harmonics + 1);
        for (int h = 1; h <= v.harmonics; ++h)
            taper[h] = BandTaper(h * baseHz, r.bandLimitHz);
        v.spectrum = [=](double t, double* levels) {
            const double attack = Smooth(t, 0, m.attack);
            const double amp = attack * (m.sustain + (1 - m.sustain) * Approach(t, ls, m.decay * timeScale));
            const double index = m.indexEnd + (m.index - m.indexEnd) * Approach(t, ls, m.indexDecay * timeScale);
            const double amp2 = attack * m.level2 * Approach(t, ls, m.decay2 * timeScale);
            const double index2 = m.index2 * (0.3 + 0.7 * Approach(t, ls, m.decay2 * timeScale));
            std::vector<double> j1(maxOrder + 1), j2(maxOrder + 1);
            BesselSeries(index, maxOrder, j1.data());
            BesselSeries(index2, maxOrder, j2.data());
            for (int h = 1; h <= v.harmonics; ++h) {
                double level = 0;
                for (const Sideband& b : map1[h])
                    level += amp * b.sign * BesselOrder(j1, b.order);
                if (amp2 > 0)
                    for (const Sideband& b : map2[h])
                        level += amp2 * b.sign * BesselOrder(j2, b.order);
                levels[h - 1] = level * taper[h];
            }
        };
        RenderHarmonicVoice(f, v);
        return FinishFrame(f);
    });
}

} // namespace soundset
