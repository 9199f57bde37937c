/*
 * Folds and unfolds the groups of toolbar buttons and stores the chosen group in the preferences,
 * from which it is restored on creation. ShowButtons sets the groups one after another, and
 * OnChangeDrawMod then corrects the brush group by the editor's current tab.
 */
#include "game/editor/editor_toolbar.h"

#include "game/core/file_based_prefs.h"
#include "game/editor/in_editor_manager.h"
#include "platform/render/screen.h"

namespace gloam {
namespace {

constexpr int kWideScreen = 1600;
constexpr std::string_view kOpenGroupKey = "editor_hiddenButtons";

}  // namespace

REFLECT(HideButtons) {
    FIELDS(globalButton, hideButtons);
}

REFLECT(InEditor_HideButtons_TopPanel, Component) {
    FIELDS(btn_CloseAllButtons, buttons);
    METHODS(ShowButtons);
}

void HideButtons::ShowButtons(bool show) {
    _showed = show;
    GlobalEnable(true);
}

void HideButtons::GlobalEnable(bool show) const {
    globalButton->SetActive(show && !_showed);
    for (const Ref<SceneObject>& button : hideButtons) button->SetActive(show && _showed);
}

void InEditor_HideButtons_TopPanel::OnCreate() {
    ShowButtons(FileBasedPrefs::GetInt(kOpenGroupKey, -1));
}

void InEditor_HideButtons_TopPanel::ShowButtons(int index) {
    const bool wide = Screen::Width() >= kWideScreen;
    btn_CloseAllButtons->SetActive(!wide);
    for (int i = 0; i < Count(buttons); ++i) buttons[i].ShowButtons(wide || i == index);
    // Must follow the loop, which has just switched the brush group on whatever the tab.
    OnChangeDrawMod();
    FileBasedPrefs::SetInt(kOpenGroupKey, index);
}

void InEditor_HideButtons_TopPanel::OnChangeDrawMod() const {
    if (const Ref<InEditor_Manager> editor = InEditor_Manager::Instance) {
        buttons.at(static_cast<int>(HideButtonTabs::Brush))
            .GlobalEnable(editor->CurrentTab() == InEditor_Manager::Tabs::Tiles);
    }
}

}  // namespace gloam
