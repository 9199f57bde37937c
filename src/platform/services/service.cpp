/*
 * Runs each back-end request as one database transaction and turns its outcome into a reply.
 * Handle takes the lock, opens the transaction and gives the call to Dispatch, which finds the
 * handler by name, checks title and session, and runs it. Handlers refuse by throwing, which skips
 * the commit. Slow work is left in the call and done once the lock is released.
 */
#include "platform/services/service.h"

#include <ctime>

#include "platform/common/log.h"

namespace gloam::backend {
namespace {

constexpr std::int64_t kLimitWindowSeconds = 15 * 60;

// This runs at every start and leaves existing tables as they are, so a column changed here does
// not reach a database that already has the table. The key of recoveries allows an account one
// pending token at a time.
constexpr const char* kSchema = R"(
    CREATE TABLE IF NOT EXISTS accounts (
        id INTEGER PRIMARY KEY, email TEXT UNIQUE COLLATE NOCASE, user_name TEXT UNIQUE COLLATE NOCASE,
        password_hash TEXT, display_name TEXT NOT NULL DEFAULT '');
    CREATE TABLE IF NOT EXISTS devices (secret_hash TEXT PRIMARY KEY, account INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, account INTEGER NOT NULL, expires INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS recoveries (account INTEGER PRIMARY KEY, token_hash TEXT UNIQUE, expires INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS entries (
        account INTEGER NOT NULL, shelf INTEGER NOT NULL, key TEXT NOT NULL,
        number INTEGER NOT NULL, revision INTEGER NOT NULL, value TEXT NOT NULL, PRIMARY KEY (account, shelf, key));
    CREATE INDEX IF NOT EXISTS entries_by_number ON entries (shelf, key, number);
    CREATE TABLE IF NOT EXISTS secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL);
)";

}  // namespace

Service::Service(const std::string& file, std::string title, Mailer mailer)
    : database_(file), title_(std::move(title)), mailer_(std::move(mailer)) {
    database_.Execute(kSchema);
}

Reply Service::Handle(const Request& request, const std::string& peer, const std::string& local) {
    // The time is read once, so every expiry and limit in the call is judged by the same moment.
    Call call{request, peer, std::time(nullptr)};
    call.local = local;
    try {
        {
            // Taken before the transaction and so released after it has ended. It also guards the
            // counters that Limit keeps in memory.
            const std::lock_guard lock(mutex_);
            sql::Transaction transaction(database_);
            Dispatch(call);
            transaction.Commit();
        }
        // The change is already stored here, so a refusal from this step reaches the caller but
        // undoes nothing.
        if (call.afterCommit) call.afterCommit();
        return std::move(call.reply);
    } catch (const ServiceError& refusal) {
        return {refusal.code, refusal.message};
    } catch (const std::exception& failure) {
        // The details stay in the log; the caller gets a general message.
        Log::Warning("The back-end failed: {0}", failure.what());
        return {ServiceErrorCode::InternalError, "The service could not store the change"};
    }
}

void Service::Dispatch(Call& call) {
    struct Route {
        void (Service::*handle)(Call&);
        bool needsSession = true;
    };
    // A route needs a session unless it says otherwise. The four that do not are for callers who
    // cannot have one yet.
    static const std::map<std::string_view, Route> kRoutes{
        {"LoginWithDevice", {&Service::LoginWithDevice, false}},
        {"LoginWithEmail", {&Service::LoginWithEmail, false}},
        {"SendRecoveryMail", {&Service::SendRecoveryMail, false}},
        {"ResetPassword", {&Service::ResetPassword, false}},
        {"Register", {&Service::Register}},
        {"LinkDevice", {&Service::LinkDevice}},
        {"UnlinkDevice", {&Service::UnlinkDevice}},
        {"SetDisplayName", {&Service::SetDisplayName}},
        {"GetUserData", {&Service::GetUserData}},
        {"SetUserData", {&Service::SetUserData}},
        {"ReportAchievement", {&Service::ReportAchievement}},
        {"LoadAchievements", {&Service::LoadAchievements}},
        {"ReportScore", {&Service::ReportScore}},
        {"LoadLeaderboard", {&Service::LoadLeaderboard}},
        {"OpenSavedGame", {&Service::OpenSavedGame}},
        {"CommitSavedGame", {&Service::CommitSavedGame}},
        {"ResolveSavedGame", {&Service::ResolveSavedGame}},
        {"PublishRoom", {&Service::PublishRoom}},
        {"WithdrawRoom", {&Service::WithdrawRoom}},
        {"ListRooms", {&Service::ListRooms}},
        {"RequestRelayTicket", {&Service::IssueRelayTicket}},
    };
    const auto route = kRoutes.find(call.request.call);
    if (route == kRoutes.end()) Refuse(ServiceErrorCode::InvalidParams, "There is no such call");
    if (call.request.title != title_) Refuse(ServiceErrorCode::InvalidParams, "This service is for another title");
    // This also fills in the account that the handler works on, so it has to come first.
    if (route->second.needsSession) Authenticate(call);
    (this->*route->second.handle)(call);
}

void Service::Refuse(ServiceErrorCode code, std::string message) {
    throw ServiceError{code, std::move(message)};
}

void Service::Limit(const Call& call, const std::string& what, int attempts) {
    // A window runs from its first attempt and is not prolonged by later ones: begun at second 0,
    // it is dropped at second 900 and the count starts afresh.
    std::erase_if(attempts_, [&](const auto& old) { return call.now - old.second.since >= kLimitWindowSeconds; });
    // Counted before it is compared: with a limit of 3, the third attempt passes and the fourth is
    // refused. Refused attempts count too, as the counter is not part of the transaction.
    if (++attempts_.try_emplace(what, Attempts{call.now}).first->second.count > attempts) {
        Refuse(ServiceErrorCode::TooManyRequests, "Too many attempts; try again in a quarter of an hour");
    }
}

}  // namespace gloam::backend
