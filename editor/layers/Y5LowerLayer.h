// The bar across the bottom of the editor: an 88-key on-screen keyboard (notes 21..108) and the
// pitch-bend and modulation wheels. Playing them sends MIDI through the host to the current
// timbre's channel; keys light and wheels move only when the host reports what that channel
// received.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "editor/kit/Y5LayerBase.h"
#include "framework/OnScreenKeyboard.h"
#include "framework/Wheel.h"

class CY5LowerLayer : public CY5LayerBase {
public:
    static constexpr int kPitchWheel = 0, kModulationWheel = 1;
    static constexpr int kFirstNote = 21, kNoteCount = 88, kStripCount = 52;
    // Wheel values 0..1270 stand for the 7-bit MIDI value times 10; the pitch wheel rests at 640.
    static constexpr int kWheelMax = 1270, kPitchRest = 640;

    CY5LowerLayer() = default;
    ~CY5LowerLayer() override;

    void GetLayerRect(JelRect* rect) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnIdle(uint32_t elapsedMs) override;
    void OnDraw() override;

    using CY5LayerBase::OnMouseMove;
    void OnValueChanged(CJelControl* control, int value) override;
    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;

    void OnMonitorNoteOn(int32_t note, int32_t velocity) override;
    void OnMonitorNoteOff(int32_t note, int32_t zero) override;
    void OnMonitorModulation(int32_t controller, int32_t value) override;
    void OnMonitorPitchBend(int32_t lsb, int32_t msb) override;

    // The key index 0..87 under a keyboard point (keyboard pixels), or -1.
    static int HitKey(int x, int y);
    // The drawing strips' x boundaries (53) and the note records, one per key.
    static const std::array<int, kStripCount + 1>& StripBoundaries();
    static const std::array<KeyboardNote, kNoteCount>& NoteRecords();

    CJelCtrlWheel* GetWheel(int index) const { return wheels_[static_cast<size_t>(index)].get(); }
    CJelCtrlKeyboard* GetKeyboard() const { return keyboard_.get(); }

private:
    bool CreateWheels();
    bool CreateKeyboard();
    void Send(uint8_t status, int data1, int data2);

    std::array<std::unique_ptr<CJelCtrlWheel>, 2> wheels_;
    std::unique_ptr<CJelCtrlKeyboard> keyboard_;
};
