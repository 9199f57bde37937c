// Pictures on the graphics card. They can be made and written without a window: the card sees them at the first draw.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/scene/scene.h"

namespace gloam {

namespace gpu {
class Surface;
}

class Texture {
public:
    enum class Filter { nearest, smooth, mipmapped };
    enum class Wrap { clamp, repeat };
    // An unwritten texture has no defined pixels until they are written, and costs nothing to start: for one that is
    // only ever read where it was written.
    enum class Start { transparent, unwritten };

    explicit Texture(Vec2i size, Filter filter = Filter::smooth, Wrap wrap = Wrap::clamp,
                     Start start = Start::transparent);
    explicit Texture(Bitmap picture, Filter filter = Filter::smooth, Wrap wrap = Wrap::clamp);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    Vec2i Size() const { return size_; }
    // Replaces the area whose lower left corner is `corner`. Texture coordinates: (0, 0) is the lower left corner.
    void Write(Vec2i corner, Bitmap patch);
    // Takes the whole picture of a texture no larger than this one to the same place here, what the card already has
    // of it and what it is still to be sent alike.
    void CopyFrom(const Texture& smaller);

    // For the drawing code only: needs the graphics device.
    gpu::Surface& Surface() const;

private:
    struct Patch {
        Vec2i corner;
        Bitmap picture;
    };

    Vec2i size_;
    Filter filter_;
    Wrap wrap_;
    Start start_;
    mutable std::vector<Patch> unsent_;
    mutable std::unique_ptr<gpu::Surface> surface_;
};

// A texture that cameras and image effects draw into (the minimap, its fog).
class RenderTexture : public Asset {
public:
    Vec2i size{256, 256};

    static Shared<RenderTexture> Create(Vec2i size);

    const Texture& Picture() const;
    void Fill(Color color);
    // Replaces the content; a picture of another size is stretched.
    void Write(const Bitmap& picture);
    // Empty when there is no graphics device.
    Bitmap Read() const;

private:
    Texture& Storage() const;

    mutable std::shared_ptr<Texture> texture_;
    mutable std::optional<Color> fill_;  // Not yet carried out.
};

}  // namespace gloam
