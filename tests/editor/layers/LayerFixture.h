// A layer manager opened headless on a real host object and a window without a platform view,
// with the shared bitmaps of the built bundle; the host's owner reports the window as the open
// editor's, so that the host's editor requests reach the manager.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/Files.h"
#include "framework/Window.h"
#include "plugin/Y5Host.h"
#include "plugin/Y5PluginEditor.h"
#include "tests/support/TestHostOwner.h"

namespace y5test {

// The shared bitmaps of the built bundle, held for one test.
class SharedBitmaps {
public:
    SharedBitmaps() {
        acquired_ = AcquireSharedBitmaps();
        SetPluginBundle(Y5_BUNDLE_DIR); // the first acquisition kept this program's own folder
    }
    ~SharedBitmaps() {
        if (acquired_)
            ReleaseSharedBitmaps();
        SetPluginBundle(previous_);
    }
    SharedBitmaps(const SharedBitmaps&) = delete;
    SharedBitmaps& operator=(const SharedBitmaps&) = delete;
    bool Acquired() const { return acquired_; }

private:
    std::string previous_ = CopyPluginBundle();
    bool acquired_ = false;
};

template <typename Manager = CY5LayerManager> class LayerFixtureOf : public ::testing::Test {
protected:
    SharedBitmaps bitmaps;
    TestHostOwner owner;
    CY5Host host{&owner};
    CJelWindow window;
    Manager manager;

    void SetUp() override {
        ASSERT_TRUE(bitmaps.Acquired());
        owner.window = &window;
        ASSERT_TRUE(manager.Open(&host, &window));
        host.SetMainListener(&manager);
    }
    void TearDown() override {
        host.SetMainListener(nullptr);
        manager.Close();
        owner.window = nullptr;
    }
    void Idle(int passes = 1) {
        for (int i = 0; i < passes; ++i)
            manager.Idle();
    }
};

using LayerFixture = LayerFixtureOf<>;

} // namespace y5test
