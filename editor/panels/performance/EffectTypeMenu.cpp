/*
 * Translates between effect type numbers and what the editor offers for them: a name, a place in a
 * nested popup menu and a neighbour for the step buttons. Constant tables hold these facts and
 * refer to each other by index, so they must change together. The menu object owns its popups from
 * Create to Destroy; Choose marks the current type, lets the caller's function track the menu and
 * decodes the answer back to a type. The auto-repeat is independent of the menu: it keeps counters
 * between passes, must be armed first, and returns the types to write without writing them.
 */
#include "editor/panels/performance/EffectTypeMenu.h"

#include <algorithm>
#include <iterator>

#include "framework/PopupMenu.h"
#include "framework/WindowLayer.h"

namespace y5fx {
namespace {

// Indexed by type number, not by menu order, so the compressor stands last, at 34, although the
// menu shows it before the equalizer.
constexpr const char* kTypeNames[kEffectTypeCount] = {
    "No Effect       ", "Hall            ", "Ensemble Hall   ", "Concert Hall    ", "Room            ",
    "Large Room      ", "Live Stage      ", "Early Ref 1     ", "Early Ref 2     ", "Early Ref 3     ",
    "Stereo Delay    ", "Cross Delay     ", "Stereo Chorus 1 ", "Stereo Chorus 2 ", "Stereo Flanger  ",
    "Cross Flanger   ", "Phaser 1        ", "Phaser 2        ", "Stereo Tremolo 1", "Stereo Tremolo 2",
    "Equalizer       ", "Over Drive      ", "Distortion      ", "Exciter         ", "Ensemble        ",
    "Rotary Speaker  ", "Delay/Hall      ", "Delay/Room      ", "Delay/Early Ref ", "Delay/Delay     ",
    "Delay/Chorus    ", "Delay/Flanger   ", "Delay/Phaser    ", "Delay/Tremolo   ", "Compressor      ",
};

// The types in menu and step order.
constexpr int32_t kOrder[kEffectTypeCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                              18, 19, 34, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};

// Recognised by pointer, not by text: Create compares an item's text pointer with this one, so a
// separator row must use this constant and not a literal of the same spaces.
constexpr const char* kSeparator = "                        ";

// One top item: its text, the type it chooses (-1 none) or the submenu it opens (0 none).
struct TopItem {
    const char* text;
    int32_t type;
    int submenu;
};
constexpr TopItem kTopItems[] = {
    {"No Effect               ", 0, 0},
    {kSeparator, -1, 0},
    {"Reverb                  ", -1, 1},
    {"Early Reflection        ", -1, 2},
    {"Delay                   ", -1, 3},
    {"Chorus                  ", -1, 4},
    {"Flanger                 ", -1, 5},
    {"Phaser                  ", -1, 6},
    {"Tremolo                 ", -1, 7},
    {"Compressor              ", 34, 0},
    {"Equalizer               ", 20, 0},
    {"Over Drive              ", 21, 0},
    {"Distortion              ", 22, 0},
    {"Exciter                 ", 23, 0},
    {"Symphonic Ensemble      ", 24, 0},
    {"Rotary Speaker          ", 25, 0},
    {kSeparator, -1, 0},
    {"Delay / Reverb          ", -1, 8},
    {"Delay / Early Reflection", 28, 0},
    {"Delay / Delay           ", 29, 0},
    {"Delay / Chorus          ", 30, 0},
    {"Delay / Flanger         ", 31, 0},
    {"Delay / Phaser          ", 32, 0},
    {"Delay / Tremolo         ", 33, 0},
};
constexpr int kTopCount = static_cast<int>(std::size(kTopItems));

// Submenus 1..8: the first type each lists and its item texts.
struct Submenu {
    // A submenu's types must run on from here without gaps, because type and item index are
    // converted by plain addition and subtraction: with 26 here, item 1 is type 27.
    int32_t firstType;
    // An index into kTopItems, so inserting a top item above that one means raising this number
    // too.
    int topItem; // the top item that opens it
    const char* items[6];
};
constexpr Submenu kSubmenus[CY5EffectTypeMenu::kMenuCount - 1] = {
    {1, 2, {"Hall         ", "Ensemble Hall", "Concert Hall ", "Room         ", "Large Room   ", "Live Stage   "}},
    {7, 3, {"Early Reflection 1", "Early Reflection 2", "Early Reflection 3"}},
    {10, 4, {"Stereo Delay", "Cross Delay "}},
    {12, 5, {"Stereo Chorus 1", "Stereo Chorus 2"}},
    {14, 6, {"Stereo Flanger", "Cross Flanger "}},
    {16, 7, {"Phaser 1", "Phaser 2"}},
    {18, 8, {"Stereo Tremolo 1", "Stereo Tremolo 2"}},
    {26, 17, {"Delay / Hall", "Delay / Room"}},
};

int SubmenuItemCount(const Submenu& s) {
    int n = 0;
    // Unfilled places of items are null and end the count. The limit is tested first, which keeps
    // the full list of six from reading past the array.
    while (n < 6 && s.items[n])
        ++n;
    return n;
}

} // namespace

const char* EffectTypeName(int32_t type) {
    return type >= 0 && type < kEffectTypeCount ? kTypeNames[type] : "";
}

int32_t StepEffectType(int32_t type, int32_t direction) {
    // Steps by position, not by type number: 19 sits at position 19 and 34 at position 20, so one
    // step on from 19 gives 34 and the next gives 20.
    const auto* at = std::find(std::begin(kOrder), std::end(kOrder), type);
    if (at == std::end(kOrder) || (direction != 1 && direction != -1))
        return -1;
    const auto index = (at - std::begin(kOrder)) + direction;
    return index >= 0 && index < kEffectTypeCount ? kOrder[index] : -1;
}

CY5EffectTypeMenu::~CY5EffectTypeMenu() {
    Destroy();
}

bool CY5EffectTypeMenu::Create() {
    if (menus_[0])
        return false;
    for (int n = 0; n < kMenuCount; ++n) {
        auto* menu = new CJelPopupMenu();
        // Stored before its Create is tried, so that after a failure Destroy or the destructor
        // still finds and frees it. Until then menus_[0] stays set and another Create returns
        // false.
        menus_[static_cast<size_t>(n)] = menu;
        if (!menu->Create(n + 1))
            return false;
    }
    for (int i = 0; i < kTopCount; ++i)
        menus_[0]->InsertItem(i, i + 1, kTopItems[i].text, kTopItems[i].text == kSeparator ? 1 : 0);
    for (int n = 1; n < kMenuCount; ++n) {
        const Submenu& s = kSubmenus[n - 1];
        // Item ids n x 256 + 1 on.
        for (int i = 0; i < SubmenuItemCount(s); ++i)
            menus_[static_cast<size_t>(n)]->InsertItem(i, n * 256 + i + 1, s.items[i], 0);
    }
    for (CJelPopupMenu* menu : menus_)
        menu->EnableAllItems(true);
    for (int n = 1; n < kMenuCount; ++n)
        menus_[0]->SetSubmenu(kSubmenus[n - 1].topItem, menus_[static_cast<size_t>(n)]);
    return true;
}

void CY5EffectTypeMenu::Destroy() {
    // The links go first, so that the top menu refers to no submenu while the menus are destroyed
    // one by one.
    if (menus_[0])
        for (int i = 0; i < menus_[0]->GetItemCount(); ++i)
            menus_[0]->SetSubmenu(i, nullptr);
    for (CJelPopupMenu*& menu : menus_) {
        if (menu)
            menu->Destroy();
        delete menu;
        menu = nullptr;
    }
}

void CY5EffectTypeMenu::Check(int32_t type) {
    for (CJelPopupMenu* menu : menus_)
        if (menu)
            menu->CheckAllItems(0);
    if (!menus_[0])
        return;
    // Separators and items that open a submenu carry type -1; without the test for type >= 0, a
    // type of -1 would check them.
    for (int i = 0; i < kTopCount; ++i)
        if (kTopItems[i].type == type && type >= 0)
            menus_[0]->CheckItem(i, 1);
    for (int n = 1; n < kMenuCount; ++n) {
        const Submenu& s = kSubmenus[n - 1];
        // Type 27, for example, falls in menu 8 and checks top item 17 and item 1 of the submenu.
        if (type >= s.firstType && type < s.firstType + SubmenuItemCount(s)) {
            menus_[0]->CheckItem(s.topItem, 1);
            menus_[static_cast<size_t>(n)]->CheckItem(type - s.firstType, 1);
        }
    }
}

int32_t CY5EffectTypeMenu::TypeOfChoice(int32_t code) {
    if (code <= 0)
        return -1;
    // The high half is the menu's id, one more than its number; the low half is the item's index,
    // not the item id given in Create. 0x00010009 is top item 9, type 34; 0x00090001 is item 1 of
    // submenu 8, type 27.
    const int n = (code >> 16) - 1, item = code & 0xFFFF;
    if (n == 0)
        return item < kTopCount ? kTopItems[item].type : -1;
    if (n < 1 || n >= kMenuCount)
        return -1;
    const Submenu& s = kSubmenus[n - 1];
    return item < SubmenuItemCount(s) ? s.firstType + item : -1;
}

// With one button held, a_ steps on reaching 1 and reloads for 23 passes. Its eighth step sets b_
// to 18, which steps on reaching 8, ten passes later. The fourth step of b_ sets c_ to 14, which
// steps on reaching 4 and reloads for four passes. Ten steps of c_ bring d_ to 10, and then a step
// is due on every pass. Slower stages keep running meanwhile and push the next counter up by one.
EffectTypeRepeat::Steps EffectTypeRepeat::Pass(const std::array<bool, 4>& held, const std::array<int32_t, 2>& shown) {
    Steps steps{-1, -1};
    // After this reset a button held without Arm does not repeat: a_ counts down from 0 and so
    // misses 1.
    if (std::none_of(held.begin(), held.end(), [](bool h) { return h; })) {
        a_ = b_ = c_ = d_ = 0;
        return steps;
    }
    for (int button = 0; button < 4; ++button) {
        if (!held[static_cast<size_t>(button)])
            continue;
        const int unit = button / 2;
        const int32_t d = button % 2 == 1 ? 1 : -1;
        // Around the compressor's place: 35 stands for "past 34" and is held to 34 below.
        int32_t t = shown[static_cast<size_t>(unit)];
        if (d == 1)
            t = t == 19 ? 34 : t == 34 ? 19 : t;
        else
            t = t == 20 ? 35 : t == 34 ? 20 : t;
        // The counters are shared and run down once per held button, so two held buttons bring the
        // next step sooner.
        --a_;
        if (b_ >= 9)
            --b_;
        if (c_ >= 5)
            --c_;
        // A slow step leaves the pass open for the later buttons; the faster stages end it after
        // one step.
        bool endPass = true;
        if (d_ == 10) {
        } else if (c_ == 4) {
            c_ += 4;
            d_ += 1;
        } else if (b_ == 8) {
            b_ += 10;
            c_ = c_ + 1 == 4 ? 14 : c_ + 1;
        } else if (a_ == 1) {
            a_ += 23;
            b_ = b_ + 1 == 8 ? 18 : b_ + 1;
            endPass = false;
        } else {
            continue; // no step on this pass
        }
        // Tests the mapped t: going on, 34 is what 19 became and 32 is the last type with a
        // successor. Type 0 is refused both ways, and a refusal ends the pass for the later
        // buttons too.
        const bool allowed = d == 1 ? t >= 1 && (t == 34 || t <= 32) : t >= 1 && t <= 35;
        if (!allowed)
            return steps;
        // Going on, 19 gives 34 (34 + 1, cut to 34) and 34 gives 20 (19 + 1); going back, 20 gives
        // 34 (35 - 1) and 34 gives 19 (20 - 1).
        steps[static_cast<size_t>(unit)] = std::min(t + d, kEffectTypeCount - 1);
        if (endPass)
            return steps;
    }
    return steps;
}

int32_t CY5EffectTypeMenu::Choose(int32_t type, const JelRect& field, CJelWindowLayer& layer, const Track& track) {
    if (!Top())
        return -1;
    // The menus are kept between uses, so the marks of the last time must be replaced before
    // tracking.
    Check(type);
    JelPoint p{field.left, field.top};
    layer.LayerToScreen(p);
    return TypeOfChoice(track(*Top(), p.x, p.y));
}

} // namespace y5fx
