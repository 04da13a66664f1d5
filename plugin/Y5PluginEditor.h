// The plug-in object's view of its editor, and the editor side's three entry points that the
// plug-in object calls. The editor (editor/) implements and defines them; the plug-in shell includes
// nothing of it.
#pragma once

#include <cstdint>
#include <memory>

class AudioEffect;
class CJelWindow;
class CY5EditorHost;

// The editor a plug-in object owns from its initialisation to its deletion.
class CY5PluginEditor {
public:
    virtual ~CY5PluginEditor() = default;

    // The user's choice among the six view sizes, 0..5 (an index out of range becomes 2).
    virtual void SetViewScalingIndex(uint32_t index) = 0;
    virtual uint32_t GetViewScalingIndex() const = 0;
    // The editor's window while the host has it open; null while it is closed.
    virtual CJelWindow* GetOpenWindow() = 0;
};

// Makes the editor of `effect` with its host object attached; the editor registers itself as the
// effect's editor (the effect's `editor` field, which hosts read). Null when the host cannot be
// attached: nothing is registered then.
std::unique_ptr<CY5PluginEditor> CreateY5Editor(AudioEffect& effect, CY5EditorHost& host);

// The process-wide editor bitmaps, counted per plug-in object under the UI lock: the first
// acquisition makes the shared resource manager, keeps this code's bundle as the plug-in bundle and
// makes the main bitmap set's entries, decoding none (each bitmap is decoded when an editor first
// needs it); false, with nothing counted, when the set cannot be made. The last release deletes the
// manager; a release without an acquisition does nothing.
bool AcquireSharedBitmaps();
void ReleaseSharedBitmaps();
