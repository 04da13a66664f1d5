// The bar across the top of the editor: the four mode switches, the browser button, the File,
// Write and Utility menus, the number-and-name field of the edited item with its category, and
// the master volume. It keeps no copy of the model: OnDraw reads everything again from the host,
// and the host's notifications patch single controls in between.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "editor/kit/QRVCtrlValueBar.h"
#include "editor/kit/Y5Controls.h"
#include "editor/kit/Y5LayerBase.h"
#include "framework/Buttons.h"
#include "framework/CharEditText.h"
#include "framework/PopupMenu.h"

class CY5UpperLayer : public CY5LayerBase {
public:
    // Menu indexes, each menu's slot in the layer.
    enum Menu : int {
        kMenuFile = 0,
        kMenuLoad = 1,
        kMenuSave = 2,
        kMenuImport = 3,
        kMenuWrite = 4,
        kMenuPartList = 5,
        kMenuUtility = 6,
        kMenuTargetList = 7,
        kMenuScreenSize = 10,
        kMenuSlots = 11
    };
    enum MenuButton : int { kButtonFile = 0, kButtonWrite = 1, kButtonUtility = 2 };
    enum Field : int { kFieldName = 0, kFieldCategory = 1 };
    // What a Yes/No message box answers for Yes.
    static constexpr int kAnswerYes = 1;

    CY5UpperLayer() = default;
    ~CY5UpperLayer() override;

    void GetLayerRect(JelRect* rect) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnIdle(uint32_t elapsedMs) override;
    void OnDraw() override;

    using CY5LayerBase::OnLButtonDown;
    using CY5LayerBase::OnMouseMove;
    void OnValueChanged(CJelControl* control, int value) override;
    void OnDataChanged(CJelControl* control, const void* data) override;
    void OnBeginEdit(CJelControl* control) override;
    void OnEndEdit(CJelControl* control) override;
    bool OnLButtonDown(CJelControl* control, int x, int y, int modifiers) override;
    bool OnMouseMove(CJelControl* control, int x, int y, int modifiers) override;

    void OnMasterVolumeChanged(int32_t volume) override;
    void OnNameEdited(const char* name) override;
    void OnGlobalKeyFocusChanged(int32_t value) override;
    void OnTimbreProgramNameEdited(int32_t timbre, const char* name) override;
    void OnCombiNameChanged(int32_t number, const char* name) override;
    void OnCombiCategoryChanged(const char* text) override;
    void OnTimbreProgramNameChanged(int32_t timbre, int32_t number, const char* name) override;
    void OnTimbreProgramCategoryChanged(int32_t timbre, const char* text) override;

    void SetBrowserButton(int32_t state, bool redraw = false);
    void FillPopupMenu(CJelPopupMenu* menu, int menuIndex) override;

    CJelCtrlSwitch* GetModeSwitch(int i) const { return modes_[static_cast<size_t>(i)].get(); }
    CJelCtrlSwitch* GetMenuButton(int i) const { return menuButtons_[static_cast<size_t>(i)].get(); }
    CJelCtrlSwitch* GetBrowserButton() const { return browser_.get(); }
    CY5CtrlGhost* GetCategoryArea() const { return category_.get(); }
    CJelCtrlCharEditText* GetField(int i) const { return fields_[static_cast<size_t>(i)].get(); }
    CQRVCtrlValueBar* GetVolumeBar() const { return volume_.get(); }
    CJelPopupMenu* GetMenu(int index) { return &menus_[static_cast<size_t>(index)]; }

protected:
    // The modal steps, kept apart so that a test can answer them: a tracked menu returns what
    // CJelPopupMenu's tracking returns (by index code, or by item id), a Yes/No box the button.
    virtual int32_t TrackMenu(CJelPopupMenu& menu, int x, int y, bool byId);
    virtual int AskYesNo(const char* text, const char* caption);

private:
    bool CreateControls();
    bool CreateMenus();
    uint32_t EffectiveMode() const;
    int32_t NameMaximum() const;
    void SetButton(CJelCtrlSwitch* button, int value, bool redraw);
    void EndBrowsingIfOpen();
    void OpenBrowserForEdited(int32_t kind, bool program);
    void OnModePressed(int mode);
    void OnCategoryPressed();
    void RunFileMenu();
    void RunWriteMenu();
    void RunUtilityMenu();
    void UpdateMenuItems(uint32_t mode);
    bool Confirm(const char* text, const char* caption);

    std::array<std::unique_ptr<CJelCtrlSwitch>, 4> modes_;
    std::array<std::unique_ptr<CJelCtrlSwitch>, 3> menuButtons_;
    std::unique_ptr<CJelCtrlSwitch> browser_;
    std::unique_ptr<CY5CtrlGhost> category_;
    std::array<std::unique_ptr<CJelCtrlCharEditText>, 2> fields_;
    std::unique_ptr<CQRVCtrlValueBar> volume_;
    std::array<CJelPopupMenu, kMenuSlots> menus_;
};
