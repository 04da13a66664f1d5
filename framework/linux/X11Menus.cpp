// Popup menus and message boxes on X11: our own windows on the editor's connection, each running a
// nested event loop until the user has answered. Menus are override-redirect windows that grab the
// pointer and the keyboard; an alert is a dialog window that takes the input while it shows.
// Every window carries its texts as properties (_JEL_ITEMS, _JEL_TEXT, _JEL_BUTTONS) and the
// rectangles of its rows or buttons (_JEL_ROWS, _JEL_BUTTON_RECTS), so that they can be read from
// outside.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/PlatformView.h"
#include "framework/PopupMenu.h"
#include "framework/Utilities.h"
#include "framework/linux/X11Shared.h"

namespace y5 {
namespace {

constexpr const char* kFont = "DejaVu Sans";
constexpr double kFontSize = 14.0;
constexpr int kRowHeight = 22;
constexpr int kSeparatorHeight = 9;
constexpr int kMarkWidth = 22;  // the check mark column on the left
constexpr int kArrowWidth = 22; // the submenu arrow column on the right
constexpr int kMinMenuWidth = 120;
// The release of the press that opened a menu chooses only after this long, as the end of a
// press-drag-release: a quick click leaves the menu open for a later click.
constexpr uint32_t kOpeningReleaseMs = 300;

// Cairo needs a context to measure text, so a 1x1 image serves as one and no window is involved.
// The result is the advance, which counts trailing spaces too.
double TextWidth(const std::string& text, bool bold = false) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(s);
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    cairo_text_extents_t e{};
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return e.x_advance;
}

void SetTextProperty(Display* d, Window w, const char* name, const std::string& value) {
    XChangeProperty(d, w, XInternAtom(d, name, False), XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size()));
}

// Xlib expects 32-bit property items as an array of long, even where long has 64 bits; a vector of
// int32_t would be misread there.
void SetCardinals(Display* d, Window w, const char* name, const std::vector<long>& values) {
    XChangeProperty(d, w, XInternAtom(d, name, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

// Paints a whole window through an image of its pixels; only on 24-bit true-colour screens.
template <typename Paint> void PaintWindow(Display* d, Window w, int width, int height, Paint paint) {
    const int screen = DefaultScreen(d);
    // On another depth nothing is drawn and the window keeps its plain background, because the
    // image below assumes Cairo's RGB24 layout of 32 bits per pixel.
    if (DefaultDepth(d, screen) != 24 || width <= 0 || height <= 0)
        return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_t* cr = cairo_create(surface);
            cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, kFontSize);
        paint(cr);
        cairo_destroy(cr);
        // Cairo may hold back drawing, so it must be flushed before its pixels are read directly.
        cairo_surface_flush(surface);
        // The image borrows Cairo's buffer instead of copying it, so the stride has to be Cairo's
        // own.
        XImage* image = XCreateImage(
            d, DefaultVisual(d, screen), 24, ZPixmap, 0, reinterpret_cast<char*>(cairo_image_surface_get_data(surface)),
            static_cast<unsigned>(width), static_cast<unsigned>(height), 32, cairo_image_surface_get_stride(surface));
        if (image) {
            XPutImage(d, w, DefaultGC(d, screen), image, 0, 0, 0, 0, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
            image->data = nullptr; // the pixels belong to the Cairo surface
            XDestroyImage(image);
        }
    }
    cairo_surface_destroy(surface);
}

void DrawText(cairo_t* cr, double x, double baseline, const std::string& text) {
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, text.c_str());
}

// Both event loops use this to decide what other windows may still receive: events that are not
// input are passed on, input is dropped.
bool IsInput(const XEvent& e) {
    switch (e.type) {
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case KeyPress:
    case KeyRelease:
    case EnterNotify:
    case LeaveNotify:
        return true;
    default:
        return false;
    }
}

// Waits until the window is viewable, so that a grab on it can succeed.
void WaitMapped(Display* d, Window w) {
    XEvent e;
    // Takes just this window's structure events off the queue and leaves the others for the main
    // loop. It blocks, so the window must have been created with StructureNotifyMask and mapped
    // before.
    XWindowEvent(d, w, StructureNotifyMask, &e);
    while (e.type != MapNotify)
        XWindowEvent(d, w, StructureNotifyMask, &e);
}

// One open menu: the top-level one or a submenu shown beside its parent item.
struct MenuLevel {
    // Borrowed from the caller, so the menu has to outlive the session.
    const CJelPopupMenu* menu = nullptr;
    Window window = 0;
    int x = 0, y = 0, width = 0, height = 0; // screen pixels
    std::vector<int> rowTop;                 // one per item, plus the bottom
    // Highlighted row, or -1 for none.
    int hot = -1;
};

// Runs one menu with its submenus. levels_ is a stack: index 0 is the top-level menu and each
// later entry is the submenu opened from the one before it. The grab sits on level 0 and reports
// events relative to that window, so hit tests use root coordinates against the screen position
// kept in each level.
class MenuSession {
public:
    MenuSession(Display* d) : d_(d) {}
    ~MenuSession() { CloseFrom(0); }

    // True means the menu was shown, not that something was chosen. A dismissed menu leaves choice
    // as the caller passed it.
    bool Run(const CJelPopupMenu& menu, int screenX, int screenY, bool popUpStyle, JelMenuChoice& choice) {
        Open(menu, screenX, screenY, popUpStyle ? MarkedRow(menu) : -1);
        if (levels_.empty())
            return false;
        const Window grab = levels_[0].window;
        WaitMapped(d_, grab);
        const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
        // Tries for about 100 ms at most (20 times 5 ms), then goes on without the grab.
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (XGrabPointer(d_, grab, False, mask, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime) == GrabSuccess)
                break;
            usleep(5000); // the press that opened the menu may still hold a grab
        }
        XGrabKeyboard(d_, grab, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        const uint32_t opened = GetTickCountMs();
        bool pressed = false; // a press since the menu opened
        bool done = false;
        while (!done) {
            XEvent e;
            XNextEvent(d_, &e);
            if (e.type == Expose) {
                // A count above zero announces further Expose events for the same window, so
                // painting waits for the last one.
                for (MenuLevel& level : levels_)
                    if (level.window == e.xexpose.window && e.xexpose.count == 0)
                        Paint(level);
                if (!Owns(e.xany.window))
                    DispatchSharedEvent(e);
                continue;
            }
            if (!IsInput(e)) {
                if (!Owns(e.xany.window))
                    DispatchSharedEvent(e); // redraws, clipboard requests, ...
                continue;
            }
            // The grabs send the menu every later press, release and key; one for another window
            // was queued before the menu opened and belongs to what opened it.
            if (!Owns(e.xany.window))
                continue;
            switch (e.type) {
            case MotionNotify:
                Hover(e.xmotion.x_root, e.xmotion.y_root);
                break;
            case ButtonPress: {
                pressed = pressed || e.xbutton.button <= Button3; // not a wheel step
                int level = -1, row = -1;
                if (!Hit(e.xbutton.x_root, e.xbutton.y_root, level, row))
                    done = true; // a press outside every menu dismisses them
                break;
            }
            case ButtonRelease: {
                // Without a new press, a release 120 ms after opening is ignored, while one after
                // 500 ms over a row chooses that row.
                if (!pressed && GetTickCountMs() - opened <= kOpeningReleaseMs)
                    break; // the end of the click that opened the menu
                int level = -1, row = -1;
                // A release on a separator, a disabled item or a submenu's row changes nothing and
                // the menu stays open. Only when no level was hit does it dismiss.
                if (Hit(e.xbutton.x_root, e.xbutton.y_root, level, row) && Choosable(level, row)) {
                    // Holds the menu and not the level, so it stays valid after CloseFrom has
                    // emptied levels_.
                    choice = JelMenuChoice{levels_[static_cast<size_t>(level)].menu, row};
                    done = true;
                } else if (level < 0) {
                    done = true;
                }
                break;
            }
            case KeyPress:
                done = Key(e.xkey, choice);
                break;
            default:
                break;
            }
        }
        XUngrabKeyboard(d_, CurrentTime);
        XUngrabPointer(d_, CurrentTime);
        CloseFrom(0);
        // Sends the ungrabs and the window destruction now; otherwise they could wait in Xlib's
        // buffer until a later request or event wait.
        XFlush(d_);
        return true;
    }

private:
    // The first item with a non-zero state counts, whatever its sign. With -1, Open puts the
    // menu's corner at the point instead.
    static int MarkedRow(const CJelPopupMenu& menu) {
        const auto& items = menu.Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].state != 0)
                return static_cast<int>(i);
        return -1;
    }

    bool Owns(Window w) const {
        return std::any_of(levels_.begin(), levels_.end(), [w](const MenuLevel& l) { return l.window == w; });
    }

    // Opens a level with its top-left at (x, y), or with row `underPoint` centred on (x, y).
    void Open(const CJelPopupMenu& menu, int x, int y, int underPoint) {
        MenuLevel level;
        level.menu = &menu;
        double widest = 0.0;
        // Four pixels of padding above the rows. For an item, a separator and an item, rowTop
        // becomes 4, 26, 35 and 57, and with the same padding below the height is 61.
        int top = 4;
        for (const auto& item : menu.Items()) {
            level.rowTop.push_back(top);
            top += item.separator ? kSeparatorHeight : kRowHeight;
            if (!item.separator)
                widest = std::max(widest, TextWidth(item.text));
        }
        level.rowTop.push_back(top);
        level.height = top + 4;
        // A widest text of 90.3 pixels gives 91 + 22 + 22 = 135; one of 40 would give 84 and is
        // raised to 120.
        level.width = std::max(kMinMenuWidth, static_cast<int>(std::ceil(widest)) + kMarkWidth + kArrowWidth);
        if (underPoint >= 0) {
            // Moves the menu left by the mark column, so that the row's text starts at x. With
            // plain rows and underPoint 1, y moves up by 26 + 11 = 37, which puts the middle of
            // that row on the point.
            x -= kMarkWidth;
            y -= level.rowTop[static_cast<size_t>(underPoint)] + kRowHeight / 2;
        }
        const int screen = DefaultScreen(d_);
        const int sw = DisplayWidth(d_, screen), sh = DisplayHeight(d_, screen);
        // The inner max keeps the upper bound from falling below zero, which std::clamp does not
        // allow. A menu larger than the screen starts at 0 and runs off the far edge.
        level.x = std::clamp(x, 0, std::max(sw - level.width, 0));
        level.y = std::clamp(y, 0, std::max(sh - level.height, 0));
        XSetWindowAttributes a{};
        // Keeps the window manager from moving or framing the window, so level.x and level.y stay
        // its true screen position, as Hit needs.
        a.override_redirect = True;
        // The pointer's own events too, for when the grab could not be had.
        a.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
        a.background_pixel = WhitePixel(d_, screen);
        level.window = XCreateWindow(d_, DefaultRootWindow(d_), level.x, level.y, static_cast<unsigned>(level.width),
                                     static_cast<unsigned>(level.height), 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect | CWEventMask | CWBackPixel, &a);
        std::string texts;
        // Separators get a line too, so that line numbers match item indices and the rectangles in
        // _JEL_ROWS.
        for (const auto& item : menu.Items())
            texts += (item.separator ? std::string("-") : item.text) + "\n";
        std::vector<long> rows;
        // Four numbers per row: left, top, width and height, relative to the window. The extra
        // bottom entry in rowTop gives the last row its height.
        for (size_t i = 0; i + 1 < level.rowTop.size(); ++i)
            rows.insert(rows.end(), {0, level.rowTop[i], level.width, level.rowTop[i + 1] - level.rowTop[i]});
        XStoreName(d_, level.window, "menu");
        SetTextProperty(d_, level.window, "_JEL_ITEMS", texts);
        SetCardinals(d_, level.window, "_JEL_ROWS", rows);
        SetCardinals(d_, level.window, "_JEL_MENU_ID", {static_cast<long>(menu.MenuId())});
        XMapRaised(d_, level.window);
        // Adding a level can move the others in memory, so a MenuLevel reference taken before Open
        // must not be used after it.
        levels_.push_back(std::move(level));
        XFlush(d_);
    }

    // Destroys the deepest windows first and keeps the levels below index first. Calling it again
    // with the same index does nothing, so the destructor can follow Run.
    void CloseFrom(size_t first) {
        while (levels_.size() > first) {
            XDestroyWindow(d_, levels_.back().window);
            levels_.pop_back();
        }
    }

    bool Hit(int x, int y, int& level, int& row) const {
        level = row = -1;
        // Searches from the deepest level because a submenu overlaps its parent and lies on top of
        // it.
        for (int l = static_cast<int>(levels_.size()) - 1; l >= 0; --l) {
            const MenuLevel& m = levels_[static_cast<size_t>(l)];
            if (x < m.x || x >= m.x + m.width || y < m.y || y >= m.y + m.height)
                continue;
            // Set before the row is known: in the padding above or below the rows, level is valid,
            // row stays -1 and the result is false. Callers tell this from a point outside by
            // looking at level.
            level = l;
            for (size_t r = 0; r + 1 < m.rowTop.size(); ++r)
                if (y - m.y >= m.rowTop[r] && y - m.y < m.rowTop[r + 1])
                    row = static_cast<int>(r);
            return row >= 0;
        }
        return false;
    }

    // Returns null for a negative index or a row past the end, so callers may pass a hot of -1. A
    // level that is not negative must exist, as it is not checked against levels_.
    const CJelPopupMenu::Item* ItemAt(int level, int row) const {
        if (level < 0 || row < 0)
            return nullptr;
        const auto& items = levels_[static_cast<size_t>(level)].menu->Items();
        return row < static_cast<int>(items.size()) ? &items[static_cast<size_t>(row)] : nullptr;
    }

    // An item with a submenu only opens it; separators and disabled items are never chosen.
    bool Choosable(int level, int row) const {
        const CJelPopupMenu::Item* item = ItemAt(level, row);
        return item && !item->separator && item->enabled && !item->submenu;
    }

    void SetHot(int level, int row) {
        // A submenu belongs to the row highlighted before, so deeper levels close whenever the
        // highlight is set here, even to the same row.
        CloseFrom(static_cast<size_t>(level) + 1);
        MenuLevel& m = levels_[static_cast<size_t>(level)];
        // Painting only on a change avoids a full redraw for pointer movement that stays within
        // one row.
        if (m.hot != row) {
            m.hot = row;
            Paint(m);
        }
    }

    void OpenSubmenu(int level) {
        const MenuLevel& m = levels_[static_cast<size_t>(level)];
        const CJelPopupMenu::Item* item = ItemAt(level, m.hot);
        // Opens nothing unless this level is the deepest, so a child that is already open is not
        // doubled. The child overlaps its parent by 2 pixels, and the 4 taken off cancel its top
        // padding: a parent at y 100 with the row at 26 puts the child at 122, where its first row
        // starts at 126, level with the parent's row.
        if (item && item->enabled && item->submenu && item->submenu->IsCreated() &&
            levels_.size() == static_cast<size_t>(level) + 1)
            Open(*item->submenu, m.x + m.width - 2, m.y + m.rowTop[static_cast<size_t>(m.hot)] - 4, -1);
    }

    void Hover(int x, int y) {
        int level = -1, row = -1;
        // Outside the rows the highlight and the open submenus stay as they are.
        if (!Hit(x, y, level, row))
            return;
        const CJelPopupMenu::Item* item = ItemAt(level, row);
        // Without this, each movement along the row that owns an open submenu would close and
        // reopen it through SetHot and OpenSubmenu.
        const bool keepChild = levels_[static_cast<size_t>(level)].hot == row && item && item->submenu;
        if (keepChild)
            return;
        // Over a separator or a disabled item the highlight is cleared, and OpenSubmenu then finds
        // no item to open.
        SetHot(level, item && !item->separator && item->enabled ? row : -1);
        OpenSubmenu(level);
    }

    // Moves the highlight of the deepest level, passing over separators and disabled items. It
    // tries at most as many rows as there are, so a menu with nothing selectable ends the loop
    // with its highlight unchanged.
    void Step(int direction) {
        const int level = static_cast<int>(levels_.size()) - 1;
        const int count = static_cast<int>(levels_.back().menu->Items().size());
        int row = levels_.back().hot;
        for (int i = 0; i < count; ++i) {
            // With no highlight, down starts at the first row and up at the last. Adding count
            // keeps the remainder from going negative: from row 0 of 4, up gives (0 - 1 + 4) % 4 =
            // 3.
            row = row < 0 ? (direction > 0 ? 0 : count - 1) : (row + direction + count) % count;
            const CJelPopupMenu::Item* item = ItemAt(level, row);
            if (item && !item->separator && item->enabled) {
                SetHot(level, row);
                return;
            }
        }
    }

    // True when the menu closes.
    bool Key(XKeyEvent& k, JelMenuChoice& choice) {
        // Index 0 is the key without modifiers, so Shift or a lock key does not change what it
        // does.
        const KeySym sym = XLookupKeysym(&k, 0);
        const int level = static_cast<int>(levels_.size()) - 1;
        switch (sym) {
        case XK_Escape:
            return true;
        case XK_Up:
            Step(-1);
            return false;
        case XK_Down:
            Step(1);
            return false;
        case XK_Right:
            // Steps only if a level was really added; the step then highlights the first
            // selectable row of the new submenu.
            OpenSubmenu(level);
            if (static_cast<int>(levels_.size()) - 1 > level)
                Step(1);
            return false;
        case XK_Left:
            // Closes the deepest submenu and leaves its parent's highlight in place. The top-level
            // menu does not close this way.
            if (level > 0)
                CloseFrom(static_cast<size_t>(level));
            return false;
        case XK_Return:
        case XK_KP_Enter: {
            const int row = levels_.back().hot;
            if (Choosable(level, row)) {
                choice = JelMenuChoice{levels_.back().menu, row};
                return true;
            }
            // Reached when the row cannot be chosen. It opens the submenu if the row has one and
            // otherwise does nothing, also when no row is highlighted.
            OpenSubmenu(level);
            return false;
        }
        default:
            return false;
        }
    }

    void Paint(const MenuLevel& m) {
        PaintWindow(d_, m.window, m.width, m.height, [&](cairo_t* cr) {
            cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
            cairo_paint(cr);
            cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
            // The half pixel puts the one-pixel line on pixel centres; on whole coordinates Cairo
            // would blur it over two pixels.
            cairo_rectangle(cr, 0.5, 0.5, m.width - 1, m.height - 1);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
            const auto& items = m.menu->Items();
            for (size_t i = 0; i < items.size(); ++i) {
                const auto& item = items[i];
                const double top = m.rowTop[i];
                if (item.separator) {
                    cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
                    // The division is integral: 9 / 2 is 4, and with the half pixel the line fills
                    // the middle one of the nine pixel rows.
                    cairo_move_to(cr, 4, top + kSeparatorHeight / 2 + 0.5);
                    cairo_line_to(cr, m.width - 4, top + kSeparatorHeight / 2 + 0.5);
                    cairo_stroke(cr);
                    continue;
                }
                const bool hot = static_cast<int>(i) == m.hot;
                if (hot) {
                    cairo_set_source_rgb(cr, 0.2, 0.4, 0.85);
                    cairo_rectangle(cr, 2, top, m.width - 4, kRowHeight);
                    cairo_fill(cr);
                }
                if (!item.enabled)
                    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
                else if (hot)
                    cairo_set_source_rgb(cr, 1, 1, 1);
                else
                    cairo_set_source_rgb(cr, 0, 0, 0);
                const double baseline = top + 16;
                // Positive and negative states get different marks; zero leaves the column empty.
                if (item.state != 0)
                    DrawText(cr, 6, baseline, item.state > 0 ? "\xE2\x9C\x93" : "\xE2\x80\x93");
                DrawText(cr, kMarkWidth, baseline, item.text);
                if (item.submenu)
                    DrawText(cr, m.width - kArrowWidth + 6, baseline, "\xE2\x96\xB8");
            }
        });
    }

    Display* d_;
    std::vector<MenuLevel> levels_;
};

constexpr int kAlertWidth = 440;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 28;
constexpr int kMargin = 20;

// Breaks the text at spaces and line ends so that no line is wider than `width`.
std::vector<std::string> WrapText(const std::string& text, double width) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The comparison includes the end, so an empty text still gives one empty line, and "a\n"
    // gives "a" and an empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line;
        size_t p = start;
        while (p < end) {
            size_t next = text.find(' ', p);
            // A space found beyond this line's end belongs to a later line, so the word stops at
            // the line end.
            if (next == std::string::npos || next > end)
                next = end;
            const std::string word = text.substr(p, next - p);
            const std::string tried = line.empty() ? word : line + " " + word;
            // The test for an empty line lets a single word wider than the limit stand alone,
            // uncut, instead of pushing an empty line before it.
            if (!line.empty() && TextWidth(tried) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = tried;
            }
            p = next + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Shows the alert and blocks until it is answered. The result is the button's number, 1 to 3, or
// -1 when the window was closed or destroyed. A null label leaves out its button, but text and
// caption become strings and must not be null. With shared set, the connection also carries the
// editor's windows, whose events have to be served meanwhile.
int RunAlert(Display* d, bool shared, const char* text, const char* caption, const char* const labels[3]) {
    const int screen = DefaultScreen(d);
    const std::vector<std::string> lines = WrapText(text, kAlertWidth - 2 * kMargin);
    const int textTop = kMargin + 26;
    // Three lines of text give 46 + 60 + 20 = 126 for the buttons' top, and 174 for the height.
    const int buttonsTop = textTop + static_cast<int>(lines.size()) * 20 + kMargin;
    const int height = buttonsTop + kButtonHeight + kMargin;
    // Default button on the right, the alternate left of it, the other one at the far left.
    struct Button {
        int number;
        JelRect r;
    };
    std::vector<Button> buttons;
    for (int i = 0; i < 3; ++i) {
        if (!labels[i])
            continue;
        // The lefts are 324, 218 and 20 for the three indices. They depend on the index alone, so
        // a missing middle label leaves its place empty. Each button keeps i + 1 as its number,
        // which is also how its label is found again.
        const int left = i == 2 ? kMargin : kAlertWidth - kMargin - (i + 1) * kButtonWidth - i * 10;
        buttons.push_back({i + 1, JelRect{left, buttonsTop, left + kButtonWidth, buttonsTop + kButtonHeight}});
    }
    XSetWindowAttributes a{};
    a.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask;
    a.background_pixel = WhitePixel(d, screen);
    const int x = std::max((DisplayWidth(d, screen) - kAlertWidth) / 2, 0);
    const int y = std::max((DisplayHeight(d, screen) - height) / 3, 0);
    const Window w = XCreateWindow(d, DefaultRootWindow(d), x, y, kAlertWidth, static_cast<unsigned>(height), 0,
                                   CopyFromParent, InputOutput, CopyFromParent, CWEventMask | CWBackPixel, &a);
    XStoreName(d, w, caption);
    SetTextProperty(d, w, "_NET_WM_NAME", caption);
    SetTextProperty(d, w, "_JEL_TEXT", text);
    std::string names;
    std::vector<long> rects;
    for (const Button& b : buttons) {
        names += std::string(labels[b.number - 1]) + "\n";
        // Turns the edges into left, top, width and height, the same form as the menu's rows.
        rects.insert(rects.end(), {b.r.left, b.r.top, b.r.right - b.r.left, b.r.bottom - b.r.top});
    }
    SetTextProperty(d, w, "_JEL_BUTTONS", names);
    SetCardinals(d, w, "_JEL_BUTTON_RECTS", rects);
    Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&type), 1);
    // Set before the window is mapped, as a window manager reads the initial state when it handles
    // the mapping.
    Atom modal = XInternAtom(d, "_NET_WM_STATE_MODAL", False);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&modal), 1);
    Atom closeAtom = XInternAtom(d, "WM_DELETE_WINDOW", False);
    // Asks for a message when the user closes the window. Without it a window manager would
    // usually cut the whole connection, which may be the editor's.
    XSetWMProtocols(d, w, &closeAtom, 1);
    XMapRaised(d, w);
    XFlush(d);

    int pressed = 0; // the button under the last press
    auto paint = [&] {
        PaintWindow(d, w, kAlertWidth, height, [&](cairo_t* cr) {
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
            cairo_paint(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            DrawText(cr, kMargin, kMargin + 12, caption);
            cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            for (size_t i = 0; i < lines.size(); ++i)
                DrawText(cr, kMargin, textTop + 14 + static_cast<double>(i) * 20, lines[i]);
            for (const Button& b : buttons) {
                const bool isDefault = b.number == 1;
                cairo_set_source_rgb(cr, isDefault ? 0.25 : 1.0, isDefault ? 0.45 : 1.0, isDefault ? 0.9 : 1.0);
                cairo_rectangle(cr, b.r.left + 0.5, b.r.top + 0.5, kButtonWidth - 1, kButtonHeight - 1);
                // Keeps the path, so that the stroke below can outline the same rectangle.
                cairo_fill_preserve(cr);
                cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
                cairo_set_line_width(cr, 1.0);
                cairo_stroke(cr);
                const std::string label = labels[b.number - 1];
                cairo_set_source_rgb(cr, isDefault ? 1.0 : 0.0, isDefault ? 1.0 : 0.0, isDefault ? 1.0 : 0.0);
                // Centres the label: one 40 pixels wide starts (96 - 40) / 2 = 28 pixels into the
                // button.
                DrawText(cr, b.r.left + (kButtonWidth - TextWidth(label)) / 2, b.r.top + 19, label);
            }
        });
    };
    // Takes window coordinates and returns the button's number, or 0 between buttons. The right
    // and bottom edges are outside.
    auto at = [&](int px, int py) {
        for (const Button& b : buttons)
            if (px >= b.r.left && px < b.r.right && py >= b.r.top && py < b.r.bottom)
                return b.number;
        return 0;
    };
    int result = 0;
    while (result == 0) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.xany.window != w) {
            // While the alert shows, the editor only redraws and serves the clipboard.
            if (shared && !IsInput(e))
                DispatchSharedEvent(e);
            continue;
        }
        switch (e.type) {
        case Expose:
            if (e.xexpose.count == 0)
                paint();
            break;
        case ButtonPress:
            // A press of another mouse button also clears the remembered one.
            pressed = e.xbutton.button == Button1 ? at(e.xbutton.x, e.xbutton.y) : 0;
            break;
        case ButtonRelease:
            // Press and release must meet on the same button, so dragging off it before letting go
            // cancels the click.
            if (e.xbutton.button == Button1 && pressed != 0 && at(e.xbutton.x, e.xbutton.y) == pressed)
                result = pressed;
            pressed = 0;
            break;
        case KeyPress: {
            const KeySym sym = XLookupKeysym(&e.xkey, 0);
            // The comparison with "Cancel" is exact; without such a label Escape leaves the alert
            // open.
            if (sym == XK_Return || sym == XK_KP_Enter)
                result = 1;
            else if (sym == XK_Escape) // Escape means "Cancel" where there is one
                for (const Button& b : buttons)
                    if (std::string(labels[b.number - 1]) == "Cancel")
                        result = b.number;
            break;
        }
        case ClientMessage:
            if (static_cast<Atom>(e.xclient.data.l[0]) == closeAtom)
                result = -1;
            break;
        // The window is already gone, so this returns past the XDestroyWindow below, which would
        // cause an X error.
        case DestroyNotify:
            return -1;
        default:
            break;
        }
    }
    XDestroyWindow(d, w);
    XFlush(d);
    return result;
}

} // namespace

// The point is given in the view's coordinates and converted to the screen's, which MenuSession
// works in. False means the menu could not be shown; a menu dismissed without a choice returns
// true.
bool PlatformTrackMenu(const CJelPopupMenu& menu, JelView* view, int x, int y, bool popUpStyle, JelMenuChoice& choice) {
    Display* d = SharedDisplay();
    if (!d || !view)
        return false;
    JelPoint p{x, y};
    if (!view->ViewToScreen(p))
        return false;
    MenuSession session(d);
    return session.Run(menu, p.x, p.y, popUpStyle, choice);
}

// Uses the editor's connection when there is one, so that the editor can go on redrawing behind
// the alert. -1 stands for a closed alert as well as for no reachable display.
int PlatformMessageBox(const char* text, const char* caption, const char* const labels[3]) {
    if (Display* d = SharedDisplay())
        return RunAlert(d, true, text, caption, labels);
    // Without an open editor the alert has a connection of its own for as long as it shows.
    Display* own = XOpenDisplay(nullptr);
    if (!own)
        return -1;
    // No editor window lives on this connection, so there are no events to pass on.
    const int result = RunAlert(own, false, text, caption, labels);
    XCloseDisplay(own);
    return result;
}

} // namespace y5
