/*
 * Feeds and builds a fog drawn on a plane. CreatePlaneScript makes the grid once on the first
 * frame, FogOfWarPlayer writes its position into the fog material late in every frame, and
 * FogOfWarMode decides whether the fog's camera wipes its picture between frames. They share no
 * state in code; what FogOfWarPlayer writes reaches the shader through the material's named
 * vector.
 */
#include "game/world/fog_plane.h"

#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace gloam {
namespace {

// Allows at most 255 by 255 = 65025 vertices.
constexpr int kMostSegments = 254;
// By AnchorPoint, in halves of the plane.
constexpr std::array<Vec2, 9> kAnchorShifts{
    {{-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {0, 0}}};

}  // namespace

REFLECT_ENUM(CreatePlaneScript::Orientation, Horizontal, Vertical);
REFLECT_ENUM(CreatePlaneScript::AnchorPoint, TopLeft, TopHalf, TopRight, RightHalf, BottomRight, BottomHalf, BottomLeft,
             LeftHalf, Center);

REFLECT(FogOfWarPlayer, Component) {
    FIELDS(FogOfWarRenderer, number, pos);
}

REFLECT(FogOfWarMode, Component) {
    FIELDS(isDynamic);
}

REFLECT(CreatePlaneScript, Component) {
    FIELDS(widthSegments, lengthSegments, width, length, orientation, anchor, addCollider);
}

void FogOfWarPlayer::OnLateFrame() {
    pos.x = Position().x;
    // The scene's y becomes the plane's z; pos.y keeps whatever value the field was given.
    pos.z = Position().y;
    FogOfWarRenderer->material->vectors[Format("_Player{0}_Pos", number)] = {pos.x, pos.y, pos.z, 0};
}

Routine FogOfWarMode::ChooseClearing() {
    GetComponent<Camera>()->clear = Camera::Clear::color;
    // The body runs at least once, so even a fog that remembers starts from one cleared frame. If
    // isDynamic is switched off later, the loop ends and the picture is kept from then on.
    do {
        co_await EndOfFrame();
    } while (isDynamic);
    GetComponent<Camera>()->clear = Camera::Clear::nothing;
}

void CreatePlaneScript::BuildPlane() {
    // The clamped counts are written back to the fields; at least 1 also keeps the uv division
    // below from dividing by zero.
    const int columns = widthSegments = Clamp(widthSegments, 1, kMostSegments);
    const int rows = lengthSegments = Clamp(lengthSegments, 1, kMostSegments);
    const Vec2 size{width, length};
    // Moves the plane so that the anchor lies on the object's origin: TopLeft with a size of 4 by
    // 2 gives a centre of (2, -1), so x runs from 0 to 4 and y from -2 to 0.
    const Vec2 centre = -kAnchorShifts.at(static_cast<int>(anchor)) * size / 2;

    Mesh mesh;
    mesh.name = Owner()->Name();
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const Vec2 uv{static_cast<float>(column) / columns, static_cast<float>(row) / rows};
            const Vec2 point = centre + size * uv - size / 2;
            mesh.uvs.push_back(uv);
            mesh.vertices.push_back(orientation == Orientation::Vertical ? Vec3(point) : Vec3(point.x, 0, point.y));
            // The last row and column only close the cells before them and start none of their
            // own.
            if (row == rows || column == columns) continue;
            const int here = row * (columns + 1) + column;
            const int above = here + columns + 1;
            // Two triangles with the same winding make a cell. With one column, the first cell is
            // 0, 2, 1 and 2, 3, 1.
            mesh.indices.insert(mesh.indices.end(), {here, above, here + 1, above, above + 1, here + 1});
        }
    }
    GetComponent<MeshRenderer>()->mesh = std::move(mesh);
    if (!addCollider) return;
    const Ref<BoxCollider> box = Owner()->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetOffset(centre);
}

}  // namespace gloam
