// Commands for scripts that run as one peer of a session, each in a process of its own.
#include "platform/replication/network.h"

#include <sys/stat.h>

#include "game/core/fading.h"
#include "game/core/game_manager.h"
#include "platform/common/files.h"
#include "platform/replication/net_settings.h"
#include "platform/services/backend.h"
#include "playtest/command.h"

namespace gloam {

PLAYTEST_COMMAND("network port", "PORT", "sets the first port on which rooms are opened and looked for") {
    // Changes the settings of this process only, so each peer that is to find the others has to
    // set the same port.
    NetSettings::Current().firstPort = static_cast<uint16_t>(args.Integer(0));
}

PLAYTEST_COMMAND("network apart", "",
                 "lets this process use the interfaces of its network namespace, which GLOAM_NETNS must name") {
    const char* space = std::getenv("GLOAM_NETNS");
    struct stat own {
    }, named{};
    // Two paths lead to the same namespace when device and inode both agree. A variable that is
    // not set, or a path that cannot be read, counts as not inside; the variable is tested first
    // because the path is built from it.
    const bool inside = space && stat("/proc/self/ns/net", &own) == 0 &&
                        stat(Format("/var/run/netns/{0}", space).c_str(), &named) == 0 && own.st_dev == named.st_dev &&
                        own.st_ino == named.st_ino;
    if (!inside) Playtest::Fail("this process does not run in the network namespace that GLOAM_NETNS names");
    // Set only once the check has passed, so a script started in the wrong namespace stops before
    // it uses any interface.
    NetSettings::Current().apart = true;
}

// Before the first scene, which signs in.
PLAYTEST_COMMAND("network server", "",
                 "uses the back-end server at GLOAM_SERVER_URL, trusting the certificate in GLOAM_SERVER_CERTIFICATE") {
    const char* url = std::getenv("GLOAM_SERVER_URL");
    const char* certificate = std::getenv("GLOAM_SERVER_CERTIFICATE");
    if (!url || !certificate) Playtest::Fail("GLOAM_SERVER_URL and GLOAM_SERVER_CERTIFICATE name no server");
    // The URL is handed on as it is, while the certificate variable holds the path of a file whose
    // text is read here.
    Backend::UseServer(url, files::ReadText(certificate));
}

PLAYTEST_COMMAND("network impair", "LOSS DELAY [JITTER]", "gives the next client a bad connection: a share, seconds") {
    // For example, `network impair 0.1 0.2` loses a tenth and delays by 0.2 s; the jitter is 0
    // unless given.
    NetSettings::Current().impairment = {args.Number(0), args.Number(1), args.Number(2, 0)};
}

// The stairs store the purse before they leave, and so does this.
PLAYTEST_COMMAND("network scene", "NAME", "on the host: takes the party to a scene, as the stairs would") {
    // Skipped while there is no game manager, as before the game has set one up.
    if (GameManager::Instance) GameManager::Instance->SavePrefs();
    Fading::LoadScene(args.Text(0), false, true, false);
}

PLAYTEST_COMMAND("network entities", "", "prints every attached entity with its owner and position") {
    for (const Ref<NetEntity>& entity : Network::Entities()) {
        const Vec2 at = entity->Position2D();
        // The owner's peer and the serial together tell entities apart, in the same form that
        // `peer agree` compares: 2:17.
        playtest.Print(Format("{0}:{1} {2} at {3:F2}, {4:F2}", entity->OwnerPeer(), entity->Id().serial,
                              entity->Owner()->Name(), at.x, at.y));
    }
}

}  // namespace gloam
