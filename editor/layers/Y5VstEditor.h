// The plug-in's editor object: what the VST host opens, closes, sizes and idles, and what the
// plug-in object owns (CY5PluginEditor). It owns the editor's size and the user's choice among six
// view sizes, kept in the preferences store under "ViewScalingIndex", and the background layer at
// the back of its window. It never touches the display before the host opens it, so the plug-in
// loads and runs in hosts without one.
#pragma once

#include <cstdint>

#include "framework/VstEditor.h"
#include "framework/WindowLayer.h"
#include "plugin/Y5PluginEditor.h"

class CY5EditorHost;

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

    // Unscaled size in bitmap pixels and the current view scale.
    virtual void GetViewSize(int32_t* width, int32_t* height, float* scale);
    // Index 6 or more becomes 2. A new index is stored in the preferences and the host is asked to
    // resize the editor window.
    void SetViewScalingIndex(uint32_t index) override;
    uint32_t GetViewScalingIndex() const override { return scalingIndex_; }
    virtual float GetViewScale() const;

    // The window's layers: the background, then those built on it.
    bool OnCreate() override;
    void OnDestroy() override;
    // The host's editor idle, then one flush of what the layers marked.
    void OnIdle() override;

    CJelWindowLayer* GetBackgroundLayer() { return &background_; }

private:
    CY5EditorHost* host_ = nullptr;
    uint32_t scalingIndex_ = kDefaultViewScalingIndex;
    CJelWindowLayer background_;
};
