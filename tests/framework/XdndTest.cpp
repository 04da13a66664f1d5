// Drops from another X client onto the view: a source speaking the drag-and-drop protocol on its
// own connection, the view answering on the shared one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/DragData.h"
#include "framework/PlatformView.h"
#include "framework/Window.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Xvfb.h"

// After the test headers: Xlib's macros (None, Status, ...) clash with them.
#include <X11/Xatom.h>

#include "framework/linux/Xdnd.h"
#include "tests/support/XTestWindow.h"

namespace {

// Checks how dropped data gets from another X client to the window behind the view. The first test
// feeds text straight to the URI list parser and needs no X server. The others let DragSource play
// the dragging application: it owns the selection, sends the enter, position, leave and drop
// messages, and stores the view's answers. DropWindow accepts what reaches it and writes it down
// as text. Both sides run on one thread, so a test sends a message and then calls Exchange, which
// lets them take turns until the expected total of answers is in.
TEST(UriList, LocalFilePathsOnly) {
    char host[256] = {};
    // One byte less than the buffer is offered, so the zeroed last byte still ends the name if it
    // had to be cut.
    gethostname(host, sizeof host - 1);
    // The expected paths show the rules: an empty host, localhost and this machine's own name are
    // accepted, another host is dropped, and so are comments, blank lines and other schemes. Lines
    // may end in CR LF, in LF alone or with the text. An escape is decoded, so %20 gives a space
    // and %C3%A9 two UTF-8 bytes, but a cut escape (%2) or an encoded zero byte loses its whole
    // line, as do a missing or a relative path.
    const struct {
        std::string text;
        std::vector<std::string> paths;
    } cases[] = {
        {"file:///tmp/a%20b.y5b\r\nfile://localhost/tmp/c\r\n", {"/tmp/a b.y5b", "/tmp/c"}},
        {"# a comment\nfile:/tmp/d\n\nhttp://example.com/x\nfile:///tmp/e", {"/tmp/d", "/tmp/e"}},
        {"file://" + std::string(host) + "/tmp/f\r\nfile://elsewhere/tmp/g\r\n", {"/tmp/f"}},
        {"file:///tmp/bad%2\r\nfile:///tmp/zero%00x\r\nfile:///tmp/%C3%A9\r\nfile://\r\nfile:relative\r\n",
         {"/tmp/\xC3\xA9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(y5::ParseUriList(c.text), c.paths);
    }
}

// The other application: owns the drag selection, answers its conversions and collects the view's
// status and finish messages.
struct DragSource {
    // The window is never mapped; it only owns the selection and gives the view an address to
    // answer. The sync makes the server record the ownership before the view, on its own
    // connection, can ask for the data.
    explicit DragSource(Display* d) : display(d) {
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        XSetSelectionOwner(display, Intern("XdndSelection"), window, CurrentTime);
        XSync(display, False);
    }
    Atom Intern(const char* name) { return XInternAtom(display, name, False); }

    // Sends one protocol message. The first data slot carries the source window, which tells the
    // view where to send its answers. With an empty event mask the server delivers the event to
    // the client that created the target window, whatever events that client selected.
    void Message(Window target, const char* type, long l1, long l2, long l3, long l4) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = target;
        e.xclient.message_type = Intern(type);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(window);
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        XSendEvent(display, target, False, NoEventMask, &e);
        XSync(display, False);
    }
    // The top byte of the first value is the protocol version, so 5 becomes 0x05000000. Its lowest
    // bit stays clear, which says that the types are all in the message itself; a zero marks an
    // unused slot.
    void Enter(Window target, Atom a, Atom b) {
        Message(target, "XdndEnter", 5L << 24, static_cast<long>(a), static_cast<long>(b), 0);
    }
    // The point travels as one number with x in the upper 16 bits: 30,40 becomes 30 * 65536 + 40 =
    // 1966120. Negative values or a y above 65535 would spill into x.
    void Position(Window target, int x, int y) {
        Message(target, "XdndPosition", 0, (x << 16) | y, CurrentTime, static_cast<long>(Intern("XdndActionCopy")));
    }

    // Handles the events that have already arrived and returns without waiting, so the view gets
    // its turn on the same thread.
    void Process() {
        while (XPending(display) > 0) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == SelectionRequest) {
                const XSelectionRequestEvent& r = e.xselectionrequest;
                ++requests;
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.requestor = r.requestor;
                reply.xselection.selection = r.selection;
                reply.xselection.target = r.target;
                reply.xselection.time = r.time;
                // A reply without a property means that the conversion is refused. It stays so for
                // a type that is not in the offers.
                reply.xselection.property = None;
                if (auto offer = offers.find(r.target); offer != offers.end()) {
                    // The data has to be on the requestor's window before the notice goes out,
                    // because the notice is what tells the requestor to read it. In format 8 the
                    // length counts bytes, so zeros inside the data survive.
                    XChangeProperty(display, r.requestor, r.property, r.target, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(offer->second.data()),
                                    static_cast<int>(offer->second.size()));
                    reply.xselection.property = r.property;
                }
                XSendEvent(display, r.requestor, False, NoEventMask, &reply);
                XSync(display, False);
            } else if (e.type == ClientMessage) {
                const long* l = e.xclient.data.l;
                // Status and finish messages use different slots: a status has its accept bit in
                // l1 and the action in l4, a finish has its accept bit in l1 and the action in l2.
                replies.push_back({XGetAtomName(display, e.xclient.message_type), l[1], l[2], l[4]});
            }
        }
    }

    struct Reply {
        char* type; // XFree'd with the source
        long l1, l2, l4;
        std::string Type() const { return type; }
    };
    // The names are freed here and not by Reply, since the vector copies replies as it grows and
    // the copies share one pointer.
    ~DragSource() {
        for (Reply& r : replies)
            XFree(r.type);
    }

    // Borrowed from the host window, which has to outlive the source.
    Display* display;
    Window window = 0;
    // The bytes to hand out for each type, looked up by the atom the view asks for.
    std::map<Atom, std::string> offers;
    std::vector<Reply> replies;
    int requests = 0;
};

// Accepts each drag with the copy effect, which the source should then see as the copy action in
// the view's answers.
class DropWindow : public CJelWindow {
public:
    bool OnWindowDragEnter(void*, const CJelDragData* d, int x, int y, int, int* e) override {
        return Log("enter", d, x, y, e);
    }
    bool OnWindowDragOver(void*, const CJelDragData* d, int x, int y, int, int* e) override {
        return Log("over", d, x, y, e);
    }
    bool OnWindowDrop(void*, const CJelDragData* d, int x, int y, int, int* e) override {
        return Log("drop", d, x, y, e);
    }
    bool OnWindowDragLeave(void*) override {
        log.push_back("leave");
        return true;
    }
    std::vector<std::string> log;

private:
    // Builds entries such as "enter 30,40 file prog". A file shows only as "file" because its path
    // lies in a temporary folder; other items show their bytes, taken by size and not up to a
    // terminating zero.
    bool Log(const char* what, const CJelDragData* d, int x, int y, int* effect) {
        std::string s = std::string(what) + " " + std::to_string(x) + "," + std::to_string(y);
        for (int i = 0; i < d->GetItemCount(); ++i) {
            const JelDragItem* item = d->GetItem(i);
            s += item->type == kJelFileItemType ? " file"
                                                : " " + std::string(static_cast<const char*>(item->data), item->size);
        }
        log.push_back(s);
        *effect = kJelDropCopy;
        return true;
    }
};

class XdndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb.Available())
            GTEST_SKIP() << "Xvfb is not installed";
        xvfb.Use();
        host = std::make_unique<y5test::XTestWindow>(400, 300);
        ASSERT_TRUE(host->Ok());
        view = y5::CreatePlatformView(host->Handle(), 400, 300, 1.0f);
        ASSERT_NE(view, nullptr);
        window.SetPlatformViews(host->Handle(), view);
        view->Bind(&window);
        window.RegisterDragTypes();
        Window root = 0, up = 0, *children = nullptr;
        unsigned int count = 0;
        // The view does not hand out its X window, so it is looked up as the only child of the
        // host window. The count is asserted before the first entry is used.
        XQueryTree(host->display(), host->window(), &root, &up, &children, &count);
        ASSERT_EQ(count, 1u);
        child = children[0];
        XFree(children);
        source = std::make_unique<DragSource>(host->display());
        privateType = source->Intern(JelPrivateDragType);
        uriList = source->Intern("text/uri-list");
        // Four 32-bit words in the machine's byte order come before the payload "prog". The
        // explicit size matters: the first word is zero and would end a C string at once.
        const uint32_t record[] = {0, 1, CJelDragData::MakeTypeId("Y5P "), 4};
        source->offers[privateType] = std::string(reinterpret_cast<const char*>(record), sizeof record) + "prog";
    }
    // The view is null when the setup was skipped or failed early. Otherwise the window is told of
    // the end and loses its pointers before the view is deleted.
    void TearDown() override {
        source.reset();
        if (view) {
            window.OnDestroy();
            window.SetPlatformViews(nullptr, nullptr);
            delete view;
        }
    }
    // Lets both sides answer until the source holds `count` replies (bounded).
    void Exchange(size_t count) {
        // The count is the total since the start of the test, not the number of new replies. A
        // fetch takes several messages back and forth, hence the alternation; 400 rounds of 1 ms
        // give up after roughly half a second.
        for (int i = 0; i < 400 && source->replies.size() < count; ++i) {
            y5::PumpPlatformEvents();
            source->Process();
            usleep(1000);
        }
        ASSERT_EQ(source->replies.size(), count);
    }
    // Returns the protocol version announced on the view's window, or -1 if the property is
    // missing. Xlib returns format 32 items as longs, whatever the size of a long, which is why
    // the data is read through a long pointer.
    long AwareVersion() {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(host->display(), child, source->Intern("XdndAware"), 0, 1, False, XA_ATOM, &type, &format,
                           &n, &after, &data);
        const long version = data && n == 1 ? *reinterpret_cast<long*>(data) : -1;
        if (data)
            XFree(data);
        return version;
    }

    // Declared first and so destroyed last: the server is still there while the host window goes
    // away.
    y5test::Xvfb xvfb;
    std::unique_ptr<y5test::XTestWindow> host;
    y5::JelView* view = nullptr;
    DropWindow window;
    Window child = 0;
    std::unique_ptr<DragSource> source;
    Atom privateType = 0, uriList = 0;
};

TEST_F(XdndTest, RecordsAndFilesAreFetchedOnceAndDropped) {
    TempFolder folder;
    const std::string file = folder / "bank.y5b";
    std::ofstream(file) << "x";
    source->offers[uriList] = "file://" + file + "\r\n";
    // Without this call the view refuses drags, as the next test shows.
    ASSERT_TRUE(JelDragDropAcquire());
    EXPECT_EQ(AwareVersion(), 5);

    source->Enter(child, uriList, privateType);
    source->Position(child, 30, 40);
    // The enter message has no answer of its own. The first position makes the view fetch both
    // types, report the enter to the window and send one status.
    Exchange(1);
    source->Position(child, 31, 41);
    Exchange(2);
    // Leaving is not answered either, but it ends the drag and drops its data: the second drag
    // fetches its type again and carries no file.
    source->Message(child, "XdndLeave", 0, 0, 0, 0);
    source->Enter(child, privateType, 0);
    source->Position(child, 50, 60);
    Exchange(3);
    source->Message(child, "XdndDrop", 0, CurrentTime, 0, 0);
    Exchange(4);
    EXPECT_TRUE(JelDragDropRelease());

    const long copy = static_cast<long>(source->Intern("XdndActionCopy"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(source->replies[i].Type(), "XdndStatus");
        EXPECT_EQ(source->replies[i].l1 & 1, 1);
        EXPECT_EQ(source->replies[i].l4, copy);
    }
    EXPECT_EQ(source->replies[3].Type(), "XdndFinished");
    EXPECT_EQ(source->replies[3].l1, 1);
    EXPECT_EQ(source->replies[3].l2, copy);
    // Two types for the first drag and one for the second; the second position and the drop reuse
    // what was fetched.
    EXPECT_EQ(source->requests, 3); // each drag's types once
    EXPECT_EQ(window.log, (std::vector<std::string>{"enter 30,40 file prog", "over 31,41 file prog", "leave",
                                                    "enter 50,60 prog", "drop 50,60 prog"}));
}

// Nothing acquires drag and drop here. The view still answers the position and the drop, so the
// source is not left waiting, but it refuses both, fetches nothing and keeps the window out of it.
TEST_F(XdndTest, RefusedWithoutTheTokenAndAfterUnregistering) {
    source->Enter(child, privateType, 0);
    source->Position(child, 30, 40);
    Exchange(1);
    source->Message(child, "XdndDrop", 0, CurrentTime, 0, 0);
    Exchange(2);
    EXPECT_EQ(source->replies[0].Type(), "XdndStatus");
    EXPECT_EQ(source->replies[0].l1 & 1, 0);
    EXPECT_EQ(source->replies[1].Type(), "XdndFinished");
    EXPECT_EQ(source->replies[1].l1, 0);
    EXPECT_EQ(source->requests, 0);
    EXPECT_TRUE(window.log.empty());

    window.UnregisterDragTypes();
    EXPECT_EQ(AwareVersion(), -1);
}

} // namespace
