// The plug-in object in this process: start-up and teardown with the shared singletons, host kinds
// and outputs from the preferences, tempo from the host, host calls and MIDI while the editor holds
// the state, and the editor's view scaling.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5VstEditor.h"
#include "engine/ValueConversion.h"
#include "framework/Locks.h"
#include "plugin/MgTempoSync.h"
#include "plugin/Y5Preferences.h"
#include "plugin/Y5Vst.h"
#include "records/BankTable.h"
#include "tests/support/EditorLayout.h"
#include "tests/support/FakeVstHost.h"
#include "tests/support/TempFolder.h"

namespace {

CY5Vst* Create() {
    AEffect* effect = CreateEffectInstance(FakeHostCallback);
    return effect ? static_cast<CY5Vst*>(static_cast<AudioEffect*>(effect->object)) : nullptr;
}

// An instance resumed at the internal rate, as a host starts one that it will process; null when
// it cannot be made.
CY5Vst* CreateResumed() {
    CY5Vst* plugin = Create();
    if (plugin) {
        plugin->setSampleRate(31250.0f);
        plugin->resume();
    }
    return plugin;
}

void Close(CY5Vst* plugin) {
    plugin->getAeffect()->dispatcher(plugin->getAeffect(), effClose, 0, 0, nullptr, 0.0f);
}

// Holds the host's state lock on a thread of its own, as the editor does while it works, until
// Release or until `limit` has passed (a minute by default, so that a call that waits for it shows
// as a failure rather than a hang; a short limit lets a call that waits for it go on).
class StateHolder {
public:
    explicit StateHolder(CY5Host& host, std::chrono::milliseconds limit = std::chrono::minutes(1))
        : thread_([this, &host, limit] { Hold(host, limit); }) {
        std::unique_lock lock(m_);
        changed_.wait(lock, [&] { return held_; });
    }
    ~StateHolder() { Release(); }
    // False when it let go by itself.
    bool Release() {
        if (thread_.joinable()) {
            {
                const std::lock_guard lock(m_);
                done_ = true;
            }
            changed_.notify_all();
            thread_.join();
        }
        return !releasedEarly_;
    }

private:
    void Hold(CY5Host& host, std::chrono::milliseconds limit) {
        const y5::GuardScope state(host.GetStateGuard());
        std::unique_lock lock(m_);
        held_ = true;
        changed_.notify_all();
        releasedEarly_ = !changed_.wait_for(lock, limit, [&] { return done_; });
    }

    std::mutex m_;
    std::condition_variable changed_;
    bool held_ = false, done_ = false, releasedEarly_ = false;
    std::thread thread_; // last: it runs once the members above are made
};

struct Midi {
    uint8_t status, data1, data2;
};

// A plug-in driven as a host drives it: blocks of 512 frames at 31,250 Hz, MIDI handed over as
// event lists through the dispatcher before each block.
class DrivenPlugin {
public:
    static constexpr int kFrames = 512;
    static constexpr int kBlocksPerSecond = 31250 / kFrames + 1;

    explicit DrivenPlugin(uint32_t mode) : plugin_(Create()), samples_(CY5Vst::kMaxOutputs * kFrames) {
        for (int c = 0; c < CY5Vst::kMaxOutputs; ++c)
            outputs_.push_back(samples_.data() + kFrames * c);
        plugin_->setSampleRate(31250.0f);
        plugin_->setBlockSize(kFrames);
        plugin_->resume();
        Host().SetMode(mode, false);
        Block();
    }
    ~DrivenPlugin() { Close(plugin_); }
    CY5Host& Host() { return *plugin_->GetHost(); }

    // One block, the messages spread over it.
    void Block(std::span<const Midi> messages = {}) {
        AEffect* effect = plugin_->getAeffect();
        if (!messages.empty()) {
            std::vector<VstMidiEvent> events(messages.size());
            std::vector<VstEvent*> entries;
            for (size_t i = 0; i < messages.size(); ++i) {
                VstMidiEvent& e = events[i];
                e.type = kVstMidiType;
                e.byteSize = sizeof(VstMidiEvent);
                e.deltaFrames = static_cast<VstInt32>(i * kFrames / messages.size());
                e.midiData[0] = static_cast<char>(messages[i].status);
                e.midiData[1] = static_cast<char>(messages[i].data1);
                e.midiData[2] = static_cast<char>(messages[i].data2);
                entries.push_back(reinterpret_cast<VstEvent*>(&e));
            }
            std::vector<std::byte> list(offsetof(VstEvents, events) + entries.size() * sizeof(VstEvent*));
            auto* header = reinterpret_cast<VstEvents*>(list.data());
            header->numEvents = static_cast<VstInt32>(entries.size());
            std::memcpy(list.data() + offsetof(VstEvents, events), entries.data(), entries.size() * sizeof(VstEvent*));
            effect->dispatcher(effect, effProcessEvents, 0, 0, header, 0.0f);
        }
        effect->processReplacing(effect, nullptr, outputs_.data(), kFrames);
    }
    // The messages spread over the blocks of the given seconds.
    void Play(std::span<const Midi> messages, int seconds) {
        const size_t blocks = static_cast<size_t>(seconds * kBlocksPerSecond);
        for (size_t b = 0; b < blocks; ++b)
            Block(messages.subspan(messages.size() * b / blocks,
                                   messages.size() * (b + 1) / blocks - messages.size() * b / blocks));
    }

private:
    CY5Vst* plugin_;
    std::vector<float> samples_;
    std::vector<float*> outputs_;
};

// A program change on the channel of a track (Multi mode) or the global one (Combi mode, a combi)
// as the host object applies it: the pending bank select, else the track's bank or the current
// combi's. Bank selects wait only where a program change would load something.
struct ProgramOfChannel {
    int64_t bank;
    int64_t index = -1;
    int64_t pendingBank = -1;

    void Receive(LibraryKind kind, const Midi& m) {
        if ((m.status & 0xF0) == 0xB0 && m.data1 == 32)
            pendingBank = m.data2;
        if ((m.status & 0xF0) != 0xC0)
            return;
        const y5::BankItem item = y5::ClampBankItem(kind, pendingBank >= 0 ? pendingBank : bank, m.data1);
        bank = item.bank;
        index = item.index;
        pendingBank = -1;
    }
};

class PluginObjectTest : public ::testing::Test {
protected:
    TempFolder dir;
    ScopedEnv configHome{"XDG_CONFIG_HOME", dir / "config"};
    ScopedEnv dataHome{"XDG_DATA_HOME", dir / "data"};

    void SetUp() override { ResetFakeHost(); }
    void TearDown() override {
        // A host that takes its audio lock in its handlers would hang on a call made under ours.
        EXPECT_EQ(gFakeHost.callsUnderLocks, 0) << "host calls made under a lock of the plug-in's";
        // Every test closes what it made: nothing of the shared state may outlive the instances.
        EXPECT_EQ(CY5Preferences::GetReferenceCount(), 0);
        EXPECT_EQ(CY5Preferences::GetInstance(), nullptr);
        EXPECT_EQ(CY5ResourceManager::GetReferenceCount(), 0);
        EXPECT_EQ(CY5ResourceManager::GetInstance(), nullptr);
    }
    void StorePreference(const std::string& line) {
        std::filesystem::create_directories(dir / "config");
        std::ofstream(dir / "config/com.nixa.Y5.conf") << line << "\n";
    }
};

TEST_F(PluginObjectTest, InstancesShareTheSingletonsAndReleaseThemInAnyOrder) {
    for (bool firstClosesFirst : {true, false}) {
        CY5Vst* first = Create();
        ASSERT_NE(first, nullptr);
        CY5Preferences* preferences = CY5Preferences::GetInstance();
        CY5ResourceManager* resources = CY5ResourceManager::GetInstance();
        ASSERT_NE(preferences, nullptr);
        ASSERT_NE(resources, nullptr);
        EXPECT_EQ(CY5Preferences::GetReferenceCount(), 1);

        CY5Vst* second = Create();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(CY5Preferences::GetInstance(), preferences);
        EXPECT_EQ(CY5ResourceManager::GetInstance(), resources);
        EXPECT_EQ(CY5Preferences::GetReferenceCount(), 2);
        EXPECT_EQ(CY5ResourceManager::GetReferenceCount(), 2);

        Close(firstClosesFirst ? first : second);
        EXPECT_EQ(CY5Preferences::GetInstance(), preferences);
        EXPECT_EQ(CY5Preferences::GetReferenceCount(), 1);
        EXPECT_EQ(CY5ResourceManager::GetReferenceCount(), 1);
        Close(firstClosesFirst ? second : first);
    }
}

TEST_F(PluginObjectTest, ExitThenDestructionReleasesEachReferenceOnce) {
    CY5Vst* kept = Create();
    CY5Vst* exiting = Create();
    exiting->Exit();
    EXPECT_EQ(CY5Preferences::GetReferenceCount(), 1);
    Close(exiting);
    EXPECT_EQ(CY5Preferences::GetReferenceCount(), 1);
    EXPECT_EQ(CY5ResourceManager::GetReferenceCount(), 1);
    Close(kept);
}

TEST_F(PluginObjectTest, OutputsFollowTheHostKindAndTheStoredSetting) {
    struct Case {
        const char* product;
        const char* stored; // the "OutputNum" line, or none
        VstInt32 outputs;
    };
    const Case cases[] = {
        {"Y5Host", "OutputNum=5", 2},
        {"Y5AU", "OutputNum=0", 16},
        {"Y5AAX", nullptr, 16},
        {"Some DAW", nullptr, 16},
        {"Some DAW", "OutputNum=3", 8},
        {"Some DAW", "OutputNum=0", 2},
        {"Some DAW", "OutputNum=100", 16},
        {"Some DAW", "OutputNum=-4", 2},
        {"Some DAW", "OutputNum=two", 16},
        {"Some DAW", "OutputNum=4294967299", 16},
        {"Y5Hostile", "OutputNum=1", 4},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir / "config");
        if (c.stored)
            StorePreference(c.stored);
        gFakeHost.product = c.product;
        CY5Vst* plugin = Create();
        ASSERT_NE(plugin, nullptr);
        EXPECT_EQ(plugin->getAeffect()->numOutputs, c.outputs) << c.product << " " << (c.stored ? c.stored : "");
        EXPECT_EQ(plugin->GetConverter()->GetNumChannels(), c.outputs);
        EXPECT_EQ(plugin->IsStandalone(), std::string(c.product) == "Y5Host");
        Close(plugin);
    }
}

TEST_F(PluginObjectTest, TempoComesFromTheHostClampedTo20To400) {
    CY5Vst* plugin = Create();
    EXPECT_EQ(plugin->GetTempo(), 120.0f); // no time information
    gFakeHost.hasTimeInfo = true;
    struct Case {
        double tempo;
        VstInt32 flags;
        float expected;
    };
    const Case cases[] = {{133.0, kVstTempoValid, 133.0f},
                          {10.0, kVstTempoValid, 20.0f},
                          {999.0, kVstTempoValid, 400.0f},
                          {150.0, kVstPpqPosValid, 120.0f},
                          {std::nan(""), kVstTempoValid, 120.0f}};
    for (const Case& c : cases) {
        gFakeHost.timeInfo.tempo = c.tempo;
        gFakeHost.timeInfo.flags = c.flags;
        gFakeHostCalls.clear();
        EXPECT_EQ(plugin->GetTempo(), c.expected) << c.tempo;
        ASSERT_EQ(gFakeHostCalls.size(), 1u);
        EXPECT_EQ(gFakeHostCalls[0].value, kVstTempoValid | kVstTransportChanged); // 1025
    }
    Close(plugin);
}

// The host's time information cannot change within one audio call, and the render wants the
// tempo before every 32-sample block: the plug-in asks at most once per processReplacing call,
// at either rate and with the smallest and a large host block, and a tempo changed between calls
// still reaches the tempo-synced modulation.
TEST_F(PluginObjectTest, TheTimeIsAskedAtMostOncePerAudioCall) {
    gFakeHost.hasTimeInfo = true;
    gFakeHost.timeInfo.flags = kVstTempoValid;
    struct Case {
        float rate;
        VstInt32 block;
    };
    for (const Case c : {Case{44100.0f, 32}, Case{44100.0f, 4096}, Case{48000.0f, 32}, Case{48000.0f, 4096}}) {
        CY5Vst* plugin = Create();
        ASSERT_NE(plugin, nullptr);
        // Timbre 0 of the combi plays with its VDA MG synced to quarter notes.
        y5::MgBlock& mg = plugin->GetHost()->GetCombiEditBuffer().Program(0).VdaMg();
        mg.Set(y5::MgBlock::kTempoSync, 1);
        mg.Set(y5::MgBlock::kNoteValue, 3);
        mg.Set(y5::MgBlock::kTimes, 15);
        plugin->setSampleRate(c.rate);
        plugin->setBlockSize(c.block);
        plugin->resume();
        std::vector<float> samples(CY5Vst::kMaxOutputs * static_cast<size_t>(c.block));
        std::vector<float*> outputs;
        for (int ch = 0; ch < CY5Vst::kMaxOutputs; ++ch)
            outputs.push_back(samples.data() + static_cast<size_t>(c.block) * ch);

        for (const double tempo : {100.0, 150.0}) {
            gFakeHost.timeInfo.tempo = tempo;
            int asked = 0;
            for (int call = 0; call < 8; ++call) {
                gFakeHostCalls.clear();
                AEffect* effect = plugin->getAeffect();
                effect->processReplacing(effect, nullptr, outputs.data(), c.block);
                const int times = CountFakeHostCalls(audioMasterGetTime);
                EXPECT_LE(times, 1) << c.rate << " Hz, " << c.block << " frames";
                asked += times;
            }
            EXPECT_GT(asked, 0);
            const float rate = y5::MgTempoSyncRate(static_cast<float>(tempo), 31250.0f, 3, 15);
            EXPECT_EQ(plugin->GetHost()->GetToneGenerator().GetMgSyncStep(2, 0), y5::TruncToInt(rate * 660.0f))
                << c.rate << " Hz, " << c.block << " frames, " << tempo << " BPM";
        }
        Close(plugin);
    }
}

TEST_F(PluginObjectTest, OwnerCallsReachTheHostAndTheConverter) {
    CY5Vst* plugin = Create();
    EXPECT_EQ(plugin->GetUniqueID(), static_cast<uint32_t>(MakeFourCC('Q', 'T', 'Y', '5')));
    EXPECT_TRUE(plugin->IsOwnUniqueID(plugin->GetUniqueID()));
    EXPECT_EQ(plugin->GetVersion(), 0x02030100u);
    EXPECT_EQ(plugin->GetEditorWindow(), nullptr); // no window before the editor is opened on a display

    plugin->EnableOutputChannel(1, false);
    EXPECT_FALSE(plugin->IsOutputChannelEnabled(1));
    plugin->EnableOutputChannel(1, true);
    EXPECT_TRUE(plugin->IsOutputChannelEnabled(1));

    gFakeHostCalls.clear();
    plugin->SetCurrentProgram(7);
    EXPECT_EQ(plugin->getProgram(), 0); // the host object keeps its own program
    EXPECT_EQ(CountFakeHostCalls(audioMasterUpdateDisplay), 1);

    plugin->GetHost()->SetParameterAutomated(0, 0.5f);
    ASSERT_FALSE(gFakeHostCalls.empty());
    EXPECT_EQ(gFakeHostCalls.back().opcode, audioMasterAutomate);
    EXPECT_EQ(plugin->GetHost()->GetMasterVolumeLevel(), 49); // trunc(100 * 0.5 - 1/200)
    plugin->GetHost()->BeginEdit(3);
    plugin->GetHost()->EndEdit(3);
    EXPECT_EQ(CountFakeHostCalls(audioMasterBeginEdit), 1);
    EXPECT_EQ(CountFakeHostCalls(audioMasterEndEdit), 1);

    char text[16];
    QRVParameterTextRequest request{0.0f, sizeof(text), text};
    EXPECT_EQ(plugin->QueryParameter(3, 2, &request), 1);
    EXPECT_STREQ(text, "L50");
    EXPECT_EQ(plugin->QueryParameter(2, 2, &request), 0);
    Close(plugin);
}

// The host's event list reaches the engine whole and in order, however long it is: its MIDI
// events go to the converter in pieces, other event types and empty entries are skipped.
TEST_F(PluginObjectTest, AHostEventListOfAnyLengthReachesTheEngineInOrder) {
    CY5Vst* plugin = CreateResumed();
    ASSERT_NE(plugin, nullptr);

    // Modulation i % 127 on channel i % 16, each followed by a SysEx-typed entry carrying 127 and
    // an empty entry: every channel's last value shows whether the list was taken whole, in
    // order and without the other types.
    constexpr int kMessages = 600;
    std::vector<VstMidiEvent> events(2 * kMessages);
    std::vector<VstEvent*> entries;
    int expected[16] = {};
    for (int i = 0; i < kMessages; ++i) {
        for (int other : {0, 1}) {
            VstMidiEvent& e = events[2 * i + other];
            e.type = other ? kVstSysExType : kVstMidiType;
            e.byteSize = sizeof(VstMidiEvent);
            e.midiData[0] = static_cast<char>(0xB0 | (i % 16));
            e.midiData[1] = 1;
            e.midiData[2] = static_cast<char>(other ? 127 : i % 127);
            entries.push_back(reinterpret_cast<VstEvent*>(&e));
        }
        entries.push_back(nullptr);
        expected[i % 16] = i % 127;
    }
    // The pointer array runs past the two entries VstEvents declares.
    std::vector<std::byte> list(offsetof(VstEvents, events) + entries.size() * sizeof(VstEvent*));
    auto* header = reinterpret_cast<VstEvents*>(list.data());
    header->numEvents = static_cast<VstInt32>(entries.size());
    std::memcpy(list.data() + offsetof(VstEvents, events), entries.data(), entries.size() * sizeof(VstEvent*));
    EXPECT_EQ(plugin->processEvents(header), 1);

    std::vector<float> samples(CY5Vst::kMaxOutputs * 64);
    std::vector<float*> outputs;
    for (int c = 0; c < CY5Vst::kMaxOutputs; ++c)
        outputs.push_back(samples.data() + 64 * c);
    plugin->processReplacing(nullptr, outputs.data(), 64);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(plugin->GetHost()->GetToneGenerator().GetChannelState(c).modulation, expected[c]) << "channel " << c;
    Close(plugin);
}

// Output buffers for processReplacing: every declared channel, 64 frames.
struct Outputs {
    std::vector<float> samples = std::vector<float>(CY5Vst::kMaxOutputs * 64);
    std::vector<float*> channels;
    Outputs() {
        for (int c = 0; c < CY5Vst::kMaxOutputs; ++c)
            channels.push_back(samples.data() + 64 * c);
    }
};

// The editor holds the state lock while it draws and builds pages; a host that sets and reads
// parameters meanwhile (some do so on their audio thread) must not wait for it. A value set then
// reads back at once and takes effect at the first block after the editor lets go.
TEST_F(PluginObjectTest, HostParametersNeverWaitForTheEditor) {
    CY5Vst* plugin = CreateResumed();
    ASSERT_NE(plugin, nullptr);
    AEffect* effect = plugin->getAeffect();
    CY5Host& host = *plugin->GetHost();
    Outputs out;

    const float half = 49.0f / 99.0f;      // master volume 49
    effect->setParameter(effect, 0, half); // nothing holds the state: applied at once
    EXPECT_FLOAT_EQ(host.GetParameter(0), half);
    const float trackLevel = effect->getParameter(effect, 1);

    // Lets go after 5 s at the latest, so that a call that waits shows as a failure.
    StateHolder editor(host, std::chrono::seconds(5));
    effect->setParameter(effect, 0, 1.0f);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 1.0f) << "the value set reads back";
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 1), trackLevel) << "the value read last";
    plugin->processReplacing(nullptr, out.channels.data(), 64);
    EXPECT_FLOAT_EQ(host.GetParameter(0), half) << "not applied while the editor holds the state";
    EXPECT_TRUE(editor.Release()) << "a host call waited for the editor";

    plugin->processReplacing(nullptr, out.channels.data(), 64);
    EXPECT_FLOAT_EQ(host.GetParameter(0), 1.0f);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 1.0f);
    Close(plugin);
}

// A host's event list of one program change on the first MIDI channel.
struct ProgramChangeEvents {
    VstMidiEvent event{};
    VstEvents list{};
    explicit ProgramChangeEvents(int program) {
        event.type = kVstMidiType;
        event.byteSize = sizeof(event);
        event.midiData[0] = static_cast<char>(0xC0);
        event.midiData[1] = static_cast<char>(program);
        list.numEvents = 1;
        list.events[0] = reinterpret_cast<VstEvent*>(&event);
    }
};

VstIntPtr Dispatch(CY5Vst* plugin, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr) {
    AEffect* effect = plugin->getAeffect();
    return effect->dispatcher(effect, opcode, index, value, ptr, 0.0f);
}

// The uncompressed bank chunk of the instrument's state in another mode.
std::vector<uint8_t> ImageInMode(CY5Host& host, uint32_t mode) {
    void* built = nullptr;
    const int32_t size = host.BuildAllDataImage(&built);
    std::vector<uint8_t> image(static_cast<uint8_t*>(built), static_cast<uint8_t*>(built) + size);
    y5test::SetImageMode(image.data(), mode);
    return image;
}

// Program changes (display updates), a chunk that changes the mode, a program change by MIDI
// applied by the render, the editor's own automation and gestures made while it holds the state,
// and a change of the editor's size: every call reaches the host, none under a lock of ours (the
// fixture checks), and what the editor sent under its hold arrives once it lets go, in order.
TEST_F(PluginObjectTest, NoticesReachTheHostOutsideTheLocksInTheOrderMade) {
    gFakeHost.hasTimeInfo = true;
    gFakeHost.timeInfo.flags = kVstTempoValid;
    gFakeHost.timeInfo.tempo = 100.0;
    gFakeHost.canSizeWindow = true;
    CY5Vst* plugin = CreateResumed();
    ASSERT_NE(plugin, nullptr);
    CY5Host& host = *plugin->GetHost();
    Outputs out;

    auto displayUpdates = [] { return CountFakeHostCalls(audioMasterUpdateDisplay); };
    gFakeHostCalls.clear();
    Dispatch(plugin, effSetProgram, 0, 3);
    EXPECT_EQ(displayUpdates(), 1) << "the program change";
    std::vector<uint8_t> image = ImageInMode(host, kModeMulti);
    EXPECT_EQ(Dispatch(plugin, effSetChunk, 0, static_cast<VstIntPtr>(image.size()), image.data()), 1);
    EXPECT_EQ(host.GetMode(), kModeMulti);
    EXPECT_GT(displayUpdates(), 1) << "the chunk";
    const int beforeMidi = displayUpdates();
    ProgramChangeEvents change(9);
    plugin->processEvents(&change.list);
    plugin->processReplacing(nullptr, out.channels.data(), 64);
    plugin->processReplacing(nullptr, out.channels.data(), 64);
    EXPECT_GT(displayUpdates(), beforeMidi) << "the program change by MIDI";

    {
        const y5::GuardScope state(host.GetStateGuard());
        gFakeHostCalls.clear();
        host.BeginEdit(0);
        plugin->AutomateParameter(0, 0.25f);
        host.EndEdit(0);
        static_cast<CY5VstEditor*>(plugin->getEditor())->SetViewScalingIndex(4);
        EXPECT_TRUE(gFakeHostCalls.empty()) << "nothing while the state is held";
    }
    std::vector<VstInt32> opcodes;
    for (const FakeHostCall& call : gFakeHostCalls)
        opcodes.push_back(call.opcode);
    EXPECT_EQ(opcodes, (std::vector<VstInt32>{audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit,
                                              audioMasterCanDo, audioMasterSizeWindow}));
    EXPECT_FLOAT_EQ(gFakeHostCalls[1].opt, 0.25f);
    Close(plugin);
}

// A host that sets a parameter while the editor holds the state, then makes another call from the
// same thread (which waits for the editor): the set takes effect first, as it was made first.
TEST_F(PluginObjectTest, AParameterSetWhileTheStateIsBusyTakesEffectBeforeTheHostsNextCall) {
    constexpr float kLevel = 0.3f; // TRACK1 LEVEL 29
    CY5Vst* reference = Create();
    ASSERT_NE(reference, nullptr);
    Dispatch(reference, effSetProgram, 0, 5);
    AEffect* referenceEffect = reference->getAeffect();
    const float programLevel = referenceEffect->getParameter(referenceEffect, 1);
    referenceEffect->setParameter(referenceEffect, 1, kLevel);
    const float setLevel = referenceEffect->getParameter(referenceEffect, 1);
    ASSERT_NE(programLevel, setLevel);

    struct Case {
        const char* call;
        int index;
        float value;
        std::function<void(CY5Vst*)> check;
    };
    const Case cases[] = {
        {"effSetProgram", 1, kLevel,
         [&](CY5Vst* plugin) {
             Dispatch(plugin, effSetProgram, 0, 5);
             Outputs out;
             plugin->processReplacing(nullptr, out.channels.data(), 64);
             EXPECT_FLOAT_EQ(plugin->getAeffect()->getParameter(plugin->getAeffect(), 1), programLevel)
                 << "the program's level wins";
         }},
        {"effGetChunk", 1, kLevel,
         [&](CY5Vst* plugin) {
             void* data = nullptr;
             const VstIntPtr size = Dispatch(plugin, effGetChunk, 0, 0, &data);
             ASSERT_GT(size, 0);
             const std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
             EXPECT_EQ(Dispatch(reference, effSetChunk, 0, size, const_cast<uint8_t*>(chunk.data())), 1);
             EXPECT_FLOAT_EQ(referenceEffect->getParameter(referenceEffect, 1), setLevel) << "the chunk holds it";
         }},
        {"effGetParamDisplay", 0, 0.5f,
         [&](CY5Vst* plugin) {
             char text[64] = {};
             Dispatch(plugin, effGetParamDisplay, 0, 0, text);
             EXPECT_STREQ(text, "49");
         }},
    };
    for (const Case& c : cases) {
        CY5Vst* plugin = CreateResumed();
        ASSERT_NE(plugin, nullptr);
        SCOPED_TRACE(c.call);
        {
            StateHolder busy(*plugin->GetHost(), std::chrono::milliseconds(200));
            plugin->getAeffect()->setParameter(plugin->getAeffect(), c.index, c.value);
            c.check(plugin); // waits for the holder to let go
        }
        Close(plugin);
    }
    Close(reference);
}

// While another thread holds the state, every host parameter reads what it reads once the state is
// free: on a fresh instance, and after each kind of change.
TEST_F(PluginObjectTest, EveryHostParameterReadsItsCurrentValueWhileTheStateIsBusy) {
    CY5Vst* other = Create();
    ASSERT_NE(other, nullptr);
    Dispatch(other, effSetProgram, 0, 12);
    other->getAeffect()->setParameter(other->getAeffect(), 31, 0.0f); // TRACK3 LEVEL
    void* otherData = nullptr;
    const VstIntPtr otherSize = Dispatch(other, effGetChunk, 0, 0, &otherData);
    ASSERT_GT(otherSize, 0);
    std::vector<uint8_t> otherChunk(static_cast<uint8_t*>(otherData), static_cast<uint8_t*>(otherData) + otherSize);
    Close(other);

    CY5Vst* plugin = CreateResumed();
    ASSERT_NE(plugin, nullptr);
    AEffect* effect = plugin->getAeffect();
    CY5Host& host = *plugin->GetHost();
    Outputs out;
    ProgramChangeEvents change(21);

    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"a fresh instance", [] {}},
        {"a direct set",
         [&] {
             effect->setParameter(effect, 0, 0.3f);
             effect->setParameter(effect, 17, 0.9f); // TRACK2 PAN
         }},
        {"a program change", [&] { Dispatch(plugin, effSetProgram, 0, 7); }},
        {"a chunk", [&] { Dispatch(plugin, effSetChunk, 0, otherSize, otherChunk.data()); }},
        {"a program change by MIDI",
         [&] {
             plugin->processEvents(&change.list);
             plugin->processReplacing(nullptr, out.channels.data(), 64);
             plugin->processReplacing(nullptr, out.channels.data(), 64);
         }},
    };
    for (const Step& step : steps) {
        step.run();
        std::vector<float> current;
        {
            const y5::GuardScope state(host.GetStateGuard());
            const y5::GuardScope lock(host.GetGuard());
            for (int i = 0; i < CY5Vst::kNumParameters; ++i)
                current.push_back(host.GetParameter(i));
        }
        std::vector<float> read;
        {
            StateHolder busy(host);
            for (int i = 0; i < CY5Vst::kNumParameters; ++i)
                read.push_back(effect->getParameter(effect, i));
        }
        EXPECT_EQ(read, current) << "after " << step.what;
    }
    Close(plugin);
}

// A host chasing controllers sends more of them than the model's ring holds, then a program
// change, while the editor works. The program change waits in order and is applied once the
// editor lets go; the controllers sent after it stay with the tone generator although the load
// resets the channel's controllers (a combi's load those of every channel).
TEST_F(PluginObjectTest, AProgramChangeAfterAControllerBurstWaitsForTheEditor) {
    struct Case {
        uint32_t mode;
        uint8_t channel; // track 3's in Multi mode, the global one in Combi mode
    };
    for (const Case c : {Case{kModeMulti, 3}, Case{kModeCombi, 0}}) {
        DrivenPlugin p(c.mode);
        CY5Host& host = p.Host();
        ASSERT_EQ(host.GetGlobalSetting(kGlobalMidiChannel), 0);
        auto loaded = [&] {
            return c.mode == kModeCombi ? host.GetCombiViewState().Get(ModeViewState::Combi::kIndex)
                                        : host.GetMultiEditBuffer().Timbre(3).Get(TimbreRecord::kProgram);
        };
        ASSERT_NE(loaded(), 9);
        const auto controlChange = static_cast<uint8_t>(0xB0 | c.channel);
        std::vector<Midi> burst;
        for (int i = 0; i < 1100; ++i)
            burst.push_back({controlChange, 7, static_cast<uint8_t>(i % 128)});
        burst.push_back({static_cast<uint8_t>(0xC0 | c.channel), 9, 0});
        burst.push_back({controlChange, 7, 33});
        burst.push_back({controlChange, 10, 20});

        StateHolder editor(host);
        p.Block(burst);
        p.Play({}, 2);
        EXPECT_NE(loaded(), 9) << "applied while the editor holds the state";
        EXPECT_TRUE(editor.Release()) << "the audio waited for the editor";
        p.Block();
        EXPECT_EQ(loaded(), 9) << "mode " << c.mode;
        const MidiChannelState& channel = host.GetToneGenerator().GetChannelState(c.channel);
        EXPECT_EQ(channel.volume, 33) << "mode " << c.mode;
        EXPECT_EQ(channel.pan, 20) << "mode " << c.mode;
    }
}

// 20,000 mixed messages on 16 channels over 2 s of blocks while the editor works: notes,
// controllers (a mapped one among them), bank selects, program changes and pitch bends. Once the
// editor lets go, each track (Multi mode) or the combi (Combi mode, global channel) is on the
// last program sent, and each channel holds the last controller values sent; a combi load resets
// every channel's controllers, so in Combi mode only those sent after the last one count.
TEST_F(PluginObjectTest, EveryChannelEndsOnWhatWasSentLastWhileTheEditorWorked) {
    for (const uint32_t mode : {kModeMulti, kModeCombi}) {
        DrivenPlugin p(mode);
        CY5Host& host = p.Host();
        host.AssignController(kTimbreLevel, 20);
        const bool combi = mode == kModeCombi;
        const int global = host.GetGlobalSetting(kGlobalMidiChannel);
        const LibraryKind kind = combi ? kLibraryCombi : kLibraryProgram;

        struct Channel {
            ProgramOfChannel program;
            int modulation = 0, volume = 127, pan = 64, expression = 127, bend = 0; // as reset
            int level = -1;                                                         // mapped; -1 before any
        };
        Channel expected[16];
        for (int c = 0; c < 16; ++c)
            expected[c].program.bank = combi ? host.GetCombiViewState().Get(ModeViewState::Combi::kBank)
                                             : host.GetMultiEditBuffer().Timbre(c % 8).Get(TimbreRecord::kBank);
        auto expect = [&](const Midi& m) {
            Channel& e = expected[m.status & 0x0F];
            e.program.Receive(kind, m);
            if (combi && (m.status & 0x0F) == global && (m.status & 0xF0) == 0xC0)
                for (Channel& any : expected)
                    any = Channel{any.program};
            if ((m.status & 0xF0) == 0xE0)
                e.bend = (m.data1 | m.data2 << 7) - 8192;
            if ((m.status & 0xF0) != 0xB0)
                return;
            for (auto [controller, value] :
                 {std::pair{1, &e.modulation}, std::pair{7, &e.volume}, std::pair{10, &e.pan},
                  std::pair{11, &e.expression}, std::pair{20, &e.level}})
                if (m.data1 == controller)
                    *value = m.data2;
        };

        uint32_t seed = 12345;
        auto next = [&](uint32_t n) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<uint8_t>((seed >> 8) % n);
        };
        std::vector<Midi> messages;
        for (int i = 0; i < 20000; ++i) {
            const uint8_t c = next(16);
            const uint32_t pick = next(100);
            const uint8_t value = next(128);
            auto control = [&](uint8_t controller) { return Midi{static_cast<uint8_t>(0xB0 | c), controller, value}; };
            Midi m{};
            if (pick < 30)
                m = {static_cast<uint8_t>(0x90 | c), static_cast<uint8_t>(36 + next(48)),
                     static_cast<uint8_t>(1 + next(127))};
            else if (pick < 50)
                m = {static_cast<uint8_t>(0x80 | c), static_cast<uint8_t>(36 + next(48)), 0};
            else if (pick < 58)
                m = control(1);
            else if (pick < 66)
                m = control(7);
            else if (pick < 71)
                m = control(10);
            else if (pick < 76)
                m = control(11);
            else if (pick < 84)
                m = control(20);
            else if (pick < 91)
                m = {static_cast<uint8_t>(0xE0 | c), value, next(128)};
            else if (pick < 95)
                m = {static_cast<uint8_t>(0xB0 | c), 32, next(3)}; // banks holding 100 of each
            else
                m = {static_cast<uint8_t>(0xC0 | c), next(100), 0};
            messages.push_back(m);
            expect(m);
        }

        StateHolder editor(host);
        p.Play(messages, 2);
        EXPECT_TRUE(editor.Release()) << "the audio waited for the editor";
        p.Block();
        p.Block();

        for (int c = 0; c < 16; ++c) {
            const MidiChannelState& channel = host.GetToneGenerator().GetChannelState(c);
            const Channel& e = expected[c];
            EXPECT_EQ(channel.modulation, e.modulation) << "mode " << mode << ", channel " << c;
            EXPECT_EQ(channel.volume, e.volume) << "mode " << mode << ", channel " << c;
            EXPECT_EQ(channel.pan, e.pan) << "mode " << mode << ", channel " << c;
            EXPECT_EQ(channel.expression, e.expression) << "mode " << mode << ", channel " << c;
            EXPECT_EQ(channel.pitchBend, e.bend) << "mode " << mode << ", channel " << c;
        }
        if (combi) {
            const ModeViewState::Combi& view = host.GetCombiViewState();
            EXPECT_EQ(view.Get(ModeViewState::Combi::kBank), expected[global].program.bank);
            EXPECT_EQ(view.Get(ModeViewState::Combi::kIndex), expected[global].program.index);
        }
        // The controller map acts on a channel where some timbre takes control changes.
        bool mapped[16] = {};
        for (int t = 0; t < 8; ++t)
            mapped[host.GetTimbreParameter(t, kTimbreMidiChannel)] |=
                host.GetPerformanceCopy().Timbre(t).Get(TimbreRecord::kReceiveControlChange) != 0;
        for (int t = 0; t < 8; ++t) {
            const int c = host.GetTimbreParameter(t, kTimbreMidiChannel);
            if (!combi) {
                const TimbreRecord& track = host.GetMultiEditBuffer().Timbre(t);
                EXPECT_EQ(track.Get(TimbreRecord::kBank), expected[c].program.bank) << "track " << t;
                EXPECT_EQ(track.Get(TimbreRecord::kProgram), expected[c].program.index) << "track " << t;
            }
            if (mapped[c] && expected[c].level >= 0) {
                EXPECT_EQ(host.GetTimbreParameter(t, kTimbreLevel), y5::TruncToInt(expected[c].level * 0.78125f))
                    << "mode " << mode << ", timbre " << t;
            }
        }
    }
}

// A controller flood longer than the backlog (a host chasing for minutes) folds to the last value
// of each channel and controller within each stretch between program or bank changes: the program
// changes land in order and every track ends on its last values.
TEST_F(PluginObjectTest, AControllerFloodFoldsToTheLastValues) {
    DrivenPlugin p(kModeMulti);
    CY5Host& host = p.Host();
    host.AssignController(kTimbreLevel, 20);
    host.AssignController(kTimbrePan, 21);
    const int ownBank = host.GetMultiEditBuffer().Timbre(2).Get(TimbreRecord::kBank);
    std::vector<Midi> messages;
    int level[8] = {}, pan[8] = {}, volume[8] = {};
    auto flood = [&](uint8_t controller, int* last, int shift) {
        for (int i = 0; i < 40000; ++i) {
            const int t = i % 8;
            last[t] = (i * 7 + t + shift) % 128;
            messages.push_back({static_cast<uint8_t>(0xB0 | t), controller, static_cast<uint8_t>(last[t])});
        }
    };
    flood(20, level, 0);
    messages.insert(messages.end(), {{0xB1, 32, 2}, {0xC1, 9, 0}});
    flood(21, pan, 0);
    flood(7, volume, 0);
    messages.push_back({0xC2, 10, 0});
    flood(20, level, 50);

    StateHolder editor(host);
    p.Play(messages, 2);
    EXPECT_TRUE(editor.Release()) << "the audio waited for the editor";
    p.Block();

    const MultiRecord& multi = host.GetMultiEditBuffer();
    EXPECT_EQ(multi.Timbre(1).Get(TimbreRecord::kBank), 2);
    EXPECT_EQ(multi.Timbre(1).Get(TimbreRecord::kProgram), 9);
    EXPECT_EQ(multi.Timbre(2).Get(TimbreRecord::kBank), ownBank);
    EXPECT_EQ(multi.Timbre(2).Get(TimbreRecord::kProgram), 10);
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(host.GetTimbreParameter(t, kTimbreLevel), y5::TruncToInt(level[t] * 0.78125f)) << t;
        EXPECT_EQ(host.GetTimbreParameter(t, kTimbrePan), y5::TruncToInt(pan[t] * 0.7890625f)) << t;
        EXPECT_EQ(host.GetToneGenerator().GetChannelState(t).volume, volume[t]) << t;
    }
    EXPECT_EQ(host.GetQueuedMidiBacklog().lost, 0u);
}

TEST_F(PluginObjectTest, ViewScalingIsStoredAndReadByLaterEditors) {
    StorePreference("ViewScalingIndex=7");
    CY5Vst* plugin = Create();
    auto* editor = static_cast<CY5VstEditor*>(plugin->getEditor());
    EXPECT_EQ(editor->GetViewScalingIndex(), 2u); // out of range reads as 2
    EXPECT_FLOAT_EQ(editor->GetViewScale(), 0.35f);

    gFakeHost.canSizeWindow = true;
    gFakeHostCalls.clear();
    editor->SetViewScalingIndex(5);
    editor->SetViewScalingIndex(5); // unchanged: no second resize
    EXPECT_EQ(CountFakeHostCalls(audioMasterSizeWindow), 1);
    ERect* rect = nullptr;
    ASSERT_TRUE(editor->getRect(&rect));
    int32_t width = 0, height = 0;
    float scale = 0;
    editor->GetViewSize(&width, &height, &scale);
    EXPECT_EQ(rect->right, static_cast<VstInt16>(width * 0.5f));
    EXPECT_EQ(rect->bottom, static_cast<VstInt16>(height * 0.5f));

    CY5Vst* second = Create(); // shares the store: sees the new index at once
    EXPECT_EQ(static_cast<CY5VstEditor*>(second->getEditor())->GetViewScalingIndex(), 5u);
    editor->SetViewScalingIndex(100);
    EXPECT_EQ(editor->GetViewScalingIndex(), 2u);
    editor->SetViewScalingIndex(4);
    Close(second);
    Close(plugin);

    // The last instance flushed the store: a later process reads it from the file.
    CJelPreferences reader;
    ASSERT_TRUE(reader.Open(CY5Preferences::kDomain));
    EXPECT_EQ(reader.GetInt("ViewScalingIndex", -1), 4);
}

TEST_F(PluginObjectTest, NegativeStoredViewScalingReadsAsTheDefault) {
    StorePreference("ViewScalingIndex=-1");
    CY5Vst* plugin = Create();
    EXPECT_EQ(static_cast<CY5VstEditor*>(plugin->getEditor())->GetViewScalingIndex(), 2u);
    Close(plugin);
}

} // namespace
