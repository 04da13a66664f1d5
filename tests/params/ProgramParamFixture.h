// A host object in Combi mode with a listener that records every program parameter notice, and
// notes that can be played on a timbre to see whether a set releases its voices.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "plugin/Y5Host.h"
#include "tests/support/TestHostOwner.h"

struct ProgramNotice {
    int32_t id;
    int32_t timbre;
    int32_t value;
    int32_t extra; // previous or effective value; kNoExtra for the (timbre, value) operations
    bool operator==(const ProgramNotice&) const = default;
};

inline constexpr int32_t kNoExtra = -999;

inline std::ostream& operator<<(std::ostream& out, const ProgramNotice& n) {
    return out << "{id " << n.id << ", t " << n.timbre << ", " << n.value << ", " << n.extra << "}";
}

// Overrides every operation of the program parameter family.
class ProgramNoticeListener : public CY5HostListener {
public:
    std::vector<ProgramNotice> notices;

#define Y5_RECORD_Value(name)                                                                                          \
    void On##name##Changed(int32_t t, int32_t v) override {                                                            \
        notices.push_back({k##name, t, v, kNoExtra});                                                                  \
    }
#define Y5_RECORD_Mode(name)                                                                                           \
    void On##name##Changed(int32_t t, int32_t v, int32_t x) override {                                                 \
        notices.push_back({k##name, t, v, x});                                                                         \
    }
#define Y5_RECORD_Offset(name) Y5_RECORD_Mode(name)
#define Y5_RECORD_NOTICE(name, notice, ...) Y5_RECORD_##notice(name)
    Y5_PROGRAM_PARAMS(Y5_RECORD_NOTICE)
#undef Y5_RECORD_NOTICE
#undef Y5_RECORD_Offset
#undef Y5_RECORD_Mode
#undef Y5_RECORD_Value
};

class ProgramParamTest : public ::testing::Test {
protected:
    void SetUp() override { host.AddListener(&listener); }
    void TearDown() override { host.RemoveListener(&listener); }

    std::vector<ProgramNotice> Take() { return std::exchange(listener.notices, {}); }
    ProgramRecord& Edited(int32_t t) { return host.GetCombiEditBuffer().Program(static_cast<size_t>(t)); }
    const ProgramRecord& Live(int32_t t) { return host.GetPerformanceCopy().Program(static_cast<size_t>(t)); }
    // The engine's part of a live timbre: the host feeds notes only from its MIDI path, so they
    // are played on its engine directly.
    CY5ToneGenerator& Engine() { return const_cast<CY5ToneGenerator&>(host.GetToneGenerator()); }

    // Switches live timbre t on, alone on MIDI channel t + 8, and holds one note on it.
    void Sound(int32_t t) {
        y5::LivePerformance::Writer live = host.GetLivePerformance().Write();
        for (int32_t u = 0; u < static_cast<int32_t>(PerformanceCopy::kTimbreCount); ++u)
            live.Timbre(u).Set(TimbreRecord::kTimbreOff, 1);
        TimbreRecord& timbre = live.Timbre(t);
        timbre.Set(TimbreRecord::kTimbreOff, 0);
        timbre.Set(TimbreRecord::kMidiChannel, t + 8);
        // Whatever combi start-up loaded, the note falls inside the timbre's windows.
        timbre.Set(TimbreRecord::kKeyBottom, 0);
        timbre.Set(TimbreRecord::kKeyTop, 127);
        timbre.Set(TimbreRecord::kVelocityBottom, 1);
        timbre.Set(TimbreRecord::kVelocityTop, 127);
        Engine().NoteOn(t + 8, 60, 100);
    }
    // Notes of timbre t still held (damped notes are released at once).
    int NotesOf(int32_t t) const {
        int voices[256];
        const int n = host.GetToneGenerator().GetActiveVoices(voices, 256);
        int count = 0;
        for (int i = 0; i < n; ++i)
            count += host.GetToneGenerator().GetNoteEntry(voices[i]).timbre == t;
        return count;
    }

    TestHostOwner owner;
    CY5Host host{&owner};
    ProgramNoticeListener listener;
};
