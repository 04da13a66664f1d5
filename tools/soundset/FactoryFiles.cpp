// The three factory data files: every record at the offset the instrument reads it from, in
// the stored form of the cards and disks.
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "tools/soundset/Catalog.h"
#include "tools/soundset/DemoSongs.h"
#include "tools/soundset/Factory.h"
#include "tools/soundset/FamilyStudy.h"
#include "tools/soundset/ProgramAudit.h"

namespace soundset::factory {

namespace {

// Accepts types 0 to 33 and throws for the rest. The range check runs on the int before the cast
// to uint8_t, because a value such as 256 would otherwise wrap to 0 and be stored as a valid type.
uint8_t StoredType(int type) {
    if (type < 0 || type > 33)
        throw std::runtime_error("effect type " + std::to_string(type) + " has no stored form on a card or disk");
    return y5::EncodeStoredEffectType(static_cast<uint8_t>(type));
}

// The low seven bits are the position and the top bit is the switch. The range 1 to 101 is
// enforced only while the switch is on: 0x80 (on, position 0) and 0xE6 (on, position 102) throw,
// 0xE5 (on, position 101) passes, and 0x05 passes unchecked because it is off.
uint8_t StoredPan(uint8_t packed) {
    const int position = packed & 0x7F;
    if ((packed & 0x80) != 0 && (position < 1 || position > 101))
        throw std::runtime_error("effect pan position out of range");
    return y5::EncodeStoredEffectPan(packed); // switch off: 0, which the reader makes centre, off
}

// An EffectBlock in its stored form.
void StoreEffects(EffectBlock& fx) {
    // Converts in place, so callers hand in a copy of the record. Running it twice on one block
    // would encode bytes that are already encoded.
    for (size_t u = 0; u < EffectBlock::kUnitCount; ++u) {
        fx.Set(EffectBlock::kType.At(u), StoredType(fx.Get(EffectBlock::kType.At(u))));
        fx.Set(EffectBlock::kPan.At(u), StoredPan(fx.Get(EffectBlock::kPan.At(u))));
    }
}

// Encodes a copy of the program, then decodes that copy again and compares it with the original
// byte by byte. A value that the stored form cannot carry therefore stops the build instead of
// reaching the file. Only the first FactoryProgramRecord::kSize bytes are checked and returned.
std::vector<uint8_t> StoredProgram(const ProgramRecord& p) {
    using P = ProgramRecord;
    ProgramRecord r = p;
    // The reader turns both resonances off; storing them off keeps the file honest.
    const y5::U8Field resonances[] = {P::OscField(0, y5::OscParamBlock::kVdfResonanceByte),
                                      P::OscField(1, y5::OscParamBlock::kVdfResonanceByte)};
    for (const y5::U8Field& f : resonances)
        r.Set(f, 0x80);
    const bool drums = p.Get(P::kOscMode) == P::kOscModeDrumKit;
    // A drum program stores bank 0 here whatever it held before, which is why the comparison below
    // lets this byte differ for drum programs.
    if (drums)
        r.Set(P::kOsc1MultisoundBank, 0);
    StoreEffects(r.InsertEffects());

    // Check: the record read back is the program (the reader sets the pans of other programs).
    ProgramRecord back = r;
    // Decoding touches only the insert effects, so the resonance and bank bytes overwritten above
    // still differ from the original and need their own exemptions below.
    y5::RecodeFactoryEffects(back.InsertEffects());
    for (size_t i = 0; i < FactoryProgramRecord::kSize; ++i) {
        const bool pan = i == P::kInsertEffects.offset + EffectBlock::kFx1Pan.offset ||
                         i == P::kInsertEffects.offset + EffectBlock::kFx2Pan.offset;
        const bool resonance = i == resonances[0].offset || i == resonances[1].offset;
        const bool bank = drums && i == P::kOsc1MultisoundBank.offset;
        // A difference is accepted in three cases: the two pans of a program that is not a drum
        // program, the two resonances of any program, and the multisound bank of a drum program.
        // The pans of a drum program must come back exactly.
        if (back.bytes[i] != p.bytes[i] && !(pan && !drums) && !resonance && !bank)
            throw std::runtime_error("program byte " + std::to_string(i) + " does not survive its stored form");
    }
    return std::vector<uint8_t>(r.bytes, r.bytes + FactoryProgramRecord::kSize);
}

// Only the leading FactoryCombiHeader::kSize bytes go to the file; the rest of the CombiRecord is
// dropped. There is no read-back comparison as for programs, but effect types and pans out of
// range still throw in StoreEffects.
std::vector<uint8_t> StoredCombiHeader(const CombiRecord& c) {
    CombiRecord r = c;
    StoreEffects(r.Common().Effects());
    return std::vector<uint8_t>(r.bytes, r.bytes + FactoryCombiHeader::kSize);
}

// The image never grows: a record may end exactly at its last byte, and one that would run past it
// throws before anything is copied.
void Put(std::vector<uint8_t>& image, size_t offset, const uint8_t* bytes, size_t size) {
    if (offset + size > image.size())
        throw std::runtime_error("record outside its file");
    std::memcpy(image.data() + offset, bytes, size);
}

void Put(std::vector<uint8_t>& image, size_t offset, const std::vector<uint8_t>& bytes) {
    Put(image, offset, bytes.data(), bytes.size());
}

std::vector<uint8_t> ProgramFileImage(const FactorySet& set) {
    // Zero-filled at full size up front, so bytes that no record covers stay 0.
    std::vector<uint8_t> image(y5::FactoryProgramLayout::kSize, 0);
    for (int bank = kBankY01; bank <= kBankY21; ++bank) {
        const std::vector<BuiltProgram>& programs = set.banks[bank].programs;
        for (size_t i = 0; i < programs.size(); ++i)
            Put(image, y5::CardProgramOffset(bank, static_cast<int>(i)), StoredProgram(programs[i].record));
    }
    const std::vector<BuiltProgram>& full = set.banks[kBankN01].programs;
    // These records go in whole and unconverted at ProgramRecord::kSize, unlike the card and disk
    // programs, which pass through StoredProgram.
    for (size_t i = 0; i < full.size(); ++i)
        Put(image, y5::FullProgramOffset(static_cast<int>(i)), full[i].record.bytes, ProgramRecord::kSize);
    for (int bank = kBankR01; bank <= kBankR11; ++bank) {
        // Slots past the disk's own programs hold the R01 programs its combis show there.
        for (int slot = 0; slot < y5::kDiskSlotCount; ++slot)
            Put(image, y5::DiskProgramOffset(bank, slot), StoredProgram(ReferencedProgram(set, bank, slot)->record));
        // For these references ReferencedProgram ignores which disk is asking, so the same run of
        // programs is stored for each disk bank.
        for (int r = y5::kDiskSlotCount; r < 2 * y5::kDiskSlotCount; ++r)
            Put(image, y5::SecondHundredOffset(bank, r), StoredProgram(ReferencedProgram(set, bank, r)->record));
    }
    return image;
}

std::vector<uint8_t> CombiFileImage(const FactorySet& set) {
    std::vector<uint8_t> image(y5::FactoryCombiLayout::kSize, 0);
    for (int bank = kBankY01; bank <= kBankY21; ++bank) {
        const std::vector<CombiRecord>& combis = set.banks[bank].combis;
        for (size_t i = 0; i < combis.size(); ++i)
            Put(image, y5::CardCombiOffset(bank, static_cast<int>(i)), StoredCombiHeader(combis[i]));
    }
    const std::vector<CombiRecord>& full = set.banks[kBankN01].combis;
    for (size_t i = 0; i < full.size(); ++i)
        Put(image, y5::FullCombiOffset(static_cast<int>(i)), full[i].bytes, CombiRecord::kSize);
    // Disk combis are stored as headers like the card ones; only the N01 combis above keep their
    // full records.
    for (int bank = kBankR01; bank <= kBankR11; ++bank) {
        const std::vector<CombiRecord>& combis = set.banks[bank].combis;
        for (size_t i = 0; i < combis.size(); ++i)
            Put(image, y5::DiskCombiOffset(bank, static_cast<int>(i)), StoredCombiHeader(combis[i]));
    }
    return image;
}

// Kits have no separate stored form: every factory bank's records are copied whole, and banks that
// are not factory banks are skipped.
std::vector<uint8_t> DrumKitFileImage(const FactorySet& set) {
    std::vector<uint8_t> image(y5::FactoryDrumKitLayout::kSize, 0);
    for (int bank = 0; bank < kLibraryBankCount; ++bank) {
        if (!y5::IsFactoryBank(bank))
            continue;
        const std::vector<DrumKitRecord>& kits = set.banks[bank].kits;
        for (size_t i = 0; i < kits.size(); ++i)
            Put(image, y5::DrumKitOffset(bank, static_cast<int>(i)), kits[i].bytes, DrumKitRecord::kSize);
    }
    return image;
}

} // namespace

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers both opening
    // and writing.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// Each image is complete before its file is opened, so a record that fails its checks leaves that
// file untouched. Files written earlier in the sequence stay on disk.
void WriteFactoryFiles(const FactorySet& set, const std::string& dir) {
    WriteFile(dir + "/preset_prog.bin", ProgramFileImage(set));
    WriteFile(dir + "/preset_combi.bin", CombiFileImage(set));
    WriteFile(dir + "/preset_drumkit.bin", DrumKitFileImage(set));
}

void RunFactory(const FactoryRun& run) {
    const SoundSetPlan plan = BuildPlan();
    const SoundLibrary library(plan);
    const bool measuring =
        !run.levelsPath.empty() || !run.figuresPath.empty() || !run.comparePath.empty() || !run.headroomPath.empty();
    // Set before the build, because the audit is created and used inside the BuildFactory
    // callback.
    if (measuring)
        SetAuditionWaveFolder(run.waveFolder.c_str());
    std::unique_ptr<ProgramAudit> audit;
    // The callback runs once programs exist but before combis are built, so the combis are made
    // from programs whose levels have been dealt with. Without a levels path the levels come from
    // the kProgramLevels table; with one, the audit settles them itself and they are written out
    // below.
    const FactorySet set = BuildFactory(library, [&](FactorySet& s) {
        audit = std::make_unique<ProgramAudit>(s, library, run.threads);
        if (run.levelsPath.empty())
            audit->Apply(kProgramLevels, kProgramLevelCount);
        else
            audit->Settle();
    });
    if (!run.levelsPath.empty())
        audit->WriteLevels(run.levelsPath);
    // An empty directory skips the data files and demo songs, so a run can be made for its
    // measurements alone.
    if (!run.dir.empty()) {
        WriteFactoryFiles(set, run.dir);
        WriteDemoSongs(run.dir);
    }
    if (!run.figuresPath.empty()) {
        audit->MeasureFigures(run.figuresEvery);
        audit->WriteFigures(run.figuresPath);
    }
    if (!run.comparePath.empty())
        CompareFamilies(set, library, run.gmFolder, run.comparePath, run.threads);
    if (!run.headroomPath.empty())
        StudyHeadroom(set, library, kHeadroomTargetLufs, run.headroomPath, run.threads);
}

} // namespace soundset::factory
