/*
 * Builds a file dialog from controls on two layers, one for the painted background and one for the
 * controls, and turns what the user does into one answer to the dialog. Control notifications
 * arrive in OnValueChanged, OnDataChanged and OnListNotify, which lead to Navigate, ClickFile or
 * Accept; Accept and Cancel call the dialog's Answer. Clicks on folders and path segments are
 * parked in pendingFolder_ and entered by Idle, which also publishes changed state and flushes
 * drawing. The folders_ and files_ vectors run parallel to the items of the two lists, so a list
 * index is also an index into its vector.
 */
#include "framework/FileDialogPanel.h"

#include <algorithm>
#include <cctype>

#include "framework/FileDialog.h"
#include "framework/Files.h"
#include "framework/Locks.h"
#include "framework/OffscreenContext.h"
#include "framework/PlatformView.h"
#include "framework/PopupMenu.h"

namespace {

constexpr ControlKind kKindFileDialog = 0x66646C67; // "fdlg"
using namespace y5::filedialog;

// Layout, in the dialog's pixels.
constexpr JelRect kUpRect = {kMargin, 56, kMargin + 56, 84};
constexpr JelRect kPathRect = {kMargin + 64, 56, CJelFileDialogPanel::kWidth - kMargin, 84};
// The lists' height is a whole number of rows: 13 rows of 22 make 286, so they end at 382, 16
// above the name field. A change to the row count or row height moves that edge and has to leave
// room above kNameTop.
constexpr int kListTop = 96, kListRows = 13;
constexpr JelRect kFolderListRect = {kMargin, kListTop, kMargin + 210, kListTop + kListRows* kRowHeight};
constexpr JelRect kFileListRect = {kMargin + 222, kListTop, CJelFileDialogPanel::kWidth - kMargin,
                                   kListTop + kListRows* kRowHeight};
constexpr int kNameTop = 398;
constexpr JelRect kNameRect = {kMargin + 76, kNameTop, kMargin + 76 + 360, kNameTop + 26};
constexpr JelRect kFilterRect = {kMargin + 448, kNameTop, CJelFileDialogPanel::kWidth - kMargin, kNameTop + 26};
constexpr int kButtonTop = 438;
constexpr JelRect kCancelRect = {CJelFileDialogPanel::kWidth - kMargin - 212, kButtonTop,
                                 CJelFileDialogPanel::kWidth - kMargin - 112, kButtonTop + 28};
constexpr JelRect kOkRect = {CJelFileDialogPanel::kWidth - kMargin - 100, kButtonTop,
                             CJelFileDialogPanel::kWidth - kMargin, kButtonTop + 28};

int Width(const JelRect& r) {
    return r.right - r.left;
}
int Height(const JelRect& r) {
    return r.bottom - r.top;
}

// Names that differ just in case compare as equal, so their order among themselves is unspecified.
bool LessNoCase(const JelFileEntry& a, const JelFileEntry& b) {
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](char x, char y) { return std::tolower(x) < std::tolower(y); });
}

// Without the blanks some texts carry to line up in a menu.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // For "  Song " the first non-blank is at 2 and the last at 5, so 5 - 2 + 1 = 4 characters are
    // kept. A text of blanks alone has left already, as it has no such positions.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
    // The root already ends in a slash, so "/" and "tmp" make "/tmp" and not "//tmp".
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The index becomes part of the button's tag, by which OnValueChanged tells the buttons apart; it
// must be one of the panel's ControlIndex values.
bool MakeTextButton(CJelCtrlTextButton& button, const JelRect& r, int index, const char* label, bool accent) {
    TextButtonDescriptor d;
    d.x = r.left;
    d.y = r.top;
    d.w = Width(r);
    d.h = Height(r);
    d.cornerRadius = 5;
    d.fontName = kFont;
    d.fontSize = 14;
    d.fillColor = accent ? kAccentColor : kButtonColor;
    d.pressedFillColor = kPressedColor;
    d.textColor = d.pressedTextColor = kTextColor;
    d.label = label;
    return button.Create(&d, kKindFileDialog, index);
}

// Published rectangles are left, top, width and height, not the four edges that JelRect holds.
std::vector<long> RectNumbers(const JelRect& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

} // namespace

// --- the panel ---

CJelFileDialogPanel::CJelFileDialogPanel(CJelFileDialog* dialog, bool save) : dialog_(dialog), save_(save) {}

// The controls are members declared after the layers and so are destroyed before them; the front
// layer has to let go of them first. The window is likewise cut off from the host's view before
// the host is deleted.
CJelFileDialogPanel::~CJelFileDialogPanel() {
    CJelUiLock lock;
    front_.RemoveAllControls();
    window_.OnDestroy();
    window_.SetPlatformViews(nullptr, nullptr);
    // The platform window goes last: it gives the keyboard back to the host's window.
    host_.reset();
}

bool CJelFileDialogPanel::Open(const std::string& folder, const std::string& name) {
    // Without a parent window or a host the panel is still built and can be driven through its
    // methods; IsShown is then false and Publish does nothing.
    CJelWindow* parent = dialog_->GetParentWindow();
    if (parent)
        host_.reset(y5::CreateDialogHost(parent, kWidth, kHeight, dialog_->GetTitle().c_str(), [this] { Cancel(); }));
    if (host_) {
        window_.SetPlatformViews(host_->View(), host_->View());
        host_->View()->Bind(&window_);
    }
    if (!Build())
        return false;
    SetNameText(name);
    // When the starting folder cannot be entered the root is tried. folder_ is still empty at that
    // point, so the listener is not asked about the root either.
    if (!Navigate(folder))
        Navigate("/");
    // The name was set before any edit ran; starting the edit here selects it whole. The Idle
    // after it publishes and draws the first state at once, as dirty_ starts out true.
    TakeNameFocus();
    Idle();
    return true;
}

bool CJelFileDialogPanel::Build() {
    // The lists and the name field take this bitmap as their character cells, so it has to exist
    // before they are created. The rows themselves are drawn with kFont.
    if (!charCells_.Create(1, 128))
        return false;
    // Layer creation reports failure by throwing a C string, which becomes a plain false for Open.
    try {
        back_.Create(0, 0, kWidth, kHeight, &window_);
        front_.Create(0, 0, kWidth, kHeight, &window_);
    } catch (const char*) {
        return false;
    }
    back_.Show(false);
    front_.Show(false);

    // A choice needs at least two filters; with fewer, the filter button is passed over by the
    // Show calls below, and Publish leaves it out.
    const bool multipleFilters = dialog_->GetFilters().size() >= 2;
    MakeTextButton(up_, kUpRect, kUp, "Up", false);
    MakeTextButton(cancel_, kCancelRect, kCancel, "Cancel", false);
    MakeTextButton(ok_, kOkRect, kOk, save_ ? "Save" : "Open", true);
    MakeTextButton(filter_, kFilterRect, kFilter, "", false);
    path_.Create(kPathRect.left, kPathRect.top, Width(kPathRect), Height(kPathRect),
                 ControlTag{kKindFileDialog, kPath});
    path_.Enable(false);

    for (CJelFileListControl* list : {&folderList_, &fileList_}) {
        const JelRect& r = list == &folderList_ ? kFolderListRect : kFileListRect;
        ListDescriptor d;
        d.x = r.left;
        d.y = r.top;
        d.w = Width(r);
        d.h = Height(r);
        d.fontBitmap = &charCells_;
        d.charWidth = d.charHeight = 1;
        d.rows = kListRows;
        if (!list->Create(&d, kKindFileDialog, list == &folderList_ ? kFolders : kFiles))
            return false;
        list->Enable(false);
    }

    // The braces zero the fields that are not set below.
    EditTextDescriptor e{};
    // Inside the box the background draws for it.
    e.x = kNameRect.left + 8;
    e.y = kNameRect.top + 4;
    // The box is 360 by 26, which leaves the field 344 by 18 with margins of 8 and 4.
    e.w = Width(kNameRect) - 16;
    e.h = Height(kNameRect) - 8;
    e.m_pBmpChar = &charCells_;
    e.cellWidth = 9;
    e.cellHeight = 16;
    e.m_iLines = 1;
    e.m_iColumns = 40;
    e.selectionColor = kAccentColor;
    e.fillColor = kFieldColor;
    e.caretColor = kTextColor;
    e.coarseStep = 1.0f;
    e.fineStep = 0.1f;
    if (!name_.Create(&e, kKindFileDialog, kName))
        return false;
    name_.SetTextColor(kTextColor);
    name_.SetFocusColor(0); // the box shows where the keys go
    name_.SetFontName(kFont);
    name_.SetDoubleClickEdits(false);
    // The callbacks capture this, which holds because the field is a member of the panel and the
    // panel cannot be copied.
    name_.onEscape = [this] { Cancel(); };
    name_.onArrow = [this](int step) { MoveSelection(step); };

    CJelControl* controls[] = {&up_, &path_, &folderList_, &fileList_, &name_, &filter_, &cancel_, &ok_};
    for (CJelControl* control : controls) {
        control->SetListener(this);
        front_.AddControl(control, false);
        if (control != &filter_ || multipleFilters)
            control->Show(false);
    }
    if (multipleFilters) {
        // The dialog's index may lie outside the filters. At least two exist here, so the upper
        // bound is 1 or more and the lookup below stays in range.
        const int index = std::clamp(dialog_->GetFilterIndex(), 0, static_cast<int>(dialog_->GetFilters().size()) - 1);
        filter_.SetLabel(Trimmed(dialog_->GetFilters()[static_cast<size_t>(index)]).c_str(), true);
    }
    PaintBackground();
    return true;
}

// Paints what is not a control: the title, the message, the box behind the name field, its caption
// and the status line. The status is part of this picture, so a new status text needs the whole
// background painted again.
void CJelFileDialogPanel::PaintBackground() {
    CJelOffscreenContext* c = back_.GetOffscreen();
    if (!c)
        return;
    c->SetFillColor(kBackColor);
    c->FillRoundRect(0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight), 0.0f);
    c->DrawTextBox(kMargin, 8, kWidth - 2 * kMargin, 22, dialog_->GetTitle().c_str(), kFont, kTextColor, 1, true,
                   16.0f);
    c->DrawTextBox(kMargin, 30, kWidth - 2 * kMargin, 20, dialog_->GetMessage().c_str(), kFont, kDimTextColor, 1, true,
                   13.0f);
    c->SetFillColor(kFieldColor);
    c->FillRoundRect(static_cast<float>(kNameRect.left), static_cast<float>(kNameRect.top),
                     static_cast<float>(Width(kNameRect)), static_cast<float>(Height(kNameRect)), 5.0f);
    c->DrawTextBox(kMargin, kNameTop, 72, Height(kNameRect), save_ ? "Name:" : "Location:", kFont, kDimTextColor, 1,
                   false, kTextSize);
    // The status may use the space left of Cancel: 492 - 32 = 460 pixels from the margin.
    c->DrawTextBox(kMargin, kButtonTop, kCancelRect.left - 2 * kMargin, Height(kCancelRect), status_.c_str(), kFont,
                   kStatusColor, 1, true, 13.0f);
    back_.InvalidateLayer();
}

void CJelFileDialogPanel::Idle() {
    if (!pendingFolder_.empty()) {
        // The request is copied and cleared before it is carried out, so a folder that is refused
        // is not tried again on each idle pass.
        const std::string folder = pendingFolder_;
        pendingFolder_.clear();
        Navigate(folder);
    }
    const std::string name = NameText();
    const int tops[2] = {folderList_.GetTopLine(), fileList_.GetTopLine()};
    // Typing and scrolling do not set dirty_, so the name and both top lines are compared with
    // what was last published. Other changes go through dirty_.
    if (dirty_ || name != publishedName_ || tops[0] != publishedTops_[0] || tops[1] != publishedTops_[1]) {
        dirty_ = false;
        publishedName_ = name;
        publishedTops_[0] = tops[0];
        publishedTops_[1] = tops[1];
        Publish();
    }
    // The controls get their idle time before the flush, so what they mark for drawing in it can
    // go out in the same pass.
    for (CJelControl* control : front_.GetControls())
        control->Idle(GetTickCountMs());
    window_.FlushDirtyRects();
}

// Checks the kind of path, the listener's consent and whether the folder can be read, in that
// order, and changes folder_ after all three. A failure leaves the old folder and its lists in
// place and gives the reason in the status line.
bool CJelFileDialogPanel::Navigate(const std::string& folder) {
    const std::string path = y5::CanonicalPath(folder);
    if (y5::GetPathKind(path) != y5::JelPathKind::kFolder) {
        SetStatus("No folder is named \"" + folder + "\".");
        return false;
    }
    // The folder the dialog starts in is not asked about; the ones the user goes to are.
    if (!folder_.empty() && !save_ && !dialog_->QueryEnableFile(path.c_str())) {
        SetStatus("The folder \"" + path + "\" cannot be opened here.");
        return false;
    }
    // This listing is a test of whether the folder can be read; Refresh reads it again to fill the
    // lists.
    std::vector<y5::JelFolderItem> items;
    if (!y5::ListFolder(path, items)) {
        SetStatus("The folder \"" + path + "\" cannot be read.");
        return false;
    }
    folder_ = path;
    SetStatus("");
    Refresh();
    return true;
}

void CJelFileDialogPanel::GoUp() {
    if (folder_ == "/")
        return;
    const size_t slash = folder_.find_last_of('/');
    // From "/home/a" the last slash is at 5, which gives "/home"; from "/home" it is at 0, where
    // the cut would leave an empty path, so the root is named outright.
    Navigate(slash == 0 ? "/" : folder_.substr(0, slash));
}

void CJelFileDialogPanel::Refresh() {
    std::vector<y5::JelFolderItem> items;
    y5::ListFolder(folder_, items);
    // Must be read before files_ is cleared, because SelectedFile looks up the list's index in
    // that vector.
    const std::string selected = SelectedFile();
    folders_.clear();
    files_.clear();
    for (const auto& item : items) {
        // Entries that are neither a folder nor a file are left out of both lists.
        if (item.kind != y5::JelPathKind::kFolder && item.kind != y5::JelPathKind::kFile)
            continue;
        const bool folder = item.kind == y5::JelPathKind::kFolder;
        // A save dialog asks nothing: any name may be written over, any folder entered.
        const bool enabled = save_ || dialog_->QueryEnableFile(Join(folder_, item.name).c_str());
        (folder ? folders_ : files_).push_back({item.name, folder, enabled});
    }
    // Sorting comes before filling: the list items take the order of the vectors, and later
    // lookups by index depend on it.
    std::sort(folders_.begin(), folders_.end(), LessNoCase);
    std::sort(files_.begin(), files_.end(), LessNoCase);
    FillList(folderList_, folders_);
    FillList(fileList_, files_);
    // The earlier selection comes back by name, as its index may have changed, and just when the
    // file is still enabled under the current filter.
    for (int i = 0; i < fileList_.GetItemCount(); ++i)
        if (files_[static_cast<size_t>(i)].name == selected && files_[static_cast<size_t>(i)].enabled)
            fileList_.SetItemSelected(i, true);
    path_.SetFolder(folder_);
    dirty_ = true;
}

void CJelFileDialogPanel::FillList(CJelFileListControl& list, const std::vector<JelFileEntry>& entries) {
    // Items are removed from the end, so the indexes of those that remain do not shift.
    while (list.GetItemCount() > 0)
        list.RemoveItem(list.GetItemCount() - 1);
    for (const JelFileEntry& entry : entries) {
        CJelCtrlListItem* item = list.AddItem();
        if (!item)
            break;
        item->SetText(entry.name.c_str());
        item->enabled = entry.enabled ? 1 : 0;
        item->selectable = item->enabled;
        // Any non-null pointer would do as the folder mark; drawing tests it for null and does not
        // follow it.
        item->userData = entry.folder ? &list : nullptr;
    }
    list.SetTopLine(0);
    list.SetDirty(true);
}

// Enters the folder at once, unlike a click in the list itself, which waits for the next idle
// pass. False means an unknown name, a greyed folder or a failed Navigate.
bool CJelFileDialogPanel::ClickFolder(const std::string& name) {
    for (const JelFileEntry& entry : folders_)
        if (entry.name == name)
            return entry.enabled && Navigate(Join(folder_, name));
    return false;
}

// Makes the file the one selected item, scrolls it into view and copies its name into the field.
// The copy is what counts for the answer: Accept reads the field and not the selection.
bool CJelFileDialogPanel::ClickFile(const std::string& name) {
    for (size_t i = 0; i < files_.size(); ++i) {
        if (files_[i].name != name)
            continue;
        if (!files_[i].enabled)
            return false;
        for (int k = 0; k < fileList_.GetItemCount(); ++k)
            fileList_.SetItemSelected(k, k == static_cast<int>(i));
        fileList_.ScrollToItem(static_cast<int>(i), 0);
        fileList_.SetDirty(true);
        SetNameText(name);
        return true;
    }
    return false;
}

bool CJelFileDialogPanel::DoubleClickFile(const std::string& name) {
    // A greyed or unknown file stops here, so whatever name is already in the field is not
    // accepted in its place.
    if (!ClickFile(name))
        return false;
    Accept();
    return true;
}

std::string CJelFileDialogPanel::SelectedFile() const {
    const int index = fileList_.GetFirstSelectedIndex();
    return index >= 0 && index < static_cast<int>(files_.size()) ? files_[static_cast<size_t>(index)].name
                                                                 : std::string();
}

void CJelFileDialogPanel::ChooseFilter(int index) {
    const int count = static_cast<int>(dialog_->GetFilters().size());
    if (index < 0 || index >= count)
        return;
    // The dialog learns of the new filter before Refresh asks about the items; in the other order
    // the listener would still answer for the old one.
    dialog_->NotifyFilterChanged(index);
    filter_.SetLabel(Trimmed(dialog_->GetFilters()[static_cast<size_t>(index)]).c_str(), true);
    // An open dialog asks again about every item: the listener's answer follows the filter.
    if (!save_)
        Refresh();
    // Needed for a save dialog, which does not run Refresh here but still has a new filter index
    // to publish.
    dirty_ = true;
}

void CJelFileDialogPanel::SetNameText(const std::string& text) {
    // Remembered so that Accept can tell a name put here by the panel from a folder the user typed
    // over it.
    proposedName_ = text;
    name_.SetText(text.c_str(), true);
    // During an edit the new text is selected whole, so the next key replaces it. Outside an edit
    // TakeNameFocus does this when it starts one.
    if (name_.IsEditing())
        name_.GetEngine()->SetSelection(0, name_.GetEngine()->GetLength());
}

std::string CJelFileDialogPanel::NameText() const {
    const char* text = name_.GetText();
    return text ? text : "";
}

// Turns typed text into a path; Accept passes it non-empty and trimmed. With folder_ at "/home/a",
// "b" becomes "/home/a/b", and "~/b" becomes the home folder plus "/b". A text such as "~b" is an
// ordinary name in the current folder.
std::string CJelFileDialogPanel::Resolve(const std::string& typed) const {
    if (typed[0] == '/')
        return typed;
    if (typed == "~" || typed.rfind("~/", 0) == 0)
        return y5::UserHomeFolder() + typed.substr(1);
    return Join(folder_, typed);
}

// Reads the field and either enters a folder, answers the dialog or sets a status and leaves the
// dialog open. Opening ends inside the switch; saving leaves it for an existing file or an unused
// name and goes on below.
void CJelFileDialogPanel::Accept() {
    const std::string typed = Trimmed(NameText());
    if (typed.empty()) {
        SetStatus(save_ ? "Type a name for the file." : "Choose a file.");
        return;
    }
    const std::string path = Resolve(typed);
    switch (y5::GetPathKind(path)) {
    case y5::JelPathKind::kFolder:
        // A typed folder is entered, and a save dialog keeps the name it proposed.
        if (Navigate(path))
            SetNameText(save_ ? (proposedName_ == typed ? std::string() : proposedName_) : std::string());
        return;
    case y5::JelPathKind::kFile:
        if (!save_) {
            // Asked again here because a typed path may lead outside the listed folder, where no
            // item has been checked.
            if (!dialog_->QueryEnableFile(path.c_str())) {
                SetStatus("\"" + typed + "\" cannot be opened here.");
                return;
            }
            // An open answer carries the whole path in its first string and leaves the second
            // empty; a save answer splits folder and name.
            dialog_->Answer(true, y5::CanonicalPath(path), std::string());
            return;
        }
        break;
    case y5::JelPathKind::kOther:
        SetStatus("\"" + typed + "\" is not a file.");
        return;
    case y5::JelPathKind::kNone:
        if (!save_) {
            SetStatus("No file is named \"" + typed + "\".");
            return;
        }
        break;
    }
    // Saving: the folder must exist; the name is what follows the last slash.
    const size_t slash = path.find_last_of('/');
    const std::string folder = y5::CanonicalPath(slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = path.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." || folder.empty() ||
        y5::GetPathKind(folder) != y5::JelPathKind::kFolder) {
        SetStatus("\"" + typed + "\" cannot be saved: no such folder.");
        return;
    }
    // Both an existing file and an unused name reach this point, so the kind is asked for again;
    // just the existing file needs a question.
    if (y5::GetPathKind(path) == y5::JelPathKind::kFile) {
        const std::string question = "A file named \"" + name + "\" already exists. Do you want to replace it?";
        const std::string& title = dialog_->GetTitle();
        // 1 is the reply that goes on to save. Any other one keeps the dialog open with the typed
        // name in place and the keyboard back in the field.
        if (dialog_->AskYesNo(question.c_str(), title.empty() ? "Save" : title.c_str()) != 1) {
            TakeNameFocus();
            return;
        }
    }
    dialog_->Answer(true, folder, name);
}

void CJelFileDialogPanel::Cancel() {
    dialog_->Answer(false, std::string(), std::string());
}

// An unchanged text returns early, which spares a repaint of the background and a new publication.
void CJelFileDialogPanel::SetStatus(const std::string& text) {
    if (text == status_)
        return;
    status_ = text;
    PaintBackground();
    dirty_ = true;
}

// Moves past greyed files and stops at either end without wrapping. With nothing selected, down
// starts at the first file and up at the last. If the second of three files is greyed, a step down
// from the first goes 0, 1, 2 and selects the third.
void CJelFileDialogPanel::MoveSelection(int step) {
    const int count = static_cast<int>(files_.size());
    int index = fileList_.GetFirstSelectedIndex();
    for (int tries = 0; tries < count; ++tries) {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : index + step;
        if (index < 0 || index >= count)
            return;
        if (files_[static_cast<size_t>(index)].enabled) {
            ClickFile(files_[static_cast<size_t>(index)].name);
            return;
        }
    }
}

// A new edit starts with the whole text selected, so that typing replaces it.
void CJelFileDialogPanel::TakeNameFocus() {
    // An edit already running is left alone, so the user's caret and selection survive a call made
    // after some other click.
    if (!name_.IsEditing() && name_.BeginEdit(nullptr))
        name_.SelectAll();
}

// Handles the buttons and the path bar, told apart by the index in their tag. The cases that break
// end by giving the keyboard back to the name field.
void CJelFileDialogPanel::OnValueChanged(CJelControl* control, int value) {
    switch (control->GetTag().index) {
    case kUp:
        GoUp();
        break;
    case kPath: {
        std::string folder;
        const auto& segments = path_.Segments();
        // Segment 0 is the root and adds nothing: with "/", "home", "a", a value of 1 builds
        // "/home" and a value of 0 leaves the text empty, which stands for "/".
        for (int i = 1; i <= value && i < static_cast<int>(segments.size()); ++i)
            folder += "/" + segments[static_cast<size_t>(i)];
        // Left to the next idle pass, so the path bar's segments are not replaced while it is
        // still handling the press.
        pendingFolder_ = folder.empty() ? "/" : folder;
        break;
    }
    case kFilter: {
        CJelPopupMenu menu;
        menu.Create(1);
        const auto& filters = dialog_->GetFilters();
        for (size_t i = 0; i < filters.size(); ++i) {
            // The menu shows the filter texts with their blanks, while the button shows them
            // trimmed.
            menu.InsertItem(static_cast<int>(i), static_cast<int>(i) + 1, filters[i].c_str(), 0);
            menu.CheckItem(static_cast<int>(i), static_cast<int>(i) == dialog_->GetFilterIndex() ? 1 : 0);
        }
        const int32_t code = menu.TrackPopupMenu(kFilterRect.left, kFilterRect.top, &window_);
        // The upper 16 bits hold the menu's number, 1 as given to Create, and the lower 16 the
        // item's position: 0x00010002 picks filter 2, counted from 0. A negative code changes
        // nothing.
        if (code >= 0 && (code >> 16) == 1)
            ChooseFilter(code & 0xFFFF);
        break;
    }
    case kCancel:
        Cancel();
        return;
    case kOk:
        Accept();
        break;
    default:
        break;
    }
    TakeNameFocus();
}

// Return in the name field arrives here through its commit. The text passed along is not used,
// because Accept reads the field itself.
void CJelFileDialogPanel::OnDataChanged(CJelControl* control, const void*) {
    if (control == &name_)
        Accept();
}

// Keeps each list to one selected item and acts on the finished selection. The cast holds for
// folderList_ and fileList_, the two controls here that are lists.
bool CJelFileDialogPanel::OnListNotify(CJelControl* control, int code, intptr_t a, intptr_t b) {
    auto* list = static_cast<CJelFileListControl*>(control);
    switch (code) {
    case kListRequestSelect: {
        const auto* item = reinterpret_cast<const CJelCtrlListItem*>(b);
        // For a selection, a is non-zero and b points to the item; choosing it clears the others.
        // A request for a greyed item changes nothing but still counts as handled.
        if (a && item->enabled)
            for (int i = 0; i < list->GetItemCount(); ++i)
                list->SetItemSelected(i, i == item->index);
        else if (!a)
            list->SetItemSelected(item->index, false);
        list->SetDirty(true);
        return true;
    }
    case kListSelectionDone: {
        const int index = list->GetFirstSelectedIndex();
        if (index < 0)
            return true;
        // The list is still handling its press: a folder is entered on the next idle pass.
        if (list == &folderList_)
            pendingFolder_ = Join(folder_, folders_[static_cast<size_t>(index)].name);
        else
            ClickFile(files_[static_cast<size_t>(index)].name);
        TakeNameFocus();
        return true;
    }
    case kListItemActivated:
        // The index is checked against files_ before use. Activating a folder does nothing more,
        // as one click has already asked to enter it.
        if (list == &fileList_ && a >= 0 && a < static_cast<intptr_t>(files_.size()))
            DoubleClickFile(files_[static_cast<size_t>(a)].name);
        return true;
    default:
        return false;
    }
}

// Publishes a list as three values under one prefix: names ended by line breaks, a 1 or 0 per
// item, and four numbers per item. All three keep the order of entries, so item i has its
// rectangle at numbers 4i to 4i + 3. It uses host_ unchecked; Publish has tested it.
void CJelFileDialogPanel::PublishList(const char* name, const std::vector<JelFileEntry>& entries,
                                      const CJelFileListControl& list) {
    std::string names;
    std::vector<long> states, rows;
    for (const JelFileEntry& entry : entries) {
        names += entry.name + "\n";
        states.push_back(entry.enabled ? 1 : 0);
    }
    // One rectangle per item: its row on screen, or zeros when it is scrolled out of view.
    const JelRect& r = list.GetRect();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        // A negative cell means the item is out of view. For a list at left 16, top 96 and 210
        // wide, cell 2 gives 16, 140, 210, 22.
        const int cell = list.GetCellOfIndex(i);
        const std::vector<long> row =
            cell < 0
                ? std::vector<long>{0, 0, 0, 0}
                : RectNumbers(JelRect{r.left, r.top + cell * kRowHeight, r.right, r.top + (cell + 1) * kRowHeight});
        rows.insert(rows.end(), row.begin(), row.end());
    }
    const std::string prefix = name;
    host_->Publish((prefix).c_str(), names);
    host_->PublishNumbers((prefix + "_STATES").c_str(), states);
    host_->PublishNumbers((prefix + "_ROWS").c_str(), rows);
}

void CJelFileDialogPanel::Publish() {
    if (!host_)
        return;
    host_->Publish("_JEL_FILE_DIALOG", save_ ? "save" : "open");
    host_->Publish("_JEL_TEXT", dialog_->GetMessage());
    host_->Publish("_JEL_FOLDER", folder_);
    host_->Publish("_JEL_NAME", NameText());
    host_->Publish("_JEL_STATUS", status_);
    PublishList("_JEL_FOLDERS", folders_, folderList_);
    PublishList("_JEL_FILES", files_, fileList_);
    std::string filters;
    // Empty when the filter button is hidden, so a reader sees no filters where the user has none
    // to choose from.
    if (filter_.IsVisible())
        for (const std::string& f : dialog_->GetFilters())
            filters += f + "\n";
    host_->Publish("_JEL_FILTERS", filters);
    host_->PublishNumbers("_JEL_FILTER", {dialog_->GetFilterIndex()});
    std::string segments;
    std::vector<long> segmentRects;
    for (size_t i = 0; i < path_.Segments().size(); ++i) {
        segments += path_.Segments()[i] + "\n";
        JelRect s = path_.SegmentRects()[i];
        // Segment rectangles are relative to the path bar, so its corner is added to bring them
        // into the dialog's pixels. Hidden ones keep their -1 and are published as zeros, which
        // keeps one rectangle for each name.
        if (s.left >= 0)
            s = JelRect{s.left + kPathRect.left, s.top + kPathRect.top, s.right + kPathRect.left,
                        s.bottom + kPathRect.top};
        const std::vector<long> numbers = s.left >= 0 ? RectNumbers(s) : std::vector<long>{0, 0, 0, 0};
        segmentRects.insert(segmentRects.end(), numbers.begin(), numbers.end());
    }
    host_->Publish("_JEL_PATH", segments);
    host_->PublishNumbers("_JEL_PATH_RECTS", segmentRects);
    // The buttons: Up, Cancel, Open or Save, and the filter pop-up when it shows.
    std::string labels;
    std::vector<long> rects;
    for (const CJelCtrlTextButton* button : {&up_, &cancel_, &ok_, &filter_}) {
        if (!button->IsVisible())
            continue;
        // The filter button goes by a fixed name, since its own label changes with the chosen
        // filter. Labels and rectangles are added in the same pass, so a hidden button is missing
        // from both and the rest still match.
        labels += (button == &filter_ ? std::string("Filter") : button->GetLabel()) + "\n";
        const std::vector<long> numbers = RectNumbers(button->GetRect());
        rects.insert(rects.end(), numbers.begin(), numbers.end());
    }
    host_->Publish("_JEL_BUTTONS", labels);
    host_->PublishNumbers("_JEL_BUTTON_RECTS", rects);
    host_->PublishNumbers("_JEL_NAME_RECT", RectNumbers(kNameRect));
}
