// The editor object without a display: it is made, sized, opened, idled and closed as a host does.
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/layers/Y5VstEditor.h"
#include "vst/AudioEffectX.h"

namespace {

class BareEffect : public AudioEffectX {
public:
    BareEffect() : AudioEffectX(nullptr, 1, 1) {}
    void processReplacing(float**, float**, VstInt32) override {}
};

TEST(CY5VstEditor, IsSizedAndOpenedWithoutADisplay) {
    unsetenv("DISPLAY");
    BareEffect effect;
    auto* editor = new CY5VstEditor(&effect);
    EXPECT_EQ(editor->GetViewScalingIndex(), 2u); // no stored preference
    ASSERT_TRUE(editor->SetHost(nullptr));
    EXPECT_EQ(effect.getEditor(), editor);
    EXPECT_TRUE(effect.getAeffect()->flags & effFlagsHasEditor);

    int32_t width = 0, height = 0;
    float scale = 0.0f;
    editor->GetViewSize(&width, &height, &scale);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_FLOAT_EQ(scale, 0.35f);

    // The host may ask the size before, while and after the editor is open.
    ERect* before = nullptr;
    ASSERT_EQ(effect.dispatcher(effEditGetRect, 0, 0, &before, 0.0f), 1);
    EXPECT_EQ(before->right, static_cast<VstInt16>(static_cast<float>(width) * 0.35f));
    EXPECT_EQ(before->bottom, static_cast<VstInt16>(static_cast<float>(height) * 0.35f));
    EXPECT_EQ(effect.dispatcher(effEditOpen, 0, 0, reinterpret_cast<void*>(0x2a00001), 0.0f), 1); // X11 window id
    EXPECT_TRUE(editor->isOpen());
    ERect* during = nullptr;
    effect.dispatcher(effEditGetRect, 0, 0, &during, 0.0f);
    EXPECT_EQ(during, before);
    EXPECT_EQ(during->right, before->right);
    effect.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    effect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(effect.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f), 1); // no parent: opened without a window
    EXPECT_TRUE(editor->isOpen());
    effect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    // The effect owns the editor and deletes it.
}

} // namespace
