// Struck and plucked strings and electric piano tines, as sums of decaying modes.
#include <algorithm>

#include "tools/soundset/Families.h"

namespace soundset {

namespace {

// Decays shorten towards the treble: time factor per octave above middle C.
double TimeScale(int key, double perOctave) {
    // At 1.45 per octave, key 72 gives 0.69. Key 36 would give 2.10 and is held at 2.
    return std::clamp(std::pow(perOctave, -(key - 60) / 12.0), 0.3, 2.0);
}

} // namespace

// Builds the note from whole strings: addString lays out the modes of one string, and is called
// once for each unison string and once more for the octave rank. All modes are then rendered
// together and the excitation noise is added last.
InstrumentSource StringInstrument(const std::string& id, const StringModel& m, std::vector<ZoneKey> zones) {
    return MakeSource(id, std::move(zones), [m](const ZoneRequest& r) {
        const double octaves = (r.sampleKey - 60) / 12.0;
        const double timeScale = TimeScale(r.sampleKey, 1.45);
        const double pre = m.preLoop * std::clamp(std::pow(1.3, -octaves), 0.5, 1.35);
        // Enough bins for the unison detune to show as beating in the upper modes.
        const int minBin = m.unison > 1 ? 48 : 8;
        Frame f = MakeLoopedFrame(r.noteHz, pre, m.loop, 1, minBin);
        Rng rng(r.seed);
        const double B = m.inharmonicity * std::pow(2.0, octaves * 0.5);
        // Brightness rises by a factor of 1.52 per octave while the pitch doubles, so treble notes
        // have fewer strong harmonics.
        const double bright = m.brightHz * std::pow(2.0, octaves * 0.6);
        std::vector<Partial> modes;
        auto addString = [&](double baseRatio, double level, double cents) {
            for (int h = 1;; ++h) {
                // Dividing by 1 + B makes the first mode exactly 1, so stiffness stretches the
                // upper modes without moving the note's pitch. With B = 0.001 the tenth mode lands
                // at 10.48.
                const double stretch = h * std::sqrt((1 + B * h * h) / (1 + B));
                const double hz = r.noteHz * baseRatio * stretch;
                if (hz >= r.bandLimitHz)
                    break;
                // A string excited at 1/8 of its length has a node there for mode 8, and the sine
                // is zero. The floor of 0.02 leaves such modes faint instead of missing.
                double a = level * std::max(std::fabs(std::sin(kPi * h * m.excitePoint)), 0.02);
                a /= std::pow(h, m.tilt) * std::sqrt(1 + (hz / bright) * (hz / bright));
                // A pickup position of 0 means no pickup. Otherwise it weakens the modes that have
                // a node near it, with a floor of 0.05.
                if (m.pickup > 0)
                    a *= std::max(std::fabs(std::sin(kPi * h * m.pickup)), 0.05);
                if (!m.body.empty())
                    a *= FormantWeight(m.body, hz, 0.35);
                a *= BandTaper(hz, r.bandLimitHz);
                // Goes on instead of stopping, since the two sine factors can make a weak mode
                // come before a stronger one. The loop ends only at the band limit.
                if (a < 1e-5)
                    continue;
                Partial p;
                p.bin = f.grid.Bin(baseRatio * stretch * std::pow(2.0, cents / 1200.0));
                p.phase = rng.Range(0, kTwoPi);
                p.peak = a;
                p.attack = 0.0015;
                // Damping grows with frequency: a mode at dampHz decays in half the time, one at
                // twice dampHz in a fifth.
                p.decay = m.decay * timeScale / (1 + (hz / m.dampHz) * (hz / m.dampHz));
                const double natural = a * std::exp(-(f.loopStart / kRate) / p.decay);
                p.sustain = std::max(natural, a * m.sustainFloor);
                modes.push_back(p);
                if (m.prompt > 0) {
                    // The strike's first, fast stage: the same mode (same bin, same phase) a little
                    // louder at first, gone within a tenth of a second.
                    Partial prompt = p;
                    prompt.peak = a * m.prompt;
                    // The cap keeps the fast stage from outlasting the mode it belongs to when
                    // that mode is itself very short.
                    prompt.decay = std::min(0.06 * timeScale, p.decay);
                    prompt.sustain = 0;
                    modes.push_back(prompt);
                }
            }
        };
        const int u = std::max(m.unison, 1);
        for (int i = 0; i < u; ++i) {
            // Spreads the strings evenly about the pitch: three strings get -1, 0 and +1 times
            // unisonCents, two get -0.5 and +0.5. A single string is handled apart because u - 1
            // would divide by zero.
            const double cents = u == 1 ? 0.0 : m.unisonCents * (2.0 * i / (u - 1) - 1.0) * (u == 2 ? 0.5 : 1.0);
            // The level of 1 / u keeps the summed amplitude of the strings the same for any unison
            // count.
            addString(1.0, 1.0 / u, cents);
        }
        if (m.octaveRank > 0)
            addString(2.0, m.octaveRank, 1.5);
        RenderPartials(f, modes);
        AddAttackNoise(f, m.noise, m.noiseHz * std::pow(2.0, octaves * 0.5), 0.9, 0.012, r.seed ^ 0xA5, r.noiseLimitHz);
        return FinishFrame(f);
    });
}

// Uses a short fixed list of partials: six harmonics that decay faster the higher they are, and
// two inharmonic clang partials that die on their own times.
InstrumentSource TineInstrument(const std::string& id, const TineModel& m, std::vector<ZoneKey> zones) {
    return MakeSource(id, std::move(zones), [m](const ZoneRequest& r) {
        const double timeScale = TimeScale(r.sampleKey, 1.5);
        const double pre = m.preLoop * std::clamp(std::pow(1.25, -(r.sampleKey - 60) / 12.0), 0.6, 1.5);
        Frame f = MakeLoopedFrame(r.noteHz, pre, m.loop, 1, 8);
        Rng rng(r.seed);
        std::vector<Partial> parts;
        // A partial that is skipped draws no phase, so setting a level to zero changes the phases
        // of those added after it.
        auto add = [&](double ratio, double level, double decay, double attack) {
            const double hz = r.noteHz * ratio;
            if (hz >= r.bandLimitHz || level <= 0)
                return;
            Partial p;
            p.bin = f.grid.Bin(ratio);
            p.phase = rng.Range(0, kTwoPi);
            p.peak = level * BandTaper(hz, r.bandLimitHz);
            p.attack = attack;
            p.decay = decay;
            parts.push_back(p);
        };
        // The tine's clang is strongest in the middle of the keyboard and fades at the top.
        const double clang = m.clang * std::clamp(1.2 - (r.sampleKey - 60) / 48.0, 0.2, 1.3);
        add(1, 1.0, m.decay * timeScale, 0.001);
        add(2, m.harmonic2, m.decay * timeScale * 0.5, 0.001);
        // The third harmonic has two sources, so it can sound through oddBias even when harmonic3
        // is zero.
        add(3, m.harmonic3 + m.oddBias * 0.5, m.decay * timeScale * 0.35, 0.001);
        add(4, m.harmonic2 * 0.2, m.decay * timeScale * 0.25, 0.001);
        add(5, m.oddBias * 0.3, m.decay * timeScale * 0.2, 0.001);
        add(7, m.oddBias * 0.15, m.decay * timeScale * 0.15, 0.001);
        // The clang's decay is not multiplied by timeScale, so it lasts equally long on every key.
        add(m.clangRatio, clang, m.clangDecay, 0.0005);
        add(m.clangRatio * 1.73, clang * 0.4, m.clangDecay * 0.6, 0.0005);
        RenderPartials(f, parts);
        AddAttackNoise(f, 0.04, 3000, 1.0, 0.006, r.seed ^ 0x77, r.noiseLimitHz);
        return FinishFrame(f);
    });
}

} // namespace soundset
