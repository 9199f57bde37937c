// The back-end itself, over one SQLite file or a PostgreSQL database that several servers share. The game runs it in
// process, and the server behind HTTPS. It trusts nothing in a request; every request is one transaction, and a change
// is stored before its reply is made.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/services/protocol.h"
#include "platform/services/store.h"

namespace gloam::backend {

class Service {
public:
    // Sends a recovery token to an address, and tells whether it could.
    using Mailer = std::function<bool(const std::string& email, const std::string& token)>;

    // `database` is a file or a "postgresql://" address.
    Service(const std::string& database, std::string title, Mailer mailer = {});

    // Safe on any thread, and never throws. `peer` is the caller's address, and `local` the one its call came in on.
    Reply Handle(const Request& request, const std::string& peer, const std::string& local = {});

    // service_relay.cpp
    // Where players reach this server's relay: "host:port", or ":port" for the address that each call came in on.
    void UseRelay(std::string endpoint);
    // 32 random bytes under this name, made once and kept, so that every server on one database has the same.
    std::string SharedSecret(const std::string& name);

    // Seconds since 1970; tests set their own.
    std::function<std::int64_t()> clock;

private:
    // What counts toward a limit once the request is over, whether it was granted or refused.
    struct Tally {
        std::string key;
        std::int64_t amount = 1;
    };
    struct Call {
        const Request& request;
        const std::string& peer;
        // What the limits of the caller's address count against: the address, or an IPv6 address's /64.
        const std::string& from;
        std::int64_t now = 0;
        Connection* db = nullptr;
        std::int64_t account = 0;
        std::string local;
        Reply reply;
        // What is too slow to do inside the transaction.
        std::function<void()> afterCommit;
        std::vector<Tally> tallies;
    };
    struct Room {
        Entry entry;
        std::int64_t expires = 0;
        std::int64_t host = 0;  // the account that published it
    };
    // The kinds of entry that an account keeps. The numbers are stored.
    enum class Shelf { UserData = 0, Achievements = 1, Scores = 2, SavedGames = 3, UnmergedGames = 4 };

    struct Route {
        void (Service::*handle)(Call&);
        bool needsSession = true;
        // It changes only rows of the caller's account, so it need not be serializable: it locks the account instead.
        bool ownRows = false;
    };

    [[noreturn]] static void Refuse(ServiceErrorCode code, std::string message, std::int64_t retryAfter = 0);
    // Refuses a call that there is no route for.
    static const Route& RouteOf(const Request& request);
    void Dispatch(Call& call, const Route& route);
    void LockAccount(Call& call);
    // Refuses when `key` has reached `most` within the last hour; else `amount` more is counted.
    void Limit(Call& call, const std::string& key, std::int64_t most, std::int64_t amount = 1);
    void Count(Call& call);
    void Record(Call& call);
    // Refuses while the failures under `key` make the caller wait; else counts one more. The key is locked from its
    // reading to its counting, so that attempts that come together are weighed one after another.
    void Charge(Call& call, const std::string& key, int free, std::int64_t longest);
    void Forget(Call& call, const std::string& key);
    void TidyUp(Call& call);

    // service_accounts.cpp
    void Authenticate(Call& call);
    void OpenSession(Call& call);
    void DescribeAccount(Call& call);
    void LoginWithDevice(Call& call);
    void LoginWithEmail(Call& call);
    // Charges a password's guess before it is weighed, in a transaction of its own that stays whatever the answer.
    void ChargeGuess(Call& call);
    void Register(Call& call);
    void LinkDevice(Call& call);
    void UnlinkDevice(Call& call);
    void SetDisplayName(Call& call);
    void SendRecoveryMail(Call& call);
    void ResetPassword(Call& call);

    // service_data.cpp
    std::optional<Entry> Fetch(const Call& call, Shelf shelf);
    void Put(Call& call, Shelf shelf, const Entry& entry);
    void KeepHighest(Call& call, Shelf shelf);
    void GetUserData(Call& call);
    void SetUserData(Call& call);
    void ReportAchievement(Call& call);
    void LoadAchievements(Call& call);
    void ReportScore(Call& call);
    void LoadLeaderboard(Call& call);
    void OpenSavedGame(Call& call);
    void CommitSavedGame(Call& call);
    void ResolveSavedGame(Call& call);
    void PublishRoom(Call& call);
    void WithdrawRoom(Call& call);
    void ListRooms(Call& call);

    // service_relay.cpp
    void IssueRelayTicket(Call& call);
    std::string RelayFor(const Call& call) const;
    // A room that is listed now.
    std::optional<Room> FindRoom(const Call& call, const std::string& key);
    static std::string ReadSecret(Connection& db, const std::string& name);

    std::unique_ptr<Store> store_;
    std::string title_;
    Mailer mailer_;
    std::atomic<int> calls_ = 0;
    mutable std::mutex relayMutex_;
    std::string relay_;
};

}  // namespace gloam::backend
