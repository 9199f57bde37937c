/*
 * Fills an icon's Image with a creature's sprite or, failing that, rebuilds the template from
 * child images. For the latter, the visible sprites are gathered from the object's tree, sorted
 * into drawing order and fitted into one common square. Their places are stored as fractions of
 * that square, so the picture scales with the icon.
 */
#include "game/editor/template_icon.h"

#include "game/actors/mob.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Parts = std::vector<Ref<SpriteRenderer>>;

// Such parts would widen the square around the object and so shrink everything else in the icon.
bool IsShadowOrGlow(const SpriteRenderer& part) {
    return part.sortingLayer == SortingLayer::Shadows || (part.material && part.material->AssetName() == "additive");
}

void CollectParts(const SceneObject& object, Parts& parts) {
    const Ref<SpriteRenderer> part = object.GetComponent<SpriteRenderer>();
    if (part && part->Enabled() && part->sprite && !IsShadowOrGlow(*part)) parts.push_back(part);
    for (const Ref<SceneObject>& child : object.Children()) {
        // An inactive child is skipped with all that is below it. The root is not tested, so a
        // template that is itself inactive still gets a picture.
        if (child->ActiveSelf()) CollectParts(*child, parts);
    }
}

Rect SquareAround(const Parts& parts) {
    // Starts inside out, so the first part sets all four limits. With no parts the result means
    // nothing, but then AddPart is not called either.
    Vec2 low{kInfinity, kInfinity}, high = -low;
    for (const Ref<SpriteRenderer>& part : parts) {
        const Rect bounds = part->Bounds();
        low = {std::min(low.x, bounds.x), std::min(low.y, bounds.y)};
        high = {std::max(high.x, bounds.Max().x), std::max(high.y, bounds.Max().y)};
    }
    // The longer side counts: parts spanning 2 by 1 get a square of 2 by 2 around their centre,
    // which keeps their proportions.
    const float side = std::max(high.x - low.x, high.y - low.y);
    return Rect::FromCenter((low + high) / 2, {side, side});
}

void AddPart(Ref<SceneObject> icon, const SpriteRenderer& part, const Rect& frame) {
    const SceneObject& placed = *part.Owner();
    // A mirrored object has a negative scale, which would put the lower anchor above the upper
    // one.
    const Vec2 scale{std::abs(placed.WorldScale().x), std::abs(placed.WorldScale().y)};
    // This is the size before rotation, since the piece is turned by its own angle below. Only the
    // centre is taken from the part's bounds.
    const Vec2 size = (part.mode == SpriteRenderer::Mode::simple ? part.sprite->Bounds().Size() : part.size) * scale;
    // In a frame 2 wide starting at -1, a part 1 wide centred on 0 gets centre 0.5 and size 0.5,
    // so its anchors are 0.25 and 0.75.
    const Rect share = Rect::FromCenter((part.Bounds().Center() - frame.Min()) / frame.width, size / frame.width);

    const Ref<SceneObject> piece = SceneObject::Create(placed.Name(), icon);
    Widget::Of(piece)->SetAnchors(share.Min(), share.Max());
    Widget::Of(piece)->pivot = {0.5f, 0.5f};
    piece->SetLocalAngle(placed.Angle());
    const Ref<Image> image = piece->AddComponent<Image>();
    image->sprite = part.sprite;
    image->color = part.color;
    image->mode = Image::Mode::stretch;
}

}  // namespace

void ShowTemplateIcon(Ref<SceneObject> icon, const SceneObject& source) {
    // A reference, so the assignment below changes the icon directly and clears an earlier
    // portrait for anything but a mob. A mob without a sprite there goes on to be built from its
    // parts.
    Shared<Sprite>& portrait = icon->GetComponent<Image>()->sprite;
    portrait =
        source.GetComponent<Mob>() ? source.GetComponentInChildren<SpriteRenderer>(Inactive::Include)->sprite : nullptr;
    if (portrait) return;

    Parts parts;
    CollectParts(source, parts);
    // Later siblings are drawn over earlier ones, so the rearmost part must come first. Ties keep
    // the order of the tree.
    std::ranges::stable_sort(parts, {},
                             [](const auto& part) { return std::pair(part->sortingLayer, part->sortingOrder); });
    const Rect frame = SquareAround(parts);
    for (const Ref<SpriteRenderer>& part : parts) AddPart(icon, *part, frame);
}

}  // namespace gloam
