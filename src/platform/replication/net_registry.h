// Everything that peers name by number: types, tokens, templates and scenes. Each session fills one of its own.
#pragma once

#include "platform/replication/net_name_table.h"
#include "platform/replication/net_type.h"

namespace gloam {

class NetRegistry {
public:
    using Setup = void (*)(NetRegistry&);
    using TokenFactory = NetTokenPtr (*)();

    // The game calls this once, before main(). Returns true.
    static bool InstallSchema(Setup setup);
    // A registry filled with the installed schema.
    static NetRegistry FromSchema();

    // Throws if the type's id, key or class is already there.
    void Add(const NetType& type);
    template <class... Types>
    void Add() {
        (Add(NetType::Of<Types>()), ...);
    }
    const std::vector<const NetType*>& Types() const { return types_; }
    // Null if there is none.
    const NetType* Find(int id) const;
    const NetType* Find(const NetTypeKey& key) const;
    const NetType* Find(const std::type_info& described) const;

    // A token's kind is its place in the order of registration. Adding a class again changes nothing.
    void AddToken(const std::type_info& type, TokenFactory factory);
    // -1 for a class that is not registered.
    int TokenKind(const std::type_info& type) const;
    // Null for an unknown kind.
    NetTokenPtr CreateToken(int kind) const;

    NetNameTable templates;
    NetNameTable scenes;

private:
    struct TokenClass {
        const std::type_info* type;
        TokenFactory create;
    };

    std::vector<const NetType*> types_;
    std::vector<TokenClass> tokens_;
};

}  // namespace gloam
