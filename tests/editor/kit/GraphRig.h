// The kit's test bench with the graph test panel attached: an amplifier envelope, a filter graph
// and two zone bars over a real host.
#pragma once

#include <vector>

#include "tests/editor/kit/KitRig.h"
#include "tests/support/GraphTestPanel.h"

namespace y5test {

class GraphRig : public KitRig {
protected:
    GraphTestPanel graphs;

    void SetUp() override {
        KitRig::SetUp();
        ASSERT_TRUE(graphs.Attach(&layer, &host));
        Draw();
    }
    void TearDown() override {
        if (graphs.GetHost())
            graphs.Destroy();
        KitRig::TearDown();
    }
    // A refresh and one idle pass: everything drawn as the host has it.
    void Draw() {
        graphs.RequestRefresh(false);
        graphs.Idle(16);
    }
    // A drag from one layer point to another in steps 20 ms apart (no slow-down).
    void Drag(JelPoint from, JelPoint to, int modifiers = 0, int steps = 20) {
        Press(from, modifiers);
        for (int i = 1; i <= steps; ++i) {
            now += 20;
            Move(JelPoint{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, modifiers);
        }
        Release(to, modifiers);
    }
    // Every program parameter of the edited part.
    std::vector<int32_t> ProgramSnapshot() {
        std::vector<int32_t> values;
        for (int32_t id = 0; id < kProgramParamCount; ++id)
            values.push_back(Program(id));
        return values;
    }
};

} // namespace y5test
