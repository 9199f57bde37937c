/*
 * Turns JSON text into a Node tree and back. For reading, the nlohmann parser sends events to
 * NodeBuilder, which hangs each value under the innermost open container and hands over the root
 * at the end. For writing, Writer walks the tree recursively and gathers the text in one string.
 */
#include "platform/reflect/json.h"

#include <nlohmann/json.hpp>

namespace gloam {
namespace {

using Json = nlohmann::json;

// Builds nodes straight from the parser's events, which keeps the order of fields and the digits of numbers.
class NodeBuilder final : public Json::json_sax_t {
public:
    Node Take() { return std::move(root_); }

    bool null() override { return Put({}); }
    bool boolean(bool value) override { return Put(Node::Bool(value)); }
    bool number_integer(std::int64_t value) override { return Put(Node::Number(value)); }
    // The parser sends non-negative integers here. Going through text keeps values above the int64
    // range, up to 18446744073709551615.
    bool number_unsigned(std::uint64_t value) override { return Put(Node::Plain(std::to_string(value))); }
    bool number_float(double, const std::string& digits) override { return Put(Node::Plain(digits)); }
    bool string(std::string& text) override { return Put(Node::Text(std::move(text))); }
    bool binary(Json::binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Put(Node::Map()); }
    bool start_array(std::size_t) override { return Put(Node::List()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(std::string& name) override {
        key_ = std::move(name);
        return true;
    }
    // Throwing here is what lets ParseJson ignore the result of sax_parse.
    bool parse_error(std::size_t position, const std::string&, const Json::exception&) override {
        throw DataError(Format("the text is not JSON (at byte {0})", position));
    }

private:
    // Trees are walked recursively, so hostile nesting must not reach them.
    static constexpr std::size_t kDeepest = 64;

    // open_ holds the path from the root to the innermost unclosed container. Its pointers stay
    // valid because only the last container grows; the item vectors of its ancestors are untouched
    // until it is closed and popped.
    bool Put(Node node) {
        Node& placed = open_.empty()           ? root_ = std::move(node)
                       : open_.back()->IsMap() ? open_.back()->Append(std::move(key_), std::move(node))
                                               : open_.back()->Add(std::move(node));
        if (placed.IsMap() || placed.IsList()) open_.push_back(&placed);
        // 64 nested containers pass; opening the 65th throws.
        if (open_.size() > kDeepest) throw DataError("the JSON is nested too deeply");
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Node root_;
    std::vector<Node*> open_;
    std::string key_;
};

class Writer {
public:
    explicit Writer(bool indented) : indented_(indented) {}

    std::string Take() { return std::move(out_); }

    void Write(const Node& node, int depth) {
        switch (node.GetKind()) {
            case Node::Kind::Null: out_ += "null"; break;
            case Node::Kind::Plain: out_ += node.AsText(); break;
            case Node::Kind::Text: Quote(node.AsText()); break;
            case Node::Kind::List: WriteItems(node, "[]", depth); break;
            case Node::Kind::Map: WriteItems(node, "{}", depth); break;
        }
    }

private:
    void WriteItems(const Node& node, const char* brackets, int depth) {
        out_ += brackets[0];
        for (const Node& item : node.Items()) {
            // The address tells the first item apart, which takes no comma before it.
            if (&item != node.Items().data()) out_ += ',';
            BreakLine(depth + 1);
            if (node.IsMap()) {
                Quote(item.Key());
                out_ += indented_ ? ": " : ":";
            }
            Write(item, depth + 1);
        }
        // An empty container stays on one line as [] or {}.
        if (!node.Items().empty()) BreakLine(depth);
        out_ += brackets[1];
    }

    void Quote(const std::string& text) {
        const auto isPlain = [](unsigned char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; };
        // Printable ASCII without quotes or backslashes needs no escaping and is copied directly.
        // Other text goes through the library, which keeps valid UTF-8 as it is and puts a
        // replacement character for broken bytes instead of throwing.
        if (std::ranges::all_of(text, isPlain)) {
            out_.append(1, '"').append(text).append(1, '"');
        } else {
            out_ += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    }

    void BreakLine(int depth) {
        if (indented_) out_.append("\n").append(4 * depth, ' ');
    }

    bool indented_;
    std::string out_;
};

}  // namespace

Node ParseJson(std::string_view text) {
    NodeBuilder builder;
    Json::sax_parse(text, &builder);
    return builder.Take();
}

std::string WriteJson(const Node& node, bool indented) {
    Writer writer(indented);
    writer.Write(node, 0);
    return writer.Take();
}

}  // namespace gloam
