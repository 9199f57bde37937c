/*
 * Turns a hero's attributes, gear and run bonuses into the texts of the labels. Derived classes
 * call the two protected methods, in either order, and fill in the remaining labels themselves.
 * The default RunBonuses change nothing: the additions are zero and the armor weight is one.
 */
#include "game/base/hero_stat_labels.h"

#include "game/actors/character.h"
#include "game/actors/controller.h"
#include "game/base/character_stats_manager.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_weapon.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(HeroStatLabels, Component) {
    FIELDS(classIcon, xpProgress, txt_ClassTitle, txt_xpValue, txt_lvlValue, txt_hpValue, txt_mpValue, txt_damageValue,
           txt_defenceValue, txt_resPoisonValue, txt_resPertValue, txt_speedMove, txt_speedAttack);
}

namespace {

constexpr float kLeastDamage = 0.1f;
constexpr float kPercentPerWeaponSpeed = 50;

struct PercentPerAgility {
    float move, attack;
};
constexpr PercentPerAgility kNimble{0.7f, 0.5f};
constexpr PercentPerAgility kOthers{0.5f, 0.3f};

}  // namespace

// The needed amount divides, so it must not be zero. Fractions are cut off in the text but not in
// the bar: 149.9 of 200 reads "149/200".
void HeroStatLabels::ShowExperience(float gained, float needed) {
    xpProgress->fillAmount = gained / needed;
    txt_xpValue->SetText(Format("{0}/{1}", TruncateToInt(gained), TruncateToInt(needed)));
}

void HeroStatLabels::ShowStats(Ref<Character> hero, const RunBonuses& bonuses) {
    // The floor applies to the first number only, after the bonus, so a large penalty still shows
    // 0.1.
    txt_damageValue->SetText(Format("{0:F1} / {1:F1}", std::max(hero->attackDamage + bonuses.damage, kLeastDamage),
                                    hero->Damage() + hero->WeaponDamageNormalized()));
    txt_defenceValue->SetText(Format("{0:F0} / {1:F1}%",
                                     hero->ArmorDefence() * (hero->defenceMod + 1) + bonuses.defence,
                                     CharacterStatsManager::ArmorPersent(hero) * 100));
    txt_resPoisonValue->SetText(ToText(hero->PoisonMaxFull(), "F1"));
    txt_resPertValue->SetText(ToText(hero->PertificationMaxFull(), "F1"));

    const PercentPerAgility agility = hero->IsNimble() ? kNimble : kOthers;
    const float armor = hero->Body ? hero->Body->Speed * bonuses.armorWeight : 0;
    // The armor's share joins the base of 100 before the modifiers multiply, while agility and the
    // move bonus are added afterwards, unscaled. With modifiers 1 and 0.5, armor at -10 and 20
    // agility on a nimble hero: 0.5 * 90 + 14 = 59%.
    const float pace = hero->ctrl->speed_mod * hero->ctrl->speed_modSlowly * (100 + armor);
    const float swing = 100 + (hero->Weapon ? kPercentPerWeaponSpeed * hero->Weapon->SpeedAttack() : 0);
    txt_speedMove->SetText(Format("{0:F1}%", pace + agility.move * hero->Att_Agility() + bonuses.moveSpeed));
    txt_speedAttack->SetText(Format("{0:F1}%", swing + agility.attack * hero->Att_Agility()));
}

}  // namespace gloam
