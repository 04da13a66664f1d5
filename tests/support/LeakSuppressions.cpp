// Every test program's LeakSanitizer suppressions, whatever its environment says.
//
// Cairo, fontconfig and freetype keep process-wide font caches for the life of the process, and
// pixman (under Cairo) builds tables in its library constructor that an unloaded module loses.
// None of them is ours to free: resetting them would pull the caches from under a host that uses
// the same libraries. Our own allocations stay checked.

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libcairo.so\n"
           "leak:libfontconfig.so\n"
           "leak:libfreetype.so\n"
           "leak:libpixman-1.so\n"
           "leak:call_init\n";
}
