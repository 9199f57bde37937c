// The 32 layers of objects, named in content/settings/layers.yaml, and sets of them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/reflect/node.h"

namespace gloam {

class Layers {
public:
    static constexpr int kCount = 32;

    // -1 for an unknown name.
    static int ByName(std::string_view name);
    static std::string NameOf(int layer);
    // Reads a layer's name or number; throws DataError.
    static int Read(const Node& node);
};

// Content writes a list of layer names or numbers, a single one, or `all`.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (const int layer : layers) mask.bits |= 1u << (layer & 31);
        return mask;
    }
    // Unknown names add nothing.
    static LayerMask Named(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits >> (layer & 31) & 1) != 0; }

    constexpr bool operator==(const LayerMask&) const = default;
    constexpr LayerMask operator~() const { return {~bits}; }
    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return {a.bits & b.bits}; }
};

}  // namespace gloam
