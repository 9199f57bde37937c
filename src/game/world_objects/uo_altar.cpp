/*
 * A use finds the user, closes the altar, hides some of its parts by chance and then gives the
 * effect. BlessesParty decides whether that goes to the user alone or to each hero in the player
 * list.
 */
#include "game/world_objects/uo_altar.h"

#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/combat/buff.h"
#include "game/core/game_manager.h"
#include "game/player/key_binding.h"
#include "game/world_objects/altar.h"
#include "game/world_objects/object_helpers.h"
#include "platform/replication/net_entity.h"

namespace gloam {

REFLECT(UO_Altar, Altar) {
    FIELDS(effect, chanceOnEnable, randomEnableOnUse);
}

void UO_Altar::Rearm() {
    Altar::Rearm();
    ShowAll(randomEnableOnUse, false);
}

bool UO_Altar::BlessesParty() const {
    const Ref<NetEntity> entity = AttachedEntity();
    // Either split screen or owning the attached entity is enough; a lone offline player gets the
    // effect as the user.
    return (KeyBinding::Instance && KeyBinding::Instance->IsSplitScreen()) || (entity && entity->IsOwner());
}

void UO_Altar::OnUse() {
    FindUser();
    DisableIUO();
    for (const Ref<SceneObject>& part : randomEnableOnUse) {
        if (part && Chance(chanceOnEnable)) part->SetActive(false);
    }
    if (!BlessesParty()) {
        if (target) target->AddEffect(effect);
        return;
    }
    // Loops over a copy, so a change to the player list while effects are added cannot upset the
    // iteration.
    for (const Ref<Character>& hero : std::vector(GameManager::Instance->playerList)) {
        if (hero) hero->AddEffect(effect);
    }
}

}  // namespace gloam
