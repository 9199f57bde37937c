/*
 * Cuts a sheet into sprites, each rewritten as an SVG document that stands on its own. SvgFile
 * parses a file and indexes its ids; CutSheet picks the root's children that have a box, and
 * CutSprite reads their measures. DocumentWriter then copies the sprite's elements, and whenever
 * it meets a link it resolves the id through IdScope, copies the target into the new document and
 * points the link at that copy. Recolourings travel down this recursion and are applied while the
 * text is written.
 */
#include "bake/render/svg_sheet.h"

#include <fmt/format.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

namespace gloam {
namespace {

// The limit for the longer side of a picture, in pixels.
constexpr int kLargestPicture = 4096;
// The number of links that a chain of <use> may have before it is taken for a loop.
constexpr int kDeepestVariant = 32;

using Element = const xmlNode*;
using Swaps = std::map<std::string, std::string>;

std::string_view View(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::string_view ValueOf(const xmlAttr* attribute) {
    // An empty attribute has no child node at all.
    return attribute->children ? View(attribute->children->content) : "";
}

// Compares names without their namespace prefix, so xlink:href is found as href too. An attribute
// that is present but empty gives an empty string, not nullopt.
std::optional<std::string> Attribute(Element element, std::string_view name) {
    for (const xmlAttr* each = element->properties; each; each = each->next) {
        if (View(each->name) == name) return std::string(ValueOf(each));
    }
    return std::nullopt;
}

[[noreturn]] void Fail(Element element, const std::string& message) {
    // The URL is the name that SvgFile gave the parser, so a fault in shared art is reported there
    // and not in the sheet that uses it.
    throw SvgError(View(element->doc->URL), xmlGetLineNo(element), message);
}

std::vector<Element> Children(Element parent) {
    std::vector<Element> elements;
    for (Element child = parent->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) elements.push_back(child);
    }
    return elements;
}

std::vector<std::string> Words(std::string text) {
    // Commas and blanks separate alike, and runs of them yield no empty words: "1, 2  3" gives
    // three.
    std::ranges::replace(text, ',', ' ');
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

std::vector<float> Numbers(Element element, const std::string& text) {
    std::vector<float> numbers;
    for (const std::string& word : Words(text)) {
        char* end = nullptr;
        numbers.push_back(std::strtof(word.c_str(), &end));
        // The whole word has to be used up, so "12px" fails, and so do "nan" and a value too large
        // for a float.
        if (*end != '\0' || !std::isfinite(numbers.back())) Fail(element, fmt::format("'{}' is not a number", word));
    }
    return numbers;
}

std::string Lower(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The quote is included because attributes are written in double quotes; '<' becomes "&#60;".
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        if (c == '&' || c == '<' || c == '"') {
            escaped += fmt::format("&#{};", static_cast<int>(c));
        } else {
            escaped += c;
        }
    }
    return escaped;
}

class IdScope {
public:
    // Both arguments are kept by reference and have to outlive the scope.
    IdScope(const SvgFile& sheet, const std::vector<SvgFile>& shared) : sheet_(sheet), shared_(shared) {}

    Element Find(const std::string& id, Element user) const {
        // The sheet comes first, so an id of its own hides the same id in the shared art.
        if (auto local = sheet_.Ids().find(id); local != sheet_.Ids().end()) return local->second;
        for (const SvgFile& file : shared_) {
            if (auto found = file.Ids().find(id); found != file.Ids().end()) return found->second;
        }
        Fail(user, fmt::format("nothing has the id '{}', here or in the shared art", id));
    }

    // A variant made with <use> takes what it does not state from the sprite that it shows.
    std::optional<std::string> Inherited(Element element, std::string_view name) const {
        for (int depth = 0; depth < kDeepestVariant; ++depth) {
            if (auto value = Attribute(element, name)) return value;
            const auto link = Attribute(element, "href");
            // A missing value is not an error here; it is up to the caller to choose a default or
            // to pass the element over.
            if (View(element->name) != "use" || !link || !link->starts_with('#')) return std::nullopt;
            element = Find(link->substr(1), element);
        }
        Fail(element, "this <use> leads back to itself");
    }

    // The shared ones first, so that the sheet's own rules win.
    std::vector<Element> Styles() const {
        // Takes only <style> elements directly under a root; those deeper down are not gathered.
        std::vector<Element> styles;
        const auto collect = [&](const SvgFile& file) {
            std::ranges::copy_if(Children(file.Root()), std::back_inserter(styles),
                                 [](Element child) { return View(child->name) == "style"; });
        };
        std::ranges::for_each(shared_, collect);
        collect(sheet_);
        return styles;
    }

private:
    const SvgFile& sheet_;
    const std::vector<SvgFile>& shared_;
};

// Writes one sprite with a private copy of every definition that it reaches. A definition reached under two
// recolourings is copied twice, which is what lets a recolouring reach into shared gradients and parts.
class DocumentWriter {
public:
    explicit DocumentWriter(const IdScope& ids) : ids_(ids) {}

    // The <g> stands in for the sheet's root, so that attributes such as a fill set there still
    // reach the sprite. It and the styles lie outside the sprite and are therefore given its
    // recolouring explicitly, whereas WriteElement works it out for the sprite itself. The
    // definitions pile up while the body is written, so they can be put in front of it only at the
    // end.
    std::string Write(Element root, Element sprite, const std::string& frame) {
        std::string body = "<g";
        WriteAttributes(body, root, Recoloured({}, sprite), kRootOnly);
        body += '>';
        for (Element style : ids_.Styles()) WriteElement(body, style, Recoloured({}, sprite));
        WriteElement(body, sprite, {});
        return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" {}><defs>{}</defs>{}</g></svg>)", frame,
                           definitions_, body);
    }

private:
    using Recolouring = std::vector<Swaps>;  // The innermost first.

    // These describe the frame of the whole sheet; the sprite's document has a frame of its own.
    inline static const std::set<std::string_view> kRootOnly = {"viewBox", "width", "height", "version"};

    // Puts the element's own swaps in front of those it inherits. Palettes are read in the order
    // they are named and data-recolor last, and a later swap replaces an earlier one for the same
    // colour. An element without swaps passes the outer list on unchanged, so the definitions it
    // reaches can share existing copies.
    Recolouring Recoloured(Recolouring outer, Element element) const {
        Swaps swaps;
        for (const std::string& name : Words(Attribute(element, "data-palette").value_or(""))) {
            const Element palette = ids_.Find(name, element);
            const auto pairs = Attribute(palette, "data-swaps");
            if (!pairs) Fail(element, fmt::format("'{}' is not a palette: it has no data-swaps", name));
            ReadSwaps(swaps, *pairs, palette);
        }
        ReadSwaps(swaps, Attribute(element, "data-recolor").value_or(""), element);
        if (!swaps.empty()) outer.insert(outer.begin(), std::move(swaps));
        return outer;
    }

    static void ReadSwaps(Swaps& swaps, const std::string& pairs, Element source) {
        for (const std::string& pair : Words(pairs)) {
            const size_t colon = pair.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == pair.size()) {
                Fail(source, fmt::format("'{}' is not a swap of the form old:new", pair));
            }
            const std::string old = pair.substr(0, colon);
            // Colours are matched without regard to case, but ids keep theirs: "#FF0000:#00ff00"
            // is stored under "#ff0000".
            swaps[old.starts_with('#') ? Lower(old) : old] = pair.substr(colon + 1);
        }
    }

    static std::string Swapped(std::string word, const Recolouring& recolouring) {
        // Each level is applied once, to the result of the level inside it. With an inner
        // #f00:#0f0 and an outer #0f0:#00f, #f00 ends as #00f. Within one level swaps do not
        // chain, so "a:b b:a" exchanges the two.
        for (const Swaps& swaps : recolouring) {
            const auto swap = swaps.find(word.starts_with('#') ? Lower(word) : word);
            if (swap != swaps.end()) word = swap->second;
        }
        return word;
    }

    void WriteElement(std::string& out, Element element, const Recolouring& outer, const std::string& id = "") {
        const std::string_view name = View(element->name);
        // Definitions are copied when something links to them, so <defs> itself is dropped, and
        // with it whatever the sprite does not reach.
        if (name == "defs" || name == "title" || name == "desc") return;
        if (name == "feDropShadow") Fail(element, "feDropShadow cannot be drawn: blur SourceAlpha and merge instead");
        if (name == "image") Fail(element, "a sheet cannot hold an <image>");

        const Recolouring recolouring = Recoloured(outer, element);
        // An element's own id is left out; an id is written only for a copy that Define has named.
        out += id.empty() ? fmt::format("<{}", name) : fmt::format(R"(<{} id="{}")", name, id);
        WriteAttributes(out, element, recolouring, {});
        out += '>';
        for (Element child = element->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE) {
                WriteElement(out, child, recolouring);
            } else if (child->type != XML_COMMENT_NODE && !xmlIsBlankNode(child)) {
                const std::string_view text = View(child->content);
                // Style text may hold colours and links, so it is rewritten; other text, such as a
                // label, is only escaped.
                out += Escaped(name == "style" ? Rewritten(text, element, recolouring) : text);
            }
        }
        out += fmt::format("</{}>", name);
    }

    void WriteAttributes(std::string& out, Element element, const Recolouring& recolouring,
                         const std::set<std::string_view>& skipped) {
        for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
            const std::string_view name = View(attribute->name);
            // The data- attributes are instructions to this code and have done their work by now.
            if (name == "id" || name.starts_with("data-") || skipped.contains(name)) continue;
            const std::string_view value = ValueOf(attribute);
            if (name == "href" && !value.starts_with('#')) Fail(element, "href must name an id, as in #blade");
            // A link goes through Define even when nothing is recoloured, because the target has
            // to be brought into this document under its new name.
            const std::string written = name == "href"
                                            ? "#" + Define(std::string(value.substr(1)), element, recolouring)
                                            : Rewritten(value, element, recolouring);
            out += fmt::format(R"( {}="{}")", name, Escaped(written));
        }
    }

    // Swaps every #colour and points every url(#id) at this document's copy.
    std::string Rewritten(std::string_view value, Element user, const Recolouring& recolouring) {
        // Takes the value apart from left to right. With the swap #f00:#0f0,
        // "fill:#f00;stroke:url(#glow)" becomes "fill:#0f0;stroke:url(#d0)" if the glow is the
        // first definition copied. What was just written to `out` tells a link from a colour.
        std::string out;
        for (size_t hash = value.find('#'); hash != std::string_view::npos; hash = value.find('#')) {
            // A word that runs to the end of the value has no delimiter, and then the size is the
            // bound.
            const size_t end = std::min(value.find_first_of(" ;,)}'\n", hash), value.size());
            const std::string word(value.substr(hash, end - hash));
            out += value.substr(0, hash);
            const bool isLink = out.ends_with("url(") || out.ends_with("url('");
            out += isLink ? "#" + Define(word.substr(1), user, recolouring) : Swapped(word, recolouring);
            value.remove_prefix(end);
        }
        return out.append(value);
    }

    std::string Define(const std::string& id, Element user, const Recolouring& recolouring) {
        Element definition = ids_.Find(Swapped(id, recolouring), user);
        // A replacement may itself be built on what it replaces.
        if (open_.contains(definition)) definition = ids_.Find(id, user);
        if (open_.contains(definition)) Fail(user, fmt::format("'{}' is defined through itself", id));

        // The name is formed before the insertion, so the first copy is d0. The entry exists
        // before its content is written, which lets nested definitions take the numbers after it.
        const auto [copy, isNew] = copies_.try_emplace({definition, recolouring}, fmt::format("d{}", copies_.size()));
        if (isNew) {
            open_.insert(definition);
            // Gathered apart, because writing this definition may append others to definitions_;
            // sharing the string would put those in the middle of this one.
            std::string text;
            WriteElement(text, definition, recolouring, copy->second);
            definitions_ += text;
            open_.erase(definition);
        }
        return copy->second;
    }

    const IdScope& ids_;
    std::string definitions_;
    // The name of each copy, by the definition and the recolouring it was reached under.
    std::map<std::pair<Element, Recolouring>, std::string> copies_;
    // The definitions being written right now, from the outermost to the current one; meeting one
    // of them again means a cycle.
    std::set<Element> open_;
};

SpriteBorder ReadBorder(Element sprite, const IdScope& ids, Vec2 size) {
    std::vector<float> sides = Numbers(sprite, ids.Inherited(sprite, "data-border").value_or("0"));
    // A single number stands for all four sides.
    if (sides.size() == 1) sides.resize(4, sides[0]);
    if (sides.size() != 4) Fail(sprite, "data-border takes one number, or four: left top right bottom");
    // The count has to be checked before this, since min needs a range that is not empty. A border
    // that fills the box exactly is allowed.
    if (std::ranges::min(sides) < 0 || sides[0] + sides[2] > size.x || sides[1] + sides[3] > size.y) {
        Fail(sprite, "data-border does not fit in data-box");
    }
    return {.left = sides[0], .bottom = sides[3], .right = sides[2], .top = sides[1]};
}

Vec2i PictureSize(Element sprite, const IdScope& ids, Vec2 size) {
    const std::vector<float> scale = Numbers(sprite, ids.Inherited(sprite, "data-scale").value_or("1"));
    if (scale.size() != 1 || scale[0] <= 0) Fail(sprite, "data-scale takes one positive number");
    // Tested before the conversion to int, which a huge value would overflow.
    if (std::max(size.x, size.y) * scale[0] > kLargestPicture) {
        Fail(sprite, fmt::format("the picture would be larger than {} pixels", kLargestPicture));
    }
    // Rounded up, so a part of a pixel gets a whole one: 10.2 units at a scale of 2 take 21
    // pixels.
    return {static_cast<int>(std::ceil(size.x * scale[0])), static_cast<int>(std::ceil(size.y * scale[0]))};
}

SpriteDrawing CutSprite(Element root, Element sprite, const std::string& boxText, const IdScope& ids) {
    const std::vector<float> box = Numbers(sprite, boxText);
    if (box.size() != 4 || box[2] <= 0 || box[3] <= 0) Fail(sprite, "data-box takes x, y, width and height");

    SpriteDrawing drawing;
    // Read from the element alone and not inherited, because a variant needs a name of its own.
    drawing.name = Attribute(sprite, "id").value_or("");
    if (drawing.name.empty()) Fail(sprite, "a sprite needs an id");
    drawing.line = static_cast<int>(xmlGetLineNo(sprite));
    drawing.size = {box[2], box[3]};
    // The pivot is the origin of the sheet's coordinates, measured from the box's lower left
    // corner. The box "-16 -30 32 34" puts it at (16, 4).
    drawing.pivot = {-box[0], box[1] + box[3]};  // SVG counts y downwards.
    drawing.border = ReadBorder(sprite, ids, drawing.size);
    drawing.pixels = PictureSize(sprite, ids, drawing.size);
    // With preserveAspectRatio off the box is stretched over the rounded pixel size, leaving no
    // empty strip at an edge.
    const std::string frame = fmt::format(R"(width="{}" height="{}" viewBox="{}" preserveAspectRatio="none")",
                                          drawing.pixels.x, drawing.pixels.y, fmt::join(box, " "));
    // A fresh writer for each sprite, as its copies and their numbering belong to one document.
    drawing.svg = DocumentWriter(ids).Write(root, sprite, frame);
    return drawing;
}

}  // namespace

SvgError::SvgError(std::string_view file, long line, std::string_view problem)
    : DataError(fmt::format("{}:{}: {}", file, line, problem)) {}

SvgFile::SvgFile(const std::string& name, const std::string& text) {
    static std::once_flag started;
    // Runs once, even if several threads parse their first file at the same time.
    std::call_once(started, xmlInitParser);

    // Later errors only follow from the first, so that is the one to report.
    using Problem = std::optional<std::pair<int, std::string>>;
    Problem firstError;
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
    // The handler below is a plain function pointer and cannot capture, so it finds firstError
    // through the parser.
    parser->_private = &firstError;
    parser->sax->serror = [](void* context, auto* error) {
        auto& first = *static_cast<Problem*>(static_cast<xmlParserCtxt*>(context)->_private);
        const std::string message = error->message;
        // Problems that are not fatal are passed over. The parser's message ends in a line break,
        // which is cut off.
        if (!first && error->level == XML_ERR_FATAL) first.emplace(error->line, message.substr(0, message.find('\n')));
    };
    // The name becomes the document's URL, which Fail reports later. The flags forbid network
    // access and keep line numbers right beyond 65535.
    document_.reset(xmlCtxtReadMemory(parser.get(), text.data(), static_cast<int>(text.size()), name.c_str(), nullptr,
                                      XML_PARSE_NONET | XML_PARSE_BIG_LINES),
                    xmlFreeDoc);
    // Has to come first, as it gives the line and the reason that a missing document alone would
    // not.
    if (firstError) throw SvgError(name, firstError->first, firstError->second);
    if (!document_ || View(Root()->name) != "svg") throw SvgError(name, 1, "this is not an SVG document");
    Index(Root());
}

const xmlNode* SvgFile::Root() const {
    return xmlDocGetRootElement(document_.get());
}

void SvgFile::Index(const xmlNode* element) {
    // Indexes the whole tree, so parts nested in groups or <defs> can be linked to. The first
    // element keeps the id, and the error names its line.
    if (const auto id = Attribute(element, "id"); id && !ids_.emplace(*id, element).second) {
        Fail(element, fmt::format("the id '{}' is already used on line {}", *id, xmlGetLineNo(ids_[*id])));
    }
    for (Element child : Children(element)) Index(child);
}

void AddSharedFile(std::vector<SvgFile>& shared, SvgFile file) {
    // Comparing with all earlier files keeps ids unique across the shared art, so the order in
    // which IdScope searches it makes no difference.
    for (const SvgFile& other : shared) {
        for (const auto& [id, element] : file.Ids()) {
            if (!other.Ids().contains(id)) continue;
            Fail(element, fmt::format("the shared id '{}' is already used in {}", id, View(other.Root()->doc->URL)));
        }
    }
    shared.push_back(std::move(file));
}

std::vector<SpriteDrawing> CutSheet(const SvgFile& sheet, const std::vector<SvgFile>& shared) {
    const IdScope ids(sheet, shared);
    std::vector<SpriteDrawing> drawings;
    for (Element element : Children(sheet.Root())) {
        // A <use> without a box of its own counts as a sprite if the one it shows has a box. Other
        // children of the root are passed over, and sprites nested deeper are not looked for.
        if (const auto box = ids.Inherited(element, "data-box")) {
            drawings.push_back(CutSprite(sheet.Root(), element, *box, ids));
        }
    }
    return drawings;
}

}  // namespace gloam
