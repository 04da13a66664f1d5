// Who the instrument is, in one place: the VST host, the file headers, the default-file folder, the
// preferences store and the host-kind check all read it from here.
#pragma once

#include <cstdint>

namespace y5 {

inline constexpr const char* kVendorName = "NIXA";
inline constexpr const char* kProductName = "Y5";
inline constexpr uint32_t kProductVersion = 0x02030100;  // 2.3.1.0
inline constexpr uint32_t kProductUniqueID = 0x51545935; // 'Q','T','Y','5'
// The application id under which the preferences are stored (reverse DNS of vendor and product).
inline constexpr const char* kApplicationId = "com.nixa.Y5";

} // namespace y5
