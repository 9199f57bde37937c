/*
 * Fills a registry with the game's networked types and its two name tables. A startup hook
 * installs EnvironmentSetup, which adds the property groups, the command, the listed events and
 * the states, then sets the tables. The key list below is written by hand, so a new state type has
 * to be entered in both places.
 */
#include "game/net_schema/net_schema_setup.h"

#include "game/net_schema/net_event_list.h"
#include "game/net_schema/net_events.h"
#include "game/net_schema/net_scenes.h"
#include "game/net_schema/net_states.h"
#include "game/net_schema/net_templates.h"
#include "game/net_schema/player_commands.h"
#include "platform/reflect/enumeration.h"

namespace gloam {
namespace {

GLOAM_AT_STARTUP(NetRegistry::InstallSchema(&NetSchemaSetup::EnvironmentSetup));

template <class... Types>
std::vector<NetTypeKey> KeysOf() {
    return {NetKeyOf(Types::kTypeName)...};
}

}  // namespace

void NetSchemaSetup::EnvironmentSetup(NetRegistry& registry) {
    registry.Add<CreatureAtts, NetCharacterStats, CustomObject, MobStats, DungeonMap, DungeMapStringArray,
                 DungeonSurfaces>();
    registry.Add<PlayerCommands>();
#define NET_REGISTER_EVENT(Name) registry.Add<Name>();
    NET_FOR_EACH_EVENT(NET_REGISTER_EVENT)
#undef NET_REGISTER_EVENT
    registry.Add<ICreatureState, ICharacterState, IUsableObjectState, IArrowState, IDropState, IContainerState,
                 IStaticObject, IPlayerInfo, IBossState_Pumpkinhead, IBossState_Butcher, IDungeonState,
                 ICustomLocationState, IStaticObjectCustomArray, IBloodState, IChatState>();
    registry.templates = NetTemplates();
    registry.scenes = NetScenes::AllScenes();
}

// Position and id part company after the gap at 35. ICreatureState, id 31, sits at index 5, which
// is 31 - 26, but IBloodState, id 36, sits at index 9 and not 10. Look a type up by its key
// instead of computing its index.
const std::vector<NetTypeKey>& StateSerializerTypeIds() {
    static const std::vector<NetTypeKey> keys =
        KeysOf<IArrowState, ICustomLocationState, IDropState, IPlayerInfo, IStaticObject, ICreatureState,
               IBossState_Pumpkinhead, IDungeonState, IStaticObjectCustomArray, IBloodState, ICharacterState,
               IBossState_Butcher, IUsableObjectState, IContainerState>();
    return keys;
}

}  // namespace gloam
