/*
 * Gives a panel its place on a window layer and builds, registers and removes the controls on it.
 * A factory copies each table entry, moves it from panel to layer coordinates, fills in shared
 * bitmaps, creates the control and hands it to Adopt, which connects it to the layer, the panel's
 * control list and the panel as listener. The factories read the panel's rectangle and layer, so
 * Create or AttachAt has to come before them. The Destroy functions undo the layer and list
 * registrations. Refresh requests are collected in a flag and carried out from the idle callback,
 * and parameter resets are passed to the host.
 */
#include "editor/kit/Y5ContainerBase.h"

#include <type_traits>

#include "editor/kit/ControlFactory.h"
#include "editor/kit/QRVCtrlKnob.h"
#include "editor/kit/QRVCtrlValueBar.h"
#include "editor/kit/Y5Controls.h"
#include "editor/kit/Y5CtrlEnvelopeGraph.h"
#include "editor/kit/Y5CtrlFilterGraph.h"
#include "editor/kit/Y5CtrlZoneBar.h"
#include "editor/kit/Y5ResourceManager.h"
#include "framework/Bitmap.h"
#include "framework/OffscreenContext.h"
#include "framework/Window.h"
#include "framework/WindowLayer.h"
#include "plugin/Y5EditorHost.h"
#include "records/GlobalParamTable.h"
#include "records/TimbreParamTable.h"

namespace {

// Only the width of this bitmap and only the height of the next are used; together they give the
// page origin stored by Create.
constexpr BitmapId kPageOriginWidthId = BitmapIdOf("LayerBackLeft");
constexpr BitmapId kPageOriginHeightId = BitmapIdOf("LayerBackUpper");

} // namespace

// Stores the part and the page origin before calling the base class, so both are set even when the
// base Create fails. Without a resource manager the origin is 0, 0. A negative part is meaningful:
// GetEditedPart then follows the host's current timbre.
bool CY5ContainerBase::Create(CJelWindowLayer* layer, CY5EditorHost* host, const JelRect& rect, CJelBmp* background,
                              int64_t part) {
    part_ = part;
    int32_t width = 0, height = 0, unused = 0;
    if (CY5ResourceManager* resources = CY5ResourceManager::GetInstance()) {
        // Each call delivers both dimensions; the one not wanted goes into unused, so the second
        // call cannot overwrite the width from the first.
        resources->GetMainBitmapSize(kPageOriginWidthId, &width, &unused);
        resources->GetMainBitmapSize(kPageOriginHeightId, &unused, &height);
    }
    pageOriginX_ = width;
    pageOriginY_ = height;
    return CQRVControlContainer::Create(layer, host, rect, background);
}

// Places the panel at its own GetX and GetY, moved down by one panel height per track, so that
// equal panels stack without gaps. With a top of 100 and a height of 40, track 2 starts at 180 and
// ends at 220. Track 0 is the unshifted position.
bool CY5ContainerBase::AttachAt(CJelWindowLayer* layer, CY5EditorHost* host, BitmapId background, int64_t part,
                                int32_t track) {
    const int left = GetX();
    const int top = GetY() + GetHeight() * track;
    const JelRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return Create(layer, host, rect, SharedBitmap(background), part);
}

CJelBmp* CY5ContainerBase::SharedBitmap(BitmapId id) {
    return y5kit::SharedBitmap(id);
}

void CY5ContainerBase::CheckRefreshRequest() {
    if (!refreshWanted_)
        return;
    // Cleared before the refresh, so that a request raised while it runs is kept for the next idle
    // call. Several requests between two idle calls end in one refresh.
    refreshWanted_ = false;
    RequestRefresh(false);
}

void CY5ContainerBase::OnPreIdle(uint32_t) {
    CheckRefreshRequest();
}

void CY5ContainerBase::OnPostIdle(uint32_t elapsedMs) {
    OnIdle(elapsedMs);
}

// Brings controls that already exist in line with a changed setting. It reaches those in the
// panel's control list, which is where Adopt enters them; controls created later take the setting
// from KeyFocusSetting instead.
void CY5ContainerBase::OnGlobalKeyFocusChanged(int32_t value) {
    for (CJelControl* control : GetControls())
        control->SetTakesFocusOnClick(value != 0);
}

// A part of 0 or more is fixed for the panel. With a negative one the answer can change from call
// to call, because it is the timbre the host has selected at that moment, so callers should not
// keep it. Without a host it is 0.
int32_t CY5ContainerBase::GetEditedPart() {
    if (part_ >= 0)
        return static_cast<int32_t>(part_);
    return GetHost() ? GetHost()->GetCurrentTimbre() : 0;
}

bool CY5ContainerBase::KeyFocusSetting() {
    return y5kit::KeyFocusSetting(GetHost());
}

// Factories

template <typename Control> void CY5ContainerBase::DestroyArray(Control** array, int count) {
    y5kit::DestroyArray(array, count, [this](Control& control) {
        RemoveFromControlList(&control);
        if (control.GetLayer())
            control.GetLayer()->RemoveControl(&control);
    });
}

// The common last step of the factories, called only after the control's own Create has succeeded.
// A panel without a layer still lists the control and listens to it. Whatever is registered here
// with the layer or the list must also be removed in DestroyArray, or a pointer to a removed
// control would stay behind.
void CY5ContainerBase::Adopt(CJelControl& control, bool focusable) {
    if (GetLayer())
        GetLayer()->AddControl(&control, false);
    AddToControlList(&control);
    control.SetTakesFocusOnClick(focusable);
    control.SetCursorId(kJelCursorPointingHand);
    control.Show(false);
    control.SetListener(this);
}

// Builds one knob per table entry; its index i is passed to Create together with kind. coverIds
// and meterIds must hold count entries each, while glyphIds may be null, in which case all knobs
// use the default glyphs.
bool CY5ContainerBase::CreateKnobArray(CQRVCtrlKnob** array, const KnobDescriptor* table, const BitmapId* coverIds,
                                       const BitmapId* meterIds, const BitmapId* glyphIds, int count,
                                       ControlKind kind) {
    const bool focusable = KeyFocusSetting();
    return y5kit::MakeArray(array, count, [&](CQRVCtrlKnob& knob, int i) {
        // A copy, because the table is constant and its positions are relative to the panel. An
        // entry at x = 20 in a panel whose left edge is 300 is created at 320, and the table can
        // serve another panel unchanged.
        KnobDescriptor d = table[i];
        d.x += GetRect().left;
        d.y += GetRect().top;
        d.coverBitmap = SharedBitmap(coverIds[i]);
        d.meterBitmap = SharedBitmap(meterIds[i]);
        d.glyphBitmap = SharedBitmap(glyphIds ? glyphIds[i] : kDefaultGlyphs);
        // Derived from the glyph bitmap, so it has to follow the line that chooses it.
        d.fontSize = y5kit::GlyphFontSize(d.glyphBitmap);
        if (!knob.Create(&d, kind, i))
            return false;
        Adopt(knob, focusable);
        // The lower limit decides which characters can be typed: a range that begins at 0 or above
        // gets the unsigned set, one that reaches below 0 the signed set.
        knob.SetValidChars(d.min >= 0 ? y5kit::kUnsignedKnobChars : y5kit::kSignedKnobChars);
        // The panel draws its own veil over a switched-off part.
        knob.SetDisabledOpacity(1.0f);
        knob.SetVeilColor(0);
        // Read back from the finished knob, so the text box covers the knob's whole rectangle as
        // Create set it.
        const JelRect& r = knob.GetRect();
        knob.SetTextBoxSize(r.right - r.left, r.bottom - r.top);
        return true;
    });
}

// Works like CreateKnobArray, but the descriptor wraps a knob descriptor: the position and the
// background belong to the outer record, while bitmaps, font size and limits belong to d.knob. One
// background is shared by the whole array.
bool CY5ContainerBase::CreateY5KnobArray(CY5CtrlKnob** array, const Y5KnobDescriptor* table, const BitmapId* coverIds,
                                         const BitmapId* meterIds, const BitmapId* glyphIds, int count,
                                         ControlKind kind, BitmapId backgroundId) {
    const bool focusable = KeyFocusSetting();
    return y5kit::MakeArray(array, count, [&](CY5CtrlKnob& knob, int i) {
        Y5KnobDescriptor d = table[i];
        d.x += GetRect().left;
        d.y += GetRect().top;
        d.knob.coverBitmap = SharedBitmap(coverIds[i]);
        d.knob.meterBitmap = SharedBitmap(meterIds[i]);
        d.knob.glyphBitmap = SharedBitmap(glyphIds ? glyphIds[i] : kDefaultGlyphs);
        d.knob.fontSize = y5kit::GlyphFontSize(d.knob.glyphBitmap);
        d.backgroundBitmap = SharedBitmap(backgroundId);
        if (!knob.Create(&d, kind, i))
            return false;
        Adopt(knob, focusable);
        // The limit is taken from the inner record, which is the one that holds the knob's range.
        knob.SetValidChars(d.knob.min >= 0 ? y5kit::kUnsignedKnobChars : y5kit::kSignedKnobChars);
        knob.SetDisabledOpacity(1.0f);
        knob.SetVeilColor(0);
        const JelRect& r = knob.GetRect();
        knob.SetTextBoxSize(r.right - r.left, r.bottom - r.top);
        return true;
    });
}

bool CY5ContainerBase::CreateSwitchArray(CJelCtrlSwitch** array, const SwitchDescriptor* table,
                                         const BitmapId* frameIds, int count, ControlKind kind, BitmapId backgroundId) {
    // This and the next two factories differ only in the control type; the shared steps are in
    // MakeSwitches, so a change there affects all three.
    return MakeSwitches(array, table, frameIds, count, kind, backgroundId);
}

bool CY5ContainerBase::CreateY5SwitchArray(CY5CtrlSwitch** array, const SwitchDescriptor* table,
                                           const BitmapId* frameIds, int count, ControlKind kind,
                                           BitmapId backgroundId) {
    return MakeSwitches(array, table, frameIds, count, kind, backgroundId);
}

bool CY5ContainerBase::CreateSlideSwitchArray(CJelCtrlSlideSwitch** array, const SwitchDescriptor* table,
                                              const BitmapId* frameIds, int count, ControlKind kind,
                                              BitmapId backgroundId) {
    return MakeSwitches(array, table, frameIds, count, kind, backgroundId);
}

// The switch factories: the frame from the list and the owner's background under it; Space does
// not press the switches (a slide switch has no Space to turn off).
template <typename Switch>
bool CY5ContainerBase::MakeSwitches(Switch** array, const SwitchDescriptor* table, const BitmapId* frameIds, int count,
                                    ControlKind kind, BitmapId backgroundId) {
    const bool focusable = KeyFocusSetting();
    // frameIds needs one entry per switch, whereas the single backgroundId is used for all of
    // them.
    return y5kit::MakeArray(array, count, [&](Switch& control, int i) {
        SwitchDescriptor d = table[i];
        d.x += GetRect().left;
        d.y += GetRect().top;
        d.frameBitmap = SharedBitmap(frameIds[i]);
        d.backgroundBitmap = SharedBitmap(backgroundId);
        if (!control.Create(&d, kind, i))
            return false;
        Adopt(control, focusable);
        control.SetFocusColor(0);
        control.SetDisabledOpacity(1.0f);
        // Decided at compile time: for a type not derived from CJelCtrlSwitch the call is
        // discarded and need not exist in that class. A plain if would not compile for the slide
        // switch.
        if constexpr (std::is_base_of_v<CJelCtrlSwitch, Switch>)
            control.SetSpaceToggle(false);
        return true;
    });
}

// Follows the knob factory, with a bar bitmap in place of the cover and always the default glyphs.
// The character sets are the bars' own, again chosen by whether the minimum lies below 0.
bool CY5ContainerBase::CreateValueBarArray(CQRVCtrlValueBar** array, const ValueBarDescriptor* table,
                                           const BitmapId* barIds, const BitmapId* meterIds, int count,
                                           ControlKind kind) {
    const bool focusable = KeyFocusSetting();
    return y5kit::MakeArray(array, count, [&](CQRVCtrlValueBar& bar, int i) {
        ValueBarDescriptor d = table[i];
        d.x += GetRect().left;
        d.y += GetRect().top;
        d.barBitmap = SharedBitmap(barIds[i]);
        d.meterBitmap = SharedBitmap(meterIds[i]);
        d.glyphBitmap = SharedBitmap(kDefaultGlyphs);
        d.fontSize = y5kit::GlyphFontSize(d.glyphBitmap);
        if (!bar.Create(&d, kind, i))
            return false;
        Adopt(bar, focusable);
        bar.SetValidChars(d.min >= 0 ? y5kit::kUnsignedBarChars : y5kit::kSignedBarChars);
        bar.SetFrameMargin(2);
        bar.SetDisabledOpacity(1.0f);
        bar.SetVeilColor(0);
        return true;
    });
}

// A ghost is described by its rectangle alone, so only the position is adjusted and no bitmap is
// looked up.
bool CY5ContainerBase::CreateGhostArray(CY5CtrlGhost** array, const GhostRect* table, int count, ControlKind kind) {
    const bool focusable = KeyFocusSetting();
    return y5kit::MakeArray(array, count, [&](CY5CtrlGhost& ghost, int i) {
        GhostRect r = table[i];
        r.x += GetRect().left;
        r.y += GetRect().top;
        if (!ghost.Create(&r, kind, i))
            return false;
        Adopt(ghost, focusable);
        ghost.SetFocusColor(0);
        return true;
    });
}

// The second id list has no name because it is not used; its contents have no effect on the
// fields. charIds must hold count entries.
bool CY5ContainerBase::CreateEditTextArray(CJelCtrlCharEditText** array, const EditTextDescriptor* table,
                                           const BitmapId* charIds, const BitmapId*, int count, ControlKind kind,
                                           BitmapId backgroundId) {
    const bool focusable = KeyFocusSetting();
    return y5kit::MakeArray(array, count, [&](CJelCtrlCharEditText& field, int i) {
        EditTextDescriptor d = table[i];
        d.x += GetRect().left;
        d.y += GetRect().top;
        d.m_pBmpChar = SharedBitmap(charIds[i]);
        d.background = SharedBitmap(backgroundId);
        // The cell height is the font size of the field and of its text engine.
        d.cellHeight = d.h / 4 + 18;
        if (!field.CreateValueEdit(&d, kind, i))
            return false;
        Adopt(field, focusable);
        field.SetFrameMargin(1);
        field.SetTextColor(0xFFFFFFFF);
        // The text engine has a colour of its own, so both are set to the same opaque white;
        // changing just one would let them differ.
        field.GetEngine()->SetTextColor(0xFFFFFFFF);
        return true;
    });
}

// The graphs' records: the panel's origin, the background under the graph, and both label
// bitmaps only when both lists are given.
template <typename Graph, typename Descriptor>
bool CY5ContainerBase::MakeGraphs(Graph** array, const Descriptor* table, int count, ControlKind kind,
                                  BitmapId backgroundId, const BitmapId* mainLabelIds, const BitmapId* subLabelIds,
                                  float disabledOpacity) {
    const bool focusable = KeyFocusSetting();
    return y5kit::MakeArray(array, count, [&](Graph& graph, int i) {
        // Descriptor varies with the graph type, but each must offer x, y, backgroundBitmap,
        // mainLabel and subLabel for this template to compile.
        Descriptor d = table[i];
        d.x += GetRect().left;
        d.y += GetRect().top;
        d.backgroundBitmap = SharedBitmap(backgroundId);
        // If either list is null, both label bitmaps stay as the table entry has them. When given,
        // each list needs count entries.
        if (mainLabelIds && subLabelIds) {
            d.mainLabel.bitmap = SharedBitmap(mainLabelIds[i]);
            d.subLabel.bitmap = SharedBitmap(subLabelIds[i]);
        }
        if (!graph.Create(&d, kind, i))
            return false;
        Adopt(graph, focusable);
        // The opacity is a parameter because it is the one setting in which the two graph
        // factories differ.
        graph.SetDisabledOpacity(disabledOpacity);
        return true;
    });
}

bool CY5ContainerBase::CreateEnvelopeGraphArray(CY5CtrlEnvelopeGraph** array, const EnvelopeGraphDescriptor* table,
                                                int count, ControlKind kind, BitmapId backgroundId,
                                                const BitmapId* mainLabelIds, const BitmapId* subLabelIds) {
    return MakeGraphs(array, table, count, kind, backgroundId, mainLabelIds, subLabelIds, 1.0f);
}

bool CY5ContainerBase::CreateFilterGraphArray(CY5CtrlFilterGraph** array, const FilterGraphDescriptor* table,
                                              int count, ControlKind kind, BitmapId backgroundId,
                                              const BitmapId* mainLabelIds, const BitmapId* subLabelIds) {
    // The filter graph keeps the framework's half opacity while disabled.
    return MakeGraphs(array, table, count, kind, backgroundId, mainLabelIds, subLabelIds, 0.5f);
}

bool CY5ContainerBase::CreateZoneBarArray(CY5CtrlZoneBar** array, const ZoneBarDescriptor* table,
                                          const BitmapId* barIds, const BitmapId* meterIds, int count,
                                          ControlKind kind) {
    const bool focusable = KeyFocusSetting();
    return y5kit::MakeArray(array, count, [&](CY5CtrlZoneBar& bar, int i) {
        ZoneBarDescriptor d = table[i];
        d.x += GetRect().left;
        d.y += GetRect().top;
        d.barBitmap = SharedBitmap(barIds[i]);
        d.meterBitmap = SharedBitmap(meterIds[i]);
        d.glyphBitmap = SharedBitmap(kDefaultGlyphs);
        // Guards against a missing glyph bitmap, which gives a cell height of 0. Otherwise a
        // bitmap 1280 high gives 1280 / 128 + 10 = 20.
        d.cellHeight = d.glyphBitmap ? d.glyphBitmap->GetHeight() / 128 + 10 : 0;
        if (!bar.Create(&d, kind, i))
            return false;
        // No opacity or veil is set after this, so the zone bar keeps its own defaults, unlike the
        // knobs and value bars.
        Adopt(bar, focusable);
        return true;
    });
}

void CY5ContainerBase::DestroyZoneBarArray(CY5CtrlZoneBar** array, int count) {
    DestroyArray(array, count);
}

void CY5ContainerBase::DestroyEnvelopeGraphArray(CY5CtrlEnvelopeGraph** array, int count) {
    DestroyArray(array, count);
}
void CY5ContainerBase::DestroyFilterGraphArray(CY5CtrlFilterGraph** array, int count) {
    DestroyArray(array, count);
}

void CY5ContainerBase::DestroyKnobArray(CQRVCtrlKnob** array, int count) {
    DestroyArray(array, count);
}
void CY5ContainerBase::DestroyY5KnobArray(CY5CtrlKnob** array, int count) {
    DestroyArray(array, count);
}
void CY5ContainerBase::DestroySwitchArray(CJelCtrlSwitch** array, int count) {
    DestroyArray(array, count);
}
void CY5ContainerBase::DestroyY5SwitchArray(CY5CtrlSwitch** array, int count) {
    DestroyArray(array, count);
}
void CY5ContainerBase::DestroySlideSwitchArray(CJelCtrlSlideSwitch** array, int count) {
    DestroyArray(array, count);
}
void CY5ContainerBase::DestroyValueBarArray(CQRVCtrlValueBar** array, int count) {
    DestroyArray(array, count);
}
void CY5ContainerBase::DestroyGhostArray(CY5CtrlGhost** array, int count) {
    DestroyArray(array, count);
}
void CY5ContainerBase::DestroyEditTextArray(CJelCtrlCharEditText** array, int count) {
    DestroyArray(array, count);
}

// Resets, veil, pointer

int CY5ContainerBase::ResetProgramParamToDefault(int64_t part, int32_t id) {
    if (GetHost())
        GetHost()->ResetProgramParameter(static_cast<int32_t>(part), id);
    return 1;
}

// Ids outside 0..kTimbreParamCount - 1 are dropped before they reach the host. The return value is
// 1 in that case too.
int CY5ContainerBase::ResetTrackParamToDefault(int64_t part, int32_t id) {
    if (GetHost() && id >= 0 && id < kTimbreParamCount)
        GetHost()->ResetTimbreParameter(static_cast<int32_t>(part), id);
    return 1;
}

// Paints over what the layer's offscreen image already holds, so it has to be called after the
// content it is meant to dim. The coordinates are used as given, without adding the panel's
// origin. Without a layer or an offscreen context nothing is drawn.
void CY5ContainerBase::DimRect(int x, int y, int width, int height) {
    CJelOffscreenContext* context = GetLayer() ? GetLayer()->GetOffscreen() : nullptr;
    if (!context)
        return;
    context->SetFillColor(kDimColor);
    // The last argument is the corner radius; 0 makes it a plain rectangle.
    context->FillRoundRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                           static_cast<float>(height), 0.0f);
}

// While some control has captured the mouse the answer is false, wherever the pointer is. If there
// is no mouse object the test is skipped and the window decides; without a layer or a window the
// answer is false.
bool CY5ContainerBase::IsMouseInEditor() {
    CJelMouse* mouse = CJelMouse::Get();
    if (mouse && mouse->GetCapture())
        return false;
    CJelWindow* window = GetLayer() ? GetLayer()->GetWindow() : nullptr;
    return window && window->IsMouseInside();
}
