// What the sound browser keeps per kind while the editor is open or closed: which fields hold a
// value (the mask) and the fields themselves. The browser layers own the meaning of the fields;
// the host stores them and seeds a few when it opens a browser on the current timbre's sound.
#pragma once

#include <array>
#include <cstdint>

#include "records/RecordField.h"

// Browser kinds: 0 combis (or programs, by data kind), 1 programs, 2 and 3 the multisounds of
// oscillator 1 and 2, 4 drum sounds, 5..8 further browsers of the editor. -1: none open.
inline constexpr int32_t kBrowserKindNone = -1;
inline constexpr int32_t kBrowserKindCount = 9;
inline constexpr int32_t kBrowserCombi = 0;
inline constexpr int32_t kBrowserOsc1Multisound = 2;
inline constexpr int32_t kBrowserOsc2Multisound = 3;
inline constexpr int32_t kBrowserDrumSound = 4;
inline constexpr int32_t kBrowserDrumKit = 5;

// Values of the data-kind field the host reads or seeds (what a browser lists).
inline constexpr uint8_t kBrowserListsPrograms = 1;
inline constexpr uint8_t kBrowserListsMultisounds = 2;
inline constexpr uint8_t kBrowserListsDrumSounds = 3;

struct BrowserState : y5::ByteRecord<32> {
    static constexpr y5::U32LeField kMask{0};
    static constexpr y5::U32LeField kCategoryFilter{4};  // mask bit 0
    static constexpr y5::U32LeField kCharacterFilter{8}; // mask bit 1
    static constexpr y5::U8Field kDataKind{12};          // mask bit 2: LibraryItemKind listed
    static constexpr y5::U8Field kField13{13};           // mask bit 3
    static constexpr y5::U32LeField kBank{16};           // mask bit 4
    static constexpr y5::U32LeField kIndex{20};          // mask bit 5
    static constexpr y5::U32LeField kField24{24};        // mask bit 6: the browser's own, never copied in
    static constexpr y5::U32LeField kDiskFlag{28};       // mask bit 7: 1 when the bank is a disk

    // The bytes each mask bit selects, by bit.
    static constexpr std::array<y5::ByteRange, 8> kMaskedFields = {
        {{4, 4}, {8, 4}, {12, 1}, {13, 1}, {16, 4}, {20, 4}, {24, 4}, {28, 4}}};
    static constexpr uint32_t kNeverCopied = 1u << 6;
    // The fields the host seeds from the current timbre: all but bit 3 (and bit 6, which it
    // leaves to the browser).
    static constexpr uint32_t kSeededMask = 0xF7;
};

static_assert(sizeof(BrowserState) == BrowserState::kSize);
