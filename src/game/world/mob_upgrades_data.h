// What the bestiary shows of the variants that a monster can turn out to be.
#pragma once

#include "game/actors/mob_types.h"
#include "game/ai/ai_behaviors.h"
#include "game/core/serialized_dictionary.h"
#include "platform/scene/scene.h"

namespace gloam {

class Mob;
class Sprite;

struct MobUpperData {
    // Whether a stat is unchanged, raised or lowered.
    enum class Types { def, grn, red };

    // Which kinds can take the variant
    std::vector<AIBehavior> EXCEPT_BEHAVIORS{AIBehavior::ESCAPE_APPROACHING};
    std::vector<AIBehavior> REQUIRED_BEHAVIORS;    // any one of them will do
    MobClassess customClass = MobClassess::OTHER;  // OTHER keeps the kind's own class
    bool exceptThisClass = false;
    bool onlyBig = false;

    Shared<Sprite> icon;
    Color color = colors::kWhite;
    float sizeMod = 1;

    int HP_value_mod = 0;
    float HP_multiplier_mod = 1;
    int MP_value_mod = 0;
    float MP_multiplier_mod = 1;
    float Damage_value_mod = 5;
    float Damage_multiplier_mod = 1;
    float SpeedMove_multiplier_mod = 1;
    float SpeedFight_multiplier_mod = 1;
    float XP_multiplier_mod = 1.5f;
    int Armor_value_mod = 0;

    Types defaultHP() const { return Direction(HP_value_mod, HP_multiplier_mod); }
    Types defaultMP() const { return Direction(MP_value_mod, MP_multiplier_mod); }
    Types defaultDamage() const { return Direction(Damage_value_mod, Damage_multiplier_mod); }
    Types defaultSpeedMove() const { return Direction(0, SpeedMove_multiplier_mod); }
    Types defaultSpeedFight() const { return Direction(0, SpeedFight_multiplier_mod); }
    Types defaultXp() const { return Direction(0, XP_multiplier_mod); }
    Types defaultArmor() const { return Direction(Armor_value_mod, 1); }

    bool Suits(const Mob& kind) const;

private:
    static Types Direction(float bonus, float factor);
};

class MobUpgradesData : public Component {
public:
    using UpgradeDictionary = SerializedDictionary<MobUppers, MobUpperData>;

    static inline Ref<MobUpgradesData> Instance;

    UpgradeDictionary upgradesDictionary;

    bool IsPossible(MobUppers upper, const Mob& kind) const;

    void OnCreate() override { Instance = this; }
};

}  // namespace gloam
