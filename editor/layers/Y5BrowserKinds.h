// The combi and program browsers: one layout over the page area, a data tab for each kind, the
// 28 card switches of the cards and user banks (or of the disks), 16 instrument and 16
// character category switches, and the Solo option while programs are listed. Their write
// browsers list one user bank, chosen with four bank switches, and store the edited combi or
// the current timbre's program into the chosen slot with the categories of their switches.
#pragma once

#include "editor/layers/Y5BrowseLayer.h"

class CY5LayerBrowserCombi : public CY5BrowseLayer {
public:
    CY5LayerBrowserCombi() : CY5LayerBrowserCombi(0, kBrowseCombi) {}

protected:
    CY5LayerBrowserCombi(int64_t classId, int64_t dataKind);
    CY5LayerBrowserCombi(int64_t classId, int64_t dataKind, const BrowserLayout& layout);
    BrowserCardButton GetCardOfSwitch(int64_t subMode, int index) const override;
    bool HasAuditionSolo() const override { return dataKind_ == kBrowseProgram; }
    void OnCombiTab() override;
    void OnProgramTab() override;
};

class CY5LayerBrowserProg : public CY5LayerBrowserCombi {
public:
    CY5LayerBrowserProg() : CY5LayerBrowserCombi(1, kBrowseProgram) {}

protected:
    bool HasAuditionSolo() const override { return true; }
};

class CY5LayerBrowserWriteCombi : public CY5LayerBrowserCombi {
public:
    CY5LayerBrowserWriteCombi() : CY5LayerBrowserWriteCombi(6, kBrowseCombi) {}
    void OnNameEdited(const char*) override { UpdateInfoFields(true); }

protected:
    CY5LayerBrowserWriteCombi(int64_t classId, int64_t dataKind);
    bool IsValidIndex(int64_t index) const override { return index >= 22 && index <= 25; }
    bool HasAuditionSolo() const override { return false; }
    void OnCombiTab() override {}
    void OnProgramTab() override {}
    void UpdateApplyButtons() override;
};

class CY5LayerBrowserWriteProg : public CY5LayerBrowserWriteCombi {
public:
    CY5LayerBrowserWriteProg() : CY5LayerBrowserWriteCombi(7, kBrowseProgram) {}
    void OnTimbreProgramNameEdited(int32_t, const char*) override { UpdateInfoFields(true); }
    void OnCurrentTimbreChanged(int32_t, int32_t, int32_t) override { UpdateApplyButtons(); }

protected:
    // OK also needs the current timbre switched on.
    void UpdateApplyButtons() override;
};
