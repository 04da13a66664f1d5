// The display a benchmark draws on: the one DISPLAY names, or a private Xvfb kept for the whole
// run when none is set, and a host window for the editors.
#pragma once

#include <cstdlib>
#include <memory>

#include "tests/support/Xvfb.h"

#include "tests/support/XTestWindow.h"

struct BenchDisplay {
    y5test::Xvfb* server = nullptr;
    std::unique_ptr<y5test::XTestWindow> host;

    BenchDisplay() {
        const char* current = std::getenv("DISPLAY");
        if (!current || !*current) {
            server = new y5test::Xvfb; // kept for the whole run
            if (server->Available())
                server->Use();
        }
        host = std::make_unique<y5test::XTestWindow>(1600, 1000);
    }
    bool Ok() const { return host && host->Ok(); }
};

inline BenchDisplay& TheDisplay() {
    static BenchDisplay display;
    return display;
}
