#include "engine/fx/FxReverbTables.h"

#include "engine/fx/FxConstexprMath.h"

namespace {

using y5::cmath::Pow10;
using y5::cmath::Round;

// A fixed point of a reverb-time row, in 1/512 units of magnitude.
struct Anchor {
    int32_t value, units;
};

// What a reverb type's tables are derived from.
struct ReverbShape {
    int32_t combDelay[4];  // samples
    int32_t sign[4];       // sign of each reverb-time row
    int32_t dampingEnd[4]; // damping at value 99, in 1/512
    const Anchor* anchors; // fixed entries of row 0, in ascending value order
    int32_t anchorCount;
};

// Row 0 of Hall begins 3, 17, 41 and ends 477 (in 1/512).
constexpr Anchor kHallAnchors[] = {{0, 3}, {1, 17}, {2, 41}, {97, 477}};

constexpr ReverbShape kShapes[] = {
    {{4595, 4026, 3774, 1975}, {-1, 1, -1, 1}, {490, 465, 410, 350}, kHallAnchors, 4}, // Hall
    {{3976, 3457, 3550, 3211}, {-1, 1, -1, 1}, {490, 440, 380, 320}, nullptr, 0},      // Ensemble Hall
    {{5514, 2112, 4923, 2536}, {-1, 1, -1, 1}, {490, 460, 400, 340}, nullptr, 0},      // Concert Hall
    {{2146, 1339, 1139, 893}, {1, 1, 1, -1}, {490, 420, 360, 310}, nullptr, 0},        // Room
    {{1625, 885, 745, 1401}, {1, -1, -1, 1}, {490, 430, 370, 315}, nullptr, 0},        // Large Room
    {{1838, 1526, 1241, 956}, {1, -1, 1, -1}, {490, 450, 390, 330}, nullptr, 0},       // Live Stage
    {{3216, 2641, 2000, 1585}, {-1, 1, -1, 1}, {490, 450, 400, 350}, nullptr, 0},      // Delay/Hall
    {{1378, 1204, 1003, 858}, {1, 1, 1, -1}, {490, 420, 360, 310}, nullptr, 0},        // Delay/Room
};

// 512 x the magnitude at which a comb of delay c decays by 60 dB in T = (v + 2) / 10 seconds:
// 10^(-3 c / (31250 T)).
constexpr double IdealUnits(int32_t combDelay, int32_t v) {
    const double seconds = (v + 2) / 10.0;
    return 512.0 * Pow10(-3.0 * combDelay / (31250.0 * seconds));
}

// The reverb-time row: the ideal magnitude rounded to 1/512. Where a row has anchors, the
// difference between each anchor and the ideal is interpolated linearly between the anchors and
// added before rounding, so that every anchor holds exactly and the row stays monotonic and
// within 0.034 of the ideal curve.
constexpr std::array<float, kFxReverbTimeSteps> TimeRow(const ReverbShape& shape, int32_t k) {
    std::array<float, kFxReverbTimeSteps> row{};
    const int32_t delay = shape.combDelay[k];
    const Anchor* anchors = k == 0 ? shape.anchors : nullptr;
    const int32_t count = k == 0 ? shape.anchorCount : 0;
    for (int32_t v = 0; v < kFxReverbTimeSteps; ++v) {
        const double ideal = IdealUnits(delay, v);
        double offset = 0.0;
        if (count > 0) {
            int32_t i = 0;
            while (i + 1 < count && anchors[i + 1].value <= v)
                ++i;
            const Anchor& lo = anchors[i];
            const double loOffset = lo.units - IdealUnits(delay, lo.value);
            if (i + 1 < count && v > lo.value) {
                const Anchor& hi = anchors[i + 1];
                const double hiOffset = hi.units - IdealUnits(delay, hi.value);
                offset = loOffset + (hiOffset - loOffset) * (v - lo.value) / (hi.value - lo.value);
            } else {
                offset = loOffset;
            }
        }
        row[v] = static_cast<float>(shape.sign[k] * Round(ideal + offset)) / 512.0f;
    }
    return row;
}

// The damping row: floor(v x end / 99) / 512, rising from 0 to the row's end.
constexpr std::array<float, kFxReverbDampingSteps> DampingRow(int32_t end) {
    std::array<float, kFxReverbDampingSteps> row{};
    for (int32_t v = 0; v < kFxReverbDampingSteps; ++v)
        row[v] = static_cast<float>(v * end / 99) / 512.0f;
    return row;
}

constexpr FxReverbTables MakeTables(const ReverbShape& shape) {
    FxReverbTables tables{};
    for (int32_t k = 0; k < 4; ++k) {
        tables.time[k] = TimeRow(shape, k);
        tables.damping[k] = DampingRow(shape.dampingEnd[k]);
    }
    return tables;
}

constexpr FxReverbTables kTables[] = {
    MakeTables(kShapes[0]), MakeTables(kShapes[1]), MakeTables(kShapes[2]), MakeTables(kShapes[3]),
    MakeTables(kShapes[4]), MakeTables(kShapes[5]), MakeTables(kShapes[6]), MakeTables(kShapes[7]),
};

} // namespace

const FxReverbTables* GetFxReverbTables(int32_t type) {
    if (type >= 1 && type <= 6)
        return &kTables[type - 1];
    if (type == 26 || type == 27)
        return &kTables[type - 20];
    return nullptr;
}
