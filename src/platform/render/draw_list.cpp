/*
 * Picks the renderers whose layer and bounds put them in view, sets the masks apart and sorts the
 * rest for drawing, lowest rank first. Each renderer is compared by a path of ranks, from its
 * outermost group down to itself, so the members of a group sort together.
 */
#include "platform/render/draw_list.h"

#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr float kViewMargin = 0.75f;  // Room for outlines and for smoothed motion.
constexpr size_t kDeepestNesting = 4;

// The defaulted comparison goes through the members as declared, so their order here is the
// sorting rule.
struct Rank {
    SortingLayer layer{};
    int order = 0;
    float nearness = 0;
    uint64_t age = 0;

    // NOLINTNEXTLINE(modernize-use-nullptr): the checker misreads the defaulted comparison as a null literal
    auto operator<=>(const Rank&) const = default;
};

template <class T>
Rank RankOf(const T& sorted) {
    // Negating z draws the farther first: z 10 becomes -10 and sorts before z 2, which becomes -2.
    return {sorted.sortingLayer, sorted.sortingOrder, -sorted.Position().z, sorted.InstanceId()};
}

const SortingGroup* GroupOn(const SceneObject& object) {
    for (const auto& component : object.ComponentList()) {
        const Component& held = *component;
        // Matches the exact type, which is what makes the static_cast below valid; a derived class
        // would be passed over.
        if (typeid(held) == typeid(SortingGroup) && held.Enabled()) {
            return static_cast<const SortingGroup*>(component.get());
        }
    }
    return nullptr;
}

// The ranks of the renderer's groups, the outermost first, and then its own.
using RankPath = std::array<Rank, kDeepestNesting>;

RankPath PathOf(const Renderer& renderer) {
    RankPath path{RankOf(renderer)};
    for (Ref<SceneObject> object = renderer.Owner(); object; object = object->Parent()) {
        if (const SortingGroup* group = GroupOn(*object)) {
            // Each group found on the way up pushes the path back: R, then G1 R, then G2 G1 R.
            // With four groups the renderer's own rank drops off the end, and such siblings keep
            // their listed order.
            std::shift_right(path.begin(), path.end(), 1);
            path[0] = RankOf(*group);
        }
    }
    return path;
}

}  // namespace

DrawList DrawList::Gather(const Rect& view, LayerMask layers) {
    const Rect area = view.Expanded(kViewMargin);
    DrawList list;
    std::vector<Renderer*> seen;
    for (Renderer* renderer : Renderer::All()) {
        if (!layers.Contains(renderer->Owner()->Layer()) || !renderer->Bounds().Overlaps(area)) continue;
        (typeid(*renderer) == typeid(SpriteMask) ? list.masks : seen).push_back(renderer);
    }

    std::vector<RankPath> paths;
    std::vector<size_t> order;
    paths.reserve(seen.size());
    for (const Renderer* renderer : seen) {
        order.push_back(paths.size());
        paths.push_back(PathOf(*renderer));
    }
    // Sorts indices, so the paths themselves stay in place.
    std::ranges::stable_sort(order, [&](size_t a, size_t b) { return paths[a] < paths[b]; });
    for (const size_t index : order) list.renderers.push_back(seen[index]);
    return list;
}

}  // namespace gloam
