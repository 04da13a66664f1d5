// A host object with a listener that records the effect notices, and the ways to look at what an
// effect section was sent: the edited block, the engine's copy of it and the section object.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/fx/Y5fx.h"
#include "plugin/Y5Host.h"
#include "tests/support/TestHostOwner.h"

// Each notice as its arguments in order; the trailing 0 of the section operations is kept.
using Notice = std::vector<int32_t>;

class EffectNoticeListener : public CY5HostListener {
public:
    std::vector<Notice> master, insert, masterUnit, insertUnit;
    CY5Host* host = nullptr;
    // On an insert type notice: what the unit's parameter 0 reads at that moment.
    std::vector<int32_t> parameterOnTypeNotice;

    void OnMasterFxParameterChanged(int32_t id, int32_t sub, int32_t value, int32_t zero) override {
        master.push_back({id, sub, value, zero});
    }
    void OnInsertFxParameterChanged(int32_t t, int32_t id, int32_t sub, int32_t value, int32_t stored,
                                    int32_t zero) override {
        insert.push_back({t, id, sub, value, stored, zero});
        if (host && id <= 1)
            parameterOnTypeNotice.push_back(host->GetInsertEffectParameter(t, id, 0));
    }
    void OnMasterEffectParameterChanged(int32_t unit, int32_t index, int32_t sub, int32_t value) override {
        masterUnit.push_back({unit, index, sub, value});
    }
    void OnInsertEffectParameterChanged(int32_t t, int32_t unit, int32_t index, int32_t sub, int32_t value) override {
        insertUnit.push_back({t, unit, index, sub, value});
    }
    void Clear() {
        master.clear(), insert.clear(), masterUnit.clear(), insertUnit.clear();
        parameterOnTypeNotice.clear();
    }
};

class EffectParamTest : public ::testing::Test {
protected:
    void SetUp() override {
        listener.host = &host;
        host.AddListener(&listener);
    }
    void TearDown() override { host.RemoveListener(&listener); }

    EffectBlock& CombiMaster() { return host.GetCombiEditBuffer().Common().Effects(); }
    EffectBlock& MultiMaster() { return host.GetMultiEditBuffer().Common().Effects(); }
    const EffectBlock& LiveMaster() { return host.GetPerformanceCopy().Common().Effects(); }
    EffectBlock& CombiInsert(int32_t t) { return host.GetCombiEditBuffer().Program(size_t(t)).InsertEffects(); }
    const EffectBlock& LiveInsert(int32_t t) { return host.GetPerformanceCopy().Program(size_t(t)).InsertEffects(); }
    // Section 0 is the master's, section t + 1 timbre t's insert effects.
    int32_t Sent(int32_t section, int32_t unit, int32_t param) {
        return host.GetLivePerformance().SectionValue(section, unit, param);
    }
    // A timbre's performance offset of the dry/wet balance, as the offset entry stores it.
    void SetDryWetOffset(int32_t t, int8_t offset) {
        host.GetTimbreState(t)->Set(TimbreStateRecord::kOffsets.At(kTimbreDryWetBalance - kTimbreOscBalance), offset);
    }

    TestHostOwner owner;
    CY5Host host{&owner};
    EffectNoticeListener listener;
};
