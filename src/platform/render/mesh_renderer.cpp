/*
 * Expands an indexed mesh into a flat list of corners and draws it as triangles or as thin lines.
 * A render texture comes before a sprite, and with neither the mesh is plain colour.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/geometry.h"

namespace gloam {
namespace {

void DrawHairlines(Batch& batch, std::span<const Vertex> ends) {
    const Affine toWorld = batch.Transform();
    batch.SetTransform({});
    for (size_t i = 0; i + 1 < ends.size(); i += 2) {
        const Vec2 from = toWorld.Point(ends[i].position);
        const Vec2 to = toWorld.Point(ends[i + 1].position);
        // Half a pixel to either side, in world units: at 50 pixels per unit that is 0.01, so the
        // line is 0.02 wide. The ends go to world space first, so that the object's scale cannot
        // thicken it.
        const Vec2 side = (to - from).Normalized().Perpendicular() * (0.5f / batch.PixelsPerUnit());
        const Color color = ends[i].color;
        batch.DrawQuad(
            {}, {{{from - side, {}, color}, {to - side, {}, color}, {to + side, {}, color}, {from + side, {}, color}}});
    }
}

}  // namespace

REFLECT_ENUM(Mesh::Topology, triangles, lines);
REFLECT(Mesh) {
    FIELDS(name, vertices, uvs, indices, topology);
}
REFLECT(MeshRenderer, Renderer) {
    FIELDS(mesh, sprite, texture, textureScale, textureOffset, color);
}

Mesh Mesh::Quad(const Rect& area) {
    Mesh quad{.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, .indices = {0, 1, 2, 0, 2, 3}};
    // The texture corners double as the places of the vertices within the area.
    for (const Vec2 corner : quad.uvs) quad.vertices.emplace_back(PointIn(area, corner));
    return quad;
}

Rect MeshRenderer::Bounds() const {
    Extent extent;
    for (const Vec3& vertex : mesh.vertices) extent.Add(vertex.XY());
    return ToWorld(extent.ToRect());
}

void MeshRenderer::Draw(Batch& batch) {
    std::vector<Vertex> corners;
    corners.reserve(mesh.indices.size());
    for (const int index : mesh.indices) {
        // Missing texture coordinates count as zero, but an index beyond the vertices throws in
        // at().
        const Vec2 uv = index < Count(mesh.uvs) ? mesh.uvs.at(index) : Vec2{};
        corners.push_back({mesh.vertices.at(index).XY(), uv * textureScale + textureOffset, color});
    }
    if (mesh.topology == Mesh::Topology::lines) return DrawHairlines(batch, corners);
    if (texture) return batch.DrawTriangles(texture->Picture(), corners);
    if (sprite) return batch.DrawTriangles(sprite->Repeating(), corners);
    for (Vertex& corner : corners) corner.uv = {};
    batch.DrawTriangles({}, corners);
}

}  // namespace gloam
