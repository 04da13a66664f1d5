// Measurements of rendered notes: K-weighted loudness, third-octave spectra, the share of the
// energy below a frequency, the pitch of one harmonic over time and loop clicks. Rates are the
// engine's 31,250 Hz; ranges are sample indices [from, to).
#pragma once

#include <cstddef>
#include <vector>

#include "tools/soundset/Audition.h"

namespace soundset::factory {

// Integrated loudness in LUFS (K-weighting, 400 ms blocks every 100 ms, the absolute gate at
// -70 LUFS and the relative gate 10 LU below), both channels weighted 1; -100 for silence.
double IntegratedLoudness(const Take& take);

// The power spectrum of both channels over a range (Hann window, zero-padded to a power of two).
struct PowerSpectrum {
    std::vector<double> power; // per bin, 0 .. half the transform
    double binHz = 0;
};
PowerSpectrum SpectrumOf(const Take& take, size_t from, size_t to);

// Third-octave bands centred on 1000 * 2^(n / 3) Hz, from 25 Hz to 12.5 kHz.
inline constexpr int kThirdOctaveBands = 28;
// The level of every band in dB (floor -120).
std::vector<double> ThirdOctaveLevels(const PowerSpectrum& s);
// The share (0..1) of the spectrum's power below hz.
double ShareBelow(const PowerSpectrum& s, double hz);

// The pitch of harmonic `harmonic` of fundamentalHz over a range, in cents from that harmonic's
// own frequency, one value every 10 ms: the signal is shifted down by the harmonic's frequency
// and low-passed at 40 Hz (far below the distance to the next harmonic, above any vibrato), and
// the power-weighted phase turn of what is left over the window is its frequency offset. A
// window of 50 ms follows a vibrato of 5 to 6 Hz; one of 200 ms smooths the beats of an ensemble
// and sees only slower swings. Windows with less than a tenth of the median power (a gate, a fade)
// are left out.
std::vector<double> PitchCents(const Take& take, double fundamentalHz, int harmonic, size_t from, size_t to,
                               double windowSeconds);
// The strongest of harmonics 1..8 of fundamentalHz over a range.
int StrongestHarmonic(const Take& take, double fundamentalHz, size_t from, size_t to);

// Steps in the signal's slope that stand out from their surroundings: the second difference of
// a sample more than 12 times the RMS second difference of the 20 ms around it (and audible,
// above -60 dBFS). A loop seam shows as such a step on a smooth tone.
int CountClicks(const Take& take, size_t from, size_t to);

} // namespace soundset::factory
