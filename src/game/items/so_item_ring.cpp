/*
 * Rolls a ring's price and effects and keeps them within what its quality allows. Unlike armour, a
 * ring can spend its effect count on levels of effects it already holds. ChangeQuality rebuilds
 * the list from the default effect, AddRandomEffect spends the count, and NormalizeEffects trims
 * the outcome, also on every copy.
 */
#include "game/items/so_item_ring.h"

#include "game/items/enchantment_list.h"

namespace gloam {

REFLECT(SO_ItemRing, SO_ItemEquip) {
    FIELDS(DefaultRingEffect, AllRandomEffects, RingResultEffects);
}

namespace {
constexpr std::array kPriceByQuality{250, 500, 1000, 1500, 2500};
constexpr float kRaiseChance = 0.2f;
constexpr int kMaxWastedPicks = 10;
}  // namespace

// Returns the held effect itself, so the caller can raise its level in place.
Shared<ItemEffectArtifact> SO_ItemRing::ItemContainsEffect(const ItemEffectArtifact& effect) const {
    return enchantments::FindMatch(RingResultEffects, effect);
}

void SO_ItemRing::ResetEffects() {
    RingResultEffects.clear();
    // Adds a copy, because levels are raised in place and must not reach the definition's default
    // effect.
    if (DefaultRingEffect) RingResultEffects.push_back(DefaultRingEffect->Copy());
}

void SO_ItemRing::ChangeQuality(Qualities quality, bool AddEffects, bool /*addPrice*/) {
    if (initialized) return;
    const int grade = static_cast<int>(quality);
    const bool graded = HasIndex(kPriceByQuality, grade);
    if (graded) PriceNormal = kPriceByQuality[grade];
    // Passes false for the price, which the table has already set outright rather than scaled.
    SO_ItemEquip::ChangeQuality(quality, AddEffects, false);

    // Runs even when no effects are wanted, so such a ring ends up with none.
    RingResultEffects.clear();
    if (!AddEffects) return;
    ResetEffects();
    // RARE3 is grade 2 and gives 3 picks, or 4 if there is no default effect to fill the first
    // place.
    AddRandomEffect((graded ? grade + 1 : 0) + (DefaultRingEffect ? 0 : 1));
    NormalizeEffects();
}

// Each held effect gets its own 20% roll in list order; at most one is raised per call.
bool SO_ItemRing::RaiseHeldEffect() {
    for (const auto& held : RingResultEffects) {
        if (Random::Value() < kRaiseChance && held->CanGainLevel()) {
            ++held->customLvl;
            return true;
        }
    }
    return false;
}

// Tries again when the drawn entry is null, and gives null for an empty pool.
Shared<ItemEffectArtifact> SO_ItemRing::PickFromPool() const {
    for (int attempt = 0; attempt < enchantments::kPickAttempts && !AllRandomEffects.empty(); ++attempt) {
        if (auto pick = Random::Pick(AllRandomEffects)) return pick;
    }
    return {};
}

void SO_ItemRing::AddRandomEffect(int count) {
    int wastedPicks = 0;
    for (int spent = 0; spent < count; ++spent) {
        if (RaiseHeldEffect()) continue;
        const auto pick = PickFromPool();
        if (!pick) return Log::Info("TRY ADD EFFECTS TO RING FAILS");

        const auto held = ItemContainsEffect(*pick);
        if (!held) {
            RingResultEffects.push_back(pick->Copy());
        } else if (held->CanGainLevel()) {
            // Drawing an effect already held raises its level instead of adding it twice.
            ++held->customLvl;
        } else if (++wastedPicks > kMaxWastedPicks) {
            return Log::Info("TRY ADD EFFECTS TO RING DUPLICATE FAILS");
        } else {
            // Gives the step back, so a maxed duplicate costs nothing. The eleventh such pick ends
            // the loop, which might otherwise never finish.
            --spent;
        }
    }
}

void SO_ItemRing::NormalizeEffects() {
    enchantments::RemoveDuplicates(RingResultEffects);
    // Every effect costs its level plus one. RARE3 has a budget of 3: levels 1, 0, 2 cost 2 and 1,
    // then the third is cut to level 0 and brings the total to 4. A fourth effect would be
    // dropped.
    const int budget = static_cast<int>(Quality) + 1;
    int spent = 0;
    for (int index = 0; index < Count(RingResultEffects); ++index) {
        if (spent > budget) return RingResultEffects.resize(index);
        int& level = RingResultEffects[index]->customLvl;
        level = Clamp(level, 0, budget - spent);
        spent += level + 1;
    }
}

std::vector<Shared<ItemEffect>> SO_ItemRing::CurrentEffects() const {
    return {RingResultEffects.begin(), RingResultEffects.end()};
}

int SO_ItemRing::NormalEffectsCount() const {
    return static_cast<int>(Quality) + (DefaultRingEffect ? 1 : 0);
}

// Unlike other equipment, a common ring shows its postfix too.
Shared<ItemEffect> SO_ItemRing::PostfixEffect() const {
    return RingResultEffects.empty() ? nullptr : RingResultEffects.back();
}

SO_Item::SaleTerms SO_ItemRing::Sale() const {
    return {.share = 0.5f, .fullPriceLevel = 3};
}

// Whatever its definition says, a ring is worn on a finger and can be rolled.
void SO_ItemRing::OnCopied() {
    EquipSlot = EquipmentSlots::Rings;
    EquipSprite = {};
    maxDurability = 0;
    canBeRare = useRandomQuality = true;
    for (auto& effect : RingResultEffects) {
        // Separate effects for the copy, as their levels are changed in place.
        if (effect) effect = effect->Copy();
    }
    // Comes after the effects are copied, because it normalizes them and so writes their levels.
    SO_ItemEquip::OnCopied();
}

}  // namespace gloam
