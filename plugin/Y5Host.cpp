// The host object's audio side as it stands: outputs cleared, the demo song advanced, and the
// controller learning of the MIDI path.
#include "plugin/Y5Host.h"

#include <algorithm>

void CY5Host::Process(float** /*inputs*/, float** /*outputs*/, int32_t frames) {
    y5::AudioThreadScope audioThread;
    y5::GuardScope lock(guard_);
    ProcessDemoSong(frames);
}

// Clears the 2n + 2 output channels; nothing sounds yet.
void CY5Host::ProcessReplacing(float** /*inputs*/, float** outputs, int32_t frames) {
    y5::AudioThreadScope audioThread;
    y5::GuardScope lock(guard_);
    if (!outputs || frames <= 0)
        return;
    for (int32_t c = 0; c < 2 * outputPairCount_ + 2; ++c)
        if (outputs[c])
            std::fill_n(outputs[c], frames, 0.0f);
    ProcessDemoSong(frames);
}

// Of what the model takes from MIDI, only controller learning is here yet.
void CY5Host::ProcessMidiMessage(uint8_t status, uint8_t data1, uint8_t /*data2*/, int32_t /*frameOffset*/) {
    y5::GuardScope lock(guard_);
    if ((status & 0xF0) == 0xB0)
        LearnController(status & 0x0F, data1 & 0x7F);
}

void CY5Host::SendMidiToCurrentTimbre(uint8_t status, uint8_t data1, uint8_t data2, int32_t frameOffset) {
    ProcessMidiMessage(status, data1, data2, frameOffset);
}
