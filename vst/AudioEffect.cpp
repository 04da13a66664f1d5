#include "vst/AudioEffect.h"

#include <climits>
#include <cmath>

#include "vst/AEffEditor.h"

AudioEffect::AudioEffect(audioMasterCallback master, VstInt32 programs, VstInt32 params)
    : audioMaster(master), numPrograms(programs), numParams(params) {
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = DispatchTrampoline;
    cEffect.process = ProcessTrampoline;
    cEffect.setParameter = SetParameterTrampoline;
    cEffect.getParameter = GetParameterTrampoline;
    cEffect.numPrograms = programs;
    cEffect.numParams = params;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.flags = 0;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = MakeFourCC('N', 'o', 'E', 'f');
    cEffect.version = 1;
    cEffect.processReplacing = ProcessReplacingTrampoline;
    cEffect.processDoubleReplacing = ProcessDoubleTrampoline;
}

AudioEffect::~AudioEffect() {
    delete editor;
    editor = nullptr;
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    switch (opcode) {
    case effOpen:
        open();
        return 0;
    case effClose:
        close(); // the trampoline deletes the object afterwards
        return 1;
    case effSetProgram:
        if (value >= 0 && value < numPrograms)
            setProgram(static_cast<VstInt32>(value));
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        if (ptr)
            setProgramName(static_cast<char*>(ptr));
        return 0;
    case effGetProgramName:
        if (ptr)
            getProgramName(static_cast<char*>(ptr));
        return 0;
    case effGetParamLabel:
        if (ptr)
            getParameterLabel(index, static_cast<char*>(ptr));
        return 0;
    case effGetParamDisplay:
        if (ptr)
            getParameterDisplay(index, static_cast<char*>(ptr));
        return 0;
    case effGetParamName:
        if (ptr)
            getParameterName(index, static_cast<char*>(ptr));
        return 0;
    case effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(static_cast<VstInt32>(value));
        return 0;
    case effMainsChanged:
        if (value)
            resume();
        else
            suspend();
        return 0;
    case effEditGetRect:
        if (editor && ptr)
            return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
        return 0;
    case effEditOpen:
        if (editor)
            return editor->open(ptr) ? 1 : 0;
        return 0;
    case effEditClose:
        if (editor)
            editor->close();
        return 0;
    case effEditIdle:
        if (editor)
            editor->idle();
        return 0;
    case effEditDraw:
        if (editor)
            editor->draw(static_cast<ERect*>(ptr));
        return 0;
    case effEditTop:
        if (editor)
            editor->top();
        return 0;
    case effEditSleep:
        if (editor)
            editor->sleep();
        return 0;
    case effIdentify:
        return MakeFourCC('N', 'v', 'E', 'f');
    case effGetChunk:
        if (!ptr)
            return 0;
        return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
        // A size beyond what VstInt32 holds is refused before it is narrowed.
        if (!ptr || value < 0 || value > INT32_MAX)
            return 0;
        return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
    default:
        return 0;
    }
}

void AudioEffect::process(float** /*inputs*/, float** /*outputs*/, VstInt32 /*sampleFrames*/) {}

void AudioEffect::processDoubleReplacing(double** /*inputs*/, double** /*outputs*/, VstInt32 /*sampleFrames*/) {}

void AudioEffect::setParameter(VstInt32 /*index*/, float /*value*/) {}

float AudioEffect::getParameter(VstInt32 /*index*/) { return 0.0f; }

void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::getParameterLabel(VstInt32 /*index*/, char* label) { *label = 0; }

void AudioEffect::getParameterDisplay(VstInt32 /*index*/, char* text) { *text = 0; }

void AudioEffect::getParameterName(VstInt32 /*index*/, char* text) { *text = 0; }

void AudioEffect::setProgramName(char* /*name*/) {}

void AudioEffect::getProgramName(char* name) { *name = 0; }

VstInt32 AudioEffect::getChunk(void** /*data*/, bool /*isPreset*/) { return 0; }

VstInt32 AudioEffect::setChunk(void* /*data*/, VstInt32 /*byteSize*/, bool /*isPreset*/) { return 0; }

void AudioEffect::canProcessReplacing(bool state) {
    if (state)
        cEffect.flags |= effFlagsCanReplacing;
    else
        cEffect.flags &= ~effFlagsCanReplacing;
}

void AudioEffect::canDoubleReplacing(bool state) {
    if (state)
        cEffect.flags |= effFlagsCanDoubleReplacing;
    else
        cEffect.flags &= ~effFlagsCanDoubleReplacing;
}

void AudioEffect::programsAreChunks(bool state) {
    if (state)
        cEffect.flags |= effFlagsProgramChunks;
    else
        cEffect.flags &= ~effFlagsProgramChunks;
}

void AudioEffect::setEditor(AEffEditor* newEditor) {
    editor = newEditor;
    if (editor)
        cEffect.flags |= effFlagsHasEditor;
    else
        cEffect.flags &= ~effFlagsHasEditor;
}

VstInt32 AudioEffect::getMasterVersion() {
    VstInt32 version = static_cast<VstInt32>(callHost(audioMasterVersion));
    return version ? version : 1;
}

VstInt32 AudioEffect::getCurrentUniqueId() { return static_cast<VstInt32>(callHost(audioMasterCurrentId)); }

void AudioEffect::masterIdle() { callHost(audioMasterIdle); }

float AudioEffect::dB2Linear(float dB) { return std::pow(10.0f, dB / 20.0f); }

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

// The trampolines are the C entry points stored in the AEffect. No exception may cross
// them into the host, which is C code.

VstIntPtr AudioEffect::DispatchTrampoline(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                          float opt) {
    auto* self = e ? static_cast<AudioEffect*>(e->object) : nullptr;
    if (!self)
        return 0;
    try {
        VstIntPtr result = self->dispatcher(opcode, index, value, ptr, opt);
        if (opcode == effClose)
            delete self; // the AEffect goes with it: the host must not touch it again
        return result;
    } catch (...) {
        return 0;
    }
}

void AudioEffect::ProcessTrampoline(AEffect* e, float** inputs, float** outputs, VstInt32 sampleFrames) {
    auto* self = e ? static_cast<AudioEffect*>(e->object) : nullptr;
    if (!self || sampleFrames <= 0)
        return;
    try {
        self->process(inputs, outputs, sampleFrames);
    } catch (...) {
    }
}

void AudioEffect::ProcessReplacingTrampoline(AEffect* e, float** inputs, float** outputs, VstInt32 sampleFrames) {
    auto* self = e ? static_cast<AudioEffect*>(e->object) : nullptr;
    if (!self || sampleFrames <= 0)
        return;
    try {
        self->processReplacing(inputs, outputs, sampleFrames);
    } catch (...) {
    }
}

void AudioEffect::ProcessDoubleTrampoline(AEffect* e, double** inputs, double** outputs, VstInt32 sampleFrames) {
    auto* self = e ? static_cast<AudioEffect*>(e->object) : nullptr;
    if (!self || sampleFrames <= 0)
        return;
    try {
        self->processDoubleReplacing(inputs, outputs, sampleFrames);
    } catch (...) {
    }
}

void AudioEffect::SetParameterTrampoline(AEffect* e, VstInt32 index, float value) {
    auto* self = e ? static_cast<AudioEffect*>(e->object) : nullptr;
    if (!self)
        return;
    try {
        self->setParameter(index, value);
    } catch (...) {
    }
}

float AudioEffect::GetParameterTrampoline(AEffect* e, VstInt32 index) {
    auto* self = e ? static_cast<AudioEffect*>(e->object) : nullptr;
    if (!self)
        return 0.0f;
    try {
        return self->getParameter(index);
    } catch (...) {
        return 0.0f;
    }
}
