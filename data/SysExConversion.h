// The hardware's unpacked records turned into the instrument's own: programs into ProgramRecords,
// combinations into CombiRecords, the global block into GlobalRecord fields and four drum kits.
// Every read stays inside the hardware record of the model's size and every write inside the
// target record, whatever the hardware bytes hold.
#pragma once

#include <cstdint>

#include "data/UserBanks.h"
#include "records/GlobalRecord.h"

namespace y5 {

inline constexpr size_t kImportKitCount = 4; // user drum kits 0..3 of bank 22

// A hardware program (the first 143 bytes are read of either model) into `out`. A drum-kit
// program takes user kit (22, its kit number) from `banks`, any other program user kit (22, 0).
void ConvertHardwareProgram(const uint8_t* hardware, const UserBanks& banks, ProgramRecord& out);

// A hardware combination (the first 124 bytes are read of either model) into `out`; its timbres
// take copies of the user programs they name as `banks` holds them now.
void ConvertHardwareCombi(const uint8_t* hardware, uint8_t model, const UserBanks& banks, CombiRecord& out);

// The global block of the model's size: key transpose, scale type, root key and the first user
// scale into `globals`, and the four drum kits it holds into `kits`.
void ConvertHardwareGlobal(const uint8_t* hardware, uint8_t model, GlobalRecord& globals,
                           DrumKitRecord (&kits)[kImportKitCount]);

} // namespace y5
