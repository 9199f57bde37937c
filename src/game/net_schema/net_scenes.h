// The scenes that a host can load for the whole session. Peers name one by its place in the list, counted from 0.
#pragma once

#include "platform/replication/net_name_table.h"

// clang-format off
#define NET_FOR_EACH_SCENE(DO) \
    DO(mainMenu) DO(_tutorial_light) DO(Base) DO(characters) DO(world) DO(floor_catacombs) DO(floor_crypt) \
    DO(floor_catacombsBoss) DO(floor_prison) DO(floor_prisonBoss) DO(floor_tomb) DO(floor_waterDung) DO(_shop) \
    DO(_ambush) DO(_ambush2) DO(floor_waterDungBoss) DO(floor_ruins) DO(floor_dirtDung) DO(_loadingScreen) \
    DO(_treasury1) DO(_treasury3) DO(_treasury4) DO(_treasury5) DO(_miniBoss_JACK) DO(_miniBoss_JACK_Hunter) \
    DO(_miniBoss_DARK_WIZ) DO(_miniBoss_GIANT_SPIDER) DO(locMini_undeadTomb) DO(_miniBoss_BUTCHER)
// clang-format on

namespace gloam {

struct NetScenes {
#define NET_SCENE_NAME(name) static constexpr std::string_view name = #name;
    NET_FOR_EACH_SCENE(NET_SCENE_NAME)
#undef NET_SCENE_NAME

    // -1 for a scene that is not listed.
    static int GetSceneIndex(std::string_view name) {
        return AllScenes().IdOf(name);
    }
    // Empty for an index that is not listed.
    static std::string_view GetSceneName(int index) {
        return AllScenes().NameOf(index);
    }
    static const NetNameTable& AllScenes();
};

}  // namespace gloam
