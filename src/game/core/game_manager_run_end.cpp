#include "game/core/game_manager.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/coop/character_network_controller.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/coop/global_event_listener_dungeon.h"
#include "game/core/character_statistic_database.h"
#include "game/core/file_based_prefs.h"
#include "game/economy/crafting_forge_ui.h"
#include "game/items/so_item_equip.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_usable.h"
#include "game/player/player_controller.h"
#include "game/saving/achievements_manager.h"
#include "game/saving/dungeon_saving.h"
#include "game/ui/death_screen_new.h"
#include "game/ui/settings_manager.h"
#include "platform/input/haptics.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/net_entity.h"
#include "platform/widgets/button.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using Statistics = CharacterStatisticDatabase;
using Outcome = DeathScreenNew::GameOverType;

constexpr float kLoseInterestRadius = 5;
constexpr float kBloodSeconds = 1;
constexpr float kLyingTimeScale = 0.2f;
constexpr float kLyingSeconds = 1.5f;
constexpr float kRisingTimeScale = 0.5f;
constexpr float kRisingSeconds = 0.3f;
constexpr float kRisingBlastRadius = 1.5f;
constexpr float kRisingBlastFactor = 10;
constexpr float kLeastRisingBlast = 50;
// Online the ghosts that carry an item take turns, one of these in real seconds each, while the hero that fell last
// may rise first: a rising is told at once, and a turn is much longer than its crossing of the network, so that it is
// heard before the next turn begins.
constexpr float kRisingTurn = 3;
constexpr float kRisingWaitStep = 0.1f;

constexpr int kDefaultCardCount = 15;
constexpr int kNoRun = -1;

// What a hero class carries from one visit of a world-map card to the next.
struct CardProgress {
    int floor;
    int clearedFloors;
    int score;
};

int CurrentCard(int heroClass) {
    return Prefs::GetInt(Format("CurLocation_{0}", heroClass));
}

void StoreCardProgress(int heroClass, int card, CardProgress progress) {
    const std::string suffix = Format("{0}_location_{1}", heroClass, card);
    Prefs::SetInt("CurDeepChar_" + suffix, progress.floor);
    Prefs::SetInt("CurClearedChar_" + suffix, progress.clearedFloors);
    Prefs::SetInt("CurScoreChar_" + suffix, progress.score);
}

void StoreCarriedHero(int heroClass, std::string_view snapshot, std::string_view keptBag) {
    Prefs::SetString(Format("NeedLoading_ReturnToTheFortress_{0}", heroClass), snapshot);
    Prefs::SetString(Format("CurInventory_{0}", heroClass), keptBag);
}

void CountSaleOfBag(const Character& hero) {
    int pieces = 0, artifacts = 0, materials = 0, consumables = 0;
    for (const Shared<SO_Item>& item : hero.inventory) {
        if (!item) continue;
        ++pieces;
        if (const auto trash = item.As<SO_ItemTrash>()) {
            ++(trash->Artifact ? artifacts : materials);
        } else if (const auto gear = item.As<SO_ItemEquip>(); gear && gear->Quality <= Qualities::LEGENDARY5) {
            const int byQuality =
                static_cast<int>(StatisticTypesChilds::itemsSell_rare0) + static_cast<int>(gear->Quality);
            Statistics::AddValue_All_Simple(static_cast<StatisticTypesChilds>(byQuality));
        } else if (const auto usable = item.As<SO_ItemUsable>();
                   usable && !usable->passive && Prefs::GetInt(usable->Name) <= 1) {
            consumables += usable->count;
            pieces += usable->count - 1;
        }
    }
    Statistics::AddValue_All(StatisticTypes::itemsSell, pieces, true);
    Statistics::AddValue_All(StatisticTypesChilds::itemsSell_artifacts, artifacts, true);
    Statistics::AddValue_All(StatisticTypesChilds::itemsSell_crafting, materials, true);
    Statistics::AddValue_All(StatisticTypesChilds::itemsSell_usable, consumables, true);
}

void MakeMonstersLetGo(const Character& hero) {
    for (const Ref<Collider>& nearby :
         Physics::OverlapCircleAll(hero.Position2D(), kLoseInterestRadius, hero.Player()->targets)) {
        const Ref<AIController> brain = nearby->GetComponent<AIController>();
        if (brain && brain->_target == hero.Owner()) brain->_target = {};
    }
}

void BlastMonstersAround(const Character& hero) {
    for (const Ref<Collider>& nearby : Physics::OverlapCircleAll(hero.Position2D(), kRisingBlastRadius)) {
        const Ref<Mob> monster = nearby ? nearby->GetComponent<Mob>() : nullptr;
        if (!monster) continue;
        monster->SetDamage(
            {.dmg = std::max((hero.Damage() + hero.WeaponDamage()) * kRisingBlastFactor, kLeastRisingBlast)});
    }
}

bool IsPresent(const Ref<Character>& hero) {
    return static_cast<bool>(hero);
}

bool IsResurrection(const Shared<SO_Item>& item) {
    const auto usable = item.As<SO_ItemUsable>();
    return usable && usable->effect && usable->effect->buffType == BuffTypes::Ressurection;
}

}  // namespace

void GameManager::CharacterDeath(Ref<Character> character, bool fellNow) {
    if (deathOnce || runEnded_) return;
    if (SettingsManager::NeedVibration(false)) Haptics::Vibrate();
    Time::SetScale(isConnected() ? 1 : 0);
    character->CreateBlood(true);
    character->CreateBlood(true);
    deathOnce = true;
    MakeMonstersLetGo(*character);

    if (isConnected()) {
        Start(FallOnline(character, fellNow));
        return;
    }
    const auto rises = [this](Ref<Character> hero) { return hero && UseResurrectionItem(hero); };
    if (rises(character) || std::ranges::any_of(Heroes(playerList), rises)) return;
    EndRunInDeath(character);
}

// Online a peer holds only its own heroes' bags, so each peer looks through those alone and reports a revival through
// the hero's died flag. The hero that fell last rises at once where it is held and carries an item; the ghosts that
// carry one wait for their turn, in the order of their peers, which every peer sees alike, and rise only if nobody did
// meanwhile, so that a single item is spent however the falls crossed on the network. A peer that carries nothing
// waits for all the turns before it takes the death for final. A peer that was spared makes its fallen hero a ghost.
Routine GameManager::FallOnline(Ref<Character> fallen, bool fellNow) {
    const auto revived = [this] { return !Players_Alived().empty(); };
    if (fellNow && fallen->NetConfirm() && UseResurrectionItem(fallen)) co_return;
    const Ref<Character> carrier = [this] {
        for (const Ref<Character>& hero : Player_Local()) {
            if (CarriesResurrection(*hero)) return hero;
        }
        return Ref<Character>{};
    }();
    const int turn = carrier ? RisingTurnOf(*carrier) : static_cast<int>(std::ranges::count_if(playerList, IsPresent));
    const float turnBegins = Time::RealNow() + kRisingTurn * static_cast<float>(turn + 1);
    while (Time::RealNow() < turnBegins && !revived()) co_await RealSeconds(kRisingWaitStep);
    if (!revived() && carrier && UseResurrectionItem(carrier)) co_return;
    if (!revived()) co_return EndRunInDeath(fallen);

    deathOnce = false;
    if (!fallen || fallen->alive) co_return;
    if (fallen->NetConfirm()) {
        fallen->BecomeGhost();
        if (const auto replica = fallen->NetEntityCharacter()) replica->ShowOwnFate();
    } else {
        fallen->SetGhostState();
    }
}

// The place of the hero's peer among the party's peers, the host first.
int GameManager::RisingTurnOf(const Character& hero) const {
    const auto peerOf = [](const Character& someone) {
        const Ref<NetEntity> entity = someone.Entity();
        return entity ? std::optional(entity->OwnerPeer()) : std::nullopt;
    };
    const auto mine = peerOf(hero);
    return static_cast<int>(std::ranges::count_if(playerList, [&](const Ref<Character>& other) {
        const auto theirs = other ? peerOf(*other) : std::nullopt;
        return mine && theirs && *theirs < *mine;
    }));
}

void GameManager::EndRunInDeath(Ref<Character> character) {
    runEnded_ = true;
    AchievementsManager::SendAchievement("ach_firstDeath");
    // The statistics are the own hero's: online the last to fall may be another peer's hero, and on a shared screen
    // the second hero's fall is not the first player's.
    if (const Ref<Character> own = Player_Mine()) CountDeathCause(*own);
    if (!isConnected()) {
        for (const Ref<Character>& hero : Player_Local()) hero->Owner()->SetActive(false);
    }
    DeathScreenNew::Instance->ShowDeathScreen(playerList, isConnected() ? Outcome::RaidDeath : Outcome::Death);
    Statistics::AddValue_All_Simple(StatisticTypes::heroesDied);
    SaveTimer();
    if (location != Locations::CUSTOM_MAP) RemoveCurrentRaidData(false, character->PlayerID() == 1);
}

bool GameManager::CarriesResurrection(const Character& hero) {
    return std::ranges::any_of(hero.inventory, IsResurrection);
}

bool GameManager::UseResurrectionItem(Ref<Character> owner) {
    const auto found = std::ranges::find_if(owner->inventory, IsResurrection);
    if (found == owner->inventory.end()) return false;
    const Shared<Buff> effect = found->As<SO_ItemUsable>()->effect;
    owner->inventory.erase(found);
    owner->RemoveEffect(effect);
    Start(Resurrect(owner));
    return true;
}

Routine GameManager::Resurrect(Ref<Character> hero) {
    // Told before the hero stands up, so that no other peer spends an item of its own meanwhile.
    if (const auto replica = hero->NetEntityCharacter()) replica->ChangeDiedState(false);
    if (hero->bloodParticle) Destroy(Instantiate(hero->bloodParticle, hero->Position() - Vec3(0, 0, 1)), kBloodSeconds);
    hero->Owner()->SetActive(false);
    Time::SetScale(kLyingTimeScale);
    co_await RealSeconds(kLyingSeconds);

    // The player may have paused or given up meanwhile; the world must not start moving behind that screen.
    const auto setPace = [this](float scale) {
        if (screenState == ScreenStates::GAME || isConnected()) Time::SetScale(scale);
    };
    if (!hero) co_return;
    hero->Owner()->SetActive(true);
    BlastMonstersAround(*hero);
    HealMe(hero);
    setPace(kRisingTimeScale);
    co_await RealSeconds(kRisingSeconds);

    setPace(1);
    deathOnce = false;
    if (!hero) co_return;
    hero->alive = true;
    // A ghost that rises takes its notice down with it.
    if (const auto replica = hero->NetEntityCharacter()) {
        replica->ChangeDiedState(false);
        if (isConnected()) replica->ShowOwnFate();
    }
    hero->Player()->Staing(1);
    hero->Player()->UpdateSpeedModifier(1);
}

void GameManager::CountDeathCause(const Character& hero) const {
    const DeathCause cause = hero.Cause();
    if (cause.creature) {
        if (cause.boss || (BossArena && BossAI::InstanceOnFloor)) {
            Statistics::AddValue_All_Simple(StatisticTypesChilds::heroesDied_bosses);
        } else if (cause.monster) {
            Statistics::AddValue_All_Simple(StatisticTypesChilds::heroesDied_monster);
        }
    } else if (cause.trap) {
        Statistics::AddValue_All_Simple(StatisticTypesChilds::heroesDied_traps);
    } else if (cause.effect.As<Debuff>()) {
        Statistics::AddValue_All_Simple(StatisticTypesChilds::heroesDied_effects);
    }
}

void GameManager::ReturnToTheFortress(bool received) {
    if (std::exchange(runEnded_, true)) return;
    if (!received && isConnected() && DungeonNetworkManager::Instance)
        GlobalEventListener_Dungeon::SendEvent_ReturnToTheFortress();
    returnToTheFortressMode = true;
    CraftingForgeUI::Interrupt();
    // Before the result screen, which sells what the bags hold.
    for (const Ref<Character>& hero : Player_Local()) StoreReturningHero(*hero);
    DeathScreenNew::Instance->ShowDeathScreen(playerList,
                                              isConnected() ? Outcome::RaidEnd : Outcome::ReturnToTheFortress);
    SaveTimer();
    Statistics::AddValue_All_Simple(StatisticTypesChilds::allRaids_withoutDeath);
}

void GameManager::StoreReturningHero(Character& hero) const {
    const int heroClass = static_cast<int>(hero.charClass);
    std::string keptBag;
    const std::string snapshot = GetComponent<DungeonSaving>()->GetCharacterData(keptBag, hero.PlayerID());
    StoreCarriedHero(heroClass, snapshot, keptBag);
    const int score = TruncateToInt(towerModifier_ * hero.Player()->GetScore());
    StoreCardProgress(heroClass, CurrentCard(heroClass),
                      {Prefs::GetInt("curDeep", 1), hero.Player()->clearedFloors, score});
    try {
        CountSaleOfBag(hero);
    } catch (const std::exception& failure) {
        Log::Error("ReturnToTheFortress ERROR: {0}", failure.what());
    }
}

void GameManager::FinishGame() {
    if (location == Locations::_shop) return ReturnToTheFortress();
    if (std::exchange(runEnded_, true)) return;
    DeathScreenNew::Instance->ShowDeathScreen(playerList, isConnected() ? Outcome::RaidDeath : Outcome::Finish);
    Statistics::AddValue_All_Simple(StatisticTypesChilds::heroesDied_leaved);
    SaveTimer();
}

// Nothing is lost by leaving from the camp, so one question is enough there.
void GameManager::ButtonLeaveWarning() {
    constexpr char kQuestion[] = "UI/Pause/ExitFromDungeon_WarningText";
    const auto finish = [this] { FinishGame(); };
    if (location == Locations::_shop) return AskToConfirm(kQuestion, finish);
    AskToConfirm(
        kQuestion, [this, finish] { AskToConfirm("UI/Pause/ExitFromDungeon_WarningText2", finish, true, true); },
        false);
}

void GameManager::ButtonResurrect() {
    PlaySelectSound();
}

void GameManager::Ressurect() {
    const Ref<Character> hero = Player_Mine();
    if (!hero) return;
    runEnded_ = false;
    hero->Owner()->SetActive(true);
    Player_Add(Scene::FindComponent<Character>());
    if (const Ref<SceneObject> trail = Owner()->Find("AttackTrail"))
        trail->GetComponent<SpriteRenderer>()->color = colors::kClear;
    ChangeState(ScreenStates::GAME);
    ButLeave->Owner()->Parent()->SetActive(false);
    hero->SetHP_cur(hero->HP_max());
    hero->Start(hero->ImmortalCoroutine());
}

void GameManager::SaveTimer() {
    constexpr double kSecondsPerMinute = 60;
    const int minutes = static_cast<int>(std::nearbyint(timer / kSecondsPerMinute));
    Statistics::AddValue_All(StatisticTypes::timeInGame, minutes - std::exchange(minutesCounted_, minutes), true);
}

void GameManager::RemoveCurrentRaidData(bool allLocations, bool splitScreenSecondPlayer) {
    RemoveCurrentRaidData(allLocations, Prefs::GetInt(splitScreenSecondPlayer ? "curCharAlt" : "curChar"));
}

void GameManager::RemoveCurrentRaidData(bool allLocations, int curChar) {
    StoreCarriedHero(curChar, "", "");
    if (!allLocations) return StoreCardProgress(curChar, CurrentCard(curChar), {kNoRun, 0, 0});
    const int cards = Prefs::GetInt("maxLocationsInWM", kDefaultCardCount);
    for (int card = 0; card < cards; ++card) StoreCardProgress(curChar, card, {kNoRun, kNoRun, 0});
}

}  // namespace gloam
