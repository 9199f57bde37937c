// Commands for scripts that run as one peer of a session, each in a process of its own.
#include "platform/replication/network.h"

#include "game/core/fading.h"
#include "game/core/game_manager.h"
#include "platform/replication/net_settings.h"
#include "playtest/command.h"

namespace gloam {

PLAYTEST_COMMAND("network port", "PORT", "sets the first port on which rooms are opened and looked for") {
    NetSettings::Current().firstPort = static_cast<uint16_t>(args.Integer(0));
}

PLAYTEST_COMMAND("network impair", "LOSS DELAY [JITTER]", "gives the next client a bad connection: a share, seconds") {
    NetSettings::Current().impairment = {args.Number(0), args.Number(1), args.Number(2, 0)};
}

// The stairs store the purse before they leave, and so does this.
PLAYTEST_COMMAND("network scene", "NAME", "on the host: takes the party to a scene, as the stairs would") {
    if (GameManager::Instance) GameManager::Instance->SavePrefs();
    Fading::LoadScene(args.Text(0), false, true, false);
}

PLAYTEST_COMMAND("network entities", "", "prints every attached entity with its owner and position") {
    for (const Ref<NetEntity>& entity : Network::Entities()) {
        const Vec2 at = entity->Position2D();
        playtest.Print(Format("{0}:{1} {2} at {3:F2}, {4:F2}", entity->OwnerPeer(), entity->Id().serial,
                              entity->Owner()->Name(), at.x, at.y));
    }
}

}  // namespace gloam
