// Turns the plan into the stored sound set: renders every source, scales and stores the
// samples in one wave array, and writes the sample-table and name records.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/SampleTables.h"
#include "tools/soundset/Plan.h"

namespace soundset {

// SoundNameRecord of the library's name tables: 25 bytes.
namespace SoundName {
inline constexpr size_t kSize = 25;
inline constexpr size_t kName = 0;      // 13 bytes: the name blank padded, then zeros
inline constexpr size_t kCategory = 13; // u16 little-endian category mask
} // namespace SoundName

struct BuiltSoundSet {
    std::vector<int16_t> wave;
    std::vector<uint8_t> multisounds[y5::kBankCount]; // Multisound records of each table bank
    std::vector<uint8_t> zones[y5::kBankCount];       // Zone records
    std::vector<uint8_t> drumSounds[y5::kBankCount];  // DrumSound records
    std::vector<uint8_t> multisoundNames;             // SoundNameRecords in library order
    std::vector<uint8_t> drumSoundNames;
    size_t multisoundNameCount = 0, drumSoundNameCount = 0;
};

// Renders and stores the plan on `threads` threads; the result does not depend on their number.
// With `report`, lists the samples each source takes on stderr. Throws std::runtime_error when
// the plan breaks a rule of the tables (counts, name lengths).
BuiltSoundSet Assemble(const SoundSetPlan& plan, int threads, bool report);

// Runs job(0) .. job(count - 1) on `threads` threads (the calling one among them), in no order.
void RunParallel(size_t count, int threads, const std::function<void(size_t)>& job);

// The zone's band limit: content stays under the ceiling after raising the sample to the top key
// (and one semitone more for bends).
double ZoneBandLimit(int sampleKey, int topKey);

} // namespace soundset
