// The host chunk: the whole state as the compressed all-data image (bank form) or one preset as
// the performance chunk, built from the host's data and applied back to it.
#include <algorithm>
#include <cstring>
#include <new>

#include "data/FileHeader.h"
#include "data/ImageBuild.h"
#include "plugin/ProductIdentity.h"
#include "plugin/Y5EditorRequests.h"
#include "plugin/Y5Host.h"

namespace {

constexpr uint8_t kMaxMasterVolume = 99;

// The user banks lie in the image as the host keeps them: combis, programs, drum kits.
constexpr y5::ByteRange kUserBanksInImage{AllDataImage::kUserCombis.offset,
                                          AllDataImage::kUserDrumKits.End() - AllDataImage::kUserCombis.offset};
static_assert(kUserBanksInImage.size == UserBanks::kImageSize);
// What follows the user banks in the image; with the header, the part of the image that is not
// the banks.
constexpr size_t kImageStateOffset = kUserBanksInImage.End();
constexpr size_t kFileHeaderBytes = AllDataImage::kUserCombis.offset;
constexpr size_t kImageStateSize = kFileHeaderBytes + AllDataImage::kSize - kImageStateOffset;

// A mode read back from an image; anything but the four modes counts as Combi, as the builder
// stores it.
uint32_t StoredMode(uint32_t mode) {
    return mode < kSynthModeCount ? mode : kModeCombi;
}

} // namespace

uint32_t CY5Host::GetOwnUniqueID() {
    return owner_ ? owner_->GetUniqueID() : y5::kProductUniqueID; // without an owner to ask
}

bool CY5Host::IsAcceptedUniqueID(uint32_t id) {
    if (id == y5::kLegacyUniqueID)
        return true;
    return owner_ ? owner_->IsOwnUniqueID(id) : id == y5::kProductUniqueID;
}

bool CY5Host::AcceptsHeader(const FileHeader& header, const y5::FileFormat& format, bool uncompressed) {
    const bool layout = uncompressed ? y5::IsUncompressedFormatHeader(header, format, y5::kProductVersion)
                                     : y5::IsFormatHeader(header, format, y5::kProductVersion);
    return layout && IsAcceptedUniqueID(header.Get(FileHeader::kUniqueID));
}

// Host chunk.

int32_t CY5Host::GetChunk(void** data, bool isPreset) {
    if (!data)
        return 0;
    const y5::ChunkBuffer* chunk = isPreset ? MakePresetChunk() : MakeBankChunk();
    if (!chunk)
        return 0;
    *data = chunk->Data();
    return static_cast<int32_t>(chunk->Length());
}

// The chunks are made of what the state lock guards, which the render never writes: the caller's
// hold on it is all they need, and the render never waits for a chunk.
//
// Hosts ask for the bank chunk often (each save, some on every edit); deflating 3.5 MB is the slow
// part, so a state that has not changed since the last chunk gets that chunk again.
const y5::ChunkBuffer* CY5Host::MakeBankChunk() {
    if (BankChunkIsCurrent())
        return bankChunks_.HandOutAgain();
    chunkImageHeld_ = false;
    void* image = nullptr;
    const int32_t size = BuildAllDataImage(&image);
    y5::ChunkBuffer* chunk = bankChunks_.Prepare();
    if (size == 0 || !chunk || !CompressChunk(image, size, *chunk))
        return nullptr;
    chunkImageHeld_ = true;
    return &bankChunks_.Publish();
}

const y5::ChunkBuffer* CY5Host::MakePresetChunk() {
    void* built = nullptr;
    const int32_t size = BuildPerformanceChunk(&built);
    if (size == 0)
        return nullptr;
    const auto* bytes = static_cast<const uint8_t*>(built);
    const y5::ChunkBuffer* newest = presetChunks_.Newest();
    if (newest && newest->Length() == static_cast<size_t>(size) && std::memcmp(newest->Data(), bytes, size) == 0)
        return presetChunks_.HandOutAgain();
    y5::ChunkBuffer* chunk = presetChunks_.Prepare();
    if (!chunk || !chunk->Assign(bytes, static_cast<size_t>(size)))
        return nullptr;
    return &presetChunks_.Publish();
}

int32_t CY5Host::SetChunk(void* data, int32_t size, bool isPreset) {
    if (!data || size <= 0)
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (isPreset)
        return ApplyPerformanceChunk(bytes, size) ? 1 : 0;
    return ReadBankChunk(bytes, static_cast<size_t>(size), true, false) ? 1 : 0;
}

bool CY5Host::CompressChunk(const void* image, int32_t length, y5::ChunkBuffer& out) {
    return length > 0 && y5::CompressImage(static_cast<const uint8_t*>(image), static_cast<size_t>(length), out);
}

bool CY5Host::DecompressChunk(const void* data, int32_t length, void* out) {
    return length > 0 && y5::DecompressImage(static_cast<const uint8_t*>(data), static_cast<size_t>(length),
                                             static_cast<uint8_t*>(out));
}

// Whether the image buffer still holds what the last bank chunk was compressed from and the state
// is that image: the user banks are compared where they are; the rest (header, edit buffers,
// view and timbre blocks, globals, modes: 34 KB) is written over the buffer again and compared
// with what it held.
bool CY5Host::BankChunkIsCurrent() {
    const y5::ChunkBuffer* newest = bankChunks_.Newest();
    if (!chunkImageHeld_ || !imageBuffer_ || !newest || newest->Length() == 0)
        return false;
    AllDataImage& image = *imageBuffer_;
    if (std::memcmp(image.bytes + kUserBanksInImage.offset, userBanks_->ImageBytes(), kUserBanksInImage.size) != 0)
        return false;
    chunkStateCopy_.resize(kImageStateSize);
    std::memcpy(chunkStateCopy_.data(), image.bytes, kFileHeaderBytes);
    std::memcpy(chunkStateCopy_.data() + kFileHeaderBytes, image.bytes + kImageStateOffset,
                kImageStateSize - kFileHeaderBytes);
    WriteImageState(image);
    return std::memcmp(chunkStateCopy_.data(), image.bytes, kFileHeaderBytes) == 0 &&
           std::memcmp(chunkStateCopy_.data() + kFileHeaderBytes, image.bytes + kImageStateOffset,
                       kImageStateSize - kFileHeaderBytes) == 0;
}

// A bank chunk (of the host, or inside a .fxb file): the all-data image, compressed or not. The
// compressed form must carry its own length in the size field and inflate to exactly one image;
// it is inflated into a buffer of our own, so nothing is applied before the whole image is known.
bool CY5Host::ReadBankChunk(const uint8_t* chunk, size_t length, bool applyGlobals, bool checkOnly) {
    if (!chunk || length < y5::kFileHeaderSize)
        return false;
    const FileHeader header = FileHeader::Read(chunk);
    if (!header.IsCompressed()) {
        if (checkOnly)
            return length == AllDataImage::kSize && AcceptsHeader(header, y5::kAllDataFormat, true);
        return ApplyAllDataImage(chunk, static_cast<int32_t>(std::min<size_t>(length, INT32_MAX)), applyGlobals);
    }
    if (!AcceptsHeader(header, y5::kAllDataFormat, false) || header.Get(FileHeader::kSizeField) != length - 8)
        return false;
    if (checkOnly)
        return true;
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[AllDataImage::kSize]);
    if (!image || !y5::DecompressImage(chunk, length, image.get()))
        return false;
    return ApplyAllDataImage(image.get(), AllDataImage::kSize, applyGlobals);
}

// Building.

template <class Layout> void CY5Host::BuildPerformanceSection(Layout& out) {
    out.Put(Layout::kCombiEditBuffer, combiEditBuffer_);
    out.Put(Layout::kMultiEditBuffer, multiEditBuffer_);
    out.Put(Layout::kProgramModeBuffer, programModeBuffer_);
    std::memcpy(out.Bytes(Layout::kCombiView), combiView_.bytes, Layout::kCombiView.size);
    out.Set(Layout::kCombiPageMask, 0u);
    out.Set(Layout::kCombiPage, y5::StoredPage(combiView_.Get(ModeViewState::Combi::kPage)));
    std::memcpy(out.Bytes(Layout::kMultiView), multiView_.bytes, Layout::kMultiView.size);
    out.Set(Layout::kMultiPageMask, 0u);
    out.Set(Layout::kMultiPage, y5::StoredPage(multiView_.Get(ModeViewState::Multi::kPage)));
    std::memcpy(out.Bytes(Layout::kProgramView), programView_.bytes, Layout::kProgramView.size);
    out.Set(Layout::kProgramPageMask, 0u);
    out.Set(Layout::kProgramPage, y5::StoredPage(programView_.Get(ModeViewState::Program::kPage)));
    for (size_t t = 0; t < kTimbreCount; ++t) {
        out.Put(Layout::kTimbreStates.At(y5::kCombiTimbreBlock + t), combiTimbreStates_[t]);
        out.Put(Layout::kTimbreStates.At(y5::kMultiTimbreBlock + t), multiTimbreStates_[t]);
        out.Put(Layout::kTimbreBaseValues.At(y5::kCombiTimbreBlock + t), combiBaseValues_[t]);
        out.Put(Layout::kTimbreBaseValues.At(y5::kMultiTimbreBlock + t), multiBaseValues_[t]);
    }
    out.Put(Layout::kTimbreStates.At(y5::kProgramTimbreBlock), programTimbreState_);
    out.Put(Layout::kTimbreBaseValues.At(y5::kProgramTimbreBlock), programBaseValues_);
}

int32_t CY5Host::BuildAllDataImage(void** out) {
    if (!out)
        return AllDataImage::kSize;
    AllDataImage* built = y5::StartImageBuild(imageBuffer_, ImageHeader());
    if (!built)
        return 0;
    chunkImageHeld_ = false; // the buffer may no longer be what the bank chunk was made from
    AllDataImage& image = *built;
    std::memcpy(image.bytes + kUserBanksInImage.offset, userBanks_->ImageBytes(), kUserBanksInImage.size);
    WriteImageState(image);
    *out = image.bytes;
    return AllDataImage::kSize;
}

FileHeader CY5Host::ImageHeader() {
    return FileHeader::Make(y5::kAllDataFormat, GetVendorVersion(), GetOwnUniqueID());
}

// Everything of the image but the user banks.
void CY5Host::WriteImageState(AllDataImage& image) {
    ImageHeader().WriteTo(image.bytes);
    BuildPerformanceSection(image);
    image.Put(AllDataImage::kGlobals, globals_);
    image.Set(AllDataImage::kLegacyMode, 0);
    image.Set(AllDataImage::kMasterVolume, masterVolume_);
    image.Set(AllDataImage::kLegacyPreviousMode, 0);
    image.Set(AllDataImage::kModeMask, 0u);
    // Combi is stored as 0 like anything that is not a mode.
    image.Set(AllDataImage::kMode, mode_ >= kModeMulti && mode_ <= kModeGlobal ? mode_ : 0u);
    image.Set(AllDataImage::kPreviousMode,
              previousMode_ >= kModeMulti && previousMode_ <= kModeGlobal ? previousMode_ : 0u);
    image.Fill(AllDataImage::kTail, 0);
}

int32_t CY5Host::BuildPerformanceChunk(void** out) {
    if (!out)
        return PerformanceChunk::kSize;
    PerformanceChunk* built = y5::StartImageBuild(
        performanceChunkBuffer_, FileHeader::Make(y5::kPerformanceChunkFormat, GetVendorVersion(), GetOwnUniqueID()));
    if (!built)
        return 0;
    PerformanceChunk& chunk = *built;
    BuildPerformanceSection(chunk);
    chunk.Fill(PerformanceChunk::kReserved, 0);
    chunk.Fill(PerformanceChunk::kTail, 0);
    *out = chunk.bytes;
    return PerformanceChunk::kSize;
}

// Applying.

template <class Layout> void CY5Host::ApplyEditBuffers(const Layout& in) {
    combiEditBuffer_ = in.At(Layout::kCombiEditBuffer);
    multiEditBuffer_ = in.At(Layout::kMultiEditBuffer);
    programModeBuffer_ = in.At(Layout::kProgramModeBuffer);
}

// A view block with its page, from an image or a file; the bytes that index anything are clamped.
template <class View> void CY5Host::ApplyViewState(View& target, const uint8_t* view, uint32_t page) {
    if (!view)
        return;
    std::memcpy(target.bytes, view, View::kViewSize);
    target.Set(View::kPage, page);
    ClampViewState(target);
}

void CY5Host::ApplyCombiViewState(const uint8_t* view, uint32_t page) {
    ApplyViewState(combiView_, view, page);
}

void CY5Host::ApplyMultiViewState(const uint8_t* view, uint32_t page) {
    ApplyViewState(multiView_, view, page);
}

void CY5Host::ApplyProgramViewState(const uint8_t* view, uint32_t page) {
    ApplyViewState(programView_, view, page);
}

// The view blocks with their pages (older layouts kept each page in a byte of its block) and the
// per-timbre blocks. Applying a view block clamps the bytes that index anything.
template <class Layout> void CY5Host::ApplyViewAndTimbreBlocks(const Layout& in) {
    const bool pageBytes = FileHeader::Read(in.bytes).SignedVersion() <= y5::kLastVersionWithPageBytes;
    auto page = [&](const y5::U32LeField& mask, const y5::U32LeField& word, const y5::U8Field& legacy) {
        return y5::StoredPage(pageBytes ? in.Get(legacy) : in.Get(word) ^ in.Get(mask));
    };
    ApplyCombiViewState(in.Bytes(Layout::kCombiView),
                        page(Layout::kCombiPageMask, Layout::kCombiPage, Layout::kLegacyCombiPage));
    ApplyMultiViewState(in.Bytes(Layout::kMultiView),
                        page(Layout::kMultiPageMask, Layout::kMultiPage, Layout::kLegacyMultiPage));
    ApplyProgramViewState(in.Bytes(Layout::kProgramView),
                          page(Layout::kProgramPageMask, Layout::kProgramPage, Layout::kLegacyProgramPage));
    for (size_t t = 0; t < kTimbreCount; ++t) {
        combiTimbreStates_[t] = in.At(Layout::kTimbreStates.At(y5::kCombiTimbreBlock + t));
        multiTimbreStates_[t] = in.At(Layout::kTimbreStates.At(y5::kMultiTimbreBlock + t));
        combiBaseValues_[t] = in.At(Layout::kTimbreBaseValues.At(y5::kCombiTimbreBlock + t));
        multiBaseValues_[t] = in.At(Layout::kTimbreBaseValues.At(y5::kMultiTimbreBlock + t));
    }
    programTimbreState_ = in.At(Layout::kTimbreStates.At(y5::kProgramTimbreBlock));
    programBaseValues_ = in.At(Layout::kTimbreBaseValues.At(y5::kProgramTimbreBlock));
}

void CY5Host::TellHostProgramNumber(int32_t number) {
    hostProgramNumber_ = number;
    if (owner_)
        owner_->SetCurrentProgram(hostProgramNumber_);
}

int32_t CY5Host::ModeProgramNumber(uint32_t mode) {
    switch (mode) {
    case kModeCombi:
        return combiView_.Get(ModeViewState::Combi::kIndex);
    case kModeMulti:
        return multiEditBuffer_.Timbre(GetCurrentTrackMulti()).Get(TimbreRecord::kProgram);
    default:
        return programModeBuffer_.Timbre().Get(TimbreRecord::kProgram);
    }
}

int32_t CY5Host::CurrentCombiFlatNumber() const {
    return static_cast<int32_t>(y5::ToFlatNumber(kLibraryCombi, combiView_.Get(ModeViewState::Combi::kBank),
                                                 combiView_.Get(ModeViewState::Combi::kIndex)));
}

void CY5Host::ReloadAppliedPerformance() {
    const uint32_t mode = GetEffectiveMode();
    uint8_t audible = 0;
    int32_t timbres = kTimbreCount;
    {
        // The render reads the engine's copy; it is replaced while the render waits.
        y5::LivePerformance::Writer live = live_.Write();
        switch (mode) {
        case kModeCombi:
            live.LoadCombi(combiEditBuffer_);
            audible = combiView_.Get(ModeViewState::Combi::kAudibleMask);
            break;
        case kModeMulti:
            live.LoadMulti(multiEditBuffer_);
            audible = multiView_.Get(ModeViewState::Multi::kAudibleMask);
            break;
        case kModeProgram:
            live.PutTimbre(0, programModeBuffer_.Timbre());
            live.PutProgram(0, programModeBuffer_.Program());
            audible = programView_.Get(ModeViewState::Program::kAudibleMask);
            timbres = 1;
            break;
        default:
            return;
        }
    }
    for (int32_t t = 0; t < timbres; ++t) {
        ApplyTimbreTempoSync(t);
        if (mode == kModeCombi)
            RefreshTimbreRouting(t);
    }
    timbreEnableMask_.store(audible | y5::kTimbreEnableAudition, std::memory_order_relaxed);
}

void CY5Host::DampAllTimbres() {
    y5::GuardScope lock(guard_);
    for (int t = 0; t <= int(PerformanceCopy::kAuditionTimbre); ++t)
        toneGenerator_.DampTimbre(t);
}

// Waits for the editor's idle pass when the notices do (a chunk set by the host).
void CY5Host::InvalidateEditor() {
    Redraw(false);
}

// The caches of the parameter access and the effect sections follow the applied data (Program
// mode: timbre 0 only, and the master section keeps its settings); then the editor shows it all
// again. On the Global page the page applied is the one of the mode under it: the Global page
// layer stays, since the mode decides which page layer the editor shows.
void CY5Host::FinishApply() {
    const int32_t timbres = GetEffectiveMode() == kModeProgram ? 1 : kTimbreCount;
    for (int32_t t = 0; t < timbres; ++t)
        CacheLastEditedValue(t);
    CacheTrackParameterValues(0);
    for (int32_t t = 0; t < timbres; ++t)
        ApplyTimbreEffects(t);
    if (timbres > 1)
        ApplyMasterEffects();
    ApplyPage(GetPage(), false);
    InvalidateEditor();
}

bool CY5Host::ApplyAllDataImage(const void* data, int32_t size, bool applyGlobals) {
    if (!data || size != AllDataImage::kSize)
        return false;
    const AllDataImage& image = y5::LayoutAt<AllDataImage>(data);
    const FileHeader header = FileHeader::Read(image.bytes);
    if (!AcceptsHeader(header, y5::kAllDataFormat, true))
        return false;

    // Checked (and inflated by the caller) outside, applied within one hold of the host lock once
    // the render has faded everything out; it fades back in when the hold ends.
    const uint16_t fading = FadeOutBuses(y5::kLoadFadeAllBuses);
    y5::GuardScope applying(guard_);
    DampAllTimbres();
    y5::WriteUserBankImage(*userBanks_, image.bytes + kUserBanksInImage.offset);
    ApplyEditBuffers(image);
    if (applyGlobals) {
        GlobalRecord globals = image.At(AllDataImage::kGlobals);
        // The output count takes effect only when the plug-in loads again; under hosts that report
        // <product>Host, AU or AAX it is fixed.
        if (!outputNumEditable_)
            globals.Set(GlobalRecord::kOutputNum, globals_.Get(GlobalRecord::kOutputNum));
        y5::GuardScope lock(guard_);
        globals_ = globals;
    }
    masterVolume_ = std::min(image.Get(AllDataImage::kMasterVolume), kMaxMasterVolume);

    uint32_t mode = 0;
    uint32_t previous = 0;
    if (header.SignedVersion() <= y5::kLastVersionWithModeBytes) {
        mode = image.Get(AllDataImage::kLegacyMode);
        previous = image.Get(AllDataImage::kLegacyPreviousMode);
    } else {
        const uint32_t mask = image.Get(AllDataImage::kModeMask);
        mode = image.Get(AllDataImage::kMode) ^ mask;
        previous = image.Get(AllDataImage::kPreviousMode) ^ mask;
    }
    mode = StoredMode(mode);
    previous = StoredMode(previous);
    if (GetBrowserKind() != -1 && mode_ != mode)
        EndBrowsing();
    // Through the previous mode, so that afterwards the previous mode is the stored one.
    ApplyMode(previous, true);
    ApplyMode(mode, true);

    ApplyViewAndTimbreBlocks(image);
    ReloadAppliedPerformance();
    if (const uint32_t effective = GetEffectiveMode(); effective <= kModeProgram)
        TellHostProgramNumber(ModeProgramNumber(effective));
    SetGlobalSetting(kGlobalOutputGain, globals_.Get(GlobalRecord::kOutputGain));

    FinishApply();
    ClearLoadFade(fading);
    return true;
}

bool CY5Host::ApplyPerformanceChunk(const void* data, int32_t size) {
    if (!data || size != PerformanceChunk::kSize)
        return false;
    const PerformanceChunk& chunk = y5::LayoutAt<PerformanceChunk>(data);
    if (!AcceptsHeader(FileHeader::Read(chunk.bytes), y5::kPerformanceChunkFormat, true))
        return false;

    y5::GuardScope applying(guard_); // checked outside, applied within one hold of the host lock
    DampAllTimbres();
    ApplyEditBuffers(chunk);
    ApplyViewAndTimbreBlocks(chunk);
    ReloadAppliedPerformance();

    if (GetEffectiveMode() == kModeProgram) {
        // Program mode plays on the global channel; the timbre-off bit stays.
        const uint8_t channel = static_cast<uint8_t>(GetGlobalSetting(kGlobalMidiChannel));
        live_.Write().SetChannelOfAll(channel);
        programModeBuffer_.Timbre().Set(TimbreRecord::kMidiChannel, channel);
    }
    // A preset is known to the plug-in host by its combi, whatever the mode.
    TellHostProgramNumber(CurrentCombiFlatNumber());
    FinishApply();
    return true;
}
