/*
 * Rebuilds a quad each frame that starts at this object, points at ConnectTo and is cut to whole
 * segments. Without a target the strip is hidden, even when UpdateChain is off; with a target,
 * switching UpdateChain off freezes the strip as it last was.
 */
#include "game/generation/dressing/sprite_line.h"

#include "platform/render/mesh_renderer.h"

namespace gloam {

REFLECT(SpriteLine, Component) {
    FIELDS(ConnectTo, UpdateChain, spriteScale, spriteRenderer);
}

void SpriteLine::OnFrame() {
    MeshRenderer& strip = *spriteRenderer->GetComponent<MeshRenderer>();
    if (!ConnectTo) return strip.SetEnabled(false);
    if (!UpdateChain) return;
    // Rounded down so the strip never overshoots: a distance of 3.7 with segments of 0.5 gives 7
    // segments and a length of 3.5.
    const int segments = FloorToInt(Distance(Position(), ConnectTo->Position()) / spriteScale.y);
    strip.SetEnabled(segments >= 1);
    if (segments < 1) return;

    const float length = spriteScale.y * segments;
    spriteRenderer->SetPosition(Position());
    spriteRenderer->SetAngle((ConnectTo->Position2D() - Position2D()).Angle());
    strip.mesh = Mesh::Quad({0, -spriteScale.x / 2, length, spriteScale.x});
    strip.mesh.name = "Sprite Line Mesh";
    strip.textureScale = {length, 1};
}

void SpriteLine::Validate() const {
    const Ref<MeshRenderer> strip = spriteRenderer ? spriteRenderer->GetComponent<MeshRenderer>() : nullptr;
    if (!strip) throw DataError(Owner()->Name() + " has no Mesh Renderer component!");
    if (!strip->sprite) throw DataError(Owner()->Name() + "'s Mesh Renderer has no material!");
}

}  // namespace gloam
