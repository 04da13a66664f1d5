// The controller-map overlay: a layer over the page area that shows, in small number fields, which
// MIDI control change drives each performance offset of the visible panels, and marks the offset
// that waits to learn one. It is the base of the two views the layer manager makes (every
// assignment, or the one control learning); it never writes the map. The fields come in three
// groups, one per place where the offsets' knobs appear: the expansion strip of Program mode, and
// the Main page's track detail and all-tracks views.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/kit/ControlDescriptors.h"
#include "editor/kit/Y5LayerBase.h"

class CJelOffscreenContext;
class CY5CtrlCCDisplay;

class CY5ControlMapLayer : public CY5LayerBase {
public:
    enum Group : int { kGroupExpansionTrack = 0, kGroupTrackDetail = 1, kGroupAllTracks = 2, kGroupCount = 3 };
    static constexpr int kDisplayCount = 8;
    // The views' place in the window: the page area; field positions are relative to it.
    static constexpr JelRect kViewRect = {464, 308, 3104, 1592};

    CY5ControlMapLayer();
    ~CY5ControlMapLayer() override;
    CY5ControlMapLayer(const CY5ControlMapLayer&) = delete;
    CY5ControlMapLayer& operator=(const CY5ControlMapLayer&) = delete;

    bool OnCreate() override;
    bool OnDestroy() override;
    // Drives the blinking of the learn target's field.
    void OnIdle(uint32_t elapsedMs) override;

    // The overlay takes no mouse event: the panels below get them all.
    bool OnLButtonDown(CJelMouse*, int, int, int) override { return false; }
    bool OnMouseMove(CJelMouse*, int, int, int) override { return false; }

    void OnMasterFxSelectChanged(int32_t unit) override;
    void OnInsertFxSelectChanged(int32_t unit) override;
    void OnMasterFxParameterChanged(int32_t commonId, int32_t subIndex, int32_t value, int32_t zero) override;
    void OnInsertFxParameterChanged(int32_t timbre, int32_t commonId, int32_t subIndex, int32_t value,
                                    int32_t storedValue, int32_t zero) override;
    // The Main page's view switch.
    void OnPerfTableViewChanged(int32_t timbre, int32_t view) override;

    // Told by the layer manager when it applies a mode or page change.
    virtual void SetMode(uint32_t mode, uint32_t previousMode);
    virtual void SetPage(uint32_t page);

    virtual JelColor GetBackdropColor() const { return 0xFF000000; }
    virtual JelColor GetLearnFrameColor() const { return 0x2FBBBBBB; }
    virtual int GetDisplayCount(Group) const { return kDisplayCount; }
    // The group's record of field index; false when the index is out of range or the record has a
    // negative position.
    virtual bool GetDisplayDescriptor(Group group, int index, CCDisplayDescriptor* descriptor) const;
    virtual void CreateAllDisplays();
    virtual void DestroyAllDisplays();
    virtual void CreateDisplayGroup(Group group);
    virtual void DestroyDisplayGroup(Group group);
    virtual void UpdateDisplayGroup(Group group, bool force, bool immediate);
    virtual void UpdateDisplay(Group group, int64_t target, bool force, bool immediate);
    virtual void HideAllDisplays(bool redraw);
    virtual void ShowDisplayGroup(Group group, bool redraw);
    virtual void ShowDisplay(Group group, int64_t target, bool redraw);
    virtual void HideDisplayGroup(Group group, bool redraw);
    virtual void HideDisplay(Group group, int64_t target, bool redraw);
    // The field of a target (byTarget) or of an index takes the highlight as its value and the text.
    virtual void SetDisplayText(Group group, int64_t targetOrIndex, const char* text, int highlight, bool byTarget,
                                bool redraw);
    // The target a field shows, -1 when there is no such field.
    virtual int64_t GetDisplayTarget(Group group, int64_t targetOrIndex, bool byTarget) const;

    // The learn frame behind the target's field on the Main page; invalidate also marks the layer.
    void DrawLearnFrameTrackDetail(bool invalidate);
    void DrawLearnFrameAllTracks(bool invalidate);

    // The field index of a controller target (TimbreParamId 18..25), -1 for any other, and back.
    static int FieldOfTarget(int64_t target);
    static int64_t TargetOfField(int index);
    // "%02ld" of a controller number, "--" for none (-1).
    static void ControllerText(char (&text)[8], int64_t cc);

    CY5CtrlCCDisplay* GetDisplay(Group group, int index) const;
    int64_t GetPage() const { return page_; }

protected:
    // The Main page's group for the current timbre's view: all tracks for view 1, else detail.
    Group MainGroup() const;
    bool IsLearnTargetSet() const;
    // Whether a field of this target is the one learning.
    bool IsLearnTarget(int64_t target) const;
    void ResetLearnRecord();
    uint32_t Mode() const;
    // The controller text of a target, from the host's map.
    void TargetText(char (&text)[8], int64_t target) const;
    // Clears the offscreen to transparent.
    void ClearOverlay();
    void DrawLearnFrame(Group group, bool invalidate);

    std::array<std::vector<std::unique_ptr<CY5CtrlCCDisplay>>, kGroupCount> groups_;
    int64_t page_ = -1;
    std::unique_ptr<CJelOffscreenContext> backdrop_;
};
