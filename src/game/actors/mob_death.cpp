// A monster's wounds, its death, and what the bestiary remembers of it.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/prefabs_container_manager.h"
#include "game/player/pet_ui_container.h"
#include "game/player/player_controller.h"
#include "game/ui/settings_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

// Leaves time for the rest of Death to run before the hero's list of summons is refreshed.
constexpr float kCompanionListDelay = 0.1f;

}  // namespace

// Does nothing without a GameManager. The steps rely on their order: rewards and loot are handed
// over and the floor is checked while the object is still in the world, and LeaveWorld comes last
// because it switches off or destroys the owner.
void Mob::Death() {
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager) return;
    LeaveTargetLocks();
    RewardHeroes();
    // The exchange leaves dropedGo empty, so the hidden drops are handed over only once.
    manager->CreateLoot(std::exchange(dropedGo, {}), this);
    ShowDeath();
    if (faction == c::Factions::Human) {
        if (manager->PetUI) manager->PetUI->OnDie(this);
        if (const auto hero = manager->Player_Mine())
            hero->Player()->Invoke("UpdateSpawnedMobsList", kCompanionListDelay);
    }
    EndFight();
    manager->CheckMobsOnFloor(Owner(), !uncheckInGM, false);
    LeaveWorld();
}

void Mob::LeaveTargetLocks() {
    GameManager& manager = *GameManager::Instance;
    // Loops over a copy of the list, so nothing called inside can disturb the iteration. Each hero
    // that had this monster as target loses it, and with auto lock on this peer's own hero looks
    // for a new one.
    for (const Ref<Character>& hero : std::vector(manager.playerList)) {
        if (!hero || hero->Player()->playerTarget != this) continue;
        hero->Player()->playerTarget = {};
        const Ref<Character> own = manager.Player_Mine();
        if (own && SettingsManager::AutoLockOn()) own->Player()->UpdTarget();
    }
}

// Each local hero gets the full XP_price, while ScoreForHeroes splits the score. If the killer is
// gone, the experience is credited without an entity.
void Mob::RewardHeroes() {
    GameManager& manager = *GameManager::Instance;
    const Ref<Component> killer = damageSourceTemp.AsComponent();
    const int players = manager.PlayersSplitScreen() ? 2 : 1;
    for (int player = players - 1; player >= 0; --player) {
        const Ref<Character> hero = manager.Player_Mine(player);
        if (!hero) continue;
        hero->AddXP(XP_price, false, killer ? killer->GetComponent<NetEntity>() : nullptr);
    }
    ScoreForHeroes();
}

// Split screen halves the price in whole numbers: a mobPrice of 45 gives each of the two heroes
// 22.
void Mob::ScoreForHeroes() {
    GameManager& manager = *GameManager::Instance;
    const int players = manager.PlayersSplitScreen() ? 2 : 1;
    for (int player = players - 1; player >= 0; --player) {
        if (const Ref<Character> hero = manager.Player_Mine(player)) hero->Player()->AddScore(mobPrice / players);
    }
}

void Mob::ShowDeath() {
    CreateBlood(true);
    const bool bleeds =
        mobClass == MobClassess::animal || mobClass == MobClassess::humanoid || mobClass == MobClassess::demon;
    // Particles of the monster's own replace the blood and also show for classes that do not
    // bleed. An undead, mutant, elemental or mechanism without them gets no burst.
    if (dieAltParticles || bleeds) {
        feedback::SpawnFor(kDeathBurstSeconds, dieAltParticles ? dieAltParticles : Registry().particles_blood_onDie,
                           Position());
    }
    LeaveRemains();
    feedback::PlayAt(DeathSound, Position2D());
}

void Mob::EndFight() {
    const Ref<AIController> brain = ctrl.As<AIController>();
    // Only a boss of miniBoss rank or higher ends through its own OnDeath, and it skips the common
    // ending below.
    if (brain.As<BossAI>() && mobPriority >= MobPriority::miniBoss) return brain->OnDeath();
    // The qualified call picks the plain AIController ending even when the brain is a BossAI of
    // lower rank.
    if (brain) brain->AIController::OnDeath();
    OnDeath_Root();
}

// Online the projectiles that stick in the body are entities of their own.
void Mob::LeaveWorld() {
    // Offline the object is only switched off, not destroyed.
    if (!Network::IsConnected()) return Owner()->SetActive(false);
    for (const Ref<NetEntity>& stuck : Figure()->GetComponentsInChildren<NetEntity>()) {
        const Ref<SceneObject> object = static_cast<Component&>(*stuck).Owner();
        if (!stuck->IsAttached() || object == Owner()) continue;
        // Detached first, so that the projectile is no longer part of the body when each of the
        // two is destroyed.
        object->SetParent({});
        Network::Destroy(object);
    }
    Network::Destroy(Owner());
}

void Mob::OnGetDamage() {
    if (customSprites.empty() || !heroSprite()) return;
    // The last look that matches wins, so the list must run from low to high hpValue. With looks
    // at 0, 0.3 and 0.7 and 50 of 100 health, the first two match and the one at 0.3 stays. If
    // none matches, the sprite is left as it was.
    for (const CustomHealthSprite& look : customSprites) {
        if (look.hpValue * HP_max() <= HP) heroSprite()->sprite = look.sprite;
    }
}

Routine Mob::KillDelay(float time) {
    co_await Seconds(time);
    Dismiss({.dmg = HP_max() * 5, .ignoreShield = true, .ignoreDefencePersent = kIgnoreAllDefence});
}

// Takes away each protection before the blow: the brain's IMMORTAL behaviour, the pet's
// immortality and the Immortal flag. Setting alive to true lets the check after SetDamage tell
// whether the blow ended it; if not, OnDie is called directly.
void Mob::Dismiss(const Hit& killingBlow) {
    if (const auto brain = GetComponent<AIController>()) brain->Remove(AIExtraBehavior::IMMORTAL);
    StopPetsImmortal();
    alive = true;
    Immortal = false;
    SetDamage(killingBlow);
    if (alive) OnDie();
    Network::Destroy(Owner());
}

int Mob::Score() const {
    return FileBasedPrefs::GetInt("besty_count_" + creatureID);
}

// Counts the thresholds reached, from 0 to 5. With 60 kills the thresholds 1 and 50 are met, so
// the rank is 2.
int Mob::Rank() const {
    return static_cast<int>(
        std::ranges::count_if(kKillsForRank, [kills = Score()](int needed) { return kills >= needed; }));
}

void Mob::FindOnThisLocation(Locations location, const std::vector<std::vector<Ref<SceneObject>>>& floorLists,
                             const std::vector<Ref<SceneObject>>& anyFloor) {
    // The old entry goes first, so a repeated call replaces the record of this location instead of
    // adding a second one.
    std::erase_if(locations, [location](const LocationData& home) { return home.location == location; });
    LocationData home{.location = location};
    for (int floor = 1; floor <= Count(floorLists); ++floor) {
        if (!Contains(floorLists[floor - 1], Owner())) continue;
        if (home.minFloor == 0) home.minFloor = floor;
        // Only the first and last floors are kept: a monster listed on floors 2 and 4 of six is
        // recorded as 2 to 4, floor 3 included. Being on the last list means it also lives on all
        // deeper floors.
        home.maxFloor = floor == Count(floorLists) ? LocationData::kEveryDeeperFloor : floor;
    }
    if (Contains(anyFloor, Owner())) {
        // A minFloor of 0 means that no list held the monster, so the range then starts at floor
        // 1.
        home.minFloor = std::max(home.minFloor, 1);
        home.maxFloor = LocationData::kEveryDeeperFloor;
    }
    if (home.minFloor != 0) locations.push_back(home);
    std::ranges::stable_sort(locations, {}, &LocationData::location);
}

}  // namespace gloam
