/*
 * Collects written pictures in memory until drawing code asks for the surface, which is then made
 * if need be and sent all that waits. RenderTexture adds a fill that waits in the same way, and
 * storage that follows its size. Order matters throughout, because later writes must end up on top
 * of earlier ones.
 */
#include "platform/render/texture.h"

#include "platform/render/frame.h"
#include "platform/render/gpu.h"
#include "platform/render/window.h"
#include "platform/scene/app.h"

namespace gloam {

REFLECT(RenderTexture, Asset) {
    FIELDS(size);
}

Texture::Texture(Vec2i size, Filter filter, Wrap wrap, Start start)
    : size_(size), filter_(filter), wrap_(wrap), start_(start) {}

// The picture covers it whole, so clearing it first would be wasted.
Texture::Texture(Bitmap picture, Filter filter, Wrap wrap)
    : Texture(picture.Size(), filter, wrap, picture.Empty() ? Start::transparent : Start::unwritten) {
    // Write() ignores an empty picture, which is why such a texture starts transparent and not
    // unwritten.
    Write({0, 0}, std::move(picture));
}

// The destructor stands here because the unique_ptr needs the whole gpu::Surface type, which the
// header only declares.
Texture::~Texture() = default;

void Texture::Write(Vec2i corner, Bitmap patch) {
    if (patch.Empty()) return;
    // A patch of full size, which belongs at corner (0, 0), hides whatever still waits, so that
    // need not be sent.
    if (patch.Size() == size_) unsent_.clear();
    unsent_.push_back({corner, std::move(patch)});
}

void Texture::CopyFrom(const Texture& smaller) {
    if (smaller.surface_) {
        const Rect area = smaller.surface_->Area();
        // Surface() first sends this texture's own waiting patches, so the copy lands on top of
        // them. The other's unsent patches are newer than its surface and follow after.
        smaller.surface_->CopyTo(Surface(), area, area);
    }
    unsent_.insert(unsent_.end(), smaller.unsent_.begin(), smaller.unsent_.end());
}

gpu::Surface& Texture::Surface() const {
    // Noted now, because the queue is empty by the time it is asked about.
    const bool sending = !surface_ || !unsent_.empty();
    if (!surface_)
        surface_ = std::make_unique<gpu::Surface>(size_, filter_, wrap_, gpu::Surface::Format::bytes, start_);
    for (const Patch& patch : unsent_) surface_->Upload(patch.corner, patch.picture);
    unsent_.clear();
    // Making surfaces and sending them pictures is most of a first frame's drawing.
    if (sending) App::ServeMeanwhile();
    return *surface_;
}

Shared<RenderTexture> RenderTexture::Create(Vec2i size) {
    Shared<RenderTexture> texture = MakeAsset<RenderTexture>();
    texture->size = size;
    return texture;
}

const Texture& RenderTexture::Picture() const {
    // Taking the colour out carries the fill out once. Of several fills in a row only the last is
    // ever drawn.
    if (const std::optional<Color> color = std::exchange(fill_, std::nullopt)) {
        Storage().Write({0, 0}, Bitmap(size, Pixel::From(*color)));
    }
    return Storage();
}

void RenderTexture::Fill(Color color) {
    fill_ = color;
}

void RenderTexture::Write(const Bitmap& picture) {
    // A fill still waiting would otherwise cover this picture at the next Picture().
    fill_.reset();
    Storage().Write({0, 0}, picture.Resized(size));
}

Bitmap RenderTexture::Read() const {
    if (!Window::Open()) return {};
    SystemOf<Frame>().CatchUp(*this);
    return Picture().Surface().Read();
}

Texture& RenderTexture::Storage() const {
    // `size` is open to change from outside. The next use after a change starts a new transparent
    // texture, and the old content is not carried over.
    if (!texture_ || texture_->Size() != size) texture_ = std::make_shared<Texture>(size);
    return *texture_;
}

}  // namespace gloam
