// The effect parameter panels: one frame that every effect type's panel is, over the table and
// pictures of its class (FxPanelSpec). The frame takes its edit target when it is attached and at
// every refresh: on the master effects page the selected unit of the master section, on the
// insert effects page the selected unit of the current part's insert section. Its rows' effect
// parameters (EffectParamIndex) and balances (the rows name FX1's ids) reach that unit through
// the binder's effect and section hooks, and it passes on only the notices of that unit.
//
// Beyond the rows: the panel sits 392 pixels further right on the master effects page in Multi
// mode; the grey picture of a switched-off unit, a type's own picture and the second variant's
// mark; the converted value texts; a knob whose range follows the type (the reverb times); the
// knobs are never disabled and the panel never veiled, except the empty panel on the insert
// effects page while the part is off. The right layer replaces the panel whenever the shown
// unit or its type changes, so the type a panel is made for holds for its life.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/kit/Y5TablePanel.h"
#include "editor/panels/effects/FxDelayModulationTable.h"
#include "editor/panels/effects/FxDelayTable.h"
#include "editor/panels/effects/FxModulationTable.h"
#include "editor/panels/effects/FxReverbTable.h"
#include "editor/panels/effects/FxToneTable.h"

namespace y5panels {

// Every panel class's description, in the order of the effect types they first show.
inline constexpr const FxPanelSpec* kFxPanelSpecs[] = {
    &kFxNoEffectSpec,      &kFxReverbSpec,     &kFxEarlyRefSpec,    &kFxDelaySpec,        &kFxChorusSpec,
    &kFxFlangerSpec,       &kFxPhaserSpec,     &kFxTremoloSpec,     &kFxEqualizerSpec,    &kFxOverdriveSpec,
    &kFxDistortionSpec,    &kFxExciterSpec,    &kFxEnsembleSpec,    &kFxRotarySpec,       &kFxDelayReverbSpec,
    &kFxDelayEarlyRefSpec, &kFxDelayDelaySpec, &kFxDelayChorusSpec, &kFxDelayFlangerSpec, &kFxDelayPhaserSpec,
    &kFxDelayTremoloSpec,  &kFxCompressorSpec,
};
// The most rows a panel's table has.
inline constexpr int32_t kFxMaxRows = 12;
static_assert([] {
    for (const FxPanelSpec* spec : kFxPanelSpecs)
        if (spec->table->rowCount > kFxMaxRows)
            return false;
    return true;
}());

// The modulation speed texts of the steps 0..216: "0.03" to "3.00" by 0.03, "3.10" to "13.0" by
// 0.1, "14.0" to "30.0" by 1.
inline constexpr int32_t kFxSpeedSteps = 217;
const char* FxSpeedText(int32_t step);

// The text of a converted value, and the value typed text means: none for a text without a
// number or a speed of 30.5 s and more (nothing is sent); what lies outside the parameter's
// range the host clamps.
void FormatFxText(FxText text, int32_t value, char* out, int size);
std::optional<int32_t> ParseFxText(FxText text, const char* typed);

} // namespace y5panels

class CY5ContainerFxBase : public CY5TablePanel {
public:
    static constexpr int32_t kMultiMasterShift = 392;

    explicit CY5ContainerFxBase(const y5panels::FxPanelSpec& spec);

    // Takes the edit target, then attaches at the frame's place.
    bool Attach(CJelWindowLayer* layer, CY5EditorHost* host, int64_t part = -1);
    int32_t GetX() override;

    bool OnCreate() override;
    void OnRefresh() override;
    void UpdateEnabled(int64_t part, bool redraw) override;
    void FormatValue(const ControlRow& row, int32_t value, char* out, int size) override;

    void OnMasterFxParameterChanged(int32_t commonId, int32_t sub, int32_t value, int32_t zero) override;
    void OnInsertFxParameterChanged(int32_t timbre, int32_t commonId, int32_t sub, int32_t value, int32_t stored,
                                    int32_t zero) override;
    void OnMasterEffectParameterChanged(int32_t unit, int32_t index, int32_t sub, int32_t value) override;
    void OnInsertEffectParameterChanged(int32_t timbre, int32_t unit, int32_t index, int32_t sub,
                                        int32_t value) override;

    // The edit target as last taken.
    bool IsMaster() const { return page_ == kMasterPage; }
    int32_t EditedUnit() const { return IsMaster() ? masterUnit_ : insertUnit_; }
    int32_t EditedTimbre() const { return timbre_; }
    int32_t ShownType();
    const y5panels::FxPanelSpec& GetSpec() const { return spec_; }

protected:
    bool HandleText(int row, CJelControl& control, int32_t part, const char* text) override;
    void DrawOverlays(CJelDrawContext& context, int32_t part) override;
    bool IsVeiled(int32_t part) override;

    int32_t GetEffectParameter(int32_t index) override;
    void SetEffectParameter(int32_t index, int32_t value) override;
    void SetEffectParameterFromText(int32_t index, const char* text) override;
    void ResetEffectParameter(int32_t index) override;
    int32_t GetSectionParameter(int32_t id, int32_t sub) override;
    void SetSectionParameter(int32_t id, int32_t sub, int32_t value) override;
    void SetSectionParameterFromText(int32_t id, int32_t sub, const char* text) override;
    void ResetSectionParameter(int32_t id, int32_t sub) override;

private:
    static constexpr uint32_t kMasterPage = 3, kInsertPage = 9;

    void TakeTarget(CY5EditorHost* host);
    // The section id a row's FX1 balance id stands for in the edited unit, and back (-1: none).
    int32_t UnitId(int32_t fx1Id) const;
    int32_t RowIdOf(int32_t commonId) const;
    void SectionChanged(int32_t commonId, int32_t value);
    y5panels::FxText TextOf(const ControlRow& row) const;

    const y5panels::FxPanelSpec& spec_;
    ControlRow rows_[y5panels::kFxMaxRows];
    uint32_t mode_ = 0;
    uint32_t page_ = 0;
    int32_t timbre_ = 0;
    int32_t masterUnit_ = 0;
    int32_t insertUnit_ = 0;
};

// The three frames the panel classes stand on: one effect, a delay followed by a second effect,
// and none.
class CY5ContainerFxSingleBase : public CY5ContainerFxBase {
public:
    using CY5ContainerFxBase::CY5ContainerFxBase;
};
class CY5ContainerFxCompositeBase : public CY5ContainerFxBase {
public:
    using CY5ContainerFxBase::CY5ContainerFxBase;
};

template <typename Frame, const y5panels::FxPanelSpec& Spec> class CY5FxTablePanel : public Frame {
public:
    CY5FxTablePanel() : Frame(Spec) {}
};

// The 22 panel classes of the 35 effect types.
using CY5ContainerFxNoEffect = CY5FxTablePanel<CY5ContainerFxBase, y5panels::kFxNoEffectSpec>;
using CY5ContainerFxReverb = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxReverbSpec>;
using CY5ContainerFxEarlyRef = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxEarlyRefSpec>;
using CY5ContainerFxDelay = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxDelaySpec>;
using CY5ContainerFxChorus = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxChorusSpec>;
using CY5ContainerFxFlanger = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxFlangerSpec>;
using CY5ContainerFxPhaseShifter = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxPhaserSpec>;
using CY5ContainerFxTremolo = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxTremoloSpec>;
using CY5ContainerFxEqualizer = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxEqualizerSpec>;
using CY5ContainerFxOverdrive = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxOverdriveSpec>;
using CY5ContainerFxDistortion = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxDistortionSpec>;
using CY5ContainerFxExciter = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxExciterSpec>;
using CY5ContainerFxEnsemble = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxEnsembleSpec>;
using CY5ContainerFxRotarySp = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxRotarySpec>;
using CY5ContainerFxGateComp = CY5FxTablePanel<CY5ContainerFxSingleBase, y5panels::kFxCompressorSpec>;
using CY5ContainerFxDelayReverb = CY5FxTablePanel<CY5ContainerFxCompositeBase, y5panels::kFxDelayReverbSpec>;
using CY5ContainerFxDelayEarlyRef = CY5FxTablePanel<CY5ContainerFxCompositeBase, y5panels::kFxDelayEarlyRefSpec>;
using CY5ContainerFxDelayDelay = CY5FxTablePanel<CY5ContainerFxCompositeBase, y5panels::kFxDelayDelaySpec>;
using CY5ContainerFxDelayChorus = CY5FxTablePanel<CY5ContainerFxCompositeBase, y5panels::kFxDelayChorusSpec>;
using CY5ContainerFxDelayFlanger = CY5FxTablePanel<CY5ContainerFxCompositeBase, y5panels::kFxDelayFlangerSpec>;
using CY5ContainerFxDelayPhaser = CY5FxTablePanel<CY5ContainerFxCompositeBase, y5panels::kFxDelayPhaserSpec>;
using CY5ContainerFxDelayTremolo = CY5FxTablePanel<CY5ContainerFxCompositeBase, y5panels::kFxDelayTremoloSpec>;
