// Pieces of a surface that choose an edge or corner sprite by which of their neighbours are such pieces too.
#pragma once

#include "game/core/singleton_gm.h"

namespace gloam {

class Sprite;

class SpriteOverride : public Component {
public:
    std::vector<Shared<Sprite>> defaults, TopLeftSprites, TopSprites, TopRightSprites, LeftSprites, RightSprites,
        DownLeftSprites, DownSprites, DownRightSprites, SingleSprites;

    void OnCreate() override;
    void OnFirstFrame() override;
    void Initialize();
};

// Knows where the pieces lie. It sits beside the scene manager.
class SpriteOverrideManager : public Component, public SingletonGM<SpriteOverrideManager> {
public:
    using SingletonGM::Instance;

    void OnCreate() override { Refresh(); }
    // Positions count to the nearest half cell, and the first piece at one keeps it.
    void AddToDictionary(Vec2 position, Ref<SpriteOverride> piece);
    bool HasPieceAt(Vec2 position) const;
    // Refreshes all pieces once no more have asked for a second.
    void UpdateAfterDelayRequest();

private:
    void Refresh();

    std::map<Vec2i, Ref<SpriteOverride>> pieces_;
    std::vector<Vec2i> order_;  // Where pieces were placed, first first: they choose in this order.
    RoutineHandle pending_;
};

}  // namespace gloam
