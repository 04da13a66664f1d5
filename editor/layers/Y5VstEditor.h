// The plug-in's editor object: what the VST host opens, closes, sizes and idles, and what the
// plug-in object owns (CY5PluginEditor). It owns the editor's size, which follows from the three
// layer backgrounds stacked (the upper bar, the middle band, the lower bar), and the user's choice
// among six view sizes, kept in the preferences store under "ViewScalingIndex". While the host has
// it open it owns the layer manager, which builds every layer. It never touches the display
// before the host opens it, so the plug-in loads and runs in hosts without one.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/VstEditor.h"
#include "plugin/Y5PluginEditor.h"

class CY5EditorHost;
class CY5LayerManager;

class CY5VstEditor : public CJelVstEditor, public CY5PluginEditor {
public:
    static constexpr uint32_t kViewScalingCount = 6;
    static constexpr uint32_t kDefaultViewScalingIndex = 2;
    // Factor from bitmap pixels to screen pixels, by view scaling index.
    static constexpr float kViewScaleTable[kViewScalingCount] = {0.25f, 0.30f, 0.35f, 0.40f, 0.45f, 0.50f};

    explicit CY5VstEditor(AudioEffect* effect);
    ~CY5VstEditor() override;

    // Attaches the host model, takes the editor's size and scale, and registers this editor with the
    // effect (which then reports that it has an editor).
    virtual bool SetHost(CY5EditorHost* host);
    CY5EditorHost* GetHost() const { return host_; }

    // Unscaled size in bitmap pixels and the current view scale. Before the editor first opens the
    // sizes come from the bitmap files' headers: nothing is decoded for a host that only asks.
    virtual void GetViewSize(int32_t* width, int32_t* height, float* scale);
    // Index 6 or more becomes 2. A new index is stored in the preferences at once and the host is
    // asked to resize the editor window.
    void SetViewScalingIndex(uint32_t index) override;
    uint32_t GetViewScalingIndex() const override { return scalingIndex_; }
    virtual float GetViewScale() const;
    CJelWindow* GetOpenWindow() override;

    // Decodes the three backgrounds the size follows from; false, with nothing opened, when one of
    // them cannot be decoded (the editor could not be laid out).
    bool open(void* parent) override;
    // The layer manager, opened on the host and this window, becomes the host's main listener.
    bool OnCreate() override;
    // Layers removed, the host's main listener cleared, the manager closed and deleted.
    void OnDestroy() override;
    // The host's editor idle, the layer manager's pass, then one flush of what the layers marked.
    void OnIdle() override;
    // A value tip goes with the pointer.
    void OnMouseLeave() override;

    CY5LayerManager* GetLayerManager() const { return manager_.get(); }

private:
    CY5EditorHost* host_ = nullptr;
    std::unique_ptr<CY5LayerManager> manager_;
    uint32_t scalingIndex_ = kDefaultViewScalingIndex;
};
