// The face of a file dialog, made of the framework's own controls on a window of its own: a path
// bar with an Up button, the folder list (entered with one click), the file list (chosen with one
// click, opened with a double click), the name field (a name or a path to type; Return answers,
// Escape cancels, Up and Down move through the files), the filter pop-up, and Cancel and
// Open/Save. Items the dialog's listener refuses are greyed and cannot be chosen or entered.
// Every text it shows is published through its platform host, so that tests can read it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Buttons.h"
#include "framework/FileDialogControls.h"
#include "framework/Window.h"
#include "framework/WindowLayer.h"

class CJelFileDialog;

namespace y5 {

class JelView;

// The platform window a dialog panel shows in.
class JelDialogHost {
public:
    virtual ~JelDialogHost() = default;
    virtual JelView* View() = 0;
    // Texts and numbers readable from outside (window properties on X11).
    virtual void Publish(const char* name, const std::string& text) = 0;
    virtual void PublishNumbers(const char* name, const std::vector<long>& values) = 0;
};

// A dialog window of the given size over the editor window `over` (its content view and the host's
// window it lives in), which takes no input while the dialog shows and gets the keyboard focus
// back when the host is deleted. onClose runs when the user closes the window. Null without a
// platform view to show it over.
JelDialogHost* CreateDialogHost(CJelWindow* over, int width, int height, const char* title,
                                std::function<void()> onClose);

} // namespace y5

struct JelFileEntry {
    std::string name;
    bool folder = false;
    bool enabled = true;
};

class CJelFileDialogPanel : public CJelControlListener {
public:
    static constexpr int kWidth = 720, kHeight = 480;
    enum ControlIndex : int { kUp, kPath, kFolders, kFiles, kName, kFilter, kCancel, kOk, kControlCount };

    CJelFileDialogPanel(CJelFileDialog* dialog, bool save);
    ~CJelFileDialogPanel() override;
    CJelFileDialogPanel(const CJelFileDialogPanel&) = delete;
    CJelFileDialogPanel& operator=(const CJelFileDialogPanel&) = delete;

    // Makes the window (shown when the platform can show it) and enters the folder.
    bool Open(const std::string& folder, const std::string& name);
    // Draws what changed; called from the dialog's idle pass.
    void Idle();

    // What the user does, as the controls do it.
    bool Navigate(const std::string& folder); // false for no folder or one the listener refuses
    void GoUp();
    void Refresh();                            // lists the folder again and asks about every item
    bool ClickFolder(const std::string& name); // enters it
    bool ClickFile(const std::string& name);   // selects it; a save dialog takes its name
    bool DoubleClickFile(const std::string& name);
    void ChooseFilter(int index);
    void SetNameText(const std::string& text);
    void Accept(); // Return, or the Open/Save button
    void Cancel(); // Escape, Cancel, or closing the window

    const std::string& Folder() const { return folder_; }
    const std::vector<JelFileEntry>& Folders() const { return folders_; }
    const std::vector<JelFileEntry>& Files() const { return files_; }
    std::string SelectedFile() const;
    std::string NameText() const;
    const std::string& StatusText() const { return status_; }
    bool IsShown() const { return host_ != nullptr; }

    void OnValueChanged(CJelControl* control, int value) override;
    void OnDataChanged(CJelControl* control, const void* data) override;
    bool OnListNotify(CJelControl* control, int code, intptr_t a, intptr_t b) override;

private:
    bool Build();
    void PaintBackground();
    void FillList(CJelFileListControl& list, const std::vector<JelFileEntry>& entries);
    void SetStatus(const std::string& text);
    void MoveSelection(int step);
    void Publish();
    void PublishList(const char* name, const std::vector<JelFileEntry>& entries, const CJelFileListControl& list);
    std::string Resolve(const std::string& typed) const;
    void TakeNameFocus();

    CJelFileDialog* dialog_;
    bool save_;
    std::unique_ptr<y5::JelDialogHost> host_;
    CJelWindow window_;
    CJelWindowLayer back_, front_;
    CJelBmp charCells_;
    CJelCtrlTextButton up_, cancel_, ok_, filter_;
    CJelPathBar path_;
    CJelFileListControl folderList_, fileList_;
    CJelFileNameField name_;
    std::string folder_, status_;
    std::vector<JelFileEntry> folders_, files_;
    std::string pendingFolder_; // a folder clicked in the list, entered on the next idle pass
    std::string proposedName_;  // the name last put into the field by the dialog or a click
    std::string publishedName_;
    int publishedTops_[2] = {0, 0}; // the lists' scroll positions last published
    bool dirty_ = true;
};
