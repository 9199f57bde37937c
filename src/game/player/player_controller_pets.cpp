// The hero's pet, other companions, and the skeletons that an enchanted weapon raises.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/base/pets_db.h"
#include "game/combat/i_effect.h"
#include "game/coop/custom_network.h"
#include "game/core/game_manager.h"
#include "game/core/prefabs_container_manager.h"
#include "game/player/pet_ui_container.h"
#include "game/player/player_controller.h"
#include "game/saving/saving_object.h"
#include "game/world/minimap_target.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

using Objects = std::vector<Ref<SceneObject>>;

// Used in integer division. An Att_Intelegence of 20 gives 20 / 7 = 2, and anything below 7 gives
// 0.
constexpr int kIntelligencePerSkeleton = 7;
constexpr Color kRaisedTint{0.65f, 1, 0.88f, 1};

// A null creature yields the empty string, but a live one must carry a Creature component, since
// the pointer is used unchecked.
std::string KindOf(Ref<SceneObject> creature) {
    return creature ? creature->GetComponent<Creature>()->creatureID : "";
}

// Null entries are skipped before KindOf sees them, or they would match whenever the kind asked
// for is itself empty.
bool HasKind(const Objects& creatures, const std::string& kind) {
    return std::ranges::any_of(creatures, [&](Ref<SceneObject> each) { return each && KindOf(each) == kind; });
}

std::optional<PetsDB::Pets> ChosenPet(const Character& hero) {
    return PetsDB::Get() ? PetsDB::Get()->ChosenKind(hero.charClass) : std::nullopt;
}

// The death goes through the ordinary damage path: a blow as large as the maximum health, with
// shield and defence left out of account so that neither can soften it.
void Slay(Ref<SceneObject> skeleton) {
    Creature& body = *skeleton->GetComponent<Creature>();
    body.SetDamage({.dmg = body.HP_max(), .ignoreShield = true, .ignoreDefencePersent = kIgnoreAllDefence});
}

// The weakest that the newcomer outranks, or else the oldest.
Ref<SceneObject> SkeletonToSacrifice(const Objects& skeletons, int corpseLevel, int kindLevel) {
    // The list must not be empty and must hold no null entries. New skeletons are appended, so the
    // front one has served longest.
    Ref<SceneObject> weakest = skeletons.front();
    int lowest = corpseLevel;
    for (const Ref<SceneObject>& skeleton : skeletons) {
        const Ref<Mob> mob = skeleton->GetComponent<Mob>();
        // The bar drops with each pick. For a corpse of level 10, skeletons of level 12, 8, 6 and
        // 6 lead to the first 6: 12 is not below 10, and the second 6 is not below the first. A
        // skeleton whose normalLvl exceeds the new kind's is passed over however low its level.
        if (!mob || mob->lvl >= lowest || mob->normalLvl > kindLevel) continue;
        weakest = skeleton;
        lowest = mob->lvl;
    }
    return weakest;
}

void Enlist(Mob& skeleton, const Mob& corpse, const Character& master) {
    skeleton.mobPrice = skeleton.XP_price = 0;
    skeleton.uncheckInGM = true;
    // A corpse of level 30 raised by a hero with 12 intelligence gives max(15, 12) = 15, and one
    // of level 9 gives max(4, 12) = 12. SkeletonToSacrifice later compares this level with the
    // full level of the next corpse.
    skeleton.lvl = std::max(corpse.lvl / 2, master.Att_Intelegence());
    skeleton.mobPriority = corpse.mobPriority;
    skeleton.upper = corpse.upper;
    skeleton.faction = master.faction;
    skeleton.Owner()->SetLayer(Layers::ByName("Pets"));
    if (const Ref<SceneObject> blood = Registry().particles_blood_shadows) {
        skeleton.cachedBloodParticle = Instantiate(blood, master.Position());
    }
    skeleton.Init();
    skeleton.UseUppers();

    if (const Ref<SavingObject> saved = skeleton.GetComponent<SavingObject>()) saved->active = false;
    for (const Ref<SpriteRenderer>& part : skeleton.customBodySprites) part->color = kRaisedTint;
    if (const Ref<MinimapTarget> marker = skeleton.GetComponentInChildren<MinimapTarget>()) {
        marker->customColor = colors::kCyan;
        marker->UpdateIcon();
    }
}

}  // namespace

// May be called again without doubling the pet, because HasOwnPet is asked first. With no pet
// chosen only the button is refreshed; otherwise AddPet does that itself.
void PlayerController::LoadPets() {
    const std::optional<PetsDB::Pets> pet = ChosenPet(*Hero());
    if (!pet) {
        if (GameManager::Instance) GameManager::Instance->CheckPetsUiRightButton();
    } else if (!HasOwnPet()) {
        Guarded([&] { AddPet(PetsDB::Get()->LoadPet(*pet, true, Hero()->charClass), false, true); });
    }
}

bool PlayerController::HasOwnPet() const {
    const std::optional<PetsDB::Pets> pet = ChosenPet(*Hero());
    // The match is by creatureID against the database's own object for that kind, not by identity.
    // A value in pet also proves that the database exists, so it is not tested again.
    return pet && HasKind(Pets, KindOf(PetsDB::Get()->GetPet(*pet)));
}

bool PlayerController::HasPet(const std::string& name) const {
    return HasKind(Pets, name) || HasKind(SpawnedMobs, name);
}

void PlayerController::ChangePetsFaction(c::Factions faction) {
    for (const Ref<Creature>& companion : Companions()) companion->faction = faction;
}

// The object must have both an AIController and a Creature.
void PlayerController::AddPet(Ref<SceneObject> go, bool temp, bool useAutoposition) {
    Pets.push_back(go);
    AIController& brain = *go->GetComponent<AIController>();
    brain.followTarget = Owner();
    brain.firstTarget = true;
    brain.OverlapTargets(false);
    const Ref<Creature> creature = go->GetComponent<Creature>();
    // A newcomer catches up on the effects that the hero's companions already share.
    for (const Shared<IEffect>& effect : Hero()->effectsForAllPets) creature->AddEffect(effect);
    // A temporary companion follows and fights, but gets no portrait, is not kept across scenes
    // and is not repositioned.
    if (temp) return;

    if (const Ref<GameManager> game = GameManager::Instance) {
        game->PetUI->AddCompanion(creature, creature->icon);
        game->CheckPetsUiRightButton();
    }
    go->SetParent({});
    go->KeepAcrossScenes();
    if (useAutoposition) SetSpawnedMobsPositions(false);
}

void PlayerController::AddPetResSkeleton(Ref<SceneObject> skeletonPrefab, Ref<SceneObject> sourceObject) {
    const Ref<Mob> corpse = sourceObject ? sourceObject->GetComponent<Mob>() : nullptr;
    const Ref<Mob> kind = skeletonPrefab ? skeletonPrefab->GetComponent<Mob>() : nullptr;
    if (!corpse || !kind) return;

    // Gone and inactive skeletons are purged first, so that they take up no room under the limit
    // and SkeletonToSacrifice meets no null.
    std::erase_if(RessurectedSkeletons, [](Ref<SceneObject> each) { return !each || !each->ActiveSelf(); });
    // The test runs before the new one joins, so the hero can hold one more than the quotient.
    // With 20 intelligence the quotient is 2: the third skeleton is raised freely, and the fourth
    // costs one of the three.
    if (Count(RessurectedSkeletons) > Hero()->Att_Intelegence() / kIntelligencePerSkeleton) {
        const Ref<SceneObject> victim = SkeletonToSacrifice(RessurectedSkeletons, corpse->lvl, kind->normalLvl);
        // The victim leaves both lists before the blow falls, so that whatever its death sets off
        // no longer finds it there.
        RemoveFirst(Pets, victim);
        RemoveFirst(RessurectedSkeletons, victim);
        Slay(victim);
    }

    const Ref<Mob> skeleton =
        CustomNetwork::Instantiate(skeletonPrefab, corpse->Position(), sourceObject->Angle())->GetComponent<Mob>();
    Enlist(*skeleton, *corpse, *Hero());
    AddPet(skeleton->Owner(), false, false);
    RessurectedSkeletons.push_back(skeleton->Owner());
    UpdateSpawnedMobsList();
}

void PlayerController::KillAll_RessurectedSkeletons() {
    // The member is emptied before the first death, so the loop walks a private list that nothing
    // a death triggers can change.
    const Objects doomed = std::exchange(RessurectedSkeletons, {});
    for (auto skeleton = doomed.rbegin(); skeleton != doomed.rend(); ++skeleton) {
        if (*skeleton) Slay(*skeleton);
    }
}

}  // namespace gloam
