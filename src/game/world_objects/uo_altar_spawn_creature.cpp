/*
 * A use closes the altar, dismisses what the hero called from altars before, and summons one group
 * chosen by depth. Each creature is placed near the user, strengthened and given the group's time
 * to stay, and a copy of the buff shows that time. PetsFromAltars on the player links one use to
 * the next: Summon adds to it, and DismissEarlierSummons empties it, whichever altar filled it.
 */
#include "game/world_objects/uo_altar_spawn_creature.h"

#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/actors/mob.h"
#include "game/ai/ai_behaviors.h"
#include "game/ai/ai_controller.h"
#include "game/combat/buff.h"
#include "game/coop/custom_network.h"
#include "game/core/c.h"
#include "game/core/game_manager.h"
#include "game/player/player_controller.h"
#include "game/saving/saving_object.h"
#include "game/world/minimap_target.h"
#include "game/world_objects/altar.h"
#include "game/world_objects/object_helpers.h"
#include "platform/render/particle_system.h"

namespace gloam {
namespace {

constexpr int kPlacementTries = 12;
constexpr int kUserLevelsPerLevel = 4;
constexpr int kSummonArmor = 80;

void DismissEarlierSummons(PlayerController& leader) {
    while (!leader.PetsFromAltars.empty()) {
        const Ref<SceneObject> summon = leader.PetsFromAltars.back();
        // Taken off the list before anything else, so the loop ends even when a summon is skipped.
        leader.PetsFromAltars.pop_back();
        if (!IsShown(summon)) continue;
        // Summon made the creature immortal, which has to be lifted before the fatal hit.
        summon->GetComponent<AIController>()->Remove(AIExtraBehavior::IMMORTAL);
        const Ref<Creature> creature = summon->GetComponent<Creature>();
        // A hit of full maximum health that passes shield and defence, since Summon also added
        // armor.
        creature->SetDamage(
            {.dmg = creature->HP_max(), .ignoreShield = true, .ignoreDefencePersent = kIgnoreAllDefence});
    }
    GameManager::Instance->CheckPetsUiRightButton();
}

}  // namespace

REFLECT(RandomCreature) {
    FIELDS(creatures, minFloor, time);
}

REFLECT(UO_AltarSpawnCreature, Altar) {
    FIELDS(creatures, randomCreature, creatureFaction, rangeAroundTarget, buff);
}

// The burst of the summoning belongs to the peer that summons.
void UO_AltarSpawnCreature::DisableIUO() {
    ShowAll(disableOnUse, false);
    for (const Ref<SceneObject>& part : enableOnUse) {
        // The search includes inactive children, because a part that is still hidden may hold its
        // particles there.
        if (part && !part->GetComponentInChildren<ParticleSystem>(Inactive::Include)) part->SetActive(true);
    }
    StartWait();
}

void UO_AltarSpawnCreature::OnUse() {
    // Without a user the altar is not spent.
    if (!FindUser()) return;
    // Names the base to get past the override above, which would leave out the parts with
    // particles.
    Altar::DisableIUO();
    if (const Ref<Character> hero = target.As<Character>()) DismissEarlierSummons(*hero->Player());

    const RandomCreature* group = ChooseGroup();
    // By now the altar is closed and the earlier summons are gone, even if no group suits the
    // depth.
    if (!group) return;
    for (const Ref<Mob>& kind : group->creatures) Summon(kind, group->time);
    if (!buff) return;
    // The buff is shared, so the time is written to a copy and the configured one keeps its own.
    const Shared<Buff> timer = buff->Copy();
    timer->time = timer->timeReal = group->time;
    target->AddEffect(timer);
}

const RandomCreature* UO_AltarSpawnCreature::ChooseGroup() const {
    // These point into creatures, so they hold only while that vector is unchanged.
    std::vector<const RandomCreature*> eligible;
    for (const RandomCreature& group : creatures) {
        // The comparison is strict: a group with minFloor 3 first appears at depth 4.
        if (group.minFloor < StoredDepth()) eligible.push_back(&group);
    }
    if (eligible.empty()) return nullptr;
    // The last one is the deepest only if the groups are listed by rising minFloor. With 0, 5 and
    // 10 at depth 7, the second is taken.
    return randomCreature ? PickOne(eligible) : eligible.back();
}

Vec2 UO_AltarSpawnCreature::FreePointNearUser() const {
    for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
        const Vec2 point = target->Position2D() + Random::InsideUnitCircle() * rangeAroundTarget;
        if (!target->ctrl->ObstacleToTarget(point, true)) return point;
    }
    // After twelve blocked points the user's own position serves, so a summon is never given up
    // for lack of room.
    return target->Position2D();
}

void UO_AltarSpawnCreature::Summon(Ref<Mob> kind, float seconds) {
    const Vec2 point = FreePointNearUser();
    const Ref<SceneObject> object = CustomNetwork::Instantiate(kind->Owner(), point, RandomAngle());
    Destroy(object->GetComponent<SavingObject>());

    const Ref<Character> hero = target.As<Character>();
    Mob& summon = *object->GetComponent<Mob>();
    summon.InitializeSpawnedMob(seconds);
    // A quarter of the user's level is added to the creature's own: a user of level 20 adds 5.
    summon.lvl += (hero ? hero->realLvl : target->lvl) / kUserLevelsPerLevel;
    summon.autoSetLvl = false;
    summon.Armor += kSummonArmor;
    summon.faction = creatureFaction;
    summon.StripOfRewards();
    object->GetComponent<AIController>()->Add(AIExtraBehavior::IMMORTAL);
    if (const Ref<MinimapTarget> icon = object->GetComponent<MinimapTarget>()) {
        icon->minimapType = MinimapTarget::MinimapTypes::friendly;
    }

    // Other summons stay off the player's lists, so the next use of an altar does not dismiss
    // them.
    if (!hero || creatureFaction != c::Factions::Human) return;
    hero->Player()->AddPet(object, false, true);
    hero->Player()->PetsFromAltars.push_back(object);
    object->SetLayer(Layers::ByName("Pets"));
}

}  // namespace gloam
