/*
 * Runs the key-value store against real files in a temporary folder and checks what a later
 * opening finds there. A test usually flushes a store, then kills, damages, locks or overfills
 * something underneath it, and reads back through a second store that shares no memory with the
 * first. Damage is either planted in the raw bytes or written with SQL behind the store's back. A
 * store that finds damage waits for a choice, and its flushes fail until a new store is begun. The
 * fuzzed tests draw their damage from numbered random sources and demand that each round ends in a
 * correct reading or a reported fault.
 */
#include "platform/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/storage/sqlite.h"
#include "support/fuzz.h"

namespace gloam {
namespace {

namespace fs = std::filesystem;

// The process number in the folder's name keeps test processes running side by side apart. It is
// taken when the fixture is built, so a child forked later still works in its parent's folder.
class KeyValueStoreTest : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // Reads through a store of its own, so values merely set in another store stay unseen. The
    // fallback's type picks the kind asked for, and the fallback comes back when the key is absent
    // or holds another kind.
    template <class T>
    T OnDisk(std::string_view key, T fallback) const {
        KeyValueStore reader;
        reader.Open(file);
        return reader.Get(key, fallback);
    }

    // Integers, floats and texts of every length below `longestText` under "int", "float" and "text" and a number.
    static void Fill(KeyValueStore& store, int keys, int longestText) {
        for (int key = 0; key < keys; ++key) {
            store.Set("int" + std::to_string(key), key * 7919);
            store.Set("float" + std::to_string(key), key / 3.f);
            // The length wraps at `longestText`, so key 0 and each multiple of it store an empty
            // text: with 10, "text23" is "xxx" and "text20" is empty.
            store.Set("text" + std::to_string(key), std::string(key % longestText, static_cast<char>('a' + key % 26)));
        }
    }

    // Binary mode and whole-buffer copying make this an exact image of the file. A file that
    // cannot be opened gives an empty string.
    static std::string Contents(const fs::path& path) {
        return (std::ostringstream() << std::ifstream(path, std::ios::binary).rdbuf()).str();
    }

    const fs::path folder = fs::temp_directory_path() / ("gloam-store-" + std::to_string(getpid()));
    const fs::path file = folder / "store.db";
    KeyValueStore store;
};

TEST_F(KeyValueStoreTest, KeepsEachKindAndOnlyWhatWasFlushed) {
    // The explicit length carries the text past its embedded zero byte, where a plain C string
    // would end.
    const std::string awkward("it's\0 \xff'); DROP TABLE entries;--", 30);
    store.Open(file);
    store.Set("int", -7);
    store.Set("float", 3.0f);
    store.Set("digits", "12");
    store.Set("empty", "");
    store.Set(awkward, awkward);
    store.Set("erased", 1);
    ASSERT_TRUE(store.Flush());
    store.Erase("erased");
    ASSERT_TRUE(store.Flush());
    // No flush follows this, so the disk must still answer -7 below.
    store.Set("int", 8);

    EXPECT_EQ(OnDisk("int", 0), -7);
    EXPECT_EQ(OnDisk("float", 0.0f), 3.0f);
    // A stored float asked for as an integer is not converted: the fallback 5 comes back, not 3.
    EXPECT_EQ(OnDisk("float", 5), 5);
    EXPECT_EQ(OnDisk<std::string>("digits", "-"), "12");
    EXPECT_EQ(OnDisk<std::string>("empty", "-"), "");
    EXPECT_EQ(OnDisk<std::string>(awkward, "-"), awkward);
    EXPECT_EQ(OnDisk("erased", 5), 5);

    store.Clear();
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(OnDisk("int", 5), 5);
}

// Another program, or a damaged file, can hold numbers that the store's kinds cannot: they come back as the
// nearest that can be held, never wrapped round to the other sign.
TEST_F(KeyValueStoreTest, NumbersBeyondTheKindsComeBackAtTheirEnds) {
    sql::Database(file).Execute(
        "CREATE TABLE entries (key TEXT PRIMARY KEY, value);"
        "INSERT INTO entries VALUES ('money', 9223372036854775807), ('debt', -9223372036854775808),"
        "('over', 4294967297), ('edge', 2147483647), ('far', 1e300), ('near', -1e300), ('small', 2.5)");
    store.Open(file);
    // Cutting to 32 bits would turn 'money' into -1, 'debt' into 0 and 'over', which is 2^32 + 1,
    // into 1. 'edge' is the largest value that fits and must pass unchanged.
    const struct {
        const char* key;
        int expected;
    } integers[] = {{"money", std::numeric_limits<int>::max()},
                    {"debt", std::numeric_limits<int>::min()},
                    {"over", std::numeric_limits<int>::max()},
                    {"edge", std::numeric_limits<int>::max()}};
    for (const auto& [key, expected] : integers) {
        EXPECT_EQ(store.Get(key, 0), expected) << key;
    }
    EXPECT_EQ(store.Get("far", 0.0f), std::numeric_limits<float>::max());
    EXPECT_EQ(store.Get("near", 0.0f), std::numeric_limits<float>::lowest());
    EXPECT_EQ(store.Get("small", 0.0f), 2.5f);
}

TEST_F(KeyValueStoreTest, AKilledWriterLeavesAWholeFlush) {
    constexpr int kKeys = 300;
    // Microseconds between the end of the first flush and the kill, spread so that the kill may
    // land at different points of later flushes.
    for (const useconds_t lifetime : {0, 700, 3000, 9000, 21000}) {
        int firstFlush[2];
        ASSERT_EQ(pipe(firstFlush), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            // The store is opened only after the fork, in the child, so no open database
            // connection is carried across it.
            store.Open(file);
            // Counting on from the stored round keeps the numbers rising from one writer to the
            // next. Every key gets the same number within a round, so a half-written flush would
            // show as two different numbers.
            for (int round = store.Get("0", 0) + 1;; ++round) {
                for (int key = 0; key < kKeys; ++key) {
                    store.Set(std::to_string(key), round);
                }
                store.Flush();
                // Closing the pipe tells the parent that the first flush is over. In later rounds
                // the descriptor is -1, so the call fails harmlessly instead of closing something
                // that reused the number.
                close(firstFlush[1]);
                firstFlush[1] = -1;
            }
        }
        // The parent must drop its own writing end first, or the read below would never see the
        // end of the pipe. That read returns 0 once the child has closed its end too.
        close(firstFlush[1]);
        char nothing = 0;
        ASSERT_EQ(read(firstFlush[0], &nothing, 1), 0);
        close(firstFlush[0]);
        usleep(lifetime);
        kill(writer, SIGKILL);
        // Waiting until the writer is gone ensures that it no longer holds the files when the
        // survivor opens them.
        waitpid(writer, nullptr, 0);

        KeyValueStore survivor;
        survivor.Open(file);
        const int round = survivor.Get("0", 0);
        ASSERT_GT(round, 0);
        for (int key = 1; key < kKeys; ++key) {
            ASSERT_EQ(survivor.Get(std::to_string(key), 0), round);
        }
    }
}

TEST_F(KeyValueStoreTest, DamagedFilesAreSetAsideUntouched) {
    // The checkpoint moves the log into the main file, so the bytes read next are the whole
    // database.
    sql::Database(file).Execute("CREATE TABLE entries (key TEXT PRIMARY KEY, value); PRAGMA wal_checkpoint(TRUNCATE)");
    std::string brokenPage = Contents(file);
    // Overwrites 64 bytes in place, leaving the length alone. With SQLite's default page size,
    // offset 4096 is where the second page begins.
    brokenPage.replace(4096, 64, 64, '\xff');

    std::vector<std::pair<fs::path, std::string>> copies;
    for (const std::string& damaged : {brokenPage, std::string(5000, 'x')}) {
        // A log left by the previous pass must not be read together with the newly planted file.
        fs::remove(file.string() + "-wal");
        std::ofstream(file, std::ios::binary) << damaged;
        KeyValueStore fresh;
        fresh.Open(file);
        ASSERT_TRUE(fresh.AwaitsChoice());
        fresh.Set("gems", 50);
        EXPECT_FALSE(fresh.Flush());
        EXPECT_TRUE(Contents(file) == damaged) << "written before the player chose";
        fresh.StartAnew();
        fresh.Set("gems", 50);
        EXPECT_TRUE(fresh.Flush());
        EXPECT_EQ(OnDisk("gems", 0), 50);
        copies.emplace_back(fresh.DamagedCopy(), damaged);
    }
    // Compared only after both passes: had the second copy taken the first one's name, the first
    // comparison would fail.
    for (const auto& [copy, damaged] : copies) {
        EXPECT_TRUE(Contents(copy) == damaged) << copy;
    }
}

// A player who goes back to a version that writes no seal plays on in the same store. What it wrote is read as it
// stands, never offered to be replaced by an older copy, and sealed again, so that damage after that is found again.
TEST_F(KeyValueStoreTest, WhatAWriterWithoutSealsAddedIsReadAndSealedAgain) {
    const struct {
        const char* name;
        const char* statements;  // as such a version writes them, its log not emptied on closing
        int gems;
    } writers[] = {
        {"a changed value", "INSERT OR REPLACE INTO entries VALUES ('gems', 75)", 75},
        {"a new and a removed key",
         "INSERT OR REPLACE INTO entries VALUES ('gold', 9); DELETE FROM entries WHERE key = 'gems'", -1},
        {"everything removed", "DELETE FROM entries", -1},
    };
    for (const auto& [name, statements, gems] : writers) {
        // Each case starts from nothing, so no file of the previous writer can influence it.
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            KeyValueStore sealing;
            sealing.Open(file);
            Fill(sealing, 30, 10);
            sealing.Set("gems", 50);
            ASSERT_TRUE(sealing.Flush());
        }
        // This changes the entries and leaves the seal as the store last wrote it, so the two no
        // longer belong together.
        sql::Database(file).Execute(statements);

        KeyValueStore reopened;
        reopened.Open(file);
        ASSERT_FALSE(reopened.AwaitsChoice()) << name << ": " << reopened.Damage();
        EXPECT_EQ(reopened.Get("gems", -1), gems) << name;
        // Nothing was set since opening, yet this flush must still write a new seal, which the
        // next step relies on.
        ASSERT_TRUE(reopened.Flush()) << name;
        EXPECT_EQ(OnDisk("gems", -1), gems) << name;

        // Only the digest changes, so the entries are intact and the seal alone must give the
        // damage away.
        sql::Database(file).Execute("UPDATE seal SET digest = digest + 1");
        KeyValueStore damaged;
        damaged.Open(file);
        ASSERT_TRUE(damaged.AwaitsChoice()) << name << ": sealed no more";
        ASSERT_TRUE(damaged.HasGoodCopy()) << name;
        // In the first case 75 rather than 50 shows that what is offered dates from after the
        // other writer's change.
        EXPECT_EQ(damaged.Get("gems", -1), gems) << name << ": the copy from before the other version wrote";
    }
}

// Whatever the file holds, opening it either reads it or sets it aside whole, and a flush that reports success can be
// read back.
TEST_F(KeyValueStoreTest, FuzzedFilesAreReadOrSetAsideAndFlushesHold) {
    {
        KeyValueStore writer;
        writer.Open(file);
        Fill(writer, 200, 40);
        ASSERT_TRUE(writer.Flush());
    }
    sql::Database(file).Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    const std::string whole = Contents(file);
    const Bytes sample(whole.begin(), whole.end());

    RandomSource random = fuzz::Source(11);
    int setAside = 0;
    for (int round = 0, rounds = fuzz::Rounds(150); round < rounds; ++round) {
        // The main file alone is damaged here. A leftover log or index would belong to the
        // previous round's contents.
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
        const Bytes damaged = fuzz::Mutated(sample, random);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
        KeyValueStore fresh;
        fresh.Open(file);
        if (fresh.AwaitsChoice()) {
            ASSERT_TRUE(Contents(file) == std::string(damaged.begin(), damaged.end()));
            fresh.StartAnew();
            ++setAside;
            ASSERT_TRUE(Contents(fresh.DamagedCopy()) == std::string(damaged.begin(), damaged.end()));
            fs::remove(fresh.DamagedCopy());
        }
        fresh.Set("gems", round);
        // A flush may fail on a damaged file that was accepted at opening, but then it must give a
        // reason.
        if (fresh.Flush()) {
            ASSERT_EQ(OnDisk("gems", -1), round) << "round " << round;
        } else {
            EXPECT_NE(fresh.Failure(), "");
        }
    }
    // Without this the test would also pass if no round ever led to a file being set aside.
    EXPECT_GT(setAside, 0) << "the blows never reached anything that matters";
}

// One flipped bit in any file of the store is either found at opening, where every file is left as it lay and the last
// good copy is offered, or it harms nothing: the store never reads back older or other progress without a word. The
// store lies as a flush leaves it, and as a process leaves it that ends between writing its log and emptying it into
// the file, so that the log holds the latest flush.
class FuzzedBitFlipTest : public KeyValueStoreTest, public testing::WithParamInterface<bool> {};

// The first argument is a prefix to the suite's name, so a filter on KeyValueStoreTest* runs these
// cases too.
INSTANTIATE_TEST_SUITE_P(KeyValueStoreTest, FuzzedBitFlipTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "LogNotEmptied" : "AtRest"; });

TEST_P(FuzzedBitFlipTest, IsFoundOrHarmsNothing) {
    const bool logNotEmptied = GetParam();
    std::vector<std::pair<std::string, KeyValueStore::Value>> expected;
    {
        KeyValueStore writer;
        writer.Open(file);
        Fill(writer, 120, 50);
        ASSERT_TRUE(writer.Flush());
        // A reader keeps the log from being emptied.
        std::optional<sql::Database> reader;
        // The open transaction pins the state of the first flush, so the second flush stays in the
        // log.
        if (logNotEmptied) reader.emplace(file).Execute("BEGIN; SELECT count(*) FROM entries");
        // Makes the second flush differ from the first, so falling back to the older state would
        // be noticed: "int117" goes from 117 * 7919 to -39.
        for (int key = 0; key < 40; ++key) writer.Set("int" + std::to_string(key * 3), -key);
        writer.Set("text3", std::string(3000, 'w'));
        ASSERT_TRUE(writer.Flush());
        for (const char* kind : {"int", "float", "text"}) {
            for (int key = 0; key < 120; ++key) {
                const std::string name = kind + std::to_string(key);
                expected.emplace_back(name, *writer.Find(name));
            }
        }
    }
    std::vector<std::string> files = {file.string(), file.string() + "-shm", file.string() + ".good"};
    if (logNotEmptied) files.push_back(file.string() + "-wal");
    std::vector<std::string> pristine;
    for (const std::string& each : files) {
        pristine.push_back(Contents(each));
        // An empty file would have no bit to flip.
        ASSERT_FALSE(pristine.back().empty()) << each;
    }

    RandomSource random = fuzz::Source(logNotEmptied ? 29 : 31);
    for (size_t flipped = 0; flipped < files.size(); ++flipped) {
        int found = 0, harmless = 0;
        const int rounds = fuzz::Rounds(25);
        for (int round = 0; round < rounds; ++round) {
            std::vector<std::string> lying = pristine;
            std::string& victim = lying[flipped];
            // XOR with a single set bit changes just that bit: with 1 << 3, 'a' (97) becomes 'i'
            // (105).
            victim[random.Range(0, static_cast<int>(victim.size()))] ^= static_cast<char>(1 << random.Range(0, 8));
            // All files are laid down afresh, since opening the store in the previous round may
            // have changed more than the victim.
            for (size_t i = 0; i < files.size(); ++i) std::ofstream(files[i], std::ios::binary) << lying[i];

            KeyValueStore opened;
            opened.Open(file);
            const std::string where = files[flipped] + ", round " + std::to_string(round);
            if (opened.AwaitsChoice()) {
                ++found;
                // The index in shared memory is rebuilt from the log by whoever opens the file first, and holds
                // nothing else.
                for (size_t i = 0; i < files.size(); ++i) {
                    ASSERT_TRUE(files[i].ends_with("-shm") || Contents(files[i]) == lying[i]) << files[i] << where;
                }
                ASSERT_TRUE(opened.HasGoodCopy()) << where;
                continue;
            }
            ASSERT_EQ(opened.Failure(), "") << where;
            // A store that opens without a word must hold the second flush in full.
            for (const auto& [key, value] : expected) ASSERT_TRUE(*opened.Find(key) == value) << key << ", " << where;
            // The entries were read correctly either way; noticing that the spare copy is damaged
            // still counts as finding the flip.
            ++(opened.GoodCopyWasDamaged() ? found : harmless);
        }
        std::cout << "one bit flipped in " << fs::path(files[flipped]).filename().string() << ": " << found
                  << " found, " << harmless << " harmless, of " << rounds << "\n";
    }
}

TEST_F(KeyValueStoreTest, AFileThatCouldNotBeReadIsNeverWritten) {
    {
        // Exclusive mode keeps the lock after the statements end, so the store's opening meets a
        // file it cannot read. The lock goes with this scope, so the flush below must fail because
        // of that opening, not because of a lock still held.
        sql::Database otherProgram(file);
        otherProgram.Execute(
            "PRAGMA locking_mode = EXCLUSIVE; CREATE TABLE entries (key TEXT PRIMARY KEY, value);"
            "INSERT INTO entries VALUES ('gems', 900)");
        store.Open(file);
    }
    store.Set("gems", 50);
    EXPECT_FALSE(store.Flush());
    EXPECT_NE(store.Failure(), "");
    EXPECT_EQ(OnDisk("gems", 0), 900);
}

TEST_F(KeyValueStoreTest, AFlushOntoAFullDiskLosesNothing) {
    store.Open(file);
    store.Set("money", 1);
    ASSERT_TRUE(store.Flush());
    store.Set("money", 2);
    // At 1 MiB this is 16 times the 64 KiB limit set below, and it shares its flush with the new
    // "money", so neither may reach the disk alone.
    store.Set("snapshot", std::string(1 << 20, 's'));

    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    // Only the soft limit drops. Keeping the hard one lets the process raise the soft limit again.
    const rlimit full{1 << 16, roomy.rlim_max};
    // By default this signal ends the process; when it is ignored, the oversized write fails with
    // an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    const bool flushed = store.Flush();
    // Restored before any check, because the limit holds for every file this process writes.
    setrlimit(RLIMIT_FSIZE, &roomy);

    EXPECT_FALSE(flushed);
    EXPECT_NE(store.Failure(), "");
    EXPECT_EQ(OnDisk("money", 0), 1);
    // Nothing is set again: the failed flush must have kept its changes pending for this one.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.Failure(), "");
    EXPECT_EQ(OnDisk("money", 0), 2);
}

}  // namespace
}  // namespace gloam
