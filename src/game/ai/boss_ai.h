// The brain that every boss builds on.
#pragma once

#include "game/ai/ai_controller.h"
#include "game/items/so_item_equip.h"

namespace gloam {

class TowerMod;

class BossAI : public AIController {
public:
    static inline Ref<BossAI> InstanceOnFloor;

    int lvlMod = 0;
    bool NotGetArrows = false;  // projectiles do not stick in it
    SO_ItemEquip::Genders gender = SO_ItemEquip::Genders::He;
    std::vector<Shared<TowerMod>> dropModsList;

    // Bosses do not block; the paladin overrides this.
    virtual bool CanBlock() const { return false; }
    // A hit on the boss's magic shield; the dark wizard overrides this.
    virtual void SetDamageShield(float /*dmg*/) {}

    // TODO(ai): the fight, its stagger and its rewards.
    void OnDeath() override {}
    static int GetLvl(bool /*isHero*/) { return 1; }
    virtual void OnGetDamage() {}
    void ChangeRigidType(int /*type*/) {}
    void ShakeScene(float /*value*/) {}
    bool AddDamageLimitValue(float /*value*/) { return false; }
    void SpawnBlood(Vec3 /*position*/, float /*angle*/) {}
};

}  // namespace gloam
