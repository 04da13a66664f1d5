// Per-timbre flags of the program editor that belong to the timbre slot of a mode rather than to
// the program it plays: loading another program keeps them. Never stored in any file or image.
#pragma once

#include "records/RecordField.h"

struct ProgramMirrorRecord : y5::ByteRecord<3> {
    // The MG flag A of the pitch, VDF and VDA MG, 0/1. Nothing in the sound reads them.
    static constexpr y5::U8Field kPitchMgFlagA{0};
    static constexpr y5::U8Field kVdfMgFlagA{1};
    static constexpr y5::U8Field kVdaMgFlagA{2};
};

static_assert(sizeof(ProgramMirrorRecord) == ProgramMirrorRecord::kSize);
