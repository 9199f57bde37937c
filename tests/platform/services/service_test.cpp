#include "platform/services/service.h"

#include <gmock/gmock.h>

#include <atomic>
#include <csignal>
#include <future>
#include <thread>

#include "platform/common/format.h"
#include "platform/services/peer_address.h"
#include "support/test_postgres.h"

namespace gloam {
namespace {

using enum ServiceErrorCode;
using backend::Reply;
using backend::Request;

constexpr char kOwner[] = "10.0.0.1";
constexpr char kGuesser[] = "10.6.6.6";
constexpr std::int64_t kHour = 60 * 60;

// The service itself, on SQLite or on a PostgreSQL server of the test's own, with a clock that the test moves.
class ServiceTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            if (const auto why = TestPostgres::Unavailable()) GTEST_SKIP() << why.value();
            postgres.emplace();
        }
        service.emplace(postgres ? postgres->Address() : folder.Path() + "/backend.db", "title");
        service->clock = [this] { return now; };
    }

    Reply Send(Request request, const std::string& from = kOwner) {
        request.title = "title";
        if (request.session.empty()) request.session = session;
        return service.value().Handle(request, from);
    }
    // A new device's account, signed in.
    void NewDevice(char seed, const std::string& from = kOwner) {
        session.clear();
        session = Send({.call = "LoginWithDevice", .device = std::string(64, seed)}, from).session;
    }
    ServiceErrorCode Guess(const char* password, const std::string& from) {
        return Send({.call = "LoginWithEmail", .email = "anna@example.org", .password = password}, from).code;
    }
    ServiceErrorCode Store(const std::string& key, std::size_t bytes, const std::string& from = kOwner) {
        return Send({.call = "SetUserData", .key = key, .value = std::string(bytes, 'x')}, from).code;
    }

    files::TemporaryFolder folder;
    std::optional<TestPostgres> postgres;
    std::optional<backend::Service> service;
    std::int64_t now = 1'800'000'000;
    std::string session;
};

INSTANTIATE_TEST_SUITE_P(Stores, ServiceTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "postgresql" : "sqlite"; });

// Wrong passwords slow down whoever sends them: the guessing address waits longer and longer, up to a quarter of an
// hour, while the account's own wait stops at a minute, so that its owner is never locked out.
TEST_P(ServiceTest, WrongPasswordsSlowTheGuesserAndNeverLockTheOwnerOut) {
    NewDevice('a');
    ASSERT_EQ(Send({.call = "Register", .email = "anna@example.org", .password = "sesame-1", .name = "Anna"}).code,
              Success);
    for (int guess = 0; guess < 10; ++guess) EXPECT_EQ(Guess("a guess", kGuesser), InvalidEmailOrPassword);
    EXPECT_EQ(Guess("a guess", kGuesser), TooManyRequests);
    EXPECT_EQ(Guess("sesame-1", kOwner), TooManyRequests) << "the account waits its second too";
    // The guesser keeps on as soon as each wait allows.
    for (int failures = 10; failures < 20; ++failures) {
        for (int second = 0; second < 2000 && Guess("a guess", kGuesser) == TooManyRequests; ++second) ++now;
    }
    const Reply waiting =
        Send({.call = "LoginWithEmail", .email = "anna@example.org", .password = "x-guess"}, kGuesser);
    EXPECT_THAT(waiting.message, testing::HasSubstr("900 s"));
    EXPECT_EQ(waiting.retryAfter, 900);
    now += 60;
    EXPECT_EQ(Guess("sesame-1", kOwner), Success);
    EXPECT_EQ(Guess("sesame-1", kGuesser), TooManyRequests) << "the right password does not shorten the wait";
    now += 900;
    EXPECT_EQ(Guess("sesame-1", kGuesser), Success);
}

// Guesses that arrive together are weighed one after another, so that sending many at once earns no more of them.
TEST_P(ServiceTest, GuessesSentAtOnceGetNoMoreThanTheFreeOnes) {
    NewDevice('a');
    ASSERT_EQ(Send({.call = "Register", .email = "anna@example.org", .password = "sesame-1", .name = "Anna"}).code,
              Success);
    std::atomic<int> weighed = 0;
    std::vector<std::thread> guessers;
    for (int guesser = 0; guesser < 32; ++guesser) {
        guessers.emplace_back([&] { weighed += Guess("a guess", kGuesser) == InvalidEmailOrPassword; });
    }
    for (std::thread& guesser : guessers) guesser.join();
    EXPECT_EQ(weighed, 10);
    EXPECT_EQ(Guess("sesame-1", kGuesser), TooManyRequests);
    now += 60;
    EXPECT_EQ(Guess("sesame-1", kOwner), Success);
}

// An account holds a few of the largest documents, and an address may fill only a few accounts in an hour.
TEST_P(ServiceTest, AccountsAndAddressesHaveTheirShareOfStorage) {
    constexpr std::size_t kDocument = 1 << 20;
    NewDevice('a');
    for (int copy = 0; copy < 5; ++copy) ASSERT_EQ(Store(Format("copy{0}", copy), kDocument), Success);
    EXPECT_EQ(Store("copy5", kDocument), TooMuchData);
    EXPECT_EQ(Store("copy0", kDocument), Success) << "a copy that replaces another takes no more room";
    EXPECT_EQ(Send({.call = "GetUserData", .key = "copy5"}).entries.size(), 0u) << "a refused write leaves nothing";

    // Three more full accounts from one address fill its hour, while another address goes on.
    for (const char device : {'b', 'c', 'd'}) {
        NewDevice(device);
        for (int copy = 0; copy < 5; ++copy) ASSERT_EQ(Store(Format("copy{0}", copy), kDocument), Success);
    }
    NewDevice('e');
    EXPECT_EQ(Store("copy0", kDocument), TooManyRequests);
    EXPECT_EQ(Store("copy0", kDocument, "10.0.0.2"), Success);
    now += kHour;
    EXPECT_EQ(Store("copy1", kDocument), Success);
}

TEST_P(ServiceTest, AnAddressMakesOnlySoManyAccountsAnHour) {
    for (char device = 'a'; device < 'a' + 10; ++device) {
        ASSERT_EQ(Send({.call = "LoginWithDevice", .device = std::string(64, device)}).code, Success);
    }
    now += 600;
    const Reply refused = Send({.call = "LoginWithDevice", .device = std::string(64, 'z')});
    EXPECT_EQ(refused.code, TooManyRequests);
    EXPECT_EQ(refused.retryAfter, kHour - 600) << "the hour opened with the first of them";
    EXPECT_EQ(Send({.call = "LoginWithDevice", .device = std::string(64, 'a')}).code, Success) << "old ones go on";
    EXPECT_EQ(Send({.call = "LoginWithDevice", .device = std::string(64, 'z')}, "10.0.0.2").code, Success);
    now += kHour;
    EXPECT_EQ(Send({.call = "LoginWithDevice", .device = std::string(64, 'y')}).code, Success);
}

// One IPv6 host may call from any address of its /64, so the limits of an address hold for the whole /64.
TEST_P(ServiceTest, AnIPv6HostCountsAsOneAddressForItsWhole64) {
    const auto host = [](int number) { return Format("2001:db8:7:9:{0}::1", number); };
    const auto signUp = [this](char device, const std::string& from) {
        return Send({.call = "LoginWithDevice", .device = std::string(64, device)}, from).code;
    };
    for (int number = 1; number <= 10; ++number) {
        ASSERT_EQ(signUp(static_cast<char>('a' + number), host(number)), Success);
    }
    EXPECT_EQ(signUp('z', host(11)), TooManyRequests);
    EXPECT_EQ(signUp('z', "2001:db8:7:a::1"), Success) << "the next /64 is another host";

    const auto guess = [this](int number, const std::string& from) {
        return Send({.call = "LoginWithEmail", .email = Format("nobody{0}@example.org", number), .password = "guess!"},
                    from)
            .code;
    };
    for (int number = 1; number <= 10; ++number) ASSERT_EQ(guess(number, host(20 + number)), AccountNotFound);
    EXPECT_EQ(guess(11, host(31)), TooManyRequests);
    EXPECT_EQ(guess(11, "2001:db8:7:a::2"), AccountNotFound);
}

TEST(AddressGroupTest, IPv4StandsAloneAndIPv6GoesByItsPrefix) {
    const std::pair<const char*, const char*> cases[] = {
        {"10.0.0.1", "10.0.0.1"},
        {"::ffff:10.0.0.1", "10.0.0.1"},
        {"2001:db8:7:9:abcd:1:2:3", "2001:db8:7:9::/64"},
        {"2001:DB8:7:9::1", "2001:db8:7:9::/64"},
        {"2001:0db8:0007:0009:0000:0000:0000:0001", "2001:db8:7:9::/64"},
        {"::1", "::/64"},
        {"fe80::1%eth0", "fe80::1%eth0"},
        // An IPv4 address mapped into IPv6 is that IPv4 address however it is spelt, not one of the /64 "::".
        {"::FFFF:10.0.0.1", "10.0.0.1"},
        {"0:0:0:0:0:ffff:10.0.0.1", "10.0.0.1"},
        {"::ffff:a00:1", "10.0.0.1"},
    };
    for (const auto& [address, group] : cases) EXPECT_EQ(backend::AddressGroup(address), group) << address;
}

// One address has one name, so that the trusted proxy is known whichever way the operator spells it.
TEST(PlainAddressTest, OneAddressHasOneName) {
    const std::pair<const char*, const char*> cases[] = {
        {"10.0.0.1", "10.0.0.1"},           {"::ffff:10.0.0.1", "10.0.0.1"},
        {"::FFFF:10.0.0.1", "10.0.0.1"},    {"0:0:0:0:0:ffff:a00:1", "10.0.0.1"},
        {"2001:DB8:0:0::5", "2001:db8::5"}, {"2001:0db8:0000:0000:0000:0000:0000:0005", "2001:db8::5"},
        {"fe80::1%eth0", "fe80::1%eth0"},   {"proxy.example.org", "proxy.example.org"},
    };
    for (const auto& [address, plain] : cases) EXPECT_EQ(backend::PlainAddress(address), plain) << address;
}

// Rooms live in the database, so that every server on it lists them, and each lives as long as its host publishes.
TEST_P(ServiceTest, RoomsAreListedUntilTheyGoStale) {
    NewDevice('a');
    ASSERT_EQ(Send({.call = "PublishRoom", .key = "first", .value = "AQ==", .number = 4000}).code, Success);
    ASSERT_EQ(Send({.call = "PublishRoom", .key = "again", .value = "Ag==", .number = 4001}).code, Success);
    NewDevice('b', "10.0.0.2");
    ASSERT_EQ(Send({.call = "PublishRoom", .key = "other", .value = "", .number = 4002}, "10.0.0.2").code, Success);
    EXPECT_THAT(Send({.call = "ListRooms"}).entries,
                testing::ElementsAre(testing::FieldsAre("again", "Ag==", 4001, 0, kOwner, ""),
                                     testing::FieldsAre("other", "", 4002, 0, "10.0.0.2", "")));
    now += 29;
    ASSERT_EQ(Send({.call = "PublishRoom", .key = "other", .value = "", .number = 4002}, "10.0.0.2").code, Success);
    now += 2;
    EXPECT_THAT(Send({.call = "ListRooms"}).entries,
                testing::ElementsAre(testing::Field(&backend::Entry::key, "other")));
    EXPECT_EQ(Send({.call = "WithdrawRoom"}).code, Success);
    EXPECT_THAT(Send({.call = "ListRooms"}).entries, testing::IsEmpty());
}

// The relay's tickets name a room by its key, so no other account may list a room under it while it is listed.
TEST_P(ServiceTest, ARoomsKeyIsItsHostsWhileItIsListed) {
    NewDevice('a');
    ASSERT_EQ(Send({.call = "PublishRoom", .key = "room", .value = "AQ==", .number = 4000}).code, Success);
    NewDevice('b', "10.0.0.2");
    EXPECT_EQ(Send({.call = "PublishRoom", .key = "room", .value = "", .number = 4002}, "10.0.0.2").code,
              InvalidParams);
    EXPECT_THAT(Send({.call = "ListRooms"}).entries,
                testing::ElementsAre(testing::FieldsAre("room", "AQ==", 4000, 0, kOwner, "")));
    now += 31;
    EXPECT_EQ(Send({.call = "PublishRoom", .key = "room", .value = "", .number = 4002}, "10.0.0.2").code, Success)
        << "a room that has gone stale holds its key no more";
}

TEST_P(ServiceTest, ZeroBytesAreRefused) {
    NewDevice('a');
    EXPECT_EQ(Send({.call = "SetUserData", .key = "Data", .value = std::string("a\0b", 3)}).code, InvalidParams);
}

// A commit that loses its answer with its connection is answered as it turned out: as kept once the database says so,
// and as uncertain while it cannot be asked, but never as "nothing was changed". The database holds every commit, as
// though it waited for a standby that never comes, until the test cuts the session off.
class LostCommitTest : public testing::Test {
protected:
    void SetUp() override {
        if (const auto why = TestPostgres::Unavailable()) GTEST_SKIP() << why.value();
        postgres.emplace();
        service.emplace(postgres->Address(), "title");
        session = Send({.call = "LoginWithDevice", .device = std::string(64, 'a')}).session;
    }

    Reply Send(Request request) {
        request.title = "title";
        request.session = session;
        return service->Handle(request, kOwner);
    }
    std::string Stored() {
        const Reply read = Send({.call = "GetUserData", .key = "Data"});
        return read.entries.empty() ? read.message : read.entries[0].value;
    }

    void HoldCommits(bool held) {
        postgres->Run(held ? "ALTER SYSTEM SET synchronous_standby_names = 'nowhere'"
                           : "ALTER SYSTEM RESET synchronous_standby_names");
        postgres->Run("SELECT pg_reload_conf()");
        while (postgres->Run("SHOW synchronous_standby_names") != (held ? "nowhere" : "")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Stores a value while commits are held, and once its commit waits, cuts it off: `cut` is given the process of
    // the session that commits.
    Reply StoreAndCut(const std::function<void(const std::string& process)>& cut) {
        HoldCommits(true);
        std::future<Reply> reply = std::async(
            std::launch::async, [this] { return Send({.call = "SetUserData", .key = "Data", .value = "kept"}); });
        std::string process;
        for (int tries = 0; tries < 1000 && process.empty(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            process = postgres->Run("SELECT pid FROM pg_stat_activity WHERE wait_event = 'SyncRep'");
        }
        EXPECT_FALSE(process.empty()) << "the commit never waited";
        cut(process);
        return reply.get();
    }

    std::optional<TestPostgres> postgres;
    std::optional<backend::Service> service;
    std::string session;
};

TEST_F(LostCommitTest, ACommitThatWasKeptIsAnsweredAsKept) {
    const Reply reply = StoreAndCut([&](const std::string& process) {
        postgres->Run("SELECT pg_terminate_backend(" + process + ")");
        HoldCommits(false);
    });
    EXPECT_EQ(reply.code, Success) << reply.message;
    EXPECT_EQ(Stored(), "kept");
}

TEST_F(LostCommitTest, ACommitWhoseFateCannotBeAskedIsAnsweredAsUncertain) {
    const Reply reply = StoreAndCut([&](const std::string&) { postgres->Kill(); });
    EXPECT_EQ(reply.code, ServiceUnavailable);
    EXPECT_THAT(reply.message, testing::HasSubstr("may have been kept"));
    postgres->Start();
    HoldCommits(false);
    EXPECT_EQ(Stored(), "kept") << "so \"nothing was changed\" would have been untrue";
}

// A crash of the database loses a commit that it had not yet written, and the number of the lost transaction is given
// again to the next one after the restart, which may be kept: the lost commit must not be answered as that one's. The
// commit is held at its end by a deferred trigger, the database is kept from the service while it restarts, and the
// test's own transactions take the lost one's number before the service may ask.
TEST_F(LostCommitTest, ACommitLostInACrashIsNotTakenForTheNextOneOfItsNumber) {
    const std::string since = postgres->Run("SELECT now()");
    postgres->Run(Format(R"(CREATE FUNCTION hold() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
        IF (SELECT backend_start FROM pg_stat_activity WHERE pid = pg_backend_pid()) < '{0}' THEN
            PERFORM pg_sleep(60);
        END IF;
        RETURN NULL; END $$)",
                         since));
    postgres->Run(
        "CREATE CONSTRAINT TRIGGER hold AFTER INSERT OR UPDATE ON entries DEFERRABLE INITIALLY DEFERRED "
        "FOR EACH ROW EXECUTE FUNCTION hold()");
    // The service keeps the connection that it has; no new one gets in.
    postgres->Run("ALTER DATABASE postgres ALLOW_CONNECTIONS false", "template1");
    std::future<Reply> reply = std::async(
        std::launch::async, [this] { return Send({.call = "SetUserData", .key = "Data", .value = "kept"}); });
    std::string process;
    std::string number;
    for (int tries = 0; tries < 1000 && process.empty(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        process = postgres->Run("SELECT pid FROM pg_stat_activity WHERE wait_event = 'PgSleep'", "template1");
        number = postgres->Run("SELECT backend_xid FROM pg_stat_activity WHERE wait_event = 'PgSleep'", "template1");
    }
    ASSERT_FALSE(process.empty()) << "the commit never waited";
    // Statistics start afresh after a crash, which tells the restarted database from the one before.
    const std::string before = postgres->Run("SELECT stats_reset FROM pg_stat_bgwriter", "template1");
    kill(static_cast<pid_t>(std::stoi(process)), SIGKILL);

    const auto taken = [&] {
        try {
            return postgres->Run("SELECT stats_reset FROM pg_stat_bgwriter", "template1") != before &&
                   std::stoll(postgres->Run("SELECT txid_current()", "template1")) >= std::stoll(number);
        } catch (const std::exception&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return false;
        }
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!taken()) ASSERT_LT(std::chrono::steady_clock::now(), until) << "the database did not come back";
    postgres->Run("ALTER DATABASE postgres ALLOW_CONNECTIONS true", "template1");
    const Reply answer = reply.get();
    const std::string stored = Stored();
    EXPECT_TRUE(answer.code != Success || stored == "kept") << "answered as kept, but holds " << stored;
}

}  // namespace
}  // namespace gloam
