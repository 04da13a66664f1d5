// The whole state through the dispatcher, as a host saves and restores a project or a preset: the
// bank chunk (effGetChunk/effSetChunk with index 0) and the preset chunk (index 1).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "data/AllDataImage.h"
#include "host/VstHost.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

class StateAcceptanceTest : public y5test::AcceptanceTest {
protected:
    std::unique_ptr<y5::VstPlugin> Load() {
        auto plugin = AcceptanceTest::Load();
        if (plugin)
            plugin->Open();
        return plugin;
    }

    static Bytes GetChunk(y5::VstPlugin& plugin, bool preset) {
        void* data = nullptr;
        const VstIntPtr size = plugin.Dispatch(effGetChunk, preset ? 1 : 0, 0, &data);
        if (size <= 0 || !data)
            return {};
        return Bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    }

    static VstIntPtr SetChunk(y5::VstPlugin& plugin, Bytes chunk, bool preset) {
        return plugin.Dispatch(effSetChunk, preset ? 1 : 0, static_cast<VstIntPtr>(chunk.size()), chunk.data());
    }
};

// The bank chunk is the compressed whole state; set on the same instance or on a fresh one, the
// instance gives back the same chunk byte for byte. A refused chunk changes nothing.
TEST_F(StateAcceptanceTest, TheBankChunkRestoresTheWholeState) {
    auto a = Load();
    auto b = Load();
    ASSERT_TRUE(a && b);
    a->Effect()->setParameter(a->Effect(), 0, 0.25f);
    const Bytes saved = GetChunk(*a, false);
    ASSERT_GT(saved.size(), 32u);
    EXPECT_EQ(std::memcmp(saved.data(), "y5a ", 4), 0);
    EXPECT_EQ(saved[15] & 1, 1); // compressed
    const Bytes fresh = GetChunk(*b, false);
    EXPECT_NE(fresh, saved);

    EXPECT_EQ(SetChunk(*b, saved, false), 1);
    EXPECT_EQ(GetChunk(*b, false), saved);
    EXPECT_FLOAT_EQ(b->Effect()->getParameter(b->Effect(), 0), a->Effect()->getParameter(a->Effect(), 0));

    a->Effect()->setParameter(a->Effect(), 0, 0.9f);
    EXPECT_NE(GetChunk(*a, false), saved);
    EXPECT_EQ(SetChunk(*a, saved, false), 1);
    EXPECT_EQ(GetChunk(*a, false), saved);

    Bytes cut(saved.begin(), saved.end() - 1);
    EXPECT_EQ(SetChunk(*b, cut, false), 0);
    Bytes foreign = saved;
    foreign[16] = 'X'; // another plug-in's id
    EXPECT_EQ(SetChunk(*b, foreign, false), 0);
    EXPECT_EQ(GetChunk(*b, false), saved);
}

// The preset chunk is the uncompressed performance chunk of 34,106 bytes.
TEST_F(StateAcceptanceTest, ThePresetChunkTravelsUncompressed) {
    auto a = Load();
    auto b = Load();
    ASSERT_TRUE(a && b);
    const Bytes preset = GetChunk(*a, true);
    ASSERT_EQ(preset.size(), 34106u);
    EXPECT_EQ(std::memcmp(preset.data(), "fxp ", 4), 0);
    EXPECT_EQ(preset[15] & 1, 0);
    EXPECT_EQ(SetChunk(*b, preset, true), 1);
    EXPECT_EQ(GetChunk(*b, true), preset);
    EXPECT_EQ(SetChunk(*b, Bytes(preset.begin(), preset.end() - 1), true), 0);
}

// The plug-in host's program list: the current bank's names, with 0x7F shown as '<' and '~' as
// '>'; selecting a program selects the bank's item.
TEST_F(StateAcceptanceTest, ProgramNamesAreThoseOfTheCurrentBank) {
    auto plugin = Load();
    ASSERT_TRUE(plugin);
    auto name = [&](VstInt32 opcode, VstInt32 index) {
        char text[64];
        std::memset(text, '#', sizeof(text));
        plugin->Dispatch(opcode, index, 0, text);
        return std::string(text);
    };
    EXPECT_EQ(name(effGetProgramName, 0).size(), 12u);
    EXPECT_EQ(name(effGetProgramName, 0), name(effGetProgramNameIndexed, plugin->Dispatch(effGetProgram)));
    plugin->Dispatch(effSetProgram, 0, 5);
    EXPECT_EQ(plugin->Dispatch(effGetProgram), 5);
    EXPECT_EQ(name(effGetProgramName, 0), name(effGetProgramNameIndexed, 5));

    // The whole state inflated, the current combi moved to user bank U01 item 3 with a name of
    // both mapped characters, and set again uncompressed.
    const Bytes chunk = GetChunk(*plugin, false);
    ASSERT_GT(chunk.size(), 32u);
    Bytes image(AllDataImage::kSize);
    uLongf length = AllDataImage::kSize - 32;
    ASSERT_EQ(uncompress(image.data() + 32, &length, chunk.data() + 32, chunk.size() - 32), Z_OK);
    ASSERT_EQ(length, AllDataImage::kSize - 32);
    std::copy(chunk.begin(), chunk.begin() + 32, image.begin());
    FileHeader header = FileHeader::Read(image.data());
    header.Set(FileHeader::kSizeField, AllDataImage::kSize - 8);
    header.Set(FileHeader::kFlags, 0u);
    header.WriteTo(image.data());
    std::memcpy(image.data() + AllDataImage::kUserCombis.At(3).offset,
                "Pad~Str\x7F"
                "ings",
                12);
    std::memcpy(image.data() + AllDataImage::kUserCombis.At(4).offset, "Second combi", 12);
    image[AllDataImage::kCombiView.offset + ModeViewState::Combi::kBank.offset] = 22;
    image[AllDataImage::kCombiView.offset + ModeViewState::Combi::kIndex.offset] = 3;
    ASSERT_EQ(SetChunk(*plugin, image, false), 1);
    EXPECT_EQ(plugin->Dispatch(effGetProgram), 3);
    EXPECT_EQ(name(effGetProgramName, 0), "Pad>Str<ings");
    EXPECT_EQ(name(effGetProgramNameIndexed, 4), "Second combi");
}

} // namespace
