// Reading card and disk items out of the three factory data files held in memory, and turning
// their stored forms into the records the instrument plays. The files come with the bundle; a
// file shorter than its layout (a damaged installation) reads as zeros beyond its end, so that
// nothing is ever read outside the buffers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/FactoryLayout.h"
#include "records/BankTable.h"
#include "records/CombiRecord.h"
#include "records/DrumKitRecord.h"
#include "records/EffectBlock.h"
#include "records/ProgramRecord.h"

namespace y5 {

struct FactoryFile {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// The three factory files as loaded: programs ('PROG' 401), combis ('COMB' 400), drum kits
// ('DRUM' 402).
struct FactoryView {
    FactoryFile programs;
    FactoryFile combis;
    FactoryFile drumKits;
};

// Copies n bytes from offset; what lies beyond the end of the file reads as zero.
void CopyFactoryBytes(const FactoryFile& file, size_t offset, uint8_t* out, size_t n);

// The stored 178-byte record of card Y01..Y21 or disk program (bank, index); a disk index is a
// slot 0..99. Bank and index are clamped to those banks and slots.
void ReadFactoryProgramRecord(const FactoryView& data, int64_t bank, int64_t index, FactoryProgramRecord& out);
// A full N01 program, index clamped to 0..99.
void ReadFullProgram(const FactoryView& data, int64_t index, ProgramRecord& out);

// The program that timbre reference (bank, reference) of a card or disk combi plays, as its
// stored 178-byte record; returns the bank whose drum kits the program uses. Disks (26..36, and
// any larger bank byte): slot r for r <= 99, the second hundred for r = 100..199 (larger values
// clamp to 199). Cards Y01..Y21: the card record, r clamped to the bank. A bank byte of 21..25
// has no 178-byte area; it reads the first 178 bytes of N01 program r.
int64_t ReadFactoryProgramReference(const FactoryView& data, int64_t bank, int64_t reference,
                                    FactoryProgramRecord& out);

// The stored header of card Y01..Y21 or disk combi (bank, index), clamped to those banks.
void ReadFactoryCombiHeader(const FactoryView& data, int64_t bank, int64_t index, FactoryCombiHeader& out);
// A full N01 combi, index clamped to 0..49.
void ReadFullCombi(const FactoryView& data, int64_t index, CombiRecord& out);

// Factory drum kit (bank, index): cards, N01 and disks; the index is clamped to the bank's kits.
// The user banks have no kits in the file: they clamp to N01.
void ReadFactoryDrumKit(const FactoryView& data, int64_t bank, int64_t index, DrumKitRecord& out);

// Steps without the drum kit: clears the record, copies the 178 bytes, sets both resonance bytes
// (93, 134) to 0x80 and recodes the insert effects.
void DecodeFactoryProgram(const FactoryProgramRecord& in, ProgramRecord& out);

// The kit a decoded factory program takes from its bank: byte 16 for a drum-kit program, else 0.
int64_t FactoryProgramKitIndex(const ProgramRecord& program);

// A program that is not a drum-kit program gets both insert-effect pan switches on at the two
// ends (bytes 65/66 := 129/229).
void SetDefaultInsertPans(ProgramRecord& program);

// The pan codes of card and disk kits: a pan byte of 101, 102 or 103 becomes 0, 50 or 100 with
// the key on output pair C/D (byte 5 := 1); other keys stay as they are.
void ConvertDrumKitPanCodes(DrumKitRecord& kit);

} // namespace y5

// A card or disk program (a FactoryProgramRecord of bank `bank`) as a complete ProgramRecord:
// decoded, with the drum kit it names (a drum-kit program) or its bank's first kit (any other
// program, whose two insert-effect pans then become 129/229) in bytes 178..1866 and that kit's
// bank and index in bytes 1,867/1,868.
void ExpandFactoryProgram(ProgramRecord& out, const FactoryProgramRecord& in, int64_t bank,
                          const y5::FactoryView& data);
