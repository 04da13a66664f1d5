// The strips' modal steps answered by the test: each menu the strip tracks takes the next scripted
// answer (-1, nothing chosen, once they run out) and is recorded with the layer point it opened
// at; alerts are recorded and answered "OK".
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/PopupMenu.h"
#include "tests/editor/panels/performance/ScriptedMenus.h"
#include "tests/support/PanelRig.h"

namespace y5test {

template <typename Strip> class ScriptedStrip : public ScriptedMenus<Strip> {
public:
    std::vector<std::pair<std::string, std::string>> alerts; // text, caption

    void ShowAlert(const char* text, const char* caption) override { alerts.emplace_back(text, caption); }
};

// A panel rig whose strips are scripted: made, attached and drawn as the left band makes them.
class StripRig : public PanelRig {
protected:
    template <typename Strip> ScriptedStrip<Strip>* MakeStrip(int32_t track) {
        auto strip = std::make_unique<ScriptedStrip<Strip>>();
        EXPECT_TRUE(strip->Attach(&layer, &host, track));
        ScriptedStrip<Strip>* made = strip.get();
        Adopt(made);
        strips_.push_back(std::move(strip));
        current = made;
        made->RequestRefresh(false);
        Idle();
        return made;
    }
    void TearDown() override {
        for (auto it = strips_.rbegin(); it != strips_.rend(); ++it)
            (*it)->Destroy();
        strips_.clear();
        PanelRig::TearDown();
    }
    static int32_t Choice(int32_t menuId, int item) { return menuId << 16 | item; }

private:
    std::vector<std::unique_ptr<CY5TablePanel>> strips_;
};

} // namespace y5test
