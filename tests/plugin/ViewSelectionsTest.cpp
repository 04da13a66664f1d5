// The per-timbre switches and edit selections kept per mode: what each stores where, what it
// tells, and the links of the Main page with their saved copy.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plugin/Y5Host.h"

namespace {

using C = ModeViewState::Combi;
using M = ModeViewState::Multi;
using P = ModeViewState::Program;

// One recorded callback. The defaulted comparison lets a test compare a whole list of notices,
// order included, in one EXPECT_EQ.
struct Notice {
    std::string operation;
    int32_t first;
    int32_t second;
    bool operator==(const Notice&) const = default;
};

// Lets GoogleTest print a notice as, for example, "TimbreLink(5, 0)" when a comparison fails,
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Notice& n) {
    return out << n.operation << "(" << n.first << ", " << n.second << ")";
}

// Turns each overridden host callback into a Notice, appended in call order, so a test can check
// what was told and in which sequence.
class SelectionListener : public CY5HostListener {
public:
    std::vector<Notice> notices;
    // Callbacks with a single argument leave second at -99, which keeps them apart from a told
    // value of 0; expected notices must spell out that -99.
    void Add(const char* operation, int32_t first, int32_t second = -99) {
        notices.push_back({operation, first, second});
    }

    void OnDrumEditKeyChanged(int32_t t, int32_t v) override { Add("DrumEditKey", t, v); }
    void OnDrumKeyFollowsNoteChanged(int32_t t, int32_t v) override { Add("DrumKeyFollowsNote", t, v); }
    void OnMasterFxSelectChanged(int32_t u) override { Add("MasterFxSelect", u); }
    void OnInsertFxSelectChanged(int32_t u) override { Add("InsertFxSelect", u); }
    void OnOsc1EgSegmentSelected(int32_t t, int32_t v) override { Add("Osc1Eg", t, v); }
    void OnOsc2EgSegmentSelected(int32_t t, int32_t v) override { Add("Osc2Eg", t, v); }
    void OnVdf1EgSegmentSelected(int32_t t, int32_t v) override { Add("Vdf1Eg", t, v); }
    void OnVdf2EgSegmentSelected(int32_t t, int32_t v) override { Add("Vdf2Eg", t, v); }
    void OnVda1EgSegmentSelected(int32_t t, int32_t v) override { Add("Vda1Eg", t, v); }
    void OnVda2EgSegmentSelected(int32_t t, int32_t v) override { Add("Vda2Eg", t, v); }
    void OnTimbreLinkChanged(int32_t t, int32_t v) override { Add("TimbreLink", t, v); }
    void OnLinkAllOnChanged(int32_t v) override { Add("LinkAllOn", v); }
    void OnLinkAllOffChanged(int32_t v) override { Add("LinkAllOff", v); }
    void OnPerfTableViewChanged(int32_t t, int32_t v) override { Add("TableView", t, v); }
    void OnEasyLinkChanged(int32_t t, int32_t v) override { Add("EasyLink", t, v); }
    void OnEasyVdfSelectChanged(int32_t t, int32_t v) override { Add("EasyVdf", t, v); }
    void OnEasyVdfEgSelectChanged(int32_t t, int32_t v) override { Add("EasyVdfEg", t, v); }
    void OnEasyVdaEgSelectChanged(int32_t t, int32_t v) override { Add("EasyVdaEg", t, v); }
};

// Each test gets a fresh host without an owner. The tests rely on it starting in Combi mode with
// the links and selections at 0.
class ViewSelectionsTest : public ::testing::Test {
protected:
    void SetUp() override { host.AddListener(&listener); }
    // Hands over the notices and empties the list, so the next check sees just what was told since
    // this call.
    std::vector<Notice> Take() { return std::exchange(listener.notices, {}); }
    // Reads the eight links of the current mode through the getter, so the result changes with
    // SetMode.
    std::vector<uint8_t> Links() {
        std::vector<uint8_t> links;
        for (int32_t t = 0; t < 8; ++t)
            links.push_back(static_cast<uint8_t>(host.GetTimbreLink(t)));
        return links;
    }
    // Needs eight values. It goes through SetTimbreLink, which ends an active link all and clears
    // its saved links, so call it before SetLinkAllOn or SetLinkAllOff. The notices it causes are
    // thrown away.
    void SetLinks(const std::vector<uint8_t>& links) {
        for (int32_t t = 0; t < 8; ++t)
            host.SetTimbreLink(t, links[t]);
        Take();
    }

    CY5Host host{nullptr};
    SelectionListener listener;
};

// Each setter clamps (negative values to 0), stores into its field of the effective mode and
// tells the stored value; the getter reads it back.
TEST_F(ViewSelectionsTest, SettersClampStorePerModeAndTell) {
    // One setter and getter pair: value is what goes in, stored is what must come back after
    // clamping.
    struct Case {
        const char* name;
        std::function<void(int32_t timbre, int32_t value)> set;
        std::function<int32_t(int32_t timbre)> get;
        int32_t value;
        int32_t stored;
        Notice told; // timbre 2
    };
    CY5Host& h = host;
    // Values above the range test the upper clamp (200 to 127, 5 to 1, 7 to 3), negative ones the
    // lower (-4 and -1 to 0), and the rest pass unchanged. The insert effect notice carries the
    // stored value and no timbre, hence {1, -99}.
    const Case cases[] = {
        {"drum edit key",
         [&](int32_t t, int32_t v) { h.SetDrumEditKey(t, v); },
         [&](int32_t t) { return h.GetDrumEditKey(t); },
         200,
         127,
         {"DrumEditKey", 2, 127}},
        {"drum key follows",
         [&](int32_t t, int32_t v) { h.SetDrumKeyFollowsNote(t, v); },
         [&](int32_t t) { return h.GetDrumKeyFollowsNote(t); },
         5,
         1,
         {"DrumKeyFollowsNote", 2, 1}},
        {"osc link",
         [&](int32_t t, int32_t v) { h.SetOscLink(t, v); },
         [&](int32_t t) { return h.GetOscLink(t); },
         -4,
         0,
         {"EasyLink", 2, 0}},
        {"vdf select",
         [&](int32_t t, int32_t v) { h.SetVdfEditSelect(t, v); },
         [&](int32_t t) { return h.GetVdfEditSelect(t); },
         3,
         1,
         {"EasyVdf", 2, 1}},
        {"vdf eg select",
         [&](int32_t t, int32_t v) { h.SetVdfEgEditSelect(t, v); },
         [&](int32_t t) { return h.GetVdfEgEditSelect(t); },
         1,
         1,
         {"EasyVdfEg", 2, 1}},
        {"vda eg select",
         [&](int32_t t, int32_t v) { h.SetVdaEgEditSelect(t, v); },
         [&](int32_t t) { return h.GetVdaEgEditSelect(t); },
         1,
         1,
         {"EasyVdaEg", 2, 1}},
        {"insert fx select",
         [&](int32_t t, int32_t v) { h.SetInsertFxSelect(t, v); },
         [&](int32_t t) { return h.GetInsertFxSelect(t); },
         9,
         1,
         {"InsertFxSelect", 1, -99}},
        {"pitch eg 1",
         [&](int32_t t, int32_t v) { h.SetPitchEg1Segment(t, v); },
         [&](int32_t t) { return h.GetPitchEg1Segment(t); },
         7,
         3,
         {"Osc1Eg", 2, 3}},
        {"pitch eg 2",
         [&](int32_t t, int32_t v) { h.SetPitchEg2Segment(t, v); },
         [&](int32_t t) { return h.GetPitchEg2Segment(t); },
         2,
         2,
         {"Osc2Eg", 2, 2}},
        {"vdf eg 1",
         [&](int32_t t, int32_t v) { h.SetVdfEg1Segment(t, v); },
         [&](int32_t t) { return h.GetVdfEg1Segment(t); },
         1,
         1,
         {"Vdf1Eg", 2, 1}},
        {"vdf eg 2",
         [&](int32_t t, int32_t v) { h.SetVdfEg2Segment(t, v); },
         [&](int32_t t) { return h.GetVdfEg2Segment(t); },
         -1,
         0,
         {"Vdf2Eg", 2, 0}},
        {"vda eg 1",
         [&](int32_t t, int32_t v) { h.SetVdaEg1Segment(t, v); },
         [&](int32_t t) { return h.GetVdaEg1Segment(t); },
         3,
         3,
         {"Vda1Eg", 2, 3}},
        {"vda eg 2",
         [&](int32_t t, int32_t v) { h.SetVdaEg2Segment(t, v); },
         [&](int32_t t) { return h.GetVdaEg2Segment(t); },
         2,
         2,
         {"Vda2Eg", 2, 2}},
    };
    // The cases share one host, so the zero checks below also show that no earlier case wrote into
    // this case's field.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(2, c.value);
        // Exactly one notice, holding the clamped value rather than the one passed in.
        EXPECT_EQ(Take(), std::vector<Notice>{c.told});
        EXPECT_EQ(c.get(2), c.stored);
        EXPECT_EQ(c.get(3), 0); // only the timbre given

        // Multi keeps its own value; Program one value for its single timbre.
        host.SetMode(kModeMulti, false);
        EXPECT_EQ(c.get(2), 0);
        host.SetMode(kModeProgram, false);
        // Written for timbre 5 and read back for timbre 0: in Program mode the timbre number does
        // not pick a separate value.
        c.set(5, c.value);
        EXPECT_EQ(c.get(0), c.stored);
        host.SetMode(kModeCombi, false);
        // The Combi value must have survived the writes made in Program mode.
        EXPECT_EQ(c.get(2), c.stored);
        // Drops what was told since the check above, or the next case would find more than its one
        // notice.
        Take();
    }
}

TEST_F(ViewSelectionsTest, ViewBitsChangeOnlyTheirOwnBits) {
    C view = host.GetCombiViewState();
    // 0x31 is 0011 0001: bit 0 is the VDF select (1), bits 4-5 the pitch EG 1 segment (3), and
    // bits 6-7 the pitch EG 2 segment (0).
    view.Set(C::kVdfView.At(0), 0x31);
    host.ApplyCombiViewState(view.bytes, 4);
    // Segment 2 goes into bits 6-7 as 0x80, so 0x31 becomes 0xB1 with the lower bits untouched.
    host.SetPitchEg2Segment(0, 2);
    EXPECT_EQ(host.GetCombiViewState().Get(C::kVdfView.At(0)), 0xB1);
    // Clears bit 0 alone: 0xB1 becomes 0xB0.
    host.SetVdfEditSelect(0, 0);
    EXPECT_EQ(host.GetCombiViewState().Get(C::kVdfView.At(0)), 0xB0);
    EXPECT_EQ(host.GetPitchEg1Segment(0), 3);
}

TEST_F(ViewSelectionsTest, DrumEditKeyFromText) {
    // The leading number counts and the text after it is ignored; text without a number gives 0.
    // The usual clamp follows, so -3 becomes 0 and 999 becomes 127. "12" stands last to leave a
    // nonzero key for the null check below.
    const std::pair<const char*, int32_t> cases[] = {{"64abc", 64}, {"  -3", 0}, {"abc", 0}, {"+999", 127}, {"12", 12}};
    for (const auto& [text, key] : cases) {
        host.SetDrumEditKeyText(2, text);
        EXPECT_EQ(host.GetDrumEditKey(2), key) << text;
    }
    Take();
    // Null text is not read as 0: the key stays 12 and nothing is told.
    host.SetDrumEditKeyText(2, nullptr);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(host.GetDrumEditKey(2), 12);
}

// Fields a mode lacks store nothing but are still told.
TEST_F(ViewSelectionsTest, ProgramModeHasNoMasterSelectLinksOrTableView) {
    host.SetMode(kModeProgram, false);
    Take();
    const P before = host.GetProgramViewState();
    host.SetMasterFxSelect(1);
    host.SetPerfTableView(4, 1);
    host.SetTimbreLink(3, 1);
    host.SetLinkAllOn(1);
    host.SetLinkAllOff(1);
    // The notices carry the values passed in, although the getters below still return 0.
    EXPECT_EQ(Take(), (std::vector<Notice>{{"MasterFxSelect", 1, -99},
                                           {"TableView", 4, 1},
                                           {"TimbreLink", 3, 1},
                                           {"LinkAllOn", 1, -99},
                                           {"LinkAllOff", 1, -99}}));
    EXPECT_EQ(host.GetProgramViewState(), before);
    EXPECT_EQ(host.GetMasterFxSelect(), 0);
    EXPECT_EQ(host.GetPerfTableView(), 0);
    EXPECT_EQ(host.GetTimbreLink(3), 0);

    // The same setters do store in Multi, and the Combi state keeps its own 0.
    host.SetMode(kModeMulti, false);
    host.SetMasterFxSelect(1);
    host.SetPerfTableView(0, 1);
    EXPECT_EQ(host.GetMasterFxSelect(), 1);
    EXPECT_EQ(host.GetPerfTableView(), 1);
    EXPECT_EQ(host.GetMultiViewState().Get(M::kMasterFxSelect), 1);
    EXPECT_EQ(host.GetCombiViewState().Get(C::kMasterFxSelect), 0);
}

TEST_F(ViewSelectionsTest, LinkAllOnSavesAndRestoresTheLinks) {
    SetLinks({1, 0, 1, 0, 0, 0, 0, 0});
    // Saves the current links, then sets all eight to 1.
    host.SetLinkAllOn(1);
    EXPECT_EQ(Links(), std::vector<uint8_t>(8, 1));
    EXPECT_EQ(host.GetLinkAllOn(), 1);
    host.SetLinkAllOn(0);
    EXPECT_EQ(Links(), (std::vector<uint8_t>{1, 0, 1, 0, 0, 0, 0, 0}));
    // The eight links changed twice without a TimbreLink notice, so a listener has to reread them
    // when LinkAllOn is told.
    EXPECT_EQ(Take(), (std::vector<Notice>{{"LinkAllOn", 1, -99}, {"LinkAllOn", 0, -99}}));

    host.SetLinkAllOff(1);
    EXPECT_EQ(Links(), std::vector<uint8_t>(8, 0));
    host.SetLinkAllOff(0);
    EXPECT_EQ(Links(), (std::vector<uint8_t>{1, 0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(ViewSelectionsTest, OneLinkEndsLinkAllAndDropsTheSavedLinks) {
    SetLinks({1, 0, 1, 0, 0, 0, 0, 0});
    host.SetLinkAllOn(1);
    Take();
    // Ending link all comes first in the notices, then the link itself. The other links stay at 1
    // instead of going back to the saved ones.
    host.SetTimbreLink(5, 0);
    EXPECT_EQ(Take(), (std::vector<Notice>{{"LinkAllOn", 0, -99}, {"TimbreLink", 5, 0}}));
    EXPECT_EQ(host.GetLinkAllOn(), 0);
    EXPECT_EQ(Links(), (std::vector<uint8_t>{1, 1, 1, 1, 1, 0, 1, 1}));
    // Switching off copies the saved links back even when link all is not on, so here the cleared
    // copy sets the links to 0.
    host.SetLinkAllOn(0); // the saved copy was cleared
    EXPECT_EQ(Links(), std::vector<uint8_t>(8, 0));
}

TEST_F(ViewSelectionsTest, StartingOneLinkAllEndsTheOtherSilentlyAndKeepsItsSavedLinks) {
    SetLinks({0, 1, 1, 0, 0, 0, 0, 1});
    host.SetLinkAllOff(1);
    Take();
    // The links are all 0 at this point. Saving them again would lose the links saved by link all
    // off, and the restore below would give zeros.
    host.SetLinkAllOn(1);
    EXPECT_EQ(Take(), (std::vector<Notice>{{"LinkAllOn", 1, -99}})); // link all off ends untold
    EXPECT_EQ(host.GetLinkAllOff(), 0);
    EXPECT_EQ(Links(), std::vector<uint8_t>(8, 1));
    host.SetLinkAllOn(0);
    EXPECT_EQ(Links(), (std::vector<uint8_t>{0, 1, 1, 0, 0, 0, 0, 1}));
}

TEST_F(ViewSelectionsTest, LinksAreKeptPerMode) {
    SetLinks({1, 1, 0, 0, 0, 0, 0, 0});
    host.SetLinkAllOn(1);
    host.SetMode(kModeMulti, false);
    EXPECT_EQ(Links(), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(host.GetLinkAllOn(), 0);
    // Multi saves and restores its own zeros here. With one saved copy for both modes, this would
    // overwrite Combi's, and the last check would find zeros instead of {1, 1, 0, ...}.
    host.SetLinkAllOn(1);
    host.SetLinkAllOn(0);
    EXPECT_EQ(Links(), std::vector<uint8_t>(8, 0));
    host.SetMode(kModeCombi, false);
    host.SetLinkAllOn(0);
    EXPECT_EQ(Links(), (std::vector<uint8_t>{1, 1, 0, 0, 0, 0, 0, 0}));
}

} // namespace
