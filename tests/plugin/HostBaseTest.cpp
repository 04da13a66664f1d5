// The host base's listener registry and its mode and page selection protocol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/QRVHost.h"
#include "tests/support/FakeEditorRequests.h"

namespace {

// One log for the host's hook, the fake editor and the listeners, so that a test can compare the
// order between them. It outlives each fixture, which is why SetUp clears it.
std::vector<std::string> gLog;

class LoggingListener : public CY5HostListener {
public:
    explicit LoggingListener(std::string name) : name_(std::move(name)) {}
    void OnHostModeChanged(uint32_t newMode, uint32_t previousMode) override {
        // Written as new<previous: a change from mode 0 to mode 2 heard by A reads "A mode 2<0".
        gLog.push_back(name_ + " mode " + std::to_string(newMode) + "<" + std::to_string(previousMode));
    }
    void OnHostPageChanged(uint32_t newPage, uint32_t previousPage) override {
        gLog.push_back(name_ + " page " + std::to_string(newPage) + "<" + std::to_string(previousPage));
    }

private:
    std::string name_;
};

// A host that accepts modes 0..3 and every page, as the instrument's does.
class TestHost : public CQRVHost {
public:
    TestHost() : CQRVHost(nullptr) {}
    void Process(float**, float**, int32_t) override {}
    void ProcessReplacing(float**, float**, int32_t) override {}
    void SendMidiToCurrentTimbre(uint8_t, uint8_t, uint8_t, int32_t) override {}
    void GetVendorString(char*, int32_t) override {}
    void GetProductString(char*, int32_t) override {}
    uint32_t GetVendorVersion() override { return 0; }
    // The force argument is ignored, so mode 4 is refused even when forced.
    bool CanSetMode(uint32_t mode, bool) override { return mode <= 3; }
    bool CanSetPage(uint32_t, bool) override { return true; }
    // Of the host's own hooks only this one is logged, so a page change leaves no "host" entry and
    // its log starts with the editor.
    void OnModeChanged(uint32_t newMode, uint32_t) override { gLog.push_back("host mode " + std::to_string(newMode)); }
};

class HostBaseTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    TestHost host;
    LoggingListener a{"A"}, b{"B"}, c{"C"};
};

TEST_F(HostBaseTest, NotificationsRunFromTheLastRegisteredListenerAfterTheHookAndTheEditor) {
    // Writes into the same log under its own prefix, which places the editor's entries among those
    // of the listeners.
    FakeEditorRequests manager(gLog, "manager ");
    host.AddListener(&a);
    host.AddListener(&b);
    host.AddListener(&c);
    host.SetMainListener(&manager);
    host.SetMode(2, false);
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"host mode 2", "manager mode 2<0", "C mode 2<0", "B mode 2<0", "A mode 2<0"}));
    gLog.clear();
    host.ApplyPage(4, false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"manager page 4<0", "C page 4<0", "B page 4<0", "A page 4<0"}));
    EXPECT_EQ(host.GetPage(), 4u);
}

TEST_F(HostBaseTest, AnUnchangedSelectionSendsNothingUnlessForced) {
    host.AddListener(&a);
    host.SetMode(1, false);
    gLog.clear();
    host.SetMode(1, false);
    host.ApplyMode(1, false);
    EXPECT_TRUE(gLog.empty());
    // Force sends the notices again although the mode stays the same, so new and previous are both
    // 1.
    host.SetMode(1, true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"host mode 1", "A mode 1<1"}));
}

TEST_F(HostBaseTest, ARefusedModeChangesNothing) {
    host.AddListener(&a);
    // Force overrides only the check for an unchanged mode. CanSetMode still has its say, and
    // after its refusal neither the hook nor A hears anything.
    host.SetMode(4, true);
    EXPECT_EQ(host.GetMode(), 0u);
    EXPECT_TRUE(gLog.empty());

    // The base itself accepts no mode and no page.
    class PlainHost : public TestHost {
    public:
        // Goes past TestHost's answer to the base's own, which refuses a selection even when it is
        // forced.
        bool CanSetMode(uint32_t mode, bool force) override { return CQRVHost::CanSetMode(mode, force); }
        bool CanSetPage(uint32_t page, bool force) override { return CQRVHost::CanSetPage(page, force); }
    } plain;
    plain.AddListener(&a);
    plain.SetMode(1, true);
    plain.SetPage(5, true);
    EXPECT_EQ(plain.GetMode(), 0u);
    EXPECT_EQ(plain.GetPage(), 0u);
    EXPECT_TRUE(gLog.empty());
}

TEST_F(HostBaseTest, RemovingKeepsTheOrderOfTheOthers) {
    host.AddListener(&a);
    host.AddListener(&b);
    host.AddListener(&c);
    EXPECT_TRUE(host.RemoveListener(&b));
    // A second removal finds no registration left, answers false and leaves A and C in place.
    EXPECT_FALSE(host.RemoveListener(&b));
    host.SetMode(3, false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"host mode 3", "C mode 3<0", "A mode 3<0"}));
    EXPECT_EQ(host.GetListenerCount(), 2);
}

TEST_F(HostBaseTest, AListenerAddedTwiceHearsTwiceAndLeavesTwice) {
    host.AddListener(&a);
    host.AddListener(&a);
    host.SetMode(1, false);
    // One entry from the hook and two from A. Each removal below takes away a single registration,
    // so the third finds none.
    EXPECT_EQ(gLog.size(), 3u);
    EXPECT_TRUE(host.RemoveListener(&a));
    EXPECT_TRUE(host.RemoveListener(&a));
    EXPECT_FALSE(host.RemoveListener(&a));
    gLog.clear();
    host.SetMode(2, false);
    EXPECT_EQ(gLog, std::vector<std::string>{"host mode 2"});
}

TEST_F(HostBaseTest, AListenerMayLeaveWhileBeingNotified) {
    class LeavingListener : public CY5HostListener {
    public:
        CQRVHost* host = nullptr;
        // The registry shrinks here while the host is still going through it.
        void OnHostModeChanged(uint32_t, uint32_t) override { host->RemoveListener(this); }
    } leaving;
    leaving.host = &host;
    host.AddListener(&a);
    // Registered between A and C, so the notices run C, leaving, A. When the middle one goes, the
    // walk must neither skip A nor tell C a second time.
    host.AddListener(&leaving);
    host.AddListener(&c);
    host.SetMode(1, false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"host mode 1", "C mode 1<0", "A mode 1<0"}));
    // Three were added and one left during the notice, so the removal took effect at once and not
    // only for later changes.
    EXPECT_EQ(host.GetListenerCount(), 2);
}

} // namespace
