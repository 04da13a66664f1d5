/*
 * Measures a rendered stereo take: how loud it is, how its power spreads over frequency, how its
 * pitch moves and whether it clicks. Loudness comes from squared, weighted samples averaged over
 * gated blocks. Spectra come from a windowed transform whose result the band and share functions
 * then read. Pitch and the strongest harmonic come from shifting one partial of the mono sum down
 * to 0 Hz and following it there. Ranges are half-open sample indices into the take, their end
 * clipped to its length, and no state outlives a call.
 */
#include "tools/soundset/Measure.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "tools/soundset/Synth.h"

namespace soundset::factory {

namespace {

// One second-order section in direct form I, in double precision.
struct Section {
    double b0, b1, b2, a1, a2;
    // The history starts as silence, so a new signal needs a new Section.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value must be moved before the newer one is overwritten.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K-weighting (a high shelf of +4 dB above about 1.7 kHz and a high pass at
// 38 Hz), made for the engine's rate from their analogue prototypes.
Section Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    // Dividing by a0 here lets Run leave that term out; the history keeps its zero defaults.
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}
Section KShelf() {
    const double gainDb = 3.999843853973347, f0 = 1681.974450955533, q = 0.7071752369554196;
    // The exponent is dB over 40, so a is the square root of the full gain: 4 dB gives about
    // 1.259, and the top of the shelf reaches a * a, about 1.585.
    const double a = std::pow(10.0, gainDb / 40.0), w0 = kTwoPi * f0 / kRate, alpha = std::sin(w0) / (2 * q);
    const double c = std::cos(w0), s = 2 * std::sqrt(a) * alpha;
    return Normalised(a * ((a + 1) + (a - 1) * c + s), -2 * a * ((a - 1) + (a + 1) * c),
                      a * ((a + 1) + (a - 1) * c - s), (a + 1) - (a - 1) * c + s, 2 * ((a - 1) - (a + 1) * c),
                      (a + 1) - (a - 1) * c - s);
}
Section KHighPass() {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double w0 = kTwoPi * f0 / kRate, alpha = std::sin(w0) / (2 * q), c = std::cos(w0);
    // The numerator sums to zero at 0 Hz, so a constant offset adds no loudness once the filter
    // has settled.
    return Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

std::vector<double> KWeightedSquares(const std::vector<float>& x) {
    Section shelf = KShelf(), highPass = KHighPass();
    std::vector<double> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        const double y = highPass.Run(shelf.Run(x[i]));
        out[i] = y * y;
    }
    return out;
}

double Lufs(double meanSquare) {
    // Silence has no logarithm, so it reads as a fixed -100, far below both gates.
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -100.0;
}

// In-place radix-2 transform with one table of twiddle factors for the size.
void Transform(std::vector<std::complex<double>>& a) {
    // The size must be a power of two; SpectrumOf pads its input to one.
    const size_t n = a.size();
    // Puts the input in bit-reversed order, j being i with its bits mirrored: for n = 8, i = 1, 2,
    // 3 gives j = 4, 2, 6.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swapping only when i < j moves each pair once; a second swap would undo the first.
        if (i < j)
            std::swap(a[i], a[j]);
    }
    std::vector<std::complex<double>> twiddle(n / 2);
    for (size_t k = 0; k < n / 2; ++k)
        twiddle[k] = std::polar(1.0, -kTwoPi * static_cast<double>(k) / static_cast<double>(n));
    for (size_t len = 2; len <= n; len <<= 1) {
        // Shorter stages step through the same table: with n = 8 and len = 4 the stride is 2,
        // giving angles of 0 and -90 degrees.
        const size_t stride = n / len;
        for (size_t i = 0; i < n; i += len)
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * twiddle[k * stride];
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
    }
}

// The complex baseband of a signal around hz, low-passed by four poles at 40 Hz, one value per
// sample of [from, to).
std::vector<std::complex<double>> Baseband(const std::vector<float>& x, double hz, size_t from, size_t to) {
    // These two Q values together make a fourth-order Butterworth response, flat up to the corner.
    Biquad low[2] = {Biquad::LowPass(40, 0.5412), Biquad::LowPass(40, 1.3066)};
    // The imaginary part needs its own filter history, so the pair is copied before any sample
    // runs.
    Biquad lowQ[2] = {low[0], low[1]};
    std::vector<std::complex<double>> out;
    out.reserve(to - from);
    const double w = kTwoPi * hz / kRate;
    for (size_t i = from; i < to; ++i) {
        const double phase = w * static_cast<double>(i - from);
        // Multiplying by a backwards-turning phasor moves hz to 0 Hz; a partial 1 Hz sharp then
        // turns forwards once a second.
        double re = x[i] * std::cos(phase), im = -x[i] * std::sin(phase);
        for (int s = 0; s < 2; ++s) {
            re = low[s].Process(re);
            im = lowQ[s].Process(im);
        }
        out.emplace_back(re, im);
    }
    return out;
}

std::vector<float> Mono(const Take& take, size_t from, size_t to) {
    // The result keeps the take's full length, with zeros outside the range, so callers can go on
    // using the take's own indices.
    std::vector<float> m(take.left.size(), 0.0f);
    for (size_t i = from; i < to && i < m.size(); ++i)
        m[i] = 0.5f * (take.left[i] + take.right[i]);
    return m;
}

} // namespace

double IntegratedLoudness(const Take& take) {
    const std::vector<double> l = KWeightedSquares(take.left), r = KWeightedSquares(take.right);
    const size_t block = Samples(0.4), hop = Samples(0.1);
    std::vector<double> blocks;
    // Only whole blocks count: an unfinished tail is dropped, and a take under 0.4 seconds yields
    // none and reads -100.
    for (size_t start = 0; start + block <= l.size(); start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i)
            sum += l[i] + r[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    // Averages powers rather than decibels; 0 means that no block passed.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double b : blocks)
            if (Lufs(b) > gate) {
                sum += b;
                ++count;
            }
        return count > 0 ? sum / count : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0)
        return -100.0;
    // The second gate lies 10 below the loudness of the first pass: a mean of -20 drops blocks at
    // -30 or less, so pauses and tails weigh little.
    return Lufs(gatedMean(Lufs(absolute) - 10.0));
}

// Needs `from` before the clipped end, as the length is unsigned. Powers are not scaled by length,
// so levels compare directly only between ranges of equal length.
PowerSpectrum SpectrumOf(const Take& take, size_t from, size_t to) {
    to = std::min(to, take.left.size());
    // Rounds up to a power of two, the rest staying zero: 3000 samples use a transform of 4096.
    size_t n = 1;
    while (n < to - from)
        n <<= 1;
    PowerSpectrum s;
    s.binHz = kRate / static_cast<double>(n);
    s.power.assign(n / 2 + 1, 0.0);
    // Adding the channels' powers, not their samples, keeps sound that is in opposite phase on the
    // two sides.
    for (const std::vector<float>* channel : {&take.left, &take.right}) {
        std::vector<std::complex<double>> a(n);
        // The window spans the real samples, not the padded size, so it fades out where the data
        // ends.
        const double length = static_cast<double>(to - from);
        for (size_t i = from; i < to; ++i)
            a[i - from] =
                (*channel)[i] * (0.5 - 0.5 * std::cos(kTwoPi * (static_cast<double>(i - from) + 0.5) / length));
        Transform(a);
        for (size_t k = 0; k <= n / 2; ++k)
            s.power[k] += std::norm(a[k]);
    }
    return s;
}

std::vector<double> ThirdOctaveLevels(const PowerSpectrum& s) {
    std::vector<double> levels;
    for (int band = -16; band < -16 + kThirdOctaveBands; ++band) {
        const double centre = 1000.0 * std::pow(2.0, band / 3.0);
        // Edges lie a sixth of an octave either side of the centre, about 891 to 1122 Hz for 1000
        // Hz. The upper edge is excluded, so neighbouring bands do not share a bin.
        const double lo = centre * std::pow(2.0, -1.0 / 6), hi = centre * std::pow(2.0, 1.0 / 6);
        double sum = 0;
        for (size_t k = static_cast<size_t>(std::ceil(lo / s.binHz)); k < s.power.size() && k * s.binHz < hi; ++k)
            sum += s.power[k];
        levels.push_back(sum > 1e-12 ? 10 * std::log10(sum) : -120.0);
    }
    return levels;
}

double ShareBelow(const PowerSpectrum& s, double hz) {
    double below = 0, total = 0;
    // Starts at bin 1 to leave out any constant offset.
    for (size_t k = 1; k < s.power.size(); ++k) {
        total += s.power[k];
        if (k * s.binHz < hz)
            below += s.power[k];
    }
    return total > 0 ? below / total : 1.0;
}

std::vector<double> PitchCents(const Take& take, double fundamentalHz, int harmonic, size_t from, size_t to,
                               double windowSeconds) {
    to = std::min(to, take.left.size());
    const double hz = fundamentalHz * harmonic;
    const std::vector<std::complex<double>> base = Baseband(Mono(take, from, to), hz, from, to);
    // The phase turn from one sample to the next, summed over the window: each sample's turn
    // counts by its power, so partials a few cents apart give their mean rather than the wild
    // turns of their beats' troughs.
    const size_t step = Samples(0.01), window = Samples(windowSeconds), settle = Samples(0.05);
    // Running sums, so that any window's total is one subtraction.
    std::vector<std::complex<double>> turns(base.size());
    std::vector<double> power(base.size());
    for (size_t i = 1; i < base.size(); ++i) {
        // The product's angle is the phase advance since the previous sample, and its size follows
        // the power.
        turns[i] = turns[i - 1] + base[i] * std::conj(base[i - 1]);
        power[i] = power[i - 1] + std::norm(base[i]);
    }
    // Windows where the harmonic has all but gone (a gate, a fade) carry no pitch.
    std::vector<double> levels;
    // The first window begins only after 50 ms, when the low-pass has settled; a range too short
    // for that returns an empty list.
    for (size_t i = settle + window; i < base.size(); i += step)
        levels.push_back(power[i] - power[i - window]);
    if (levels.empty())
        return {};
    // The median is taken on a copy, because levels must stay in time order for the loop below.
    std::vector<double> sorted = levels;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double quiet = 0.1 * sorted[sorted.size() / 2];
    std::vector<double> cents;
    for (size_t i = settle + window, k = 0; i < base.size(); i += step, ++k) {
        // A skipped window leaves no entry, so positions in the result are not fixed times.
        if (levels[k] < quiet)
            continue;
        const double turn = std::arg(turns[i] - turns[i - window]); // radians per sample
        // Turns the angle into an offset in Hz: at 440 Hz, an offset of +1 Hz gives 441 / 440,
        // about 3.9 cents.
        cents.push_back(1200.0 * std::log2((hz + turn / kTwoPi * kRate) / hz));
    }
    return cents;
}

int StrongestHarmonic(const Take& take, double fundamentalHz, size_t from, size_t to) {
    to = std::min(to, take.left.size());
    const std::vector<float> mono = Mono(take, from, to);
    int best = 1;
    double bestPower = -1;
    for (int h = 1; h <= 8 && fundamentalHz * h < 0.45 * kRate; ++h) {
        const std::vector<std::complex<double>> base = Baseband(mono, fundamentalHz * h, from, to);
        double power = 0;
        // Leaves out the first quarter, where the filter is still settling.
        for (size_t i = base.size() / 4; i < base.size(); ++i)
            power += std::norm(base[i]);
        // A tie keeps the lower harmonic, and silence returns 1.
        if (power > bestPower) {
            bestPower = power;
            best = h;
        }
    }
    return best;
}

int CountClicks(const Take& take, size_t from, size_t to) {
    to = std::min(to, take.left.size());
    const size_t half = Samples(0.01);
    int clicks = 0;
    for (const std::vector<float>* channel : {&take.left, &take.right}) {
        const std::vector<float>& x = *channel;
        std::vector<double> d2(x.size(), 0.0), prefix(x.size() + 1, 0.0);
        // The second difference is small on a smooth wave and large at a jump: a step of 0.1 on a
        // flat line gives 0.1, then -0.1.
        for (size_t i = 1; i + 1 < x.size(); ++i)
            d2[i] = static_cast<double>(x[i + 1]) - 2.0 * x[i] + x[i - 1];
        for (size_t i = 0; i < x.size(); ++i)
            prefix[i + 1] = prefix[i] + d2[i] * d2[i];
        // Keeps the 10 ms on either side inside the prefix sums.
        for (size_t i = std::max(from, half); i + half < to; ++i) {
            const double rms = std::sqrt((prefix[i + half] - prefix[i - half]) / static_cast<double>(2 * half));
            // The jump must stand out from its own surroundings, so bright sounds do not count as
            // clicks; the level floor ignores near-silence.
            if (std::fabs(d2[i]) > 12.0 * rms && std::fabs(x[i]) > 1e-3f) {
                ++clicks;
                i += half; // one step is one click
            }
        }
    }
    return clicks;
}

} // namespace soundset::factory
