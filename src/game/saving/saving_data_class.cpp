/*
 * Reads save documents and fills their details into display texts. Load takes a file, scrambled or
 * plain, and passes its text to LoadFromCloud, which also serves text from elsewhere. There the
 * JSON becomes a record that must have building levels and pass Refusal() before a caller gets it.
 * The kind of exception matters on the way: it tells Load whether a second reading of the same
 * text makes sense.
 */
#include "game/saving/saving_data_class.h"

#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "platform/common/files.h"
#include "platform/reflect/json.h"
#include "platform/reflect/reflect.h"

namespace gloam {

REFLECT(PetData) {
    FIELDS(opened, hp, dmg, spd);
}

REFLECT(AllPets) {
    FIELDS(pets);
}

REFLECT(SavingDataClass) {
    FIELDS(date_year, date_month, date_day, date_hour, date_minute, buildingsLvls, heroSkillsLvls, freeSkillPoints,
           locationsLvls, itemsEquipmentValues, itemsUsedValues, itemsArtifactsValues, gold, gems, ads, tutorial,
           chekcTutorial, questsDaily, questDate, join, rate, maxRaids);
    FIELDS(defaultSkill_warrior1, defaultSkill_warrior2, defaultSkill_warrior3, defaultSkill_archer1,
           defaultSkill_archer2, defaultSkill_archer3, defaultSkill_wizard1, defaultSkill_wizard2, defaultSkill_wizard3,
           defaultSkill_hunter1, defaultSkill_hunter2, defaultSkill_hunter3, defaultSkill_berserk1,
           defaultSkill_berserk2, defaultSkill_berserk3, defaultSkill_necr1, defaultSkill_necr2, defaultSkill_necr3);
    FIELDS(allPets, curPet, attributes_End, attributes_Str, attributes_Agl, attributes_Int, chestContent, chestSize,
           chestContent2, chestSize2, locationsScore, achievements, mobs, mobsMax, mobsUppers, towerModifiers,
           forgeProgress_stoneEffects, forgeProgress_knownRecipes, forgeProgress_knownRecipesDuplicates,
           forgeProgress_knownRecipesWithSteel, oblivionPriceMob, character_statistics, character_statistics_current,
           characters_progress, characters_inventory, characters_currentFloor, characters_clearedFloor,
           characters_clearedMod, characters_currentScore, manualEdited);
}

SavingDataClass SavingDataClass::Load(const std::string& path) {
    const std::string text = files::ReadText(path);
    try {
        // The scrambled form is tried first; text that does not give a document this way is read
        // again as it stands.
        return LoadFromCloud(FileBasedPrefs::DataScramblerCustom(text));
    } catch (const DocumentRefused&) {
        throw;  // It read as a document, so the plain text would not.
    } catch (const DataError&) {
        return LoadFromCloud(text);
    }
}

SavingDataClass SavingDataClass::LoadFromCloud(std::string_view data) {
    SavingDataClass document = FromJson<SavingDataClass>(data);
    // Any JSON object would read as a record of zeros, and importing that would wipe the purse.
    if (document.buildingsLvls.empty()) throw DataError("this is not a save document");
    // The ranges are checked here, before anyone holds the record, so the import can store its
    // numbers without checking them again.
    if (std::string refusal = document.Refusal(); !refusal.empty()) throw DocumentRefused(std::move(refusal));
    return document;
}

std::string SavingDataClass::Describe(std::string_view term) const {
    // The minute is padded to two digits: day 5, month 3, year 2024, hour 9 and minute 7 give
    // "5/3/2024 9:07".
    const std::string date = Format("{0}/{1}/{2} {3}:{4:00}", date_day, date_month, date_year, date_hour, date_minute);
    // The guild level is the sum of the building levels, so 10, 5 and 3 make 18.
    return FillSlot(FillSlot(Localize(term), "DATE", date), "GUILD_LVL", guildLvl());
}

}  // namespace gloam
