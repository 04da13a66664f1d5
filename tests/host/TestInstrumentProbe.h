// What the test instrument observed of its host, read back through effVendorSpecific with
// index kTestProbeOpcode and the record as ptr.
#pragma once

#include <cstdint>

#include "vst/VstInterface.h"

constexpr VstInt32 kTestProbeOpcode = MakeFourCC('p', 'r', 'o', 'b');
constexpr VstInt32 kTestInstrumentId = MakeFourCC('Y', '5', 't', 'i');
constexpr int kTestInstrumentOutputs = 4;
constexpr int kTestInstrumentParams = 3;
constexpr int kTestEditorWidth = 200;
constexpr int kTestEditorHeight = 100;
// The size the editor asks the host for once it is open.
constexpr int kTestEditorOpenWidth = 240;
constexpr int kTestEditorOpenHeight = 120;

struct TestInstrumentProbe {
    char hostProduct[64];  // the host product string read at construction
    VstInt32 entryVersion; // the audioMasterVersion answer seen by the entry
    VstInt32 hostVendorVersion;
    float sampleRate;
    VstInt32 blockSize;
    VstInt32 processCalls;
    VstInt32 largestBlock; // the most frames one processReplacing call asked for
    VstInt32 eventsReceived;
    VstInt32 misplacedEvents; // events whose delta frames fell outside the next block
    uint64_t editorParent;    // the parent window handed to effEditOpen
    VstInt32 editorIdles;
    VstInt32 editorRectAsksWhileOpen;
    VstInt32 editorCloses;
    VstInt32 sizeWindowAccepted;
};
