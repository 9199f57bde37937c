/*
 * Static calls that go straight to the running ContentLibrary, so each of them throws
 * std::logic_error while no App runs.
 */
#include "platform/scene/content.h"

#include "platform/scene/content_library.h"

namespace gloam {

Ref<SceneObject> Content::Template(std::string_view name) {
    return ContentLibrary::Get().LoadTemplate(name);
}

bool Content::Has(std::string_view kind, std::string_view name) {
    ContentLibrary& library = ContentLibrary::Get();
    // Resolving first lets a whole resource path match an entry that is filed under its last
    // segment.
    return library.GetPack().SectionOf(kind).contains(library.Resolve(kind, name));
}

std::vector<std::string> Content::Names(std::string_view kind) {
    std::vector<std::string> names;
    for (const auto& [name, record] : ContentLibrary::Get().GetPack().SectionOf(kind)) names.emplace_back(name);
    return names;
}

std::optional<PackEntry> Content::Entry(std::string_view kind, std::string_view name) {
    ContentLibrary& library = ContentLibrary::Get();
    return library.GetPack().Read(kind, library.Resolve(kind, name));
}

Asset* Content::LoadAsset(const std::type_info& type, std::string_view name) {
    return ContentLibrary::Get().LoadAsset(Class::Get(type), name);
}

std::vector<std::string> Content::NamesOf(const std::type_info& type) {
    std::vector<std::string> names;
    for (const auto& [name, record] : ContentLibrary::Get().GetPack().SectionOf(Class::Get(type).kind)) {
        // One section can hold assets of several classes, so the class named in each record
        // decides. Nothing is loaded for this, and a record whose class is unknown is left out.
        const Class* actual = Class::Find(record.type);
        if (actual && actual->IsA(type)) names.emplace_back(name);
    }
    return names;
}

}  // namespace gloam
