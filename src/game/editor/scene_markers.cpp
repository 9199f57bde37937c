/*
 * Builds the grid, the selection marks and the drag rectangle, and keeps the spawn markers on a
 * map compatible. The markers share the static list InstanceS: each new one destroys its rivals
 * there and then enters itself. The drag rectangle is a single static object as well, rebuilt by
 * each CreateMesh.
 */
#include "game/editor/scene_markers.h"

#include "game/editor/in_editor_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace gloam {
namespace {

constexpr Vec2 kHalfCell{0.5f, 0.5f};
constexpr float kZoneLineWidth = 0.1f;
constexpr Color kZoneFill{1, 1, 1, 0.18f};

// The corners go round the rectangle, so neighbours in the list share a side. Both the outlines
// and the two triangles of the zone rely on this order.
std::vector<Vec3> Corners(Vec2 a, Vec2 b) {
    return {{a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}};
}

// A box is tried before a circle. Without either there is no extent, and SelectObject leaves the
// corners where they were.
std::optional<Vec2> ExtentOf(const SceneObject& object) {
    if (const auto box = object.GetComponentInChildren<BoxCollider>()) return box->Size();
    if (const auto circle = object.GetComponentInChildren<CircleCollider>())
        return Vec2(circle->Radius(), circle->Radius());
    return std::nullopt;
}

}  // namespace

REFLECT(GridOverlay, Component) {}
REFLECT(InEditor_Object, Component) {}
REFLECT(InEditor_SpawnPosition, InEditor_Object) {
    FIELDS(RandomSpawnPosition);
}
REFLECT(InEditor_ObjSelector, Component) {
    FIELDS(lt, rt, ld, rd, sizeMod);
}
REFLECT(InEditor_SelectableObject, Component) {
    FIELDS(rootObject);
}

void GridOverlay::FitTo(Vec2i mapSize) {
    const Vec2 far = mapSize.ToVec2() - kHalfCell;
    Mesh lines{.topology = Mesh::Topology::lines};
    const auto addLine = [&](Vec2 from, Vec2 to) {
        for (const Vec2 end : {from, to}) {
            // Each line has two vertices of its own, so the indices simply count up and each pair
            // makes one line.
            lines.indices.push_back(Count(lines.vertices));
            lines.vertices.emplace_back(end);
        }
    };
    // For a map 10 wide the lines stand at 0.5, 1.5 and so on to 9.5. Halves are exact as floats,
    // so rounding cannot lose the last line.
    for (float x = kHalfCell.x; x <= far.x; ++x) addLine({x, kHalfCell.y}, {x, far.y});
    for (float y = kHalfCell.y; y <= far.y; ++y) addLine({kHalfCell.x, y}, {far.x, y});
    GetComponent<MeshRenderer>()->mesh = std::move(lines);

    const Vec2 frame{GloamDelversMap::Borders, GloamDelversMap::Borders};
    // Includes inactive children so that the frame is fitted even while it is hidden.
    GetComponentInChildren<LineRenderer>(Inactive::Include)->points = Corners(kHalfCell + frame, far - frame);
}

void InEditor_Object::OnFirstFrame() {
    if (!InEditor_Manager::Instance) Destroy(Owner());
}

// A single marker rivals every active marker, a random one only the single ones. Call this before
// the marker is in InstanceS, or a single marker would list itself.
std::vector<Ref<SceneObject>> InEditor_SpawnPosition::Rivals() const {
    std::vector<Ref<SceneObject>> rivals;
    for (const Ref<SceneObject>& marker : InstanceS) {
        if (!marker || !marker->ActiveSelf()) continue;
        if (!RandomSpawnPosition || !marker->GetComponent<InEditor_SpawnPosition>()->RandomSpawnPosition)
            rivals.push_back(marker);
    }
    return rivals;
}

void InEditor_SpawnPosition::EditorEnable() {
    // Rivals returns its own list, so destroying markers does not disturb the loop. Destroyed ones
    // leave empty references in InstanceS, which are erased before this marker is added.
    for (const Ref<SceneObject>& rival : Rivals()) DestroyNow(rival);
    std::erase(InstanceS, nullptr);
    InstanceS.push_back(Owner());
}

void InEditor_ObjSelector::SelectObject(Ref<SceneObject> target) {
    if (!target) return DestroyNow(Owner());
    Owner()->SetPosition(target->Position());
    const std::optional<Vec2> extent = ExtentOf(*target);
    if (!extent) return;
    // Measured from the centre: a box of 2 by 1 at scale 1 with sizeMod 0.4 puts the corners at
    // 0.8 and 0.4, just inside its edges at 1 and 0.5.
    const Vec2 corner = *extent * target->LocalScale().XY() * sizeMod;
    lt->SetLocalPosition({-corner.x, corner.y});
    rt->SetLocalPosition(corner);
    ld->SetLocalPosition(-corner);
    rd->SetLocalPosition({corner.x, -corner.y});
}

void InEditor_SelectorZone::CreateMesh(Vec2 startPoint, Vec2 endPoint, Shared<Material> material) {
    DestroyMesh();
    zone_ = SceneObject::Create("Selection zone");
    const Ref<MeshRenderer> fill = zone_->AddComponent<MeshRenderer>();
    fill->mesh.vertices = Corners(startPoint, endPoint);
    // Two triangles that share the diagonal from corner 0 to corner 2.
    fill->mesh.indices = {0, 1, 2, 0, 2, 3};
    fill->color = kZoneFill;
    const Ref<LineRenderer> outline = zone_->AddComponent<LineRenderer>();
    outline->points = fill->mesh.vertices;
    outline->loop = true;
    outline->startWidth = outline->endWidth = kZoneLineWidth;
    // Runs after both the fill and the outline were added, so it reaches the two of them through
    // their common base.
    for (const Ref<Renderer>& renderer : zone_->GetComponents<Renderer>()) {
        renderer->material = material;
        renderer->sortingLayer = SortingLayer::Interface;
    }
}

}  // namespace gloam
