#include "engine/fx/FxTables.h"

#include "engine/fx/FxConstexprMath.h"

namespace {

using y5::cmath::Cos;
using y5::cmath::kPi;
using y5::cmath::Round;

constexpr float Units(int32_t n) {
    return static_cast<float>(n) / 512.0f;
}

// Wave A: (1 - cos(2 pi k / 128)) / 2 rounded to 1/512, its crest held at 511/512.
// Wave B: 0.99 sin^2(pi k / 64) on the first hump and 0.98 sin^2 on the second, rounded to 1/512,
// with the trough between them at 1/512.
// Wave C: min(k, 128 - k, 63) / 64, a triangle whose crest 63/64 is held for three steps.
// Ramp: k / 128, wrapping to 0.
constexpr std::array<float, kFxWaveCount * kFxWaveLength> MakeWaves() {
    std::array<float, kFxWaveCount * kFxWaveLength> table{};
    for (int32_t k = 0; k < kFxWaveLength; ++k) {
        const int32_t a = Round(512.0 * (1.0 - Cos(2.0 * kPi * k / kFxWaveSteps)) / 2.0);
        table[kFxWaveA * kFxWaveLength + k] = Units(a > 511 ? 511 : a);

        const double s = 1.0 - Cos(2.0 * kPi * k / 64.0); // 2 sin^2(pi k / 64)
        const double peak = k <= 64 ? 0.99 : 0.98;
        table[kFxWaveB * kFxWaveLength + k] = k == 64 ? Units(1) : Units(Round(512.0 * peak * s / 2.0));

        int32_t c = k < kFxWaveSteps - k ? k : kFxWaveSteps - k;
        table[kFxWaveC * kFxWaveLength + k] = static_cast<float>(c > 63 ? 63 : c) / 64.0f;

        table[kFxWaveRamp * kFxWaveLength + k] = k < kFxWaveSteps ? static_cast<float>(k) / 128.0f : 0.0f;
    }
    return table;
}

// Speeds 0..99 step the increment by one (about 0.03 Hz), 100..199 run from 3.1 to 13.0 Hz in
// 0.1 Hz steps and 200..216 from 14 to 30 Hz in 1 Hz steps; a frequency of t tenths of a hertz
// becomes the increment round(t x 537 / 160), 33.5625 increments per hertz.
constexpr std::array<uint32_t, kFxSpeedCount> MakeSpeeds() {
    std::array<uint32_t, kFxSpeedCount> table{};
    for (int32_t v = 0; v < kFxSpeedCount; ++v) {
        if (v < 100) {
            table[v] = static_cast<uint32_t>(v + 1);
            continue;
        }
        const int32_t tenths = v < 200 ? 31 + (v - 100) : 10 * (14 + v - 200);
        table[v] = static_cast<uint32_t>((tenths * 537 + 80) / 160);
    }
    return table;
}

// Damping value v (0..99): p = floor(163 v / 99) / 512, rising from 0 to 163/512;
// q = -(495 - ceil(218 v / 99)) / 512, rising from -495/512 to -277/512.
constexpr std::array<std::array<float, kFxDampingSteps>, 2> MakeDelayDamping() {
    std::array<std::array<float, kFxDampingSteps>, 2> table{};
    for (int32_t v = 0; v < kFxDampingSteps; ++v) {
        table[0][v] = Units(v * 163 / 99);
        table[1][v] = -Units(495 - (v * 218 + 98) / 99);
    }
    return table;
}

} // namespace

constexpr std::array<float, kFxWaveCount* kFxWaveLength> kFxLfoWaveTable = MakeWaves();
constexpr std::array<uint32_t, kFxSpeedCount> kFxLfoSpeedTable = MakeSpeeds();
constexpr std::array<std::array<float, kFxDampingSteps>, 2> kFxDelayDampingTable = MakeDelayDamping();
