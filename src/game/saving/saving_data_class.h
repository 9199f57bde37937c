// The player's whole progress as a record; its JSON is the save document. Lists of six go by hero class, and the other
// lists by the key lists of SavingData.
#pragma once

#include <numeric>
#include <string>
#include <vector>

#include "platform/common/bytes.h"

namespace gloam {

// A save document that reads well but holds what the game could not have written; its text says which field.
struct DocumentRefused : DataError {
    using DataError::DataError;
};

struct PetData {
    int opened = 0;
    int hp = 0;
    int dmg = 0;
    int spd = 0;  // holds the armour points
};

struct AllPets {
    std::vector<PetData> pets;
};

struct SavingDataClass {
    using Numbers = std::vector<int>;
    using Texts = std::vector<std::string>;

    int date_year = 0, date_month = 0, date_day = 0, date_hour = 0, date_minute = 0;
    Numbers buildingsLvls, heroSkillsLvls, freeSkillPoints, locationsLvls;
    Numbers itemsEquipmentValues, itemsUsedValues, itemsArtifactsValues;
    int gold = 0, gems = 0, ads = 0, tutorial = 0, chekcTutorial = 0;
    std::string questsDaily;
    int questDate = 0, join = 0, rate = 0, maxRaids = 0;
    int defaultSkill_warrior1 = 0, defaultSkill_warrior2 = 0, defaultSkill_warrior3 = 0;
    int defaultSkill_archer1 = 0, defaultSkill_archer2 = 0, defaultSkill_archer3 = 0;
    int defaultSkill_wizard1 = 0, defaultSkill_wizard2 = 0, defaultSkill_wizard3 = 0;
    int defaultSkill_hunter1 = 0, defaultSkill_hunter2 = 0, defaultSkill_hunter3 = 0;
    int defaultSkill_berserk1 = 0, defaultSkill_berserk2 = 0, defaultSkill_berserk3 = 0;
    int defaultSkill_necr1 = 0, defaultSkill_necr2 = 0, defaultSkill_necr3 = 0;
    std::vector<AllPets> allPets;
    Texts curPet;
    Numbers attributes_End, attributes_Str, attributes_Agl, attributes_Int;
    Texts chestContent, chestContent2;
    int chestSize = 0, chestSize2 = 0;
    Numbers locationsScore, achievements, mobs, mobsMax;
    Numbers mobsUppers;  // one block of `mobs` for each variant
    Numbers towerModifiers;
    std::string forgeProgress_stoneEffects, forgeProgress_knownRecipes, forgeProgress_knownRecipesDuplicates,
        forgeProgress_knownRecipesWithSteel;
    int oblivionPriceMob = 0;
    Texts character_statistics, character_statistics_current;  // "value:child:child|value|"
    Texts characters_progress, characters_inventory;
    Texts characters_currentFloor, characters_clearedFloor, characters_clearedMod, characters_currentScore;  // "3:-1:"
    bool manualEdited = false;

    // Both throw DataError for a text that is not a save document, and DocumentRefused for one beyond Refusal(); a
    // file may be scrambled.
    static SavingDataClass Load(const std::string& path);
    static SavingDataClass LoadFromCloud(std::string_view data);

    // Why the game could not have written this document, naming the first field beyond what play can reach; empty
    // for one that it could.
    std::string Refusal() const;

    long long guildLvl() const { return std::accumulate(buildingsLvls.begin(), buildingsLvls.end(), 0LL); }
    // The text of a term with this document's "{[DATE]}" and "{[GUILD_LVL]}" filled in.
    std::string Describe(std::string_view term) const;
};

}  // namespace gloam
