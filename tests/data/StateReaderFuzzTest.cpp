// Seeded mutation fuzzing of every reader of saved state: host chunks of both forms, bank and
// program files, controller-map files, the instrument's sound files and SysEx dumps. Each mutation of a valid input is
// read by a host; a refused one must leave the whole state as it was, and none may read or write out of bounds (the
// test runs under AddressSanitizer). Fixed seeds and iteration counts keep it bounded.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "data/ControllerMapImage.h"
#include "framework/Files.h"
#include "tests/data/FuzzMutation.h"
#include "tests/data/StateFixture.h"
#include "tests/data/SysExFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace y5test;

// Feeds mutated copies of valid saved data to one host and checks that every refused input leaves
// its all-data image unchanged. SetUp fills `source`, which makes most of the valid inputs, while
// `reader` takes the mutations and keeps whatever the accepted ones changed. Each test hands Fuzz
// a valid input, a seed, an iteration count and a callback that performs the read and tells
// whether it was accepted. Inputs for stream readers pass through a file in the temporary folder
// on the way.
class StateReaderFuzzTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Bytes image = RandomImage(21, kModeCombi, kModeMulti);
        ASSERT_TRUE(source.ApplyAllDataImage(image.data(), AllDataImage::kSize, true));
    }

    // Reads `iterations` mutations of `valid`; each refused one leaves the state as it was.
    void Fuzz(const Bytes& valid, uint32_t seed, int iterations, const std::function<bool(Bytes&)>& read) {
        std::mt19937 random(seed);
        // The state the reader must still have after a refusal; it is taken again after each
        // accepted input, which may change anything.
        Bytes state = Image(reader);
        int refused = 0;
        for (int i = 0; i < iterations; ++i) {
            // Each mutation starts from the valid input, not from the last mutation, while the
            // generator runs on, so the inputs vary but repeat exactly for a seed.
            Bytes input = Mutate(valid, random);
            if (read(input)) {
                state = Image(reader);
                continue;
            }
            ++refused;
            void* now = nullptr;
            // Compares the buffer the host built without copying it; the slower Differences runs
            // only on a mismatch. A failure here leaves Fuzz but not the test that called it.
            ASSERT_EQ(reader.BuildAllDataImage(&now), AllDataImage::kSize);
            if (std::memcmp(now, state.data(), state.size()) != 0)
                FAIL() << "iteration " << i << ": " << Differences(Image(reader), state);
        }
        // Shows that the mutations really reach the refusal paths. With 30 iterations the quarter
        // rounds down to 7, so at least 8 must be refused.
        EXPECT_GT(refused, iterations / 4);
    }

    // Writes the bytes over the same file each time and reads them through a CJelFile. A failed
    // open counts as a refusal, and `read` is then not called.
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
    // Copied out of the pointer the host returned, because Fuzz needs a vector of its own to
    // mutate.
    const Bytes bank(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + bankSize);
    // The last argument chooses the form, false for the whole bank and true for the preset. Only a
    // result of 1 counts as accepted.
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
    // Makes one assignment first, so that the saved map comes from a host whose controllers were
    // edited.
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

TEST_F(StateReaderFuzzTest, SoundFiles) {
    struct Kind {
        const char* name;
        bool (CY5Host::*save)(const char*);
        // The flag is the check-only switch; the test passes false, so that accepted files are
        // really applied.
        bool (CY5Host::*read)(CJelFile*, bool);
        int iterations;
    };
    const Kind kinds[] = {
        {"combi", &CY5Host::SaveCombiFile, &CY5Host::ReadCombiStream, 200},
        {"multi", &CY5Host::SaveMultiFile, &CY5Host::ReadMultiStream, 200},
        {"program", &CY5Host::SaveProgramFile, &CY5Host::ReadProgramStream, 300},
    };
    // The three kinds use seeds 6, 7 and 8, which leaves 9 for the all-data file after the loop.
    uint32_t seed = 6;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const std::string path = dir / k.name;
        ASSERT_TRUE((source.*k.save)(path.c_str()));
        Fuzz(ReadFile(path), seed++, k.iterations,
             [&](Bytes& b) { return ReadThroughFile(b, [&](CJelFile& f) { return (reader.*k.read)(&f, false); }); });
    }
    const std::string all = dir / "all.y5all";
    ASSERT_TRUE(source.SaveAllDataFile(all.c_str()));
    Fuzz(ReadFile(all), seed, 30, [&](Bytes& b) {
        return ReadThroughFile(b, [&](CJelFile& f) { return reader.ReadAllDataStream(&f, 0, false); });
    });
}

// A mutated dump may still be a dump and import; one that is refused changes nothing.
TEST_F(StateReaderFuzzTest, SysExDumps) {
    const Bytes program = HardwareProgram("Fuzz");
    // Built by a lambda called on the spot, so the vector can be const. The payload is one global,
    // 50 combis and 50 programs of the small model: 861 + 6200 + 7150 = 14211 random bytes.
    const Bytes halfAllData = [] {
        Bytes payload(GlobalSize(kSmall) + 50 * CombiSize(kSmall) + 50 * ProgramSize(kSmall));
        std::mt19937 random(9);
        for (uint8_t& b : payload)
            b = static_cast<uint8_t>(random());
        // For function 0x50 the payload starts at byte 8, so the option value 0x02 fills bytes 5
        // to 7.
        return Dump(kSmall, 0x50, payload, 0x02);
    }();
    const Bytes dumps[] = {
        Dump(kSmall, 0x40, program),
        Dump(kLarge, 0x49, HardwareCombi("Fuzz", kLarge)),
        Dump(kSmall, 0x51, Bytes(GlobalSize(kSmall), 0x11)),
        halfAllData,
    };
    uint32_t seed = 40;
    for (const Bytes& dump : dumps) {
        SCOPED_TRACE(dump.size());
        // Packing adds one byte for every 7 or part of 7. The global dump comes to 6 + 984 + 1 =
        // 991 bytes and still gets 200 iterations; only the half all-data dump, 16251 bytes long,
        // gets 60.
        Fuzz(dump, seed++, dump.size() > 1000 ? 60 : 200, [&](Bytes& b) {
            return ReadThroughFile(b, [&](CJelFile& f) { return reader.ReadSysExStream(&f, -1, false); });
        });
    }
}

} // namespace
