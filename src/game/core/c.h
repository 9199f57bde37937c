// The vocabulary of floors and sides. The numbers are stored and sent, and the names are shown by the editor.
#pragma once

namespace gloam::c {

enum class TileTypes {
    empty,
    wall,
    floor,
    destr,   // A breakable wall.
    hidden,  // A cell of a secret room.
};

// The side of a floor in cells.
enum class MapSizes {
    verySmall = 26,
    small = 32,
    middle = 38,
    large = 46,
    giant = 55,
    DEBUG_big = 70,
    DEBUG_veryBig = 100,
    DEBUG_giant = 101,
    DEBUG_VeryGiant = 150,
    DEBUG_AbsurdGiant = 200,
};

enum class MapTypes {
    CATACOMBS,
    PRISON,
    BOSS,
    CRYPT,
    TOMB,
    _SHOP,
    _AMBUSH,
    WATERDUNG,
    TOWN,
    TUTORIAL,
    RUINs,
    ALTAR,
    _TREASURY,
    _MINIBOSS,
    PALACE,
    _LAIR,
    CUSTOM_MAP,
    DIRT_DUNG
};

enum class Factions {
    Human,  // The players' side, with their summons and pets.
    Monster,
    Environment,
    Demons,
    HumanNoFriendly,
    _NoFaction,
};

float worldSpeed();

// Takes only a value strictly between 0 and 10.
void SetWorldSpeed(float speed);

}  // namespace gloam::c
