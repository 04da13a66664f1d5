// What the engine derives from the sound data after it changed: the routing bytes a combi timbre
// plays with, and the parameters an effect section receives from an EffectBlock.
#pragma once

#include "engine/fx/Y5fx.h"
#include "records/EffectBlock.h"
#include "records/ProgramRecord.h"
#include "records/TimbreRecord.h"

namespace y5 {

// In Combi mode the output values 1 and 2 of a timbre send its bus pair into master-effect input
// pair 1 or 2 at full level instead of reaching an output pair. From the stored timbre and its
// program, writes the played timbre's bytes 5, 6 (direct outputs) and 15..18 (sends and their
// input pairs). A drum-kit program routes its pairs A/B and C/D on their own; any other program
// plays everything on A/B, so only its A/B value counts. stored and played may be the same record.
void DeriveCombiRouting(const TimbreRecord& stored, const ProgramRecord& program, TimbreRecord& played);

// How the routing of a section is chosen: from the flag byte's serial bit (the master section),
// or by the program (an insert section): the serial bit for a drum-kit program, else routing 2.
enum class EffectRoutingRule { FromFlags, ByProgram };

// Sends a whole EffectBlock to an effect section, with frame 0: the routing, the two types and
// pans, each unit's eight own parameters (unsigned or sign-extended as its type's table row
// says), the on switches, the balances, and last the 16-bit parameters of the delay types again
// as words. drumProgram selects the routing under the ByProgram rule.
void PushEffectBlock(CY5fx& section, const EffectBlock& fx, EffectRoutingRule rule, bool drumProgram);

// The routing an insert section plays by its program: a drum-kit program's own serial flag, any
// other program the second serial routing.
int32_t InsertRouting(const EffectBlock& fx, bool drumProgram);

} // namespace y5
