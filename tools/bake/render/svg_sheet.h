// Cuts an SVG sheet into one small, self-contained document for each sprite.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"

struct _xmlDoc;
struct _xmlNode;

namespace gloam {

struct SvgError : DataError {
    SvgError(std::string_view file, long line, std::string_view problem);
};

struct SpriteDrawing {
    std::string name;
    int line = 0;
    Vec2 size;
    Vec2 pivot;
    SpriteBorder border;
    Vec2i pixels;
    std::string svg;  // Holds all that the picture depends on, so it also serves as the key of its cache.
};

// A parsed file with its elements by id. All functions throw SvgError.
class SvgFile {
public:
    SvgFile(const std::string& name, const std::string& text);

    const _xmlNode* Root() const;
    const std::map<std::string, const _xmlNode*>& Ids() const { return ids_; }

private:
    void Index(const _xmlNode* element);

    std::shared_ptr<_xmlDoc> document_;
    std::map<std::string, const _xmlNode*> ids_;
};

// Shared files may not define the same id twice.
void AddSharedFile(std::vector<SvgFile>& shared, SvgFile file);

// An id is looked up in the sheet first, then in the shared files.
std::vector<SpriteDrawing> CutSheet(const SvgFile& sheet, const std::vector<SvgFile>& shared);

}  // namespace gloam
