/*
 * Expands the scene list into a static table of names whose ids start at 0.
 */
#include "game/net_schema/net_scenes.h"

namespace gloam {

const NetNameTable& NetScenes::AllScenes() {
#define NET_LIST_SCENE(name) name,
    static constexpr std::string_view kNames[] = {NET_FOR_EACH_SCENE(NET_LIST_SCENE)};
#undef NET_LIST_SCENE
    static const NetNameTable table(0, kNames);
    return table;
}

}  // namespace gloam
