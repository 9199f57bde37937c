/*
 * Decides on the first frame whether a creature placed in the dungeon stays for hire, and turns a
 * hired one into a pet. DecideToStay asks Stays, then either destroys the creature or has
 * MakeFitForFloor set its level, strength and price. A stored count of misses for each creatureID
 * links one attempt to the next. SetAsMercenary runs later, on hiring, and switches the saving
 * back on.
 */
#include "game/base/mercenary_controller.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/player/player_controller.h"
#include "game/saving/dungeon_saving.h"
#include "game/saving/saving_object.h"
#include "game/world_objects/usable_object.h"
#include "platform/physics/body.h"
#include "platform/replication/network.h"

namespace gloam {

REFLECT(MercenaryController, Component) {
    FIELDS(minFloor, chanceBeforeMinFloor, chanceAfterMinFloor);
}

namespace {

using Prefs = FileBasedPrefs;

constexpr float kSettleSeconds = 0.1f;
constexpr int kMissesThatForceOne = 4;
constexpr int kLevelStep = 5;
constexpr float kLevelsPerFloor = 2;
constexpr float kHealthPerLevel = 1.5f;
constexpr float kVariantPriceFactor = 1.5f;
constexpr float kPriceStep = 250;

// Asks the game manager first and falls back on the object tagged as the player; the result is
// null when neither gives one.
Ref<PlayerController> LocalHero() {
    if (const Ref<Character> hero = GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr)
        return hero->Player();
    const Ref<SceneObject> tagged = Scene::FindWithTag("Player");
    return tagged ? tagged->GetComponent<PlayerController>() : nullptr;
}

void MakeFitForFloor(Mob& mob) {
    // Two levels for each floor, in steps of five: floor 8 gives 16, rounded to 15. Floor 1 gives
    // 2, which rounds to 0, so the minimum of 5 applies.
    const float level = MercenaryController::RoundToFraction(kLevelsPerFloor * Prefs::GetInt("curDeep", 1), kLevelStep);
    mob.lvl = std::max(kLevelStep, TruncateToInt(level));
    mob.initialed = mob.autoSetScale = mob.autoSetLvl = false;
    mob.Init();
    // Armor and maximum health are raised on top of what Init leaves, and the pools are filled
    // last so that they reach the raised maximum. Level 20 adds 20 armor and 30 health.
    mob.Armor += mob.lvl;
    mob.SetHP_max(mob.HP_max() + kHealthPerLevel * mob.lvl);
    mob.SetHP_cur(mob.HP_max());
    mob.SetST_cur(mob.ST_max());
    // The factor comes before the rounding, so the price stays a multiple of 250: 1100 becomes
    // 1650, then 1750.
    if (mob.upper != MobUppers::normal) mob.mobPrice = TruncateToInt(mob.mobPrice * kVariantPriceFactor);
    mob.mobPrice = TruncateToInt(MercenaryController::RoundToFraction(mob.mobPrice, kPriceStep));
}

}  // namespace

Routine MercenaryController::DecideToStay() {
    if (Network::IsConnected()) co_return Network::Destroy(Owner());
    co_await Seconds(kSettleSeconds);
    const Ref<Mob> mob = GetComponent<Mob>();
    if (!mob->FullHP) co_return;  // It came back with a saved floor.

    // Kept out of saving until the creature is hired.
    GetComponent<SavingObject>()->active = false;
    const std::string missesKey = "mercenary_" + mob->creatureID;
    if (!Stays(*mob, Prefs::GetInt(missesKey))) {
        // A refusal for whatever reason counts as a miss, not just a bad roll.
        Prefs::AddInt(missesKey, 1);
        co_return Destroy(Owner());
    }
    Prefs::SetInt(missesKey, 0);
    MakeFitForFloor(*mob);
}

bool MercenaryController::Stays(const Mob& mob, int misses) const {
    if (Prefs::GetInt("waterDung") < 1 || (LocalHero() && LocalHero()->HasPet(mob.creatureID))) return false;
    const bool deep = std::max(Prefs::GetInt("curDeep", 1), Prefs::GetInt("realDeep", 1)) >= minFloor;
    const float roll = Random::Value();
    // Misses help only above minFloor: after four of them the fifth attempt succeeds whatever the
    // roll. Existing dungeon saves still rule the creature out.
    const bool comes =
        deep ? roll <= chanceAfterMinFloor : roll <= chanceBeforeMinFloor || misses >= kMissesThatForceOne;
    return comes && !DungeonSaving::HasSavePrefs() && !DungeonSaving::HasStaticPrefs();
}

// Needs a local hero, since the pet is handed to it without a check.
void MercenaryController::SetAsMercenary(Ref<Creature> hiringPet) {
    LocalHero()->AddPet(hiringPet->Owner(), false, true);
    hiringPet->Owner()->SetLayer(Layers::ByName("Pets"));
    hiringPet->GetComponent<Body>()->autoMass = true;
    hiringPet->lockAsTarget = true;
    if (const Ref<UsableObject> offer = hiringPet->GetComponentInChildren<UsableObject>())
        offer->Owner()->SetActive(false);
    hiringPet->GetComponent<SavingObject>()->active = true;
}

}  // namespace gloam
