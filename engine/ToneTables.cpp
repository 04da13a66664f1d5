// The tone generator's constant tables and the routines that build the derived ones.
#include "engine/ToneTables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace y5 {

// Rising and falling envelope rates at the rows that fix their shape; the rows between follow
// the exponential path from one anchor to the next.
const TableAnchor kRiseAnchors[15] = {
    {0, 65535}, {1, 57733}, {2, 53709}, {8, 38367}, {16, 24356}, {31, 4297}, {32, 2978}, {64, 1966},
    {96, 1394}, {128, 985}, {160, 668}, {192, 407}, {224, 186},  {254, 12},  {255, 7},
};
const TableAnchor kFallAnchors[15] = {
    {0, 65535}, {1, 58537},  {2, 54928},  {8, 41166},  {16, 27653}, {31, 15191}, {32, 14480}, {64, 10052},
    {96, 7285}, {128, 5239}, {160, 3603}, {192, 2233}, {224, 1051}, {254, 71},   {255, 40},
};
// Velocity gains: flat at 60 up to index 10, then an exponential rise to 16383.
const TableAnchor kVelocityAnchors[12] = {
    {0, 60},     {10, 60},    {16, 63},    {32, 91},     {64, 315},    {96, 920},
    {128, 2100}, {160, 4045}, {192, 6946}, {224, 10995}, {254, 16003}, {255, 16383},
};

void FillExponentialTable(const TableAnchor* anchors, int count, uint16_t* out) {
    out[anchors[0].index] = static_cast<uint16_t>(anchors[0].value);
    for (int a = 1; a < count; ++a) {
        const TableAnchor& from = anchors[a - 1];
        const TableAnchor& to = anchors[a];
        const double logFrom = std::log(static_cast<double>(from.value));
        const double logTo = std::log(static_cast<double>(to.value));
        const int span = to.index - from.index;
        for (int i = 1; i < span; ++i) {
            const double t = static_cast<double>(i) / span;
            out[from.index + i] = static_cast<uint16_t>(std::lround(std::exp(logFrom + (logTo - logFrom) * t)));
        }
        out[to.index] = static_cast<uint16_t>(to.value);
    }
}

namespace {

// Kernel design. Every kernel is a sinc of cutoff fc (cycles per source sample) under a Kaiser
// window of half-width 4 taps, both centred on the kernel's centre. Row r is centred at tap
// 2.625 + r / 4, so the taps at distance 4 or more are 0 and tap 7 of rows 0 and 1 is empty;
// this lets rows 2 and 3 be exact mirrors of rows 1 and 0 about tap 3, and row 4 row 0 moved
// on by one tap, so that interpolating from row 3 to row 4 meets row 0 of the next sample.
// Set 0 (increments below 1) keeps the widest band; set s = 1..14 narrows it in proportion to
// the top of its increment range (s + 8) / 8, so transposing up does not alias; set 15 takes
// the narrowest band. fc and the window's beta were fitted to the fixed rows below.
constexpr double kKernelCentre = 2.625;
constexpr double kKernelHalfWidth = 4.0;
constexpr double kKernelBeta = 8.5;
constexpr double kWidestCutoff = 0.4865;
constexpr double kNarrowestCutoff = 0.1375;
constexpr int kKernelSum = 32767;

// The rows every build must reproduce exactly.
constexpr int16_t kSet0Row0[kKernelTapCount] = {639, -3269, 14277, 24521, -4153, 731, 19, 0};
constexpr int16_t kSet0Row1[kKernelTapCount] = {338, -1336, 4410, 31079, -2001, 159, 114, 0};
constexpr int16_t kSet15Row0[kKernelTapCount] = {575, 4151, 10139, 11144, 5641, 1083, 27, 0};

double BesselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 64; ++k) {
        const double h = x / (2.0 * k);
        term *= h * h;
        sum += term;
        if (term < 1e-15 * sum)
            break;
    }
    return sum;
}

double KernelCutoff(int set) {
    if (set == 0)
        return kWidestCutoff;
    if (set == kKernelSetCount - 1)
        return kNarrowestCutoff;
    return kWidestCutoff * 8.0 / (set + 8);
}

// One row, scaled so that its rounded taps sum to exactly 32767 (the rounding remainder goes to
// the largest tap).
void DesignRow(double cutoff, double centre, int16_t* taps) {
    double h[kKernelTapCount];
    double sum = 0.0;
    const double windowNorm = BesselI0(kKernelBeta);
    for (int n = 0; n < kKernelTapCount; ++n) {
        const double d = n - centre;
        double v = 0.0;
        if (std::fabs(d) < kKernelHalfWidth) {
            const double x = 2.0 * cutoff * d;
            const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            const double r = d / kKernelHalfWidth;
            v = 2.0 * cutoff * sinc * BesselI0(kKernelBeta * std::sqrt(1.0 - r * r)) / windowNorm;
        }
        h[n] = v;
        sum += v;
    }
    int total = 0;
    int largest = 0;
    for (int n = 0; n < kKernelTapCount; ++n) {
        taps[n] = static_cast<int16_t>(std::lround(h[n] * kKernelSum / sum));
        total += taps[n];
        if (taps[n] > taps[largest])
            largest = n;
    }
    taps[largest] = static_cast<int16_t>(taps[largest] + (kKernelSum - total));
}

} // namespace

void BuildInterpolationKernels(KernelSet* sets) {
    for (int s = 0; s < kKernelSetCount; ++s) {
        KernelSet& k = sets[s];
        DesignRow(KernelCutoff(s), kKernelCentre, k[0]);
        DesignRow(KernelCutoff(s), kKernelCentre + 0.25, k[1]);
        if (s == 0) {
            std::copy(kSet0Row0, kSet0Row0 + kKernelTapCount, k[0]);
            std::copy(kSet0Row1, kSet0Row1 + kKernelTapCount, k[1]);
        } else if (s == kKernelSetCount - 1) {
            std::copy(kSet15Row0, kSet15Row0 + kKernelTapCount, k[0]);
        }
        for (int n = 0; n < kKernelTapCount - 1; ++n) {
            k[2][n] = k[1][kKernelTapCount - 2 - n];
            k[3][n] = k[0][kKernelTapCount - 2 - n];
        }
        k[2][kKernelTapCount - 1] = 0;
        k[3][kKernelTapCount - 1] = 0;
        k[4][0] = 0;
        for (int n = 1; n < kKernelTapCount; ++n)
            k[4][n] = k[0][n - 1];
    }
}

namespace {

ToneTables BuildToneTables() {
    ToneTables t{};
    FillExponentialTable(kRiseAnchors, 15, t.rise);
    FillExponentialTable(kFallAnchors, 15, t.fall);
    FillExponentialTable(kVelocityAnchors, 12, t.velocity);
    for (int n = 0; n < kMgValueCount; ++n)
        t.mgFrequencyStep[n] = static_cast<uint16_t>(n * n * 65536 / 40000);
    for (int n = 0; n < kSineCount; ++n)
        t.sine[n] = static_cast<int8_t>(std::floor(127.0 * std::sin(2.0 * std::numbers::pi * n / kSineCount)));
    for (int j = 0; j < kResonanceCount; ++j)
        t.resonance[j] = static_cast<float>((j - 99) / 99.0);
    BuildInterpolationKernels(t.kernels);
    return t;
}

} // namespace

const ToneTables& GetToneTables() {
    static const ToneTables tables = BuildToneTables();
    return tables;
}

void RateTables::Compute(double rate) {
    constexpr double kPi = std::numbers::pi;
    constexpr double kSampleRate = 31250.0; // Hz, the rate the wave data was made for
    constexpr double kTopRatio = 8.0;       // the last semitone entry: 3 octaves up
    constexpr double kFineStepsPerOctave = 12.0 * kFineCount;
    constexpr double kCutoffStepsPerOctave = 768.0;
    for (int n = 0; n < kSemitoneCount - 1; ++n)
        semitone[n] = std::exp2((n - kSemitoneUnity) / 12.0) * kSampleRate / rate;
    semitone[kSemitoneCount - 1] = kTopRatio * kSampleRate / rate;
    for (int n = 0; n < kFineCount; ++n)
        fine[n] = std::exp2(n / kFineStepsPerOctave);

    const double poleFloor = kPoleFloor;
    auto angle = [&](int i) {
        const double f = std::min(440.0 * std::exp2((i - kCutoff440) / kCutoffStepsPerOctave) / rate, 0.5);
        return 2.0 * kPi * f;
    };
    auto poleAt = [&](double w) {
        const double b = 2.0 - std::cos(w);
        return std::max(b - std::sqrt(b * b - 1.0), poleFloor);
    };
    for (int i = 0; i < kCutoffCount; ++i) {
        const double w = angle(i);
        pole[i] = static_cast<float>(poleAt(w));

        // The response of the four one-pole stages and a one-sample delay at w, and from its
        // phase the all-pass coefficient that brings the resonance loop back in phase.
        const double p = pole[i];
        const double p2 = p * p, p3 = p2 * p, p4 = p3 * p;
        const double re = 1.0 - 4.0 * p * std::cos(w) + 6.0 * p2 * std::cos(2.0 * w) - 4.0 * p3 * std::cos(3.0 * w) +
                          p4 * std::cos(4.0 * w);
        const double im = 4.0 * p * std::sin(w) - 6.0 * p2 * std::sin(2.0 * w) + 4.0 * p3 * std::sin(3.0 * w) -
                          p4 * std::sin(4.0 * w);
        const double g = (1.0 - p) * (1.0 - p) * (1.0 - p) * (1.0 - p);
        const double x = g * (re * std::cos(w) - im * std::sin(w));
        const double y = -g * (re * std::sin(w) + im * std::cos(w));
        const double phi = std::atan2(y, x);
        const double t = std::tan(phi + kPi / 2.0) * std::sin(w);
        const double c = std::cos(w);
        compensation[i] = static_cast<float>((2.0 - std::sqrt(4.0 * (t - c) * (t + c) + 4.0)) / (-2.0 * (t - c)));
    }

    // Resonance off: the same poles up to 7191, continued on the line through 7091 and 7191,
    // then moved 40 % further from the resonant poles.
    for (int i = 0; i < kResonanceOffLinearFrom; ++i)
        poleResonanceOff[i] = static_cast<float>(poleAt(angle(i)));
    const double last = poleResonanceOff[kResonanceOffLinearFrom - 1];
    const double slope = last - poleResonanceOff[kResonanceOffLinearFrom - 101];
    for (int k = 0; k < kCutoffCount - kResonanceOffLinearFrom; ++k)
        poleResonanceOff[kResonanceOffLinearFrom + k] = static_cast<float>(last + slope * 0.01 * (k + 1));
    for (int i = 0; i < kCutoffCount; ++i) {
        const double q = poleResonanceOff[i];
        poleResonanceOff[i] = static_cast<float>(q + 0.4 * (q - static_cast<double>(pole[i])));
    }
}

// Tables listed in full.
const uint16_t kMgDelayRate[kMgValueCount] = {
    65535, 5811, 4978, 4485, 4132, 3858, 3632, 3441, 3275, 3128, 2997, 2877, 2768, 2668, 2575, 2488, 2406,
    2330,  2257, 2189, 2124, 2062, 2003, 1946, 1892, 1840, 1790, 1742, 1696, 1651, 1608, 1566, 1525, 1486,
    1447,  1410, 1374, 1339, 1305, 1271, 1239, 1207, 1176, 1146, 1116, 1087, 1059, 1031, 1004, 977,  951,
    925,   900,  876,  852,  828,  805,  782,  759,  737,  715,  694,  673,  652,  631,  611,  591,  572,
    553,   534,  515,  497,  478,  460,  443,  425,  408,  391,  374,  357,  341,  325,  309,  293,  277,
    262,   247,  232,  217,  202,  187,  173,  159,  144,  130,  117,  103,  89,   76,   63,
};

const int16_t kPitchMgIntensity[kMgValueCount] = {
    0,    19,   32,   48,   64,   87,   124,  184,  272,  400,  682,  750,  819,  887,  955,  1023, 1092,
    1160, 1228, 1296, 1365, 1433, 1501, 1570, 1638, 1706, 1774, 1843, 1911, 1979, 2047, 2116, 2184, 2252,
    2320, 2389, 2457, 2525, 2593, 2662, 2730, 2798, 2866, 2935, 3003, 3071, 3140, 3208, 3276, 3344, 3413,
    3481, 3549, 3617, 3686, 3754, 3822, 3890, 3959, 4027, 4095, 4163, 4232, 4300, 4368, 4437, 4505, 4573,
    4641, 4710, 4778, 4846, 4914, 4983, 5051, 5119, 5187, 5256, 5324, 5392, 5461, 5604, 5748, 5892, 6035,
    6179, 6323, 6467, 6610, 6754, 6898, 7042, 7185, 7329, 7473, 7617, 7760, 7904, 8048, 8191,
};

const int16_t kModulationMgIntensity[kMgValueCount] = {
    0,    8,    23,   42,   65,   91,   120,  151,  185,  221,  259,  298,  340,  383,  429,  475,  524,
    574,  625,  678,  732,  788,  845,  903,  963,  1023, 1085, 1149, 1213, 1279, 1345, 1413, 1482, 1552,
    1623, 1696, 1769, 1843, 1918, 1994, 2072, 2150, 2229, 2309, 2390, 2472, 2555, 2639, 2723, 2809, 2895,
    2983, 3071, 3160, 3250, 3341, 3432, 3524, 3618, 3712, 3806, 3902, 3998, 4095, 4193, 4292, 4391, 4492,
    4593, 4694, 4797, 4900, 5004, 5108, 5214, 5320, 5426, 5534, 5642, 5751, 5861, 5971, 6082, 6193, 6306,
    6418, 6532, 6646, 6761, 6877, 6993, 7110, 7228, 7346, 7464, 7584, 7704, 7825, 7946, 8068,
};

const int8_t kDetuneTable[kDetuneCount] = {
    -128, -126, -123, -121, -118, -116, -113, -111, -108, -105, -103, -100, -98, -95, -93, -90, -88, -85, -82, -80, -77,
    -75,  -72,  -70,  -67,  -64,  -62,  -59,  -57,  -54,  -52,  -49,  -47,  -44, -41, -39, -36, -34, -31, -29, -26, -24,
    -21,  -18,  -16,  -13,  -11,  -8,   -6,   -3,   0,    2,    5,    7,    10,  12,  15,  17,  20,  23,  25,  28,  30,
    33,   35,   38,   40,   43,   46,   48,   51,   53,   56,   58,   61,   63,  66,  69,  71,  74,  76,  79,  81,  84,
    87,   89,   92,   94,   97,   99,   102,  104,  107,  110,  112,  115,  117, 120, 122, 125, 127,
};

const int8_t kIntensityTable[kIntensityCount] = {
    -128, -128, -127, -125, -124, -123, -122, -120, -119, -118, -116, -115, -114, -112, -111, -110, -109, -107, -106,
    -105, -103, -102, -101, -100, -98,  -97,  -96,  -94,  -93,  -92,  -91,  -89,  -88,  -87,  -85,  -84,  -83,  -81,
    -80,  -79,  -78,  -76,  -75,  -74,  -72,  -71,  -70,  -69,  -67,  -66,  -65,  -63,  -62,  -61,  -59,  -58,  -57,
    -56,  -54,  -53,  -52,  -50,  -49,  -48,  -47,  -45,  -44,  -43,  -41,  -40,  -39,  -37,  -36,  -35,  -34,  -32,
    -31,  -30,  -28,  -27,  -26,  -25,  -23,  -22,  -21,  -19,  -18,  -17,  -16,  -14,  -13,  -12,  -10,  -9,   -8,
    -6,   -5,   -4,   -3,   -1,   0,    1,    3,    4,    5,    6,    8,    9,    10,   12,   13,   14,   16,   17,
    18,   19,   21,   22,   23,   25,   26,   27,   28,   30,   31,   32,   34,   35,   36,   37,   39,   40,   41,
    43,   44,   45,   47,   48,   49,   50,   52,   53,   54,   56,   57,   58,   59,   61,   62,   63,   65,   66,
    67,   69,   70,   71,   72,   74,   75,   76,   78,   79,   80,   81,   83,   84,   85,   87,   88,   89,   91,
    92,   93,   94,   96,   97,   98,   100,  101,  102,  103,  105,  106,  107,  109,  110,  111,  112,  114,  115,
    116,  118,  119,  120,  122,  123,  124,  125,  127,  127,
};

const int16_t kOsc2DelayUnits[kOsc2DelayCount] = {
    0,    1,    2,    3,    4,    5,    7,    11,   14,   19,   25,   31,   38,   45,   54,   63,   73,
    84,   96,   109,  123,  138,  153,  170,  187,  206,  225,  246,  267,  290,  313,  338,  363,  390,
    418,  447,  476,  507,  540,  573,  607,  643,  679,  717,  756,  796,  838,  880,  924,  969,  1015,
    1062, 1111, 1160, 1211, 1264, 1317, 1372, 1428, 1485, 1544, 1604, 1665, 1727, 1791, 1856, 1922, 1990,
    2059, 2129, 2201, 2274, 2348, 2424, 2501, 2579, 2659, 2740, 2823, 2907, 2992, 3079, 3167, 3257, 3348,
    3440, 3534, 3629, 3726, 3824, 3923, 4024, 4127, 4231, 4336, 4443, 4551, 4661, 4772, 4885,
};

} // namespace y5
