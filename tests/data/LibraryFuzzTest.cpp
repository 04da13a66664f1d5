// Records reach the library from chunks, files, SysEx and the clipboard, and the factory files
// from the installation: whatever bytes they hold, every load, name and number stays inside its
// tables (AddressSanitizer checks every access). Seeded, with a fixed number of rounds.
#include "tests/data/LibraryHostFixture.h"

#include <random>

namespace {

TEST_F(LibraryHostTest, AnyRecordBytesAndFactoryBytesStayInsideTheTables) {
    std::mt19937 random(20240613);
    auto byte = [&] { return static_cast<uint8_t>(random() & 0xFF); };
    for (std::vector<uint8_t>* file : {&files.programs, &files.combis, &files.drumKits})
        for (uint8_t& b : *file)
            b = byte();
    CY5Host& h = Start();
    auto arg = [&] { return static_cast<int32_t>(random() % 300) - 20; };

    for (int round = 0; round < 300; ++round) {
        // Scribble over the bytes that name banks, items and keys in the edit buffer.
        for (int n = 0; n < 16; ++n) {
            ProgramRecord& program = h.GetCombiEditBuffer().Program(random() % 8);
            const size_t offsets[] = {13, 15, 16, 18, 19, 59, 60, 1867, 1868};
            program.bytes[offsets[random() % std::size(offsets)]] = byte();
            program.bytes[DrumKitRecord::kKeys.At(random() % 128).offset + 178 + random() % 3] = byte();
            TimbreRecord& timbre = h.GetCombiEditBuffer().Timbre(random() % 8);
            timbre.bytes[random() % TimbreRecord::kSize] = byte();
        }
        const int32_t t = static_cast<int32_t>(random() % 8);
        char text[16];
        switch (random() % 10) {
        case 0:
            h.LoadCombi(arg(), arg());
            break;
        case 1:
            h.LoadProgramToTimbre(t, arg(), arg(), 0);
            break;
        case 2:
            h.LoadDrumKitToTimbre(t, arg(), arg());
            break;
        case 3:
            h.LoadMultisoundToOsc(t, arg() % 3, arg(), arg());
            break;
        case 4:
            h.LoadDrumSoundToKeyByNumber(t, arg() * 7);
            break;
        case 5:
            h.SetDrumKeySound(t, arg(), arg());
            break;
        case 6:
            h.LoadCombiByNumber(arg() * 9);
            break;
        case 7:
            h.SetDrumEditKey(t, arg());
            break;
        default:
            h.RefreshTimbreRouting(t);
            h.ApplyTimbreEffects(t);
            h.ApplyMasterEffects();
            break;
        }
        h.GetTimbreMultisoundName(t, 0, text);
        h.GetTimbreMultisoundName(t, 1, text);
        h.GetDrumKeySoundName(t, text);
        h.GetTimbreProgramName(t, text);
        h.GetTimbreDrumKitName(t, text);
        h.GetBankCombiName(arg(), arg(), text);
        h.GetBankProgramName(arg(), arg(), text);
        h.GetBankDrumKitName(arg(), arg(), text);
        h.GetTimbreProgramCategoryText(t, text);
        EXPECT_GE(h.GetTimbreDrumKitNumber(t), 0);
        EXPECT_GE(h.GetDrumKeySoundNumber(t), 0);
        EXPECT_GE(h.GetOsc1MultisoundNumber(t) + h.GetOsc2MultisoundNumber(t), 0);
        EXPECT_GE(h.GetTimbreProgramNumber(t), -1);
    }
}

} // namespace
