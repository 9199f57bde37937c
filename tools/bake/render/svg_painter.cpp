/*
 * Draws SVG through librsvg onto a Cairo surface and copies the pixels into a Bitmap. PaintSprites
 * spreads the drawings of a sheet over a few threads, each of which first looks for a finished
 * picture in the cache folder. The cache is a convenience: when it cannot be read or written, the
 * picture is simply painted.
 */
#include "bake/render/svg_painter.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <atomic>
#include <fstream>
#include <future>

namespace gloam {
namespace {

constexpr size_t kPaintersPerSheet = 4;

template <class T, class Release>
auto Owned(T* resource, Release release) {
    // A null resource is fine here, as unique_ptr does not call the release for it.
    return std::unique_ptr<T, Release>(resource, release);
}

[[noreturn]] void Throw(GError* error) {
    // The message belongs to the error, so it is copied before the error is freed.
    const std::string message = error ? error->message : "the picture cannot be drawn";
    g_clear_error(&error);
    throw std::runtime_error(message);
}

Bitmap ToBitmap(cairo_surface_t* surface, Vec2i size) {
    cairo_surface_flush(surface);
    const uint8_t* rows = cairo_image_surface_get_data(surface);
    const ptrdiff_t stride = cairo_image_surface_get_stride(surface);
    Bitmap picture(size);
    for (int y = 0; y < size.y; ++y) {
        // Cairo's first row is the top one, while y = 0 is the bottom of a Bitmap. Rows may be
        // padded, hence the stride.
        const auto* row = reinterpret_cast<const uint32_t*>(rows + (size.y - 1 - y) * stride);
        for (int x = 0; x < size.x; ++x) {
            // Cairo packs a pixel into one native integer with alpha on top: 0x80402010 becomes
            // red 0x40, green 0x20, blue 0x10 and alpha 0x80.
            const uint32_t argb = row[x];
            picture.At(x, y) = {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                                static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)};
        }
    }
    return picture;
}

Bytes PaintCached(const SpriteDrawing& drawing, const std::filesystem::path& cache) {
    // The text of a cut sprite carries its definitions and its pixel size, so a change to any of
    // them gives another file name.
    const auto file =
        cache / fmt::format("{:016x}-{:x}-{}", HashBytes(AsBytes(drawing.svg)), drawing.svg.size(), LIBRSVG_VERSION);
    if (std::ifstream kept{file, std::ios::binary}) {
        Bytes packed(std::istreambuf_iterator<char>(kept), {});
        if (Bitmap::Decompress(packed)) return packed;
    }
    Bytes packed = PaintSvg(drawing.svg, drawing.pixels).Compress();
    // A damaged or half-written copy fails the check above and is painted again, so a plain write will do.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    return packed;
}

}  // namespace

Bitmap PaintSvg(const std::string& svg, Vec2i size) {
    GError* error = nullptr;
    const auto handle = Owned(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!handle) Throw(error);

    const auto surface = Owned(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y), cairo_surface_destroy);
    const auto canvas = Owned(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle whole{0, 0, static_cast<double>(size.x), static_cast<double>(size.y)};
    if (!rsvg_handle_render_document(handle.get(), canvas.get(), &whole, &error)) Throw(error);
    return ToBitmap(surface.get(), size);
}

std::vector<Bytes> PaintSprites(const std::vector<SpriteDrawing>& drawings, const std::string& sheetName,
                                const std::filesystem::path& cache) {
    std::error_code ignored;
    std::filesystem::create_directories(cache, ignored);

    std::vector<Bytes> pictures(drawings.size());
    std::atomic<size_t> next = 0;
    const auto paint = [&] {
        // The shared counter hands out an index once, so the threads write to separate slots of a
        // vector that no longer changes size.
        for (size_t i = next++; i < drawings.size(); i = next++) {
            try {
                pictures[i] = PaintCached(drawings[i], cache);
            } catch (const std::runtime_error& error) {
                throw SvgError(sheetName, drawings[i].line, fmt::format("{}: {}", drawings[i].name, error.what()));
            }
        }
    };
    std::vector<std::future<void>> painters;
    // Two drawings start two threads, and an empty sheet starts none.
    while (painters.size() < std::min(kPaintersPerSheet, drawings.size())) {
        painters.push_back(std::async(std::launch::async, paint));
    }
    // get() rethrows what a painter threw. The remaining futures wait for their threads when
    // destroyed, which happens before `next` and `pictures` go away.
    for (auto& painter : painters) painter.get();
    return pictures;
}

}  // namespace gloam
