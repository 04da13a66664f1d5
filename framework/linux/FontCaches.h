// Every Linux drawing path that selects a font calls this first.
#pragma once

namespace y5 {

// In leak-checked builds, frees Cairo's and fontconfig's process-wide font caches at exit.
void ReleaseFontCachesAtExit();

} // namespace y5
