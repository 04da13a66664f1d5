// The editor object without a display: it is made, sized, opened, idled and closed as a host does,
// with the shared bitmaps of the built bundle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor/kit/Y5ResourceManager.h"
#include "editor/layers/Y5LayerManager.h"
#include "editor/layers/Y5VstEditor.h"
#include "framework/Files.h"
#include "plugin/Y5Host.h"
#include "vst/AudioEffectX.h"

namespace {

class BareEffect : public AudioEffectX {
public:
    BareEffect() : AudioEffectX(nullptr, 1, 1) {}
    void processReplacing(float**, float**, VstInt32) override {}
};

class VstEditorTest : public ::testing::Test {
protected:
    std::string previousBundle = CopyPluginBundle();
    void SetUp() override {
        unsetenv("DISPLAY");
        ASSERT_TRUE(AcquireSharedBitmaps());
        SetPluginBundle(Y5_BUNDLE_DIR); // the first acquisition kept this program's own folder
    }
    void TearDown() override {
        ReleaseSharedBitmaps();
        SetPluginBundle(previousBundle);
    }
};

TEST_F(VstEditorTest, IsSizedFromTheLayerBackgroundsAndOpenedWithoutADisplay) {
    CY5Host host(nullptr);
    BareEffect effect;
    auto* editor = new CY5VstEditor(&effect);
    EXPECT_EQ(editor->GetViewScalingIndex(), 2u); // no stored preference
    ASSERT_TRUE(editor->SetHost(&host));
    EXPECT_EQ(effect.getEditor(), editor);
    EXPECT_TRUE(effect.getAeffect()->flags & effFlagsHasEditor);

    // The upper bar's width; the upper bar, the band and the lower bar stacked.
    int32_t width = 0, height = 0;
    float scale = 0.0f;
    editor->GetViewSize(&width, &height, &scale);
    CY5ResourceManager& resources = *CY5ResourceManager::GetInstance();
    EXPECT_EQ(resources.GetDecodedCount(), 0); // sized from the file headers alone
    EXPECT_EQ(width, resources.GetMainBitmap(0)->GetWidth());
    EXPECT_EQ(height, resources.GetMainBitmap(0)->GetHeight() + resources.GetMainBitmap(1)->GetHeight() +
                          resources.GetMainBitmap(2)->GetHeight());
    EXPECT_FLOAT_EQ(scale, 0.35f);

    // The host may ask the size before, while and after the editor is open.
    ERect* before = nullptr;
    ASSERT_EQ(effect.dispatcher(effEditGetRect, 0, 0, &before, 0.0f), 1);
    EXPECT_EQ(before->right, static_cast<VstInt16>(static_cast<float>(width) * 0.35f));
    EXPECT_EQ(before->bottom, static_cast<VstInt16>(static_cast<float>(height) * 0.35f));
    // An X11 window id, but no display: the host hears of no window, the editor opens all the same.
    EXPECT_EQ(effect.dispatcher(effEditOpen, 0, 0, reinterpret_cast<void*>(0x2a00001), 0.0f), 0);
    EXPECT_TRUE(editor->isOpen());
    EXPECT_EQ(editor->GetOpenWindow(), editor);
    CY5LayerManager* first = editor->GetLayerManager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(host.GetMainListener(), first);
    ERect* during = nullptr;
    effect.dispatcher(effEditGetRect, 0, 0, &during, 0.0f);
    EXPECT_EQ(during->right, before->right);
    effect.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    EXPECT_NE(first->GetPageLayer(), nullptr); // made on the first idle pass
    effect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(editor->GetOpenWindow(), nullptr);
    EXPECT_EQ(editor->GetLayerManager(), nullptr);
    EXPECT_EQ(host.GetMainListener(), nullptr);
    EXPECT_EQ(host.GetListenerCount(), 0);

    EXPECT_EQ(effect.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f), 0); // no parent: no window, but open
    EXPECT_TRUE(editor->isOpen());
    EXPECT_NE(editor->GetLayerManager(), nullptr); // a fresh manager for each open
    effect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    // The effect owns the editor and deletes it.
}

TEST_F(VstEditorTest, OpenFailsCleanlyWhenALayerBackgroundCannotBeDecoded) {
    CY5Host host(nullptr);
    BareEffect effect;
    auto* editor = new CY5VstEditor(&effect);
    ASSERT_TRUE(editor->SetHost(&host));
    // A bundle without art: the manager's entries stay empty once asked for.
    ReleaseSharedBitmaps();
    ASSERT_TRUE(AcquireSharedBitmaps());
    SetPluginBundle("/nonexistent/Y5.vst");
    EXPECT_EQ(effect.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f), 0);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(host.GetMainListener(), nullptr);
    EXPECT_EQ(editor->GetOpenWindow(), nullptr);
}

} // namespace
