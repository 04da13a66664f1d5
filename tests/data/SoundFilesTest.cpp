// The instrument's own sound files: the all-data file and the files of one combi, one multi or
// one program, saved and loaded again, and the refusal of every file that is not one of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/SoundFileImages.h"
#include "framework/Files.h"
#include "tests/data/StateFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace y5test;

// Saves sound files from one host, loads them into another and judges the result by comparing
// built images, edit buffers and remembered paths. The fixture gives each test a fresh temporary
// folder and two hosts, source and target, which share one owner. RandomImage gives the hosts
// reproducible content, with a different seed for each host, so a load that did nothing would
// leave a visible difference. A table of member pointers runs the same steps over several file
// kinds, and a refused load is checked by building the whole all-data image again and comparing it
// with the one taken before.
class ReloadListener : public CY5HostListener {
public:
    // Gets one entry for each reload callback, so its size tells how often the host reported a
    // reload.
    std::vector<uint32_t> reloadedPages;
    void OnEditDataReloaded(uint32_t page) override { reloadedPages.push_back(page); }
};

class SoundFilesTest : public ::testing::Test {
protected:
    std::string Path(const char* name) { return dir / name; }
    // The getter is passed as a member pointer so that one helper serves every kind of path. The
    // buffer starts zeroed, so a getter that writes nothing gives an empty string.
    std::string LastPath(void (CY5Host::*get)(char*, int32_t), CY5Host& of) {
        char text[1024] = {};
        (of.*get)(text, sizeof text);
        return text;
    }
    // The member hides the function of the same name in y5test, hence the qualified call. That
    // function also expects the build to return exactly `size`.
    Bytes Built(CY5Host& of, int32_t (CY5Host::*build)(void**), size_t size) { return y5test::Built(of, build, size); }

    TempFolder dir;
    // Declared before the hosts because they are constructed with its address; members are
    // destroyed in reverse order, so the hosts go first.
    StateOwner owner;
    CY5Host source{&owner};
    CY5Host target{&owner};
};

// The combi, multi and all-data files hold exactly what their build makes; loaded into a host of
// other content they make it build the same bytes again, and the path is remembered.
TEST_F(SoundFilesTest, FilesOfEachKindRoundTrip) {
    // Both hosts are put in Combi mode but from different seeds, 11 and 12. Combi mode matters for
    // the later check that the loaded combi reaches the performance copy.
    ASSERT_TRUE(source.ApplyAllDataImage(RandomImage(11, kModeCombi, kModeMulti).data(), AllDataImage::kSize, true));
    ASSERT_TRUE(target.ApplyAllDataImage(RandomImage(12, kModeCombi, kModeProgram).data(), AllDataImage::kSize, true));
    // One row drives the whole round trip of a kind: save, load, build for comparison, the path
    // getter, and the format that gives the expected size and magic.
    struct Kind {
        const char* name;
        bool (CY5Host::*save)(const char*);
        bool (CY5Host::*load)(const char*);
        int32_t (CY5Host::*build)(void**);
        void (CY5Host::*lastPath)(char*, int32_t);
        const y5::FileFormat& format;
    };
    const Kind kinds[] = {
        {"combi.y5combi", &CY5Host::SaveCombiFile, &CY5Host::LoadCombiFile, &CY5Host::BuildCombiImage,
         &CY5Host::GetLastCombiPath, y5::kCombiFileFormat},
        {"multi.y5multi", &CY5Host::SaveMultiFile, &CY5Host::LoadMultiFile, &CY5Host::BuildMultiImage,
         &CY5Host::GetLastMultiPath, y5::kMultiFileFormat},
        {"program.y5prog", &CY5Host::SaveProgramFile, &CY5Host::LoadProgramFile, &CY5Host::BuildProgramImage,
         &CY5Host::GetLastProgramPath, y5::kProgramFileFormat},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const std::string path = Path(k.name);
        ASSERT_TRUE((source.*k.save)(path.c_str()));
        const Bytes file = ReadFile(path);
        // Stops the test on a wrong size, because the header read below needs the bytes to be
        // there.
        ASSERT_EQ(file.size(), k.format.totalSize);
        EXPECT_TRUE(file == Built(source, k.build, k.format.totalSize));
        const FileHeader header = FileHeader::Read(file.data());
        EXPECT_EQ(header.Get(FileHeader::kMagic), k.format.magic);
        // The size field leaves out the first 8 bytes of the file, so it is always 8 less than the
        // total size.
        EXPECT_EQ(header.Get(FileHeader::kSizeField), k.format.totalSize - 8);
        EXPECT_EQ(header.Get(FileHeader::kVersion), kVersion);
        EXPECT_EQ(header.Get(FileHeader::kUniqueID), kOwnId);
        EXPECT_EQ(LastPath(k.lastPath, source), path);

        ASSERT_TRUE((target.*k.load)(path.c_str()));
        // Differences returns the differing ranges as text, so an empty string means equal and a
        // failure shows the offsets.
        EXPECT_EQ(Differences(Built(target, k.build, k.format.totalSize), file), "");
        EXPECT_EQ(LastPath(k.lastPath, target), path);
    }
    // The engine plays the loaded combi (Combi mode).
    EXPECT_TRUE(Bytes(target.GetPerformanceCopy().bytes, target.GetPerformanceCopy().bytes + 42) ==
                Bytes(target.GetCombiEditBuffer().bytes, target.GetCombiEditBuffer().bytes + 42));

    const std::string all = Path("all.y5all");
    ASSERT_TRUE(source.SaveAllDataFile(all.c_str()));
    const Bytes image = Image(source);
    EXPECT_TRUE(ReadFile(all) == image);
    // A new host that was never given an image, so equality with the source can only come from the
    // loaded file.
    CY5Host fresh(&owner);
    ASSERT_TRUE(fresh.LoadAllDataFile(all.c_str(), CY5Host::kAllDataFormatImage));
    EXPECT_EQ(Differences(Image(fresh), image), "");
    EXPECT_EQ(LastPath(&CY5Host::GetLastAllDataPath, fresh), all);

    // Format 1 is the bank file of the plug-in standard.
    const std::string fxb = Path("all.fxb");
    // This format is written through a stream the test opens itself, which also covers
    // WriteAllDataStream apart from the path-based save.
    CJelFile out;
    ASSERT_TRUE(out.Open(fxb.c_str(), kJelFileWrite));
    ASSERT_TRUE(source.WriteAllDataStream(&out, CY5Host::kAllDataFormatFxb));
    // Closed before the file is read back, since ReadFile and the load below open it again by its
    // path.
    out.Close();
    // In a bank file the third four-byte field starts at offset 8, and both of its bank forms,
    // FxBk and FBCh, begin with F.
    EXPECT_EQ(ReadFile(fxb)[8], 'F');
    CY5Host other(&owner);
    ASSERT_TRUE(other.LoadAllDataFile(fxb.c_str(), CY5Host::kAllDataFormatFxb));
    EXPECT_EQ(Differences(Image(other), image), "");
}

// A program file saved in Combi mode from timbre 3 loads in Multi mode onto the current track
// with the bank and index it stored; the track is switched on with its insert effects, its view
// bytes cleared, the engine plays it and the listeners hear of the reload.
TEST_F(SoundFilesTest, ProgramFileLandsOnTheCurrentTimbreOfTheLoadingMode) {
    Bytes image = RandomImage(13, kModeCombi, kModeMulti);
    {
        // A typed view onto the bytes of `image`, not a copy, so the values set here are in the
        // image that is applied below.
        AllDataImage& a = As<AllDataImage>(image);
        // kCurrentTimbre counts from the start of the view block; Within moves it to where that
        // block lies in the all-data image.
        a.Set(y5::Within(AllDataImage::kCombiView.offset, ModeViewState::Combi::kCurrentTimbre), 3);
        // Bank 24 and index 17 differ, so a file that swapped the two would fail the checks below.
        a.At(AllDataImage::kCombiEditBuffer).Timbre(3).Set(TimbreRecord::kBank, 24);
        a.At(AllDataImage::kCombiEditBuffer).Timbre(3).Set(TimbreRecord::kProgram, 17);
    }
    ASSERT_TRUE(source.ApplyAllDataImage(image.data(), AllDataImage::kSize, true));
    const std::string path = Path("timbre3.y5prog");
    ASSERT_TRUE(source.SaveProgramFile(path.c_str()));
    // `stored` is a view into this vector, so it must stay alive and unchanged until the last
    // comparison with it. It is not const because As takes a non-const reference.
    Bytes file = ReadFile(path);
    const auto& stored = As<ProgramFileImage>(file);
    EXPECT_EQ(stored.Get(ProgramFileImage::kProgramBank), 24);
    EXPECT_EQ(stored.Get(ProgramFileImage::kProgramIndex), 17);
    EXPECT_TRUE(stored.At(ProgramFileImage::kProgram) == source.GetCombiEditBuffer().Program(3));

    // The target plays Multi mode with track 5 current while the file came from timbre 3, so a
    // load that kept the timbre number of the saving host would land on the wrong track.
    Bytes multi = RandomImage(14, kModeMulti, kModeCombi);
    As<AllDataImage>(multi).Set(y5::Within(AllDataImage::kMultiView.offset, ModeViewState::Multi::kCurrentTimbre), 5);
    ASSERT_TRUE(target.ApplyAllDataImage(multi.data(), AllDataImage::kSize, true));
    // Switched off before the load, so that finding kTimbreOff at 0 afterwards is the work of the
    // load.
    target.SetTimbreOff(5, 1, 0);
    ReloadListener listener;
    InvalidateCounter manager;
    // The listeners are added only after the setup, so that the counts below hold the load's
    // notifications and not those of applying the image.
    target.AddListener(&listener);
    target.SetMainListener(&manager);
    const Bytes before = Image(target);
    ASSERT_TRUE(target.LoadProgramFile(path.c_str()));

    const MultiRecord& edit = target.GetMultiEditBuffer();
    EXPECT_TRUE(edit.Program(5) == stored.At(ProgramFileImage::kProgram));
    EXPECT_EQ(edit.Timbre(5).Get(TimbreRecord::kBank), 24);
    EXPECT_EQ(edit.Timbre(5).Get(TimbreRecord::kProgram), 17);
    EXPECT_EQ(edit.Timbre(5).Get(TimbreRecord::kTimbreOff), 0);
    EXPECT_EQ(edit.Timbre(5).Get(TimbreRecord::kIfxSwitch), 1);
    // The edit buffer and the performance copy are separate, and the load has to bring the program
    // and the effect switch into both.
    EXPECT_TRUE(target.GetPerformanceCopy().Program(5) == edit.Program(5));
    EXPECT_EQ(target.GetPerformanceCopy().Timbre(5).Get(TimbreRecord::kIfxSwitch), 1);
    // The state record of Multi track 5 is number 13, which is 8 + 5.
    EXPECT_TRUE(*target.GetTimbreStateRecord(8 + 5) == stored.At(ProgramFileImage::kTimbreState));
    using M = ModeViewState::Multi;
    // These view fields exist once per track, and the applied image filled the view block from
    // random bytes; the load has to clear the entries of track 5.
    for (const auto& field :
         {M::kDrumEditKey, M::kDrumKeyFollowsNote, M::kOscLink, M::kVdfView, M::kVdfEgView, M::kVdaEgView})
        EXPECT_EQ(target.GetMultiViewState().Get(field.At(5)), 0);
    // One load gives one reload callback and one full redraw, however many parts of the track it
    // changed.
    EXPECT_EQ(listener.reloadedPages.size(), 1u);
    EXPECT_EQ(manager.invalidated, 1);
    // Nothing of the other tracks changed.
    Bytes after = Image(target);
    // Compares the program records of the seven other tracks in the multi edit buffer, byte for
    // byte.
    for (size_t t = 0; t < 8; ++t) {
        if (t == 5)
            continue;
        // The record's offset counts from the start of MultiRecord, so the offset of the edit
        // buffer within the image is added.
        const size_t program = AllDataImage::kMultiEditBuffer.offset + MultiRecord::kPrograms.At(t).offset;
        EXPECT_TRUE(std::equal(before.begin() + program, before.begin() + program + ProgramRecord::kSize,
                               after.begin() + program));
    }
    // `target` belongs to the fixture and outlives both local listeners, so they are detached
    // before they go out of scope.
    target.RemoveListener(&listener);
    target.SetMainListener(nullptr);
}

// A combi file loaded while another mode plays goes into the combi edit buffer without changing
// what the engine plays; the next switch to Combi mode plays it.
TEST_F(SoundFilesTest, CombiFileLoadedInAnotherModeWaitsForCombiMode) {
    ASSERT_TRUE(source.ApplyAllDataImage(RandomImage(15, kModeCombi, kModeMulti).data(), AllDataImage::kSize, true));
    const std::string path = Path("c.y5combi");
    ASSERT_TRUE(source.SaveCombiFile(path.c_str()));
    // The target plays in Program mode here, so the combi edit buffer is not what it is playing.
    ASSERT_TRUE(target.ApplyAllDataImage(RandomImage(16, kModeProgram, kModeCombi).data(), AllDataImage::kSize, true));
    // Held by value, so it keeps what was playing before the load.
    const PerformanceCopy playing = target.GetPerformanceCopy();
    ASSERT_TRUE(target.LoadCombiFile(path.c_str()));
    EXPECT_TRUE(target.GetCombiEditBuffer() == source.GetCombiEditBuffer());
    EXPECT_TRUE(target.GetPerformanceCopy() == playing);
    // Only this switch brings the loaded combi into the performance copy; program 2 is checked as
    // a sample of it.
    target.SetMode(kModeCombi, false);
    EXPECT_TRUE(target.GetPerformanceCopy().Program(2) == source.GetCombiEditBuffer().Program(2));
}

// Every file that is not exactly one of the kind is refused before anything changes, and its
// path is not remembered; the legacy id and a longer file are taken.
TEST_F(SoundFilesTest, MalformedFilesAreRefusedAndChangeNothing) {
    ASSERT_TRUE(source.ApplyAllDataImage(RandomImage(17, kModeMulti, kModeCombi).data(), AllDataImage::kSize, true));
    ASSERT_TRUE(target.ApplyAllDataImage(RandomImage(18, kModeMulti, kModeProgram).data(), AllDataImage::kSize, true));
    // The reference for every refusal in this test, which is why the target is put back to it at
    // the end of each kind.
    const Bytes state = Image(target);
    struct Kind {
        const char* name;
        bool (CY5Host::*save)(const char*);
        // A std::function rather than a member pointer, because the all-data load also takes a
        // format; the lambda in its row fixes that argument.
        std::function<bool(CY5Host&, const char*)> load;
        void (CY5Host::*lastPath)(char*, int32_t);
    };
    const Kind kinds[] = {
        {"combi", &CY5Host::SaveCombiFile, std::mem_fn(&CY5Host::LoadCombiFile), &CY5Host::GetLastCombiPath},
        {"multi", &CY5Host::SaveMultiFile, std::mem_fn(&CY5Host::LoadMultiFile), &CY5Host::GetLastMultiPath},
        {"program", &CY5Host::SaveProgramFile, std::mem_fn(&CY5Host::LoadProgramFile), &CY5Host::GetLastProgramPath},
        {"all data", &CY5Host::SaveAllDataFile,
         [](CY5Host& h, const char* p) { return h.LoadAllDataFile(p, CY5Host::kAllDataFormatImage); },
         &CY5Host::GetLastAllDataPath},
    };
    // Makes a change that overwrites one big-endian header field. The inner lambda captures by
    // copy, so it stays valid after the arguments of `word` are gone.
    auto word = [](const y5::U32BeField& f, uint32_t v) { return [=](Bytes& b) { f.Write(b.data(), v); }; };
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
    };
    // Each change spoils one property of a valid file. The right size field is the size less 8, so
    // writing the size less 7 makes it one too large.
    const Case cases[] = {
        {"cut by one byte", [](Bytes& b) { b.pop_back(); }},
        {"empty", [](Bytes& b) { b.clear(); }},
        {"wrong magic", word(FileHeader::kMagic, y5::FourCC("y5x "))},
        {"size field one more", [](Bytes& b) { FileHeader::kSizeField.Write(b.data(), b.size() - 7); }},
        {"foreign id", word(FileHeader::kUniqueID, y5::FourCC("QTY6"))},
        {"later version",
         [](Bytes& b) {
             // Both version fields get the same value, so the refusal comes from the version being
             // above 0x02030100 and not from the two disagreeing, which the next case covers.
             FileHeader::kVersion.Write(b.data(), 0x02040000);
             FileHeader::kVersionRepeated.Write(b.data(), 0x02040000);
         }},
        {"two versions", word(FileHeader::kVersionRepeated, 0x00060100)},
    };
    for (const Kind& k : kinds) {
        const std::string valid = Path("valid");
        ASSERT_TRUE((source.*k.save)(valid.c_str()));
        const Bytes file = ReadFile(valid);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.what);
            const std::string path = Path("bad");
            // With changes a copy, so the cases do not add up and each starts from the valid
            // bytes.
            WriteFile(path, With(file, c.change));
            EXPECT_FALSE(k.load(target, path.c_str()));
            EXPECT_EQ(Differences(Image(target), state), "");
            // The path getter of the same kind is asked, so a refused load that still stored its
            // path would show here.
            EXPECT_NE(LastPath(k.lastPath, target), path);
        }
        SCOPED_TRACE(k.name);
        // Nothing was ever written under this name, so the load fails for want of a file.
        EXPECT_FALSE(k.load(target, Path("missing").c_str()));
        // One file carries both tolerated deviations, the legacy id and 100 extra bytes at the
        // end; its size field still gives the length without them.
        const std::string legacy = Path("legacy");
        WriteFile(legacy, With(With(file, word(FileHeader::kUniqueID, y5::kLegacyUniqueID)),
                               [](Bytes& b) { b.insert(b.end(), 100, 0xEE); }));
        EXPECT_TRUE(k.load(target, legacy.c_str()));
        EXPECT_EQ(LastPath(k.lastPath, target), legacy);
        // The accepted load has changed the target, so its state is restored before the next kind
        // compares against it.
        ASSERT_TRUE(target.ApplyAllDataImage(state.data(), AllDataImage::kSize, true));
    }
}

// Check-only reads refuse what a load refuses and accept what it takes, changing nothing; unknown
// all-data formats fail without touching the stream; writers report an unwritable path.
TEST_F(SoundFilesTest, CheckOnlyUnknownFormatsAndFailedWrites) {
    ASSERT_TRUE(source.ApplyAllDataImage(RandomImage(19, kModeCombi, kModeMulti).data(), AllDataImage::kSize, true));
    const std::string path = Path("c.y5combi");
    ASSERT_TRUE(source.SaveCombiFile(path.c_str()));
    const Bytes state = Image(target);
    {
        // Each check opens the file anew, so it reads from the beginning whatever the one before
        // it consumed.
        CJelFile file;
        ASSERT_TRUE(file.Open(path.c_str(), kJelFileRead));
        EXPECT_TRUE(target.ReadCombiStream(&file, true));
    }
    {
        CJelFile file;
        ASSERT_TRUE(file.Open(path.c_str(), kJelFileRead));
        // The same combi file is valid for the combi reader and must be refused by the multi
        // reader.
        EXPECT_FALSE(target.ReadMultiStream(&file, true));
    }
    EXPECT_EQ(Differences(Image(target), state), "");

    CJelFile file;
    ASSERT_TRUE(file.Open(path.c_str(), kJelFileRead));
    // 2 is neither of the two all-data formats, so both calls must fail before they read or write.
    EXPECT_FALSE(target.ReadAllDataStream(&file, 2, false));
    EXPECT_FALSE(target.WriteAllDataStream(&file, 2));
    // Starts at 1 so that a Tell which left it unset could not pass for position 0.
    uint64_t position = 1;
    ASSERT_TRUE(file.Tell(&position));
    EXPECT_EQ(position, 0u);

    // The parent folders do not exist, so the file cannot be created. The save has to return false
    // and leave the remembered path alone.
    const std::string unwritable = Path("no/such/folder/x.y5prog");
    EXPECT_FALSE(source.SaveProgramFile(unwritable.c_str()));
    EXPECT_NE(LastPath(&CY5Host::GetLastProgramPath, source), unwritable);
    EXPECT_FALSE(source.SaveAllDataFile(nullptr));
}

// Files of the layouts up to version 0x000700FF keep the page in a byte of the view block.
TEST_F(SoundFilesTest, OlderCombiAndMultiFilesTakeThePageFromTheViewByte) {
    ASSERT_TRUE(source.ApplyAllDataImage(RandomImage(20, kModeCombi, kModeMulti).data(), AllDataImage::kSize, true));
    // Built once; each pass of the loop overwrites only the version and page fields.
    Bytes combi = Built(source, &CY5Host::BuildCombiImage, CombiFileImage::kSize);
    Bytes multi = Built(source, &CY5Host::BuildMultiImage, MultiFileImage::kSize);
    // The two sides of the boundary: the last version that uses the view byte and the next number,
    // the first that uses the page field.
    for (uint32_t version : {0x000700FFu, 0x00070100u}) {
        SCOPED_TRACE(version);
        for (Bytes* b : {&combi, &multi}) {
            // Both fields are set alike, since an image whose two versions differ would be
            // refused.
            FileHeader::kVersion.Write(b->data(), version);
            FileHeader::kVersionRepeated.Write(b->data(), version);
        }
        // The four page values all differ, so the result tells which field was read. Version
        // 0x000700FF gives 6 for the combi and 7 for the multi, version 0x00070100 gives 9 and 8.
        As<CombiFileImage>(combi).Set(CombiFileImage::kLegacyPage, 6);
        As<CombiFileImage>(combi).Set(CombiFileImage::kPage, 9);
        As<MultiFileImage>(multi).Set(MultiFileImage::kLegacyPage, 7);
        As<MultiFileImage>(multi).Set(MultiFileImage::kPage, 8);
        ASSERT_TRUE(target.ApplyCombiImage(combi.data(), static_cast<int32_t>(combi.size())));
        ASSERT_TRUE(target.ApplyMultiImage(multi.data(), static_cast<int32_t>(multi.size())));
        const bool old = version == 0x000700FFu;
        EXPECT_EQ(target.GetCombiViewState().Get(ModeViewState::Combi::kPage), old ? 6u : 9u);
        EXPECT_EQ(target.GetMultiViewState().Get(ModeViewState::Multi::kPage), old ? 7u : 8u);
    }
    // An image handed over with another length is not one.
    EXPECT_FALSE(target.ApplyCombiImage(combi.data(), static_cast<int32_t>(combi.size() - 1)));
    // A null pointer is refused even though the length is the right one.
    EXPECT_FALSE(target.ApplyProgramImage(nullptr, ProgramFileImage::kSize));
}

} // namespace
