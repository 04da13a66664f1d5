#include "framework/FileDialog.h"

#include <optional>

#include "framework/EventLoop.h"
#include "framework/FileDialogPanel.h"
#include "framework/Files.h"
#include "framework/Locks.h"
#include "framework/PlatformView.h"
#include "framework/PopupMenu.h"
#include "framework/Window.h"

namespace {

// The dialog's idle pass: at the editor's redraw rate, from the host's idle calls.
constexpr double kIdleInterval = 1.0 / 60.0;

// The parent window's event lock for one listener question, when there is one. The questions
// read what the lock guards (the files are test-read by the sound's own readers); the dialog holds
// it for nothing else, so that no question to the user waits under it.
class LockScope {
public:
    explicit LockScope(CJelGuard* guard) {
        if (guard)
            scope_.emplace(*guard);
    }

private:
    std::optional<y5::GuardScope> scope_;
};

} // namespace

CJelGuard* CJelFileDialog::GetEventGuard() const {
    y5::JelView* view = parent_ ? parent_->GetContentView() : nullptr;
    return view ? view->GetEventGuard() : nullptr;
}

void CJelFileDialogListener::OnFileDialogClosed(CJelFileDialog* dialog, intptr_t) {
    if (!dialog)
        return;
    dialog->Close();
    delete dialog;
}

CJelFileDialog::CJelFileDialog() = default;

CJelFileDialog::~CJelFileDialog() {
    if (timer_)
        y5::JelRemoveTimer(timer_);
    CJelUiLock lock;
    panel_.reset();
}

bool CJelFileDialog::Create(CJelWindow* parent, CJelFileDialogListener* listener, intptr_t userData) {
    parent_ = parent;
    listener_ = listener;
    userData_ = userData;
    selectedPaths_.clear();
    return true;
}

bool CJelFileDialog::Close() {
    listener_ = nullptr;
    return false;
}

bool CJelFileDialog::SetTitle(const char* title) {
    title_ = title ? title : "";
    return true;
}

bool CJelFileDialog::SetMessage(const char* message) {
    message_ = message ? message : "";
    return true;
}

bool CJelFileDialog::AddFilter(const char* description, const char* /*pattern*/) {
    filters_.emplace_back(description ? description : "");
    return true;
}

int CJelFileDialog::GetSelectedFileRef(int index, JelFileRef* out) const {
    if (!out || index < 0 || index >= static_cast<int>(selectedPaths_.size()))
        return kParamError;
    return JelMakeFileRef(selectedPaths_[static_cast<size_t>(index)].c_str(), *out) ? 0 : kFileNotFound;
}

void CJelFileDialog::NotifyFilterChanged(int index) {
    filterIndex_ = index;
    if (!listener_)
        return;
    const LockScope lock(GetEventGuard());
    listener_->OnFileDialogFilterChanged(this, index, userData_);
}

bool CJelFileDialog::QueryEnableFile(const char* path) {
    JelFileRef ref;
    if (!listener_ || !JelMakeFileRef(path, ref))
        return false;
    const bool folder = y5::GetPathKind(ref.path) == y5::JelPathKind::kFolder;
    const LockScope lock(GetEventGuard());
    return listener_->ShouldEnableFile(this, &ref, folder, userData_);
}

int CJelFileDialog::AskYesNo(const char* text, const char* caption) {
    return ShowMessageBox(text, caption, 2, 0);
}

bool CJelFileDialog::StartPanel() {
    if (panel_ || answered_)
        return true;
    const std::string folder = y5::DocumentsFolder();
    const char* name = GetFileNameString();
    {
        CJelUiLock lock;
        panel_ = std::make_unique<CJelFileDialogPanel>(this, IsSaveDialog());
        panel_->Open(folder, name ? name : "");
    }
    timer_ = y5::JelInstallTimer(kIdleInterval, kIdleInterval, &CJelFileDialog::IdleProc, this, y5::JelNow());
    return true;
}

void CJelFileDialog::Answer(bool ok, const std::string& path, const std::string& name) {
    if (answered_ || !panel_)
        return;
    answered_ = true;
    answerOk_ = ok;
    answerPath_ = path;
    answerName_ = name;
}

void CJelFileDialog::IdleProc(void* data) {
    static_cast<CJelFileDialog*>(data)->Idle();
}

void CJelFileDialog::Idle() {
    CJelUiLock lock;
    if (answered_)
        Finish(); // may delete this
    else if (panel_)
        panel_->Idle();
}

// The window goes before the listener hears the result, so that what the listener shows (a
// failure) is not hidden behind a dialog that has already answered.
void CJelFileDialog::Finish() {
    y5::JelRemoveTimer(timer_);
    timer_ = nullptr;
    panel_.reset();
    const bool ok = answerOk_;
    if (ok) {
        selectedPaths_.assign(1, answerPath_);
        if (IsSaveDialog())
            SetFileName(answerName_.c_str());
    }
    const intptr_t userData = userData_;
    if (CJelFileDialogListener* listener = listener_)
        listener->OnFileDialogResult(this, ok, userData);
    if (CJelFileDialogListener* listener = listener_)
        listener->OnFileDialogClosed(this, userData);
}

bool CJelOpenFileDialog::Show() {
    return StartPanel();
}

bool CJelSaveFileDialog::SetFileName(const char* name) {
    fileName_ = name ? name : "";
    return true;
}

void CJelSaveFileDialog::UpdateFileName(const char* name) {
    SetFileName(name);
    if (CJelFileDialogPanel* panel = GetPanel())
        panel->SetNameText(fileName_);
}

bool CJelSaveFileDialog::Show() {
    // The listener names the file for the first format before the dialog shows.
    if (!GetFilters().empty())
        NotifyFilterChanged(0);
    return StartPanel();
}
