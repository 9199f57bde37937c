#include "platform/services/https.h"

#include <httplib.h>
#include <openssl/pem.h>

#include <csignal>
#include <deque>

#include "platform/common/format.h"
#include "platform/common/text.h"
#include "platform/reflect/json.h"
#include "platform/services/connection_guard.h"
#include "platform/services/peer_address.h"
#include "platform/services/relay.h"
#include "platform/services/service.h"

namespace gloam::backend {
namespace {

constexpr int kConnectSeconds = 3;
// The wait for the answer covers the server's reading of the request. The thread sanitizer's build reads JSON some
// twenty times slower, and a request near the largest took its server 9 to 13 s on a busy machine, where a plain
// build takes half a second.
#if defined(__SANITIZE_THREAD__)
constexpr int kTransferSeconds = 30;
#else
constexpr int kTransferSeconds = 6;
#endif
constexpr int kOk = 200;
constexpr int kPayloadTooLarge = 413;
constexpr const char* kJson = "application/json";
constexpr const char* kHtml = "text/html; charset=utf-8";

constexpr std::string_view kRecoveryMail =
    "To: {0}\nSubject: Your GloamDelvers password\n\n"
    "Open this link within an hour to choose a new password:\n\n{1}/reset?token={2}\n\n"
    "If you did not ask for it, ignore this mail.\n";
// It posts to its own address, token included, so nothing from the request is ever written into a page.
constexpr const char* kResetForm =
    "<!doctype html><title>GloamDelvers</title><form method=post><label>New password "
    "<input name=password type=password minlength=6 maxlength=25 required></label> <button>Set</button></form>";

// Threads enough for every connection that the guard lets stay open, so that one waiting on a slow peer never keeps
// another waiting for a thread. They are made as connections come and kept for the next ones.
constexpr std::size_t kMostThreads = 1024;

class ConnectionThreads final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> job) override {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            // Threads that have yet to take a job count as idle.
            if (jobs_.size() > idle_ && threads_.size() < kMostThreads) {
                threads_.emplace_back(&ConnectionThreads::Work, this);
                ++idle_;
            }
        }
        changed_.notify_one();
    }

    void shutdown() override {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            --idle_;
            lock.unlock();
            job();
            lock.lock();
            ++idle_;
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

// A peer that hangs up must not end the process.
void IgnoreBrokenPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

bool TrustOnly(httplib::Client& client, const std::string& certificate) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> text(BIO_new_mem_buf(certificate.c_str(), -1), BIO_free);
    const std::unique_ptr<X509, decltype(&X509_free)> parsed(PEM_read_bio_X509(text.get(), nullptr, nullptr, nullptr),
                                                             X509_free);
    // Naming an empty folder keeps the library from adding the system's authorities.
    client.set_ca_cert_path("", "/dev/null");
    return parsed && X509_STORE_add_cert(SSL_CTX_get_cert_store(client.ssl_context()), parsed.get()) == 1;
}

Reply Unavailable(std::string_view why) {
    return {ServiceErrorCode::ServiceUnavailable, Format("The server cannot be reached ({0})", why)};
}

// The command is the operator's own; what comes from a player travels only on its standard input.
Service::Mailer MailerFor(const ServerSettings& settings) {
    if (settings.mailCommand.empty()) return {};
    return [settings](const std::string& email, const std::string& token) {
        std::FILE* pipe = popen(settings.mailCommand.c_str(), "we");
        if (!pipe) return false;
        const bool written = std::fputs(Format(kRecoveryMail, email, settings.publicUrl, token).c_str(), pipe) >= 0;
        return pclose(pipe) == 0 && written;
    };
}

// "host:port" of the relay, or ":port" when each call is to say the host.
std::string RelayEndpoint(const ServerSettings& settings, int port) {
    if (!settings.relayAddress.empty()) return settings.relayAddress;
    std::string_view host = settings.publicUrl;
    if (const size_t scheme = host.find("://"); scheme != std::string_view::npos) host.remove_prefix(scheme + 3);
    host = host.substr(0, host.find_first_of(host.starts_with('[') ? "]" : ":/"));
    if (host.starts_with('[')) host.remove_prefix(1);
    return host.empty() ? Format(":{0}", port) : Format("{0}:{1}", host, port);
}

}  // namespace

Reply PostRequest(const std::string& url, const std::string& certificate, const Request& request) {
    if (!url.starts_with("https://")) return Unavailable("its address must start with https://");
    IgnoreBrokenPipes();
    try {
        httplib::Client client(url);
        if (!client.is_valid() || !client.ssl_context()) return Unavailable("its address is malformed");
        client.enable_server_certificate_verification(true);
        if (!certificate.empty() && !TrustOnly(client, certificate)) return Unavailable("its certificate is malformed");
        client.set_connection_timeout(kConnectSeconds);
        client.set_read_timeout(kTransferSeconds);
        client.set_write_timeout(kTransferSeconds);
        client.set_tcp_nodelay(true);
        const httplib::Result response = client.Post("/call", ToJson(request), kJson);
        if (!response) return Unavailable(httplib::to_string(response.error()));
        if (response->status == kPayloadTooLarge) return {ServiceErrorCode::TooMuchData, "The data is too large"};
        if (response->status != kOk) return Unavailable(Format("status {0}", response->status));
        return FromJson<Reply>(response->body);
    } catch (const std::exception& failure) {
        return Unavailable(failure.what());
    }
}

struct Server::State {
    explicit State(ServerSettings given)
        : settings(std::move(given)),
          service(settings.databaseFile, settings.title, MailerFor(settings)),
          http(settings.certificateFile.c_str(), settings.keyFile.c_str()) {}

    // Behind the operator's reverse proxy the player is the last address that the proxy added. A proxy may add its
    // own line after those that the player sent, so only the last line's last address is the proxy's word.
    std::string Peer(const httplib::Request& request) const {
        constexpr const char* kForwarded = "X-Forwarded-For";
        const std::size_t lines = request.get_header_value_count(kForwarded);
        std::string peer = PlainAddress(request.remote_addr);
        if (settings.trustedProxy.empty() || peer != PlainAddress(settings.trustedProxy) || lines == 0) return peer;
        const std::string forwarded = request.get_header_value(kForwarded, lines - 1);
        const std::size_t comma = forwarded.rfind(',');
        return std::string(text::Trim(comma == std::string::npos ? forwarded : forwarded.substr(comma + 1)));
    }

    Reply Answer(const httplib::Request& request) {
        try {
            return service.Handle(FromJson<Request>(request.body), Peer(request), PlainAddress(request.local_addr));
        } catch (const DataError&) {
            return {ServiceErrorCode::InvalidParams, "The request is malformed"};
        }
    }

    std::string ResetPassword(const httplib::Request& form) {
        const Request request{.call = "ResetPassword",
                              .title = settings.title,
                              .password = form.get_param_value("password"),
                              .key = form.get_param_value("token")};
        const Reply reply = service.Handle(request, Peer(form));
        return reply.code == ServiceErrorCode::Success ? "Your password is changed." : reply.message;
    }

    ServerSettings settings;
    Service service;
    // Outlives the connections that it watches.
    std::optional<ConnectionGuard> guard;
    httplib::SSLServer http;
    std::unique_ptr<relay::Relay> relay;
    int listener = -1;
};

Server::Server(ServerSettings settings) : state_(std::make_unique<State>(std::move(settings))) {
    using httplib::Server::HandlerResponse::Handled, httplib::Server::HandlerResponse::Unhandled;
    State& state = *state_;
    if (!state.http.is_valid()) throw std::runtime_error("The certificate or its key cannot be read");
    IgnoreBrokenPipes();
    state.guard.emplace(state.http.ssl_context(), ConnectionLimits{.perAddress = state.settings.connectionsPerAddress,
                                                                   .exempt = state.settings.trustedProxy});
    state.http.new_task_queue = [] { return new ConnectionThreads; };
    state.http.set_socket_options([&state](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        state.listener = socket;
    });
    state.http.set_payload_max_length(kLargestMessage);
    state.http.set_tcp_nodelay(true);
    // The limit above binds only bodies that announce their true length, so no others are read.
    state.http.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        ConnectionGuard::HeadersRead();
        if (!request.has_header("Transfer-Encoding") && !request.has_header("Content-Encoding") &&
            (request.method == "GET" || request.has_header("Content-Length"))) {
            return Unhandled;
        }
        response.status = kPayloadTooLarge;
        return Handled;
    });
    state.http.set_post_routing_handler([](const auto&, auto&) { ConnectionGuard::Answered(); });
    state.http.Post("/call", [&](const httplib::Request& request, httplib::Response& response) {
        ConnectionGuard::Answering();
        response.set_content(ToJson(state.Answer(request)), kJson);
    });
    state.http.Get("/reset", [](const auto&, httplib::Response& response) { response.set_content(kResetForm, kHtml); });
    state.http.Post("/reset", [&](const httplib::Request& form, httplib::Response& response) {
        ConnectionGuard::Answering();
        response.set_content(state.ResetPassword(form), kHtml);
    });

    int& port = state.settings.port;
    if (port == 0) {
        port = state.http.bind_to_any_port(state.settings.address);
    } else if (!state.http.bind_to_port(state.settings.address, port)) {
        port = -1;
    }
    if (port < 0) throw std::runtime_error("The address or port cannot be used");
    // The library's queue of connections waiting to be taken is short, so that a burst of them would leave others
    // to the kernel's retries, seconds apart.
    listen(state.listener, SOMAXCONN);

    if (state.settings.relayPort < 0) return;
    const std::string key = state.service.SharedSecret("relay");
    state.relay =
        std::make_unique<relay::Relay>(Bytes(key.begin(), key.end()), state.settings.address, state.settings.relayPort);
    state.service.UseRelay(RelayEndpoint(state.settings, state.relay->Port()));
}

Server::~Server() = default;

int Server::Port() const {
    return state_->settings.port;
}

int Server::RelayPort() const {
    return state_->relay ? state_->relay->Port() : -1;
}

void Server::Run() {
    state_->http.listen_after_bind();
}

}  // namespace gloam::backend
