// From the store to a document.
#include "game/core/character_statistic_database.h"
#include "game/core/file_based_prefs.h"
#include "game/saving/saving_data_keys.h"
#include "platform/common/calendar.h"
#include "platform/reflect/json.h"

namespace gloam {
namespace {

using namespace document;
using Prefs = FileBasedPrefs;
using Statistics = CharacterStatisticDatabase;

// Every hero has these at level 1 before anything is stored.
constexpr std::string_view kStartingSkills[] = {
    "skill_block",           "skill_spdAtck",           "skill_strAtck",       "skill_spdArch",
    "skill_strArch",         "skill_spcArchHide",       "skill_wizBlackFire",  "skill_wizFireball",
    "skill_wizShield",       "skill_huntArchMain",      "skill_huntAtckSpd",   "skill_huntSpecStep",
    "skill_bersAtckStun",    "skill_bersStrRotate",     "skill_bersSpecAngry", "skill_necrSpd_DarkSphere",
    "skill_necrStr_Spawner", "skill_necrSpec_Skeletons"};

// Adds a record for each kind, owned or not, because the import tells the kinds apart by position
// alone. Keys that were never stored read as 0.
AllPets PetsOf(int hero) {
    AllPets all;
    for (const char* kind : kPetKinds) {
        PetData& pet = all.pets.emplace_back();
        for (const auto& [suffix, value] : kPetValues)
            pet.*value = Prefs::GetInt(Format("{0}{1}{2}", kind, hero, suffix));
    }
    return all;
}

// One entry for each statistic, its children after colons: a value of 12 with children 3 and 4,
// then a 7 without any, gives "12:3:4|7|". No names are written, so ImportStatistics depends on
// the database keeping this order. valueOf chooses between the totals and the current raid.
std::string StatisticsText(int hero, int (*valueOf)(const Statistic&, CharacterClasses)) {
    const auto heroClass = static_cast<CharacterClasses>(hero);
    std::string text;
    for (const auto& [type, data] : Content::Load<Statistics>("Character_Statistic_Database")->Data()) {
        text += ToText(valueOf(type, heroClass));
        for (const StatisticTypesChilds child : data.childsData) text += Format(":{0}", valueOf(child, heroClass));
        text += '|';
    }
    return text;
}

// Appends to the lists by hero, so it must run once for each hero in ascending order for index and
// hero to agree.
void ExportHero(int hero, Doc& doc) {
    doc.freeSkillPoints.push_back(Prefs::GetInt(Format("curPoints{0}", hero)));
    doc.allPets.push_back(PetsOf(hero));
    doc.curPet.push_back(Prefs::GetString(Format("pet{0}", hero)));
    for (const auto& [suffix, values] : kAttributes) (doc.*values).push_back(Prefs::GetInt(ClassName(hero) + suffix));
    doc.character_statistics.push_back(StatisticsText(hero, Statistics::GetValue_Main));
    doc.character_statistics_current.push_back(StatisticsText(hero, Statistics::GetValue_CurrentRaid));
    for (const auto& [prefix, texts] : kCarriedHeroes) (doc.*texts).push_back(Prefs::GetString(prefix + ToText(hero)));
    for (const CardValue& value : kCardValues) {
        std::string& text = (doc.*value.texts).emplace_back();
        for (int card = 0; card < CardCount(); ++card) {
            text += Format("{0}:", Prefs::GetInt(Format(value.keyPattern, hero, card), value.absent));
        }
    }
}

void ExportChest(const Chest& chest, Doc& doc) {
    // The size is read first because it decides which cells count. Those beyond it are written
    // empty, whatever the store still has for them, and the list comes out kChestCells long.
    doc.*chest.size = Prefs::GetInt(chest.sizeKey, kDefaultChestSize);
    for (int cell = 0; cell < kChestCells; ++cell) {
        (doc.*chest.cells).push_back(cell < doc.*chest.size ? Prefs::GetString(chest.cellPrefix + ToText(cell)) : "");
    }
}

void StampDate(Doc& doc) {
    const DateTime now = Calendar::Now();
    doc.date_year = now.year;
    doc.date_month = now.month;
    doc.date_day = now.day;
    doc.date_hour = now.hour;
    doc.date_minute = now.minute;
}

}  // namespace

int document::CardCount() {
    // Until a count has been stored, 15 cards are assumed. Export and import both loop to this
    // number.
    return Prefs::GetInt("maxLocationsInWM", 15);
}

std::string document::ClassName(int hero) {
    // The name is part of the attributes' store keys, so renaming a class would cut players off
    // from their stored values.
    return EnumName(static_cast<CharacterClasses>(hero));
}

std::string document::VariantPrefix(int step) {
    // Step 0 is the enumerator with value 1; the one with value 0 has no block.
    return Format("besty_upper_{0}_", EnumName(static_cast<MobUppers>(step + 1)));
}

// Fills one block and leaves the length alone, so the caller must size the list first. With 3
// names, step 2 covers the indices 6 to 8.
void SavingData::SetValuesArray(const Keys& names, std::vector<int>& values, int step, std::string_view prefix) {
    for (int i = 0; i < Count(names) && HasIndex(values, step * Count(names) + i); ++i) {
        // The default is a bool turned into a number: 1 for a starting skill, 0 for the rest. It
        // applies when the key is absent, so a stored 0 stays 0.
        values[step * Count(names) + i] =
            Prefs::GetInt(std::string(prefix) + names[i], Contains(kStartingSkills, names[i]));
    }
}

std::string SavingData::GameDataToString() {
    Doc doc;
    StampDate(doc);
    for (const KeyList& list : kKeyLists) {
        (doc.*list.values).resize((this->*list.names).size());
        SetValuesArray(this->*list.names, doc.*list.values, 0, list.prefix);
    }
    // Longer than the kVariants blocks that are filled; the tail stays zero. If kVariants were 3,
    // 10 monsters would give 39 places, of which 30 are used. The max keeps the length from going
    // negative when there are no monsters.
    doc.mobsUppers.resize((kVariants + 1) * std::max(1, Count(mobs)) - 1);
    for (int step = 0; step < kVariants; ++step) SetValuesArray(mobs, doc.mobsUppers, step, VariantPrefix(step));
    for (const auto& [key, counter] : kCounters) doc.*counter = Prefs::GetInt(key);
    doc.questsDaily = Prefs::GetString("radiantToday");
    doc.questDate = Prefs::GetInt("radiantQuest_DAY");
    // The field ends in "Mob" and the store key in "Mod"; the import uses the same pair.
    doc.oblivionPriceMob = Prefs::GetInt("oblivionPriceMod");
    for (const Chest& chest : kChests) ExportChest(chest, doc);
    for (const auto& [key, text] : kForgeTexts) doc.*text = Prefs::GetString(this->*key);
    for (int hero = 0; hero < kClasses; ++hero) ExportHero(hero, doc);
    // _DATA is replaced only once the new document is complete.
    _DATA = std::move(doc);
    return ToJson(_DATA);
}

}  // namespace gloam
