/*
 * Builds samples by adding up sine partials, and shapes sample data with filters, noise and fades.
 * A frame is made first, filled by one or more render calls, then turned into a sample by
 * FinishFrame. A stationary partial sits on a whole bin of the loop's grid, so it completes whole
 * cycles in the loop: its attack is written sample by sample, while its held part goes into the
 * loop's spectrum. Both count the phase from sample 0, which keeps attack and loop continuous.
 */
#include "tools/soundset/Synth.h"

#include <algorithm>

#include "tools/dsp/Fft.h"

namespace soundset {

namespace {

constexpr int kMinLoop = 64; // shorter loops would let the interpolator's reach pass a whole loop
constexpr int kMaxLoop = 1 << 17;

// Rounds to the power of two nearest by ratio, within the two limits: 2800 samples give 2048,
// since 2048 * 1.414 = 2896 is enough, while 3000 give 4096.
int PowerOfTwoNear(double samples) {
    int n = kMinLoop;
    while (n < kMaxLoop && n * 1.414 < samples)
        n *= 2;
    return n;
}

// Phase of bin k at the loop start for a component that had `phase` at sample 0.
double PhaseAtLoop(int bin, double phase, const Frame& f) {
    // Whole turns are dropped in integers, so a late loop start costs no precision. With length
    // 1024, bin 8 and loop start 1000, 8000 mod 1024 leaves 832, or 0.8125 of a turn.
    const int64_t cycles = (static_cast<int64_t>(bin) * f.loopStart) % f.grid.length;
    return phase + kTwoPi * static_cast<double>(cycles) / f.grid.length;
}

void AddToLoop(Frame& f, int bin, double level, double phase) {
    if (!f.looped || bin <= 0 || bin >= f.grid.length / 2 || level == 0)
        return;
    // Levels add up, so partials may share a bin. Only the positive frequency is set; FinishFrame
    // keeps the imaginary part, a sine like the one in the attack.
    f.loopSpectrum[bin] += std::polar(level, PhaseAtLoop(bin, phase, f));
}

// Envelope of a partial at time t (seconds); ls is the loop start in seconds.
struct PartialEnvelope {
    double delay, attackEnd, tau, peak, sustain, dAtLoop, ls;

    PartialEnvelope(const Partial& p, double loopStartSeconds) {
        ls = loopStartSeconds;
        delay = std::min(p.delay, ls);
        attackEnd = std::min(p.delay + std::max(p.attack, 0.0), ls);
        tau = std::max(p.decay, 1e-4);
        peak = p.peak;
        dAtLoop = std::exp(-(ls - attackEnd) / tau);
        // A negative sustain means that none is set, and the partial holds what its decay has
        // reached: a peak of 0.8 that decays for one tau before the loop holds 0.8 * 0.368 = 0.29.
        sustain = p.sustain >= 0 ? p.sustain : peak * dAtLoop;
    }

    double At(double t) const {
        if (t >= ls)
            return sustain;
        if (t < delay)
            return 0;
        if (t < attackEnd) // an attack that ends at the loop start rises to the sustain level
            return (attackEnd >= ls ? sustain : peak) * Smooth(t, delay, attackEnd);
        const double span = 1.0 - dAtLoop;
        if (span < 1e-9) // no decay to speak of: move linearly to the sustain level
            return peak + (sustain - peak) * (t - attackEnd) / std::max(ls - attackEnd, 1e-9);
        const double d = std::exp(-(t - attackEnd) / tau);
        // The exponential is fitted to run exactly from peak at the attack's end to sustain at the
        // loop start, so the loop enters without a step. With peak 1, sustain 0.5, dAtLoop 0.2 and
        // d 0.6 this gives 0.75.
        return sustain + (peak - sustain) * (d - dAtLoop) / span;
    }
};

} // namespace

// Finds a loop length that holds a whole number of the fundamental's cycles, divisible by
// `multiple`. The pitch is rounded to fit: 10.6 cycles with a multiple of 4 become 12. Each
// doubling halves the largest possible error, hence the minimum of minBin cycles.
LoopGrid MakeGrid(double noteHz, double loopSeconds, int multiple, int minBin, double maxSeconds) {
    multiple = std::max(multiple, 1);
    LoopGrid g;
    g.length = PowerOfTwoNear(loopSeconds * kRate);
    const double longest = std::max((maxSeconds > 0 ? maxSeconds : 4.0 * loopSeconds) * kRate, 1.0 * kMinLoop);
    for (;;) {
        long bin = std::lround(noteHz * g.length / kRate / multiple) * multiple;
        if ((bin >= minBin && bin >= multiple) || g.length >= kMaxLoop || 2.0 * g.length > longest) {
            // When a length limit ends the search, bin may still be 0; the fundamental then takes
            // the lowest bin allowed.
            g.fundamentalBin = static_cast<int>(std::max<long>(bin, multiple));
            return g;
        }
        g.length *= 2;
    }
}

Frame MakeLoopedFrame(double noteHz, double preLoopSeconds, double loopSeconds, int multiple, int minBin,
                      double maxLoopSeconds) {
    Frame f;
    f.grid = MakeGrid(noteHz, loopSeconds, multiple, minBin, maxLoopSeconds);
    // SealLoop blends in samples from before the loop, so even a sound without an attack gets 32
    // of them.
    f.loopStart = std::max<int64_t>(Samples(preLoopSeconds), 32);
    f.length = f.loopStart + f.grid.length;
    f.data.assign(f.length, 0.0f);
    f.loopSpectrum.assign(f.grid.length, {0.0, 0.0});
    return f;
}

Frame MakeOneShotFrame(double noteHz, double seconds) {
    Frame f;
    f.grid = MakeGrid(noteHz, 0.5, 1, 16);
    f.looped = false;
    f.length = Samples(seconds);
    // With the loop start at the end, envelopes stretch over the whole sound. The grid still sets
    // the partials' frequencies.
    f.loopStart = f.length;
    f.data.assign(f.length, 0.0f);
    return f;
}

RenderedSample FinishFrame(Frame& f) {
    RenderedSample s;
    if (f.looped) {
        // The transform overwrites the spectrum and the data is moved out below, so a frame can be
        // finished only once. The result is added, because modulated voices have already written
        // into the loop.
        y5::dsp::Fft(f.loopSpectrum, true);
        for (int i = 0; i < f.grid.length; ++i)
            f.data[f.loopStart + i] += static_cast<float>(f.loopSpectrum[i].imag());
    }
    s.data = std::move(f.data);
    s.loopStart = f.looped ? f.loopStart : -1;
    s.soundingHz = f.grid.FundamentalHz();
    if (f.looped)
        SealLoop(s, std::min(256, f.grid.length / 4));
    else
        FadeOutEnd(s.data, static_cast<int>(std::min<int64_t>(Samples(0.01), f.length)));
    return s;
}

void RenderPartials(Frame& f, const std::vector<Partial>& partials) {
    const double ls = f.loopStart / kRate;
    const int64_t timeEnd = f.looped ? f.loopStart : f.length;
    // Partials that land on the same bin (unison strings too close to beat within the loop,
    // coinciding organ ranks) take the phase of the first: with random phases they could
    // cancel and leave a hole in the spectrum.
    std::vector<std::pair<int, double>> binPhase;
    for (Partial p : partials) {
        if (p.peak == 0 || p.bin <= 0 || p.bin >= f.grid.length / 2)
            continue;
        auto same = std::find_if(binPhase.begin(), binPhase.end(), [&](const auto& b) { return b.first == p.bin; });
        if (same == binPhase.end())
            binPhase.push_back({p.bin, p.phase});
        else
            p.phase = same->second;
        const PartialEnvelope env(p, ls);
        const double radians = kTwoPi * p.bin / f.grid.length;
        std::complex<double> z(std::cos(p.phase), std::sin(p.phase));
        const std::complex<double> w(std::cos(radians), std::sin(radians));
        for (int64_t n = 0; n < timeEnd;) {
            // The envelope is computed only at block borders and runs straight between them, so an
            // attack that fits inside one block becomes a ramp to the next border.
            const int64_t blockEnd = std::min(n + kControlStep, timeEnd);
            const double a0 = env.At(n / kRate), a1 = env.At(blockEnd / kRate);
            const double step = (a1 - a0) / static_cast<double>(blockEnd - n);
            double a = a0;
            for (; n < blockEnd; ++n) {
                f.data[n] += static_cast<float>(a * z.imag());
                z *= w;
                a += step;
            }
            z /= std::abs(z); // keep the phasor on the unit circle over long renders
        }
        AddToLoop(f, p.bin, env.sustain, p.phase);
    }
}

void RenderHarmonicVoice(Frame& f, const HarmonicVoice& voice) {
    const int count = voice.harmonics;
    if (count < 1 || !voice.spectrum)
        return;
    const bool modulated = static_cast<bool>(voice.phaseModulation);
    // Without modulation the loop is stationary and goes to the spectrum; with it the loop is
    // rendered sample by sample like the attack.
    const int64_t timeEnd = (f.looped && !modulated) ? f.loopStart : f.length;
    const int64_t held = f.looped ? f.loopStart : f.length;
    // The two extra points let the last sample read the point after its own. With held 100 and a
    // step of 32 the times are 0, 32, 64, 96 and 100, and sample 99 reads the last two.
    const int64_t points = held / kControlStep + 2;
    std::vector<double> levels(static_cast<size_t>(points) * count);
    for (int64_t c = 0; c < points; ++c)
        voice.spectrum(std::min(c * kControlStep, held) / kRate, &levels[c * count]);
    std::vector<double> heldLevels(count);
    voice.spectrum(held / kRate, heldLevels.data());

    std::vector<double> cosPhase(count, 1.0), sinPhase(count, 0.0);
    for (int h = 0; h < count && h < static_cast<int>(voice.harmonicPhase.size()); ++h) {
        cosPhase[h] = std::cos(voice.harmonicPhase[h]);
        sinPhase[h] = std::sin(voice.harmonicPhase[h]);
    }
    for (int64_t n = 0; n < timeEnd; ++n) {
        // The fundamental's phase is computed afresh each sample, so it never drifts.
        const int64_t cycles = (n % f.grid.length) * voice.baseBin % f.grid.length;
        double theta = kTwoPi * static_cast<double>(cycles) / f.grid.length;
        // Harmonics come from repeated multiplication by z1, so the third swings three times as
        // far as the first, as in a vibrato. The modulation should repeat with the loop, since
        // SealLoop blends only its end.
        if (modulated)
            theta += voice.phaseModulation(n / kRate);
        const std::complex<double> z1(std::cos(theta), std::sin(theta));
        std::complex<double> z = z1;
        if (voice.binShift != 0) {
            const int64_t length = f.grid.length;
            // Moves all harmonics by the same number of bins. Adding length keeps the remainder
            // positive: with n 10, binShift -3 and length 1024, -30 becomes 994.
            const int64_t shift = (((n % length) * voice.binShift) % length + length) % length;
            z *= std::polar(1.0, kTwoPi * static_cast<double>(shift) / length);
        }
        double sum = 0;
        if (n < held) {
            const int64_t c = n / kControlStep;
            const double frac = static_cast<double>(n - c * kControlStep) / kControlStep;
            const double* a0 = &levels[c * count];
            const double* a1 = a0 + count;
            for (int h = 0; h < count; ++h) {
                const double level = a0[h] + (a1[h] - a0[h]) * frac;
                sum += level * (z.imag() * cosPhase[h] + z.real() * sinPhase[h]);
                z *= z1;
            }
        } else {
            // Only the loop of a modulated voice gets here: its levels stand still while its phase
            // keeps moving.
            for (int h = 0; h < count; ++h) {
                sum += heldLevels[h] * (z.imag() * cosPhase[h] + z.real() * sinPhase[h]);
                z *= z1;
            }
        }
        f.data[n] += static_cast<float>(sum);
    }
    if (f.looped && !modulated) {
        for (int h = 0; h < count; ++h) {
            const double phase = h < static_cast<int>(voice.harmonicPhase.size()) ? voice.harmonicPhase[h] : 0.0;
            AddToLoop(f, voice.baseBin * (h + 1) + voice.binShift, heldLevels[h], phase);
        }
    }
}

// Fills out[0] to out[n] with the Bessel functions J0(x) to Jn(x), so `out` needs room for n + 1
// values. The recurrence divides by x, which is why an x near 0 is answered directly.
void BesselSeries(double x, int n, double* out) {
    if (std::fabs(x) < 1e-12) {
        for (int k = 0; k <= n; ++k)
            out[k] = k == 0 ? 1.0 : 0.0;
        return;
    }
    // Miller's algorithm: recur downwards from well above n and x, then normalise with
    // J0 + 2 (J2 + J4 + ...) = 1.
    const int start = 2 * ((std::max(n, static_cast<int>(std::fabs(x))) + 16) / 2) + 16;
    std::vector<double> j(start + 2, 0.0);
    j[start + 1] = 0;
    // The seed's size is arbitrary; dividing by norm takes it out again.
    j[start] = 1e-30;
    for (int k = start; k > 0; --k) {
        j[k - 1] = 2.0 * k / x * j[k] - j[k + 1];
        if (std::fabs(j[k - 1]) > 1e250) { // rescale to stay in range
            for (int m = k - 1; m <= start + 1; ++m)
                j[m] *= 1e-250;
        }
    }
    double norm = j[0];
    for (int k = 2; k <= start; k += 2)
        norm += 2 * j[k];
    for (int k = 0; k <= n; ++k)
        out[k] = j[k] / norm;
}

namespace {

// The common terms of the RBJ second-order sections.
struct Corner {
    double c, alpha, a0;
    // hz must lie between 0 and half the sample rate, and q above 0. The three filter types share
    // this denominator and differ only in the b terms given to With.
    Corner(double hz, double q) {
        const double w = kTwoPi * hz / kRate;
        c = std::cos(w);
        alpha = std::sin(w) / (2 * q);
        a0 = 1 + alpha;
    }
    Biquad With(double b0, double b1, double b2) const {
        Biquad b;
        b.b0 = b0 / a0;
        b.b1 = b1 / a0;
        b.b2 = b2 / a0;
        b.a1 = -2 * c / a0;
        b.a2 = (1 - alpha) / a0;
        return b;
    }
};

} // namespace

Biquad Biquad::LowPass(double hz, double q) {
    const Corner k(hz, q);
    return k.With((1 - k.c) / 2, 1 - k.c, (1 - k.c) / 2);
}

Biquad Biquad::HighPass(double hz, double q) {
    const Corner k(hz, q);
    return k.With((1 + k.c) / 2, -(1 + k.c), (1 + k.c) / 2);
}

Biquad Biquad::BandPass(double hz, double q) {
    const Corner k(hz, q);
    return k.With(k.alpha, 0, -k.alpha);
}

double FormantWeight(const std::vector<Formant>& formants, double hz, double floor) {
    double w = floor;
    for (const Formant& f : formants) {
        // The width is measured at half gain: a formant at 700 Hz with width 100 and gain 1 adds
        // 0.5 at 750 Hz.
        const double x = (hz - f.hz) / (0.5 * f.width);
        w += f.gain / (1.0 + x * x);
    }
    return w;
}

// One cycle repeats throughout, so a loop whose length is a multiple of `period` has no seam. The
// mean is taken out to leave no DC, which makes a period of 1 or less silent.
std::vector<float> PeriodicNoise(int64_t length, int period, uint64_t seed) {
    Rng rng(seed);
    std::vector<double> cycle(std::max(period, 1));
    double mean = 0;
    for (double& v : cycle) {
        v = (rng.Uniform() + rng.Uniform() + rng.Uniform() - 1.5) * 2.0; // near Gaussian, bounded
        mean += v;
    }
    mean /= static_cast<double>(cycle.size());
    std::vector<float> out(length);
    for (int64_t n = 0; n < length; ++n)
        out[n] = static_cast<float>(cycle[n % cycle.size()] - mean);
    return out;
}

// The chain is a copy, so the filter states reached at the end of x are not handed back to the
// caller.
void Filter(std::vector<float>& x, std::vector<Biquad> chain) {
    for (float& v : x) {
        double s = v;
        for (Biquad& b : chain)
            s = b.Process(s);
        v = static_cast<float>(s);
    }
}

void BandLimit(std::vector<float>& x, double hz) {
    if (hz >= 0.48 * kRate)
        return;
    std::vector<Biquad> chain;
    // The Q values, about 2.56, 0.90, 0.60 and 0.51, make the four sections together an
    // eighth-order Butterworth low-pass.
    for (int k = 1; k <= 4; ++k)
        chain.push_back(Biquad::LowPass(hz, 1.0 / (2.0 * std::sin((2 * k - 1) * kPi / 16.0))));
    Filter(x, chain);
}

void RemoveDc(std::vector<float>& x, double hz) {
    const double r = std::exp(-kTwoPi * hz / kRate);
    double px = 0, py = 0;
    for (float& v : x) {
        // A steady level cancels in v - px, and what it left in py fades by the factor r per
        // sample; a lower hz fades more slowly and spares more bass.
        const double y = v - px + r * py;
        px = v;
        py = y;
        v = static_cast<float>(y);
    }
}

void SealLoop(RenderedSample& s, int fade) {
    const int64_t size = static_cast<int64_t>(s.data.size());
    if (s.loopStart < 0 || s.loopStart >= size)
        return;
    const int64_t loop = size - s.loopStart;
    // The fade can't be longer than loopStart, or at - loop would fall below 0. With size 1000,
    // loop start 200 and fade 100, sample 900 takes 1% of sample 100, and sample 999 becomes
    // sample 199.
    const int64_t n = std::min<int64_t>({fade, loop / 2, s.loopStart});
    // At the last sample the weight is 1: it equals the sample before the loop start, whose
    // successor in the rendered signal is the loop start itself.
    for (int64_t i = 0; i < n; ++i) {
        const int64_t at = size - n + i;
        const double w = static_cast<double>(i + 1) / n;
        s.data[at] = static_cast<float>((1 - w) * s.data[at] + w * s.data[at - loop]);
    }
}

void FadeOutEnd(std::vector<float>& x, int fade) {
    const int64_t size = static_cast<int64_t>(x.size());
    const int64_t n = std::min<int64_t>(fade, size);
    for (int64_t i = 0; i < n; ++i) {
        // The last weight is 0, so the sound ends on silence: a fade of 4 gives about 0.85, 0.5,
        // 0.15 and 0.
        const double w = 0.5 + 0.5 * std::cos(kPi * (i + 1) / n);
        x[size - n + i] = static_cast<float>(x[size - n + i] * w);
    }
}

} // namespace soundset
