// A real gloamdelvers-server on loopback, with a certificate of its own. Its mails land in a file.
#pragma once

#include <sys/types.h>

#include <string>
#include <thread>

#include "platform/common/files.h"

namespace gloam {

class TestServer {
public:
    // With a relay on a UDP port of its own, or none; on a database of its own, or on the one named
    // ("postgresql://..."), which other servers may share.
    // `options` go on its command line as they stand.
    explicit TestServer(bool relay = false, std::string database = {}, std::string options = {});
    ~TestServer() { Kill(); }

    // Starts it again on the same data and ports, waiting a moment if another process holds one of them.
    void Start();
    // Without warning, as a power cut would.
    void Kill();

    std::string Url() const;
    // -1 without a relay.
    int RelayPort() const { return relayPort_; }
    int Port() const { return port_; }
    std::string Certificate() const { return files::ReadText(File("certificate.pem")); }
    std::string LastMail() const { return files::ReadText(File("mail")); }
    std::string File(std::string_view name) const;

private:
    // Starts it on the chosen ports, and gives what it said of why it could not ("" when it runs).
    std::string Launch();
    static bool PortTaken(const std::string& failure);

    files::TemporaryFolder folder_;
    std::string database_;
    std::string options_;
    pid_t process_ = 0;
    int port_ = 0;
    bool relay_ = false;
    int relayPort_ = -1;
    std::thread errorsForwarder_;
};

}  // namespace gloam
