// What every acceptance test starts from: its own configuration and data folders, no display, and
// the built bundle loaded through the standalone host's loader as a VST host loads it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/VstHost.h"
#include "tests/support/TempFolder.h"

namespace y5test {

inline const std::string kBundle = Y5_BUNDLE_DIR;

class AcceptanceTest : public ::testing::Test {
protected:
    TempFolder dir;
    ScopedEnv configHome{"XDG_CONFIG_HOME", dir / "config"};
    ScopedEnv dataHome{"XDG_DATA_HOME", dir / "data"};
    ScopedEnv display{"DISPLAY", ""};

    // Settings in the preferences store, as "Key=value" lines, for the instances loaded after.
    void StorePreferences(const std::string& lines) {
        std::filesystem::create_directories(dir / "config");
        std::ofstream(dir / "config/com.nixa.Y5.conf") << lines;
    }
    void StoreOutputNum(int pairs) { StorePreferences("OutputNum=" + std::to_string(pairs) + "\n"); }

    std::unique_ptr<y5::VstPlugin> Load(const std::string& product = "Acceptance DAW", VstInt32 version = 2400) {
        y5::HostOptions options;
        options.productString = product;
        options.masterVersion = version;
        std::string error;
        auto plugin = y5::VstPlugin::Load(kBundle, options, error);
        EXPECT_TRUE(plugin || version == 0) << error;
        return plugin;
    }
};

} // namespace y5test
