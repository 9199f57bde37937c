/*
 * Decides the quality of worn items and what it does to colour, price and numbers. RandomQuality
 * rolls a quality and passes it to the virtual ChangeQuality; kinds with numbers to raise go on to
 * Reforge, which calls back into their scaling and enchantment overrides. The `initialized` flag
 * closes an item to further rolls and reforging, and copying opens it again.
 */
#include "game/items/so_item_equip.h"

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/items/item_effect.h"
#include "game/items/so_item_ring.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"

namespace gloam {

REFLECT_ENUM(SO_ItemEquip::Genders, He, She, It);
REFLECT(SO_ItemEquip, SO_Item) {
    FIELDS(Quality, EquipSlot, EquipSprite, maxDurability, canBeRare, useRandomQuality, gender, upgradeProgress,
           emptySlotsCount, removedEffectsCount, sfx_equip, sfx_unequip);
}
REFLECT(SO_ItemAmulet, SO_ItemEquip) {}

namespace {

constexpr float kSaleShare = 0.4f;

struct Grade {
    Color color;
    float priceFactor;
    int priceBonus;
    float statFactor;

    // Truncates before adding the bonus: a base of 100 at UNCOMMON2 gives 150 + 80 = 230.
    int PriceOf(int base) const { return TruncateToInt(base * priceFactor) + priceBonus; }
};

// UNCOMMON2 to LEGENDARY5; every other quality leaves an item as it is.
const Grade* GradeOf(Qualities quality) {
    static constexpr std::array<Grade, 4> kGrades{{
        {SO_ItemEquip::rare1_color, 1.5f, 80, 1.25f},
        {SO_ItemEquip::rare2_color, 2.4f, 200, 1.4f},
        {SO_ItemEquip::rare3_color, 3.3f, 320, 1.75f},
        {SO_ItemEquip::rare4_color, 4.1f, 450, 2.25f},
    }};
    // COMMON1 gives -1 and SET7 and later give 4 or more, so both miss the table and yield null.
    const int index = static_cast<int>(quality) - 1;
    return HasIndex(kGrades, index) ? &kGrades[index] : nullptr;
}

// A roll above the threshold wins the quality, if its cooldown is over and a second roll passes.
struct Rarity {
    Qualities quality;
    float threshold;
    float chance;
    const char* cooldownKey;
    float cooldownSeconds;
};

// Best quality first, with falling thresholds, because RollQuality returns the first one won. A
// null key means no cooldown.
constexpr std::array<Rarity, 3> kRarities{{
    {Qualities::LEGENDARY5, 0.9985f, 0.1f, "leg_time", 600},
    {Qualities::EPIC4, 0.9945f, 0.3f, "ep_time", 350},
    {Qualities::RARE3, 0.9665f, 0.4f, nullptr, 0},
}};
constexpr float kUncommonThreshold = 0.8255f;
constexpr float kLuckPerFloor = 0.00045f;
constexpr float kArenaLuck = 0.005f;
constexpr float kMaxDepthLuck = 0.077f;
constexpr float kLateLocationLuck = 0.015f;

// The result can exceed 1, since bonuses are added to the plain roll. Without a manager there are
// none.
float RollLuck() {
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager) return Random::Value();

    // Floor 20 adds 0.009, and an arena 0.005 more. The limit covers these two only; the location
    // and ring bonuses come on top.
    float bonus = Clamp(manager->curDungLvl * kLuckPerFloor + (manager->BossArena ? kArenaLuck : 0), 0, kMaxDepthLuck);
    if (manager->location >= Locations::waterDung) bonus += kLateLocationLuck;
    float luck = Random::Value() + bonus;
    const Ref<Character> hero = manager->Player_Mine();
    if (hero && hero->ringEff_qualityChance >= 1) luck += hero->ringEff_qualityChance * 0.01f;
    return luck;
}

// One luck value is tested against every row, but each row that gets that far draws its own second
// roll. A luck of 0.999 that misses LEGENDARY5 can therefore still win EPIC4 or RARE3.
Qualities RollQuality() {
    const float luck = RollLuck();
    for (const Rarity& rarity : kRarities) {
        if (luck <= rarity.threshold) continue;
        const char* key = rarity.cooldownKey;
        if (key && Time::Now() - FileBasedPrefs::GetFloat(key) <= rarity.cooldownSeconds) continue;
        if (Random::Value() >= rarity.chance) continue;
        // Stored only on a win, so a failed second roll does not restart the cooldown.
        if (key) FileBasedPrefs::SetFloat(key, Time::Now());
        return rarity.quality;
    }
    // Without bonuses, luck passes this threshold about 17% of the time. Higher rolls that won
    // nothing above also end here.
    return luck > kUncommonThreshold ? Qualities::UNCOMMON2 : Qualities::COMMON1;
}

}  // namespace

Color SO_ItemEquip::QualityColor(Qualities quality) {
    const Grade* grade = GradeOf(quality);
    return grade ? grade->color : colors::kWhite;
}

void SO_ItemEquip::RandomQuality(Shared<SO_ItemEquip> item) {
    if (!item->canBeRare || item->initialized) return;
    item->ResetEffects();
    const Qualities quality = RollQuality();
    // A common roll leaves an item as it was authored, but a ring has no price or effects until it is rolled.
    if (quality != Qualities::COMMON1 || item.As<SO_ItemRing>()) item->ChangeQuality(quality, true, true);
    // Must come last: Reforge and the ring's ChangeQuality return at once on an initialized item.
    item->initialized = true;
}

// Records the quality even when it has no grade; colour and price then stay as they were. The
// bonus builds on the current PriceNormal, so repeated calls with addPrice compound.
void SO_ItemEquip::ChangeQuality(Qualities quality, bool /*AddEffects*/, bool addPrice) {
    Quality = quality;
    const Grade* grade = GradeOf(quality);
    if (!grade) return;
    itemColor = grade->color;
    if (addPrice) PriceNormal = grade->PriceOf(PriceNormal);
}

// The order matters. Defaults are restored before random effects are added, and normalizing waits
// until Quality is set, because the room for effects is computed from it.
void SO_ItemEquip::Reforge(Qualities quality, bool addEffects) {
    if (initialized) return;
    ResetEffects();
    if (const Grade* grade = GradeOf(quality)) {
        ScaleForQuality(grade->statFactor);
        // The quality's number is the count: one effect for UNCOMMON2, four for LEGENDARY5.
        if (addEffects) AddRandomEffect(static_cast<int>(quality));
    }
    SO_ItemEquip::ChangeQuality(quality, addEffects, true);
    if (addEffects) NormalizeEffects();
}

// Clamped, so qualities past LEGENDARY5 read the last entry, 10.
int SO_ItemEquip::NextQualityProgress() const {
    return kProgressCount[Clamp(static_cast<int>(Quality), 0, Count(kProgressCount) - 1)];
}

void SO_ItemEquip::UpdateProgress(int mod) {
    upgradeProgress = std::max(0, upgradeProgress + mod);
}

// A preview that changes nothing. With Price() at 100, UNCOMMON2 gives 230 * 0.4 = 92, before
// haggling or the trader's level.
int SO_ItemEquip::GetPriceWithQuality(Qualities quality) const {
    const Grade* grade = GradeOf(quality);
    return TruncateToInt((grade ? grade->PriceOf(Price()) : Price()) * kSaleShare);
}

std::string SO_ItemEquip::InGameTitle() const {
    const Shared<ItemEffect> effect = PostfixEffect();
    return titleLocalized.Text() + (effect ? effect->GetPostfix() : "");
}

// The last effect in the list names the item; common items get no postfix.
Shared<ItemEffect> SO_ItemEquip::PostfixEffect() const {
    const auto effects = CurrentEffects();
    return Quality == Qualities::COMMON1 || effects.empty() ? nullptr : effects.back();
}

SO_Item::SaleTerms SO_ItemEquip::Sale() const {
    return {.share = kSaleShare, .fullPriceLevel = 3};
}

// A copy starts uninitialized, which is what lets its quality change again.
void SO_ItemEquip::OnCopied() {
    SO_Item::OnCopied();
    initialized = false;
    NormalizeEffects();
}

}  // namespace gloam
