/*
 * Keeps the numbering that a session shares with its peers. One setup function is stored for the
 * whole process, and FromSchema() runs it on an empty registry to fill it. Types carry their own
 * ids, while tokens are numbered by position, so peers must register token classes in the same
 * order.
 */
#include "platform/replication/net_registry.h"

#include "platform/common/format.h"
#include "platform/common/lists.h"

namespace gloam {
namespace {

// Initialised at compile time, so a schema installed during static initialisation cannot be
// overwritten by a later initialiser.
constinit NetRegistry::Setup installedSchema = nullptr;

const NetType* FirstOf(const std::vector<const NetType*>& types, auto matches) {
    const auto found = std::ranges::find_if(types, matches);
    return found == types.end() ? nullptr : *found;
}

}  // namespace

bool NetRegistry::InstallSchema(Setup setup) {
    installedSchema = setup;
    return true;
}

NetRegistry NetRegistry::FromSchema() {
    NetRegistry registry;
    if (installedSchema) installedSchema(registry);
    return registry;
}

// Keeps only the address, so the type must outlive the registry. A clash throws before the list is
// touched.
void NetRegistry::Add(const NetType& type) {
    if (Find(type.id) || Find(type.key) || Find(type.described)) {
        throw std::logic_error(Format("The network type {0} (id {1}) is already registered", type.name, type.id));
    }
    types_.push_back(&type);
}

const NetType* NetRegistry::Find(int id) const {
    return FirstOf(types_, [&](const NetType* type) { return type->id == id; });
}

const NetType* NetRegistry::Find(const NetTypeKey& key) const {
    return FirstOf(types_, [&](const NetType* type) { return type->key == key; });
}

const NetType* NetRegistry::Find(const std::type_info& described) const {
    return FirstOf(types_, [&](const NetType* type) { return type->described == described; });
}

void NetRegistry::AddToken(const std::type_info& type, TokenFactory factory) {
    // Skipping a repeat keeps the first factory and leaves the kinds of later classes unshifted.
    if (TokenKind(type) < 0) tokens_.push_back({&type, factory});
}

int NetRegistry::TokenKind(const std::type_info& type) const {
    for (int kind = 0; kind < Count(tokens_); ++kind) {
        // Compares the type_info objects, not their addresses, as one class may have several.
        if (*tokens_[kind].type == type) return kind;
    }
    return -1;
}

NetTokenPtr NetRegistry::CreateToken(int kind) const {
    return HasIndex(tokens_, kind) ? tokens_[kind].create() : nullptr;
}

}  // namespace gloam
