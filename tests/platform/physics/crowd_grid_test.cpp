#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/common/random.h"
#include "platform/physics/crowd_grid.h"

namespace gloam {
namespace {

// The grid must find just what a tree would: every entry whose bounds overlap the box, each once, also where corners
// and boxes meet the cells' edges.
TEST(CrowdGrid, FindsWhatOverlapsTheBoxAsATreeWould) {
    constexpr float kFar = std::numeric_limits<float>::max();
    struct Crowd {
        const char* what;
        float spread;          // how far the crowd reaches
        float size;            // how big one may be
        bool onEdges = false;  // corners and boxes on whole units, and so on the cells' edges
    };
    const Crowd crowds[] = {
        {"a packed crowd", 20, 1.2f},
        {"bodies of all sizes, some wider than a cell", 40, 9},
        {"a crowd spread over a whole world", 1e6f, 3},
        {"one lone body", 0, 1},
        {"corners and boxes on the cells' edges", 16, 4, true},
    };
    static std::array<char, 400> places;  // what the entries point at, never read
    const auto linkAt = [](int i) { return reinterpret_cast<ColliderLink*>(&places[i]); };
    RandomSource random(5);
    CrowdGrid grid;  // one for all, as each sorting reuses what the one before left
    for (const Crowd& crowd : crowds) {
        const auto place = [&](float value) { return crowd.onEdges ? std::round(value) : value; };
        SCOPED_TRACE(crowd.what);
        const int count = crowd.spread == 0 ? 1 : 380;
        std::vector<CrowdGrid::Entry> entries;
        for (int i = 0; i < count; ++i) {
            const b2Vec2 lower{place(random.Range(-crowd.spread, crowd.spread)),
                               place(random.Range(-crowd.spread, crowd.spread))};
            const b2Vec2 size{place(random.Range(0.f, crowd.size)), place(random.Range(0.f, crowd.size))};
            entries.push_back({{lower, lower + size}, linkAt(i)});
        }
        entries.push_back({{{-kFar, -kFar}, {kFar, kFar}}, linkAt(count)});  // everywhere at once
        grid.Gathering() = entries;
        grid.Build(0b110, 7);
        EXPECT_TRUE(grid.Holds(0b110, 7));
        EXPECT_FALSE(grid.Holds(0b110, 8));
        EXPECT_FALSE(grid.Holds(0b100, 7));

        for (int look = 0; look < 200; ++look) {
            const float reach = crowd.spread * 1.2f + 2;
            const b2Vec2 center{place(random.Range(-reach, reach)), place(random.Range(-reach, reach))};
            const float radius = look % 10 == 0 ? crowd.spread * 2 + 1 : place(random.Range(0.f, 6.f));
            const b2AABB box{center - b2Vec2(radius, radius), center + b2Vec2(radius, radius)};
            std::vector<ColliderLink*> expected;
            for (const CrowdGrid::Entry& entry : entries) {
                if (b2TestOverlap(entry.filed, box)) expected.push_back(entry.link);
            }
            std::vector<ColliderLink*> found;
            grid.ForEachNear(box, [&](ColliderLink& link) { found.push_back(&link); });
            std::ranges::sort(expected);
            std::ranges::sort(found);
            ASSERT_EQ(found, expected) << "look " << look;
        }
    }
}

}  // namespace
}  // namespace gloam
