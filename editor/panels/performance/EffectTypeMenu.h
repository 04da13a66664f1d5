// The effect types as the editor offers them: their 16-character names, the hierarchical type
// menu (a top menu of 24 items with eight submenus), and the step order of the type buttons with
// their auto-repeat. The menu and the step order list the types 0..19, 34, 20..33: the compressor
// stands between the tremolos and the equalizer. The routing panels and the Easy page share them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

class CJelPopupMenu;
class CJelWindowLayer;
struct JelRect;

namespace y5fx {

inline constexpr int32_t kEffectTypeCount = 35; // EffectTypeId 0..34

// The type's 16-character name; "" outside 0..34.
const char* EffectTypeName(int32_t type);

// The type one step back (direction -1) or on (+1) in the menu's order; -1 when there is none
// (back from 0, on from 33) or the type is outside 0..34.
int32_t StepEffectType(int32_t type, int32_t direction);

// The nine menus of the type menu: menu 0 the top, menus 1..8 its submenus. Menu n is created
// with the id n + 1, so that no tracked answer is 0 (which the platform answers when it cannot
// show a menu).
class CY5EffectTypeMenu {
public:
    static constexpr int kMenuCount = 9;

    CY5EffectTypeMenu() = default;
    ~CY5EffectTypeMenu();
    CY5EffectTypeMenu(const CY5EffectTypeMenu&) = delete;
    CY5EffectTypeMenu& operator=(const CY5EffectTypeMenu&) = delete;

    // Makes, fills and links the nine menus, every item enabled; false when one cannot be made.
    bool Create();
    void Destroy();
    // Clears every check mark, then checks the type's top item and, inside a submenu, its item
    // there; a type outside 0..34 checks nothing.
    void Check(int32_t type);
    CJelPopupMenu* Top() const { return menus_[0]; }
    CJelPopupMenu* Menu(int n) const { return n >= 0 && n < kMenuCount ? menus_[static_cast<size_t>(n)] : nullptr; }

    // Shows the menu with the type checked at the top-left corner of a type name field (a rect in
    // the layer) over the layer's window; track shows a menu at a window point and answers as the
    // platform does. The chosen type, or -1.
    using Track = std::function<int32_t(CJelPopupMenu& menu, int x, int y)>;
    int32_t Choose(int32_t type, const JelRect& field, CJelWindowLayer& layer, const Track& track);

    // The type a tracked answer (menu id << 16 | item index) chooses; -1 for no choice, a
    // separator, an item that owns a submenu, or an answer of no menu of this one.
    static int32_t TypeOfChoice(int32_t code);

private:
    std::array<CJelPopupMenu*, kMenuCount> menus_{};
};

// The auto-repeat of four held type-step buttons, in the order FX1 back, FX1 on, FX2 back, FX2
// on. A press that stepped arms it; then each idle pass steps the held buttons' units, first
// after 39 passes, then every 23 and faster the longer they are held.
class EffectTypeRepeat {
public:
    // What a pass wants stepped: the unit's new type per unit, -1 for none.
    using Steps = std::array<int32_t, 2>;

    void Arm() { a_ = 40; }
    // One idle pass: held[i] tells whether button i is held, shown[u] the type unit u shows.
    // The counters return to 0 when no button is held.
    Steps Pass(const std::array<bool, 4>& held, const std::array<int32_t, 2>& shown);

private:
    int32_t a_ = 0, b_ = 0, c_ = 0, d_ = 0;
};

} // namespace y5fx
