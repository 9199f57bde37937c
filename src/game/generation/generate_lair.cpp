/*
 * Carves floor cells into the map by random walks. Generate sizes the grid and starts
 * InitializeMiner, whose endless loop runs the rounds: it clears the map and redPos, awaits the
 * miners one after another from a shared start, lets JoinEnds link some of their ends, and
 * normalizes the walls. Mine moves a miner by way of NextStep, which judges a move by what
 * GetTypesCount finds in the block ahead. redPos carries the paths from Mine to JoinEnds.
 */
#include "game/generation/generate_lair.h"

#include "game/generation/generation_manager.h"
#include "game/generation/placement.h"

namespace gloam {
namespace {

constexpr int kMargin = 15;
constexpr float kKeepHeadingChance = 0.7f;
constexpr int kAttemptsPerStep = 14;
constexpr int kCarelessSteps = 8;  // So many of a miner's first steps may cross what is dug.
constexpr float kCarelessChance = 0.03f;
constexpr int kMostDugCells = 2;
constexpr int kProbeStride = 6;
constexpr int kProbeSide = 10;
constexpr int kForbiddenMargin = 3;
constexpr float kMarginRefusal = 0.6f;
constexpr float kJoiningDistance = 20;
constexpr float kJoiningChance = 0.08f;
constexpr float kJitterChance = 0.3f;
constexpr float kPauseSeconds = 1;

int DrawStep() {
    return Random::Range(-1, 2);
}

// The second draw is made only when the first fails: -1 has a chance of 0.3, 1 has 0.7 * 0.3 =
// 0.21, and 0 has the other 0.49.
int DrawJitter(int coordinate) {
    return coordinate == 0 ? 0 : Chance(kJitterChance) ? -1 : Chance(kJitterChance) ? 1 : 0;
}

std::string Text(Vec2i cell) {
    return Format("({0}, {1})", cell.x, cell.y);
}

}  // namespace

REFLECT(GenerateLair, Generation) {
    FIELDS(countOfMiners, defaultMineLength, defaultMineSize);
}

void GenerateLair::Generate() {
    Resize(GenerManager->Size() + Vec2i{1, 1} * (2 * GenerManager->offset + kMargin));
    floor.emplace(sizeX, sizeY);
    GenerateMap();
    StartDelayUpdateSoftShadows();
}

void GenerateLair::GenerateMap() {
    Log::Info("min X: {0}, max X: {1}", 4 * GenerManager->offset, GenerManager->width);
    Log::Info("min Y: {0}, max Y: {1}", 4 * GenerManager->offset, GenerManager->height);
    Log::Info("Default Position : {0}", Text(DrawStartCell()));
    // Set before the digging starts, since that routine loops without end and has no moment of
    // completion.
    GenerManager->WasGenerated = true;
    Start(InitializeMiner(defaultMineSize, defaultMineLength));
}

Vec2i GenerateLair::DrawStartCell() const {
    const int least = 4 * GenerManager->offset;
    return {Random::Range(least, GenerManager->Size().x), Random::Range(least, GenerManager->Size().y)};
}

Routine GenerateLair::InitializeMiner(int size, int length) {
    while (true) {
        floor.emplace(sizeX, sizeY);
        // JoinEnds reads the end of each path in redPos, so paths left from the round before would
        // be joined as well.
        redPos.clear();
        const Vec2i start = DrawStartCell();
        Log::Info("POSITION : {0}", Text(start));
        for (int miner = 0; miner < countOfMiners; ++miner) co_await Mine(start, size, length);
        // With no length the paths stay empty, and JoinEnds may not call back() on an empty path.
        if (length > 0) co_await JoinEnds();
        Map().NormalizeMap(allWallsDestroyable);
        co_await RealSeconds(kPauseSeconds);
    }
}

Routine GenerateLair::Mine(Vec2i position, int size, int length) {
    redPos.emplace_back();
    Vec2i heading;
    for (int step = 0; step < length; ++step) {
        Map().FillArea(position.x, size, position.y, size, CellType::floor);
        redPos.back().push_back(position.ToVec2() + Vec2(0.25f, 0.25f) * size);
        const std::optional<Vec2i> next = NextStep(position, heading, size, step);
        if (!next) co_return;
        position = *next;
        // Chosen once, after the first move; until then the heading is zero and NextStep draws
        // both axes freely.
        if (step == 0) heading = LeastDugDirection(position);
        co_await EndOfFrame();
    }
}

std::optional<Vec2i> GenerateLair::NextStep(Vec2i from, Vec2i heading, int size, int stepsTaken) const {
    const auto keepsHeading = [&] { return heading != Vec2i() && Chance(kKeepHeadingChance); };
    // The attempt after the last usable one is drawn and counted, and then ends the miner whatever it found.
    for (int attempt = 1;; ++attempt) {
        Vec2i to = from;
        // keepsHeading draws anew at each call, so the two axes follow the heading independently.
        // The division truncates: a heading of 1 moves 1 cell for a size of 2 and also for 3.
        to.x += size * (keepsHeading() ? heading.x : DrawStep()) / 2;
        if (keepsHeading()) to.y += size * heading.y / 2;
        to.y += size * DrawStep() / 2;
        int dug = GetTypesCount(to, size, size, CellType::floor, false);
        // Forgives a crossing of dug ground, but a refused block stays at -1. Without this, a
        // block of size 2 moved one cell sideways overlaps its old place by 2 cells and may pass,
        // while one that stays put overlaps by 4 and fails.
        if (dug >= 0 && ((dug >= 1 && stepsTaken < kCarelessSteps) || Chance(kCarelessChance))) dug = 0;
        Log::Info("fails: {0}, count: {1}", attempt, dug);
        if (attempt > kAttemptsPerStep) break;
        if (dug >= 0 && dug <= kMostDugCells) return to;
    }
    Log::Info("fails count > 15, BREAK");
    return std::nullopt;
}

Vec2i GenerateLair::LeastDugDirection(Vec2i from) const {
    Vec2i best{1, 0};
    int least = 999;
    // Each way is judged by a 10 by 10 block: for (1, 0) its corner is `from` + (0, -6). Margin
    // cells are ignored here because a refusal of -1 would beat any true count. Of equal ways the
    // first one scanned wins, and 999 is more than a block can hold.
    BlockAround({}).ForEach([&](Vec2i way) {
        if (way == Vec2i()) return;
        const int dug =
            GetTypesCount(from + (way - Vec2i{1, 1}) * kProbeStride, kProbeSide, kProbeSide, CellType::floor, true);
        Log::Info("{0}: {1} (old min floor: {2}), x: {3}, y: {4}", countOfMiners, dug, least, way.x, way.y);
        if (dug >= least) return;
        least = dug;
        best = way;
    });
    return best;
}

int GenerateLair::GetTypesCount(Vec2i position, int width, int height, CellType type, bool ignoreNull) const {
    CellRange inner = Map().Cells().Grown(-GenerManager->offset);
    inner.min += {1, 1};
    int count = 0;
    const bool refused = AnyCell({position, position + Vec2i{width, height}}, [&](Vec2i cell) {
        if (!inner.Contains(cell)) {
            if (ignoreNull) return false;
            // Drawn for each margin cell, so a block with two of them passes with a chance of 0.4
            // * 0.4 = 0.16. Within three cells of the edge the refusal is certain.
            if (Chance(kMarginRefusal) || !Map().Cells().Grown(-kForbiddenMargin).Contains(cell)) return true;
        }
        count += Map().GetTile(cell) == type;
        return false;
    });
    return refused ? -1 : count;
}

// Joins some of the miners' ends that are near on one axis and far on the other.
Routine GenerateLair::JoinEnds() {
    // The ends are copied first because the loop appends tunnels to redPos, which would invalidate
    // a walk over it.
    std::vector<Vec2> ends;
    ends.reserve(redPos.size());
    for (const std::vector<Vec2>& path : redPos) ends.push_back(path.back());
    for (const Vec2 a : ends) {
        for (const Vec2 b : ends) {
            const float dx = std::abs(std::abs(a.x) - std::abs(b.x));
            const float dy = std::abs(std::abs(a.y) - std::abs(b.y));
            // Gaps of 30 and 5 qualify; an end paired with itself has 0 and 0 and does not. A pair
            // comes up in both orders, so it has two draws.
            if (std::min(dx, dy) >= kJoiningDistance || std::max(dx, dy) <= kJoiningDistance || !Chance(kJoiningChance))
                continue;
            MineBetweenPoints({FloorToInt(a.x), FloorToInt(a.y)}, {FloorToInt(b.x), FloorToInt(b.y)}, 1);
            redPos.push_back({a, b});
            co_await PhysicsStep();
        }
    }
}

void GenerateLair::MineBetweenPoints(Vec2i pointA, Vec2i pointB, int size) {
    for (Vec2i at = pointA; at != pointB;) {
        Log::Info("Try to fill: {0} (pointA: {1}, pointB: {2})", Text(at), Text(pointA), Text(pointB));
        Vec2i jitter{DrawJitter(at.x), DrawJitter(at.y)};
        for (const auto axis : {&Vec2i::x, &Vec2i::y}) {
            const int shifted = at.*axis + jitter.*axis;
            if (shifted <= GenerManager->offset || shifted >= GenerManager->Size().*axis) jitter.*axis = 0;
        }
        // The jitter shifts the start and changes the width too. With size 1 and x above 0, a
        // jitter of -1 digs one column from x - 1, 0 digs two from x, and 1 digs three from x + 1.
        Map().FillArea(at.x + jitter.x, size + jitter.x + (at.x != 0), at.y + jitter.y, size + jitter.y + (at.y != 0),
                       CellType::floor);
        const Vec2i way = pointB - at + jitter;
        // One cell at most on each axis. The jitter alters this step only when the gap on that
        // axis is 0 or 1 cell, so the path may wander about pointB before it lands on it and the
        // loop ends.
        at += {Clamp(way.x, -1, 1), Clamp(way.y, -1, 1)};
    }
}

}  // namespace gloam
