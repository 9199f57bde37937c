#include "support/test_server.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/common/format.h"

namespace gloam {

TestServer::TestServer(bool relay, std::string database, std::string options)
    : database_(database.empty() ? File("server.db") : std::move(database)),
      options_(std::move(options)),
      relay_(relay) {
    const std::string command = Format(
        "openssl req -x509 -newkey ed25519 -nodes -subj /CN=test -addext subjectAltName=IP:127.0.0.1 "
        "-keyout {0} -out {1} 2>/dev/null",
        File("key.pem"), File("certificate.pem"));
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make a certificate");
    Start();
}

void TestServer::Start() {
    const std::string command = Format(
        "exec '{0}/gloamdelvers-server' --address 127.0.0.1 --port {1} --database '{2}' --certificate {3} --key {4} "
        "--mail-command 'cat > {5}' --public-url https://127.0.0.1{6} {7}",
        files::ProgramFolder(), port_, database_, File("certificate.pem"), File("key.pem"), File("mail"),
        relay_ ? Format(" --relay-port {0}", std::max(relayPort_, 0)) : "", options_);
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("cannot start the server");
    process_ = fork();
    if (process_ < 0) throw std::runtime_error("cannot start the server");
    if (process_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output[1], STDOUT_FILENO);
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        _exit(1);
    }
    close(output[1]);
    char greeting[128] = {};
    const bool listening = read(output[0], greeting, sizeof greeting - 1) > 0 &&
                           std::sscanf(greeting, "Listening on port %d and relaying on UDP port %d", &port_,
                                       &relayPort_) == (relay_ ? 2 : 1);
    close(output[0]);
    if (!listening) throw std::runtime_error("the server did not start");
}

void TestServer::Kill() {
    if (process_ <= 0) return;
    kill(process_, SIGKILL);
    waitpid(std::exchange(process_, 0), nullptr, 0);
}

std::string TestServer::Url() const {
    return Format("https://127.0.0.1:{0}", port_);
}

std::string TestServer::File(std::string_view name) const {
    return Format("{0}/{1}", folder_.Path(), name);
}

}  // namespace gloam
