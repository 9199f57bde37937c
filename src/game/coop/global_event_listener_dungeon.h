// Sends and receives the events that concern a whole co-op run.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class GlobalEventListener_Dungeon {
public:
    static inline Vec2 CachedSpawnPosition;

    // TODO(coop): add up the levels of all players.
    static int GetGlobalLvl(int /*calcBaseLvl*/) { return 0; }

    // TODO(coop): send and receive them.
    static void SendEvent_GetGold(int /*value*/) {}
    static void SendEvent_GetGems(int /*value*/) {}
    static void SendEvent_ForceDungRequest() {}
    static void SendEvent_GetHP(int /*value*/) {}
    static void SendEvent_GetMP(int /*value*/) {}
    static void SendEvent_GetXP(int /*value*/) {}
    static void SendEvent_ShowPopup(Vec2 /*worldPosition*/, const std::string& /*textDef*/,
                                    const std::string& /*textTrans*/, Color /*color*/) {}
    static void SendEvent_ReturnToTheFortress() {}
};

}  // namespace gloam
