// The global settings by id: clamping, what each tells, the Program-mode channel rule, the output
// rules by host kind, and the round trip through the preferences store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plugin/Y5Host.h"
#include "plugin/Y5Preferences.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHostOwner.h"

namespace {

using G = GlobalRecord;

// Drives a CY5Host through SetGlobalSetting and compares three results: the notices a recording
// listener collected, what the getter answers, and what the global record holds. The listener
// turns a callback into an id, value and second triple, so an expected sequence is written as a
// plain vector. Take empties that list, and tests call it after their preparing calls so that the
// next comparison starts clean. The second fixture adds a preferences file in a temporary folder:
// text is written first, then a store reference is taken, then the host is built, and host and
// reference are given up in the reverse order.
struct Told {
    int32_t id;
    int32_t value;
    int32_t second;
    bool operator==(const Told&) const = default;
};

// gtest finds this operator through Told's namespace and prints readable triples when a comparison
// fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Told& t) {
    return out << "id " << t.id << " (" << t.value << ", " << t.second << ")";
}

// Records every operation of the global family, generated from the id table.
class GlobalListener : public CY5HostListener {
public:
    // Notices in order of arrival. Callbacks with a single value leave second at 0, so expected
    // triples for them end in 0.
    std::vector<Told> told;
// Pastes the table's name into both the callback and its id constant. With override, a table name
// that has no matching virtual callback does not compile.
#define Y5_RECORD_Value(name)                                                                                          \
    void On##name##Changed(int32_t value) override {                                                                   \
        told.push_back({k##name, value, 0});                                                                           \
    }
// The note goes into value and the cents into second, which is how the scale tests read their
// triples.
#define Y5_RECORD_NoteCents(name)                                                                                      \
    void On##name##Changed(int32_t note, int32_t cents) override {                                                     \
        told.push_back({k##name, note, cents});                                                                        \
    }
// Ids without a callback expand to nothing, but the macro has to exist because Y5_RECORD pastes
// the notice word into a macro name.
#define Y5_RECORD_None(name)
// The notice column picks one of the three macros above; the variadic tail swallows the table's
// remaining columns.
#define Y5_RECORD(name, notice, ...) Y5_RECORD_##notice(name)
    // A new kind of notice in the table needs its own Y5_RECORD_ macro here, or this expansion
    // fails to compile.
    Y5_GLOBAL_PARAMS(Y5_RECORD)
#undef Y5_RECORD
#undef Y5_RECORD_Value
#undef Y5_RECORD_NoteCents
#undef Y5_RECORD_None
};

class GlobalSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { host->AddListener(&listener); }
    // The exchange hands out the collected list and leaves an empty one, so a second Take in a row
    // answers nothing.
    std::vector<Told> Take() { return std::exchange(listener.told, {}); }

    TestHostOwner owner;
    // Declared after owner and therefore destroyed before it, since the host was given the owner's
    // address.
    std::unique_ptr<CY5Host> host = std::make_unique<CY5Host>(&owner);
    GlobalListener listener;
};

// Each id clamps the argument it reads, stores, tells once with the stored value, and its getter
// answers what was set.
TEST_F(GlobalSettingsTest, EachIdClampsStoresAndTellsOnce) {
    // a and b are the two numeric arguments of the setter. An id reads one of them, and some rows
    // put a misleading number in the other: pitch bend reads b, so 99 in a with -20 in b must give
    // -12.
    struct Case {
        int32_t id;
        // 64 bits wide like the values passed in, so a row can hand the master tune INT64_MIN and
        // expect the lower limit, 42000.
        int64_t a;
        int64_t b;
        int32_t stored;
    };
    // Row order matters at the end: the last voice row and the last gain row both leave index 0,
    // which the checks after the loop rely on.
    const Case cases[] = {
        {kGlobalPitchBendRange, 0, 20, 12},   {kGlobalPitchBendRange, 99, -20, -12},
        {kGlobalPitchBendRange, 0, -5, -5},   {kGlobalMidiChannel, 20, 0, 15},
        {kGlobalMidiChannel, -3, 9, 0},       {kGlobalMaxVoices, 3, 0, 3},
        {kGlobalMaxVoices, 9, 0, 5},          {kGlobalMaxVoices, -1, 0, 0},
        {kGlobalMasterTune, 0, 50000, 46000}, {kGlobalMasterTune, 0, 41000, 42000},
        {kGlobalMasterTune, 0, 43210, 43210}, {kGlobalMasterTune, 0, INT64_MIN, 42000},
        {kGlobalKeyTranspose, 0, 30, 24},     {kGlobalKeyTranspose, 0, -30, -24},
        {kGlobalRootKey, 12, 0, 11},          {kGlobalOutputGain, 9, 0, 4},
        {kGlobalOutputGain, -1, 0, 0},        {kGlobalOutputNum, 9, 0, 7},
        {kGlobalOutputNum, 3, 0, 3},          {kGlobalAutomation, 1, 0, 0},
        {kGlobalKeyFocus, 0, 5, 1},           {kGlobalToolTip, 0, -1, 0},
        {kGlobalInsertFxDisable, 0, 1, 1},    {kGlobalMasterFxDisable, 0, 7, 1},
    };
    for (const Case& c : cases) {
        host->SetGlobalSetting(c.id, c.a, c.b);
        EXPECT_EQ(Take(), (std::vector<Told>{{c.id, c.stored, 0}})) << c.id << " " << c.a << " " << c.b;
        EXPECT_EQ(host->GetGlobalSetting(c.id), c.stored) << c.id;
    }
    // A reference, not a copy: the check for 64 voices below reads the record through it after
    // another setter call.
    const G& g = host->GetGlobalRecord();
    EXPECT_EQ(g.Get(G::kMaxVoices), 8); // index 0
    // The setting is an index while the record holds the voice count itself: index 0 stands for 8
    // voices and index 3 for 64.
    host->SetGlobalSetting(kGlobalMaxVoices, 3);
    EXPECT_EQ(g.Get(G::kMaxVoices), 64);
    // The factor doubles with the index: 0.25 at index 0, and three steps up 0.25 * 8 = 2.0 at
    // index 3.
    EXPECT_EQ(host->GetOutputGainFactor(), 0.25f);
    host->SetGlobalSetting(kGlobalOutputGain, 3);
    EXPECT_EQ(host->GetOutputGainFactor(), 2.0f);
}

// These setters flip their bit, so calling one twice must bring the flag back. The notice carries
// the bit after the flip, not an argument.
TEST_F(GlobalSettingsTest, FilterFlagsToggleAndTellTheNewBit) {
    const std::pair<int32_t, y5::BitField> flags[] = {{kGlobalPitchBendValid, G::kPitchBendValid},
                                                      {kGlobalFilterControl, G::kFilterControl},
                                                      {kGlobalFilterProgram, G::kFilterProgram},
                                                      {kGlobalFilterAfterTouch, G::kFilterAfterTouch}};
    for (const auto& [id, bit] : flags) {
        // Read before the calls because the expectation depends on it: a flag starting at 1 has to
        // tell 0 and then 1.
        const int32_t start = host->GetGlobalRecord().Get(bit);
        host->SetGlobalSetting(id, 7, 7); // the values are not read
        host->SetGlobalSetting(id);
        EXPECT_EQ(Take(), (std::vector<Told>{{id, 1 - start, 0}, {id, start, 0}})) << id;
        EXPECT_EQ(host->GetGlobalSetting(id), start);
    }
    // Two flips per flag cancel out, so the filter byte must again read 7, with bits 0-2 set.
    EXPECT_EQ(host->GetGlobalRecord().Get(G::kFilterFlags), 7); // the start value, bits 4-7 still 0
}

TEST_F(GlobalSettingsTest, IdsWithoutASettingDoNothing) {
    // A copy this time, since a reference would change along with the record and the comparison
    // would prove nothing.
    const G before = host->GetGlobalRecord();
    // The ids lie in a gap, below zero and at the far end of the range. Both numbers and the text
    // are supplied, so an id acted on by mistake would have something to store.
    for (int32_t id : {int32_t(kGlobalReserved5), 23, 25, -1, INT32_MAX})
        host->SetGlobalSetting(id, 1, 1, "1");
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(host->GetGlobalRecord(), before);
    // Saving and text entry are actions with no value to report, so the getter answers 0 for them
    // just as for unknown ids.
    for (int32_t id : {int32_t(kGlobalReserved5), int32_t(kGlobalSaveSettings), int32_t(kGlobalMasterTuneText),
                       int32_t(kGlobalUserScaleText), 23, -1})
        EXPECT_EQ(host->GetGlobalSetting(id), 0) << id;
}

TEST_F(GlobalSettingsTest, UserScaleStepsAreStoredOnlyInAUserScale) {
    host->SetGlobalSetting(kGlobalScaleType, 2); // Pure Major
    Take();
    // Scale 2 cannot be edited, yet the call still tells: the notice carries the scale's own step,
    // 15, instead of the 50 asked for.
    host->SetGlobalSetting(kGlobalUserScale, 3, 50);
    EXPECT_EQ(Take(), (std::vector<Told>{{kGlobalUserScale, 3, 15}}));
    EXPECT_EQ(host->GetGlobalSetting(kGlobalUserScale, 3), 15);

    // Scale 5 takes edits, so the same call now stores 50, and -150 stops at the limit of -99.
    host->SetGlobalSetting(kGlobalScaleType, 5);
    Take();
    host->SetGlobalSetting(kGlobalUserScale, 3, 50);
    host->SetGlobalSetting(kGlobalUserScale, 4, -150);
    EXPECT_EQ(Take(), (std::vector<Told>{{kGlobalUserScale, 3, 50}, {kGlobalUserScale, 4, -99}}));
    // Steps start at byte 15 with 12 bytes to a scale, so scale 5 begins 60 bytes further on and
    // note 3 is byte 78.
    EXPECT_EQ(host->GetGlobalRecord().bytes[15 + 60 + 3], 50);
    EXPECT_EQ(host->GetGlobalSetting(kGlobalUserScale, 4), -99);

    // Notes outside the scale are no step of it: nothing changes, nothing is told.
    const G before = host->GetGlobalRecord();
    // With that layout, note 12 of scale 5 would land on note 0 of scale 6, and note -1 on note 11
    // of scale 4. The whole record is compared to catch such a stray write.
    host->SetGlobalSetting(kGlobalUserScale, 12, 5);
    host->SetGlobalSetting(kGlobalUserScale, -1, 5);
    EXPECT_EQ(host->GetGlobalRecord(), before);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(host->GetGlobalSetting(kGlobalUserScale, 12), 0);
}

TEST_F(GlobalSettingsTest, ChoosingAScaleTellsTheTypeThenEachStep) {
    host->SetGlobalSetting(kGlobalScaleType, 7);
    // Marks scale 7 with a step that can be recognised when the scale is chosen again.
    host->SetGlobalSetting(kGlobalUserScale, 0, -40);
    Take();
    // 99 is clamped to scale 15, whose steps are still 0, so the notices are the type followed by
    // twelve zero steps.
    host->SetGlobalSetting(kGlobalScaleType, 99);
    std::vector<Told> expected{{kGlobalScaleType, 15, 0}};
    for (int32_t note = 0; note < 12; ++note)
        expected.push_back({kGlobalUserScale, note, 0});
    EXPECT_EQ(Take(), expected);

    // Steps belong to their scale: the -40 survived the visit to scale 15 and is told again.
    host->SetGlobalSetting(kGlobalScaleType, 7);
    const std::vector<Told> told = Take();
    // One type notice plus twelve steps. The assertion stops the test before told[1] could be read
    // from a shorter list.
    ASSERT_EQ(told.size(), 13u);
    EXPECT_EQ(told[1], (Told{kGlobalUserScale, 0, -40}));
}

TEST_F(GlobalSettingsTest, TextEntryReadsTheLeadingNumber) {
    // The notice comes under kGlobalMasterTune, not under the text id. Text without digits counts
    // as 0, which the tune's range lifts to 42000.
    host->SetGlobalSetting(kGlobalMasterTuneText, 0, 0, " 43210xyz");
    host->SetGlobalSetting(kGlobalMasterTuneText, 0, 0, "abc");
    host->SetGlobalSetting(kGlobalMasterTuneText, 0, 0, nullptr); // no text changes nothing
    EXPECT_EQ(Take(), (std::vector<Told>{{kGlobalMasterTune, 43210, 0}, {kGlobalMasterTune, 42000, 0}}));
    host->SetGlobalSetting(kGlobalScaleType, 4);
    Take();
    host->SetGlobalSetting(kGlobalUserScaleText, 2, 0, "-5 cents");
    // Too many digits for a 64-bit number must end at the upper limit, 99, and not wrap round to
    // some other value.
    host->SetGlobalSetting(kGlobalUserScaleText, 2, 0, "99999999999999999999999");
    EXPECT_EQ(Take(), (std::vector<Told>{{kGlobalUserScale, 2, -5}, {kGlobalUserScale, 2, 99}}));
}

TEST_F(GlobalSettingsTest, TheChannelFollowsInProgramModeOnly) {
    host->SetMode(kModeProgram, false);
    ProgramModeRecord& buffer = host->GetProgramModeBuffer();
    // 0xE3 is channel 3 with bits 5-7 set and the off bit, 0x10, clear. Setting channel 9 must
    // therefore leave exactly 0x09.
    buffer.Timbre().Set(TimbreRecord::kChannelByte, 0xE3); // stray high bits from a file
    host->SetGlobalSetting(kGlobalMidiChannel, 9);
    const PerformanceCopy& live = host->GetPerformanceCopy();
    EXPECT_EQ(buffer.Timbre().Get(TimbreRecord::kChannelByte), 0x09); // the off bit kept, bits 5-7 cleared
    EXPECT_EQ(live.Timbre(0), buffer.Timbre());
    // The remaining timbres are switched off but follow as well: 0x10 for off plus channel 9 is
    // 0x19.
    for (size_t t = 1; t < PerformanceCopy::kTimbreCount; ++t)
        EXPECT_EQ(live.Timbre(t).Get(TimbreRecord::kChannelByte), 0x19) << t;

    // On the Global page entered from Program mode it still applies.
    host->SetMode(kModeGlobal, false);
    host->SetGlobalSetting(kGlobalMidiChannel, 4);
    EXPECT_EQ(live.Timbre(3).Get(TimbreRecord::kMidiChannel), 4);

    // In Combi mode the combi's own channels stay, also right after leaving Program mode.
    host->SetMode(kModeCombi, false);
    // Channel 6 differs from both the earlier 4 and the coming 11, so it shows whether the setter
    // touched the live timbre.
    host->GetLivePerformance().Write().Timbre(3).Set(TimbreRecord::kMidiChannel, 6);
    host->SetGlobalSetting(kGlobalMidiChannel, 11);
    EXPECT_EQ(live.Timbre(3).Get(TimbreRecord::kMidiChannel), 6);
    // The Program-mode buffer stays at 4 from the Global page step; leaving Program mode also ends
    // the updates to it.
    EXPECT_EQ(buffer.Timbre().Get(TimbreRecord::kMidiChannel), 4);
}

TEST_F(GlobalSettingsTest, OutputNumberIsFixedInTheStandaloneHostAndTheWrappers) {
    struct Case {
        bool standalone;
        bool audioUnit;
        bool aax;
        int32_t pairs;
    };
    // The kind is set on the owner before the host is built, so each row needs a host of its own.
    for (const Case& c : {Case{true, false, false, 0}, Case{false, true, false, 7}, Case{false, false, true, 7}}) {
        TestHostOwner kind;
        kind.standalone = c.standalone;
        kind.audioUnit = c.audioUnit;
        kind.aax = c.aax;
        CY5Host fixed(&kind);
        GlobalListener told;
        fixed.AddListener(&told);
        EXPECT_FALSE(fixed.IsOutputNumEditable());
        EXPECT_EQ(fixed.GetOutputNum(), c.pairs);
        EXPECT_EQ(fixed.GetGlobalSetting(kGlobalOutputNum), c.pairs);
        // 5 is a valid count that differs from both fixed answers, 0 and 7, so a write that got
        // through would be noticed.
        fixed.SetGlobalSetting(kGlobalOutputNum, 5);
        EXPECT_EQ(fixed.GetGlobalSetting(kGlobalOutputNum), c.pairs);
        EXPECT_TRUE(told.told.empty());
    }
    EXPECT_TRUE(host->IsOutputNumEditable());
    EXPECT_EQ(host->GetOutputNum(), 7); // the start value in an ordinary host
}

// With the process-wide store open on a file of the test's own.
class PreferencesStoreTest : public GlobalSettingsTest {
protected:
    // Has to come before configHome, whose initialiser uses it. Reverse destruction also ends the
    // environment override before the folder object goes.
    TempFolder dir;
    ScopedEnv configHome{"XDG_CONFIG_HOME", dir / "config"};

    // The reference count is process-wide, so a test that stopped early could leave the store open
    // for the next one. Hosts local to a test body are already gone when this runs.
    void TearDown() override {
        while (CY5Preferences::GetReferenceCount() > 0)
            CY5Preferences::ReleaseReference();
    }
    std::string StorePath() const { return dir / "config/com.nixa.Y5.conf"; }
    // Opening the stream truncates the file, so a call replaces the earlier text. The temporary
    // stream closes at the end of the statement, before a host reads the file.
    void Store(const std::string& lines) {
        std::filesystem::create_directories(dir / "config");
        std::ofstream(StorePath()) << lines;
    }
    // Splits at the first equals sign and skips lines without one. A repeated key would overwrite
    // its earlier value, so the map's size counts distinct keys.
    std::map<std::string, std::string> ReadStore() const {
        std::map<std::string, std::string> values;
        std::ifstream in(StorePath());
        for (std::string line; std::getline(in, line);)
            if (const size_t eq = line.find('='); eq != std::string::npos)
                values[line.substr(0, eq)] = line.substr(eq + 1);
        return values;
    }
    // A host made the way the plug-in makes it: with the store open.
    std::unique_ptr<CY5Host> Open(CQRVHostOwner* kind = nullptr) {
        // Taken before the host is constructed, so that its constructor finds the store open. The
        // caller releases it after destroying the host.
        CY5Preferences::AddReference();
        return std::make_unique<CY5Host>(kind);
    }
};

TEST_F(PreferencesStoreTest, ValuesReadAreKeptInRangeAndBadOnesKeepTheDefault) {
    struct Case {
        const char* line;
        int32_t id;
        int32_t expected;
    };
    // Voices are stored as a count and read back as an index, so 32 gives 2. The filter flags keep
    // the lowest bit: 2 reads as 0 and 3 as 1. An unreadable tune keeps the default 44000, unlike
    // typed text, which would give 42000.
    const Case cases[] = {
        {"MasterTune=43000", kGlobalMasterTune, 43000},
        {"MasterTune=abc", kGlobalMasterTune, 44000},
        {"MasterTune=99999", kGlobalMasterTune, 46000},
        {"MaxVoices=100000", kGlobalMaxVoices, 5},
        {"MaxVoices=2", kGlobalMaxVoices, 0},
        {"MaxVoices=32", kGlobalMaxVoices, 2},
        {"ScaleType=-5", kGlobalScaleType, 0},
        {"ScaleType=300", kGlobalScaleType, 15},
        {"RootKey=12", kGlobalRootKey, 11},
        {"GlobalCh=16", kGlobalMidiChannel, 15},
        {"OutputGain=-1", kGlobalOutputGain, 0},
        {"OutputGain=1", kGlobalOutputGain, 1},
        {"KeyTranspose=-99", kGlobalKeyTranspose, -24},
        {"PitchBendRange=-7", kGlobalPitchBendRange, -7},
        {"ToolTipOnOff=5", kGlobalToolTip, 1},
        {"FilterControl=2", kGlobalFilterControl, 0},
        {"PitchBendValid=3", kGlobalPitchBendValid, 1},
        {"MasterFxDisable=1", kGlobalMasterFxDisable, 1},
    };
    for (const Case& c : cases) {
        Store(std::string(c.line) + "\n");
        std::unique_ptr<CY5Host> read = Open();
        EXPECT_EQ(read->GetGlobalSetting(c.id), c.expected) << c.line;
        // The host goes before the reference, and with the count back at zero the next round opens
        // the store on the newly written text.
        read.reset();
        CY5Preferences::ReleaseReference();
    }

    // An old in-range voice count is kept as it is; its index reads 0.
    Store("MaxVoices=100\nOutputGain=4\nUserScale[9][3]=-300\nUserScale[4][11]=42\n");
    std::unique_ptr<CY5Host> read = Open();
    EXPECT_EQ(read->GetGlobalRecord().Get(G::kMaxVoices), 100);
    EXPECT_EQ(read->GetGlobalSetting(kGlobalMaxVoices), 0);
    EXPECT_EQ(read->GetOutputGainFactor(), 4.0f);
    // Steps read from the file get the same limits as edited ones, so -300 becomes -99, even in a
    // scale that is not selected.
    EXPECT_EQ(read->GetGlobalRecord().Get(G::ScaleCents(9, 3)), -99);
    EXPECT_EQ(read->GetGlobalRecord().Get(G::ScaleCents(4, 11)), 42);
}

TEST_F(PreferencesStoreTest, SaveWritesEveryKeyAndANewInstanceReadsThemBack) {
    std::unique_ptr<CY5Host> saved = Open();
    saved->AddListener(&listener);
    // Split by the argument the id reads: these take their value from a, the second list from b.
    const std::pair<int32_t, int64_t> byA[] = {{kGlobalMidiChannel, 6}, {kGlobalMaxVoices, 2},  {kGlobalScaleType, 12},
                                               {kGlobalRootKey, 5},     {kGlobalOutputGain, 1}, {kGlobalOutputNum, 3}};
    const std::pair<int32_t, int64_t> byB[] = {{kGlobalPitchBendRange, -7}, {kGlobalMasterTune, 45123},
                                               {kGlobalKeyTranspose, -13},  {kGlobalAutomation, 0},
                                               {kGlobalKeyFocus, 0},        {kGlobalToolTip, 0},
                                               {kGlobalInsertFxDisable, 1}, {kGlobalMasterFxDisable, 1}};
    for (const auto& [id, value] : byA)
        saved->SetGlobalSetting(id, value);
    for (const auto& [id, value] : byB)
        saved->SetGlobalSetting(id, 0, value);
    // The flag setters take no value, so a single call is enough to move each away from its start.
    saved->SetGlobalSetting(kGlobalFilterProgram);
    saved->SetGlobalSetting(kGlobalPitchBendValid);
    // Gives scale 12 twelve different steps, from -50 at note 0 to 11 * 9 - 50 = 49 at note 11, so
    // swapped notes would show.
    for (int32_t note = 0; note < 12; ++note)
        saved->SetGlobalSetting(kGlobalUserScale, note, note * 9 - 50);
    Take();
    saved->SetGlobalSetting(kGlobalSaveSettings, 0, 1);
    EXPECT_EQ(Take(), (std::vector<Told>{{kGlobalSaveSettings, 1, 0}}));

    // The file holds all 162 keys at once (the store is flushed on saving).
    const std::map<std::string, std::string> file = ReadStore();
    EXPECT_EQ(file.size(), 162u);
    // Index 2 is written as its voice count, 32. Scale 4 below was not edited and still has its
    // keys, with value 0.
    EXPECT_EQ(file.at("MaxVoices"), "32");
    EXPECT_EQ(file.at("KeyTranspose"), "-13");
    EXPECT_EQ(file.at("UserScale[12][11]"), "49");
    EXPECT_EQ(file.at("UserScale[4][0]"), "0");

    // Another instance, in this process or a later one, reads the same settings.
    const G expected = saved->GetGlobalRecord();
    // Guards the round trip: if the record still equalled the defaults, a host that read nothing
    // from the file would pass too.
    EXPECT_NE(expected, InitGlobalRecordTemplate);
    // In the first round the saving host is alive and the store is shared. The second round drops
    // that host and its reference first, so the count reaches zero and the values can come only
    // from the file.
    for (bool sameProcess : {true, false}) {
        if (!sameProcess) {
            saved.reset();
            CY5Preferences::ReleaseReference();
        }
        std::unique_ptr<CY5Host> read = Open();
        EXPECT_EQ(read->GetGlobalRecord(), expected) << sameProcess;
        EXPECT_EQ(read->GetGlobalSetting(kGlobalMaxVoices), 2);
        EXPECT_EQ(read->GetOutputGainFactor(), 0.5f);
        EXPECT_EQ(read->GetOutputNum(), 3);
        read.reset();
        CY5Preferences::ReleaseReference();
    }
}

// The stored output count decides the outputs in an ordinary host only.
TEST_F(PreferencesStoreTest, OutputNumDecidesTheOutputsInAnOrdinaryHostOnly) {
    struct Case {
        const char* line;
        bool standalone;
        bool wrapper;
        int32_t pairs;
    };
    // 12 is clamped to 7 in an ordinary host. The wrapper row stores 0 and the standalone row 5,
    // values that differ from their fixed 7 and 0, so obeying the file would fail.
    const Case cases[] = {{"OutputNum=0", false, false, 0},
                          {"OutputNum=7", false, false, 7},
                          {"OutputNum=12", false, false, 7},
                          {"OutputNum=0", false, true, 7},
                          {"OutputNum=5", true, false, 0}};
    for (const Case& c : cases) {
        Store(std::string(c.line) + "\n");
        TestHostOwner kind;
        kind.standalone = c.standalone;
        kind.aax = c.wrapper;
        std::unique_ptr<CY5Host> read = Open(&kind);
        EXPECT_EQ(read->GetOutputNum(), c.pairs) << c.line;
        read.reset();
        CY5Preferences::ReleaseReference();
    }
}

} // namespace
