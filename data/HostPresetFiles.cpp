// The plug-in standard's bank (.fxb) and program (.fxp) files with their opaque chunks: the
// compressed all-data image and the performance chunk.
#include <memory>
#include <new>

#include "data/VstPresetFile.h"
#include "framework/Files.h"
#include "plugin/Y5Host.h"

namespace {

// The longest bank chunk a file may announce: an image, or a header and the longest stream a
// deflated image body can become. A larger size field is refused before anything is allocated.
size_t MaxBankChunkSize() {
    return std::max<size_t>(AllDataImage::kSize, y5::kFileHeaderSize + y5::CompressionWorkBufferSize());
}

template <class Header> bool ReadHeader(CJelFile& stream, Header& header) {
    return stream.Read(header.bytes, Header::kSize) == Header::kSize;
}

// The container's own words: "CcnK", the kind's magic and exactly the owner's id (the legacy id
// is not accepted in a container).
template <class Header> bool IsOwnContainer(const Header& header, uint32_t ownId) {
    return header.Get(Header::kChunkMagic) == y5::kVstChunkMagic &&
           header.Get(Header::kFxMagic) == Header::kFxMagicValue && header.Get(Header::kFxID) == ownId;
}

template <class Header> Header MakeHeader(uint32_t ownId, uint32_t count, size_t chunkSize) {
    Header header{};
    header.Set(Header::kChunkMagic, y5::kVstChunkMagic);
    header.Set(Header::kFxMagic, Header::kFxMagicValue);
    header.Set(Header::kFormatVersion, 1u);
    header.Set(Header::kFxID, ownId);
    header.Set(Header::kFxVersion, 1u);
    header.Set(Header::kCount, count);
    header.Set(Header::kChunkSize, static_cast<uint32_t>(chunkSize));
    return header;
}

} // namespace

bool CY5Host::ReadFxb(CJelFile* stream, bool isProgram, bool checkOnly, bool applyGlobals) {
    if (!stream)
        return false;
    size_t chunkSize = 0;
    if (isProgram) {
        VstProgramFileHeader header;
        if (!ReadHeader(*stream, header) || !IsOwnContainer(header, GetOwnUniqueID()))
            return false;
        chunkSize = header.Get(VstProgramFileHeader::kChunkSize);
        if (chunkSize != PerformanceChunk::kSize)
            return false;
    } else {
        VstBankFileHeader header;
        if (!ReadHeader(*stream, header) || !IsOwnContainer(header, GetOwnUniqueID()))
            return false;
        chunkSize = header.Get(VstBankFileHeader::kChunkSize);
        if (chunkSize <= y5::kFileHeaderSize || chunkSize > MaxBankChunkSize())
            return false;
    }
    std::unique_ptr<uint8_t[]> chunk(new (std::nothrow) uint8_t[chunkSize]);
    if (!chunk || stream->Read(chunk.get(), chunkSize) != chunkSize)
        return false;
    if (!isProgram)
        return ReadBankChunk(chunk.get(), chunkSize, applyGlobals, checkOnly);
    if (checkOnly)
        return AcceptsHeader(FileHeader::Read(chunk.get()), y5::kPerformanceChunkFormat, true);
    return ApplyPerformanceChunk(chunk.get(), static_cast<int32_t>(chunkSize));
}

bool CY5Host::ReadFxbStream(CJelFile* stream, bool isProgram, bool checkOnly) {
    return ReadFxb(stream, isProgram, checkOnly, true);
}

// The default bank keeps the globals the preferences gave.
bool CY5Host::ReadDefaultFxbStream(CJelFile* stream, bool isProgram, bool checkOnly) {
    return ReadFxb(stream, isProgram, checkOnly, false);
}

bool CY5Host::LoadFxbFile(const char* path, bool isProgram) {
    CJelFile file;
    if (!file.Open(path, kJelFileRead) || !ReadFxbStream(&file, isProgram, false))
        return false;
    SetLastFxbPath(path, isProgram);
    return true;
}

// The chunk is made before anything is written, so a failed compression leaves the stream as it
// was. After the chunk the file ends: a file written over a longer one keeps no old tail.
bool CY5Host::WriteFxbStream(CJelFile* stream, bool isProgram) {
    if (!stream)
        return false;
    void* chunk = nullptr;
    size_t chunkSize = 0;
    y5::ChunkBuffer compressed; // the file's own: a chunk handed to the plug-in host stays as it is
    if (isProgram) {
        chunkSize = static_cast<size_t>(BuildPerformanceChunk(&chunk));
    } else {
        void* image = nullptr;
        const int32_t imageSize = BuildAllDataImage(&image);
        if (imageSize > 0 && CompressChunk(image, imageSize, compressed)) {
            chunk = compressed.Data();
            chunkSize = compressed.Length();
        }
    }
    if (!chunk || chunkSize == 0)
        return false;
    const uint32_t id = GetOwnUniqueID();
    bool written = false;
    if (isProgram) {
        const auto header = MakeHeader<VstProgramFileHeader>(id, static_cast<uint32_t>(GetNumParameters(0)), chunkSize);
        written = stream->Write(header.bytes, header.kSize) == header.kSize;
    } else {
        const auto header = MakeHeader<VstBankFileHeader>(id, static_cast<uint32_t>(GetNumPrograms()), chunkSize);
        written = stream->Write(header.bytes, header.kSize) == header.kSize;
    }
    return written && stream->Write(chunk, chunkSize) == chunkSize && stream->SetEndOfFile();
}

bool CY5Host::SaveFxbFile(const char* path, bool isProgram, bool remember) {
    CJelFile file;
    if (!file.Open(path, kJelFileWrite) || !WriteFxbStream(&file, isProgram))
        return false;
    if (remember)
        SetLastFxbPath(path, isProgram);
    return true;
}
