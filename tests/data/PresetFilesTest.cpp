// The plug-in standard's bank (.fxb) and program (.fxp) files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/VstPresetFile.h"
#include "framework/Files.h"
#include "tests/data/StateFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace y5test;

// Checks that a synth host's state survives a trip through bank and program files on disk, and
// that damaged or mismatched files are turned away. The fixture fills one host with a seeded
// random image; the tests save from it, read the bytes back to inspect or alter them, and load
// them into further hosts. State is compared through Image for the whole and Preset for the
// performance. The boolean after the path in SaveFxbFile and LoadFxbFile picks the kind of file:
// true for a program, false for a bank.
class PresetFilesTest : public ::testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so no test runs on a host that
    // did not take the image.
    void SetUp() override {
        const Bytes image = RandomImage(11, kModeProgram, kModeCombi);
        ASSERT_TRUE(host.ApplyAllDataImage(image.data(), AllDataImage::kSize, true));
    }

    // Members are destroyed in reverse order: the host goes before the owner whose pointer it was
    // given, and the folder goes last.
    TempFolder dir;
    StateOwner owner;
    CY5Host host{&owner};
};

// A bank file is its 160-byte header and the compressed image, a program file its 60-byte header
// and the performance chunk; both read back into a fresh host.
TEST_F(PresetFilesTest, FilesWrittenByTheInstrumentReadBack) {
    const std::string bank = dir / "state.fxb";
    const std::string program = dir / "state.fxp";
    ASSERT_TRUE(host.SaveFxbFile(bank.c_str(), false, true));
    ASSERT_TRUE(host.SaveFxbFile(program.c_str(), true, true));

    const Bytes bankFile = ReadFile(bank);
    // Must stay fatal: the casts and header reads below would run past the buffer if the file were
    // shorter than both headers.
    ASSERT_GT(bankFile.size(), VstBankFileHeader::kSize + y5::kFileHeaderSize);
    const auto& bankHeader = *reinterpret_cast<const VstBankFileHeader*>(bankFile.data());
    EXPECT_EQ(bankHeader.Get(VstBankFileHeader::kChunkMagic), y5::FourCC("CcnK"));
    // The overall size field is written as 0, so the length of the data has to come from the chunk
    // size checked below.
    EXPECT_EQ(bankHeader.Get(VstBankFileHeader::kByteSize), 0u);
    EXPECT_EQ(bankHeader.Get(VstBankFileHeader::kFxMagic), y5::FourCC("FBCh"));
    EXPECT_EQ(bankHeader.Get(VstBankFileHeader::kFormatVersion), 1u);
    EXPECT_EQ(bankHeader.Get(VstBankFileHeader::kFxID), kOwnId);
    EXPECT_EQ(bankHeader.Get(VstBankFileHeader::kFxVersion), 1u);
    EXPECT_EQ(bankHeader.Get(VstBankFileHeader::kCount), 100u);
    EXPECT_EQ(bankHeader.Get(VstBankFileHeader::kChunkSize), bankFile.size() - VstBankFileHeader::kSize);
    const FileHeader chunkHeader = FileHeader::Read(bankFile.data() + VstBankFileHeader::kSize);
    EXPECT_EQ(chunkHeader.Get(FileHeader::kMagic), y5::FourCC("y5a "));
    EXPECT_TRUE(chunkHeader.IsCompressed());
    // The inner size field leaves out the first 8 bytes of the chunk: a 1000-byte chunk stores
    // 992.
    EXPECT_EQ(chunkHeader.Get(FileHeader::kSizeField), bankFile.size() - VstBankFileHeader::kSize - 8);

    const Bytes programFile = ReadFile(program);
    ASSERT_EQ(programFile.size(), VstProgramFileHeader::kSize + PerformanceChunk::kSize);
    const auto& programHeader = *reinterpret_cast<const VstProgramFileHeader*>(programFile.data());
    EXPECT_EQ(programHeader.Get(VstProgramFileHeader::kFxMagic), y5::FourCC("FPCh"));
    EXPECT_EQ(programHeader.Get(VstProgramFileHeader::kCount), 121u);
    EXPECT_EQ(programHeader.Get(VstProgramFileHeader::kChunkSize), PerformanceChunk::kSize);
    EXPECT_TRUE(Bytes(programFile.begin() + VstProgramFileHeader::kSize, programFile.end()) == Preset(host));

    StateOwner otherOwner;
    CY5Host other(&otherOwner);
    // The program is loaded and compared before the bank, because the bank brings a whole state
    // and could hide a program load that did nothing.
    ASSERT_TRUE(other.LoadFxbFile(program.c_str(), true));
    EXPECT_TRUE(Preset(other) == Preset(host));
    ASSERT_TRUE(other.LoadFxbFile(bank.c_str(), false));
    // Differences gives an empty string for equal images; comparing it with "" prints what differs
    // when the check fails.
    EXPECT_EQ(Differences(Image(other), Image(host)), "");
}

// The default bank at start-up keeps the globals the preferences gave; a bank stored without
// compression is applied as it is.
TEST_F(PresetFilesTest, TheDefaultBankKeepsTheGlobals) {
    const std::string path = dir / "Y5.fxb";
    ASSERT_TRUE(host.SaveFxbFile(path.c_str(), false, false));
    StateOwner otherOwner;
    CY5Host other(&otherOwner);
    // Copied by value before the read, so the comparison below is against the old globals and not
    // the record being changed.
    const GlobalRecord globals = other.GetGlobalRecord();
    CJelFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kJelFileRead));
    ASSERT_TRUE(other.ReadDefaultFxbStream(&file, false, false));
    EXPECT_TRUE(other.GetGlobalRecord() == globals);
    EXPECT_EQ(other.GetMode(), kModeProgram);

    Bytes image = Image(host);
    Bytes uncompressed(VstBankFileHeader::kSize);
    const Bytes written = ReadFile(path);
    std::copy(written.begin(), written.begin() + VstBankFileHeader::kSize, uncompressed.begin());
    // The copied header still holds the compressed length, so it must be replaced by the full
    // image size before the raw image is appended.
    VstBankFileHeader::kChunkSize.Write(uncompressed.data(), AllDataImage::kSize);
    uncompressed.insert(uncompressed.end(), image.begin(), image.end());
    WriteFile(path, uncompressed);
    CY5Host third(&otherOwner);
    ASSERT_TRUE(third.LoadFxbFile(path.c_str(), false));
    EXPECT_EQ(Differences(Image(third), image), "");
}

// A refused file changes nothing of the state and is not remembered.
TEST_F(PresetFilesTest, RefusedFilesChangeNothing) {
    const std::string bank = dir / "good.fxb";
    const std::string program = dir / "good.fxp";
    ASSERT_TRUE(host.SaveFxbFile(bank.c_str(), false, false));
    ASSERT_TRUE(host.SaveFxbFile(program.c_str(), true, false));
    const Bytes bankFile = ReadFile(bank);
    const Bytes programFile = ReadFile(program);
    // isProgram is how the file is to be read, not what it holds: the swapped cases pair a good
    // file with the wrong flag.
    struct Case {
        const char* what;
        bool isProgram;
        Bytes file;
    };
    using V = y5::VstPresetFields;
    // Each case departs from a good file in one respect, so a refusal can be traced to it. A chunk
    // size of 0xFFFFFFFF plus the 160-byte header wraps to 159 in 32 bits, which a careless bounds
    // check would accept. A chunk size equal to the whole file is 160 bytes too many. The program
    // chunk that is one short shows that the size must match exactly, even though the file holds
    // enough data.
    const Case cases[] = {
        {"bank under the legacy id", false,
         With(bankFile, [](Bytes& b) { V::kFxID.Write(b.data(), y5::kLegacyUniqueID); })},
        {"bank under another id", false, With(bankFile, [](Bytes& b) { V::kFxID.Write(b.data(), 0); })},
        {"bank without CcnK", false,
         With(bankFile, [](Bytes& b) { V::kChunkMagic.Write(b.data(), y5::FourCC("CcnX")); })},
        {"program file read as a bank", false, programFile},
        {"bank file read as a program", true, bankFile},
        {"bank whose chunk size is 4 GiB", false,
         With(bankFile, [](Bytes& b) { VstBankFileHeader::kChunkSize.Write(b.data(), 0xFFFFFFFF); })},
        {"bank whose chunk size exceeds the file", false,
         With(bankFile,
              [](Bytes& b) { VstBankFileHeader::kChunkSize.Write(b.data(), static_cast<uint32_t>(b.size())); })},
        {"bank cut in its header", false, Bytes(bankFile.begin(), bankFile.begin() + 100)},
        {"bank cut in its chunk", false, Bytes(bankFile.begin(), bankFile.end() - 1)},
        {"program whose chunk size is one short", true,
         With(programFile,
              [](Bytes& b) { VstProgramFileHeader::kChunkSize.Write(b.data(), PerformanceChunk::kSize - 1); })},
        {"program whose chunk is another's", true,
         With(programFile, [](Bytes& b) { FileHeader::kUniqueID.Write(b.data() + VstProgramFileHeader::kSize, 1); })},
        {"program cut in its chunk", true, Bytes(programFile.begin(), programFile.end() - 1)},
        {"empty file", false, Bytes()},
    };
    StateOwner otherOwner;
    CY5Host other(&otherOwner);
    // Another seed and mode than the fixture's, so anything leaking in from a refused file shows
    // up as a difference.
    const Bytes image = RandomImage(12, kModeMulti, kModeCombi);
    ASSERT_TRUE(other.ApplyAllDataImage(image.data(), AllDataImage::kSize, true));
    // Taken once before the loop: all cases are measured against the same state, so a change
    // cannot become the new baseline.
    const Bytes state = Image(other);
    const std::string path = dir / "bad.fxb";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.file);
        EXPECT_FALSE(other.LoadFxbFile(path.c_str(), c.isProgram));
        EXPECT_EQ(Differences(Image(other), state), "");
    }
    EXPECT_FALSE(other.LoadFxbFile((dir / "missing.fxb").c_str(), false));
}

// Writing over a longer file leaves no old tail behind; a write that cannot open its file fails.
TEST_F(PresetFilesTest, AFileWrittenOverALongerOneIsCut) {
    const std::string path = dir / "over.fxp";
    WriteFile(path, Bytes(100000, 0x77));
    ASSERT_TRUE(host.SaveFxbFile(path.c_str(), true, false));
    EXPECT_EQ(ReadFile(path).size(), VstProgramFileHeader::kSize + PerformanceChunk::kSize);
    WriteFile(path, Bytes(5000000, 0x77));
    // A bank is written under a name ending in .fxp; the flag, not the extension, decides the
    // kind.
    ASSERT_TRUE(host.SaveFxbFile(path.c_str(), false, false));
    const Bytes bank = ReadFile(path);
    // The compressed length depends on the data, so the expected size is worked out from the
    // header just written; leftover 0x77 bytes would make the file longer than that.
    EXPECT_EQ(bank.size(), VstBankFileHeader::kSize + VstBankFileHeader::kChunkSize.Read(bank.data()));
    // The path is the folder itself, which cannot be opened as a file for writing.
    EXPECT_FALSE(host.SaveFxbFile(dir.Path().c_str(), false, true));
}

} // namespace
