// A small internet inside network namespaces that a test makes and removes again: a public network with a server on
// it, and homes that each sit behind a router of their own. Everything runs as root, as CI does.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/common/files.h"

namespace gloam {

class NetLab {
public:
    enum class Router {
        keepsPorts,   // maps an inside port to the same outside port for every destination, where it can
        randomPorts,  // maps each destination to an outside port of its own
    };

    static constexpr const char* kServerAddress = "198.51.100.10";

    // Why this machine cannot have one, or nothing if it can.
    static std::optional<std::string> Unavailable();

    // The public network and the server's namespace. Throws when it cannot make them.
    NetLab();
    NetLab(const NetLab&) = delete;
    // Ends every process that it started and removes every namespace that it made.
    ~NetLab();

    // A home with one machine at 10.N.0.2 behind a router at 198.51.100.N; returns the machine's namespace.
    std::string AddHome(int number, Router router);
    // The namespace of the public network, where a recorder hears all that crosses it, and the server's.
    std::string Public() const { return Name("pub"); }
    std::string Server() const { return Name("srv"); }

    // Starts a program inside a namespace, with its output in `log`.
    pid_t Start(const std::string& space, const std::vector<std::string>& command, const std::string& log);
    // Waits for one that Start began; its exit status, or -1 if it had to be ended after the time.
    int Wait(pid_t process, double seconds);
    // Ends one that Start began, with that signal.
    void End(pid_t process, int signal);
    const files::TemporaryFolder& Folder() const { return folder_; }

private:
    std::string Name(const std::string& part) const { return prefix_ + part; }
    void Make(const std::string& space);
    static void Shell(const std::string& command);

    std::string prefix_;
    std::vector<std::string> spaces_;
    std::vector<pid_t> started_;
    files::TemporaryFolder folder_;
};

}  // namespace gloam
