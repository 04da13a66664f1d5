// Typed numbers: the decimal value at the start of a text the user entered.
#pragma once

#include <cstdint>

namespace y5 {

// Leading white space, an optional sign, then digits up to the first other character; no digits
// give 0. A value beyond the 64-bit range saturates, so the callers' clamps still apply.
inline int64_t ReadDecimalText(const char* text) {
    if (!text)
        return 0;
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    uint64_t magnitude = 0;
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    for (; *text >= '0' && *text <= '9'; ++text) {
        const auto digit = static_cast<uint64_t>(*text - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (negative)
        return magnitude == limit ? INT64_MIN : -static_cast<int64_t>(magnitude);
    return static_cast<int64_t>(magnitude);
}

} // namespace y5
