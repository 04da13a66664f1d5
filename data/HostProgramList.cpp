// The program list the plug-in host sees (the current bank of the current mode) and the paths the
// file dialogs start from.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "plugin/Y5Host.h"

namespace {

// Names shown to the plug-in host: 0x7F shows as '<' and '~' as '>'.
void MapNameForHost(char (&name)[y5::kNameFieldSize]) {
    // The loop covers the whole field rather than stopping at a terminator, so the result does not
    // depend on the name being terminated yet.
    for (char& c : name) {
        if (c == 0x7F)
            c = '<';
        else if (c == '~')
            c = '>';
    }
    name[y5::kNameLength] = 0;
}

// Changes name in place and needs size to be at least 1, because the last byte of text is always
// written. Longer names are cut to size - 1 characters.
void PrintName(char (&name)[y5::kNameFieldSize], char* text, int32_t size) {
    MapNameForHost(name);
    std::snprintf(text, static_cast<size_t>(size), "%s", name);
    text[size - 1] = 0;
}

} // namespace

// Only a number other than the current one loads (the loaders clamp it).
void CY5Host::SetProgram(int32_t n) {
    // The number selects only within the bank already in use; the bank itself never changes here.
    // With program 5 current, a request for 5 does nothing and a request for 6 loads number 6 of
    // the same bank. In a mode not listed the call has no effect.
    switch (GetEffectiveMode()) {
    case kModeProgram: {
        const TimbreRecord& timbre = programModeBuffer_.Timbre();
        if (n != timbre.Get(TimbreRecord::kProgram))
            LoadProgramToTimbre(GetCurrentTimbre(), timbre.Get(TimbreRecord::kBank), n, 0);
        break;
    }
    case kModeMulti: {
        const int32_t track = GetCurrentTrackMulti();
        const TimbreRecord& timbre = multiEditBuffer_.Timbre(track);
        if (n != timbre.Get(TimbreRecord::kProgram))
            LoadProgramToTimbre(track, timbre.Get(TimbreRecord::kBank), n, 0);
        break;
    }
    case kModeCombi:
        if (n != combiView_.Get(ModeViewState::Combi::kIndex))
            LoadCombi(combiView_.Get(ModeViewState::Combi::kBank), n);
        break;
    default:
        break;
    }
}

void CY5Host::GetProgramName(char* text, int32_t maxLen) {
    // Stays 0 in a mode not listed; GetProgramNameIndexed then gives an empty name whatever the
    // index. That method also checks text and maxLen, so they are passed on unchecked.
    int32_t index = 0;
    switch (GetEffectiveMode()) {
    case kModeProgram:
        index = programModeBuffer_.Timbre().Get(TimbreRecord::kProgram);
        break;
    case kModeMulti:
        index = multiEditBuffer_.Timbre(GetCurrentTrackMulti()).Get(TimbreRecord::kProgram);
        break;
    case kModeCombi:
        index = combiView_.Get(ModeViewState::Combi::kIndex);
        break;
    default:
        break;
    }
    GetProgramNameIndexed(0, index, text, maxLen);
}

// Item `index` of the current bank; the category is not used.
bool CY5Host::GetProgramNameIndexed(int32_t /*category*/, int32_t index, char* text, int32_t maxLen) {
    // Without room for even the terminator, text is left untouched.
    if (!text || maxLen < 1)
        return false;
    // Zero-filled so that a mode without a bank prints as an empty string; the call still returns
    // true then.
    char name[y5::kNameFieldSize] = {};
    switch (GetEffectiveMode()) {
    case kModeProgram:
        GetBankProgramName(programModeBuffer_.Timbre().Get(TimbreRecord::kBank), index, name);
        break;
    case kModeMulti:
        GetBankProgramName(multiEditBuffer_.Timbre(GetCurrentTrackMulti()).Get(TimbreRecord::kBank), index, name);
        break;
    case kModeCombi:
        GetBankCombiName(combiView_.Get(ModeViewState::Combi::kBank), index, name);
        break;
    default:
        break;
    }
    PrintName(name, text, maxLen);
    return true;
}

// Last-used paths.

void CY5Host::RememberPath(LastUsedPath which, const char* path) {
    // Null keeps the path stored before, while an empty string replaces it with an empty one.
    if (!path)
        return;
    char* stored = lastUsedPaths_[which];
    // The limit leaves one byte for the terminator, so a longer path is cut to kPathLength - 1
    // characters.
    const size_t length = strnlen(path, kPathLength - 1);
    std::memcpy(stored, path, length);
    stored[length] = 0;
}

// A path that does not fit is cut without any sign to the caller: with length 8, "/a/b/presets"
// comes out as the 7 characters "/a/b/pr" and a terminator. A buffer of kPathLength bytes holds
// any path RememberPath stores.
void CY5Host::CopyPath(LastUsedPath which, char* out, int32_t length) const {
    if (!out || length < 1)
        return;
    const char* stored = lastUsedPaths_[which];
    const size_t n = strnlen(stored, static_cast<size_t>(length) - 1);
    std::memcpy(out, stored, n);
    out[n] = 0;
}

// Only bank paths are remembered.
void CY5Host::SetLastFxbPath(const char* path, bool isProgram) {
    // LoadFxbFile and SaveFxbFile call this for both kinds, so the program files are filtered out
    // here and do not displace the bank path.
    if (!isProgram)
        RememberPath(kPathFxb, path);
}

void CY5Host::SetLastControllerMapPath(const char* path) {
    RememberPath(kPathControllerMap, path);
}

void CY5Host::SetLastAllDataPath(const char* path) {
    RememberPath(kPathAllData, path);
}

void CY5Host::SetLastCombiPath(const char* path) {
    RememberPath(kPathCombi, path);
}

void CY5Host::SetLastMultiPath(const char* path) {
    RememberPath(kPathMulti, path);
}

void CY5Host::SetLastProgramPath(const char* path) {
    RememberPath(kPathProgram, path);
}

void CY5Host::GetLastControllerMapPath(char* out, int32_t length) {
    CopyPath(kPathControllerMap, out, length);
}

void CY5Host::GetLastAllDataPath(char* out, int32_t length) {
    CopyPath(kPathAllData, out, length);
}

void CY5Host::GetLastCombiPath(char* out, int32_t length) {
    CopyPath(kPathCombi, out, length);
}

void CY5Host::GetLastMultiPath(char* out, int32_t length) {
    CopyPath(kPathMulti, out, length);
}

void CY5Host::GetLastProgramPath(char* out, int32_t length) {
    CopyPath(kPathProgram, out, length);
}
