/*
 * Checks three framework helpers against known answers: the MD5 of a C string, the union of two
 * rectangles and an in-place 32-bit byte swap. The digest tests turn the four result words into
 * hex text through one local helper, so that a failure prints two readable digests. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/Utilities.h"

namespace {

// Reads the words as bytes in memory order, which is how MD5 digests are usually written. On a
// little-endian machine the word 0xD98C1DD4 comes out as "d41d8cd9".
std::string Hex(const uint32_t digest[4]) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(digest);
    std::string text;
    // Two hex digits and the terminating zero that snprintf writes.
    char two[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(two, sizeof(two), "%02x", bytes[i]);
        text += two;
    }
    return text;
}

TEST(CalcMd5, GivesTheStandardDigests) {
    const std::pair<std::string, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // The padding boundary: 55 bytes fit one block with the length, 56 need a second.
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    };
    for (const auto& [text, digest] : suite) {
        uint32_t words[4];
        // No length is passed, so a message ends at its first zero byte; the suite can hold only
        // text without one.
        CalcMd5String(text.c_str(), words);
        EXPECT_EQ(Hex(words), digest) << text.size() << " bytes";
    }
}

TEST(CalcMd5, AnInitialStateContinuesFromThatState) {
    // With the standard initial state given explicitly the digest is unchanged; another state
    // gives another digest of the same message.
    const uint32_t standard[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    uint32_t plain[4], seeded[4], other[4];
    CalcMd5String("abc", plain);
    CalcMd5String("abc", seeded, standard);
    EXPECT_EQ(Hex(plain), Hex(seeded));
    const uint32_t changed[4] = {1, 2, 3, 4};
    CalcMd5String("abc", other, changed);
    EXPECT_NE(Hex(plain), Hex(other));
}

TEST(Rectangles, UnionWidensEvenWithAnEmptyRectangle) {
    JelRect a, b, out;
    SetRect(&a, 0, 0, 10, 10);
    SetRect(&b, 5, 5, 20, 8);
    UnionRect(&out, &a, &b);
    EXPECT_EQ(out.left, 0);
    EXPECT_EQ(out.top, 0);
    EXPECT_EQ(out.right, 20);
    EXPECT_EQ(out.bottom, 10);

    // The rectangle has neither width nor height, yet the union stretches to it: left drops from 0
    // to -5 and bottom grows from 10 to 30.
    SetRect(&b, -5, 30, -5, 30); // empty, still counts
    UnionRect(&out, &a, &b);
    EXPECT_EQ(out.left, -5);
    EXPECT_EQ(out.bottom, 30);
}

TEST(SwapBytes32, ReversesTheByteOrder) {
    uint32_t value = 0x11223344u;
    SwapBytes32(&value);
    EXPECT_EQ(value, 0x44332211u);
}

} // namespace
