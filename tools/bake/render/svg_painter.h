// Turns SVG text into pixels.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/render/svg_sheet.h"
#include "platform/render/bitmap.h"

namespace gloam {

// Throws std::runtime_error when the text cannot be drawn.
Bitmap PaintSvg(const std::string& svg, Vec2i size);

// The compressed picture of each drawing. They are painted in parallel and kept in `cache` one by one, so that an
// edit to a sheet or to the shared art repaints only the sprites that it changes. Throws SvgError.
std::vector<Bytes> PaintSprites(const std::vector<SpriteDrawing>& drawings, const std::string& sheetName,
                                const std::filesystem::path& cache);

}  // namespace gloam
