// A hero facing a monster in the test arena, with nobody driving either.
#pragma once

#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "platform/animation/animator.h"
#include "support/location_test.h"

namespace gloam {

class ActorTest : public LocationTest {
protected:
    ActorTest() {
        Enter();
        Meet();
    }

    void Meet() {
        hero = SpawnHero();
        hero->Player()->SetEnabled(false);
        hero->SetBaseStats(100, 100);
        hero->SetHP_reg(0);
        hero->HP = hero->ST = 100;
        monster = MakeMonster(kCentre + Vec2{1, 0});
        monster->Owner()->SetAngle(180);
    }

    // 100 health, unscaled, aware of the hero.
    Ref<Mob> MakeMonster(Vec2 position) {
        const Ref<Mob> mob = Unborn(position);
        mob->useLevelBonuses = false;
        mob->Init();
        mob->GetComponent<AIController>()->_target = hero->Owner();
        return mob;
    }

    // Before its set-up.
    Ref<Mob> Unborn(Vec2 position = {4, 4}) {
        const Ref<Mob> mob = Spawn<Mob>("monster", position);
        mob->autoSetLvl = false;
        mob->SetBaseStats(100, 100);
        mob->attackDamage = 10;
        return mob;
    }

    static Shared<Buff> BuffOf(BuffTypes kind) { return Content::Load<Buff>("buff_" + EnumName(kind))->Copy(); }
    static Shared<Debuff> DebuffOf(DebuffTypes kind) {
        return Content::Load<Debuff>("debuff_" + EnumName(kind))->Copy();
    }

    // No chance comes true in the draws that follow.
    static void NoLuck() {
        Random::Script({.99, .99, .99, .99, .99, .99, .99, .99, .99, .99, .99, .99, .99, .99, .99, .99});
    }

    // Runs frames, ticking the monster as a manager would.
    void Live(float seconds) {
        for (float left = seconds; left > 0; left -= Time::kStep) {
            RunFrame(Time::kStep);
            monster->FixedUpdateTick();
        }
    }

    Ref<Character> hero;
    Ref<Mob> monster;
};

}  // namespace gloam
