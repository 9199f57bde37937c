// The draws and facings that every placing pass shares.
#pragma once

#include "game/generation/floor_room.h"

namespace gloam {

inline bool Roll(float chance) {
    return Random::Value() < chance;
}

// A list of one costs no draw.
int PickIndex(const auto& items) {
    return Count(items) > 1 ? Random::Index(items) : 0;
}
// Empty for an empty list.
auto PickOne(const auto& items) {
    return items.empty() ? std::decay_t<decltype(items[0])>() : items[PickIndex(items)];
}

inline float RandomTurn() {
    return static_cast<float>(Random::Range(0, 360));
}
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
