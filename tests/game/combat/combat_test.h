// A real hero in the test arena, facing +x, and dummies that stand still and take their damage unmodified.
#pragma once

#include "game/base/skills_data_base.h"
#include "game/combat/arrow_controller.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics.h"
#include "support/location_test.h"

namespace gloam {

// Gives combat tests a hero with fixed numbers and targets whose lost health reads directly as
// damage dealt. Play or Pose must come before Dummy, since a dummy takes the hero as its target;
// Pose goes through Play. Wounds and Projectiles then measure the outcome without touching the
// fight.
class CombatTest : public LocationTest {
public:
    static constexpr float kDamage = 10;
    static constexpr float kPrice = 4;
    static constexpr float kDummyHealth = 1000;
    static constexpr float kStamina = 100;

    CombatTest() {
        Prefs::SetInt("bld_critChance", -1000);
        Enter();
    }

    void Play(CharacterClasses heroClass) {
        constexpr std::array kTemplates{"CharacterWarrior", "CharacterArcher",    "CharacterWizard",
                                        "CharacterHunter",  "CharacterBerserker", "CharacterNecromancer"};
        // The enum value is the index here, so the names must keep the enum's order; at() throws
        // past the sixth.
        hero = Spawn<Character>(kTemplates.at(static_cast<int>(heroClass)), kCentre);
        body = hero->Player();
        Game().Player_Add(hero);
        // The figures are written after these frames, so that the hero's start-up cannot overwrite
        // them.
        RunFrames(3);
        hero->SetBaseStats(100, kStamina);
        hero->HP = 100;
        hero->ST = kStamina;
        // With no regeneration, a fall in stamina is the whole price.
        hero->hp_reg = hero->st_reg = 0;
        hero->attackDamage = kDamage;
        hero->attackSTPrice = kPrice;
    }

    // One that takes no notice of the mouse.
    void Pose(CharacterClasses heroClass) {
        Play(heroClass);
        body->SetEnabled(false);
        hero->Owner()->SetAngle(0);
    }

    Ref<Mob> Dummy(Vec2 offset, MobClassess kind = MobClassess::animal) {
        const Ref<Mob> dummy = Spawn<Mob>("monster", kCentre + offset);
        dummy->autoSetLvl = dummy->useLevelBonuses = false;
        dummy->mobClass = kind;
        dummy->SetBaseStats(kDummyHealth, 0);
        dummy->Init();
        // Turns it towards the hero: an offset of (2, 0) gives the direction (-2, 0).
        dummy->Owner()->SetAngle((-offset).Angle());
        dummy->GetComponent<Body>()->type = Body::Type::kinematic;
        dummy->GetComponent<AIController>()->_target = hero->Owner();
        return dummy;
    }

    static float Wounds(Ref<Mob> dummy) { return kDummyHealth - dummy->HP; }
    static int Projectiles() { return Count(Scene::FindComponents<ArrowController>()); }

    Ref<Character> hero;
    Ref<PlayerController> body;
};

}  // namespace gloam
