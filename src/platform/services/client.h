// The game's side of the back-end: sends requests in order on a worker thread, and delivers the replies at the start
// of a later frame. Internal to the services.
#pragma once

#include <condition_variable>
#include <deque>
#include <optional>
#include <thread>

#include "platform/scene/system.h"
#include "platform/services/service.h"

namespace gloam::backend {

class Client final : public System {
public:
    using OnReply = std::function<void(const Reply&)>;

    static Client& Get() { return SystemOf<Client>(); }
    // Finishes what was sent, so that a save made while quitting is not lost.
    ~Client() override;

    // Fills in the title, the device's secret where it is needed, and the session.
    void Send(Request request, OnReply onSuccess, OnServiceError onError);
    void UseServer(std::string url, std::string certificate);
    bool IsRemote();
    bool IsLoggedIn() const { return loggedIn_; }

    void BeginFrame() override;

    std::string titleId;
    bool gameServicesSignedIn = false;

private:
    struct Endpoint {
        std::string url;
        std::string certificate;
    };
    struct Exchange {
        Endpoint endpoint;
        Request request;
        OnReply onSuccess;
        OnServiceError onError;
        std::optional<Reply> reply;
    };

    const Endpoint& CurrentEndpoint();
    void Work();
    Reply Perform(const Endpoint& endpoint, Request request);
    // The service on this machine, opened on first use.
    Service& LocalService(const std::string& title);
    void Deliver(const Exchange& exchange, const Reply& reply);

    std::optional<Endpoint> endpoint_;
    bool loggedIn_ = false;

    // Shared with the worker, which answers them from the front.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Exchange> exchanges_;
    std::size_t answered_ = 0;
    bool closing_ = false;

    // The worker's own.
    std::optional<Service> localService_;
    std::map<std::string, std::string> sessions_;  // by server, so that none sees another's token
    std::thread worker_;
};

}  // namespace gloam::backend
