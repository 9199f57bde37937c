/*
 * Flattens a creature's template into a list of sprites with fixed poses, then draws that list
 * scaled to fit a widget. Show clears the old list first and, unless a ready sprite takes its
 * place, has Collect walk the scene objects before it sorts the parts and measures bounds_. Paint
 * uses bounds_ only when parts_ has entries, and otherwise leaves the drawing to Image.
 */
#include "game/world/creature_picture.h"

#include "game/actors/creature.h"
#include "platform/render/sprite_renderer.h"
#include "platform/widgets/anchors.h"
#include "platform/widgets/painter.h"

namespace gloam {

REFLECT(CreaturePicture, Image) {}

namespace {
constexpr float kFacingDown = -90;
}

void CreaturePicture::Show(const Creature& kind) {
    sprite = kind.customPreviewSprite;
    parts_.clear();
    if (sprite || !kind.heroSprite()) return;
    Collect(*kind.heroSprite()->Owner(), Affine::From({}, kFacingDown, {1, 1}));
    // Parts of equal order keep the order of the walk, so a parent is drawn before its children.
    std::ranges::stable_sort(parts_, {}, &Part::order);

    // Starting from inverted infinite corners lets the first part replace both of them.
    Vec2 least{kInfinity, kInfinity}, most = -least;
    for (const Part& part : parts_) {
        const Rect area = BoundsOf(part.sprite->Bounds(), part.pose);
        least = {std::min(least.x, area.x), std::min(least.y, area.y)};
        most = {std::max(most.x, area.Max().x), std::max(most.y, area.Max().y)};
    }
    bounds_ = Rect::FromCorners(least, most);
}

void CreaturePicture::Show(Shared<Sprite> picture) {
    sprite = std::move(picture);
    parts_.clear();
}

void CreaturePicture::Collect(const SceneObject& object, const Affine& parentPose) {
    // An inactive object takes its whole subtree out of the picture.
    if (!object.ActiveSelf()) return;
    const Affine pose =
        parentPose * Affine::From(object.LocalPosition().XY(), object.LocalAngle(), object.LocalScale().XY());
    const Ref<SpriteRenderer> part = object.GetComponent<SpriteRenderer>();
    if (part && part->Enabled() && part->sprite && part->sortingLayer != SortingLayer::Shadows) {
        // The flip is applied on the right, in the sprite's own space, and children get the
        // unflipped pose.
        const Affine flip = Affine::From({}, 0, {part->flipX ? -1.f : 1.f, part->flipY ? -1.f : 1.f});
        parts_.push_back({part->sprite, part->color, pose * flip, part->sortingOrder});
    }
    for (const auto& child : object.ChildList()) Collect(*child, pose);
}

void CreaturePicture::Paint(Painter& painter, Rect box) {
    if (parts_.empty()) return Image::Paint(painter, box);
    box = box.Expanded(outset);
    Batch& batch = painter.Target();
    const Affine widget = batch.Transform();
    // The smaller ratio keeps the whole creature inside: 2 by 4 units in a box of 100 by 100 give
    // min(50, 25) = 25.
    const float scale = std::min(box.width / bounds_.width, box.height / bounds_.height);
    const Affine fitted = widget * Affine::From(box.Center() - bounds_.Center() * scale, 0, {scale, scale});
    for (const Part& part : parts_) {
        batch.SetTransform(fitted * part.pose);
        batch.DrawSprite(*part.sprite, painter.Tinted(part.color * color));
    }
    // The loop has replaced the batch's transform, so the widget's own is put back for whatever is
    // drawn next.
    batch.SetTransform(widget);
}

}  // namespace gloam
