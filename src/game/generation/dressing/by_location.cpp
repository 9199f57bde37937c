/*
 * Turns a stored scene name into a dungeon type, and that type into an index into per-location
 * lists of tiles, templates or sprites. PlaceOf maps the name to a type, and ChoiceFor finds the
 * type's position in kPlaces and returns the entry at that position. The components share that
 * contract: their lists must follow the order of kPlaces, whatever their members are called. Three
 * of them resolve the location with retries, while GenerateContextTilemap looks it up once.
 */
#include "game/generation/dressing/by_location.h"

#include "game/core/file_based_prefs.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/generation/placement.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tiles/tile_layer.h"

namespace gloam {
namespace {

using enum c::MapTypes;

constexpr int kMostFails = 3;
// A place's position here is its index in each choice list: RUINs is 5, so AutoLocationTilemap
// paints it with tile_borderlands, and DIRT_DUNG is 6, which gives tile_grotto. Reordering the
// places means reordering the lists passed to ChoiceFor.
constexpr c::MapTypes kPlaces[] = {CATACOMBS, PRISON, CRYPT, TOMB, WATERDUNG, RUINs, DIRT_DUNG};
constexpr std::pair<std::string_view, c::MapTypes> kScenes[] = {
    {"floor_catacombs", CATACOMBS}, {"floor_catacombsBoss", CATACOMBS},
    {"floor_prison", PRISON},       {"floor_prisonBoss", PRISON},
    {"floor_crypt", CRYPT},         {"floor_tomb", TOMB},
    {"floor_waterDung", WATERDUNG}, {"floor_waterDungBoss", WATERDUNG},
    {"floor_ruins", RUINs},         {"floor_dirtDung", DIRT_DUNG}};

std::optional<c::MapTypes> PlaceOf(std::string_view scene) {
    for (const auto& [name, place] : kScenes) {
        if (name == scene) return place;
    }
    return std::nullopt;
}

// The choices are in the order of kPlaces. Empty for any other place.
template <class T>
T ChoiceFor(c::MapTypes place, const std::vector<T>& choices) {
    const int index = IndexOf(kPlaces, place);
    return HasIndex(choices, index) ? choices[index] : T();
}

// Layer and shape may be the same object; then the filled cells swap their tile and the outline
// stays as it was.
void PaintShape(TileLayer& layer, const TileLayer& shape, const Shared<Tile>& tile) {
    shape.CellBounds().ForEach([&](Vec2i cell) {
        if (shape.HasTile(cell)) layer.SetTile(cell, tile);
    });
}

}  // namespace

REFLECT(LocationAware, Component) {
    FIELDS(next, location);
}
REFLECT(AutoLocationTilemap, LocationAware) {
    FIELDS(tile_catacombs, tile_crypt, tile_prison, tile_tomb, tile_waterDung, tile_borderlands, tile_grotto,
           addFromTilemap, collapseWallsAndBG, createShadows, shadowsPrefab, shadowsPosOffset);
}
REFLECT(GenerateContextTilemap, LocationAware) {
    FIELDS(tile_Catacombs, tile_Crypt, tile_Prison, tile_Garden, tile_Hill, tile_Borderlands);
}
REFLECT_ENUM(RandomTile::TileTypes, bg, wall, floor);
REFLECT(RandomTile, LocationAware) {
    FIELDS(tileType, catacombsBg, catacombsWall, catacombsFloor, cryptBg, cryptWall, cryptFloor, prisonBg, prisonWall,
           prisonFloor, tombBg, tombWall, tombFloor, waterDungBg, waterDungWall, waterDungFloor, ruinsBg, ruinsWall,
           ruinsFloor, grottoWall, grottoFloor);
}
REFLECT(SpriteForLocation, LocationAware) {
    FIELDS(sprites_Catacombs, sprites_Crypt, sprites_Prison, sprites_Garden, sprites_Hill, sprites_Borderlands,
           sprites_Grotto);
}

void LocationAware::FillSceneName() {
    if (next.empty()) next = FileBasedPrefs::GetString("loc");
    if (next.empty()) next = FileBasedPrefs::GetString("prevLocation");
}

// An unknown name is replaced by "prevLocation", which is looked up at most twice: the first miss
// makes fails 1, the second 2, and the third 3, which reaches kMostFails and settles on the crypt.
// If "prevLocation" is empty, FillSceneName goes back to "loc". The count is not reset, so a later
// call has fewer tries left.
void LocationAware::ResolveLocation() {
    FillSceneName();
    std::optional<c::MapTypes> place = PlaceOf(next);
    while (!place) {
        next = FileBasedPrefs::GetString("prevLocation");
        if (++fails >= kMostFails) {
            location = CRYPT;
            return;
        }
        FillSceneName();
        place = PlaceOf(next);
    }
    location = place.value_or(CRYPT);
}

void AutoLocationTilemap::Init() {
    ResolveLocation();
    Replace();
}

void AutoLocationTilemap::Replace() {
    TileLayer& layer = *GetComponent<TileLayer>();
    const auto tile = ChoiceFor(location, std::vector{tile_catacombs, tile_prison, tile_crypt, tile_tomb,
                                                      tile_waterDung, tile_borderlands, tile_grotto});
    // Without a tile for the place, the layer keeps its cells and only changes its sorting order;
    // no shadows are made and no second layer is merged.
    if (!tile) {
        layer.sortingOrder = -1;
        return;
    }
    PaintShape(layer, layer, tile);
    // Must come before the second layer is merged in, so that the shadows follow this layer's own
    // outline.
    GenerateShadowsLayer();
    if (collapseWallsAndBG && addFromTilemap) PaintShape(layer, *addFromTilemap, tile);
}

void AutoLocationTilemap::GenerateShadowsLayer() {
    if (!shadowsPrefab || !createShadows) return;
    const Ref<Generation> generator =
        GenerationManager::Instance ? GenerationManager::Instance->GEN : Scene::FindComponent<Generation>();
    if (generator && generator->storeDestrData) generator->KeepWallData();
    const TileLayer& layer = *GetComponent<TileLayer>();
    layer.CellBounds().ForEach([&](Vec2i cell) {
        // The block is clipped to the bounds, so cells beyond them do not count as gaps: if the
        // bounds are exactly a filled 3x3 block, no shadow is made.
        const CellRange around = BlockAround(cell).Within(layer.CellBounds());
        if (!layer.HasTile(cell) || !AnyCell(around, [&](Vec2i near) { return !layer.HasTile(near); })) return;
        const Ref<SceneObject> shadow = Instantiate(shadowsPrefab, cell.ToVec2() + shadowsPosOffset, 0, Owner());
        if (generator) generator->TryAddObjectToPosCache(cell.ToVec2(), shadow);
    });
}

void GenerateContextTilemap::OnFirstFrame() {
    FillSceneName();
    Log::Info("next: {0}", next);
    location = PlaceOf(next).value_or(CRYPT);
    // Replace has six choices, so DIRT_DUNG at index 6 would find none; it borrows the crypt's
    // tile, while `location` keeps the real place.
    Replace(location == DIRT_DUNG ? CRYPT : location);
}

void GenerateContextTilemap::Replace(c::MapTypes place) {
    TileLayer& layer = *GetComponent<TileLayer>();
    const auto tile = ChoiceFor(
        place, std::vector{tile_Catacombs, tile_Prison, tile_Crypt, tile_Hill, tile_Garden, tile_Borderlands});
    if (tile) PaintShape(layer, layer, tile);
}

void RandomTile::Init() {
    ResolveLocation();
    Replace();
}

void RandomTile::Replace() {
    // Rows follow the values of TileTypes and columns follow kPlaces: a wall in a tomb reads row
    // 1, column 3, which is tombWall. The grotto's wall also serves as its background.
    const Templates byType[] = {
        {catacombsBg, prisonBg, cryptBg, tombBg, waterDungBg, ruinsBg, grottoWall},
        {catacombsWall, prisonWall, cryptWall, tombWall, waterDungWall, ruinsWall, grottoWall},
        {catacombsFloor, prisonFloor, cryptFloor, tombFloor, waterDungFloor, ruinsFloor, grottoFloor}};
    const Ref<SceneObject> piece = ChoiceFor(location, byType[static_cast<int>(tileType)]);
    if (piece) Instantiate(piece, Position(), Owner()->Angle(), Owner()->Parent());
    // The placeholder goes even when no template was found.
    Destroy(Owner());
}

void SpriteForLocation::Init() {
    const Ref<SpriteRenderer> renderer = GetComponentInChildren<SpriteRenderer>();
    if (!renderer) return;
    ResolveLocation();
    const auto sprites = ChoiceFor(location, std::vector{sprites_Catacombs, sprites_Prison, sprites_Crypt, sprites_Hill,
                                                         sprites_Garden, sprites_Borderlands, sprites_Grotto});
    if (!sprites.empty()) renderer->sprite = PickOne(sprites);
}

}  // namespace gloam
