// Turns pack entries into assets and templates, and keeps them. Game code reaches it through `Content`.
#pragma once

#include "platform/scene/pack.h"

namespace gloam {

// Mistakes in an entry are logged with file and line, and the rest of the entry is still read.
class ContentLibrary {
public:
    explicit ContentLibrary(const std::string& packFile);
    ~ContentLibrary();
    // Throws while no App runs.
    static ContentLibrary& Get();

    Pack& GetPack() { return pack_; }
    // The name under which a name or resource path is filed, whether or not it exists.
    std::string_view Resolve(std::string_view kind, std::string_view nameOrPath) const;

    // Null when there is no such entry or it is not of the wanted class.
    Asset* LoadAsset(const Class& wanted, std::string_view name);
    // An asset written in place: its fields, beside an optional `type` and `base`. Throws DataError.
    Shared<Asset> BuildAsset(const Class& wanted, Node fields);
    Ref<SceneObject> LoadTemplate(std::string_view name);

    // The content check: loads and validates every entry.
    void CheckEverything();
    // Assets may hold on to systems, so they go first.
    void ReleaseAssets();

private:
    Asset* LoadAsset(std::string_view kind, std::string_view name);
    void CheckScene(std::string_view name);

    Pack pack_;
    std::map<const Pack::Record*, Shared<Asset>> assets_;
    std::map<std::string, Ref<SceneObject>, std::less<>> templates_;
    // While the check runs: the assets written in place, and where.
    std::optional<std::vector<std::pair<Shared<Asset>, std::string>>> unnamedAssets_;
};

}  // namespace gloam
