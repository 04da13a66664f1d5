// The host object's identification, small queries and host automation parameters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/ValueConversion.h"
#include "plugin/Y5Host.h"
#include "tests/support/TestHostOwner.h"

namespace {

// Checks a CY5Host directly, without rendering audio, by setting a value through one call and
// reading it back through another or through what the host reports. The fixture gives each test a
// new host with no owner and a listener that records its callbacks in order, so a test can compare
// both the host's answers and its reports. The last test builds its own host with an owner,
// because automation goes to the owner and not to the listener. Parameter 0 is the master volume;
// after it come eight tracks of 15 parameters, so an index is 1 + 15 * track + position, with both
// counted from 0.
class RecordingListener : public CY5HostListener {
public:
    std::vector<int32_t> volumes;
    std::vector<std::string> names;
    std::vector<std::pair<int32_t, int32_t>> lights;
    void OnMasterVolumeChanged(int32_t volume) override { volumes.push_back(volume); }
    // Building a std::string copies the text, so a recorded name stays valid after the callback
    // returns. It also means a null name must not reach this callback.
    void OnNameEdited(const char* name) override { names.emplace_back(name); }
    void OnHeaderLightChanged(int32_t index, int32_t on) override { lights.emplace_back(index, on); }
};

class HostObjectTest : public ::testing::Test {
protected:
    CY5Host host{nullptr};
    RecordingListener listener;
    // GoogleTest builds a new fixture for each test and runs SetUp before its body, so the
    // recorded lists start without entries from another test.
    void SetUp() override { host.AddListener(&listener); }
};

TEST_F(HostObjectTest, VendorAndProductAreCutToTheBufferAndZeroFilled) {
    char text[64];
    std::memset(text, '#', sizeof(text));
    // The length counts the terminator: 2 leaves room for one character and the zero, and the
    // third byte must keep its '#'.
    host.GetProductString(text, 2);
    EXPECT_EQ(text[0], 'Y');
    EXPECT_EQ(text[1], 0);
    EXPECT_EQ(text[2], '#');

    std::memset(text, '#', sizeof(text));
    host.GetProductString(text, 64);
    EXPECT_STREQ(text, "Y5");
    // EXPECT_STREQ stops at the first zero, so the rest of the buffer is checked byte by byte to
    // show it is filled up to the given length.
    for (int i = 2; i < 64; ++i)
        ASSERT_EQ(text[i], 0) << i;

    host.GetVendorString(text, 64);
    EXPECT_STREQ(text, "NIXA");
    host.GetVendorString(nullptr, 64); // nothing to write into
    EXPECT_EQ(host.GetVendorVersion(), 0x02030100u);
}

TEST_F(HostObjectTest, CombiNameKeepsTwelveCharactersAndReadsBackPrintable) {
    host.SetCombiName("ABCDEFGHIJKLMNOP");
    ASSERT_EQ(listener.names, std::vector<std::string>{"ABCDEFGHIJKL"});
    // The name is written as 12 characters and a terminator, so a caller's buffer needs at least
    // 13 bytes.
    char out[16];
    std::memset(out, '#', sizeof(out));
    host.GetCombiName(out);
    EXPECT_STREQ(out, "ABCDEFGHIJKL");

    host.SetCombiName("Pad\tX"); // a control character reads back as a blank, as do the empty bytes
    host.GetCombiName(out);
    // The five characters given are followed by seven blanks, since the name always reads back at
    // its full width of 12.
    EXPECT_STREQ(out, "Pad X       ");
    host.SetCombiName(nullptr);
    host.GetCombiName(nullptr);
    // The two real names were reported; the null one must add no third entry.
    EXPECT_EQ(listener.names.size(), 2u);
}

TEST_F(HostObjectTest, SmallQueriesAnswerTheirFixedValues) {
    // 121 is the master volume plus 8 tracks of 15 parameters. Category 1 has none.
    EXPECT_EQ(host.GetNumParameters(0), 121);
    EXPECT_EQ(host.GetNumParameters(1), 0);
    EXPECT_EQ(host.GetNumPrograms(), 100);
    EXPECT_EQ(host.GetProgramBankCount(), 37);
    EXPECT_EQ(host.GetCombiBankCount(), 37);
    EXPECT_EQ(host.GetDrumKitBankCount(), 37);
    EXPECT_EQ(host.GetMultisoundBankCount(), 37);
    EXPECT_EQ(host.GetDrumSoundBankCount(), 37);
    EXPECT_EQ(host.ReservedHostQuery(), 0);
    EXPECT_EQ(host.OnEditorIdle(), 0);
    EXPECT_EQ(host.HasTimbreProgramBackup(), 0);
    EXPECT_EQ(host.GetProgramAuditionSolo(), 0);
    EXPECT_EQ(host.GetDrumKitAuditionSolo(), 1);
    host.SetRefreshPageOnly(1);
    EXPECT_EQ(host.GetRefreshPageOnly(), 1);
    host.NotifyHeaderLight(3, 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(listener.lights, (std::vector<std::pair<int32_t, int32_t>>{{3, 1}}));
}

TEST_F(HostObjectTest, ParameterNamesComeFromTheTable) {
    struct Case {
        int32_t index;
        int32_t maxLen;
        const char* name;
    };
    // The cases take both ends of a track's block and of the whole table: 15 is the last parameter
    // of track 1, 16 the first of track 2, and 118 is 1 + 15 * 7 + 12. A length of 8 leaves seven
    // characters and the terminator, so "TRACK8 " keeps its blank; a length of 1 leaves the
    // terminator alone.
    const Case cases[] = {
        {0, 32, "MASTER VOLUME"},
        {1, 32, "TRACK1 LEVEL"},
        {2, 32, "TRACK1 PAN"},
        {15, 32, "TRACK1 SEND2"},
        {16, 32, "TRACK2 LEVEL"},
        {118, 32, "TRACK8 DRY/WET BALANCE"},
        {120, 32, "TRACK8 SEND2"},
        {120, 8, "TRACK8 "},
        {121, 32, ""},
        {-1, 32, ""},
        {0, 1, ""},
    };
    for (const Case& c : cases) {
        char text[40];
        std::memset(text, '#', sizeof(text));
        CY5Host::CopyAutomationParameterName(c.index, text, c.maxLen);
        EXPECT_STREQ(text, c.name) << c.index << " in " << c.maxLen;
        host.GetParameterName(c.index, text, c.maxLen);
        EXPECT_STREQ(text, c.name);
    }
    size_t longest = 0;
    for (const AutomationName& name : AutomationParameterNameTable)
        longest = std::max(longest, std::strlen(name.data()));
    // With its terminator the longest name takes 23 bytes, so the length of 32 used above cuts
    // none.
    EXPECT_EQ(longest, 22u);
}

TEST_F(HostObjectTest, MasterVolumeIsClampedAndReported) {
    EXPECT_EQ(host.GetMasterVolumeLevel(), 99);
    // Values outside 0..1 go to the nearest end. Half of 99 is 49.5 and must give the lower level
    // 49, while 50/99 must give exactly 50.
    const std::pair<float, int32_t> cases[] = {{1.0f, 99}, {1.7f, 99}, {-0.2f, 0}, {0.5f, 49}, {50.0f / 99.0f, 50}};
    for (const auto& [value, level] : cases) {
        host.SetParameter(0, value);
        EXPECT_EQ(host.GetMasterVolumeLevel(), level) << value;
        // back() needs at least one report, and the first case sets the level the host already
        // has, so an unchanged level must be reported too.
        EXPECT_EQ(listener.volumes.back(), level);
    }
    host.SetParameter(0, 1.0f);
    EXPECT_EQ(host.GetParameter(0), 1.0f);
    char text[8];
    host.GetParameterDisplay(0, text, sizeof(text));
    EXPECT_STREQ(text, "99");
    host.SetParameter(0, 0.5f);
    host.GetParameterDisplay(0, text, sizeof(text));
    EXPECT_STREQ(text, "49");

    const size_t reports = listener.volumes.size();
    host.SetParameter(121, 0.3f); // beyond the table: ignored
    EXPECT_EQ(host.GetParameter(121), 0.0f);
    EXPECT_EQ(listener.volumes.size(), reports);
}

TEST_F(HostObjectTest, ValueTextOfEveryKindAndValueRoundTrips) {
    // For each parameter and each integer value of its kind, the normalised value shows that value.
    for (int32_t index = 0; index < kNumHostParameters; ++index) {
        // The 15 kinds repeat for each track: index 17, TRACK2 PAN, gives 16 % 15 = 1, the same
        // kind as index 2.
        const HostParamKindInfo& kind = index == 0 ? kMasterVolumeKind : kHostParamKinds[(index - 1) % 15];
        for (int32_t v = kind.offset; v < kind.offset + kind.steps; ++v) {
            char text[8];
            host.GetParameterValueText(index, text, sizeof(text), IndexToNormalized(v, kind.steps, kind.offset));
            std::string expected = std::to_string(v);
            // Pan is stored as 0..100 with the centre at 50 and shown as the distance from it: 30
            // reads "L20" and 80 reads "R30".
            if (kind.format == HostParamFormat::kPan)
                expected = v < 50 ? "L" + std::to_string(50 - v) : v > 50 ? "R" + std::to_string(v - 50) : "CNT";
            else if (kind.format == HostParamFormat::kOnOff)
                expected = v == 1 ? "ON" : "OFF";
            ASSERT_EQ(text, expected) << "parameter " << index << " value " << v;
            ASSERT_LE(std::strlen(text), 3u);
        }
    }
    char text[8];
    host.GetParameterValueText(2, text, sizeof(text), 0.5f);
    EXPECT_STREQ(text, "CNT");
    host.GetParameterValueText(2, text, sizeof(text), 0.0f);
    EXPECT_STREQ(text, "L50");
    host.GetParameterValueText(2, text, sizeof(text), 1.0f);
    EXPECT_STREQ(text, "R50");
    // A switch is on from 0.625: the rounded two-step conversion of 2x - 0.25.
    host.GetParameterValueText(3, text, sizeof(text), 0.62f);
    EXPECT_STREQ(text, "OFF");
    // 2 * 0.625 - 0.25 is exactly 1, and a float holds 0.625 exactly, so this tests the edge
    // itself; 0.62 gives 0.99 and stays off.
    host.GetParameterValueText(3, text, sizeof(text), 0.625f);
    EXPECT_STREQ(text, "ON");
}

// The track parameters read the bound mode's records: the edit buffer's timbre, the view state's
// mute and solo, the stored performance offsets; the sends only in Multi mode.
TEST_F(HostObjectTest, TrackParametersShowTheBoundModesValues) {
    using T = TimbreRecord;
    CombiRecord& combi = host.GetCombiEditBuffer();
    combi.Timbre(1).Set(T::kLevel, 80);
    combi.Timbre(2).Set(T::kIfxSwitch, 1);
    // Stored as 99 so that the "0" expected below comes from the mode and not from an empty
    // record.
    combi.Timbre(0).Set(T::kSend1, 99);
    // The offset is a signed value kept in an unsigned byte: -50 is stored as 206 and must read
    // back as -50, the bottom of its range.
    host.GetTimbreStateRecord(0)->Set(TimbreStateRecord::kOffsets.At(1), static_cast<uint8_t>(-50));
    // This is a local copy, so the solo set in it reaches the host through ApplyCombiViewState,
    // which is given the copy's own page.
    ModeViewState::Combi view = host.GetCombiViewState();
    view.Set(ModeViewState::Combi::kSolo.At(3), 1);
    host.ApplyCombiViewState(view.bytes, view.Get(ModeViewState::Combi::kPage));

    struct Case {
        int32_t index;
        const char* display;
        float value;
    };
    auto check = [&](const Case& c) {
        char text[8];
        host.GetParameterDisplay(c.index, text, sizeof(text));
        EXPECT_STREQ(text, c.display) << c.index;
        // The floats are compared exactly, so expected values between the ends are built with
        // IndexToNormalized and not written as decimals.
        EXPECT_EQ(host.GetParameter(c.index), c.value) << c.index;
    };
    const Case combiCases[] = {
        {1 + 15 + 0, "80", IndexToNormalized(80, 100, 0)}, // TRACK2 LEVEL
        {1 + 30 + 4, "ON", 1.0f},                          // TRACK3 IFX SWITCH
        {1 + 6, "-50", 0.0f},                              // TRACK1 VDF CUTOFF
        {1 + 2, "ON", 1.0f},                               // TRACK1 MUTE: another track is soloed
        {1 + 45 + 2, "OFF", 0.0f},                         // TRACK4 MUTE: the soloed one
        {1 + 45 + 3, "ON", 1.0f},                          // TRACK4 SOLO
        {1 + 13, "0", 0.0f},                               // TRACK1 SEND1 outside Multi mode
    };
    for (const Case& c : combiCases)
        check(c);
    for (const auto& [pan, display] : {std::pair{50, "CNT"}, std::pair{0, "L50"}, std::pair{100, "R50"}}) {
        // The edit buffer is held by reference, so the next read must show the new pan with no
        // further call.
        combi.Timbre(0).Set(T::kPan, pan);
        check({2, display, IndexToNormalized(pan, 101, 0)});
    }

    host.SetMode(kModeMulti, false);
    host.GetMultiEditBuffer().Timbre(0).Set(T::kSend1, 99);
    check({1 + 13, "99", 1.0f});
    host.SetMode(kModeGlobal, false); // the Global page answers for Multi mode
    check({1 + 13, "99", 1.0f});
}

TEST(HostAutomation, TheVolumeControlIsHostAutomationWhileTheSettingIsOn) {
    // Declared before the host, the owner is destroyed after it, so the pointer the host was given
    // stays valid for the host's whole life.
    TestHostOwner owner;
    CY5Host host(&owner);
    host.SetMasterVolumeLevel(50);
    EXPECT_EQ(owner.automated, (std::vector<std::pair<int32_t, float>>{{0, IndexToNormalized(50, 100, 0)}}));

    host.SetGlobalSetting(kGlobalAutomation, 0, 0);
    host.SetMasterVolumeLevel(30);
    // Turning the setting off stops the call to the owner, not the change of level.
    EXPECT_EQ(host.GetMasterVolumeLevel(), 30);
    EXPECT_EQ(owner.automated.size(), 1u);
}

} // namespace
