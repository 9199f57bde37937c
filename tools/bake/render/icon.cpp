// `bake icon`: the icon theme's pictures of the application's icon.
#include "bake/render/icon.h"

#include <algorithm>
#include <filesystem>

#include "bake/baker.h"
#include "bake/render/svg_painter.h"
#include "platform/common/files.h"

namespace gloam {
namespace {

// Paints one drawing at several sizes into the folder layout of an icon theme. The command turns
// its arguments into numbers and leaves the judgement of them to PaintIcons, which other code can
// call directly.
constexpr int kSmallestIcon = 8;
constexpr int kLargestIcon = 1024;

void PaintIconCommand(const std::vector<std::string>& arguments) {
    if (arguments.size() < 3) throw DataError("icon takes the drawing, the theme's folder and at least one size");
    std::vector<int> sizes;
    for (const std::string& size : std::span(arguments).subspan(2)) {
        // Text that is not a number becomes 0, which lies below the smallest icon and is refused
        // by PaintIcons.
        sizes.push_back(ParseInt(size).value_or(0));
    }
    PaintIcons(arguments[0], arguments[1], sizes);
}

}  // namespace

void PaintIcons(const std::string& svgFile, const std::string& folder, const std::vector<int>& sizes) {
    const std::string drawing = files::ReadText(svgFile);
    const std::string name = std::filesystem::path(svgFile).stem();
    const auto wrong = [](int size) { return size < kSmallestIcon || size > kLargestIcon; };
    // All sizes are checked before the first is painted, so a wrong one leaves no partial set of
    // files behind.
    if (std::ranges::any_of(sizes, wrong)) {
        throw DataError(Format("an icon is {0} to {1} pixels across", kSmallestIcon, kLargestIcon));
    }
    for (const int size : sizes) {
        const Bitmap picture = PaintSvg(drawing, {size, size});
        files::Write(Format("{0}/{1}x{1}/apps/{2}.png", folder, size, name), picture.ToPng());
    }
}

REGISTER_BAKE_COMMAND("icon", "ICON.svg THEME_FOLDER SIZE...", PaintIconCommand);

}  // namespace gloam
