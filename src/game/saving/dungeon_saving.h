// Writes the snapshots of a run into the store and brings them back: a generated floor, the trader's camp, and a hero
// who is carried from one run to the next. It sits beside the scene manager.
#pragma once

#include "game/saving/dung.h"
#include "platform/scene/scene.h"

namespace gloam {

class Character;
class SO_Item;
class SO_ItemEquip;
enum class Qualities;

class DungeonSaving : public Component {
public:
    static constexpr int kOwnPositions = -1;

    // The snapshot that was last built or read.
    Dung dung;
    std::vector<DungItem> inv;
    std::vector<DungObject> DO;
    std::vector<DungMob> DO_mob;

    // The stored texts (dungeon_saving.cpp)
    static bool HasSavePrefs();
    static bool HasStaticPrefs();
    static void RemoveSaves();
    static void RemoveStaticSaves();
    // Where a saved run goes on. That is the stored place, unless the process ended in a side scene of which there is
    // no snapshot: the heroes then go back to the gate at which they were last saved.
    static std::string SceneToResume();
    // Older versions kept the snapshots in files.
    static bool HaveSave();
    static bool HaveStaticSave();
    static Dung GetDungFromFile();
    static void RewriteFromFileToPrefs();

    // Writing (dungeon_saving_write.cpp). `playerPosID` names the local player at whose place both heroes are stored.
    void SaveFloor(bool fullSaving, int playerPosID);
    void SaveStaticLocation();
    void SavingProcess_Character(Dung& record, int playerPosID);
    std::string GetCharacterData(std::string& inventoryData, int playerID);

    // Reading (dungeon_saving_read.cpp). False when the snapshot is missing or damaged: that is logged, and neither the
    // scene nor the store has changed.
    bool LoadFloor();
    void LoadObjects();

    // Heroes (dungeon_saving_heroes.cpp). False, and logged, for a damaged text.
    bool LoadCharacterFromString(const std::string& data, int playerID, int curChar);
    static void LoadPlayer(const Dung& record, Ref<Character> character, bool addClearsAndScore);

    // Items (dungeon_saving_items.cpp). A path that names nothing gives an empty result.
    static Ref<SceneObject> ResourcesLoad(std::string_view path) { return Content::Template(path); }
    static Shared<SO_Item> ResourcesLoad_Item(std::string_view path);
    static DungItem RecordOf(Shared<SO_Item> item);
    // One fresh copy with the record's state, whatever the record's count.
    static Shared<SO_Item> ItemFrom(const DungItem& record);
    // The passive items of a bag, which a returning hero keeps.
    static std::string GetInventoryString(const std::vector<Shared<SO_Item>>& inventory);
    static std::vector<std::string> GetEffects(Shared<SO_Item> item);
    static void GetEffects(Shared<SO_ItemEquip> item, const DungItem& d_item);
    static Shared<SO_ItemEquip> SetOnlyEffects(Shared<SO_Item> item, Qualities quality,
                                               const std::vector<std::string>& effs);

private:
    enum class Kind { floor, staticLocation };

    void Store(Kind kind) const;
    // Throws DataError.
    void Fetch(Kind kind);
    void BeginSnapshot(int playerPosID);
    void RecordObjects();
    void PlaceHeroes();
    void RestoreFloorState();
    void RestoreBags();
    static Ref<Character> LocalHero(int playerID);
};

}  // namespace gloam
