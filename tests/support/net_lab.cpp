/*
 * Builds the networks by running ip and nft through the shell, and starts programs inside them
 * with fork and `ip netns exec`. The bridge br0 in the public namespace is the switch into which
 * the server and each home's router are plugged by a veth pair. What has been made is noted in
 * spaces_ and started_, and the destructor works through these, processes before namespaces.
 */
#include "support/net_lab.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/common/format.h"

namespace gloam {
namespace {

constexpr const char* kPublicPrefix = "198.51.100";

// A home router: it hides the home behind its public address, lets in only what answers what went out, and drops the
// rest before it leaves a trace, as a router at home does.
constexpr const char* kRouterRules = R"(
table ip nat {
    chain out { type nat hook postrouting priority 100; oifname "wan" masquerade OPTIONS; }
}
table inet filter {
    chain in { type filter hook input priority 0; policy accept; iifname "wan" ct state new drop; }
    chain pass {
        type filter hook forward priority 0; policy drop;
        iifname "lan" accept;
        ct state established,related accept;
    }
}
)";

}  // namespace

// Looks at the effective user only; a missing tool shows up later, when Shell throws.
std::optional<std::string> NetLab::Unavailable() {
    if (geteuid() != 0) return "network namespaces need root, as CI has";
    return std::nullopt;
}

void NetLab::Shell(const std::string& command) {
    // The steps of a command are joined by &&, so the first that fails stops the rest and makes
    // the whole command throw.
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the network lab failed at: " + command);
}

// The process id keeps labs of different test processes apart, cut to its last five digits:
// 1234567 gives "gd34567-".
NetLab::NetLab() : prefix_(Format("gd{0}-", getpid() % 100000)) {
    // Both namespaces must exist before a link can be given an end in each.
    for (const char* part : {"pub", "srv"}) Make(Name(part));
    Shell(Format("ip -n {0} link add br0 type bridge && ip -n {0} link set br0 up", Public()));
    Shell(
        Format("ip link add srv netns {0} type veth peer name wan netns {1} && ip -n {0} link set srv master br0 up"
               " && ip -n {1} addr add {2}/24 dev wan && ip -n {1} link set wan up",
               Public(), Server(), kServerAddress));
}

void NetLab::Make(const std::string& space) {
    Shell(Format("ip netns add {0}", space));
    // Noted before the next command can throw, so a home that fails halfway is still removed by
    // the destructor.
    spaces_.push_back(space);
    Shell(Format("ip -n {0} link set lo up", space));
}

// The number ends the router's public address and is the second part of the home's network, so it
// must fit an address byte and be unique. It cannot be 10, which is the server's.
std::string NetLab::AddHome(int number, Router router) {
    const std::string gateway = Name(Format("gw{0}", number)), home = Name(Format("home{0}", number));
    Make(gateway);
    Make(home);
    // For home 3, link gw3 joins the bridge and its other end becomes the router's "wan" at
    // 198.51.100.3. The rules match on the names "wan" and "lan", so these must stay the same in
    // all of them.
    Shell(
        Format("ip link add gw{2} netns {0} type veth peer name wan netns {1} && ip -n {0} link set gw{2} master br0 up"
               " && ip -n {1} addr add {3}.{2}/24 dev wan && ip -n {1} link set wan up",
               Public(), gateway, number, kPublicPrefix));
    Shell(
        Format("ip link add lan netns {0} type veth peer name eth0 netns {1}"
               " && ip -n {0} addr add 10.{2}.0.1/24 dev lan && ip -n {0} link set lan up"
               " && ip -n {1} addr add 10.{2}.0.2/24 dev eth0 && ip -n {1} link set eth0 up"
               " && ip -n {1} route add default via 10.{2}.0.1",
               gateway, home, number));
    // Without this the kernel passes nothing between lan and wan, whatever the rules accept.
    Shell(Format("ip netns exec {0} sysctl -qw net.ipv4.ip_forward=1", gateway));
    std::string rules = kRouterRules;
    // Plain masquerade keeps the source port where it is free; fully-random has the kernel pick
    // one instead.
    rules.replace(rules.find("OPTIONS"), std::strlen("OPTIONS"), router == Router::randomPorts ? "fully-random" : "");
    const std::string file = Format("{0}/{1}.nft", folder_.Path(), gateway);
    files::WriteText(file, rules);
    Shell(Format("ip netns exec {0} nft -f {1}", gateway, file));
    return home;
}

pid_t NetLab::Start(const std::string& space, const std::vector<std::string>& command, const std::string& log) {
    // `ip netns exec` replaces itself with the command, so the pid from fork becomes that of the
    // program and signals reach it directly.
    std::vector<std::string> words{"ip", "netns", "exec", space};
    words.insert(words.end(), command.begin(), command.end());
    const pid_t process = fork();
    if (process < 0) throw std::runtime_error("cannot start a process");
    if (process == 0) {
        // Has the kernel kill the child if the test dies without running the destructor; the
        // setting outlasts the exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The descriptor closes itself at the exec, while its two copies stay open. If the log
        // cannot be opened, the program keeps the test's own output.
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when the exec fails. _exit skips the exit handlers and the buffered output
        // that fork copied from the test.
        _exit(127);
    }
    started_.push_back(process);
    return process;
}

int NetLab::Wait(pid_t process, double seconds) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Zero means that the process is still running.
    while (waitpid(process, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // End also reaps the process and forgets it, so nothing is left to do here.
            End(process, SIGKILL);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Its pid is free for reuse once reaped, so it must leave the list before End or the
    // destructor could signal a stranger.
    std::erase(started_, process);
    // A program killed by a signal also gives -1, not only one that ran out of time.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void NetLab::End(pid_t process, int signal) {
    // A process already waited for or ended is no longer listed, which makes a second call do
    // nothing.
    if (std::ranges::find(started_, process) == started_.end()) return;
    kill(process, signal);
    // Waits without a limit, so the signal must be one that really ends the program.
    waitpid(process, nullptr, 0);
    std::erase(started_, process);
}

NetLab::~NetLab() {
    // Walks a copy, because End erases from started_.
    for (const pid_t process : std::vector(started_)) End(process, SIGKILL);
    // Calls system directly, since Shell would throw out of a destructor; one failed removal does
    // not stop the others.
    for (const std::string& space : spaces_) std::system(Format("ip netns delete {0}", space).c_str());
}

}  // namespace gloam
