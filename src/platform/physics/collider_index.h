// Finds the colliders near a rectangle or a line. One tree to a layer, so a query pays only for the layers it asks for.
#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <bit>
#include <utility>

#include "platform/physics/box2d_math.h"
#include "platform/physics/collider_link.h"
#include "platform/physics/crowd_grid.h"
#include "platform/physics/layer_matrix.h"

namespace gloam {

class ColliderIndex {
public:
    // Files the link under its present layer and bounds.
    void Update(ColliderLink& link);
    void Remove(ColliderLink& link);

    // Lists in the trigger's `neighbours` what is filed on `layers` near its present bounds, the colliders that
    // ForEachFiledNear would visit, and keeps that list true as things are filed and unfiled, until the trigger is
    // kept anew, let go or removed.
    void Keep(ColliderLink& trigger, uint32_t layers);
    void LetGo(ColliderLink& trigger);

    // Gives back the room of the trees and lists that file nothing now, and of a crowd's grid that no longer holds,
    // which keep room for the most they ever filed. What is filed next is found in the same order as before.
    void GiveBackRoom();

    // Both visit simulated colliders only, in no particular order, and may visit some that lie a little way off.
    template <class Visit>
    void ForEachNear(const Rect& area, uint32_t layers, Visit visit) const {
        ForEachFiledNear(area, layers, [&](ColliderLink& link) {
            if (link.IsSimulated()) visit(link);
        });
    }

    // Also visits colliders whose body is switched off, for a caller that has cheaper tests to make first.
    template <class Visit>
    void ForEachFiledNear(const Rect& area, uint32_t layers, Visit visit) const {
        ForEachTree(layers, visit,
                    [box = ToBox2D(area)](const b2DynamicTree& tree, auto* visitor) { tree.Query(visitor, box); });
    }

    // The same, in another order, for one who asks about the same layers again and again while little there is filed
    // anew: from the second time on, what is filed there is sorted into a grid, which is told of every filing after.
    template <class Visit>
    void ForEachFiledNearOften(const Rect& area, uint32_t layers, Visit visit) const {
        layers &= usedLayers_;
        const uint64_t filings = Filings(layers);
        if (!crowd_.Holds(layers, filings)) {
            // A grid that held these layers until it grew untidy is sorted again at once.
            if (!crowd_.Lapsed(layers) && std::exchange(lastAsked_, {layers, filings}) != std::pair(layers, filings))
                return ForEachFiledNear(area, layers, visit);
            SortCrowd(layers, filings);
        }
        crowd_.ForEachNear(ToBox2D(area), visit);
    }

    // ForEachNear, in another order while the crowd's grid holds just these layers, which it then answers from.
    template <class Visit>
    void ForEachNearAnyOrder(const Rect& area, uint32_t layers, Visit visit) const {
        layers &= usedLayers_;
        if (!crowd_.Holds(layers, Filings(layers))) return ForEachNear(area, layers, visit);
        crowd_.ForEachNear(ToBox2D(area), [&](ColliderLink& link) {
            if (link.IsSimulated()) visit(link);
        });
    }

    template <class Visit>
    void ForEachAlong(Vec2 from, Vec2 to, uint32_t layers, Visit visit) const {
        if ((to - from).SqrLength() < 1)
            return ForEachNear(Swept(Rect::FromCorners(from, from), to - from), layers, visit);
        const b2RayCastInput ray{ToBox2D(from), ToBox2D(to), 1};
        const b2AABB span{b2Min(ray.p1, ray.p2), b2Max(ray.p1, ray.p2)};
        const auto simulated = [&](ColliderLink& link) {
            if (link.IsSimulated()) visit(link);
        };
        // A layer that files only a few, such as the walls' one, is cheaper to read through than to cast a ray down
        // its tree: what lies near the line's rectangle is what a ray might meet.
        for (layers &= usedLayers_; layers != 0; layers &= layers - 1) {
            const int layer = std::countr_zero(layers);
            if (listed_[layer].size() <= kFewToRead) {
                for (const CrowdGrid::Entry& entry : listed_[layer]) {
                    if (b2TestOverlap(entry.filed, span)) simulated(*entry.link);
                }
                continue;
            }
            Visitor<decltype(simulated)> visitor{Searched(layer), simulated};
            visitor.tree.RayCast(&visitor, ray);
        }
    }

private:
    static constexpr size_t kFewToRead = 4;

    template <class Visit>
    struct Visitor {
        const b2DynamicTree& tree;
        const Visit& visit;

        bool QueryCallback(int32 proxy) {
            visit(*static_cast<ColliderLink*>(tree.GetUserData(proxy)));
            return true;
        }
        float RayCastCallback(const b2RayCastInput& ray, int32 proxy) {
            QueryCallback(proxy);
            return ray.maxFraction;
        }
    };

    template <class Visit, class Search>
    void ForEachTree(uint32_t layers, const Visit& visit, Search search) const {
        for (layers &= usedLayers_; layers != 0; layers &= layers - 1) {
            Visitor<Visit> visitor{Searched(std::countr_zero(layers)), visit};
            search(visitor.tree, &visitor);
        }
    }

    // The layer's tree, planted again first if it was let go.
    const b2DynamicTree& Searched(int layer) const {
        unsearched_[layer] = 0;
        if ((loose_ >> layer & 1) != 0) Plant(layer);
        return trees_[layer];
    }
    void Plant(int layer) const;

    // Rises whenever something is filed on one of the layers, or unfiled.
    uint64_t Filings(uint32_t layers) const;
    void SortCrowd(uint32_t layers, uint64_t filings) const;
    void Unfile(ColliderLink& link);
    // Adds a link just filed to the neighbours of the kept triggers that its filed bounds reach.
    void Introduce(ColliderLink& link);

    // A tree that is filed into again and again and seldom searched, as that of a crowd whose senses ask the grid, is
    // let go: what it files stays listed with the bounds that the tree would give it, and the tree is planted again
    // from the list when it is next searched. What a search finds, every collider whose filed bounds it meets, is the
    // same whatever the tree's shape. Only the order differs, which no answer depends on: casts and overlaps sort
    // what they find, a look sorts what entered, a line asks only whether anything is on it (and which wall it
    // remembers, one that stopped it or one it passed, changes nothing that it answers).
    mutable std::array<b2DynamicTree, Layers::kCount> trees_;
    mutable uint32_t loose_ = 0;                                 // the layers whose trees are let go
    mutable std::array<uint32_t, Layers::kCount> unsearched_{};  // filings into a tree since it was last searched
    uint32_t usedLayers_ = 0;
    b2DynamicTree kept_;  // the kept triggers, by their bounds
    int keptCount_ = 0;
    std::array<uint64_t, Layers::kCount> filings_{};
    std::array<std::vector<CrowdGrid::Entry>, Layers::kCount> listed_;  // what each tree files, in no order
    mutable CrowdGrid crowd_;
    mutable std::pair<uint32_t, uint64_t> lastAsked_;  // the layers and filings of the last ask that the grid missed
};

}  // namespace gloam
