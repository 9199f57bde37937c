// The fixture of tests that fight a boss: in his own arena, or spawned into the test arena.
#pragma once

#include "game/ai/bosses/boss_ai.h"
#include "platform/animation/animator.h"
#include "support/location_test.h"

#include <set>

namespace gloam {

class BossTest : public LocationTest {
public:
    static constexpr float kHeroHealth = 1e6f;

    // Loads an arena, with a hero who outlasts any fight.
    void Visit(std::string_view scene) {
        LoadScene(scene);
        RunFrames(3);
        Meet(Scene::FindComponent<BossAI>(), Game().Player_Mine());
    }

    // The boss stands in the middle of the test arena, and the hero three units in front of him.
    void Face(std::string_view bossTemplate) {
        Enter();
        const Ref<Character> challenger = SpawnHero(kCentre + Vec2(3, 0));
        const Ref<BossAI> brain = Spawn<BossAI>(bossTemplate, kCentre);
        RunFrames(3);
        Meet(brain, challenger);
    }

    void SetHealth(float share) const { body->HP = body->HP_max() * share; }
    void Slay() const { body->SetDamage({.dmg = body->HP_max() * 100, .source = hero->ctrl, .ignoreShield = true}); }
    bool Plays(std::string_view state) const { return boss->anim->CurrentState().IsName(state); }
    // Runs until the boss has been in each of these animator states, and returns those that never came.
    std::set<std::string> Missed(std::set<std::string> states, float seconds, const std::function<void()>& eachFrame) {
        RunUntil(
            [&] {
                eachFrame();
                std::erase_if(states, [&](const std::string& state) { return Plays(state); });
                return states.empty();
            },
            seconds);
        return states;
    }

    Ref<BossAI> boss;
    Ref<Mob> body;
    Ref<Character> hero;

private:
    void Meet(Ref<BossAI> brain, Ref<Character> challenger) {
        boss = brain;
        body = brain->GetComponent<Mob>();
        hero = challenger;
        hero->SetHP_max(kHeroHealth);
        hero->HP = hero->HP_max();
    }
};

}  // namespace gloam
