/*
 * Exercises the account, saved-game, leaderboard, room and relay services, against an in-process
 * back-end or a server started for the test. Call turns a callback-style service function into a
 * blocking one: it runs frames until a callback has set the code, and files the answer in the
 * fixture member of its type, which the test then reads. Server tests also go round the client
 * with Send and Post, to act as a second player or to send malformed bodies. Relay tests carry the
 * tickets that the server issued on to UDP sockets.
 */
#include "platform/services/backend.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <sched.h>

#include <fstream>
#include <thread>

#include "platform/common/text.h"
#include "platform/reflect/json.h"
#include "platform/replication/join_seal.h"
#include "platform/replication/net_codec.h"
#include "platform/replication/room_finder.h"
#include "platform/replication/udp_socket.h"
#include "platform/services/game_services.h"
#include "platform/services/https.h"
#include "platform/services/relay_wire.h"
#include "platform/services/room_directory.h"
#include "playtest/ports.h"
#include "support/fuzz.h"
#include "support/net_lab.h"
#include "support/slow_clients.h"
#include "support/test_postgres.h"
#include "support/test_server.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using enum ServiceErrorCode;

// Answers stay in the members until a later call of the same kind overwrites them, and a failed
// call leaves them as they were, so check the code before reading a member.
class ServicesFixture : public WorldTest {
protected:
    // Makes a call with the given arguments and two callbacks, and waits for its answer.
    ServiceErrorCode Call(auto function, auto... args) {
        std::optional<ServiceErrorCode> code;
        // The overload of Keep is chosen by the answer's type, so a service with a new type of
        // answer needs a new overload. For a call that answers with nothing the pack is empty, the
        // fold does nothing and only the code is set.
        const auto onSuccess = [&](const auto&... answer) {
            (Keep(answer), ...);
            code = Success;
        };
        function(args..., onSuccess, [&](const ServiceError& error) { code = error.code; });
        // No frame has run since the call, so the in-process back-end too must hold its answer
        // back until one does.
        EXPECT_FALSE(code) << "answers come later";
        return Await(code);
    }
    template <class Answer>
    Answer Await(const std::optional<Answer>& answer) {
        // At least one frame runs, even if the answer is there already. The loop has no time limit
        // and relies on each call being answered in the end; the silent-server test keeps a
        // limited loop of its own.
        for (RunFrames(); !answer; RunFrames()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return *answer;
    }
    void Keep(const Account& answer) { account = answer; }
    void Keep(const std::optional<std::string>& answer) { data = answer; }
    void Keep(const std::vector<LeaderboardRow>& answer) { rows = answer; }
    void Keep(const std::vector<ListedRoom>& answer) { rooms = answer; }
    void Keep(const std::vector<std::string>& answer) { achievements = answer; }
    void Keep(const RelayTicket& answer) { ticket = answer; }

    void UseServer(bool relay = false) {
        server.emplace(relay);
        // The certificate has to be this server's own: with another one the client's calls fail,
        // as OnlyTheNamedCertificateIsTrusted checks.
        Backend::UseServer(server->Url(), server->Certificate());
    }
    // The server that UseServer started.
    TestServer& Server() {
        if (!server) throw std::logic_error("the test uses no server");
        return *server;
    }
    // Without its key file the next device login comes from an unknown device and opens another
    // account. The old account stays on the back-end, but the member account is overwritten, so a
    // test that needs the old id must copy it first.
    void BecomeAnotherDevice() {
        files::Remove(DataFolder() + "/private/device.key");
        ASSERT_EQ(Call(Backend::LoginWithDevice), Success);
    }
    // The device login signs in an account, and the registration gives that account its e-mail
    // address, name and password. A failed ASSERT leaves only this helper; the calling test runs
    // on.
    void RegisterAnna() {
        ASSERT_EQ(Call(Backend::LoginWithDevice), Success);
        ASSERT_EQ(Call(Backend::Register, "anna@example.org", "Anna", "sesame-1"), Success);
    }

    std::optional<TestServer> server;
    Account account;
    std::optional<std::string> data;
    std::vector<LeaderboardRow> rows;
    std::vector<ListedRoom> rooms;
    std::vector<std::string> achievements;
    RelayTicket ticket;
};

// The parameter says whether the back-end is a server or runs in process.
class BackendTest : public ServicesFixture, public testing::WithParamInterface<bool> {
protected:
    // Without a server the back-end stays the in-process one, so the tests must hold for both.
    // Where the two differ, the expectation asks GetParam(), as it does for the recovery mail.
    BackendTest() {
        if (GetParam()) UseServer();
    }

    // Opens the one slot that these tests use. A game that was never saved opens with Success too,
    // and its revision is what the first commit must name. Without a resolver a conflict goes to
    // the longer play time.
    SavedGame OpenGame(GameServices::ConflictResolver resolver = {}) {
        std::optional<SavedGame> opened;
        GameServices::OpenSavedGame("slot", resolver, [&](SavedGameStatus status, const SavedGame& game) {
            EXPECT_EQ(status, SavedGameStatus::Success);
            opened = game;
        });
        return Await(opened);
    }
};

INSTANTIATE_TEST_SUITE_P(Services, BackendTest, testing::Bool());

TEST_P(BackendTest, AnAccountMovesToAnotherDeviceWithItsData) {
    RegisterAnna();
    const std::string annasId = account.id;
    // Quotes, letters outside ASCII and a piece of SQL must come back byte for byte, through the
    // request's JSON and through the store.
    const std::string document = "{\"gold\": 5, \"имя\": \"'); DROP TABLE entries; --\"}";
    EXPECT_EQ(Call(Backend::SetUserData, "Data", document), Success);

    BecomeAnotherDevice();
    EXPECT_EQ(Call(Backend::GetUserData, "Data"), Success);
    EXPECT_FALSE(data) << "a stranger sees nothing of it";
    // Anna registered the address in small letters, so addresses are matched without regard to
    // case.
    EXPECT_EQ(Call(Backend::LoginWithEmail, "ANNA@example.org", "sesame-1"), Success);
    // Ties this device's new key to Anna's account, which is why the plain device login below
    // returns her id and no longer the stranger's.
    EXPECT_EQ(Call(Backend::LinkDevice), Success);
    EXPECT_EQ(Call(Backend::SetDisplayName, "Анна"), Success);
    EXPECT_EQ(Call(Backend::LoginWithDevice), Success);
    EXPECT_EQ(std::tie(account.id, account.userName, account.displayName), std::tie(annasId, "Anna", "Анна"));
    EXPECT_EQ(Call(Backend::GetUserData, "Data"), Success);
    EXPECT_EQ(data, document);

    EXPECT_EQ(Call(Backend::UnlinkDevice), Success);
    EXPECT_EQ(Call(Backend::LoginWithDevice), Success);
    // Which account the unlinked device now opens is left open; it must only not be Anna's.
    EXPECT_NE(account.id, annasId);
}

TEST_P(BackendTest, RefusalsCarryTheirCodes) {
    EXPECT_EQ(Call(Backend::GetUserData, "Data"), NotSignedIn);
    RegisterAnna();
    EXPECT_EQ(Call(Backend::Register, "bo@example.org", "Bobo", "sesame-2"), AccountAlreadyLinked);
    EXPECT_EQ(Call(Backend::SetUserData, "Data", std::string(backend::kLargestValue + 1, 'x')), TooMuchData);
    BecomeAnotherDevice();
    // Anna's name in small letters still counts as taken. This request and the next each clash in
    // one field alone, so each shows its own code.
    EXPECT_EQ(Call(Backend::Register, "bo@example.org", "anna", "sesame-2"), UsernameNotAvailable);
    EXPECT_EQ(Call(Backend::Register, "anna@example.org", "Bobo", "sesame-2"), EmailNotAvailable);
    // A line break in an address would begin a new header line in a mail sent to it.
    EXPECT_EQ(Call(Backend::Register, "bo@example.org\nBcc: all", "Bobo", "sesame-2"), InvalidParams);
    EXPECT_EQ(Call(Backend::Register, "bo@example.org", "Bobo", "short"), InvalidParams);
    // The refused registrations must leave nothing behind, so this address still belongs to no
    // account.
    EXPECT_EQ(Call(Backend::LoginWithEmail, "bo@example.org", "sesame-2"), AccountNotFound);
    EXPECT_EQ(Call(Backend::SendRecoveryMail, "anna@example.org"), GetParam() ? Success : MailNotConfigured);
}

TEST_P(BackendTest, AStaleCommitBecomesAConflictThatTheNextOpeningResolves) {
    GameServices::SignIn({});
    SavedGame mine = OpenGame();
    EXPECT_TRUE(GameServices::IsSignedIn());
    SavedGame theirs = mine;
    // Both commits name the same revision, so the first is accepted and makes the second stale.
    // Nothing waits for them here: the test relies on the back-end taking them, and the opening
    // that follows, in the order of the calls.
    const auto commitBoth = [&] {
        mine = {"slot", {0, 255}, 100, mine.revision};
        theirs = {"slot", {7}, 50, mine.revision};
        GameServices::CommitSavedGame(mine, {});
        GameServices::CommitSavedGame(theirs, {});
    };
    commitBoth();
    // The stale commit was kept as a conflict, which this opening settles by play time, 100
    // against 50. The game it returns carries the revision that the next round's commits must
    // name.
    mine = OpenGame();
    EXPECT_EQ(mine.data, (Bytes{0, 255})) << "the longer play time wins";
    commitBoth();
    // The resolver overrules play time and picks the stale commit, which has only 50. The opening
    // after it passes no resolver and still gets the same game, so the choice was stored and no
    // conflict is left.
    EXPECT_EQ(OpenGame([](auto&, auto&) { return GameServices::Keep::Unmerged; }).data, Bytes{7});
    EXPECT_EQ(OpenGame().data, Bytes{7});
}

TEST_P(BackendTest, ScoresAchievementsAndRoomsAreKeptPerAccount) {
    RegisterAnna();
    // The lower score comes second, so a board that kept the latest instead of the best would show
    // 10 for Anna.
    for (const int score : {30, 10}) GameServices::ReportScore("depth", score, {});
    RoomDirectory::Publish({.id = "room", .address = "10.0.0.1", .port = 4000, .description = {1, 0}});
    GameServices::ReportAchievement("half", 50, {});
    GameServices::ReportAchievement("whole", 100, {});
    EXPECT_EQ(Call(GameServices::LoadAchievements), Success);
    // Reporting at 50 does not list an achievement; only the one reported at 100 appears.
    EXPECT_THAT(achievements, testing::ElementsAre("whole"));

    BecomeAnotherDevice();
    GameServices::ReportScore("depth", 20, {});
    RoomDirectory::Withdraw();
    EXPECT_EQ(Call(GameServices::LoadLeaderboard, "depth"), Success);
    // Each account has one row, the best score first. The second account never set a name, so its
    // row has an empty one.
    EXPECT_THAT(rows, testing::ElementsAre(testing::FieldsAre("Anna", 30), testing::FieldsAre("", 20)));
    EXPECT_EQ(Call(RoomDirectory::List), Success);
    EXPECT_THAT(rooms, testing::ElementsAre(testing::FieldsAre("room", "127.0.0.1", 4000, Bytes{1, 0}, "")));
}

using SilentServerTest = ServicesFixture;

// What waits for an answer, as the base's cloud autosave does, relies on every call being answered: one to a server
// that takes the connection and then says nothing fails as unreachable within the client's time-outs.
TEST_F(SilentServerTest, ACallToAServerThatNeverAnswersFailsWithinSeconds) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the kernel choose a free one. getsockname reads it back in network byte order,
    // hence the ntohs where the URL is made.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ASSERT_EQ(listen(listener, 4), 0);  // and never accepts: the kernel completes the connection all the same
    // The certificate can stay empty: the handshake gets no reply, so it never comes to checking
    // one.
    Backend::UseServer(Format("https://127.0.0.1:{0}", ntohs(address.sin_port)), {});

    std::optional<ServiceErrorCode> code;
    const auto asked = std::chrono::steady_clock::now();
    const auto waited = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count(); };
    Backend::GetUserData(
        "Data", [&](const auto&) { code = Success; }, [&](const ServiceError& error) { code = error.code; });
    // Await would hang here if the client never gave up. The 60 seconds only end the loop, while
    // the demand is the 20 below, so a failure that comes late is still reported with its code and
    // its time.
    for (RunFrames(); !code && waited() < 60; RunFrames()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(code, ServiceUnavailable);
    EXPECT_LT(waited(), 20);
    close(listener);
}

class ServerTest : public ServicesFixture {
protected:
    explicit ServerTest(bool relay = false) { UseServer(relay); }

    // The result is empty when no HTTP answer came, so follow it with an arrow only where an
    // answer is certain, and assert it first otherwise.
    httplib::Result Post(const char* path, const std::string& body, const char* type = "application/json") {
        httplib::Client client(Server().Url());
        client.set_ca_cert_path(Server().File("certificate.pem"));
        return client.Post(path, body, type);
    }
    // Takes the request by value to fill in the title. The session is the caller's to pass and the
    // client's own sign-in is not touched, so one test can speak for several accounts in turn.
    backend::Reply Send(backend::Request request) {
        request.title = "gloamdelvers";
        return backend::PostRequest(Server().Url(), Server().Certificate(), request);
    }
};

TEST_F(ServerTest, HostileRequestsAreRefused) {
    RegisterAnna();
    // An object left open, a call of the wrong type, and 9999 nested arrays, which could exhaust
    // the stack of a parser that recurses without a limit. Each must still get a reply that can be
    // parsed.
    for (const std::string& body : {std::string("{"), std::string("{\"call\":7}"), std::string(9999, '[')}) {
        EXPECT_EQ(FromJson<backend::Reply>(Post("/call", body)->body).code, InvalidParams);
    }
    // One byte over the limit is turned away at the HTTP level with 413, the status for content
    // that is too large, so the status is checked and not a reply code.
    EXPECT_EQ(Post("/call", std::string(backend::kLargestMessage + 1, ' '))->status, 413);
    EXPECT_EQ(Send({.call = "GetUserData", .session = std::string(64, 'a'), .key = "Data"}).code, NotSignedIn);
    EXPECT_EQ(Send({.call = "LoginWithDevice", .device = "1"}).code, InvalidParams);

    // A stranger's token reaches the stranger's data alone.
    const std::string stranger = Send({.call = "LoginWithDevice", .device = std::string(64, 'b')}).session;
    // Both accounts write under the same key and the stranger writes last, so a store that did not
    // separate accounts would give back "his".
    Call(Backend::SetUserData, "Data", "hers");
    Send({.call = "SetUserData", .session = stranger, .key = "Data", .value = "his", .number = 1});
    Call(Backend::GetUserData, "Data");
    EXPECT_EQ(data, "hers");
}

// Damaged copies of every kind of call, and of the reset form: each gets an answer, the server stays up, and what
// another account keeps is untouched.
TEST_F(ServerTest, FuzzedRequestsAreAnsweredAndHarmNoOne) {
    RegisterAnna();
    ASSERT_EQ(Call(Backend::SetUserData, "Data", "hers"), Success);
    const std::string stranger = Send({.call = "LoginWithDevice", .device = std::string(64, 'b')}).session;
    std::vector<std::string> samples;
    for (const char* call :
         {"LoginWithDevice",   "LoginWithEmail",   "SendRecoveryMail", "ResetPassword",   "Register",
          "LinkDevice",        "UnlinkDevice",     "SetDisplayName",   "GetUserData",     "SetUserData",
          "ReportAchievement", "LoadAchievements", "ReportScore",      "LoadLeaderboard", "OpenSavedGame",
          "CommitSavedGame",   "ResolveSavedGame", "PublishRoom",      "WithdrawRoom",    "ListRooms"}) {
        // The same fields are filled in whichever call is named. The session is the stranger's, so
        // whatever a damaged request still manages to do must fall on that account and not on
        // Anna's.
        samples.push_back(ToJson(backend::Request{.call = call,
                                                  .title = "gloamdelvers",
                                                  .session = stranger,
                                                  .device = std::string(64, 'b'),
                                                  .email = "bo@example.org",
                                                  .password = "sesame-2",
                                                  .name = "Bobo",
                                                  .key = "Data",
                                                  .value = "{\"gold\":5}",
                                                  .number = 30,
                                                  .revision = 1}));
    }
    // Handed to the mutator with the samples: pieces of JSON syntax, an escaped NUL and a piece of
    // SQL, which random changes to single bytes would hardly ever produce.
    const std::vector<std::string> words{"\"",
                                         "\\",
                                         "{",
                                         "}",
                                         "[",
                                         ",",
                                         "null",
                                         "\"call\":",
                                         "\"session\":\"",
                                         "\"number\":",
                                         "\"key\":\"\"",
                                         "\\u0000",
                                         "'); DROP TABLE entries; --"};
    RandomSource random = fuzz::Source(71);
    for (int round = 0, rounds = fuzz::Rounds(150); round < rounds; ++round) {
        // Every tenth round, from round 0 on, goes to the reset form, which is 15 rounds out of
        // 150. The form has its own content type and is mutated without the JSON words.
        const bool form = round % 10 == 0;
        const std::string body = form ? fuzz::Mutated("password=open-up-now&token=" + std::string(64, 'c'), random)
                                      : fuzz::Mutated(samples[random.Range(0, Count(samples))], random, words);
        const httplib::Result answer =
            Post(form ? "/reset" : "/call", body, form ? "application/x-www-form-urlencoded" : "application/json");
        ASSERT_TRUE(answer) << "no answer to " << body;
        // A 4xx status is a fair answer to a damaged body, while a 5xx would mean that the server
        // failed in handling it. The reply is parsed only for a 200 from the call path, since
        // refusals and the form need not answer in JSON.
        ASSERT_LT(answer->status, 500) << body;
        if (!form && answer->status == 200) {
            EXPECT_NO_THROW(FromJson<backend::Reply>(answer->body)) << body;
        }
    }
    EXPECT_EQ(Call(Backend::GetUserData, "Data"), Success);
    EXPECT_EQ(data, "hers");
}

// Connections that never start TLS and clients that drip their headers hold the server only a few seconds, an address
// past its share is turned away at once, and everyone else is answered meanwhile. Each connection's few seconds run
// from its own start, which a busy machine may put well after the crowd's, so the greedy ones are given as long as the
// crowd from their own start.
TEST_F(ServerTest, SlowAndGreedyClientsHoldNoOneUp) {
    using Clock = std::chrono::steady_clock;
    const auto secondsLeft = [](Clock::time_point end) {
        return std::chrono::duration<double>(end - Clock::now()).count();
    };
    SlowClients crowd(Server().Port());
    // Six addresses with 30 idle connections each and five with 10 dripping ones make 230. None of
    // them reaches the 32 that one address may hold, so the crowd is not cut down by the cap, and
    // the login below must succeed while it is there.
    for (int address = 2; address < 8; ++address) crowd.AddIdle(Format("127.0.0.{0}", address), 30);
    for (int address = 8; address < 13; ++address) crowd.AddDripping(Format("127.0.0.{0}", address), 10);
    crowd.Drip();
    EXPECT_EQ(Call(Backend::LoginWithDevice), Success);

    SlowClients greedy(Server().Port());
    const Clock::time_point greedyEnd = Clock::now() + std::chrono::seconds(20);
    greedy.AddIdle("127.0.0.20", 40);
    // Of 40 connections from one address 32 may stay, so 8 are closed within the second.
    EXPECT_EQ(greedy.Closed(1), 40 - 32);
    EXPECT_EQ(Call(Backend::SetUserData, "Data", "hers"), Success);

    // The loop goes on dripping, so those clients are closed for taking too long over their
    // headers and not for falling silent.
    const Clock::time_point crowdEnd = Clock::now() + std::chrono::seconds(20);
    while (crowd.Closed(0.25) < crowd.Count() && Clock::now() < crowdEnd) crowd.Drip();
    EXPECT_EQ(crowd.Closed(0), crowd.Count());
    // The 32 that were let in must be gone by their own deadline as well, which makes 40 with the
    // 8 from before.
    EXPECT_EQ(greedy.Closed(secondsLeft(greedyEnd)), 40);
}

// Behind the trusted proxy the player is the address that the proxy added last, even after a header that the player
// wrote itself; from anyone else the header counts for nothing. The proxy is known by its address also to a server that
// listens on IPv6 as well, which sees it in IPv6's form, and however the operator spells it; its connections have no
// cap.
TEST(TrustedProxyTest, LimitsFallOnTheAddressThatTheProxyAdded) {
    for (const auto& [listening, proxy] :
         {std::pair{"127.0.0.1", "127.0.0.1"}, {"::", "127.0.0.1"}, {"::", "0:0:0:0:0:FFFF:127.0.0.1"}}) {
        SCOPED_TRACE(Format("{0}, {1}", listening, proxy));
        // With a cap of 2, the three idle connections below would lose one if the proxy were
        // counted like other callers. They stay open for the rest of the case, so its logins come
        // on top of them.
        const TestServer server(
            false, {}, Format("--address {0} --trusted-proxy {1} --connections-per-address 2", listening, proxy));
        SlowClients held(server.Port());
        held.AddIdle("127.0.0.1", 3);
        EXPECT_EQ(held.Closed(0.5), 0) << "the proxy has no cap";
        const auto login = [&](char device, const char* from, const httplib::Headers& headers) {
            httplib::Client client(server.Url());
            client.set_ca_cert_path(server.File("certificate.pem"));
            client.set_socket_options([from](int socket) {
                sockaddr_in local{.sin_family = AF_INET};
                inet_pton(AF_INET, from, &local.sin_addr);
                bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local);
            });
            const backend::Request request{
                .call = "LoginWithDevice", .title = "gloamdelvers", .device = std::string(64, device)};
            const httplib::Result answer = client.Post("/call", headers, ToJson(request), "application/json");
            return answer ? FromJson<backend::Reply>(answer->body).code : ServiceUnavailable;
        };
        // A player makes as many accounts as an address may, each time claiming another address before the proxy's.
        for (char device = 'a'; device < 'a' + 10; ++device) {
            const std::string claimed = Format("10.9.9.{0}", static_cast<int>(device));
            ASSERT_EQ(login(device, "127.0.0.1", {{"X-Forwarded-For", claimed}, {"X-Forwarded-For", "10.0.0.7"}}),
                      Success);
        }
        EXPECT_EQ(login('k', "127.0.0.1", {{"X-Forwarded-For", "10.9.9.200"}, {"X-Forwarded-For", "10.0.0.7"}}),
                  TooManyRequests);
        // Here both addresses stand in one header, parted by a comma, and again the last one
        // counts.
        EXPECT_EQ(login('k', "127.0.0.1", {{"X-Forwarded-For", "10.0.0.7, 10.0.0.8"}}), Success) << "another player";
        EXPECT_EQ(login('l', "127.0.0.2", {{"X-Forwarded-For", "10.0.0.7"}}), Success) << "not from the proxy";
    }
}

// One IPv6 host has a whole /64 to call from, so all its addresses share one address's connections, while the next
// /64 is another host. The addresses are on the loopback of a network namespace that the test's thread makes, and the
// server, which that thread starts, runs in it too.
TEST(ConnectionCapTest, TheAddressesOfAnIPv6HostShareOneCap) {
    if (const auto why = NetLab::Unavailable()) GTEST_SKIP() << *why;
    // unshare moves only the calling thread to the new namespace, so a thread of its own keeps the
    // other tests on the normal network. A failed ASSERT in it ends just the lambda.
    std::thread([] {
        ASSERT_EQ(unshare(CLONE_NEWNET), 0);
        // The loopback of a new namespace is down and must be brought up first. nodad skips the
        // detection of duplicate addresses, during which an address cannot be bound yet.
        std::string setup = "ip link set lo up && ip addr add 2001:db8:5:7::1/64 dev lo nodad";
        for (int host = 1; host <= 4; ++host)
            setup += Format(" && ip addr add 2001:db8:5:6::{0}/64 dev lo nodad", host);
        ASSERT_EQ(std::system(setup.c_str()), 0);
        const TestServer server(false, {}, "--address :: --connections-per-address 4");
        SlowClients host(server.Port());
        // Four addresses with two connections each make 8. Counted one by one, none would pass the
        // cap of 4 and nothing would close; counted together, 4 must go.
        for (int address = 1; address <= 4; ++address) host.AddIdle(Format("2001:db8:5:6::{0}", address), 2);
        EXPECT_EQ(host.Closed(1), 8 - 4);
        SlowClients neighbour(server.Port());
        // This address differs in its fourth group, 7 and not 6, so it has a full share of 4 while
        // the first host still holds its own.
        neighbour.AddIdle("2001:db8:5:7::1", 4);
        EXPECT_EQ(neighbour.Closed(0.5), 0);
    }).join();
}

TEST_F(ServerTest, OnlyTheNamedCertificateIsTrusted) {
    // A second server, started for its certificate, which does not match the one in use. A failed
    // check shows as ServiceUnavailable, the same code as for a server that cannot be reached.
    const TestServer impostor;
    for (const std::string& certificate : {impostor.Certificate(), std::string()}) {
        Backend::UseServer(Server().Url(), certificate);
        EXPECT_EQ(Call(Backend::LoginWithDevice), ServiceUnavailable);
    }
}

TEST_F(ServerTest, ARecoveryLinkWorksOnceAndEndsOldSessions) {
    RegisterAnna();
    EXPECT_EQ(Call(Backend::SendRecoveryMail, "anna@example.org"), Success);
    const std::string mail = Server().LastMail();
    // Cuts the path and the 64 characters of the token out of the mail and leaves the host off,
    // since Post adds it. If the mail held no such path, find would give npos and substr would
    // throw.
    const std::string link = mail.substr(mail.find("/reset"), std::strlen("/reset?token=") + 64);
    const auto reset = [&](const char* form) {
        return Post(link.c_str(), form, "application/x-www-form-urlencoded")->body;
    };
    EXPECT_EQ(reset("password=open-up"), "Your password is changed.");
    EXPECT_THAT(reset("password=once-more"), testing::HasSubstr("has been used"));
    EXPECT_EQ(Call(Backend::GetUserData, "Data"), NotSignedIn);
    EXPECT_EQ(Call(Backend::LoginWithEmail, "anna@example.org", "open-up"), Success);
    // SQLite writes its changes to this write-ahead log first, so a password stored as plain text
    // would be found in it.
    EXPECT_FALSE(text::Contains(files::ReadText(Server().File("server.db-wal")), "open-up"));
}

TEST_F(ServerTest, AKillInTheMiddleOfWritingLosesNoAcknowledgedSave) {
    RegisterAnna();
    // Makes a save long enough that the kill is likelier to fall in the middle of one. ParseInt
    // has to pass over the spaces after the number.
    const std::string padding(200'000, ' ');
    int saved = 0;
    for (const int milliseconds : {3, 11, 29}) {
        // After a kill the store may hold saved or saved + 1; writing saved once more makes the
        // two agree before the next round.
        ASSERT_EQ(Call(Backend::SetUserData, "Data", ToText(saved)), Success);
        // The kill needs a thread of its own because the loop below blocks in Call. That loop ends
        // with the first save that gets no Success.
        std::thread killer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            Server().Kill();
        });
        while (Call(Backend::SetUserData, "Data", ToText(saved + 1) + padding) == Success) ++saved;
        killer.join();
        EXPECT_EQ(Call(Backend::GetUserData, "Data"), ServiceUnavailable);
        Server().Start();
        // There is no new login in between, so Anna's sign-in has to hold across the restart as
        // well.
        ASSERT_EQ(Call(Backend::GetUserData, "Data"), Success);
        // The last save failed for the client, but the server may have written it and died before
        // answering, so saved + 1 is allowed. A number below saved would be an acknowledged save
        // that was lost.
        EXPECT_THAT(ParseInt(data.value_or("")), testing::AnyOf(saved, saved + 1));
    }
}

class RelayServerTest : public ServerTest {
protected:
    RelayServerTest() : ServerTest(true) {}

    // Sends and waits a little for the relay's answer.
    static std::optional<Bytes> Ask(UdpSocket& socket, ByteSpan datagram, int port) {
        // An empty datagram means to listen only, for what the relay sends unasked.
        if (!datagram.empty()) socket.Send(LocalAddress(true, static_cast<uint16_t>(port)), datagram);
        // Gives up after 2000 waits of a millisecond, so a test that expects silence spends about
        // two seconds here. The first datagram in the queue is returned whatever it is about, so
        // earlier ones must be read before the next question.
        for (int wait = 0; wait < 2000; ++wait) {
            if (std::optional<UdpSocket::Datagram> answer = socket.Receive()) return answer->data;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }
    // The two steps of joining: the cookie, then the join that carries it.
    static std::optional<Bytes> Join(UdpSocket& socket, ByteSpan ticket, int port) {
        // The first join carries no cookie and is answered with a kind byte, a cookie and a nonce.
        // Dropping the kind byte leaves what the second join must send back. A reply of another
        // length, or none, ends the attempt without an answer.
        const std::optional<Bytes> cookie = Ask(socket, relay::Join({}, ticket), port);
        if (!cookie || cookie->size() != 1 + relay::kCookieBytes + relay::kNonceBytes) return std::nullopt;
        return Ask(socket, relay::Join(ByteSpan(*cookie).subspan(1), ticket), port);
    }
    Bytes TicketFor(const std::string& session, const std::string& room) {
        const backend::Reply reply = Send({.call = "RequestRelayTicket", .session = session, .key = room});
        EXPECT_EQ(reply.code, Success) << reply.message;
        EXPECT_EQ(reply.entries.size(), 1u);
        // EXPECT goes on after a failure, so the size is tested again before the first entry is
        // read.
        if (reply.entries.size() != 1) return {};
        EXPECT_EQ(reply.entries[0].relay, Format("127.0.0.1:{0}", Server().RelayPort()));
        return FromBase64(reply.entries[0].value);
    }
};

// The server signs, and its relay, which shares only the key, admits the room's host and a guest and carries what
// one sends to the other; a ticket for another room, or a forged one, admits nobody.
TEST_F(RelayServerTest, TicketsFromTheServerAdmitPlayersToTheirRoomAtItsRelay) {
    const int port = Server().RelayPort();
    ASSERT_GT(port, 0);
    RegisterAnna();
    // Publishing comes first, because a ticket for an id that nobody has published is refused, as
    // the request for "no-room" shows.
    RoomDirectory::Publish({.id = "anna-room", .port = 4000, .description = {1}});
    EXPECT_EQ(Call(RoomDirectory::List), Success);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].relay, Format("127.0.0.1:{0}", port));

    EXPECT_EQ(Call(RoomDirectory::RequestRelayTicket, std::string("no-room")), InvalidParams);
    ASSERT_EQ(Call(RoomDirectory::RequestRelayTicket, std::string("anna-room")), Success);
    EXPECT_EQ(ticket.relay, Format("127.0.0.1:{0}", port));
    const Bytes hostTicket = ticket.ticket;

    const std::string bob = Send({.call = "LoginWithDevice", .device = std::string(64, 'b')}).session;
    const Bytes guestTicket = TicketFor(bob, "anna-room");

    UdpSocket host(true), guest(true), stranger(true);
    const std::optional<Bytes> seen = Ask(stranger, relay::WhereAmI(), port);
    ASSERT_TRUE(seen);
    ByteReader seenIn(*seen);
    EXPECT_EQ(seenIn.Read<uint8_t>(), static_cast<uint8_t>(relay::Kind::youAre));
    EXPECT_EQ(relay::ReadAddress(seenIn).port, stranger.Port());
    // The kind byte alone, without the rest of what WhereAmI() sends, stays unanswered.
    EXPECT_FALSE(Ask(stranger, Bytes{static_cast<uint8_t>(relay::Kind::whereAmI)}, port)) << "a short question";

    Bytes forged = guestTicket;
    forged[3] ^= 1;
    // A missing answer does not count as a refusal: the relay must say no, with a datagram of
    // exactly this length and kind.
    const auto refused = [](const std::optional<Bytes>& answer) {
        return answer && answer->size() == 1 + relay::kCookieBytes &&
               relay::Kind{answer->at(0)} == relay::Kind::refused;
    };
    EXPECT_TRUE(refused(Join(stranger, forged, port)));
    // The same ticket is accepted further down once the host has joined, so being refused does not
    // use it up.
    EXPECT_TRUE(refused(Join(guest, guestTicket, port))) << "the room is not open yet";

    const std::optional<Bytes> hostJoined = Join(host, hostTicket, port);
    ASSERT_TRUE(hostJoined);
    EXPECT_EQ(hostJoined->at(0), static_cast<uint8_t>(relay::Kind::joined));
    const std::optional<Bytes> guestJoined = Join(guest, guestTicket, port);
    ASSERT_TRUE(guestJoined);
    ByteReader joinedIn(*guestJoined);
    EXPECT_EQ(joinedIn.Read<uint8_t>(), static_cast<uint8_t>(relay::Kind::joined));
    // ReadJoined begins after the kind byte, which the reader has just passed; for the host below,
    // subspan(1) skips it. The answer gives the player's id, its own address as the relay sees it,
    // the host's address and the player's key.
    const relay::Joined joined = relay::ReadJoined(joinedIn);
    const uint16_t guestId = joined.id;
    EXPECT_NE(guestId, relay::kHostId);
    EXPECT_EQ(joined.own.port, guest.Port());
    EXPECT_EQ(joined.host.port, host.Port());
    ByteReader hostIn(ByteSpan(*hostJoined).subspan(1));
    const Bytes hostKey = relay::ReadJoined(hostIn).key;

    // The relay tells the host of the new guest unasked, so this only listens. It has to be read
    // before the exchange of data, or it would be taken for the guest's message.
    const std::optional<Bytes> told = Ask(host, {}, port);
    ASSERT_TRUE(told);
    // The host gets number 1 here and 2 with the guest's data, while the guest's first datagram is
    // 1 again, so the relay numbers what it sends to each receiver separately.
    EXPECT_EQ(*told, relay::PeerAt(guestId, joined.own, 1, hostKey));
    const Bytes sealed{9, 8, 7};
    // The sealed bytes pass through unchanged, but the wrapping does not: DataTo names the
    // receiver and uses the sender's key, DataFrom names the sender and uses the receiver's key.
    host.Send(LocalAddress(true, port), relay::DataTo(guestId, 1, sealed, hostKey));
    EXPECT_EQ(Ask(guest, {}, port), relay::DataFrom(relay::kHostId, 1, sealed, joined.key));
    guest.Send(LocalAddress(true, port), relay::DataTo(relay::kHostId, 1, sealed, joined.key));
    EXPECT_EQ(Ask(host, {}, port), relay::DataFrom(guestId, 2, sealed, hostKey));
    guest.Send(LocalAddress(true, port), relay::DataTo(guestId + 1, 2, sealed, joined.key));
    // Made with the guest's own key and a number not used before, so it differs from a proper
    // message only in the socket that it comes from.
    stranger.Send(LocalAddress(true, port), relay::DataTo(relay::kHostId, 3, sealed, joined.key));
    EXPECT_FALSE(Ask(host, {}, port)) << "a guest reaches only the host, and a stranger nobody";
}

// Two servers with a relay each, on one PostgreSQL database.
// The kernel hands out ports of its own range to other processes at any time, so the server's lie below it, and above
// the blocks that other tests hold for their games; and a restart whose ports another process holds for a moment waits
// for them rather than failing.
TEST_F(RelayServerTest, ARestartWaitsForItsPortsWhileAnotherProcessHoldsThem) {
    // The file holds the first and the last port of the range; only the first is needed, as the
    // server's ports must lie below it.
    int ownRangeStart = 0;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> ownRangeStart;
    const TestServer others[] = {TestServer(true), TestServer(true), TestServer(true)};
    std::vector ports{Server().Port(), Server().RelayPort()};
    for (const TestServer& other : others) ports.insert(ports.end(), {other.Port(), other.RelayPort()});
    for (const int port : ports) {
        EXPECT_LT(port, ownRangeStart);
        EXPECT_GE(port, FirstPortPastTestBlocks());
    }
    RegisterAnna();
    Server().Kill();

    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in held{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(Server().Port()))};
    held.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&held), sizeof held), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    // Held by pointer so that the thread can give the port back while this scope still runs.
    auto relayHolder = std::make_unique<UdpSocket>(true, static_cast<uint16_t>(Server().RelayPort()));
    const auto heldFor = std::chrono::milliseconds(400);
    // The ports are freed one after the other, the server's after 400 ms and the relay's after
    // 800, so a start that waited for the first alone would still fail on the second.
    std::thread freeing([&] {
        std::this_thread::sleep_for(heldFor);
        close(listener);
        std::this_thread::sleep_for(heldFor);
        relayHolder.reset();
    });
    const auto started = std::chrono::steady_clock::now();
    // Noted before the start, so that a server which evaded the held ports by taking others is
    // caught by the comparisons below.
    const int port = Server().Port();
    const int relayPort = Server().RelayPort();
    Server().Start();
    EXPECT_GE(std::chrono::steady_clock::now() - started, 2 * heldFor);
    freeing.join();
    EXPECT_EQ(Server().Port(), port);
    EXPECT_EQ(Server().RelayPort(), relayPort);
    EXPECT_EQ(Call(Backend::LoginWithEmail, "anna@example.org", "sesame-1"), Success);
    UdpSocket player(true);
    const std::optional<Bytes> seen = Ask(player, relay::WhereAmI(), relayPort);
    ASSERT_TRUE(seen);
    EXPECT_EQ((*seen)[0], static_cast<uint8_t>(relay::Kind::youAre));
}

class SharedRelayTest : public RelayServerTest {
protected:
    // A skip in SetUp keeps the test's body from running, so the bodies may take the database and
    // both servers as present.
    void SetUp() override {
        if (const auto why = TestPostgres::Unavailable()) GTEST_SKIP() << why.value();
        postgres.emplace();
        for (std::optional<TestServer>& server : servers) server.emplace(true, postgres->Address());
    }

    // Speaks to one of the two servers on the shared database, not to the one that the base
    // fixture started.
    backend::Reply SendTo(int server, backend::Request request) {
        request.title = "gloamdelvers";
        return backend::PostRequest(servers[server]->Url(), servers[server]->Certificate(), request);
    }

    // Members are destroyed in reverse order, so declaring the database first keeps it there until
    // both servers have ended.
    std::optional<TestPostgres> postgres;
    std::optional<TestServer> servers[2];
};

// A room is relayed by the server where its host published it, and a guest who asks the other server for a ticket
// is admitted there all the same, since both sign with the key that their database keeps.
TEST_F(SharedRelayTest, ARoomIsRelayedWhereItWasPublishedWhicheverServerTheGuestAsks) {
    const std::string host = SendTo(0, {.call = "LoginWithDevice", .device = std::string(64, 'h')}).session;
    const std::string guest = SendTo(1, {.call = "LoginWithDevice", .device = std::string(64, 'g')}).session;
    ASSERT_EQ(SendTo(0, {.call = "PublishRoom", .session = host, .key = "room", .value = "AQ==", .number = 4000}).code,
              Success);
    // Both tickets must name this relay, the first server's, although the guest asks the second
    // server for its own.
    const int port = servers[0]->RelayPort();
    const auto ticketFrom = [&](int server, const std::string& session) {
        const backend::Reply reply = SendTo(server, {.call = "RequestRelayTicket", .session = session, .key = "room"});
        EXPECT_EQ(reply.code, Success) << reply.message;
        if (reply.entries.size() != 1) return Bytes();
        EXPECT_EQ(reply.entries[0].relay, Format("127.0.0.1:{0}", port));
        return FromBase64(reply.entries[0].value);
    };
    const Bytes hostTicket = ticketFrom(0, host);
    const Bytes guestTicket = ticketFrom(1, guest);
    UdpSocket hostSocket(true), guestSocket(true);
    const std::optional<Bytes> hostJoined = Join(hostSocket, hostTicket, port);
    ASSERT_TRUE(hostJoined);
    EXPECT_EQ(hostJoined->at(0), static_cast<uint8_t>(relay::Kind::joined));
    const std::optional<Bytes> guestJoined = Join(guestSocket, guestTicket, port);
    ASSERT_TRUE(guestJoined);
    EXPECT_EQ(guestJoined->at(0), static_cast<uint8_t>(relay::Kind::joined));
}

// The directory keeps a room's key for its host's account alone, so a listing whose description names another room's
// id, with a key of its own for the guest to seal its password with, is a copy that the list leaves out, even when
// the directory lists it first.
TEST_F(ServerTest, AListingThatNamesAnotherRoomIsLeftOut) {
    const NetRegistry registry = NetRegistry::FromSchema();
    const auto describe = [&](const RoomKeys& keys) {
        NetWriter out;
        wire::WriteRoom(out, {.id = "anna-room", .maxConnections = 2, .port = 4000, .publicKey = keys.PublicKey()},
                        registry);
        return out.Data();
    };
    const RoomKeys annas, copied;
    const std::string bob = Send({.call = "LoginWithDevice", .device = std::string(64, 'b')}).session;
    // The listing's id is bob-room while the description inside it says anna-room. The server
    // accepts that, so it is the finder that has to notice that the two differ.
    ASSERT_EQ(Send({.call = "PublishRoom",
                    .session = bob,
                    .key = "bob-room",
                    .value = ToBase64(describe(copied)),
                    .number = 4001})
                  .code,
              Success);
    RegisterAnna();
    RoomDirectory::Publish({.id = "anna-room", .port = 4000, .description = describe(annas)});
    EXPECT_EQ(Call(RoomDirectory::List), Success);
    ASSERT_EQ(rooms.size(), 2u);
    // With the true listing first, a finder that merely kept the first room of each id would pass
    // as well.
    ASSERT_EQ(rooms[0].id, "bob-room") << "the copy comes first";

    const NetSettings settings{.firstPort = NetSettings::Current().firstPort, .loopbackOnly = true};
    RoomFinder finder(settings, registry);
    // The directory's answer arrives through frames, so the finder's updates and the frames take
    // turns, for at most 5000 turns of at least a millisecond.
    for (int i = 0; i < 5000 && finder.Rooms().empty(); ++i) {
        finder.Update();
        RunFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(finder.Rooms().size(), 1u);
    EXPECT_EQ(finder.Rooms()[0]->id, "anna-room");
    // The id would fit the copy too; the key shows whose listing was kept.
    EXPECT_EQ(finder.Rooms()[0]->publicKey, annas.PublicKey());
}

// Anyone on the local network may answer with a listed room's id. One that does so with a key of its own, and is heard
// first, takes the listed room's place no more than a copy in the directory does; one that answers with the listed
// key is the listed room itself, heard nearby, and a guest tries it there as well as where the directory says.
TEST_F(ServerTest, ARoomOnTheLocalNetworkStandsInForNoListedRoom) {
    const NetRegistry registry = NetRegistry::FromSchema();
    const auto describe = [&](const RoomKeys& keys, uint16_t port) {
        NetWriter out;
        wire::WriteRoom(
            out,
            {.id = "anna-room", .connections = 1, .maxConnections = 2, .port = port, .publicKey = keys.PublicKey()},
            registry);
        return out.Data();
    };
    const RoomKeys annas, posers;
    // Plays the room on the local network. The finder's first port is set to this socket's, so
    // that its queries arrive here.
    UdpSocket nearby(true);
    // The lambda below captures this by reference, so a new value changes what the room nearby
    // answers from then on.
    Bytes answer = describe(posers, nearby.Port());
    const NetSettings settings{.firstPort = nearby.Port(), .loopbackOnly = true};
    RoomFinder finder(settings, registry);
    // Drives the finder, the room nearby and the frames together, and returns true as soon as the
    // condition holds. An expectation that it returns false therefore watches the condition for
    // all 5000 turns, at least five seconds.
    const auto turn = [&](const std::function<bool()>& until) {
        for (int i = 0; i < 5000; ++i) {
            finder.Update();
            while (const auto query = nearby.Receive()) nearby.Send(query->address, answer);
            RunFrames();
            if (until()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    ASSERT_TRUE(turn([&] { return !finder.Rooms().empty(); })) << "the room nearby is heard first";
    // Keeps the room object after the finder has dropped it from its list, for the check of its
    // connections below.
    const NetRoomPtr claim = finder.Rooms()[0];
    EXPECT_TRUE(claim->local);
    EXPECT_EQ(claim->connections, 1);

    RegisterAnna();
    // The description says port 27841 and the listing 4000, so the checks for 4000 show that the
    // listing's port is the one used.
    RoomDirectory::Publish({.id = "anna-room", .port = 4000, .description = describe(annas, 27841)});
    finder.Refresh();
    ASSERT_TRUE(turn([&] { return !finder.Rooms().empty() && finder.Rooms()[0]->publicKey == annas.PublicKey(); }));
    // The room nearby goes on answering with the other key during these turns, and neither a
    // second room nor a local one may appear in any of them.
    EXPECT_FALSE(turn([&] { return finder.Rooms().size() != 1 || finder.Rooms()[0]->local; }))
        << "the room nearby with a key of its own is left out while the directory lists the id";
    EXPECT_EQ(finder.Rooms()[0]->port, 4000);
    EXPECT_TRUE(finder.Rooms()[0]->localAddress.empty());
    EXPECT_EQ(claim->connections, 0) << "a lobby that held the claim sees it gone";

    // Now the room nearby answers with Anna's key, so it is joined to the listed room and not left
    // out: there is still one room, with the directory's port and a local address and port beside
    // it.
    answer = describe(annas, nearby.Port());
    ASSERT_TRUE(turn([&] { return !finder.Rooms()[0]->localAddress.empty(); }));
    const NetRoom& room = *finder.Rooms().at(0);
    EXPECT_EQ(finder.Rooms().size(), 1u);
    EXPECT_FALSE(room.local);
    EXPECT_EQ(room.port, 4000) << "the directory's way stays";
    EXPECT_EQ(room.localAddress, "127.0.0.1");
    EXPECT_EQ(room.localPort, nearby.Port());
}

TEST_F(ServerTest, AServerWithoutARelayGivesNoTickets) {
    RegisterAnna();
    RoomDirectory::Publish({.id = "anna-room", .port = 4000, .description = {1}});
    // The caller is signed in and the room is published, so only the lack of a relay is left as
    // the reason. It has a code of its own, unlike the InvalidParams for a room that does not
    // exist.
    EXPECT_EQ(Call(RoomDirectory::RequestRelayTicket, std::string("anna-room")), ServiceUnavailable);
}

}  // namespace
}  // namespace gloam
