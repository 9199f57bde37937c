/*
 * Registers the names of the enumerations for floors, locations, screens and input with the
 * reflection layer. Nothing is computed here; the lists repeat declarations made in the headers,
 * so a value added there needs its name added here as well.
 */
#include "game/core/c.h"

#include "game/core/locations.h"
#include "game/core/screen_states.h"
#include "platform/reflect/enumeration.h"

namespace gloam {

REFLECT_ENUM(c::TileTypes, empty, wall, floor, destr, hidden);
// The values have gaps, verySmall being 26 and small 32, so a place in this list is not the value.
REFLECT_ENUM(c::MapSizes, verySmall, small, middle, large, giant, DEBUG_big, DEBUG_veryBig, DEBUG_giant,
             DEBUG_VeryGiant, DEBUG_AbsurdGiant);
// The numbers are implicit, from CATACOMBS at 0 to DIRT_DUNG at 17; a name inserted midway in the
// declaration would shift all later ones.
REFLECT_ENUM(c::MapTypes, CATACOMBS, PRISON, BOSS, CRYPT, TOMB, _SHOP, _AMBUSH, WATERDUNG, TOWN, TUTORIAL, RUINs, ALTAR,
             _TREASURY, _MINIBOSS, PALACE, _LAIR, CUSTOM_MAP, DIRT_DUNG);
REFLECT_ENUM(c::Factions, Human, Monster, Environment, Demons, HumanNoFriendly, _NoFaction);
REFLECT_ENUM(Locations, catacombs, crypt, catacombsBoss, prison, prisonBoss, tomb, _shop, _ambush, waterDung,
             waterDungBoss, town, tutorial, ruins, altarOfLight, altarBoss, _treasury, miniBossArena, CUSTOM_MAP,
             dirtDung, obsidianTower, subloc_undeadTomb);
REFLECT_ENUM(LocationTypes, generatedDungeon, generatedSurfaceLocation, generatedSublocation, staticLocation,
             staticDungeon, staticSurfaceLocation, bossArena);
REFLECT_ENUM(ScreenStates, GAME, PAUSE, INVENTORY, DEATHSCREEN, INPUT_SETTINGS, OTHER);
REFLECT_ENUM(InputTypes, STICK, ARROWS, GAMEPAD, PC, _ALL);

}  // namespace gloam
