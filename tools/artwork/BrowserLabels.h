#pragma once
// The words on the sound browser's category switches: the instrument categories of combis and
// programs, the character categories (opposite pairs in bits 0..7, then two groups of four), and
// the categories of multisounds, drum sounds and drum kits; and the card switches of N01 and the
// user banks.

#include <string>

namespace artwork {

// The label of a browser category or card switch by its bitmap name, or "" for any other name.
std::string BrowserCategoryLabel(const std::string& name);

} // namespace artwork
