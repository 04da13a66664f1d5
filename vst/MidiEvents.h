// Walks the short MIDI messages of a host's event list, skipping null entries and other event types.
#pragma once

#include <cstdint>

#include "vst/VstInterface.h"

namespace y5 {

// fn(status, data1, data2, deltaFrames) for each MIDI event, in list order.
template <typename Fn> void ForEachMidiEvent(const VstEvents* events, Fn&& fn) {
    if (!events)
        return;
    for (VstInt32 i = 0; i < events->numEvents; ++i) {
        const VstEvent* event = events->events[i];
        if (!event || event->type != kVstMidiType)
            continue;
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
        fn(static_cast<uint8_t>(midi->midiData[0]), static_cast<uint8_t>(midi->midiData[1]),
           static_cast<uint8_t>(midi->midiData[2]), midi->deltaFrames);
    }
}

} // namespace y5
