/*
 * Queues requests on the caller's thread, performs them one at a time on a worker, and runs the
 * callbacks from BeginFrame on the thread that calls it. Both sides share one deque under a mutex:
 * `answered_` counts the exchanges at its front that have a reply, the worker advances it, and
 * BeginFrame takes those exchanges away. Each exchange carries its own endpoint, and the worker
 * keeps a session for each server.
 */
#include "platform/services/client.h"

#include <sys/stat.h>

#include "platform/common/files.h"
#include "platform/common/log.h"
#include "platform/scene/app.h"
#include "platform/services/deployment.h"
#include "platform/services/https.h"
#include "platform/services/secrets.h"

namespace gloam::backend {
namespace {

// Each server gets a secret of its own, derived from the installation's, so that none can pose as us to another.
std::string DeviceSecret(const std::string& server) {
    const std::string folder = App::Options().dataFolder + "/private";
    const std::string file = folder + "/device.key";
    if (!files::Exists(file)) {
        files::MakeFolder(folder);
        // The folder is closed to other users before the key is written into it.
        if (chmod(folder.c_str(), S_IRWXU) != 0) throw FileError("Cannot protect " + folder);
        files::WriteText(file, NewToken());
    }
    const std::string secret = files::ReadText(file);
    if (secret.size() != kTokenLength) throw FileError(file + " is damaged");
    return HashToken(secret + server);
}

}  // namespace

REGISTER_SYSTEM(Client, SystemOrder::kServices);

Client::~Client() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void Client::Send(Request request, OnReply onSuccess, OnServiceError onError) {
    request.title = titleId.empty() ? Deployment::Get().titleId : titleId;
    {
        const std::lock_guard lock(mutex_);
        // The endpoint is copied, so a later UseServer does not redirect what is already queued.
        exchanges_.push_back({CurrentEndpoint(), std::move(request), std::move(onSuccess), std::move(onError)});
    }
    if (!worker_.joinable()) worker_ = std::thread(&Client::Work, this);
    changed_.notify_all();
}

void Client::UseServer(std::string url, std::string certificate) {
    endpoint_ = {std::move(url), std::move(certificate)};
    loggedIn_ = false;
    gameServicesSignedIn = false;
}

bool Client::IsRemote() {
    return !CurrentEndpoint().url.empty();
}

// A headless run never goes to the deployment's server.
const Client::Endpoint& Client::CurrentEndpoint() {
    if (!endpoint_) {
        const Deployment& deployment = Deployment::Get();
        endpoint_ = App::Options().headless ? Endpoint() : Endpoint{deployment.server, deployment.certificate};
    }
    return *endpoint_;
}

void Client::BeginFrame() {
    std::vector<Exchange> done;
    {
        std::unique_lock lock(mutex_);
        // On the simulated clock a local answer takes exactly one frame, so that runs repeat.
        if (!exchanges_.empty() && App::Options().headless && !IsRemote()) {
            changed_.wait(lock, [this] { return answered_ == exchanges_.size(); });
        }
        // Taken out under the lock but delivered after it is released, because a callback may call
        // Send, which locks the same mutex.
        for (; answered_ > 0; --answered_, exchanges_.pop_front()) done.push_back(std::move(exchanges_.front()));
    }
    // Only answered exchanges are taken.
    for (const Exchange& exchange : done) {
        if (exchange.reply) Deliver(exchange, *exchange.reply);
    }
}

void Client::Deliver(const Exchange& exchange, const Reply& reply) {
    // The login state is updated before the callbacks run, so they see the new one.
    if (!reply.session.empty()) loggedIn_ = true;
    if (reply.code == ServiceErrorCode::NotSignedIn) loggedIn_ = false;
    try {
        if (reply.code == ServiceErrorCode::Success) {
            if (exchange.onSuccess) exchange.onSuccess(reply);
        } else if (exchange.onError) {
            exchange.onError({reply.code, reply.message, reply.retryAfter});
        }
    } catch (const std::exception& failure) {
        Log::Error("In the answer to {0}: {1}", exchange.request.call, failure.what());
    }
}

void Client::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return closing_ || answered_ < exchanges_.size(); });
        // With nothing left to answer, only `closing_` can have ended the wait, so what was queued
        // is answered before the thread ends.
        if (answered_ == exchanges_.size()) return;
        // Only answered exchanges are taken away, so this one stays in place.
        Exchange& exchange = exchanges_[answered_];
        // Unlocked during the slow call so that Send can go on queuing; adding to the end of a
        // deque does not move its elements, so the reference holds.
        lock.unlock();
        Reply reply = Perform(exchange.endpoint, exchange.request);
        lock.lock();
        // Those behind an unreachable server would each wait out their own time-out; they fail with this one.
        const bool unreachable = reply.code == ServiceErrorCode::ServiceUnavailable;
        // For queued servers A, A, B with A unreachable, the first reply answers both A exchanges
        // and stops at B, leaving `answered_` at 2.
        do {
            exchanges_[answered_++].reply = reply;
        } while (unreachable && answered_ < exchanges_.size() &&
                 exchanges_[answered_].endpoint.url == exchange.endpoint.url);
        changed_.notify_all();
    }
}

Reply Client::Perform(const Endpoint& endpoint, Request request) {
    try {
        std::string& session = sessions_[endpoint.url];
        request.session = session;
        if (request.call.ends_with("Device")) request.device = DeviceSecret(endpoint.url);
        Reply reply = endpoint.url.empty() ? LocalService(request.title).Handle(request, "127.0.0.1")
                                           : PostRequest(endpoint.url, endpoint.certificate, request);
        if (!reply.session.empty()) session = reply.session;
        return reply;
    } catch (const std::exception& failure) {
        // A damaged device key ends up here too. Work takes this code for an unreachable server
        // and gives the same reply to the exchanges for it that follow directly.
        return {ServiceErrorCode::ServiceUnavailable, failure.what()};
    }
}

Service& Client::LocalService(const std::string& title) {
    if (!localService_) {
        files::MakeFolder(App::Options().dataFolder);
        // The service is opened with the title of the first local request; later calls get the
        // same service, whatever title they pass.
        localService_.emplace(App::Options().dataFolder + "/backend.db", title);
    }
    return *localService_;
}

}  // namespace gloam::backend
