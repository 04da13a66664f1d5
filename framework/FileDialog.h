// Open and save dialogs over an editor window. Show returns at once; the dialog runs from the host's
// idle calls like the editor itself and reports to its listener later: the result, then that the
// dialog has gone. A dialog is made with new for one use, and the listener's default
// OnFileDialogClosed deletes it. The dialog is our own window built from the framework's controls
// (CJelFileDialogPanel); it asks its listener which files may be chosen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/DragData.h"

class CJelFileDialog;
class CJelGuard;
class CJelFileDialogPanel;
class CJelWindow;

namespace y5 {
struct JelTimer;
}

class CJelFileDialogListener {
public:
    virtual ~CJelFileDialogListener() = default;
    // The dialog ended; with ok its selected paths (and a save dialog's file name) are filled.
    virtual void OnFileDialogResult(CJelFileDialog*, bool /*ok*/, intptr_t /*userData*/) {}
    // The dialog has gone. By default: Close it and delete it.
    virtual void OnFileDialogClosed(CJelFileDialog* dialog, intptr_t userData);
    virtual void OnFileDialogFilterChanged(CJelFileDialog*, int /*index*/, intptr_t /*userData*/) {}
    // May this item be chosen (open dialogs only)? Folders are asked too: false keeps the user out.
    virtual bool ShouldEnableFile(CJelFileDialog*, const JelFileRef* /*file*/, bool /*isFolder*/,
                                  intptr_t /*userData*/) {
        return true;
    }
    // Not raised by the file dialogs.
    virtual void OnFileDialogNotify(CJelFileDialog*, int /*code*/, intptr_t /*userData*/) {}
};

class CJelFileDialog {
public:
    // The status of GetSelectedFileRef for an index that names no selected path, and for a path
    // that no longer names a file or folder.
    static constexpr int kParamError = -50;
    static constexpr int kFileNotFound = -43;

    CJelFileDialog();
    virtual ~CJelFileDialog();
    CJelFileDialog(const CJelFileDialog&) = delete;
    CJelFileDialog& operator=(const CJelFileDialog&) = delete;

    // Stores the three and clears the selected paths; always true.
    virtual bool Create(CJelWindow* parent, CJelFileDialogListener* listener, intptr_t userData);
    // Drops the listener; always false.
    virtual bool Close();
    virtual bool SetFileName(const char* /*name*/) { return false; }
    virtual void UpdateFileName(const char* /*name*/) {}
    virtual const char* GetFileNameString() const { return nullptr; }
    // Starts the dialog and returns at once (always true): without a window to show it over, the
    // dialog runs unseen until it is answered through its panel.
    virtual bool Show() = 0;
    virtual bool IsSaveDialog() const { return false; }

    bool SetTitle(const char* title);     // null: empty
    bool SetMessage(const char* message); // null: empty
    // The pattern is not kept: the listener's ShouldEnableFile decides what may be chosen.
    bool AddFilter(const char* description, const char* pattern);
    void SetFilterIndex(int index) { filterIndex_ = index; }
    // 0, kParamError for an index that names no selected path, kFileNotFound when the path is gone.
    int GetSelectedFileRef(int index, JelFileRef* out) const;
    // Stores the index and tells the listener.
    void NotifyFilterChanged(int index);
    // False without a listener or for a path that names nothing; otherwise the listener's answer.
    bool QueryEnableFile(const char* path);

    int GetFilterIndex() const { return filterIndex_; }
    intptr_t GetUserData() const { return userData_; }
    CJelFileDialogListener* GetListener() const { return listener_; }
    CJelWindow* GetParentWindow() const { return parent_; }
    const std::vector<std::string>& GetSelectedPaths() const { return selectedPaths_; }
    const std::vector<std::string>& GetFilters() const { return filters_; }
    const std::string& GetTitle() const { return title_; }
    const std::string& GetMessage() const { return message_; }
    // The panel while the dialog shows; null before Show and after the dialog has ended.
    CJelFileDialogPanel* GetPanel() const { return panel_.get(); }
    bool IsShowing() const { return panel_ != nullptr; }
    // The lock the parent window's events are handled under; null when there is none. The
    // listener's ShouldEnableFile and OnFileDialogFilterChanged are called holding it; the result
    // and the closing are not (a listener that changes what it guards takes it itself).
    CJelGuard* GetEventGuard() const;

    // The panel's answer: ok with the chosen path (an open dialog: the file; a save dialog: the
    // folder and the name), or cancelled. The dialog ends on the next idle pass, outside the
    // event that answered it.
    void Answer(bool ok, const std::string& path, const std::string& name);
    // Asks a Yes/No question over the dialog; 1 for Yes. A test answers it in a derived dialog.
    virtual int AskYesNo(const char* text, const char* caption);

protected:
    bool StartPanel();

private:
    static void IdleProc(void* data);
    void Idle();
    void Finish();

    CJelFileDialogListener* listener_ = nullptr;
    int filterIndex_ = 0;
    intptr_t userData_ = 0;
    std::vector<std::string> selectedPaths_;
    CJelWindow* parent_ = nullptr;
    std::vector<std::string> filters_;
    std::string title_, message_;

    std::unique_ptr<CJelFileDialogPanel> panel_;
    y5::JelTimer* timer_ = nullptr;
    bool answered_ = false, answerOk_ = false;
    std::string answerPath_, answerName_;
};

class CJelOpenFileDialog : public CJelFileDialog {
public:
    bool Show() override;
};

class CJelSaveFileDialog : public CJelFileDialog {
public:
    bool SetFileName(const char* name) override;
    // Stores the name and, while the dialog shows, puts it into the name field.
    void UpdateFileName(const char* name) override;
    const char* GetFileNameString() const override { return fileName_.c_str(); }
    bool Show() override;
    bool IsSaveDialog() const override { return true; }

private:
    std::string fileName_;
};
