/*
 * Turns an authored definition into its final form. Inherit merges a node over its bases; then
 * "with" is taken off and Parameters puts its values in place of the "$name" marks. For scenes and
 * templates ExpandObject does this level by level: children are merged along with their parent,
 * but keep their own "base", "with" and "repeat" until ExpandChild reaches them. This order lets
 * an outer definition override values, children and parameters deep inside an inner one.
 */
#include "bake/expander.h"

#include <algorithm>
#include <cctype>

#include "platform/reflect/class.h"

namespace gloam {
namespace {

// Counts steps into bases and into children together; a definition that leads back to itself would
// otherwise recurse without end.
constexpr int kDeepest = 64;
// Marks an object that a path such as "Body/Head" leads through, until a base turns out to have it.
constexpr std::string_view kMustBeInherited = "(inherited)";

bool IsObjectKind(std::string_view kind) {
    return kind == "template" || kind == "scene";
}

// Class names start with a capital. A "$" counts too, since keys are merged before their
// parameters are filled in.
bool IsComponentKey(const std::string& key) {
    return !key.empty() && (std::isupper(static_cast<unsigned char>(key.front())) || key.front() == '$');
}

bool IsRemoval(const Node& node) {
    return node.IsScalar() && node.AsText() == "remove";
}

Node EmptyMapAt(const Node& origin) {
    Node map = Node::Map();
    map.CopyOrigin(origin);
    return map;
}

// Maps merge key by key; anything else replaces what was inherited.
void MergeValues(Node& target, const Node& overrides) {
    if (!target.IsMap() || !overrides.IsMap()) {
        Node holder;
        target = std::move(holder.Append(target.Key(), overrides));
        return;
    }
    target.CopyOrigin(overrides);
    // {a: 1, b: {c: 2, d: 3}} overridden by {b: {c: 5}} becomes {a: 1, b: {c: 5, d: 3}}. A new key
    // starts as null, which is not a map, and so takes the override whole.
    for (const Node& entry : overrides.Items()) {
        Node* inherited = target.Find(entry.Key());
        MergeValues(inherited ? *inherited : target.Append(entry.Key(), {}), entry);
    }
}

// The inherited component that a key speaks of: the one of that class, else one of a base class or a subclass of it.
// In the second case the component becomes the more derived of the two.
Node& ComponentFor(Node& object, const std::string& key, const Node& overrides) {
    if (Node* same = object.Find(key)) return *same;
    const Class* named = Class::Find(key);
    for (Node& entry : object.Items()) {
        // A component that the overrides also name by its own key is passed over, as it gets its
        // own values.
        const Class* inherited =
            named && entry.IsMap() && !overrides.Find(entry.Key()) ? Class::Find(entry.Key()) : nullptr;
        if (!inherited) continue;
        if (inherited->IsA(*named->id)) return entry;
        // If the object has a "Shape" and the key says "Circle", a subclass of it, the entry
        // becomes a "Circle" and keeps its values.
        if (named->IsA(*inherited->id)) {
            Node holder;
            return entry = std::move(holder.Append(key, std::move(entry)));
        }
    }
    return object.Append(key, {});
}

void MergeObject(Node& target, const Node& overrides);

void MergeChild(Node& children, const std::string& path, const Node& child) {
    const std::size_t slash = path.find('/');
    const std::string name = path.substr(0, slash);
    Node* target = children.Find(name);
    if (slash != std::string::npos) {
        // With no "Body" yet, a marked empty object holds the rest of the path until it is merged
        // over a base that has one.
        if (!target) (target = &children.Append(name, EmptyMapAt(child)))->Append(std::string(kMustBeInherited), {});
        if (!target->Find("children")) target->Append("children", EmptyMapAt(child));
        return MergeChild(*target->Find("children"), path.substr(slash + 1), child);
    }
    if (child.IsScalar() || child.IsList()) {
        // The word "remove" is stored rather than acted on, so that it can override a base and be
        // overridden in turn.
        children.Set(name, child);
    } else if (target && target->IsMap()) {
        // The mark lasts only while neither side has the real object. MergeObject may copy it over
        // from the child, so it is taken off afterwards.
        const bool stillUnknown = target->Find(kMustBeInherited) && child.Find(kMustBeInherited);
        MergeObject(*target, child);
        if (!stillUnknown) target->Take(kMustBeInherited);
    } else {
        MergeObject(children.Set(name, EmptyMapAt(child)), child);
    }
}

void MergeObject(Node& target, const Node& overrides) {
    target.CopyOrigin(overrides);
    for (const Node& entry : overrides.Items()) {
        const std::string& key = entry.Key();
        if (key == "children") {
            if (!entry.IsMap() && !entry.IsNull()) entry.Fail("expected a map of objects by name");
            Node& children = target.Find(key) ? *target.Find(key) : target.Append(key, EmptyMapAt(entry));
            for (const Node& child : entry.Items()) MergeChild(children, child.Key(), child);
        } else if (IsComponentKey(key)) {
            // A component with nothing after its key becomes an empty map; as null it would wipe
            // out the inherited values.
            MergeValues(ComponentFor(target, key, overrides), entry.IsNull() ? EmptyMapAt(entry) : entry);
        } else {
            MergeValues(target.Find(key) ? *target.Find(key) : target.Append(key, {}), entry);
        }
    }
}

}  // namespace

// The values of `with`, seen by an object and everything below it.
class Expander::Parameters {
public:
    Parameters() = default;
    // Each value may use the outer parameters and the ones before it.
    Parameters(const Parameters& outer, const Node& values) : outer_(&outer) {
        if (!values.IsMap() && !values.IsNull()) values.Fail("expected a map of parameters");
        // Fill sees the values set so far and then the outer ones, so "size: $size" passes the
        // outer value on.
        for (const Node& value : values.Items()) values_.Set(value.Key(), Fill(value));
    }

    // A scalar that is just "$name" becomes the whole value, whatever its form.
    Node Fill(const Node& node) const {
        if (node.IsScalar()) return FillScalar(node);
        Node filled = node.IsMap() ? Node::Map() : node.IsList() ? Node::List() : Node();
        filled.CopyOrigin(node);
        for (const Node& item : node.Items()) {
            if (node.IsMap()) {
                filled.Append(FillText(item.Key(), item), Fill(item));
            } else if (item.IsScalar() && item.AsText().starts_with("...$")) {
                // The elements were filled when the parameter was set, so they are added as they
                // are.
                for (const Node& element : SplicedList(item).Items()) filled.Add(element);
            } else {
                filled.Add(Fill(item));
            }
        }
        return filled;
    }

    std::string FillText(std::string_view text, const Node& origin) const {
        std::string filled;
        // What is put in is not searched again for dollar signs. "$5" stays "$5": the sign is
        // taken alone and written back.
        for (std::size_t dollar; (dollar = text.find('$')) != std::string_view::npos;) {
            filled += text.substr(0, dollar);
            text.remove_prefix(dollar);
            const Node* value = TakeParameter(text, origin);
            filled += !value ? "$" : value->IsNull() ? "" : value->AsText();
        }
        return filled.append(text);
    }

private:
    const Node& SplicedList(const Node& splice) const {
        std::string_view name = std::string_view(splice.AsText()).substr(splice.AsText().find('$'));
        const Node* list = TakeParameter(name, splice);
        if (!list || !list->IsList() || !name.empty()) splice.Fail("only a list can be spliced in");
        return *list;
    }

    Node FillScalar(const Node& node) const {
        std::string_view rest = node.AsText();
        if (rest.find('$') == std::string_view::npos) return node;
        if (rest.starts_with('$')) {
            const Node* whole = TakeParameter(rest, node);
            if (whole && rest.empty()) return *whole;
        }
        // Starts again from the whole text, as the attempt above may have taken the first
        // parameter off the rest.
        Node filled = Node::Plain(FillText(node.AsText(), node));
        filled.CopyOrigin(node);
        return filled;
    }

    // Takes "${name}" or "$name" off the front; in "$skin_head" the name may end at any underscore. A dollar sign
    // before anything but a letter is taken alone, and gives null.
    const Node* TakeParameter(std::string_view& text, const Node& origin) const {
        const bool braced = text.starts_with("${");
        text.remove_prefix(braced ? 2 : 1);
        if (!braced && (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front())))) return nullptr;
        const auto isNamePart = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
        const std::string_view word(text.begin(), std::ranges::find_if_not(text, isNamePart));
        // "$skin_head" tries "skin_head", then "skin"; if that one exists, "_head" stays in the
        // text. In braces only the whole word will do.
        for (std::size_t size = word.size(); size != std::string_view::npos && size > 0;
             size = braced ? 0 : word.rfind('_', size - 1)) {
            if (const Node* value = Find(word.substr(0, size))) {
                text.remove_prefix(std::min(size + braced, text.size()));
                return value;
            }
        }
        origin.Fail(Format("there is no parameter \"{0}\"", word));
    }

    const Node* Find(std::string_view name) const {
        const Node* value = values_.Find(name);
        // An inner value hides an outer one of the same name, even if it is null.
        return value || !outer_ ? value : outer_->Find(name);
    }

    const Parameters* outer_ = nullptr;
    Node values_;
};

Node Expander::Expand(std::string_view kind, const std::string& name, const Node& definition) const {
    if (IsObjectKind(kind)) return ExpandObject(kind, definition, {}, 0);
    if (!definition.IsMap()) return definition;
    Node asset = Inherit(kind, definition, {}, 0);
    const Parameters none;
    Node identity = Node::Map();
    identity.Set("name", Node::Plain(name));
    // "$name" is the outermost parameter, so the values of "with" can use it or replace it.
    const Parameters own(none, identity);
    const Node values = asset.Take("with");
    return Parameters(own, values).Fill(asset);
}

// Merges a node over its bases. Its children keep their own `base` for later, so that they too can be overridden.
Node Expander::Inherit(std::string_view kind, Node node, const Parameters& outer, int depth) const {
    if (!node.IsMap() && !node.IsNull()) node.Fail("expected a map");
    if (depth > kDeepest) node.Fail("this inherits or contains itself");
    const auto merge = IsObjectKind(kind) ? MergeObject : MergeValues;
    // Only outer parameters work in "base": the node's own "with" is not read until its bases are
    // merged.
    const Node bases = outer.Fill(node.Take("base"));
    Node merged = EmptyMapAt(node);
    // Later bases win over earlier ones, and the node over them all: if A sets hp to 10 and B to
    // 20, [A, B] gives 20 unless the node sets hp itself.
    for (const Node& name : bases.IsScalar() ? std::span(&bases, 1) : std::span(bases.Items())) {
        const Node* base = lookup_(kind, name.AsText());
        if (!base) name.Fail(Format("there is no {0} \"{1}\"", kind, name.AsText()));
        Node inherited = Inherit(kind, *base, outer, depth + 1);
        // These two speak of the base alone: what builds on an abstract definition is not abstract
        // for that, and does not take over its path.
        inherited.Take("abstract");
        inherited.Take("path");
        merge(merged, inherited);
    }
    if (node.IsMap()) merge(merged, node);
    return merged;
}

Node Expander::ExpandObject(std::string_view kind, Node node, const Parameters& outer, int depth) const {
    Node object = Inherit(kind, std::move(node), outer, depth);
    // Taken after the merge, so that a placed object can override the default parameters of its
    // template.
    const Parameters parameters(outer, object.Take("with"));
    // Kept out of the Fill below, as a child has parameters and an index of its own to be filled
    // with.
    Node children = object.Take("children");
    object = parameters.Fill(object);
    // Comes after filling, so that a parameter with the value "remove" can take a component away.
    // Other keys may hold that word as plain text.
    std::erase_if(object.Items(), [](const Node& entry) { return IsComponentKey(entry.Key()) && IsRemoval(entry); });

    Node expanded = EmptyMapAt(children);
    for (Node& child : children.Items()) ExpandChild(std::move(child), parameters, depth + 1, expanded);
    if (!expanded.Items().empty()) object.Append("children", std::move(expanded));
    return object;
}

void Expander::ExpandChild(Node child, const Parameters& parameters, int depth, Node& siblings) const {
    const std::string name = child.Key();
    // A parameter may stand for the whole child, and may turn out to be "remove".
    if (child.IsScalar()) child = parameters.Fill(child);
    if (IsRemoval(child)) return;
    // The bases of the parent are merged by now, so a mark that is left means that none of them
    // has this object.
    if (child.Find(kMustBeInherited)) child.Fail("no such child is inherited");
    // A placed object remembers its template, from which other peers of a session make their copies.
    if (child["base"].IsScalar() && !child.Find("path")) child.Set("path", parameters.Fill(child["base"]));
    const Node repeat = parameters.Fill(child.Take("repeat"));
    // Without "repeat" there is one copy, and it gets no index of its own. "Torch$index" with a
    // repeat of 3 becomes Torch0, Torch1 and Torch2; a repeat of 0 leaves nothing.
    for (int index = 0; index < (repeat.IsNull() ? 1 : repeat.AsInt()); ++index) {
        Node counter;
        if (!repeat.IsNull()) counter.Append("index", Node::Number(index));
        const Parameters counted(parameters, counter);
        siblings.Append(counted.FillText(name, child), ExpandObject("template", child, counted, depth));
    }
}

}  // namespace gloam
