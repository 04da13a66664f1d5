// The controller-map file and the last-used paths of the file dialogs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/ControllerMapImage.h"
#include "tests/data/StateFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace y5test;

// Saves controller maps to a temporary folder, checks the bytes written, and loads them into
// further hosts to compare the maps and the remembered path. Hosts in the map tests share one
// owner, but each keeps its own map and path, so a new host shows what a single load did. The last
// test needs no files: it sets and reads the dialog paths of a host that has no owner.
std::string LastMapPath(CY5Host& host) {
    char path[1024];
    host.GetLastControllerMapPath(path, sizeof(path));
    return path;
}

// Cuts the map out of the global record as a copy, so a caller can hold it against the map after a
// later load.
Bytes Map(const CY5Host& host) {
    const uint8_t* bytes = host.GetGlobalRecord().bytes;
    return Bytes(bytes + GlobalRecord::kControllerMap.offset, bytes + GlobalRecord::kControllerMap.End());
}

class ControllerMapFileTest : public ::testing::Test {
protected:
    TempFolder dir;
    // Declared before the host, which is given its address: members are built in this order and
    // destroyed in reverse, so the owner outlives the host.
    StateOwner owner;
    CY5Host host{&owner};
};

// The 288 bytes: a header, the 96 entries of the global record and 32 unassigned closing entries.
// Loading restores the 96 entries and nothing after them.
TEST_F(ControllerMapFileTest, TheMapRoundTripsThroughItsFile) {
    host.AssignController(3, 7);
    // The target comes first and the controller second. 95 and 0 are the two ends of the 96
    // entries, so an entry lost at either end would show.
    host.AssignController(19, 95);
    host.AssignController(27, 0);
    const Bytes saved = Map(host);
    const std::string path = dir / "my.cmap";
    ASSERT_TRUE(host.SaveControllerMapFile(path.c_str(), true));
    EXPECT_EQ(LastMapPath(host), path);

    const Bytes file = ReadFile(path);
    ASSERT_EQ(file.size(), 288u);
    const FileHeader header = FileHeader::Read(file.data());
    EXPECT_EQ(header.Get(FileHeader::kMagic), y5::FourCC("cmap"));
    // The size field leaves out the first 8 bytes: 288 - 8 = 280.
    EXPECT_EQ(header.Get(FileHeader::kSizeField), 280u);
    EXPECT_EQ(header.Get(FileHeader::kVersion), kVersion);
    EXPECT_EQ(header.Get(FileHeader::kFlags), 0u);
    EXPECT_EQ(header.Get(FileHeader::kUniqueID), kOwnId);
    EXPECT_EQ(header.Get(FileHeader::kVersionRepeated), kVersion);
    // The entries take two bytes each: 32 bytes of header plus 96 * 2 gives 224, and the 32
    // closing entries fill the remaining 64 bytes up to 288.
    EXPECT_TRUE(Bytes(file.begin() + 32, file.begin() + 224) == saved);
    for (size_t i = 224; i < 288; i += 2) {
        EXPECT_EQ(file[i], 0xFF);
        EXPECT_EQ(file[i + 1], 0x00);
    }

    CY5Host other(&owner);
    const GlobalRecord before = other.GetGlobalRecord();
    ASSERT_TRUE(other.LoadControllerMapFile(path.c_str(), false));
    EXPECT_TRUE(Map(other) == saved);
    // The expected record is the old one with just the map replaced. Comparing whole records
    // catches a load that also writes the closing entries over the fields behind the map.
    GlobalRecord expected = before;
    std::copy(saved.begin(), saved.end(), expected.bytes + GlobalRecord::kControllerMap.offset);
    EXPECT_TRUE(other.GetGlobalRecord() == expected);
    EXPECT_EQ(other.FindControllerForTarget(19), 95);
}

// Check-only reads change nothing but still remember the path; a longer file loads from its first
// 288 bytes; the legacy id is accepted and every other fault refused with the map unchanged.
TEST_F(ControllerMapFileTest, ReadsCheckTheFileBeforeTheMap) {
    // This assignment marks the file: a host that took it finds controller 9 for target 5, while a
    // new host finds -1.
    host.AssignController(5, 9);
    const std::string good = dir / "good.cmap";
    ASSERT_TRUE(host.SaveControllerMapFile(good.c_str(), false));
    const Bytes file = ReadFile(good);

    CY5Host other(&owner);
    const Bytes unchanged = Map(other);
    ASSERT_TRUE(other.LoadControllerMapFile(good.c_str(), true));
    EXPECT_TRUE(Map(other) == unchanged);
    EXPECT_EQ(LastMapPath(other), good);

    struct Case {
        const char* what;
        Bytes bytes;
        bool accepted;
    };
    // Each case but the empty one alters the good file in one respect, so a refusal has a single
    // cause. The size case writes 288, the full length, where 280 belongs; the longer file keeps
    // 280 in its header although it has 1,000 bytes.
    const Case cases[] = {
        {"legacy id", With(file, [](Bytes& b) { FileHeader::kUniqueID.Write(b.data(), y5::kLegacyUniqueID); }), true},
        {"longer file", With(file, [](Bytes& b) { b.resize(1000, 0x33); }), true},
        {"other id", With(file, [](Bytes& b) { FileHeader::kUniqueID.Write(b.data(), y5::FourCC("QTY4")); }), false},
        {"wrong magic", With(file, [](Bytes& b) { FileHeader::kMagic.Write(b.data(), y5::FourCC("cmaq")); }), false},
        {"wrong size field", With(file, [](Bytes& b) { FileHeader::kSizeField.Write(b.data(), 288); }), false},
        {"cut by one byte", With(file, [](Bytes& b) { b.pop_back(); }), false},
        {"empty", Bytes(), false},
    };
    const std::string path = dir / "case.cmap";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host per case starts with an empty path and no controller for target 5, so nothing
        // carries over from an accepted case.
        CY5Host reader(&owner);
        const Bytes before = Map(reader);
        // All cases use the same path, so the file must end up with exactly these bytes; a tail
        // left by the 1,000-byte case would make the cut file whole again.
        WriteFile(path, c.bytes);
        EXPECT_EQ(reader.LoadControllerMapFile(path.c_str(), false), c.accepted);
        EXPECT_EQ(reader.FindControllerForTarget(5), c.accepted ? 9 : -1);
        if (!c.accepted) {
            EXPECT_TRUE(Map(reader) == before);
            EXPECT_EQ(LastMapPath(reader), "");
        }
    }
}

TEST_F(ControllerMapFileTest, AMapWrittenOverALongerFileIsCut) {
    const std::string path = dir / "long.cmap";
    WriteFile(path, Bytes(4096, 0x11));
    ASSERT_TRUE(host.SaveControllerMapFile(path.c_str(), false));
    // Loading would not reveal a leftover tail, since a longer file is accepted; the length on
    // disk does.
    EXPECT_EQ(ReadFile(path).size(), 288u);
}

// Paths are kept to 1,023 characters; a getter cuts to the room it is given; a null path changes
// nothing; the all-data path starts as "Untitled Bank".
TEST(LastUsedPaths, AreKeptCutAndCopiedWithinTheirRoom) {
    CY5Host host(nullptr);
    char out[2048];
    host.GetLastAllDataPath(out, sizeof(out));
    EXPECT_STREQ(out, "Untitled Bank");
    host.GetLastCombiPath(out, sizeof(out));
    EXPECT_STREQ(out, "");

    const std::string longPath(1500, 'p');
    host.SetLastCombiPath(longPath.c_str());
    host.GetLastCombiPath(out, sizeof(out));
    // The 1,500 characters are cut to 1,023, which with the terminator fill 1,024 bytes.
    EXPECT_EQ(std::string(out), longPath.substr(0, 1023));
    host.SetLastCombiPath(nullptr);
    // The room includes the terminator: 5 bytes hold four characters. That they are still "pppp"
    // shows that the null path set just before left the old one in place.
    host.GetLastCombiPath(out, 5);
    EXPECT_STREQ(out, "pppp");
    // With no destination the call just has to return; there is no result to compare.
    host.GetLastCombiPath(nullptr, 5);

    struct Kind {
        void (CY5Host::*set)(const char*);
        void (CY5Host::*get)(char*, int32_t);
    };
    const Kind kinds[] = {
        {&CY5Host::SetLastControllerMapPath, &CY5Host::GetLastControllerMapPath},
        {&CY5Host::SetLastAllDataPath, &CY5Host::GetLastAllDataPath},
        {&CY5Host::SetLastMultiPath, &CY5Host::GetLastMultiPath},
        {&CY5Host::SetLastProgramPath, &CY5Host::GetLastProgramPath},
    };
    // Numbers the paths from "/music/0" to "/music/3", so a getter returning the path of the kind
    // before it would fail.
    int n = 0;
    for (const Kind& k : kinds) {
        const std::string path = "/music/" + std::to_string(n++);
        (host.*k.set)(path.c_str());
        (host.*k.get)(out, sizeof(out));
        EXPECT_EQ(std::string(out), path);
    }
    // Read again after the four other kinds were set: the combi path must not share storage with
    // any of them.
    host.GetLastCombiPath(out, sizeof(out));
    EXPECT_EQ(std::string(out), longPath.substr(0, 1023));
}

} // namespace
