// Player accounts and their data. The back-end runs in this process unless content/deployment.yaml names a server.
// Any callback may be empty.
#pragma once

#include <optional>

#include "platform/services/service_error.h"

namespace gloam {

struct Account {
    std::string id;
    std::string userName;  // empty until the account is registered
    std::string displayName;
};

class Backend {
public:
    using OnDone = std::function<void()>;
    using OnAccount = std::function<void(const Account&)>;

    // Empty until set; requests then carry the deployment's.
    static const std::string& TitleId();
    static void SetTitleId(std::string id);
    // Sends later calls to "https://host:port" and ends the session. With a certificate (PEM), only that one is
    // trusted.
    static void UseServer(std::string url, std::string certificate = {});
    static bool IsRemote();
    static bool IsLoggedIn();

    // Logs in with this installation's random secret, and makes an anonymous account if it has none.
    static void LoginWithDevice(OnAccount onSuccess, OnServiceError onError);
    static void LoginWithEmail(std::string email, std::string password, OnAccount onSuccess, OnServiceError onError);
    static void SendRecoveryMail(std::string email, OnDone onSuccess, OnServiceError onError);

    // The rest acts on the account that is logged in.
    static void Register(std::string email, std::string userName, std::string password, OnDone onSuccess,
                         OnServiceError onError);
    // Takes this installation from whichever account had it.
    static void LinkDevice(OnDone onSuccess, OnServiceError onError);
    static void UnlinkDevice(OnDone onSuccess, OnServiceError onError);
    static void SetDisplayName(std::string name, OnAccount onSuccess, OnServiceError onError);
    // Answers with nothing when the account has no such entry.
    static void GetUserData(std::string key, std::function<void(const std::optional<std::string>&)> onSuccess,
                            OnServiceError onError);
    static void SetUserData(std::string key, std::string value, OnDone onSuccess, OnServiceError onError);
};

}  // namespace gloam
