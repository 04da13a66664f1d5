// Writes the built sound set: the scrambled wave data file and the generated sources of the
// sample tables (for y5engine) and of the name tables (for y5core).
#pragma once

#include <string>

#include "tools/soundset/Assembly.h"

namespace soundset {

// y5ex.dat: the samples as signed 16-bit little-endian words in their stored (scrambled) form.
void WriteWaveFile(const std::string& path, const std::vector<int16_t>& wave);
// engine/SampleTableData.cpp: the production SampleTableSet.
void WriteSampleTableSource(const std::string& path, const BuiltSoundSet& set);
// data/SoundNameTables.h and .cpp: the two SoundNameRecord tables and the category bits.
void WriteNameTableSources(const std::string& headerPath, const std::string& sourcePath, const BuiltSoundSet& set);

} // namespace soundset
