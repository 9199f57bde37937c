// The fixture of tests that play in a location: the test arena with its scene manager, and no hero until one is
// spawned.
#pragma once

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/player/player_controller.h"
#include "support/world_test.h"

namespace gloam {

class LocationTest : public WorldTest {
public:
    using Prefs = FileBasedPrefs;
    static constexpr Vec2 kCentre{10, 7};

    // `fields` are the scene manager's, as in a content file: "location: _shop, BossArena: true".
    void Enter(std::string_view fields = "") {
        const std::string name = Format("arena_{0}", ++arenas_);
        AddContent(Format("scene {0}: {{base: test_arena, children: {{GameManager: {{GameManager: {{ {1} }} }} }} }}",
                          name, fields));
        LoadScene(name);
    }

    static GameManager& Game() { return *GameManager::Instance; }

    Ref<Character> SpawnHero(Vec2 position = kCentre, int playerID = 0) {
        const Ref<Character> hero = Spawn<Character>("hero", position);
        hero->Player()->playerID = playerID;
        Game().Player_Add(hero);
        RunFrames();
        return hero;
    }

    // A monster that counts for clearing the floor.
    Ref<Mob> SpawnMonster(Vec2 position = {3, 3}, std::string_view templateName = "monster") {
        const Ref<Mob> monster = Spawn<Mob>(templateName, position);
        Game().AddMob(monster->GetComponent<AIController>());
        return monster;
    }

private:
    int arenas_ = 0;
};

}  // namespace gloam
