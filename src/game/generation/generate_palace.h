// Grows a floor wholly from hand-made rooms, joined door to door. The rooms bring all that it holds.
#pragma once

#include "game/generation/generation.h"

namespace gloam {

struct RoomPlan;

class GeneratePalace : public Generation {
public:
    std::vector<Ref<PalaceRoom>> palaceRooms;  // The templates.
    Ref<SceneObject> doorPrefab;
    bool debug = false;                            // Logs every attempt, and lists the rooms on the screen.
    std::vector<Ref<PalaceRoom>> tempPalaceRooms;  // The copies, in the order of placing.

    void Generate();

private:
    struct Ends {
        Ref<PalaceRoom> start, stairs;
    };

    void GenerateRooms();
    bool TryGenerateNeighbour(PalaceRoom& source, direction side);
    bool Fits(const PalaceRoom& source, const RoomPlan& plan, Vec2i corner, direction side) const;
    void Attach(PalaceRoom& source, Ref<PalaceRoom> kind, Vec2i corner, direction side);
    Ref<PalaceRoom> PlaceRoom(Ref<PalaceRoom> kind, Vec2i corner);
    void CreateDoor(Vec2i start, Vec2i end, float chanceToClosed, bool horizontal);
    Ends ChooseEnds() const;
    void ShowRoomList() const;
};

}  // namespace gloam
