// The millisecond clock the kit's drags read their speed from: the framework's clock, unless a
// test sets its own source so that a gesture's timing is exact.
#pragma once

#include <cstdint>

namespace y5 {

using TickSource = uint32_t (*)();

uint32_t KitTickMs();
// Null restores the framework's clock.
void SetKitTickSource(TickSource source);

} // namespace y5
