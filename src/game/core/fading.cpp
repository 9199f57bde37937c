/*
 * Darkens the screen, changes the scene behind the black and lightens the screen again on the
 * other side. A request records its destination in the prefs, stops the running fade and starts
 * one routine, which waits for black, closes the run's prefs if asked, and then loads directly
 * when offline or leaves the load to the host in a session. The stairs of a dungeon floor may swap
 * the loaded scene for a detour drawn from the run's seed, while the recorded destination stays as
 * requested. The fades share one image, so two of them must not run at once.
 */
#include "game/core/fading.h"

#include "game/actors/character.h"
#include "game/base/passive_skills_ui.h"
#include "game/coop/lobby_manager.h"
#include "game/core/character_statistic_database.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/run_keys.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/player/player_input_manager.h"
#include "game/world/tower_mod.h"
#include "platform/physics/body.h"
#include "platform/replication/network.h"
#include "platform/tween/tween.h"
#include "platform/widgets/image.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

// Before anything else in a new scene, so that its time scale and its own scene changes are not overruled.
constexpr int kFadingOrder = -200;

// The share of the remaining way that one frame of a fade covers.
constexpr float kStepInRun = 0.08f;
constexpr float kStepElsewhere = 0.14f;
constexpr float kFramesPerSecond = 60;  // A slow frame counts as several.
// A fade covers a share of the remaining gap per frame and would never quite arrive, so it ends
// below this squared distance, that is 0.00001 in colour. From opaque to clear at 0.08 a frame
// this takes 139 frames, a little over two seconds at 60 a second.
constexpr float kArrivedSqrDistance = 1e-10f;
constexpr float kSeeThroughAlpha = 0.1f;

// Bounds the wait in FadeIn, so that a floor whose soft shadows are never updated still becomes
// visible.
constexpr int kMaxStepsForShadows = 11;
constexpr float kHostPollSeconds = 0.2f;

constexpr std::array kCampChanceByLevel{0.12f, 0.15f, 0.17f, 0.20f, 0.24f, 0.27f};
constexpr int kCampIsRecentFloors = 2;
constexpr int kCampIsDueFloors = 6;
constexpr int kCampIsOverdueFloors = 10;
// Exceeds the best base chance of 0.27, so soon after a camp the sum is negative at every level
// and no camp is drawn.
constexpr float kRecentCampPenalty = 0.3f;
constexpr float kDueCampBonus = 0.35f;
constexpr float kAmbushChance = 0.06f;
constexpr float kTowerAmbushChance = 0.18f;
constexpr float kTreasuryChance = 0.05f;
constexpr std::array kAmbushes{"_ambush", "_ambush2"};
constexpr std::array kTreasuries{"_treasury1", "_treasury3", "_treasury4", "_treasury5"};
// Spreads the floors of one run far apart among the sequences that a seed can start.
constexpr std::uint64_t kFloorMix = 0xD1B54A32D192ED03;

float SqrDistance(Color a, Color b) {
    const Color gap = a + b * -1;
    return gap.r * gap.r + gap.g * gap.g + gap.b * gap.b + gap.a * gap.a;
}

// Scales a draw to an index: with four scenes, 0.6 gives 2.4 and so entry 2. A draw of exactly 1
// would give 4, one past the end, hence the upper bound. The list must not be empty.
std::string OneOf(std::span<const char* const> scenes, RandomSource& draws) {
    return scenes[std::min(TruncateToInt(Random::ValueFrom(draws) * Count(scenes)), Count(scenes) - 1)];
}

bool MayTurnAside(std::string_view sceneName) {
    // The manager belongs to the scene being left, so it is the floor with the stairs that must be
    // a generated dungeon; without a manager there is no detour.
    const Ref<GameManager> game = GameManager::Instance;
    return game && game->locationType == LocationTypes::generatedDungeon && !game->BossArena &&
           sceneName != "mainMenu" && sceneName != "world";
}

// Drawn when the run first comes to stairs that may turn aside, and kept with the run until it ends.
std::uint64_t RunSeed() {
    int seed = Prefs::GetInt(RunKeys::kSeed);
    // Zero stands for "no seed yet", so a drawn seed is raised to at least 1; a stored zero would
    // be drawn anew at the next stairs.
    if (seed == 0) Prefs::SetInt(RunKeys::kSeed, seed = std::max(Random::FreshSeed(), 1));
    return static_cast<std::uint64_t>(seed);
}

std::optional<std::string> RollDetour() {
    const int floor = GameManager::Instance->curDungLvl;
    const float ambushChance = TowerMod::isActive(TowerMod::ModTypes::Ambushes) ? kTowerAmbushChance : kAmbushChance;
    std::optional<std::string> detour =
        Fading::DetourOf(RunSeed(), floor, Fading::TraderChance(Prefs::GetInt("bld_campChance")), ambushChance);
    // Written only after the draw, because TraderChance reads lastShopFloor: stored earlier, this
    // floor would count as zero floors since a camp and take the penalty.
    if (detour == "_shop") {
        Prefs::SetInt("lastShopFloor", floor);
        CharacterStatisticDatabase::AddValue_All_Simple(StatisticTypesChilds::floors_camps);
    }
    return detour;
}

bool ShadowsArePending() {
    const Ref<GenerationManager> generation = GenerationManager::Instance;
    return generation && generation->GEN && !generation->GEN->wasUpdateSoftShadows;
}

bool FloorHasArrived() {
    const Ref<GenerationManager> generation = GenerationManager::Instance;
    return !generation || generation->WasGenerated || LobbyManager::CheckStaticLocation(Scene::Name());
}

// A client's hero may stand in the dark before the host's floor is there, and must come to no harm meanwhile.
Routine WaitForHostsFloor() {
    // Immortality is renewed at each poll, since the hero may appear between two of them. The loop
    // also ends when the session is lost, and the flag is cleared on that way out too.
    while (GameManager::IsOnlineClient() && !(GameManager::Instance->Player_Mine() && FloorHasArrived())) {
        if (const Ref<Character> hero = GameManager::Instance->Player_Mine()) hero->Immortal = true;
        co_await RealSeconds(kHostPollSeconds);
    }
    if (const Ref<Character> hero = GameManager::Instance->Player_Mine()) hero->Immortal = false;
}

void LoadForAllPeers(const std::string& sceneName) {
    if (const Ref<GameManager> game = GameManager::Instance) {
        game->Players_Normalize();
        for (const Ref<Character>& hero : game->Players_Other()) {
            const Ref<Body> body = hero->GetComponent<Body>();
            body->simulated = false;
            body->SetKinematic(true);
        }
    }
    Network::LoadScene(sceneName);
}

bool IsChoosingPerk() {
    return GameManager::Instance && PassiveSkillsUI::Instance && PassiveSkillsUI::Instance->IsActive();
}

}  // namespace

REFLECT(Fading, Component) {
    type.Order(kFadingOrder);
    FIELDS(fadeImage, duration);
}

void Fading::OnCreate() {
    Instance = this;
}

void Fading::OnFirstFrame() {
    Time::SetScale(1);
    // A change of scene may have been requested before the first frame; a fade-in would then pull
    // the image against the fade-out.
    if (!leaving_) Start(FadeIn());
}

bool Fading::GameStarted() {
    // True well before the fade-in ends: at 0.08 a frame alpha drops below 0.1 after 28 frames.
    return Instance && Instance->fadeImage->color.a < kSeeThroughAlpha;
}

void Fading::LoadScene(std::string_view sceneName, bool /*destroyCamera*/, bool useLoadingScreen,
                       bool useRandomEvents) {
    if (const Ref<GameManager> game = GameManager::Instance) {
        game->autoSaveEnabled = false;
        game->SaveTimer();
    }
    // Ends a fade-in or an earlier request; otherwise two routines would drive the image and both
    // might load.
    Instance->StopAllRoutines();
    Prefs::SetString("loc", sceneName);
    if (PlayerInputManager::Instance) PlayerInputManager::Instance->SaveCurUsableIndex();

    // The roll comes last because it stores a camp's floor and statistic, and because it uses the
    // manager that MayTurnAside has checked.
    const auto detour = useRandomEvents && MayTurnAside(sceneName) ? RollDetour() : std::nullopt;
    // The key exists only while a detour is under way, and names the scene that was left for it.
    if (detour) {
        Prefs::SetString("prevLocation", Scene::Name());
    } else {
        Prefs::DeleteKey("prevLocation");
    }
    Instance->Start(Instance->FadeOutAndLoad(detour.value_or(std::string(sceneName)), useLoadingScreen));
    Prefs::ManualySave();
}

void Fading::LoadScene_Network(std::string_view sceneName, bool /*destroyCamera*/, bool useLoadingScreen) {
    Instance->StopAllRoutines();
    Prefs::SetString("loc", sceneName);
    if (!Network::IsConnected()) {
        Prefs::ManualySave();
        return;
    }
    Prefs::DeleteKey("prevLocation");
    Instance->Start(Instance->FadeOutAndLoad(std::string(sceneName), useLoadingScreen));
}

std::optional<std::string> Fading::DetourOf(std::uint64_t runSeed, int floor, float traderChance, float ambushChance) {
    // The floor is mixed into the first output of the run's seed. The product may wrap around,
    // which is well defined for unsigned numbers.
    RandomSource draws(RandomSource(runSeed).Next() ^ static_cast<std::uint64_t>(floor) * kFloorMix);
    // Each test takes a fresh draw and is reached only if the earlier ones failed. With a trader
    // chance of 0.12 and an ambush chance of 0.06, camps come at 12%, ambushes at 0.88 * 0.06 =
    // 5.3% and treasuries at 0.88 * 0.94 * 0.05 = 4.1%. Reordering the tests or adding a draw
    // changes the detours of every seed.
    if (Random::ValueFrom(draws) < traderChance) return "_shop";
    if (Random::ValueFrom(draws) < ambushChance) return OneOf(kAmbushes, draws);
    if (Random::ValueFrom(draws) < kTreasuryChance) return OneOf(kTreasuries, draws);
    return std::nullopt;
}

float Fading::TraderChance(int lvl) {
    float chance = kCampChanceByLevel[HasIndex(kCampChanceByLevel, lvl) ? lvl : 0];
    // A missing lastShopFloor reads as 0, so floors 1 and 2 of such a run count as just after a
    // camp. At level 2, one floor after a camp gives 0.17 - 0.3, four floors give 0.17 and seven
    // give 0.17 + 0.35 = 0.52. A stored floor deeper than the present one gives a negative
    // distance, which earns neither change.
    const int floorsSinceCamp = GameManager::Instance->curDungLvl - Prefs::GetInt("lastShopFloor");
    if (floorsSinceCamp >= kCampIsDueFloors) chance += kDueCampBonus;
    if (floorsSinceCamp >= 0 && floorsSinceCamp <= kCampIsRecentFloors) chance -= kRecentCampPenalty;
    const bool suppressed = floorsSinceCamp < kCampIsOverdueFloors && TowerMod::isActive(TowerMod::ModTypes::RareCamp);
    return suppressed ? 0 : chance;
}

Routine Fading::FadeIn() {
    fadeImage->Owner()->SetActive(true);
    fadeImage->color = colors::kBlack;
    co_await EndOfFrame();
    // In real time, since the greeting of a new player all but stops the game.
    for (int step = 0; step < kMaxStepsForShadows && ShadowsArePending(); ++step) co_await RealSeconds(Time::kStep);
    // Waits while the screen is still black; the routine uses the manager unchecked, so it is
    // tested here.
    if (GameManager::IsOnlineClient() && GameManager::Instance) co_await WaitForHostsFloor();
    co_await FadeTo(colors::kClear);
    fadeImage->Owner()->SetActive(false);
}

Routine Fading::FadeToBlack_Simple() {
    fadeImage->Owner()->SetActive(true);
    fadeImage->color = colors::kClear;
    if (GameManager::Instance) GameManager::Instance->SavePrefs();
    co_await EndOfFrame();
    co_await FadeTo(colors::kBlack);
}

// The name is taken by value, since the routine outlives the call that started it. The image keeps
// its present colour, so an interrupted fade-in turns back from where it was.
Routine Fading::FadeOutAndLoad(std::string sceneName, bool useLoadingScreen) {
    leaving_ = true;
    fadeImage->SetHitTarget(true);  // The scene that is being left takes no more clicks.
    if (sceneName != "mainMenu") co_await EndOfFrame();
    fadeImage->Owner()->SetActive(true);
    // Time stops only offline. The fade goes on regardless because it counts real time, and the
    // next scene's OnFirstFrame restores the scale.
    if (!Network::IsConnected()) Time::SetScale(0);
    co_await EndOfFrame();
    co_await FadeTo(colors::kBlack);

    if (savePrefsOnLoad) {
        if (GameManager::Instance) GameManager::Instance->ExitPrefs();
        Prefs::SaveOnExit();
    }
    // In a session only the host orders the load; a client's routine ends here with the screen
    // black. Neither the loading screen nor an open perk choice matters on this path.
    if (Network::IsConnected()) {
        if (Network::IsHost()) LoadForAllPeers(sceneName);
        co_return;
    }
    while (IsChoosingPerk()) co_await NextFrame();

    Tween::KillAll();
    if (useLoadingScreen) Prefs::SetString("sceneName", sceneName);
    Scene::Load(useLoadingScreen ? loadingScreenScene : sceneName);
}

Routine Fading::FadeTo(Color target) {
    while (SqrDistance(fadeImage->color, target) >= kArrivedSqrDistance) {
        const float step = GameManager::Instance ? kStepInRun : kStepElsewhere;
        // A frame of 50 ms counts as three, and three steps of 0.08 compound to 1 - 0.92^3 = 0.22
        // rather than add up to 0.24. A frame counts as one at least, so a short one still moves
        // the fade.
        const float frames = std::max(1.0f, std::round(Time::RealDelta() * kFramesPerSecond));
        fadeImage->color = Lerp(fadeImage->color, target, 1 - std::pow(1 - Clamp01(step * duration), frames));
        co_await EndOfFrame();
    }
}

}  // namespace gloam
