/*
 * Reads, writes and copies Ref and Shared fields through untyped pointers. The text of a Ref goes
 * from RefType::Read to ResolveObject, whose first character decides between a template, a path
 * from the holder and a search upwards; Read then picks the object itself or one of its
 * components. A Shared goes to the content library instead, by name or as a definition in place.
 * Both reads empty the field first, so a null or empty node leaves it without a target.
 */
#include "platform/scene/reference_fields.h"

#include "platform/reflect/type_name.h"
#include "platform/scene/content_library.h"
#include "platform/scene/tree_builder.h"

namespace gloam {
namespace {

// Goes breadth first, so a shallow match wins over a deep one. An object of the right name from
// which `rest` leads nowhere does not end the search. `top` itself is tried last.
Ref<SceneObject> FindBelow(const SceneObject& top, std::string_view first, std::string_view rest) {
    std::vector<const SceneObject*> queue{&top};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i]->Name() == first && i > 0) {
            if (const Ref<SceneObject> found = queue[i]->Find(rest)) return found;
        }
        for (const auto& child : queue[i]->ChildList()) queue.push_back(child.get());
    }
    return top.Name() == first ? top.Find(rest) : nullptr;
}

Ref<SceneObject> FindNearest(const SceneObject& holder, std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    // "Panel/Title" splits into "Panel" and "Title". For "Title" alone the minimum is 5, not 6,
    // which keeps substr from throwing, and `rest` is empty.
    const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
    for (const SceneObject* top = &holder; top; top = top->Parent().Get()) {
        if (const Ref<SceneObject> found = FindBelow(*top, first, rest)) return found;
    }
    return {};
}

bool IsEmptyReference(const Node& node) {
    return node.IsNull() || (node.IsScalar() && node.AsText().empty());
}

}  // namespace

Ref<SceneObject> ResolveObject(std::string_view reference, const Node& origin, const SceneObject* holder) {
    if (!reference.starts_with('.') && !reference.starts_with('^')) {
        const Ref<SceneObject> found = Content::Template(reference);
        if (!found) origin.Fail(Format("there is no template \"{0}\"", reference));
        return found;
    }
    if (!holder) origin.Fail("only a component can refer to an object by its place");
    const Ref<SceneObject> found =
        reference.starts_with('^') ? FindNearest(*holder, reference.substr(1)) : holder->Find(reference);
    if (!found) origin.Fail(Format("there is no object \"{0}\" as seen from {1}", reference, holder->Path()));
    return found;
}

namespace detail {

void RefType::Read(void* value, const Node& node, const ReadContext& context) const {
    AnyRef& ref = *static_cast<AnyRef*>(value);
    ref = {};
    if (IsEmptyReference(node)) return;
    const std::string_view text = node.AsText();
    const std::size_t colon = text.find(':');
    const Ref<SceneObject> object = ResolveObject(text.substr(0, colon), node, context.holder);

    std::vector<Object*> candidates;
    if (colon != std::string_view::npos) {
        candidates.push_back(object->GetComponent(text.substr(colon + 1)).Get());
    } else {
        // The object stands before its components, so a Ref that accepts the object itself takes
        // it.
        candidates.push_back(object.Get());
        for (const auto& component : object->ComponentList()) candidates.push_back(component.get());
    }
    // The filter is a dynamic_cast, which yields null for null, so a null candidate is refused and
    // ends in the error below.
    const auto target = std::ranges::find_if(candidates, accepts_);
    if (target == candidates.end()) node.Fail(Format("{0} has no {1}", object->Path(), TypeName(target_)));
    ref = AnyRef(*target);
}

Node RefType::Write(const void* value) const {
    const Object* target = static_cast<const AnyRef*>(value)->Target();
    if (!target) return Node::Text("");
    const auto* component = dynamic_cast<const Component*>(target);
    return Node::Text((component ? *component->Owner() : static_cast<const SceneObject&>(*target)).Path());
}

void RefType::Copy(void* to, const void* from, const Remapper* remapper) const {
    const AnyRef& original = *static_cast<const AnyRef*>(from);
    // A target that was copied along is replaced by its copy; for one without a copy the new field
    // keeps the original target.
    const Object* copy = remapper && original ? remapper->CopyOf(original.Target()) : nullptr;
    *static_cast<AnyRef*>(to) = copy ? AnyRef(copy) : original;
}

void SharedType::Read(void* value, const Node& node, const ReadContext& context) const {
    AnyShared& shared = *static_cast<AnyShared*>(value);
    shared = {};
    if (IsEmptyReference(node)) return;
    const Class& wanted = Class::Get(target_);
    // Only a node with structure, read outside a stored context, is built in place; the rest are
    // looked up by name.
    if (!node.IsScalar() && !context.stored) {
        shared = ContentLibrary::Get().BuildAsset(wanted, node);
        return;
    }
    shared = AnyShared(ContentLibrary::Get().LoadAsset(wanted, node.AsText()));
    if (!shared) node.Fail(Format("there is no {0} \"{1}\"", wanted.name, node.AsText()));
}

Node SharedType::Write(const void* value) const {
    const Asset* asset = static_cast<const AnyShared*>(value)->Target();
    return Node::Text(asset ? asset->AssetName() : "");
}

// The copy shares the asset, so there is nothing to remap.
void SharedType::Copy(void* to, const void* from, const Remapper*) const {
    *static_cast<AnyShared*>(to) = *static_cast<const AnyShared*>(from);
}

}  // namespace detail
}  // namespace gloam
