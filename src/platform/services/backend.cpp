/*
 * Turns each account call into a request named by a string and hands it to the one Client, which
 * runs the callbacks in a later frame. Two Send overloads, told apart by the type of the success
 * callback, adapt the caller's callback to the Client's: one drops the reply, the other picks the
 * account out of it. GetUserData needs the reply's entries and so goes to the Client directly.
 */
#include "platform/services/backend.h"

#include "platform/services/client.h"

namespace gloam {
namespace {

using backend::Client;
using backend::Reply;

void Send(backend::Request request, Backend::OnDone onSuccess, OnServiceError onError) {
    const auto onReply = [onSuccess](const Reply&) {
        if (onSuccess) onSuccess();
    };
    Client::Get().Send(std::move(request), onReply, std::move(onError));
}

void Send(backend::Request request, Backend::OnAccount onSuccess, OnServiceError onError) {
    const auto onReply = [onSuccess](const Reply& reply) {
        // The Account is filled by position and lives only as long as this call, so a callback
        // that needs it later must copy it.
        if (onSuccess) onSuccess({reply.accountId, reply.userName, reply.displayName});
    };
    Client::Get().Send(std::move(request), onReply, std::move(onError));
}

}  // namespace

const std::string& Backend::TitleId() {
    return Client::Get().titleId;
}

void Backend::SetTitleId(std::string id) {
    Client::Get().titleId = std::move(id);
}

void Backend::UseServer(std::string url, std::string certificate) {
    Client::Get().UseServer(std::move(url), std::move(certificate));
}

bool Backend::IsRemote() {
    return Client::Get().IsRemote();
}

bool Backend::IsLoggedIn() {
    return Client::Get().IsLoggedIn();
}

void Backend::LoginWithDevice(OnAccount onSuccess, OnServiceError onError) {
    // The name matters: for a call ending in "Device", the Client adds the secret of this
    // installation.
    Send({.call = "LoginWithDevice"}, onSuccess, onError);
}

void Backend::LoginWithEmail(std::string email, std::string password, OnAccount onSuccess, OnServiceError onError) {
    Send({.call = "LoginWithEmail", .email = email, .password = password}, onSuccess, onError);
}

void Backend::SendRecoveryMail(std::string email, OnDone onSuccess, OnServiceError onError) {
    Send({.call = "SendRecoveryMail", .email = email}, onSuccess, onError);
}

void Backend::Register(std::string email, std::string userName, std::string password, OnDone onSuccess,
                       OnServiceError onError) {
    // The user name travels in the request's `name`, the field that SetDisplayName uses for the
    // display name.
    Send({.call = "Register", .email = email, .password = password, .name = userName}, onSuccess, onError);
}

void Backend::LinkDevice(OnDone onSuccess, OnServiceError onError) {
    Send({.call = "LinkDevice"}, onSuccess, onError);
}

void Backend::UnlinkDevice(OnDone onSuccess, OnServiceError onError) {
    Send({.call = "UnlinkDevice"}, onSuccess, onError);
}

void Backend::SetDisplayName(std::string name, OnAccount onSuccess, OnServiceError onError) {
    Send({.call = "SetDisplayName", .name = name}, onSuccess, onError);
}

void Backend::GetUserData(std::string key, std::function<void(const std::optional<std::string>&)> onSuccess,
                          OnServiceError onError) {
    const auto onReply = [onSuccess](const Reply& reply) {
        // Only the first entry is looked at. An entry with an empty value still arrives as a
        // string, which tells it from a missing one.
        if (onSuccess) onSuccess(reply.entries.empty() ? std::nullopt : std::optional(reply.entries.front().value));
    };
    Client::Get().Send({.call = "GetUserData", .key = key}, onReply, onError);
}

void Backend::SetUserData(std::string key, std::string value, OnDone onSuccess, OnServiceError onError) {
    Send({.call = "SetUserData", .key = key, .value = std::move(value)}, onSuccess, onError);
}

}  // namespace gloam
