// The fixed layers through the bundle on a real (virtual) display: the master volume's drag as an
// automation gesture, and "All Sound Off" answered in the Utility menu by a second client.
#include "tests/acceptance/EditorFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/XUser.h"

namespace {

using y5test::EditorFixture;
using y5test::OpenEditorFixture;

// Upper bar and lower bar controls, layout pixels.
constexpr int kVolumeLeft = 336 + 12, kVolumeWidth = 136, kVolumeY = 136 + 22;
constexpr int kUtilityX = 420 + 40, kUtilityY = 184 + 20;
constexpr int kAllSoundOffRow = 8;

class FixedLayersAcceptanceTest : public OpenEditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        if (IsSkipped())
            return;
        // Without the effect sections what sounds is the voices alone.
        StorePreferences("AutomationOnOff=1\nInsertFxDisable=1\nMasterFxDisable=1\n");
        plugin = Load();
        ASSERT_TRUE(plugin);
        plugin->SetSampleRate(48000.0);
        plugin->SetBlockSize(kBlock);
        plugin->Resume();
        OpenSettled();
    }

    // The peak of the main pair over some blocks.
    float Peak(int blocks) {
        float peak = 0.0f;
        for (int b = 0; b < blocks; ++b) {
            if (!plugin->Process(kBlock))
                return -1.0f;
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < kBlock; ++i)
                    peak = std::max(peak, std::fabs(plugin->Output(channel)[i]));
        }
        return peak;
    }
    std::vector<unsigned char> Chunk() {
        void* data = nullptr;
        const VstIntPtr size = plugin->Dispatch(effGetChunk, 0, 0, &data);
        const auto* bytes = static_cast<const unsigned char*>(data);
        return size > 0 && bytes ? std::vector<unsigned char>(bytes, bytes + size) : std::vector<unsigned char>{};
    }
    void Button(bool down) {
        XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
        XSync(display, False);
        Idle(*plugin, 2);
    }
    static constexpr int kBlock = 240; // 5 ms at 48 kHz
};

TEST_F(FixedLayersAcceptanceTest, AVolumeDragIsOneAutomationGestureOfParameterZero) {
    plugin->ClearRecordedEdits();
    MovePointer(editor, scale, kVolumeLeft + kVolumeWidth / 4, kVolumeY);
    Button(true);
    MovePointer(editor, scale, kVolumeLeft + kVolumeWidth * 3 / 4, kVolumeY);
    // The motion reaches the editor's connection through the server: on a loaded machine that can
    // take longer than a pass or two.
    for (int pass = 0; pass < 60 && plugin->Effect()->getParameter(plugin->Effect(), 0) <= 0.5f; ++pass)
        Idle(*plugin, 1);
    Button(false);

    const std::vector<y5::HostEdit> edits = plugin->RecordedEdits();
    ASSERT_GE(edits.size(), 3u);
    EXPECT_EQ(edits.front().opcode, audioMasterBeginEdit);
    EXPECT_EQ(edits.back().opcode, audioMasterEndEdit);
    float last = -1.0f;
    for (const y5::HostEdit& edit : edits) {
        EXPECT_EQ(edit.index, 0);
        if (edit.opcode == audioMasterAutomate)
            last = edit.value;
    }
    ASSERT_GE(last, 0.0f) << "the drag automated the volume";
    const float now = plugin->Effect()->getParameter(plugin->Effect(), 0);
    EXPECT_FLOAT_EQ(now, last);
    EXPECT_GT(now, 0.5f) << "three quarters along the bar";
    // The stored level, as the host shows it.
    const std::string shown = plugin->GetString(effGetParamDisplay, 0);
    EXPECT_EQ(std::stoi(shown), static_cast<int>(std::lround(now * 99.0f))) << shown;
}

TEST_F(FixedLayersAcceptanceTest, AllSoundOffSilencesHeldNotesWithinFiftyMsAndKeepsTheData) {
    const y5::MidiMessage chord[] = {{0, {0x90, 60, 120}}, {0, {0x90, 64, 120}}, {0, {0x90, 67, 120}}};
    plugin->SendMidi(chord, 3);
    ASSERT_GT(Peak(20), 1e-3f) << "the held chord sounds";

    const std::vector<unsigned char> before = Chunk();
    std::string items;
    {
        y5test::XUser user(
            [&](y5test::XUser& u, Window w) {
                items = u.Text(w, "_JEL_ITEMS");
                const JelPoint p = y5test::MenuRowCentre(u, w, kAllSoundOffRow);
                u.Click(w, p.x, p.y);
            },
            "_JEL_ITEMS");
        Click(editor, scale, kUtilityX, kUtilityY);
        for (int i = 0; i < 40 && items.empty(); ++i)
            Idle(*plugin, 1);
    }
    EXPECT_NE(items.find("All Sound Off          \n"), std::string::npos) << items;
    Peak(10); // 50 ms
    EXPECT_LT(Peak(4), 1e-4f) << "every voice is silent 50 ms after the command";
    EXPECT_EQ(Chunk(), before) << "no stored data changed";
}

} // namespace
