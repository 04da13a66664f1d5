// The VST 2 extension of the plug-in base: events, capabilities, categories, names,
// pin properties and the extended host calls (time information, edit gestures, window size).
#pragma once

#include "vst/AudioEffect.h"

// Extends the plug-in base with virtual methods that run in two directions. Host requests enter
// through the dispatcher, and the plug-in side answers them with inline defaults, mostly 0 or
// false, so a derived plug-in overrides just the features it supports. The host-side methods go
// the other way and ask the host for time, window or edit services. The class adds no data
// members, so whatever these calls must remember lives in the base.
class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);

    // Takes the same argument list as AEffectDispatcherProc minus the AEffect pointer; what index,
    // value, ptr and opt mean depends on the opcode.
    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    // Plug-in side.
    virtual VstInt32 processEvents(VstEvents* /*events*/) { return 0; }
    // The one yes/no query here that defaults to true, so a parameter that must stay out of
    // automation needs an override.
    virtual bool canParameterBeAutomated(VstInt32 /*index*/) { return true; }
    virtual bool string2parameter(VstInt32 /*index*/, char* /*text*/) { return false; }
    virtual bool getProgramNameIndexed(VstInt32 /*category*/, VstInt32 /*index*/, char* /*text*/) { return false; }
    virtual bool getInputProperties(VstInt32 /*index*/, VstPinProperties* /*properties*/) { return false; }
    virtual bool getOutputProperties(VstInt32 /*index*/, VstPinProperties* /*properties*/) { return false; }
    virtual VstPlugCategory getPlugCategory();
    virtual bool setBypass(bool /*onOff*/) { return false; }
    virtual bool getEffectName(char* /*name*/) { return false; }
    virtual bool getVendorString(char* /*text*/) { return false; }
    virtual bool getProductString(char* /*text*/) { return false; }
    virtual VstInt32 getVendorVersion() { return 0; }
    virtual VstIntPtr vendorSpecific(VstInt32, VstIntPtr, void*, float) { return 0; }
    // 0 is the neutral "don't know" answer, not a refusal, which is -1 by VST convention.
    virtual VstInt32 canDo(char* /*text*/) { return 0; }
    virtual VstInt32 getGetTailSize() { return 0; }
    virtual VstInt32 getVstVersion() { return kVstVersion; }
    virtual VstInt32 startProcess() { return 0; }
    virtual VstInt32 stopProcess() { return 0; }
    virtual VstInt32 setProcessPrecision(VstInt32 /*precision*/) { return 0; }
    virtual VstInt32 getNumMidiInputChannels() { return 0; }
    virtual VstInt32 getNumMidiOutputChannels() { return 0; }
    virtual VstInt32 beginSetProgram() { return 0; }
    virtual VstInt32 endSetProgram() { return 0; }

    // Declarations.
    virtual void isSynth(bool state = true);
    virtual void noTail(bool state = true);

    // Host side.
    virtual void wantEvents(VstInt32 filter = 1);
    // The filter is a mask of VstTimeInfoFlags. The host may return null or fill in less than was
    // asked, so test the pointer and then its flags before using a field.
    virtual VstTimeInfo* getTimeInfo(VstInt32 filter);
    virtual bool sendVstEventsToHost(VstEvents* events);
    virtual bool ioChanged();
    virtual bool sizeWindow(VstInt32 width, VstInt32 height);
    virtual bool updateDisplay();
    // Pair each call with endEdit on the same index, so that the host sees one complete gesture.
    virtual bool beginEdit(VstInt32 index);
    virtual bool endEdit(VstInt32 index);
    virtual bool getHostVendorString(char* text);
    virtual bool getHostProductString(char* text);
    virtual VstInt32 getHostVendorVersion();
    virtual VstInt32 canHostDo(char* text);
};
