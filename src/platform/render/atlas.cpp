#include "platform/render/atlas.h"

#include "platform/render/gpu.h"

namespace gloam {
namespace {

constexpr int kPageSide = 4096;
constexpr int kLargestSharedSide = 1024;
constexpr size_t kPixelBudget = size_t{5} * kPageSide * kPageSide;
// Cells are aligned to, and padded by, one pixel of the smallest mip level, so no level mixes two sprites.
constexpr int kGrain = 1 << (gpu::Surface::kMipLevels - 1);

int CellSide(int pictureSide) {
    return (pictureSide + kGrain - 1) / kGrain * kGrain + 2 * kGrain;
}

}  // namespace

std::optional<Vec2i> ShelfPacker::Place(Vec2i size) {
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        const bool fits = size.y <= shelf.height && shelf.used + size.x <= side_;
        if (fits && (!best || shelf.height < best->height)) best = &shelf;
    }
    const bool wasteful = !best || best->height * 2 > size.y * 3;
    if (wasteful && size.x <= side_ && top_ + size.y <= side_) {
        best = &shelves_.emplace_back(Shelf{top_, size.y, 0});
        top_ += size.y;
    }
    if (!best) return std::nullopt;
    best->used += size.x;
    return Vec2i{best->used - size.x, best->y};
}

Atlas& Atlas::Instance() {
    static Atlas atlas;
    return atlas;
}

const Sprite::Placement& Atlas::Find(const Sprite& sprite) {
    if (sprite.placement.generation != generation_) {
        const Bitmap picture = sprite.Picture();
        const bool large = std::max(picture.Size().x, picture.Size().y) > kLargestSharedSide;
        sprite.placement = large ? AddAlone(picture) : Add(picture);
    }
    return sprite.placement;
}

void Atlas::DropIfCrowded() {
    if (pixelsHeld_ <= kPixelBudget) return;
    pages_.clear();
    loners_.clear();
    pixelsHeld_ = 0;
    ++generation_;
}

Sprite::Placement Atlas::Add(const Bitmap& picture) {
    const Vec2i cell{CellSide(picture.Size().x), CellSide(picture.Size().y)};
    for (Page& page : pages_) {
        const std::optional<Vec2i> corner = page.packer.Place(cell);
        if (!corner) continue;
        page.texture->Write(*corner, picture.Extruded(cell, {kGrain, kGrain}));
        const Vec2 origin = corner->ToVec2() + Vec2{kGrain, kGrain};
        const float side = kPageSide;
        return {page.texture.get(), origin / side, (origin + picture.Size().ToVec2()) / side, generation_};
    }
    pages_.push_back(
        {std::make_unique<Texture>(Vec2i{kPageSide, kPageSide}, Texture::Filter::mipmapped), ShelfPacker(kPageSide)});
    pixelsHeld_ += size_t{kPageSide} * kPageSide;
    return Add(picture);
}

Sprite::Placement Atlas::AddAlone(const Bitmap& picture) {
    loners_.push_back(std::make_unique<Texture>(picture, Texture::Filter::mipmapped));
    pixelsHeld_ += picture.Pixels().size();
    return {loners_.back().get(), {0, 0}, {1, 1}, generation_};
}

}  // namespace gloam
