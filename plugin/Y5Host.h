// The instrument's host object: holds the synth state behind the plug-in, renders and takes MIDI
// under the host lock, and answers the VST wrapper, the file code and the editor. Declared by
// concern; each concern's operations are defined in their own source file.
#pragma once

#include <cstdint>

#include "params/GlobalRecord.h"
#include "plugin/HostAutomationTable.h"
#include "plugin/QRVHost.h"
#include "plugin/records/CombiRecord.h"

class CY5Host : public CQRVHost {
public:
    static constexpr const char* kVendorName = "NIXA";
    static constexpr const char* kProductName = "Y5";
    static constexpr uint32_t kVendorVersion = 0x02030100;
    static constexpr int32_t kNumPrograms = 100;
    static constexpr int32_t kBankCount = 37;
    static constexpr int32_t kMaxOutputPairs = 7; // extra stereo pairs beyond the main one

    explicit CY5Host(CQRVHostOwner* owner);
    ~CY5Host() override;

    // Construction, start-up and the audio side.
    void SetBlockSize(int64_t n) override;
    void Resume() override;
    void Suspend() override;
    void Process(float** inputs, float** outputs, int32_t frames) override;
    void ProcessReplacing(float** inputs, float** outputs, int32_t frames) override;
    void ProcessMidiMessage(uint8_t status, uint8_t data1, uint8_t data2, int32_t frameOffset) override;
    void SendMidiToCurrentTimbre(uint8_t status, uint8_t data1, uint8_t data2, int32_t frameOffset) override;
    void OnProcessBegin() {}

    // Modes and pages.
    bool CanSetMode(uint32_t mode, bool force) override { return mode <= 3; }
    bool CanSetPage(uint32_t page, bool force) override { return true; }

    // Host automation parameters.
    void SetParameter(int32_t index, float value) override;
    float GetParameter(int32_t index) override;
    void GetParameterName(int32_t index, char* text, int32_t maxLen) override;
    void GetParameterDisplay(int32_t index, char* text, int32_t maxLen) override;
    void GetParameterValueText(int32_t index, char* text, int32_t maxLen, float value) override;
    // The name lookup without a host object; behind the exported name function.
    static void CopyAutomationParameterName(int32_t index, char* text, int32_t maxLen);
    int32_t GetMasterVolumeLevel() const { return masterVolume_; }
    int32_t GetMasterVolume() const { return masterVolume_; }

    // Programs for the plug-in host.
    bool GetProgramNameIndexed(int32_t category, int32_t index, char* text, int32_t maxLen);

    // Identification, counts and small queries.
    void GetVendorString(char* text, int32_t maxLen) override;
    void GetProductString(char* text, int32_t maxLen) override;
    uint32_t GetVendorVersion() override { return kVendorVersion; }
    int32_t OnEditorIdle() override { return 0; }
    int32_t GetOutputNum() const { return outputPairCount_; }
    bool IsOutputNumEditable() const { return outputNumEditable_; }
    int32_t HasTimbreProgramBackup() const { return timbreProgramBackupValid_ ? 1 : 0; }
    int32_t GetNumParameters(int32_t group) const { return group == 0 ? kNumHostParameters : 0; }
    int32_t GetNumPrograms() const { return kNumPrograms; }
    void SetCombiName(const char* text);
    void GetCombiName(char* out) const; // 13 bytes: 12 printable name characters and a terminator
    int32_t GetProgramAuditionSolo() const { return programAuditionSolo_; }
    int32_t GetDrumKitAuditionSolo() const { return drumKitAuditionSolo_; }
    int32_t GetMultisoundAuditionSolo() const { return multisoundAuditionSolo_; }
    int32_t GetDrumSoundAuditionSolo() const { return drumSoundAuditionSolo_; }
    int32_t GetProgramBankCount() const { return kBankCount; }
    int32_t GetCombiBankCount() const { return kBankCount; }
    int32_t GetDrumKitBankCount() const { return kBankCount; }
    int32_t GetMultisoundBankCount() const { return kBankCount; }
    int32_t GetDrumSoundBankCount() const { return kBankCount; }
    void NotifyCombiNameChanged(const char* name);
    int32_t ReservedHostQuery() const { return 0; }
    void SetRefreshPageOnly(int32_t on) { refreshPageOnly_ = static_cast<uint8_t>(on); }
    int32_t GetRefreshPageOnly() const { return refreshPageOnly_; }
    void NotifyHeaderLight(int32_t index, int32_t on);

    const GlobalRecord& GetGlobalRecord() const { return globals_; }

private:
    void ConfigureOutputs();

    uint8_t masterVolume_ = 99; // 0..99
    int32_t outputPairCount_ = 0;
    bool outputNumEditable_ = false;
    bool timbreProgramBackupValid_ = false;
    uint8_t refreshPageOnly_ = 0;
    int32_t programAuditionSolo_ = 0;
    int32_t drumKitAuditionSolo_ = 1;
    int32_t multisoundAuditionSolo_ = 1;
    int32_t drumSoundAuditionSolo_ = 1;
    GlobalRecord globals_;
    CombiRecord combiEditBuffer_;
};
