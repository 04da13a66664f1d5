// The control-rate update: envelope segment times and levels, MG rate and delay, filter
// response, velocity curve, pan law and the ends of voices, checked against their formulas on the
// lanes' state and the rendered sound.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include "tests/engine/SignalAnalysis.h"
#include "tests/engine/ToneGeneratorFixture.h"

using namespace y5;
using O = OscParamBlock;

namespace {

constexpr int kFirstUpdate = kVoiceStartDelay + 1; // the start, then the first update on the next sample

// Periods a rising segment of time index i takes: it ends once its phase reaches 65500.
int RiseUpdates(int index) {
    return (65500 + GetToneTables().rise[index] - 1) / GetToneTables().rise[index];
}

} // namespace

class VoiceControlTest : public ToneGeneratorTest {
protected:
    VoiceControlTest() { Listen(0, 0); }

    O& Osc() { return Program(0).Osc(0); }
    // Plays a note on a fresh voice 0 and runs its first control update.
    void StartNote(int key = 60, int velocity = 100) {
        On(0, key, velocity);
        last_ = Capture(kFirstUpdate);
    }
    // Renders up to and including the voice's next control update.
    void NextUpdate() { last_ = Capture(kControlPeriod); }
    VoiceBlock& Voice0() { return BlockOfVoice(0); }
    const std::vector<float>& LastA() const { return last_[0]; }
    const std::vector<float>& LastB() const { return last_[1]; }

    // Control updates until an envelope (the VDA's unless given) leaves `state`.
    int UpdatesIn(int32_t state, const EnvelopeLanes* eg = nullptr) {
        const EnvelopeLanes& e = eg ? *eg : Voice0().vdaEg;
        int n = 0;
        while (e.state[0] == state && n < 10000) {
            NextUpdate();
            ++n;
        }
        return n;
    }

private:
    std::vector<std::vector<float>> last_;
};

TEST_F(VoiceControlTest, VdaEnvelopeSegmentTimesAndLevels) {
    Osc().Set(O::kVdaEgAttackTime, 50); // time index 128
    Osc().Set(O::kVdaEgAttackLevel, 99);
    Osc().Set(O::kVdaEgDecayTime, 40);
    Osc().Set(O::kVdaEgBreakPoint, 60);
    Osc().Set(O::kVdaEgSlopeTime, 30);
    Osc().Set(O::kVdaEgSustainLevel, 30);
    Osc().Set(O::kVdaEgReleaseTime, 20);
    StartNote();
    const EnvelopeLanes& eg = Voice0().vdaEg;

    // The attack rises linearly from 0 to the attack level.
    const int rate = GetToneTables().rise[128];
    for (int k = 1; k < 20; ++k)
        NextUpdate();
    EXPECT_EQ(eg.current[0], static_cast<int32_t>((int64_t{20} * rate * 32670) >> 16));
    EXPECT_EQ(20 + UpdatesIn(kEnvAttack), RiseUpdates(128));
    const double attackRms = y5test::Rms(LastA());

    // Decay and slope approach their levels exponentially and end on them.
    const int decayUpdates = UpdatesIn(kEnvDecay);
    EXPECT_EQ(eg.current[0], 60 * 330);
    const double keep = 1.0 - GetToneTables().fall[103] / 65536.0;
    EXPECT_NEAR(decayUpdates, std::log(255.0 / 65535.0) / std::log(keep), 2.0);
    UpdatesIn(kEnvSlope);
    EXPECT_EQ(eg.state[0], kEnvSustain);
    EXPECT_EQ(eg.current[0], 30 * 330);
    for (int k = 0; k < 5; ++k)
        NextUpdate();
    EXPECT_EQ(eg.state[0], kEnvSustain);
    EXPECT_NEAR(y5test::Rms(LastA()) / attackRms, 30.0 * 330 / 32669, 0.01) << "the level follows the envelope";

    // The release falls to 0, then the lane ends at the next update.
    Off(0, 60);
    EXPECT_EQ(eg.state[0], kEnvRelease);
    UpdatesIn(kEnvRelease);
    EXPECT_EQ(eg.current[0], 0);
    NextUpdate();
    EXPECT_FALSE(Sounding(0));
    EXPECT_EQ(y5test::Peak(LastA()), 0.0f);
}

// The pitch envelope moves the pitch from its start level (-99: about an octave down) to its
// attack level; the VDF envelope moves the cutoff by its intensity.
TEST_F(VoiceControlTest, PitchAndFilterEnvelopes) {
    Osc().Set(O::kPitchEgStartLevel, -99);
    Osc().Set(O::kPitchEgAttackTime, 50);
    Osc().Set(O::kVdfCutoff, 10);
    Osc().Set(O::kVdfEgIntensity, 40);
    Osc().Set(O::kVdfEgAttackTime, 50);
    Osc().Set(O::kVdfEgAttackLevel, 99);
    Osc().Set(O::kVdfEgDecayTime, 40);
    Osc().Set(O::kVdfEgBreakPoint, -50);
    On(0, 60, 64);
    Capture(kVoiceStartDelay); // started, not yet updated
    const VoiceBlock& b = Voice0();
    EXPECT_FLOAT_EQ(b.increment[0], static_cast<float>(std::exp2(((((8130 * -32767) >> 16) * 24576) >> 16) / 1536.0)));

    const int base = (60 * 64 - 1536) + ((10 * 21183) >> 8);
    const int64_t egDepth = (int64_t{40} * 32766 * 330) >> 16;
    Capture(1);
    EXPECT_EQ(1 + UpdatesIn(kEnvAttack, &b.vdfEg), RiseUpdates(128));
    EXPECT_EQ(b.pitchEg.state[0], kEnvDecay) << "both attacks take the same time";
    EXPECT_EQ(b.cutoff[0], base + ((egDepth * 32669) >> 16));
    UpdatesIn(kEnvDecay, &b.vdfEg);
    EXPECT_EQ(b.vdfEg.current[0], -50 * 330);
    EXPECT_EQ(b.cutoff[0], base + ((egDepth * -50 * 330) >> 16));
    UpdatesIn(kEnvDecay, &b.pitchEg);
    EXPECT_EQ(b.pitchEg.state[0], kEnvSustain);
    EXPECT_EQ(b.increment[0], 1.0f) << "the pitch envelope rests at 0";
}

// A timbre's MGs move together: a new note joins the phase of the timbre's oldest note, unless
// its MG restarts with every note.
TEST_F(VoiceControlTest, MgsOfATimbreMoveTogether) {
    MgBlock& mg = Program(0).PitchMg();
    mg.SetTargets(1);
    mg.Set(MgBlock::kFrequency, 50); // 4096 a period
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart);
        Recreate();
        mg.SetRestart(restart);
        StartNote(60);
        for (int k = 0; k < 3; ++k)
            NextUpdate();
        ASSERT_EQ(Voice0().pitchMg.phase[0], 4 * 4096);
        On(0, 64);
        Capture(kVoiceStartDelay);
        EXPECT_EQ(Voice0().pitchMg.phase[1], restart ? 0 : 4 * 4096);
        EXPECT_EQ(Voice0().pitchMg.value[1], restart ? 0 : Voice0().pitchMg.value[0]);
    }
}

// The keyboard and velocity switches move a segment's time index by their modulation.
TEST_F(VoiceControlTest, KeyboardAndVelocityModulateSegmentTimes) {
    Osc().Set(O::kVdaEgAttackTime, 50);
    Osc().Set(O::kVdaKeyboardCentreKey, 60);
    Osc().Set(O::kVdaKeyboardToEgTime, 50); // 12 keys up: 12 x sens(50) x 2 x 2 = 3072
    Osc().Set(O::kVdaVelocityToEgTime, 50); // velocity 100: 36 x 4 x sens(50) x 2 = 18432
    struct Case {
        const char* name;
        int key, velocity;
        uint8_t keyboard, velocitySwitch; // attack switch positions
        int index;
    };
    const Case cases[] = {
        {"switches off", 72, 100, kTimeSwitchCentre, kTimeSwitchCentre, 128},
        {"keyboard plus", 72, 100, kTimeSwitchPlus, kTimeSwitchCentre, ((32768 + 3072) * 50 * 330) >> 22},
        {"keyboard minus", 72, 100, kTimeSwitchMinus, kTimeSwitchCentre, ((32768 - 3072) * 50 * 330) >> 22},
        {"velocity plus", 60, 100, kTimeSwitchCentre, kTimeSwitchPlus, ((32768 + 18432) * 50 * 330) >> 22},
        {"both minus", 72, 100, kTimeSwitchMinus, kTimeSwitchMinus, ((32768 - 21504) * 50 * 330) >> 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recreate();
        Osc().SetTimeSwitch(O::kVdaKeyboardTimeSwitches, 0, c.keyboard);
        Osc().SetTimeSwitch(O::kVdaVelocityTimeSwitches, 0, c.velocitySwitch);
        StartNote(c.key, c.velocity);
        EXPECT_EQ(1 + UpdatesIn(kEnvAttack), RiseUpdates(c.index));
    }
}

// Triangle pitch MG at frequency 50 (a cycle in 16 control periods) and intensity 10: the
// pitch swings a semitone each way. Delay 50 holds it off, then fades it in.
TEST_F(VoiceControlTest, PitchMgRateDepthAndDelay) {
    MgBlock& mg = Program(0).PitchMg();
    mg.SetWaveform(MgBlock::kTriangle);
    mg.SetTargets(1);
    mg.Set(MgBlock::kFrequency, 50);
    mg.Set(MgBlock::kIntensity, 10);
    mg.Set(MgBlock::kDelay, 50);
    StartNote();
    const float still = Voice0().increment[0];
    std::vector<double> semitones;
    for (int k = 1; k <= 120; ++k) {
        NextUpdate();
        semitones.push_back(12.0 * std::log2(Voice0().increment[0] / still));
    }
    // The delay counter starts at the delay rate (951) and rises by it each period; the depth
    // fades in from 32768 to 65535. semitones[i] is taken after the start and i + 2 updates.
    const int rate = kMgDelayRate[50];
    auto counter = [rate](size_t i) { return static_cast<int64_t>(rate) * static_cast<int64_t>(i + 3); };
    size_t fadeIn = 0, full = 0;
    while (counter(fadeIn) <= 32768)
        ASSERT_EQ(semitones[fadeIn++], 0.0) << "delayed at " << fadeIn;
    while (counter(full) < 65535)
        ++full;
    for (size_t k = full + 16; k < semitones.size(); ++k)
        EXPECT_NEAR(semitones[k], semitones[k - 16], 1e-6) << "period of 16 control updates at " << k;
    const auto [low, high] = std::minmax_element(semitones.begin() + full, semitones.end());
    EXPECT_NEAR(*high, 128.0 / 128, 1e-4);
    EXPECT_NEAR(*low, -129.0 / 128, 1e-4);
    const double halfway =
        *std::max_element(semitones.begin() + (fadeIn + full) / 2 - 8, semitones.begin() + (fadeIn + full) / 2 + 8);
    EXPECT_GT(halfway, 0.3);
    EXPECT_LT(halfway, 0.7);
}

// White noise, looped, at its own rate through the filter with resonance on at 0: once settled
// the output repeats with the loop, so its spectrum over one loop is the noise's times the
// filter's response: four one-pole stages of the cutoff's pole (times the interpolation
// kernel's row 0).
TEST_F(VoiceControlTest, FilterResponseFollowsItsCutoff) {
    constexpr size_t kLoop = 8192;
    const y5test::SampleSpan noise = Sounds().AddSample(y5test::Noise(kLoop, 7), true);
    Sounds().AddMultisound(0, {y5test::ZoneRow{noise}});
    InstallSounds();
    const int16_t* row0 = GetToneTables().kernels[0][0];
    auto expected = [&](double pole, double w) {
        std::complex<double> fir = 0.0;
        for (int i = 0; i < kKernelTapCount; ++i)
            fir += static_cast<double>(row0[i]) * std::polar(1.0, -w * i);
        const double stage = (1.0 - pole) / std::abs(1.0 - pole * std::polar(1.0, -w));
        return std::abs(fir) / 32767.0 * std::pow(stage, 4);
    };
    for (int cutoff : {20, 40, 55}) {
        SCOPED_TRACE(testing::Message() << "cutoff " << cutoff);
        Recreate();
        Listen(0, 0);
        Program(0).Set(ProgramRecord::kOsc1MultisoundNumber, 1);
        Osc().Set(O::kVdfCutoff, cutoff);
        Osc().Set(O::kVdfResonanceByte, 0);
        StartNote();
        Capture(4 * kControlPeriod);
        const std::vector<float> out = Capture(kLoop)[0];
        const int index = Voice0().cutoff[0];
        const double pole = Tg().GetRateTables().pole[index];
        const double fc = 440.0 * std::exp2((index - kCutoff440) / 768.0);

        // Gain relative to the response, in bands of 9 bins around fc / 4 .. 4 fc; the overall
        // gain (amplitude, pan, scaling) is the same in every band.
        std::vector<double> ratios;
        for (double f : {fc / 4, fc / 2, fc, 2 * fc, 4 * fc}) {
            if (f > 0.45 * kInternalSampleRate)
                continue;
            const size_t k0 = static_cast<size_t>(std::lround(f * kLoop / kInternalSampleRate));
            double in = 0.0, got = 0.0;
            for (size_t k = k0 - 4; k <= k0 + 4; ++k) {
                // The loop's samples as the voice reads them, from the same point of the loop.
                in += std::norm(y5test::DftBin(Sounds().Wave(), noise.start, kLoop, k));
                got += std::norm(y5test::DftBin(out, 0, kLoop, k));
            }
            const double w = 2.0 * std::numbers::pi * f / kInternalSampleRate;
            ratios.push_back(std::sqrt(got / in) / expected(pole, w));
        }
        for (double r : ratios)
            EXPECT_NEAR(20.0 * std::log10(r / ratios.front()), 0.0, 0.5) << "dB from the four-pole response";
    }

    // Full resonance lifts the cutoff above the pass band.
    Recreate();
    Listen(0, 0);
    Program(0).Set(ProgramRecord::kOsc1MultisoundNumber, 1);
    Osc().Set(O::kVdfCutoff, 40);
    Osc().Set(O::kVdfResonanceByte, 99);
    StartNote();
    Capture(4 * kControlPeriod);
    const std::vector<float> out = Capture(kLoop)[0];
    const double fc = 440.0 * std::exp2((Voice0().cutoff[0] - kCutoff440) / 768.0);
    auto band = [&](double f) {
        const size_t k0 = static_cast<size_t>(std::lround(f * kLoop / kInternalSampleRate));
        double got = 0.0, in = 0.0;
        for (size_t k = k0 - 8; k <= k0 + 8; ++k) {
            got += std::norm(y5test::DftBin(out, 0, kLoop, k));
            in += std::norm(y5test::DftBin(Sounds().Wave(), noise.start, kLoop, k));
        }
        return std::sqrt(got / in);
    };
    EXPECT_GT(band(fc) / band(fc / 8), 3.0);
    EXPECT_LT(y5test::Peak(out), 1.0f);
}

TEST_F(VoiceControlTest, VelocityCurveScalesTheLevel) {
    auto level = [&](int velocity) {
        Recreate();
        StartNote(60, velocity);
        NextUpdate();
        return y5test::Rms(LastA());
    };
    auto gain = [](int index) { return static_cast<double>(GetToneTables().velocity[index]); };
    // The level's integer steps round small gains by up to a few per cent.
    Osc().Set(O::kVdaVelocityToLevel, 99); // sens 127: index (16129 + (v - 127) x 127) >> 6
    const double top = level(127);
    for (int v : {100, 64, 20}) {
        const int index = (16129 + (v - 127) * 127) >> 6;
        EXPECT_NEAR(level(v) / top / (gain(index) / gain(252)), 1.0, 0.03) << v;
    }
    Osc().Set(O::kVdaVelocityToLevel, -99); // softer notes play louder: index (16129 - v x 127) >> 6
    EXPECT_NEAR(level(1) / level(127) / (gain((16129 - 127) >> 6) / gain(0)), 1.0, 0.05);
}

// Equal-power pan: the timbre's pan and the channel's pan controller place the voice between A
// and B.
TEST_F(VoiceControlTest, PanLaw) {
    struct Case {
        int pan, controller;
    };
    double reference = 0.0;
    for (Case c : {Case{50, 64}, Case{0, 64}, Case{25, 64}, Case{75, 64}, Case{100, 64}, Case{50, 1}, Case{50, 127},
                   Case{100, 0}}) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan << " controller " << c.controller);
        Recreate();
        Listen(0, 0);
        Timbre(0).Set(TimbreRecord::kPan, c.pan);
        Send(0xB0, 10, c.controller);
        StartNote();
        NextUpdate();
        const double a = y5test::Rms(LastA()), b = y5test::Rms(LastB());
        const double place = ((c.pan - 50) * 0.02 + (std::max(c.controller, 1) - 1) / 63.0) * 0.5;
        const double angle = std::clamp(place, 0.0, 1.0) * std::numbers::pi / 2;
        if (reference == 0.0)
            reference = std::hypot(a, b);
        EXPECT_NEAR(a / reference, std::cos(angle), 1e-3);
        EXPECT_NEAR(b / reference, std::sin(angle), 1e-3);
    }
}

// How a voice ends: a one-shot sample frees its note at once, or 142 periods later while a
// resonant filter may still ring; without a sustain level a poly note is over after the slope,
// while a mono voice falls idle and keeps its note.
TEST_F(VoiceControlTest, VoicesEnd) {
    const y5test::SampleSpan shot = Sounds().AddSample(y5test::Sine(64, 16), false);
    Sounds().AddMultisound(0, {y5test::ZoneRow{shot}});
    InstallSounds();
    struct Case {
        const char* name;
        bool oneShot;
        uint8_t resonance;
        bool mono;
        int updatesToFree; // after the update that finds the sample or the slope ended; -1: the note stays
    };
    const Case cases[] = {
        {"one-shot", true, 0x80, false, 0},          {"one-shot with resonance", true, 50, false, 141},
        {"one-shot, mono", true, 0x80, true, -1},    {"no sustain", false, 0x80, false, 0},
        {"no sustain, mono", false, 0x80, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recreate();
        Listen(0, 0);
        Program(0).SetMono(c.mono);
        Osc().Set(O::kVdfResonanceByte, c.resonance);
        Program(0).Set(ProgramRecord::kOsc1MultisoundNumber, c.oneShot ? 1 : 0);
        if (!c.oneShot) {
            Osc().Set(O::kVdaEgSlopeTime, 10);
            Osc().Set(O::kVdaEgSustainLevel, 0);
        }
        StartNote();
        int updates = 0;
        if (c.oneShot) {
            while (Voice0().ended[0] != -1 && updates++ < 10)
                NextUpdate();
            updates = 0;
        } else {
            UpdatesIn(kEnvDecay);
            UpdatesIn(kEnvSlope);
        }
        while (Entry(0).active && updates < (c.updatesToFree < 0 ? 20 : 200)) {
            NextUpdate();
            ++updates;
        }
        if (c.updatesToFree < 0) {
            EXPECT_TRUE(Entry(0).active);
            Off(0, 60);
        } else {
            EXPECT_EQ(updates, c.updatesToFree);
        }
        for (int k = 0; k < 4; ++k)
            NextUpdate();
        EXPECT_FALSE(Sounding(0)) << "the lane has ended";
    }
}

// After a segment that jumps (time 0) the amplitude follows at 0.125 per sample upwards and
// 1/256 downwards instead of its usual ramp.
TEST_F(VoiceControlTest, InstantStepsRampFast) {
    for (int breakPoint : {20, 99}) {
        SCOPED_TRACE(breakPoint);
        Recreate();
        Listen(0, 0);
        Osc().Set(O::kVdaEgAttackLevel, breakPoint == 99 ? 20 : 99);
        Osc().Set(O::kVdaEgDecayTime, 0);
        Osc().Set(O::kVdaEgBreakPoint, breakPoint);
        Osc().Set(O::kVdaEgSustainLevel, breakPoint);
        StartNote();
        NextUpdate(); // the decay jumps
        const float from = Voice0().amplitude[0];
        Capture(2);
        const float per = (Voice0().amplitude[0] - from) / 2.0f;
        EXPECT_FLOAT_EQ(per, breakPoint == 99 ? 0.125f : -1.0f / 256) << from;
    }
}

// A voice stolen from a released note whose program has no sustain level fades out while its
// new note's oscillator 2 waits for its delay; the end of that fade leaves the new note alone.
TEST_F(VoiceControlTest, AWaitingOscillator2KeepsItsVoiceWhileTheStolenSoundFades) {
    SetVoiceCount(8);
    Osc().Set(O::kVdaEgSustainLevel, 0);
    Osc().Set(O::kVdaEgSlopeTime, 99);
    Osc().Set(O::kVdaEgReleaseTime, 99);
    for (int k = 0; k < 8; ++k) {
        On(0, 60 + k);
        Run();
    }
    for (int k = 0; k < 8; ++k)
        Off(0, 60 + k);
    Listen(1, 1, ProgramRecord::kOscModeDouble);
    Program(1).Set(ProgramRecord::kOsc2Delay, 99);
    On(1, 72);
    const std::vector<int> voices = ActiveVoices();
    ASSERT_EQ(voices.size(), 2u);
    Render(4 * kControlPeriod);
    EXPECT_EQ(ActiveVoices(), voices);
    EXPECT_GT(Tg().GetPendingCountdown(voices[1]), 0);
}

// The render passes over the blocks only on samples where a lane is due for its update: rendered
// in long blocks the voices give the bits and the lane state of a render one sample per block,
// where every sample visits every block. Notes start together and apart, oscillator 2 after
// delays of its own, and end within a block on their own or by release.
TEST_F(ToneGeneratorTest, SamplesWithoutADueUpdateLeaveTheLanesAsEverySampleWould) {
    constexpr int kTimbres = 4;
    constexpr int kStages = 10;
    constexpr int kStageFrames = 611;
    auto play = [&](int blockFrames) {
        Recreate();
        for (int t = 0; t < kTimbres; ++t) {
            Listen(t, t, ProgramRecord::kOscModeDouble);
            Program(t).Set(ProgramRecord::kOsc2Delay, 7 * t);
            Program(t).PitchMg().SetTargets(3);
            Program(t).PitchMg().Set(MgBlock::kFrequency, 30 + 10 * t);
            for (int o = 0; o < 2; ++o) {
                Program(t).Osc(o).Set(OscParamBlock::kVdaEgReleaseTime, 5 * t);
                Program(t).Osc(o).Set(OscParamBlock::kVdfResonanceByte, 40);
            }
        }
        Program(3).Osc(0).Set(OscParamBlock::kVdaEgSustainLevel, 0); // ends on its own
        Program(3).Osc(0).Set(OscParamBlock::kVdaEgSlopeTime, 20);
        SetVoiceCount(64);
        std::vector<std::vector<float>> buses(kBusChannels, std::vector<float>(kStages * kStageFrames));
        std::vector<VoiceBlock> lanes;
        for (int stage = 0; stage < kStages; ++stage) {
            const int t = stage % kTimbres;
            Tg().ReceiveMidi(0x90 | t, 48 + 5 * stage, 40 + 9 * stage, 0);
            Tg().ReceiveMidi(0x90 | t, 55 + 3 * stage, 100, 0);
            if (stage >= 3)
                Tg().ReceiveMidi(0x80 | ((stage - 3) % kTimbres), 48 + 5 * (stage - 3), 0, 0);
            for (int done = 0; done < kStageFrames; done += blockFrames) {
                std::vector<float*> outputs;
                for (auto& b : buses)
                    outputs.push_back(b.data() + stage * kStageFrames + done);
                Tg().RenderBlock(nullptr, outputs.data(), std::min(blockFrames, kStageFrames - done));
            }
            lanes.insert(lanes.end(), Tg().GetVoiceBlocks(), Tg().GetVoiceBlocks() + kVoiceBlockCount);
        }
        return std::make_pair(buses, lanes);
    };
    const auto [sampleBuses, sampleLanes] = play(1);
    const auto [longBuses, longLanes] = play(kStageFrames);
    float peak = 0.0f;
    for (const auto& channel : sampleBuses)
        for (float v : channel)
            peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.01f);
    EXPECT_TRUE(sampleBuses == longBuses);
    ASSERT_EQ(sampleLanes.size(), longLanes.size());
    for (size_t i = 0; i < sampleLanes.size(); ++i) {
        // The buses and the wave data are the generator's own and lie elsewhere in the other.
        VoiceBlock a = sampleLanes[i], b = longLanes[i];
        for (int l = 0; l < kVoiceLanes; ++l) {
            a.bus1[l] = b.bus1[l];
            a.bus2[l] = b.bus2[l];
            a.wave[l] = b.wave[l];
        }
        EXPECT_EQ(std::memcmp(&a, &b, sizeof(VoiceBlock)), 0)
            << "stage " << i / kVoiceBlockCount << ", block " << i % kVoiceBlockCount;
    }
}
