// The kit sheet of scripts/screens.sh: every control of the kit in its states, written as
// kit-sheet-035.png and kit-sheet-050.png into the folder. False when a picture could not be made.
#pragma once

#include <string>

bool WriteKitSheet(const std::string& folder);
// The graphs and zone bars of the kit in their states (kit-graphs-035.png, kit-graphs-050.png).
bool WriteGraphSheet(const std::string& folder);
