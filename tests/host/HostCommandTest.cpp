// The y5host program itself, run as a user runs it.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/host/HostTestSupport.h"
#include "tests/host/TestInstrumentProbe.h"

namespace {

// Runs the host program through the shell and judges it by its exit code, its printed text and the
// files it leaves. RunHost sends both output streams to files in the test's scratch folder and
// reads them back into a RunResult. The render tests write a small MIDI file, render it and
// compare the WAV samples: the test plug-in marks an event with its note number plus one on the
// frame where it falls, so timing errors show as wrong samples. The remaining tests cover refused
// input and the info listing.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The environment text goes in front of the program unquoted, so the shell reads it as variable
// assignments. Arguments are wrapped in single quotes, which keeps spaces intact but means that
// none may contain a single quote. A second run in the same folder overwrites the captured output
// of the first.
RunResult RunHost(const y5test::ScratchDir& dir, const std::vector<std::string>& args,
                  const std::string& environment = "") {
    std::string command = environment + " '" + std::string(Y5_HOST_EXE) + "'";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    command += " >'" + (dir / "stdout").string() + "' 2>'" + (dir / "stderr").string() + "'";
    int status = std::system(command.c_str());
    RunResult result;
    // A program ended by a signal gives -1, which matches none of the expected codes.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto text = [](const y5test::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); };
    result.out = text(y5test::ReadFile(dir / "stdout"));
    result.err = text(y5test::ReadFile(dir / "stderr"));
    return result;
}

TEST(HostCommand, RenderWritesEveryOutputWithEventsOnTheirSamples) {
    y5test::ScratchDir dir;
    y5test::WriteFile(dir / "song.mid", y5test::TempoChangeSongBytes());
    RunResult run = RunHost(dir, {"render", Y5_TEST_BUNDLE, (dir / "song.mid").string(), (dir / "song.wav").string(),
                                  "--block", "100", "--outputs", "all", "--tail", "0.5", "--product", "Y5AU"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    y5test::WavContents wav;
    std::string error;
    ASSERT_TRUE(y5test::ReadWav(dir / "song.wav", wav, error)) << error;
    EXPECT_EQ(wav.channels, kTestInstrumentOutputs);
    EXPECT_EQ(wav.formatTag, 0xFFFE);
    EXPECT_EQ(wav.sampleRate, 44100u);
    // The frames before the last event at 88292, the frame of that event itself, and a tail of 0.5
    // s * 44100 = 22050 frames: 110343 in all. Blocks of 100 do not line up with that event, which
    // falls on frame 92 of its block.
    size_t frames = 88292 + 1 + 22050;
    ASSERT_EQ(wav.samples[0].size(), frames);
    EXPECT_EQ(wav.factFrames, frames);

    // Starting from silence and comparing whole channels also catches events that are doubled or
    // misplaced. Adding one keeps note 0 apart from silence, and whole numbers this small are
    // exact as floats.
    std::vector<float> ons(frames), offs(frames);
    for (const auto& m : y5test::kNoteOns)
        ons[static_cast<size_t>(m.sample)] = m.note + 1.0f;
    for (const auto& m : y5test::kNoteOffs)
        offs[static_cast<size_t>(m.sample)] = m.note + 1.0f;
    EXPECT_EQ(wav.samples[0], ons);
    EXPECT_EQ(wav.samples[1], offs);
    // The third output follows the tempo, which is 120 at the start of the song and 60 at its end.
    EXPECT_EQ(wav.samples[2][0], 120.0f);
    EXPECT_EQ(wav.samples[2][frames - 1], 60.0f);
}

TEST(HostCommand, RenderDefaultsToTheFirstPairAtTheChosenRate) {
    y5test::ScratchDir dir;
    // One quarter note at 96 ticks per quarter and the default 120 BPM: half a second.
    y5test::WriteFile(dir / "note.mid",
                      y5test::MakeSmf(0, 96, {y5test::MakeTrack({{0, {0x90, 60, 100}}, {96, {0x80, 60, 0}}})}));
    RunResult run = RunHost(dir, {"render", Y5_TEST_BUNDLE, (dir / "note.mid").string(), (dir / "note.wav").string(),
                                  "--rate", "32000", "--tail", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    y5test::WavContents wav;
    std::string error;
    ASSERT_TRUE(y5test::ReadWav(dir / "note.wav", wav, error)) << error;
    // Tag 3 is plain float data, enough for two channels; the four-channel file above carries the
    // extensible tag 0xFFFE.
    EXPECT_EQ(wav.formatTag, 3);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.sampleRate, 32000u);
    // Half a second at 32000 Hz puts the note's end on sample 16000. With no tail the file stops
    // right after that frame, so it has 16001.
    ASSERT_EQ(wav.samples[0].size(), 16001u);
    EXPECT_EQ(wav.samples[0][0], 61.0f);
    EXPECT_EQ(wav.samples[1][16000], 61.0f);
}

TEST(HostCommand, BadInputIsAClearErrorAndWritesNothing) {
    y5test::ScratchDir dir;
    y5test::Bytes song = y5test::TempoChangeSongBytes();
    y5test::WriteFile(dir / "good.mid", song);
    // Without its last five bytes the song breaks off inside its data.
    y5test::WriteFile(dir / "cut.mid", y5test::Bytes(song.begin(), song.end() - 5));
    std::string good = (dir / "good.mid").string(), wav = (dir / "out.wav").string();
    struct Case {
        // The cases keep two kinds of failure apart: 1 when a file cannot be read, loaded or
        // written, 2 when the command line itself is wrong. The last field is text the error
        // output has to contain, so that the user learns which file or option is meant.
        std::vector<std::string> args;
        int exitCode;
        const char* mentions;
    } cases[] = {
        {{"render", Y5_TEST_BUNDLE, (dir / "cut.mid").string(), wav}, 1, "cut.mid"},
        {{"render", Y5_TEST_BUNDLE, (dir / "none.mid").string(), wav}, 1, "none.mid"},
        {{"render", (dir / "None.vst").string(), good, wav}, 1, "None.vst"},
        {{"render", Y5_TEST_BUNDLE, good, (dir / "no-folder" / "out.wav").string()}, 1, "no-folder"},
        {{"render", Y5_TEST_BUNDLE, good, wav, "--rate", "0"}, 2, "--rate"},
        {{"render", Y5_TEST_BUNDLE, good, wav, "--block", "12x"}, 2, "--block"},
        {{"render", Y5_TEST_BUNDLE, good, wav, "--outputs", "mono"}, 2, "--outputs"},
        {{"render", Y5_TEST_BUNDLE, good, wav, "--tail"}, 2, "--tail"},
        {{"render", Y5_TEST_BUNDLE, good, wav, "--loud", "1"}, 2, "--loud"},
        {{"render", Y5_TEST_BUNDLE, good}, 2, "render"},
        {{"play", Y5_TEST_BUNDLE}, 2, "play"},
    };
    for (const Case& c : cases) {
        RunResult run = RunHost(dir, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.mentions << ": " << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        // Checked after each run because the cases share one folder: a file left by one case would
        // fail the later ones as well.
        EXPECT_FALSE(std::filesystem::exists(wav)) << c.mentions;
    }
}

TEST(HostCommand, InfoPrintsTheDeclarations) {
    y5test::ScratchDir dir;
    RunResult run = RunHost(dir, {"info", Y5_TEST_BUNDLE, "--product", "Y5AAX"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The lines may come in any order. The newline at the end of each keeps a longer value from
    // matching, such as 40 for "outputs: 4". The flags value is the sum of the three named bits:
    // 0x1 + 0x10 + 0x100 = 0x111.
    for (const char* line : {
             "magic: VstP (0x56737450)\n",
             "unique id: Y5ti (0x59357469)\n",
             "category: 2 (synth)\n",
             "programs: 2\n",
             "parameters: 3\n",
             "inputs: 0\n",
             "outputs: 4\n",
             "flags: 0x00000111 HasEditor CanReplacing IsSynth\n",
             "effect name: TestInstrument\n",
             "vendor: Y5 Tests\n",
             "vendor version: 0x00010203\n",
             "canDo receiveVstMidiEvent: 1\n",
             "canDo receiveVstTimeInfo: -1\n",
             "output 3: \"Time\" flags 3\n",
             "parameter 2: Gamma\n",
         })
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "in:\n" << run.out;
}

} // namespace
