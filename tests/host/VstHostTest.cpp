// The loader and host callback, driven with the test instrument as a host drives any plug-in.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <thread>

#include "host/MidiRender.h"
#include "host/VstHost.h"
#include "tests/host/HostTestSupport.h"
#include "tests/host/TestInstrumentProbe.h"

namespace {

using y5test::Bytes;
using y5test::MakeSmf;
using y5test::MakeTrack;

// Each call fetches a fresh copy of the instrument's record, so a test has to call it again after
// further host activity. The instrument answers 1 only for this opcode with a non-null pointer.
TestInstrumentProbe Probe(y5::VstPlugin& plugin) {
    TestInstrumentProbe probe{};
    EXPECT_EQ(plugin.Dispatch(effVendorSpecific, kTestProbeOpcode, 0, &probe), 1);
    return probe;
}

std::unique_ptr<y5::VstPlugin> LoadInstrument(const y5::HostOptions& options = {}) {
    std::string error;
    auto plugin = y5::VstPlugin::Load(Y5_TEST_BUNDLE, options, error);
    // Records the failure but still returns the null pointer, which is why the tests assert on the
    // result before using it.
    EXPECT_TRUE(plugin) << error;
    return plugin;
}

bool ModuleLoaded() {
    std::string binary = y5::ResolvePluginBinary(Y5_TEST_BUNDLE);
    // RTLD_NOLOAD gives a handle only when the library is already in the process and does not load
    // it. A successful call still takes a reference, so it has to be closed again, or this check
    // would itself keep the module loaded.
    void* handle = dlopen(binary.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

TEST(VstHost, LoadsFromTheBundleOrTheSharedObjectAndReadsTheDeclarations) {
    // The same plug-in is named in three ways: the bundle folder, the folder with a trailing
    // slash, and the shared object inside it.
    for (std::string path :
         {std::string(Y5_TEST_BUNDLE), std::string(Y5_TEST_BUNDLE) + "/", y5::ResolvePluginBinary(Y5_TEST_BUNDLE)}) {
        SCOPED_TRACE(path);
        std::string error;
        auto plugin = y5::VstPlugin::Load(path, {}, error);
        ASSERT_TRUE(plugin) << error;
        AEffect* e = plugin->Effect();
        EXPECT_EQ(e->magic, kEffectMagic);
        EXPECT_EQ(e->uniqueID, kTestInstrumentId);
        EXPECT_EQ(e->numOutputs, kTestInstrumentOutputs);
        EXPECT_EQ(plugin->Dispatch(effGetPlugCategory), kPlugCategSynth); // before effOpen, as scanners ask
        plugin->Open();
        EXPECT_EQ(plugin->GetString(effGetEffectName), "TestInstrument");
        EXPECT_EQ(plugin->GetString(effGetParamName, 1), "Beta");
        EXPECT_EQ(plugin->CanDo("receiveVstMidiEvent"), 1);
        EXPECT_EQ(plugin->CanDo(""), -1);
        VstPinProperties pin;
        ASSERT_TRUE(plugin->GetOutputProperties(0, pin));
        EXPECT_STREQ(pin.label, "Markers");
        // Outputs are numbered from 0, so this index is the first one past the end and must be
        // refused.
        EXPECT_FALSE(plugin->GetOutputProperties(kTestInstrumentOutputs, pin));
    }
}

TEST(VstHost, LoadFailuresAreCleanErrors) {
    y5test::ScratchDir dir;
    // A bundle folder without a binary inside. The expected message names Empty.so, so the loader
    // has to derive the library name from the bundle's name.
    std::filesystem::create_directories(dir / "Empty.vst" / "Contents");
    struct Case {
        std::string path;
        const char* mentions;
    } cases[] = {
        {(dir / "missing.so").string(), "missing.so"},
        {(dir / "Empty.vst").string(), "Empty.so"},
        {Y5_NO_ENTRY_MODULE, "VSTPluginMain"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(y5::VstPlugin::Load(c.path, {}, error)) << c.path;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(VstHost, ProductStringAndVersionAnswersReachThePlugin) {
    struct Case {
        std::string product;
        VstInt32 version;
        std::string seen;
    } cases[] = {
        {"Y5Host", 2400, "Y5Host"},
        {"Y5AU", 2400, "Y5AU"},
        {"Y5AAX", 2, "Y5AAX"},                               // hosts that answer the version with 2 still get a plug-in
        {std::string(100, 'x'), 2400, std::string(63, 'x')}, // cut to the interface's 64 bytes
    };
    for (const Case& c : cases) {
        y5::HostOptions options;
        options.productString = c.product;
        options.masterVersion = c.version;
        options.vendorVersion = 77;
        auto plugin = LoadInstrument(options);
        ASSERT_TRUE(plugin);
        // Read without calling Open first: the instrument collects the product string and both
        // versions during construction.
        TestInstrumentProbe probe = Probe(*plugin);
        // A product name of 100 characters arrives as 63, which leaves the last of the 64 bytes
        // for the terminator.
        EXPECT_EQ(probe.hostProduct, c.seen);
        EXPECT_EQ(probe.entryVersion, c.version);
        EXPECT_EQ(probe.hostVendorVersion, 77);
    }

    y5::HostOptions refusing;
    // The instrument's entry returns null for version 0, so loading fails after the library has
    // already been brought in. The last check makes sure that this path releases the library as
    // well.
    refusing.masterVersion = 0;
    std::string error;
    EXPECT_FALSE(y5::VstPlugin::Load(Y5_TEST_BUNDLE, refusing, error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    EXPECT_FALSE(ModuleLoaded());
}

TEST(VstHost, InstancesShareTheModuleWhichUnloadsWithTheLastInEitherOrder) {
    // Running both orders shows that the module's lifetime does not hang on the instance that was
    // loaded first.
    for (bool firstGoesFirst : {true, false}) {
        auto a = LoadInstrument();
        auto b = LoadInstrument();
        ASSERT_TRUE(a && b);
        ASSERT_NE(a->Effect(), b->Effect());
        a->Open();
        b->Open();
        // Different rates on the two instances reveal any state they might share by mistake.
        a->SetSampleRate(32000);
        b->SetSampleRate(48000);
        EXPECT_EQ(Probe(*a).sampleRate, 32000.0f);
        EXPECT_EQ(Probe(*b).sampleRate, 48000.0f);

        std::unique_ptr<y5::VstPlugin>& first = firstGoesFirst ? a : b;
        std::unique_ptr<y5::VstPlugin>& second = firstGoesFirst ? b : a;
        first.reset();
        EXPECT_TRUE(ModuleLoaded());
        // The survivor must still run plug-in code after the other instance is gone; a module
        // unloaded too early would make these calls fail.
        second->SetBlockSize(64);
        second->Resume();
        EXPECT_TRUE(second->Process(64));
        EXPECT_EQ(Probe(*second).processCalls, 1);
        second.reset();
        EXPECT_FALSE(ModuleLoaded());
    }
}

TEST(VstHost, RecordsEditGesturesReportedOnTheAudioThread) {
    auto plugin = LoadInstrument();
    ASSERT_TRUE(plugin);
    plugin->Open();
    plugin->SetBlockSize(32);
    plugin->Resume();
    EXPECT_TRUE(plugin->WantsMidi());
    // Makes room for both events before the audio thread starts.
    plugin->ReserveEvents(2);
    std::thread audio([&plugin] {
        // Controller 1 at 127 sets parameter 1 to 1.0. Controller 5 falls on parameter 2, since 5
        // % 3 is 2, and its value 0 gives 0.0. The offsets 3 and 9 lie inside the 32-frame block.
        y5::MidiMessage controls[] = {{3, {0xB0, 1, 127}}, {9, {0xB2, 5, 0}}};
        plugin->SendMidi(controls, 2);
        plugin->Process(32);
    });
    // Joining before the log is read ensures that the audio thread has finished writing to it.
    audio.join();
    // Two gestures of three entries each, in event order. Only the automate entries carry a value;
    // the begin and end entries have 0.
    std::vector<y5::HostEdit> expected = {
        {audioMasterBeginEdit, 1, 0.0f}, {audioMasterAutomate, 1, 1.0f}, {audioMasterEndEdit, 1, 0.0f},
        {audioMasterBeginEdit, 2, 0.0f}, {audioMasterAutomate, 2, 0.0f}, {audioMasterEndEdit, 2, 0.0f},
    };
    EXPECT_EQ(plugin->RecordedEdits(), expected);
    // The gesture must also change the plug-in's own parameter, which is read here through the
    // effect's function pointer.
    EXPECT_EQ(plugin->Effect()->getParameter(plugin->Effect(), 1), 1.0f);
    plugin->ClearRecordedEdits();
    EXPECT_TRUE(plugin->RecordedEdits().empty());
}

TEST(VstHost, EditLogKeepsWhatFitsAndCountsTheRest) {
    auto log = std::make_unique<y5::HostEditLog>();
    // Both threads add 3000 entries, and their calls may overlap. Which entries are kept depends
    // on timing, so only the totals are checked: those kept and those dropped must make 6000, with
    // no entry lost uncounted.
    std::thread other([&log] {
        for (int i = 0; i < 3000; ++i)
            log->Add(audioMasterAutomate, 1, 0.5f);
    });
    for (int i = 0; i < 3000; ++i)
        log->Add(audioMasterBeginEdit, 2, 0.0f);
    other.join();
    EXPECT_EQ(log->Snapshot().size(), y5::HostEditLog::kCapacity);
    EXPECT_EQ(log->Dropped(), 6000 - y5::HostEditLog::kCapacity);
}

using y5test::kNoteOffs;
using y5test::kNoteOns;
using y5test::Marker;

y5::MidiFile TempoChangeSong() {
    Bytes bytes = y5test::TempoChangeSongBytes();
    y5::MidiFile file;
    std::string error;
    EXPECT_TRUE(y5::ParseMidiFile(bytes.data(), bytes.size(), file, error)) << error;
    return file;
}

// Renders the song into one vector per channel. The 0.01 s tail is 441 frames at 44.1 kHz, a
// figure the length check in the first render test relies on.
std::vector<std::vector<float>> RenderSong(y5::VstPlugin& plugin, const y5::MidiFile& song, int block,
                                           bool allOutputs = true) {
    y5::RenderOptions options;
    options.blockSize = block;
    options.tailSeconds = 0.01;
    options.allOutputs = allOutputs;
    std::vector<std::vector<float>> out(static_cast<size_t>(y5::RenderChannelCount(plugin, allOutputs)));
    // Each delivered block is appended at once, so the vectors end up holding the whole song
    // whatever block size was used. The channel count is fixed beforehand because the loop indexes
    // the delivered pointers by it.
    auto sink = [&out](const float* const* channels, size_t frames, std::string&) {
        for (size_t c = 0; c < out.size(); ++c)
            out[c].insert(out[c].end(), channels[c], channels[c] + frames);
        return true;
    };
    std::string error;
    EXPECT_TRUE(y5::RenderMidi(plugin, song, options, sink, error)) << error;
    return out;
}

TEST(MidiRender, EventsLandOnTheirSampleWhateverTheBlockSize) {
    y5::MidiFile song = TempoChangeSong();
    for (int block : {1, 7, 64, 511, 512, 4096}) {
        SCOPED_TRACE(block);
        auto plugin = LoadInstrument();
        ASSERT_TRUE(plugin);
        plugin->Open();
        auto out = RenderSong(*plugin, song, block);
        ASSERT_EQ(out.size(), 4u);
        // The last event is the note-on at sample 88292. That sample itself and the 441 frames of
        // tail follow, 88734 frames in total.
        ASSERT_EQ(out[0].size(), 88292u + 1 + 441);

        // The expected signals start as silence over the full length, so comparing whole vectors
        // also catches markers that are doubled or on the wrong sample.
        std::vector<float> ons(out[0].size()), offs(out[0].size());
        for (const Marker& m : kNoteOns)
            ons[static_cast<size_t>(m.sample)] = m.note + 1.0f;
        for (const Marker& m : kNoteOffs)
            offs[static_cast<size_t>(m.sample)] = m.note + 1.0f;
        EXPECT_EQ(out[0], ons);
        EXPECT_EQ(out[1], offs);

        // The time information of each block follows the tempo map.
        for (size_t start = 0; start < out[2].size(); start += static_cast<size_t>(block)) {
            // The plug-in gets one tempo and position per block, taken at its start. With 64-frame
            // blocks, the one starting at 44096 still reports 120 although the change falls inside
            // it, and the next, at 44160, reports 60.
            bool slow = start >= 44100;
            ASSERT_EQ(out[2][start], slow ? 60.0f : 120.0f) << start;
            // A quarter lasts 22050 samples at 120 BPM, so two have passed by sample 44100; from
            // there each takes 44100 samples.
            double ppq = slow ? 2.0 + (start - 44100.0) / 44100.0 : start / 22050.0;
            ASSERT_FLOAT_EQ(out[3][start], static_cast<float>(ppq)) << start;
        }

        TestInstrumentProbe probe = Probe(*plugin);
        // Six note-ons and two note-offs; the tempo change never reaches the plug-in as a MIDI
        // event.
        EXPECT_EQ(probe.eventsReceived, 8);
        EXPECT_EQ(probe.misplacedEvents, 0);
        EXPECT_EQ(probe.largestBlock, block);
        EXPECT_EQ(probe.blockSize, block);
        EXPECT_EQ(probe.sampleRate, 44100.0f);
    }
}

TEST(MidiRender, StereoTakesTheFirstPairAndTimeInfoCanBeWithheld) {
    y5::HostOptions options;
    options.timeInfo = false;
    auto plugin = LoadInstrument(options);
    ASSERT_TRUE(plugin);
    plugin->Open();
    EXPECT_EQ(y5::RenderChannelCount(*plugin, false), 2);
    auto all = RenderSong(*plugin, TempoChangeSong(), 256);
    ASSERT_EQ(all.size(), 4u);
    // The instrument writes -1 to this output when it gets no valid tempo, so a constant -1 shows
    // that no block was given one.
    EXPECT_EQ(all[2], std::vector<float>(all[2].size(), -1.0f));
    // The same instance is rendered a second time, so the comparison also requires that the first
    // pass left nothing behind that changes the second.
    auto stereo = RenderSong(*plugin, TempoChangeSong(), 256, false);
    ASSERT_EQ(stereo.size(), 2u);
    EXPECT_EQ(stereo[0], all[0]);
    EXPECT_EQ(stereo[1], all[1]);
}

TEST(MidiRender, ASongBeyondWhatTheOutputHoldsIsRefusedBeforeRendering) {
    // Eight maximal delta times at 1 tick per quarter and 120 BPM: about 34 years.
    std::vector<y5test::TrackEvent> far(8, {0x0FFFFFFF, {0x90, 60, 1}});
    // With one tick per quarter, each tick lasts half a second at the default tempo. The eight
    // deltas add up to 2147483640 ticks, or about 1.07 billion seconds.
    Bytes bytes = MakeSmf(0, 1, {MakeTrack(far)});
    y5::MidiFile song;
    std::string error;
    // The file itself is valid and has to parse; the refusal is expected from the renderer.
    ASSERT_TRUE(y5::ParseMidiFile(bytes.data(), bytes.size(), song, error)) << error;
    auto plugin = LoadInstrument();
    ASSERT_TRUE(plugin);
    plugin->Open();
    bool sinkCalled = false;
    // The assignment both notes the call and supplies the true return value, so a renderer that
    // got this far would carry on and be caught below.
    auto sink = [&sinkCalled](const float* const*, size_t, std::string&) { return sinkCalled = true; };
    EXPECT_FALSE(y5::RenderMidi(*plugin, song, {}, sink, error));
    EXPECT_NE(error.find("frames"), std::string::npos) << error;
    EXPECT_FALSE(sinkCalled);
    // Together with the untouched sink, this shows that the length is checked before the plug-in
    // is asked for any audio.
    EXPECT_EQ(Probe(*plugin).processCalls, 0);
}

} // namespace
