// The named groups of properties that entity states embed.
#pragma once

#include "platform/replication/net_property.h"

namespace gloam {

constexpr NetAudience kNetToAll = NetAudience::proxiesAndController;
constexpr NetPacking kNetFinePosition{-64, 20, 12};
constexpr NetPacking kNetCoarsePosition{-64, 10, 11};
constexpr NetPacking kNetCell{-64, 1, 9};
constexpr NetPacking kNetFineAngle{0, 10, 12};

// Health and stamina.
struct CreatureAtts : NetGroup {
    NET_TYPE(41, "CreatureAtts");
    using NetGroup::NetGroup;

    NET_PROPERTY(float, HP_max, .range = {0, 2048}, .packing = {0, 10, 15}, .priority = 2);
    NET_PROPERTY(float, HP_cur, .range = {0, 2048}, .packing = {0, 10, 15}, .priority = 3);
    NET_PROPERTY(float, ST_max, .range = {0, 2048}, .packing = {0, 10, 15});
    NET_PROPERTY(float, ST_cur, .range = {0, 2048}, .packing = {0, 10, 15});
    // A maximum health beyond the rows' reach travels in both rows scaled down alike, and as itself here; within
    // their reach this stays 0.
    NET_PROPERTY(float, HP_maxTrue, .range = {0, 1'000'000}, .packing = {0, 10, 24}, .priority = 3);
};

// A hero's skill levels, attributes, chosen skill variants and level.
struct NetCharacterStats : NetGroup {
    NET_TYPE(42, "CharacterStats");
    using NetGroup::NetGroup;

    NET_PROPERTY(int, SpdAttack_Lvl, .range = {1, 25});
    NET_PROPERTY(int, StrAttack_Lvl, .range = {1, 25});
    NET_PROPERTY(int, SpecAttack_Lvl, .range = {0, 25});
    NET_PROPERTY(int, Stats_Agl, .range = {0, 50});
    NET_PROPERTY(int, Stats_End, .range = {0, 50});
    NET_PROPERTY(int, Stats_Int, .range = {0, 50});
    NET_PROPERTY(int, Stats_Str, .range = {0, 50});
    NET_PROPERTY(int, SpdAttack, .range = {0, 2});
    NET_PROPERTY(int, StrAttack, .range = {0, 2});
    NET_PROPERTY(int, SpecAttack, .range = {0, 2});
    NET_PROPERTY(int, Level, .range = {0, 512});
};

// One moving part of a scene object.
struct CustomObject : NetGroup {
    NET_TYPE(43, "CustomObject");
    using NetGroup::NetGroup;

    NET_PROPERTY(bool, ObjectEnabled);
    NET_PROPERTY(Vec3, ObjectPosition, .range = {-64, 128}, .packing = kNetFinePosition);
    NET_PROPERTY(float, ObjectRotation, .range = {0, 360}, .packing = {0, 20, 13});
    NET_PROPERTY(Vec3, ObjectScale, .range = {-5, 5}, .packing = {-5, 10, 7});
};

// A monster's level and looks, and whether it counts for clearing the floor.
struct MobStats : NetGroup {
    NET_TYPE(44, "MobStats");
    using NetGroup::NetGroup;

    NET_PROPERTY(int, Lvl, .range = {1, 512});
    NET_PROPERTY(float, Damage, .range = {0, 255}, .packing = {0, 10, 12});
    NET_PROPERTY(int, Upgrade, .range = {0, 31});
    NET_PROPERTY(gloam::Color, Color);
    NET_PROPERTY(float, Size, .range = {0, 6}, .packing = {0, 10, 6});
    NET_PROPERTY(bool, lockAsTarget);
    // The owner counts it among the floor's monsters, so every peer does.
    NET_PROPERTY(bool, Counted);
    // A level beyond the level row's reach travels in that row at its top, and as itself here; within its reach this
    // stays 0.
    NET_PROPERTY(int, LvlTrue, .range = {0, 1'000'000});
    // What its death is worth to every peer's heroes, as the owner worked it out: from the level, the rank and the
    // variant, halved in the tower, taken away from a risen shadow or a called-up servant.
    NET_PROPERTY(int, Price, .range = {0, 1'000'000'000});
    // The floor's captain, whose variant number lies beyond the reach of `Upgrade`.
    NET_PROPERTY(bool, Captain);
};

// A floor as a list of cells. No state embeds it; it keeps its id.
struct DungeonMap : NetGroup {
    NET_TYPE(45, "DungeonMap");
    using NetGroup::NetGroup;

    NET_ARRAY(Vec3, 256, Map, .packing = kNetCell, .priority = 99);
};

// A floor's layout: character j of Map[i] is "1" where cell (MinX + i, MinY + j) is walkable.
struct DungeMapStringArray : NetGroup {
    NET_TYPE(46, "DungeMapStringArray");
    using NetGroup::NetGroup;

    NET_ARRAY(std::string, 48, Map, .priority = 99);
    NET_PROPERTY(int, MinX, .range = {0, 255}, .priority = 100);
    NET_PROPERTY(int, MinY, .range = {0, 255}, .priority = 100);
    NET_PROPERTY(int, SizeX, .range = {0, 255}, .priority = 101);  // weighs as 100, the most there is
    NET_PROPERTY(int, SizeY, .range = {0, 255}, .priority = 101);
    NET_PROPERTY(Vec3, SpawnPosition, .range = {-64, 256}, .packing = {-64, 2, 10}, .priority = 99);
};

// A floor's special tiles as (x, y, tile id); unused entries are zero.
struct DungeonSurfaces : NetGroup {
    NET_TYPE(47, "DungeonSurfaces");
    using NetGroup::NetGroup;

    NET_ARRAY(Vec3, 128, SurfacesList, .packing = kNetCell, .z = {0, 1, 9}, .to = kNetToAll);
};

}  // namespace gloam
