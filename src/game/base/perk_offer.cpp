#include "game/base/perk_offer.h"

#include "game/actors/character.h"
#include "game/base/passive_skills_ui.h"
#include "game/core/game_manager.h"
#include "game/player/character_stats_ui.h"
#include "game/player/player_input_manager.h"
#include "platform/input/input_player.h"
#include "platform/widgets/selection.h"

namespace gloam {

REFLECT(PerkOffer, Component) {
    FIELDS(button);
    METHODS(Open);
}

namespace {

bool IsOnOffer() {
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager || manager->screenState != ScreenStates::GAME || manager->passiveSkillsUI->IsVisible()) return false;
    return static_cast<bool>(PerkOffer::Earner());
}

// Keys and pads take the offer with the use button, as long as there is nothing else to use.
bool UseWasPressed() {
    const int player = PerkOffer::Earner()->PlayerID();
    const Ref<CharacterStatsUI> panel = GameManager::Instance->PIM->PanelOf(player);
    return InputPlayer::Get(player).WentDown("ActionInteract") && !Selection::IsCapturing() &&
           !(panel && panel->CanUseObject());
}

}  // namespace

Ref<Character> PerkOffer::Earner() {
    for (const Ref<Character>& hero : GameManager::Instance->Player_Local()) {
        if (hero->alive && hero->HasEarnedPerk()) return hero;
    }
    return {};
}

void PerkOffer::OnFrame() {
    // The press that closes another screen must not open this one.
    const bool wasShown = button->ActiveSelf();
    button->SetActive(IsOnOffer());
    if (wasShown && button->ActiveSelf() && UseWasPressed()) Open();
}

void PerkOffer::Open() {
    if (IsOnOffer()) GameManager::Instance->ShowGetSkillsScreen();
}

}  // namespace gloam
