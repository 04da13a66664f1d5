// The nine kinds of browser. The combi and program browsers: one layout over the page area, a data
// tab for each kind, the 28 card switches of the cards and user banks (or of the disks), 16
// instrument and 16 character category switches, and the Solo option while programs are listed.
// Their write browsers list one user bank, chosen with four bank switches, and store the edited
// combi or the current timbre's program into the chosen slot with the categories of their
// switches. The sound browsers (multisounds of either oscillator, drum sounds, drum kits) take a
// narrower layout over the left part with 12 instrument switches and no characters; the drum-kit
// browsers know only two user banks, and the write-drum-kit browser stores the current timbre's
// kit into one of them.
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
    // The program tab (the write-program browser's only one) is the combi browser's.
    void OnCombiTab() override {}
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

// The multisound browser of one oscillator (0 or 1), and the base of the drum-sound and drum-kit
// browsers. Apply and OK stay disabled while the selection is the sound the current timbre uses
// already.
class CY5LayerBrowserMultiSound : public CY5BrowseLayer {
public:
    // The sound that the current timbre uses now; -1 where the kind has none to compare with.
    virtual int32_t GetCurrentSoundBank() const { return -1; }
    virtual int32_t GetCurrentSoundIndex() const { return -1; }

protected:
    CY5LayerBrowserMultiSound(int64_t classId, int64_t dataKind, int64_t oscillator, const BrowserLayout& layout);
    BrowserCardButton GetCardOfSwitch(int64_t subMode, int index) const override;
    bool HasAuditionSolo() const override { return true; }
    void FollowCurrentSound() override;
    void UpdateApplyButtons() override;
    // A notice about timbre t: the browser follows the sound when t is the current timbre, and
    // auditions it again while the kind's solo option is on.
    void FollowTimbre(int32_t timbre);
};

class CY5LayerBrowserMultiSoundOsc1 : public CY5LayerBrowserMultiSound {
public:
    CY5LayerBrowserMultiSoundOsc1();
    int32_t GetCurrentSoundBank() const override;
    int32_t GetCurrentSoundIndex() const override;
    void OnOsc1MultisoundChanged(int32_t timbre, int32_t, const char*) override { FollowTimbre(timbre); }
};

class CY5LayerBrowserMultiSoundOsc2 : public CY5LayerBrowserMultiSound {
public:
    CY5LayerBrowserMultiSoundOsc2();
    int32_t GetCurrentSoundBank() const override;
    int32_t GetCurrentSoundIndex() const override;
    void OnOsc2MultisoundChanged(int32_t timbre, int32_t, const char*) override { FollowTimbre(timbre); }
};

class CY5LayerBrowserDrumSound : public CY5LayerBrowserMultiSound {
public:
    CY5LayerBrowserDrumSound();
    bool OnCreate() override;
    int32_t GetCurrentSoundBank() const override;
    int32_t GetCurrentSoundIndex() const override;
    void OnDrumKeySoundChanged(int32_t timbre, int32_t, const char*) override { FollowTimbre(timbre); }
    void OnDrumEditKeyChanged(int32_t timbre, int32_t) override { FollowTimbre(timbre); }

protected:
    BrowserCardButton GetCardOfSwitch(int64_t subMode, int index) const override;
    // Only the selection of the card shown follows; the card and a search stay.
    void FollowCurrentSound() override;
};

class CY5LayerBrowserDrumKit : public CY5LayerBrowserMultiSound {
public:
    CY5LayerBrowserDrumKit() : CY5LayerBrowserDrumKit(5) {}
    bool IsInstrumentBitUsable(int i) const override { return i >= 0 && i < 2; }

protected:
    explicit CY5LayerBrowserDrumKit(int64_t classId);
    // No drum kits in U03 and U04: their switches are hidden and Search passes them by.
    uint32_t GetCardFlags(int64_t bank) const override { return bank == 0 ? 1 : bank == 24 || bank == 25 ? 2 : 0; }
    BrowserCardButton GetCardOfSwitch(int64_t subMode, int index) const override;
};

class CY5LayerBrowserWriteDrumKit : public CY5LayerBrowserDrumKit {
public:
    CY5LayerBrowserWriteDrumKit();
    void OnDrumKitChanged(int32_t, int32_t, const char*) override { UpdateInfoFields(true); }

protected:
    bool IsValidIndex(int64_t index) const override { return index == 22 || index == 23; }
    bool HasAuditionSolo() const override { return false; }
    void UpdateApplyButtons() override;
};
