/*
 * Sends each clock read through one shared function pointer; null selects GetTickCountMs.
 */
#include "editor/kit/KitClock.h"

#include "framework/Utilities.h"

namespace y5 {
namespace {

TickSource g_source = nullptr;

} // namespace

uint32_t KitTickMs() {
    return g_source ? g_source() : GetTickCountMs();
}

void SetKitTickSource(TickSource source) {
    g_source = source;
}

} // namespace y5
