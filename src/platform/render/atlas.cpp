#include "platform/render/atlas.h"

#include <bit>
#include <stdexcept>

#include "platform/render/geometry.h"
#include "platform/scene/app.h"

namespace gloam {
namespace {

// A page is not a power of two on a side, just as a large picture in a texture of its own seldom is: a software
// driver builds each shader again for either kind, and the menu's first frame draws both. A first page grows to a
// full one by a power of two, which keeps its sprites' coordinates exact.
constexpr int kPageSide = 4080;
constexpr int kFirstPageSide = kPageSide / 4;
constexpr int kLargestSharedSide = 1024;
constexpr size_t kPixelBudget = size_t{5} * kPageSide * kPageSide;
constexpr Vec2i kPadding{2, 2};
// Picture pixels to a screen pixel, by area, above which the halved picture looks better.
constexpr float kDensest = 4.3f;

bool IsInked(const Pixel& pixel) {
    return std::bit_cast<uint32_t>(pixel) != 0;
}

// The pixel centres of the rows and columns that hold ink, in pixels, with room for the filter to fade out. Large
// pictures are mostly ink or mostly empty, so once the lowest and the highest inked row are known, the rows between
// are only looked at beyond the columns already found.
Rect InkedArea(const Bitmap& picture) {
    const Vec2i size = picture.Size();
    const std::span<const Pixel> pixels = picture.Pixels();
    const auto row = [&](int y) { return pixels.subspan(static_cast<size_t>(y) * size.x, size.x); };
    const auto hasInk = [&](int y) { return std::ranges::any_of(row(y), IsInked); };
    int bottom = 0;
    while (bottom < size.y && !hasInk(bottom)) ++bottom;
    if (bottom == size.y) return Rect{}.Expanded(1);
    int top = size.y - 1;
    while (!hasInk(top)) --top;

    int left = size.x;
    int right = -1;
    for (int y = bottom; y <= top; ++y) {
        const std::span<const Pixel> line = row(y);
        for (int x = 0; x < left; ++x) {
            if (IsInked(line[x])) left = x;
        }
        for (int x = size.x - 1; x > right; --x) {
            if (IsInked(line[x])) right = x;
        }
    }
    const Vec2 half{0.5f, 0.5f};
    return Rect::FromCorners(Vec2i{left, bottom}.ToVec2() + half, Vec2i{right, top}.ToVec2() + half).Expanded(1);
}

// Every cell is written whole, padding included, and nothing outside a cell is ever read.
std::unique_ptr<Texture> MakePage(int side) {
    return std::make_unique<Texture>(Vec2i{side, side}, Texture::Filter::smooth, Texture::Wrap::clamp,
                                     Texture::Start::unwritten);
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

const Sprite::Placement& Atlas::Find(const Sprite& sprite, float coverage) {
    Vec2 exactSize = sprite.PictureSize().ToVec2();
    size_t halvings = 0;
    for (; halvings + 1 < sprite.placements.size() && exactSize.x * exactSize.y > kDensest * coverage; ++halvings) {
        exactSize /= 2;
    }
    Sprite::Placement& place = sprite.placements[halvings];
    if (place.generation == generation_) {
        if (place.texture != outgrown_.get() || !outgrown_) return place;
        // The same pixels of a larger page: a page that grows by a power of two keeps the coordinates exact.
        const float shrink = static_cast<float>(kFirstPageSide) / kPageSide;
        place.texture = pages_.front().texture.get();
        place.uvMin *= shrink;
        place.uvMax *= shrink;
        return place;
    }

    Bitmap picture = sprite.Picture();
    for (size_t i = 0; i < halvings; ++i) picture = picture.Halved();
    // Halving rounds the size up, and the surplus is no part of the sprite.
    const Vec2 used = FractionOf(Rect::FromCorners({}, picture.Size().ToVec2()), exactSize);
    const Rect whole = Rect::FromCorners({}, exactSize);
    const Rect inked = Intersection(InkedArea(picture), whole);
    // A large picture goes to a texture of its own whole, and is not copied on its way.
    const bool alone = std::max(picture.Size().x, picture.Size().y) > kLargestSharedSide;
    place = alone ? AddAlone(std::move(picture)) : Add(picture);
    place.uvMax = place.uvMin + (place.uvMax - place.uvMin) * used;
    place.inked = Rect::FromCorners(FractionOf(whole, inked.Min()), FractionOf(whole, inked.Max()));
    App::ServeMeanwhile();
    return place;
}

void Atlas::DropIfCrowded() {
    if (pixelsHeld_ <= kPixelBudget) return;
    pages_.clear();
    loners_.clear();
    outgrown_.reset();
    pixelsHeld_ = 0;
    ++generation_;
}

Sprite::Placement Atlas::Add(const Bitmap& picture) {
    const Vec2i cell = picture.Size() + kPadding * 2;
    const auto placeOn = [&](Page& page) -> std::optional<Sprite::Placement> {
        const std::optional<Vec2i> corner = page.packer.Place(cell);
        if (!corner) return std::nullopt;
        page.texture->Write(*corner, picture.Extruded(cell, kPadding));
        const Vec2 origin = (*corner + kPadding).ToVec2();
        const float side = static_cast<float>(page.texture->Size().x);
        return Sprite::Placement{page.texture.get(), origin / side, (origin + picture.Size().ToVec2()) / side,
                                 generation_};
    };
    for (Page& page : pages_) {
        if (const std::optional<Sprite::Placement> placement = placeOn(page)) return *placement;
    }
    if (GrowFirstPage()) {
        if (const std::optional<Sprite::Placement> placement = placeOn(pages_.front())) return *placement;
    }
    const int side = pages_.empty() ? kFirstPageSide : kPageSide;
    Page& fresh = pages_.emplace_back(Page{MakePage(side), ShelfPacker(side)});
    pixelsHeld_ += size_t{static_cast<size_t>(side)} * side;
    if (const std::optional<Sprite::Placement> placement = placeOn(fresh)) return *placement;
    // Too large for the first page as it starts: a full page takes it.
    if (GrowFirstPage()) {
        if (const std::optional<Sprite::Placement> placement = placeOn(pages_.front())) return *placement;
    }
    throw std::logic_error("A shared picture does not fit on an empty page.");
}

bool Atlas::GrowFirstPage() {
    if (pages_.size() != 1 || pages_.front().texture->Size().x >= kPageSide) return false;
    Page& first = pages_.front();
    std::unique_ptr<Texture> grown = MakePage(kPageSide);
    grown->CopyFrom(*first.texture);
    outgrown_ = std::exchange(first.texture, std::move(grown));
    first.packer.Widen(kPageSide);
    pixelsHeld_ += size_t{kPageSide} * kPageSide - size_t{kFirstPageSide} * kFirstPageSide;
    return true;
}

Sprite::Placement Atlas::AddAlone(Bitmap picture) {
    pixelsHeld_ += picture.Pixels().size();
    loners_.push_back(std::make_unique<Texture>(std::move(picture)));
    return {loners_.back().get(), {0, 0}, {1, 1}, generation_};
}

}  // namespace gloam
