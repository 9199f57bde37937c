// The state of a co-op run that its host owns: the floor, and the vote for the next one.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class DungeonNetworkManager : public Component {
public:
    static inline Ref<DungeonNetworkManager> Instance;

    // TODO(coop): the replicated state.
    bool DungIsActive() const { return false; }
    void ChangeDungState(bool /*active*/) {}
    void GetCurDeepFromNetwork() {}
    void ClientConfirmNextFloor() {}
    void StopNextFloor() {}
    void SetSpawnPosition(Vec2 /*position*/) {}
    void SendDungeon() {}
};

}  // namespace gloam
