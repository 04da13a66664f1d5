// The controller map: assigning and finding controllers, learning from received control changes,
// and the learn display state shared with the editor.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "plugin/Y5Host.h"
#include "tests/support/FakeEditorRequests.h"

namespace {

using Change = std::tuple<int32_t, int32_t, int32_t>; // kind, target, cc

class MapListener : public CY5HostListener {
public:
    std::vector<Change> changes;
    void OnControllerMapChanged(int32_t kind, int32_t target, int32_t cc) override {
        changes.emplace_back(kind, target, cc);
    }
};

class ControllerMapTest : public ::testing::Test {
protected:
    static constexpr int kBlock = 32;
    void SetUp() override {
        host.SetBlockSize(kBlock);
        Render(); // what start-up queued (the demo song's note-offs)
        host.OnEditorIdle();
        host.AddListener(&listener);
    }
    std::vector<Change> Take() { return std::exchange(listener.changes, {}); }
    // One render block: the learning happens in it, on the audio thread.
    void Render() {
        std::vector<float> samples(static_cast<size_t>(kBlock) * 18);
        float* outputs[18];
        for (size_t c = 0; c < 18; ++c)
            outputs[c] = samples.data() + c * kBlock;
        host.ProcessReplacing(nullptr, outputs, kBlock);
    }
    // A message received, the block that applies it, and the idle pass that tells of it.
    void Receive(uint8_t status, uint8_t data1, uint8_t data2) {
        host.ProcessMidiMessage(status, data1, data2, 0);
        Render();
        host.OnEditorIdle();
    }
    std::pair<int, int> Entry(size_t cc) {
        const ControllerMapEntry& e = host.GetGlobalRecord().ControllerMap(cc);
        return {e.Get(ControllerMapEntry::kTarget), e.Get(ControllerMapEntry::kEnabled)};
    }

    CY5Host host{nullptr};
    MapListener listener;
};

// Each step on the map of the step before: a controller drives one target and a target has one
// controller, so an assignment takes both away from what they had.
TEST_F(ControllerMapTest, AssignMovesControllersAndTargetsAndTellsEachChange) {
    struct Step {
        int32_t target;
        int32_t cc;
        std::vector<Change> told;
        std::vector<std::tuple<size_t, int, int>> entries; // cc, target, enabled
        int32_t found19;
    };
    const Step steps[] = {
        {19, 74, {{1, 19, 74}}, {{74, 19, 1}}, 74},
        {19, 10, {{0, 19, -1}, {1, 19, 10}}, {{74, 255, 0}, {10, 19, 1}}, 10},
        {0, 10, {{1, 19, -1}, {1, 0, 10}}, {{10, 0, 1}}, -1},
        {5, 30, {{1, 5, 30}}, {{30, 5, 1}}, -1},
        {5, 200, {{0, 5, -1}}, {{30, 255, 0}}, -1}, // beyond 95: only takes the target off
        {5, -1, {}, {}, -1},                        // taken as unsigned: beyond 95
        {30, 7, {}, {{7, 255, 0}}, -1},             // no such target
        {-2, 7, {}, {{7, 255, 0}}, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.target << " -> " << s.cc);
        host.AssignController(s.target, s.cc);
        EXPECT_EQ(Take(), s.told);
        for (const auto& [cc, target, enabled] : s.entries)
            EXPECT_EQ(Entry(cc), std::make_pair(target, enabled)) << cc;
        EXPECT_EQ(host.FindControllerForTarget(19), s.found19);
    }
    EXPECT_EQ(host.FindControllerForTarget(0), 10);
    EXPECT_EQ(host.FindControllerForTarget(28), -1);
    EXPECT_EQ(host.FindControllerForTarget(-1), -1);
}

// The live timbres all listen on channel 0 at start; timbre 3 is put on channel 9.
TEST_F(ControllerMapTest, LearnAssignsTheNextControllersOnALiveTimbresChannel) {
    host.GetLivePerformance().Write().Timbre(3).Set(TimbreRecord::kMidiChannel, 9);
    Receive(0xB9, 16, 64); // not learning yet
    EXPECT_TRUE(Take().empty());

    host.SetControllerLearn(3, 1, 20, 1);
    EXPECT_EQ(host.IsControllerLearnActive(), 1);
    Receive(0xB9, 16, 64);
    EXPECT_EQ(Entry(16), std::make_pair(20, 1));
    EXPECT_EQ(Take(), (std::vector<Change>{{1, 20, 16}}));
    Receive(0xB9, 17, 0); // learning stays on: the target moves
    EXPECT_EQ(Take(), (std::vector<Change>{{0, 20, -1}, {1, 20, 17}}));
    EXPECT_EQ(host.FindControllerForTarget(20), 17);

    Receive(0xB5, 18, 0);   // no live timbre on channel 5
    Receive(0x99, 18, 100); // a note on channel 9
    EXPECT_TRUE(Take().empty());

    host.SetControllerLearn(3, 0, -1, 0);
    Receive(0xB9, 19, 0);
    EXPECT_TRUE(Take().empty());
    host.SetControllerLearn(3, 2, 20, 1); // only learn mode 1 learns
    Receive(0xB9, 19, 0);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(host.FindControllerForTarget(20), 17);
}

// Received on the audio thread, the assignment is made by the block that follows and told at the
// editor's next idle pass.
TEST_F(ControllerMapTest, LearningOnTheAudioThreadIsToldAtTheNextIdlePass) {
    host.SetControllerLearn(0, 1, 4, 1);
    {
        y5::AudioThreadScope audioThread;
        host.ProcessMidiMessage(0xB0, 64, 127, 0);
    }
    EXPECT_EQ(host.FindControllerForTarget(4), -1);
    Render();
    EXPECT_EQ(host.FindControllerForTarget(4), 64);
    EXPECT_TRUE(Take().empty());
    host.OnEditorIdle();
    EXPECT_EQ(Take(), (std::vector<Change>{{1, 4, 64}}));
}

TEST_F(ControllerMapTest, LearnDisplayStateReachesTheEditorAndCancelEndsIt) {
    FakeEditorRequests editor;
    host.SetMainListener(&editor);
    EXPECT_EQ(host.GetControllerLearnState(), -1);
    host.SetControllerLearnState(1);
    host.SetControllerLearn(0, 1, 7, 1);
    host.CancelControllerLearn();
    EXPECT_EQ(host.GetControllerLearnState(), -1);
    EXPECT_EQ(editor.Log(), (std::vector<std::string>{"learn state 1", "hide map view"}));
    // Whether learning ends is the editor's to decide: it knows what its view highlights.
    EXPECT_EQ(host.IsControllerLearnActive(), 1);

    host.SetMainListener(nullptr);
    editor.Clear();
    host.SetControllerLearnState(0); // without an editor only the host keeps it
    EXPECT_EQ(host.GetControllerLearnState(), 0);
    host.CancelControllerLearn();
    EXPECT_EQ(host.GetControllerLearnState(), -1);
    EXPECT_TRUE(editor.Log().empty());
}

} // namespace
