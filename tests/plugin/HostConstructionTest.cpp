// The host object's construction and start state, the factory data and default files it reads,
// the bus buffers, the demo songs, the editor glue and the teardown of many instances.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5VstEditor.h"
#include "framework/Files.h"
#include "plugin/Y5Host.h"
#include "plugin/Y5Vst.h"
#include "records/InitTemplates.h"
#include "tests/support/FakeEditorRequests.h"
#include "tests/support/FakeVstHost.h"
#include "tests/support/MidiFileBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHostOwner.h"

namespace {

namespace fs = std::filesystem;
using Midi = std::array<uint8_t, 3>;

constexpr const char* kDemoSongFiles[6] = {"1.IntroLoop.mid", "2.Arpeggio.mid",  "3.Bass&Chord.mid",
                                           "4.Octave.mid",    "5.SlowChord.mid", "6.DrumAssignCheck.mid"};

// The first factory program as stored (178 bytes): effect types in the stored numbering (33 = no
// effect), resonance bytes and effect pans that the expansion replaces.
std::vector<uint8_t> FactoryProgram0() {
    std::vector<uint8_t> p(InitProgramTemplate.bytes, InitProgramTemplate.bytes + 178);
    const char name[] = "Grand Piano ";
    std::copy(name, name + 12, p.begin());
    p[59] = 33; // FX1: no effect
    p[60] = 4;  // FX2: type 5
    p[65] = 0x10;
    p[66] = 0x20;
    p[92] = 77;   // VDF 1 cutoff
    p[93] = 0x22; // VDF 1 resonance
    p[108] = 88;  // oscillator 1 level
    p[134] = 0x23;
    p[61] = 40; // FX1 balance
    return p;
}

std::vector<uint8_t> FactoryKit0() {
    DrumKitRecord kit = InitDrumKitTemplate;
    const char name[] = "Studio Kit  ";
    std::copy(name, name + 12, kit.bytes);
    kit.Key(36).Set(DrumKeyRecord::kSoundNumber, 7);
    return std::vector<uint8_t>(kit.bytes, kit.bytes + DrumKitRecord::kSize);
}

// What the first factory program becomes as the Program-mode program.
ProgramRecord ExpectedStartProgram() {
    ProgramRecord p{};
    const std::vector<uint8_t> stored = FactoryProgram0();
    std::copy(stored.begin(), stored.end(), p.bytes);
    p.bytes[93] = 0x80;
    p.bytes[134] = 0x80;
    p.bytes[59] = 0;
    p.bytes[60] = 5;
    p.bytes[65] = 129;
    p.bytes[66] = 229;
    const std::vector<uint8_t> kit = FactoryKit0();
    std::copy(kit.begin(), kit.end(), p.bytes + 178);
    return p;
}

// A plug-in bundle of the test's own: the factory files and demo songs it is given, nothing else.
class TestBundle {
public:
    TestBundle() {
        fs::create_directories(Resources());
        SetPluginBundle(dir / "Y5.vst");
    }
    ~TestBundle() { SetPluginBundle(previous_); }
    std::string Resources() const { return dir / "Y5.vst/Contents/Resources"; }
    void Write(const std::string& file, const std::vector<uint8_t>& bytes) const {
        y5test::WriteFile(Resources() + "/" + file, bytes);
    }
    void Remove(const std::string& file) const { fs::remove(Resources() + "/" + file); }
    // Song n: a track named "song n" with one note (40 + n on channel 3) and its end at tick 1920.
    void WriteDemoSongs() const {
        for (uint8_t n = 0; n < 6; ++n) {
            std::vector<uint8_t> track = y5test::TrackNameEvent("song " + std::to_string(n));
            track.insert(track.end(), {0x00, 0x93, static_cast<uint8_t>(40 + n), 100, 0x8F, 0x00, 0xFF, 0x2F, 0x00});
            Write(kDemoSongFiles[n], y5test::MakeMidiFile(track));
        }
    }

    TempFolder dir;

private:
    std::string previous_ = CopyPluginBundle();
};

// Records the MIDI the host sends itself and answers the default files from folders of the test's
// choice; what it reads of them decides whether the "reader" accepts them.
class ProbeHost : public CY5Host {
public:
    using CY5Host::CY5Host;
    std::vector<Midi> midi;
    std::string localFolder;
    std::vector<std::string> filesRead;

    void ProcessMidiMessage(uint8_t status, uint8_t data1, uint8_t data2, int32_t frameOffset) override {
        midi.push_back({status, data1, data2});
        CY5Host::ProcessMidiMessage(status, data1, data2, frameOffset);
    }
    bool GetDefaultBankPath(char* buffer, size_t size, bool userDomain) override {
        return userDomain ? CY5Host::GetDefaultBankPath(buffer, size, true)
                          : y5::CopyPathIfFits(buffer, size, localFolder + "/Y5.fxb");
    }
    bool GetDefaultControllerMapPath(char* buffer, size_t size, bool userDomain) override {
        return userDomain ? CY5Host::GetDefaultControllerMapPath(buffer, size, true)
                          : y5::CopyPathIfFits(buffer, size, localFolder + "/Y5.cmap");
    }
    bool ReadDefaultFxbStream(CJelFile* stream, bool isProgram, bool checkOnly) override {
        EXPECT_FALSE(isProgram); // a bank, applied
        EXPECT_FALSE(checkOnly);
        return Accept(stream);
    }
    bool ReadControllerMapStream(CJelFile* stream, bool checkOnly) override {
        EXPECT_FALSE(checkOnly);
        return Accept(stream);
    }

private:
    bool Accept(CJelFile* stream) {
        char text[32] = {};
        stream->Read(text, sizeof(text) - 1);
        filesRead.emplace_back(text);
        return filesRead.back() != "bad";
    }
};

class RecordingListener : public CY5HostListener {
public:
    std::vector<std::pair<char, int32_t>> events; // 's' song selected, 'p' playing, 'c' card option
    void OnDemoSongSelected(int32_t song) override { events.emplace_back('s', song); }
    void OnDemoSongPlayingChanged(int32_t playing) override { events.emplace_back('p', playing); }
    void OnCardLayerOptionChanged(int32_t on) override { events.emplace_back('c', on); }
};

// A host made in memory filled with one byte.
struct PlacedHost {
    static constexpr std::align_val_t kAlign{alignof(CY5Host)};
    TestHostOwner owner;
    void* memory = ::operator new(sizeof(CY5Host), kAlign);
    CY5Host* host = nullptr;
    explicit PlacedHost(uint8_t fill) {
        std::memset(memory, fill, sizeof(CY5Host));
        host = new (memory) CY5Host(&owner);
    }
    ~PlacedHost() {
        host->~CY5Host();
        ::operator delete(memory, kAlign);
    }
};

class HostConstructionTest : public ::testing::Test {
protected:
    TestBundle bundle;
    ScopedEnv dataHome{"XDG_DATA_HOME", bundle.dir / "data"};
    ScopedEnv configHome{"XDG_CONFIG_HOME", bundle.dir / "config"};
    TestHostOwner owner;
    RecordingListener listener;
    std::unique_ptr<ProbeHost> host;

    void SetUp() override {
        bundle.Write("preset_prog.bin", FactoryProgram0());
        bundle.Write("preset_drumkit.bin", FactoryKit0());
        bundle.WriteDemoSongs();
    }
    ProbeHost& Start() {
        host = std::make_unique<ProbeHost>(&owner);
        host->AddListener(&listener);
        return *host;
    }
};

TEST_F(HostConstructionTest, AFreshStartGivesTheStartStateOfModesViewsAndSettings) {
    ProbeHost& h = Start();
    EXPECT_EQ(h.GetMode(), kModeCombi);
    EXPECT_EQ(h.GetPreviousMode(), kModeCombi);
    EXPECT_EQ(h.GetPage(), kPageEasy);
    using C = ModeViewState::Combi;
    const C& combi = h.GetCombiViewState();
    EXPECT_EQ(combi.Get(C::kBank), 0); // the first combi of bank 0 is current
    EXPECT_EQ(combi.Get(C::kIndex), 0);
    EXPECT_EQ(combi.Get(C::kPage), kPageEasy);
    EXPECT_EQ(h.GetMultiViewState().Get(ModeViewState::Multi::kPage), kPageEasy);
    EXPECT_EQ(h.GetProgramViewState().Get(ModeViewState::Program::kPage), kPageEasy);
    EXPECT_EQ(combi.Get(C::kAudibleMask), 255);
    EXPECT_EQ(h.GetLinkAllOn(), 1); // every Combi timbre linked
    for (int32_t t = 0; t < 8; ++t)
        EXPECT_EQ(h.GetTimbreLink(t), 1) << t;
    EXPECT_EQ(h.GetTimbreEnableMask(), 0x1FF);
    EXPECT_EQ(h.GetLoadFadeFlags(), 0);
    EXPECT_EQ(h.GetMasterVolume(), 99);

    for (int32_t target = 0; target < 28; ++target) // the controller map is empty
        EXPECT_EQ(h.FindControllerForTarget(target), -1) << target;
    EXPECT_EQ(h.GetControllerLearnState(), -1);
    EXPECT_EQ(h.IsControllerLearnActive(), 0);
    EXPECT_EQ(h.GetProgramAuditionSolo(), 0);
    EXPECT_EQ(h.GetDrumKitAuditionSolo(), 1);
    EXPECT_EQ(h.GetMultisoundAuditionSolo(), 1);
    EXPECT_EQ(h.GetDrumSoundAuditionSolo(), 1);
    EXPECT_EQ(h.HasTimbreProgramBackup(), 0);
    EXPECT_EQ(h.GetCardLayerOption(), 0);
    EXPECT_FLOAT_EQ(h.GetTempo(), 120.0f);

    EXPECT_EQ(h.GetDemoSong(), 0);
    EXPECT_EQ(h.IsDemoSongPlaying(), 0);
    const CJelSeqPlayer& player = h.GetDemoSongPlayer();
    ASSERT_NE(player.GetTrackName(), nullptr);
    EXPECT_STREQ(player.GetTrackName(), "song 0");
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.IsLooping());
    EXPECT_EQ(player.GetTempoMode(), CJelSeqPlayer::kFixedTempo);
    EXPECT_FLOAT_EQ(player.GetSampleRate(), 31250.0f);

    // The clipboard types: four characters, the first in the lowest byte.
    EXPECT_EQ(h.GetClipboardTypeId(0), 0x5F633559u); // "Y5c_"
    EXPECT_EQ(h.GetClipboardTypeId(1), 0x5F703559u); // "Y5p_"
    EXPECT_EQ(h.GetClipboardTypeId(2), 0x5F643559u); // "Y5d_"
    EXPECT_EQ(h.GetClipboardTypeId(3), 0u);
}

// A member left without an initialiser would show what its memory held before: a host made over
// memory full of a pattern reads every program and timbre parameter of every mode as one made over
// zeros does.
TEST_F(HostConstructionTest, TheStartStateDoesNotDependOnWhatTheHostsMemoryHeld) {
    PlacedHost zeros(0x00), pattern(0xA5);
    for (const uint32_t mode : {kModeCombi, kModeMulti, kModeProgram}) {
        zeros.host->SetMode(mode, false);
        pattern.host->SetMode(mode, false);
        for (int32_t t = 0; t < 8; ++t) {
            for (int32_t id = 0; id < kProgramParamCount; ++id)
                EXPECT_EQ(pattern.host->GetProgramParameter(t, id), zeros.host->GetProgramParameter(t, id))
                    << "mode " << mode << " timbre " << t << " program parameter " << id;
            for (int32_t id = 0; id < kTimbreParamCount; ++id)
                EXPECT_EQ(pattern.host->GetTimbreParameter(t, id), zeros.host->GetTimbreParameter(t, id))
                    << "mode " << mode << " timbre " << t << " timbre parameter " << id;
        }
    }
}

TEST_F(HostConstructionTest, AFreshStartGivesTheMultiTracksAndTheProgramModeTimbre) {
    ProbeHost& h = Start();
    const ProgramRecord program = ExpectedStartProgram();

    // Track t on channel t with its own outputs, only track 0 on; every program but track 0's
    // (the first factory program) named as cleared.
    struct Track {
        uint8_t outputAB, outputCD, channelByte;
    };
    const Track tracks[8] = {{1, 2, 0x00}, {2, 3, 0x11}, {3, 4, 0x12}, {4, 5, 0x13},
                             {5, 6, 0x14}, {6, 7, 0x15}, {7, 8, 0x16}, {8, 8, 0x17}};
    MultiRecord multi = InitMultiTemplate;
    for (size_t t = 0; t < 8; ++t) {
        multi.Timbre(t).Set(TimbreRecord::kOutputAB, tracks[t].outputAB);
        multi.Timbre(t).Set(TimbreRecord::kOutputCD, tracks[t].outputCD);
        multi.Timbre(t).Set(TimbreRecord::kChannelByte, tracks[t].channelByte);
        std::fill_n(multi.Program(t).bytes, 12, '-');
    }
    multi.Program(0) = program;
    EXPECT_TRUE(h.GetMultiEditBuffer() == multi);

    ProgramModeRecord programMode = InitProgramModeTemplate;
    programMode.Timbre().Set(TimbreRecord::kOutputAB, 1);
    programMode.Timbre().Set(TimbreRecord::kOutputCD, 1);
    programMode.Timbre().Set(TimbreRecord::kTimbreOff, 0);
    programMode.Program() = program;
    EXPECT_TRUE(h.GetProgramModeBuffer() == programMode);

    // The base values follow the new program.
    h.SetMode(kModeMulti, false);
    const TimbreBaseValueRecord* base = h.GetTimbreBaseValues(0);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Get(TimbreBaseValueRecord::kOsc1Level), 88);
    EXPECT_EQ(base->Get(TimbreBaseValueRecord::kVdf1Cutoff), 77);
    EXPECT_EQ(base->Get(TimbreBaseValueRecord::kVdf1Resonance), 0x80);
    EXPECT_EQ(base->Get(TimbreBaseValueRecord::kFx1Balance), 40);
    EXPECT_EQ(h.GetTimbreBaseValues(1)->Get(TimbreBaseValueRecord::kOsc1Level), 99); // the Init values
}

// After a clean start Multi mode plays track 0 on channel 0 and Program mode plays the Program-mode
// timbre: neither is switched off in the engine's copy.
TEST_F(HostConstructionTest, MultiAndProgramModeSoundAfterACleanStart) {
    ProbeHost& h = Start();
    const PerformanceCopy& live = h.GetPerformanceCopy();
    h.SetMode(kModeMulti, false);
    EXPECT_EQ(live.Timbre(0).Get(TimbreRecord::kTimbreOff), 0);
    EXPECT_EQ(live.Timbre(0).Get(TimbreRecord::kMidiChannel), 0);
    for (size_t t = 1; t < 8; ++t)
        EXPECT_EQ(live.Timbre(t).Get(TimbreRecord::kMidiChannel), t) << t;
    EXPECT_TRUE(live.Program(0) == ExpectedStartProgram());

    h.SetMode(kModeProgram, false);
    EXPECT_EQ(live.Timbre(0).Get(TimbreRecord::kTimbreOff), 0);
    EXPECT_EQ(live.Timbre(0).Get(TimbreRecord::kOutputAB), 1);
    EXPECT_TRUE(live.Program(0) == ExpectedStartProgram());
}

TEST_F(HostConstructionTest, UserBanksStartWithInitItems) {
    ProbeHost& h = Start();
    CombiRecord combi = InitCombiTemplate;
    for (size_t t = 0; t < 8; ++t)
        std::fill_n(combi.Program(t).bytes, 12, '-');
    const UserBanks& banks = h.GetUserBanks();
    for (size_t b = 0; b < UserBanks::kBankCount; ++b) {
        for (size_t i = 0; i < UserBanks::kItemsPerBank; ++i) {
            ASSERT_TRUE(banks.combis[b][i] == combi) << b << " " << i;
            ASSERT_TRUE(banks.programs[b][i] == InitProgramTemplate) << b << " " << i;
        }
    }
    for (const auto& bank : banks.drumKits)
        for (const DrumKitRecord& kit : bank)
            ASSERT_TRUE(kit == InitDrumKitTemplate);
    EXPECT_TRUE(banks.spareProgram == InitProgramTemplate);
}

// Every factory buffer has its full layout size: a missing file leaves it zero, a short one its
// tail, and a longer one gives no more than the layout (ASan sees any read outside).
TEST_F(HostConstructionTest, FactoryFilesOfAnyLengthFillBuffersOfTheFullLayout) {
    const std::vector<uint8_t> program = FactoryProgram0();
    bundle.Write("preset_prog.bin", std::vector<uint8_t>(program.begin(), program.begin() + 100));
    bundle.Remove("preset_combi.bin");
    std::vector<uint8_t> longKits(FactoryDrumKitData::kSize + 10, 0x5A);
    bundle.Write("preset_drumkit.bin", longKits);
    ProbeHost& h = Start();

    const FactoryProgramData& programs = h.GetFactoryProgramData();
    EXPECT_EQ(programs.fileSize, 100u);
    EXPECT_TRUE(std::equal(program.begin(), program.begin() + 100, programs.bytes));
    EXPECT_TRUE(std::all_of(programs.bytes + 100, programs.bytes + FactoryProgramData::kSize,
                            [](uint8_t b) { return b == 0; }));
    const FactoryCombiData& combis = h.GetFactoryCombiData();
    EXPECT_EQ(combis.fileSize, 0u);
    EXPECT_TRUE(std::all_of(combis.bytes, combis.bytes + FactoryCombiData::kSize, [](uint8_t b) { return b == 0; }));
    const FactoryDrumKitData& kits = h.GetFactoryDrumKitData();
    EXPECT_EQ(kits.fileSize, FactoryDrumKitData::kSize + 10);
    EXPECT_EQ(kits.bytes[FactoryDrumKitData::kSize - 1], 0x5A);

    // The Program-mode program takes what there is and zeros for the rest.
    const ProgramRecord& built = h.GetProgramModeBuffer().Program();
    EXPECT_TRUE(std::equal(program.begin(), program.begin() + 59, built.bytes));
    EXPECT_EQ(built.bytes[108], 0);
    EXPECT_EQ(built.bytes[65], 129);
    EXPECT_EQ(built.bytes[178], 0x5A);
}

// Host objects alive together read one copy of the factory files, while each keeps its own user
// banks: a store into one's banks does not reach the other's. Once no host holds the files, the
// next one reads them again and sees what changed in the bundle.
TEST_F(HostConstructionTest, FactoryFilesAreSharedAndUserBanksAreNot) {
    {
        ProbeHost& first = Start();
        CY5Host second(&owner);
        EXPECT_EQ(&first.GetFactoryProgramData(), &second.GetFactoryProgramData());
        EXPECT_EQ(&first.GetFactoryCombiData(), &second.GetFactoryCombiData());
        EXPECT_EQ(&first.GetFactoryDrumKitData(), &second.GetFactoryDrumKitData());
        EXPECT_NE(&first.GetUserBanks(), &second.GetUserBanks());
        ProgramRecord program = InitProgramTemplate;
        program.bytes[0] = 'Z';
        first.StoreProgram(&program, 22, 0);
        EXPECT_EQ(first.GetUserBanks().programs[0][0].bytes[0], 'Z');
        EXPECT_EQ(second.GetUserBanks().programs[0][0].bytes[0], InitProgramTemplate.bytes[0]);
        host.reset();
        EXPECT_EQ(second.GetFactoryProgramData().bytes[0], 'G'); // still held by the second
    }
    std::vector<uint8_t> renamed = FactoryProgram0();
    renamed[0] = 'X';
    bundle.Write("preset_prog.bin", renamed);
    EXPECT_EQ(Start().GetFactoryProgramData().bytes[0], 'X');
}

TEST_F(HostConstructionTest, TheUsersDefaultFileWinsAndAnUnreadableOneFallsBack) {
    ProbeHost& h = Start();
    h.localFolder = bundle.dir / "local";
    char path[1024];
    ASSERT_TRUE(h.GetDefaultBankPath(path, sizeof(path), true));
    const std::string userFolder = fs::path(path).parent_path().string();
    EXPECT_EQ(userFolder, bundle.dir / "data/NIXA/Y5");

    struct Case {
        const char* user; // file content, or null for no file
        const char* local;
        bool loaded;
        std::vector<std::string> read;
    };
    const Case cases[] = {
        {"user", "local", true, {"user"}},   {"bad", "local", true, {"bad", "local"}},
        {nullptr, "local", true, {"local"}}, {"bad", nullptr, false, {"bad"}},
        {nullptr, nullptr, false, {}},
    };
    for (const char* file : {"Y5.fxb", "Y5.cmap"}) {
        for (const Case& c : cases) {
            fs::remove_all(userFolder);
            fs::remove_all(h.localFolder);
            for (auto [folder, text] : {std::pair{userFolder, c.user}, std::pair{h.localFolder, c.local}}) {
                if (!text)
                    continue;
                fs::create_directories(folder);
                y5test::WriteFile(folder + "/" + file, std::vector<uint8_t>(text, text + std::strlen(text)));
            }
            h.filesRead.clear();
            const bool loaded = std::string(file) == "Y5.fxb" ? h.LoadDefaultBank() : h.LoadDefaultControllerMap();
            EXPECT_EQ(loaded, c.loaded) << file << " " << (c.user ? c.user : "-") << " " << (c.local ? c.local : "-");
            EXPECT_EQ(h.filesRead, c.read) << file;
        }
    }
}

TEST_F(HostConstructionTest, DefaultFilePathsAreBuiltOnlyWhenTheyFit) {
    ProbeHost& h = Start();
    char path[256];
    ASSERT_TRUE(h.CY5Host::GetDefaultControllerMapPath(path, sizeof(path), false));
    EXPECT_STREQ(path, "/usr/local/share/NIXA/Y5/Y5.cmap");
    ASSERT_TRUE(h.CY5Host::GetDefaultBankPath(path, sizeof(path), false));
    EXPECT_STREQ(path, "/usr/local/share/NIXA/Y5/Y5.fxb");

    char small[33];
    std::fill(std::begin(small), std::end(small), '#');
    EXPECT_TRUE(h.CY5Host::GetDefaultBankPath(small, sizeof(small), false)); // 31 characters and the end
    EXPECT_FALSE(h.CY5Host::GetDefaultControllerMapPath(small, sizeof(small) - 1, false));
    EXPECT_STREQ(small, "/usr/local/share/NIXA/Y5/Y5.fxb");
}

TEST_F(HostConstructionTest, ABlockSizeKeepsOneSetOfEightyBuffers) {
    ProbeHost& h = Start();
    EXPECT_EQ(h.GetBusInputs()[0], nullptr);
    auto expectSet = [&](int64_t frames) {
        float* first = h.GetBusInputs()[0];
        ASSERT_NE(first, nullptr);
        for (int32_t c = 0; c < 36; ++c) {
            EXPECT_EQ(h.GetBusInputs()[c], first + c * frames);
            EXPECT_EQ(h.GetBusOutputs()[c], first + (36 + c) * frames);
        }
        for (int32_t c = 0; c < 4; ++c) {
            EXPECT_EQ(h.GetMasterInputs()[c], first + (72 + c) * frames);
            EXPECT_EQ(h.GetMasterOutputs()[c], first + (76 + c) * frames);
        }
        std::fill_n(first, 80 * frames, 1.0f); // every byte of the set is ours
        EXPECT_EQ(h.GetBlockSize(), frames);
    };
    h.SetBlockSize(32);
    expectSet(32);
    float* const first = h.GetBusInputs()[0];
    h.SetBlockSize(32);
    EXPECT_EQ(h.GetBusInputs()[0], first);
    h.SetBlockSize(64);
    expectSet(64);
    for (int64_t refused : {int64_t{0}, int64_t{-32}, int64_t{1} << 40})
        h.SetBlockSize(refused);
    expectSet(64);
}

TEST_F(HostConstructionTest, SelectingASongLoadsItAndSilencesTheCurrentTimbre) {
    ProbeHost& h = Start();
    h.midi.clear();
    h.SelectDemoSong(3, 1);
    EXPECT_STREQ(h.GetDemoSongPlayer().GetTrackName(), "song 3"); // "4.Octave.mid"
    // The player sends all sound off as it lets the song before go, then the note-offs follow.
    ASSERT_EQ(h.midi.size(), 16u + 128u);
    EXPECT_EQ(h.midi[15], (Midi{0xB0, 0x78, 0}));
    for (uint8_t note = 0; note < 128; ++note)
        EXPECT_EQ(h.midi[16 + note], (Midi{0x90, note, 0}));
    EXPECT_EQ(listener.events, (std::vector<std::pair<char, int32_t>>{{'s', 3}}));
    EXPECT_EQ(h.IsDemoSongPlaying(), 0);
    EXPECT_FALSE(h.GetDemoSongPlayer().IsPlaying());

    h.SelectDemoSong(4, 0); // without notice
    EXPECT_EQ(listener.events.size(), 1u);
    bundle.Remove(kDemoSongFiles[5]);
    h.SelectDemoSong(5, 1); // missing: the song before stays loaded, the choice is kept
    EXPECT_STREQ(h.GetDemoSongPlayer().GetTrackName(), "song 4");
    EXPECT_EQ(h.GetDemoSong(), 5);
    h.SelectDemoSong(9, 0);
    EXPECT_EQ(h.GetDemoSong(), 5);
}

TEST_F(HostConstructionTest, APlayingSongReachesTheHostBlockByBlockUntilItStops) {
    ProbeHost& h = Start();
    h.midi.clear();
    h.SetDemoSongPlaying(5); // any value from 1 on starts
    EXPECT_EQ(h.IsDemoSongPlaying(), 1);
    EXPECT_EQ(listener.events, (std::vector<std::pair<char, int32_t>>{{'p', 1}, {'s', 0}}));
    EXPECT_EQ(h.midi, (std::vector<Midi>{{0xB0, 1, 0}})); // modulation reset
    for (int block = 0; block < 2; ++block)
        h.ProcessDemoSong(32);
    // The song's note, its channel cleared for the current timbre's.
    EXPECT_EQ(h.midi.back(), (Midi{0x90, 40, 100}));

    h.SelectDemoSong(1, 1); // while playing: restarted with the new song
    EXPECT_TRUE(h.GetDemoSongPlayer().IsPlaying());
    EXPECT_EQ(h.midi.back(), (Midi{0xB0, 1, 0}));
    h.ProcessDemoSong(32);
    h.ProcessDemoSong(32);
    EXPECT_EQ(h.midi.back(), (Midi{0x90, 41, 100}));

    h.midi.clear();
    listener.events.clear();
    h.SetDemoSongPlaying(-1);
    EXPECT_EQ(h.IsDemoSongPlaying(), 0);
    EXPECT_FALSE(h.GetDemoSongPlayer().IsPlaying());
    ASSERT_EQ(h.midi.size(), 16u + 128u + 1u); // the player's all sound off, note-offs, modulation
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(h.midi[i], (Midi{0xB0, 0x78, 0}));
    EXPECT_EQ(h.midi[16], (Midi{0x90, 0, 0}));
    EXPECT_EQ(h.midi.back(), (Midi{0xB0, 1, 0}));
    EXPECT_EQ(listener.events, (std::vector<std::pair<char, int32_t>>{{'p', 0}, {'s', 1}}));
    h.ProcessDemoSong(32 * 4000);
    EXPECT_EQ(h.midi.size(), 145u);
}

TEST_F(HostConstructionTest, EditorGlueActsOnlyWhileAnEditorIsOpen) {
    ProbeHost& h = Start();
    FakeEditorRequests editor;
    int window = 0;
    struct Case {
        bool listens;
        bool hasWindow;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        h.SetMainListener(c.listens ? &editor : nullptr);
        owner.window = c.hasWindow ? reinterpret_cast<CJelWindow*>(&window) : nullptr;
        const bool open = c.listens && c.hasWindow;
        editor.Clear();
        h.ShowAboutBox();
        h.ShowCardLayer();
        h.RedrawEditor();
        h.HideAboutBox();
        h.HideCardLayer();
        h.SetEditorViewScaling(3);
        const std::vector<std::string> asked = {"about 1", "card 1", "invalidate all", "about 0", "card 0"};
        EXPECT_EQ(editor.Log(), open ? asked : std::vector<std::string>{});
        EXPECT_EQ(h.GetEditorViewScaling(), 0); // the owner here is no plug-in object with an editor
    }
    h.SetMainListener(nullptr);

    h.SetCardLayerOption(5);
    h.SetCardLayerOption(-3);
    EXPECT_EQ(h.GetCardLayerOption(), 0);
    EXPECT_EQ(listener.events, (std::vector<std::pair<char, int32_t>>{{'c', 1}, {'c', 0}}));
}

// A plug-in object whose editor has a window: the view scaling reaches that editor.
class WindowedPlugin : public CY5Vst {
public:
    using CY5Vst::CY5Vst;
    int window = 0;
    CJelWindow* GetEditorWindow() override { return reinterpret_cast<CJelWindow*>(&window); }
};

TEST_F(HostConstructionTest, ViewScalingGoesToTheOpenEditor) {
    ResetFakeHost();
    auto plugin = std::make_unique<WindowedPlugin>(FakeHostCallback);
    ASSERT_TRUE(plugin->Init());
    CY5Host* pluginHost = plugin->GetHost();
    auto* editor = static_cast<CY5VstEditor*>(plugin->getEditor());
    pluginHost->SetEditorViewScaling(4);
    EXPECT_EQ(editor->GetViewScalingIndex(), CY5VstEditor::kDefaultViewScalingIndex); // not open yet
    EXPECT_EQ(pluginHost->GetEditorViewScaling(), 0);
    FakeEditorRequests requests;
    pluginHost->SetMainListener(&requests);
    pluginHost->SetEditorViewScaling(4);
    EXPECT_EQ(editor->GetViewScalingIndex(), 4u);
    EXPECT_EQ(pluginHost->GetEditorViewScaling(), 4);
    pluginHost->SetEditorViewScaling(9); // the editor holds the index to its range
    EXPECT_EQ(pluginHost->GetEditorViewScaling(), static_cast<int32_t>(CY5VstEditor::kDefaultViewScalingIndex));
    pluginHost->SetMainListener(nullptr);
    plugin.reset();
    EXPECT_EQ(CY5ResourceManager::GetInstance(), nullptr);
}

// Hosts made and destroyed in any order leave nothing behind (the leak checker of the sanitizer
// build reports anything left at exit) and share nothing that one of them could take away.
TEST_F(HostConstructionTest, ManyHostsComeAndGoInAnyOrder) {
    std::vector<std::unique_ptr<CY5Host>> hosts;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 8; ++i) {
            hosts.push_back(std::make_unique<CY5Host>(&owner));
            hosts.back()->SetBlockSize(32);
            hosts.back()->Resume();
            hosts.back()->SetDemoSongPlaying(1);
        }
        for (size_t i = 0; i < hosts.size(); i += 2)
            hosts[i].reset();
        for (auto& h : hosts)
            if (h) {
                h->ProcessDemoSong(32);
                EXPECT_STREQ(h->GetDemoSongPlayer().GetTrackName(), "song 0");
                EXPECT_EQ(h->GetFactoryProgramData().fileSize, 178u);
            }
        hosts.clear();
    }
}

// The same for whole plug-in instances driven as a host drives them.
TEST_F(HostConstructionTest, ManyPluginInstancesStartPlayAndCloseInAnyOrder) {
    ResetFakeHost();
    std::vector<AEffect*> effects;
    for (int i = 0; i < 6; ++i) {
        AEffect* effect = CreateEffectInstance(FakeHostCallback);
        ASSERT_NE(effect, nullptr);
        effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
        effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
        effect->dispatcher(effect, effSetBlockSize, 0, 256, nullptr, 0.0f);
        effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
        effects.push_back(effect);
    }
    std::vector<std::vector<float>> channels(16, std::vector<float>(256));
    std::vector<float*> outputs;
    for (auto& channel : channels)
        outputs.push_back(channel.data());
    for (size_t i : {1u, 4u, 0u, 5u, 2u, 3u}) {
        AEffect* effect = effects[i];
        effect->processReplacing(effect, nullptr, outputs.data(), 256);
        effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    }
    EXPECT_EQ(CY5ResourceManager::GetInstance(), nullptr);
}

} // namespace
