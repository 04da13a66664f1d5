// The three factory data files: every record at the offset the instrument reads it from, in
// the stored form of the cards and disks.
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "tools/soundset/Catalog.h"
#include "tools/soundset/DemoSongs.h"
#include "tools/soundset/Factory.h"

namespace soundset::factory {

namespace {

uint8_t StoredType(int type) {
    if (type == kFxNone)
        return kStoredNoEffect;
    if (type < 1 || type > 33)
        throw std::runtime_error("effect type " + std::to_string(type) + " has no stored form on a card or disk");
    return static_cast<uint8_t>(type - 1);
}

uint8_t StoredPan(uint8_t packed) {
    const int position = packed & 0x7F;
    if ((packed & 0x80) == 0)
        return 0; // switch off (the reader makes it centre, off)
    if (position < 1 || position > 101)
        throw std::runtime_error("effect pan position out of range");
    return static_cast<uint8_t>(102 - position);
}

// An EffectBlock (at `block` in a record) in its stored form.
void StoreEffects(uint8_t* block) {
    block[0] = StoredType(block[0]);
    block[1] = StoredType(block[1]);
    block[6] = StoredPan(block[6]);
    block[7] = StoredPan(block[7]);
}

// What the instrument makes of a stored effect block (for the writer's own check).
void RestoreEffects(uint8_t* block) {
    for (int u = 0; u < 2; ++u) {
        block[u] = block[u] == kStoredNoEffect ? 0 : static_cast<uint8_t>(block[u] + 1);
        block[6 + u] = block[6 + u] != 0 ? static_cast<uint8_t>((102 - block[6 + u]) | 0x80) : 51;
    }
}

std::vector<uint8_t> StoredProgram(const ProgramRecord& p) {
    std::vector<uint8_t> r(p.bytes, p.bytes + kFactoryProgramSize);
    // The reader turns both resonances off; storing them off keeps the file honest.
    r[ProgramRecord::OscField(0, y5::OscParamBlock::kVdfResonanceByte).offset] = 0x80;
    r[ProgramRecord::OscField(1, y5::OscParamBlock::kVdfResonanceByte).offset] = 0x80;
    const bool drums = p.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
    if (drums)
        r[ProgramRecord::kOsc1MultisoundBank.offset] = 0;
    StoreEffects(r.data() + ProgramRecord::kInsertEffects.offset);

    // Check: the record read back is the program (the reader sets the pans of other programs).
    std::vector<uint8_t> back = r;
    RestoreEffects(back.data() + ProgramRecord::kInsertEffects.offset);
    for (size_t i = 0; i < kFactoryProgramSize; ++i) {
        const bool pan = i == ProgramRecord::kInsertEffects.offset + 6 || i == ProgramRecord::kInsertEffects.offset + 7;
        const bool resonance = i == ProgramRecord::OscField(0, y5::OscParamBlock::kVdfResonanceByte).offset ||
                               i == ProgramRecord::OscField(1, y5::OscParamBlock::kVdfResonanceByte).offset;
        const bool bank = drums && i == ProgramRecord::kOsc1MultisoundBank.offset;
        if (back[i] != p.bytes[i] && !(pan && !drums) && !resonance && !bank)
            throw std::runtime_error("program byte " + std::to_string(i) + " does not survive its stored form");
    }
    return r;
}

std::vector<uint8_t> StoredCombiHeader(const CombiRecord& c) {
    std::vector<uint8_t> r(c.bytes, c.bytes + kFactoryCombiSize);
    StoreEffects(r.data() + CombiRecord::kCommon.offset + CommonRecord::kEffects.offset);
    return r;
}

void Put(std::vector<uint8_t>& image, size_t offset, const uint8_t* bytes, size_t size) {
    if (offset + size > image.size())
        throw std::runtime_error("record outside its file");
    std::memcpy(image.data() + offset, bytes, size);
}

void Put(std::vector<uint8_t>& image, size_t offset, const std::vector<uint8_t>& bytes) {
    Put(image, offset, bytes.data(), bytes.size());
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> ProgramFileImage(const FactorySet& set) {
    std::vector<uint8_t> image(kProgramFileSize, 0);
    for (int bank = kFirstCard; bank <= kLastPlainCard; ++bank) {
        const std::vector<BuiltProgram>& programs = set.banks[bank].programs;
        for (size_t i = 0; i < programs.size(); ++i)
            Put(image, CardProgramOffset(bank, static_cast<int>(i)), StoredProgram(programs[i].record));
    }
    const std::vector<BuiltProgram>& full = set.banks[kFullCard].programs;
    for (size_t i = 0; i < full.size(); ++i)
        Put(image, FullProgramOffset(static_cast<int>(i)), full[i].record.bytes, ProgramRecord::kSize);
    for (int bank = kFirstDisk; bank <= kLastDisk; ++bank) {
        // Slots past the disk's own programs hold the R01 programs its combis show there.
        for (int slot = 0; slot < kDiskSlots; ++slot)
            Put(image, DiskProgramOffset(bank, slot), StoredProgram(ReferencedProgram(set, bank, slot)->record));
        for (int r = kDiskSlots; r < 2 * kDiskSlots; ++r)
            Put(image, SecondHundredOffset(bank, r), StoredProgram(ReferencedProgram(set, bank, r)->record));
    }
    return image;
}

std::vector<uint8_t> CombiFileImage(const FactorySet& set) {
    std::vector<uint8_t> image(kCombiFileSize, 0);
    for (int bank = kFirstCard; bank <= kLastPlainCard; ++bank) {
        const std::vector<CombiRecord>& combis = set.banks[bank].combis;
        for (size_t i = 0; i < combis.size(); ++i)
            Put(image, CardCombiOffset(bank, static_cast<int>(i)), StoredCombiHeader(combis[i]));
    }
    const std::vector<CombiRecord>& full = set.banks[kFullCard].combis;
    for (size_t i = 0; i < full.size(); ++i)
        Put(image, FullCombiOffset(static_cast<int>(i)), full[i].bytes, CombiRecord::kSize);
    for (int bank = kFirstDisk; bank <= kLastDisk; ++bank) {
        const std::vector<CombiRecord>& combis = set.banks[bank].combis;
        for (size_t i = 0; i < combis.size(); ++i)
            Put(image, DiskCombiOffset(bank, static_cast<int>(i)), StoredCombiHeader(combis[i]));
    }
    return image;
}

std::vector<uint8_t> DrumKitFileImage(const FactorySet& set) {
    std::vector<uint8_t> image(kDrumKitFileSize, 0);
    for (int bank = 0; bank < kBankCount; ++bank) {
        if (!IsFactory(bank))
            continue;
        const std::vector<DrumKitRecord>& kits = set.banks[bank].kits;
        for (size_t i = 0; i < kits.size(); ++i)
            Put(image, DrumKitOffset(bank, static_cast<int>(i)), kits[i].bytes, DrumKitRecord::kSize);
    }
    return image;
}

} // namespace

void WriteFactoryFiles(const FactorySet& set, const std::string& dir) {
    WriteFile(dir + "/preset_prog.bin", ProgramFileImage(set));
    WriteFile(dir + "/preset_combi.bin", CombiFileImage(set));
    WriteFile(dir + "/preset_drumkit.bin", DrumKitFileImage(set));
}

void WriteFactoryResources(const std::string& dir) {
    const SoundSetPlan plan = BuildPlan();
    const SoundLibrary library(plan);
    const FactorySet set = BuildFactory(library);
    WriteFactoryFiles(set, dir);
    WriteDemoSongs(dir);
}

} // namespace soundset::factory
