// Drawing perk cards and taking one.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/base/perk.h"
#include "game/coop/custom_network.h"
#include "game/core/game_manager.h"
#include "game/core/prefabs_container_manager.h"

namespace gloam {
namespace {

using Cards = std::vector<Shared<Perk>>;

constexpr float kMakeRoomForLevelUpChance = 0.5f;
constexpr int kLevelUpTries = 15;

int AnyIndex(const auto& items) {
    return Count(items) < 2 ? 0 : Random::Index(items);
}

void DealFrom(auto pool, Cards& cards, int count) {
    while (Count(cards) < count && !pool.empty()) {
        const int index = AnyIndex(pool);
        cards.push_back(pool[index]);
        pool.erase(pool.begin() + index);
    }
}

Shared<PassiveSkill> DrawLevelUp(const std::vector<Shared<PassiveSkill>>& owned, const Cards& cards) {
    for (int attempt = 0; attempt < kLevelUpTries; ++attempt) {
        const Shared<PassiveSkill>& skill = owned[AnyIndex(owned)];
        if (skill->lvl >= skill->maxLvl() - 1 || skill->AlreadyInList(cards)) continue;
        Shared<PassiveSkill> next = skill.Clone();
        next->IncrementLvl();
        return next;
    }
    return {};
}

// The burst is only seen. The chest is an entity: a guest gives up a plain copy of a shared template at its first
// frame, as it does those that a scene holds, and every peer must see the one chest that gives its loot once.
void SpawnChest(const Character& hero) {
    const Vec2 point = GameManager::GetPositionAround(hero.Position2D(), 0.5f, 1.2f, 0);
    feedback::SpawnFor(1, Registry().particles_dmg_ice, point);
    CustomNetwork::Instantiate(Registry().prefab_container_chest5, point);
}

void PayOut(Character& hero, const OneTimeBonus& bonus) {
    const int amount = bonus.GetValue();
    switch (bonus.type) {
        case OneTimeBonus::Types::AddGold: return GameManager::Instance->AddMoney(amount, false, true);
        case OneTimeBonus::Types::AddGems: return GameManager::Instance->AddCrystall(amount, true);
        case OneTimeBonus::Types::AddXP: return hero.AddXP(TruncateToInt(hero.xp_max * amount / 100), false, {}, true);
        case OneTimeBonus::Types::SpawnRandomChest: return SpawnChest(hero);
        default: return hero.PassiveSkills().AddPerk(bonus);
    }
}

}  // namespace

// New skills first, then levels of owned ones, and bonuses to fill what is left.
std::vector<Shared<Perk>> Character::GetRandomPerks(int count) const {
    Cards cards;
    DealFrom(availablePassiveSkills, cards, count);
    if (const auto& owned = passiveSkills_.skills(); !owned.empty()) {
        if (!cards.empty() && Count(cards) == count && Chance(kMakeRoomForLevelUpChance)) cards.erase(cards.begin());
        while (Count(cards) < count) {
            const Shared<PassiveSkill> levelUp = DrawLevelUp(owned, cards);
            if (!levelUp) break;
            cards.push_back(levelUp);
        }
    }
    DealFrom(availableOneTimeBonuses, cards, count);
    return cards;
}

void Character::AddPassiveSkill(Shared<Perk> newSkill) {
    if (const auto skill = newSkill.As<PassiveSkill>()) {
        passiveSkills_.AddSkill(skill);
        std::erase_if(availablePassiveSkills,
                      [&](const auto& other) { return other == skill || Contains(skill->incompatibleSkills, other); });
    } else if (const auto bonus = newSkill.As<OneTimeBonus>()) {
        PayOut(*this, *bonus);
    }
    clearCounterProgress_ = 0;
    ++perksCounter_;
}

int Character::GetPassiveParam(PerkKind type) const {
    return passiveSkills_.GetValue(type);
}

bool Character::HasPassiveParam(PerkKind type, int& value) const {
    value = GetPassiveParam(type);
    return value != 0;
}

void Character::RemovePerksProgress() {
    passiveSkills_ = {};
    perksCounter_ = 0;
    clearCounterProgress_ = 0;
}

}  // namespace gloam
