// A class as reflection knows it: its name, its base, its authored fields and the methods that content may call.
#pragma once

#include <functional>
#include <span>

#include "platform/reflect/type.h"

namespace gloam {

struct Field {
    std::string_view name;
    const std::type_info* id = nullptr;
    const Type& (*type)() = nullptr;
    std::ptrdiff_t offset = 0;

    void* In(void* instance) const { return static_cast<char*>(instance) + offset; }
    const void* In(const void* instance) const { return static_cast<const char*>(instance) + offset; }
};

struct Method {
    std::string_view name;
    std::size_t arity = 0;
    // Reads the arguments and, unless the instance is null, calls. Missing arguments are zero; extra ones are ignored.
    void (*call)(void* instance, std::span<const Node> args, const ReadContext& context) = nullptr;
    std::ptrdiff_t offset = 0;

    void Invoke(void* instance, std::span<const Node> args, const ReadContext& context = {}) const {
        call(static_cast<char*>(instance) + offset, args, context);
    }
    // Throws DataError unless the arguments fit.
    void Check(std::span<const Node> args, const ReadContext& context = {}) const { call(nullptr, args, context); }
};

// An instance is always passed as the address of the whole object of this very class.
// A record reads from a map by field name, or from a list in field order: [1, 2] is a Vec2.
class Class final : public Type {
public:
    // Null for a class that is not reflected.
    static const Class* Find(std::string_view name);
    static const Class* Find(const std::type_info& id);
    // Throws for a class that is not reflected.
    static const Class& Get(const std::type_info& id);
    static std::vector<const Class*> All();

    bool IsA(const std::type_info& other) const;
    const Field* FindField(std::string_view fieldName) const;
    const Method* FindMethod(std::string_view methodName) const;

    void Read(void* instance, const Node& node, const ReadContext& context) const override;
    Node Write(const void* instance) const override;
    void Copy(void* to, const void* from, const Remapper* remapper) const override;
    void ReadField(void* instance, const Node& entry, const ReadContext& context) const;

    std::string_view name;
    const std::type_info* id = nullptr;
    const Class* base = nullptr;
    // Inherited ones included, base first.
    std::vector<Field> fields;
    std::vector<Method> methods;
    // Reads a short form of the record; false leaves the node to the usual reading.
    std::function<bool(void* instance, const Node&, const ReadContext&)> shorthand;

    // What the scene layer knows of components and assets. Kind and order are inherited.
    std::string_view kind;
    int order = 0;
    unsigned callbacks = 0;
    void* (*create)() = nullptr;
    // Calls the class's own OnTransformChanged, with no look at the component's virtual table.
    void (*transformChanged)(void* component) = nullptr;
    void* (*clone)(const void* original) = nullptr;
};

// A field, or a field of a field ("color.a"), found in an instance.
struct FieldLocation {
    void* address = nullptr;
    const Field* field = nullptr;

    explicit operator bool() const { return field != nullptr; }
};
FieldLocation LocateField(const Class& type, void* instance, std::string_view dottedPath);

}  // namespace gloam
