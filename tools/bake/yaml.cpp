/*
 * Turns the first YAML document of a source file into a Node tree. The parser reports scalars,
 * containers and aliases as events in document order; containers wait on a stack while they fill,
 * and each finished value goes to the container on top, or becomes the root when the stack is
 * empty. Syntax errors from the parser leave as DataError with path and line.
 */
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <sstream>

#include "bake/baker.h"

namespace gloam {
namespace {

// Builds nodes straight from the parser's events.
class NodeBuilder final : public YAML::EventHandler {
public:
    explicit NodeBuilder(const std::string& file) : file_(file) {}

    Node Take() { return std::move(root_); }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Put(At(mark, {}), anchor); }
    void OnAlias(const YAML::Mark&, YAML::anchor_t anchor) override { Put(anchors_[anchor], YAML::NullAnchor); }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& text) override {
        // yaml-cpp gives the tag "?" to an untagged plain scalar and "!" to a quoted one, so 12
        // goes through Plain while "12" stays text.
        Put(At(mark, tag == "?" ? Node::Plain(text) : Node::Text(text)), anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        open_.push_back({At(mark, Node::List()), anchor});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        open_.push_back({At(mark, Node::Map()), anchor});
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

private:
    struct Container {
        Node node;
        YAML::anchor_t anchor;
        std::optional<Node> key;
    };

    Node At(const YAML::Mark& mark, Node node) const {
        // Marks count lines from zero.
        node.SetOrigin(file_, mark.line + 1);
        return node;
    }

    void Close() {
        // The container must leave the stack before Put, which would otherwise add it to itself
        // instead of its parent.
        Container closed = std::move(open_.back());
        open_.pop_back();
        Put(std::move(closed.node), closed.anchor);
    }

    void Put(Node node, YAML::anchor_t anchor) {
        // Copied before the moves below empty the node.
        if (anchor != YAML::NullAnchor) anchors_[anchor] = node;
        if (open_.empty()) {
            root_ = std::move(node);
        } else if (Container& container = open_.back(); container.node.IsList()) {
            container.node.Add(std::move(node));
        } else if (!container.key) {
            // In a map, nodes alternate between key and value: for "a: 1", "a" waits here until 1
            // arrives and completes the entry.
            container.key = std::move(node);
        } else {
            PutEntry(container.node, *container.key, std::move(node));
            container.key.reset();
        }
    }

    // An entry is found at the line of its key.
    static void PutEntry(Node& map, const Node& key, Node value) {
        if (map.Find(key.AsText())) key.Fail(Format("\"{0}\" is written twice", key.AsText()));
        value.CopyOrigin(key);
        map.Append(key.AsText(), std::move(value));
    }

    // A reference, so the path must outlive the builder.
    const std::string& file_;
    Node root_;
    std::vector<Container> open_;
    std::map<YAML::anchor_t, Node> anchors_;
};

}  // namespace

Node ParseYaml(const SourceFile& file) {
    std::istringstream stream(file.text);
    NodeBuilder builder(file.path);
    try {
        // Input without a document raises no events, and the root stays a default Node.
        YAML::Parser(stream).HandleNextDocument(builder);
    } catch (const YAML::Exception& mistake) {
        throw DataError(Format("{0}:{1}: {2}", file.path, mistake.mark.line + 1, mistake.msg));
    }
    return builder.Take();
}

}  // namespace gloam
