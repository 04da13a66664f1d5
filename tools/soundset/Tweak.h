// A copy of a value with a few fields changed, for tables whose rows are variations of one
// another: Tweak(kVoicePiano, [](Voicing& v) { v.cutoff = 80; }).
#pragma once

namespace soundset {

template <class T, class F> constexpr T Tweak(T value, F change) {
    change(value);
    return value;
}

} // namespace soundset
