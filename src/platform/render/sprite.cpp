/*
 * A sprite's pixels come either from a picture handed to Create() or from the packed bytes noted
 * by OnLoad(). Picture() prefers the first and unpacks the second anew at each call, while the
 * size is known from the start without unpacking.
 */
#include "platform/render/sprite.h"

#include "platform/render/texture.h"

namespace gloam {

REFLECT(SpriteBorder) {
    FIELDS(left, bottom, right, top);
}
REFLECT(Sprite, Asset) {
    type.Kind("sprite");
    FIELDS(size, pivot, border);
}

Shared<Sprite> Sprite::Create(Bitmap picture, Vec2 pivot) {
    Shared<Sprite> sprite = MakeAsset<Sprite>();
    sprite->size = picture.Size().ToVec2();
    sprite->pivot = pivot;
    // Both sizes are read before the move below empties the picture.
    sprite->pictureSize_ = picture.Size();
    sprite->madePicture_ = std::move(picture);
    return sprite;
}

void Sprite::OnLoad(ByteSpan blob) {
    // Only a view is kept, so the bytes must outlive the sprite.
    packed_ = blob;
    // An unreadable size becomes 1 x 1, the size of the blank picture that Picture() gives for
    // damaged data.
    pictureSize_ = Bitmap::PackedSize(blob).value_or(Vec2i{1, 1});
}

Bitmap Sprite::Picture() const {
    if (!madePicture_.Empty()) return madePicture_;
    if (std::optional<Bitmap> picture = Bitmap::Decompress(packed_)) return std::move(*picture);
    Log::Error("The picture of the sprite '{0}' is damaged", AssetName());
    return Bitmap({1, 1});
}

const Texture& Sprite::Repeating() const {
    // Made at the first call and kept, so the picture is unpacked for it only once.
    if (!repeating_)
        repeating_ = std::make_shared<Texture>(Picture(), Texture::Filter::mipmapped, Texture::Wrap::repeat);
    return *repeating_;
}

}  // namespace gloam
