// Small factory files of the full layout for tests: zero everywhere except the records a test
// writes, each at the offset the instrument reads it from.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "data/FactoryReader.h"

class FactoryFiles {
public:
    std::vector<uint8_t> programs = std::vector<uint8_t>(y5::FactoryProgramLayout::kSize);
    std::vector<uint8_t> combis = std::vector<uint8_t>(y5::FactoryCombiLayout::kSize);
    std::vector<uint8_t> drumKits = std::vector<uint8_t>(y5::FactoryDrumKitLayout::kSize);

    y5::FactoryView Data() const {
        return {{programs.data(), programs.size()}, {combis.data(), combis.size()}, {drumKits.data(), drumKits.size()}};
    }

    template <class Record> void Put(std::vector<uint8_t>& file, size_t offset, const Record& r) {
        std::memcpy(file.data() + offset, r.bytes, sizeof(r.bytes));
    }

    // A stored 178-byte program named `name` (12 characters), with oscillator mode and kit byte.
    static FactoryProgramRecord Program(const std::string& name, uint8_t oscMode = 0, uint8_t kit = 0) {
        FactoryProgramRecord p{};
        std::memset(p.bytes, ' ', 12);
        std::memcpy(p.bytes, name.data(), std::min<size_t>(name.size(), 12));
        p.bytes[ProgramRecord::kOscMode.offset] = oscMode;
        p.bytes[ProgramRecord::kOsc1MultisoundNumber.offset] = kit;
        return p;
    }

    // A kit named `name` whose key 36 has the given pan byte.
    static DrumKitRecord Kit(const std::string& name, uint8_t pan36 = 50) {
        DrumKitRecord k{};
        std::memset(k.bytes, ' ', 12);
        std::memcpy(k.bytes, name.data(), std::min<size_t>(name.size(), 12));
        for (size_t key = 0; key < DrumKitRecord::kKeyCount; ++key)
            k.Key(key).Set(DrumKeyRecord::kPan, 50);
        k.Key(36).Set(DrumKeyRecord::kPan, pan36);
        return k;
    }

    static std::string Name(const uint8_t* bytes) { return std::string(reinterpret_cast<const char*>(bytes), 12); }
};
