// Hands the game's catalogue of types, templates and scenes to the replication layer, which asks at every start.
#pragma once

#include "platform/replication/net_registry.h"

namespace gloam {

struct NetSchemaSetup {
    static void EnvironmentSetup(NetRegistry& registry);
};

// The keys of the state types, in the order of their ids. The chat state has none.
const std::vector<NetTypeKey>& StateSerializerTypeIds();

}  // namespace gloam
