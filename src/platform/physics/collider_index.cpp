#include "platform/physics/collider_index.h"

#include <cassert>
#include <limits>
#include <memory>

namespace gloam {
namespace {

// A body is filed with room to move: this much, or this share of its width if that is more.
constexpr float kLeastSlack = 0.5f;
constexpr float kSlackShare = 0.2f;

// A tree is let go once it has been filed into this many times over for each collider it files, with no search
// between: planting it again then costs less than keeping it did.
constexpr size_t kFilingsToLetGo = 2;
// What a link filed in a tree that is let go has for its proxy: it is filed, in no tree.
constexpr int kLoose = std::numeric_limits<int>::max();

// A tree's shape follows from what was filed in it and in what order, not from where its nodes lie, so a new one
// files and answers as the emptied one would.
void StartAfresh(b2DynamicTree& tree) {
    std::destroy_at(&tree);
    std::construct_at(&tree);
}

b2AABB WithSlack(const ColliderLink& link) {
    const float slack = link.body ? std::max(kLeastSlack, kSlackShare * link.bounds.Size().x) : 0;
    return ToBox2D(link.bounds.Expanded(slack));
}

// The bounds that a tree gives what it files: a little more than it is given.
b2AABB AsTreeFiles(const b2AABB& box) {
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    return {box.lowerBound - margin, box.upperBound + margin};
}

}  // namespace

void ColliderIndex::Update(ColliderLink& link) {
    const b2AABB bounds = ToBox2D(link.bounds);
    const bool isValid = bounds.IsValid();
    if (isValid && link.proxy >= 0 && link.proxyLayer == link.layer &&
        listed_[link.layer][link.listedAt].filed.Contains(bounds)) {
        return;
    }
    Unfile(link);
    if (!isValid) return;
    const int layer = link.layer;
    std::vector<CrowdGrid::Entry>& listed = listed_[layer];
    link.slackened = WithSlack(link);
    link.proxyLayer = layer;
    if ((loose_ >> layer & 1) == 0 && ++unsearched_[layer] > kFilingsToLetGo * (listed.size() + 1)) {
        StartAfresh(trees_[layer]);
        loose_ |= 1u << layer;
    }
    b2AABB filed;
    if ((loose_ >> layer & 1) != 0) {
        link.proxy = kLoose;
        filed = AsTreeFiles(link.slackened);
    } else {
        link.proxy = trees_[layer].CreateProxy(link.slackened, &link);
        filed = trees_[layer].GetFatAABB(link.proxy);
    }
    ++filings_[layer];
    link.listedAt = static_cast<int>(listed.size());
    listed.push_back({filed, &link});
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
    const int proxy = std::exchange(link.proxy, -1);
    if ((loose_ >> link.proxyLayer & 1) == 0) trees_[link.proxyLayer].DestroyProxy(proxy);
    ++filings_[link.proxyLayer];
    std::vector<CrowdGrid::Entry>& listed = listed_[link.proxyLayer];
    const int place = link.listedAt;
    if (crowd_.Covers(link.proxyLayer)) crowd_.Take(listed[place]);
    listed[place] = listed.back();
    listed[place].link->listedAt = place;
    listed.pop_back();
    link.listedAt = -1;
}

void ColliderIndex::GiveBackRoom() {
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        if (!listed_[layer].empty()) continue;
        StartAfresh(trees_[layer]);
        loose_ &= ~(1u << layer);
        unsearched_[layer] = 0;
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

void ColliderIndex::Plant(int layer) const {
    b2DynamicTree& tree = trees_[layer];
    StartAfresh(tree);
    for (const CrowdGrid::Entry& entry : listed_[layer]) {
        entry.link->proxy = tree.CreateProxy(entry.link->slackened, entry.link);
        assert(tree.GetFatAABB(entry.link->proxy).lowerBound == entry.filed.lowerBound &&
               tree.GetFatAABB(entry.link->proxy).upperBound == entry.filed.upperBound);
    }
    loose_ &= ~(1u << layer);
}

void ColliderIndex::Introduce(ColliderLink& link) {
    const b2AABB filed = listed_[link.proxyLayer][link.listedAt].filed;
    const auto meet = [&](ColliderLink& trigger) {
        if ((trigger.keptLayers >> link.proxyLayer & 1) == 0 || !b2TestOverlap(filed, ToBox2D(trigger.bounds))) return;
        trigger.neighbours.push_back({&link});
        link.keptBy.push_back(&trigger);
    };
    Visitor<decltype(meet)> visitor{kept_, meet};
    kept_.Query(&visitor, filed);
}

}  // namespace gloam
