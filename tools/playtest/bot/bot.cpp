#include "playtest/bot/bot.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/base/passive_skills_ui.h"
#include "game/core/fading.h"
#include "game/core/game_manager.h"
#include "game/generation/generation_manager.h"
#include "game/player/key_binding.h"
#include "platform/input/input_player.h"
#include "platform/scene/app.h"

namespace gloam {
namespace {

constexpr float kFrame = static_cast<float>(App::kSimulatedFrame);
constexpr float kArrivalSeconds = 0.5f;
constexpr float kStuckSeconds = 90;
// Farther than a shot flies and a servant strays.
constexpr float kWatchedFoeRange = 8;
// Longer than peers' bots stop apart and a shared gain takes to arrive, resent once or twice over a poor connection.
constexpr float kSharingSeconds = 2;

bool IsChangingScene() {
    return Scene::Name() == Fading::loadingScreenScene || (Fading::Instance && Fading::Instance->IsLeaving());
}

}  // namespace

Bot::~Bot() = default;

void Bot::Play() {
    const double end = Time::RealNow() + orders_.seconds;
    while (Time::RealNow() < end && !IsDone()) {
        TakeTurn();
        if (Bot* partner = Partner()) partner->TakeTurn();
        playtest_.RunFrames(1);
        for (Bot* bot : {this, Partner()}) {
            if (!bot) continue;
            bot->floor_.seconds += kFrame;
            bot->WatchProgress();
            bot->WatchBoss();
        }
    }
    // What follows the run, such as a click on its result screen, finds every key and button up: a button that is
    // still held from the last blow cannot be pressed again, so the click would never come.
    if (partner_) partner_->hands_.LetGo();
    hands_.LetGo();
    // Online, the coins that either peer picked up in its last moments reach the other one a little later, and the
    // other's bot may stop a little later too: the last lines wait for both, so that every peer tells the same purse.
    if (GameManager::isConnected() && !App::QuitRequested()) playtest_.RunFor(kSharingSeconds);
    for (Bot* bot : {Partner(), this}) {
        if (!bot) continue;
        bot->FollowScene();
        bot->Report();
    }
    outcome_.seconds += std::exchange(floor_.seconds, 0.0f);
    const bool missed = !orders_.lastScene.empty() && Scene::Name() != orders_.lastScene;
    if (missed) Playtest::Fail("it got no further than " + Scene::Name());
}

// The second hero of a shared screen, once there is one with a pad of its own.
Bot* Bot::Partner() {
    if (!Leads()) return nullptr;
    if (partner_) return partner_.get();
    const Ref<GameManager> game = GameManager::Instance;
    if (!game || GameManager::isConnected() || !KeyBinding::IsSplitScreen() || !game->Player_Mine(1)) return nullptr;
    const std::vector<PadId>& pads = InputPlayer::Get(1).Pads();
    if (pads.empty()) return nullptr;
    partner_.reset(new Bot(playtest_, orders_, 1, pads.front()));
    return partner_.get();
}

void Bot::TakeTurn() {
    FollowScene();
    if (hero_ && !IsChangingScene() && Now() > kArrivalSeconds) Act();
    hands_.Apply();
}

bool Bot::IsDone() const {
    if (App::QuitRequested() || Scene::Name() == orders_.lastScene) return true;
    const Ref<GameManager> game = GameManager::Instance;
    return game ? game->screenState == ScreenStates::DEATHSCREEN : !floor_.scene.empty() && !IsChangingScene();
}

void Bot::FollowScene() {
    const Ref<GameManager> game = GameManager::Instance;
    hero_ = !game ? nullptr : Leads() ? game->Player_Mine() : game->Player_Mine(player_);
    if (game && floor_.manager != game) {
        Report();
        Tally(Scene::Name());
        floor_ = {.scene = Scene::Name(), .manager = game};
        nextBagVisit_ = nextPotion_ = nextSkill_ = specialHeldUntil_ = 0;
    }
    if (IsChangingScene() && !std::exchange(floor_.left, true)) ForgetGround();
    if (!hero_ || IsChangingScene()) return;
    if (standing_.empty()) floor_.killsOnArrival = hero_->GetKilledMobsSum();
    // A guest learns a floor's depth with the floor itself, which comes after its hero, and hears of the next floor's a
    // moment before this one is left: the line tells the depth as it stood once the floor was there.
    if (!floor_.depthSettled) {
        floor_.depth = game->curDungLvl;
        floor_.depthSettled = GenerationManager::Instance && GenerationManager::Instance->WasGenerated;
    }
    standing_ = Format("{0:F0} s, {1} kills, level {2}, health {3:F0}/{4:F0}, gold {5}", Now(),
                       hero_->GetKilledMobsSum() - floor_.killsOnArrival, hero_->realLvl + hero_->lvl,
                       std::max(hero_->HP, 0.0f), hero_->HP_max(), game->curMoney + game->moneyMod);
    // A ghost keeps whatever health it was given since it fell. Some blows name no source, the Paladin's thrown
    // hammer and a bursting shot among them, and the game then names no killer.
    if (!hero_->alive) {
        const std::string killer = hero_->DamageSourceStringNormalized();
        standing_ += ", killed by " + (killer.empty() ? std::string("a blow that names no source") : killer);
    }
    const int purse = game->curMoney + game->moneyMod;
    if (outcome_.goldAtStart < 0) outcome_.goldAtStart = purse;
    outcome_.gold = purse;
    outcome_.level = hero_->realLvl + hero_->lvl;
    outcome_.alive = hero_->alive;
}

// What the bot learned of a floor is of no use once it is left, and is let go then rather than when the next floor has
// begun: it is spread through memory that the floor freed, and would keep pages of it when the game gives them back.
void Bot::ForgetGround() {
    const auto empty = [](auto& container) { container = std::remove_reference_t<decltype(container)>(); };
    empty(floor_.terrain);
    empty(floor_.foes);
    empty(floor_.abandoned);
    empty(floor_.route);
    empty(floor_.firstSought);
    empty(floor_.outOfReach);
    empty(floor_.healthOfFoes);
    empty(floor_.visited);
    empty(floor_.fewestSteps);
}

// Leaving a boss's floor for another means that the boss is beaten.
void Bot::Tally(const std::string& arrival) {
    const auto isBoss = [](std::string_view scene) { return scene.ends_with("Boss"); };
    outcome_.seconds += floor_.seconds;
    if (outcome_.firstScene.empty()) outcome_.firstScene = arrival;
    if (!floor_.scene.empty() && isBoss(floor_.scene)) ++outcome_.bossesBeaten;
    if (isBoss(arrival)) {
        ++outcome_.bossesMet;
    } else if (arrival.starts_with("floor_")) {
        ++outcome_.floors;
    }
}

void Bot::Report() {
    const std::string standing = std::exchange(standing_, {});
    if (standing.empty() || Now() <= 0) return;
    std::string kept;
    if (orders_.memory) {
        const MemoryUse between = App::MemoryBetweenScenes();
        const auto mebibytes = [](std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); };
        kept = Format(", {0:F2} MB resident between scenes, {1:F2} MB of it anonymous, {2:F4} MB in blocks in use",
                      mebibytes(between.resident), mebibytes(between.anonymous), mebibytes(between.heapInUse));
        if (MemoryUse::Sanitized()) {
            kept += Format(", the sanitizer's shadow {0:F2} MB and heap {1:F2} MB", mebibytes(between.sanitizerShadow),
                           mebibytes(between.sanitizerHeap));
        }
    }
    playtest_.Print(
        Format("{0} {1}{2}: {3}{4}", floor_.scene, floor_.depth, Leads() ? "" : ", second hero", standing, kept));
    Floor::Duel& duel = floor_.duel;
    if (duel.seconds <= 0) return;
    playtest_.Print(
        Format("{0} fight: {1:F0} s, dealt {2:F1} and took {3:F1} a second, {4:F1} apart, {5:F0} % of it "
               "on another, {6:F0} % of it slowed",
               floor_.scene, duel.seconds, duel.dealt / duel.seconds, duel.taken / duel.seconds,
               duel.apart / duel.seconds, 100 * duel.elsewhere / duel.seconds, 100 * duel.slowed / duel.seconds));
    duel = {};
}

// What a boss's arena shows of how the fight goes, as balance asks: how fast either side loses health, how far apart
// they keep, and how long the boss spends on someone else or slowed.
void Bot::WatchBoss() {
    const Ref<GameManager> game = GameManager::Instance;
    const Ref<BossAI> boss = game && game->BossArena ? BossAI::InstanceOnFloor : nullptr;
    Floor::Duel& duel = floor_.duel;
    if (!hero_ || !boss || !boss->mob || !boss->FightStarted || duel.over) return;
    const float bossHealth = std::max(boss->mob->HP, 0.0f);
    const float heroHealth = std::max(hero_->HP, 0.0f);
    if (duel.bossHealth >= 0) {
        duel.seconds += kFrame;
        duel.dealt += std::max(duel.bossHealth - bossHealth, 0.0f);
        duel.taken += std::max(duel.heroHealth - heroHealth, 0.0f);
        duel.apart += Distance(boss->Position2D(), Position()) * kFrame;
        if (boss->_target != hero_->Owner()) duel.elsewhere += kFrame;
        if (boss->speed_modSlowly < 1) duel.slowed += kFrame;
    }
    duel.bossHealth = bossHealth;
    duel.heroHealth = heroHealth;
    duel.over = bossHealth <= 0 || heroHealth <= 0 || !hero_->alive;
}

// The screens are the first player's to answer; the second waits while one is up.
void Bot::Act() {
    const GameManager& game = *GameManager::Instance;
    const bool screenUp = game.screenState != ScreenStates::GAME || game.passiveSkillsUI->IsVisible();
    if (Leads() ? AnswerScreens() : screenUp) return;
    if (Now() >= floor_.nextPlan || (floor_.errand.thing && !floor_.errand.IsPending())) Plan();
    if (hero_->alive && !orders_.reckless) {
        UsePotions();
        if (Fight() || (Leads() && (TakePerk() || SortOutBag()))) return;
    }
    RunErrand();
}

// Progress is new ground, or a wound to a foe near enough to be the hero's own fight: one that a trap hurts across the
// floor, and that heals again, is none. Waiting for the other players, on orders or fallen beside a partner who fights
// on, is no fault.
void Bot::WatchProgress() {
    bool wounded = false;
    std::map<const Creature*, float> health;
    for (const Ref<Creature>& foe : floor_.foes) {
        if (!foe || !hero_ || Distance(foe->Position2D(), Position()) > kWatchedFoeRange) continue;
        health[foe.Get()] = foe->HP;
        const auto last = floor_.healthOfFoes.find(foe.Get());
        wounded = wounded || (last != floor_.healthOfFoes.end() && foe->HP < last->second);
    }
    floor_.healthOfFoes = std::move(health);
    const bool explored = hero_ && floor_.visited.insert(RoundToCell(Position())).second;
    // A long way back over known ground, to coins or to the stairs, gets the hero nearer than he ever was.
    bool nearer = false;
    if (const SceneObject* thing = floor_.errand.thing.Get(); thing && !floor_.route.empty()) {
        const auto [fewest, first] = floor_.fewestSteps.try_emplace(thing, floor_.route.size());
        nearer = !first && floor_.route.size() < fewest->second;
        fewest->second = std::min(fewest->second, floor_.route.size());
    }
    const bool atStairs = floor_.errand.kind == Errand::Kind::descend && floor_.route.empty();
    const bool fallen = hero_ && !hero_->alive;
    const bool waiting = orders_.staying || orders_.reckless || fallen || (GameManager::isConnected() && atStairs);
    if (wounded || explored || nearer || waiting) floor_.lastProgress = Now();
    if (Now() - floor_.lastProgress < kStuckSeconds) return;

    Report();
    const Vec2 place = hero_ ? Position() : Vec2();
    const std::string aim = floor_.errand.thing ? floor_.errand.thing->Path() : "nothing";
    Playtest::Fail(Format("{0}stuck in {1} at ({2:F1}, {3:F1}), making for {4}", Leads() ? "" : "the second hero is ",
                          Scene::Name(), place.x, place.y, aim));
}

Vec2 Bot::Position() const {
    return hero_->Position2D();
}

}  // namespace gloam
