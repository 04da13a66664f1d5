// The panel classes the page area and the left band build, each by its slot, and the one table
// that says how to make each: a maker constructs its panel, attaches it to the layer with the
// host (and the track for the panels made once per track) and answers it, or null when the
// attach failed. A builder that finds no maker for a slot stops there, as for a failed attach.
#pragma once

#include <cstdint>

class CJelWindowLayer;
class CY5ContainerBase;
class CY5EditorHost;

enum class PanelSlot : int {
    MainLink,
    MainTrackDetail,
    MainAllDetailSmall,
    MainParamName,
    MainAllDetail,
    Midi,
    MidiParamName,
    Easy,
    OscBasic,
    MgPitch,
    Osc1,
    Osc2,
    Osc2Ex,
    OscDrums,
    DrumKitEdit,
    Vdf1,
    Vdf2,
    MgVdf,
    Vda1,
    Vda2,
    MgVda,
    AfterTouch,
    Controller,
    FxSendParamName,
    FxSend,
    FxRoutingMFxMulti,
    FxRoutingMFxCombi,
    FxRoutingIFxMultisound,
    FxRoutingIFxDrums,
    FxNoEffect,
    FxReverb,
    FxEarlyRef,
    FxDelay,
    FxChorus,
    FxFlanger,
    FxPhaseShifter,
    FxTremolo,
    FxEqualizer,
    FxOverdrive,
    FxDistortion,
    FxExciter,
    FxEnsemble,
    FxRotarySp,
    FxDelayReverb,
    FxDelayEarlyRef,
    FxDelayDelay,
    FxDelayChorus,
    FxDelayFlanger,
    FxDelayPhaser,
    FxDelayTremolo,
    FxGateComp,
    Track,
    ExpansionTrack,
    Count
};

// track: 0..7 for the panels made once per track, -1 for the others.
using PanelMaker = CY5ContainerBase* (*)(CJelWindowLayer* layer, CY5EditorHost* host, int32_t track);

// Null for a slot outside the table.
PanelMaker DefaultPanelMaker(PanelSlot slot);
// The panel class a slot stands for, as the class is named.
const char* PanelSlotClassName(PanelSlot slot);
// The effect parameter panel of an EffectTypeId 0..34; Count for any other type (no panel).
PanelSlot EffectPanelSlot(int64_t type);
