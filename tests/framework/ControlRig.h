// A layer in a window on a fake view, with the process mouse held, for driving controls through
// their handlers; a listener that logs what a control reports; and strip bitmaps whose frames are
// told apart by their blue channel (frame i is 20 x (i + 1)).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Control.h"
#include "framework/OffscreenContext.h"
#include "framework/Window.h"
#include "framework/WindowLayer.h"
#include "tests/framework/FakeView.h"

namespace y5test {

class RecordingListener : public CJelControlListener {
public:
    void OnValueChanged(CJelControl*, int value) override { log.push_back("value " + Describe(value)); }
    void OnBeginEdit(CJelControl*) override { log.push_back("begin"); }
    void OnEndEdit(CJelControl*) override { log.push_back("end"); }
    bool OnLButtonDown(CJelControl*, int, int, int) override { return takePress; }
    bool GetDefaultValue(CJelControl*, int* value) override {
        *value = defaultValue;
        return true;
    }
    // Press-flagged values read "on N".
    static std::string Describe(int value) {
        const auto raw = static_cast<uint32_t>(value);
        return (raw & kJelPressFlag) ? "on " + std::to_string(raw & ~kJelPressFlag) : std::to_string(value);
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
    bool takePress = false;
    int defaultValue = 0;
};

// width x (frames x frameHeight), each frame opaque in its own shade of blue.
inline void FillStrip(CJelBmp& bitmap, int width, int frameHeight, int frames) {
    ASSERT_TRUE(bitmap.Create(width, frameHeight * frames));
    unsigned char* data = bitmap.GetData();
    for (int y = 0; y < frameHeight * frames; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = 0xFF000000u | static_cast<uint32_t>(20 * (y / frameHeight + 1));
            std::memcpy(data + y * bitmap.GetRowBytes() + x * 4, &pixel, 4);
        }
    bitmap.EndAccess();
}

class ControlRig : public ::testing::Test {
protected:
    void SetUp() override {
        JelMouseAcquire();
        mouse = CJelMouse::Get();
        window.SetPlatformViews(reinterpret_cast<void*>(1), &view);
        layer.Create(0, 0, 300, 200, &window);
        layer.Show(false);
    }
    void TearDown() override {
        layer.RemoveAllControls();
        window.OnDestroy();
        window.SetPlatformViews(nullptr, nullptr);
        JelMouseRelease();
    }
    // Puts a created control in the layer, shown and reporting to the recorder.
    void Place(CJelControl& control) {
        control.SetListener(&listener);
        layer.AddControl(&control, false);
        control.Show(false);
    }
    // The blue channel of the layer pixel: 20 x (frame + 1) for an opaque frame.
    int BlueAt(int x, int y) { return static_cast<int>(y5::GetPixel(*layer.GetOffscreen()->GetBitmap(), x, y) & 0xFF); }

    FakeView view{300, 200};
    CJelWindow window;
    CJelWindowLayer layer;
    RecordingListener listener;
    CJelMouse* mouse = nullptr;
};

} // namespace y5test
