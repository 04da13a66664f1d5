// User banks as copy-on-write pages of the process's start image: each object reads the start
// content and keeps its own writes, and pays memory only for the pages it writes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "data/UserBankPages.h"

namespace {

// Every byte of the image gets a value of its position, so that any page out of place shows.
void FillPattern(UserBanks& banks) {
    uint8_t* bytes = banks.ImageBytes();
    for (size_t i = 0; i < UserBanks::kImageSize; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 4093);
    std::memset(&banks.spareProgram, 0x5A, sizeof(banks.spareProgram));
}

const std::vector<uint8_t>& Pattern() {
    static const std::vector<uint8_t> pattern = [] {
        auto banks = std::make_unique<UserBanks>();
        FillPattern(*banks);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(banks.get());
        return std::vector<uint8_t>(bytes, bytes + sizeof(UserBanks));
    }();
    return pattern;
}

bool HoldsPattern(const UserBanks& banks) {
    return std::memcmp(&banks, Pattern().data(), sizeof(UserBanks)) == 0;
}

// The kilobytes of the mapping at `address` that are this process's own copies: the anonymous
// pages of a file mapping (the image's pages are the memory file's, however many map them). The
// mapping's head line starts with its address range in lower-case hexadecimal, its fields with a
// capitalised name.
long CopiedKiB(const void* address) {
    FILE* f = std::fopen("/proc/self/smaps", "r");
    if (!f)
        return -1;
    const auto at = reinterpret_cast<unsigned long>(address);
    char line[512];
    bool inside = false;
    long kib = -1;
    while (kib < 0 && std::fgets(line, sizeof(line), f)) {
        unsigned long from = 0, to = 0;
        if (!std::isupper(static_cast<unsigned char>(line[0])) && std::sscanf(line, "%lx-%lx", &from, &to) == 2)
            inside = from <= at && at < to;
        else if (inside)
            std::sscanf(line, "Anonymous: %ld kB", &kib);
    }
    std::fclose(f);
    return kib;
}

TEST(UserBankPages, EveryObjectStartsFromTheImageAndKeepsItsOwnWrites) {
    y5::UserBanksPtr first = y5::MakeStartUserBanks(FillPattern);
    y5::UserBanksPtr second = y5::MakeStartUserBanks(FillPattern);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(HoldsPattern(*first));
    EXPECT_TRUE(HoldsPattern(*second));

    first->programs[2][7].bytes[3] ^= 0xFF;
    first->spareProgram.bytes[0] ^= 0xFF;
    EXPECT_FALSE(HoldsPattern(*first));
    EXPECT_TRUE(HoldsPattern(*second)) << "a write stays with its object";
    y5::UserBanksPtr third = y5::MakeStartUserBanks(FillPattern);
    EXPECT_TRUE(HoldsPattern(*third)) << "and never reaches the image";

    UserBanks* address = first.get();
    y5::ResetToStart(first);
    EXPECT_EQ(first.get(), address);
    EXPECT_TRUE(HoldsPattern(*first));
}

TEST(UserBankPages, OnlyWrittenPagesAreAnObjectsOwn) {
    y5::UserBanksPtr banks = y5::MakeStartUserBanks(FillPattern);
    if (CopiedKiB(banks.get()) < 0)
        GTEST_SKIP() << "no /proc/self/smaps";
    EXPECT_TRUE(HoldsPattern(*banks)); // reading takes no copy
    EXPECT_EQ(CopiedKiB(banks.get()), 0);
    banks->combis[1][3].bytes[10] = 1;
    EXPECT_GT(CopiedKiB(banks.get()), 0);
    EXPECT_LE(CopiedKiB(banks.get()), 64);

    // An image that differs in one record is written into that record's pages alone; the bytes
    // are the image's either way.
    std::vector<uint8_t> image(Pattern().begin(), Pattern().begin() + UserBanks::kImageSize);
    image[offsetof(UserBanks, drumKits) + 100] ^= 0x55;
    y5::ResetToStart(banks);
    EXPECT_EQ(CopiedKiB(banks.get()), 0);
    y5::WriteUserBankImage(*banks, image.data());
    EXPECT_EQ(std::memcmp(banks->ImageBytes(), image.data(), image.size()), 0);
    EXPECT_GT(CopiedKiB(banks.get()), 0);
    EXPECT_LE(CopiedKiB(banks.get()), 64);
}

} // namespace
