// The tone generator's lookup tables: the constant tables the voices read (envelope rates, MG
// steps and intensities, velocity curve, detune, intensity mapping, resonance, sine, sample
// interpolation kernels, oscillator 2 delay) and the tables computed for a sample rate (pitch
// ratios and the filter's pole and compensation coefficients).
#pragma once

#include <cstdint>

namespace y5 {

inline constexpr int kEnvelopeRateCount = 256;  // segment time index 0..255
inline constexpr int kVelocityCurveCount = 256; // velocity index 0..255
inline constexpr int kMgValueCount = 100;       // MG frequency, delay and intensity 0..99
inline constexpr int kDetuneCount = 101;        // detune -50..50, index detune + 50
inline constexpr int kIntensityCount = 200;     // value -100..99, index value + 100
inline constexpr int kResonanceCount = 199;     // resonance -99..99, index resonance + 99
inline constexpr int kSineCount = 1024;         // one cycle
inline constexpr int kOsc2DelayCount = 100;     // oscillator 2 delay 0..99

// Interpolation kernels: set 0 for increments below 1, set s = 1..14 for increments from
// (s + 7) / 8 up to (s + 8) / 8, set 15 from 2.75 up. Row r (0..4) is the kernel for a fraction
// r / 4 between two samples; row 4 is row 0 moved on by one tap. Taps are Q15.
inline constexpr int kKernelSetCount = 16;
inline constexpr int kKernelRowCount = 5;
inline constexpr int kKernelTapCount = 8;
using KernelSet = int16_t[kKernelRowCount][kKernelTapCount];

// The constant tables whose contents are derived rather than listed: built once, read-only.
struct ToneTables {
    uint16_t rise[kEnvelopeRateCount];       // rising-segment phase step per control period
    uint16_t fall[kEnvelopeRateCount];       // falling-segment rate
    uint16_t velocity[kVelocityCurveCount];  // velocity gain, 60..16383
    uint16_t mgFrequencyStep[kMgValueCount]; // MG phase step per control period (65536 = a cycle)
    int8_t sine[kSineCount];                 // floor(127 sin(2 pi n / 1024))
    float resonance[kResonanceCount];        // (j - 99) / 99
    KernelSet kernels[kKernelSetCount];
};

// The tables, built on first use (thread-safe) and shared by every tone generator.
const ToneTables& GetToneTables();

extern const uint16_t kMgDelayRate[kMgValueCount];          // 65535 = no delay
extern const int16_t kPitchMgIntensity[kMgValueCount];      // 0..8191
extern const int16_t kModulationMgIntensity[kMgValueCount]; // VDF and VDA MGs, 0..8068
extern const int8_t kDetuneTable[kDetuneCount];             // in 1/64 semitone
extern const int8_t kIntensityTable[kIntensityCount];       // -100..99 to -128..127
extern const int16_t kOsc2DelayUnits[kOsc2DelayCount];      // samples = trunc(unit * 41.25)

// The anchor rows the completed tables must reproduce exactly, and the routines that complete
// them; exposed so that the tests check every anchor against the built tables.
struct TableAnchor {
    int index;
    int value;
};
extern const TableAnchor kRiseAnchors[15];
extern const TableAnchor kFallAnchors[15];
extern const TableAnchor kVelocityAnchors[12];

// Fills out[0..last anchor index] so that each anchor row holds exactly and the rows between
// two anchors follow the geometric (exponential) path between them, rounded to the nearest
// integer. Monotone anchors give a monotone table.
void FillExponentialTable(const TableAnchor* anchors, int count, uint16_t* out);

// Builds the 16 kernel sets: Kaiser-windowed sinc kernels whose band narrows with the set,
// normalised so that each row sums to 32767, with the fixed rows substituted.
void BuildInterpolationKernels(KernelSet* sets);

inline constexpr int kSemitoneCount = 177;                // 0..175 = 2^((n - 140) / 12), 176 = 8x
inline constexpr int kSemitoneUnity = 140;                // the entry of the sample's own pitch
inline constexpr int kFineCount = 128;                    // 1/128-semitone steps
inline constexpr int kCutoffCount = 8192;                 // cutoff index 0..8191
inline constexpr int kCutoff440 = 4416;                   // the index of 440 Hz; 768 steps per octave
inline constexpr float kPoleFloor = 0.17157399654388428f; // the pole at the Nyquist frequency
inline constexpr int kResonanceOffLinearFrom = 7192;      // the resonance-off table is extended from here

// Tables recomputed for each sample rate.
struct RateTables {
    double semitone[kSemitoneCount];      // pitch ratio times 31250 / rate
    double fine[kFineCount];              // 2^(n / 1536)
    float pole[kCutoffCount];             // one-pole coefficient, -3 dB at the cutoff
    float compensation[kCutoffCount];     // all-pass coefficient of the resonance path
    float poleResonanceOff[kCutoffCount]; // pole used while resonance is switched off

    void Compute(double rate);
};

} // namespace y5
