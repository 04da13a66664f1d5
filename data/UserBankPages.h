// User banks whose pages begin as a private, copy-on-write mapping of one start image that every
// host object of the process shares: a host pays memory only for the pages it writes, and a host
// that never edits, loads or restores its banks pays none for them. Where the system offers no
// such mapping, the banks are an allocation of their own filled with the start image.
#pragma once

#include <memory>

#include "data/UserBanks.h"

namespace y5 {

struct UserBankStart; // the start image and how it is written

struct UserBanksDeleter {
    std::shared_ptr<UserBankStart> start;
    void operator()(UserBanks* banks) const;
};
using UserBanksPtr = std::unique_ptr<UserBanks, UserBanksDeleter>;

// Banks holding the start image that `fill` writes. The first call of a process (or the first
// after every bank object is gone) runs `fill` once to make the image; later ones share it, so
// every caller must pass the same function.
UserBanksPtr MakeStartUserBanks(void (*fill)(UserBanks&));

// Puts the banks back to the start image they were made with (their address stays); pages
// written since are given back.
void ResetToStart(UserBanksPtr& banks);

// Writes the all-data image's user banks (UserBanks::kImageSize bytes) into the banks, page by
// page, leaving the pages that already hold their part alone: those stay shared.
void WriteUserBankImage(UserBanks& banks, const uint8_t* image);

} // namespace y5
