// The rows of effect icons, and the pictures on the attack buttons.
#include "game/actors/character.h"
#include "game/base/skills_data_base.h"
#include "game/base/so_skill.h"
#include "game/combat/buff.h"
#include "game/combat/effect_icon.h"
#include "game/core/game_manager.h"
#include "game/items/item_effect.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_weapon.h"
#include "game/player/character_stats_ui.h"
#include "game/player/key_binding.h"
#include "game/player/key_icons.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/ui/settings_manager.h"
#include "platform/render/sprite.h"
#include "platform/widgets/image.h"

namespace gloam {
namespace {

// Indexed by CharacterClasses, so the order must match. UpdateSkillsIcons supplies the opacity.
constexpr std::array<Color, kCharacterClassCount> kClassColors{{
    {0.6f, 0.06f, 0.06f},
    {0.08f, 0.4f, 0.08f},
    {0.15f, 0.15f, 0.5f},
    {0.5f, 0.25f, 0.1f},
    {0.75f, 0.15f, 0.15f},
    {0.5f, 0.25f, 0.5f},
}};

// The fallback by tag serves a scene with no GameManager, or one that has no hero for this player
// yet. It ignores playerID.
Ref<Character> HeroWithEffects(int playerID) {
    if (const Ref<Character> hero = GameManager::Instance ? GameManager::Instance->Player_Mine(playerID) : nullptr) {
        return hero;
    }
    const Ref<SceneObject> tagged = Scene::FindWithTag("Player");
    return tagged ? tagged->GetComponent<Character>() : nullptr;
}

// An enchantment that grants a buff is shown as that buff.
bool HasOwnIcon(const Shared<ItemEffect>& effect) {
    // Null effects are dropped here too, so the list built from this filter holds none. An effect
    // that is neither armor nor weapon passes.
    if (!effect || effect->effectBuff) return false;
    if (const auto armor = effect.As<ItemEffectArmor>()) return armor->effect != ArmorEffect::_addEffect;
    const auto weapon = effect.As<ItemEffectWeapon>();
    return !weapon || weapon->effect != WeaponEffects::_addEffect;
}

// Empty slots add nothing, and the same effect on two items is listed twice. The shield is asked
// twice because it carries armor effects and weapon effects in separate lists.
std::vector<Shared<ItemEffect>> WornEnchantments(const Character& hero) {
    std::vector<Shared<ItemEffect>> all;
    const auto add = [&](const auto& item, auto list) {
        if (item) std::ranges::copy_if((*item).*list, std::back_inserter(all), HasOwnIcon);
    };
    for (const auto& ring : {hero.Ring1, hero.Ring2}) add(ring, &SO_ItemRing::RingResultEffects);
    for (const auto& artifact : {hero.Art1, hero.Art2, hero.Art3}) add(artifact, &SO_ItemTrash::ArtEffects);
    add(hero.Head, &SO_ItemArmor::effects);
    add(hero.Body, &SO_ItemArmor::effects);
    add(hero.Weapon, &SO_ItemWeapon::effects);
    add(hero.Shield, &SO_ItemArmor::effects);
    add(hero.Shield, &SO_ItemShield::effectsWeapon);
    return all;
}

// The icon sits on a child of its button, and the button's own Image is the background that gets
// the class color.
Ref<SceneObject> ButtonOf(Ref<Image> icon) {
    return icon->Owner()->Parent();
}

// Without a picture the old sprite stays, but the background is still recolored.
void Paint(std::initializer_list<Ref<Image>> copies, const Shared<Sprite>& picture, Color color) {
    for (const Ref<Image>& icon : copies) {
        if (picture) icon->sprite = picture;
        ButtonOf(icon)->GetComponent<Image>()->color = color;
    }
}

}  // namespace

// Brings the row in line with the hero's effects while keeping icons that are still right. With
// effects A, B and C and icons for A and D, the icon for A stays, D's is destroyed, and B and C
// get new ones behind it.
void PlayerInputManager::UpdateBuffsList(int playerID) {
    const Ref<Character> hero = HeroWithEffects(playerID);
    const Ref<CharacterStatsUI> panel = PanelOf(playerID);
    if (!hero || !panel) return;
    // With the option on, a buff whose time is 0 or less counts as passive. Leaving it out of the
    // list also removes an icon it already has.
    const bool hidePassive = SettingsManager::IsOn(&SettingsManager::main_hidePassEffs);
    std::vector<Shared<IEffect>> missing = hero->buffsList;
    std::erase_if(missing, [&](const Shared<IEffect>& effect) {
        return hidePassive && effect.As<gloam::Buff>() && effect->time <= 0;
    });

    std::vector<Ref<EffectIcon>>& icons = effectIcons_.at(playerID);
    // Each kept icon takes its effect off the list, so what remains needs a new icon, and a second
    // icon for an effect listed once is destroyed. An icon that is already gone is just erased
    // from the row.
    std::erase_if(icons, [&](const Ref<EffectIcon>& icon) {
        if (icon && icon->effect && RemoveFirst(missing, icon->effect)) return false;
        if (icon) DestroyNow(icon->Owner());
        return true;
    });
    // Buff here is the member that gets instantiated, not the class, which is why the filter above
    // writes gloam::Buff.
    const auto addIcon = [&](const auto& shown) {
        icons.emplace_back(Instantiate(Buff, panel->buffsRoot))->Init(shown);
    };
    std::ranges::for_each(missing, addIcon);
    if (!hidePassive) std::ranges::for_each(WornEnchantments(*hero), addIcon);
}

// The badges follow the order of CharacterClasses. A value outside them gives null instead of
// reading past the array.
Shared<Sprite> PlayerInputManager::GetCharacterIcon(CharacterClasses charClass) const {
    const std::array badges{pointBgWar, pointBgArch, pointBgWiz, pointBgHunt, pointBgBers, pointBgNecr};
    const int index = static_cast<int>(charClass);
    return HasIndex(badges, index) ? badges[index] : nullptr;
}

// Does nothing until Init has set initialized, which is why Init sets it before calling this. The
// buttons show the first player's hero only.
void PlayerInputManager::UpdateSkillsIcons() {
    const Ref<Character> hero = initialized ? GameManager::Instance->Player_Mine(0) : nullptr;
    if (!hero) return;
    const PlayerController& control = *hero->Player();
    const int heroClass = static_cast<int>(hero->charClass);
    // A lent skill's icon wins over the one for the hero's class and chosen variant, so the button
    // shows what has been lent.
    const auto iconOf = [&](SkillButton button, const Shared<SO_Skill>& lent) {
        return (lent ? lent : SkillsDataBase::Load()->SkillOf(hero->charClass, button, control.ChosenVariant(button)))
            ->icon;
    };

    // Every button takes the opacity that the strength button has now.
    const Color color = kClassColors.at(heroClass).WithAlpha(ButtonOf(StrengthAttack)->GetComponent<Image>()->color.a);
    Paint({SpeedAttack, SpeedAttackMin_PC, SpeedAttackMin_Gamepad}, iconOf(SkillButton::speed, control.customSkill_Spd),
          color);
    Paint({StrengthAttack, StrengthAttackMin_PC, StrengthAttackMin_Gamepad},
          iconOf(SkillButton::strength, control.customSkill_Str), color);
    Paint({SpecialAttack, SpecialAttackMin_PC, SpecialAttackMin_Gamepad},
          iconOf(SkillButton::special, control.customSkill_Spec), color);
    pointBg->sprite = GetCharacterIcon(hero->charClass);
}

// The whole button is switched on or off, so it disappears rather than turning grey. The PC and
// gamepad copies are not touched.
void PlayerInputManager::ChangeSkillsMobileInteractable(bool interactable) {
    for (const Ref<Image>& icon : {SpeedAttack, StrengthAttack, SpecialAttack}) ButtonOf(icon)->SetActive(interactable);
}

void PlayerInputManager::Gamepad_ChangeAttackTips(bool rotatedMod) {
    using KeyID = KeyIconData::KeyID;
    // Hints that are not on display are left alone, and in split screen the glyphs stay as they
    // are.
    if (!SpeedAttackMin_Gamepad->Owner()->ActiveInHierarchy() || KeyBinding::IsSplitScreen()) return;
    const auto show = [](Ref<Image> icon, KeyID key) {
        const Ref<KeyIconObject> glyph = ButtonOf(icon)->GetComponentInChildren<KeyIconObject>();
        // A glyph is changed only when its key differs, so repeated calls with the same mode cost
        // no redraw.
        if (glyph && glyph->ID != key) glyph->ManualChange(key);
    };
    // With rotatedMod the three hints move from X, Y and B to R2, L2 and L1, and back again
    // without it.
    show(SpeedAttackMin_Gamepad, rotatedMod ? KeyID::R2 : KeyID::Btn_X);
    show(StrengthAttackMin_Gamepad, rotatedMod ? KeyID::L2 : KeyID::Btn_Y);
    show(SpecialAttackMin_Gamepad, rotatedMod ? KeyID::L1 : KeyID::Btn_B);
}

}  // namespace gloam
