// What each location's floors field, level for level.
#include <algorithm>

#include "game/actors/mob.h"
#include "game/generation/generation.h"
#include "support/world_test.h"

namespace gloam {
namespace {

// A kind below its native level is raised to it on most floors, and on a location's first five floors the roll stays
// below the natives, so the natives are what those floors' monsters fight at. A kind far above the rest of its floor
// is a cliff that no hero who got through the floor before is ready for. From the sixth floor on the roll adds eight
// to twenty-five levels and is held back less once the location's boss is beaten, so there it is the roll that counts.
constexpr int kMostAboveTheFloor = 4;
constexpr size_t kFloorsOfNativeLevels = 5;

constexpr const char* kPlaces[] = {"catacombs", "prison", "crypt", "ruins", "tomb", "garden", "grotto"};

int NativeLevel(const Ref<SceneObject>& kind) {
    return kind->GetComponent<Mob>()->normalLvl;
}

// The level of the middle one of the others on the floor, counting a name as often as it stands.
int FloorLevel(const std::vector<Ref<SceneObject>>& floor, const Ref<SceneObject>& kind) {
    std::vector<int> levels;
    for (const Ref<SceneObject>& other : floor) {
        if (other != kind) levels.push_back(NativeLevel(other));
    }
    if (levels.empty()) return NativeLevel(kind);
    std::ranges::sort(levels);
    return levels[(levels.size() - 1) / 2];
}

using MonsterLevels = WorldTest;

TEST_F(MonsterLevels, NoKindStandsFarAboveTheRestOfItsFloor) {
    for (const char* place : kPlaces) {
        AddContent(Format("template {0}_lists: {{ base: {0}_monsters }}", place));
        const auto generator = Content::Template(Format("{0}_lists", place))->GetComponent<Generation>();
        ASSERT_FALSE(generator->monstersLevelLists.empty()) << "the " << place << " lists no monsters";
        const std::vector<Ref<SceneObject>>& anywhere = generator->GenerateOnAnyFloor.mobsList;
        for (size_t depth = 0; depth < std::min(generator->monstersLevelLists.size(), kFloorsOfNativeLevels); ++depth) {
            const std::vector<Ref<SceneObject>>& floor = generator->monstersLevelLists[depth].mobsList;
            std::vector<Ref<SceneObject>> met = floor;
            met.insert(met.end(), anywhere.begin(), anywhere.end());
            for (const Ref<SceneObject>& kind : met) {
                if (kind->GetComponent<Mob>()->faction == c::Factions::Human) continue;
                EXPECT_LE(NativeLevel(kind), FloorLevel(floor, kind) + kMostAboveTheFloor)
                    << kind->Name() << " on floor " << depth + 1 << " of the " << place;
            }
        }
    }
}

}  // namespace
}  // namespace gloam
