// Building blocks shared by the instrument families of the sound-set generator.
//
// Every pitched sample is built on a loop grid: the loop holds L samples and every tonal
// component sits on a whole number of cycles per loop (a "bin", frequency bin * rate / L).
// Whatever the component's envelope does before the loop start, from the loop start on it is
// constant, so the loop repeats without a seam and its pitch is exactly bin * rate / L. The
// small difference to the wanted note is carried by the zone's pitch offset.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <vector>

namespace soundset {

inline constexpr double kRate = 31250.0; // the engine's fixed internal rate
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
// Content stays below this frequency after the largest upward transposition of its zone,
// leaving room for the interpolator's transition band below the 15,625 Hz Nyquist limit.
inline constexpr double kBandCeilingHz = 13500.0;
// Peak of every stored sample: about -1.1 dBFS, headroom for the interpolator's overshoot.
inline constexpr double kPeakTarget = 0.88;

inline double KeyHz(double key) {
    return 440.0 * std::pow(2.0, (key - 69.0) / 12.0);
}

// Deterministic generator (xorshift64*), so every run writes the same bytes.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state_ == 0)
            state_ = 1;
    }
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    double Symmetric() { return 2.0 * Uniform() - 1.0; }                                        // [-1, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint64_t state_;
};

inline uint64_t HashSeed(uint64_t a, uint64_t b) {
    uint64_t h = a * 0x100000001B3ull ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

// What a family is asked to render for one zone.
struct ZoneRequest {
    int sampleKey = 60;
    double noteHz = 261.63;      // the frequency of the sample key
    double bandLimitHz = 13500;  // highest frequency the sample's tones may contain
    double noiseLimitHz = 13500; // the same for noise (which has no fundamental to keep whole)
    uint64_t seed = 1;
};

// A rendered sample before it is scaled and stored. A pitched sample records the frequency it
// sounds at when played back unchanged.
struct RenderedSample {
    std::vector<float> data;
    int64_t loopStart = -1; // -1: one-shot; otherwise the loop is [loopStart, data.size())
    double soundingHz = 0;  // 0: unpitched
};

// The loop grid of a zone: loop length (a power of two) and the bin of the fundamental.
struct LoopGrid {
    int length = 0;
    int fundamentalBin = 1;
    double BinHz() const { return kRate / length; }
    double FundamentalHz() const { return fundamentalBin * BinHz(); }
    // The bin nearest to a frequency given as a ratio of the fundamental (at least 1).
    int Bin(double ratio) const {
        const long b = std::lround(ratio * fundamentalBin);
        return b < 1 ? 1 : static_cast<int>(b);
    }
};

// A loop of about loopSeconds (rounded to a power of two, at least 64 samples) whose
// fundamental bin is a multiple of `multiple` (so that ratios like 1/2 or 3/2 of the
// fundamental land on bins too). The loop doubles until the fundamental reaches minBin (finer
// bins allow finer detuning), but not past maxSeconds (default: four times loopSeconds).
LoopGrid MakeGrid(double noteHz, double loopSeconds, int multiple = 1, int minBin = 1, double maxSeconds = 0);

// A zone sample being built: pre-loop samples, then one loop. Stationary components of the
// loop are collected as a spectrum and added by one inverse FFT when the frame is finished.
struct Frame {
    LoopGrid grid;
    int64_t loopStart = 0;
    int64_t length = 0; // loopStart + loop length (or the whole one-shot)
    bool looped = true;
    std::vector<float> data;
    std::vector<std::complex<double>> loopSpectrum; // bin k: complex amplitude at the loop start
};

Frame MakeLoopedFrame(double noteHz, double preLoopSeconds, double loopSeconds, int multiple = 1, int minBin = 1,
                      double maxLoopSeconds = 0);
Frame MakeOneShotFrame(double noteHz, double seconds);
// Adds the loop spectrum, seals the loop and returns the sample, sounding at the grid's
// fundamental.
RenderedSample FinishFrame(Frame& f);

// Control-rate envelope step.
inline constexpr int kControlStep = 16;

// A component of a partial set: a sinusoid at a bin with its own amplitude envelope.
struct Partial {
    int bin = 1;
    double phase = 0;
    double peak = 1;       // level at the end of the attack
    double attack = 0.002; // seconds, raised-cosine rise
    double decay = 1e9;    // seconds, exponential time constant after the attack
    double sustain = -1;   // level held from the loop start on; < 0: the natural decay's level there
    double delay = 0;      // seconds before the attack starts
};

// Adds the partials to the frame. From the loop start on each partial holds its sustain level.
void RenderPartials(Frame& f, const std::vector<Partial>& partials);

// A harmonic voice: harmonics h = 1..harmonics of a base bin with levels from a control-rate
// spectrum, and an optional common phase modulation (vibrato, pitch scoop) in radians of the
// base. The spectrum must be constant from the loop start on, the modulation must repeat
// with the loop.
struct HarmonicVoice {
    int baseBin = 1;
    int binShift = 0; // harmonic h sits at bin h * baseBin + binShift (a shift of whole bins)
    int harmonics = 1;
    std::vector<double> harmonicPhase;                      // optional start phase per harmonic
    std::function<void(double t, double* levels)> spectrum; // fills levels[0..harmonics)
    std::function<double(double t)> phaseModulation;        // may be empty
};

void RenderHarmonicVoice(Frame& f, const HarmonicVoice& voice);

// 1 at t = 0 falling exponentially (time constant tau) to exactly 0 at `end`, 0 after it.
inline double Approach(double t, double end, double tau) {
    if (t >= end)
        return 0;
    if (t <= 0)
        return 1;
    const double e = std::exp(-end / tau);
    if (1 - e < 1e-12)
        return 1 - t / end;
    return (std::exp(-t / tau) - e) / (1 - e);
}

// Bessel functions of the first kind J_0..J_n(x) (backward recurrence).
void BesselSeries(double x, int n, double* out);

// Number of harmonics of baseFrequency below limitHz.
inline int HarmonicsBelow(double baseHz, double limitHz) {
    return baseHz <= 0 ? 0 : static_cast<int>(std::floor(limitHz / baseHz));
}

// Gentle roll-off in the top part of the band, so no harmonic is cut off abruptly.
inline double BandTaper(double hz, double limitHz) {
    const double knee = 0.75 * limitHz;
    if (hz <= knee)
        return 1.0;
    if (hz >= limitHz)
        return 0.0;
    const double x = (hz - knee) / (limitHz - knee);
    return 0.5 * (1.0 + std::cos(kPi * x));
}

// Second-order sections (RBJ forms), run in double precision.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double Process(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
    static Biquad LowPass(double hz, double q);
    static Biquad HighPass(double hz, double q);
    static Biquad BandPass(double hz, double q); // peak gain 1
};

// Magnitude response of a peaking formant bank at a frequency (used to weight harmonics).
struct Formant {
    double hz;
    double width; // bandwidth in Hz
    double gain;  // linear peak gain over the floor
};
double FormantWeight(const std::vector<Formant>& formants, double hz, double floor = 0.05);

// Periodic noise of the given length (exactly `period` long, repeated), white and zero-mean.
std::vector<float> PeriodicNoise(int64_t length, int period, uint64_t seed);

// Runs a filter chain over a signal in place.
void Filter(std::vector<float>& x, std::vector<Biquad> chain);

// A steep low-pass at hz (eighth-order Butterworth), for noise and time-domain models.
void BandLimit(std::vector<float>& x, double hz);

// Removes a slow DC drift (first-order high-pass at hz).
void RemoveDc(std::vector<float>& x, double hz = 12.0);

// Shapes the loop end so that it runs into the loop start without a step: the last `fade`
// samples of the loop move towards the samples one loop length earlier, whose successor is
// the loop start. Content that already repeats is left unchanged.
void SealLoop(RenderedSample& s, int fade);

// Fades a one-shot sample out over its last `fade` samples so that it ends at zero.
void FadeOutEnd(std::vector<float>& x, int fade);

// Raised-cosine step from 0 to 1 over [t0, t1].
inline double Smooth(double t, double t0, double t1) {
    if (t <= t0)
        return 0;
    if (t >= t1)
        return 1;
    return 0.5 - 0.5 * std::cos(kPi * (t - t0) / (t1 - t0));
}

inline int64_t Samples(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * kRate));
}

} // namespace soundset
