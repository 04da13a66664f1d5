// The four writable user banks U01..U04 (BankIndex 22..25): 50 combis and 50 programs each, and
// 20 drum kits in each of the first two. They live in the host object and travel in the
// all-data image in exactly this order (combis bank by bank, then programs, then drum kits), so
// the three arrays are laid out as the image stores them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/CombiRecord.h"
#include "records/DrumKitRecord.h"
#include "records/ProgramRecord.h"

struct UserBanks {
    static constexpr int32_t kFirstBank = 22; // U01
    static constexpr size_t kBankCount = 4;
    static constexpr size_t kItemsPerBank = 50; // combis and programs
    static constexpr size_t kDrumKitBankCount = 2;
    static constexpr size_t kDrumKitsPerBank = 20;

    CombiRecord combis[kBankCount][kItemsPerBank];
    ProgramRecord programs[kBankCount][kItemsPerBank];
    DrumKitRecord drumKits[kDrumKitBankCount][kDrumKitsPerBank];
    // One further program slot beside the banks; not part of the image.
    ProgramRecord spareProgram;

    // The three arrays as the image stores them.
    uint8_t* ImageBytes() { return reinterpret_cast<uint8_t*>(combis); }
    const uint8_t* ImageBytes() const { return reinterpret_cast<const uint8_t*>(combis); }
    static constexpr size_t kImageSize = kBankCount * kItemsPerBank * (CombiRecord::kSize + ProgramRecord::kSize) +
                                         kDrumKitBankCount * kDrumKitsPerBank * DrumKitRecord::kSize;
};

static_assert(offsetof(UserBanks, programs) == 3031600);
static_assert(offsetof(UserBanks, drumKits) == 3031600 + 373800);
static_assert(offsetof(UserBanks, spareProgram) == UserBanks::kImageSize && UserBanks::kImageSize == 3472960);
