// The standalone host's editor in a process of its own, on the test's display: `y5host edit` on
// the built bundle, its editor window found, and the process stopped when the object goes.
// Include it after the test headers (Xlib's macros).
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "tests/support/XUser.h"

extern char** environ;

namespace y5test {

// The editor's window of a standalone host's top-level window (titled "Y5Host..."), waiting at
// most 10 s; 0 when none showed.
inline Window FindStandaloneEditor(Display* display) {
    Window editor = 0;
    WaitForTopLevel(display, 1000, [&](Window w) {
        char* name = nullptr;
        if (!XFetchName(display, w, &name) || !name)
            return false;
        const bool host = std::string(name).rfind("Y5Host", 0) == 0;
        XFree(name);
        Window root = 0, parent = 0, *inner = nullptr;
        unsigned int n = 0;
        if (host && XQueryTree(display, w, &root, &parent, &inner, &n) && n == 1)
            editor = inner[0];
        if (inner)
            XFree(inner);
        return editor != 0;
    });
    return editor;
}

class StandaloneEditor {
public:
    // Starts `host edit bundle` for at most a minute, with the test's environment.
    StandaloneEditor(const std::string& host, const std::string& bundle) {
        std::vector<std::string> args = {host, "edit", bundle, "--seconds", "60"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, host.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
    }
    ~StandaloneEditor() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    StandaloneEditor(const StandaloneEditor&) = delete;
    StandaloneEditor& operator=(const StandaloneEditor&) = delete;

    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

} // namespace y5test
