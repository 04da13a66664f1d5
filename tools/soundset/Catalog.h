// The catalog: which sounds each bank holds and what they are called.
#pragma once

#include "tools/soundset/Plan.h"

namespace soundset {

// The internal multisound table (banks Y01 and Y02) and its sources.
void AddMultisounds(SoundSetPlan& plan);
// The multisound tables of the other cards and disks.
void AddCardMultisounds(SoundSetPlan& plan);
// The drum sound tables of every bank.
void AddDrumSounds(SoundSetPlan& plan);

} // namespace soundset
