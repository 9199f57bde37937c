/*
 * Turns the text of an authored call into a target, a method and arguments, and later runs it.
 * Reading cuts the text up, looks for the target from the holder, and checks the method and its
 * arguments, so that a mistake fails while content is read. Invoke relies on that check: it finds
 * the method by name again and uses it untested. The target is a component or, for SetActive, the
 * object itself, and both checking and invoking branch on which it is.
 */
#include "platform/scene/event.h"

#include "platform/common/text.h"

namespace gloam {
namespace {

constexpr std::string_view kSetActive = "SetActive";

// "2, 'a, b', true": commas split unless they are quoted.
std::vector<Node> ParseArguments(std::string_view text, const Node& origin) {
    std::vector<Node> args;
    // For the example above, the first comma ends "2". The next argument opens with a quote, so
    // the search for a comma starts at the closing one and "a, b" stays whole. Then "true" runs to
    // the end of the text.
    for (text = text::Trim(text); !text.empty();) {
        const bool quoted = text.front() == '\'' || text.front() == '"';
        const std::size_t closingQuote = quoted ? text.find(text.front(), 1) : 0;
        if (closingQuote == std::string_view::npos) origin.Fail("a quote is not closed");
        const std::size_t end = std::min(text.find(',', closingQuote), text.size());
        args.push_back(quoted ? Node::Text(std::string(text.substr(1, closingQuote - 1)))
                              : Node::Plain(std::string(text::Trim(text.substr(0, end)))));
        args.back().CopyOrigin(origin);
        // After the last argument end is the size of the text, and substr would throw for a start
        // beyond it.
        text = text::Trim(text.substr(std::min(end + 1, text.size())));
    }
    return args;
}

Ref<Component> FindWithMethod(const SceneObject& object, std::string_view method) {
    // When several components have the method, the first in the list is taken.
    for (const auto& component : object.ComponentList()) {
        if (component->GetClass().FindMethod(method)) return component.get();
    }
    return {};
}

Ref<Object> FindTarget(std::string_view reference, std::string_view method, const Node& origin,
                       const SceneObject* holder) {
    const std::size_t colon = reference.find(':');
    Ref<SceneObject> object = reference.empty() ? holder : ResolveObject(reference.substr(0, colon), origin, holder);
    if (colon != std::string_view::npos) return object->GetComponent(reference.substr(colon + 1));
    if (method == kSetActive) return object;
    // Without a reference the search climbs from the holder through its parents; a named object is
    // tried alone.
    for (; object; object = reference.empty() ? object->Parent() : nullptr) {
        if (const Ref<Component> component = FindWithMethod(*object, method)) return component;
    }
    return {};
}

void CheckCall(const Call& call, const Node& origin) {
    const auto* component = dynamic_cast<const Component*>(call.target.Target());
    if (call.target && !component) {
        // The value is not used here; reading it makes an argument that is no bool fail now.
        if (!call.args.empty()) call.args.front().AsBool();
        return;
    }
    // A missing target and a missing method both end as null, and so give the same error.
    const Method* method = component ? component->GetClass().FindMethod(call.method) : nullptr;
    if (!method) origin.Fail(Format("no component there has a method {0}", call.method));
    if (call.args.size() > method->arity) origin.Fail(Format("{0} takes {1} arguments", call.method, method->arity));
    method->Check(call.args, {.holder = component->Owner().Get()});
}

struct CallType final : detail::TypeImpl<CallType, Call> {
    void Read(void* value, const Node& node, const ReadContext& context) const override {
        const std::string_view text = node.AsText();
        const std::size_t open = std::min(text.find('('), text.size());
        if (open < text.size() && !text.ends_with(')')) node.Fail("a call with several arguments needs quotes");
        const std::string_view head = text.substr(0, open);
        // Searched in the head only, so a dot in an argument such as 2.5 does not count.
        // "^Torch:Light.SetEnabled(false)" gives the reference "^Torch:Light", the method
        // "SetEnabled" and the argument "false". Without a dot, npos + 1 wraps to 0 and the whole
        // head is the method.
        const std::size_t dot = head.rfind('.');
        const std::string_view reference =
            dot == std::string_view::npos ? "" : head.substr(0, std::max<size_t>(dot, 1));

        Call& call = Cast(value);
        call.method = head.substr(dot + 1);
        call.args = open < text.size() ? ParseArguments(text.substr(open + 1, text.size() - open - 2), node)
                                       : std::vector<Node>();
        call.target = FindTarget(reference, call.method, node, context.holder);
        CheckCall(call, node);
    }
    Node Write(const void* value) const override { return Node::Text(Cast(value).method); }
    void Copy(void* to, const void* from, const Remapper* remapper) const override {
        Cast(to) = Cast(from);
        // The assignment took the target over as it was; this copies it once more by way of the
        // remapper.
        TypeOf<Ref<SceneObject>>().Copy(&Cast(to).target, &Cast(from).target, remapper);
    }
};

}  // namespace

const Type& TypeFor<Call>::Get() {
    return CallType::Get();
}

void Call::Invoke(std::span<const Node> eventArgs) const {
    // "Close" and "Close()" both have no arguments of their own, so both get the event's.
    const std::span<const Node> given = args.empty() ? eventArgs : std::span(args);
    if (auto* component = dynamic_cast<Component*>(target.Target())) {
        component->Guarded([&] {
            const ReadContext context{.holder = component->Owner().Get()};
            component->GetClass().FindMethod(method)->Invoke(component->Instance(), given, context);
        });
    } else if (target) {
        // With no argument at all, the object is made inactive.
        static_cast<SceneObject*>(target.Target())->SetActive(!given.empty() && given.front().AsBool());
    }
}

}  // namespace gloam
