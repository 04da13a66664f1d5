/*
 * Drives the upper bar's file dialogs from one table indexed by purpose, from setting up the texts
 * to the final read or write. The dialog's filter index links the steps: it picks the all-data
 * format or the SysEx kind, both when a file is tested for selection and when the confirmed file
 * is read. The host's read functions serve both steps, with true as their last argument for the
 * test and false for the real read. Saves all pass through SaveReplacing.
 */
#include "editor/layers/Y5FileMenus.h"

#include <unistd.h>

#include <string>

#include "framework/FileDialog.h"
#include "framework/Files.h"
#include "plugin/SynthMode.h"
#include "plugin/Y5EditorHost.h"

namespace {

using Reader = bool (CY5EditorHost::*)(CJelFile*, bool);
using Writer = bool (CY5EditorHost::*)(CJelFile*);
using NameGetter = void (CY5EditorHost::*)(char*, int32_t);

// One row per FileDialogPurpose. The all-data rows and the import row have filters of their own;
// the others have one filter, the product name followed by `filter`.
struct PurposeRow {
    // IsSavePurpose looks at the first letter, so a save row's verb must begin with 'S' and no
    // other row's may.
    const char* verb; // the text is verb + product + what
    const char* what;
    // Null where SetUpFileDialog adds no filter from the row: the all-data and import purposes
    // build their own, and the remaining save dialogs have none.
    const char* filter;
    const char* untitled; // save dialogs: the name proposed when the host remembers none
    // Must be set wherever `untitled` is, since SetUpFileDialog calls it without a test.
    NameGetter remembered;
    // Null for all-data and import, which call their own host functions before this pointer would
    // be used.
    Reader reader;
    Writer writer;
    const char* failure;
};

// The purpose is the index, so the rows must stay in the order of FileDialogPurpose; the import
// row, for example, is number 8.
constexpr PurposeRow kPurposes[kPurposeCount] = {
    {"Load a ", " all data.", nullptr, nullptr, nullptr, nullptr, nullptr, "Failed to load an all data file."},
    {"Load a ", " 1 combi.", " 1 Combi Data (*.y5combi)", nullptr, nullptr, &CY5EditorHost::ReadCombiStream, nullptr,
     "Failed to load a combi file."},
    {"Load a ", " 1 multi.", " 1 Multi Data (*.y5multi)", nullptr, nullptr, &CY5EditorHost::ReadMultiStream, nullptr,
     "Failed to load a multi file."},
    {"Load a ", " 1 prog.", " 1 Prog Data (*.y5prog)", nullptr, nullptr, &CY5EditorHost::ReadProgramStream, nullptr,
     "Failed to load a program file."},
    {"Save a ", " all data.", nullptr, nullptr, nullptr, nullptr, nullptr, "Failed to save an all data file."},
    {"Save a ", " 1 combi.", nullptr, "Untitled Combi.y5combi", &CY5EditorHost::GetLastCombiPath, nullptr,
     &CY5EditorHost::WriteCombiStream, "Failed to save a combi file."},
    {"Save a ", " 1 multi.", nullptr, "Untitled Multi.y5multi", &CY5EditorHost::GetLastMultiPath, nullptr,
     &CY5EditorHost::WriteMultiStream, "Failed to save a multi file."},
    {"Save a ", " 1 prog.", nullptr, "Untitled Prog.y5prog", &CY5EditorHost::GetLastProgramPath, nullptr,
     &CY5EditorHost::WriteProgramStream, "Failed to save a program file."},
    {"Import a ", " SysEx(*.syx) file.", nullptr, nullptr, nullptr, nullptr, nullptr, "Failed to import a SysEx file."},
    {"Load a ", " controller map.", " Controller Map (*.cmap)", nullptr, nullptr,
     &CY5EditorHost::ReadControllerMapStream, nullptr, "Failed to load a controller map file."},
    {"Save a ", " controller map.", nullptr, "Untitled Controller Map.cmap", &CY5EditorHost::GetLastControllerMapPath,
     nullptr, &CY5EditorHost::WriteControllerMapStream, "Failed to save a controller map file."},
};

// The two formats of the all-data dialogs, by filter index.
constexpr const char* kAllDataFilters[2] = {"Y5 All Data (*.y5all)", "Y5 All Data (*.fxb)"};
// Used by the save dialog alone. The open dialogs pass "*.*" and leave the choice to
// ShouldEnableFileFor.
constexpr const char* kAllDataPatterns[2] = {"*.y5all", "*.fxb"};
// Same order as the filters: index 0 proposes a .y5all name, index 1 a .fxb name.
constexpr const char* kAllDataNames[2] = {"Untitled All.y5all", "Untitled Bank.fxb"};
constexpr const char* kBankLoadFailure = "Failed to load a bank file.";
constexpr const char* kBankSaveFailure = "Failed to save a bank file.";
// The bank file's type where file types exist; nothing here.
constexpr uint32_t kBankFileType = 0x41467842; // "AFxB"
// Four ASCII spaces, the type given to saved files other than the bank.
constexpr uint32_t kNoType = 0x20202020;

// A row's position in its list is the dialog's filter index, so adding or moving a row also
// changes the numbers InitialImportFilter has to return.
struct ImportFilter {
    const char* text;
    int32_t kind; // SysExDumpKind
};
constexpr ImportFilter kCombiImports[] = {{"All Data                 ", 0},
                                          {"All Combination Parameter", 3},
                                          {"All Program Parameter    ", 5},
                                          {"1 Combination Parameter  ", 7},
                                          {"1 Program Parameter      ", 8}};
constexpr ImportFilter kProgramImports[] = {
    {"All Data                 ", 0}, {"All Program Parameter    ", 5}, {"1 Program Parameter      ", 8}};
constexpr ImportFilter kGlobalImports[] = {{"All Data                 ", 0}, {"Global Data              ", 9}};

template <size_t N> constexpr std::pair<const ImportFilter*, int> Filters(const ImportFilter (&rows)[N]) {
    return {rows, static_cast<int>(N)};
}

std::pair<const ImportFilter*, int> ImportFilters(uint32_t mode) {
    // Multi has no list of its own and shares the Program one, which is why InitialImportFilter
    // treats those two modes alike.
    if (mode == kModeCombi)
        return Filters(kCombiImports);
    return mode == kModeGlobal ? Filters(kGlobalImports) : Filters(kProgramImports);
}

// The filter the Import menu's item starts with.
int InitialImportFilter(uint32_t mode, int item) {
    // Menu items are numbered by the Combi list, with 5 for the global data, and must be turned
    // into positions in the shorter lists. In Program mode item 4, one program, becomes position
    // 2; in Global mode item 5 becomes position 1.
    if (mode == kModeGlobal)
        return item == 5 ? 1 : item;
    if (mode == kModeMulti || mode == kModeProgram)
        return item == 2 ? 1 : item == 4 ? 2 : item;
    return item;
}

std::string Product(CY5EditorHost& host) {
    // The zeroed buffer and the forced last zero keep the string within 32 bytes even if the host
    // fills the buffer to its end.
    char product[32] = {};
    host.GetProductString(product, sizeof product);
    product[sizeof product - 1] = 0;
    return product;
}

std::string BaseName(const std::string& path) {
    // "/a/b.fxb" gives "b.fxb"; a path without a slash comes back whole.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name of at most 256 bytes, as the host keeps it.
std::string Limited(const std::string& name) {
    return name.substr(0, 255);
}

// Writes a whole file beside the chosen one and puts it in its place only when every byte went out,
// so that a failed save leaves any file of that name as it was.
template <typename Write>
bool SaveReplacing(const std::string& folder, const std::string& name, uint32_t type, Write write) {
    // The process id and the counter keep two saves from sharing a temporary: the second save of
    // process 812 writes ".Y5-812-2.partial". The counter belongs to one instantiation of the
    // template, so a further caller with its own lambda would count from 1 again.
    static int serial = 0;
    const std::string temporary = ".Y5-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".partial";
    // The root folder already ends in a slash and gets no second one.
    const std::string target = folder == "/" ? "/" + name : folder + "/" + name;
    // Tested before anything is created, so a refused name leaves no temporary behind. An empty
    // name would make the target the folder itself.
    if (name.empty() || name.size() > 255)
        return false;
    CJelFile file;
    if (!file.CreateFile(folder.c_str(), temporary.c_str(), 10, kNoType, type))
        return false;
    // A failed write skips SetEndOfFile, and either failure keeps the replacement below from
    // running.
    const bool written = write(&file) && file.SetEndOfFile();
    file.Close();
    const std::string path = folder == "/" ? "/" + temporary : folder + "/" + temporary;
    if (written && y5::ReplaceFile(path, target))
        return true;
    // Reached after a failed write and after a failed replacement, so neither leaves the temporary
    // in the user's folder.
    y5::RemoveFile(path);
    return false;
}

} // namespace

namespace y5 {

bool IsSavePurpose(int purpose) {
    // The range tests come first because they guard the table access.
    return purpose >= 0 && purpose < kPurposeCount && kPurposes[purpose].verb[0] == 'S';
}

void SetUpFileDialog(CJelFileDialog& dialog, CY5EditorHost& host, int purpose, int importItem) {
    if (purpose < 0 || purpose >= kPurposeCount)
        return;
    const PurposeRow& row = kPurposes[purpose];
    const std::string product = Product(host);
    // For purpose 5 and a product named P this gives "Save a P 1 combi.", used as both title and
    // message.
    const std::string text = row.verb + product + row.what;
    dialog.SetTitle(text.c_str());
    dialog.SetMessage(text.c_str());
    switch (purpose) {
    case kPurposeLoadAllData:
        for (const char* filter : kAllDataFilters)
            dialog.AddFilter(filter, "*.*");
        break;
    case kPurposeSaveAllData:
        // The name comes from the filter the dialog selects when it opens.
        for (int i = 0; i < 2; ++i)
            dialog.AddFilter(kAllDataFilters[i], kAllDataPatterns[i]);
        break;
    case kPurposeImport: {
        const uint32_t mode = host.GetMode();
        const auto [filters, count] = ImportFilters(mode);
        for (int i = 0; i < count; ++i)
            dialog.AddFilter(filters[i].text, "*.*");
        dialog.SetFilterIndex(InitialImportFilter(mode, importItem));
        break;
    }
    default:
        if (row.filter)
            dialog.AddFilter((product + row.filter).c_str(), "*.*");
        break;
    }
    // True for the save dialogs except all-data, whose name follows the filter instead. An empty
    // remembered name falls back to the untitled one.
    if (row.untitled) {
        char remembered[256] = {};
        (host.*row.remembered)(remembered, sizeof remembered);
        remembered[sizeof remembered - 1] = 0;
        dialog.SetFileName(remembered[0] ? remembered : row.untitled);
    }
}

int32_t ImportKindOfFilter(uint32_t mode, int filterIndex) {
    if (mode == kModeGlobal)
        return filterIndex == 1 ? 9 : filterIndex;
    // The same index means different kinds by mode: 2 is kind 5 in Combi but 8 in Program. An
    // index outside the list is returned unchanged.
    const auto [filters, count] = ImportFilters(mode);
    return filterIndex >= 0 && filterIndex < count ? filters[filterIndex].kind : filterIndex;
}

void OnFileFilterChanged(CJelFileDialog& dialog, int index, int purpose) {
    // Just the two all-data formats matter here; other purposes pass this test with 0 or 1 and
    // then change nothing.
    if (index != 0 && index != 1)
        return;
    if (purpose == kPurposeLoadAllData) {
        dialog.SetFilterIndex(index);
    } else if (purpose == kPurposeSaveAllData) {
        // Switching the format replaces whatever name was typed.
        dialog.SetFilterIndex(index);
        dialog.UpdateFileName(kAllDataNames[index]);
        dialog.SetFileName(kAllDataNames[index]);
    }
}

bool ShouldEnableFileFor(CY5EditorHost& host, CJelFileDialog& dialog, const JelFileRef& file, bool isFolder,
                         int purpose) {
    // Folders stay enabled so that the user can move through them.
    if (isFolder)
        return true;
    CJelFile stream;
    if (!stream.OpenRef(file.path.c_str(), kJelFileRead))
        return false;
    // Stays true for a purpose without a reader, so a save dialog disables no file that can be
    // opened.
    bool ok = true;
    if (purpose == kPurposeLoadAllData)
        ok = host.ReadAllDataStream(&stream, dialog.GetFilterIndex(), true);
    else if (purpose == kPurposeImport)
        ok = host.ReadSysExStream(&stream, ImportKindOfFilter(host.GetMode(), dialog.GetFilterIndex()), true);
    else if (purpose >= 0 && purpose < kPurposeCount && kPurposes[purpose].reader)
        ok = (host.*kPurposes[purpose].reader)(&stream, true);
    stream.Close();
    return ok;
}

std::string RunConfirmedFileDialog(CY5EditorHost& host, CJelFileDialog& dialog, int purpose) {
    if (purpose < 0 || purpose >= kPurposeCount)
        return {};
    const PurposeRow& row = kPurposes[purpose];
    const int filter = dialog.GetFilterIndex();
    // The second all-data format changes the failure text, the file type and, on loading, whether
    // the name is remembered.
    const bool bank = filter == 1 && (purpose == kPurposeLoadAllData || purpose == kPurposeSaveAllData);
    // An unknown format counts as nothing to do: the empty result shows no message.
    if ((purpose == kPurposeLoadAllData || purpose == kPurposeSaveAllData) && filter != 0 && filter != 1)
        return {};
    JelFileRef ref;
    if (IsSavePurpose(purpose)) {
        const char* name = dialog.GetFileNameString();
        const std::string fileName = name ? name : "";
        const std::string failure = bank ? kBankSaveFailure : row.failure;
        // For a save the selected reference is the folder; the file name comes separately from the
        // dialog.
        if (dialog.GetSelectedFileRef(0, &ref) != 0)
            return failure;
        // All-data passes the filter on as its format. The other save rows each have a writer, so
        // the pointer can be called untested.
        const bool saved = SaveReplacing(ref.path, fileName, bank ? kBankFileType : kNoType, [&](CJelFile* file) {
            return purpose == kPurposeSaveAllData ? host.WriteAllDataStream(file, filter) : (host.*row.writer)(file);
        });
        if (!saved)
            return failure;
        // Reached after a successful replacement, for either all-data format.
        if (purpose == kPurposeSaveAllData)
            host.SetLastFxbPath(Limited(fileName).c_str(), false);
        return {};
    }
    const std::string failure = bank ? kBankLoadFailure : row.failure;
    if (dialog.GetSelectedFileRef(0, &ref) != 0)
        return failure;
    CJelFile file;
    if (!file.OpenRef(ref.path.c_str(), 9))
        return failure;
    bool ok = false;
    if (purpose == kPurposeLoadAllData)
        ok = host.ReadAllDataStream(&file, filter, false);
    else if (purpose == kPurposeImport)
        ok = host.ReadSysExStream(&file, ImportKindOfFilter(host.GetMode(), filter), false);
    else
        ok = (host.*row.reader)(&file, false);
    // Closed before the result is looked at, so the failure path needs no close of its own.
    file.Close();
    if (!ok)
        return failure;
    if (bank)
        host.SetLastFxbPath(Limited(BaseName(ref.path)).c_str(), false);
    return {};
}

} // namespace y5
