// The creatures that a monster calls up in a fight or leaves behind when it dies.
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/coop/creature_network_controller.h"
#include "game/coop/custom_network.h"
#include "game/core/game_manager.h"
#include "game/player/pet_ui_container.h"
#include "game/saving/saving_object.h"
#include "game/world_objects/object_helpers.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

using enum AIBehavior;

// Creates further mobs out of a living or dying one. SpawnBeside builds them from a template;
// Summon, ReleaseBrood and Split differ in the template, the level and how the newcomer is
// registered. Summons are kept in spawnList, and TickSummons drives them while their caller has a
// target and kills them once it has none. OnDeath first settles the charm and the companions, then
// removes the summons and releases the brood or the copies.
constexpr float kScatter = 0.5f;
constexpr float kSplashSeconds = 1;
constexpr int kMostSummons = 3;
constexpr int kLargestBrood = 5;
constexpr int kMostCopies = 3;
constexpr int kSplitsAboveLevel = 10;
constexpr int kChildLevelDivisor = 2;
constexpr int kCopyLevelDivisor = 5;
constexpr int kOrnamentChild = 2;  // which a copy does without

void Shrink(Mob& copy) {
    copy.HP /= 5;
    copy.hpMax = copy.HP_max() / 5;
    copy.attackDamage /= 6;
    copy.mobPrice /= 15;
    // The clamp keeps the reward between 1 and 99: a price of 3 still gives 1, and one of 1000
    // gives 99 instead of 200.
    copy.XP_price = Clamp(copy.XP_price / 5, 1, 99);
    copy.mobPriority = MobPriority::normal;
    copy.upper = MobUppers::normal;
    copy.upperWasUsed = true;
    copy.buffsList.clear();
    copy.dropedGo.clear();

    SceneObject& object = *copy.Owner();
    if (object.ChildCount() > kOrnamentChild) Destroy(object.Child(kOrnamentChild));
    if (const auto sprite = object.GetComponentInChildren<SpriteRenderer>()) sprite->color = colors::kWhite;
    object.SetLocalScale(object.LocalScale() / 1.5f);

    AIController& brain = *copy.GetComponent<AIController>();
    brain.friendly = false;
    brain.speed_move *= 1.25f;
    // The level alone would not end the splitting: a parent of level 60 leaves copies of level 12,
    // still above the limit of 10. Without this line they would split again.
    brain.Remove(SPAWN_SELF_ON_DIE);
    brain.Remove(COMBAT_DISTANCE);
}

// The newborn flinches, which gives the hero a moment.
void Hatch(Mob& newborn) {
    if (const auto animator = newborn.GetComponent<Animator>()) animator->SetTrigger("GetDamage");
    GameManager::Instance->AddMob(newborn.GetComponent<AIController>(), true);
}

void LeaveCompanions(AIController& brain) {
    GameManager& manager = *GameManager::Instance;
    for (const Ref<Character>& hero : manager.playerList) {
        if (hero) hero->CheckControlled(&brain);
    }
    if (manager.PetUI) manager.PetUI->OnDie(brain._creature);
}

}  // namespace

// Empty when there is no such template.
Ref<Mob> AIController::SpawnBeside(Ref<SceneObject> kind, int levelDivisor) const {
    const Vec2 position = Position2D() + Scatter(kScatter);
    // A template that names itself gets the live creature instead, which is not what is to be copied.
    if (kind && !kind->IsTemplate()) kind = Content::Template(kind->TemplatePath());
    const Ref<SceneObject> object = CustomNetwork::Instantiate(kind, position, Owner()->Angle());
    if (!object) return {};
    object->SetActive(true);
    const Ref<Mob> mob = object->GetComponent<Mob>();
    mob->isSummoned = true;
    mob->autoSetLvl = false;
    // The divisor sets how weak the newcomer is: a parent of level 20 gives children of level 10
    // and copies of level 4.
    mob->lvl = _creature->lvl / levelDivisor;
    return mob;
}

void AIController::Summon() {
    // Summons no longer shown are dropped before counting, so each one lost frees a place among
    // the three.
    UpdateSpawnedList();
    const Ref<Mob> summon = Count(spawnList) < kMostSummons ? SpawnBeside(spawnedGo, kChildLevelDivisor) : nullptr;
    if (!summon) return;
    summon->uncheckInGM = true;
    summon->Init();
    // Written after Init, so the caller's side stands whatever Init has set. A charmed caller's
    // summons thus fight for its present side.
    summon->faction = _creature->faction;
    summon->Owner()->SetLayer(Owner()->Layer());
    feedback::SpawnFor(kSplashSeconds, _creature->bloodParticle, summon->Position());
    spawnList.push_back(summon->Owner());
    GameManager::Instance->mobsGoAlt.push_back(summon->Owner());
    // Only a successful summoning starts the wait; the early return above leaves the time as it
    // was.
    spawnNext = Time::Now() + spawnTimeOffset;
    summon->GetComponent<AIController>()->OverlapTargets(false);
}

// Summons last only as long as the fight.
void AIController::TickSummons() {
    if (spawnList.empty()) return;
    UpdateSpawnedList();
    // The loop runs over a copy, because a tick or a death may change spawnList and upset the
    // iteration.
    for (const Ref<SceneObject>& object : std::vector(spawnList)) {
        if (!IsShown(object)) continue;
        if (HasTarget()) {
            object->GetComponent<AIController>()->FixedUpdateTick();
            continue;
        }
        Creature& summon = *object->GetComponent<Creature>();
        // A blow of full health that passes shield and defence is meant to kill at any current
        // health. It does not count as the player's.
        summon.SetDamage({.dmg = summon.HP_max(),
                          .notPlayerDamage = true,
                          .ignoreShield = true,
                          .ignoreDefencePersent = kIgnoreAllDefence});
    }
}

void AIController::UpdateSpawnedList() {
    std::erase_if(spawnList, [](const Ref<SceneObject>& summon) { return !IsShown(summon); });
}

void AIController::OnDeath() {
    if (!GameManager::Instance) return;
    // This test and the next one must come before ControllOff, which gives back the old faction
    // and clears friendly. Afterwards a charmed monster would no longer look like a companion.
    if (_creature->faction == c::Factions::Human) LeaveCompanions(*this);
    if (friendly && Network::IsConnected() && _creature->NetEntityCreature())
        _creature->NetEntityCreature()->SendEvent_SetAsControlled(false, 0, {});
    ControllOff();
    // What follows kills and creates creatures, so it is left to the side for which NetConfirm
    // holds.
    if (!_creature->NetConfirm()) return;

    if (Has(SPAWN_AT_FIGHT)) {
        // Nobody would tick a summon that its armour or a dodge kept alive.
        UpdateSpawnedList();
        for (const Ref<SceneObject>& object : std::vector(spawnList)) {
            Creature& summon = *object->GetComponent<Creature>();
            summon.SetDamage({.dmg = summon.HP + 1});
            summon.OnDie();
        }
    }
    if (Has(SPAWN_ON_DIE)) ReleaseBrood();
    // The bound is exclusive: level 10 does not split, level 11 does.
    if (Has(SPAWN_SELF_ON_DIE) && _creature->lvl > kSplitsAboveLevel) Split();
}

void AIController::ReleaseBrood() {
    // The added one lets the largest brood come up, so one to five young are tried.
    for (int left = Random::Range(1, kLargestBrood + 1); left > 0; --left) {
        if (const Ref<Mob> young = SpawnBeside(spawnedGo, kChildLevelDivisor)) Hatch(*young);
    }
}

void AIController::Split() {
    const Ref<SavingObject> saved = GetComponent<SavingObject>();
    if (!saved) return;
    for (int left = Random::Range(1, kMostCopies + 1); left > 0; --left) {
        const Ref<Mob> copy = SpawnBeside(Content::Template(saved->GetClearPath()), kCopyLevelDivisor);
        // A failed copy still uses up its turn, so fewer may appear than were drawn.
        if (!copy) continue;
        // Shrinking comes first, so the copy is registered with its reduced values and without the
        // parent's spoils.
        Shrink(*copy);
        Hatch(*copy);
    }
}

void AIController::AddExplosionOnDie() {
    if (!_creature->alive || !_creature->NetConfirm()) return;
    if (const Ref<Mob> mob = _creature->AsMob()) {
        // Experience and drops are taken away before Death runs, so a creature that blows itself
        // up yields neither.
        mob->XP_price = 0;
        for (const Ref<SceneObject>& drop : std::exchange(mob->dropedGo, {})) Network::Destroy(drop);
    }
    // The behaviour has to be in place before Death is called, if the death is to take account of
    // it.
    Add(EXPLORATION_ON_DIE);
    _creature->SetHP_cur(0);
    // With alive cleared, a second call returns at the first line and the creature does not die
    // twice.
    _creature->alive = false;
    _creature->Death();
}

}  // namespace gloam
