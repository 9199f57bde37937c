// The back-end over HTTPS: requests are posted to /call, and /reset is the page that a recovery mail links to.
#pragma once

#include <memory>

#include "platform/services/protocol.h"

namespace gloam::backend {

// Blocks for a few seconds at most. Verifies the server against `certificate` (PEM), or without one against the
// system's authorities. Whatever goes wrong on the way is a ServiceUnavailable reply.
Reply PostRequest(const std::string& url, const std::string& certificate, const Request& request);

struct ServerSettings {
    std::string databaseFile;
    std::string certificateFile;
    std::string keyFile;
    std::string address = "0.0.0.0";
    int port = 8443;  // 0 takes any that is free
    std::string title = "gloamdelvers";
    // A shell command that reads a whole mail, headers included, from its standard input: "sendmail -t".
    std::string mailCommand;
    // How players reach the server, for the link in that mail.
    std::string publicUrl;
    // The UDP port of the relay: -1 runs none, 0 takes any that is free.
    int relayPort = -1;
    // Where players reach the relay, as "host:port". Empty: the host of `publicUrl` with the relay's port, or
    // without that the address that each call came in on.
    std::string relayAddress;
    // What one address may keep open at once. Players behind one router share an address.
    int connectionsPerAddress = 32;
    // The address of a reverse proxy in front of the server: what it says in X-Forwarded-For is the player's address.
    std::string trustedProxy;
};

class Server {
public:
    // Takes the port. Throws when that, the database or the certificate cannot be had.
    explicit Server(ServerSettings settings);
    ~Server();

    int Port() const;
    // -1 without a relay.
    int RelayPort() const;
    // Serves until the process ends.
    void Run();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace gloam::backend
