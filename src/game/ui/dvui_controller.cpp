/*
 * Opens and closes a panel through a pair of animator triggers. OnEnable is the one way in,
 * whether Show calls it or activation does. Hide plays the closing clip and then hands the game
 * back according to the panel's flags.
 */
#include "game/ui/dvui_controller.h"

#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "platform/animation/animator.h"

namespace gloam {

REFLECT(DVUI_Controller, Component) {
    FIELDS(changeTimeScale_Hide, changeGameManagerState_Hide, hideGoldAndGems, saveOnClose);
    METHODS(Show, Hide);
}

void DVUI_Controller::OnCreate() {
    UI = Owner()->Find("UI");
    show = UI && UI->ActiveInHierarchy();
}

void DVUI_Controller::OnEnable() {
    show = true;
    Animate("OnEnable", "OnDisable");
}

void DVUI_Controller::Show() {
    if (IsActiveAndEnabled()) {
        OnEnable();
    } else {
        // Activation runs OnEnable, so calling it here as well would open the panel twice.
        Owner()->SetActive(true);
    }
}

void DVUI_Controller::Hide() {
    show = false;
    // An inactive panel stops here, so a needless Hide does not change the game's state or time
    // scale.
    if (!Owner()->ActiveInHierarchy()) return;
    // With an animator the object stays active, or the closing clip could not play.
    if (!Animate("OnDisable", "OnEnable")) Owner()->SetActive(false);

    const Ref<GameManager> game = GameManager::Instance;
    if (game && (changeTimeScale_Hide || changeGameManagerState_Hide)) game->ChangeState(ScreenStates::GAME);
    if (changeTimeScale_Hide && !GameManager::isConnected()) Time::SetScale(1);
    if (game && game->showGems && hideGoldAndGems) game->ShowGoldAndGems(false);
    if (saveOnClose) FileBasedPrefs::ManualySave();
}

bool DVUI_Controller::Animate(std::string_view trigger, std::string_view opposite) {
    const Ref<Animator> animator = GetComponent<Animator>();
    if (!animator) return false;
    // Lets the clips run while the time scale is 0.
    animator->updateMode = Animator::UpdateMode::unscaled;
    // Clears an opposite trigger still waiting after a quick Show and Hide, which could otherwise
    // fire later.
    animator->ResetTrigger(opposite);
    animator->SetTrigger(trigger);
    return true;
}

}  // namespace gloam
