// The program list the plug-in host sees: the current bank of the current mode, its names and the
// selection of an item.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/SoundFileImages.h"
#include "tests/data/StateFixture.h"

namespace {

using namespace y5test;

constexpr int32_t kU01 = 22;
constexpr int32_t kU02 = 23;

void Name(uint8_t* field, const char (&text)[13]) {
    std::memcpy(field, text, 12);
    field[12] = 0;
}

class ProgramListTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserBanks& banks = host.GetUserBanks();
        Name(banks.combis[0][3].Bytes(CombiRecord::kName), "Pad~Str\x7F"
                                                           "ings");
        Name(banks.combis[0][4].Bytes(CombiRecord::kName), "Second  \tOne");
        Name(banks.programs[1][7].Bytes(ProgramRecord::kName), "~Lead~      ");
        Name(banks.programs[1][8].Bytes(ProgramRecord::kName), "Bass 2      ");
    }

    std::string ProgramName(int32_t size = 24) {
        char text[64];
        std::memset(text, '#', sizeof(text));
        host.GetProgramName(text, size);
        return text;
    }

    std::string IndexedName(int32_t index) {
        char text[24];
        EXPECT_TRUE(host.GetProgramNameIndexed(0, index, text, sizeof(text)));
        return text;
    }

    // Multi mode with track t current, playing program (bank, index).
    void PlayOnCurrentTrack(uint8_t track, int32_t bank, int32_t index) {
        host.SetMode(kModeMulti, false);
        uint8_t view[ModeViewState::Multi::kViewSize];
        std::memcpy(view, host.GetMultiViewState().bytes, sizeof(view));
        view[ModeViewState::Multi::kCurrentTimbre.offset] = track;
        host.ApplyMultiViewState(view, kPageMain);
        host.LoadProgramToTimbre(track, bank, index, 0);
    }

    StateOwner owner;
    CY5Host host{&owner};
};

// Names come from the current bank of the current mode, with 0x7F shown as '<' and '~' as '>'
// (after the library's own mapping of control characters to blanks).
TEST_F(ProgramListTest, NamesComeFromTheCurrentBankOfTheMode) {
    host.LoadCombi(kU01, 3);
    EXPECT_EQ(host.GetProgram(), 3);
    EXPECT_EQ(ProgramName(), "Pad>Str<ings");
    EXPECT_EQ(IndexedName(3), "Pad>Str<ings");
    EXPECT_EQ(IndexedName(4), "Second   One");
    EXPECT_EQ(ProgramName(6), "Pad>S");
    EXPECT_EQ(ProgramName(1), "");
    EXPECT_FALSE(host.GetProgramNameIndexed(0, 3, nullptr, 24));

    host.SetMode(kModeProgram, false);
    host.LoadProgramToTimbre(0, kU02, 7, 0);
    EXPECT_EQ(host.GetProgram(), 7);
    EXPECT_EQ(ProgramName(), ">Lead>      ");
    EXPECT_EQ(IndexedName(8), "Bass 2      ");
    host.SetMode(kModeGlobal, false); // the Global page lists the mode before it
    EXPECT_EQ(ProgramName(), ">Lead>      ");

    PlayOnCurrentTrack(2, kU02, 8);
    EXPECT_EQ(ProgramName(), "Bass 2      ");
    EXPECT_EQ(IndexedName(7), ">Lead>      ");
}

// Selecting the current number reloads nothing; another number loads the item of the current bank
// and tells the plug-in host.
TEST_F(ProgramListTest, SelectingAProgramLoadsOnlyAnotherNumber) {
    host.LoadCombi(kU01, 3);
    host.SetCombiName("Edited name ");
    host.SetProgram(3);
    char name[13];
    host.GetCombiName(name);
    EXPECT_STREQ(name, "Edited name ");

    owner.currentPrograms.clear();
    host.SetProgram(4);
    EXPECT_EQ(host.GetProgram(), 4);
    EXPECT_EQ(owner.currentPrograms, std::vector<int32_t>{4});
    host.GetCombiName(name);
    EXPECT_STREQ(name, "Second   One");

    host.SetMode(kModeProgram, false);
    host.LoadProgramToTimbre(0, kU02, 7, 0);
    host.SetProgram(8);
    EXPECT_EQ(host.GetProgram(), 8);
    EXPECT_EQ(ProgramName(), "Bass 2      ");
}

// What applied data tells the plug-in host as its program, whatever the mode: a preset chunk and
// a combi file the number of their combi over all combi banks, a multi file nothing.
TEST_F(ProgramListTest, AppliedDataSetsTheProgramByItsKindInEveryMode) {
    // The data: combi U02 12 current; the multi's current track 3 on program U02 23.
    host.LoadCombi(kU02, 12);
    PlayOnCurrentTrack(3, kU02, 23);
    const Bytes preset = Preset(host);
    const Bytes combi = Built(host, &CY5Host::BuildCombiImage, CombiFileImage::kSize);
    const Bytes multi = Built(host, &CY5Host::BuildMultiImage, MultiFileImage::kSize);
    const auto combiNumber = static_cast<int32_t>(y5::ToFlatNumber(kLibraryCombi, kU02, 12));

    struct Data {
        const char* what;
        std::function<bool(CY5Host&)> apply;
        bool setsCombiNumber;
    };
    const Data data[] = {
        {"preset chunk",
         [&](CY5Host& h) {
             Bytes copy = preset;
             return h.SetChunk(copy.data(), static_cast<int32_t>(copy.size()), true) == 1;
         },
         true},
        {"combi file", [&](CY5Host& h) { return h.ApplyCombiImage(combi.data(), CombiFileImage::kSize); }, true},
        {"multi file", [&](CY5Host& h) { return h.ApplyMultiImage(multi.data(), MultiFileImage::kSize); }, false},
    };
    struct Mode {
        const char* what;
        std::vector<uint32_t> steps;
    };
    const Mode modes[] = {{"Combi", {kModeCombi}},
                          {"Multi", {kModeMulti}},
                          {"Program", {kModeProgram}},
                          {"Global over Multi", {kModeMulti, kModeGlobal}}};
    for (const Data& d : data) {
        for (const Mode& m : modes) {
            StateOwner targetOwner;
            CY5Host target(&targetOwner);
            for (uint32_t mode : m.steps)
                target.SetMode(mode, false);
            const int32_t before = target.GetProgram();
            ASSERT_NE(before, 23) << m.what; // what the mode's own rule would give after the multi
            targetOwner.currentPrograms.clear();
            ASSERT_TRUE(d.apply(target)) << d.what << " in " << m.what;
            EXPECT_EQ(target.GetProgram(), d.setsCombiNumber ? combiNumber : before) << d.what << " in " << m.what;
            EXPECT_EQ(targetOwner.currentPrograms,
                      d.setsCombiNumber ? std::vector<int32_t>{combiNumber} : std::vector<int32_t>{})
                << d.what << " in " << m.what;
        }
    }
}

} // namespace
