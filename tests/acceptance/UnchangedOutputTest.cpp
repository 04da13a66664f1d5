// Fingerprints of what users hear and keep: the float output of the six demo songs and of a dense
// phrase across the factory combis, the start-state chunk and every kind of sound file the
// instrument writes. Restructuring the code must leave every fingerprint as it is; a change that
// is meant to alter the sound or a stored format updates the value here, and says why.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/MidiFile.h"
#include "host/MidiRender.h"
#include "plugin/Y5Host.h"
#include "tests/acceptance/AcceptanceFixture.h"
#include "tests/support/TestHostOwner.h"

namespace {


// FNV-1a over bytes, continued from `hash`.
uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 0xcbf29ce484222325ull) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The chunk's content: its header without the size field (which follows the compressed length)
// and its body inflated, so that the fingerprint holds for any zlib stream of the same image.
uint64_t ChunkFingerprint(const uint8_t* chunk, size_t size) {
    constexpr size_t kHeader = 32;
    constexpr uLongf kImageSize = 3507068;
    EXPECT_GT(size, kHeader);
    std::vector<uint8_t> body(kImageSize - kHeader);
    uLongf length = static_cast<uLongf>(body.size());
    EXPECT_EQ(uncompress(body.data(), &length, chunk + kHeader, static_cast<uLong>(size - kHeader)), Z_OK);
    body.resize(length);
    uint64_t hash = Fnv1a(chunk, 4);
    hash = Fnv1a(chunk + 8, kHeader - 8, hash);
    return Fnv1a(body.data(), body.size(), hash);
}

class UnchangedOutputTest : public y5test::AcceptanceTest {
protected:
    static constexpr uint32_t kRate = 44100;

    std::unique_ptr<y5::VstPlugin> Start() {
        StoreOutputNum(0);
        auto plugin = Load();
        plugin->Open();
        return plugin;
    }
    // Every sample of the first pair of the render, bit for bit.
    static uint64_t RenderFingerprint(y5::VstPlugin& plugin, const y5::MidiFile& file) {
        y5::RenderOptions options;
        options.sampleRate = kRate;
        options.tailSeconds = 1.0;
        uint64_t hash = 0xcbf29ce484222325ull;
        float peak = 0.0f;
        std::string error;
        const bool rendered = y5::RenderMidi(
            plugin, file, options,
            [&](const float* const* channels, size_t frames, std::string&) {
                for (int c = 0; c < 2; ++c) {
                    hash = Fnv1a(channels[c], frames * sizeof(float), hash);
                    for (size_t i = 0; i < frames; ++i)
                        peak = std::max(peak, std::fabs(channels[c][i]));
                }
                return true;
            },
            error);
        EXPECT_TRUE(rendered) << error;
        EXPECT_GT(peak, 0.05f) << "a fingerprint of near silence proves little";
        return hash;
    }
};

// A dense phrase over the factory combis: every combi sounds its timbres with their own programs,
// inserts and sends at once, while bank selects and program changes move through four cards,
// chords overlap, and bend, modulation, expression and the damper pedal move under them.
y5::MidiFile DensePhrase() {
    std::vector<uint8_t> track;
    auto event = [&](uint32_t delta, std::initializer_list<uint8_t> bytes) {
        std::vector<uint8_t> vlq{static_cast<uint8_t>(delta & 0x7F)};
        while (delta >>= 7)
            vlq.insert(vlq.begin(), static_cast<uint8_t>(0x80 | (delta & 0x7F)));
        track.insert(track.end(), vlq.begin(), vlq.end());
        track.insert(track.end(), bytes);
    };
    const uint8_t chords[4][4] = {{36, 48, 55, 64}, {41, 53, 60, 69}, {43, 55, 62, 71}, {38, 50, 57, 65}};
    for (int step = 0; step < 16; ++step) {
        if (step % 4 == 0) {
            event(0, {0xB0, 32, static_cast<uint8_t>(step / 4 * 5)});
            event(0, {0xC0, static_cast<uint8_t>(step * 7 % 50)});
        }
        const uint8_t* chord = chords[step % 4];
        for (int n = 0; n < 4; ++n)
            event(n == 0 ? 0 : 7, {0x90, chord[n], static_cast<uint8_t>(60 + 15 * n)});
        event(40, {0xB0, 64, static_cast<uint8_t>(step % 2 ? 0 : 127)});
        for (int k = 0; k < 8; ++k) {
            event(30, {0xE0, 0, static_cast<uint8_t>(64 + 6 * (k % 4) - 9)});
            event(0, {0xB0, 1, static_cast<uint8_t>(16 * k)});
            event(0, {0xB0, 11, static_cast<uint8_t>(127 - 10 * k)});
        }
        event(120, {0x90, static_cast<uint8_t>(chord[3] + 12), 127});
        event(60, {0x80, static_cast<uint8_t>(chord[3] + 12), 0});
        for (int n = 0; n < 4; ++n)
            event(n == 0 ? 30 : 0, {0x80, chord[n], 64});
    }
    event(0, {0xB0, 64, 0});
    event(0, {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<uint8_t>(track.size() >> shift));
    file.insert(file.end(), track.begin(), track.end());
    y5::MidiFile midi;
    std::string error;
    EXPECT_TRUE(y5::ParseMidiFile(file.data(), file.size(), midi, error)) << error;
    return midi;
}

// One case per render, so that they run side by side.
struct RenderCase {
    const char* label;
    const char* name; // a demo song of the bundle, or null for the dense phrase
    uint64_t expected;
};

class UnchangedRenderTest : public UnchangedOutputTest, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(UnchangedRenderTest, SoundsAsBefore) {
    const RenderCase& c = GetParam();
    y5::MidiFile file;
    if (c.name) {
        std::string error;
        ASSERT_TRUE(y5::ReadMidiFile(y5test::kBundle + "/Contents/Resources/" + c.name, file, error)) << error;
    } else {
        file = DensePhrase();
    }
    auto plugin = Start();
    const uint64_t got = RenderFingerprint(*plugin, file);
    EXPECT_EQ(got, c.expected) << (c.name ? c.name : "dense phrase") << ": 0x" << std::hex << got;
}

INSTANTIATE_TEST_SUITE_P(DemoSongsAndADensePhrase, UnchangedRenderTest,
                         ::testing::Values(RenderCase{"IntroLoop", "1.IntroLoop.mid", 0xf4e88a92f44207eeull},
                                           RenderCase{"Arpeggio", "2.Arpeggio.mid", 0x19e5e07b9f88e54cull},
                                           RenderCase{"BassAndChord", "3.Bass&Chord.mid", 0xdccf5bc60f43e5ceull},
                                           RenderCase{"Octave", "4.Octave.mid", 0xe7c9961c4cdfc129ull},
                                           RenderCase{"SlowChord", "5.SlowChord.mid", 0x043a54192c859ff8ull},
                                           RenderCase{"DrumAssignCheck", "6.DrumAssignCheck.mid", 0x0fc24e91858cb57cull},
                                           RenderCase{"DensePhrase", nullptr, 0xfe5ffb9fa9a31778ull}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(UnchangedOutputTest, TheStartStateChunkIsAsBefore) {
    auto plugin = Start();
    for (VstInt32 preset : {0, 1}) {
        void* data = nullptr;
        const VstIntPtr size = plugin->Dispatch(effGetChunk, preset, 0, &data);
        ASSERT_GT(size, 0);
        const uint64_t expected = preset ? 0xe4e1c2da304bfaebull : 0x5fbb1d142470aa28ull;
        const uint64_t got = preset ? Fnv1a(data, static_cast<size_t>(size))
                                    : ChunkFingerprint(static_cast<const uint8_t*>(data), static_cast<size_t>(size));
        EXPECT_EQ(got, expected) << "preset " << preset << ": 0x" << std::hex << got;
    }
}

TEST_F(UnchangedOutputTest, EverySoundFileKindIsWrittenAsBefore) {
    TestHostOwner owner;
    CY5Host host(&owner);
    struct Case {
        const char* name;
        bool (*save)(CY5Host&, const char*);
        uint64_t expected;
    };
    const Case cases[] = {
        {"all.y5all", [](CY5Host& h, const char* p) { return h.SaveAllDataFile(p); }, 0xb535c9939596f442ull},
        {"one.y5combi", [](CY5Host& h, const char* p) { return h.SaveCombiFile(p); }, 0x5f2de8b20797acd4ull},
        {"one.y5multi", [](CY5Host& h, const char* p) { return h.SaveMultiFile(p); }, 0x891ba6eaf8ac333dull},
        {"one.y5prog", [](CY5Host& h, const char* p) { return h.SaveProgramFile(p); }, 0x7556eb6e7da34e92ull},
        {"bank.fxb", [](CY5Host& h, const char* p) { return h.SaveFxbFile(p, false, false); }, 0x70aef30a94657732ull},
        {"program.fxp", [](CY5Host& h, const char* p) { return h.SaveFxbFile(p, true, false); }, 0xd6e25c699c5ad901ull},
        {"map.cmap", [](CY5Host& h, const char* p) { return h.SaveControllerMapFile(p, false); }, 0x337de3ec39d48e9ull},
    };
    for (const Case& c : cases) {
        const std::string path = dir / c.name;
        ASSERT_TRUE(c.save(host, path.c_str())) << c.name;
        const std::vector<uint8_t> bytes = ReadFile(path);
        ASSERT_FALSE(bytes.empty()) << c.name;
        // A bank file holds the compressed chunk: its fingerprint is the chunk's content.
        const bool bank = std::strcmp(c.name, "bank.fxb") == 0;
        const uint64_t got = bank ? Fnv1a(bytes.data(), 156) ^ ChunkFingerprint(bytes.data() + 160, bytes.size() - 160)
                                  : Fnv1a(bytes.data(), bytes.size());
        EXPECT_EQ(got, c.expected) << c.name << ": 0x" << std::hex << got;
    }
}

} // namespace
