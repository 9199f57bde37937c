// A cave grown from noise: smoothed once, and then all its hollows joined to the largest by passages.
#pragma once

#include "game/generation/floor.h"

namespace gloam {

class CaveMap {
public:
    static constexpr int kBorder = 3;

    // `fillPercent` of the inner cells start as rock.
    CaveMap(Vec2i size, float fillPercent);

    bool IsSolid() const { return hollows_.empty(); }
    // The cave inside a border of rock.
    Floor ReturnFloor() const;
    // It starts at `from` and stops one cell short of `to`.
    static std::vector<Vec2i> GetLine(Vec2i from, Vec2i to);

private:
    struct Hollow {
        int size = 0;
        std::vector<Vec2i> edgeTiles;
        std::vector<Hollow*> connected;
        bool reached = false;  // Passages lead to it from the largest.

        void SetReached();
    };
    struct Passage {
        Hollow* from = nullptr;
        Hollow* to = nullptr;
        Vec2i start, end;
        float sqrLength = kInfinity;
    };

    void RandomFillMap(float fillPercent);
    void SmoothMap();
    void FindHollows();
    Hollow Flood(Vec2i start, CellMask& seen) const;
    void ConnectClosestRooms();
    void Shorten(Passage& best, Hollow& from, bool onlyToReached);
    void CreatePassage(const Passage& passage);

    CellMask open_;
    std::vector<Hollow> hollows_;
};

}  // namespace gloam
