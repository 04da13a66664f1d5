// Voiced sources through a spectral envelope: ensembles of detuned band-limited members
// (strings, brass, pads, synth waves) and formant-shaped sources (voices, winds, reeds).
#include <algorithm>

#include "tools/soundset/Families.h"

namespace soundset {

namespace {

double WaveLevel(const VoicedModel& m, int h) {
    switch (m.wave) {
    case Wave::Saw:
        return 1.0 / h;
    case Wave::Square:
        return (h & 1) ? 1.0 / h : 0.0;
    case Wave::Pulse:
        return std::fabs(std::sin(kPi * h * m.pulseWidth)) * 2.0 / (kPi * h);
    case Wave::Triangle:
        return (h & 1) ? 1.0 / (static_cast<double>(h) * h) : 0.0;
    case Wave::Sine:
        return h == 1 ? 1.0 : 0.0;
    case Wave::Custom:
        return h <= static_cast<int>(m.custom.size()) ? m.custom[h - 1] : 0.0;
    }
    return 0;
}

// Magnitude of two cascaded resonant two-pole low-passes at ratio x of their corner.
double LowPassResponse(double x, double q) {
    const double d = (1 - x * x) * (1 - x * x) + (x / q) * (x / q);
    return 1.0 / d;
}

struct Member {
    double ratio;
    double cents;
    double level;
};

// Phase (radians of the base) that a pitch starting `cents` flat and settling with time
// constant tau has lost by time t; constant from `end` on.
double ScoopPhase(double t, double end, double tau, double baseHz, double cents) {
    t = std::min(t, end);
    const double e = std::exp(-end / tau);
    const double integral = (tau * (1 - std::exp(-t / tau)) - e * t) / (1 - e);
    return -kTwoPi * baseHz * (std::log(2.0) / 1200.0) * cents * integral;
}

void AddVoice(Frame& f, const VoicedModel& m, const ZoneRequest& r, const Member& member, int baseBin, int binShift,
              Rng& rng, double amplitude, std::function<double(double)> envelope) {
    const double ls = f.looped ? f.loopStart / kRate : f.length / kRate;
    const double baseHz = baseBin * f.grid.BinHz();
    HarmonicVoice v;
    v.baseBin = baseBin;
    v.binShift = binShift;
    v.harmonics = std::max(1, HarmonicsBelow(baseHz, r.bandLimitHz));
    if (m.wave == Wave::Sine)
        v.harmonics = 1;
    v.harmonicPhase.resize(v.harmonics);
    for (double& p : v.harmonicPhase)
        p = rng.Range(0, kTwoPi);
    // Spectral weights (and the band taper) are taken at the undetuned member's frequencies, so
    // that members detuned up and down weigh the same and the ensemble stays centred on its pitch.
    const double nominalHz = r.noteHz * member.ratio;
    std::vector<double> fixed(v.harmonics);
    for (int h = 1; h <= v.harmonics; ++h) {
        const double hz = h * nominalHz;
        double w = WaveLevel(m, h) * std::pow(h, -m.slope) * ((h & 1) ? 1.0 : m.evenLevel);
        if (!m.formants.empty())
            w *= FormantWeight(m.formants, hz, m.formantFloor);
        if (m.lowPassRatio > 0)
            w *= LowPassResponse(hz / (m.lowPassRatio * r.noteHz), m.lowPassQ);
        fixed[h - 1] = w * BandTaper(hz, r.bandLimitHz) * amplitude;
    }
    v.spectrum = [fixed, m, ls, envelope](double t, double* levels) {
        const double a = envelope(t);
        const double tilt = m.brightStart * Approach(t, ls, m.brightTime);
        for (size_t h = 0; h < fixed.size(); ++h)
            levels[h] = fixed[h] * a * (tilt == 0 ? 1.0 : std::pow(static_cast<double>(h + 1), -tilt));
    };
    const bool vibrato = m.vibratoCents > 0 && f.looped;
    const bool scoop = m.scoopCents != 0;
    if (vibrato || scoop) {
        const int length = f.grid.length;
        const int cycles = std::max(1, static_cast<int>(std::lround(m.vibratoHz * length / kRate)));
        const double rate = cycles * f.grid.BinHz();
        const double beta = baseHz * (std::pow(2.0, m.vibratoCents / 1200.0) - 1.0) / rate;
        const double rampStart = std::min(m.vibratoDelay, 0.5 * ls), rampEnd = std::min(m.vibratoDelay + 0.3, ls);
        const double scoopEnd = ls, tau = m.scoopTime, cents = m.scoopCents;
        v.phaseModulation = [=](double t) {
            double phase = 0;
            if (vibrato) {
                const int64_t n = static_cast<int64_t>(std::llround(t * kRate));
                const double depth = beta * Smooth(t, rampStart, rampEnd);
                phase += depth * std::sin(kTwoPi * static_cast<double>((n * cycles) % length) / length);
            }
            if (scoop)
                phase += ScoopPhase(t, scoopEnd, tau, baseHz, cents);
            return phase;
        };
    }
    RenderHarmonicVoice(f, v);
}

// The members of an ensemble spread symmetrically around the note, so the ensemble as a whole
// sounds at the note's pitch.
std::vector<Member> Members(const VoicedModel& m) {
    std::vector<Member> members;
    const int n = std::max(m.members, 1);
    for (int i = 0; i < n; ++i) {
        const double cents = n == 1 ? 0.0 : m.detuneCents * (2.0 * i / (n - 1) - 1.0);
        members.push_back({1.0, cents, 1.0 / std::sqrt(static_cast<double>(n))});
    }
    if (m.octave > 0)
        members.push_back({2.0, 0.0, m.octave});
    if (m.fifth > 0)
        members.push_back({1.5, 0.0, m.fifth});
    if (m.sub > 0)
        members.push_back({0.5, 0.0, m.sub});
    return members;
}

// Where a member sits on the loop grid: harmonic h at bin h * base + shift.
struct Placement {
    int base;
    int shift;
    bool operator==(const Placement&) const = default;
};

// Detuned members move their base bin by their detune rounded to whole bins (at least one),
// the same distance above as below the centre. Where the loop is too short for even the widest
// detune to reach a bin, the members' harmonics all move by one bin instead: a slow, even
// beating rather than a detune many times too wide that would beat roughly in the upper
// harmonics.
int DetuneBins(double exactBin, double cents) {
    return static_cast<int>(std::lround(exactBin * (std::pow(2.0, std::fabs(cents) / 1200.0) - 1.0)));
}

// Members on the grid. Members that land on the same place merge into one of the same power,
// so that random phases cannot cancel or reinforce one side of the ensemble.
std::vector<std::pair<Member, Placement>> PlaceMembers(const Frame& f, const std::vector<Member>& members) {
    double widest = 0;
    for (const Member& member : members)
        widest = std::max(widest, std::fabs(member.cents));
    const bool shifted = DetuneBins(f.grid.fundamentalBin, widest) < 1;
    std::vector<std::pair<Member, Placement>> placed;
    for (const Member& member : members) {
        const double exact = f.grid.fundamentalBin * member.ratio;
        const int centre = std::max(static_cast<int>(std::lround(exact)), 1);
        const int sign = member.cents > 0 ? 1 : -1;
        Placement at{centre, 0};
        if (member.cents != 0 && shifted)
            at.shift = sign;
        else if (member.cents != 0)
            at.base = std::max(centre + sign * std::max(DetuneBins(exact, member.cents), 1), 1);
        auto same = std::find_if(placed.begin(), placed.end(), [&](const auto& p) { return p.second == at; });
        if (same == placed.end())
            placed.push_back({member, at});
        else
            same->first.level = std::sqrt(same->first.level * same->first.level + member.level * member.level);
    }
    return placed;
}

void AddNoise(Frame& f, const VoicedModel& m, const ZoneRequest& r) {
    if (m.noise <= 0 && m.noiseAttack <= 0)
        return;
    const int period = f.looped ? f.grid.length : static_cast<int>(f.length);
    std::vector<float> noise = PeriodicNoise(f.length, period, r.seed ^ 0xBEEF);
    Filter(noise, {Biquad::BandPass(std::min(m.noiseHz, 0.4 * kRate), m.noiseQ), Biquad::HighPass(80, 0.7)});
    BandLimit(noise, r.noiseLimitHz);
    double sum = 0;
    for (float v : noise)
        sum += static_cast<double>(v) * v;
    const double scale = 0.3 / std::sqrt(sum / std::max<size_t>(noise.size(), 1) + 1e-20);
    const double ls = f.looped ? f.loopStart / kRate : f.length / kRate;
    for (int64_t n = 0; n < f.length; ++n) {
        const double t = n / kRate;
        const double env =
            Smooth(t, 0, std::max(m.attack * 0.5, 0.003)) * (m.noise + m.noiseAttack * Approach(t, ls, 0.05));
        f.data[n] += static_cast<float>(noise[n] * scale * env);
    }
}

} // namespace

InstrumentSource VoicedInstrument(const std::string& id, const VoicedModel& m, std::vector<ZoneKey> zones) {
    return MakeSource(id, std::move(zones), [m](const ZoneRequest& r) {
        Rng rng(r.seed);
        // An ensemble's loop is as long as its detuning needs: about 120 bins to the
        // fundamental, so that a member one bin off is detuned by some 14 cents. A section's loop
        // reaches a second (below about 230 Hz), where half a second made its members beat at
        // 2 Hz whatever their detune and repeat audibly; a pair stays within half a second (the
        // wave data has no room for more).
        const bool ensemble = m.members > 1;
        const int multiple = (m.fifth > 0 || m.sub > 0) ? 2 : 1;
        const double longest = m.members > 2 ? 1.1 : 0.53;
        Frame f = ensemble ? MakeLoopedFrame(r.noteHz, m.preLoop, 0.05, multiple, 100, longest)
                           : MakeLoopedFrame(r.noteHz, m.preLoop, m.loop, multiple, 8);
        const double ls = f.loopStart / kRate;
        auto envelope = [m, ls](double t) {
            return Smooth(t, 0, m.attack) * (1.0 + m.swell * Approach(t, ls, m.swellTime));
        };
        for (const auto& [member, at] : PlaceMembers(f, Members(m)))
            AddVoice(f, m, r, member, at.base, at.shift, rng, member.level, envelope);
        AddNoise(f, m, r);
        return FinishFrame(f);
    });
}

InstrumentSource HitInstrument(const std::string& id, const VoicedModel& m, const std::vector<int>& chord,
                               std::vector<ZoneKey> zones) {
    return MakeSource(id, std::move(zones), [m, chord](const ZoneRequest& r) {
        Rng rng(r.seed);
        Frame f = MakeOneShotFrame(r.noteHz, m.preLoop);
        const double decay = m.swellTime;
        auto envelope = [m, decay](double t) { return Smooth(t, 0, m.attack) * std::exp(-t / decay); };
        for (size_t i = 0; i < chord.size(); ++i) {
            const double ratio = std::pow(2.0, chord[i] / 12.0);
            std::vector<Member> members = Members(m);
            for (Member& member : members)
                member.ratio *= ratio;
            for (const auto& [member, at] : PlaceMembers(f, members)) {
                // The root is the loudest note of the chord.
                AddVoice(f, m, r, member, at.base, at.shift, rng, member.level * (i == 0 ? 1.0 : 0.55), envelope);
            }
        }
        AddNoise(f, m, r);
        return FinishFrame(f);
    });
}

} // namespace soundset
