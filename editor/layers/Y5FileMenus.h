// What each file dialog of the upper bar is for: its texts, filters and proposed name, which files
// its open dialog lets the user choose (each test-read by the host's reader), and what a confirmed
// dialog reads or writes through the host's stream operations. A failed read, apply, create or
// write is reported in a message box and leaves everything as it was: a save goes to a temporary
// file that replaces the chosen one only once it is whole, and its name is remembered only then.
#pragma once

#include <cstdint>
#include <string>

#include "framework/DragData.h"

class CJelFileDialog;
class CY5EditorHost;

// The user data every file dialog of the upper bar carries back to it.
enum FileDialogPurpose : int {
    kPurposeLoadAllData = 0,
    kPurposeLoadCombi = 1,
    kPurposeLoadMulti = 2,
    kPurposeLoadProgram = 3,
    kPurposeSaveAllData = 4,
    kPurposeSaveCombi = 5,
    kPurposeSaveMulti = 6,
    kPurposeSaveProgram = 7,
    kPurposeImport = 8,
    kPurposeLoadControllerMap = 9,
    kPurposeSaveControllerMap = 10,
    kPurposeCount = 11,
};

namespace y5 {

bool IsSavePurpose(int purpose);

// Titles, messages, filters and the proposed file name of the purpose; for the import dialog the
// filters of the host's mode and the initial one of the Import menu's item.
void SetUpFileDialog(CJelFileDialog& dialog, CY5EditorHost& host, int purpose, int importItem);

// The SysEx dump kind an import filter stands for in the host's mode.
int32_t ImportKindOfFilter(uint32_t mode, int filterIndex);

void OnFileFilterChanged(CJelFileDialog& dialog, int index, int purpose);
bool ShouldEnableFileFor(CY5EditorHost& host, CJelFileDialog& dialog, const JelFileRef& file, bool isFolder,
                         int purpose);

// Reads or writes what a confirmed dialog chose. Returns the failure text for a message box, or
// an empty string when it went well or there was nothing to do.
std::string RunConfirmedFileDialog(CY5EditorHost& host, CJelFileDialog& dialog, int purpose);

} // namespace y5
