/*
 * Gives each piece a sprite that fits its four side neighbours. Pieces register their position on
 * creation and ask for a refresh on their first frame; the manager waits until requests stop,
 * drops pieces that are gone or inactive, and then has the rest choose. Diagonal neighbours play
 * no part.
 */
#include "game/generation/dressing/sprite_override.h"

#include "game/generation/placement.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr float kRefreshDelay = 1;

enum Neighbours { kLeft = 1, kUp = 2, kRight = 4, kDown = 8 };  // In the order of kRoomSides.

constexpr std::pair<int, std::vector<Shared<Sprite>> SpriteOverride::*> kLooks[] = {
    {kLeft | kRight | kDown | kUp, &SpriteOverride::defaults}, {kRight | kDown, &SpriteOverride::TopLeftSprites},
    {kLeft | kRight | kDown, &SpriteOverride::TopSprites},     {kLeft | kDown, &SpriteOverride::TopRightSprites},
    {kRight | kDown | kUp, &SpriteOverride::LeftSprites},      {kLeft | kDown | kUp, &SpriteOverride::RightSprites},
    {kRight | kUp, &SpriteOverride::DownLeftSprites},          {kLeft | kRight | kUp, &SpriteOverride::DownSprites},
    {kLeft | kUp, &SpriteOverride::DownRightSprites}};

// Position (1.3, 2) doubles to (2.6, 4) and rounds to key (3, 4). Places one cell apart have keys
// two apart.
Vec2i HalfCellOf(Vec2 position) {
    return RoundToCell(position * 2);
}

}  // namespace

REFLECT(SpriteOverride, Component) {
    FIELDS(defaults, TopLeftSprites, TopSprites, TopRightSprites, LeftSprites, RightSprites, DownLeftSprites,
           DownSprites, DownRightSprites, SingleSprites);
}
REFLECT(SpriteOverrideManager, Component) {}

void SpriteOverride::OnCreate() {
    if (const auto manager = SpriteOverrideManager::Instance()) manager->AddToDictionary(Position2D(), this);
}

void SpriteOverride::OnFirstFrame() {
    if (const auto manager = SpriteOverrideManager::Instance()) manager->UpdateAfterDelayRequest();
}

void SpriteOverride::Initialize() {
    int present = 0;
    for (const RoomSide side : kRoomSides) {
        if (SpriteOverrideManager::Instance()->HasPieceAt(Position2D() + Outward(side).ToVec2()))
            present |= 1 << static_cast<int>(side);
    }
    // Pieces to the right and below give 4 + 8 = 12, which selects TopLeftSprites. Combinations
    // not in the table, such as no neighbour, just one, or only left and right, use SingleSprites.
    const auto look = std::ranges::find(kLooks, present, [](const auto& entry) { return entry.first; });
    const Shared<Sprite> sprite = PickOne(look == std::end(kLooks) ? SingleSprites : this->*look->second);
    if (sprite) GetComponent<SpriteRenderer>()->sprite = sprite;
}

void SpriteOverrideManager::AddToDictionary(Vec2 position, Ref<SpriteOverride> piece) {
    const Vec2i place = HalfCellOf(position);
    // A null piece is turned away first, so that indexing the map does not create an empty entry,
    // which HasPieceAt would count as a piece.
    if (!piece || pieces_[place]) return;
    if (!Contains(order_, place)) order_.push_back(place);
    pieces_[place] = piece;
}

bool SpriteOverrideManager::HasPieceAt(Vec2 position) const {
    return pieces_.contains(HalfCellOf(position));
}

void SpriteOverrideManager::UpdateAfterDelayRequest() {
    pending_.Stop();
    pending_ = After(kRefreshDelay, [this] { Refresh(); });
}

void SpriteOverrideManager::Refresh() {
    // Stale places are all removed before any piece chooses, so none fits itself to a neighbour
    // that has gone.
    for (auto place = order_.rbegin(); place != order_.rend();) {
        const Ref<SpriteOverride> piece = pieces_[*place];
        if (piece && piece->Owner()->ActiveInHierarchy()) {
            ++place;
            continue;
        }
        pieces_.erase(*place);
        // Erasing B from A, B, C returns the position of C, and the reverse iterator made from it
        // points to A, the next to check.
        place = std::make_reverse_iterator(order_.erase(std::next(place).base()));
    }
    for (const Vec2i place : order_) pieces_.at(place)->Initialize();
}

}  // namespace gloam
