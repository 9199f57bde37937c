/*
 * Translates between layer names and numbers by way of the "Layers" asset, and reads layer masks
 * from content.
 */
#include "platform/scene/layers.h"

#include "platform/scene/content.h"
#include "platform/scene/reference_fields.h"

namespace gloam {
namespace {

struct LayerNames : Asset {
    std::map<std::string, int, std::less<>> layers;
};

const auto& NamedLayers() {
    // The asset must exist, as the pointer is not tested. The reference outlives the temporary
    // handle because the content library keeps the asset until it releases them all.
    return Content::Load<LayerNames>("Layers")->layers;
}

}  // namespace

REFLECT(LayerNames, Asset) {
    FIELDS(layers);
}

REFLECT(LayerMask) {
    FIELDS(bits);
    type.Shorthand([](LayerMask& mask, const Node& node) {
        if (node.IsMap()) return false;
        if (node.IsScalar()) {
            mask = node.AsText() == "all" ? LayerMask::All() : LayerMask::Of({Layers::Read(node)});
            return true;
        }
        // Cleared first, so the list replaces what the mask held. [0, 3] gives 1 | 8, so bits is
        // 9.
        mask = {};
        for (const Node& layer : node.Items()) mask = mask | LayerMask::Of({Layers::Read(layer)});
        return true;
    });
}

int Layers::ByName(std::string_view name) {
    const auto& layers = NamedLayers();
    const auto found = layers.find(name);
    return found == layers.end() ? -1 : found->second;
}

std::string Layers::NameOf(int layer) {
    // The map is sorted, so of several names for one number the alphabetically first is returned.
    // A number without a name comes back as text that Read accepts.
    for (const auto& [name, number] : NamedLayers()) {
        if (number == layer) return name;
    }
    return ToText(layer);
}

int Layers::Read(const Node& node) {
    // A number wins over a name; an unknown name becomes -1 and fails the range test, as 32 does.
    const int layer = ParseInt(node.AsText()).value_or(ByName(node.AsText()));
    if (layer < 0 || layer >= kCount) node.Fail(Format("there is no layer \"{0}\"", node.AsText()));
    return layer;
}

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        // Unknown names must be skipped here: Of keeps only the low five bits, so -1 would add
        // layer 31.
        if (const int layer = Layers::ByName(name); layer >= 0) mask = mask | Of({layer});
    }
    return mask;
}

}  // namespace gloam
