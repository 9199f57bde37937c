// Turns definitions as they are authored into whole trees: bases are merged in, parameters filled and repeats unrolled.
// docs/architecture.md describes the rules from the author's side.
#pragma once

#include <functional>

#include "platform/reflect/node.h"

namespace gloam {

class Expander {
public:
    // Finds a definition as authored; null when there is none.
    using Lookup = std::function<const Node*(std::string_view kind, std::string_view name)>;

    explicit Expander(Lookup lookup) : lookup_(std::move(lookup)) {}

    // The kind is "scene", "template" or that of an asset class. Throws DataError.
    Node Expand(std::string_view kind, const std::string& name, const Node& definition) const;

private:
    class Parameters;

    Node Inherit(std::string_view kind, Node node, const Parameters& outer, int depth) const;
    Node ExpandObject(std::string_view kind, Node node, const Parameters& outer, int depth) const;
    void ExpandChild(Node child, const Parameters& parameters, int depth, Node& siblings) const;

    Lookup lookup_;
};

}  // namespace gloam
