// Whole runs: starting one, and letting the bot play it.
#include "game/actors/character.h"
#include "game/base/hero_progress.h"
#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/run_keys.h"
#include "game/ui/settings_manager.h"
#include "game/world/locations_class.h"
#include "game/world/world_manager.h"
#include "playtest/bot/bot.h"
#include "playtest/bot/steward.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr float kLoadingSeconds = 30;
constexpr float kCareerRunSeconds = 3600;
constexpr float kLeaveSeconds = 5;
constexpr int kEscapes = 3;
// A run that falls this soon sends the hero back a location, to earn there what the next one asks.
constexpr int kEarlyFloors = 2;
constexpr std::array kKeysAfterTutorial{"bld_base",   "bld_war",       "catacombs",        "dirArrow",
                                        "autoTarget", "tutorialCheck", "tutorialComplete", "helloWorld"};

void Unlock(const char* key) {
    if (Prefs::GetInt(key) == 0) Prefs::SetInt(key, 1);
}

void FinishTutorial(CharacterClasses heroClass) {
    if (Prefs::GetInt("bld_base") == 0) SettingsManager::StaticResetAllSettings();
    for (const char* key : kKeysAfterTutorial) Unlock(key);
    Unlock(HeroProgress(heroClass).BuildingKey());
}

CharacterClasses ClassAt(const Arguments& args, int index) {
    const auto heroClass = ParseEnum<CharacterClasses>(args.Text(index));
    if (!heroClass) Playtest::Fail("the classes are WARRIOR, ARCHER, WIZARD, HUNTER, BERSERKER and NECROM");
    return *heroClass;
}

// The story card of a location, unless it has only an endless one or that is asked for.
int CardOf(const WorldManager& map, const std::string& location, bool endless) {
    int found = -1;
    for (int index = 0; index < Count(map.locationsList); ++index) {
        const LocationsClass& card = *map.locationsList[index];
        if (EnumName(card.location) == location && (found < 0 || card.Endless == endless)) found = index;
    }
    if (found < 0) Playtest::Fail("the world map has no such location");
    return found;
}

// One click on the result screen's way out takes the hero home, as it does a player.
void LeaveRun(Playtest& playtest) {
    playtest.Execute("click LeaveRun");
    const auto leaving = [] { return (Fading::Instance && Fading::Instance->IsLeaving()) || !GameManager::Instance; };
    if (!playtest.RunUntil(leaving, kLeaveSeconds)) Playtest::Fail("the click on LeaveRun took the hero nowhere");
}

}  // namespace

PLAYTEST_COMMAND("unlock", "CLASS", "stores a finished tutorial, and opens the class") {
    FinishTutorial(ClassAt(args, 0));
}

PLAYTEST_COMMAND("run", "CLASS LOCATION FLOOR [endless]", "starts a run from the world map: WARRIOR catacombs 1") {
    FinishTutorial(ClassAt(args, 0));
    Prefs::SetInt(HeroProgress::ClassKey(0), static_cast<int>(ClassAt(args, 0)));
    playtest.Execute("scene mainMenu");
    playtest.Execute("expect scene Base 30");
    // With only the catacombs open, the map would not wait for a choice.
    const bool cryptWasOpen = Prefs::GetInt("cryptEndless") != 0;
    Unlock("cryptEndless");
    playtest.Execute("scene world");
    if (!cryptWasOpen) Prefs::SetInt("cryptEndless", 0);

    WorldManager& map = *WorldManager::Instance;
    map.locationIndex = CardOf(map, args.Text(1), args.Size() > 3 && args.Text(3) == "endless");
    args.Integer(2) > 1 ? map.ButtonStartDeep(args.Integer(2)) : map.ButStartGame();
    const auto hasBegun = [] {
        const Ref<Character> hero = GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr;
        return hero && hero->initialed;
    };
    if (!playtest.RunUntil(hasBegun, kLoadingSeconds)) Playtest::Fail("no hero has arrived in " + Scene::Name());
}

PLAYTEST_COMMAND("bot", "SECONDS [until SCENE] [stay] [reckless] [memory]",
                 "plays by keyboard and mouse till the run ends; stay: takes no stairs; reckless: never hits back; "
                 "memory: each floor's line tells the resident memory between that floor and the next") {
    Bot::Orders orders{.seconds = args.Number(0)};
    for (int word = 1; word < args.Size(); ++word) {
        if (args.Text(word) == "until") {
            orders.lastScene = args.Text(++word);
        } else if (args.Text(word) == "stay") {
            orders.staying = true;
        } else if (args.Text(word) == "reckless") {
            orders.reckless = true;
        } else if (args.Text(word) == "memory") {
            orders.memory = true;
        } else {
            Playtest::Fail("the bot does not know " + args.Text(word));
        }
    }
    Bot(playtest, orders).Play();
    playtest.RunFrames(1);
}

// The way out of a run that a player takes: the pause menu abandons one still under way, and its result screen leads
// home. Loading another scene instead would keep the heroes, who go from scene to scene with a run.
PLAYTEST_COMMAND("leave", "",
                 "leaves the run, if any: abandons it in the pause menu unless it is over, and goes home") {
    const auto settled = [] {
        return Scene::Name() != Fading::loadingScreenScene && !(Fading::Instance && Fading::Instance->IsLeaving());
    };
    if (!playtest.RunUntil(settled, kLoadingSeconds)) Playtest::Fail("the game is still loading " + Scene::Name());
    const Ref<GameManager> game = GameManager::Instance;
    if (!game || !game->Player_Mine()) return;  // at the base, say
    if (game->screenState != ScreenStates::DEATHSCREEN) {
        // Escape first closes whatever window the bot left open.
        const auto paused = [] {
            const Ref<SceneObject> menu = Scene::Find("PauseMenu");
            return menu && menu->ActiveInHierarchy();
        };
        for (int attempt = 0; attempt < kEscapes && !paused(); ++attempt) {
            playtest.Execute("key escape");
            playtest.RunUntil(paused, 1);
        }
        playtest.Execute("expect active PauseMenu");
        playtest.Execute("wait 0.3");
        playtest.Execute("click PauseMenu/UI/Leave");
        playtest.Execute("wait 0.4");
        playtest.Execute("click Warning/Panel/Buttons/Confirm");
        playtest.Execute("wait 0.4");
        playtest.Execute("click Warning/Panel/Buttons/Confirm");
    }
    playtest.Execute("expect active LeaveRun 60");
    playtest.Execute("wait 0.5");
    LeaveRun(playtest);
}

// Each run prints a line: how deep it went, how the first boss fared, its time and gold, and what the base bought.
PLAYTEST_COMMAND("career", "CLASS RUNS [SECONDS] [LOCATION] [frugal] [until KEY]",
                 "plays run after run, spending the earnings at the base and going on with the story or in one place; "
                 "frugal: buys no buildings; until: stops before a run once the stored KEY is set (tombEndless is "
                 "once the Pale Warden is beaten)") {
    const CharacterClasses heroClass = ClassAt(args, 0);
    std::string location;
    std::string untilKey;
    bool frugal = false;
    for (int word = 3; word < args.Size(); ++word) {
        if (args.Text(word) == "frugal") {
            frugal = true;
        } else if (args.Text(word) == "until" && word + 1 < args.Size()) {
            untilKey = args.Text(++word);
        } else if (location.empty()) {
            location = args.Text(word);
        } else {
            Playtest::Fail("the career does not know " + args.Text(word));
        }
    }
    const std::string className(EnumName(heroClass));
    FinishTutorial(heroClass);
    Prefs::SetInt(HeroProgress::ClassKey(0), static_cast<int>(heroClass));
    playtest.Execute("scene mainMenu");
    bool fellEarly = false;
    for (int run = 1; run <= args.Integer(1); ++run) {
        if (!untilKey.empty() && Prefs::GetInt(untilKey) != 0) break;
        const std::string bought = Steward(playtest, heroClass, location, frugal).SetOut(run == 1, fellEarly);
        Bot bot(playtest, {.seconds = args.Number(2, kCareerRunSeconds)});
        bot.Play();
        const Bot::Outcome& outcome = bot.Result();
        const char* boss = outcome.bossesBeaten > 0 ? "won" : outcome.bossesMet > 0 ? "lost" : "unmet";
        playtest.Print(Format("run {0} {1}: {9}, floor {2}, boss {3}, {4:F0} s, gold {5}, level {6}, {7}; bought {8}",
                              run, className, outcome.floors, boss, outcome.seconds, outcome.gold - outcome.goldAtStart,
                              outcome.level, outcome.alive ? "alive" : "fallen", bought.empty() ? "nothing" : bought,
                              outcome.firstScene));
        if (outcome.alive) break;
        fellEarly = outcome.floors <= kEarlyFloors && outcome.bossesMet == 0;
        playtest.Execute("expect active LeaveRun 60");
        LeaveRun(playtest);
    }
}

}  // namespace gloam
