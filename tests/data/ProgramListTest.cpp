// The program list the plug-in host sees: the current bank of the current mode, its names and the
// selection of an item.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

    host.SetMode(kModeMulti, false);
    uint8_t view[ModeViewState::Multi::kViewSize];
    std::memcpy(view, host.GetMultiViewState().bytes, sizeof(view));
    view[ModeViewState::Multi::kCurrentTimbre.offset] = 2;
    host.ApplyMultiViewState(view, kPageMain);
    host.LoadProgramToTimbre(2, kU02, 8, 0);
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

} // namespace
