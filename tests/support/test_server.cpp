#include "support/test_server.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "platform/common/format.h"
#include "playtest/ports.h"

namespace gloam {
namespace {

// A port that the kernel hands out on its own (to another process's outgoing connection, say) may be taken between a
// kill and the restart on it; so the server's ports are chosen below that range, at random, and another is tried when
// one is in use. They lie above the blocks that tests host their games on, or a relay could take a port of another
// test's own block, and that test's host, on its next start, a port that a restart of the server waits for.
constexpr int kChoices = 20;
// A restart keeps its ports; one that another test holds for a moment is tried again for this long.
constexpr auto kLongestRestart = std::chrono::seconds(10);

int RandomPort() {
    int first = 32768;
    int last = 60999;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> first >> last;
    // Ports below the range, or above it if too few are below.
    const int lowest = FirstPortPastTestBlocks();
    const bool below = first - lowest >= 1000;
    thread_local std::mt19937 random(std::random_device{}());
    return below ? std::uniform_int_distribution(lowest, first - 1)(random)
                 : std::uniform_int_distribution(std::min(last + 1, 65535), 65535)(random);
}

// Reads a descriptor to its end.
std::string ReadAll(int descriptor) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(got));
    return text;
}

}  // namespace

TestServer::TestServer(bool relay, std::string database, std::string options)
    : database_(database.empty() ? File("server.db") : std::move(database)),
      options_(std::move(options)),
      relay_(relay) {
    const std::string command = Format(
        "openssl req -x509 -newkey ed25519 -nodes -subj /CN=test -addext subjectAltName=IP:127.0.0.1 "
        "-keyout {0} -out {1} 2>/dev/null",
        File("key.pem"), File("certificate.pem"));
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make a certificate");
    for (int choice = 0;; ++choice) {
        port_ = RandomPort();
        if (relay_) relayPort_ = RandomPort();
        const std::string failure = Launch();
        if (failure.empty()) return;
        if (!PortTaken(failure) || choice + 1 == kChoices)
            throw std::runtime_error("the server did not start: " + failure);
    }
}

void TestServer::Start() {
    const auto until = std::chrono::steady_clock::now() + kLongestRestart;
    for (;;) {
        const std::string failure = Launch();
        if (failure.empty()) return;
        if (!PortTaken(failure) || std::chrono::steady_clock::now() > until) {
            throw std::runtime_error("the server did not start again: " + failure);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool TestServer::PortTaken(const std::string& failure) {
    return failure.find("port cannot be used") != std::string::npos;
}

std::string TestServer::Launch() {
    const std::string command = Format(
        "exec '{0}/gloamdelvers-server' --address 127.0.0.1 --port {1} --database '{2}' --certificate {3} --key {4} "
        "--mail-command 'cat > {5}' --public-url https://127.0.0.1{6} {7}",
        files::ProgramFolder(), port_, database_, File("certificate.pem"), File("key.pem"), File("mail"),
        relay_ ? Format(" --relay-port {0}", std::max(relayPort_, 0)) : "", options_);
    int output[2];
    int errors[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("cannot start the server");
    if (pipe2(errors, O_CLOEXEC) != 0) {
        close(output[0]);
        close(output[1]);
        throw std::runtime_error("cannot start the server");
    }
    process_ = fork();
    if (process_ < 0) throw std::runtime_error("cannot start the server");
    if (process_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        _exit(1);
    }
    close(output[1]);
    close(errors[1]);
    char greeting[128] = {};
    int port = 0;
    int relayPort = -1;
    const bool listening = read(output[0], greeting, sizeof greeting - 1) > 0 &&
                           std::sscanf(greeting, "Listening on port %d and relaying on UDP port %d", &port,
                                       &relayPort) == (relay_ ? 2 : 1);
    close(output[0]);
    if (!listening) {
        // It has ended, or ends now: what it said of why is all in the pipe.
        kill(process_, SIGKILL);
        waitpid(std::exchange(process_, 0), nullptr, 0);
        std::string failure = ReadAll(errors[0]);
        close(errors[0]);
        return failure.empty() ? std::string("it said nothing") : failure;
    }
    port_ = port;
    relayPort_ = relayPort;
    // What it logs while it runs goes on to the test's own error output.
    errorsForwarder_ = std::thread([descriptor = errors[0]] {
        char buffer[4096];
        for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) > 0;) {
            if (write(STDERR_FILENO, buffer, size_t(got)) < 0) break;
        }
        close(descriptor);
    });
    return {};
}

void TestServer::Kill() {
    if (process_ > 0) {
        kill(process_, SIGKILL);
        waitpid(std::exchange(process_, 0), nullptr, 0);
    }
    if (errorsForwarder_.joinable()) errorsForwarder_.join();
}

std::string TestServer::Url() const {
    return Format("https://127.0.0.1:{0}", port_);
}

std::string TestServer::File(std::string_view name) const {
    return Format("{0}/{1}", folder_.Path(), name);
}

}  // namespace gloam
