/*
 * Runs the left band of the editor window: three page tabs and, below them, the track strips that
 * fit the current mode. A mode change is only stored when it arrives; the pre-idle step later
 * builds the new strips and swaps them in, and the draw step paints the background, then the tabs,
 * then asks the strips to refresh. Tab presses go to the host as page requests, and the host's
 * mode and page in turn decide how the tabs look. Clicks on a strip select its timbre in Combi and
 * Multi mode.
 */
#include "editor/layers/Y5LeftLayer.h"

#include "editor/layers/Y5LayerBackgrounds.h"
#include "editor/layers/Y5LayerControls.h"
#include "framework/OffscreenContext.h"
#include "plugin/SynthMode.h"

namespace {

constexpr ControlKind kKindBandTab = MakeControlKind("tbsw");
// Their strips end with the disabled look of Program mode.
constexpr y5::LayerSwitchRow kTabRows[CY5LeftLayer::kTabCount] = {{84, 16, BitmapIdOf("SwitchTab1Perf"), 2, true},
                                                                  {456, 16, BitmapIdOf("SwitchTab2Midi"), 2, true},
                                                                  {824, 16, BitmapIdOf("SwitchTab3MasterFx"), 2, true}};
// Eight strips stacked from 116 at 136 each end at 116 + 8 * 136 = 1204.
constexpr int kStripX = 84, kStripTop = 116, kStripWidth = 1116, kStripHeight = 136;
// What the tabs are given in Program mode, where their disabled frame shows whatever they hold.
constexpr int kTabProgramValue = 2;

bool IsPress(int value) {
    return (static_cast<uint32_t>(value) & kJelPressFlag) != 0;
}

} // namespace

CY5LeftLayer::~CY5LeftLayer() = default;

// The slot's right and bottom edges are exclusive, so neighbours share a border without
// overlapping: track 2 covers rows 388 to 523, and track 3 starts at 524. The track number is not
// range-checked.
JelRect CY5LeftLayer::TrackSlot(int track) {
    const int top = kStripTop + kStripHeight * track;
    return JelRect{kStripX, top, kStripX + kStripWidth, top + kStripHeight};
}

// The band starts where the upper background ends and takes its size from its own background, so a
// change to either bitmap moves or resizes it.
void CY5LeftLayer::GetLayerRect(JelRect* rect) {
    const JelTextSize size = MainBitmapSize(kLayerBackLeft);
    const int top = MainBitmapSize(kLayerBackUpper).height;
    SetRect(rect, 0, top, size.width, top + size.height);
}

bool CY5LeftLayer::OnCreate() {
    for (int i = 0; i < kTabCount; ++i)
        if (!(tabs_[static_cast<size_t>(i)] =
                  y5::MakeLayerSwitch(this, this, kTabRows[i], kLayerBackLeft, kKindBandTab, i)))
            return false;
    panels_.clear();
    return true;
}

bool CY5LeftLayer::OnDestroy() {
    for (auto& tab : tabs_)
        y5::DropLayerControl(this, tab);
    for (auto& panel : panels_)
        panel->Destroy();
    panels_.clear();
    return true;
}

// Only the last mode stored before the next rebuild counts; -1 means nothing is pending.
void CY5LeftLayer::SetMode(uint32_t mode, uint32_t) {
    requestedMode_ = static_cast<int32_t>(mode);
}

// Pages 1 to 3 light tabs 0 to 2, and any other page leaves all three unlit. Program mode is
// skipped because its tabs hold the disabled value instead.
void CY5LeftLayer::SetPage(uint32_t page) {
    if (!host_ || host_->GetMode() == kModeProgram)
        return;
    for (int i = 0; i < kTabCount; ++i)
        if (tabs_[static_cast<size_t>(i)])
            tabs_[static_cast<size_t>(i)]->SetValue(page == static_cast<uint32_t>(i + 1) ? 1 : 0, true);
}

// A strip that fails to attach ends the building; the strips made before it stay.
void CY5LeftLayer::BuildStrips(PanelStack& stack, int32_t mode) {
    if (mode == kModeCombi || mode == kModeMulti) {
        PanelMaker maker = MakerFor(PanelSlot::Track);
        for (int32_t track = 0; maker && track < 8; ++track) {
            CY5ContainerBase* strip = maker(this, host_, track);
            if (!strip)
                return;
            stack.emplace_back(strip);
        }
    } else if (mode == kModeProgram) {
        // The single strip of Program mode gets track -1, which keeps it out of the timbre
        // selection on a click.
        if (PanelMaker maker = MakerFor(PanelSlot::ExpansionTrack))
            if (CY5ContainerBase* strip = maker(this, host_, -1))
                stack.emplace_back(strip);
    }
}

// A pass that takes a redraw request leaves the stored mode pending, so the rebuild waits for a
// later pass.
void CY5LeftLayer::OnPreIdle() {
    if (TakeRedrawRequest() || requestedMode_ == -1)
        return;
    const int32_t mode = requestedMode_;
    requestedMode_ = -1;
    stripMode_ = mode;
    PanelStack stack;
    if (host_)
        BuildStrips(stack, mode);
    // After the swap the local stack holds the old strips, which are destroyed only once the new
    // ones are in place. Without a host the new stack is empty and the band loses its strips.
    panels_.swap(stack);
    for (auto& panel : stack)
        panel->Destroy();
    needsRedraw_ = true;
}

void CY5LeftLayer::OnIdle(uint32_t elapsedMs) {
    for (auto& tab : tabs_)
        if (tab)
            tab->OnIdle(elapsedMs);
    for (auto& panel : panels_)
        panel->Idle(elapsedMs);
}

void CY5LeftLayer::OnDraw() {
    CJelOffscreenContext* context = GetOffscreen();
    if (!context || !host_ || host_->GetMode() == kModeGlobal || !tabs_[0])
        return;
    const bool program = host_->GetMode() == kModeProgram;
    const uint32_t page = host_->GetPage();
    for (int i = 0; i < kTabCount; ++i) {
        CJelCtrlSwitch& tab = *tabs_[static_cast<size_t>(i)];
        if (program)
            tab.SetValue(kTabProgramValue, true);
        else
            tab.SetValue(page == static_cast<uint32_t>(i + 1) ? 1 : 0, false);
    }
    // The background goes first because it would paint over tabs drawn earlier.
    if (CJelBmp* background = y5::LayerBitmap(kLayerBackLeft))
        context->DrawBitmap(0, 0, background->GetWidth(), background->GetHeight(), background, 0, 0);
    for (auto& tab : tabs_) {
        if (program)
            tab->Disable(false);
        else
            tab->Enable(false);
        tab->Update(true, false);
    }
    for (auto& panel : panels_)
        panel->RequestRefresh(false);
    Invalidate();
}

// Releases and other controls are ignored. Browsing and a controller learn are ended before the
// page is requested, so neither runs on into the new page.
void CY5LeftLayer::OnValueChanged(CJelControl* control, int value) {
    if (!host_ || !control || control->GetTag().kind != kKindBandTab || !IsPress(value))
        return;
    if (host_->GetMode() == kModeProgram)
        return;
    if (host_->GetBrowserKind() != -1)
        host_->EndBrowsing();
    if (host_->GetControllerLearnState() == 1)
        host_->CancelControllerLearn();
    if (host_->IsControllerLearnActive())
        host_->SetControllerLearn(host_->GetCurrentTimbre(), 0, -1, 0);
    // Tab indexes count from 0 and pages from 1, so the third tab asks for page 3.
    host_->SetPage(static_cast<uint32_t>(control->GetTag().index + 1), false);
}

// The first tab shows the hand even in Program mode, though a press there does nothing.
bool CY5LeftLayer::OnMouseMove(CJelControl* control, int, int, int) {
    bool hand = control == tabs_[0].get();
    if (host_ && host_->GetMode() != kModeProgram)
        hand = hand || control == tabs_[1].get() || control == tabs_[2].get();
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->SetCursor(hand ? kJelCursorPointingHand : kJelCursorArrow);
    return false;
}

// The strips the band holds (fewer than eight when one failed to attach) are tested where they
// lie; the track strip under the point names its timbre (the expanded strip names none).
bool CY5LeftLayer::OnLButtonDown(CJelMouse*, int x, int y, int) {
    KillKeyFocus(nullptr);
    if (!host_)
        return false;
    const uint32_t mode = host_->GetMode();
    if (mode != kModeCombi && mode != kModeMulti)
        return false;
    for (const auto& strip : panels_) {
        const JelRect& r = strip->GetRect();
        const int64_t track = strip->GetPart();
        // Strip edges are tested left and top inclusive, right and bottom exclusive, so a point on
        // a shared border selects one timbre.
        if (track >= 0 && track < 8 && x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            host_->SelectTimbre(static_cast<int32_t>(track));
    }
    return false;
}
