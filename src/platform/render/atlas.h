// Gathers the sprites that the game really draws on a few large textures, whichever sheets they came from, so that
// a whole scene is a handful of draw calls and sprites that never show cost no memory. A sprite that is shown
// small is added at a halved size: mipmapping by hand, which spares the shaders its cost and keeps pictures sharp.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace gloam {

// Fills a square with rows of rectangles of similar height.
class ShelfPacker {
public:
    explicit ShelfPacker(int side) : side_(side) {}

    std::optional<Vec2i> Place(Vec2i size);
    // Goes on in a larger square that holds this one at its corner, with all that was placed where it was.
    void Widen(int side) { side_ = std::max(side_, side); }

private:
    struct Shelf {
        int y, height, used;
    };

    int side_;
    int top_ = 0;
    std::vector<Shelf> shelves_;
};

class Atlas {
public:
    static Atlas& Instance();

    // `coverage` is the number of screen pixels that the whole sprite would take as it is being drawn.
    const Sprite::Placement& Find(const Sprite& sprite, float coverage);
    // Between frames only: starts afresh once the sprites of past scenes have piled up.
    void DropIfCrowded();

private:
    struct Page {
        std::unique_ptr<Texture> texture;
        ShelfPacker packer;
    };

    Sprite::Placement Add(const Bitmap& picture);
    Sprite::Placement AddAlone(Bitmap picture);
    // The first page starts small, since a menu needs little, and grows to a full page once it is full.
    bool GrowFirstPage();

    std::vector<Page> pages_;
    std::vector<std::unique_ptr<Texture>> loners_;
    // The first page before it grew: kept while what is being drawn may still use it, until the atlas starts afresh.
    // Its sprites move to the same pixels of the grown page when next they are found.
    std::unique_ptr<Texture> outgrown_;
    size_t pixelsHeld_ = 0;
    int generation_ = 0;
};

}  // namespace gloam
