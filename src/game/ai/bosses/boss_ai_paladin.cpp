/*
 * Stages the paladin's fight: the wait before it, the sealing of the hall, the introduction and
 * the end. SetUp keeps him dormant until a local hero exists, then scales him and places the
 * camera. The fight opens through InitBoss, either directly or through WakeFromHit when he is
 * struck first, and FightStarted keeps it from opening twice. InitBossCoroutine then locks the
 * doors, gathers the heroes and holds them while his name is shown. OnDefeated puts away what
 * would otherwise remain.
 */
#include "game/ai/bosses/boss_ai_paladin.h"

#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/combat/debuff.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/generation/generation_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/player_controller.h"
#include "game/ui/music_controller.h"
#include "game/world/trigger_event.h"
#include "game/world_objects/uo_door.h"
#include "platform/animation/animator.h"
#include "platform/common/scope_exit.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {

REFLECT(BossAI_Paladin, BossAI) {
    FIELDS(doorEnter, doorExit, triggerEvent, HummerChild, HummerGo, SecondHandLeft, SecondHandRight, SFX_Scream,
           SFX_Abyss, SFX_StoneCrashes, shieldCD);
    FIELDS(Particles2, RockParticles, RockMark, RockParticlesBack, RockDebuff, rockPosition, rockMainCD, rockTime,
           rockCD, rockRange);
    METHODS(InitBoss, HummerSkillEvent, SecondPhaseEvent, Attack360Event, RockEvent, InstParticles, PlaySFX_Scream);
}

namespace {

constexpr std::string_view kCounter = "PaladinBoss";
constexpr float kHealthPerHeroDamage = 5;
constexpr float kRegenerationAtRest = 30;
constexpr float kRisingSeconds = 1;
constexpr float kNamingSeconds = 0.5f;
// Where the local heroes are put, from the boss.
constexpr std::array<Vec2, 2> kInsideTheDoor{{{0, -5.5f}, {-1, -5.5f}}};

constexpr float kLowestViewInFight = 8.8f;
constexpr Vec2 kLowestViewAfterwards{0, 8.5f};
constexpr float kViewRisePerSecond = 10;

}  // namespace

BossAI_Paladin::BossAI_Paladin() : StoryBoss({kCounter, "ach_paladinBoss", "waterDung", "ruins"}) {}

Routine BossAI_Paladin::SetUp() {
    ShowPanel(false);
    _creature->lockAsTarget = false;
    // Without a parent the hammer no longer follows him, nor is it hidden along with him, which is
    // why OnDefeated hides it by itself.
    HummerGo->SetParent({});
    // The outer limit turns a stored 0 or less into level 1 as well.
    TakeLevel(std::max(FileBasedPrefs::GetInt(kCounter, 1), 1));
    while (!GameManager::Instance || !GameManager::Instance->Player_Mine()) co_await PhysicsStep();

    // What follows relies on the local hero, so it has to stay behind the wait.
    GrowHealth();
    MatchHero(kHealthPerHeroDamage);
    // Holds only while he waits: InitBossCoroutine sets it to 0, so that he doesn't heal during
    // the fight.
    mob->SetHP_reg(kRegenerationAtRest);
    CameraController::Instance->useBossArenaOffset = false;
    if (GenerationManager::Instance)
        CameraController::Instance->JumpTo(GenerationManager::Instance->customCharacterPosition);
    ShowExtraArms(false);
    anim->SetFloat("animSpeed", animSpeed);
}

void BossAI_Paladin::InitBoss() {
    // The coroutine gets to StartFight before its first wait, so a second call finds the flag set.
    if (!FightStarted) Start(InitBossCoroutine());
}

void BossAI_Paladin::WakeFromHit() {
    // The trigger is switched off first, as moving the heroes inside could otherwise set it off.
    if (triggerEvent) triggerEvent->Owner()->SetActive(false);
    // A hit can come from anywhere, so all local heroes are brought in, wherever they stand.
    GatherHeroes(true);
    InitBoss();
}

Routine BossAI_Paladin::InitBossCoroutine() {
    mob->SetHP_reg(0);
    CameraController::Instance->useBossArenaOffset = true;
    MusicController::Instance->ChangeState(MusicController::MUSIC_STATE::BOSS);
    anim->SetTrigger("Init");
    anim->SetFloat("animSpeed", animSpeed);
    ShowExtraArms(false);
    Start(CameraClampCoroutine());
    SealHall();
    ShowPanel(true);
    mob->lockAsTarget = true;
    GatherHeroes(false);
    ActivateSpawners(false);
    HoldHero();
    // The release hangs on the scope, so the hero is freed even if the routine ends early. The
    // reference is checked because the boss may be gone by then. Normally the hold lasts 1.5
    // seconds.
    const ScopeExit release([boss = Ref<BossAI_Paladin>(this)] {
        if (boss) boss->ReleaseHero();
    });
    if (targetPC) targetPC->SetSpawnedMobsPositions(false);
    StartFight();
    UpdateStatsUI();
    co_await Seconds(kRisingSeconds);
    AnnounceName();
    CameraController::Instance->controled = true;
    co_await Seconds(kNamingSeconds);
}

Routine BossAI_Paladin::CameraClampCoroutine() {
    CameraController& camera = *CameraController::Instance;
    // Raises the lower edge of the view step by step, so the picture doesn't jump. From 0 it takes
    // about 0.9 seconds; an edge that is already high enough stays as it is.
    for (float lowest = camera.minPosition.value_or(Vec2()).y; lowest < kLowestViewInFight;) {
        lowest += Time::Delta() * kViewRisePerSecond;
        camera.minPosition = Vec2(0, lowest);
        co_await EndOfFrame();
    }
}

void BossAI_Paladin::SealHall() {
    // Only an open door is used, since using a closed one would open it. This comes before the key
    // is demanded below.
    if (doorEnter && doorEnter->Opened->ActiveSelf()) doorEnter->OnUseRPC();
    for (const Ref<UO_Door>& door : {doorEnter, doorExit}) {
        if (door) door->needKey = true;
    }
}

// Nobody is shut out: those who lag behind are brought in.
void BossAI_Paladin::GatherHeroes(bool wherever) {
    GameManager& game = *GameManager::Instance;
    for (int player = 0; player < (game.PlayersSplitScreen() ? 2 : 1); ++player) {
        const Ref<Character> hero = game.Player_Mine(player);
        const Vec2 place = Position2D() + kInsideTheDoor[player];
        // The line lies 5.5 units below the boss. With him at 20, a hero at 14 is moved to 14.5
        // and one at 16 stays put.
        if (hero && (wherever || hero->Position2D().y < place.y)) hero->Owner()->SetPosition2D(place);
    }
}

void BossAI_Paladin::ShowExtraArms(bool shown) {
    // The arms are hidden by a clear colour, so their objects remain active.
    SecondHandLeft->color = SecondHandRight->color = shown ? colors::kWhite : colors::kClear;
}

void BossAI_Paladin::OnFrame() {
    if (!HasTarget()) return;
    // A hit from outside gives him a target before it has woken him.
    if (FightStarted) UpdateStatsUI();
    // He keeps his direction from the start of the rock phase to its end.
    if (!rockPhaseStart && !rockPhase) FaceTarget();
    DecayDamageLimit();
}

void BossAI_Paladin::OnDefeated() {
    StoryBoss::OnDefeated();
    feedback::Show(HummerGo, false);
    // Lowers the edge of the view from the fight's 8.8 to 8.5.
    CameraController::Instance->minPosition = kLowestViewAfterwards;
}

}  // namespace gloam
