// The editor of a plug-in instance in this process: what an instance decodes of the art, the open
// editor's window the host reaches, and the view size the user picks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5VstEditor.h"
#include "framework/Files.h"
#include "plugin/Y5PluginEditor.h"
#include "plugin/Y5Vst.h"
#include "tests/support/FakeVstHost.h"
#include "tests/support/TempFolder.h"

namespace {

class EditorInstanceTest : public ::testing::Test {
protected:
    TempFolder dir;
    ScopedEnv configHome{"XDG_CONFIG_HOME", dir / "config"};
    ScopedEnv dataHome{"XDG_DATA_HOME", dir / "data"};
    std::string previousBundle = CopyPluginBundle();
    std::vector<AEffect*> made;

    // The shared bitmaps are held from the start, so that the instances find them on the built
    // bundle rather than on this program's folder, which the first acquisition would keep.
    void SetUp() override {
        ResetFakeHost();
        unsetenv("DISPLAY");
        ASSERT_TRUE(AcquireSharedBitmaps());
        SetPluginBundle(Y5_BUNDLE_DIR);
    }
    void TearDown() override {
        for (AEffect* effect : made)
            effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        ReleaseSharedBitmaps();
        SetPluginBundle(previousBundle);
        EXPECT_EQ(CY5ResourceManager::GetInstance(), nullptr);
    }
    AEffect* Create() {
        AEffect* effect = CreateEffectInstance(FakeHostCallback);
        if (effect)
            made.push_back(effect);
        return effect;
    }
    static CY5Vst* Plugin(AEffect* effect) { return static_cast<CY5Vst*>(static_cast<AudioEffect*>(effect->object)); }
    static VstIntPtr Dispatch(AEffect* effect, VstInt32 opcode, VstIntPtr value = 0, void* ptr = nullptr) {
        return effect->dispatcher(effect, opcode, 0, value, ptr, 0.0f);
    }
};

// A host's scan, or a session whose editors stay closed, pays nothing for the art: instances load
// and render with no display and decode no PNG; the first open decodes what it draws.
TEST_F(EditorInstanceTest, InstancesLoadAndRenderWithoutADisplayAndDecodeNoArt) {
    AEffect* first = Create();
    AEffect* second = Create();
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->flags & effFlagsHasEditor);
    for (AEffect* effect : {first, second}) {
        Dispatch(effect, effMainsChanged, 1);
        std::vector<float*> all(static_cast<size_t>(effect->numOutputs), nullptr);
        std::vector<std::vector<float>> buffers(all.size(), std::vector<float>(512));
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = buffers[i].data();
        for (int block = 0; block < 8; ++block)
            effect->processReplacing(effect, nullptr, all.data(), 512);
        ERect* rect = nullptr;
        ASSERT_EQ(Dispatch(effect, effEditGetRect, 0, &rect), 1);
        EXPECT_GT(rect->right, 0);
    }
    CY5ResourceManager& resources = *CY5ResourceManager::GetInstance();
    EXPECT_EQ(resources.GetDecodedCount(), 0);
    EXPECT_EQ(resources.GetDecodedBytes(), 0);
    EXPECT_EQ(Plugin(first)->GetEditorWindow(), nullptr);

    ASSERT_EQ(Dispatch(first, effEditOpen), 0); // no parent: no window on screen, but open
    Dispatch(first, effEditIdle);
    EXPECT_NE(Plugin(first)->GetEditorWindow(), nullptr);
    EXPECT_EQ(Plugin(second)->GetEditorWindow(), nullptr);
    EXPECT_GT(resources.GetDecodedCount(), 0);
    const int64_t decoded = resources.GetDecodedBytes();
    // Another editor shares what the first decoded.
    ASSERT_EQ(Dispatch(second, effEditOpen), 0);
    Dispatch(second, effEditIdle);
    EXPECT_EQ(resources.GetDecodedBytes(), decoded);
    Dispatch(first, effEditClose);
    Dispatch(second, effEditClose);
    EXPECT_EQ(Plugin(first)->GetEditorWindow(), nullptr);
}

// A new choice is written to the preferences at once and the host is asked once to resize; the
// same choice again does neither.
TEST_F(EditorInstanceTest, AViewScaleChangeIsStoredAndSentOnce) {
    gFakeHost.canSizeWindow = true;
    AEffect* effect = Create();
    ASSERT_TRUE(effect);
    auto* editor = static_cast<CY5VstEditor*>(Plugin(effect)->getEditor());
    ASSERT_EQ(Dispatch(effect, effEditOpen), 0);
    const std::filesystem::path stored = dir / "config/com.nixa.Y5.conf";

    editor->SetViewScalingIndex(5);
    EXPECT_EQ(CountFakeHostCalls(audioMasterSizeWindow), 1);
    std::ifstream in(stored);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("ViewScalingIndex=5"), std::string::npos) << text;
    ERect* rect = nullptr;
    Dispatch(effect, effEditGetRect, 0, &rect);
    int32_t width = 0, height = 0;
    float scale = 0.0f;
    editor->GetViewSize(&width, &height, &scale);
    EXPECT_EQ(rect->right, static_cast<VstInt16>(static_cast<float>(width) * 0.5f));

    std::filesystem::remove(stored);
    editor->SetViewScalingIndex(5);
    EXPECT_EQ(CountFakeHostCalls(audioMasterSizeWindow), 1);
    EXPECT_FALSE(std::filesystem::exists(stored)); // nothing written
    Dispatch(effect, effEditClose);
}

} // namespace
