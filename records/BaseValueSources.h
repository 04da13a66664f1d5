// Where the 24 values of a TimbreBaseValueRecord come from in the timbre's program: a freshly
// loaded or built program gives its timbre's base values by copying these bytes in order.
#pragma once

#include <array>

#include "records/ProgramRecord.h"
#include "records/TimbreStateRecord.h"

namespace y5 {

// Program field of base byte i: oscillator levels, cutoffs, resonance bytes (with the off bit in
// bit 7) and EG intensities of oscillators 1 and 2, then the attack, decay and release times of
// VDF 1, VDF 2, VDA 1 and VDA 2, then the four insert-effect balances.
inline constexpr std::array<U8Field, TimbreBaseValueRecord::kValueCount> kBaseValueSources = [] {
    using O = OscParamBlock;
    using P = ProgramRecord;
    const U8Field perOsc[] = {O::kLevel, O::kVdfCutoff, O::kVdfResonanceByte, O::kVdfEgIntensity};
    const U8Field vdfAndVda[3][2] = {{O::kVdfEgAttackTime, O::kVdaEgAttackTime},
                                     {O::kVdfEgDecayTime, O::kVdaEgDecayTime},
                                     {O::kVdfEgReleaseTime, O::kVdaEgReleaseTime}};
    std::array<U8Field, TimbreBaseValueRecord::kValueCount> sources{};
    size_t i = 0;
    for (const U8Field& field : perOsc)
        for (size_t osc = 0; osc < 2; ++osc)
            sources[i++] = P::OscField(osc, field);
    for (const auto& stage : vdfAndVda)
        for (const U8Field& field : stage)
            for (size_t osc = 0; osc < 2; ++osc)
                sources[i++] = P::OscField(osc, field);
    for (const U8Field& balance :
         {EffectBlock::kFx1Balance, EffectBlock::kFx1Balance2, EffectBlock::kFx2Balance, EffectBlock::kFx2Balance2})
        sources[i++] = Within(P::kInsertEffects.offset, balance);
    return sources;
}();

// Base bytes 0..23 of the record from the program; bytes 24..39 are left as they are.
constexpr void CopyBaseValuesFromProgram(TimbreBaseValueRecord& base, const ProgramRecord& program) {
    for (size_t i = 0; i < kBaseValueSources.size(); ++i)
        base.Set(TimbreBaseValueRecord::kValues.At(i), program.Get(kBaseValueSources[i]));
}

static_assert(kBaseValueSources[0].offset == 108 && kBaseValueSources[1].offset == 149);
static_assert(kBaseValueSources[4].offset == 93 && kBaseValueSources[7].offset == 137);
static_assert(kBaseValueSources[8].offset == 100 && kBaseValueSources[11].offset == 155);
static_assert(kBaseValueSources[12].offset == 102 && kBaseValueSources[19].offset == 161);
static_assert(kBaseValueSources[20].offset == 61 && kBaseValueSources[23].offset == 64);

} // namespace y5
