// The back-end as a server, for players on several devices.
#include <cstdio>
#include <map>

#include "platform/common/log.h"
#include "platform/services/https.h"

namespace gloam {
namespace {

constexpr const char* kUsage =
    "gloamdelvers-server --database FILE --certificate PEM --key PEM\n"
    "                    [--address 0.0.0.0] [--port 8443] [--title gloamdelvers]\n"
    "                    [--mail-command 'sendmail -t' --public-url https://HOST:PORT]\n"
    "                    [--relay-port 27840 [--relay-address HOST:PORT]]\n"
    "                    [--connections-per-address 32] [--trusted-proxy ADDRESS]";

// Gives nothing when a word is unknown, a value is missing or the settings do not go together;
// main then prints the usage.
std::optional<backend::ServerSettings> ParseArguments(std::span<char*> words) {
    backend::ServerSettings settings;
    // Numbers are gathered as text, beginning with the defaults, so that an option left out reads
    // back as its default. The relay port begins empty and is then not parsed at all.
    std::string port = ToText(settings.port);
    std::string relayPort;
    std::string perAddress = ToText(settings.connectionsPerAddress);
    const std::map<std::string_view, std::string*> options{
        {"--database", &settings.databaseFile},
        {"--certificate", &settings.certificateFile},
        {"--key", &settings.keyFile},
        {"--address", &settings.address},
        {"--port", &port},
        {"--title", &settings.title},
        {"--mail-command", &settings.mailCommand},
        {"--public-url", &settings.publicUrl},
        {"--relay-port", &relayPort},
        {"--relay-address", &settings.relayAddress},
        {"--connections-per-address", &perAddress},
        {"--trusted-proxy", &settings.trustedProxy},
    };
    // Takes words in pairs and stops at the first that is no option or lacks a value. What
    // remains, such as a last "--port" alone, makes the result empty. An option given twice keeps
    // its later value.
    for (; words.size() >= 2 && options.contains(words[0]); words = words.subspan(2)) *options.at(words[0]) = words[1];
    // Text that is no number turns into a value that the checks below refuse: -1 for the port, -2
    // for the relay port, where -1 is still accepted, and 0 for the connections.
    settings.port = ParseInt(port).value_or(-1);
    if (!relayPort.empty()) settings.relayPort = ParseInt(relayPort).value_or(-2);
    settings.connectionsPerAddress = ParseInt(perAddress).value_or(0);
    const bool complete = !settings.databaseFile.empty() && !settings.certificateFile.empty() &&
                          !settings.keyFile.empty() && (settings.mailCommand.empty() || !settings.publicUrl.empty());
    const bool relayFits = settings.relayPort >= -1 && (settings.relayAddress.empty() || settings.relayPort >= 0);
    return words.empty() && complete && relayFits && settings.port >= 0 && settings.connectionsPerAddress > 0
               ? std::optional(settings)
               : std::nullopt;
}

}  // namespace
}  // namespace gloam

int main(int argc, char** argv) {
    using namespace gloam;
    const auto settings = ParseArguments({argv + 1, argv + argc});
    if (!settings) {
        std::puts(kUsage);
        return 2;
    }
    try {
        backend::Server server(*settings);
        if (server.RelayPort() >= 0) {
            std::printf("Listening on port %d and relaying on UDP port %d\n", server.Port(), server.RelayPort());
        } else {
            std::printf("Listening on port %d\n", server.Port());
        }
        // Output to a pipe or a file is buffered, and without this the line could stay unseen for
        // as long as Run lasts.
        std::fflush(stdout);
        server.Run();
        return 0;
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        return 1;
    }
}
