// The rate converter driven as the plug-in drives it: a listener renders 32-sample blocks at
// 31,250 Hz and takes the MIDI the converter hands over; the host side asks for blocks of any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <functional>
#include <numeric>
#include <vector>

#include "engine/FsConverter.h"
#include "tools/dsp/Fft.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kChannels = 2;

// Renders a signal that depends only on the internal sample index and the channel; a note-on
// (status 0x90, velocity > 0) starts a step of 0.25 on channel 0 at the block where it arrives.
class Source : public CFsConvListener {
public:
    std::function<float(int channel, int64_t n)> signal = [](int, int64_t) { return 0.0f; };
    int64_t rendered = 0;
    float step = 0.0f;
    std::vector<uint32_t> midi;
    std::vector<int32_t> midiOffsets;
    std::vector<int64_t> midiArrival; // internal sample index of the block each message preceded
    int32_t hostBlockSize = 0;

    void OnProcess(float**, float**, int32_t) override {}
    void OnProcessReplacing(float**, float** outputs, int32_t frames) override {
        EXPECT_EQ(frames, kInternalBlockSize);
        for (int c = 0; c < CFsConverter::kMaxChannels; ++c)
            for (int i = 0; i < frames; ++i)
                outputs[c][i] = c < kChannels ? signal(c, rendered + i) + (c == 0 ? step : 0.0f) : 0.0f;
        rendered += frames;
    }
    int32_t OnProcessEvents(std::span<const TimedMidiEvent>) override { return 1; }
    void OnSetSampleRate(float rate) override { EXPECT_EQ(rate, 31250.0f); }
    void OnSetBlockSize(int32_t frames) override { EXPECT_EQ(frames, 32); }
    void OnMidiMessage(uint32_t message, int32_t offset) override {
        midi.push_back(message);
        midiOffsets.push_back(offset);
        midiArrival.push_back(rendered);
        if ((message >> 24) == 0x90 && ((message >> 8) & 0xFF) > 0)
            step = 0.25f;
    }
    void OnBeginProcess() override {}
    void OnSetHostBlockSize(int32_t frames) override { hostBlockSize = frames; }
};

struct NoteAt {
    int64_t frame; // host frame of the note-on
    uint8_t key;
};

// Runs a fresh converter at a host rate, with host blocks taken in turn from blockSizes, and
// returns each channel's output.
std::vector<std::vector<float>> Render(Source& source, float rate, int64_t frames,
                                       const std::vector<int32_t>& blockSizes, const std::vector<NoteAt>& notes = {}) {
    CFsConverter converter(&source);
    converter.SetSampleRate(rate);
    converter.SetNumChannels(kChannels);
    converter.Reset();
    std::vector<std::vector<float>> out(kChannels, std::vector<float>(static_cast<size_t>(frames), -9.0f));
    size_t next = 0;
    for (int64_t done = 0; done < frames; ++next) {
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(blockSizes[next % blockSizes.size()], frames - done));
        for (const NoteAt& note : notes)
            if (note.frame >= done && note.frame < done + n)
                converter.QueueMidiEvent(static_cast<int32_t>(note.frame - done), 0x90, note.key, 100);
        float* outputs[kChannels] = {out[0].data() + done, out[1].data() + done};
        converter.ProcessReplacing(nullptr, outputs, n);
        done += n;
    }
    return out;
}

float Sine(double frequency, double amplitude, int64_t n) {
    return static_cast<float>(amplitude *
                              std::sin(2.0 * kPi * frequency * static_cast<double>(n) / kInternalSampleRate));
}

// Least-squares fit of a sinusoid of a known frequency; gives its amplitude and the level of what
// remains (images, aliases, interpolation error) relative to it, in dB.
struct ToneFit {
    double amplitude;
    double residualDb;
};

ToneFit FitTone(const std::vector<float>& x, size_t from, double frequency, double rate) {
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    for (size_t i = from; i < x.size(); ++i) {
        const double t = 2.0 * kPi * frequency * static_cast<double>(i) / rate;
        const double s = std::sin(t), c = std::cos(t);
        ss += s * s, sc += s * c, cc += c * c, ys += x[i] * s, yc += x[i] * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    double residual = 0, signal = 0;
    for (size_t i = from; i < x.size(); ++i) {
        const double t = 2.0 * kPi * frequency * static_cast<double>(i) / rate;
        const double fit = a * std::sin(t) + b * std::cos(t);
        residual += (x[i] - fit) * (x[i] - fit);
        signal += fit * fit;
    }
    return {std::hypot(a, b), 10.0 * std::log10(residual / signal)};
}

float RowSum(const CFsConverter& converter, int row) {
    const float* r = converter.FilterRow(row);
    return std::accumulate(r, r + CFsConverter::kTaps, 0.0f);
}

TEST(FsConverter, FilterTableRowsFollowThePrototype) {
    Source source;
    CFsConverter converter(&source);
    EXPECT_NEAR(converter.FilterRow(0)[11], 0.99985015f, 1e-7f); // the centre tap is the window's peak
    for (int c = 1; c < CFsConverter::kTaps; ++c)                // row 16 is row 0 moved by one tap
        EXPECT_FLOAT_EQ(converter.FilterRow(16)[c], converter.FilterRow(0)[c - 1]);
    for (int r = 0; r <= 16; ++r) // every phase passes DC at almost unit gain
        EXPECT_NEAR(RowSum(converter, r), 1.0f, 2e-3f) << "row " << r;
}

TEST(FsConverter, SoftClipperSaturatesWithoutFoldingBack) {
    const std::pair<float, float> points[] = {
        {0.0f, 0.0f},       {0.2f, 0.2f * CFsConverter::kClipGain},
        {0.4226f, 0.5234f}, {-0.4226f, -0.5234f},
        {1.0f, 1.0f},       {-1.0f, -1.0f},
        {1.5f, 1.0f},       {2.0f, 1.0f},
        {-2.0f, -1.0f},     {100.0f, 1.0f},
    };
    for (const auto& [x, y] : points)
        EXPECT_NEAR(CFsConverter::SoftClip(x), y, 1e-4f) << x;
    float previous = -1.0f;
    for (float x = -4.0f; x <= 4.0f; x += 0.001f) {
        const float y = CFsConverter::SoftClip(x);
        EXPECT_GE(y, previous - 1e-6f) << x; // never decreasing, so never folding back
        EXPECT_FALSE(x > 0.0f && y < 0.0f) << x;
        EXPECT_FALSE(x < 0.0f && y > 0.0f) << x;
        EXPECT_LE(std::fabs(y), 1.0f);
        previous = y;
    }
}

// The pull clips four samples at a time; each must come out as the one-sample form gives it,
// across the knee, the saturation, zeros of both signs, tiny and huge values and infinities.
TEST(FsConverter, TheBlockClipperGivesTheBitsOfTheOneSampleClipper) {
    std::vector<float> x = {0.0f,
                            -0.0f,
                            1e-40f,
                            -1e-40f,
                            0x1p-31f,
                            CFsConverter::kClipThreshold,
                            -CFsConverter::kClipThreshold,
                            std::nextafter(1.0f, 0.0f),
                            1.0f,
                            -1.0f,
                            1e30f,
                            -INFINITY,
                            INFINITY,
                            std::nanf("")};
    for (float v = -3.0f; v <= 3.0f; v += 0.00137f)
        x.push_back(v);
    while (x.size() % 4 != 0)
        x.push_back(0.5f);
    std::vector<float> y = x;
    CFsConverter::SoftClipSamples(y.data(), static_cast<int>(y.size()));
    for (size_t i = 0; i < x.size(); ++i) {
        const float expected = CFsConverter::SoftClip(x[i]);
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(y[i])) << x[i];
        else
            ASSERT_EQ(std::bit_cast<uint32_t>(y[i]), std::bit_cast<uint32_t>(expected)) << x[i];
    }
}

TEST(FsConverter, AtTheInternalRateItIsAFixedDelayWithTheInterpolatorsGain) {
    // Full-scale noise beyond the clipper's knee: the output is the clipped input, 44 samples late.
    Source source;
    source.signal = [](int channel, int64_t n) {
        uint32_t h = static_cast<uint32_t>(n * 2654435761u + channel * 40503u);
        h ^= h >> 15, h *= 2246822519u, h ^= h >> 13;
        return (static_cast<float>(h & 0xFFFF) / 32768.0f - 1.0f) * 1.5f;
    };
    constexpr int64_t kDelay = 44;
    for (int32_t block : {1, 32, 100, 4096}) {
        source.rendered = 0;
        const auto out = Render(source, 31250.0f, 6000, {block});
        CFsConverter reference(&source);
        const float gain = RowSum(reference, 0);
        for (int c = 0; c < kChannels; ++c) {
            for (int64_t i = 0; i < kDelay; ++i)
                ASSERT_NEAR(out[c][i], 0.0f, 1e-12f);
            for (int64_t i = kDelay; i < 6000; ++i)
                ASSERT_NEAR(out[c][i], gain * CFsConverter::SoftClip(source.signal(c, i - kDelay)), 2e-6f)
                    << "block " << block << " channel " << c << " frame " << i;
        }
    }
}

TEST(FsConverter, ASineKeepsItsFrequencyAndLevelAtCommonHostRates) {
    // Measured: gain within 0.03 dB and residual below -57 dB from 100 Hz to 10 kHz.
    constexpr double kAmplitude = 0.3;
    const double expected = kAmplitude * CFsConverter::kClipGain;
    for (float rate : {44100.0f, 48000.0f}) {
        for (double frequency : {100.0, 1000.0, 5000.0, 10000.0}) {
            Source source;
            source.signal = [&](int, int64_t n) { return Sine(frequency, kAmplitude, n); };
            const auto out = Render(source, rate, static_cast<int64_t>(rate) / 2, {512});
            const ToneFit fit = FitTone(out[0], 1000, frequency, rate);
            EXPECT_NEAR(20.0 * std::log10(fit.amplitude / expected), 0.0, 0.05) << rate << " Hz, tone " << frequency;
            EXPECT_LT(fit.residualDb, -55.0) << rate << " Hz, tone " << frequency;
        }
    }
}

TEST(FsConverter, ImagesOfASweepStayFarBelowTheSignal) {
    // A sweep from 20 Hz to 12 kHz: everything the output holds above 12.5 kHz is image or alias
    // energy. Measured at -61 dB of the total; the bound leaves 3 dB.
    constexpr int kFrames = 1 << 16;
    for (float rate : {44100.0f, 48000.0f}) {
        const double seconds = kFrames / static_cast<double>(rate);
        const double sweepRate = (12000.0 - 20.0) / seconds; // Hz per second
        Source source;
        source.signal = [&](int, int64_t n) {
            const double t = static_cast<double>(n) / kInternalSampleRate;
            return static_cast<float>(0.3 * std::sin(2.0 * kPi * (20.0 * t + 0.5 * sweepRate * t * t)));
        };
        const auto out = Render(source, rate, kFrames + 4000, {512});
        std::vector<std::complex<double>> spectrum(kFrames);
        for (int i = 0; i < kFrames; ++i)
            spectrum[i] = out[0][i + 4000] * (0.5 - 0.5 * std::cos(2.0 * kPi * i / kFrames));
        y5::dsp::Fft(spectrum);
        double total = 0, above = 0;
        for (int i = 1; i < kFrames / 2; ++i) {
            const double power = std::norm(spectrum[i]);
            total += power;
            if (i * static_cast<double>(rate) / kFrames > 12500.0)
                above += power;
        }
        EXPECT_LT(10.0 * std::log10(above / total), -58.0) << rate;
    }
}

TEST(FsConverter, HostBlockSizesDoNotChangeTheOutput) {
    // Blocks from 1 to 100,000 frames, changed between calls, against one steady size; a 100,000
    // frame block needs more history than one buffer holds and is converted in pieces. The notes
    // show that MIDI lands in the same internal block whatever the host's blocks.
    const std::vector<NoteAt> notes = {{100, 60}, {5000, 62}, {70001, 64}, {150000, 65}, {260123, 67}};
    auto run = [&](std::vector<int32_t> sizes) {
        Source source;
        source.signal = [](int c, int64_t n) { return Sine(c ? 3000.0 : 440.0, 0.2, n); };
        auto out = Render(source, 44100.0f, 300000, sizes, notes);
        EXPECT_EQ(source.midi.size(), notes.size());
        return std::make_pair(out, source.midiArrival);
    };
    const auto steady = run({512});
    const auto varied = run({1, 7, 32, 100000, 3, 4096, 65537, 1, 511, 33, 99999, 2});
    EXPECT_EQ(varied.second, steady.second);
    for (int c = 0; c < kChannels; ++c)
        for (size_t i = 0; i < steady.first[c].size(); ++i)
            ASSERT_EQ(varied.first[c][i], steady.first[c][i]) << "channel " << c << " frame " << i;
}

// The AVX2 interpolation must give the SSE2 form's bits at host rates below, at and above the
// internal rate, adding into the outputs and replacing them, for loud noise whose interpolation
// overshoots and is clamped, in host blocks that do not divide the internal ones.
TEST(FsConverter, EveryInterpolationFormGivesTheBitsOfTheSse2Form) {
    if (!CFsConverter::ProcessorHasAvx2())
        GTEST_SKIP() << "only the SSE2 form runs on this processor";
    auto run = [](const CFsConverter::InterpolationForm& form, float rate, bool replace) {
        Source source;
        source.signal = [](int c, int64_t n) {
            uint32_t h = static_cast<uint32_t>(n) * 2654435761u + static_cast<uint32_t>(c) * 40503u;
            h ^= h >> 15;
            h *= 2246822519u;
            h ^= h >> 13;
            return static_cast<float>(static_cast<int32_t>(h)) * (1.4f / 2147483648.0f);
        };
        CFsConverter converter(&source);
        converter.UseInterpolation(form);
        converter.SetSampleRate(rate);
        converter.SetNumChannels(kChannels);
        converter.Reset();
        std::vector<std::vector<float>> out(kChannels, std::vector<float>(6000, 0.25f));
        for (int32_t done = 0; done < 6000; done += 333) {
            const int32_t n = std::min(333, 6000 - done);
            float* outputs[kChannels] = {out[0].data() + done, out[1].data() + done};
            if (replace)
                converter.ProcessReplacing(nullptr, outputs, n);
            else
                converter.Process(nullptr, outputs, n);
        }
        return out;
    };
    for (const float rate : {22050.0f, 31250.0f, 44100.0f, 96000.0f}) {
        for (const bool replace : {true, false}) {
            const auto expected = run(CFsConverter::kSse2Interpolation, rate, replace);
            const auto got = run(CFsConverter::kAvx2Interpolation, rate, replace);
            for (int c = 0; c < kChannels; ++c)
                for (size_t i = 0; i < got[c].size(); ++i)
                    ASSERT_EQ(std::bit_cast<uint32_t>(got[c][i]), std::bit_cast<uint32_t>(expected[c][i]))
                        << rate << " Hz, " << (replace ? "replacing" : "adding") << ", channel " << c << ", frame "
                        << i;
        }
    }
}

TEST(FsConverter, MidiIsQuantisedToTheInternalBlock) {
    // At 31,250 Hz one host frame is one internal sample: offsets 0 and 31 start the note in the
    // same 32-sample block, 32 one block later.
    auto noteAt = [](int64_t frame) {
        Source source;
        return Render(source, 31250.0f, 1024, {64}, {{frame, 60}})[0];
    };
    const auto at0 = noteAt(0), at31 = noteAt(31), at32 = noteAt(32);
    EXPECT_EQ(at0, at31);
    EXPECT_NE(at0, at32);
    for (size_t i = 32; i < at0.size(); ++i)
        ASSERT_EQ(at32[i], at0[i - 32]) << i;
}

TEST(FsConverter, MidiDeliveryFollowsTheQueuedTime) {
    Source source;
    CFsConverter converter(&source);
    converter.SetSampleRate(31250.0f);
    converter.Reset();
    float a[64], b[64];
    float* outputs[2] = {a, b};
    converter.SetNumChannels(2);
    converter.ProcessReplacing(nullptr, outputs, 64); // steady state: 56 samples pulled ahead

    const int64_t ahead = source.rendered;
    const TimedMidiEvent events[] = {{0, 0x90, 60, 100}, {40, 0x80, 60, 0}};
    EXPECT_EQ(converter.ProcessEvents(events), 1);
    converter.ProcessReplacing(nullptr, outputs, 64);
    ASSERT_EQ(source.midi.size(), 2u);
    EXPECT_EQ(source.midi[0], 0x903C6400u);       // status << 24 | data1 << 16 | data2 << 8
    EXPECT_EQ(source.midiArrival[0], ahead);      // before the next pulled block
    EXPECT_EQ(source.midiArrival[1], ahead + 32); // offset 40 falls in the block after
    EXPECT_EQ(source.midiOffsets[1], 0);

    // A full queue hands over its oldest half at once, with the offsets they still had.
    source.midi.clear();
    source.midiOffsets.clear();
    for (int i = 0; i < CFsConverter::kMidiQueueLength; ++i)
        converter.QueueMidiEvent(100 + i, 0xB0, 1, static_cast<uint8_t>(i & 0x7F));
    EXPECT_TRUE(source.midi.empty());
    converter.QueueMidiEvent(0, 0xB0, 1, 0);
    EXPECT_EQ(source.midi.size(), 512u);
    EXPECT_EQ(source.midiOffsets.front(), 100);
    converter.ProcessReplacing(nullptr, outputs, 1);
    EXPECT_EQ(source.midi.size(), 512u); // the rest are not yet due
}

TEST(FsConverter, DisabledChannelsAreSkippedOrZeroedAndComeBackWithoutStaleAudio) {
    Source source;
    source.signal = [](int, int64_t) { return 0.3f; };
    CFsConverter converter(&source);
    converter.SetSampleRate(44100.0f);
    converter.SetNumChannels(kChannels);
    converter.Reset();
    std::vector<float> left(256), right(256);
    float* outputs[2] = {left.data(), right.data()};
    converter.ProcessReplacing(nullptr, outputs, 256);
    EXPECT_NEAR(right[255], 0.3f * CFsConverter::kClipGain, 1e-3f);

    converter.EnableChannel(1, false);
    EXPECT_EQ(converter.IsChannelEnabled(1), 0);
    std::fill(right.begin(), right.end(), 0.5f);
    converter.Process(nullptr, outputs, 256); // accumulating: a disabled channel is left alone
    EXPECT_TRUE(std::all_of(right.begin(), right.end(), [](float v) { return v == 0.5f; }));
    converter.ProcessReplacing(nullptr, outputs, 256); // replacing: it is zeroed
    EXPECT_TRUE(std::all_of(right.begin(), right.end(), [](float v) { return v == 0.0f; }));

    // While off, the channel's history is not kept; switched on again it reads silence, not the old
    // signal, until new blocks arrive (the source is silent from here on).
    source.signal = [](int, int64_t) { return 0.0f; };
    for (int i = 0; i < 4; ++i)
        converter.ProcessReplacing(nullptr, outputs, 256);
    converter.EnableChannel(1, true);
    converter.ProcessReplacing(nullptr, outputs, 256);
    EXPECT_TRUE(std::all_of(right.begin(), right.end(), [](float v) { return v == 0.0f; }));

    // Channels beyond the count stay off and out of range answers 0.
    converter.SetNumChannels(1);
    EXPECT_EQ(converter.IsChannelEnabled(1), 0);
    converter.EnableChannel(1, true);
    EXPECT_EQ(converter.IsChannelEnabled(1), 0);
    EXPECT_EQ(converter.IsChannelEnabled(-1), 0);
    EXPECT_EQ(converter.IsChannelEnabled(16), 0);
}

// The client switches a channel on from inside the pull of the block in which its sound begins
// (as the host object does when a voice starts); that block must reach the output whole, exactly
// as from a channel that was never off.
TEST(FsConverter, AChannelSwitchedOnInsideAPullKeepsTheBlockBeingPulled) {
    struct Gating : Source {
        CFsConverter* converter = nullptr;
        void OnProcessReplacing(float** in, float** outputs, int32_t frames) override {
            Source::OnProcessReplacing(in, outputs, frames);
            if (converter)
                converter->EnableChannel(0, std::any_of(outputs[0], outputs[0] + frames, [](float v) { return v != 0; }));
        }
    };
    auto signal = [](int channel, int64_t n) {
        return channel == 0 && n >= 1000 ? static_cast<float>(0.2 * std::sin(0.05 * static_cast<double>(n))) : 0.0f;
    };
    for (float rate : {31250.0f, 48000.0f}) {
        Source plain;
        Gating gated;
        plain.signal = gated.signal = signal;
        CFsConverter reference(&plain), converter(&gated);
        gated.converter = &converter;
        std::vector<std::vector<float>> out(2, std::vector<float>(4096));
        for (CFsConverter* c : {&reference, &converter}) {
            c->SetSampleRate(rate);
            c->SetNumChannels(kChannels);
            c->Reset();
            std::vector<float>& o = out[c == &converter];
            for (size_t done = 0; done < o.size(); done += 128) {
                float* outputs[kChannels] = {o.data() + done, nullptr};
                c->ProcessReplacing(nullptr, outputs, 128);
            }
        }
        EXPECT_EQ(out[0], out[1]) << rate;
        EXPECT_GT(*std::max_element(out[1].begin(), out[1].end()), 0.2f) << rate;
    }
}

TEST(FsConverter, HostRatesAndBlocksAreTakenSafely) {
    Source source;
    CFsConverter converter(&source);
    converter.SetSampleRate(48000.0f);
    converter.SetSampleRate(0.0f); // ignored
    converter.SetSampleRate(std::nanf(""));
    EXPECT_EQ(converter.GetSampleRate(), 48000.0f);
    converter.SetSampleRate(1.0f); // clamped to 1 kHz: 31.25 internal samples per frame
    EXPECT_EQ(converter.GetSampleRate(), 1000.0f);
    converter.SetNumChannels(kChannels);
    std::vector<float> left(100000), right(100000);
    float* outputs[2] = {left.data(), right.data()};
    converter.ProcessReplacing(nullptr, outputs, 100000);
    EXPECT_EQ(source.rendered % 32, 0);
    EXPECT_GE(source.rendered, 100000 * 31);

    converter.SetBlockSize(8);
    EXPECT_EQ(converter.GetBlockSize(), 32);
    EXPECT_EQ(source.hostBlockSize, 32);
    converter.ProcessReplacing(nullptr, outputs, 500); // larger than announced: reported
    EXPECT_EQ(source.hostBlockSize, 500);
    EXPECT_EQ(converter.GetBlockSize(), 500);
}

} // namespace
