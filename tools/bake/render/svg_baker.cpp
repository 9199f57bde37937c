// Bakes every sprite of an SVG sheet into an entry of its own, and draws contact sheets of the result.
#include <cstdlib>
#include <iostream>

#include "bake/baker.h"
#include "bake/render/contact_sheet.h"
#include "bake/render/svg_painter.h"
#include "platform/common/files.h"

namespace gloam {
namespace {

// Connects the SVG code to the bakery and to the command line. Prepare has to run before Bake,
// since it gathers the shared art that sheets refer to; Bake then cuts a sheet into drawings,
// paints them and pairs each picture with its fields. The contact sheet goes the other way: it
// looks up baked sprites by the origin that was stored with them, loads them and passes them on to
// be laid out.
constexpr std::string_view kSharedFolder = "content/art/shared/";
constexpr std::string_view kKind = "sprite";

// Outside the build folder, so that a clean build or a second work tree need not paint everything again.
std::filesystem::path PictureCache() {
    // Without either variable the pictures are kept in the program's own folder.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = cache ? cache : home ? std::string(home) + "/.cache" : files::ProgramFolder();
    return base / "gloamdelvers" / "sprites";
}

Node Pair(Vec2 value) {
    Node pair = Node::List();
    pair.Add(Node::Number(value.x));
    pair.Add(Node::Number(value.y));
    return pair;
}

Node FieldsOf(const SpriteDrawing& drawing, const std::string& file) {
    Node fields = Node::Map();
    // SpritesMatching reads this file and line back out of the origin to find a sheet's sprites
    // and their order.
    fields.SetOrigin(file, drawing.line);
    fields.Set("size", Pair(drawing.size));
    fields.Set("pivot", Pair(drawing.pivot));
    // A sprite without a border gets no such field at all, rather than four zeros.
    if (drawing.border.Any()) {
        Node& border = fields.Set("border", Node::Map());
        border.Set("left", Node::Number(drawing.border.left));
        border.Set("bottom", Node::Number(drawing.border.bottom));
        border.Set("right", Node::Number(drawing.border.right));
        border.Set("top", Node::Number(drawing.border.top));
    }
    return fields;
}

class SvgBaker : public Baker {
public:
    std::string_view Suffix() const override { return ".svg"; }
    int Version() const override { return 1; }

    std::string Prepare(const std::vector<SourceFile>& files) override {
        std::string sharedText;
        for (const SourceFile& file : files) {
            if (!file.path.starts_with(kSharedFolder)) continue;
            // Throws when two shared files use the same id, so a clash shows before any sheet is
            // baked.
            AddSharedFile(shared_, SvgFile(file.path, file.text));
            sharedText += file.text;
        }
        return sharedText;
    }

    std::vector<BakedEntry> Bake(const SourceFile& file) const override {
        const std::vector<SpriteDrawing> drawings = CutSheet(SvgFile(file.path, file.text), shared_);
        // The pictures come back in the order of the drawings, which is what lets one index serve
        // both below.
        std::vector<Bytes> pictures = PaintSprites(drawings, file.path, PictureCache());
        std::vector<BakedEntry> entries;
        for (size_t i = 0; i < drawings.size(); ++i) {
            entries.push_back({.kind = std::string(kKind),
                               .name = drawings[i].name,
                               .type = "Sprite",
                               .fields = FieldsOf(drawings[i], file.path),
                               .blob = std::move(pictures[i])});
        }
        return entries;
    }

private:
    // Filled by Prepare and only read by Bake.
    std::vector<SvgFile> shared_;
};

// The sprites of the sheets whose path ends in `wanted`, in their order; or those whose name starts with it.
std::vector<std::string> SpritesMatching(const std::string& wanted) {
    std::vector<std::tuple<std::string, int, std::string>> found;
    for (const std::string& name : Content::Names(kKind)) {
        const std::optional<PackEntry> entry = Content::Entry(kKind, name);
        if (!entry) continue;
        const std::string origin = entry->fields.Origin();
        // The origin reads like "content/art/a.svg:12". The last colon is the one before the line,
        // even if the path has a colon too.
        const size_t colon = origin.rfind(':');
        const std::string file = origin.substr(0, colon);
        if (wanted.ends_with(".svg") ? file.ends_with(wanted) : name.starts_with(wanted)) {
            found.emplace_back(file, std::atoi(origin.c_str() + colon + 1), name);
        }
    }
    // Sorts by file, then line, then name. The line is kept as a number so that 9 comes before 12.
    std::ranges::sort(found);
    std::vector<std::string> names;
    names.reserve(found.size());
    for (const auto& each : found) names.push_back(std::get<2>(each));
    return names;
}

void DrawContactSheet(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) throw DataError("sheet takes the sheets or sprites to show, then the picture to write");
    std::vector<ContactCell> cells;
    // The last argument is the picture to write. A sprite that matches two of the others is shown
    // twice.
    for (const std::string& wanted : std::span(arguments).first(arguments.size() - 1)) {
        const std::vector<std::string> names = SpritesMatching(wanted);
        if (names.empty()) throw DataError(Format("no sprite matches '{0}'", wanted));
        for (const std::string& name : names) {
            const Shared<Sprite> sprite = Content::Load<Sprite>(name);
            Bitmap picture = sprite->Picture();
            // The pivot is stored in the sprite's units, but the cell wants pixels. A sprite 32
            // wide with a picture of 64 pixels has a scale of 2, so a pivot at (16, 4) moves to
            // (32, 8).
            const float scale = static_cast<float>(picture.Size().x) / sprite->size.x;
            cells.push_back({name, std::move(picture), sprite->pivot * scale});
        }
    }
    files::Write(arguments.back(), ComposeContactSheet(cells).ToPng());
    std::cout << cells.size() << " sprites in " << arguments.back() << '\n';
}

}  // namespace

REGISTER_BAKER(SvgBaker);
REGISTER_BAKE_COMMAND("sheet", "SHEET.svg|NAME_PREFIX... OUT.png", DrawContactSheet);

}  // namespace gloam
