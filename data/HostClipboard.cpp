// Copy and paste of whole combis, programs and drum kits through the system clipboard, as the
// records the instrument stores, under the host's private type of each kind. Editor thread only:
// the clipboard needs the editor's window.
#include <memory>

#include "framework/Clipboard.h"
#include "plugin/Y5EditorRequests.h"
#include "plugin/Y5Host.h"

namespace {

enum ClipboardKind : int32_t { kClipCombi = 0, kClipProgram = 1, kClipDrumKit = 2 };

} // namespace

namespace {

// The clipboard needs the editor's window: without an open editor it is not opened.
bool OpenWithEditor(CJelClipboard& clipboard, CQRVHostOwner* owner) {
    CJelWindow* window = owner ? owner->GetEditorWindow() : nullptr;
    return window && clipboard.Open(window);
}

// One copy: the record is read into a buffer of its kind's size and put on the clipboard whole.
// The clipboard object goes on every path (it lives on the stack).
template <class Record, class Read> int32_t CopyRecordToClipboard(CQRVHostOwner* owner, uint32_t type, Read read) {
    CJelClipboard clipboard;
    if (!OpenWithEditor(clipboard, owner))
        return 0;
    if (!clipboard.Clear()) {
        clipboard.Close();
        return 0;
    }
    auto record = std::make_unique<Record>();
    read(*record);
    if (!clipboard.SetData(type, record->bytes, Record::kSize))
        return 0;
    return clipboard.Close() ? 1 : 0;
}

// One paste: only a record of exactly the kind's size is taken; anything else changes nothing.
template <class Record, class Store>
int32_t PasteRecordFromClipboard(CQRVHostOwner* owner, uint32_t type, Store store) {
    CJelClipboard clipboard;
    if (!OpenWithEditor(clipboard, owner))
        return 0;
    auto record = std::make_unique<Record>();
    const bool got = clipboard.GetData(type, record->bytes, Record::kSize);
    if (!clipboard.Close() || !got)
        return 0;
    store(*record);
    return 1;
}

} // namespace

int32_t CY5Host::CopyCombiToClipboard(int32_t bank, int32_t index) {
    return CopyRecordToClipboard<CombiRecord>(owner_, GetClipboardTypeId(kClipCombi),
                                              [&](CombiRecord& r) { ReadCombi(&r, bank, index); });
}

int32_t CY5Host::PasteCombiFromClipboard(int32_t bank, int32_t index) {
    return PasteRecordFromClipboard<CombiRecord>(owner_, GetClipboardTypeId(kClipCombi),
                                                 [&](const CombiRecord& r) { StoreCombi(&r, bank, index); });
}

int32_t CY5Host::CopyProgramToClipboard(int32_t bank, int32_t index) {
    return CopyRecordToClipboard<ProgramRecord>(owner_, GetClipboardTypeId(kClipProgram),
                                                [&](ProgramRecord& r) { ReadProgram(&r, bank, index); });
}

int32_t CY5Host::PasteProgramFromClipboard(int32_t bank, int32_t index) {
    const int32_t result = PasteRecordFromClipboard<ProgramRecord>(
        owner_, GetClipboardTypeId(kClipProgram), [&](const ProgramRecord& r) { StoreProgram(&r, bank, index); });
    if (result && mainListener_ && index == GetCurrentTimbre())
        mainListener_->InvalidateAll();
    return result;
}

int32_t CY5Host::CopyDrumKitToClipboard(int32_t bank, int32_t index) {
    return CopyRecordToClipboard<DrumKitRecord>(owner_, GetClipboardTypeId(kClipDrumKit),
                                                [&](DrumKitRecord& r) { ReadDrumKit(&r, bank, index); });
}

int32_t CY5Host::PasteDrumKitFromClipboard(int32_t bank, int32_t index) {
    return PasteRecordFromClipboard<DrumKitRecord>(owner_, GetClipboardTypeId(kClipDrumKit),
                                                   [&](const DrumKitRecord& r) { StoreDrumKit(&r, bank, index); });
}
