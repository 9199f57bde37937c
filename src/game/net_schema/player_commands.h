// The schema's one command: input from an entity's controller, and the owner's result. Heroes travel as state and
// events, so none is ever sent; it is registered so that every peer has the same catalogue.
#pragma once

#include "game/net_schema/net_objects.h"
#include "platform/replication/net_type.h"

namespace gloam {

struct PlayerCommandsInput : NetGroup {
    NET_TYPE(48, "PlayerCommandsInput");
    using NetGroup::NetGroup;

    NET_PROPERTY(Vec3, Direction, .range = {-1, 1}, .packing = {-1, 10, 5}, .to = kNetToAll);
    NET_PROPERTY(bool, AtckSpd, .to = kNetToAll);
    NET_PROPERTY(bool, AtckStr, .to = kNetToAll);
    NET_PROPERTY(bool, AtckSpec, .to = kNetToAll);
};

struct PlayerCommandsResult : NetGroup {
    NET_TYPE(49, "PlayerCommandsResult");
    using NetGroup::NetGroup;

    NET_PROPERTY(Vec3, Position, .range = {-64, 256}, .packing = {-64, 20, 13}, .snap = 0.5f, .to = kNetToAll);
    NET_PROPERTY(Vec3, Velocity, .range = {-16, 16}, .packing = {-16, 20, 10}, .snap = 0.5f, .to = kNetToAll);
};

struct PlayerCommandsLocalResult : PlayerCommandsResult {
    NET_TYPE(50, "PlayerCommandsLocalResult");
    using PlayerCommandsResult::PlayerCommandsResult;
};

struct PlayerCommands : NetObject {
    NET_TYPE(1, "PlayerCommands");
    static constexpr bool kInstant = false;
    static constexpr bool kOnePerFrame = true;
    static constexpr int kCorrectionFrames = 30;
    static constexpr bool kCompressZeros = false;
    static constexpr bool kDeltaInput = false;
    static constexpr bool kDeltaResult = false;

    static NetPooled<PlayerCommands> Create() { return NetType::Of<PlayerCommands>().Create<PlayerCommands>(); }

    NET_GROUP(PlayerCommandsInput, Input);
    NET_GROUP(PlayerCommandsResult, Result);
    NET_GROUP(PlayerCommandsLocalResult, LocalResult);
};

}  // namespace gloam
