// Shows triangles built at run time, or a render texture on a rectangle.
#pragma once

#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace gloam {

struct Mesh {
    enum class Topology { triangles, lines };  // Lines are one pixel wide.

    std::string name;
    std::vector<Vec3> vertices;  // Seen from above: z is not drawn.
    std::vector<Vec2> uvs;
    std::vector<int> indices;
    Topology topology = Topology::triangles;

    static Mesh Quad(const Rect& area);
};

class MeshRenderer : public Renderer {
public:
    Mesh mesh = Mesh::Quad(Rect::FromCorners({-0.5f, -0.5f}, {0.5f, 0.5f}));
    Shared<Sprite> sprite;          // Repeats beyond 0..1.
    Shared<RenderTexture> texture;  // Used instead of the sprite when set.
    Vec2 textureScale{1, 1};
    Vec2 textureOffset;
    Color color{1, 1, 1, 1};

    Rect Bounds() const override;
    void Draw(Batch& batch) override;
};

}  // namespace gloam
