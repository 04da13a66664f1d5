// The clipboard: text and records in this process's store without a display, and the X11
// CLIPBOARD selection while an editor view is open, seen from another X client.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "framework/Clipboard.h"
#include "framework/EventLoop.h"
#include "framework/Locks.h"
#include "framework/PlatformView.h"
#include "tests/support/Xvfb.h"

// After the test headers: Xlib's macros (None, Status, ...) clash with them.
#include <X11/Xatom.h>

#include "tests/support/XTestWindow.h"

namespace {

// Checks one clipboard class in two settings. Without a window, text and records go into a store
// in this process and are read back through the same object. With a view open on a virtual
// display, OtherClient plays a second program that either asks for the selection or takes it over.
// Our side answers when the test pumps platform events, so reads and ownership changes need that
// pumping. The last test adds a second thread to see who can take the event guard while a read
// waits.
const uint32_t kCombi = CJelClipboard::MakeTypeId("Y5c_");
const uint32_t kProgram = CJelClipboard::MakeTypeId("Y5p_");

// A string needs one byte more than its length: 2047 characters plus the terminator fill the
// 2048-byte buffer exactly, while 2048 characters need 2049 and the read is refused.
TEST(ClipboardTest, TextMustBeShorterThanTheBuffer) {
    CJelClipboard clipboard;
    ASSERT_TRUE(clipboard.Open(nullptr));
    char buffer[2048];
    for (const size_t length : {size_t{2047}, size_t{2048}}) {
        const std::string text(length, 'x');
        ASSERT_TRUE(clipboard.SetText(text.c_str()));
        // The fill value marks the buffer, so a refused read that had copied part of the text
        // would show up in the first byte.
        std::memset(buffer, 7, sizeof buffer);
        const bool fits = length < sizeof buffer;
        EXPECT_EQ(clipboard.GetText(buffer, sizeof buffer), fits) << length;
        if (fits) {
            EXPECT_EQ(std::string(buffer), text);
        } else {
            EXPECT_EQ(buffer[0], 7); // untouched
        }
    }
    clipboard.Close();
    // The buffer was large enough for the earlier text, and the second call passes an ordinary
    // string, so closing is what makes both calls fail.
    EXPECT_FALSE(clipboard.GetText(buffer, sizeof buffer));
    EXPECT_FALSE(clipboard.SetText("closed"));
}

TEST(ClipboardTest, TheClipboardHoldsOneThingAtATime) {
    CJelClipboard clipboard;
    ASSERT_TRUE(clipboard.Open(nullptr));
    const uint8_t record[3] = {1, 2, 3};
    ASSERT_TRUE(clipboard.SetText("words"));
    ASSERT_TRUE(clipboard.SetData(kCombi, record, sizeof record));
    char text[16];
    EXPECT_FALSE(clipboard.GetText(text, sizeof text)); // the record replaced the text
    EXPECT_TRUE(CJelClipboard::IsDataAvailable(kCombi));
    EXPECT_FALSE(CJelClipboard::IsDataAvailable(kProgram));
    ASSERT_TRUE(clipboard.SetText("words"));
    // Replacement works in both directions: setting text drops the record just as setting the
    // record dropped the text.
    EXPECT_FALSE(CJelClipboard::IsDataAvailable(kCombi));
    ASSERT_TRUE(clipboard.Clear());
    EXPECT_FALSE(clipboard.GetText(text, sizeof text));
}

TEST(ClipboardTest, FlavourNamesCarryTheTypeIdInHexadecimal) {
    CJelClipboard::SetFlavourPrefix("org.example.Test");
    // The id holds the first character in its lowest byte, so "Y5c_" (59 35 63 5f) prints reversed
    // as 5f633559. Other programs find a record by this exact string, which makes prefix, middle
    // part and digit order part of the contract.
    EXPECT_EQ(CJelClipboard::FlavourName(kCombi), "org.example.Test.jel.clipboard.5f633559");
}

// Another program on the display: reads and takes the CLIPBOARD selection.
class OtherClient {
public:
    OtherClient() : host_(10, 10) {
        d_ = host_.display();
        clipboard_ = XInternAtom(d_, "CLIPBOARD", False);
        property_ = XInternAtom(d_, "OTHER_PROPERTY", False);
    }
    // Asks the owner for the target while `pump` lets our side answer; empty when refused.
    std::string Read(const char* target, Atom* typeOut = nullptr) {
        // The request names our own window and property_ as the place for the answer. The owner
        // writes the data there and then sends SelectionNotify.
        XConvertSelection(d_, clipboard_, XInternAtom(d_, target, False), property_, host_.window(), CurrentTime);
        XFlush(d_);
        // Zeroed so that a wait that runs out leaves a type other than SelectionNotify, which the
        // check after the loop turns into an empty result.
        XEvent e{};
        // At most 400 rounds of 5 ms, about two seconds. The owner under test lives in this same
        // thread, so blocking for the event instead of pumping would wait for an answer that
        // cannot be produced.
        for (int i = 0; i < 400; ++i) {
            y5::PumpPlatformEvents();
            if (XCheckTypedWindowEvent(d_, host_.window(), SelectionNotify, &e))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (e.type != SelectionNotify || e.xselection.property == 0)
            return "";
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The length counts 32-bit units, so up to 256 KiB is fetched. True deletes the property
        // once it has been read completely, leaving it clear for the next Read.
        XGetWindowProperty(d_, host_.window(), property_, 0, 65536, True, AnyPropertyType, &type, &format, &count,
                           &after, &data);
        std::string bytes;
        if (data) {
            // Xlib hands out format 32 items as C longs whatever their width on the wire. Two
            // atoms therefore give 16 bytes where long has 8; for format 8 the count is already in
            // bytes.
            bytes.assign(reinterpret_cast<char*>(data), format == 32 ? count * sizeof(long) : count);
            XFree(data);
        }
        if (typeOut)
            *typeOut = type;
        return bytes;
    }
    // Takes the clipboard and offers `text` as UTF8_STRING from a thread of its own until stopped,
    // answering each request after `delay`.
    void Offer(const std::string& text, std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
        XSetSelectionOwner(d_, clipboard_, host_.window(), CurrentTime);
        // Waits until the X server has processed the change of owner, so a read started after
        // Offer returns finds this window as the owner.
        XSync(d_, False);
        // The text is captured by copy because the thread outlives the call. From here on the
        // thread uses d_, and the tests do not call Read on a client that is offering.
        server_ = std::thread([this, text, delay] {
            const Atom utf8 = XInternAtom(d_, "UTF8_STRING", False);
            const Atom targets = XInternAtom(d_, "TARGETS", False);
            while (!stop_) {
                XEvent e;
                // Polls instead of blocking, so that stop_ is noticed within a few milliseconds
                // even when no request arrives.
                if (!XCheckTypedEvent(d_, SelectionRequest, &e)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    continue;
                }
                std::this_thread::sleep_for(delay);
                const XSelectionRequestEvent& r = e.xselectionrequest;
                // The reply repeats the requestor, selection, target and property of the request,
                // which is how the asking side matches it.
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.requestor = r.requestor;
                reply.xselection.selection = r.selection;
                reply.xselection.target = r.target;
                reply.xselection.property = r.property;
                if (r.target == utf8) {
                    XChangeProperty(d_, r.requestor, r.property, utf8, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
                } else if (r.target == targets) {
                    // Format 32 data must be passed as an array of longs, and Atom is an unsigned
                    // long, so the array can go in as it is.
                    const Atom list[2] = {targets, utf8};
                    XChangeProperty(d_, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(list), 2);
                } else {
                    // A zero property in the reply tells the requestor that this target is
                    // refused; Read tests for the same value.
                    reply.xselection.property = 0;
                }
                XSendEvent(d_, r.requestor, False, 0, &reply);
                XFlush(d_);
            }
        });
    }
    ~OtherClient() {
        // The thread must end before the members go, since it uses d_ and host_, and destroying a
        // std::thread that is still joinable terminates the process.
        stop_ = true;
        if (server_.joinable())
            server_.join();
    }

private:
    // Declared first and so destroyed last: d_ is borrowed from it.
    y5test::XTestWindow host_;
    Display* d_;
    Atom clipboard_, property_;
    std::thread server_;
    std::atomic<bool> stop_{false};
};

class ClipboardSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb.Available())
            GTEST_SKIP() << "Xvfb is not installed";
        // Comes before the host window and the view are created, as both need the display.
        xvfb.Use();
        host = std::make_unique<y5test::XTestWindow>(100, 100);
        ASSERT_TRUE(host->Ok());
        view = y5::CreatePlatformView(host->Handle(), 100, 100, 1.0f);
        ASSERT_NE(view, nullptr);
        CJelClipboard::SetFlavourPrefix("org.example.Test");
        ASSERT_TRUE(clipboard.Open(nullptr));
    }
    // Runs even when SetUp skipped or failed, in which case view is still null and the delete does
    // nothing. The view goes before its host window, which is destroyed with the fixture's
    // members.
    void TearDown() override {
        clipboard.Close();
        delete view;
    }
    y5test::Xvfb xvfb;
    std::unique_ptr<y5test::XTestWindow> host;
    y5::JelView* view = nullptr;
    CJelClipboard clipboard;
};

TEST_F(ClipboardSelectionTest, OtherProgramsReadWhatWeCopied) {
    OtherClient other;
    ASSERT_TRUE(clipboard.SetText("caf\xC3\xA9"));
    EXPECT_EQ(other.Read("UTF8_STRING"), "caf\xC3\xA9");

    const uint8_t record[5] = {0, 1, 2, 3, 255};
    ASSERT_TRUE(clipboard.SetData(kCombi, record, sizeof record));
    // The explicit length of 5 is needed because the record starts with a zero byte, which would
    // otherwise end the string at once.
    EXPECT_EQ(other.Read("org.example.Test.jel.clipboard.5f633559"), std::string("\0\1\2\3\xFF", 5));
    EXPECT_EQ(other.Read("UTF8_STRING"), ""); // only the record's flavour is held
    EXPECT_EQ(other.Read("org.example.Test.jel.clipboard.5f703559"), "");
    Atom type = 0;
    const std::string targets = other.Read("TARGETS", &type);
    EXPECT_EQ(type, XA_ATOM);
    // Exactly two targets are listed while a record is held, each arriving as one long.
    EXPECT_EQ(targets.size(), 2 * sizeof(long));
}

TEST_F(ClipboardSelectionTest, WhatAnotherProgramCopiedReplacesOurs) {
    const uint8_t record[2] = {4, 5};
    ASSERT_TRUE(clipboard.SetData(kProgram, record, sizeof record));
    {
        OtherClient other;
        other.Offer("from elsewhere");
        for (int i = 0; i < 5; ++i)
            y5::PumpPlatformEvents(); // our window hears that it lost the clipboard
        char text[64];
        ASSERT_TRUE(clipboard.GetText(text, sizeof text));
        EXPECT_STREQ(text, "from elsewhere");
        // The text has 14 characters, so 15 bytes are the smallest buffer that works.
        EXPECT_FALSE(clipboard.GetText(text, 14)); // 14 bytes: no room for the end
        uint8_t back[2] = {};
        EXPECT_FALSE(clipboard.GetData(kProgram, back, sizeof back));
        EXPECT_FALSE(CJelClipboard::IsDataAvailable(kProgram));
    }
    // The other program went away, and with it the clipboard; ours was dropped when it took over.
    uint8_t back[2] = {};
    // Fails although nobody owns the selection any more: the old record must not come back once
    // another program has taken over.
    EXPECT_FALSE(clipboard.GetData(kProgram, back, sizeof back));
    ASSERT_TRUE(clipboard.SetData(kProgram, record, sizeof record));
    EXPECT_TRUE(clipboard.GetData(kProgram, back, sizeof back));
    EXPECT_EQ(back[1], 5);
}

// A read from a slow program waits with the view's event guard let go, so the thread that renders
// (which takes the same guard) goes on meanwhile; the guard is held again when the read returns.
TEST_F(ClipboardSelectionTest, AReadFromAnotherProgramDoesNotHoldTheEventGuard) {
    CJelGuard guard;
    view->SetEventGuard(&guard);
    OtherClient other;
    // The delay keeps the read waiting for about 150 ms, long enough for a thread that tries every
    // 2 ms to get the guard if it is let go.
    other.Offer("slow", std::chrono::milliseconds(150));
    for (int i = 0; i < 5; ++i)
        y5::PumpPlatformEvents();
    ASSERT_TRUE(guard.Lock()); // as an editor event holds it
    std::atomic<bool> reading{true};
    std::atomic<int> taken{0};
    std::thread audio([&] {
        while (reading) {
            if (guard.Lock()) {
                // Checked again after the lock is taken, because the thread may have been waiting
                // in Lock until the read was over; such a late success must not count.
                if (reading)
                    ++taken;
                guard.Unlock();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    char text[16] = {};
    const bool read = clipboard.GetText(text, sizeof text);
    EXPECT_TRUE(guard.HeldByCaller());
    // Cleared while the guard is still held. Unlocking first would let the other thread count a
    // lock taken after the read.
    reading = false;
    guard.Unlock();
    audio.join();
    // The guard is a local and the view lives until TearDown, so the view must let go of it here.
    // The assertions that can leave the test early come after this and after the join.
    view->SetEventGuard(nullptr);
    ASSERT_TRUE(read);
    EXPECT_STREQ(text, "slow");
    EXPECT_GT(taken.load(), 0) << "the guard was taken by another thread during the read";
}

} // namespace
