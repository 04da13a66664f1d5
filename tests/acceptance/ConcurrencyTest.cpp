// The built bundle under hosts that call from several threads at once: instances made and closed
// on many threads, one instance rendering with MIDI on its audio thread while the host's other
// thread sets and reads its state, and the render going on while the editor waits on the user.
// Built also with ThreadSanitizer (scripts/build-and-test.sh), where any data race fails the run.
#include "tests/acceptance/EditorFixture.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/XUser.h"

namespace {

using y5test::AcceptanceTest;
using Clock = std::chrono::steady_clock;

// The module, and Cairo with it, stays loaded to the end of the process, as most hosts keep it:
// Cairo's rasterizer leaves its constructor's tables behind when it is unloaded (see
// tests/lsan.supp), and this program unloads it after many threads have loaded it.
void KeepModuleLoaded() {
    dlopen(y5::ResolvePluginBinary(y5test::kBundle).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

class ConcurrencyTest : public AcceptanceTest {
protected:
    static void SetUpTestSuite() { KeepModuleLoaded(); }
};

// The preferences store is shared by every instance and counted: with the count racing, stores
// leaked, or one was closed under instances still reading it (their output count then fell back
// to the default). One instance stays open throughout, as in a host's project, so that the
// module and its wave data stay loaded and the rounds cost only the instances.
TEST_F(ConcurrencyTest, InstancesMadeAndClosedOnEightThreadsShareOnePreferencesStore) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 40;
    constexpr VstInt32 kStoredOutputs = 2 * 3 + 2;
    StoreOutputNum(3);
    auto kept = Load();
    ASSERT_TRUE(kept);

    std::atomic<int> made{0}, wrongOutputs{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            y5::HostOptions options;
            options.productString = "Acceptance DAW";
            for (int round = 0; round < kRounds; ++round) {
                std::string error;
                auto plugin = y5::VstPlugin::Load(y5test::kBundle, options, error);
                if (!plugin)
                    continue;
                ++made;
                plugin->Open();
                if (plugin->Effect()->numOutputs != kStoredOutputs)
                    ++wrongOutputs;
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(made.load(), kThreads * kRounds);
    EXPECT_EQ(wrongOutputs.load(), 0);
    auto after = Load();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Effect()->numOutputs, kStoredOutputs);
    kept.reset();
    after.reset(); // the last instance closes the store
    std::ifstream in(dir / "config/com.nixa.Y5.conf");
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("OutputNum=3"), std::string::npos) << stored;
}

// The audio thread renders with notes, controllers, bank selects and program changes; the host's
// other thread meanwhile takes and restores the chunk in both forms, selects programs, sets
// parameters and gives the (windowless) editor its idle passes. Bounded in time, not in rounds,
// so that a sanitizer's slower run takes no longer.
TEST_F(ConcurrencyTest, RenderingWhileTheOtherThreadSetsAndReadsTheState) {
    constexpr auto kRunTime = std::chrono::seconds(3);
    constexpr int kBlock = 256;
    auto plugin = Load();
    ASSERT_TRUE(plugin);
    plugin->Open();
    plugin->SetSampleRate(44100.0);
    plugin->SetBlockSize(kBlock);
    plugin->Resume();
    plugin->Dispatch(effEditOpen); // no window: the idle passes still deliver the notices

    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        for (uint8_t step = 0; !stop.load(); ++step) {
            const uint8_t channel = step % 4;
            const uint8_t note = static_cast<uint8_t>(36 + step % 48);
            const y5::MidiMessage messages[] = {
                {0, {static_cast<uint8_t>(0x90 | channel), note, 100}},
                {16, {static_cast<uint8_t>(0xB0 | channel), 1, static_cast<uint8_t>(step & 0x7F)}},
                {32, {static_cast<uint8_t>(0xB0 | channel), 7, 100}},
                {48, {static_cast<uint8_t>(0xB0 | channel), 64, static_cast<uint8_t>(step & 0x40)}},
                {64, {static_cast<uint8_t>(0xB0 | channel), 92, static_cast<uint8_t>(step & 0x40)}},
                {80, {static_cast<uint8_t>(0xE0 | channel), 0, static_cast<uint8_t>(step & 0x7F)}},
                {96, {static_cast<uint8_t>(0xB0 | channel), 0, 0}},
                {96, {static_cast<uint8_t>(0xB0 | channel), 32, static_cast<uint8_t>(step % 2)}},
                {100, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(step % 100), 0}},
                {200, {static_cast<uint8_t>(0x80 | channel), note, 0}},
            };
            plugin->SendMidi(messages, std::size(messages));
            plugin->Process(kBlock);
            ++blocks;
        }
    });

    int rounds = 0, refusedChunks = 0;
    const AEffect* effect = plugin->Effect();
    for (const auto end = Clock::now() + kRunTime; Clock::now() < end; ++rounds) {
        const VstInt32 preset = rounds % 2;
        void* data = nullptr;
        const VstIntPtr size = plugin->Dispatch(effGetChunk, preset, 0, &data);
        if (size > 0 && data) {
            std::vector<uint8_t> copy(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
            refusedChunks += plugin->Dispatch(effSetChunk, preset, size, copy.data()) != 1;
        } else {
            ++refusedChunks;
        }
        plugin->Dispatch(effSetProgram, 0, rounds % effect->numPrograms);
        effect->setParameter(const_cast<AEffect*>(effect), rounds % effect->numParams,
                             static_cast<float>(rounds % 11) / 10.0f);
        plugin->Dispatch(effEditIdle);
    }
    stop = true;
    audio.join();

    EXPECT_GT(rounds, 0);
    EXPECT_GT(blocks.load(), 0);
    EXPECT_EQ(refusedChunks, 0);
    plugin->Dispatch(effEditClose);
}

// An editor open on a private display while the audio thread renders.
class EditorWaitTest : public y5test::OpenEditorFixture {
protected:
    static void SetUpTestSuite() { KeepModuleLoaded(); }
    static constexpr int kBlock = 256;
    // The Utility menu's button in the upper bar, layout pixels.
    static constexpr int kUtilityX = 460, kUtilityY = 204;

    void SetUp() override {
        OpenEditorFixture::SetUp();
        if (IsSkipped())
            return;
        plugin = Load();
        ASSERT_TRUE(plugin);
        plugin->SetSampleRate(44100.0);
        plugin->SetBlockSize(kBlock);
        plugin->Resume();
        OpenSettled();
    }
};

// A menu opened by a click and the Yes/No box chosen from it each wait inside an event that the
// editor handles holding the host lock; the render must not wait with them.
TEST_F(EditorWaitTest, TheRenderGoesOnWhileAMenuOrAMessageBoxWaits) {
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        while (!stop.load()) {
            plugin->Process(kBlock);
            ++blocks;
        }
    });
    // The blocks rendered over a stretch of a wait.
    auto rendered = [&] {
        const int before = blocks.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return blocks.load() - before;
    };
    int inMenu = -1, inBox = -1;
    std::string question;
    {
        y5test::XUser user(
            [&](y5test::XUser& u, Window menu) {
                inMenu = rendered();
                const std::string items = u.Text(menu, "_JEL_ITEMS");
                int row = 0;
                for (size_t at = 0; at < items.size() && items.compare(at, 9, "All Clear") != 0; ++row)
                    at = items.find('\n', at) + 1;
                const JelPoint p = y5test::MenuRowCentre(u, menu, row);
                u.Click(menu, p.x, p.y);
                const Window box = u.WaitFor("_JEL_BUTTONS");
                if (!box)
                    return;
                question = u.Text(box, "_JEL_TEXT");
                inBox = rendered();
                const std::vector<long> r = u.Numbers(box, "_JEL_BUTTON_RECTS");
                if (r.size() >= 8) // "No", the second button
                    u.Click(box, static_cast<int>(r[4] + 5), static_cast<int>(r[5] + 5));
            },
            "_JEL_ITEMS");
        Click(editor, scale, kUtilityX, kUtilityY);
        for (int pass = 0; pass < 100 && inBox < 0; ++pass)
            Idle(*plugin, 1); // the pass that handles the click returns when the box has its answer
    }
    stop = true;
    audio.join();

    EXPECT_EQ(question, "Are you sure ?");
    EXPECT_GT(inMenu, 0) << "blocks rendered while the menu was open";
    EXPECT_GT(inBox, 0) << "blocks rendered while the box was open";
}

} // namespace
