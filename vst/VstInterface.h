// The VST 2.4 binary interface: the structures, opcodes and flags that a host and an
// instrument exchange through the AEffect structure. Layouts and numeric values follow
// the published binary interface exactly; hosts depend on every offset here.
#pragma once

#include <cstdint>

using VstInt16 = int16_t;
using VstInt32 = int32_t;
using VstInt64 = int64_t;
using VstIntPtr = intptr_t;

// Fixes the memory layout and numbering through which a separately built host and plug-in talk.
// The plug-in hands over an AEffect; the host then calls its function pointers, sending most
// requests through dispatcher with an eff opcode, while the plug-in calls back through
// audioMasterCallback with an audioMaster opcode. Events, time, pins and editor bounds travel as
// plain structures behind the untyped ptr argument or as returned addresses, so neither side can
// check types. The assertions at the end catch some layout drift at compile time.
constexpr VstInt32 MakeFourCC(char a, char b, char c, char d) {
    // The first character lands in the highest byte: 'V', 's', 't', 'P' gives 0x56737450. Going
    // through uint8_t stops a negative char from sign-extending over the other bytes, and shifting
    // as uint32_t keeps the top byte out of signed overflow.
    return static_cast<VstInt32>((static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) |
                                 (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16) |
                                 (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) |
                                 static_cast<uint32_t>(static_cast<uint8_t>(d)));
}

// Hosts compare AEffect::magic with this value to recognise a plug-in.
constexpr VstInt32 kEffectMagic = MakeFourCC('V', 's', 't', 'P');
// 2400 means 2.4; AudioEffectX::getVstVersion returns it by default.
constexpr VstInt32 kVstVersion = 2400;

// Declared early because the function pointer types below take an AEffect pointer while the
// structure itself contains those same types.
struct AEffect;

using audioMasterCallback = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                          void* ptr, float opt);
using AEffectDispatcherProc = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                            void* ptr, float opt);
using AEffectProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
using AEffectProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs,
                                          VstInt32 sampleFrames);
using AEffectSetParameterProc = void (*)(AEffect* effect, VstInt32 index, float parameter);
using AEffectGetParameterProc = float (*)(AEffect* effect, VstInt32 index);

// Field order and widths are the contract, so nothing may be inserted, removed or reordered. With
// 8-byte pointers, four bytes of padding follow magic and another four follow flags, which puts
// dispatcher at offset 8 and resvd1 at 64.
struct AEffect {
    VstInt32 magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process; // accumulating process, kept for old hosts
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    // A mask of VstAEffectFlags; for instance, a synth with replacing output has 16 + 256 = 272.
    VstInt32 flags;
    VstIntPtr resvd1;
    VstIntPtr resvd2;
    VstInt32 initialDelay;
    VstInt32 realQualities;
    VstInt32 offQualities;
    float ioRatio;
    // The callbacks are plain functions that receive just an AEffect pointer, so object and user
    // are the slots from which per-instance state can be reached.
    void* object;
    void* user;
    VstInt32 uniqueID;
    VstInt32 version;
    // Overwrites the output buffers, unlike process, which adds to them; effFlagsCanReplacing
    // announces it.
    AEffectProcessProc processReplacing;
    // The 64-bit sample version, announced by effFlagsCanDoubleReplacing.
    AEffectProcessDoubleProc processDoubleReplacing;
    // Fills the structure from offset 136 to 192 bytes in a 64-bit build. A new field would have
    // to be carved out of this space.
    char future[56];
};

// Bits combine with OR. The gaps, such as bits 1 to 3, are part of the numbering and must not be
// closed up.
enum VstAEffectFlags : VstInt32 {
    effFlagsHasEditor = 1 << 0,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12,
};

// Dispatcher opcodes, host to plug-in.
enum AEffectOpcodes : VstInt32 {
    // Only this first value is written out and the rest count up from it, so effEditGetRect is 13
    // and effProcessEvents is 25. Inserting or deleting an entry would renumber everything after
    // it and make the host's requests reach the wrong handlers.
    effOpen = 0,
    effClose,
    effSetProgram,
    effGetProgram,
    effSetProgramName,
    effGetProgramName,
    effGetParamLabel,
    effGetParamDisplay,
    effGetParamName,
    effGetVu,
    effSetSampleRate,
    effSetBlockSize,
    effMainsChanged,
    effEditGetRect,
    effEditOpen,
    effEditClose,
    effEditDraw,
    effEditMouse,
    effEditKey,
    effEditIdle,
    effEditTop,
    effEditSleep,
    effIdentify,
    effGetChunk,
    effSetChunk,
    effProcessEvents,
    effCanBeAutomated,
    effString2Parameter,
    effGetNumProgramCategories,
    effGetProgramNameIndexed,
    effCopyProgram,
    effConnectInput,
    effConnectOutput,
    effGetInputProperties,
    effGetOutputProperties,
    effGetPlugCategory,
    effGetCurrentPosition,
    effGetDestinationBuffer,
    effOfflineNotify,
    effOfflinePrepare,
    effOfflineRun,
    effProcessVarIo,
    effSetSpeakerArrangement,
    effSetBlockSizeAndSampleRate,
    effSetBypass,
    effGetEffectName,
    effGetErrorText,
    effGetVendorString,
    effGetProductString,
    effGetVendorVersion,
    effVendorSpecific,
    effCanDo,
    effGetTailSize,
    effIdle,
    effGetIcon,
    effSetViewPosition,
    effGetParameterProperties,
    effKeysRequired,
    effGetVstVersion,
    effEditKeyDown,
    effEditKeyUp,
    effSetEditKnobMode,
    effGetMidiProgramName,
    effGetCurrentMidiProgram,
    effGetMidiProgramCategory,
    effHasMidiProgramsChanged,
    effGetMidiKeyName,
    effBeginSetProgram,
    effEndSetProgram,
    effGetSpeakerArrangement,
    effShellGetNextPlugin,
    effStartProcess,
    effStopProcess,
    effSetTotalSampleToProcess,
    effSetPanLaw,
    effBeginLoadBank,
    effBeginLoadProgram,
    effSetProcessPrecision,
    effGetNumMidiInputChannels,
    // The count ends at 79, a quick check that no entry above has been lost.
    effGetNumMidiOutputChannels,
};

// Callback opcodes, plug-in to host.
enum AudioMasterOpcodes : VstInt32 {
    // A separate numbering that also starts at 0, so the same number means different things in
    // each direction: 6 is audioMasterWantMidi here but effGetParamLabel towards the plug-in.
    audioMasterAutomate = 0,
    audioMasterVersion,
    audioMasterCurrentId,
    audioMasterIdle,
    audioMasterPinConnected,
    // Holds the place of value 5; without it audioMasterWantMidi and all later opcodes would slip
    // down by one.
    audioMasterUnused5,
    audioMasterWantMidi,
    audioMasterGetTime,
    audioMasterProcessEvents,
    audioMasterSetTime,
    audioMasterTempoAt,
    audioMasterGetNumAutomatableParameters,
    audioMasterGetParameterQuantization,
    audioMasterIOChanged,
    audioMasterNeedIdle,
    audioMasterSizeWindow,
    audioMasterGetSampleRate,
    audioMasterGetBlockSize,
    audioMasterGetInputLatency,
    audioMasterGetOutputLatency,
    audioMasterGetPreviousPlug,
    audioMasterGetNextPlug,
    audioMasterWillReplaceOrAccumulate,
    audioMasterGetCurrentProcessLevel,
    audioMasterGetAutomationState,
    audioMasterOfflineStart,
    audioMasterOfflineRead,
    audioMasterOfflineWrite,
    audioMasterOfflineGetCurrentPass,
    audioMasterOfflineGetCurrentMetaPass,
    audioMasterSetOutputSampleRate,
    audioMasterGetOutputSpeakerArrangement,
    audioMasterGetVendorString,
    audioMasterGetProductString,
    audioMasterGetVendorVersion,
    audioMasterVendorSpecific,
    audioMasterSetIcon,
    audioMasterCanDo,
    audioMasterGetLanguage,
    audioMasterOpenWindow,
    audioMasterCloseWindow,
    audioMasterGetDirectory,
    audioMasterUpdateDisplay,
    audioMasterBeginEdit,
    audioMasterEndEdit,
    audioMasterOpenFileSelector,
    audioMasterCloseFileSelector,
};

// String capacities the host reserves for the plug-in's answers, terminator included.
enum VstStringConstants : VstInt32 {
    // With the terminator counted, a program name has room for 23 characters, and a parameter
    // string of capacity 8 for just 7. Writing more overruns the host's buffer.
    kVstMaxProgNameLen = 24,
    kVstMaxParamStrLen = 8,
    kVstMaxVendorStrLen = 64,
    kVstMaxProductStrLen = 64,
    kVstMaxEffectNameLen = 32,
    kVstMaxNameLen = 64,
    kVstMaxLabelLen = 64,
    kVstMaxShortLabelLen = 8,
};

// Values are implicit from 0 up to 11 for kPlugCategGenerator, so order matters here as well.
enum VstPlugCategory : VstInt32 {
    kPlugCategUnknown = 0,
    kPlugCategEffect,
    kPlugCategSynth,
    kPlugCategAnalysis,
    kPlugCategMastering,
    kPlugCategSpacializer,
    kPlugCategRoomFx,
    kPlugSurroundFx,
    kPlugCategRestoration,
    kPlugCategOfflineProcess,
    kPlugCategShell,
    kPlugCategGenerator,
};

// Events.
enum VstEventTypes : VstInt32 {
    kVstMidiType = 1,
    kVstSysExType = 6,
};

// The common header for events. Read type first, then cast to the matching structure; this works
// because the MIDI and sysex structures begin with the same four fields in the same order.
struct VstEvent {
    VstInt32 type;
    VstInt32 byteSize;
    // Offset in sample frames from the start of the block, which lets an event take effect inside
    // the block rather than at its edge.
    VstInt32 deltaFrames;
    VstInt32 flags;
    char data[16];
};

// A variable-length list: the declared array of two only marks where the pointers start. In a
// 64-bit build they start at offset 16, so five events need 16 + 5 * 8 = 56 bytes, and
// sizeof(VstEvents) is too small for more than two.
struct VstEvents {
    VstInt32 numEvents;
    VstIntPtr reserved;
    VstEvent* events[2]; // really numEvents entries
};

enum VstMidiEventFlags : VstInt32 {
    kVstMidiEventIsRealtime = 1 << 0,
};

// Same 32-byte size as VstEvent, with the fields after flags laid over its data array.
struct VstMidiEvent {
    VstInt32 type;
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags;
    VstInt32 noteLength;
    VstInt32 noteOffset;
    // Plain char can be signed, in which case a note-on status of 0x90 reads as -112.
    // ForEachMidiEvent therefore casts each byte to uint8_t before passing it on.
    char midiData[4];
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

// The message bytes are not stored inline: sysexDump points to them and dumpBytes gives their
// count. ForEachMidiEvent skips this type.
struct VstMidiSysexEvent {
    VstInt32 type;
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags;
    VstInt32 dumpBytes;
    VstIntPtr resvd1;
    char* sysexDump;
    VstIntPtr resvd2;
};

// Time information.
enum VstTimeInfoFlags : VstInt32 {
    // Most of these bits describe transport state or say which VstTimeInfo fields hold usable
    // data. Asking for tempo and musical position, for example, takes 1024 + 512 = 1536.
    kVstTransportChanged = 1,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7,
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15,
};

// The eight doubles come first and the six 32-bit integers after them, so the 88 bytes contain no
// padding.
struct VstTimeInfo {
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    // Musical position in quarter notes, meaningful only when kVstPpqPosValid is set in flags.
    double ppqPos;
    // Beats per minute, to be read only when kVstTempoValid is set.
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    VstInt32 smpteOffset;
    VstInt32 smpteFrameRate;
    VstInt32 samplesToNextClock;
    VstInt32 flags;
};

// Pins.
enum VstPinPropertiesFlags : VstInt32 {
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2,
};

// Filled in by the plug-in for one pin at a time; both labels must fit their arrays with the
// terminator, leaving 63 and 7 characters.
struct VstPinProperties {
    char label[kVstMaxLabelLen];
    VstInt32 flags;
    VstInt32 arrangementType;
    char shortLabel[kVstMaxShortLabelLen];
    char future[48];
};

// Editor rectangle, in pixels of the editor window.
struct ERect {
    // The order is top, left, bottom, right, not x, y, width, height. Width is right - left and
    // height is bottom - top, and 16-bit fields limit each edge to 32767.
    VstInt16 top;
    VstInt16 left;
    VstInt16 bottom;
    VstInt16 right;
};

// Keyboard event of effEditKeyDown / effEditKeyUp.
struct VstKeyCode {
    VstInt32 character;
    unsigned char virt;
    unsigned char modifier;
};

// Tells the plug-in which sample type to expect, float for 0 and double for 1.
enum VstProcessPrecision : VstInt32 {
    kVstProcessPrecision32 = 0,
    kVstProcessPrecision64,
};

// These sizes hold for both 32-bit and 64-bit builds because the structures contain no pointers. A
// matching size does not prove matching order: swapping two fields of equal width would still
// compile.
static_assert(sizeof(VstTimeInfo) == 88);
static_assert(sizeof(VstMidiEvent) == 32);
static_assert(sizeof(VstEvent) == 32);
static_assert(sizeof(VstPinProperties) == 128);
static_assert(sizeof(ERect) == 8);
// Checked only where pointers are 8 bytes wide; elsewhere the first operand is true and the
// assertion passes without testing AEffect.
static_assert(sizeof(void*) != 8 || sizeof(AEffect) == 192);
