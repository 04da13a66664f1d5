#include "editor/kit/FilterResponse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace y5 {
namespace {

constexpr double kInternalRate = 31250.0;
constexpr double kTwoPi = 6.283185307179586;

// The table's telling rows; the rows between them follow the log of the one-pole corner
// (-ln a x rate / 2 pi) and the log of -g on straight lines, so the corner rises smoothly from
// about 8 Hz to about 8.6 kHz.
struct AnchorRow {
    int row;
    double plain, resonant, shape, high;
};
constexpr AnchorRow kAnchors[] = {
    {0, 0.998358, 0.998358, -0.000400, 0.995591},  {50, 0.933621, 0.933621, -0.017485, 0.879790},
    {86, 0.392956, 0.392956, -0.335315, 0.278450}, {87, 0.369740, 0.369768, -0.368102, 0.256971},
    {90, 0.300183, 0.304656, -0.486097, 0.192793}, {99, 0.091232, 0.178479, -0.954657, 0.000000},
};

struct Tables {
    std::array<FilterCoefficients, kFilterCoefficientRows> main{};
    std::array<float, kFilterCoefficientRows> high{};
};

double Between(double a, double b, double t) {
    return a + (b - a) * t;
}
// A pole on the log-corner line between two poles.
double PoleBetween(double a, double b, double t) {
    return std::exp(-std::exp(Between(std::log(-std::log(a)), std::log(-std::log(b)), t)));
}

Tables MakeTables() {
    Tables tables;
    for (size_t k = 0; k + 1 < std::size(kAnchors); ++k) {
        const AnchorRow& lo = kAnchors[k];
        const AnchorRow& hi = kAnchors[k + 1];
        for (int row = lo.row; row <= hi.row; ++row) {
            const double t = static_cast<double>(row - lo.row) / (hi.row - lo.row);
            FilterCoefficients& c = tables.main[static_cast<size_t>(row)];
            c.plain = static_cast<float>(PoleBetween(lo.plain, hi.plain, t));
            c.resonant = static_cast<float>(PoleBetween(lo.resonant, hi.resonant, t));
            c.shape = static_cast<float>(-std::exp(Between(std::log(-lo.shape), std::log(-hi.shape), t)));
            // The high table reaches a pole of 0 at its last row: straight in a there.
            tables.high[static_cast<size_t>(row)] =
                static_cast<float>(hi.high > 0.0 ? PoleBetween(lo.high, hi.high, t) : Between(lo.high, hi.high, t));
        }
    }
    return tables;
}

const Tables& TheTables() {
    static const Tables kTables = MakeTables();
    return kTables;
}

// Mapping A of the cutoff values 0..99; mapping B differs from value 90 on.
constexpr uint8_t kMappingA[100] = {
    6,  7,  8,  9,  10, 11, 11, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
    29, 29, 30, 31, 32, 33, 34, 35, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 47, 48, 49, 50,
    51, 52, 53, 54, 55, 56, 57, 58, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 67, 68, 69, 70, 71, 72, 73,
    74, 75, 76, 77, 78, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 88, 89, 90, 91, 92, 93, 94, 95, 99,
};
constexpr uint8_t kMappingBTop[10] = {83, 85, 86, 87, 89, 91, 93, 95, 97, 99};

// The frequency grid every curve is evaluated on: f = 440 x 2^((n - 688) / 120) for n = -2, 0,
// 2, ... while f stays at or below half the internal rate, with e^(-jkw) for k = 1..5 and the
// step's x before the top row's shift.
struct GridStep {
    double f;
    std::complex<double> z[5];
    float x;
};

std::vector<GridStep> MakeGrid() {
    std::vector<GridStep> grid;
    for (int n = -2; n < 1378; n += 2) {
        GridStep g;
        g.f = 440.0 * std::pow(2.0, (n - 688) / 120.0);
        if (g.f > kInternalRate / 2.0)
            break;
        const double w = g.f * kTwoPi / kInternalRate;
        for (int k = 0; k < 5; ++k)
            g.z[k] = std::polar(1.0, -w * (k + 1));
        g.x = static_cast<float>(45.0 * std::log10(g.f) - 44.0);
        grid.push_back(g);
    }
    return grid;
}

const std::vector<GridStep>& Grid() {
    static const std::vector<GridStep> kGrid = MakeGrid();
    return kGrid;
}

int HoldRow(int row) {
    return std::clamp(row, 0, kFilterCoefficientRows - 1);
}

} // namespace

const FilterCoefficients& MainFilterCoefficients(int row) {
    return TheTables().main[static_cast<size_t>(HoldRow(row))];
}

float HighFilterCoefficient(int row) {
    return TheTables().high[static_cast<size_t>(HoldRow(row))];
}

int FilterCoefficientRow(int32_t time, bool mappingB) {
    const int value = HoldRow(static_cast<int>(static_cast<uint32_t>(time) >> 1));
    return mappingB && value >= 90 ? kMappingBTop[value - 90] : kMappingA[value];
}

std::vector<ResponseStep> FilterResponse(int row, int resonance, int cutoffValue, double yScale) {
    // The top row moves the whole curve 4 x (4.85 - 1) pixels to the left.
    const float h0 = row == 99 ? 4.85f : 1.0f;
    row = HoldRow(row);
    double a, g = 0.0, r = 0.0;
    if (resonance >= 0) {
        const FilterCoefficients& c = MainFilterCoefficients(row);
        a = c.resonant;
        g = c.shape;
        r = std::min(resonance, 99) * 0.0393939393939394; // 13 / 330
    } else {
        a = cutoffValue >= 90 ? HighFilterCoefficient(row) : MainFilterCoefficients(row).plain;
    }
    const double p = std::pow(1.0 - a, 4.0);
    const double a2 = a * a, a3 = a2 * a, a4 = a3 * a;
    const double c1 = 4.0 * a + g + r * p * g;
    const double c2 = 6.0 * a2 + 4.0 * a * g + r * p;
    const double c3 = 4.0 * a3 + 6.0 * a2 * g;
    const double c4 = a4 + 4.0 * a3 * g;
    const double c5 = a4 * g;

    const std::vector<GridStep>& grid = Grid();
    std::vector<ResponseStep> steps(grid.size());
    for (size_t i = 0; i < grid.size(); ++i) {
        const std::complex<double>* z = grid[i].z;
        const std::complex<double> num = p - p * g * z[0];
        const std::complex<double> den = 1.0 - c1 * z[0] + c2 * z[1] - c3 * z[2] + c4 * z[3] - c5 * z[4];
        const double level = std::log10(std::abs(num) / std::abs(den));
        steps[i].x = (grid[i].x - h0) * 4.0f;
        steps[i].y = static_cast<float>(-yScale * level - 0.5) * 4.0f + 160.0f;
        steps[i].levelDb = 20.0 * level;
    }
    return steps;
}

} // namespace y5
