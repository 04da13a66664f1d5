// The kit's test bench: the shared panel bench (tests/support/PanelRig.h) with the kit's test
// panel bound through the shared binder.
#pragma once

#include "tests/support/KitTestPanel.h"
#include "tests/support/PanelRig.h"

namespace y5test {

class KitRig : public PanelRig {
protected:
    CY5TablePanel panel{kKitTestPanel};

    void SetUp() override {
        PanelRig::SetUp();
        current = &panel;
        Adopt(&panel);
    }
    void TearDown() override {
        if (panel.GetHost())
            panel.Destroy();
        PanelRig::TearDown();
    }

    // Attaches the panel (part -1: the current timbre) and draws it once.
    void Attach(int64_t part = -1) {
        ASSERT_TRUE(panel.Attach(&layer, &host, part));
        panel.RequestRefresh(false);
        Idle();
    }
};

} // namespace y5test
