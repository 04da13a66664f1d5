// An open editor's side of the host's requests, recorded: each request as one line of text, in
// order, into the fake's own log or into one it shares with other recorders (then each line starts
// with the given prefix). The lines: "mode 1<0", "page 4<2", "invalidate all", "invalidate pages",
// "browser 3", "about 1", "card 0", "learn state 1", "hide map view".
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "plugin/Y5EditorRequests.h"

class FakeEditorRequests : public CY5EditorRequests {
public:
    FakeEditorRequests() : log_(own_) {}
    explicit FakeEditorRequests(std::vector<std::string>& log, std::string prefix = {})
        : log_(log), prefix_(std::move(prefix)) {}

    FakeEditorRequests(const FakeEditorRequests&) = delete;
    FakeEditorRequests& operator=(const FakeEditorRequests&) = delete;

    const std::vector<std::string>& Log() const { return log_; }
    void Clear() { log_.clear(); }
    int64_t Count(const std::string& line) const { return std::count(log_.begin(), log_.end(), prefix_ + line); }

    void InvalidateAll() override { Add("invalidate all"); }
    void InvalidatePageLayers() override { Add("invalidate pages"); }
    void SetMode(uint32_t newMode, uint32_t previousMode) override {
        Add("mode " + std::to_string(newMode) + "<" + std::to_string(previousMode));
    }
    void SetPage(uint32_t newPage, uint32_t previousPage) override {
        Add("page " + std::to_string(newPage) + "<" + std::to_string(previousPage));
    }
    void OpenBrowserKind(int32_t kind) override { Add("browser " + std::to_string(kind)); }
    void SetAboutLayerRequest(bool show) override { Add(show ? "about 1" : "about 0"); }
    void SetCardLayerRequest(bool show) override { Add(show ? "card 1" : "card 0"); }
    void SetControllerLearnState(int32_t state) override { Add("learn state " + std::to_string(state)); }
    void HideControlMapView() override { Add("hide map view"); }

private:
    void Add(const std::string& line) { log_.push_back(prefix_ + line); }

    std::vector<std::string> own_;
    std::vector<std::string>& log_;
    std::string prefix_;
};
