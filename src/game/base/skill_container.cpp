/*
 * Shows one skill with its level, price and upgrade button, and spends the local hero's unspent
 * points on it. Initialize must run first, since pricing, upgrading, help and saving all read the
 * private copy it makes. An upgrade raises the level in that copy alone; Save is what stores it.
 */
#include "game/base/skill_container.h"

#include "game/actors/character.h"
#include "game/base/character_stats_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/help.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(SkillContainer, Component) {
    FIELDS(IconBG, Icon, Title, Description, Price, Upgrade, HelpButton, help);
    METHODS(UpgradeSkill, ShowHelp);
}

namespace {

constexpr float kDungeonPricePerLevel = 1.5f;

bool InTraderCamp() {
    return GameManager::Instance && GameManager::Instance->location == Locations::_shop;
}

Ref<Character> LocalHero() {
    return GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr;
}

}  // namespace

void SkillContainer::SetCSM(Ref<CharacterStatsManager> sheet) {
    if (!CSM) CSM = sheet;
}

void SkillContainer::Initialize(Shared<SO_Skill> asset) {
    if (!skill) {
        skill = SO_Skill::CopySkill(*asset);
        // The stored level replaces the one copied from the asset, so the row opens at the
        // player's own progress.
        skill->ReloadSkill();
    }
    Icon->sprite = skill->icon;
    Title->SetText(skill->Name());
    Description->SetText(skill->Upgrage(skill->lvl));
    Price->SetText(Format(InTraderCamp() ? "<color=#A9E800>{0}</color>" : "{0}", PriceValue()));
    Upgrade->interactable = CanUpgrade();
    Upgrade->Owner()->Child(1)->GetComponent<Label>()->SetText(CanUpgrade() ? "+" : "");
}

// At level 3 the next level costs 3 + 1 = 4 points in the camp, but floor(4.5) + 1 = 5 elsewhere.
int SkillContainer::PriceValue() const {
    return (InTraderCamp() ? skill->lvl : FloorToInt(skill->lvl * kDungeonPricePerLevel)) + 1;
}

// A hero's `lvl` counts its unspent points.
bool SkillContainer::CanUpgrade() const {
    return LocalHero() && LocalHero()->lvl >= PriceValue() && skill->lvl < SO_Skill::kTopLevel;
}

void SkillContainer::UpgradeSkill() {
    if (!CanUpgrade()) return;
    // Read before the level rises, because the price depends on it.
    const int price = PriceValue();
    LocalHero()->lvl -= price;
    ++skill->lvl;
    if (CSM) CSM->UpgradeSkill(price);
}

void SkillContainer::ShowHelp() const {
    if (const Ref<Help> box = help ? help : Help::Instance) box->HelpShowLocalized(skill->Description());
}

}  // namespace gloam
