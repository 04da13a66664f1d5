// Programs for the plug-in host, as they stand.
#include "plugin/Y5Host.h"

bool CY5Host::GetProgramNameIndexed(int32_t /*category*/, int32_t /*index*/, char* text, int32_t maxLen) {
    if (text && maxLen > 0)
        text[0] = 0;
    return false;
}
