// A panel whose modal menus are answered by the test: each menu it tracks takes the next scripted
// answer (menu id << 16 | item index; -1, nothing chosen, once they run out) and is recorded with
// the layer point it opened at.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "framework/PopupMenu.h"

namespace y5test {

template <typename Panel> class ScriptedMenus : public Panel {
public:
    using Panel::Panel;
    std::deque<int32_t> answers;
    std::vector<JelPoint> openedAt;
    std::vector<const CJelPopupMenu*> menus;

    int32_t TrackMenu(CJelPopupMenu& menu, int x, int y) override {
        menus.push_back(&menu);
        openedAt.push_back(JelPoint{x, y});
        if (answers.empty())
            return -1;
        const int32_t code = answers.front();
        answers.pop_front();
        return code;
    }
};

} // namespace y5test
