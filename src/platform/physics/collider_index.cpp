#include "platform/physics/collider_index.h"

#include <memory>

namespace gloam {
namespace {

// A body is filed with room to move: this much, or this share of its width if that is more.
constexpr float kLeastSlack = 0.5f;
constexpr float kSlackShare = 0.2f;

b2AABB WithSlack(const ColliderLink& link) {
    const float slack = link.body ? std::max(kLeastSlack, kSlackShare * link.bounds.Size().x) : 0;
    return ToBox2D(link.bounds.Expanded(slack));
}

}  // namespace

void ColliderIndex::Update(ColliderLink& link) {
    b2DynamicTree& tree = trees_[link.layer];
    const b2AABB bounds = ToBox2D(link.bounds);
    const bool isValid = bounds.IsValid();
    if (isValid && link.proxy >= 0 && link.proxyLayer == link.layer && tree.GetFatAABB(link.proxy).Contains(bounds)) {
        return;
    }
    Unfile(link);
    if (!isValid) return;
    link.proxy = tree.CreateProxy(WithSlack(link), &link);
    link.proxyLayer = link.layer;
    ++filings_[link.layer];
    link.listedAt = static_cast<int>(listed_[link.layer].size());
    listed_[link.layer].push_back({tree.GetFatAABB(link.proxy), &link});
    if (crowd_.Covers(link.layer)) crowd_.Put(listed_[link.layer].back());
    usedLayers_ |= 1u << link.layer;
    Introduce(link);
}

void ColliderIndex::Remove(ColliderLink& link) {
    LetGo(link);
    Unfile(link);
}

void ColliderIndex::Keep(ColliderLink& trigger, uint32_t layers) {
    LetGo(trigger);
    trigger.keptLayers = layers;
    trigger.keptProxy = kept_.CreateProxy(ToBox2D(trigger.bounds), &trigger);
    ++keptCount_;
    ForEachFiledNear(trigger.bounds, layers, [&](ColliderLink& other) {
        trigger.neighbours.push_back({&other});
        other.keptBy.push_back(&trigger);
    });
}

void ColliderIndex::LetGo(ColliderLink& trigger) {
    if (trigger.keptProxy < 0) return;
    kept_.DestroyProxy(std::exchange(trigger.keptProxy, -1));
    --keptCount_;
    for (const ColliderLink::Neighbour& neighbour : std::exchange(trigger.neighbours, {})) {
        std::erase(neighbour.link->keptBy, &trigger);
    }
}

void ColliderIndex::Unfile(ColliderLink& link) {
    if (link.proxy < 0) return;
    for (ColliderLink* trigger : std::exchange(link.keptBy, {})) {
        std::vector<ColliderLink::Neighbour>& neighbours = trigger->neighbours;
        const auto place = std::ranges::find(neighbours, &link, &ColliderLink::Neighbour::link);
        *place = neighbours.back();
        neighbours.pop_back();
    }
    trees_[link.proxyLayer].DestroyProxy(std::exchange(link.proxy, -1));
    ++filings_[link.proxyLayer];
    std::vector<CrowdGrid::Entry>& listed = listed_[link.proxyLayer];
    const int place = link.listedAt;
    if (crowd_.Covers(link.proxyLayer)) crowd_.Take(listed[place]);
    listed[place] = listed.back();
    listed[place].link->listedAt = place;
    listed.pop_back();
    link.listedAt = -1;
}

namespace {

// A tree's shape follows from what was filed in it and in what order, not from where its nodes lie, so a new one
// files and answers as the emptied one would.
void StartAfresh(b2DynamicTree& tree) {
    std::destroy_at(&tree);
    std::construct_at(&tree);
}

}  // namespace

void ColliderIndex::GiveBackRoom() {
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        if (!listed_[layer].empty()) continue;
        StartAfresh(trees_[layer]);
        listed_[layer] = std::vector<CrowdGrid::Entry>();
    }
    if (keptCount_ == 0) StartAfresh(kept_);
    // A grid that still held would be read by the next look, and one sorted again from the same lists finds the same.
    if (!crowd_.Holds(crowd_.Layers(), Filings(crowd_.Layers()))) crowd_.Forget();
}

uint64_t ColliderIndex::Filings(uint32_t layers) const {
    uint64_t filings = 0;
    for (; layers != 0; layers &= layers - 1) filings += filings_[std::countr_zero(layers)];
    return filings;
}

void ColliderIndex::SortCrowd(uint32_t layers, uint64_t filings) const {
    std::vector<CrowdGrid::Entry>& entries = crowd_.Gathering();
    for (uint32_t left = layers; left != 0; left &= left - 1) {
        const std::vector<CrowdGrid::Entry>& listed = listed_[std::countr_zero(left)];
        entries.insert(entries.end(), listed.begin(), listed.end());
    }
    crowd_.Build(layers, filings);
}

void ColliderIndex::Introduce(ColliderLink& link) {
    const b2AABB filed = trees_[link.proxyLayer].GetFatAABB(link.proxy);
    const auto meet = [&](ColliderLink& trigger) {
        if ((trigger.keptLayers >> link.proxyLayer & 1) == 0 || !b2TestOverlap(filed, ToBox2D(trigger.bounds))) return;
        trigger.neighbours.push_back({&link});
        link.keptBy.push_back(&trigger);
    };
    Visitor<decltype(meet)> visitor{kept_, meet};
    kept_.Query(&visitor, filed);
}

}  // namespace gloam
