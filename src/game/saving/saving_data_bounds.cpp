// What a save document may hold: the ranges that the game itself can reach. A document beyond them was not written by
// it, and importing it would put a purse, a guild level or a chest where play could never have brought them.
#include <algorithm>

#include "game/base/hero_progress.h"
#include "game/base/pets_db.h"
#include "game/saving/saving_data_keys.h"
#include "game/world/tower_mod.h"
#include "platform/common/text.h"

namespace gloam {
namespace {

using namespace document;

// More coins, gems, kills or runs than any player gathers, and far less than the store's integers hold.
constexpr long long kMostCount = 1'000'000'000;
// Free points grow by a few a level.
constexpr long long kMostPoints = 1'000'000;
// No building has more levels, the bonus buildings 50 and the others fewer.
constexpr long long kMostBuildingLevel = 100;
constexpr long long kMostVariant = 2;
// A later version adds keys at the ends of its lists, which this one reads as far as it knows them.
constexpr std::size_t kLaterKeys = 64;
constexpr std::size_t kMostTextBytes = 1 << 20;
// Counters that the game sets to -1 as a mark: gems were bought (no more offers), the game was rated.
constexpr std::string_view kMarkedCounters[] = {"ads", "rate"};

class Bounds {
public:
    const std::string& Refusal() const { return refusal_; }

    void Number(std::string_view field, long long value, long long low, long long high) {
        if (refusal_.empty() && (value < low || value > high)) {
            refusal_ = Format("{0} is {1}, outside {2} to {3}", field, value, low, high);
        }
    }

    void Length(std::string_view field, std::size_t length, std::size_t most) {
        if (refusal_.empty() && length > most) {
            refusal_ = Format("{0} has {1} entries, more than {2}", field, length, most);
        }
    }

    void Numbers(std::string_view field, const Doc::Numbers& values, std::size_t most, long long low, long long high) {
        Length(field, values.size(), most);
        for (std::size_t i = 0; i < values.size() && refusal_.empty(); ++i) {
            Number(Format("{0}[{1}]", field, i), values[i], low, high);
        }
    }

    void Texts(std::string_view field, const Doc::Texts& texts, std::size_t most) {
        Length(field, texts.size(), most);
        for (std::size_t i = 0; i < texts.size(); ++i)
            Length(Format("{0}[{1}]", field, i), texts[i].size(), kMostTextBytes);
    }

    // "3:-1:" and "5:0:1|7|": every number in them.
    void NumbersIn(std::string_view field, const Doc::Texts& texts, long long low, long long high) {
        for (std::size_t i = 0; i < texts.size() && refusal_.empty(); ++i) {
            for (const std::string& group : text::Split(texts[i], '|')) {
                for (const std::string& piece : text::Split(group, ':')) {
                    if (const auto number = ParseInt(piece)) Number(Format("{0}[{1}]", field, i), *number, low, high);
                }
            }
        }
    }

private:
    std::string refusal_;
};

std::size_t KeysOf(const SavingData::Keys SavingData::*list) {
    return ((*SavingData::Load()).*list).size() + kLaterKeys;
}

}  // namespace

std::string SavingDataClass::Refusal() const {
    Bounds bounds;
    bounds.Number("date_year", date_year, 0, 9999);
    bounds.Number("date_month", date_month, 0, 12);
    bounds.Number("date_day", date_day, 0, 31);
    bounds.Number("date_hour", date_hour, 0, 23);
    bounds.Number("date_minute", date_minute, 0, 59);

    bounds.Numbers("buildingsLvls", buildingsLvls, KeysOf(&SavingData::buildings), 0, kMostBuildingLevel);
    bounds.Numbers("heroSkillsLvls", heroSkillsLvls, KeysOf(&SavingData::heroes), 0, HeroProgress::kMaxSkillLevel);
    bounds.Numbers("locationsLvls", locationsLvls, KeysOf(&SavingData::locations), -1, kMostCount);
    // A piece that is owned but not worn keeps its uses below zero.
    bounds.Numbers("itemsEquipmentValues", itemsEquipmentValues, KeysOf(&SavingData::itemsEquipment), -kMostCount,
                   kMostCount);
    bounds.Numbers("itemsUsedValues", itemsUsedValues, KeysOf(&SavingData::itemsUsed), 0, kMostCount);
    bounds.Numbers("itemsArtifactsValues", itemsArtifactsValues, KeysOf(&SavingData::itemsArtifacts), 0, kMostCount);
    bounds.Numbers("locationsScore", locationsScore, KeysOf(&SavingData::score), 0, kMostCount);
    bounds.Numbers("achievements", achievements, KeysOf(&SavingData::achievements), 0, kMostCount);
    bounds.Numbers("mobs", mobs, KeysOf(&SavingData::mobs), 0, kMostCount);
    bounds.Numbers("mobsMax", mobsMax, KeysOf(&SavingData::mobs), 0, kMostCount);
    bounds.Numbers("mobsUppers", mobsUppers, (kVariants + 1) * KeysOf(&SavingData::mobs), 0, kMostCount);
    bounds.Numbers("towerModifiers", towerModifiers, KeysOf(&SavingData::towerModifiers), 0,
                   static_cast<int>(TowerMod::ModState::Active));

    for (const auto& [key, counter] : kCounters) {
        const bool variant = std::string_view(key).starts_with("curSkill");
        const bool marked = std::ranges::find(kMarkedCounters, std::string_view(key)) != std::end(kMarkedCounters);
        bounds.Number(key, this->*counter, marked ? -1 : 0, variant ? kMostVariant : kMostCount);
    }
    bounds.Numbers("freeSkillPoints", freeSkillPoints, kClasses, 0, kMostPoints);
    for (const auto& [suffix, values] : kAttributes) {
        bounds.Numbers(Format("attributes{0}", suffix), this->*values, kClasses, 0, HeroProgress::kMaxAttribute);
    }
    bounds.Length("allPets", allPets.size(), kClasses);
    for (const AllPets& pets : allPets) {
        bounds.Length("allPets.pets", pets.pets.size(), kPetKinds.size());
        for (const PetData& pet : pets.pets) {
            bounds.Number("opened", pet.opened, -1, 1);  // Owned and left for another is -1, chosen 1.
            for (const int level : {pet.hp, pet.dmg, pet.spd}) bounds.Number("pet level", level, 0, PetsDB::kMaxLevel);
        }
    }
    bounds.Texts("curPet", curPet, kClasses);

    for (const Chest& chest : kChests) {
        bounds.Number(chest.sizeKey, this->*chest.size, 0, kChestCells);
        bounds.Texts(chest.sizeKey, this->*chest.cells, kChestCells);
    }
    for (const auto& texts : {&Doc::character_statistics, &Doc::character_statistics_current, &Doc::characters_progress,
                              &Doc::characters_inventory}) {
        bounds.Texts("a list of classes", this->*texts, kClasses);
    }
    bounds.NumbersIn("character_statistics", character_statistics, 0, kMostCount);
    bounds.NumbersIn("character_statistics_current", character_statistics_current, 0, kMostCount);
    for (const CardValue& value : kCardValues) {
        bounds.Texts("a list of classes", this->*value.texts, kClasses);
        bounds.NumbersIn("a floor of a card", this->*value.texts, -1, kMostCount);
    }
    return bounds.Refusal();
}

}  // namespace gloam
