// Section settings of the master and insert effects: what is stored where, what the effect object
// receives, what a type change loads and how the insert balances carry the dry/wet offset.
#include <vector>

#include "params/EffectUnitParameters.h"
#include "records/CommonParamTable.h"
#include "tests/params/EffectParamFixture.h"

namespace {

using E = EffectBlock;

// Copies the whole block, which lets gtest compare two blocks byte by byte and also serves as a
// snapshot that later edits do not touch.
std::vector<uint8_t> Bytes(const EffectBlock& fx) {
    return {fx.bytes, fx.bytes + E::kSize};
}

// A type change rewrites the unit's type, both balances and its whole parameter row, then carries
// the result to the engine's copy and to the section object.
TEST_F(EffectParamTest, MasterTypeChangeLoadsTheTypeDefaultsAndBalances) {
    struct Case {
        int32_t type;
        uint8_t balance, balance2;
    };
    // Single types: the second balance follows the first; composite types have their own.
    const Case cases[] = {{1, 40, 40},  {4, 60, 60},   {24, 50, 50},  {26, 30, 40},
                          {29, 30, 30}, {33, 30, 100}, {34, 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        listener.Clear();
        host.SetMasterFxParameter(kCommonFx1Type, 0, c.type);
        const EffectBlock& fx = CombiMaster();
        EXPECT_EQ(fx.Get(E::kFx1Type), c.type);
        EXPECT_EQ(fx.Get(E::kFx1Balance), c.balance);
        EXPECT_EQ(fx.Get(E::kFx1Balance2), c.balance2);
        // Defaults can be negative while the block holds bytes, so the expected value is wrapped
        // the same way: -5 is stored as 0xFB.
        for (size_t i = 0; i < E::kParamCount; ++i)
            EXPECT_EQ(fx.Get(E::Param(0, i)), static_cast<uint8_t>(EffectParameterTable[c.type][i].def)) << i;
        EXPECT_EQ(Bytes(LiveMaster()), Bytes(fx));
        EXPECT_EQ(Sent(0, kFxSectionUnit, kFxSectionFx1Type), c.type);
        EXPECT_EQ(Sent(0, 0, kFxUnitLevel), c.balance);
        EXPECT_EQ(Sent(0, 0, kFxUnitSecondLevel), c.balance2);
        // The type is the one notice; the balances loaded with it are not told for the master
        // section.
        EXPECT_EQ(listener.master, (std::vector<Notice>{{kCommonFx1Type, 0, c.type, 0}}));
    }
    // An out-of-range type is clamped rather than refused: 99 ends as 34.
    host.SetMasterFxParameter(kCommonFx2Type, 0, 99);
    EXPECT_EQ(CombiMaster().Get(E::kFx2Type), 34);
}

// After a type change the object plays what the record holds, parameter by parameter, in both
// kinds of section (the used rows; an unused row's byte means nothing to the object).
TEST_F(EffectParamTest, EveryTypeReachesTheObjectAsStored) {
    for (int32_t type = 1; type < kEffectTableTypeCount; ++type) {
        SCOPED_TRACE(type);
        host.SetMasterFxParameter(kCommonFx2Type, 0, type);
        host.SetInsertFxParameter(2, kCommonFx1Type, 0, type);
        // The blocks are held by reference, so they show what the two setters above stored.
        // Sections count from the master at 0, which puts timbre 2 in section 3.
        const struct {
            const EffectBlock& fx;
            int32_t section;
            int32_t unit;
        } targets[] = {{CombiMaster(), 0, 1}, {CombiInsert(2), 3, 0}};
        for (const auto& t : targets) {
            const auto u = static_cast<size_t>(t.unit);
            for (size_t i = 0; i < E::kParamCount; ++i) {
                const EffectParameterRow& row = EffectParameterTable[type][i];
                // Equal limits mark a row the type does not use.
                if (row.min == row.max)
                    continue;
                // The expected value is computed from the stored block instead of being read as a
                // raw byte, since a parameter may be a word, a signed byte or a switch.
                EXPECT_EQ(Sent(t.section, t.unit, kFxUnitOwnFirst + int32_t(i)),
                          y5::EffectParameterForObject(t.fx, u, i))
                    << "section " << t.section << " index " << i;
            }
            EXPECT_EQ(Sent(t.section, t.unit, kFxUnitLevel), t.fx.Get(E::kBalance.At(u)));
            EXPECT_EQ(Sent(t.section, t.unit, kFxUnitSecondLevel), t.fx.Get(E::kBalance2.At(u)));
        }
    }
}

// The first balance is set to 70 after the type is chosen. Type 10 has no second balance of its
// own and follows to 70, while type 30 keeps its loaded 40. Type 34 differs by section: the master
// keeps 100, the insert follows to 70.
TEST_F(EffectParamTest, SecondBalanceFollowsTheFirstForSingleTypes) {
    struct Case {
        bool insert;
        int32_t type;
        uint8_t balance2; // after the first balance is set to 70
    };
    const Case cases[] = {{false, 10, 70}, {false, 30, 40}, {false, 34, 100},
                          {true, 10, 70},  {true, 30, 40},  {true, 34, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.insert ? "insert " : "master ") << c.type);
        // Both arms are lvalues of the same type, so this binds to the edit buffer's block without
        // a copy and sees the writes below.
        const EffectBlock& fx = c.insert ? CombiInsert(0) : CombiMaster();
        const int32_t section = c.insert ? 1 : 0;
        if (c.insert) {
            // The type has to come first, because a type change loads its own balances and would
            // overwrite the 70.
            host.SetInsertFxParameter(0, kCommonFx1Type, 0, c.type);
            host.SetInsertFxParameter(0, kCommonFx1Balance, 0, 70);
        } else {
            host.SetMasterFxParameter(kCommonFx1Type, 0, c.type);
            host.SetMasterFxParameter(kCommonFx1Balance, 0, 70);
        }
        EXPECT_EQ(fx.Get(E::kFx1Balance), 70);
        EXPECT_EQ(fx.Get(E::kFx1Balance2), c.balance2);
        EXPECT_EQ(Sent(section, 0, kFxUnitLevel), 70);
        EXPECT_EQ(Sent(section, 0, kFxUnitSecondLevel), c.balance2);
    }
    // The second balance can also be set directly, and is limited to 100.
    host.SetMasterFxParameter(kCommonFx2Balance2, 0, 250);
    EXPECT_EQ(CombiMaster().Get(E::kFx2Balance2), 100);
}

// Selection governs the notice alone. With unit 1 selected, a balance edit of the first unit is
// still stored and sent to the object, but the listener hears nothing; the second unit's edit is
// told with its sub argument passed through.
TEST_F(EffectParamTest, MasterBalanceIsToldOnlyForTheSelectedUnit) {
    host.SetMasterFxSelect(1);
    host.SetMasterFxParameter(kCommonFx1Balance, 0, 55);
    EXPECT_EQ(CombiMaster().Get(E::kFx1Balance), 55);
    EXPECT_EQ(Sent(0, 0, kFxUnitLevel), 55);
    EXPECT_TRUE(listener.master.empty());
    host.SetMasterFxParameter(kCommonFx2Balance, 3, 66);
    EXPECT_EQ(listener.master, (std::vector<Notice>{{kCommonFx2Balance, 3, 66, 0}}));
}

// The pan byte holds the switch in its top bit and the position in the low seven. Sub 0 sets the
// position, limited to 1..101; the nonzero subs used here set the switch, where a value above zero
// means on. So 0x81 with position 60 becomes 0x80 | 60 = 0xBC, and 0x33 switched on becomes 0xB3.
TEST_F(EffectParamTest, PanSetsPositionOrSwitchAndKeepsTheOtherHalf) {
    struct Case {
        uint8_t start;
        int32_t sub;
        int64_t value;
        uint8_t stored;
        int32_t told;
    };
    const Case cases[] = {
        {0x81, 0, 0, 0x81, 1}, {0x81, 0, 60, 0xBC, 60}, {0x33, 0, 200, 0x65, 101},
        {0x33, 1, 5, 0xB3, 1}, {0xB3, 2, 0, 0x33, 0},   {0xB3, 1, -3, 0x33, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.start) << " sub " << c.sub << " value " << c.value);
        listener.Clear();
        // The start byte goes straight into the edit blocks, past the setters, so the engine's
        // copy can only match below if the setter carries the complete byte over, including the
        // half it did not change.
        CombiMaster().Set(E::kFx2Pan, c.start);
        CombiInsert(5).Set(E::kFx1Pan, c.start);
        host.SetMasterFxParameter(kCommonPan2, c.sub, c.value);
        host.SetInsertFxParameter(5, kCommonPan1, c.sub, c.value);
        EXPECT_EQ(CombiMaster().Get(E::kFx2Pan), c.stored);
        EXPECT_EQ(CombiInsert(5).Get(E::kFx1Pan), c.stored);
        EXPECT_EQ(LiveMaster().Get(E::kFx2Pan), c.stored);
        EXPECT_EQ(LiveInsert(5).Get(E::kFx1Pan), c.stored);
        // 0xBC plays position 60; 0x65 has the switch bit clear and plays 0, though its position
        // 101 stays stored.
        const int32_t played = c.stored & 0x80 ? c.stored & 0x7F : 0; // the object's 0 is "off"
        EXPECT_EQ(Sent(0, kFxSectionUnit, kFxSectionPan2), played);
        EXPECT_EQ(Sent(6, kFxSectionUnit, kFxSectionPan1), played);
        EXPECT_EQ(listener.master, (std::vector<Notice>{{kCommonPan2, c.sub, c.told, 0}}));
        EXPECT_EQ(listener.insert, (std::vector<Notice>{{5, kCommonPan1, c.sub, c.told, c.told, 0}}));
        // The getter's last argument picks the half: 0 reads the position, 1 the switch.
        EXPECT_EQ(host.GetMasterFxParameter(kCommonPan2, 0), c.stored & 0x7F);
        EXPECT_EQ(host.GetInsertFxParameter(5, kCommonPan1, 1), c.stored >> 7);
    }
}

// Each unit's on switch fills two bits of the flag byte: 0x03 for the first unit, 0x0C for the
// second. Any value above zero used here counts as on and -1 as off, so 1 and 7 give 0x0F, and
// switching the first unit off leaves 0x0C.
TEST_F(EffectParamTest, OnSwitchesWriteBothBitsAndRoutingIsPushedWithTheBlock) {
    CombiMaster().Set(E::kFlags, 0);
    host.SetMasterFxParameter(kCommonFx1On, 0, 1);
    host.SetMasterFxParameter(kCommonFx2On, 0, 7);
    EXPECT_EQ(CombiMaster().Get(E::kFlags), 0x0F);
    host.SetMasterFxParameter(kCommonFx1On, 0, -1);
    EXPECT_EQ(CombiMaster().Get(E::kFlags), 0x0C);
    EXPECT_EQ(Sent(0, 0, kFxUnitOn), 0);
    EXPECT_EQ(Sent(0, 1, kFxUnitOn), 1);
    EXPECT_EQ(host.GetMasterFxParameter(kCommonFx2On), 1);

    host.SetMasterFxParameter(kCommonFxSerial, 0, 4);
    // The serial switch is bit 4 and its value is limited to 1: 0x0C | 0x10 = 0x1C, with the on
    // bits untouched.
    EXPECT_EQ(CombiMaster().Get(E::kFlags), 0x1C);
    EXPECT_EQ(Bytes(LiveMaster()), Bytes(CombiMaster()));
    EXPECT_EQ(Sent(0, kFxSectionUnit, kFxSectionRouting), 1);

    // An insert section of a program that is no drum kit always runs the second serial routing.
    host.SetInsertFxParameter(1, kCommonFxSerial, 0, 1);
    EXPECT_EQ(CombiInsert(1).Get(E::kSerial), 1);
    EXPECT_EQ(LiveInsert(1).Get(E::kSerial), 1);
    EXPECT_EQ(Sent(2, kFxSectionUnit, kFxSectionRouting), kFxRoutingSerial2);
    EXPECT_EQ(listener.master.back(), (Notice{kCommonFxSerial, 0, 1, 0}));
    // The insert notice gives the value and then the stored form, here the bit in its place in the
    // byte: 1 << 4 = 16.
    EXPECT_EQ(listener.insert.back(), (Notice{1, kCommonFxSerial, 0, 1, 16, 0}));
}

// Outputs stop at 7 and levels stay within 0..99. The getter and the notice report the limited
// value, not the one asked for.
TEST_F(EffectParamTest, ReturnsAreClampedIntoTheCommonRecord) {
    const struct {
        int32_t id;
        int64_t value;
        uint8_t stored;
    } cases[] = {{kCommonReturn1Output, 9, 7},
                 {kCommonReturn2Output, 3, 3},
                 {kCommonReturn1Level, 150, 99},
                 {kCommonReturn2Level, -4, 0}};
    for (const auto& c : cases) {
        host.SetMasterFxParameter(c.id, 0, c.value);
        // The returns are looked up by their offset in the common record, which the descriptor
        // table gives for the parameter id.
        const size_t byte = static_cast<size_t>(CommonParameterDescriptorTable[c.id].byteOffset);
        EXPECT_EQ(host.GetCombiEditBuffer().Common().bytes[byte], c.stored) << c.id;
        EXPECT_EQ(host.GetPerformanceCopy().Common().bytes[byte], c.stored) << c.id;
        EXPECT_EQ(host.GetMasterFxParameter(c.id), c.stored) << c.id;
        EXPECT_EQ(listener.master.back(), (Notice{c.id, 0, c.stored, 0}));
    }
}

// The edit target follows the mode. Multi edits must leave the Combi block alone, and Program mode
// has no master section, so edits there change neither block.
TEST_F(EffectParamTest, MasterSectionIsTheCurrentCombisOrMultis) {
    const std::vector<uint8_t> combi = Bytes(CombiMaster());
    host.SetMode(kModeMulti, false);
    host.SetMode(kModeGlobal, false); // the Global page keeps working on Multi
    host.SetMasterFxParameter(kCommonFx1Type, 0, 12);
    EXPECT_EQ(MultiMaster().Get(E::kFx1Type), 12);
    EXPECT_EQ(LiveMaster().Get(E::kFx1Type), 12);
    EXPECT_EQ(Bytes(CombiMaster()), combi);
    EXPECT_EQ(host.GetMasterFxParameter(kCommonFx1Type), 12);

    host.SetMode(kModeProgram, false);
    // Taken after the Multi edit above, so that the comparison below covers just the Program mode
    // calls.
    const std::vector<uint8_t> multi = Bytes(MultiMaster());
    listener.Clear();
    host.SetMasterFxParameter(kCommonReturn1Level, 0, 20);
    host.SetMasterFxParameter(kCommonFx1Type, 0, 3);
    EXPECT_EQ(Bytes(MultiMaster()), multi);
    EXPECT_EQ(Bytes(CombiMaster()), combi);
    // An edit without a target is still told, with the value 0 in place of the 20 and 3 that were
    // passed.
    EXPECT_EQ(listener.master, (std::vector<Notice>{{kCommonReturn1Level, 0, 0, 0}, {kCommonFx1Type, 0, 0, 0}}));
    for (int32_t id = 0; id < kCommonParamCount; ++id)
        EXPECT_EQ(host.GetMasterFxParameter(id, 0), 0) << id;
}

// An insert balance exists twice: the base the user set, and the block's value, which is the base
// plus the timbre's dry/wet offset, limited to 0..100. Here 70 + 40 = 110 is stored as 100, while
// the base record keeps 70 so that the excess is not lost.
TEST_F(EffectParamTest, InsertBalanceIsTheBaseMovedByTheDryWetOffset) {
    SetDryWetOffset(3, 40);
    host.SetInsertFxParameter(3, kCommonFx1Balance, 0, 70);
    const EffectBlock& fx = CombiInsert(3);
    EXPECT_EQ(fx.Get(E::kFx1Balance), 100);
    EXPECT_EQ(fx.Get(E::kFx1Balance2), 100); // no type: the second follows
    EXPECT_EQ(host.GetCombiEditBuffer().Program(3).InsertEffects().Get(E::kFx1Balance), 100);
    EXPECT_EQ(Bytes(LiveInsert(3)), Bytes(fx));
    EXPECT_EQ(host.GetTimbreBaseValues(3)->Get(TimbreBaseValueRecord::kFx1Balance), 70);
    EXPECT_EQ(host.GetTimbreBaseValues(3)->Get(TimbreBaseValueRecord::kFx1Balance2), 70);
    // Last argument 0 reads the base, 1 the moved value.
    EXPECT_EQ(host.GetInsertFxParameter(3, kCommonFx1Balance, 0), 70);
    EXPECT_EQ(host.GetInsertFxParameter(3, kCommonFx1Balance, 1), 100);
    EXPECT_EQ(Sent(4, 0, kFxUnitLevel), 100);
    // Both numbers are told: the base 70, then the stored 100.
    EXPECT_EQ(listener.insert, (std::vector<Notice>{{3, kCommonFx1Balance, 0, 70, 100, 0}}));

    SetDryWetOffset(3, -50);
    host.SetInsertFxParameter(3, kCommonFx2Balance2, 2, 30);
    // The lower limit: 30 - 50 = -20 is stored as 0, and the base still reads 30.
    EXPECT_EQ(fx.Get(E::kFx2Balance2), 0);
    EXPECT_EQ(host.GetInsertFxParameter(3, kCommonFx2Balance2, 0), 30);
}

// The balances a type loads become the new bases and are moved by the offset like edited ones.
// With -10, Hall's 40 is stored as 30; with +20, type 26's 30 and 40 are stored as 50 and 60.
TEST_F(EffectParamTest, InsertTypeChangeLoadsBalancesThroughTheOffset) {
    SetDryWetOffset(1, -10);
    host.SetInsertFxParameter(1, kCommonFx1Type, 0, 1); // Hall: 40, 40
    EXPECT_EQ(CombiInsert(1).Get(E::kFx1Balance), 30);
    EXPECT_EQ(CombiInsert(1).Get(E::kFx1Balance2), 30);
    EXPECT_EQ(Sent(2, 0, kFxUnitLevel), 30);
    EXPECT_EQ(Sent(2, 0, kFxUnitSecondLevel), 30);

    // A new offset for the second unit; clearing the listener drops the notices of the first type
    // change.
    SetDryWetOffset(1, 20);
    listener.Clear();
    host.SetInsertFxParameter(1, kCommonFx2Type, 0, 26); // Delay/Hall: 30, 40
    const EffectBlock& fx = CombiInsert(1);
    EXPECT_EQ(fx.Get(E::kFx2Balance), 50);
    EXPECT_EQ(fx.Get(E::kFx2Balance2), 60);
    EXPECT_EQ(host.GetInsertFxParameter(1, kCommonFx2Balance, 0), 30);
    EXPECT_EQ(host.GetInsertFxParameter(1, kCommonFx2Balance2, 0), 40);
    EXPECT_EQ(Sent(2, 1, kFxUnitLevel), 50);
    EXPECT_EQ(Sent(2, 1, kFxUnitSecondLevel), 60);
    EXPECT_EQ(Bytes(LiveInsert(1)), Bytes(fx));
    // On the Easy page the loaded balance is told too; the type last, when the unit holds the new
    // type's parameters.
    EXPECT_EQ(listener.insert,
              (std::vector<Notice>{{1, kCommonFx2Balance, 0, 30, 50, 0}, {1, kCommonFx2Type, 0, 26, 26, 0}}));
    // The listener reads the unit's parameter 0 from inside the type notice. Were the type told
    // before its parameters were loaded, the old unit's value would be recorded here.
    EXPECT_EQ(listener.parameterOnTypeNotice, (std::vector<int32_t>{250}));
}

// On the insert effect page a balance is told just for the selected unit, on the Easy page
// whichever unit it belongs to. Storing and sending do not depend on either.
TEST_F(EffectParamTest, InsertBalanceIsToldOnTheEasyPageOrForTheSelectedUnit) {
    host.SetPage(kPageInsertFx, true);
    // Timbre 2, unit 1: the second unit is selected, so the first unit's balance edit is silent.
    host.SetInsertFxSelect(2, 1);
    host.SetInsertFxParameter(2, kCommonFx1Balance, 0, 45);
    EXPECT_EQ(CombiInsert(2).Get(E::kFx1Balance), 45);
    EXPECT_EQ(Sent(3, 0, kFxUnitLevel), 45);
    EXPECT_TRUE(listener.insert.empty());
    host.SetInsertFxParameter(2, kCommonFx2Balance, 0, 46);
    host.SetInsertFxParameter(2, kCommonFx1Type, 0, 14); // a quiet balance load: told on the Easy page only
    // The type notice arrives although its unit is not selected. Its id is written as a plain 0,
    // the first unit's type.
    EXPECT_EQ(listener.insert, (std::vector<Notice>{{2, kCommonFx2Balance, 0, 46, 46, 0}, {2, 0, 0, 14, 14, 0}}));

    host.SetPage(kPageEasy, true);
    listener.Clear();
    host.SetInsertFxParameter(2, kCommonFx1Balance, 0, 47);
    // The same first-unit edit that was silent above is told here.
    EXPECT_EQ(listener.insert, (std::vector<Notice>{{2, kCommonFx1Balance, 0, 47, 47, 0}}));
}

// In Program mode the timbre argument does not choose the target: an edit for timbre 5 lands in
// the program's block, the engine's slot 0 and section 1. The notice still carries the 5 it was
// called with.
TEST_F(EffectParamTest, ProgramModeInsertIsTheProgramsWhateverTheTimbre) {
    host.SetMode(kModeProgram, false);
    // Section 6 is timbre 5's own. Its present type is read first so that the edit can use a
    // different one, 12 or 13; a stray write to that section would then be visible.
    const int32_t timbre5Type = Sent(6, kFxSectionUnit, kFxSectionFx1Type);
    host.SetInsertFxParameter(5, kCommonFx1Type, 0, timbre5Type == 12 ? 13 : 12);
    const int32_t type = timbre5Type == 12 ? 13 : 12;
    const EffectBlock& fx = host.GetProgramModeBuffer().Program().InsertEffects();
    EXPECT_EQ(fx.Get(E::kFx1Type), type);
    EXPECT_EQ(Bytes(LiveInsert(0)), Bytes(fx));
    EXPECT_EQ(Sent(1, kFxSectionUnit, kFxSectionFx1Type), type);
    EXPECT_EQ(Sent(6, kFxSectionUnit, kFxSectionFx1Type), timbre5Type);
    EXPECT_EQ(host.GetInsertFxParameter(0, kCommonFx1Type), type);
    EXPECT_EQ(listener.insert.back(), (Notice{5, kCommonFx1Type, 0, type, type, 0}));
}

} // namespace
