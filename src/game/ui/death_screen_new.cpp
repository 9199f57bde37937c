#include "game/ui/death_screen_new.h"

#include "game/core/game_manager.h"

namespace gloam {

REFLECT(DeathScreenNew, Component) {}

void DeathScreenNew::ShowDeathScreen(std::vector<Ref<Character>> /*heroes*/, GameOverType /*type*/) {
    // TODO(ui): the header, the sale and the result lines.
    isShowed = true;
    Owner()->Find("UI")->SetActive(true);
    GameManager::Instance->PauseGO->SetActive(false);
    GameManager::Instance->ChangeState(ScreenStates::DEATHSCREEN);
}

}  // namespace gloam
