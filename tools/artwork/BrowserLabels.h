#pragma once
// The words on the sound browser's category switches: the instrument categories of combis and
// programs, and the character categories (opposite pairs in bits 0..7, then two groups of four).

#include <string>

namespace artwork {

// The label of a browser category switch by its bitmap name, or "" for any other name.
std::string BrowserCategoryLabel(const std::string& name);

} // namespace artwork
