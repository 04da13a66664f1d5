#include "plugin/Y5Host.h"

#include <algorithm>
#include <new>

#include "plugin/records/InitTemplates.h"

CY5Host::CY5Host(CQRVHostOwner* owner)
    : CQRVHost(owner), globals_(InitGlobalRecordTemplate), combiEditBuffer_(InitCombiTemplate),
      multiEditBuffer_(InitMultiTemplate), programModeBuffer_(InitProgramModeTemplate),
      performanceCopy_(InitPerformanceCopyTemplate), combiView_(InitCombiViewStateTemplate),
      multiView_(InitMultiViewStateTemplate), programView_(InitProgramViewStateTemplate),
      programBaseValues_(InitTimbreBaseValueTemplate), programMirror_{} {
    // The compression stream and work buffer every host object of the process shares.
    if (!y5::CreateCompressionState())
        throw std::bad_alloc();
    dsp_ = new CY5Dsp();
    mode_ = kModeCombi;
    SetLastAllDataPath("Untitled Bank");
    std::fill(std::begin(combiBaseValues_), std::end(combiBaseValues_), InitTimbreBaseValueTemplate);
    std::fill(std::begin(multiBaseValues_), std::end(multiBaseValues_), InitTimbreBaseValueTemplate);
    std::fill(std::begin(combiMirrors_), std::end(combiMirrors_), ProgramMirrorRecord{});
    std::fill(std::begin(multiMirrors_), std::end(multiMirrors_), ProgramMirrorRecord{});
    BindModeAccessors(kModeCombi);
    {
        y5::GuardScope lock(guard_);
        toneGenerator_.AttachSoundData(&performanceCopy_, &globals_);
    }
    outputPairCount_ = globals_.Get(GlobalRecord::kOutputNum);
    ReadPreferences();
    ApplyHostKindOutputRule();
}

CY5Host::~CY5Host() {
    ClearListeners();
    delete dsp_;
    dsp_ = nullptr;
}

// The number of extra stereo output pairs: fixed by the maker's own hosts (seven under the AU and
// AAX wrappers, none in the standalone application), else the stored "OutputNum" setting read
// with the other preferences, which the user may change.
void CY5Host::ApplyHostKindOutputRule() {
    if (owner_ && (owner_->IsAudioUnitWrapper() || owner_->IsAaxWrapper()))
        outputPairCount_ = kMaxOutputPairs;
    else if (owner_ && owner_->IsStandalone())
        outputPairCount_ = 0;
    else
        return;
    globals_.Set(GlobalRecord::kOutputNum, static_cast<uint8_t>(outputPairCount_));
    outputNumEditable_ = false;
}

void CY5Host::SetBlockSize(int64_t n) {
    CQRVHost::SetBlockSize(n);
}

void CY5Host::Resume() {
    y5::GuardScope lock(guard_);
}

void CY5Host::Suspend() {
    y5::GuardScope lock(guard_);
}

void CY5Host::Process(float** /*inputs*/, float** /*outputs*/, int32_t /*frames*/) {
    y5::AudioThreadScope audioThread;
    y5::GuardScope lock(guard_);
}

// Clears the 2n + 2 output channels; nothing sounds yet.
void CY5Host::ProcessReplacing(float** /*inputs*/, float** outputs, int32_t frames) {
    y5::AudioThreadScope audioThread;
    y5::GuardScope lock(guard_);
    if (!outputs || frames <= 0)
        return;
    for (int32_t c = 0; c < 2 * outputPairCount_ + 2; ++c)
        if (outputs[c])
            std::fill_n(outputs[c], frames, 0.0f);
}

// Of what the model takes from MIDI, only controller learning is here yet.
void CY5Host::ProcessMidiMessage(uint8_t status, uint8_t data1, uint8_t /*data2*/, int32_t /*frameOffset*/) {
    y5::GuardScope lock(guard_);
    if ((status & 0xF0) == 0xB0)
        LearnController(status & 0x0F, data1 & 0x7F);
}

void CY5Host::SendMidiToCurrentTimbre(uint8_t status, uint8_t data1, uint8_t data2, int32_t frameOffset) {
    ProcessMidiMessage(status, data1, data2, frameOffset);
}
