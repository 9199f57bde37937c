// Commands for a script that plays beside a second process. The two keep in step through files in a folder of their
// own, not through the network under test.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "game/actors/mob.h"
#include "game/coop/floor_transfer.h"
#include "game/core/game_manager.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item.h"
#include "platform/common/files.h"
#include "platform/common/text.h"
#include "platform/replication/net_settings.h"
#include "platform/replication/network.h"
#include "playtest/command.h"

namespace gloam {

namespace {

constexpr char kFolderVariable[] = "GLOAM_PEER_FOLDER";
constexpr char kPortVariable[] = "GLOAM_PEER_PORT";
constexpr float kPatienceSeconds = 90;
constexpr float kAgreementSeconds = 8;
constexpr float kCensusInterval = 0.25f;

pid_t peer = 0;

std::string NotePath(const std::string& name) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) Playtest::Fail("there is no peer");
    return Format("{0}/{1}", folder, name);
}

void WriteNote(const std::string& name, const std::string& text) {
    std::ofstream(NotePath(name + ".new")) << text;
    std::filesystem::rename(NotePath(name + ".new"), NotePath(name));
}

std::string ReadNote(const std::string& name) {
    std::ifstream file(NotePath(name));
    return {std::istreambuf_iterator<char>(file), {}};
}

bool HasNote(const std::string& name) {
    return std::filesystem::exists(NotePath(name));
}

// Whatever the game's clock does meanwhile.
bool AwaitInRealTime(Playtest& playtest, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(kPatienceSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        playtest.RunFrames(1);
        if (!Network::IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// What both peers must see alike: the depth, the floor and its surfaces, and every entity but projectiles and effects.
std::string Census() {
    std::string census = Format("{0} {1}\n", Scene::Name(), GameManager::Instance->curDungLvl);
    if (const std::optional<Floor>& floor = GenerationManager::Instance->GEN->floor) {
        const FloorTransfer cells = FloorTransfer::Of(*floor, {});
        census += Format("{0}\n{1} surfaces\n", text::Join(cells.columns, "\n"), Count(cells.surfaces));
    }
    for (const Ref<NetEntity>& entity : Network::Entities()) {
        if (entity->state == "ArrowState") continue;
        const std::string source = text::Split(entity->Owner()->TemplatePath(), '/').back();
        census += Format("{0}:{1} {2}", entity->OwnerPeer(), entity->Id().serial, source);
        if (const Ref<Mob> mob = entity->GetComponent<Mob>()) census += Format(" level {0}", std::max(mob->lvl, 1));
        if (const Ref<ItemDrop> drop = entity->GetComponent<ItemDrop>()) {
            census += drop->item ? " " + drop->item->Name : Format(" worth {0}", drop->Value);
        }
        census += entity->Owner()->ActiveSelf() ? "\n" : " hidden\n";
    }
    return census;
}

std::string FirstDifference(const std::string& here, const std::string& there) {
    const std::vector<std::string> ours = text::Split(here, '\n'), theirs = text::Split(there, '\n');
    const auto [our, their] = std::ranges::mismatch(ours, theirs);
    return Format("'{0}' here, '{1}' there", our == ours.end() ? "" : *our, their == theirs.end() ? "" : *their);
}

}  // namespace

PLAYTEST_COMMAND("peer start", "SCRIPT", "runs a script in a second process, on a port that only the two share") {
    static const files::TemporaryFolder notes;
    NetSettings::Current().firstPort = static_cast<uint16_t>(10000 + getpid() % 4000 * NetSettings::kPortCount);
    setenv(kFolderVariable, notes.Path().c_str(), 1);
    setenv(kPortVariable, ToText(NetSettings::Current().firstPort).c_str(), 1);
    const std::string script = args.Text(0);
    peer = fork();
    if (peer < 0) Playtest::Fail("cannot start a process");
    if (peer > 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program beside this one, which is this one unless another program plays the host's script.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("playtest");
    execl(program.c_str(), "playtest", "--seed", "2", script.c_str(), nullptr);
    _exit(1);
}

PLAYTEST_COMMAND("peer hello", "", "begins a script that `peer start` runs") {
    const char* port = std::getenv(kPortVariable);
    if (!port) Playtest::Fail("this script is another's peer");
    NetSettings::Current().firstPort = static_cast<uint16_t>(ParseInt(port).value_or(0));
}

PLAYTEST_COMMAND("peer meet", "NAME", "waits until the other script has come to the same line") {
    WriteNote(args.Text(0) + (peer ? ".first" : ".second"), "");
    const std::string other = args.Text(0) + (peer ? ".second" : ".first");
    if (!AwaitInRealTime(playtest, [&] { return HasNote(other); })) Playtest::Fail("the other script did not come");
}

PLAYTEST_COMMAND("peer agree", "NAME", "meets the other script, and fails unless both come to see the same floor") {
    playtest.Execute("peer meet " + args.Text(0));
    const std::string note = args.Text(0) + ".census", done = args.Text(0) + ".agreed";
    for (float waited = 0; !HasNote(done); waited += kCensusInterval) {
        if (!peer) WriteNote(note, Census());
        if (peer && ReadNote(note) == Census()) return WriteNote(done, "");
        if (peer && waited > kAgreementSeconds) Playtest::Fail(FirstDifference(Census(), ReadNote(note)));
        playtest.RunFor(kCensusInterval);
    }
}

PLAYTEST_COMMAND("peer vanish", "", "freezes this process for good, as a pulled cable would") {
    raise(SIGSTOP);
}

PLAYTEST_COMMAND("peer end", "", "waits for the second process, and fails if it did") {
    int status = 0;
    const bool ended = AwaitInRealTime(playtest, [&] { return waitpid(peer, &status, WNOHANG) == peer; });
    if (!ended || status != 0) Playtest::Fail("the other script failed");
}

}  // namespace gloam
