// The generated sound set end to end: internal multisound 0 through the production tables and
// the bundle's y5ex.dat plays at the pitch of its keys, at a sound level, finite and unclipped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/engine/SignalAnalysis.h"
#include "tests/engine/ToneGeneratorFixture.h"

using namespace y5;

namespace {

// The fundamental near `hz`: the power-weighted centre of the DFT bins within 60 cents of it,
// and that power's share of the whole.
struct Fundamental {
    double hz;
    double share;
};

Fundamental FindFundamental(const std::vector<float>& s, size_t from, size_t n, double hz) {
    const double binHz = static_cast<double>(kInternalSampleRate) / n;
    double power = 0.0, moment = 0.0;
    for (size_t k = static_cast<size_t>(hz * std::exp2(-0.05) / binHz); k <= hz * std::exp2(0.05) / binHz; ++k) {
        const double p = std::norm(y5test::DftBin(s, from, n, k));
        power += p;
        moment += p * k * binHz;
    }
    double total = 0.0;
    for (size_t i = from; i < from + n; ++i)
        total += static_cast<double>(s[i]) * s[i];
    return {moment / power, power / (total * n / 2)};
}

} // namespace

TEST_F(ToneGeneratorTest, MultisoundZeroPlaysInTuneFromTheBundle) {
    InstallSampleTables(nullptr);
    SetWaveDataFolder((std::string(Y5_BUNDLE_DIR) + "/Contents/Resources").c_str());
    Recreate();
    ASSERT_NE(Tg().GetWaveData(), nullptr) << "y5ex.dat is built into the bundle";
    const auto wave = AcquireWaveData(); // held, so that each new tone generator shares it
    constexpr size_t kLength = 16384;
    for (int key : {48, 60, 72}) {
        SCOPED_TRACE(key);
        Recreate();
        Listen(0, 0);
        On(0, key);
        const auto buses = Capture(kInternalSampleRate / 2 + static_cast<int>(kLength));
        for (int c : {0, 1}) {
            for (float v : buses[c])
                ASSERT_TRUE(std::isfinite(v));
            EXPECT_LT(y5test::Peak(buses[c]), 1.0f) << "no clipping";
            EXPECT_GT(y5test::Rms(buses[c]), 0.02) << "a sound level";
        }
        const double hz = 440.0 * std::exp2((key - 69) / 12.0);
        const Fundamental f = FindFundamental(buses[0], kInternalSampleRate / 2, kLength, hz);
        EXPECT_NEAR(1200.0 * std::log2(f.hz / hz), 0.0, 5.0) << "cents from the key's pitch";
        EXPECT_GT(f.share, 0.05) << "the fundamental carries the sound";
    }
}
