// Noises and sound effects: rendered once, unpitched, full band (transposing a noise only
// changes its colour, so these ignore the zone's band limit).
#include <algorithm>

#include "tools/soundset/Families.h"

namespace soundset {

namespace {

// Takes the period first, while PeriodicNoise takes the length first. The noise repeats after
// `period` samples, so a loop of that length joins up with itself.
std::vector<float> LoopedNoise(int period, int64_t length, uint64_t seed) {
    return PeriodicNoise(length, period, seed);
}

// A looped effect: `pre` seconds, then a loop of `loop` samples (a power of two).
RenderedSample Looped(std::vector<float> x, int64_t loopStart) {
    // The data must be exactly the lead-in followed by one loop. Both the data and the loop start
    // have to be in place before SealLoop works on them.
    RenderedSample s;
    s.data = std::move(x);
    s.loopStart = loopStart;
    SealLoop(s, 512);
    return s;
}

// For sounds that end by themselves; the 20 ms fade brings whatever still rings to silence, and
// loopStart keeps its default.
RenderedSample OneShot(std::vector<float> x) {
    RenderedSample s;
    FadeOutEnd(x, static_cast<int>(Samples(0.02)));
    s.data = std::move(x);
    return s;
}

// A sine whose frequency follows hz(t), with `harmonics` odd harmonics kept below the band.
std::vector<float> Glide(double seconds, const std::function<double(double)>& hz,
                         const std::function<double(double)>& amp, int harmonics) {
    std::vector<float> x(Samples(seconds));
    double phase = 0;
    for (size_t n = 0; n < x.size(); ++n) {
        const double t = n / kRate, f = hz(t);
        double v = 0;
        // A count of 3 gives the harmonics 1, 3 and 5. The test is made per sample, so a harmonic
        // that starts too high joins in once the pitch has fallen far enough.
        for (int h = 1; h <= 2 * harmonics - 1; h += 2)
            if (f * h < kBandCeilingHz)
                v += std::sin(phase * h) / h;
        x[n] = static_cast<float>(v * amp(t));
        // Wraps after 1024 full turns. As h is a whole number, phase * h also moves by full turns
        // and the wave has no jump.
        phase = std::fmod(phase + kTwoPi * f / kRate, kTwoPi * 1024);
    }
    return x;
}

// The row of an effect in a table of the effects that share a renderer.
template <class Row, size_t N> const Row& RowOf(const Row (&rows)[N], Effect e) {
    // The effect must be in the table, because the result is dereferenced without a test for the
    // end.
    return *std::find_if(rows, rows + N, [e](const Row& r) { return r.effect == e; });
}

// Noise through a band-pass that moves once per loop (a power of two long, in samples).
struct MovingNoiseRow {
    Effect effect;
    int loop;
    double centreHz, q;
};
constexpr MovingNoiseRow kMovingNoises[] = {
    {Effect::Wind, 65536, 700, 4.0},
    {Effect::Breath, 32768, 1400, 0.8},
    {Effect::Surf, 65536, 900, 0.8},
    {Effect::Rumble, 65536, 90, 1.2},
};

// Short decaying sine events scattered over the loop: how many, their quietest level, their
// pitch range and length (seconds).
struct EventNoiseRow {
    Effect effect;
    int events;
    double lowestLevel, lowHz, highHz, seconds;
};
constexpr EventNoiseRow kEventNoises[] = {
    {Effect::Rain, 260, 0.3, 1500, 4500, 0.012},
    {Effect::Crackle, 180, 0.2, 2000, 9000, 0.012},
    {Effect::Bubbles, 40, 0.3, 300, 900, 0.06}, // each bubble rises as it sounds
};

// Loops are made of a short lead-in and one period, and go through Looped; the rest go through
// OneShot. The same effect and seed give the same samples.
RenderedSample Render(Effect e, uint64_t seed) {
    Rng rng(seed);
    switch (e) {
    case Effect::WhiteNoise: {
        const int64_t pre = Samples(0.05), loop = 16384;
        // Lead-in and loop are cut from one periodic noise, so the sample before the loop equals
        // the last one in it.
        auto x = LoopedNoise(loop, pre + loop, seed);
        BandLimit(x, kBandCeilingHz);
        return Looped(x, pre);
    }
    case Effect::PinkNoise: {
        const int64_t pre = Samples(0.1), loop = 32768;
        auto x = LoopedNoise(loop, pre + loop, seed);
        // Three first-order sections approximate a -3 dB per octave slope over the audio band.
        double b0 = 0, b1 = 0, b2 = 0;
        // The sections start from zero and need time to settle. The slowest has a time constant of
        // about 425 samples, and the lead-in of 0.1 s is some seven times longer, so the loop
        // itself is steady.
        for (float& v : x) {
            b0 = 0.99765 * b0 + v * 0.0990460;
            b1 = 0.96300 * b1 + v * 0.2965164;
            b2 = 0.57000 * b2 + v * 1.0526913;
            v = static_cast<float>(b0 + b1 + b2 + v * 0.1848);
        }
        RemoveDc(x);
        BandLimit(x, kBandCeilingHz);
        return Looped(x, pre);
    }
    case Effect::Wind:
    case Effect::Breath:
    case Effect::Surf:
    case Effect::Rumble: {
        const MovingNoiseRow& row = RowOf(kMovingNoises, e);
        const int loop = row.loop;
        const int64_t pre = Samples(0.3);
        // Two loops are rendered so that the first can be thrown away.
        auto x = LoopedNoise(loop, pre + 2 * loop, seed);
        const double centre = row.centreHz, q = row.q;
        std::vector<float> y(x.size());
        Biquad b;
        for (size_t n = 0; n < x.size(); ++n) {
            // One full movement per loop, so the loop repeats; the first loop warms the filter.
            const double phase = kTwoPi * static_cast<double>(n % loop) / loop;
            // The sweep is in octaves. Half an octave takes the surf's centre from about 636 to
            // 1273 Hz; the wind moves up to 1.7 octaves. Only whole multiples of the phase appear,
            // so the sweep ends where it began.
            const double sweep =
                e == Effect::Wind ? 1.3 * std::sin(phase) + 0.4 * std::sin(3 * phase + 1) : 0.5 * std::sin(phase);
            // The loop lengths are multiples of 16, so the filter updates fall on the same places
            // in both loops. The state is kept across an update to avoid clicks.
            if ((n & 15) == 0) {
                const double z1 = b.z1, z2 = b.z2;
                b = Biquad::BandPass(centre * std::pow(2.0, sweep), q);
                b.z1 = z1;
                b.z2 = z2;
            }
            double amp = 1.0;
            // Surf swells once per loop between 0.25 and 1, and breath twice between 0.3 and 1.
            if (e == Effect::Surf)
                amp = 0.25 + 0.75 * std::pow(0.5 + 0.5 * std::sin(phase - 1.2), 3);
            if (e == Effect::Breath)
                amp = 0.3 + 0.7 * std::pow(0.5 + 0.5 * std::sin(2 * phase), 2);
            y[n] = static_cast<float>(b.Process(x[n]) * amp);
        }
        // The lead-in's last sample is followed by the start of the second loop, which is the same
        // point of the period as the start of the first, so the cut does not break the sound.
        y.erase(y.begin() + pre, y.begin() + pre + loop); // drop the warm-up loop
        RemoveDc(y);
        BandLimit(y, kBandCeilingHz);
        return Looped(y, pre);
    }
    case Effect::Rain:
    case Effect::Crackle:
    case Effect::Bubbles: {
        const int loop = 65536;
        const int64_t pre = Samples(0.1);
        std::vector<float> x(pre + loop, 0.0f);
        if (e == Effect::Rain) {
            // A changed seed gives the bed a noise of its own, apart from the generator that
            // places the drops.
            auto bed = LoopedNoise(loop, pre + loop, seed ^ 1);
            Filter(bed, {Biquad::HighPass(1500, 0.7)});
            for (size_t n = 0; n < x.size(); ++n)
                x[n] = 0.15f * bed[n];
        }
        const EventNoiseRow& row = RowOf(kEventNoises, e);
        for (int i = 0; i < row.events; ++i) {
            const int64_t at = static_cast<int64_t>(rng.Uniform() * loop);
            const double level = rng.Range(row.lowestLevel, 1.0);
            const double f0 = rng.Range(row.lowHz, row.highHz);
            const int64_t len = Samples(row.seconds);
            double phase = 0;
            for (int64_t k = 0; k < len; ++k) {
                const double t = k / kRate;
                // A bubble's pitch climbs to nearly seven times its start, so one at 300 Hz ends
                // near 2100 Hz.
                const double f = e == Effect::Bubbles ? f0 * (1 + 6 * t / row.seconds) : f0;
                // The decay is a quarter of the event, which leaves about 2 percent of the level
                // when it is cut off.
                const double v = level * std::sin(phase) * std::exp(-t / (len / kRate * 0.25));
                phase += kTwoPi * f / kRate;
                // Events wrap around the loop so that the loop repeats.
                x[pre + (at + k) % loop] += static_cast<float>(v);
            }
        }
        for (int64_t n = 0; n < pre; ++n) // the pre-loop is the loop's end, so it runs into the loop
            x[n] = x[n + loop];
        return Looped(x, pre);
    }
    case Effect::Siren: {
        const int loop = 65536;
        const int64_t pre = Samples(0.05);
        std::vector<float> x(pre + loop);
        double phase = 0;
        // Two rises and falls per loop; the phase advance over a loop is a whole number of turns.
        std::vector<double> f(loop);
        double total = 0;
        for (int n = 0; n < loop; ++n) {
            f[n] = 650 + 350 * std::sin(kTwoPi * 2 * n / loop);
            total += f[n];
        }
        // At 650 Hz on average, 65536 samples make about 1363.15 turns. Rounding to 1363 scales
        // the pitch by about 0.99989, which is not audible, and lets the phase at the loop's end
        // meet its start.
        const double turns = std::round(total / kRate), fix = turns * kRate / total;
        for (int64_t n = 0; n < pre + loop; ++n) {
            // n - pre is negative in the lead-in; adding two loops keeps the index valid and reads
            // the pitch from the loop's end.
            const double hz = f[(n - pre + 2 * loop) % loop] * fix;
            x[n] = static_cast<float>(std::sin(phase) + 0.2 * std::sin(3 * phase));
            phase = std::fmod(phase + kTwoPi * hz / kRate, kTwoPi);
        }
        return Looped(x, pre);
    }
    case Effect::Laser:
        return OneShot(Glide(
            0.6, [](double t) { return 150 + 3500 * std::exp(-t / 0.06); },
            [](double t) { return Smooth(t, 0, 0.002) * std::exp(-t / 0.3); }, 3));
    case Effect::Zap:
        return OneShot(Glide(
            0.15, [](double t) { return 40 + 2200 * std::exp(-t / 0.02); },
            [](double t) { return Smooth(t, 0, 0.001) * std::exp(-t / 0.05); }, 6));
    case Effect::Bird: {
        // A chirp lasts 0.14 s and rises from 2200 to 4000 Hz, then the pitch jumps back.
        auto hz = [](double t) {
            const double c = std::fmod(t, 0.14) / 0.14;
            return 2200 + 1800 * c * c;
        };
        // The level is zero at both ends of a chirp, which hides that jump. Three chirps end at
        // 0.42 s, so the closing fade of OneShot falls in silence.
        auto amp = [](double t) {
            const double c = std::fmod(t, 0.14) / 0.14;
            return t < 0.42 ? std::sin(kPi * c) : 0.0;
        };
        return OneShot(Glide(0.45, hz, amp, 1));
    }
    case Effect::Sonar: {
        auto x = Glide(
            1.6, [](double) { return 1150.0; },
            [](double t) {
                // The comparison acts as 0 or 1 and switches on an echo at 0.35 of the level after
                // half a second.
                return Smooth(t, 0, 0.004) * (std::exp(-t / 0.25) + 0.35 * (t > 0.5) * std::exp(-(t - 0.5) / 0.3));
            },
            1);
        return OneShot(x);
    }
    case Effect::MetalHit: {
        std::vector<float> x(Samples(1.2), 0.0f);
        for (int i = 0; i < 14; ++i) {
            // The draws come before the test, so a partial that is skipped still uses up its
            // random numbers and leaves the later ones unchanged.
            const double f = 310 * rng.Range(1.0, 11.0), decay = rng.Range(0.1, 0.6), ph = rng.Range(0, kTwoPi);
            if (f >= kBandCeilingHz)
                continue;
            for (size_t n = 0; n < x.size(); ++n) {
                const double t = n / kRate;
                x[n] += static_cast<float>(std::sin(kTwoPi * f * t + ph) * std::exp(-t / decay) / (1 + i * 0.2));
            }
        }
        return OneShot(x);
    }
    case Effect::Click: {
        std::vector<float> x(Samples(0.03), 0.0f);
        for (size_t n = 0; n < x.size(); ++n)
            x[n] = static_cast<float>(rng.Symmetric() * std::exp(-(n / kRate) / 0.002));
        Filter(x, {Biquad::BandPass(3500, 1.2)});
        return OneShot(x);
    }
    case Effect::Scratch:
    case Effect::Whoosh:
    case Effect::Sweep:
    case Effect::Thunder: {
        const double seconds = e == Effect::Thunder ? 2.0 : e == Effect::Scratch ? 0.45 : 1.3;
        std::vector<float> x(Samples(seconds));
        Biquad b;
        for (size_t n = 0; n < x.size(); ++n) {
            // The four effects share one loop of filtered noise and differ in centre, q and amp.
            // The scratch swings 1.6 octaves around 900 Hz, the whoosh goes from 300 to 4800 Hz
            // and back, the sweep climbs from 120 to about 10860 Hz and the thunder sinks from 540
            // towards 180 Hz.
            const double t = n / kRate, u = t / seconds;
            double centre, q, amp;
            if (e == Effect::Scratch) {
                centre = 900 * std::pow(2.0, 1.6 * std::sin(kTwoPi * 3.3 * t));
                q = 3;
                amp = std::sin(kPi * u);
            } else if (e == Effect::Whoosh) {
                centre = 300 * std::pow(2.0, 4 * std::sin(kPi * u));
                q = 1.5;
                amp = std::pow(std::sin(kPi * u), 2);
            } else if (e == Effect::Sweep) {
                centre = 120 * std::pow(2.0, 6.5 * u);
                q = 8;
                amp = Smooth(t, 0, 0.05) * (1 - Smooth(t, seconds - 0.2, seconds));
            } else {
                centre = 180 * (1 + 2 * std::exp(-t / 0.15));
                q = 0.6;
                amp = Smooth(t, 0, 0.03) * std::exp(-t / 0.6) * (1 + 0.5 * std::sin(kTwoPi * 1.7 * t));
            }
            // The first sample sets the filter, so the default one is not used. The cap of 12000
            // Hz guards against a wider sweep; the present ones stay under it.
            if ((n & 7) == 0) {
                const double z1 = b.z1, z2 = b.z2;
                b = Biquad::BandPass(std::min(centre, 12000.0), q);
                b.z1 = z1;
                b.z2 = z2;
            }
            x[n] = static_cast<float>(b.Process(rng.Symmetric()) * amp);
        }
        BandLimit(x, kBandCeilingHz);
        return OneShot(x);
    }
    }
    // An effect without a case gives a short silence, not an empty sample.
    return OneShot(std::vector<float>(64, 0.0f));
}

} // namespace

InstrumentSource EffectInstrument(const std::string& id, Effect e, uint64_t seed) {
    InstrumentSource s;
    s.id = id;
    s.zones = SingleZone(60);
    // The zone request is ignored, so the same recording is returned for any of them. Effect and
    // seed are copied, since the call comes later.
    s.render = [e, seed](const ZoneRequest&) { return Render(e, seed); };
    return s;
}

} // namespace soundset
