/*
 * Chooses the sprite and quarter turn for a cell from its position and from which neighbours hold
 * the same tile. Face takes the first rule that matches, or else one of the tile's own sprites,
 * while AddTrims collects every match. Choices that look random come from a hash of the cell, so
 * drawing again gives the same picture.
 */
#include "platform/tiles/tile.h"

#include <bit>

#include "platform/render/sprite.h"

namespace gloam {
namespace {

constexpr int kQuarterTurns = 4;
constexpr int kRowStride = 4;  // three marks and a space
constexpr size_t kPatternLength = 3 * kRowStride - 1;

// Scatters cells evenly, and the same way on every peer and in every run.
uint32_t Scatter(Vec2i cell) {
    uint32_t bits = static_cast<uint32_t>(cell.x) * 0x9E3779B1u + static_cast<uint32_t>(cell.y) * 0x85EBCA77u;
    bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
    bits = (bits ^ bits >> 12) * 0x297A2D39u;
    return bits ^ bits >> 15;
}

const Sprite* Pick(const std::vector<Shared<Sprite>>& sprites, Vec2i cell) {
    // Face takes the turn from the remainder by 4, so the quotient is used here to keep sprite and
    // turn apart: a hash of 27 gives turn 3 and, with four sprites, index 6 % 4 = 2.
    return sprites.empty() ? nullptr : sprites[Scatter(cell) / kQuarterTurns % sprites.size()].Get();
}

int TurnsOf(const TileRule& rule) {
    return rule.turns ? kQuarterTurns : 1;
}

void Check(const TileRule& rule) {
    bool isSound = rule.when.size() == kPatternLength;
    for (size_t i = 0; isSound && i < kPatternLength; ++i) {
        const std::string_view allowed = i % kRowStride == kRowStride - 1 ? " " : "#.?";
        isSound = allowed.find(rule.when[i]) != std::string_view::npos;
    }
    if (!isSound) throw DataError(Format("\"{0}\" is not three rows of three marks, like \"?.? ?#? ???\"", rule.when));
}

}  // namespace

REFLECT(TileRule) {
    FIELDS(when, sprites, turns);
}
REFLECT(Tile, Asset) {
    FIELDS(sprites, randomTurn, rules, trims, color, solid);
    type.Kind("tile");
}

bool TileRule::Matches(uint8_t neighbours, int quarterTurns) const {
    if (when.size() != kPatternLength) return false;
    // One quarter turn is two steps of the ring. A lone neighbour to the north is bit 2; with one
    // turn it moves to bit 0, so a '#' on the rule's east side matches it.
    const uint8_t unturned = std::rotr(neighbours, 2 * quarterTurns);
    for (int bit = 0; const Vec2i side : Tile::kRing) {
        const char mark = when[(1 - side.y) * kRowStride + 1 + side.x];
        const bool isSame = (unturned >> bit++ & 1) != 0;
        if (mark == (isSame ? '.' : '#')) return false;
    }
    return true;
}

Shared<Sprite> Tile::Icon() const {
    if (!sprites.empty()) return sprites.front();
    return rules.empty() || rules.front().sprites.empty() ? nullptr : rules.front().sprites.front();
}

Tile::Piece Tile::Face(Vec2i cell, Neighbours neighbours) const {
    for (const TileRule& rule : rules) {
        for (int turns = 0; turns < TurnsOf(rule); ++turns) {
            if (rule.Matches(neighbours, turns)) return {Pick(rule.sprites, cell), turns};
        }
    }
    return {Pick(sprites, cell), randomTurn ? static_cast<int>(Scatter(cell) % kQuarterTurns) : 0};
}

void Tile::AddTrims(Vec2i cell, Neighbours neighbours, std::vector<Piece>& pieces) const {
    for (const TileRule& trim : trims) {
        for (int turns = 0; turns < TurnsOf(trim); ++turns) {
            if (trim.Matches(neighbours, turns)) pieces.push_back({Pick(trim.sprites, cell), turns});
        }
    }
}

void Tile::Validate() const {
    std::ranges::for_each(rules, Check);
    std::ranges::for_each(trims, Check);
}

}  // namespace gloam
