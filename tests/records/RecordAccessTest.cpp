/*
 * Checks where each field of the record classes lies in the raw bytes, and what their setters do
 * to neighbouring bits. The layout tests measure addresses inside one record and copy patterned
 * combis and multis into a PerformanceCopy, with a snapshot to show what must stay. The field
 * tests write through one view of a byte and read through another, so an error on one side shows
 * as a mismatch. Tests build their own records and share no state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "records/CombiRecord.h"
#include "records/GlobalRecord.h"
#include "records/TimbreStateRecord.h"

namespace {

// 251 is prime, so the pattern repeats only every 251 bytes. Programs are 1869 = 7 * 251 + 112
// bytes apart, so neighbours hold different bytes and a copy into the wrong slot is caught. Two
// different seeds below 251 differ at every index.
template <class Record> void FillPattern(Record& r, unsigned seed) {
    for (size_t i = 0; i < Record::kSize; ++i)
        r.bytes[i] = static_cast<uint8_t>((i * 7 + seed) % 251);
}

size_t OffsetIn(const void* outer, const void* inner) {
    return static_cast<size_t>(static_cast<const uint8_t*>(inner) - static_cast<const uint8_t*>(outer));
}

TEST(RecordLayout, EmbeddedRecordsSitAtTheirByteOffsets) {
    auto combi = std::make_unique<CombiRecord>();
    auto multi = std::make_unique<MultiRecord>();
    auto perf = std::make_unique<PerformanceCopy>();
    ProgramRecord& program = combi->Program(7);
    // The offsets follow from the part sizes: 13 name bytes, 29 common bytes and 19 per timbre put
    // combi timbre 7 at 13 + 29 + 7 * 19 = 175. A multi has no name, so its timbres start at 29.
    // Drum key 127 sits at 191 + 1651 = 1842 of the program's 1869 bytes.
    struct Case {
        const void* outer;
        const void* inner;
        size_t offset;
    } cases[] = {
        {combi.get(), &combi->Common(), 13},
        {combi.get(), &combi->Common().Effects(), 13},
        {combi.get(), &combi->Timbre(7), 175},
        {combi.get(), &program, 206 + 7 * 1869},
        {multi.get(), &multi->Timbre(0), 29},
        {multi.get(), &multi->Program(7), 181 + 7 * 1869},
        {&program, &program.PitchMg(), 24},
        {&program, &program.VdfMg(), 31},
        {&program, &program.VdaMg(), 38},
        {&program, &program.InsertEffects(), 59},
        {&program, &program.Osc(1), 125},
        {&program, &program.DrumKit().Key(127), 178 + 13 + 127 * 13},
        // The live copy: nine timbres and nine programs; timbre 8 is the audition slot.
        {perf.get(), &perf->Timbre(PerformanceCopy::kAuditionTimbre), 194},
        {perf.get(), &perf->Program(0), 225},
        {perf.get(), &perf->Program(PerformanceCopy::kAuditionTimbre), 225 + 8 * 1869},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OffsetIn(c.outer, c.inner), c.offset);
    EXPECT_EQ(PerformanceCopy::kSize, 225u + 9 * 1869);
}

TEST(RecordLayout, CombiEntersTheLiveCopyWholeAndLeavesTheAuditionSlot) {
    auto combi = std::make_unique<CombiRecord>();
    auto perf = std::make_unique<PerformanceCopy>();
    FillPattern(*combi, 1);
    FillPattern(*perf, 100);
    const auto before = std::make_unique<PerformanceCopy>(*perf);

    perf->CopyFromCombi(*combi);

    EXPECT_EQ(0, std::memcmp(perf->bytes, combi->bytes, 194));            // name, common, timbres 0..7
    // The ninth timbre of the live copy pushes everything behind it back by 19 bytes: combi byte
    // 194 lands at 213, and the programs move from 206 to 225.
    EXPECT_EQ(0, std::memcmp(perf->bytes + 213, combi->bytes + 194, 12)); // masks and reserved bytes
    for (size_t t = 0; t < 8; ++t)
        EXPECT_EQ(perf->Program(t), combi->Program(t)) << t;
    EXPECT_EQ(perf->Timbre(8), before->Timbre(8));
    EXPECT_EQ(perf->Program(8), before->Program(8));
    // Reads through each record's own field constant, so a constant that missed the 19-byte shift
    // would fail even when the raw bytes match.
    EXPECT_EQ(perf->Get(PerformanceCopy::kCharacterCategoryMask), combi->Get(CombiRecord::kCharacterCategoryMask));
}

TEST(RecordLayout, MultiEntersTheLiveCopyWithoutNameOrMasks) {
    auto multi = std::make_unique<MultiRecord>();
    auto perf = std::make_unique<PerformanceCopy>();
    FillPattern(*multi, 3);
    // With seed 200 none of the bytes checked for zero below starts as zero (byte 213 holds 1691 %
    // 251 = 185), so a zero proves that the copy cleared it.
    FillPattern(*perf, 200);
    const auto before = std::make_unique<PerformanceCopy>(*perf);

    perf->CopyFromMulti(*multi);

    for (size_t i = 0; i < 13; ++i)
        EXPECT_EQ(perf->bytes[i], 0) << i;
    for (size_t i = 213; i < 225; ++i)
        EXPECT_EQ(perf->bytes[i], 0) << i;
    EXPECT_EQ(perf->Common(), multi->Common());
    for (size_t t = 0; t < 8; ++t) {
        EXPECT_EQ(perf->Timbre(t), multi->Timbre(t)) << t;
        EXPECT_EQ(perf->Program(t), multi->Program(t)) << t;
    }
    EXPECT_EQ(perf->Timbre(8), before->Timbre(8));
    EXPECT_EQ(perf->Program(8), before->Program(8));
}

TEST(RecordFields, MultiByteValuesKeepTheirByteOrder) {
    DrumKeyRecord key{};
    key.Set(DrumKeyRecord::kSoundNumber, 258); // high byte first
    EXPECT_EQ(key.bytes[1], 1);
    EXPECT_EQ(key.bytes[2], 2);

    ProgramRecord program{};
    program.Set(ProgramRecord::kInstrumentCategoryMask, 0x1234); // low byte first
    EXPECT_EQ(program.bytes[166], 0x34);
    EXPECT_EQ(program.bytes[167], 0x12);

    // 44000 lies above 32767, so a signed 16-bit read would give -21536, while -30 needs its sign
    // kept.
    GlobalRecord global = InitGlobalRecordTemplate;
    EXPECT_EQ(global.Get(GlobalRecord::kMasterTune), 44000);
    EXPECT_EQ(global.Get(GlobalRecord::ScaleCents(2, 1)), -30);
}

TEST(RecordFields, BitFieldsKeepTheBitsAroundThem) {
    y5::OscParamBlock osc{};
    // 128 sets only bit 7, the resonance-off switch, and leaves the value bits at 0. Writing 50 to
    // the value must then give 128 + 50 = 178.
    osc.Set(y5::OscParamBlock::kVdfResonanceByte, 128);
    EXPECT_EQ(osc.Get(y5::OscParamBlock::kVdfResonance), 0);
    EXPECT_EQ(osc.Get(y5::OscParamBlock::kVdfResonanceOff), 1);
    osc.Set(y5::OscParamBlock::kVdfResonance, 50);
    EXPECT_EQ(osc.Get(y5::OscParamBlock::kVdfResonanceByte), 178);

    DrumKeyRecord key{};
    key.Set(DrumKeyRecord::kFlags, 0xFD);
    key.Set(DrumKeyRecord::kNoteOnEnabled, 1);
    EXPECT_EQ(key.Get(DrumKeyRecord::kFlags), 0xFF);

    TimbreRecord timbre{};
    // Bit 4 survives SetMidiChannel but bits 5 to 7 do not: 0xF0 becomes 0x10 + 5. The plain field
    // write keeps them, so the two ways are not interchangeable.
    timbre.Set(TimbreRecord::kChannelByte, 0x10);
    timbre.SetMidiChannel(5);
    EXPECT_EQ(timbre.Get(TimbreRecord::kChannelByte), 0x15);
    timbre.Set(TimbreRecord::kChannelByte, 0xF0);
    timbre.SetMidiChannel(5); // the setter's rule clears bits 5..7
    EXPECT_EQ(timbre.Get(TimbreRecord::kChannelByte), 0x15);
    timbre.Set(TimbreRecord::kChannelByte, 0xF0);
    timbre.Set(TimbreRecord::kMidiChannel, 5); // keeps the whole high nibble
    EXPECT_EQ(timbre.Get(TimbreRecord::kChannelByte), 0xF5);

    // The toggle flips bit 0, clears bits 4 to 7 and returns the bit's new state: 0xFF gives 0x0E
    // and 0, then 0x0E gives 0x0F and 1.
    timbre.Set(TimbreRecord::kReceiveFilters, 0xFF);
    EXPECT_EQ(timbre.ToggleReceiveFilter(TimbreRecord::kReceiveProgramChange), 0);
    EXPECT_EQ(timbre.Get(TimbreRecord::kReceiveFilters), 0x0E);
    EXPECT_EQ(timbre.ToggleReceiveFilter(TimbreRecord::kReceiveProgramChange), 1);
    EXPECT_EQ(timbre.Get(TimbreRecord::kReceiveFilters), 0x0F);
}

TEST(RecordFields, FlagSettersWriteTheirRulesForTheOtherBits) {
    struct Case {
        const char* what;
        uint8_t before;
        void (*apply)(ProgramRecord&);
        size_t byte;
        uint8_t after;
    } cases[] = {
        // Assign: bits 4 and 6 and the other assign bit stay, bits 2, 3, 5, 7 become 0.
        {"mono on", 0xFE, [](ProgramRecord& p) { p.SetMono(true); }, 14, 0x53},
        {"hold off", 0xFF, [](ProgramRecord& p) { p.SetHold(false); }, 14, 0x51},
        // MG flags: bits 3-4 become 0, the other fields stay.
        {"waveform", 0xFF, [](ProgramRecord& p) { p.PitchMg().SetWaveform(y5::MgBlock::kSine); }, 24, 0xE4},
        {"targets", 0xFF, [](ProgramRecord& p) { p.VdfMg().SetTargets(1); }, 31, 0xA7},
        {"restart", 0x18, [](ProgramRecord& p) { p.VdaMg().SetRestart(true); }, 38, 0x80},
        // Effect units: both on bits of a unit move together.
        {"fx2 on", 0x00, [](ProgramRecord& p) { p.InsertEffects().SetFxOn(1, true); }, 67, 0x0C},
        {"fx1 off", 0x1F, [](ProgramRecord& p) { p.InsertEffects().SetFxOn(0, false); }, 67, 0x1C},
    };
    for (const Case& c : cases) {
        ProgramRecord p{};
        // The raw byte is seeded directly, so only the setter under test can change it. Mono on
        // with 0xFE keeps bits 1, 4 and 6 and sets bit 0: 0x02 + 0x10 + 0x40 + 0x01 = 0x53.
        p.bytes[c.byte] = c.before;
        c.apply(p);
        EXPECT_EQ(p.bytes[c.byte], c.after) << c.what;
    }
}

// Bit k switches segment k on and bit k + 4 is its sign, so 0x11 reads as plus for switch 0 and
// 0x01 as minus.
TEST(RecordFields, TimeSwitchesReadAndWriteThreePositions) {
    using O = y5::OscParamBlock;
    O osc{};
    osc.Set(O::kVdfKeyboardTimeSwitches, 0x11);
    EXPECT_EQ(osc.TimeSwitch(O::kVdfKeyboardTimeSwitches, 0), y5::kTimeSwitchPlus);
    for (size_t k = 1; k < 4; ++k)
        EXPECT_EQ(osc.TimeSwitch(O::kVdfKeyboardTimeSwitches, k), y5::kTimeSwitchCentre) << k;
    osc.Set(O::kVdfKeyboardTimeSwitches, 0x01);
    EXPECT_EQ(osc.TimeSwitch(O::kVdfKeyboardTimeSwitches, 0), y5::kTimeSwitchMinus);
    osc.Set(O::kVdfKeyboardTimeSwitches, 0x40); // a sign without its segment bit is centre
    EXPECT_EQ(osc.TimeSwitch(O::kVdfKeyboardTimeSwitches, 2), y5::kTimeSwitchCentre);

    // Minus on switch 2 clears only sign bit 6 (0xFF to 0xBF); centre on switch 1 clears both of
    // its bits, 1 and 5 (0xFF to 0xDD).
    struct Case {
        uint8_t before;
        size_t k;
        uint8_t value;
        uint8_t after;
    } cases[] = {{0x00, 0, y5::kTimeSwitchPlus, 0x11},
                 {0x00, 3, y5::kTimeSwitchMinus, 0x08},
                 {0xFF, 2, y5::kTimeSwitchMinus, 0xBF},
                 {0xFF, 1, y5::kTimeSwitchCentre, 0xDD},
                 {0x08, 3, y5::kTimeSwitchPlus, 0x88}};
    for (const Case& c : cases) {
        osc.Set(O::kVdaVelocityTimeSwitches, c.before);
        osc.SetTimeSwitch(O::kVdaVelocityTimeSwitches, c.k, c.value);
        EXPECT_EQ(osc.Get(O::kVdaVelocityTimeSwitches), c.after) << int(c.before) << " switch " << c.k;
        EXPECT_EQ(osc.TimeSwitch(O::kVdaVelocityTimeSwitches, c.k), c.value);
    }
}

TEST(RecordFields, BaseValuesStoreLowBitsAndKeepTheResonanceSwitch) {
    TimbreBaseValueRecord base{};
    base.Set(TimbreBaseValueRecord::kVdf1Resonance, 0x80);
    base.Set(TimbreBaseValueRecord::kVdf2Resonance, 0x80);
    // StoreBaseValue takes a raw byte offset, not a field. 50 is 0x32 and joins the kept switch
    // bit 0x80 to give 0xB2.
    base.StoreBaseValue(TimbreBaseValueRecord::kVdf1Resonance.offset, 50);
    EXPECT_EQ(base.Get(TimbreBaseValueRecord::kVdf1Resonance), 0xB2);
    base.StoreBaseValue(TimbreBaseValueRecord::kVdf2Resonance.offset, 0xFF);
    EXPECT_EQ(base.Get(TimbreBaseValueRecord::kVdf2Resonance), 0xFF);
    // 300 is 0x12C; the high bits are dropped, not clamped, which leaves 0x2C = 44.
    base.StoreBaseValue(TimbreBaseValueRecord::kOsc1Level.offset, 300);
    EXPECT_EQ(base.Get(TimbreBaseValueRecord::kOsc1Level), 44);
    base.StoreBaseValue(TimbreBaseValueRecord::kFx2Balance2.offset, 100);
    EXPECT_EQ(base.bytes[23], 100);
}

TEST(RecordFields, SignedFieldsReadTwosComplement) {
    TimbreRecord timbre{};
    timbre.Set(TimbreRecord::kTranspose, -24);
    EXPECT_EQ(timbre.bytes[3], 0xE8);
    EXPECT_EQ(timbre.Get(TimbreRecord::kTranspose), -24);

    TimbreStateRecord state{};
    // Written by index and read by name: both must reach the same signed value.
    state.Set(TimbreStateRecord::kOffsets.At(7), -50);
    EXPECT_EQ(state.Get(TimbreStateRecord::kDryWetBalance), -50);
}

TEST(RecordFields, ControllerMapEntryCountsOnlyEnabledTimbreTargets) {
    struct Case {
        // Targets 0 to 27 count, and enabled must be exactly 1, since 2 is refused as well.
        uint8_t target, enabled;
        bool assigned;
    } cases[] = {{0, 1, true}, {27, 1, true}, {28, 1, false}, {255, 1, false}, {5, 0, false}, {5, 2, false}};
    GlobalRecord global = InitGlobalRecordTemplate;
    for (const Case& c : cases) {
        ControllerMapEntry& entry = global.ControllerMap(95);
        entry.Set(ControllerMapEntry::kTarget, c.target);
        entry.Set(ControllerMapEntry::kEnabled, c.enabled);
        EXPECT_EQ(entry.IsAssigned(), c.assigned) << int(c.target) << "/" << int(c.enabled);
        EXPECT_EQ(global.bytes[207 + 2 * 95], c.target);
    }
    // Entry 95 takes bytes 397 and 398, so 399 is the first byte behind it and would show an
    // overrun.
    EXPECT_EQ(global.bytes[399], 255); // the spare entries are untouched
}

} // namespace
