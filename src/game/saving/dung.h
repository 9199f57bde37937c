// The records of a run snapshot, as they are stored in JSON. An empty path means that nothing is there.
#pragma once

#include <string>
#include <vector>

#include "platform/common/vec.h"

namespace gloam {

class SceneObject;

// A turn about z, stored as a quaternion.
struct DungRotation {
    float x = 0, y = 0, z = 0, w = 1;

    static DungRotation FromAngle(float degrees);
    // In [0, 360).
    float Angle() const;
};

// A cell, and in z the index of its tile in the tile table.
struct DungTile {
    int x = 0, y = 0, z = 0;
};

struct DungItem {
    std::string path;
    int count = 0;
    std::vector<std::string> effects;  // a ring's are path + "~" + level
    int quality = 0;
    int upgradeProgress = 0;
    int emptySlots = 0;
    int removedEffectsCount = 0;
    bool wasCreatedInFortress = false;
};

struct DungObject {
    Vec2 position;
    DungRotation rotation;
    Vec2 size;
    std::string path;
    bool drop = false;  // it is the item `dropItem`, lying on the floor
    DungItem dropItem;
    bool activeAltar = true;  // an altar is unused, or a torch holder has its torch
    bool wallAsParent = false;
    // Custom maps only: hundredths of a unit, and whole degrees.
    Vec2i posInt;
    int rotZ = 0;
    Vec2i szInt;

    void SetTransform(const SceneObject& object);
    // The wall cell behind an object that faces away from it.
    Vec2i WallCell() const;
};

struct DungMob : DungObject {
    int lvl = 0;
    float hp_cur = 0;
    bool mercenary = false;
    int mobUpgrade = 0;
};

struct DungSecretZone {
    // k > 0 is secret room template k - 1, k < 0 is hand-made room -k - 1, and 0 is none.
    int manualRoomIndex = 0;
    Vec2 rootPos;
    std::vector<Vec2i> tiles_secret;
    std::vector<Vec2i> tiles_destr;
    bool n = false, e = false, s = false, w = false;
};

// What is stored of each hero. The stored form names the second hero's fields with suffixes; see dung.cpp.
struct DungHero {
    static constexpr int kQuickSlots = 5;
    static constexpr int kDead = -1;

    Vec2 position;
    DungRotation rotation;
    DungItem head, body, shield, weapon, shieldWeapon, art1, art2, art3, ring1, ring2;
    int hp_cur = 0;
    int mp_cur = 0;
    int xp_cur = 0;
    // Health and stamina as they were, beside the whole numbers above that other readers of the record know.
    float hp_curExact = 0;
    float mp_curExact = 0;
    std::vector<int> usableSlots = std::vector<int>(kQuickSlots);  // bag indexes; -1 is an empty slot
    bool petAlive = false;
    bool bonusChestActive = false;
    int killedMobs = 0, killedMobs_upper = 0, killedMobs_elite = 0, killedMobs_champions = 0, killedMobs_bosses = 0;
};

// A floor, a static location or one carried hero. Its own hero fields are those of local player 0.
struct Dung : DungHero {
    int inv_mod = 0;
    bool fullSaving = false;  // false: the heroes travel on, and come back as they are then
    int deep = 0;
    int score = 0;
    int location = 0;
    int locationGen = 0;
    std::string locationName;
    std::string sceneName;
    std::vector<Vec2i> floor;
    Vec2i floorSize;
    bool staticLocation = false;
    int maxMobs = 0;
    bool wasCleared = false;
    bool healingAvailable = false;
    bool teleportAvailable = false;
    int deepCleared = 0;
    bool endlessDung = false;
    std::vector<DungTile> customTilesList;
    std::vector<DungSecretZone> hiddenZones;
    int perksCounter = 0;
    int clearProgress = 0;
    std::vector<int> passiveSkillsList, skillsLvlsList, oneTimeBonusesList, bonusesCountList;
    int firstCharInvSize = 0;  // the bag records after these are the second hero's
    DungHero second;           // its position is zero when there is none; its rotation is stored as `rotSecChar`
    float rotSecChar = 0;

    bool HasSecondHero() const { return second.position != Vec2(); }
    static Dung CreateDungForSecondCharacter(const Dung& dung);
};

}  // namespace gloam
