/*
 * Builds object trees in two passes: the first creates the objects and their components, the
 * second fills in component fields, so that a field can refer to a part that comes later in the
 * tree. For authored nodes, a list of components and the nodes that hold their fields joins the
 * passes; for copies, a list of component pairs and a sorted table from originals to copies does.
 * Mistakes in authored entries are caught and logged one entry at a time, while copying lets
 * exceptions through.
 */
#include "platform/scene/tree_builder.h"

#include "platform/common/log.h"
#include "platform/common/scope_exit.h"
#include "platform/scene/app.h"
#include "platform/scene/layers.h"
#include "platform/scene/stage.h"

namespace gloam {
namespace {

constexpr std::string_view kCopySuffix = "(Clone)";

// "Torch#2" is a second "Torch".
std::string WithoutTwinMark(const std::string& key) {
    // Without a mark, find gives npos and substr keeps the whole key.
    return key.substr(0, key.find('#'));
}

// Guards a single read, so a mistake costs that entry alone. A DataError's text is logged as it
// is; other exceptions get the node's origin and key in front.
void LogMistakes(const Node& node, const auto& read) {
    try {
        read();
    } catch (const DataError& mistake) {
        Log::Error(mistake.what());
    } catch (const std::exception& failure) {
        Log::Error("{0}: {1}: {2}", node.Origin(), node.Key(), failure.what());
    }
}

}  // namespace

Object* Remapper::CopyOf(const Object* original) const {
    const auto pair = std::ranges::lower_bound(pairs_, original, {}, &decltype(pairs_)::value_type::first);
    // lower_bound stops at the first entry not less than the original, so a missing object needs
    // the equality test.
    return pair != pairs_.end() && pair->first == original ? pair->second : nullptr;
}

SceneObject& TreeBuilder::NewObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject);
    object->name_ = std::move(name);
    object->parent_ = parent;
    object->isTemplate_ = parent && parent->isTemplate_;
    if (parent) ++parent->partsRevision_;
    auto& siblings = object->Siblings();
    return *siblings.emplace_back(std::move(object));
}

Component& TreeBuilder::NewComponent(SceneObject& owner, const Class& type) {
    if (!type.create) throw std::logic_error(Format("a {0} cannot be created", type.name));
    Component& component = *owner.components_.emplace_back(static_cast<Component*>(type.create()));
    component.owner_ = &owner;
    component.class_ = &type;
    owner.componentCallbacks_ |= type.callbacks;
    ++owner.partsRevision_;
    return component;
}

SceneObject& TreeBuilder::BuildTemplate(const std::string& name, const std::string& path, const Node& node,
                                        const std::function<void(SceneObject&)>& announce) {
    SceneObject& root = *Stage::Get().Templates().emplace_back(new SceneObject);
    root.name_ = name;
    root.templatePath_ = path;
    // Set before the structure is built, because NewObject copies the flag from the parent to each
    // new child.
    root.isTemplate_ = true;
    PendingFields pending;
    BuildStructure(root, node, pending);
    announce(root);
    ReadFields(pending);
    return root;
}

void TreeBuilder::DiscardTemplate(SceneObject& root) {
    // Detach hands over ownership, and dropping the result destroys the tree.
    root.Detach();
}

// The objects hang under one root while their fields are read, so that references can cross between them.
std::vector<SceneObject*> TreeBuilder::BuildScene(const Node& node) {
    SceneObject& top = NewObject("", nullptr);
    PendingFields pending;
    BuildStructure(top, node, pending);
    ReadFields(pending);

    std::vector<SceneObject*> roots;
    // The scaffold dies at the end of this function, with whatever the scene node set on it
    // directly; the real roots are moved out before that, and their addresses stay the same.
    const std::unique_ptr<SceneObject> scaffold = top.Detach();
    for (std::unique_ptr<SceneObject>& root : scaffold->children_) {
        root->parent_ = nullptr;
        roots.push_back(Stage::Get().Roots().emplace_back(std::move(root)).get());
    }
    return roots;
}

void TreeBuilder::BuildStructure(SceneObject& object, const Node& node, PendingFields& pending) {
    for (const Node& entry : node.Items()) {
        LogMistakes(entry, [&] { ReadEntry(object, entry, pending); });
        App::ServeMeanwhile();
    }
}

void TreeBuilder::ReadEntry(SceneObject& object, const Node& entry, PendingFields& pending) {
    const std::string& key = entry.Key();
    if (key == "children") {
        for (const Node& child : entry.Items()) {
            BuildStructure(NewObject(WithoutTwinMark(child.Key()), &object), child, pending);
        }
    } else if (key == "position") {
        object.localPosition_ = ReadAs<Vec3>(entry);
    } else if (key == "angle") {
        object.localAngle_ = entry.AsFloat();
    } else if (key == "scale") {
        // Reads over the present scale, so parts that the read leaves untouched keep their values.
        Vec3 scale = object.LocalScale();
        TypeOf<Vec3>().Read(&scale, entry, {});
        object.localScale_ = scale.XY();
        object.localScaleZ_ = scale.z;
    } else if (key == "active") {
        object.activeSelf_ = entry.AsBool();
    } else if (key == "tag") {
        object.tag_ = ReadAs<std::string>(entry);
    } else if (key == "layer") {
        object.layer_ = static_cast<std::uint8_t>(Layers::Read(entry));
    } else if (key == "name") {
        object.name_ = entry.AsText();
    } else if (key == "path") {
        object.templatePath_ = entry.AsText();
    } else {
        const Class* type = Class::Find(WithoutTwinMark(key));
        // Both checks come before NewComponent, so a rejected entry leaves no component behind.
        if (!type || !type->IsA(typeid(Component))) entry.Fail("there is no such component or object property");
        if (!entry.IsMap() && !type->shorthand) entry.Fail("expected a map of fields");
        // Only the node's address is kept, so the authored tree must outlive ReadFields.
        pending.emplace_back(&NewComponent(object, *type), &entry);
    }
}

void TreeBuilder::ReadFields(const PendingFields& pending) {
    for (const auto& [component, fields] : pending) {
        const Class& type = component->GetClass();
        void* const instance = component->Instance();
        const ReadContext context{.holder = component->owner_};
        // A shorthand type reads its whole node in one call, so one mistake ends the reading of
        // that component; other types are guarded field by field.
        if (type.shorthand) {
            LogMistakes(*fields, [&, node = fields] { type.Read(instance, *node, context); });
            continue;
        }
        for (const Node& field : fields->Items()) LogMistakes(field, [&] { type.ReadField(instance, field, context); });
        App::ServeMeanwhile();
    }
}

Ref<SceneObject> TreeBuilder::Instantiate(const SceneObject& original, SceneObject* parent,
                                          const std::function<void(SceneObject&)>& prepare) {
    if (parent && parent->isTemplate_) throw std::logic_error("nothing can be added to the template " + parent->Path());
    // It is built at the top and moved afterwards, since the parent may lie inside the original.
    SceneObject& copy = NewObject(original.name_ + std::string(kCopySuffix), nullptr);
    Remapper remapper;
    CopiedComponents copied;
    CopyStructure(original, copy, remapper, copied);
    // CopyOf does a binary search, so the pairs must be sorted before the first component is
    // copied.
    std::ranges::sort(remapper.pairs_);
    for (const auto& [from, to] : copied) from->GetClass().Copy(to->Instance(), from->Instance(), &remapper);
    if (parent) {
        auto& roots = Stage::Get().Roots();
        // NewObject put the copy at the end of the roots; only its ownership moves, so `copy` and
        // the recorded pairs stay valid.
        parent->children_.push_back(std::move(roots.back()));
        ++parent->partsRevision_;
        roots.pop_back();
        copy.parent_ = parent;
    }

    const Ref<SceneObject> handle = &copy;
    if (prepare) {
        // Held inactive, so that nothing that `prepare` does can start its callbacks.
        copy.dying_ = true;
        // Released at the end of this block, also when `prepare` throws, and thus before Refresh.
        const ScopeExit release([&] { copy.dying_ = false; });
        prepare(copy);
    }
    Stage::Get().Refresh(copy);
    if (parent) parent->NotifyChildrenChanged();
    return handle;
}

// Names are given by the caller, so the suffix goes to the root alone: copying "Torch" with a
// child "Flame" gives "Torch(Clone)" with a child "Flame". The template mark is not copied, so a
// copy of a template is an ordinary object.
void TreeBuilder::CopyStructure(const SceneObject& from, SceneObject& to, Remapper& remapper,
                                CopiedComponents& copied) {
    to.tag_ = from.tag_;
    to.templatePath_ = from.templatePath_;
    to.layer_ = from.layer_;
    to.activeSelf_ = from.activeSelf_;
    to.localPosition_ = from.localPosition_;
    to.localAngle_ = from.localAngle_;
    to.localScale_ = from.localScale_;
    to.localScaleZ_ = from.localScaleZ_;
    remapper.pairs_.emplace_back(&from, &to);
    for (const auto& component : from.components_) {
        Component& copy = NewComponent(to, component->GetClass());
        remapper.pairs_.emplace_back(component.get(), &copy);
        copied.emplace_back(component.get(), &copy);
    }
    for (const auto& child : from.children_) {
        CopyStructure(*child, NewObject(child->name_, &to), remapper, copied);
        App::ServeMeanwhile();
    }
}

}  // namespace gloam
