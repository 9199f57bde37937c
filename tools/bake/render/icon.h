// The application's icon as pictures, for the desktops that look for a size rather than the scalable drawing.
#pragma once

#include <string>
#include <vector>

namespace gloam {

// Paints the SVG file once for each size, as FOLDER/NxN/apps/NAME.png, NAME being the file's own. Throws DataError
// for a size that no icon theme has, and FileError for a file that cannot be read or written.
void PaintIcons(const std::string& svgFile, const std::string& folder, const std::vector<int>& sizes);

}  // namespace gloam
