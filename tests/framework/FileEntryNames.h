// The names a file dialog's panel lists as enabled (or as greyed), in their order.
#pragma once

#include <string>
#include <vector>

#include "framework/FileDialogPanel.h"

namespace y5test {

inline std::vector<std::string> Names(const std::vector<JelFileEntry>& entries, bool enabled) {
    std::vector<std::string> names;
    for (const auto& e : entries)
        if (e.enabled == enabled)
            names.push_back(e.name);
    return names;
}

} // namespace y5test
