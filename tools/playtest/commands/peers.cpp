// Commands for a script that plays beside a second process. The two keep in step through files in a folder of their
// own, not through the network under test.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/coop/floor_transfer.h"
#include "game/core/game_manager.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item.h"
#include "platform/common/files.h"
#include "platform/common/stop_signals.h"
#include "platform/common/text.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/net_settings.h"
#include "platform/replication/network.h"
#include "playtest/command.h"
#include "playtest/ports.h"

namespace gloam {

namespace {

constexpr char kFolderVariable[] = "GLOAM_PEER_FOLDER";
constexpr char kPortVariable[] = "GLOAM_PEER_PORT";
constexpr char kPlaceVariable[] = "GLOAM_PEER_PLACE";
// The network namespace of a guest that plays apart, behind a router of its own.
constexpr char kNamespaceVariable[] = "GLOAM_GUEST_NETNS";
constexpr float kPatienceSeconds = 90;
constexpr float kAgreementSeconds = 30;
constexpr float kCensusInterval = 0.25f;

// A guest that its host leaves behind, as when the host fails or is asked to end, is asked to end in turn, so that it
// quits as a player's quit would instead of being killed with its host.
constexpr auto kGuestEndingPatience = std::chrono::seconds(10);
constexpr auto kGuestEndingPoll = std::chrono::milliseconds(20);

// Tells whether it ended in time; it is waited for then.
bool AwaitEnd(pid_t process, std::chrono::steady_clock::time_point deadline) {
    while (waitpid(process, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(kGuestEndingPoll);
    }
    return true;
}

// The guests that this script has started, by place, and the folder of their notes, which outlasts them; a guest's
// own list is empty. A guest that `peer end` has waited for is 0.
struct Peers {
    Peers() = default;
    Peers(const Peers&) = delete;
    ~Peers() {
        std::erase(guests, 0);
        for (const pid_t guest : guests) {
            kill(guest, SIGTERM);
            kill(guest, SIGCONT);  // one that vanished is frozen, and reads the request only once it runs again
        }
        const auto deadline = std::chrono::steady_clock::now() + kGuestEndingPatience;
        for (const pid_t guest : guests) {
            if (AwaitEnd(guest, deadline)) continue;
            kill(guest, SIGKILL);
            waitpid(guest, nullptr, 0);
        }
    }

    std::vector<pid_t> guests;
    std::optional<files::TemporaryFolder> notes;
} peers;
std::vector<pid_t>& guests = peers.guests;

std::string NotePath(const std::string& name) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) Playtest::Fail("there is no peer");
    return Format("{0}/{1}", folder, name);
}

// Several scripts may write the same note, so each writes its own draft first.
void WriteNote(const std::string& name, const std::string& text) {
    const std::string draft = NotePath(Format("{0}.new{1}", name, getpid()));
    std::ofstream(draft) << text;
    std::filesystem::rename(draft, NotePath(name));
}

std::string ReadNote(const std::string& name) {
    std::ifstream file(NotePath(name));
    return {std::istreambuf_iterator<char>(file), {}};
}

bool HasNote(const std::string& name) {
    return std::filesystem::exists(NotePath(name));
}

// The script that starts the others is at place 0, its guests at 1, 2...
int OwnPlace() {
    const char* place = std::getenv(kPlaceVariable);
    return place ? ParseInt(place).value_or(0) : 0;
}

// As many as the first script has started so far. It starts all before it meets anyone.
int ScriptCount() {
    return ParseInt(ReadNote("scripts")).value_or(1);
}

bool AllHaveNote(const std::string& name) {
    for (int place = 0; place < ScriptCount(); ++place) {
        if (!HasNote(Format("{0}.{1}", name, place))) return false;
    }
    return true;
}

// A guest that has ended without coming to a line will never come. It is left for `peer end` to collect.
bool AGuestEndedBefore(const std::string& name) {
    for (size_t index = 0; index < guests.size(); ++index) {
        const std::string note = Format("{0}.{1}", name, index + 1);
        siginfo_t info{};
        const bool ended = !HasNote(note) && waitid(P_PID, guests[index], &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                           info.si_pid == guests[index];
        if (ended && !HasNote(note)) return true;
    }
    return false;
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

// What both peers must see alike: the depth, the floor and its surfaces, and every entity but projectiles and effects,
// with the monsters that count for clearing the floor and the pickups that are not drawn, and when asked the heroes'
// health, in the tenths that the network carries.
std::string Census(bool health) {
    std::string census = Format("{0} {1}\n", Scene::Name(), GameManager::Instance->curDungLvl);
    if (const std::optional<Floor>& floor = GenerationManager::Instance->GEN->floor) {
        const FloorTransfer cells = FloorTransfer::Of(*floor, {});
        census += Format("{0}\n{1} surfaces\n", text::Join(cells.columns, "\n"), Count(cells.surfaces));
    }
    for (const Ref<NetEntity>& entity : Network::Entities()) {
        if (entity->state == "ArrowState") continue;
        const std::string source = text::Split(entity->Owner()->TemplatePath(), '/').back();
        census += Format("{0}:{1} {2}", entity->OwnerPeer(), entity->Id().serial, source);
        if (const Ref<Mob> mob = entity->GetComponent<Mob>()) {
            census += Format(" level {0}", std::max(mob->lvl, 1));
            if (Contains(GameManager::Instance->mobsGo, entity->Owner())) census += " counted";
        }
        if (const Ref<ItemDrop> drop = entity->GetComponent<ItemDrop>()) {
            census += drop->item ? " " + drop->item->Name : Format(" worth {0}", drop->Value);
            // A pickup taken here is drawn clear at once, and lies on until its owner removes it everywhere.
            if (drop->itemSprite && drop->itemSprite->color.a == 0) census += " unseen";
        }
        if (const Ref<Character> hero = entity->GetComponent<Character>(); hero && health) {
            census += Format(" health {0}", ToText(RoundToInt(hero->HP * 10) / 10.f, "F1"));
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

PLAYTEST_COMMAND("peer start", "SCRIPT [apart]",
                 "runs a script in a process of its own, on ports that only they share; apart: in the network "
                 "namespace that GLOAM_GUEST_NETNS names") {
    const bool apart = args.Size() > 1 && args.Text(1) == "apart";
    if (args.Size() > 1 && !apart) Playtest::Fail("the second word can only be apart");
    const char* space = std::getenv(kNamespaceVariable);
    if (apart && !space) Playtest::Fail("GLOAM_GUEST_NETNS names no namespace");
    const int spaceFile = apart ? open(Format("/var/run/netns/{0}", space).c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (apart && spaceFile < 0) Playtest::Fail(Format("there is no network namespace {0}", space));
    if (!peers.notes) peers.notes.emplace();
    NetSettings::Current().firstPort = OwnTestPorts();
    setenv(kFolderVariable, peers.notes->Path().c_str(), 1);
    setenv(kPortVariable, ToText(NetSettings::Current().firstPort).c_str(), 1);
    const std::string& script = args.Text(0);
    const int place = static_cast<int>(guests.size()) + 1;
    WriteNote("scripts", ToText(place + 1));
    const pid_t guest = fork();
    if (guest < 0) Playtest::Fail("cannot start a process");
    if (guest > 0) {
        if (spaceFile >= 0) close(spaceFile);
        return guests.push_back(guest);
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (apart && (setns(spaceFile, CLONE_NEWNET) != 0 || setenv("GLOAM_NETNS", space, 1) != 0)) _exit(1);
    setenv(kPlaceVariable, ToText(place).c_str(), 1);
    // The program beside this one, which is this one unless another program plays the first script.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("playtest");
    const std::string seed = ToText(place + 1);
    execl(program.c_str(), "playtest", "--seed", seed.c_str(), script.c_str(), nullptr);
    _exit(1);
}

PLAYTEST_COMMAND("peer hello", "", "begins a script that `peer start` runs") {
    const char* port = std::getenv(kPortVariable);
    if (!port) Playtest::Fail("this script is another's peer");
    NetSettings::Current().firstPort = static_cast<uint16_t>(ParseInt(port).value_or(0));
}

PLAYTEST_COMMAND("peer meet", "NAME", "waits until every other script has come to the same line") {
    const std::string& name = args.Text(0);
    WriteNote(Format("{0}.{1}", name, OwnPlace()), "");
    bool ended = false;
    if (!AwaitInRealTime(playtest, [&] { return AllHaveNote(name) || (ended = AGuestEndedBefore(name)); })) {
        Playtest::Fail("another script did not come");
    }
    if (ended) Playtest::Fail("another script ended before it came");
}

PLAYTEST_COMMAND("peer agree", "NAME [health]",
                 "meets the other scripts, and fails unless all come to see the same floor; health: and the same "
                 "health on every hero") {
    const bool health = args.Size() > 1 && args.Text(1) == "health";
    if (args.Size() > 1 && !health) Playtest::Fail("the second word can only be health");
    playtest.Execute("peer meet " + args.Text(0));
    const std::string note = args.Text(0) + ".census", agreed = args.Text(0) + ".agreed";
    const bool first = OwnPlace() == 0;
    if (!first) WriteNote(Format("{0}.0", agreed), "");
    for (float waited = 0; !AllHaveNote(agreed); waited += kCensusInterval) {
        if (first) WriteNote(note, Census(health));
        if (!first && ReadNote(note) == Census(health)) WriteNote(Format("{0}.{1}", agreed, OwnPlace()), "");
        if (!first && waited > kAgreementSeconds && !HasNote(Format("{0}.{1}", agreed, OwnPlace()))) {
            Playtest::Fail(FirstDifference(Census(health), ReadNote(note)));
        }
        if (first && waited > kPatienceSeconds) Playtest::Fail("another script saw another floor");
        playtest.RunFor(kCensusInterval);
    }
}

PLAYTEST_COMMAND("peer vanish", "", "freezes this process for good, as a pulled cable would") {
    raise(SIGSTOP);
}

PLAYTEST_COMMAND("peer hold", "SECONDS",
                 "stops this process for a while, with no frame and nobody served, as a busy machine can") {
    stop_signals::SleepUnlessStopped(std::chrono::duration<double>(args.Number(0)));
    playtest.StopIfAsked();
}

PLAYTEST_COMMAND("peer end", "", "waits for the scripts that this one started, and fails if any did") {
    for (pid_t& guest : guests) {
        int status = 0;
        const bool ended = AwaitInRealTime(playtest, [&] { return waitpid(guest, &status, WNOHANG) == guest; });
        if (ended) guest = 0;
        if (!ended || status != 0) Playtest::Fail("another script failed");
    }
    guests.clear();
}

}  // namespace gloam
