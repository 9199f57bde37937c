/*
 * Lets a player spend a hero's free points on attributes and skills, and shows the resulting
 * numbers. Upgrades change the live hero and the skill rows at once, while pendingPoints_ adds up
 * what they cost. ApplyUpgrades writes them to HeroProgress and clears that sum; ResetUpgrades
 * brings the attributes back from HeroProgress, refunds the sum and empties the rows. SetCharacter
 * must have found a hero with a controller before anything is drawn. Each change ends in Redraw,
 * which updates skills before stats, because the real level is summed from the rows.
 */
#include "game/base/character_stats_manager.h"

#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/controller.h"
#include "game/actors/mob.h"
#include "game/base/attribute_row.h"
#include "game/base/hero_progress.h"
#include "game/base/perk_kind.h"
#include "game/base/skill_container.h"
#include "game/base/skills_data_base.h"
#include "game/coop/character_network_controller.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/items/item_effect_container.h"
#include "game/player/key_binding.h"
#include "game/player/player_input_manager.h"
#include "game/ui/help.h"
#include "game/ui/menu_tools.h"
#include "game/ui/warning_popup.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(CharacterStatsManager, HeroStatLabels) {
    FIELDS(txt_PointsValue, EffectPrefab, effectsContainer, effectsEmpty, lockscreen_stats, ButtonApply, ButtonReset,
           defSelected, attributes, skill_1, skill_2, skill_3, classColors, sfx_upgradeSkill, sfx_upgradeAttribute,
           sfx_applyUpgrades, sfx_resetUpgrades, SkillsDB);
    METHODS(UpgradeAttribute, ApplyUpgrades, ResetUpgrades);
}

namespace {

constexpr float kArmorForAllDamage = 500;
constexpr float kMostArmorShare = 0.9f;
constexpr float kBattleSpeedBonus = 15;
constexpr int kLevelWithoutBuilding = 3;

struct AttributeFields {
    int Character::*stored;
    int HeroModifiers::*fromItems;
    int (Character::*total)() const;
    const char* term;
};
// The position serves as the Attribute value and as the index into `attributes`, so all three must
// keep the same order.
constexpr AttributeFields kAttributes[kAttributeCount] = {
    {&Character::_attEndurance, &Character::Att_Endurance_Mod, &Character::Att_Endurance, "Characters/Stats/Stat_End"},
    {&Character::_attStrength, &Character::Att_Strength_Mod, &Character::Att_Strength, "Characters/Stats/Stat_Str"},
    {&Character::_attAgility, &Character::Att_Agility_Mod, &Character::Att_Agility, "Characters/Stats/Stat_Agl"},
    {&Character::_attIntelegence, &Character::Att_Intelegence_Mod, &Character::Att_Intelegence,
     "Characters/Stats/Stat_Int"},
};

int AttributeCap() {
    // With no attributes building the cap is 0, so no attribute can be raised.
    return HeroProgress::kAttributeCapPerLevel * HeroProgress::AttributesBuildingLevel();
}

// A hero's `lvl` counts its free points.
bool CanRaise(const Character& hero, int value) {
    // Raising a value to v + 1 costs v + 1 points, hence the strict comparison: 4 points aren't
    // enough to go from 4 to 5, but 5 are. The value must also be below both the building's cap
    // and the overall maximum.
    return hero.lvl > value && value < std::min(AttributeCap(), HeroProgress::kMaxAttribute);
}

std::string ItemBonusText(int bonus) {
    if (bonus == 0) return {};
    // A negative number brings its own minus sign, so only the positive form adds one: 3 gives
    // "(+3)" and -2 gives "(-2)".
    return Format(bonus > 0 ? "<color=#FF9900> (+{0})</color>" : "<color=red> ({0})</color>", bonus);
}

}  // namespace

float CharacterStatsManager::ArmorPersent(Ref<Creature> c) {
    float armor = 0;
    if (const Ref<Character> hero = c->AsHero()) {
        // The passive bonus is added after the multiplier and isn't scaled by it: a defence of 200
        // with a defenceMod of 0.25 and a passive 10 makes 260, a share of 0.52. From 450 upwards
        // the share stays at 0.9, so armour alone never reaches a full share. A creature that is
        // neither hero nor mob gets 0.
        armor = hero->ArmorDefence() * (hero->defenceMod + 1) + hero->GetPassiveParam(PerkKind::stats_DefPhys);
    } else if (const Ref<Mob> monster = c->AsMob()) {
        armor = monster->Armor;
    }
    return Clamp(armor / kArmorForAllDamage, 0, kMostArmorShare);
}

void CharacterStatsManager::SetCharacter(Ref<Character> hero) {
    initialized = false;
    // Runs while `character` is still the previous hero, so that hero gets its unapplied points
    // back.
    ResetUpgrades();
    // Without a given hero the player's own is used. If there is none, or it has no controller,
    // the method leaves with `initialized` still false.
    character = hero || !GameManager::Instance ? hero : GameManager::Instance->Player_Mine();
    if (!character || !character->ctrl) return;
    // Drops the previous hero's skills, so that Redraw sets the rows up for this one.
    for (const Ref<SkillContainer>& row : Rows()) row->skill = {};
    Redraw({});
    FillSkillsContainer();
    initialized = true;
}

void CharacterStatsManager::Redraw(const Shared<AudioClip>& sound) {
    UpdateSkills();
    UpdateStats();
    UpdateAttributes();
    // During SetCharacter `initialized` is false, so the first drawing makes no sound and doesn't
    // bump the points.
    if (!initialized || !Owner()->ActiveInHierarchy()) return;
    menu::Bump(txt_PointsValue);
    menu::Play(sound);
}

void CharacterStatsManager::UpdateSkills() {
    const int building = HeroProgress(character->charClass).BuildingLevel();
    for (int group = 0; group < HeroProgress::kSkillGroups; ++group) {
        SkillContainer& row = *Rows()[group];
        const auto button = static_cast<SkillButton>(group);
        row.SetCSM(this);
        row.IconBG->color = classColors.at(static_cast<int>(character->charClass));
        // Must come before the level check, which reads row.skill; SetCharacter and ResetUpgrades
        // leave that empty.
        row.Initialize(SkillsDB->SkillOf(character->charClass, button, character->ctrl->ChosenVariant(button)));
        // The building's level caps the skill, but a default skill may always reach 3: with the
        // building at 0 a default skill stops at 3 and another is locked from the start, and with
        // the building at 5 both stop at 5.
        if (row.skill->lvl < (row.skill->_default ? std::max(building, kLevelWithoutBuilding) : building)) continue;
        row.Upgrade->interactable = false;
        row.Upgrade->Owner()->Child(1)->GetComponent<Label>()->SetText("");
        row.Price->SetText("-");
    }
}

int CharacterStatsManager::RealLevel() const {
    int attributeSum = 0, skillLevels = 0;
    // Reads the live attributes and the rows' skills, so upgrades that aren't applied yet already
    // count.
    for (const AttributeFields& fields : kAttributes) attributeSum += *character.*fields.stored;
    for (const Ref<SkillContainer>& row : Rows()) skillLevels += row->skill->lvl;
    return HeroProgress::RealLevelOf(attributeSum, skillLevels);
}

void CharacterStatsManager::UpdateStats() {
    Character& hero = *character;
    classIcon->sprite = PlayerInputManager::Instance->GetCharacterIcon(hero.charClass);
    txt_ClassTitle->SetText(GameManager::charClass(static_cast<int>(hero.charClass)));
    txt_PointsValue->SetText(ToText(hero.lvl));
    txt_lvlValue->SetText(ToText(RealLevel()));
    HeroProgress(hero.charClass).SetRealLevel(RealLevel());
    ShowExperience(hero.xp_cur, hero.xp_max);
    txt_hpValue->SetText(Format("{0} / {1}", CeilToInt(hero.HP_cur()), CeilToInt(hero.HP_max())));
    txt_mpValue->SetText(Format("{0} / {1}", CeilToInt(hero.ST_cur()), CeilToInt(hero.ST_max())));

    const bool hastened =
        (GameManager::Instance->InBattle(character) ? hero.eff_speedInBattle : hero.eff_speedOutOfBattle) > 0;
    ShowStats(character, {.damage = hero.damageMod_Value + hero.GetPassiveParam(PerkKind::stats_DmgPhys),
                          .defence = static_cast<float>(hero.GetPassiveParam(PerkKind::stats_DefPhys)),
                          .moveSpeed = hastened ? kBattleSpeedBonus : 0,
                          .armorWeight = PlusPercent(hero.ring_slowModForArmor) *
                                         MinusPercent(std::max(hero.art_armorSpeedAnti, 0))});
}

void CharacterStatsManager::UpdateAttributes() {
    const Character& hero = *character;
    const HeroProgress progress(hero.charClass);
    lockscreen_stats->SetActive(HeroProgress::AttributesBuildingLevel() < 1);
    for (int index = 0; index < kAttributeCount; ++index) {
        const AttributeFields& fields = kAttributes[index];
        const auto attribute = static_cast<Attribute>(index);
        // The value without items decides whether the attribute can be raised. The bonus from
        // items shows only in the title and, through the total, in the bonus text.
        const int value = hero.*fields.stored;
        AttributeRow& row = *attributes.at(index);
        row.Show(value, CanRaise(hero, value), attribute == progress.MainAttribute());
        row.title->SetText(Localize(fields.term) + ItemBonusText(hero.*fields.fromItems) + ":");
        row.bonus->SetText(progress.BonusText(attribute, (hero.*fields.total)()));
        // Comes after Show, so the dash has the last word once the building's cap is reached.
        if (value >= AttributeCap()) row.price->SetText("-");
    }
    ButtonApply->SetActive(canReset());
    ButtonReset->SetActive(canReset());
    // Moves the selection only when it is lost or its control has been disabled, as can happen
    // when an upgrade hits its cap; otherwise the player's place is kept.
    if (Owner()->ActiveInHierarchy() && (menu::SelectionIsLost() || menu::SelectionIsDisabled()))
        Selection::Set(defSelected);
}

void CharacterStatsManager::UpgradeAttribute(int index) {
    if (!HasIndex(kAttributes, index)) return;
    int& value = *character.*kAttributes[index].stored;
    if (!CanRaise(*character, value)) return;
    // Raises the attribute through the reference and takes its new value off the points. From 4
    // with 6 points, the attribute becomes 5, 1 point is left and pendingPoints_ grows by 5.
    character->lvl -= ++value;
    pendingPoints_ += value;
    Redraw(sfx_upgradeAttribute);
}

void CharacterStatsManager::UpgradeSkill(int pricePaid) {
    // Only records the price; the caller must already have taken it from the hero's points, or a
    // reset would hand out more than was spent.
    pendingPoints_ += pricePaid;
    Redraw(sfx_upgradeSkill);
}

void CharacterStatsManager::ApplyUpgrades() {
    Character& hero = *character;
    // Kept aside before UpdateXPmax. If the experience no longer fits below the new maximum, it
    // drops to half of it: 80 against a new maximum of 60 becomes 30.
    const float experience = hero.xp_cur;
    hero.UpdateXPmax();
    hero.xp_cur = experience < hero.xp_max ? experience : hero.xp_max / 2;

    const HeroProgress progress(hero.charClass);
    // Attributes, points and skills must all be stored before the two LoadPrefs calls below, which
    // would otherwise bring back the old values.
    for (int index = 0; index < kAttributeCount; ++index) {
        progress.SetValue(static_cast<Attribute>(index), hero.*kAttributes[index].stored);
    }
    progress.SetPoints(hero.lvl);
    for (const Ref<SkillContainer>& row : Rows()) row->Save();
    hero.realLvl = RealLevel();
    hero.ctrl->LoadPrefs();
    hero.LoadPrefs();
    // From here on a reset has nothing to refund.
    pendingPoints_ = 0;
    Redraw(sfx_applyUpgrades);
    if (GameManager::isConnected() && hero.NetEntityCharacter()) hero.NetEntityCharacter()->UpdateCharacterStats();
}

void CharacterStatsManager::ResetUpgrades() {
    // Cleared at once, so the same points can't be refunded twice, even if the method leaves on
    // the next line.
    const int refund = std::exchange(pendingPoints_, 0);
    if (refund == 0 || !character || !character->ctrl || !GameManager::Instance) return;
    const HeroProgress progress(character->charClass);
    for (int index = 0; index < kAttributeCount; ++index) {
        *character.*kAttributes[index].stored = progress.Value(static_cast<Attribute>(index));
    }
    // Added to the live count instead of reloading the stored one, so points gained since the
    // upgrade are kept.
    character->lvl += refund;
    progress.SetPoints(character->lvl);
    for (const Ref<SkillContainer>& row : Rows()) row->skill = {};
    Redraw(sfx_resetUpgrades);
}

void CharacterStatsManager::OnFrame() {
    GameManager& game = *GameManager::Instance;
    // The order of these tests gives a press of B a single meaning: nothing under a warning, then
    // closing the help, then undoing upgrades on a gamepad, and only after that closing the
    // inventory.
    if (game.WarningPopup->Owner()->ActiveSelf()) return;
    const InputDataTriggers& pressed = menu::Pressed();
    if (Help::Instance && menu::IsShown(Help::Instance->TextBox)) {
        if (pressed.Btn_B.triggered) Help::Instance->HelpClose();
    } else if (canReset() && game.inputType() == InputTypes::GAMEPAD) {
        // Returns so that B and Y pressed in the same frame don't reset and apply together.
        if (pressed.Btn_B.triggered) return ResetUpgrades();
        if (pressed.Btn_Y.triggered) ApplyUpgrades();
    } else if (pressed.Btn_B.triggered) {
        game.ShowInventory(false, KeyBinding::Instance->lastActivePlayer);
    }
}

}  // namespace gloam
