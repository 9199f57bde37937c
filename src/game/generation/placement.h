// The draws and facings that every placing pass shares.
#pragma once

#include "game/actors/actor_rules.h"
#include "game/core/draws.h"
#include "game/generation/floor_room.h"

namespace gloam {

inline float RandomEighthTurn() {
    return 45.f * Random::Range(0, 8);
}

// The angle that turns an object at `cell` away from the first wall among left, below, right and above.
std::optional<float> FacingAwayFromWall(Vec2i cell, auto&& isWall) {
    float angle = 0;
    for (const RoomSide side : {RoomSide::w, RoomSide::s, RoomSide::e, RoomSide::n}) {
        if (isWall(cell + Outward(side))) return angle;
        angle += 90;
    }
    return std::nullopt;
}

// The other way round: the step from an object with this angle to the wall behind it.
inline Vec2i StepToWallBehind(float angle) {
    const float turn = Repeat(angle, 360);
    return Outward(turn == 90 ? RoomSide::s : turn == 180 ? RoomSide::e : turn == 270 ? RoomSide::n : RoomSide::w);
}

inline Vec2i TruncateToCell(Vec2 point) {
    return {TruncateToInt(point.x), TruncateToInt(point.y)};
}

}  // namespace gloam
