// Sample tables and wave data that a test makes itself: multisounds, zones and drum sounds over
// samples it synthesises, written as y5ex.dat to a WaveFolder and installed as the engine's table
// set while the fixture lives.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/SampleTables.h"
#include "tests/engine/WaveFixture.h"

namespace y5test {

// Where a sample lies in the wave data.
struct SampleSpan {
    uint32_t start = 0;
    uint32_t loopStart = 0;
    uint32_t end = 0;
    bool loop = false;
};

struct ZoneRow {
    SampleSpan sample;
    int topKey = 127;
    int sampleKey = 60;
    bool fixedPitch = false;
    int fineTune = 0;
    int level = 0;
    int cutoff = 0;
    int decay = 0;
    int pitchOffset = 0; // 1/128 semitone, subtracted from the pitch
};

// One period of a sine repeated: `period` samples, `cycles` times.
inline std::vector<int16_t> Sine(int period, int cycles, double amplitude = 16000.0) {
    std::vector<int16_t> s(static_cast<size_t>(period) * cycles);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * std::numbers::pi * i / period)));
    return s;
}

// Deterministic white noise, uniform in +-amplitude.
inline std::vector<int16_t> Noise(size_t count, uint32_t seed, int amplitude = 12000) {
    std::vector<int16_t> s(count);
    for (auto& v : s) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<int16_t>(static_cast<int>(seed >> 16) % (2 * amplitude + 1) - amplitude);
    }
    return s;
}

class FixtureSounds {
public:
    FixtureSounds() = default;
    FixtureSounds(const FixtureSounds&) = delete;
    FixtureSounds& operator=(const FixtureSounds&) = delete;
    ~FixtureSounds() { y5::InstallSampleTables(nullptr); }

    // Appends a sample and the 8 samples the interpolator reads past its end: the loop's first
    // samples after a loop (which then spans the whole sample from loopStart), zeros after a
    // one-shot.
    SampleSpan AddSample(const std::vector<int16_t>& samples, bool loop, uint32_t loopStart = 0) {
        SampleSpan span;
        span.start = static_cast<uint32_t>(wave_.size());
        span.loopStart = span.start + loopStart;
        span.end = span.start + static_cast<uint32_t>(samples.size());
        span.loop = loop;
        wave_.insert(wave_.end(), samples.begin(), samples.end());
        for (uint32_t i = 0; i < y5::kSamplePadding; ++i)
            wave_.push_back(loop ? wave_[span.loopStart + i % (span.end - span.loopStart)] : 0);
        return span;
    }

    // A multisound of the given zones (ascending top keys) in the table of bank `table`;
    // returns its entry.
    int AddMultisound(int table, const std::vector<ZoneRow>& zones) {
        Tables& t = tables_[table];
        uint8_t record[y5::Multisound::kSize] = {};
        y5::StoreU32LE(record + y5::Multisound::kFirstZone, static_cast<uint32_t>(t.zones.size() / y5::Zone::kSize));
        record[y5::Multisound::kZoneCount] = static_cast<uint8_t>(zones.size());
        std::fill_n(record + y5::Multisound::kName, y5::Multisound::kNameLength, ' ');
        t.multisounds.insert(t.multisounds.end(), record, record + y5::Multisound::kSize);
        for (const ZoneRow& z : zones) {
            uint8_t r[y5::Zone::kSize] = {};
            r[y5::Zone::kTopKey] = static_cast<uint8_t>(z.topKey);
            r[y5::Zone::kFineTune] = static_cast<uint8_t>(z.fineTune);
            r[y5::Zone::kSampleKey] = static_cast<uint8_t>(z.sampleKey | (z.fixedPitch ? y5::Zone::kFixedPitch : 0));
            r[y5::Zone::kLevel] = static_cast<uint8_t>(z.level);
            r[y5::Zone::kCutoff] = static_cast<uint8_t>(z.cutoff);
            r[y5::Zone::kDecayScale] = static_cast<uint8_t>(z.decay);
            y5::StoreU16LE(r + y5::Zone::kPitchOffset, static_cast<uint16_t>(z.pitchOffset));
            StoreSpan(r + y5::Zone::kStart, z.sample);
            t.zones.insert(t.zones.end(), r, r + y5::Zone::kSize);
        }
        return static_cast<int>(t.multisounds.size() / y5::Multisound::kSize) - 1;
    }

    // A drum sound in the table of bank `table`; returns its 1-based number.
    int AddDrumSound(int table, const SampleSpan& sample, int pitchOffset = 0) {
        Tables& t = tables_[table];
        uint8_t r[y5::DrumSound::kSize] = {};
        y5::StoreU16LE(r + y5::DrumSound::kPitchOffset, static_cast<uint16_t>(pitchOffset));
        StoreSpan(r + y5::DrumSound::kStart, sample);
        t.drums.insert(t.drums.end(), r, r + y5::DrumSound::kSize);
        return static_cast<int>(t.drums.size() / y5::DrumSound::kSize);
    }

    // Writes the wave data (the first `written` samples of it, or all) and installs the tables.
    void Install(const WaveFolder& folder, size_t written = SIZE_MAX) {
        folder.Write(std::vector<int16_t>(wave_.begin(), wave_.begin() + std::min(written, wave_.size())));
        for (int b = 0; b < y5::kBankCount; ++b) {
            Tables& t = tables_[b];
            set_.banks[b] = {t.multisounds.empty() ? nullptr : t.multisounds.data(),
                             static_cast<int32_t>(t.multisounds.size() / y5::Multisound::kSize),
                             t.zones.empty() ? nullptr : t.zones.data(),
                             static_cast<int32_t>(t.zones.size() / y5::Zone::kSize),
                             t.drums.empty() ? nullptr : t.drums.data(),
                             static_cast<int32_t>(t.drums.size() / y5::DrumSound::kSize)};
        }
        set_.waveSampleCount = static_cast<uint32_t>(wave_.size());
        y5::InstallSampleTables(&set_);
    }

    const std::vector<int16_t>& Wave() const { return wave_; }

private:
    struct Tables {
        std::vector<uint8_t> multisounds, zones, drums;
    };

    // Start, loop word and end, as zone and drum sound records hold them from their start field.
    static void StoreSpan(uint8_t* p, const SampleSpan& s) {
        y5::StoreU32LE(p, s.start);
        y5::StoreU32LE(p + 4, (s.loopStart & y5::kLoopStartMask) | (s.loop ? y5::kLoopOnBit : 0));
        y5::StoreU32LE(p + 8, s.end);
    }

    Tables tables_[y5::kBankCount];
    std::vector<int16_t> wave_;
    y5::SampleTableSet set_;
};

} // namespace y5test
