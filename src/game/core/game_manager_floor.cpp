/*
 * Turns the loss of a monster into floor progress: CheckMobsOnFloor takes it off the lists, and
 * when mobsGo is empty CheckFloorIsCleared announces the clear, credits it and offers aid. While
 * floorWasCleared is set no further clear is announced; a boss kill takes its own path and does
 * not consult the flag. Progress lives in Prefs as named integers that the achievement checks read
 * back, so counters have to rise before those checks run. The remaining methods find free ground
 * for portals and drive the arrow, the light and the time scale.
 */
#include "game/core/game_manager.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/coop/custom_network.h"
#include "game/core/character_statistic_database.h"
#include "game/core/file_based_prefs.h"
#include "game/core/run_keys.h"
#include "game/core/texts.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/key_binding.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/player/ui_arrow_to_target.h"
#include "game/saving/achievements_manager.h"
#include "game/saving/analytics_manager.h"
#include "game/ui/settings_manager.h"
#include "game/ui/sfx_controller.h"
#include "game/world/quest_manager.h"
#include "game/world/tower_mod.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

struct KillAchievement {
    std::string_view counter;
    int threshold;
    std::string_view id;
};

// One counter can satisfy several rows: at 800 KilledMonsters both ach_kills200 and ach_kills800
// are sent.
constexpr KillAchievement kKillAchievements[] = {
    {"undeadKiller", 300, "ach_undeadKiller"},   {"KilledMonsters", 200, "ach_kills200"},
    {"KilledMonsters", 800, "ach_kills800"},     {"KilledMonsters", 2000, "ach_kills2000"},
    {"KilledMonsters", 10000, "ach_kills10000"}, {"godslayer", 50, "ach_godslayer"},
    {"monsterHunter", 50, "ach_monsterHunter"},  {"giantHunter", 50, "ach_giantHunter"},
};
constexpr float kFastClearSeconds = 45;
constexpr int kLongClearStreak = 9;
// CheckClearedFloors looks for an exact match, so a total of 10 brings the message and 11 does
// not.
constexpr std::array kShortcutFloors{5, 10, 25, 50};

constexpr int kVeteransWhoHeal = 2;
constexpr int kVeteransWhoOpenPortals = 3;
constexpr float kArrowShowDistance = 1.5f;

constexpr float kClearedLight = 0.85f;
constexpr float kClearedVignette = 0.25f;
constexpr float kBrighteningSpeed = 0.25f;
constexpr float kSlowMotionScale = 0.6f;

constexpr LayerMask kObstacles = LayerMask::Of({8, 21, 25});
// With kRingShrinkage this lets a portal's inner radius of 1 sink to about 0 by the last try: 1 -
// 20 * 0.05.
constexpr int kPlacementAttempts = 21;
constexpr float kRingShrinkage = 0.05f;
constexpr float kSightOvershoot = 0.6f;
constexpr float kClearance = 0.4f;
constexpr float kPortalMinDistance = 1;
constexpr float kPortalMaxDistance = 1.5f;
constexpr float kPortalGapToStairs = 0.5f;

Ref<Generation> Generator() {
    return GenerationManager::Instance ? GenerationManager::Instance->GEN : nullptr;
}

Ref<SceneObject> GeneratedStairs() {
    return Generator() ? Generator()->stairsOnThisFloor : nullptr;
}

// The generator's stairs win. The tag search covers a machine whose generator holds none, as on an
// online client.
Ref<SceneObject> Stairs() {
    return GeneratedStairs() ? GeneratedStairs() : Scene::FindWithTag("Stairs");
}

// Nothing records what was already sent, so once a threshold is met the achievement is sent again
// on each later call.
void ReportKillAchievements() {
    for (const KillAchievement& achievement : kKillAchievements) {
        if (Prefs::GetInt(achievement.counter) >= achievement.threshold)
            AchievementsManager::SendAchievement(achievement.id);
    }
}

void OpenPortalBeside(Ref<SceneObject> portal, Vec2 anchor, float leastDistance) {
    const Vec2 place = GameManager::GetPositionAround(anchor, kPortalMinDistance, kPortalMaxDistance, leastDistance);
    CustomNetwork::Instantiate(portal, place, (anchor - place).Angle());
}

}  // namespace

// An escapist leaves the lists as a slain monster does, so it can be the one that clears the
// floor, but it adds nothing to KilledMonsters or undeadKiller and returns before quests and
// analytics. A second call for the same mob finds nothing to remove and does not raise
// KilledMonsters again.
void GameManager::CheckMobsOnFloor(Ref<SceneObject> mob, bool checkInGM, bool escapist) {
    const Ref<Mob> monster = mob->GetComponent<Mob>();
    if (!escapist && AchievementsManager::IsSignedIn()) {
        AchievementsManager::SendAchievement("ach_firstKill");
        if (monster->mobClass == MobClassess::undead) Prefs::AddInt("undeadKiller", 1);
    }
    // First, because a monster that is already switched off would be tidied away uncounted.
    if (checkInGM && RemoveFirst(mobsGo, mob)) {
        if (!escapist) Prefs::AddInt("KilledMonsters", 1);
        RemoveFirst(mobsAI, mob->GetComponent<AIController>());
    }
    // The removal and this tidying both come before CheckFloorIsCleared, which takes an empty
    // mobsGo to mean a cleared floor.
    NormalizeMobsList();
    CheckFloorIsCleared(monster);
    CountRankedKill(*monster);
    if (escapist) return;

    // Comes after both counting steps, so that this kill's own increments, godslayer included, can
    // reach a threshold now and not one kill later.
    ReportKillAchievements();
    if (monster->faction != c::Factions::Human) {
        QM->Guarded([&] {
            QM->SendCondition(QuestTypes::KILLING_MONSTERS, monster->creatureID, 0);
            QM->SendCondition(QuestTypes::KILLING_MONSTERS_CLASS, EnumName(monster->mobClass), 0);
        });
    }
    AnalyticsManager::OnKillingMob(monster);
}

void GameManager::CountRankedKill(const Mob& monster) {
    if (monster.mobPriority == MobPriority::elite) Prefs::AddInt("giantHunter", 1);
    if (monster.mobPriority != MobPriority::miniBoss) return;

    const Ref<BossAI> boss = monster.GetComponent<BossAI>();
    const std::string& name = monster.creatureLocalizedName.Text();
    // Without a name the message would hold only its second half, so it is skipped along with
    // ClearProgressIncrement; monsterHunter still rises.
    if (boss && !text::Trim(name).empty()) {
        const std::string slain = LocalizeUpper("UI/Other/MiniBossKilled_" + EnumName(boss->gender));
        ShowMessage(text::ToUpper(name) + " " + slain, ShowLevelClearedSound);
        ClearProgressIncrement();
    }
    Prefs::AddInt("monsterHunter", 1);
}

// A boss kill is announced whatever else remains in mobsGo, and it returns before the floor credit
// and the veterans' aid.
void GameManager::CheckFloorIsCleared(Ref<Mob> monster) {
    if (monster && monster->mobPriority == MobPriority::boss) return AnnounceBossKill();
    if (!mobsGo.empty() || floorWasCleared) return;

    // In a boss arena an empty list counts as a clear only in the ambush location. Elsewhere in an
    // arena the flag stays down and no aid is offered.
    if (BossArena) {
        if (location != Locations::_ambush) return;
        AnnounceCleared("UI/Other/FloorClearedAmbush");
        CharacterStatisticDatabase::AddValue_All_Simple(StatisticTypesChilds::floors_ambushes);
    } else if (locationType == LocationTypes::generatedSublocation) {
        AnnounceCleared("UI/Other/FloorClearedSubloc");
        CharacterStatisticDatabase::AddValue_All_Simple(StatisticTypesChilds::floors_sublocations);
    } else {
        AnnounceCleared("UI/Other/FloorCleared");
        CreditClearedFloor();
    }
    OfferVeteranAid();
}

void GameManager::AnnounceBossKill() {
    ShowMessage(Localize("UI/Other/BossKilled"), ShowLevelClearedSound);
    Prefs::AddInt("godslayer", 1);
    Prefs::SetInt("thisIsClear", 1);
    PointArrowAtStairs(Player_Mine(), Stairs());
    ClearProgressIncrement();
    HealAll();
}

void GameManager::AnnounceCleared(std::string_view term) {
    floorWasCleared = true;
    ShowMessage(LocalizeUpper(term), ShowLevelClearedSound);
    ClearProgressIncrement();
    ResurrectPlayer();
    CreateDirArrow();
}

void GameManager::CreditClearedFloor() {
    CharacterStatisticDatabase::AddValue_All_Simple(StatisticTypes::floorsCleared);
    if (const Ref<Character> hero = Player_Mine()) hero->Player()->ClearedFloorsIncrement();
    for (const Ref<Character>& hero : Player_Local()) hero->SetClearCounterProgress(hero->ClearCounterProgress() + 1);
    // Reads the hero's clearedFloors through ClearedFloorsInAll, so the increment above has to
    // come first for this floor to be part of the total.
    CheckClearedFloors();
    if (Time::Now() - timeFloorStart <= kFastClearSeconds) AchievementsManager::SendAchievement("ach_fastClear");
    if (!PIM->normalAttackWasUsed) AchievementsManager::SendAchievement("ach_noPlainAttack");
    if (Prefs::GetInt("clearsList") >= kLongClearStreak) AchievementsManager::SendAchievement("ach_clearStreak");
}

// The aid adds up: two veterans bring the heal, three bring the heal and the portal. RareAltars
// withholds the heal but not the portal.
void GameManager::OfferVeteranAid() {
    if (veterans >= kVeteransWhoHeal && !TowerMod::isActive(TowerMod::ModTypes::RareAltars)) {
        PIM->CharacterStats_ShowHeal(true);
    }
    if (veterans < kVeteransWhoOpenPortals) return;
    // A client's generator did not place the stairs; they came from the host.
    if (IsOnlineClient() && Generator()) Generator()->stairsOnThisFloor = Stairs();
    // Tests the generator's own reference and not Stairs(), because OpenPortalToStairs reads only
    // that one.
    if (GeneratedStairs()) PIM->CharacterStats_ShowPortal(true);
}

// Without stairs it returns at once, so the light is not raised and the spawners are not switched
// off either.
void GameManager::CreateDirArrow() {
    const Ref<SceneObject> stairs = Stairs();
    if (!stairs) return;
    Prefs::SetInt("thisIsClear", 1);
    const int players = KeyBinding::Instance ? KeyBinding::Instance->activePlayersCount() : 1;
    // Offline each index picks one split-screen hero. Online the index is ignored and the hero
    // owned here is returned. An index with no hero is passed over by PointArrowAtStairs.
    for (int player = 0; player < players; ++player) PointArrowAtStairs(Player_Mine(player), stairs);
    Start(LightAfterFloorCleared());
    ActivateSpawners(false);
}

void GameManager::PointArrowAtStairs(Ref<Character> hero, Ref<SceneObject> stairs) {
    if (!hero) return;
    const Ref<UIArrowToTarget> arrow = Instantiate(StairsArrow, hero->Position())->GetComponent<UIArrowToTarget>();
    arrow->bearer = hero->Owner();
    arrow->ChangeTarget(stairs, true, kArrowShowDistance);
}

// Cameras are handled one after another: the second player's view starts to brighten when the
// first is done. A missing light or vignette skips that player.
Routine GameManager::LightAfterFloorCleared() {
    for (int player = 0; player < CameraController::Instance->CamerasCount(); ++player) {
        const Ref<Character> hero = Player_Mine(player);
        const Ref<Light> light = hero ? hero->GetComponentInChildren<Light>(Inactive::Include) : nullptr;
        const Ref<Vignette> vignette = CameraController::Instance->GetBlur(player);
        // Runs until both goals are met, so the light may climb past 0.85 towards 1 while the
        // vignette is still fading. From 0.4 the vignette needs 0.15 / 0.25 = 0.6 seconds.
        while (light && vignette && (light->intensity < kClearedLight || vignette->intensity > kClearedVignette)) {
            if (light->intensity < 1 && SettingsManager::IsOn(&SettingsManager::vid_otherLight)) {
                light->intensity += kBrighteningSpeed * Time::kStep;
            }
            if (vignette->intensity > kClearedVignette) vignette->intensity -= kBrighteningSpeed * Time::Delta();
            co_await EndOfFrame();
        }
    }
}

// The floors cleared on earlier visits to this location.
int GameManager::ExtraClearedFloors() {
    const int slot = Prefs::GetInt("curChar");
    return Prefs::GetInt(Format("addClearedFloors_{0}_{1}", slot, Prefs::GetInt(Format("CurLocation_{0}", slot))));
}

int GameManager::ClearedFloorsInAll() {
    const Ref<Character> hero = Player_Mine();
    return (hero ? hero->Player()->clearedFloors : 0) + ExtraClearedFloors();
}

void GameManager::CheckClearedFloors() {
    const int floors = ClearedFloorsInAll();
    const bool tower = TowerMod::IsTowerRun();
    const std::string name = EnumName(tower ? Locations::obsidianTower : location);
    // The tower's record is also what opens the tower, so a run never creates it.
    const int record = Prefs::GetInt(name + "Endless", tower ? floors : 0);
    if (floors <= record || !RunKeys::IsEndless()) return;
    if (Contains(kShortcutFloors, floors)) ShowPenMessage(PenMessages::locations, name);
    Prefs::SetInt(name + "Endless", floors);
}

// Tries random points in a ring around targetPos and returns the first that has a clear line to it
// and free space around it. If all tries fail the result is targetPos itself, so callers must
// accept a place right on the target.
Vec2 GameManager::GetPositionAround(Vec2 targetPos, float minRadius, float maxRadius, float veryMinRadius) {
    for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
        const Vec2 draw = Random::InsideUnitCircle();
        // The distance is minRadius plus the draw's length times the ring's width: for radii 1 and
        // 1.5 and a draw of length 0.5 it is 1 + 0.5 * 0.5 = 1.25.
        const Vec2 candidate = targetPos + draw.Normalized() * minRadius + draw * (maxRadius - minRadius);
        // Widens the ring inwards after each try, which helps in tight rooms. The outer edge stays
        // put, and veryMinRadius is the floor: from 1 down to 0.5 takes ten tries.
        minRadius = Clamp(minRadius - kRingShrinkage, veryMinRadius, maxRadius);
        if (!ObstacleToTarget(targetPos, candidate, kSightOvershoot) &&
            !ObstacleAroundPosition_Circle(candidate, kClearance)) {
            return candidate;
        }
    }
    Random::InsideUnitCircle();  // A failed search takes one more draw from the sequence.
    return targetPos;
}

// The ray runs on past the target by offset, so a wall close behind a candidate rejects it too.
bool GameManager::ObstacleToTarget(Vec2 source, Vec2 target, float offset) {
    return static_cast<bool>(Physics::Raycast(source, target - source, Distance(source, target) + offset, kObstacles));
}

bool GameManager::ObstacleAroundPosition_Circle(Vec2 position, float radius) {
    return static_cast<bool>(Physics::OverlapCircle(position, radius, kObstacles));
}

void GameManager::OpenPortalToStairs(Ref<Character> hero) {
    const Ref<SceneObject> stairs = GeneratedStairs();
    if (!stairs) return;
    if (SFXController::Instance) SFXController::Instance->PlaySFX(sfx_openPortal);
    OpenPortalBeside(BluePortal_Prefab, hero->Position2D(), 0);
    // The larger least distance keeps this portal at least 0.5 from the stairs, unless the search
    // fails and falls back to their own position.
    OpenPortalBeside(BluePortal_Prefab, stairs->Position2D(), kPortalGapToStairs);
}

Routine GameManager::SlowMo(float time) {
    Time::SetScale(kSlowMotionScale);
    co_await Seconds(time);
    // Returns to 1 and not to the scale that was set before the call.
    Time::SetScale(1);
}

}  // namespace gloam
