// File references on this platform: the canonical absolute path of an existing file or folder.
#include <climits>
#include <cstdlib>

#include "framework/DragData.h"

bool JelMakeFileRef(const char* path, JelFileRef& ref) {
    if (!path || !*path)
        return false;
    char* resolved = realpath(path, nullptr);
    if (!resolved)
        return false;
    ref.path = resolved;
    std::free(resolved);
    return true;
}
