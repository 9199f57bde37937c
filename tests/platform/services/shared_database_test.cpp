// Two real server processes on one PostgreSQL database, as behind one address or on two machines.
#include <gmock/gmock.h>

#include <thread>

#include "platform/common/lists.h"
#include "platform/services/https.h"
#include "support/test_postgres.h"
#include "support/test_server.h"

namespace gloam {
namespace {

using enum ServiceErrorCode;
using backend::Reply;
using backend::Request;

class SharedDatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        if (const auto why = TestPostgres::Unavailable()) GTEST_SKIP() << why.value();
        postgres.emplace();
        servers[0].emplace(false, postgres->Address());
        servers[1].emplace(false, postgres->Address());
    }

    Reply Send(int server, Request request) {
        request.title = "gloamdelvers";
        const TestServer& to = servers[server].value();
        return backend::PostRequest(to.Url(), to.Certificate(), request);
    }
    // Signs the device in on one server; its session holds on the other too.
    std::string SignIn(char device) {
        return Send(device % 2, {.call = "LoginWithDevice", .device = std::string(64, device)}).session;
    }

    std::optional<TestPostgres> postgres;
    std::optional<TestServer> servers[2];
};

// Scores, saved games and rooms written at once through both servers: none is lost, and each server sees them all.
TEST_F(SharedDatabaseTest, TwoServersLoseNoneOfEachOthersWrites) {
    constexpr int kPlayers = 6;
    constexpr int kRounds = 15;
    std::vector<std::string> sessions;
    sessions.reserve(kPlayers);
    for (int player = 0; player < kPlayers; ++player) sessions.push_back(SignIn(static_cast<char>('a' + player)));

    // Every player reports rising scores, and two of its devices commit its saved game, one on each server.
    std::vector<std::vector<std::int64_t>> revisions(kPlayers);
    std::mutex mutex;
    std::vector<std::thread> threads;
    for (int player = 0; player < kPlayers; ++player) {
        for (int server = 0; server < 2; ++server) {
            threads.emplace_back([&, player, server] {
                for (int round = 1; round <= kRounds; ++round) {
                    const std::string& session = sessions[player];
                    Send(server, {.call = "ReportScore",
                                  .session = session,
                                  .key = "depth",
                                  .number = 100 * player + 2 * round + server});
                    const Reply opened = Send(server, {.call = "OpenSavedGame", .session = session, .key = "slot"});
                    const std::int64_t read = opened.entries.empty() ? 0 : opened.entries[0].revision;
                    const Reply committed = Send(server, {.call = "CommitSavedGame",
                                                          .session = session,
                                                          .key = "slot",
                                                          .value = "AA==",
                                                          .number = round,
                                                          .revision = read});
                    ASSERT_EQ(committed.code, Success) << committed.message;
                    const std::lock_guard lock(mutex);
                    if (committed.entries[0].revision == read + 1) revisions[player].push_back(read + 1);
                }
            });
        }
    }
    for (std::thread& thread : threads) thread.join();

    const Reply board = Send(0, {.call = "LoadLeaderboard", .session = sessions[0], .key = "depth"});
    ASSERT_EQ(board.entries.size(), std::size_t{kPlayers});
    for (int rank = 0; rank < kPlayers; ++rank) {
        EXPECT_EQ(board.entries[rank].number, 100 * (kPlayers - 1 - rank) + 2 * kRounds + 1) << "the best of both";
    }
    for (int player = 0; player < kPlayers; ++player) {
        // Each commit that moved the copy on took a revision of its own; a stale one became the unmerged copy.
        std::vector<std::int64_t>& taken = revisions[player];
        std::ranges::sort(taken);
        EXPECT_EQ(std::ranges::adjacent_find(taken), taken.end()) << "two commits took one revision";
        const Reply opened = Send(1, {.call = "OpenSavedGame", .session = sessions[player], .key = "slot"});
        EXPECT_EQ(opened.entries[0].revision, Count(taken));
    }

    ASSERT_EQ(
        Send(0, {.call = "PublishRoom", .session = sessions[0], .key = "room", .value = "AQ==", .number = 4000}).code,
        Success);
    EXPECT_THAT(Send(1, {.call = "ListRooms", .session = sessions[1]}).entries,
                testing::ElementsAre(testing::FieldsAre("room", "AQ==", 4000, 0, "127.0.0.1", "")));
    Send(1, {.call = "WithdrawRoom", .session = sessions[0]});
    EXPECT_THAT(Send(0, {.call = "ListRooms", .session = sessions[1]}).entries, testing::IsEmpty());
}

// While the database is away a write gets a clear refusal, and once it is back every write it had taken is there.
TEST_F(SharedDatabaseTest, ALostDatabaseIsAClearErrorAndLosesNoAcceptedWrite) {
    const std::string session = SignIn('a');
    ASSERT_EQ(Send(0, {.call = "SetUserData", .session = session, .key = "Data", .value = "kept"}).code, Success);
    postgres->Kill();
    const Reply refused = Send(0, {.call = "SetUserData", .session = session, .key = "Data", .value = "lost"});
    EXPECT_EQ(refused.code, ServiceUnavailable);
    EXPECT_THAT(refused.message, testing::HasSubstr("database"));
    postgres->Start();
    for (const int server : {0, 1}) {
        const Reply read = Send(server, {.call = "GetUserData", .session = session, .key = "Data"});
        ASSERT_EQ(read.code, Success) << read.message;
        EXPECT_THAT(read.entries, testing::ElementsAre(testing::Field(&backend::Entry::value, "kept")));
    }
    EXPECT_EQ(Send(0, {.call = "SetUserData", .session = session, .key = "Data", .value = "new"}).code, Success);
}

}  // namespace
}  // namespace gloam
