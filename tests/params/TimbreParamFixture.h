// A host object whose owner does what the plug-in shell does with automation (sets the parameter
// on the host, then reports it) and records the gestures it is given, with a listener that records
// every timbre parameter notice.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "plugin/Y5Host.h"
#include "tests/support/TestHostOwner.h"

struct TimbreNotice {
    int32_t id;
    int32_t timbre;
    int32_t value;
    bool operator==(const TimbreNotice&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TimbreNotice& n) {
    return out << "{id " << n.id << ", t " << n.timbre << ", " << n.value << "}";
}

class TimbreNoticeListener : public CY5HostListener {
public:
    std::vector<TimbreNotice> notices;
#define Y5_RECORD_TIMBRE_NOTICE(name, ...)                                                                             \
    void On##name##Changed(int32_t t, int32_t v) override {                                                            \
        notices.push_back({k##name, t, v});                                                                            \
    }
    Y5_TIMBRE_PARAMS(Y5_RECORD_TIMBRE_NOTICE)
#undef Y5_RECORD_TIMBRE_NOTICE
};

// One gesture report: 'b' begin edit, 'a' automation with its value, 'e' end edit.
struct HostGesture {
    char kind;
    int32_t index;
    float value;
    bool operator==(const HostGesture&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const HostGesture& g) {
    return out << g.kind << g.index << "=" << g.value;
}

class AutomatingOwner : public TestHostOwner {
public:
    CY5Host* host = nullptr;
    std::vector<HostGesture> gestures;
    void SetParameterAutomated(int32_t index, float value) override {
        host->SetParameter(index, value);
        gestures.push_back({'a', index, value});
    }
    void BeginEdit(int32_t index) override { gestures.push_back({'b', index, 0.0f}); }
    void EndEdit(int32_t index) override { gestures.push_back({'e', index, 0.0f}); }
};

class TimbreParamTest : public ::testing::Test {
protected:
    TimbreParamTest() { owner.host = &host; }
    void SetUp() override { host.AddListener(&listener); }
    void TearDown() override { host.RemoveListener(&listener); }

    std::vector<TimbreNotice> Take() { return std::exchange(listener.notices, {}); }
    void Mode(uint32_t mode) {
        host.SetMode(mode, true);
        Take();
    }
    // The edit buffer's record of timbre t in a mode (Program: its one timbre).
    TimbreRecord& Edited(uint32_t mode, int32_t t) {
        const auto i = static_cast<size_t>(t);
        return mode == kModeCombi   ? host.GetCombiEditBuffer().Timbre(i)
               : mode == kModeMulti ? host.GetMultiEditBuffer().Timbre(i)
                                    : host.GetProgramModeBuffer().Timbre();
    }
    const TimbreRecord& Live(int32_t t) { return host.GetPerformanceCopy().Timbre(static_cast<size_t>(t)); }
    void Set(int32_t t, int32_t id, int64_t second) { host.SetTimbreParameter(t, id, 0, second, 0); }

    AutomatingOwner owner;
    CY5Host host{&owner};
    TimbreNoticeListener listener;
};
