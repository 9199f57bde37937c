// The places of the world. The numbers are stored, and a location's scene is "floor_" followed by its name.
#pragma once

namespace gloam {

enum class Locations {
    catacombs,
    crypt,
    catacombsBoss,
    prison,
    prisonBoss,
    tomb,
    _shop,
    _ambush,
    waterDung,
    waterDungBoss,
    town,
    tutorial,
    ruins,
    altarOfLight,
    altarBoss,
    _treasury,
    miniBossArena,
    CUSTOM_MAP,
    dirtDung,
    obsidianTower,
    subloc_undeadTomb = 101
};

enum class LocationTypes {
    generatedDungeon,
    generatedSurfaceLocation,
    generatedSublocation,
    staticLocation,
    staticDungeon,
    staticSurfaceLocation,
    bossArena,
};

}  // namespace gloam
