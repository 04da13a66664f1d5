/*
 * Answers which function builds a panel, what its class is called and which panel an effect type
 * needs, all from two constant tables. The panel table is indexed directly by PanelSlot, so its
 * order is part of the contract with the enum. An effect type takes two steps: EffectPanelSlot
 * turns it into a slot, then DefaultPanelMaker turns the slot into a maker. PanelSlot::Count means
 * no panel along that whole path, since it lies just past the table and yields a null maker.
 * Nothing here holds state or creates a panel itself.
 */
#include "editor/layers/Y5PanelMakers.h"

#include <iterator>

#include "editor/panels/PanelMaker.h"
#include "editor/panels/effects/FxPanel.h"
#include "editor/panels/performance/ExpansionTrackPanel.h"
#include "editor/panels/performance/FxRoutingPanel.h"
#include "editor/panels/performance/FxSendPanel.h"
#include "editor/panels/performance/MainLinkPanel.h"
#include "editor/panels/performance/MainPerfPanel.h"
#include "editor/panels/performance/MidiPanel.h"
#include "editor/panels/performance/TrackPanel.h"
#include "editor/panels/program/AfterTouchPanel.h"
#include "editor/panels/program/ControllerPanel.h"
#include "editor/panels/program/DrumKitEditPanel.h"
#include "editor/panels/program/EasyPanel.h"
#include "editor/panels/program/EnvelopePanel.h"
#include "editor/panels/program/MgPanel.h"
#include "editor/panels/program/OscBasicPanel.h"
#include "editor/panels/program/OscPanel.h"

namespace {

// One row per slot. The position is the only link between a row and its enumerator: Midi is 5, so
// row 5, counted from 0, must be the Midi class. The name is plain text that the compiler does not
// compare with the maker beside it, so change both together.
struct PanelRow {
    const char* className;
    PanelMaker maker; // MakeTablePanel<the class>, or a maker of the class's own
};

// In PanelSlot order.
constexpr PanelRow kPanels[] = {
    {"CY5ContainerMainLink", &MakeTablePanel<CY5ContainerMainLink>},
    {"CY5ContainerMainTrackDetail", &MakeTablePanel<CY5ContainerMainTrackDetail>},
    {"CY5ContainerMainAllDetailSmall", &MakeMainAllDetailSmall},
    {"CY5ContainerMainParamName", &MakeTablePanel<CY5ContainerMainParamName>},
    {"CY5ContainerMainAllDetail", &MakeTablePanel<CY5ContainerMainAllDetail>},
    {"CY5ContainerMidi", &MakeTablePanel<CY5ContainerMidi>},
    {"CY5ContainerMidiParamName", &MakeTablePanel<CY5ContainerMidiParamName>},
    {"CY5ContainerEasy", &MakeTablePanel<CY5ContainerEasy>},
    {"CY5OscBasicContainer", &MakeTablePanel<CY5OscBasicContainer>},
    {"CY5ContainerMgPitch", &MakeTablePanel<CY5ContainerMgPitch>},
    {"CY5ContainerOsc1", &MakeTablePanel<CY5ContainerOsc1>},
    {"CY5ContainerOsc2", &MakeTablePanel<CY5ContainerOsc2>},
    {"CY5ContainerOsc2Ex", &MakeTablePanel<CY5ContainerOsc2Ex>},
    {"CY5ContainerOscDrums", &MakeTablePanel<CY5ContainerOscDrums>},
    {"CY5DrumKitEditContainer", &MakeTablePanel<CY5DrumKitEditContainer>},
    {"CY5ContainerVdf1", &MakeTablePanel<CY5ContainerVdf1>},
    {"CY5ContainerVdf2", &MakeTablePanel<CY5ContainerVdf2>},
    {"CY5ContainerMgVdf", &MakeTablePanel<CY5ContainerMgVdf>},
    {"CY5ContainerVda1", &MakeTablePanel<CY5ContainerVda1>},
    {"CY5ContainerVda2", &MakeTablePanel<CY5ContainerVda2>},
    {"CY5ContainerMgVda", &MakeTablePanel<CY5ContainerMgVda>},
    {"CY5ContainerAfterTouch", &MakeTablePanel<CY5ContainerAfterTouch>},
    {"CY5ContainerController", &MakeTablePanel<CY5ContainerController>},
    {"CY5ContainerFxSendParamName", &MakeTablePanel<CY5ContainerFxSendParamName>},
    {"CY5ContainerFxSend", &MakeTablePanel<CY5ContainerFxSend>},
    {"CY5ContainerFxRoutingMFxMulti", &MakeTablePanel<CY5ContainerFxRoutingMFxMulti>},
    {"CY5ContainerFxRoutingMFxCombi", &MakeTablePanel<CY5ContainerFxRoutingMFxCombi>},
    {"CY5ContainerFxRoutingIFxMultisound", &MakeTablePanel<CY5ContainerFxRoutingIFxMultisound>},
    {"CY5ContainerFxRoutingIFxDrums", &MakeTablePanel<CY5ContainerFxRoutingIFxDrums>},
    {"CY5ContainerFxNoEffect", &MakeTablePanel<CY5ContainerFxNoEffect>},
    {"CY5ContainerFxReverb", &MakeTablePanel<CY5ContainerFxReverb>},
    {"CY5ContainerFxEarlyRef", &MakeTablePanel<CY5ContainerFxEarlyRef>},
    {"CY5ContainerFxDelay", &MakeTablePanel<CY5ContainerFxDelay>},
    {"CY5ContainerFxChorus", &MakeTablePanel<CY5ContainerFxChorus>},
    {"CY5ContainerFxFlanger", &MakeTablePanel<CY5ContainerFxFlanger>},
    {"CY5ContainerFxPhaseShifter", &MakeTablePanel<CY5ContainerFxPhaseShifter>},
    {"CY5ContainerFxTremolo", &MakeTablePanel<CY5ContainerFxTremolo>},
    {"CY5ContainerFxEqualizer", &MakeTablePanel<CY5ContainerFxEqualizer>},
    {"CY5ContainerFxOverdrive", &MakeTablePanel<CY5ContainerFxOverdrive>},
    {"CY5ContainerFxDistortion", &MakeTablePanel<CY5ContainerFxDistortion>},
    {"CY5ContainerFxExciter", &MakeTablePanel<CY5ContainerFxExciter>},
    {"CY5ContainerFxEnsemble", &MakeTablePanel<CY5ContainerFxEnsemble>},
    {"CY5ContainerFxRotarySp", &MakeTablePanel<CY5ContainerFxRotarySp>},
    {"CY5ContainerFxDelayReverb", &MakeTablePanel<CY5ContainerFxDelayReverb>},
    {"CY5ContainerFxDelayEarlyRef", &MakeTablePanel<CY5ContainerFxDelayEarlyRef>},
    {"CY5ContainerFxDelayDelay", &MakeTablePanel<CY5ContainerFxDelayDelay>},
    {"CY5ContainerFxDelayChorus", &MakeTablePanel<CY5ContainerFxDelayChorus>},
    {"CY5ContainerFxDelayFlanger", &MakeTablePanel<CY5ContainerFxDelayFlanger>},
    {"CY5ContainerFxDelayPhaser", &MakeTablePanel<CY5ContainerFxDelayPhaser>},
    {"CY5ContainerFxDelayTremolo", &MakeTablePanel<CY5ContainerFxDelayTremolo>},
    {"CY5ContainerFxGateComp", &MakeTablePanel<CY5ContainerFxGateComp>},
    {"CY5ContainerTrack", &MakeTablePanel<CY5ContainerTrack>},
    {"CY5ContainerExpansionTrack", &MakeTablePanel<CY5ContainerExpansionTrack>},
};
// Catches a slot added without its row, or the reverse, but compares only the sizes. Two swapped
// rows still compile and would build the wrong panel, so insert a new row at the same position as
// its enumerator.
static_assert(std::size(kPanels) == static_cast<size_t>(PanelSlot::Count));

// EffectTypeId -> panel, by the first type of each run.
constexpr struct {
    // A run reaches up to the next row's firstType: 7 with 10 after it covers types 7, 8 and 9.
    // Rows must stay in ascending order, because EffectPanelSlot keeps the last one that matches.
    // The closing row at 35 ends the last run; without it, every type above 34 would also get
    // FxGateComp.
    int firstType;
    PanelSlot slot;
} kEffectPanels[] = {{0, PanelSlot::FxNoEffect},       {1, PanelSlot::FxReverb},       {7, PanelSlot::FxEarlyRef},
                     {10, PanelSlot::FxDelay},         {12, PanelSlot::FxChorus},      {14, PanelSlot::FxFlanger},
                     {16, PanelSlot::FxPhaseShifter},  {18, PanelSlot::FxTremolo},     {20, PanelSlot::FxEqualizer},
                     {21, PanelSlot::FxOverdrive},     {22, PanelSlot::FxDistortion},  {23, PanelSlot::FxExciter},
                     {24, PanelSlot::FxEnsemble},      {25, PanelSlot::FxRotarySp},    {26, PanelSlot::FxDelayReverb},
                     {28, PanelSlot::FxDelayEarlyRef}, {29, PanelSlot::FxDelayDelay},  {30, PanelSlot::FxDelayChorus},
                     {31, PanelSlot::FxDelayFlanger},  {32, PanelSlot::FxDelayPhaser}, {33, PanelSlot::FxDelayTremolo},
                     {34, PanelSlot::FxGateComp},      {35, PanelSlot::Count}};

} // namespace

// The caller must test for null before calling the result. CY5LeftLayer reaches this through its
// virtual MakerFor, so a derived layer can supply other makers without touching the table.
PanelMaker DefaultPanelMaker(PanelSlot slot) {
    // A negative slot becomes a very large unsigned number, so the single upper bound below
    // rejects it as well as Count.
    const auto i = static_cast<size_t>(slot);
    return i < std::size(kPanels) ? kPanels[i].maker : nullptr;
}

// The result is a string literal in either case: it is never null, must not be freed and stays
// valid for the whole run. A slot outside the table gives an empty string.
const char* PanelSlotClassName(PanelSlot slot) {
    const auto i = static_cast<size_t>(slot);
    return i < std::size(kPanels) ? kPanels[i].className : "";
}

// Takes the full 64-bit value and compares it without narrowing, so a huge type cannot wrap round
// into the valid range; it ends at the closing row and gives Count.
PanelSlot EffectPanelSlot(int64_t type) {
    if (type < 0)
        return PanelSlot::Count;
    // Each row whose firstType is reached overwrites the slot. For type 27 the rows 0 to 26 match
    // in turn and the one at 28 does not, which leaves FxDelayReverb.
    PanelSlot slot = PanelSlot::Count;
    for (const auto& run : kEffectPanels)
        if (type >= run.firstType)
            slot = run.slot;
    return slot;
}
