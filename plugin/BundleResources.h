// The plug-in bundle's resource files that the sound side reads: the factory sound data and the demo
// songs, found by a four-character type and an id in ResourceFileTable. Files are read from the
// Resources folder of the plug-in bundle: the one kept with SetPluginBundle, else the bundle that
// holds this code. Nothing here is kept between calls, so any thread may use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The four characters in reading order as a big-endian 32-bit value: ResourceType("PROG").
constexpr uint32_t ResourceType(const char (&tag)[5]) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(tag[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(tag[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(tag[2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(tag[3]));
}

struct ResourceFileEntry {
    uint32_t type;
    int32_t id;
    const char* file;
};

inline constexpr ResourceFileEntry ResourceFileTable[] = {
    {ResourceType("COMB"), 400, "preset_combi.bin"},      {ResourceType("PROG"), 401, "preset_prog.bin"},
    {ResourceType("DRUM"), 402, "preset_drumkit.bin"},    {ResourceType("MIDI"), 500, "1.IntroLoop.mid"},
    {ResourceType("MIDI"), 501, "2.Arpeggio.mid"},        {ResourceType("MIDI"), 502, "3.Bass&Chord.mid"},
    {ResourceType("MIDI"), 503, "4.Octave.mid"},          {ResourceType("MIDI"), 504, "5.SlowChord.mid"},
    {ResourceType("MIDI"), 505, "6.DrumAssignCheck.mid"},
};

// A whole resource file in memory.
class CY5ResourceData {
public:
    CY5ResourceData(std::unique_ptr<uint8_t[]> bytes, size_t size) : bytes_(std::move(bytes)), size_(size) {}
    uint8_t* Data() { return bytes_.get(); }
    size_t Size() const { return size_; }

private:
    std::unique_ptr<uint8_t[]> bytes_;
    size_t size_;
};

using Y5ResourceHandle = CY5ResourceData*;

class CY5BundleResources {
public:
    static constexpr size_t kMaxResourcePath = 1024; // bytes of a resource path, terminator included

    // The whole file of (type, id) and its size; null, with the size unchanged, when the pair is not
    // in the table or the file cannot be found, allocated or read completely.
    static Y5ResourceHandle LoadResource(uint32_t type, int32_t id, size_t* sizeOut);
    static void* LockResource(Y5ResourceHandle handle) { return handle ? handle->Data() : nullptr; }
    static void UnlockResource(Y5ResourceHandle /*handle*/) {}
    static bool ReleaseResource(Y5ResourceHandle handle);
    // The file-system path of (type, id). False, with the buffer untouched, when the pair is not in
    // the table, the file does not exist, or the path does not fit in size bytes.
    static bool GetResourcePath(uint32_t type, int32_t id, char* buffer, size_t size);

    // The file name of (type, id) in the table; null when the pair is not there.
    static const char* FindResourceFile(uint32_t type, int32_t id);
    // The Resources folder of the plug-in bundle (the wave data lies there too); empty without a
    // bundle.
    static std::string GetResourcesFolder();
};
