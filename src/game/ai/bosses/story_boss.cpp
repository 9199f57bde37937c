/*
 * Sets up, introduces and pays out the bosses that end a location. TakeLevel fetches the mob that
 * the other set-up steps write to, so it has to run first; MatchHero ends the set-up by filling
 * the health and initialising the mob. Introduce holds the hero, waits on timers and starts the
 * fight, with a scope guard that undoes the hold. OnDefeated writes the progress to the prefs.
 */
#include "game/ai/bosses/story_boss.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/items/so_item_weapon.h"
#include "game/player/camera_controller.h"
#include "game/player/player_controller.h"
#include "game/saving/achievements_manager.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/container.h"
#include "platform/common/scope_exit.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr float kHealthSharePerLevel = 0.5f;
constexpr float kHealthPerHeroLevel = 3;
constexpr float kDamagePerLevel = 2;
constexpr int kHighestLevel = 30;

constexpr Vec2 kIntroView{0, -2};
constexpr float kIntroSeconds = 1.6f;
constexpr float kCameraReturnSeconds = 0.2f;
constexpr float kFirstVolleyDelay = 1;

}  // namespace

void StoryBoss::TakeLevel(int storedLevel) {
    mob = GetComponent<Mob>();
    // When the tower sets the mob up, the stored level goes unused and the containers are not
    // enriched.
    if (TryInitTower()) return;
    mob->lvl = storedLevel;
    for (const Ref<Container>& container : Scene::FindComponents<Container>()) Enrich(container->Owner());
}

void StoryBoss::GrowHealth() {
    // With HP_max() at 100, a boss of level 2 and a hero of level 10, this gives 100 + 100 * 2 *
    // 0.5 + 3 * 10 = 230.
    mob->hpMax =
        mob->HP_max() + mob->HP_max() * mob->lvl * kHealthSharePerLevel + kHealthPerHeroLevel * HeroRealLevel();
}

void StoryBoss::MatchHero(float healthPerDamage) {
    // Without a hero or a weapon in his hand, hpMax stays as the earlier steps left it.
    if (const Ref<Character> hero = LocalHero(); hero && hero->Weapon)
        mob->hpMax = mob->HP_max() + healthPerDamage * hero->Weapon->_damageMax + healthPerDamage * hero->Damage();
    mob->SetHP_cur(mob->HP_max());
    // Adds to the damage already there, so a second call would raise it again: level 3 adds 6 each
    // time.
    mob->attackDamage += kDamagePerLevel * mob->lvl;
    mob->Init();
}

void StoryBoss::HoldHero() {
    const Ref<Character> hero = LocalHero();
    if (!hero) return;
    targetPC = hero->Player();
    targetPC->playerTarget = mob;
    targetPC->Staing(0);
}

void StoryBoss::ReleaseHero() {
    // Still empty if HoldHero found no hero; then _target is left alone too.
    if (!targetPC) return;
    targetPC->Staing(1);
    _target = targetPC->Owner();
}

void StoryBoss::AnnounceName() const {
    GameManager& game = *GameManager::Instance;
    game.ShowMessage(mob->creatureLocalizedName.Text() + "\n", game.ShowFloorNameSound);
}

Routine StoryBoss::Introduce() {
    const Ref<CameraController> camera = CameraController::Instance;
    ActivateSpawners(false);
    camera->controled = false;
    camera->JumpTo(Position2D() + kIntroView);
    HoldHero();
    // However the intro ends, neither the hero nor the camera stays held.
    const ScopeExit release([boss = Ref<StoryBoss>(this), camera] {
        // The guard runs as the routine ends, so it frees the hero after about 1.6 + 0.2 = 1.8
        // seconds, while the camera is let go after 1.6.
        if (boss) boss->ReleaseHero();
        if (camera) camera->controled = true;
    });
    UpdateStatsUI();
    AnnounceName();
    co_await Seconds(kIntroSeconds);
    camera->controled = true;
    co_await Seconds(kCameraReturnSeconds);
    StartFight();
    archNext = Time::Now() + kFirstVolleyDelay;
}

void StoryBoss::EndIfSpent() {
    if (mob->HP <= 0) OnDeath();
}

void StoryBoss::Blast(float radius, LayerMask layers, const Hit& hit, float push) {
    for (const Ref<Collider>& other : Physics::OverlapCircleAll(Position2D(), radius, layers)) {
        if (!other) continue;
        // A creature of the boss's own faction takes no hit, but falls through to the container
        // test.
        if (const Ref<Creature> victim = other->GetComponent<Creature>(); victim && victim->faction != mob->faction) {
            victim->SetDamage(hit);
            if (victim->ctrl) victim->ctrl->PushMeFromPoint(Position2D(), push);
        } else if (const Ref<Container> container = other->GetComponent<Container>()) {
            container->SetDamage(1, false, false, {});
        }
    }
}

void StoryBoss::OnDefeated() {
    // Has to be read before the counter is raised below, where a 0 becomes 1.
    if (Prefs::GetInt(record_.counter) == 0) AchievementsManager::SendAchievement(record_.firstKillAchievement);
    // A tower run can earn the achievement, but it opens no location and leaves the counter alone.
    if (TowerMod::IsTowerRun()) return;
    if (Prefs::GetInt(record_.location) == 0) Prefs::SetInt(record_.location, 1);
    if (!record_.nextLocation.empty()) Prefs::SetInt(record_.nextLocation, 1);
    // A missing counter is read as 1 and becomes 2; a counter of 30 is clamped to 29 and so stays
    // at 30.
    Prefs::SetInt(record_.counter, Clamp(Prefs::GetInt(record_.counter, 1), -1, kHighestLevel - 1) + 1);
}

}  // namespace gloam
