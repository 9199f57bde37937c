// The baked content, read on first use. A name may be given as a whole resource path; only its last segment counts.
#pragma once

#include <optional>

#include "platform/scene/asset.h"
#include "platform/scene/scene_object.h"

namespace gloam {

// One named thing in the content pack.
struct PackEntry {
    std::string kind;  // "scene", "template", "asset", or the kind of an asset class
    std::string name;  // unique within its kind
    std::string path;  // the resource path; it ends in the name
    std::string type;  // for an asset, its class
    Node fields;
    ByteSpan blob;
};

class Content {
public:
    // Empty when there is no such asset or it is not a T, so that names from files and peers can be tried safely.
    template <class T>
    static Shared<T> Load(std::string_view name) {
        return static_cast<T*>(LoadAsset(typeid(T), name));
    }
    // Every asset that is a T, by name.
    template <class T>
    static std::vector<Shared<T>> LoadAll() {
        std::vector<Shared<T>> assets;
        for (const std::string& name : NamesOf(typeid(T))) assets.push_back(Load<T>(name));
        return assets;
    }
    // Empty when there is none.
    static Ref<SceneObject> Template(std::string_view name);

    static bool Has(std::string_view kind, std::string_view name);
    // Sorted.
    static std::vector<std::string> Names(std::string_view kind);
    // The raw entry, for kinds that are not assets.
    static std::optional<PackEntry> Entry(std::string_view kind, std::string_view name);

private:
    static Asset* LoadAsset(const std::type_info& type, std::string_view name);
    static std::vector<std::string> NamesOf(const std::type_info& type);
};

}  // namespace gloam
