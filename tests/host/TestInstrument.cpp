// A tiny instrument whose audio shows when each event arrived, for the host tests.
//  output 0: note + 1 at the sample of every note-on
//  output 1: note + 1 at the sample of every note-off (or note-on of velocity 0)
//  output 2: the tempo of the host's time information for the block, -1 without one
//  output 3: the position in quarter notes of the block's start, -1 without one
// A control change (controller c, value v) is reported back as an edit gesture of parameter
// c % 3: beginEdit, setParameterAutomated(v / 127), endEdit, all on the audio thread.
#include <algorithm>
#include <cstring>

#include "tests/host/TestInstrumentProbe.h"
#include "vst/AEffEditor.h"
#include "vst/AudioEffectX.h"

namespace {

// Records the host's editor calls in the instrument's own probe, which it holds by reference, so
// one probe read returns editor and audio observations together.
class TestEditor : public AEffEditor {
public:
    TestEditor(AudioEffect* effect, TestInstrumentProbe& probe) : AEffEditor(effect), probe_(probe) {}

    bool getRect(ERect** rect) override {
        // Only requests made while a parent window is set are counted, which shows whether a host
        // asks for the size again after opening.
        if (systemWindow)
            ++probe_.editorRectAsksWhileOpen;
        *rect = &rect_;
        return true;
    }
    bool open(void* parent) override {
        AEffEditor::open(parent);
        probe_.editorParent = reinterpret_cast<uintptr_t>(parent);
        // Like an editor that settles its scale only once open.
        if (static_cast<AudioEffectX*>(effect)->sizeWindow(kTestEditorOpenWidth, kTestEditorOpenHeight)) {
            // The rectangle grows to 240 by 120 only when the host accepts. After a refusal,
            // getRect goes on reporting the original 200 by 100.
            ++probe_.sizeWindowAccepted;
            rect_.right = kTestEditorOpenWidth;
            rect_.bottom = kTestEditorOpenHeight;
        }
        return true;
    }
    void close() override {
        ++probe_.editorCloses;
        AEffEditor::close();
    }
    void idle() override { ++probe_.editorIdles; }

private:
    TestInstrumentProbe& probe_;
    // ERect is ordered top, left, bottom, right, so the height comes before the width.
    ERect rect_{0, 0, kTestEditorHeight, kTestEditorWidth};
};

class TestInstrument : public AudioEffectX {
public:
    TestInstrument(audioMasterCallback master, VstInt32 entryVersion) : AudioEffectX(master, 2, kTestInstrumentParams) {
        probe_.entryVersion = entryVersion;
        // The host is questioned while the plug-in is still being constructed, so its callback has
        // to answer before the entry function has returned an effect.
        getHostProductString(probe_.hostProduct);
        probe_.hostProduct[sizeof(probe_.hostProduct) - 1] = 0;
        probe_.hostVendorVersion = getHostVendorVersion();
        setUniqueID(kTestInstrumentId);
        setNumInputs(0);
        setNumOutputs(kTestInstrumentOutputs);
        isSynth(true);
        canProcessReplacing(true);
        setEditor(new TestEditor(this, probe_));
    }

    void setSampleRate(float rate) override {
        AudioEffectX::setSampleRate(rate);
        probe_.sampleRate = rate;
    }
    void setBlockSize(VstInt32 size) override {
        AudioEffectX::setBlockSize(size);
        probe_.blockSize = size;
    }
    void setParameter(VstInt32 index, float value) override {
        // An index outside the parameter range is ignored here and reads back as 0 from
        // getParameter.
        if (index >= 0 && index < kTestInstrumentParams)
            params_[index] = value;
    }
    float getParameter(VstInt32 index) override {
        return index >= 0 && index < kTestInstrumentParams ? params_[index] : 0.0f;
    }
    void getParameterName(VstInt32 index, char* text) override {
        std::strcpy(text, index == 0 ? "Alpha" : index == 1 ? "Beta" : "Gamma");
    }
    // strcpy returns its destination, so the comparison is simply a way to copy and return true in
    // one expression.
    bool getEffectName(char* name) override { return std::strcpy(name, "TestInstrument") != nullptr; }
    bool getProductString(char* text) override { return std::strcpy(text, "TestInstrument") != nullptr; }
    bool getVendorString(char* text) override { return std::strcpy(text, "Y5 Tests") != nullptr; }
    VstInt32 getVendorVersion() override { return 0x00010203; }
    VstInt32 canDo(char* text) override {
        return std::strcmp(text, "receiveVstMidiEvent") == 0 || std::strcmp(text, "receiveVstEvents") == 0 ? 1 : -1;
    }
    bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override {
        if (index < 0 || index >= kTestInstrumentOutputs)
            return false;
        std::strcpy(properties->label, index < 2 ? "Markers" : "Time");
        properties->flags = kVstPinIsActive | kVstPinIsStereo;
        return true;
    }
    VstIntPtr vendorSpecific(VstInt32 index, VstIntPtr, void* ptr, float) override {
        if (index != kTestProbeOpcode || !ptr)
            return 0;
        // Copies the whole record, so ptr must point to at least sizeof(TestInstrumentProbe)
        // writable bytes. The caller gets a snapshot that later calls do not update.
        std::memcpy(ptr, &probe_, sizeof(probe_));
        return 1;
    }
    // Events are requested on resume, so a host should resume the plug-in before relying on its
    // wish for MIDI.
    void resume() override { wantEvents(); }

    VstInt32 processEvents(VstEvents* events) override {
        for (VstInt32 i = 0; i < events->numEvents; ++i) {
            const VstEvent* event = *(events->events + i);
            if (event->type != kVstMidiType)
                continue;
            // Counted before the capacity check, so the total includes MIDI events that no longer
            // fit.
            ++probe_.eventsReceived;
            if (pendingCount_ < kMaxPending)
                pending_[pendingCount_++] = *reinterpret_cast<const VstMidiEvent*>(event);
        }
        return 1;
    }

    void processReplacing(float** /*inputs*/, float** outputs, VstInt32 frames) override {
        ++probe_.processCalls;
        probe_.largestBlock = std::max(probe_.largestBlock, frames);
        // Clearing comes first because the markers below are added to whatever the buffer holds.
        for (int c = 0; c < kTestInstrumentOutputs; ++c)
            std::fill(outputs[c], outputs[c] + frames, 0.0f);

        const VstTimeInfo* time = getTimeInfo(kVstTempoValid | kVstPpqPosValid);
        // A field is read only when its flag is set; a host may return the structure without
        // filling in everything that was requested.
        float tempo = time && (time->flags & kVstTempoValid) ? static_cast<float>(time->tempo) : -1.0f;
        float ppq = time && (time->flags & kVstPpqPosValid) ? static_cast<float>(time->ppqPos) : -1.0f;
        std::fill(outputs[2], outputs[2] + frames, tempo);
        std::fill(outputs[3], outputs[3] + frames, ppq);

        for (int i = 0; i < pendingCount_; ++i) {
            const VstMidiEvent& event = pending_[i];
            // Valid offsets run from 0 to frames - 1, so with 64 frames an offset of 64 is already
            // misplaced. Such events are counted and dropped, which keeps the writes below inside
            // the output buffers.
            if (event.deltaFrames < 0 || event.deltaFrames >= frames) {
                ++probe_.misplacedEvents;
                continue;
            }
            // Masking off the low four bits drops the channel, so events are treated alike on all
            // 16 channels.
            auto status = static_cast<uint8_t>(event.midiData[0]) & 0xF0;
            auto data1 = static_cast<uint8_t>(event.midiData[1]);
            auto data2 = static_cast<uint8_t>(event.midiData[2]);
            // Adding 1 makes note 0 distinguishable from silence. Markers on the same sample add
            // up: notes 10 and 11 together give 23.
            float marker = static_cast<float>(data1 + 1);
            if (status == 0x90 && data2 > 0)
                outputs[0][event.deltaFrames] += marker;
            else if (status == 0x80 || status == 0x90)
                outputs[1][event.deltaFrames] += marker;
            else if (status == 0xB0) {
                // Controller 5 becomes parameter 2, as 5 % 3 is 2. The begin, value, end order is
                // what the host is expected to record.
                VstInt32 param = data1 % kTestInstrumentParams;
                beginEdit(param);
                setParameterAutomated(param, data2 / 127.0f);
                endEdit(param);
            }
        }
        // Empties the queue, misplaced events included, so none is tried again in a later block.
        pendingCount_ = 0;
    }

private:
    static constexpr int kMaxPending = 1024;
    TestInstrumentProbe probe_{};
    VstMidiEvent pending_[kMaxPending]{};
    int pendingCount_ = 0;
    float params_[kTestInstrumentParams]{};
};

} // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback master) {
    // No effect exists yet, so the version is asked for with a null effect pointer. An answer of 0
    // makes the entry return null, and the host sees a refusal.
    auto version = static_cast<VstInt32>(master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f));
    if (version == 0)
        return nullptr;
    return (new TestInstrument(master, version))->getAeffect();
}
