// A plug-in wrapper stand-in for host objects made directly in tests: answers the host kind and
// the tempo it is given and records the calls the host object makes on its owner.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "plugin/QRVHost.h"

class TestHostOwner : public CQRVHostOwner {
public:
    float tempo = 120.0f;
    bool standalone = false;
    bool audioUnit = false;
    bool aax = false;
    CJelWindow* window = nullptr;                     // an open editor's window; the host never looks inside it
    std::vector<int32_t> currentPrograms;             // SetCurrentProgram calls
    std::vector<std::pair<int32_t, float>> automated; // SetParameterAutomated calls
    // Every automation call in order: 'b' begin edit, 'a' automated value, 'e' end edit, and the index.
    std::vector<std::pair<char, int32_t>> gestures;
    // When set, automated values come back to this host as a plug-in wrapper's do.
    CQRVHost* loopBack = nullptr;

    void SetParameterAutomated(int32_t index, float value) override {
        automated.emplace_back(index, value);
        gestures.emplace_back('a', index);
        if (loopBack)
            loopBack->SetParameter(index, value);
    }
    void BeginEdit(int32_t index) override { gestures.emplace_back('b', index); }
    void EndEdit(int32_t index) override { gestures.emplace_back('e', index); }
    int32_t ReservedQuery() override { return 0; }
    uint32_t GetUniqueID() override { return 0; }
    uint32_t GetVersion() override { return 0; }
    bool IsOwnUniqueID(uint32_t) override { return false; }
    float GetTempo() override { return tempo; }
    CJelWindow* GetEditorWindow() override { return window; }
    void SetEditorViewScaling(int32_t) override {} // no editor behind this owner
    int32_t GetEditorViewScaling() override { return 0; }
    void EnableOutputChannel(int32_t, bool) override {}
    bool IsOutputChannelEnabled(int32_t) override { return true; }
    void SetOutputChannelCount(int32_t) override {}
    void SetCurrentProgram(int32_t n) override { currentPrograms.push_back(n); }
    bool IsStandalone() override { return standalone; }
    bool IsAudioUnitWrapper() override { return audioUnit; }
    bool IsAaxWrapper() override { return aax; }
};
