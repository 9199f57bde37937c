// From a document to the store. No step can fail, whatever the document holds, so an import is never half done.
#include "game/base/base_manager.h"
#include "game/core/character_statistic_database.h"
#include "game/core/file_based_prefs.h"
#include "game/saving/saving_data_keys.h"
#include "game/world/world_manager.h"
#include "platform/common/calendar.h"
#include "platform/common/text.h"

namespace gloam {
namespace {

using namespace document;
using Prefs = FileBasedPrefs;
using Statistics = CharacterStatisticDatabase;

// Far enough back to fail the test below on any day: on day 1 the distance is 1 + 10 = 11, more
// than kChestMergeDays.
constexpr int kNeverShared = -10;
constexpr int kChestMergeDays = 5;
constexpr int kMostPricedResets = 15;

// "3:-1:" gives 3 and -1. A piece that is not a number is skipped, not counted as zero.
std::vector<int> NumbersIn(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& piece : text::Split(text, ':')) {
        if (const auto number = ParseInt(piece)) numbers.push_back(*number);
    }
    return numbers;
}

void ImportPets(const Doc& doc, int hero) {
    // Without a chosen pet for this hero, the pet records are left out as well.
    if (!HasIndex(doc.curPet, hero)) return;
    // Stops at the shorter of the document's kinds and the known ones, so a longer list cannot
    // index past kPetKinds.
    for (int kind = 0;
         HasIndex(doc.allPets, hero) && HasIndex(doc.allPets[hero].pets, kind) && HasIndex(kPetKinds, kind); ++kind) {
        for (const auto& [suffix, value] : kPetValues) {
            Prefs::SetInt(Format("{0}{1}{2}", kPetKinds[kind], hero, suffix), doc.allPets[hero].pets[kind].*value);
        }
    }
    Prefs::SetString(Format("pet{0}", hero), doc.curPet[hero]);
}

void ImportAttributes(const Doc& doc) {
    Log::Info("DATA.attributes_End not null: {0}", !doc.attributes_End.empty());
    if (!doc.attributes_End.empty()) Log::Info("DATA.attributes_End.Length: {0}", doc.attributes_End.size());
    // The first list stands for the four: unless it has one value for each class, no attribute is
    // touched.
    if (Count(doc.attributes_End) != kClasses) return;
    for (const auto& [suffix, values] : kAttributes) {
        for (int hero = 0; hero < kClasses && HasIndex(doc.*values, hero); ++hero) {
            Prefs::SetInt(ClassName(hero) + suffix, (doc.*values)[hero]);
        }
    }
}

// Items lately taken out of a chest in co-op may have gone to another player, so such chests are merged, not replaced.
bool ChestsWereSharedLately(bool fromCloud) {
    const int sharedOn = Prefs::GetInt(fromCloud ? "lastConnectChest_cloud" : "lastConnectChest_local", kNeverShared);
    const DateTime today = Calendar::Now();
    // Only days of the year are stored, so a day later than today's must belong to last year.
    // Shared on day 364 and read on day 2 after a year of 365 days, the distance is 2 + 365 - 364
    // = 3, and the chests are merged.
    const int daysOfLastYear = sharedOn > today.DayOfYear() ? DateTime{today.year - 1, 12, 31}.DayOfYear() : 0;
    return today.DayOfYear() + daysOfLastYear - sharedOn <= kChestMergeDays;
}

void ImportChest(const Doc& doc, const Chest& chest, bool merge) {
    const Doc::Texts& cells = doc.*chest.cells;
    // A size below the default is not stored, though it still limits the cells below.
    if (doc.*chest.size >= kDefaultChestSize) Prefs::SetInt(chest.sizeKey, doc.*chest.size);
    // A document without any cells leaves the chest as it is.
    for (int cell = 0; cell < kChestCells && !cells.empty(); ++cell) {
        const std::string key = chest.cellPrefix + ToText(cell);
        // Cells beyond the document's size or list are emptied, even in a merge.
        if (cell >= doc.*chest.size || !HasIndex(cells, cell)) {
            Prefs::SetString(key, "");
        } else if (!merge || Prefs::GetString(key).empty()) {
            // In a merge this fills only cells that are empty here; an occupied one keeps the item
            // of this device.
            Prefs::SetString(key, cells[cell]);
        }
    }
}

// The blocks are as long as the document's own list of monsters, which an older version had shorter.
void ImportVariantKills(const Doc& doc, SavingData::Keys ids) {
    const std::size_t block = doc.mobs.size();
    // ids is a copy, so it can be cut to the monsters the document knows. With 8 there and 10
    // here, the first 8 are read and the second block starts at 8, not at 10.
    ids.resize(std::min(ids.size(), block));
    for (std::size_t step = 0; step < kVariants && step * block < doc.mobsUppers.size(); ++step) {
        // GetValuesArray steps by the number of names, which is smaller than the block when the
        // document knows more monsters. Starting the list at the block and passing step 0 avoids
        // that difference.
        const Doc::Numbers rest(doc.mobsUppers.begin() + step * block, doc.mobsUppers.end());
        SavingData::GetValuesArray(ids, rest, 0, VariantPrefix(step));
    }
}

void ImportStatistics(const Doc::Texts& texts, int hero, void (*store)(const Statistic&, CharacterClasses, int, bool)) {
    // A hero missing from the list keeps the statistics in the store.
    if (!HasIndex(texts, hero)) return;
    const auto heroClass = static_cast<CharacterClasses>(hero);
    const std::vector<std::string> pieces = text::Split(texts[hero], '|');
    int entry = 0;
    for (const auto& [type, data] : Content::Load<Statistics>("Character_Statistic_Database")->Data()) {
        if (!HasIndex(pieces, entry)) return;
        // The entry advances even when it holds no numbers, so the next statistic still meets its
        // own text.
        const std::vector<int> numbers = NumbersIn(pieces[entry++]);
        if (!numbers.empty()) store(type, heroClass, numbers.front(), false);
        // The first number belongs to the statistic itself, so child 0 takes number 1: in "12:3:4"
        // the children get 3 and 4.
        for (int child = 0; HasIndex(data.childsData, child) && HasIndex(numbers, child + 1); ++child) {
            store(data.childsData[child], heroClass, numbers[child + 1], false);
        }
    }
}

// A device that has never shown the world map does not know all its cards yet, and would drop a kept run of the last.
void LearnCardCount(const Doc& doc) {
    if (doc.characters_currentFloor.empty()) return;
    // One number stands for one card, so the first hero's text tells how many the document knows.
    // The limit keeps a longer text from inventing cards past the tower's, and the count is only
    // ever raised.
    const int cards = std::min(Count(NumbersIn(doc.characters_currentFloor.front())), WorldManager::kTowerCard + 1);
    if (cards > CardCount()) Prefs::SetInt("maxLocationsInWM", cards);
}

// A hero who played co-op today keeps the run that this device has.
void ImportRun(const Doc& doc, int hero) {
    if (Prefs::GetInt(Format("PlayWithChar_{0}", hero)) == Calendar::Now().DayOfYear()) return;
    for (const auto& [prefix, texts] : kCarriedHeroes) {
        if (HasIndex(doc.*texts, hero)) Prefs::SetString(prefix + ToText(hero), (doc.*texts)[hero]);
    }
    for (const CardValue& value : kCardValues) {
        // A list that lacks this hero is passed over by itself; the other values of the cards are
        // still imported.
        if (!HasIndex(doc.*value.texts, hero)) continue;
        const std::vector<int> numbers = NumbersIn((doc.*value.texts)[hero]);
        for (int card = 0; card < CardCount() && HasIndex(numbers, card); ++card) {
            Prefs::SetInt(Format(value.keyPattern, hero, card), numbers[card]);
        }
    }
}

// The hourly gold counts from the moment of the document.
void ImportDate(const Doc& doc) {
    Prefs::SetInt("hour", doc.date_hour);
    Prefs::SetInt("day", doc.date_day);
    Prefs::SetInt("month", doc.date_month);
    Prefs::SetInt("year", doc.date_year);
}

}  // namespace

// The counterpart of SetValuesArray: it writes to the store. Keys past the end of a short list
// keep their stored values, so an older document does not zero what it never knew.
void SavingData::GetValuesArray(const Keys& names, const std::vector<int>& values, int step, std::string_view prefix) {
    for (int i = 0; i < Count(names) && HasIndex(values, step * Count(names) + i); ++i) {
        Prefs::SetInt(std::string(prefix) + names[i], values[step * Count(names) + i]);
    }
}

// Works from the document it is given, not from _DATA, and overwrites the store key by key.
// Missing list entries mostly leave the store alone, while single counters and texts are written
// even when they are zero or empty.
void SavingData::LoadConfirm(const SavingDataClass& doc) const {
    for (const KeyList& list : kKeyLists) {
        // The bestiary's records go together, and only with its kill counts.
        if (list.values == &Doc::mobsMax && doc.mobs.empty()) continue;
        GetValuesArray(this->*list.names, doc.*list.values, 0, list.prefix);
    }
    GetValuesArray(towerModifiers, doc.towerModifiers, 0, "towerMods_temp_");
    ImportVariantKills(doc, mobs);
    for (const auto& [key, counter] : kCounters) Prefs::SetInt(key, doc.*counter);
    for (const auto& [key, text] : kForgeTexts) Prefs::SetString(this->*key, doc.*text);
    // Brought into range here: 20 is stored as 15, and -3 as 0.
    Prefs::SetInt("oblivionPriceMod", Clamp(doc.oblivionPriceMob, 0, kMostPricedResets));
    ImportDate(doc);
    ImportAttributes(doc);
    // Must come before the heroes, because ImportRun stops at CardCount() and would leave out the
    // cards learned here.
    LearnCardCount(doc);
    // Decided once for both the chests, from the base's own flag when there is a base.
    const bool merge = ChestsWereSharedLately(BaseManager::Instance ? BaseManager::Instance->cloud : isCloudDataLoaded);
    for (const Chest& chest : kChests) ImportChest(doc, chest, merge);
    for (int hero = 0; hero < kClasses; ++hero) {
        if (HasIndex(doc.freeSkillPoints, hero)) Prefs::SetInt(Format("curPoints{0}", hero), doc.freeSkillPoints[hero]);
        ImportPets(doc, hero);
        ImportStatistics(doc.character_statistics, hero, Statistics::UpdateValue_Main);
        ImportStatistics(doc.character_statistics_current, hero, Statistics::UpdateValue_CurrentRaid);
        ImportRun(doc, hero);
    }
}

void SavingData::StringToGameData(const std::string& cloudData) {
    // A text that cannot be used throws here, before _DATA or the store has changed.
    _DATA = SavingDataClass::LoadFromCloud(cloudData);
    Log::Info("StringToGameData");
    // Without loadMe the document can be looked at through DATA(), and the store stays as it was.
    if (loadMe) LoadConfirm(_DATA);
    // Set last, so whoever sees it true finds the new document in place and any import finished.
    isCloudDataLoaded = true;
}

}  // namespace gloam
