#include "editor/layers/Y5PanelMakers.h"

#include <iterator>

#include "editor/panels/PanelMaker.h"
#include "editor/panels/program/AfterTouchPanel.h"
#include "editor/panels/program/ControllerPanel.h"
#include "editor/panels/program/EasyPanel.h"
#include "editor/panels/performance/ExpansionTrackPanel.h"
#include "editor/panels/performance/MainLinkPanel.h"
#include "editor/panels/performance/TrackPanel.h"
#include "editor/panels/performance/FxRoutingPanel.h"
#include "editor/panels/performance/FxSendPanel.h"
#include "editor/panels/program/OscBasicPanel.h"

namespace {

struct PanelRow {
    const char* className;
    PanelMaker maker; // filled in as each panel class is written: MakeTablePanel<its class>
};

// In PanelSlot order.
constexpr PanelRow kPanels[] = {
    {"CY5ContainerMainLink", &MakeTablePanel<CY5ContainerMainLink>},
    {"CY5ContainerMainTrackDetail", nullptr},
    {"CY5ContainerMainAllDetailSmall", nullptr},
    {"CY5ContainerMainParamName", nullptr},
    {"CY5ContainerMainAllDetail", nullptr},
    {"CY5ContainerMidi", nullptr},
    {"CY5ContainerMidiParamName", nullptr},
    {"CY5ContainerEasy", &MakeTablePanel<CY5ContainerEasy>},
    {"CY5OscBasicContainer", &MakeTablePanel<CY5OscBasicContainer>},
    {"CY5ContainerMgPitch", nullptr},
    {"CY5ContainerOsc1", nullptr},
    {"CY5ContainerOsc2", nullptr},
    {"CY5ContainerOsc2Ex", nullptr},
    {"CY5ContainerOscDrums", nullptr},
    {"CY5DrumKitEditContainer", nullptr},
    {"CY5ContainerVdf1", nullptr},
    {"CY5ContainerVdf2", nullptr},
    {"CY5ContainerMgVdf", nullptr},
    {"CY5ContainerVda1", nullptr},
    {"CY5ContainerVda2", nullptr},
    {"CY5ContainerMgVda", nullptr},
    {"CY5ContainerAfterTouch", &MakeTablePanel<CY5ContainerAfterTouch>},
    {"CY5ContainerController", &MakeTablePanel<CY5ContainerController>},
    {"CY5ContainerFxSendParamName", &MakeTablePanel<CY5ContainerFxSendParamName>},
    {"CY5ContainerFxSend", &MakeTablePanel<CY5ContainerFxSend>},
    {"CY5ContainerFxRoutingMFxMulti", &MakeTablePanel<CY5ContainerFxRoutingMFxMulti>},
    {"CY5ContainerFxRoutingMFxCombi", &MakeTablePanel<CY5ContainerFxRoutingMFxCombi>},
    {"CY5ContainerFxRoutingIFxMultisound", &MakeTablePanel<CY5ContainerFxRoutingIFxMultisound>},
    {"CY5ContainerFxRoutingIFxDrums", &MakeTablePanel<CY5ContainerFxRoutingIFxDrums>},
    {"CY5ContainerFxNoEffect", nullptr},
    {"CY5ContainerFxReverb", nullptr},
    {"CY5ContainerFxEarlyRef", nullptr},
    {"CY5ContainerFxDelay", nullptr},
    {"CY5ContainerFxChorus", nullptr},
    {"CY5ContainerFxFlanger", nullptr},
    {"CY5ContainerFxPhaseShifter", nullptr},
    {"CY5ContainerFxTremolo", nullptr},
    {"CY5ContainerFxEqualizer", nullptr},
    {"CY5ContainerFxOverdrive", nullptr},
    {"CY5ContainerFxDistortion", nullptr},
    {"CY5ContainerFxExciter", nullptr},
    {"CY5ContainerFxEnsemble", nullptr},
    {"CY5ContainerFxRotarySp", nullptr},
    {"CY5ContainerFxDelayReverb", nullptr},
    {"CY5ContainerFxDelayEarlyRef", nullptr},
    {"CY5ContainerFxDelayDelay", nullptr},
    {"CY5ContainerFxDelayChorus", nullptr},
    {"CY5ContainerFxDelayFlanger", nullptr},
    {"CY5ContainerFxDelayPhaser", nullptr},
    {"CY5ContainerFxDelayTremolo", nullptr},
    {"CY5ContainerFxGateComp", nullptr},
    {"CY5ContainerTrack", &MakeTablePanel<CY5ContainerTrack>},
    {"CY5ContainerExpansionTrack", &MakeTablePanel<CY5ContainerExpansionTrack>},
};
static_assert(std::size(kPanels) == static_cast<size_t>(PanelSlot::Count));

// EffectTypeId -> panel, by the first type of each run.
constexpr struct {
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

PanelMaker DefaultPanelMaker(PanelSlot slot) {
    const auto i = static_cast<size_t>(slot);
    return i < std::size(kPanels) ? kPanels[i].maker : nullptr;
}

const char* PanelSlotClassName(PanelSlot slot) {
    const auto i = static_cast<size_t>(slot);
    return i < std::size(kPanels) ? kPanels[i].className : "";
}

PanelSlot EffectPanelSlot(int64_t type) {
    if (type < 0)
        return PanelSlot::Count;
    PanelSlot slot = PanelSlot::Count;
    for (const auto& run : kEffectPanels)
        if (type >= run.firstType)
            slot = run.slot;
    return slot;
}
