/*
 * Builds assets and templates from their pack entries when they are first asked for, and keeps
 * them for later calls. A name is resolved to its filed form, the pack decodes the entry, an
 * object of the entry's class is made, and its fields are read before OnLoad gets the blob. Named
 * assets are cached by the address of their pack record, templates by name; assets written in
 * place are built afresh each time. The content check sends the whole pack through these same
 * loads and then logs what validation throws.
 */
#include "platform/scene/content_library.h"

#include "platform/common/lasting_memory.h"
#include "platform/common/log.h"
#include "platform/scene/app.h"
#include "platform/scene/tree_builder.h"

namespace gloam {
namespace {

ContentLibrary* instance = nullptr;

// Errors that do not name their own file and line get those of the entry.
void LogFailures(const std::string& origin, std::string_view subject, const auto& action) {
    // A std::exception goes no further than this, so the caller carries on with whatever the
    // action had done before it failed.
    try {
        action();
    } catch (const std::exception& failure) {
        const std::string_view problem = failure.what();
        if (problem.starts_with("content/")) return Log::Error(problem);
        Log::Error("{0}: {1}: {2}", origin, subject, problem);
    }
}

Shared<Asset> NewAsset(const Class& type, const Node& origin) {
    // The test for Asset has to come before the cast below, which does not check the class itself.
    if (!type.create || !type.IsA(typeid(Asset))) origin.Fail(Format("{0} is not a kind of asset", type.name));
    return static_cast<Asset*>(type.create());
}

void ReadFields(Asset& asset, const Node& fields) {
    const Class& type = asset.GetClass();
    // Reflection works on an untyped address, which must be that of the whole object. The cast to
    // void* gives it even where the Asset part does not lie at the start.
    void* const address = dynamic_cast<void*>(&asset);
    // A class with a shorthand, or a node that is not a map, is read whole, and its failure goes
    // up to the caller. A map is read field by field, so a bad field costs only itself.
    if (type.shorthand || !fields.IsMap()) return type.Read(address, fields, {});
    for (const Node& field : fields.Items()) {
        LogFailures(field.Origin(), field.Key(), [&] { type.ReadField(address, field, {}); });
    }
}

void ValidateTree(const SceneObject& root, const std::string& origin) {
    // Inactive objects are checked too, and each component is guarded on its own, so one failure
    // does not hide the next.
    for (const Ref<Component>& component : root.GetComponentsInChildren<Component>(Inactive::Include)) {
        const std::string subject = Format("{0} ({1})", component->Owner()->Path(), component->GetClass().name);
        LogFailures(origin, subject, [&] { component->Validate(); });
    }
}

}  // namespace

ContentLibrary::ContentLibrary(const std::string& packFile) : pack_(packFile) {
    // The pack is open by now; had opening it thrown, instance would still be null.
    instance = this;
}

ContentLibrary::~ContentLibrary() {
    // This runs before the members are destroyed, so Get throws instead of handing out a library
    // that is half gone.
    instance = nullptr;
}

ContentLibrary& ContentLibrary::Get() {
    if (!instance) throw std::logic_error("content needs a running App");
    return *instance;
}

std::string_view ContentLibrary::Resolve(std::string_view kind, std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.rfind('/');
    // A name that is itself filed with a slash wins. Otherwise "props/Torch" gives "Torch", a view
    // into the argument that lives no longer than the argument's text.
    if (slash == std::string_view::npos || pack_.SectionOf(kind).contains(nameOrPath)) return nameOrPath;
    return nameOrPath.substr(slash + 1);
}

Asset* ContentLibrary::LoadAsset(const Class& wanted, std::string_view name) {
    Asset* asset = LoadAsset(wanted.kind, Resolve(wanted.kind, name));
    // The lookup goes by kind, which several classes may share, so the class is tested afterwards.
    return asset && asset->GetClass().IsA(*wanted.id) ? asset : nullptr;
}

Asset* ContentLibrary::LoadAsset(std::string_view kind, std::string_view name) {
    const Pack::Section& section = pack_.SectionOf(kind);
    const auto record = section.find(name);
    if (record == section.end()) return nullptr;
    const LastingMemory lasting;
    // The slot exists before the load and holds the asset before its fields are read, so assets
    // that lead back to each other get the pointer instead of loading without end. Nested loads
    // may add to the map, but std::map keeps this reference valid. If no object could be made, the
    // slot stays null and later calls return null without a new try. After a failure in OnLoad,
    // the asset stays as far as it got.
    const auto [slot, isNew] = assets_.try_emplace(&record->second);
    Shared<Asset>& asset = slot->second;
    if (!isNew) return asset.Get();

    const PackEntry entry = pack_.Read(kind, name).value();
    LogFailures(entry.fields.Origin(), name, [&] {
        const Class* type = Class::Find(entry.type);
        if (!type) throw DataError(Format("there is no class \"{0}\"", entry.type));
        asset = NewAsset(*type, entry.fields);
        asset->name_ = entry.name;
        asset->path_ = entry.path;
        ReadFields(*asset, entry.fields);
        asset->OnLoad(entry.blob);
    });
    App::ServeMeanwhile();
    return asset.Get();
}

Shared<Asset> ContentLibrary::BuildAsset(const Class& wanted, Node fields) {
    std::optional<PackEntry> base;
    // Taken out of the fields, so that it is not read as a field of the asset itself.
    if (const Node name = fields.Take("base"); !name.IsNull()) {
        base = pack_.Read(wanted.kind, Resolve(wanted.kind, name.AsText()));
        if (!base) name.Fail(Format("there is no {0} \"{1}\"", wanted.kind, name.AsText()));
    }
    const Class* type = base ? Class::Find(base->type) : &wanted;
    // An asset may have a field called "type" of its own; only the name of a class chooses the class.
    if (const Node& name = fields["type"]; name.IsScalar()) {
        const Class* named = Class::Find(name.AsText());
        if (named && named->IsA(*wanted.id)) type = Class::Find(fields.Take("type").AsText());
    }
    // This also stops a base whose class is unknown, or one of the right kind but another class.
    if (!type || !type->IsA(*wanted.id)) fields.Fail(Format("this is not a {0}", wanted.name));

    Shared<Asset> asset = NewAsset(*type, fields);
    // The base goes first so that the asset's own fields override it. OnLoad waits for both, and
    // gets the base's blob or an empty one.
    if (base) ReadFields(*asset, base->fields);
    ReadFields(*asset, fields);
    asset->OnLoad(base ? base->blob : ByteSpan());
    // The list exists only during CheckEverything, which has no pack entry to find these assets
    // by.
    if (unnamedAssets_) unnamedAssets_->emplace_back(asset, fields.Origin());
    return asset;
}

Ref<SceneObject> ContentLibrary::LoadTemplate(std::string_view name) {
    name = Resolve("template", name);
    if (const auto known = templates_.find(name); known != templates_.end()) return known->second;
    const LastingMemory lasting;
    const std::optional<PackEntry> entry = pack_.Read("template", name);
    if (!entry) return {};
    // The root is filed from the callback, not after the return: once the builder has called it, a
    // request for the same name during the build finds this root.
    return &TreeBuilder::BuildTemplate(entry->name, entry->path, entry->fields,
                                       [&](SceneObject& root) { templates_.emplace(name, &root); });
}

// Data assets may hold each other in circles, which resetting their fields breaks.
void ContentLibrary::ReleaseAssets() {
    for (const auto& [record, asset] : assets_) {
        // An asset held by the map alone goes with the clear below. If A and B hold each other,
        // both count 2; resetting A brings B down to 1, so B is skipped, and the clear then frees
        // both.
        if (!asset || asset->holders_ == 1 || asset->GetClass().kind != "asset") continue;
        const Shared<Asset> blank = NewAsset(asset->GetClass(), {});
        asset->GetClass().Copy(dynamic_cast<void*>(asset.Get()), dynamic_cast<void*>(blank.Get()), nullptr);
    }
    assets_.clear();
}

void ContentLibrary::CheckEverything() {
    unnamedAssets_.emplace();
    const auto originOf = [&](std::string_view kind, std::string_view name) {
        return pack_.Read(kind, name)->fields.Origin();
    };
    for (const auto& [kind, section] : pack_.Sections()) {
        for (const auto& [name, record] : section) {
            if (kind == "scene") {
                CheckScene(name);
            } else if (kind == "template") {
                ValidateTree(*LoadTemplate(name), originOf(kind, name));
            } else if (const Asset* asset = record.type.empty() ? nullptr : LoadAsset(kind, name)) {
                LogFailures(originOf(kind, name), name, [&] { asset->Validate(); });
            }
        }
    }
    // Taking the list out also ends the recording before anything in it is validated.
    const auto unnamedAssets = *std::exchange(unnamedAssets_, std::nullopt);
    for (const auto& [asset, origin] : unnamedAssets) {
        LogFailures(origin, asset->GetClass().name, [&, &unnamed = asset] { unnamed->Validate(); });
    }
}

// Built as a template, so that nothing in it runs.
void ContentLibrary::CheckScene(std::string_view name) {
    const PackEntry entry = pack_.Read("scene", name).value();
    // The empty callback keeps the scene out of templates_, so it is discarded by hand at the end.
    SceneObject& root = TreeBuilder::BuildTemplate(entry.name, entry.path, entry.fields, [](SceneObject&) {});
    if (!root.ComponentList().empty()) Log::Error("{0}: a scene holds children, not components", entry.fields.Origin());
    ValidateTree(root, entry.fields.Origin());
    TreeBuilder::DiscardTemplate(root);
}

}  // namespace gloam
