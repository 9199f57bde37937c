// A hero who stands still in the middle of the test arena and can take a great deal, and monsters to set before him.
#pragma once

#include "game/base/mercenary_controller.h"
#include "game/combat/debuff.h"
#include "platform/animation/animator.h"
#include "support/location_test.h"

namespace gloam {

class BrainTest : public LocationTest {
protected:
    static constexpr float kHeroHealth = 2000;

    BrainTest() {
        Enter();
        hero = SpawnHero();
        hero->SetBaseStats(kHeroHealth, 100);
        hero->SetHP_reg(0);
        hero->SetHP_cur(hero->HP_max());
    }

    // Facing the hero, at the given level and of no variant. `changes` are written as in a template.
    Ref<AIController> Meet(std::string_view kind, Vec2 offset = {-3, 0}, std::string_view changes = "", int level = 1) {
        std::string name(kind);
        if (!changes.empty()) {
            name = Format("{0}_{1}", kind, ++variations_);
            AddContent(Format("template {0}: {{ base: {1}, NetEntity: remove, {2} }}", name, kind, changes));
        }
        const Ref<Mob> mob = SpawnMonster(kCentre + offset, name);
        mob->Owner()->SetAngle((-offset).Angle());
        mob->autoSetLvl = false;
        mob->upperWasUsed = true;
        mob->lvl = level;
        // A mercenary is met as if hired: he neither decides to be elsewhere nor keeps facing the way he stood.
        DestroyNow(mob->GetComponent<MercenaryController>());
        DestroyNow(mob->Owner()->Find("Hire"));
        mob->Init();
        return mob->GetComponent<AIController>();
    }

    bool HeroIsHurt() const { return hero->HP < hero->HP_max(); }
    static bool IsGone(Ref<AIController> brain) { return !brain || !brain->Owner()->ActiveSelf(); }

    void Kill(Ref<AIController> brain) {
        // Armour, dodges and burrows can each take a few blows.
        const bool died = RunUntil([&] {
            if (!IsGone(brain)) brain->_creature->SetDamage({.dmg = 9999, .source = hero->ctrl, .ignoreShield = true});
            return IsGone(brain);
        });
        ASSERT_TRUE(died);
    }

    static std::vector<Ref<Mob>> Living(std::string_view kind) {
        std::vector<Ref<Mob>> mobs = Scene::FindComponents<Mob>();
        std::erase_if(mobs, [&](Ref<Mob> mob) { return mob->creatureID != kind; });
        return mobs;
    }

    Ref<Character> hero;

private:
    int variations_ = 0;
};

}  // namespace gloam
