/*
 * Builds the panels of the current page and keeps them, the six tabs and the two demo switches in
 * step with the host. Notifications about effects, oscillator modes and timbres leave a request in
 * a field, and OnPreIdle serves at most one per pass, a page change first because it overrides the
 * rest. The builders append to a stack in a fixed order, since partial rebuilds keep the bottom
 * panel or replace the top one. Removed panels hand their background ids on, and these are freed
 * once the new panels stand in the stack, so shared images stay decoded. OnDraw copies the host's
 * state into the controls and also catches an effect type that changed without a request.
 */
#include "editor/layers/Y5RightLayer.h"

#include <algorithm>

#include "editor/kit/Y5ResourceManager.h"
#include "editor/kit/Y5TablePanel.h"
#include "editor/layers/Y5LayerBackgrounds.h"
#include "editor/layers/Y5LayerControls.h"
#include "editor/layers/Y5LayerManager.h"
#include "framework/Locks.h"
#include "framework/OffscreenContext.h"
#include "framework/Window.h"
#include "plugin/SynthMode.h"

namespace {

// OnValueChanged tells a tab from the demo switches by this kind, then takes the page from the
// tag's index.
constexpr ControlKind kKindPageTab = MakeControlKind("tasw");
constexpr int kFirstTabPage = 4, kLastTabPage = 9;
// A row's position is the tab's index, and drawing and clicking both add it to kFirstTabPage: row
// 2 stands for page 6. Reordering rows therefore changes the page a tab opens.
constexpr y5::LayerSwitchRow kTabRows[CY5RightLayer::kTabCount] = {
    {2, 16, BitmapIdOf("SwitchTab4Easy"), 2},       {264, 16, BitmapIdOf("SwitchTab5Osc"), 2},
    {526, 16, BitmapIdOf("SwitchTab6Vdf"), 2},      {782, 16, BitmapIdOf("SwitchTab7Vda"), 2},
    {1038, 16, BitmapIdOf("SwitchTab8Control"), 2}, {1294, 16, BitmapIdOf("SwitchTab9InsertFx"), 2}};
// The song switch shows 2 x song + playing.
constexpr y5::LayerSwitchRow kDemoRows[2] = {{1576, 24, BitmapIdOf("SwitchPreview"), 2},
                                             {1758, 24, BitmapIdOf("SwitchPreviewMidiFile"), 16}};
// Only the song switch's first 115 x 57 pixels open the menu.
constexpr int kSongMenuWidth = 115, kSongMenuHeight = 57;
// The position in this table is the song number: the menu's item index goes straight to
// SelectDemoSong.
constexpr const char* kDemoSongs[6] = {"1. Intro Loop        ", "2. Arpeggio          ", "3. Bass and Chord    ",
                                       "4. Octave            ", "5. Slow Chord        ", "6. Drum Assign Check "};

constexpr uint32_t kPageOsc = kPageOscillator;
// Modes 0 and 1 share one set of oscillator panels; this mode has its own, so only a change into
// or out of it alters the stack.
constexpr int32_t kDrumsOscMode = 2;

// Column-header lights by page: x ranges, start inclusive, end exclusive (layer pixels).
struct LightSpan {
    int from, to;
};
// The index of a span is the light number given to NotifyHeaderLight. The spans do not overlap, so
// one pointer position lights one column at most: x = 379 lights the first, x = 380 none, x = 381
// the second.
constexpr LightSpan kMainLights[8] = {{169, 380},   {381, 592},   {593, 812},   {813, 1024},
                                      {1025, 1236}, {1237, 1448}, {1449, 1660}, {1661, 1872}};
// The gaps between these columns are wider: x = 150 falls between 137 and 164 and leaves all six
// dark.
constexpr LightSpan kMidiLights[6] = {{12, 137}, {164, 569}, {608, 1013}, {1040, 1365}, {1392, 1609}, {1648, 1865}};
constexpr LightSpan kMasterFxLights[2] = {{16, 181}, {204, 369}};
// The first pair bounds the pointer moves that switch lights, both ends included. The second pair
// bounds the area in which OnIdle leaves a light on.
constexpr int kLightTop = 84, kLightBottom = 1200;
constexpr int kPointerTop = 96, kPointerBottomMargin = 76;

bool IsPress(int value) {
    return (static_cast<uint32_t>(value) & kJelPressFlag) != 0;
}

// Only the effect pages end in an effect panel that a type change replaces.
bool IsEffectPage(uint32_t page) {
    return page == kPageMasterFx || page == kPageInsertFx;
}

// Every page area of the process (each editor has one, the global settings page another): a panel
// background that any of them still shows stays decoded when another one leaves it. Under the UI
// lock.
std::vector<const CY5RightLayer*>& PageAreas() {
    // A function-local static is built on first use, so the list exists whenever the first layer
    // registers. It holds plain pointers and owns none of the layers; each layer enters and
    // removes itself.
    static std::vector<const CY5RightLayer*> areas;
    return areas;
}

// The background bitmap of a table panel, or -1: the page-sized images (megabytes each) that
// leaving a page frees. The row art is small and shared, and stays.
int64_t BackgroundOf(const CY5RightLayer::PanelStack::value_type& panel) {
    // Panels of another class fail the cast and answer -1, which the callers skip because they
    // keep ids from 0 up.
    const auto* table = dynamic_cast<const CY5TablePanel*>(panel.get());
    return table ? table->GetTable().background : -1;
}

// The backgrounds of a stack's table panels.
std::vector<int64_t> BackgroundsOf(const CY5RightLayer::PanelStack& stack) {
    // Several panels may share an image, so an id can occur more than once. That does no harm to
    // ReleaseUnshown, which uses the ids only to strike entries from its own list.
    std::vector<int64_t> ids;
    for (const auto& panel : stack)
        if (const int64_t id = BackgroundOf(panel); id >= 0)
            ids.push_back(id);
    return ids;
}

} // namespace

CY5RightLayer::CY5RightLayer() : CY5RightLayer(kLayerBackRight) {}

// Registers the layer in the constructor body, when panels_ is already constructed and empty.
// Another area may therefore walk this entry as soon as the lock is released.
CY5RightLayer::CY5RightLayer(int32_t background) : background_(background) {
    CJelUiLock lock;
    PageAreas().push_back(this);
}

// The entry has to leave the list here in the body: panels_ is destroyed afterwards, and a
// ReleaseUnshown run by another area would otherwise read it through a dangling pointer.
CY5RightLayer::~CY5RightLayer() {
    CJelUiLock lock;
    std::erase(PageAreas(), this);
}

// The area starts where the left strip ends and below the upper bar. With a left bitmap 200 wide
// and an upper one 150 high, the origin would be (200, 150). The size comes from the standard
// right background, also for a layer built with another background_.
void CY5RightLayer::GetLayerRect(JelRect* rect) {
    const JelTextSize size = MainBitmapSize(kLayerBackRight);
    const int x = MainBitmapSize(kLayerBackLeft).width, y = MainBitmapSize(kLayerBackUpper).height;
    SetRect(rect, x, y, x + size.width, y + size.height);
}

// Stops at the first control or menu that cannot be made and leaves the earlier ones in their
// slots. No panels are built here; they come with the first page request that OnPreIdle serves.
bool CY5RightLayer::OnCreate() {
    for (int i = 0; i < kTabCount; ++i)
        if (!(tabs_[static_cast<size_t>(i)] =
                  y5::MakeLayerSwitch(this, this, kTabRows[i], kLayerBackRight, kKindPageTab, i)))
            return false;
    for (int i = 0; i < 2; ++i)
        if (!(demo_[static_cast<size_t>(i)] =
                  y5::MakeLayerSwitch(this, this, kDemoRows[i], kLayerBackRight, kKindSwitch, i)))
            return false;
    if (!demoMenu_.Create(0))
        return false;
    FillPopupMenu(&demoMenu_, 0);
    panels_.clear();
    return true;
}

// Item i carries id i + 1, but the click handler works with the position, which equals the song
// number. The index argument is ignored because this layer has a single menu.
void CY5RightLayer::FillPopupMenu(CJelPopupMenu* menu, int) {
    for (int i = 0; i < 6; ++i)
        menu->InsertItem(i, i + 1, kDemoSongs[i], 0);
}

bool CY5RightLayer::OnDestroy() {
    for (auto& tab : tabs_)
        y5::DropLayerControl(this, tab);
    for (auto& control : demo_)
        y5::DropLayerControl(this, control);
    demoMenu_.Destroy();
    // As in TrimTo, a panel gets Destroy before its unique_ptr deletes it.
    for (auto& panel : panels_)
        panel->Destroy();
    panels_.clear();
    return true;
}

// Only notes the page, so several calls before the next idle pass end in one rebuild for the last
// of them. 0 means no request, so asking for page 0 starts no rebuild.
void CY5RightLayer::SetPage(uint32_t page) {
    requestedPage_ = static_cast<int32_t>(page);
}

// --- Builders ---

bool CY5RightLayer::Make(PanelStack& stack, PanelSlot slot, int32_t track) {
    PanelMaker maker = MakerFor(slot);
    if (!maker)
        return false; // a slot without a maker ends the page like a panel that failed to attach
    CY5ContainerBase* panel = maker(this, host_, track);
    if (!panel)
        return false;
    stack.emplace_back(panel);
    return true;
}

// Appends tracks 0 to 7 in order. After a failure the tracks already made stay in the stack, and
// RebuildPage shows the page cut short.
bool CY5RightLayer::MakePerTrack(PanelStack& stack, PanelSlot slot) {
    for (int32_t track = 0; track < 8; ++track)
        if (!Make(stack, slot, track))
            return false;
    return true;
}

// Adds what lies above MainLink: one panel and eight per-track panels in either view, ten in the
// stack with MainLink. Another view value adds nothing and still counts as success.
bool CY5RightLayer::BuildMainSubView(PanelStack& stack, int64_t view) {
    if (view == 0)
        return Make(stack, PanelSlot::MainTrackDetail) && MakePerTrack(stack, PanelSlot::MainAllDetailSmall);
    if (view == 1)
        return Make(stack, PanelSlot::MainParamName) && MakePerTrack(stack, PanelSlot::MainAllDetail);
    return true;
}

// Adds what lies above OscBasic. Modes 0 and 1 give a stack of five panels in all, drums four, and
// another mode just OscBasic and MgPitch. The mode is noted before anything is made, so a build
// that fails halfway still counts as built for it.
bool CY5RightLayer::BuildOscillatorPanels(PanelStack& stack, int64_t oscMode) {
    builtOscMode_ = oscMode;
    if (!Make(stack, PanelSlot::MgPitch))
        return false;
    if (oscMode == 0 || oscMode == 1)
        return Make(stack, PanelSlot::Osc1) && Make(stack, PanelSlot::Osc2) && Make(stack, PanelSlot::Osc2Ex);
    if (oscMode == kDrumsOscMode)
        return Make(stack, PanelSlot::OscDrums) && Make(stack, PanelSlot::DrumKitEdit);
    return true;
}

// Whether a panel was added is read from the stack's size: with one routing panel, before is 1,
// and a size of 2 afterwards means an effect panel lies on top. A type without a slot, or a failed
// maker, leaves the size at 1 and the flag false.
bool CY5RightLayer::BuildEffectPanel(PanelStack& stack, int64_t type) {
    effectType_ = type; // also a type without a panel counts as shown
    const PanelSlot slot = EffectPanelSlot(type);
    const size_t before = stack.size();
    const bool made = slot == PanelSlot::Count || Make(stack, slot);
    effectPanelOnTop_ = stack.size() > before;
    return made;
}

// Routing panels come first and the effect panel last, where RebuildEffectContainer expects it.
// The master page has ten panels below it in Multi, one in Combi and none in Program. If a routing
// panel fails, the effect panel is not tried.
bool CY5RightLayer::BuildEffectPage(PanelStack& stack) {
    const uint32_t mode = host_->GetMode();
    bool made = true;
    if (page_ == kPageMasterFx && mode == kModeMulti)
        made = Make(stack, PanelSlot::FxSendParamName) && MakePerTrack(stack, PanelSlot::FxSend) &&
               Make(stack, PanelSlot::FxRoutingMFxMulti);
    else if (page_ == kPageMasterFx && mode == kModeCombi)
        made = Make(stack, PanelSlot::FxRoutingMFxCombi);
    else if (page_ == kPageInsertFx)
        made = Make(stack, CurrentOscMode() == kDrumsOscMode ? PanelSlot::FxRoutingIFxDrums
                                                             : PanelSlot::FxRoutingIFxMultisound);
    return made && BuildEffectPanel(stack, ShownEffectType());
}

// The first panel of the Main and oscillator pages must stay first, because their partial rebuilds
// cut the stack down to one. The && chains keep the order and stop at the first failure; what was
// made until then remains in the stack.
bool CY5RightLayer::BuildPage(PanelStack& stack, uint32_t page) {
    switch (page) {
    case kPageMain:
        if (host_->GetMode() == kModeProgram)
            return true;
        return Make(stack, PanelSlot::MainLink) && BuildMainSubView(stack, host_->GetPerfTableView());
    case kPageMidi:
        return MakePerTrack(stack, PanelSlot::Midi) && Make(stack, PanelSlot::MidiParamName);
    case kPageMasterFx:
    case kPageInsertFx:
        return BuildEffectPage(stack);
    case kPageEasy:
        return Make(stack, PanelSlot::Easy);
    case kPageOsc:
        return Make(stack, PanelSlot::OscBasic) && BuildOscillatorPanels(stack, CurrentOscMode());
    case kPageVdf:
        return Make(stack, PanelSlot::Vdf1) && Make(stack, PanelSlot::Vdf2) && Make(stack, PanelSlot::MgVdf);
    case kPageVda:
        return Make(stack, PanelSlot::Vda1) && Make(stack, PanelSlot::Vda2) && Make(stack, PanelSlot::MgVda);
    case kPageAfterTouch:
        return Make(stack, PanelSlot::AfterTouch) && Make(stack, PanelSlot::Controller);
    default:
        return true; // pages 0 and 10 have no panels, others none either
    }
}

// --- Rebuilds ---

void CY5RightLayer::Replace(PanelStack& stack) {
    std::vector<int64_t> left = TrimTo(0);
    panels_.swap(stack);
    ReleaseUnshown(std::move(left));
}

std::vector<int64_t> CY5RightLayer::TrimTo(size_t count) {
    // The panels go with their controls, which cut their backgrounds from the panel background
    // through pointers: only then can its pixels be freed.
    std::vector<int64_t> left;
    while (panels_.size() > count) {
        // The id has to be read before Destroy and pop_back, after which the panel no longer
        // exists.
        if (const int64_t id = BackgroundOf(panels_.back()); id >= 0)
            left.push_back(id);
        panels_.back()->Destroy();
        panels_.pop_back();
    }
    return left;
}

// Takes its own copy of the list because it strikes out ids still shown. This layer is among the
// areas walked, so its new panels protect their images too. An empty remainder makes no call.
void CY5RightLayer::ReleaseUnshown(std::vector<int64_t> backgrounds) {
    CJelUiLock lock;
    for (const CY5RightLayer* area : PageAreas())
        for (int64_t shown : BackgroundsOf(area->panels_))
            std::erase(backgrounds, shown);
    if (CY5ResourceManager* resources = CY5ResourceManager::GetInstance(); resources && !backgrounds.empty())
        resources->ReleaseMainBitmaps(backgrounds.data(), static_cast<int64_t>(backgrounds.size()));
}

// page_ is set before the build because BuildEffectPage and ShownEffectType read it rather than an
// argument. The request is cleared first as well, so one that arrives during the build stays
// pending. BuildPage's result is ignored: a page cut short shows the panels it has, and without a
// host the page is empty.
void CY5RightLayer::RebuildPage() {
    page_ = static_cast<uint32_t>(requestedPage_);
    requestedPage_ = 0;
    // What was asked of the page that goes is no business of the new one.
    requestedMainView_ = -1;
    requestedEffectType_ = -1;
    requestedOscMode_ = -1;
    effectPanelOnTop_ = false;
    PanelStack stack;
    if (host_)
        BuildPage(stack, page_);
    Replace(stack);
    needsRedraw_ = true;
}

// Runs inside OnDraw, which goes on to refresh the new panels and invalidate the layer, so it asks
// for no redraw itself.
void CY5RightLayer::RebuildEffectPage() {
    effectPanelOnTop_ = false; // until the new stack's effect panel is made
    PanelStack stack;
    BuildEffectPage(stack);
    Replace(stack);
}

// The requested value serves only as a trigger; the type is read again from the host, so an
// outdated request still ends in the right panel. With a routing and an effect panel, the stack
// goes from two to one and back to two.
void CY5RightLayer::RebuildEffectContainer() {
    requestedEffectType_ = -1;
    if (panels_.empty())
        return;
    // Only an effect panel goes: a type without one leaves the routing panel on top.
    std::vector<int64_t> left;
    if (effectPanelOnTop_)
        left = TrimTo(panels_.size() - 1);
    BuildEffectPanel(panels_, IsEffectPage(page_) ? ShownEffectType() : 0);
    // Comes after the new panel is on the stack, so an image that old and new share is not freed
    // and decoded again.
    ReleaseUnshown(std::move(left));
    needsRedraw_ = true;
}

// Keeps OscBasic, which does not depend on the mode, and remakes the rest for the host's present
// mode, not for the requested one. From multisounds to drums the stack goes from five panels to
// one and then to four.
void CY5RightLayer::RebuildOscillatorContainers() {
    requestedOscMode_ = -1;
    if (panels_.empty())
        return;
    std::vector<int64_t> left = TrimTo(1);
    BuildOscillatorPanels(panels_, CurrentOscMode());
    ReleaseUnshown(std::move(left));
    needsRedraw_ = true;
}

// Parameter 0 of the current timbre's program is the oscillator mode. host_ must be set; the
// callers check it or run only when panels exist.
int32_t CY5RightLayer::CurrentOscMode() {
    return host_->GetProgramParameter(host_->GetCurrentTimbre(), 0);
}

// Parameter 0 of a unit is its effect type. An insert selection other than 0 counts as unit 1, so
// a value of 3 would read unit 1 as well.
int64_t CY5RightLayer::ShownEffectType() {
    if (page_ == kPageInsertFx) {
        const int32_t timbre = host_->GetCurrentTimbre();
        return host_->GetInsertFxParameter(timbre, host_->GetInsertFxSelect(timbre) != 0 ? 1 : 0, 0);
    }
    if (page_ == kPageMasterFx)
        return host_->GetMasterFxParameter(host_->GetMasterFxSelect(), 0);
    return 0;
}

// --- Idle and drawing ---

void CY5RightLayer::OnPreIdle() {
    if (TakeRedrawRequest())
        return;
    if (requestedPage_ != 0) {
        RebuildPage();
    } else if (requestedMainView_ != -1) {
        // Copied and cleared before the build, so that a view asked for meanwhile is not lost.
        // MainLink stays as the bottom panel; with an empty stack, as in Program mode, the request
        // is simply dropped.
        const int64_t view = requestedMainView_;
        requestedMainView_ = -1;
        if (!panels_.empty()) {
            std::vector<int64_t> left = TrimTo(1);
            BuildMainSubView(panels_, view);
            ReleaseUnshown(std::move(left));
            needsRedraw_ = true;
        }
    } else if (requestedEffectType_ != -1) {
        RebuildEffectContainer();
    } else if (requestedOscMode_ != -1) {
        RebuildOscillatorContainers();
    }
}

void CY5RightLayer::OnIdle(uint32_t elapsedMs) {
    for (auto& tab : tabs_)
        if (tab)
            tab->OnIdle(elapsedMs);
    for (auto& control : demo_)
        if (control)
            control->OnIdle(elapsedMs);
    // Only a light this layer switched on needs the pointer's position, which costs a round trip.
    CJelMouse* mouse = CJelMouse::Get();
    JelPoint p{};
    // The cheap tests stand first so that GetCursorPos is reached only with a light on and no
    // mouse capture. A drag that holds the capture therefore leaves the lights as they are.
    if (lightsOn_ && host_ && mouse && !mouse->GetCapture() && mouse->GetCursorPos(p) && ScreenToLayer(p)) {
        const int width = MainBitmapSize(kLayerBackRight).width, height = MainBitmapSize(kLayerBackRight).height;
        if (p.x < 0 || p.x >= width || p.y < kPointerTop || p.y >= height - kPointerBottomMargin)
            LightsOff();
    }
    for (auto& panel : panels_)
        panel->Idle(elapsedMs);
}

void CY5RightLayer::OnDraw() {
    CJelOffscreenContext* context = GetOffscreen();
    if (!context || !host_)
        return;
    if (CJelBmp* background = y5::LayerBitmap(background_))
        context->DrawBitmap(0, 0, background->GetWidth(), background->GetHeight(), background, 0, 0);
    // The tabs follow the host's page and not page_, so they already show the new page while its
    // panels still wait for the idle pass.
    const uint32_t page = host_->GetPage();
    for (int i = 0; i < kTabCount; ++i)
        if (tabs_[static_cast<size_t>(i)])
            tabs_[static_cast<size_t>(i)]->SetValue(page == static_cast<uint32_t>(kFirstTabPage + i) ? 1 : 0, false);
    const int playing = host_->IsDemoSongPlaying() ? 1 : 0;
    if (demo_[kPlaySwitch]) {
        demo_[kPlaySwitch]->SetValue(playing, false);
        // Song 3 gives 6 when stopped and 7 when playing.
        demo_[kSongSwitch]->SetValue(2 * host_->GetDemoSong() + playing, false);
    }
    // The controls are drawn after the background, which would otherwise cover them.
    for (CJelControl* control : GetControls())
        control->Update(true, false);
    // Has to come before the loop below, because the rebuild replaces panels_.
    if (IsEffectPage(page_) && ShownEffectType() != effectType_)
        RebuildEffectPage();
    for (auto& panel : panels_)
        panel->RequestRefresh(false);
    if (host_->GetBrowserKind() != -1 && manager_)
        manager_->RaiseBrowserLayer(false);
    Invalidate();
}

// --- Controls ---

void CY5RightLayer::OnValueChanged(CJelControl* control, int value) {
    if (!host_ || !control || !IsPress(value))
        return;
    const ControlTag& tag = control->GetTag();
    if (tag.kind == kKindPageTab) {
        if (host_->GetBrowserKind() != -1)
            host_->EndBrowsing();
        if (host_->GetMode() != kModeProgram) {
            if (host_->GetControllerLearnState() == 1)
                host_->CancelControllerLearn();
            if (host_->IsControllerLearnActive())
                host_->SetControllerLearn(host_->GetCurrentTimbre(), 0, -1, 0);
        }
        host_->SetPage(static_cast<uint32_t>(kFirstTabPage + tag.index), false);
    } else if (control == demo_[kPlaySwitch].get()) {
        host_->SetDemoSongPlaying(control->GetValue() ? 0 : 1);
    }
}

// Answers -1 without a window to track in, since 0 would select the first song.
int32_t CY5RightLayer::TrackMenu(CJelPopupMenu& menu, int x, int y) {
    if (!GetWindow() || !GetWindow()->GetContentView())
        return -1;
    return menu.TrackPopupMenu(x, y, GetWindow());
}

// Takes every press on the song switch, also outside the part that opens the menu, and passes on
// presses on other controls.
bool CY5RightLayer::OnLButtonDown(CJelControl* control, int x, int y, int) {
    if (!host_ || control != demo_[kSongSwitch].get())
        return false;
    if (x < kSongMenuWidth && y < kSongMenuHeight) {
        const int32_t song = host_->GetDemoSong();
        demoMenu_.CheckAllItems(0);
        demoMenu_.CheckItem(song, 1);
        const JelRect& r = GetRect();
        // Layer origin plus switch position gives window coordinates, so the menu opens at the
        // switch's top left corner. The low 16 bits of the answer are the item index; -1 would
        // give 65535 there, but the test for code >= 0 rules it out.
        const int32_t code = TrackMenu(demoMenu_, r.left + kDemoRows[kSongSwitch].x, r.top + kDemoRows[kSongSwitch].y);
        const int32_t chosen = code & 0xFFFF;
        // The song may have moved on while the menu was open.
        if (code >= 0 && chosen < 6 && chosen != host_->GetDemoSong())
            host_->SelectDemoSong(chosen, 1);
    }
    return true;
}

bool CY5RightLayer::OnMouseMove(CJelControl* control, int, int, int) {
    bool hand = false;
    for (auto& tab : tabs_)
        hand = hand || control == tab.get();
    for (auto& demo : demo_)
        hand = hand || control == demo.get();
    if (CJelMouse* mouse = CJelMouse::Get())
        mouse->SetCursor(hand ? kJelCursorPointingHand : kJelCursorArrow);
    return false;
}

bool CY5RightLayer::OnMouseMove(CJelMouse* mouse, int x, int y, int modifiers) {
    if (y >= kLightTop && y <= kLightBottom)
        SwitchHeaderLights(x, y);
    return CY5LayerBase::OnMouseMove(mouse, x, y, modifiers);
}

// Reports every light of the page, not just the lit one, so the column the pointer left goes dark.
// On Main, x = 400 switches light 1 on and the other seven off. On pages without columns the count
// is 0 and nothing is sent. lightsOn_ stays set once a light was lit, until LightsOff clears it.
void CY5RightLayer::SwitchHeaderLights(int x, int) {
    if (!host_)
        return;
    const LightSpan* spans = nullptr;
    int count = 0;
    switch (host_->GetPage()) {
    case kPageMain:
        spans = kMainLights, count = 8;
        break;
    case kPageMidi:
        spans = kMidiLights, count = 6;
        break;
    case kPageMasterFx:
        if (host_->GetMode() == kModeMulti)
            spans = kMasterFxLights, count = 2;
        break;
    default:
        break;
    }
    for (int i = 0; i < count; ++i) {
        const bool on = x >= spans[i].from && x < spans[i].to;
        host_->NotifyHeaderLight(i, on ? 1 : 0);
        lightsOn_ = lightsOn_ || on;
    }
}

// Outside Main six lights are switched off, enough for the MIDI page's six and the master page's
// two.
void CY5RightLayer::LightsOff() {
    lightsOn_ = false;
    const int count = host_->GetPage() == kPageMain ? 8 : 6;
    for (int i = 0; i < count; ++i)
        host_->NotifyHeaderLight(i, 0);
}

// --- Host notifications ---

void CY5RightLayer::OnDemoSongPlayingChanged(int32_t playing) {
    if (demo_[kPlaySwitch])
        demo_[kPlaySwitch]->SetValue(playing ? 1 : 0, true);
}

// The last song, 5, gives 11 while playing and 10 when stopped.
void CY5RightLayer::OnDemoSongSelected(int32_t song) {
    if (demo_[kSongSwitch] && host_)
        demo_[kSongSwitch]->SetValue(2 * song + (host_->IsDemoSongPlaying() ? 1 : 0), true);
}

// A stack built for the other kind of oscillator (drums or multisounds) is rebuilt from the basics
// on. The kind is kept rather than read off the panel count, which a page cut short by a panel
// that failed to attach would make ambiguous.
void CY5RightLayer::RequestOscModeIfStackDiffers(int64_t mode) {
    if ((builtOscMode_ == kDrumsOscMode) != (mode == kDrumsOscMode))
        requestedOscMode_ = mode;
}

void CY5RightLayer::OnProgOscModeChanged(int32_t timbre, int32_t value, int32_t previousValue) {
    if (!host_ || timbre != host_->GetCurrentTimbre() || page_ != kPageOsc)
        return;
    const bool betweenMultisoundModes = (value == 0 || value == 1) && (previousValue == 0 || previousValue == 1);
    if (!betweenMultisoundModes)
        RequestOscModeIfStackDiffers(value);
}

// Views of timbres other than the current one are ignored. A nonzero view becomes 1, as
// BuildMainSubView knows only 0 and 1.
void CY5RightLayer::OnPerfTableViewChanged(int32_t timbre, int32_t view) {
    if (host_ && timbre == host_->GetCurrentTimbre())
        requestedMainView_ = view != 0 ? 1 : 0;
}

// On the insert page a change of kind also changes the routing panel, so the whole page is asked
// for: from 0 to 2, for example. From 0 to 1, or with the mode unchanged, only the effect panel
// can differ.
void CY5RightLayer::OnCurrentTimbreChanged(int32_t, int32_t newOscMode, int32_t previousOscMode) {
    if (!host_)
        return;
    const bool pairOfMultisoundModes =
        (newOscMode == 0 || newOscMode == 1) && (previousOscMode == 0 || previousOscMode == 1);
    if (page_ == kPageInsertFx) {
        if (newOscMode != previousOscMode && !pairOfMultisoundModes)
            requestedPage_ = kPageInsertFx;
        else
            requestedEffectType_ = ShownEffectType();
    } else if (page_ == kPageOsc) {
        RequestOscModeIfStackDiffers(newOscMode);
    }
}

void CY5RightLayer::OnMasterFxParameterChanged(int32_t commonId, int32_t, int32_t value, int32_t) {
    if (host_ && commonId == host_->GetMasterFxSelect() && IsEffectPage(page_))
        requestedEffectType_ = value;
}

// The unit is compared with the selection of the timbre in the call, while the rebuild reads the
// current timbre. A change in another timbre thus at most remakes the panel already shown.
void CY5RightLayer::OnInsertFxParameterChanged(int32_t timbre, int32_t commonId, int32_t, int32_t value, int32_t,
                                               int32_t) {
    if (host_ && commonId == host_->GetInsertFxSelect(timbre) && IsEffectPage(page_))
        requestedEffectType_ = value;
}

void CY5RightLayer::OnMasterFxSelectChanged(int32_t) {
    if (host_ && IsEffectPage(page_))
        requestedEffectType_ = ShownEffectType();
}

void CY5RightLayer::OnInsertFxSelectChanged(int32_t) {
    if (host_ && IsEffectPage(page_))
        requestedEffectType_ = ShownEffectType();
}

// Effect pages are rebuilt whole because routing and type may both have changed. The oscillator
// page is rebuilt only if the reloaded data is of the other kind, and other pages keep their
// panels.
void CY5RightLayer::OnEditDataReloaded(uint32_t currentPage) {
    if (!host_)
        return;
    if (IsEffectPage(currentPage))
        requestedPage_ = static_cast<int32_t>(currentPage);
    else if (currentPage == kPageOsc)
        RequestOscModeIfStackDiffers(CurrentOscMode());
}
