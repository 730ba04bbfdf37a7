// Crash tests in real child processes: a child writes to the store and is killed with SIGKILL;
// the parent reopens the store and checks the values and PRAGMA integrity_check.
//
//  - Right after save() returns (the child says so through a pipe): the write is kept.
//  - At random moments of a write loop (during open, during a transaction, between them): the
//    database is sound, holds every save the child acknowledged, and each save whole.
//  - During a checkpoint, which leaves the file shorter than its header says: nothing is moved
//    aside and nothing lost.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "PrefsTestSupport.h"
#include "log/Log.h"
#include "prefs/PreferenceStore.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

constexpr int kBatch = 10;  // keys written with the counter in every save

// One save of the child: the counter, a stamp naming it, kBatch keys and a string whose size
// changes, so that transactions touch a varying number of pages.
bool saveRound(PreferenceStore& store, int counter) {
    store.setInt("counter", counter);
    store.setString("stamp", test::numbered("round-", counter));
    for (int k = 0; k < kBatch; ++k) store.setInt(test::numbered("k", k), counter);
    store.setString(test::numbered("blob", counter % 40), std::string(counter * 37 % 3000, 'x'));
    return store.save();
}

void writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n <= 0) _exit(3);
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

struct Child {
    pid_t pid = -1;
    int acks = -1;  // read end of the child's acknowledgements
};

// Forks a child that runs `body(writeFd)` and never returns into the test.
template <class Body>
Child spawn(Body body) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setLogToStderr(false);
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

void killAndReap(const Child& child) {
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
}

// Checks what a reopened store holds after a kill; returns its counter. The store opens the
// file first, as the killed process left it: any other connection closing before would
// checkpoint the log into the file.
int checkSound(const fs::path& file, const ScratchDir& dir) {
    test::LogCapture log;
    PreferenceStore store(file);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(log.text(), "") << "nothing moved aside or failed";
    EXPECT_EQ(test::integrityCheck(file), "ok");
    int counter = store.getInt("counter", 0);
    if (counter > 0) {
        EXPECT_EQ(store.getString("stamp", ""), test::numbered("round-", counter));
        for (int k = 0; k < kBatch; ++k)
            EXPECT_EQ(store.getInt(test::numbered("k", k), -1), counter) << "a save is whole";
    }
    for (const auto& name : dir.names()) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    return counter;
}

TEST(StoreCrash, AKillRightAfterSaveReturnsKeepsTheWrite) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    for (int round = 1; round <= 20; ++round) {
        Child child = spawn([&](int ack) {
            PreferenceStore store(file);
            int counter = store.getInt("counter", 0) + 1;
            char ok = saveRound(store, counter) ? 'y' : 'n';
            writeAll(ack, &ok, 1);
            // Unsaved writes go on until the kill; no flush is due before it.
            for (std::int32_t i = 0;; ++i) store.setInt("unsaved", i);
        });
        char ok = 0;
        ASSERT_EQ(read(child.acks, &ok, 1), 1);
        killAndReap(child);
        close(child.acks);
        ASSERT_EQ(ok, 'y');
        ASSERT_EQ(checkSound(file, dir), round) << "the save of round " << round << " was lost";
    }
}

TEST(StoreCrash, KillsAtRandomMomentsNeverDamageTheStore) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    std::mt19937 rng(20241223);
    std::uniform_int_distribution<int> early(0, 2000), late(0, 25000);  // microseconds
    int previous = 0;
    int acknowledgedSaves = 0;
    for (int round = 0; round < 100; ++round) {
        Child child = spawn([&](int ack) {
            PreferenceStore store(file);
            for (int counter = store.getInt("counter", 0) + 1;; ++counter) {
                if (!saveRound(store, counter)) _exit(4);
                writeAll(ack, &counter, sizeof counter);
            }
        });
        int delay = round % 3 == 0 ? early(rng) : late(rng);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        killAndReap(child);
        int lastAck = previous, value = 0, acks = 0;
        while (read(child.acks, &value, sizeof value) == sizeof value) {
            lastAck = value;
            ++acks;
        }
        close(child.acks);
        acknowledgedSaves += acks;
        SCOPED_TRACE(test::numbered("round ", round) + test::numbered(", killed after ", delay) +
                     test::numbered(" us, ", acks) + " saves acknowledged");
        int counter = checkSound(file, dir);
        ASSERT_GE(counter, lastAck) << "an acknowledged save was lost";
        ASSERT_LE(counter, lastAck + 1) << "only the save in flight may be there unacknowledged";
        previous = counter;
    }
    EXPECT_GT(acknowledgedSaves, 100) << "the kills should fall among many saves";
}

// The page count in the header of the file itself (not in its write-ahead log).
std::uint32_t headerPageCount(const fs::path& file) {
    const std::string bytes = test::readFile(file);
    if (bytes.size() < 32) return 0;
    std::uint32_t count = 0;
    for (int i = 28; i < 32; ++i) count = count << 8 | static_cast<unsigned char>(bytes[i]);
    return count;
}

// A checkpoint copies the log into the file page by page, the first page (with the new page
// count) first. A process that dies during one leaves a sound file shorter than its header
// says, while the log still holds the last pages. Here a file-size limit stops the checkpoint
// as it starts to grow the file, and the child dies at once.
TEST(StoreCrash, AFileLeftShortByACheckpointThatDiedIsNotTakenForACutOne) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    constexpr int kKeys = 200;
    Child child = spawn([&](int ack) {
        PreferenceStore store(file);
        store.setInt("Coins", 1);
        if (!store.checkpoint()) _exit(4);
        for (int i = 0; i < kKeys; ++i)
            store.setString(test::numbered("k", i), std::string(100, 'x'));
        if (!store.save()) _exit(5);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(fs::file_size(file)), RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        const char result = store.checkpoint() ? 'y' : 'n';
        writeAll(ack, &result, 1);
        _exit(0);
    });
    char result = 0;
    ASSERT_EQ(read(child.acks, &result, 1), 1);
    close(child.acks);
    waitpid(child.pid, nullptr, 0);
    ASSERT_EQ(result, 'n') << "the checkpoint was to fail";
    ASSERT_LT(fs::file_size(file), headerPageCount(file) * 4096ull) << "the state to be shown";

    test::LogCapture log;
    PreferenceStore store(file);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(log.text(), "") << "nothing moved aside";
    EXPECT_EQ(store.getInt("Coins", 0), 1);
    EXPECT_EQ(store.getString(test::numbered("k", kKeys - 1), ""), std::string(100, 'x'));
    EXPECT_EQ(store.size(), kKeys + 1u);
    EXPECT_EQ(test::integrityCheck(file), "ok");
    for (const auto& name : dir.names()) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
}

}  // namespace
}  // namespace fw
