// The built bundle Y5.vst driven from outside, as a VST host drives it: loaded with dlopen, made
// through VSTPluginMain and asked everything through the dispatcher.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/VstHost.h"
#include "tests/acceptance/AcceptanceFixture.h"
#include "tests/support/MidiFileBuilder.h"

namespace {

using y5test::AcceptanceTest;
using y5test::kBundle;

// The module opened directly, for the exported functions that need no instance.
class Module {
public:
    // RTLD_NOW resolves the symbols at once, so an unresolved function fails here rather than at
    // its first call; RTLD_LOCAL keeps the names out of later lookups by other libraries. A failed
    // dlopen leaves a null handle for Loaded() to report.
    Module() : handle_(dlopen(y5::ResolvePluginBinary(kBundle).c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Module() {
        if (handle_)
            dlclose(handle_);
    }
    // Gives null both for a module that did not load and for a name that is not exported. The cast
    // cannot check F against the real signature, so the caller must spell it exactly, and the
    // pointer may be used only while this Module lives.
    template <typename F> F Symbol(const char* name) const {
        return handle_ ? reinterpret_cast<F>(dlsym(handle_, name)) : nullptr;
    }
    bool Loaded() const { return handle_ != nullptr; }

private:
    void* handle_;
};

TEST_F(AcceptanceTest, DeclaresTheInstrument) {
    // Stored before Load, because the numOutputs of 2 expected below goes with this setting; a
    // stored 3 gives the same host 8.
    StoreOutputNum(0);
    auto plugin = Load();
    ASSERT_TRUE(plugin);
    const AEffect* e = plugin->Effect();
    EXPECT_EQ(e->magic, kEffectMagic);
    EXPECT_EQ(e->uniqueID, MakeFourCC('Q', 'T', 'Y', '5'));
    EXPECT_EQ(e->numPrograms, 100);
    EXPECT_EQ(e->numParams, 121);
    EXPECT_EQ(e->numInputs, 0);
    EXPECT_EQ(e->numOutputs, 2);
    const VstInt32 flags = effFlagsIsSynth | effFlagsCanReplacing | effFlagsProgramChunks | effFlagsHasEditor;
    // Masked first, so further flags may be set without failing the test; only these four are
    // required.
    EXPECT_EQ(e->flags & flags, flags);
    EXPECT_EQ(plugin->Dispatch(effGetVendorVersion), 0x02030100);
    EXPECT_EQ(plugin->Dispatch(effGetPlugCategory), kPlugCategSynth);
    EXPECT_EQ(plugin->Dispatch(effGetVstVersion), 2400);

    // Each answer stays inside the room the interface gives it.
    struct StringCase {
        VstInt32 opcode;
        const char* text;
        size_t room;
    };
    for (const StringCase& c : {StringCase{effGetEffectName, "Y5", kVstMaxEffectNameLen},
                                StringCase{effGetVendorString, "NIXA", kVstMaxVendorStrLen},
                                StringCase{effGetProductString, "Y5", kVstMaxProductStrLen}}) {
        char buffer[256];
        // The filler marks bytes nobody wrote: from the room upwards each one must still be 0x7F
        // after the call, which catches an overrun that comparing the text alone would miss.
        std::memset(buffer, 0x7F, sizeof(buffer));
        EXPECT_EQ(plugin->Dispatch(c.opcode, 0, 0, buffer), 1);
        EXPECT_STREQ(buffer, c.text);
        for (size_t i = c.room; i < sizeof(buffer); ++i)
            ASSERT_EQ(buffer[i], 0x7F) << "opcode " << c.opcode << " wrote byte " << i;
    }

    EXPECT_EQ(plugin->GetString(effGetParamName, 0), "MASTER VOLUME");
    // Parameter 0 is the master, followed by 15 per track: track 8 starts at 1 + 15 * 7 = 106, so
    // 118 is its thirteenth and 120, the last of the 121, its fifteenth.
    EXPECT_EQ(plugin->GetString(effGetParamName, 118), "TRACK8 DRY/WET BALANCE");
    EXPECT_EQ(plugin->Dispatch(effCanBeAutomated, 120), 1);
    e->setParameter(plugin->Effect(), 0, 1.0f);
    EXPECT_EQ(e->getParameter(plugin->Effect(), 0), 1.0f);
    EXPECT_EQ(plugin->GetString(effGetParamDisplay, 0), "99");
}

TEST_F(AcceptanceTest, OutputsFollowTheHostKind) {
    StoreOutputNum(3);
    // The stored setting of 3 shows only in the hosts without a rule of their own, which get 8
    // outputs; the first three names get their fixed count in spite of it.
    const std::pair<const char*, VstInt32> hosts[] = {
        {"Y5Host", 2}, {"Y5AU", 16}, {"Y5AAX", 16}, {"Acceptance DAW", 8}, {"", 8}};
    for (const auto& [product, outputs] : hosts) {
        auto plugin = Load(product);
        ASSERT_TRUE(plugin);
        EXPECT_EQ(plugin->Effect()->numOutputs, outputs) << "\"" << product << "\"";
    }

    auto plugin = Load("Y5AU");
    for (int index = 0; index < 16; ++index) {
        VstPinProperties pin{};
        ASSERT_TRUE(plugin->GetOutputProperties(index, pin)) << index;
        // Clearing the lowest bit gives both pins of a stereo pair the same label: 0 and 1 become
        // "Y5 1+2", 14 and 15 become "Y5 15+16".
        const int first = (index & ~1) + 1;
        EXPECT_EQ(std::string(pin.label), "Y5 " + std::to_string(first) + "+" + std::to_string(first + 1));
        EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
    }
    VstPinProperties pin{};
    // The indices just outside 0 to 15 on either side must be refused.
    EXPECT_FALSE(plugin->GetOutputProperties(16, pin));
    EXPECT_FALSE(plugin->GetOutputProperties(-1, pin));
}

TEST_F(AcceptanceTest, CanDoAnswersOnlyItsFiveCapabilities) {
    auto plugin = Load();
    // The refused names include near misses: "receiveVstEvent" lacks only the last letter of a
    // supported name, so matching by prefix would fail here, and "sendVstTimeInfo" turns the
    // direction of another round.
    const std::pair<const char*, VstInt32> answers[] = {
        {"sendVstEvents", 1},      {"sendVstMidiEvent", 1},
        {"receiveVstEvents", 1},   {"receiveVstMidiEvent", 1},
        {"receiveVstTimeInfo", 1}, {"", -1},
        {"offline", -1},           {"receiveVstEvent", -1},
        {"sendVstTimeInfo", -1},   {"bypass", -1},
        {"midiProgramNames", -1},
    };
    for (const auto& [capability, answer] : answers)
        EXPECT_EQ(plugin->CanDo(capability), answer) << "\"" << capability << "\"";
}

TEST_F(AcceptanceTest, TheVersionAnswerDecidesWhetherAPluginIsMade) {
    EXPECT_FALSE(Load("Acceptance DAW", 0));
    EXPECT_TRUE(Load("Acceptance DAW", 2)); // some hosts answer 2
}

TEST_F(AcceptanceTest, ParameterExportsWorkWithoutAnInstance) {
    Module module;
    ASSERT_TRUE(module.Loaded());
    auto count = module.Symbol<int32_t (*)()>("NIXA_GetNumParameters");
    auto name = module.Symbol<void (*)(int32_t, char*, int32_t)>("NIXA_GetParameterName");
    auto automatable = module.Symbol<void (*)(int32_t, bool*)>("NIXA_GetParameterAutomatable");
    ASSERT_TRUE(count && name && automatable);
    EXPECT_EQ(count(), 121);
    char text[32];
    name(0, text, sizeof(text));
    EXPECT_STREQ(text, "MASTER VOLUME");
    // The size counts the terminating zero, so 8 leaves seven characters of the name: "TRACK8" and
    // the space after it.
    name(120, text, 8);
    EXPECT_STREQ(text, "TRACK8 ");
    // One past the last index. The buffer still holds the previous name, so the empty result
    // proves that the export wrote a terminator rather than returning without touching it.
    name(121, text, sizeof(text));
    EXPECT_STREQ(text, "");
    for (int32_t index : {0, 60, 120}) {
        // Starts as false, so that an export which writes nothing fails the check.
        bool answer = false;
        automatable(index, &answer);
        EXPECT_TRUE(answer);
    }
    // A null result pointer has to be tolerated; returning from the call is the whole check.
    automatable(0, nullptr);
    // Nothing else of the program is visible to a host.
    EXPECT_EQ(module.Symbol<void*>("CreateEffectInstance"), nullptr);
}

TEST_F(AcceptanceTest, TwoInstancesShareOneProcessInEitherOrder) {
    for (bool firstClosesFirst : {true, false}) {
        auto first = Load();
        auto second = Load();
        ASSERT_TRUE(first && second);
        // Both are open before either goes, so closing one happens while the other still uses
        // whatever they share.
        first->Open();
        second->Open();
        EXPECT_NE(first->Effect(), second->Effect());
        if (firstClosesFirst)
            first.reset();
        else
            second.reset();
        // A reference to the owning pointer itself, so the reset below really destroys the last
        // instance before the next round or the final Load.
        auto& left = firstClosesFirst ? second : first;
        left->SetSampleRate(48000);
        left->SetBlockSize(256);
        left->Resume();
        EXPECT_TRUE(left->Process(256));
        left.reset();
    }
    EXPECT_TRUE(Load()); // everything shared was released and is made afresh
}

// A Y5.so copied without its bundle folder loads, declares its 100 programs and renders (silence),
// and says once on standard error what is missing, however many instances are made; the whole
// bundle says nothing.
TEST_F(AcceptanceTest, ASharedObjectWithoutItsBundleSaysSoOnceAndWorksOn) {
    const std::string kMessage = "Y5: resources not found next to the plug-in: copy the whole Y5.vst folder\n";
    const std::string alone = dir / "Y5.so";
    std::filesystem::copy_file(y5::ResolvePluginBinary(kBundle), alone);
    y5::HostOptions options;
    options.productString = "Acceptance DAW";
    std::string error;

    testing::internal::CaptureStderr();
    {
        // Loaded by path instead of through the fixture's Load, which would take the complete
        // bundle.
        auto first = y5::VstPlugin::Load(alone, options, error);
        auto second = y5::VstPlugin::Load(alone, options, error);
        ASSERT_TRUE(first && second) << error;
        EXPECT_EQ(first->Effect()->numPrograms, 100);
        first->Open();
        first->SetSampleRate(44100);
        first->SetBlockSize(512);
        first->Resume();
        EXPECT_TRUE(first->Process(512));
        for (int c = 0; c < first->OutputCount(); ++c)
            EXPECT_TRUE(std::all_of(first->Output(c), first->Output(c) + 512, [](float v) { return v == 0.0f; }));
    }
    // Compared as a whole, and only after the inner block has destroyed both instances: a second
    // copy of the message, or any other output up to and including their closing, fails the test.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kMessage);

    testing::internal::CaptureStderr();
    EXPECT_TRUE(Load());
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("resources not found"), std::string::npos);
}

TEST_F(AcceptanceTest, HostsMayAskTheCategoryBeforeOpenAndSkipOpenAltogether) {
    auto plugin = Load();
    EXPECT_EQ(plugin->Dispatch(effGetPlugCategory), kPlugCategSynth);
    // Never opened: closed straight away by the loader.
}

TEST_F(AcceptanceTest, TheEditorSizeMayBeAskedBeforeAndAfterOpening) {
    auto plugin = Load();
    plugin->Open();
    ERect before{}, after{};
    ASSERT_TRUE(plugin->GetEditorRect(before));
    EXPECT_GT(before.right, 0);
    EXPECT_GT(before.bottom, 0);
    // The null parent window makes the open fail. The size must survive that unchanged, and the
    // idle and close calls below must be harmless with no editor open.
    EXPECT_EQ(plugin->Dispatch(effEditOpen, 0, 0, nullptr), 0); // no window: a failure for the host
    ASSERT_TRUE(plugin->GetEditorRect(after));
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
    plugin->Dispatch(effEditIdle);
    plugin->Dispatch(effEditClose);
}

TEST_F(AcceptanceTest, AnInstanceNeverOpenedOrClosedLeavesTheProcessExitingCleanly) {
    // The child process creates an instance the way such hosts do and exits while it still lives;
    // the never-freed instance is the host's leak, so leak checking is off there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The threadsafe style starts the test program anew for the child, and the sanitizer reads its
    // options at start-up, so the variable must be set before EXPECT_EXIT. The addition goes last
    // because a later option overrides an earlier one; the null check covers an unset variable.
    ScopedEnv noLeakCheck("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
    // std::exit runs the static destructors while the instance and its module are still loaded,
    // which is the situation under test. Code 3 tells a failed creation from a crash during exit,
    // which ends in a signal; either fails the expectation of 0.
    EXPECT_EXIT(
        {
            void* module = dlopen(y5::ResolvePluginBinary(kBundle).c_str(), RTLD_NOW | RTLD_LOCAL);
            auto entry =
                module ? reinterpret_cast<AEffect* (*)(audioMasterCallback)>(dlsym(module, "VSTPluginMain")) : nullptr;
            auto host = [](AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) -> VstIntPtr {
                // The version must be answered, since a host that answers 0 gets no instance.
                return opcode == audioMasterVersion ? 2400 : 0;
            };
            AEffect* effect = entry ? entry(host) : nullptr;
            std::exit(effect && effect->magic == kEffectMagic ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// The standalone host loads the bundle, renders a song through it and unloads it, under the leak
// check with the test job's suppressions (which name what Cairo keeps for the process): it exits
// 0, so nothing of ours is left behind.
TEST_F(AcceptanceTest, TheStandaloneHostRendersAndExitsCleanlyUnderTheLeakCheck) {
    const std::vector<uint8_t> track = {0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    y5test::WriteFile(dir / "song.mid", y5test::MakeMidiFile(track));
    // The options are set for this one command only. Turning off the fast unwinder gives complete
    // stack traces, which suppressions need to match by function name. Paths stand in single
    // quotes so that spaces survive the shell, and standard error goes to a file to be shown on
    // failure.
    const std::string command = std::string("LSAN_OPTIONS=suppressions=") + Y5_SOURCE_DIR +
                                "/tests/lsan.supp:fast_unwind_on_malloc=0 '" + Y5_HOST_EXE + "' render '" + kBundle +
                                "' '" + dir / "song.mid" + "' '" + dir / "song.wav" + "' >/dev/null 2>'" +
                                dir / "stderr" + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "stderr");
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The exit code means something only if the command ended normally, hence WIFEXITED first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
}

TEST_F(AcceptanceTest, AnUnusableConfigFolderIsNoObstacle) {
    // The temporary stream closes at the end of the statement, leaving a regular file where the
    // first path needs a folder, so nothing can be created below it. The second path merely lacks
    // its parents.
    std::ofstream(dir / "blocker") << "not a folder";
    for (const std::string& config : {dir / "blocker/config", dir / "missing/deeper/config"}) {
        // Declared before the plug-in, so the plug-in is destroyed first, with the variable still
        // in place.
        ScopedEnv configFolder("XDG_CONFIG_HOME", config);
        auto plugin = Load();
        ASSERT_TRUE(plugin);
        EXPECT_EQ(plugin->Effect()->numOutputs, 16); // the start value of the output setting
        plugin->Open();
        plugin->Resume();
        EXPECT_TRUE(plugin->Process(512));
    }
}

} // namespace
