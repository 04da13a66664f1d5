// The built bundle under hosts that call from several threads at once: instances made and closed
// on many threads, one instance rendering with MIDI on its audio thread while the host's other
// thread sets and reads its state, the render going on while the editor waits on the user, and a
// mode change waiting for the render to fade the sound out.
// Built also with ThreadSanitizer (scripts/build-and-test.sh), where any data race fails the run.
#include "tests/acceptance/EditorFixture.h"

#include <dlfcn.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "plugin/SynthMode.h"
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

// The plug-in's bank chunk inflated into the uncompressed image, as effSetChunk takes it too;
// empty when the chunk does not inflate to exactly one image.
std::vector<uint8_t> Inflated(const uint8_t* chunk, size_t size) {
    if (size <= y5::kFileHeaderSize || FileHeader::Read(chunk).Get(FileHeader::kSizeField) != size - 8)
        return {};
    std::vector<uint8_t> image(AllDataImage::kSize + 1); // room for one byte too many
    uLongf length = static_cast<uLongf>(image.size() - y5::kFileHeaderSize);
    if (uncompress(image.data() + y5::kFileHeaderSize, &length, chunk + y5::kFileHeaderSize,
                   static_cast<uLong>(size - y5::kFileHeaderSize)) != Z_OK ||
        length != AllDataImage::kSize - y5::kFileHeaderSize)
        return {};
    image.resize(AllDataImage::kSize);
    std::copy(chunk, chunk + y5::kFileHeaderSize, image.begin());
    FileHeader header = FileHeader::Read(image.data());
    header.Set(FileHeader::kSizeField, AllDataImage::kSize - 8);
    header.Set(FileHeader::kFlags, 0u);
    header.WriteTo(image.data());
    return image;
}

std::vector<uint8_t> BankChunk(y5::VstPlugin& plugin) {
    void* data = nullptr;
    const VstIntPtr size = plugin.Dispatch(effGetChunk, 0, 0, &data);
    return size > 0 && data ? std::vector<uint8_t>(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size)
                            : std::vector<uint8_t>{};
}

// The plug-in's own state as the uncompressed image effSetChunk takes; empty when not whole.
std::vector<uint8_t> BankImage(y5::VstPlugin& plugin) {
    const std::vector<uint8_t> chunk = BankChunk(plugin);
    return Inflated(chunk.data(), chunk.size());
}

// The image with its user banks full of noise: its bank chunk hardly shrinks (about 3.5 MB).
std::vector<uint8_t> WithNoisyBanks(std::vector<uint8_t> image) {
    std::mt19937 random(7);
    for (size_t at = AllDataImage::kUserCombis.offset; at < AllDataImage::kUserDrumKits.End(); ++at)
        image[at] = static_cast<uint8_t>(random());
    return image;
}

// Two threads of the plug-in host asking for bank chunks and copying each at once, as a host
// saving its project does; every copy is checked whole (its size field and one image inflated),
// and a few of each size are kept for effSetChunk to take afterwards.
class ChunkReaders {
public:
    explicit ChunkReaders(y5::VstPlugin& plugin) {
        for (int r = 0; r < 2; ++r)
            threads_.emplace_back([this, &plugin] {
                while (!stop_.load()) {
                    void* data = nullptr;
                    const VstIntPtr size = plugin.Dispatch(effGetChunk, 0, 0, &data);
                    if (size <= 0 || !data) {
                        ++refused_;
                        continue;
                    }
                    const std::vector<uint8_t> copy(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
                    ++read_;
                    if (Inflated(copy.data(), copy.size()).empty()) {
                        ++torn_;
                        continue;
                    }
                    const std::lock_guard lock(samplesMutex_);
                    if (samples_.size() < 8 && (samples_.empty() || samples_.back().size() != copy.size()))
                        samples_.push_back(copy);
                }
            });
    }
    ~ChunkReaders() { Stop(); }
    void Stop() {
        stop_ = true;
        for (std::thread& t : threads_)
            if (t.joinable())
                t.join();
    }
    int Read() const { return read_.load(); }
    int Torn() const { return torn_.load(); }
    int Refused() const { return refused_.load(); }
    const std::vector<std::vector<uint8_t>>& Samples() const { return samples_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> read_{0}, torn_{0}, refused_{0};
    std::mutex samplesMutex_;
    std::vector<std::vector<uint8_t>> samples_;
    std::vector<std::thread> threads_;
};

// Every sample chunk is taken whole by another instance.
void ExpectAccepted(y5::VstPlugin& other, std::vector<std::vector<uint8_t>> samples) {
    for (std::vector<uint8_t>& chunk : samples)
        EXPECT_EQ(other.Dispatch(effSetChunk, 0, static_cast<VstIntPtr>(chunk.size()), chunk.data()), 1)
            << chunk.size() << " bytes";
}

// Long enough for ThreadSanitizer to see the threads meet in every order; the AddressSanitizer run
// of the same tests, which looks for a torn or freed chunk being read, needs less.
#ifdef __SANITIZE_THREAD__
constexpr auto kChunkRunTime = std::chrono::seconds(15);
#else
constexpr auto kChunkRunTime = std::chrono::seconds(5);
#endif

// Two threads ask for the bank chunk while a third sets a small state and a large one by turns:
// a chunk handed out stays as it was while its caller copies it.
TEST_F(ConcurrencyTest, BankChunksStayWholeWhileTwoThreadsAskAndAThirdSetsTheState) {
    auto plugin = Load();
    ASSERT_TRUE(plugin);
    plugin->Open();
    std::vector<uint8_t> small = BankImage(*plugin);
    ASSERT_FALSE(small.empty());
    std::vector<uint8_t> large = WithNoisyBanks(small);
    ChunkReaders readers(*plugin);
    int rounds = 0, refusedSets = 0;
    for (const auto end = Clock::now() + kChunkRunTime; Clock::now() < end; ++rounds) {
        std::vector<uint8_t>& state = rounds % 2 ? large : small;
        refusedSets += plugin->Dispatch(effSetChunk, 0, static_cast<VstIntPtr>(state.size()), state.data()) != 1;
    }
    readers.Stop();
    EXPECT_EQ(refusedSets, 0);
    EXPECT_GT(readers.Read(), 0);
    EXPECT_EQ(readers.Torn(), 0) << "of " << readers.Read();
    EXPECT_EQ(readers.Refused(), 0);
    EXPECT_GE(readers.Samples().size(), 2u) << "both states were read";
    auto other = Load();
    ASSERT_TRUE(other);
    other->Open();
    ExpectAccepted(*other, readers.Samples());
}

// A host may copy a chunk a while after asking for it (one saving its project on a thread of its
// own). The late copies come half a second apart; ThreadSanitizer, which sees the race itself
// rather than what it did to a copy, gets the longer run.
#ifdef __SANITIZE_THREAD__
constexpr auto kLateCopyRunTime = std::chrono::seconds(30);
#else
constexpr auto kLateCopyRunTime = std::chrono::seconds(10);
#endif

// This thread copies its bank chunk half a second after asking, while one thread sets large states
// and asks and another asks, both copying at once: many chunks, taking far more memory than one,
// are made and handed out meanwhile, and the late copy is still the chunk this thread was handed.
TEST_F(ConcurrencyTest, ABankChunkStaysWholeUntilItsThreadAsksAgain) {
    auto plugin = Load();
    ASSERT_TRUE(plugin);
    plugin->Open();
    std::vector<uint8_t> state = BankImage(*plugin);
    ASSERT_FALSE(state.empty());
    state = WithNoisyBanks(std::move(state));
    const std::vector<uint8_t> noisy = state;
    // The banks start with a run of zeros of a length that changes with each state set, and so
    // does the chunk's: a late copy that reads a chunk made after it does not pass as whole.
    constexpr size_t kZeroStep = 4096;
    constexpr int kLengths = 15;
    auto setState = [&](int round) {
        const auto banks = state.begin() + AllDataImage::kUserCombis.offset;
        const auto noise = noisy.begin() + AllDataImage::kUserCombis.offset;
        std::copy(noise, noise + kZeroStep * kLengths, banks);
        std::fill_n(banks, kZeroStep * (1 + round % kLengths), 0);
        return plugin->Dispatch(effSetChunk, 0, static_cast<VstIntPtr>(state.size()), state.data()) == 1;
    };
    auto askAndCopy = [&](std::vector<uint8_t>& copy) {
        void* data = nullptr;
        const VstIntPtr size = plugin->Dispatch(effGetChunk, 0, 0, &data);
        if (size > 0 && data)
            copy.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };

    std::atomic<bool> stop{false};
    std::atomic<int> refusedSets{0};
    std::thread setter([&] {
        std::vector<uint8_t> copy;
        for (int round = 0; !stop.load(); ++round) {
            refusedSets += !setState(round);
            askAndCopy(copy);
        }
    });
    std::thread asker([&] {
        std::vector<uint8_t> copy;
        while (!stop.load())
            askAndCopy(copy);
    });
    int late = 0, lateTorn = 0;
    for (const auto end = Clock::now() + kLateCopyRunTime; Clock::now() < end; ++late) {
        void* data = nullptr;
        const VstIntPtr size = plugin->Dispatch(effGetChunk, 0, 0, &data);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (size <= 0 || !data) {
            ++lateTorn;
            continue;
        }
        const std::vector<uint8_t> copy(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        lateTorn += Inflated(copy.data(), copy.size()).empty();
    }
    stop = true;
    setter.join();
    asker.join();
    EXPECT_EQ(refusedSets.load(), 0);
    EXPECT_GT(late, 0);
    EXPECT_EQ(lateTorn, 0) << "of " << late << " late copies";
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

// The render goes on with notes, controllers (some through the controller map), bank selects and
// program changes, while the editor's thread clicks every mode switch and page tab, sets each mode
// by chunk and selects programs, and another thread of the host sets and reads parameters. The
// ThreadSanitizer build runs it too.
TEST_F(EditorWaitTest, RenderingWhileTheEditorBuildsPagesAndTheHostSetsState) {
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        for (uint8_t step = 0; !stop.load(); ++step) {
            const uint8_t channel = step % 2;
            const uint8_t note = static_cast<uint8_t>(48 + step % 24);
            const y5::MidiMessage messages[] = {
                {0, {static_cast<uint8_t>(0x90 | channel), note, 90}},
                {32, {static_cast<uint8_t>(0xB0 | channel), 74, static_cast<uint8_t>(step & 0x7F)}},
                {64, {static_cast<uint8_t>(0xB0 | channel), 7, 100}},
                {96, {static_cast<uint8_t>(0xB0 | channel), 32, static_cast<uint8_t>(step % 2)}},
                {100, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(step % 50), 0}},
                {200, {static_cast<uint8_t>(0x80 | channel), note, 0}},
            };
            plugin->SendMidi(messages, std::size(messages));
            plugin->Process(kBlock);
            ++blocks;
        }
    });
    std::thread automation([&] {
        AEffect* effect = plugin->Effect();
        for (int i = 0; !stop.load(); ++i) {
            effect->setParameter(effect, i % effect->numParams, static_cast<float>(i % 7) / 6.0f);
            effect->getParameter(effect, (i + 3) % effect->numParams);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });

    // The Global page has no tabs: its mode switch is clicked last.
    const std::vector<y5test::LayoutPoint> modes = y5test::ModeSwitchPoints();
    const std::vector<y5test::LayoutPoint> tabs = y5test::PageTabPoints(y5test::kBundle);
    for (size_t m = 0; m < modes.size(); ++m) {
        Click(editor, scale, modes[m].x, modes[m].y);
        Idle(*plugin, 2);
        for (size_t t = 0; m + 1 < modes.size() && t < tabs.size(); ++t) {
            Click(editor, scale, tabs[t].x, tabs[t].y);
            Idle(*plugin, 2);
        }
    }
    for (uint32_t mode : {kModeMulti, kModeProgram, kModeCombi}) {
        ASSERT_EQ(SetModeByChunk(*plugin, mode), 1);
        Idle(*plugin, 3);
        plugin->Dispatch(effSetProgram, 0, static_cast<VstIntPtr>(10 + mode));
        Idle(*plugin, 3);
    }
    stop = true;
    audio.join();
    automation.join();
    EXPECT_GT(blocks.load(), 0);
}

// The chunks again, with the editor's thread also saving all data through its file dialog and
// clearing everything through the Utility menu between the states it sets.
TEST_F(EditorWaitTest, BankChunksStayWholeWhileTheEditorSavesAndClearsAll) {
    const std::string docs = dir / "docs";
    std::filesystem::create_directories(docs);
    ScopedEnv documents{"XDG_DOCUMENTS_DIR", docs};
    const std::string file = docs + "/Untitled All.y5all";
    constexpr int kFileX = 140 + 40, kFileY = 184 + 20;

    std::vector<uint8_t> small = BankImage(*plugin);
    ASSERT_FALSE(small.empty());
    std::vector<uint8_t> large = WithNoisyBanks(small);
    // A menu of the upper bar, answered by a second client: the item whose text starts with `item`,
    // then, when a box asks, its first button.
    auto choose = [&](int x, int y, const std::string& item, auto done) {
        y5test::XUser user(
            [&](y5test::XUser& u, Window menu) {
                if (item.empty()) { // File > Save > All Data with the keys
                    u.Key(menu, XK_Down);
                    u.Key(menu, XK_Down);
                    u.Key(menu, XK_Right);
                    u.Key(menu, XK_Return);
                    if (const Window dialog = u.WaitFor("_JEL_FILE_DIALOG"))
                        u.Key(dialog, XK_Return);
                    return;
                }
                const std::string items = u.Text(menu, "_JEL_ITEMS");
                int row = 0;
                for (size_t at = 0; at < items.size() && items.compare(at, item.size(), item) != 0; ++row)
                    at = items.find('\n', at) + 1;
                const JelPoint p = y5test::MenuRowCentre(u, menu, row);
                u.Click(menu, p.x, p.y);
                if (const Window box = u.WaitFor("_JEL_BUTTONS")) {
                    const std::vector<long> r = u.Numbers(box, "_JEL_BUTTON_RECTS");
                    if (r.size() >= 4)
                        u.Click(box, static_cast<int>(r[0] + 5), static_cast<int>(r[1] + 5));
                }
            },
            "_JEL_ITEMS");
        Click(editor, scale, x, y);
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!done() && Clock::now() < end)
            Idle(*plugin, 1);
    };

    ChunkReaders readers(*plugin);
    int rounds = 0, saves = 0, clears = 0;
    for (const auto end = Clock::now() + kChunkRunTime; Clock::now() < end; ++rounds) {
        std::vector<uint8_t>& state = rounds % 2 ? large : small;
        ASSERT_EQ(plugin->Dispatch(effSetChunk, 0, static_cast<VstIntPtr>(state.size()), state.data()), 1);
        Idle(*plugin, 2);
        if (rounds % 4 == 1) {
            std::filesystem::remove(file);
            choose(kFileX, kFileY, "", [&] {
                return std::filesystem::exists(file) && std::filesystem::file_size(file) == AllDataImage::kSize;
            });
            saves += std::filesystem::exists(file);
        } else if (rounds % 4 == 3) {
            const std::vector<uint8_t> before = BankChunk(*plugin);
            choose(kUtilityX, kUtilityY, "All Clear", [&] { return BankChunk(*plugin) != before; });
            ++clears;
        }
    }
    readers.Stop();
    EXPECT_GT(saves, 0);
    EXPECT_GT(clears, 0);
    EXPECT_EQ(readers.Torn(), 0) << "of " << readers.Read();
    EXPECT_EQ(readers.Refused(), 0);
    auto other = Load();
    ASSERT_TRUE(other);
    other->Open();
    ExpectAccepted(*other, readers.Samples());
}

// A render paced to real time, as a host's audio thread runs, recording the main pair; on request
// a chord of five notes on channel 1 is struck (again) before the next block.
class PacedRender {
public:
    static constexpr double kRate = 44100.0;

    PacedRender(y5::VstPlugin& plugin, int block, double seconds) {
        for (std::vector<float>& channel : pair_)
            channel.resize(static_cast<size_t>(seconds * kRate));
        plugin.ReserveEvents(std::size(kChord));
        thread_ = std::thread([this, &plugin, block] {
            const auto start = Clock::now();
            const auto frames = static_cast<size_t>(block);
            for (int64_t n = 1; !stop_.load(); ++n) {
                if (strike_.exchange(false))
                    plugin.SendMidi(kChord, std::size(kChord));
                const size_t at = recorded_.load();
                if (at + frames > pair_[0].size() || !plugin.Process(block))
                    break;
                for (int c = 0; c < 2; ++c)
                    std::copy_n(plugin.Output(c), frames, pair_[c].begin() + static_cast<std::ptrdiff_t>(at));
                recorded_.store(at + frames);
                std::this_thread::sleep_until(start +
                                              std::chrono::duration<double>(static_cast<double>(n) * block / kRate));
            }
            stop_ = true;
        });
    }
    ~PacedRender() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    void Strike() { strike_ = true; }
    size_t Recorded() const { return recorded_.load(); }
    // Returns once `seconds` more are recorded, or the render has ended.
    void Await(double seconds) const {
        const size_t until = Recorded() + static_cast<size_t>(seconds * kRate);
        while (Recorded() < until && !stop_.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // After Stop: the larger magnitude of the pair at a sample, and the larger step to it.
    float Level(size_t i) const { return std::max(std::abs(pair_[0][i]), std::abs(pair_[1][i])); }
    float Step(size_t i) const {
        return std::max(std::abs(pair_[0][i] - pair_[0][i - 1]), std::abs(pair_[1][i] - pair_[1][i - 1]));
    }

private:
    static constexpr y5::MidiMessage kChord[] = {
        {0, {0x80, 48, 0}},   {0, {0x80, 55, 0}},   {0, {0x80, 60, 0}},   {0, {0x80, 64, 0}},   {0, {0x80, 67, 0}},
        {0, {0x90, 48, 100}}, {0, {0x90, 55, 100}}, {0, {0x90, 60, 100}}, {0, {0x90, 64, 100}}, {0, {0x90, 67, 100}},
    };
    std::vector<float> pair_[2];
    std::atomic<size_t> recorded_{0};
    std::atomic<bool> stop_{false}, strike_{false};
    std::thread thread_;
};

// The mode the plug-in's bank chunk stores.
uint32_t ChunkMode(y5::VstPlugin& plugin) {
    const std::vector<unsigned char> image = y5test::ChunkImage(plugin);
    if (image.empty())
        return ~0u;
    auto word = [&](size_t at) {
        return uint32_t{image[at]} | uint32_t{image[at + 1]} << 8 | uint32_t{image[at + 2]} << 16 |
               uint32_t{image[at + 3]} << 24;
    };
    return word(AllDataImage::kMode.offset) ^ word(AllDataImage::kModeMask.offset);
}

// A chord sounds in every mode, and each change, by the editor's mode switch and by a bank chunk,
// takes it out through the fade: the output falls to silence with no step larger than the sound's
// own steps and what the fade takes off in a sample, and the quarter of a millisecond before
// silence is far below the level before (a change that cut the sound ended it at full level, the
// converter's ringing aside). A change waits for no render that is not coming: none before the
// first block, none on the audio thread itself between its blocks, none once the plug-in host has
// suspended the plug-in. Such a wait would last a tenth of a second or more each time; the
// quickest of three changes, chunks made beforehand, takes far less.
TEST_F(EditorWaitTest, AModeChangeFadesTheSoundOutAndWaitsForNoRenderThatIsNotComing) {
    using Milliseconds = std::chrono::duration<double, std::milli>;
    constexpr Milliseconds kNoWait{50.0};
    const std::vector<uint8_t> image = BankImage(*plugin);
    ASSERT_FALSE(image.empty());
    std::vector<std::vector<uint8_t>> images;
    for (uint32_t mode : {kModeMulti, kModeProgram, kModeCombi}) {
        images.push_back(image);
        y5test::SetImageMode(images.back().data(), mode);
    }
    // The quickest of the three changes, each after `before`.
    auto quickest = [&](auto before) {
        Milliseconds fastest{1e9};
        for (std::vector<uint8_t>& chunk : images) {
            before();
            const auto start = Clock::now();
            EXPECT_EQ(plugin->Dispatch(effSetChunk, 0, static_cast<VstIntPtr>(chunk.size()), chunk.data()), 1);
            fastest = std::min<Milliseconds>(fastest, Clock::now() - start);
        }
        return fastest;
    };
    EXPECT_LT(quickest([] {}), kNoWait) << "before the first block";

    const std::vector<y5test::LayoutPoint> switches = y5test::ModeSwitchPoints();
    struct Change {
        uint32_t mode;
        bool byChunk;
    };
    const Change changes[] = {{kModeMulti, false}, {kModeProgram, false}, {kModeCombi, false},
                              {kModeMulti, true},  {kModeProgram, true},  {kModeCombi, true}};
    PacedRender render(*plugin, kBlock, 30.0);
    std::vector<size_t> marks;
    for (const Change& change : changes) {
        render.Strike();
        render.Await(0.3);
        marks.push_back(render.Recorded());
        if (change.byChunk) {
            ASSERT_EQ(SetModeByChunk(*plugin, change.mode), 1);
        } else {
            Click(editor, scale, switches[change.mode].x, switches[change.mode].y);
            Idle(*plugin, 2);
        }
        ASSERT_EQ(ChunkMode(*plugin), change.mode);
        render.Await(0.1);
    }
    render.Stop();

    constexpr size_t kBefore = 4410; // the 100 ms of the chord before a change
    constexpr float kQuiet = 1e-4f;  // -80 dBFS
    constexpr size_t kQuietRun = 16; // quiet samples in a row that are silence
    constexpr size_t kFall = 220;    // the 5 ms before silence
    constexpr size_t kLast = 12;     // the quarter of a millisecond before silence
    for (size_t c = 0; c < marks.size(); ++c) {
        SCOPED_TRACE(testing::Message() << "to mode " << changes[c].mode
                                        << (changes[c].byChunk ? " by chunk" : " by the switch"));
        float peak = 0.0f, steady = 0.0f;
        for (size_t i = marks[c] - kBefore; i < marks[c]; ++i) {
            peak = std::max(peak, render.Level(i));
            steady = std::max(steady, render.Step(i));
        }
        ASSERT_GT(peak, 0.01f) << "the chord sounds before the change";
        size_t silence = 0, run = 0;
        for (size_t i = marks[c]; i < render.Recorded() && run < kQuietRun; ++i) {
            run = render.Level(i) < kQuiet ? run + 1 : 0;
            silence = i + 1 - run;
        }
        ASSERT_EQ(run, kQuietRun) << "the sound ends";
        float fall = 0.0f, last = 0.0f;
        for (size_t i = silence - kFall; i <= silence; ++i)
            fall = std::max(fall, render.Step(i));
        for (size_t i = silence - kLast; i < silence; ++i)
            last = std::max(last, render.Level(i));
        // At this rate the fade takes about a sixth of the gain off per sample.
        EXPECT_LE(fall, steady + 0.25f * peak) << "peak " << peak;
        EXPECT_LT(last, 0.03f * peak) << "peak " << peak;
    }

    auto renderBlocks = [&] {
        for (int b = 0; b < 8; ++b)
            plugin->Process(kBlock);
    };
    Milliseconds onAudioThread{};
    std::thread([&] { onAudioThread = quickest(renderBlocks); }).join();
    EXPECT_LT(onAudioThread, kNoWait) << "on the audio thread";
    EXPECT_LT(quickest([&] {
                  plugin->Resume();
                  std::thread(renderBlocks).join();
                  plugin->Suspend();
              }),
              kNoWait)
        << "suspended";
}

} // namespace
