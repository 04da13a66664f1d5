// Seeded mutation fuzzing of every reader of saved state: host chunks of both forms, bank and
// program files and controller-map files. Each mutation of a valid input is read by a host; a
// refused one must leave the whole state as it was, and none may read or write out of bounds
// (the test runs under AddressSanitizer). Fixed seeds and iteration counts keep it bounded.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "data/ControllerMapImage.h"
#include "framework/Files.h"
#include "tests/data/StateFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace y5test;

// One mutation: flipped bytes (mostly in the first 200 bytes, where the headers are), a header
// word set to an edge value, a cut, an extension, or bytes of pure noise.
Bytes Mutate(const Bytes& input, std::mt19937& random) {
    Bytes b = input;
    auto at = [&](size_t limit) { return limit == 0 ? 0 : static_cast<size_t>(random() % limit); };
    switch (random() % 6) {
    case 0:
    case 1:
        for (uint32_t n = 1 + random() % 8; n > 0 && !b.empty(); --n)
            b[at(random() % 2 ? std::min<size_t>(b.size(), 200) : b.size())] ^=
                static_cast<uint8_t>(1 + random() % 255);
        break;
    case 2: {
        const uint32_t values[] = {0,
                                   1,
                                   0xFFFFFFFF,
                                   0x80000000,
                                   static_cast<uint32_t>(b.size()),
                                   static_cast<uint32_t>(b.size() - 8),
                                   y5::kLegacyUniqueID,
                                   0x7FFFFFFF};
        const size_t word = 4 * at(std::min<size_t>(b.size(), 192) / 4);
        if (word + 4 <= b.size())
            y5::U32BeField{word}.Write(b.data(), values[random() % 8]);
        break;
    }
    case 3:
        b.resize(at(b.size()));
        break;
    case 4:
        for (uint32_t n = 1 + random() % 64; n > 0; --n)
            b.push_back(static_cast<uint8_t>(random()));
        break;
    default:
        for (uint8_t& byte : b)
            byte = static_cast<uint8_t>(random());
        b.resize(at(b.size() + 1));
        break;
    }
    return b;
}

class StateReaderFuzzTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Bytes image = RandomImage(21, kModeCombi, kModeMulti);
        ASSERT_TRUE(source.ApplyAllDataImage(image.data(), AllDataImage::kSize, true));
    }

    // Reads `iterations` mutations of `valid`; each refused one leaves the state as it was.
    void Fuzz(const Bytes& valid, uint32_t seed, int iterations, const std::function<bool(Bytes&)>& read) {
        std::mt19937 random(seed);
        Bytes state = Image(reader);
        int refused = 0;
        for (int i = 0; i < iterations; ++i) {
            Bytes input = Mutate(valid, random);
            if (read(input)) {
                state = Image(reader);
                continue;
            }
            ++refused;
            void* now = nullptr;
            ASSERT_EQ(reader.BuildAllDataImage(&now), AllDataImage::kSize);
            if (std::memcmp(now, state.data(), state.size()) != 0)
                FAIL() << "iteration " << i << ": " << Differences(Image(reader), state);
        }
        EXPECT_GT(refused, iterations / 4);
    }

    bool ReadThroughFile(const Bytes& bytes, const std::function<bool(CJelFile&)>& read) {
        const std::string path = dir / "input";
        WriteFile(path, bytes);
        CJelFile file;
        return file.Open(path.c_str(), kJelFileRead) && read(file);
    }

    TempFolder dir;
    StateOwner owner;
    CY5Host source{&owner};
    CY5Host reader{&owner};
};

TEST_F(StateReaderFuzzTest, HostChunks) {
    void* data = nullptr;
    const int32_t bankSize = source.GetChunk(&data, false);
    ASSERT_GT(bankSize, 0);
    const Bytes bank(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + bankSize);
    Fuzz(bank, 1, 80, [&](Bytes& b) { return reader.SetChunk(b.data(), static_cast<int32_t>(b.size()), false) == 1; });
    const Bytes preset = Preset(source);
    Fuzz(preset, 2, 300,
         [&](Bytes& b) { return reader.SetChunk(b.data(), static_cast<int32_t>(b.size()), true) == 1; });
}

TEST_F(StateReaderFuzzTest, BankProgramAndControllerMapFiles) {
    const std::string bank = dir / "valid.fxb";
    const std::string program = dir / "valid.fxp";
    const std::string map = dir / "valid.cmap";
    ASSERT_TRUE(source.SaveFxbFile(bank.c_str(), false, false));
    ASSERT_TRUE(source.SaveFxbFile(program.c_str(), true, false));
    source.AssignController(4, 20);
    ASSERT_TRUE(source.SaveControllerMapFile(map.c_str(), false));
    Fuzz(ReadFile(bank), 3, 60, [&](Bytes& b) {
        return ReadThroughFile(b, [&](CJelFile& f) { return reader.ReadFxbStream(&f, false, false); });
    });
    Fuzz(ReadFile(program), 4, 200, [&](Bytes& b) {
        return ReadThroughFile(b, [&](CJelFile& f) { return reader.ReadFxbStream(&f, true, false); });
    });
    Fuzz(ReadFile(map), 5, 300, [&](Bytes& b) {
        return ReadThroughFile(b, [&](CJelFile& f) { return reader.ReadControllerMapStream(&f, false); });
    });
}

} // namespace
