/*
 * Keeps a registry of classes, looked up by name or type_info, and moves instances to and from
 * nodes through their described fields. Registering stores only a callback, which the first lookup
 * that finds the class runs; Inherit looks up the base, and so has it described before copying its
 * members. Reading, writing, copying and LocateField then walk the resulting field list and leave
 * each value to its field's own type.
 */
#include "platform/reflect/class.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/reflect/reflect.h"
#include "platform/reflect/type_name.h"

namespace gloam {
namespace {

// A class is described at its first use, when all its bases have registered and only if the run needs it.
struct Registration {
    Class type;
    void (*describe)(Class&) = nullptr;
    std::once_flag described;

    const Class& Described() {
        std::call_once(described, describe, type);
        return type;
    }
};

struct Registry {
    // A deque, since emplace_back leaves earlier elements where they are: both maps point into it,
    // and a once_flag cannot be moved.
    std::deque<Registration> all;
    std::unordered_map<std::type_index, Registration*> byId;
    // The keys view the registered names, whose characters must outlive the registry.
    std::unordered_map<std::string_view, Registration*> byName;
};

Registry& Classes() {
    // Built on the first call, so classes can register during static initialization in whatever
    // order that runs.
    static Registry registry;
    return registry;
}

const Class* FindIn(const auto& index, const auto& key) {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &found->second->Described();
}

// From the back, so that a derived class's member hides its base's.
template <class Member>
const Member* FindMember(const std::vector<Member>& members, std::string_view name) {
    const auto found = std::ranges::find(members.rbegin(), members.rend(), name, &Member::name);
    return found == members.rend() ? nullptr : &*found;
}

}  // namespace

bool detail::RegisterClass(const std::type_info& id, std::string_view name, void (*describe)(Class&)) {
    Registration& registration = Classes().all.emplace_back();
    registration.type.name = name;
    registration.type.id = &id;
    registration.describe = describe;
    // emplace keeps an existing entry: for a repeated id or name, lookups go on finding the first
    // registration, while All() lists both.
    Classes().byId.emplace(id, &registration);
    Classes().byName.emplace(name, &registration);
    return true;
}

void detail::Inherit(Class& type, const std::type_info& base, std::ptrdiff_t baseOffset) {
    type.base = &Class::Get(base);
    type.kind = type.base->kind;
    type.order = type.base->order;
    // Replaces the lists, so members added before this call would be lost. Those added after it
    // follow the base's, which FindMember relies on.
    type.fields = type.base->fields;
    type.methods = type.base->methods;
    // Offsets now count from the derived object: with the base at 16, its field at 8 moves to 24.
    for (Field& field : type.fields) field.offset += baseOffset;
    for (Method& method : type.methods) method.offset += baseOffset;
}

const Type& detail::RecordType(const std::type_info& id) {
    return Class::Get(id);
}

const Class* Class::Find(std::string_view name) {
    return FindIn(Classes().byName, name);
}

const Class* Class::Find(const std::type_info& id) {
    return FindIn(Classes().byId, std::type_index(id));
}

const Class& Class::Get(const std::type_info& id) {
    const Class* type = Find(id);
    if (!type) throw std::logic_error(TypeName(id) + " has no REFLECT declaration");
    return *type;
}

std::vector<const Class*> Class::All() {
    std::vector<const Class*> classes;
    for (Registration& registration : Classes().all) classes.push_back(&registration.Described());
    std::ranges::sort(classes, {}, &Class::name);
    return classes;
}

bool Class::IsA(const std::type_info& other) const {
    return *id == other || (base && base->IsA(other));
}

const Field* Class::FindField(std::string_view fieldName) const {
    return FindMember(fields, fieldName);
}

const Method* Class::FindMethod(std::string_view methodName) const {
    return FindMember(methods, methodName);
}

void Class::Read(void* instance, const Node& node, const ReadContext& context) const {
    // Null leaves the instance as it was. A shorthand that returns false falls through to the map
    // and list forms.
    if (node.IsNull() || (!context.stored && shorthand && shorthand(instance, node, context))) return;
    if (node.IsMap()) {
        for (const Node& entry : node.Items()) ReadField(instance, entry, context);
    } else if (node.IsList() && !context.stored && node.Items().size() <= fields.size()) {
        // By position, inherited fields first: with three fields, a list of two sets the first two
        // and leaves the third alone.
        for (std::size_t i = 0; i < node.Items().size(); ++i) {
            fields[i].type().Read(fields[i].In(instance), node.Items()[i], context);
        }
    } else {
        node.Fail(Format("this is not a {0}", name));
    }
}

void Class::ReadField(void* instance, const Node& entry, const ReadContext& context) const {
    const Field* field = FindField(entry.Key());
    // In stored data, unknown keys and nulls are passed over; elsewhere an unknown key fails.
    if (context.stored && (!field || entry.IsNull())) return;
    if (!field) entry.Fail(Format("{0} has no such field", name));
    field->type().Read(field->In(instance), entry, context);
}

Node Class::Write(const void* instance) const {
    Node node = Node::Map();
    for (const Field& field : fields) {
        Node value = field.type().Write(field.In(instance));
        if (!value.IsNull()) node.Append(std::string(field.name), std::move(value));
    }
    return node;
}

void Class::Copy(void* to, const void* from, const Remapper* remapper) const {
    for (const Field& field : fields) field.type().Copy(field.In(to), field.In(from), remapper);
}

FieldLocation LocateField(const Class& type, void* instance, std::string_view dottedPath) {
    const std::size_t dot = dottedPath.find('.');
    const Field* field = type.FindField(dottedPath.substr(0, dot));
    if (!field) return {};
    if (dot == std::string_view::npos) return {field->In(instance), field};
    // For "a.b", a is found here and b inside it. Find rather than Get, so a field whose type is
    // not registered gives an empty location, not an exception.
    const Class* record = Class::Find(*field->id);
    return record ? LocateField(*record, field->In(instance), dottedPath.substr(dot + 1)) : FieldLocation{};
}

}  // namespace gloam
