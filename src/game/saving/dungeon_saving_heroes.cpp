// Heroes to records and back: their state, gear, bags, quick slots and perks.
#include <cmath>

#include "game/actors/character.h"
#include "game/base/passive_skills_database.h"
#include "game/base/perk.h"
#include "game/combat/buff.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/json_helper.h"
#include "game/generation/generation_manager.h"
#include "game/items/inventory_manager.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"
#include "game/player/player_controller.h"
#include "game/saving/dungeon_saving.h"

#include <cmath>
#include "platform/common/text.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr int kEmptySlot = -1;
// The stored score counts tens of the points that `AddScore` takes: a recorded 42 is given back as
// 420.
constexpr int kScoreUnit = 10;
// Bounds on what a damaged record can ask for.
constexpr int kLargestCount = 100'000'000;
// Limits the units of one bag record, and also how often one bonus is granted.
constexpr int kLargestStack = 9999;
constexpr int kMostBagEntries = 500;

// Negative counts become 0 and anything above the limit becomes the limit, so 250,000,000 turns
// into 100,000,000.
int Plausible(int count) {
    return Clamp(count, 0, kLargestCount);
}

// The exact value where it agrees with the whole number, which older records and edited ones hold alone.
float Exact(int whole, float exact) {
    // With 57 and 57.8 the result is 57.8. If the whole number was edited to 80, the two disagree
    // and the result is 80. The finite test must come first, because converting NaN or infinity to
    // an integer is undefined.
    return std::isfinite(exact) && TruncateToInt(exact) == whole ? exact : static_cast<float>(whole);
}

// The entries of a bag that a snapshot holds, to which the quick slots' indexes refer.
std::vector<Shared<SO_Item>> StoredBag(const Character& hero) {
    // The vector is a copy, so the hero's bag stays whole, but the items are shared, so a quick
    // slot's item can still be found in it. A bag of nothing, A, an item without a path and B
    // becomes A, B, and B has index 1.
    std::vector<Shared<SO_Item>> bag = hero.inventory;
    std::erase_if(bag, [](const Shared<SO_Item>& item) { return !item || item->savingObjectPath.empty(); });
    return bag;
}

DungItem ArtifactRecord(const Shared<SO_ItemTrash>& artifact) {
    return artifact ? DungItem{artifact->savingObjectPath, 1} : DungItem();
}

void RecordGear(const Character& hero, DungHero& record) {
    record.head = DungeonSaving::RecordOf(hero.Head);
    record.body = DungeonSaving::RecordOf(hero.Body);
    record.weapon = DungeonSaving::RecordOf(hero.Weapon);
    record.shieldWeapon = DungeonSaving::RecordOf(hero.ShieldWeapon);
    // With a second weapon, the off hand holds only its stand-in.
    if (!hero.ShieldWeapon) record.shield = DungeonSaving::RecordOf(hero.Shield);
    record.ring1 = DungeonSaving::RecordOf(hero.Ring1);
    record.ring2 = DungeonSaving::RecordOf(hero.Ring2);
    record.art1 = ArtifactRecord(hero.Art1);
    record.art2 = ArtifactRecord(hero.Art2);
    record.art3 = ArtifactRecord(hero.Art3);
}

// The part of a record that both heroes have. Perks, score and the bag itself are added by the
// callers.
DungHero RecordHero(const Character& hero) {
    DungHero record{hero.Position2D(), DungRotation::FromAngle(hero.Owner()->Angle())};
    // A living hero with 0.4 health is stored as 1, which keeps the whole number apart from the
    // mark for the dead. On loading, 1 and the exact 0.4 disagree, so the hero returns with 1.
    record.hp_cur = hero.alive ? std::max(1, TruncateToInt(hero.HP_cur())) : DungHero::kDead;
    record.mp_cur = TruncateToInt(hero.ST_cur());
    record.xp_cur = TruncateToInt(hero.xp_cur);
    record.hp_curExact = hero.HP_cur();
    record.mp_curExact = hero.ST_cur();
    record.petAlive = hero.Player()->HasOwnPet();
    record.bonusChestActive = hero.bonusChestActive;
    record.killedMobs = hero.killedMobs_normal;
    record.killedMobs_upper = hero.killedMobs_upper;
    record.killedMobs_elite = hero.killedMobs_elite;
    record.killedMobs_champions = hero.killedMobs_champions;
    record.killedMobs_bosses = hero.killedMobs_bosses;
    RecordGear(hero, record);
    const std::vector<Shared<SO_Item>> bag = StoredBag(hero);
    for (int slot = 0; slot < DungHero::kQuickSlots; ++slot) {
        // Slots that the hero lacks are stored like empty ones, so the record has five entries in
        // any case.
        const bool filled = HasIndex(hero.usables, slot) && hero.usables[slot];
        record.usableSlots[slot] = filled ? std::max(0, IndexOf(bag, hero.usables[slot])) : kEmptySlot;
    }
    return record;
}

// Each pair of lists is parallel: entry i of one belongs to entry i of the other. The lists are
// appended to, so the record must arrive with them empty.
void RecordPerks(Character& hero, Dung& record) {
    record.perksCounter = hero.PerksCounter();
    record.clearProgress = hero.ClearCounterProgress();
    for (const Shared<PassiveSkill>& skill : hero.PassiveSkills().skills()) {
        record.passiveSkillsList.push_back(PassiveSkillsDatabase::GetSkillID(*skill));
        record.skillsLvlsList.push_back(skill->lvl);
    }
    for (const Shared<OneTimeBonus>& bonus : hero.PassiveSkills().PerksToSave()) {
        record.oneTimeBonusesList.push_back(PassiveSkillsDatabase::GetOneTimeBonusID(*bonus));
        record.bonusesCountList.push_back(bonus->count);
    }
}

void RestorePerks(const Dung& record, Character& hero) {
    const PassiveSkillsDatabase& known = *PassiveSkillsDatabase::Instance();
    // Stops at the end of the shorter list, so an ID without a level is dropped. IDs that the
    // database does not know are skipped.
    for (int i = 0; HasIndex(record.passiveSkillsList, i) && HasIndex(record.skillsLvlsList, i); ++i) {
        if (!HasIndex(known.skillsDB, record.passiveSkillsList[i])) continue;
        const Shared<PassiveSkill>& definition = known.skillsDB[record.passiveSkillsList[i]];
        // The level is set on a copy, because the definition is shared through the database.
        // Levels count from 0: with a `maxLvl` of 5, a stored 7 becomes 4.
        const Shared<PassiveSkill> held = definition.Clone();
        held->lvl = Clamp(record.skillsLvlsList[i], 0, held->maxLvl() - 1);
        // The definition first, which takes it and its rivals off the cards to come.
        hero.AddPassiveSkill(definition);
        hero.PassiveSkills().AddSkill(held);
    }
    for (int i = 0; HasIndex(record.oneTimeBonusesList, i) && HasIndex(record.bonusesCountList, i); ++i) {
        if (!HasIndex(known.savingBonusesDB, record.oneTimeBonusesList[i])) continue;
        // A bonus is granted once per recorded count, so 3 means three calls, and a negative count
        // means none.
        for (int taken = 0; taken < std::min(record.bonusesCountList[i], kLargestStack); ++taken) {
            hero.PassiveSkills().AddPerk(*known.savingBonusesDB[record.oneTimeBonusesList[i]]);
        }
    }
    // The counters come last, so that the stored values stand whatever adding the perks did to
    // them.
    hero.SetPerksCounter(Plausible(record.perksCounter));
    hero.SetClearCounterProgress(Plausible(record.clearProgress));
}

// Nothing comes back for an empty path, silently, and for an item that is unknown or not of the
// wanted type, with a warning. Callers have to test the result.
template <class Item>
Shared<Item> StoredItem(const DungItem& record) {
    if (record.path.empty()) return {};
    Shared<Item> item = DungeonSaving::ItemFrom(record).As<Item>();
    if (!item) Log::Warning("A saved hero has an unknown item: {0}", record.path);
    return item;
}

void RestoreGear(const DungHero& record, Character& hero, InventoryManager& screen) {
    // The order here is the order of equipping. `RecordGear` leaves the shield empty when there is
    // a second weapon, so its records ask for just one of the two.
    const Shared<SO_Item> worn[] = {StoredItem<SO_ItemHead>(record.head), StoredItem<SO_ItemBody>(record.body),
                                    StoredItem<SO_ItemWeapon>(record.weapon),
                                    StoredItem<SO_ItemWeapon>(record.shieldWeapon),
                                    StoredItem<SO_ItemShield>(record.shield)};
    for (const Shared<SO_Item>& item : worn) {
        if (item) screen.EquipItem(item);
    }
    // Artifacts and rings are put into their slots directly, which also empties a slot whose
    // record is empty. Their effects are then applied separately; for a ring these are its
    // `RingResultEffects`, not the ring itself.
    for (const auto& [slot, stored] : {std::pair(&hero.Art1, &record.art1), std::pair(&hero.Art2, &record.art2),
                                       std::pair(&hero.Art3, &record.art3)}) {
        *slot = StoredItem<SO_ItemTrash>(*stored);
        if (*slot) hero.EquipArtifact(*slot);
    }
    for (const auto& [slot, stored] : {std::pair(&hero.Ring1, &record.ring1), std::pair(&hero.Ring2, &record.ring2)}) {
        *slot = StoredItem<SO_ItemRing>(*stored);
        if (*slot) hero.EquipArtifact((*slot)->RingResultEffects);
    }
}

// Returns the entry that the record became, if any.
Shared<SO_Item> RestoreBagEntry(const DungItem& record, Character& hero) {
    Shared<SO_Item> item;
    // A usable that is not passive takes all units in one entry: a count of 7 gives one stack of
    // 7. Other items take one unit per pass, so a count of 3 gives three entries, of which the
    // last is returned. A count of 0 or a full bag gives none.
    for (int left = Clamp(record.count, 0, kLargestStack); left > 0 && Count(hero.inventory) < kMostBagEntries;) {
        item = StoredItem<SO_Item>(record);
        // Another pass would fail in the same way and repeat the warning.
        if (!item) break;
        const auto usable = item.As<SO_ItemUsable>();
        const int units = usable && !usable->passive ? left : 1;
        if (usable) usable->count = units;
        hero.RestoreItem(item);
        left -= units;
    }
    return item;
}

void RestoreBag(std::span<const DungItem> records, const std::vector<int>& quickSlots, Character& hero) {
    // One entry per record, including the empty results, so that the stored indexes still fit when
    // an item could not be restored.
    std::vector<Shared<SO_Item>> entries;
    for (const DungItem& record : records) entries.push_back(RestoreBagEntry(record, hero));
    for (int slot = 0; HasIndex(hero.usables, slot) && HasIndex(quickSlots, slot); ++slot) {
        const int index = quickSlots[slot];
        // With stored slots 2 and -1, the first slot gets the entry of the third record and the
        // second is cleared. An entry that is not usable also leaves its slot empty.
        hero.usables[slot] = HasIndex(entries, index) ? entries[index].As<SO_ItemUsable>() : nullptr;
    }
    hero.InitUsableSlots();
}

}  // namespace

// Looks among the registered local players first. If the hero is not there yet, the scene's tagged
// objects are searched and a match is registered before looking again. The result is null when
// there is no such hero.
Ref<Character> DungeonSaving::LocalHero(int playerID) {
    GameManager& manager = *GameManager::Instance;
    const auto find = [&]() -> Ref<Character> {
        for (const Ref<Character>& hero : manager.Player_Local()) {
            if (hero->PlayerID() == playerID) return hero;
        }
        return {};
    };
    if (const Ref<Character> hero = find()) return hero;
    for (const Ref<SceneObject>& object : Scene::FindAllWithTag("Player")) {
        const Ref<Character> hero = object->GetComponent<Character>();
        if (hero && hero->PlayerID() == playerID) manager.Player_Add(hero);
    }
    return find();
}

// Local player 0 must exist, and so must the player that `playerPosID` names, unless it is
// `kOwnPositions`. The second hero is optional.
void DungeonSaving::SavingProcess_Character(Dung& record, int playerPosID) {
    const Ref<Character> first = LocalHero(0);
    const Ref<Character> second = LocalHero(1);
    const auto recordBag = [this](const Character& hero) {
        for (const Shared<SO_Item>& item : StoredBag(hero)) inv.push_back(RecordOf(item));
    };
    const auto placeOf = [&](const Character& hero) {
        return playerPosID == kOwnPositions ? hero.Position2D() : LocalHero(playerPosID)->Position2D();
    };

    inv.clear();
    // Assigns only the hero part, so what the caller has already set for the run is kept.
    static_cast<DungHero&>(record) = RecordHero(*first);
    // Replaces the hero's own place: with a `playerPosID` of 1, both heroes are stored where
    // player 1 stands.
    record.position = placeOf(*first);
    record.deepCleared = first->Player()->clearedFloors;
    record.score = first->Player()->GetScore();
    RecordPerks(*first, record);
    recordBag(*first);
    if (!second) return;
    record.second = RecordHero(*second);
    record.second.position = placeOf(*second);
    // Stored apart, because the rotation inside `second` is not among the stored fields.
    record.rotSecChar = second->Owner()->Angle();
    // Must be taken between the two bags. If the first hero has 12 entries, those from index 12 on
    // belong to the second.
    record.firstCharInvSize = Count(inv);
    recordBag(*second);
}

std::string DungeonSaving::GetCharacterData(std::string& inventoryData, int playerID) {
    Character& hero = *LocalHero(playerID);
    // The hero becomes the first and only one of a new record, whichever player it was. Its quick
    // slots refer to the whole bag, while the inventory text holds only the passive items.
    Dung record{RecordHero(hero)};
    record.endlessDung = Prefs::GetInt("Endless") == 1;
    record.deep = Prefs::GetInt("curDeep", 1);
    record.deepCleared = hero.Player()->clearedFloors;
    record.location = static_cast<int>(GameManager::Instance->location);
    if (GenerationManager::Instance) record.locationGen = static_cast<int>(GenerationManager::Instance->mapType);
    record.locationName = Prefs::GetString("prevLocation");
    RecordPerks(hero, record);
    inventoryData = GetInventoryString(hero.inventory);
    return ToJson(record);
}

bool DungeonSaving::LoadCharacterFromString(const std::string& data, int playerID, int curChar) {
    const std::string keptText = Prefs::GetString(Format("CurInventory_{0}", curChar));
    Dung record;
    std::vector<DungItem> kept;
    // Both texts are parsed before the hero is touched, so damage in either leaves the hero as it
    // was. A blank inventory text is an empty bag, not damage.
    try {
        record = FromJson<Dung>(data);
        if (!text::Trim(keptText).empty()) kept = JsonHelper::FromJson<DungItem>(keptText);
    } catch (const DataError& damage) {
        Log::Error("The carried hero of class {0} is damaged: {1}", curChar, damage.what());
        return false;
    }

    const Ref<Character> hero = LocalHero(playerID);
    hero->FullHP = false;
    LoadPlayer(record, hero, false);
    // Progress is kept per class and location: class 3 at location 2 reads
    // "CurClearedChar_3_location_2". This is why `LoadPlayer` is told to leave clears and score
    // alone.
    const std::string card = Format("{0}_location_{1}", curChar, Prefs::GetInt(Format("CurLocation_{0}", curChar)));
    hero->Player()->ClearedFloorsSet(Prefs::GetInt("CurClearedChar_" + card));
    Prefs::SetInt("towerScoreOnStart", Prefs::GetInt("CurScoreChar_" + card));
    GameManager::Instance->curDungLvl = Prefs::GetInt("curDeep", 1);
    for (const DungItem& item : kept) RestoreBagEntry(item, *hero);
    return true;
}

// Health and stamina are written past their setters, whose limits do not yet count the gear.
void DungeonSaving::LoadPlayer(const Dung& record, Ref<Character> character, bool addClearsAndScore) {
    GameManager& manager = *GameManager::Instance;
    Character& hero = *character;
    hero.checkPet = record.petAlive;
    hero.xp_cur = Plausible(record.xp_cur);
    if (addClearsAndScore) {
        hero.Player()->ClearedFloorsSet(std::min(record.deepCleared, kLargestCount));
        hero.Player()->AddScore(Plausible(record.score) * kScoreUnit);
    }
    hero.killedMobs_normal = Plausible(record.killedMobs);
    hero.killedMobs_upper = Plausible(record.killedMobs_upper);
    hero.killedMobs_elite = Plausible(record.killedMobs_elite);
    hero.killedMobs_champions = Plausible(record.killedMobs_champions);
    hero.killedMobs_bosses = Plausible(record.killedMobs_bosses);
    if (record.hp_cur == DungHero::kDead) {
        hero.alive = false;
        hero.SetGhostState();
    }
    if (record.bonusChestActive) hero.AddEffect(manager.BonusChestBuff, true, false);

    // Must precede the gear, since `EquipItem` is not told which hero it is for.
    manager.Inventory->SetCharacter(character);
    RestorePerks(record, hero);
    RestoreGear(record, hero, *manager.Inventory);
    hero.UpdateAnimationState();
    // A living hero gets at least 1, even from a record that says 0, and a ghost gets 0. This
    // follows the perks and gear, so that equipping cannot change the restored value.
    hero.SetHP_afterLoad(hero.alive ? Exact(std::max(1, record.hp_cur), record.hp_curExact) : 0);
    hero.ST = Exact(Plausible(record.mp_cur), record.mp_curExact);
}

void DungeonSaving::RestoreBags() {
    const Ref<Character> second = dung.HasSecondHero() ? LocalHero(1) : nullptr;
    const std::span<const DungItem> records = inv;
    // The split is clamped to the bag, as a damaged size could point past its end. With 20 records
    // and a size of 12, the first hero gets 12 and the second 8. Without a second hero in the
    // scene, the first gets them all.
    const int split = second ? Clamp(dung.firstCharInvSize, 0, Count(inv)) : Count(inv);
    RestoreBag(records.first(split), dung.usableSlots, *LocalHero(0));
    // The second hero's slot indexes count from the start of that hero's own part, as they did
    // when recorded.
    if (second) RestoreBag(records.subspan(split), dung.second.usableSlots, *second);
}

}  // namespace gloam
