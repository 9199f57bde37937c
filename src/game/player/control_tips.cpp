/*
 * Decides which control reminders are visible and refreshes their key glyphs. The PC and gamepad
 * lists are judged separately, and since each requires its own input type to be the current one,
 * at most one of them shows.
 */
#include "game/player/control_tips.h"

#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/player/key_binding.h"
#include "game/player/key_icons.h"
#include "game/ui/settings_manager.h"
#include "platform/widgets/toggle.h"

namespace gloam {
namespace {

bool WantsTips(InputTypes type) {
    const SettingsManager& settings = *SettingsManager::Instance;
    const bool inTutorial = GameManager::Instance && GameManager::Instance->location == Locations::tutorial;
    if (KeyBinding::IsSplitScreen() || inTutorial || settings.input_type != type) return false;
    const int toggle = type == InputTypes::GAMEPAD ? 0 : 1;
    // Toggle 0 is the gamepad's and 1 the PC's. If the toggle is not in the list, the stored
    // preference decides, and tips are on by default.
    if (HasIndex(settings.inp_showTips, toggle)) return settings.inp_showTips[toggle]->isOn;
    return FileBasedPrefs::GetInt("showInpTips", 1) == 1;
}

void Show(const std::vector<Ref<SceneObject>>& tips, bool shown) {
    for (const Ref<SceneObject>& tip : tips) {
        tip->SetActive(shown);
        // Refreshed even when being hidden.
        if (const Ref<KeyIconObject> glyph = tip->GetComponent<KeyIconObject>()) glyph->Refresh();
    }
}

}  // namespace

REFLECT(ControlTips, Component) {
    FIELDS(tipsPC, tipsGamepad, rollTips);
}

void ControlTips::UpdateWithSettings() {
    if (!SettingsManager::Instance) return;
    Show(rollTips, GameManager::Instance && GameManager::Instance->veterans > 0);
    Show(tipsPC, WantsTips(InputTypes::PC));
    Show(tipsGamepad, WantsTips(InputTypes::GAMEPAD));
}

}  // namespace gloam
