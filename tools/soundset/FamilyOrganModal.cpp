// Organs (ranks of harmonics) and modal instruments (bars, bells, plates, pitched drums).
#include <algorithm>

#include "tools/soundset/Families.h"

namespace soundset {

namespace {

// Footage ratios of the nine tonewheel drawbars: 16', 8', 5 1/3', 4', 2 2/3', 2', 1 3/5', 1 1/3', 1'.
constexpr double kFootage[9] = {0.5, 1, 1.5, 2, 3, 4, 5, 6, 8};
// A tonewheel is no pure sine: the wheel's profile and its pickup add a faint second and third
// harmonic to every rank (amplitudes relative to the rank).
constexpr double kWheel[3] = {1, 0.03, 0.06};
// A pipe organ's mixture: ranks at 2', 1 1/3', 1' and 2/3' that break back an octave wherever a
// rank's pitch would pass kMixtureTopHz, as a builder voices them.
constexpr double kMixture[4] = {4, 6, 8, 12};
constexpr double kMixtureTopHz = 4200;

} // namespace

// Gathers the sound as a flat list of partials, drawbar ranks first, then the mixture, then the
// amplifier's harmonics, and renders them in one pass before the noise bursts go on top. Every
// detune and phase comes from the one rng in the order of these loops, so adding, dropping or
// moving a draw changes all partials after it.
InstrumentSource OrganInstrument(const std::string& id, const OrganModel& m, std::vector<ZoneKey> zones) {
    return MakeSource(id, std::move(zones), [m](const ZoneRequest& r) {
        const bool pipes = m.pipeTilt > 0;
        // Detuned ranks need a finer grid: with 48 bins to the fundamental, one bin is 1/384 of
        // the eighth harmonic, about 4.5 cents.
        const int minBin = m.rankDetune > 0 ? 48 : 4;
        // The percussion falls with a decay of 0.3, so the part before the loop is made at least
        // that long to hold it.
        const double pre = m.percussion > 0 ? std::max(m.preLoop, 0.3) : m.preLoop;
        Frame f = MakeLoopedFrame(r.noteHz, pre, m.loop, 2, minBin);
        Rng rng(r.seed);
        std::vector<Partial> parts;
        for (int rank = 0; rank < 9; ++rank) {
            const double level = m.drawbars[rank];
            // A percussive rank sounds even with its drawbar at zero. Its amount is then 0, so
            // only its first harmonic gets a peak and the others are dropped below.
            const bool percussive = m.percussion > 0 && rank == m.percussionFootage;
            if (level <= 0 && !percussive)
                continue;
            // Ranks at 8' and below stay in tune: their partials make the note's fundamental.
            const double cents = kFootage[rank] > 1 ? m.rankDetune * rng.Symmetric() : 0.0;
            // The 3 must not exceed the length of kWheel, which is indexed by k - 1 when there are
            // no pipes.
            const int harmonics = pipes ? 24 : 3;
            for (int k = 1; k <= harmonics; ++k) {
                const double ratio = kFootage[rank] * k;
                const double hz = r.noteHz * ratio;
                if (hz >= r.bandLimitHz)
                    break;
                Partial p;
                p.bin = f.grid.Bin(ratio * std::pow(2.0, cents / 1200.0));
                // Drawn before the peak is tested, so a partial dropped for having no level still
                // uses up its draw.
                p.phase = rng.Range(0, kTwoPi);
                const double amount =
                    level * (pipes ? 1 / std::pow(k, m.pipeTilt) : kWheel[k - 1]) * BandTaper(hz, r.bandLimitHz);
                // Upper harmonics speak later: the third of a tonewheel rank takes 1.33 times the
                // attack, the 24th of a pipe 1.48 times.
                p.attack = m.attack * (1.0 + 0.5 * (k - 1) / harmonics);
                if (percussive && k == 1) {
                    p.peak = amount + m.percussion;
                    p.decay = 0.3;
                    p.sustain = amount;
                } else {
                    p.peak = amount;
                    p.sustain = amount;
                }
                if (p.peak > 0)
                    parts.push_back(p);
            }
        }
        // The ratio is a copy, so halving it leaves the table as it is. Without a mixture the loop
        // ends before its first draw from rng.
        for (double ratio : kMixture) {
            if (m.mixture <= 0)
                break;
            // For a 1000 Hz note, 12 goes to 6 and then to 3 (3000 Hz), while 4 stays at 4000 Hz.
            // A ratio of 2 or less is not halved again, even if its pitch is still above the
            // limit.
            while (r.noteHz * ratio > kMixtureTopHz && ratio > 2)
                ratio /= 2;
            const double cents = m.rankDetune * rng.Symmetric();
            for (int k = 1; k <= 12; ++k) {
                const double hz = r.noteHz * ratio * k;
                if (hz >= r.bandLimitHz)
                    break;
                Partial p;
                p.bin = f.grid.Bin(ratio * k * std::pow(2.0, cents / 1200.0));
                p.phase = rng.Range(0, kTwoPi);
                // The exponent is at least 1, so the mixture's overtones fall off even when
                // pipeTilt is 0.
                p.peak = p.sustain = m.mixture / std::pow(k, std::max(m.pipeTilt, 1.0)) * BandTaper(hz, r.bandLimitHz);
                p.attack = m.attack * 0.7;
                parts.push_back(p);
            }
        }
        // An overdriven amplifier adds odd and some even harmonics of the 8' pitch.
        for (int h = 2; m.drive > 0 && h <= 24; ++h) {
            const double hz = r.noteHz * h;
            if (hz >= r.bandLimitHz)
                break;
            Partial p;
            p.bin = f.grid.Bin(h);
            p.phase = rng.Range(0, kTwoPi);
            // Per unit of drive, the second harmonic gets 0.35 / (0.8 * 1.80) = 0.24 and the third
            // 1 / (0.8 * 2.54) = 0.49.
            p.peak = p.sustain =
                m.drive * ((h & 1) ? 1.0 : 0.35) / (0.8 * std::pow(h, 0.85)) * BandTaper(hz, r.bandLimitHz);
            p.attack = m.attack;
            parts.push_back(p);
        }
        RenderPartials(f, parts);
        AddAttackNoise(f, m.click, 2500, 0.7, 0.004, r.seed ^ 0x3C, r.noiseLimitHz);
        AddAttackNoise(f, m.chiff, std::min(r.noteHz * 4, 9000.0), 3.0, 0.03, r.seed ^ 0xC3, r.noiseLimitHz);
        return FinishFrame(f);
    });
}

// Turns each entry of the model's mode list into one decaying partial whose level at the loop
// start is worked out in advance, then adds the strike noise.
InstrumentSource ModalInstrument(const std::string& id, const ModalModel& m, std::vector<ZoneKey> zones) {
    return MakeSource(id, std::move(zones), [m](const ZoneRequest& r) {
        const double octaves = (r.sampleKey - 60) / 12.0;
        // With a decayScale of 1.5, key 72 rings 0.67 times as long as key 60 and key 48 1.5 times
        // as long, within the limits 0.25 and 3.
        const double timeScale = std::clamp(std::pow(m.decayScale, -octaves), 0.25, 3.0);
        const double pre = m.preLoop * std::clamp(std::pow(1.2, -octaves), 0.6, 1.4);
        Frame f = MakeLoopedFrame(r.noteHz, pre, m.loop, 1, 32);
        Rng rng(r.seed);
        std::vector<Partial> parts;
        for (const ModalMode& mode : m.modes) {
            const double hz = r.noteHz * mode.ratio;
            // Skips rather than stops, because nothing here requires the modes to be sorted by
            // ratio.
            if (hz >= r.bandLimitHz || mode.level <= 0)
                continue;
            Partial p;
            p.bin = f.grid.Bin(mode.ratio);
            p.phase = rng.Range(0, kTwoPi);
            p.peak = mode.level * BandTaper(hz, r.bandLimitHz);
            p.attack = m.attack;
            p.decay = mode.decay * timeScale;
            // What is left of the mode after an exponential decay up to the loop start: with a
            // decay of 1 s and a loop starting at 1 s, 0.37 of the peak. The floor below keeps
            // short modes from sinking to nothing in the loop.
            const double natural = p.peak * std::exp(-(f.loopStart / kRate) / p.decay);
            p.sustain = std::max(natural, p.peak * m.sustainFloor);
            parts.push_back(p);
        }
        RenderPartials(f, parts);
        AddAttackNoise(f, m.strike, m.strikeHz * std::pow(2.0, octaves * 0.4), 0.8, 0.006, r.seed ^ 0x5A,
                       r.bandLimitHz);
        return FinishFrame(f);
    });
}

} // namespace soundset
