// The response curve the filter graph draws for one low-pass filter: four equal one-pole stages
// with a shaping zero and a resonance feedback, evaluated at the engine's internal rate of
// 31,250 Hz on a log-frequency grid, from two tables of 100 coefficient rows indexed by the cutoff.
// Pure arithmetic: no framework, X11 or Cairo.
#pragma once

#include <cstdint>
#include <vector>

namespace y5 {

struct FilterCoefficients {
    float plain;    // pole of the response without resonance
    float resonant; // pole of the resonant response
    float shape;    // g of the shaping factor (1 - g z^-1), negative
};

constexpr int kFilterCoefficientRows = 100;

// Rows 0..99 (others are held to that range) of the main table and the first value of the high
// table, which the plain response uses from cutoff value 90 on.
const FilterCoefficients& MainFilterCoefficients(int row);
float HighFilterCoefficient(int row);

// The coefficient row of a graph point's time (cutoff value time / 2, 0..99): mapping A, or
// mapping B, which spreads the top ten values further.
int FilterCoefficientRow(int32_t time, bool mappingB);

// One step of a response curve, in pixels from the graph control's top-left corner (the graph
// area starts 8 pixels further right and down).
struct ResponseStep {
    float x = 0.0f, y = 0.0f;
    double levelDb = 0.0; // 20 log10 |H|
};

// The curve of coefficient row `row` (its value decides the 99 shift) with resonance 0..99, or
// the plain curve for a negative resonance; cutoffValue (time / 2) picks the plain pole's table.
// yScale is the dB-to-pixel factor's magnitude (32 per decade of |H|, that is 6.4 pixels per dB).
// The steps run from about 8.18 Hz up to the last grid frequency below 15,625 Hz.
std::vector<ResponseStep> FilterResponse(int row, int resonance, int cutoffValue, double yScale = 32.0);

} // namespace y5
