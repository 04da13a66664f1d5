// The effect units' own parameters: storage by the type's row, what the object receives, what the
// listeners and getters see, in the master and the insert sections.
#include <vector>

#include "records/CommonParamTable.h"
#include "records/EffectParameterTable.h"
#include "tests/params/EffectParamFixture.h"

namespace {

using E = EffectBlock;

struct KindCase {
    int32_t type, index;
    int64_t value;
    uint8_t low, high; // the parameter's byte and the next one
    int32_t pushed, told, read;
};

// clang-format off
const KindCase kKindCases[] = {
    {10, 0, 600, 0xF4, 0x01, 500, 500, 500},   // a word: 0..500 whatever the row says
    {10, 0, -5, 0x00, 0x00, 0, 0, 0},
    {12, 2, 0, 0x02, 0x00, 2, 0, 0},           // a switch keeps the bits its type default loaded (3)
    {12, 2, 5, 0x03, 0x00, 3, 1, 1},
    {1, 6, -20, 0xF4, 0xFB, -12, -12, -12},    // signed; the next byte is Hall's default -5
    {1, 1, 7, 0x00, 0x28, 0, 0, 0},            // an index the type does not use
    {34, 2, 300, 0xFF, 0x64, 255, 255, 255},   // unsigned up to 255
};
// clang-format on

TEST_F(EffectParamTest, EachKindIsStoredPushedToldAndReadBack) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " index " << c.index << " value " << c.value);
        host.SetMasterFxParameter(kCommonFx2Type, 0, c.type);
        host.SetInsertFxParameter(4, kCommonFx1Type, 0, c.type);
        listener.Clear();
        host.SetMasterEffectParameter(1, c.index, 7, c.value);
        host.SetInsertEffectParameter(4, 0, c.index, 8, c.value);

        const auto i = static_cast<size_t>(c.index);
        EXPECT_EQ(CombiMaster().Get(E::Param(1, i)), c.low);
        EXPECT_EQ(CombiInsert(4).Get(E::Param(0, i)), c.low);
        if (i + 1 < E::kParamCount) {
            EXPECT_EQ(CombiMaster().Get(E::Param(1, i + 1)), c.high);
            EXPECT_EQ(CombiInsert(4).Get(E::Param(0, i + 1)), c.high);
        }
        if (EffectParameterTable[c.type][c.index].max != 0) {
            EXPECT_EQ(Sent(0, 1, kFxUnitOwnFirst + c.index), c.pushed);
            EXPECT_EQ(Sent(5, 0, kFxUnitOwnFirst + c.index), c.pushed);
        }
        EXPECT_EQ(listener.masterUnit, (std::vector<Notice>{{1, c.index, 7, c.told}}));
        EXPECT_EQ(listener.insertUnit, (std::vector<Notice>{{4, 0, c.index, 8, c.told}}));
        EXPECT_EQ(host.GetMasterEffectParameter(1, c.index), c.read);
        EXPECT_EQ(host.GetInsertEffectParameter(4, 0, c.index), c.read);
    }
}

// The engine's copy takes every edit, so that a later push of the whole block from it (here the
// one a routing change makes) keeps the edited value playing.
TEST_F(EffectParamTest, EditsSurviveAPushFromTheEnginesCopy) {
    host.SetInsertFxParameter(6, kCommonFx1Type, 0, 1);
    host.SetInsertEffectParameter(6, 0, 0, 0, 80);
    host.SetMasterFxParameter(kCommonFx1Type, 0, 1);
    host.SetMasterEffectParameter(0, 0, 0, 81);
    EXPECT_EQ(LiveInsert(6).Get(E::Param(0, 0)), 80);
    EXPECT_EQ(LiveMaster().Get(E::Param(0, 0)), 81);

    host.SetInsertFxParameter(6, kCommonFxSerial, 0, 1);
    host.SetMasterFxParameter(kCommonFxSerial, 0, 1);
    EXPECT_EQ(Sent(7, 0, kFxUnitOwnFirst), 80);
    EXPECT_EQ(Sent(0, 0, kFxUnitOwnFirst), 81);
}

TEST_F(EffectParamTest, NoUnitOrNoMasterSectionChangesNothingAndTellsZero) {
    host.SetMasterFxParameter(kCommonFx1Type, 0, 1);
    host.SetInsertFxParameter(0, kCommonFx1Type, 0, 1);
    const std::vector<uint8_t> master(CombiMaster().bytes, CombiMaster().bytes + E::kSize);
    const std::vector<uint8_t> insert(CombiInsert(0).bytes, CombiInsert(0).bytes + E::kSize);
    listener.Clear();
    host.SetMasterEffectParameter(2, 0, 0, 50);
    host.SetInsertEffectParameter(0, -1, 0, 0, 50);
    host.SetInsertEffectParameter(0, 0, 8, 0, 50);
    EXPECT_EQ(std::vector<uint8_t>(CombiMaster().bytes, CombiMaster().bytes + E::kSize), master);
    EXPECT_EQ(std::vector<uint8_t>(CombiInsert(0).bytes, CombiInsert(0).bytes + E::kSize), insert);
    EXPECT_EQ(listener.masterUnit, (std::vector<Notice>{{2, 0, 0, 0}}));
    EXPECT_EQ(listener.insertUnit, (std::vector<Notice>{{0, -1, 0, 0, 0}, {0, 0, 8, 0, 0}}));
    EXPECT_EQ(host.GetMasterEffectParameter(2, 0), 0);
    EXPECT_EQ(host.GetInsertEffectParameter(0, 0, 8), 0);

    // Program mode has no master section to edit; its insert section is the program's.
    host.SetMode(kModeProgram, false);
    const std::vector<uint8_t> multi(MultiMaster().bytes, MultiMaster().bytes + E::kSize);
    listener.Clear();
    host.SetMasterEffectParameter(0, 3, 0, 20);
    EXPECT_EQ(std::vector<uint8_t>(MultiMaster().bytes, MultiMaster().bytes + E::kSize), multi);
    EXPECT_EQ(std::vector<uint8_t>(CombiMaster().bytes, CombiMaster().bytes + E::kSize), master);
    EXPECT_EQ(listener.masterUnit, (std::vector<Notice>{{0, 3, 0, 0}}));
    for (int32_t i = 0; i < kEffectTableParamCount; ++i)
        EXPECT_EQ(host.GetMasterEffectParameter(0, i), 0) << i;

    host.SetInsertFxParameter(0, kCommonFx1Type, 0, 1);
    host.SetInsertEffectParameter(3, 0, 3, 0, 150);
    EXPECT_EQ(host.GetProgramModeBuffer().Program().InsertEffects().Get(E::Param(0, 3)), 150);
    EXPECT_EQ(LiveInsert(0).Get(E::Param(0, 3)), 150);
    EXPECT_EQ(Sent(1, 0, kFxUnitOwnFirst + 3), 150);
    EXPECT_EQ(host.GetInsertEffectParameter(7, 0, 3), 150);
}

} // namespace
