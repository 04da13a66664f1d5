// Cost of the rate converter per output sample: host blocks of 512 frames at 44.1 and 96 kHz, with
// 2 and 16 channels enabled. The listener copies prepared noise, so the figures are the converter's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/FsConverter.h"

namespace {

class NoiseSource : public CFsConvListener {
public:
    // The 32 extra samples per channel let a copy run past the loop length without wrapping: from
    // position 4095, the last channel still has 32 frames to read.
    NoiseSource() : noise_(kNoiseLength + CFsConverter::kMaxChannels * 32) {
        uint32_t state = 1;
        for (float& v : noise_) {
            state = state * 1664525u + 1013904223u;
            // Reading the word as signed centres the noise on zero, and the factor bounds it to
            // -0.8 to 0.8.
            v = static_cast<float>(static_cast<int32_t>(state)) * (0.8f / 2147483648.0f);
        }
    }
    void OnProcess(float**, float**, int32_t) override {}
    void OnProcessReplacing(float**, float** outputs, int32_t frames) override {
        // Fills every channel, however many are enabled, each 32 samples further along the noise
        // so that neighbours differ.
        for (int c = 0; c < CFsConverter::kMaxChannels; ++c)
            std::copy_n(noise_.data() + position_ + 32 * c, frames, outputs[c]);
        // Only the start position wraps; the spare tail covers the copy itself.
        position_ = (position_ + static_cast<size_t>(frames)) % kNoiseLength;
    }
    int32_t OnProcessEvents(std::span<const TimedMidiEvent>) override { return 1; }
    void OnSetSampleRate(float) override {}
    void OnSetBlockSize(int32_t) override {}
    void OnMidiMessage(uint32_t, int32_t) override {}
    void OnBeginProcess() override {}
    void OnSetHostBlockSize(int32_t) override {}

private:
    static constexpr size_t kNoiseLength = 4096;
    std::vector<float> noise_;
    size_t position_ = 0;
};

void BM_ConvertReplacing(benchmark::State& state) {
    const auto rate = static_cast<float>(state.range(0));
    const auto channels = static_cast<int32_t>(state.range(1));
    constexpr int32_t kBlock = 512;
    NoiseSource source;
    // The source is declared first, so it outlives the converter that is given its address.
    CFsConverter converter(&source);
    converter.SetSampleRate(rate);
    converter.SetBlockSize(kBlock);
    converter.SetNumChannels(channels);
    converter.Reset();
    // One buffer per enabled channel, so this count must match SetNumChannels.
    std::vector<std::vector<float>> buffers(static_cast<size_t>(channels), std::vector<float>(kBlock));
    std::vector<float*> outputs;
    for (auto& b : buffers)
        outputs.push_back(b.data());
    for (auto _ : state) {
        converter.ProcessReplacing(nullptr, outputs.data(), kBlock);
        benchmark::DoNotOptimize(outputs[0][0]);
    }
    // Output samples: frames times channels.
    state.SetItemsProcessed(state.iterations() * kBlock * channels);
    // Rate plus invert yields elapsed seconds per frame, whatever the channel count: 512 frames in
    // 5.12 us give 10 ns.
    state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations() * kBlock),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ConvertReplacing)->ArgNames({"rate", "channels"})->ArgsProduct({{44100, 96000}, {2, 16}});

} // namespace
