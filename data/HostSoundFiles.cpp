// The instrument's own sound files: the all-data file and the files of one combi, one multi or
// one timbre's program, read and written by path or on an open stream, and their images built
// from and applied to the edit buffers.
#include <cstring>
#include <memory>
#include <new>

#include "data/ImageBuild.h"
#include "data/SoundFileImages.h"
#include "framework/Files.h"
#include "plugin/Y5Host.h"

namespace {

using T = TimbreRecord;

// The page of a combi or multi file: older layouts kept it in a byte of the view block.
template <class Image> uint32_t PageOf(const Image& image) {
    if (FileHeader::Read(image.bytes).SignedVersion() <= y5::kLastVersionWithPageBytes)
        return y5::StoredPage(image.Get(Image::kLegacyPage));
    return y5::StoredPage(image.Get(Image::kPage) ^ image.Get(Image::kPageMask));
}

template <class Image, class View, class Record>
void BuildPerformanceFile(Image& out, const Record& record, const View& view, const TimbreStateRecord* states,
                          const TimbreBaseValueRecord* bases) {
    out.Put(Image::kRecord, record);
    std::memcpy(out.Bytes(Image::kView), view.bytes, Image::kView.size);
    out.Set(Image::kPageMask, 0u);
    out.Set(Image::kPage, y5::StoredPage(view.Get(View::kPage)));
    for (size_t t = 0; t < Image::kTimbreStates.count; ++t) {
        out.Put(Image::kTimbreStates.At(t), states[t]);
        out.Put(Image::kTimbreBaseValues.At(t), bases[t]);
    }
}

template <class Image>
void ApplyRuntimeBlocks(const Image& in, TimbreStateRecord* states, TimbreBaseValueRecord* bases) {
    for (size_t t = 0; t < Image::kTimbreStates.count; ++t) {
        states[t] = in.At(Image::kTimbreStates.At(t));
        bases[t] = in.At(Image::kTimbreBaseValues.At(t));
    }
}

} // namespace

// Reading.

// Exactly the format's bytes (a longer file loads from its first ones), checked, then applied.
// The buffer is zeroed first so that nothing of an earlier allocation can leak into an image.
template <class Apply>
bool CY5Host::ReadImageStream(CJelFile* stream, const y5::FileFormat& format, bool checkOnly, Apply apply) {
    if (!stream)
        return false;
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[format.totalSize]());
    if (!image || stream->Read(image.get(), format.totalSize) != format.totalSize)
        return false;
    if (!AcceptsHeader(FileHeader::Read(image.get()), format, true))
        return false;
    return checkOnly || apply(image.get(), static_cast<int32_t>(format.totalSize));
}

template <class Image> bool CY5Host::AcceptsFileImage(const void* image, int32_t size, const y5::FileFormat& format) {
    return image && size == static_cast<int32_t>(Image::kSize) &&
           AcceptsHeader(FileHeader::Read(static_cast<const uint8_t*>(image)), format, true);
}

bool CY5Host::ReadAllDataStream(CJelFile* stream, int32_t format, bool checkOnly) {
    if (format == kAllDataFormatFxb)
        return ReadFxbStream(stream, false, checkOnly);
    if (format != kAllDataFormatImage)
        return false;
    return ReadImageStream(stream, y5::kAllDataFormat, checkOnly,
                           [this](const void* image, int32_t size) { return ApplyAllDataImage(image, size, true); });
}

bool CY5Host::ReadCombiStream(CJelFile* stream, bool checkOnly) {
    return ReadImageStream(stream, y5::kCombiFileFormat, checkOnly,
                           [this](const void* image, int32_t size) { return ApplyCombiImage(image, size); });
}

bool CY5Host::ReadMultiStream(CJelFile* stream, bool checkOnly) {
    return ReadImageStream(stream, y5::kMultiFileFormat, checkOnly,
                           [this](const void* image, int32_t size) { return ApplyMultiImage(image, size); });
}

bool CY5Host::ReadProgramStream(CJelFile* stream, bool checkOnly) {
    return ReadImageStream(stream, y5::kProgramFileFormat, checkOnly,
                           [this](const void* image, int32_t size) { return ApplyProgramImage(image, size); });
}

bool CY5Host::LoadAllDataFile(const char* path, int32_t format) {
    CJelFile file;
    if (!file.Open(path, kJelFileRead) || !ReadAllDataStream(&file, format, false))
        return false;
    SetLastAllDataPath(path);
    return true;
}

bool CY5Host::LoadCombiFile(const char* path) {
    CJelFile file;
    if (!file.Open(path, kJelFileRead) || !ReadCombiStream(&file, false))
        return false;
    SetLastCombiPath(path);
    return true;
}

bool CY5Host::LoadMultiFile(const char* path) {
    CJelFile file;
    if (!file.Open(path, kJelFileRead) || !ReadMultiStream(&file, false))
        return false;
    SetLastMultiPath(path);
    return true;
}

bool CY5Host::LoadProgramFile(const char* path) {
    CJelFile file;
    if (!file.Open(path, kJelFileRead) || !ReadProgramStream(&file, false))
        return false;
    SetLastProgramPath(path);
    return true;
}

// Writing. The image is built before anything is written, and the file ends after it: a file
// written over a longer one keeps no old tail.

bool CY5Host::WriteImageStream(CJelFile* stream, int32_t (CY5Host::*build)(void**)) {
    if (!stream)
        return false;
    void* image = nullptr;
    const int32_t size = (this->*build)(&image);
    if (size <= 0 || !image)
        return false;
    return stream->Write(image, static_cast<size_t>(size)) == static_cast<size_t>(size) && stream->SetEndOfFile();
}

bool CY5Host::WriteAllDataStream(CJelFile* stream, int32_t format) {
    if (format == kAllDataFormatFxb)
        return WriteFxbStream(stream, false);
    return format == kAllDataFormatImage && WriteImageStream(stream, &CY5Host::BuildAllDataImage);
}

bool CY5Host::WriteCombiStream(CJelFile* stream) {
    return WriteImageStream(stream, &CY5Host::BuildCombiImage);
}

bool CY5Host::WriteMultiStream(CJelFile* stream) {
    return WriteImageStream(stream, &CY5Host::BuildMultiImage);
}

bool CY5Host::WriteProgramStream(CJelFile* stream) {
    return WriteImageStream(stream, &CY5Host::BuildProgramImage);
}

bool CY5Host::SaveAllDataFile(const char* path) {
    CJelFile file;
    if (!file.Open(path, kJelFileWrite) || !WriteAllDataStream(&file, kAllDataFormatImage))
        return false;
    SetLastAllDataPath(path);
    return true;
}

bool CY5Host::SaveCombiFile(const char* path) {
    CJelFile file;
    if (!file.Open(path, kJelFileWrite) || !WriteCombiStream(&file))
        return false;
    SetLastCombiPath(path);
    return true;
}

bool CY5Host::SaveMultiFile(const char* path) {
    CJelFile file;
    if (!file.Open(path, kJelFileWrite) || !WriteMultiStream(&file))
        return false;
    SetLastMultiPath(path);
    return true;
}

bool CY5Host::SaveProgramFile(const char* path) {
    CJelFile file;
    if (!file.Open(path, kJelFileWrite) || !WriteProgramStream(&file))
        return false;
    SetLastProgramPath(path);
    return true;
}

// Building.

int32_t CY5Host::BuildCombiImage(void** out) {
    if (!out)
        return CombiFileImage::kSize;
    CombiFileImage* image = y5::StartImageBuild(
        combiImageBuffer_, FileHeader::Make(y5::kCombiFileFormat, GetVendorVersion(), GetOwnUniqueID()));
    if (!image)
        return 0;
    BuildPerformanceFile(*image, combiEditBuffer_, combiView_, combiTimbreStates_, combiBaseValues_);
    *out = image->bytes;
    return CombiFileImage::kSize;
}

int32_t CY5Host::BuildMultiImage(void** out) {
    if (!out)
        return MultiFileImage::kSize;
    MultiFileImage* image = y5::StartImageBuild(
        multiImageBuffer_, FileHeader::Make(y5::kMultiFileFormat, GetVendorVersion(), GetOwnUniqueID()));
    if (!image)
        return 0;
    BuildPerformanceFile(*image, multiEditBuffer_, multiView_, multiTimbreStates_, multiBaseValues_);
    *out = image->bytes;
    return MultiFileImage::kSize;
}

// The program of the effective mode's current timbre (the Program-mode program in Program mode).
int32_t CY5Host::BuildProgramImage(void** out) {
    if (!out)
        return ProgramFileImage::kSize;
    const int32_t timbre = GetEffectiveMode() == kModeProgram ? 0 : GetCurrentTimbre();
    const ProgramRecord* program = EditProgram(timbre);
    const TimbreRecord* record = EditTimbre(timbre);
    const TimbreStateRecord* state = EditTimbreState(timbre);
    const TimbreBaseValueRecord* base = EditBaseValues(timbre);
    if (!program || !record || !state || !base)
        return 0;
    ProgramFileImage* image = y5::StartImageBuild(
        programImageBuffer_, FileHeader::Make(y5::kProgramFileFormat, GetVendorVersion(), GetOwnUniqueID()));
    if (!image)
        return 0;
    image->Put(ProgramFileImage::kProgram, *program);
    image->Put(ProgramFileImage::kTimbreState, *state);
    image->Put(ProgramFileImage::kTimbreBaseValues, *base);
    image->Set(ProgramFileImage::kProgramIndex, record->Get(T::kProgram));
    image->Set(ProgramFileImage::kProgramBank, record->Get(T::kBank));
    *out = image->bytes;
    return ProgramFileImage::kSize;
}

// Applying.

// The combi goes into the combi edit buffer with its view block and runtime blocks in any mode;
// the engine plays it (and the effects and caches follow) only while Combi is the effective mode,
// as another mode's sound must not change under it. The plug-in host's program becomes the
// combi's number over all banks in every mode. Every bank select waiting for its program change
// is dropped.
bool CY5Host::ApplyCombiImage(const void* data, int32_t size) {
    if (!AcceptsFileImage<CombiFileImage>(data, size, y5::kCombiFileFormat))
        return false;
    const CombiFileImage& image = y5::LayoutAt<CombiFileImage>(data);
    DampAllTimbres();
    for (int32_t channel = 0; channel < y5::kMidiChannelCount; ++channel)
        ClearPendingBankSelect(channel);
    combiEditBuffer_ = image.At(CombiFileImage::kRecord);
    ApplyCombiViewState(image.Bytes(CombiFileImage::kView), PageOf(image));
    ApplyRuntimeBlocks(image, combiTimbreStates_, combiBaseValues_);
    const bool played = GetEffectiveMode() == kModeCombi;
    if (played)
        ReloadAppliedPerformance();
    TellHostProgramNumber(CurrentCombiFlatNumber());
    if (played)
        FinishApply();
    else
        InvalidateEditor();
    return true;
}

// As the combi, with the multi's blocks; the plug-in host's program stays as it is.
bool CY5Host::ApplyMultiImage(const void* data, int32_t size) {
    if (!AcceptsFileImage<MultiFileImage>(data, size, y5::kMultiFileFormat))
        return false;
    const MultiFileImage& image = y5::LayoutAt<MultiFileImage>(data);
    DampAllTimbres();
    multiEditBuffer_ = image.At(MultiFileImage::kRecord);
    ApplyMultiViewState(image.Bytes(MultiFileImage::kView), PageOf(image));
    ApplyRuntimeBlocks(image, multiTimbreStates_, multiBaseValues_);
    if (GetEffectiveMode() != kModeMulti) {
        InvalidateEditor();
        return true;
    }
    ReloadAppliedPerformance();
    FinishApply();
    return true;
}

bool CY5Host::ApplyProgramImage(const void* data, int32_t size) {
    if (!AcceptsFileImage<ProgramFileImage>(data, size, y5::kProgramFileFormat))
        return false;
    const uint32_t mode = GetEffectiveMode();
    if (mode != kModeCombi && mode != kModeMulti && mode != kModeProgram)
        return false;
    const int32_t timbre = mode == kModeProgram ? 0 : GetCurrentTimbre();
    if (timbre < 0 || timbre >= kTimbreCount)
        return false;
    ApplyProgramFileToTimbre(y5::LayoutAt<ProgramFileImage>(data), timbre);
    return true;
}

// The program with its library reference and runtime blocks into timbre t of the effective mode
// and the engine's copy; the timbre is switched on with its insert effects.
void CY5Host::ApplyProgramFileToTimbre(const ProgramFileImage& image, int32_t timbre) {
    const auto t = static_cast<size_t>(timbre);
    const uint32_t mode = GetEffectiveMode();
    {
        y5::GuardScope lock(guard_);
        toneGenerator_.DampTimbre(timbre);
    }
    TimbreRecord& edit = *EditTimbre(timbre);
    const int32_t channel = edit.Get(T::kMidiChannel);
    // A combi timbre on the global channel keeps the bank select waiting for the combi's change.
    if (mode != kModeCombi || channel != GetGlobalSetting(kGlobalMidiChannel))
        ClearPendingBankSelect(channel);
    const ProgramRecord& program = image.At(ProgramFileImage::kProgram);
    const uint8_t bank = image.Get(ProgramFileImage::kProgramBank);
    const uint8_t index = image.Get(ProgramFileImage::kProgramIndex);
    *EditProgram(timbre) = program;
    edit.Set(T::kBank, bank);
    edit.Set(T::kProgram, index);
    {
        y5::LivePerformance::Writer live = live_.Write();
        live.PutProgram(timbre, program);
        live.Timbre(timbre).Set(T::kBank, bank);
        live.Timbre(timbre).Set(T::kProgram, index);
    }
    *EditTimbreState(timbre) = image.At(ProgramFileImage::kTimbreState);
    *EditBaseValues(timbre) = image.At(ProgramFileImage::kTimbreBaseValues);
    switch (mode) {
    case kModeCombi:
        y5::ClearTimbreViewBytes(combiView_, t);
        break;
    case kModeMulti:
        y5::ClearTimbreViewBytes(multiView_, t);
        break;
    default: {
        // The Program block keeps its key-follows-note byte.
        using P = ModeViewState::Program;
        for (const y5::U8Field& field : {P::kDrumEditKey, P::kOscLink, P::kVdfView, P::kVdfEgView, P::kVdaEgView})
            programView_.Set(field, 0);
        break;
    }
    }

    SetTimbreOff(timbre, 0, 0);
    ApplyTimbreTempoSync(timbre);
    edit.Set(T::kIfxSwitch, 1);
    SetModeTimbreParameter(timbre, kTimbreIfxSwitch, 0, 1, 0); // the switch value is the second
    live_.Write().Timbre(timbre).Set(T::kIfxSwitch, 1);
    CacheLastEditedValue(timbre);
    CacheTrackParameterValues(0);
    ApplyTimbreEffects(timbre);
    NotifyListeners(&CY5HostListener::OnEditDataReloaded, GetPage());
    InvalidateEditor();
}
