// The plug-in's editor in a top-level X11 window of the host: the window is sized from the
// editor rectangle, its id is the parent handed to effEditOpen, and effEditIdle is called at
// 60 Hz. The host pumps only its own connection's events; the plug-in pumps its own from idle.
#pragma once

#include <string>

#include "host/VstHost.h"

namespace y5 {

struct EditorRunOptions {
    double seconds = 0.0; // close after this long; 0 keeps the window until the user closes it
};

struct EditorRunReport {
    unsigned long window = 0; // the X window id given to the editor
    int width = 0;            // the window size when the editor closed
    int height = 0;
    int idleCalls = 0;
};

// Opens the editor of an open plug-in, runs it and closes it again. False, with a message, when
// there is no X display or the plug-in has no editor.
bool RunEditor(VstPlugin& plugin, const EditorRunOptions& options, EditorRunReport* report, std::string& error);

} // namespace y5
