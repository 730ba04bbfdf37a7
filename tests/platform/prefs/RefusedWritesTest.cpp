// A data folder or file that refuses writes: one log line, the game goes on in memory, later
// flushes retry, and a failure after a success is logged again, once.
//
// Tests run as root, for whom permission bits refuse nothing. Three ways that refuse root too:
//   - a data folder under a regular file: every open fails with ENOTDIR;
//   - an immutable folder (FS_IMMUTABLE_FL, what `chattr +i` sets; ext4 and most local file
//     systems): nothing can be created in it, not even the store's -wal and -shm files;
//   - a file-size limit (RLIMIT_FSIZE, with SIGXFSZ ignored): every write beyond it fails with
//     EFBIG, as a full disk fails with ENOSPC; SQLite reports both as I/O errors.

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "PrefsTestSupport.h"
#include "prefs/PreferenceStore.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::ScratchDir;

std::size_t storeLines(const LogCapture& log) {
    auto lines = log.lines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const auto& l) {
        return l.rfind("preference store:", 0) == 0;
    }));
}

// Plays `seconds` of frames at 60 Hz, writing a key every frame.
void playFrames(PreferenceStore& store, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
        store.setInt("Coins", store.getInt("Coins", 0) + 1);
        store.tick(1.0 / 60);
    }
}

TEST(RefusedWrites, AFolderUnderARegularFileLeavesTheGameInMemory) {
    ScratchDir dir;
    test::writeFile(dir / "blocker", "a regular file where the data folder should be");
    const fs::path file = dir / "blocker" / "prefs.sqlite";
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(storeLines(log), 1u) << log.text();
    EXPECT_NE(log.text().find(file.string()), std::string::npos);

    store.setInt("Coins", 0);
    playFrames(store, 30);  // 1800 frames, retries every 2 s
    EXPECT_EQ(store.getInt("Coins", -1), 1800);
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(storeLines(log), 1u) << "one line, not one per frame or per retry:\n" << log.text();
    EXPECT_FALSE(store.checkpoint());
    // With nothing unsaved, as at the first scene load, a checkpoint has no file to work on.
    EXPECT_FALSE(PreferenceStore(file).checkpoint());
}

TEST(RefusedWrites, AFolderThatAppearsLaterGetsEverythingOnTheNextRetry) {
    ScratchDir dir;
    test::writeFile(dir / "data", "not yet a folder");
    const fs::path file = dir / "data" / "prefs.sqlite";
    LogCapture log;
    PreferenceStore store(file, {.autoFlushDelay = 2.0, .retryDelay = 5.0});
    store.setInt("Coins", 10);
    store.setString("Name", "farmer");
    store.tick(2.5);  // a failed attempt
    EXPECT_TRUE(store.hasUnsavedChanges());

    fs::remove(dir / "data");
    fs::create_directory(dir / "data");
    store.tick(1.0);  // within the retry delay: no attempt
    EXPECT_TRUE(store.hasUnsavedChanges());
    store.tick(2.0);
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(storeLines(log), 2u) << log.text();
    EXPECT_NE(log.lines().back().find("takes writes again"), std::string::npos) << log.text();

    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("Coins", 0), 10);
    EXPECT_EQ(reopened.getString("Name", ""), "farmer");
}

// Sets or clears the immutable flag of a file or folder; false when the file system or the
// process's capabilities do not allow it.
bool setImmutable(const fs::path& p, bool on) {
    int fd = open(p.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

class ImmutableGuard {
  public:
    explicit ImmutableGuard(fs::path p) : path_(std::move(p)), on_(setImmutable(path_, true)) {}
    ~ImmutableGuard() { release(); }
    bool on() const { return on_; }
    void release() {
        if (on_) setImmutable(path_, false);
        on_ = false;
    }

  private:
    fs::path path_;
    bool on_;
};

TEST(RefusedWrites, AnImmutableDataFolderKeepsItsValuesReadableAndRetries) {
    ScratchDir dir;
    const fs::path data = dir / "data";
    fs::create_directory(data);
    const fs::path file = data / "prefs.sqlite";
    {
        PreferenceStore store(file);
        store.setInt("Coins", 500);
        store.setInt("CurrentLevel", 4);
    }
    ASSERT_TRUE(fs::exists(file));
    ImmutableGuard guard(data);
    if (!guard.on()) GTEST_SKIP() << "this file system or process cannot set FS_IMMUTABLE_FL";

    LogCapture log;
    PreferenceStore store(file, {.autoFlushDelay = 2.0, .retryDelay = 2.0});
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(store.getInt("Coins", 0), 500) << "the values already saved stay readable\n"
                                             << log.text();
    EXPECT_EQ(store.getInt("CurrentLevel", 1), 4);
    playFrames(store, 20);
    EXPECT_EQ(store.getInt("Coins", 0), 500 + 1200);
    const std::size_t linesWhileRefused = storeLines(log);
    EXPECT_LE(linesWhileRefused, 2u) << "the failure, and what was read read-only\n" << log.text();

    guard.release();
    store.tick(2.0);
    EXPECT_FALSE(store.hasUnsavedChanges()) << log.text();
    EXPECT_EQ(storeLines(log), linesWhileRefused + 1) << log.text();

    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("Coins", 0), 1700);
    EXPECT_EQ(reopened.getInt("CurrentLevel", 1), 4);
    EXPECT_EQ(test::integrityCheck(file), "ok");
}

TEST(RefusedWrites, ADamagedFileThatCannotBeMovedAsideIsLeftAlone) {
    ScratchDir dir;
    const fs::path data = dir / "data";
    fs::create_directory(data);
    const fs::path file = data / "prefs.sqlite";
    test::writeFile(file, "not a database, and the folder will not let it be renamed");
    ImmutableGuard guard(data);
    if (!guard.on()) GTEST_SKIP() << "this file system or process cannot set FS_IMMUTABLE_FL";

    LogCapture log;
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.isPersistent());
        store.setInt("Coins", 3);
        playFrames(store, 5);
        EXPECT_EQ(store.getInt("Coins", 0), 303);
    }
    EXPECT_EQ(test::readFile(file), "not a database, and the folder will not let it be renamed");
    ASSERT_GE(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot be moved aside"), std::string::npos) << log.text();
    EXPECT_LE(storeLines(log), 2u) << "the failure, and closing with unsaved changes\n"
                                   << log.text();
}

// Limits the size of every file this process writes, and ignores SIGXFSZ, while it lives.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

TEST(RefusedWrites, ADiskThatFillsUpIsLoggedOnceAndRetriedUntilItTakesWritesAgain) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    LogCapture log;
    PreferenceStore store(file, {.autoFlushDelay = 2.0, .retryDelay = 2.0});
    store.setInt("Coins", 1);
    ASSERT_TRUE(store.save());
    ASSERT_EQ(storeLines(log), 0u) << log.text();

    {
        FileSizeLimit full(0);
        store.setString("Big", std::string(10000, 'b'));
        EXPECT_FALSE(store.save());
        playFrames(store, 20);
        EXPECT_FALSE(store.save());
        EXPECT_EQ(store.getString("Big", ""), std::string(10000, 'b'));
    }
    EXPECT_EQ(storeLines(log), 1u) << log.text();
    EXPECT_NE(log.lines()[0].find("cannot write"), std::string::npos) << log.text();

    EXPECT_TRUE(store.save());  // the disk has room again
    EXPECT_EQ(storeLines(log), 2u) << log.text();
    {
        PreferenceStore other(file);
        EXPECT_EQ(other.getInt("Coins", 0), 1 + 1200);
        EXPECT_EQ(other.getString("Big", ""), std::string(10000, 'b'));
    }

    {
        FileSizeLimit full(0);  // a new failure after a success is logged again, once
        playFrames(store, 10);
        EXPECT_FALSE(store.save());
    }
    EXPECT_EQ(storeLines(log), 3u) << log.text();
    EXPECT_TRUE(store.save());
    EXPECT_EQ(PreferenceStore(file).getInt("Coins", 0), 1 + 1200 + 600);
    EXPECT_EQ(test::integrityCheck(file), "ok");
}

// What a store opened on the file says, from a child process so that a store that waits for
// ever cannot hang the test: whether it is persistent and saves, then the log. None when the
// child has not finished within the time.
std::optional<std::string> openInAChild(const fs::path& file, int seconds) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string said;
        {
            LogCapture log;
            PreferenceStore store(file);
            store.setInt("Coins", 5);
            said = std::string(store.isPersistent() ? "persistent" : "in memory") +
                   (store.save() ? ", saved\n" : ", not saved\n") + log.text();
        }
        if (write(fds[1], said.data(), said.size()) < 0) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    std::string said;
    pollfd in{fds[0], POLLIN, 0};
    char buffer[512];
    bool finished = false;
    while (!finished && poll(&in, 1, seconds * 1000) == 1) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            said.append(buffer, static_cast<std::size_t>(n));
        else
            finished = true;
    }
    close(fds[0]);
    if (!finished) kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!finished) return std::nullopt;
    return said;
}

TEST(RefusedWrites, AFifoInPlaceOfTheStoreOrItsLogIsRefusedNotWaitedOn) {
    for (const char* fifo : {"prefs.sqlite", "prefs.sqlite-wal"}) {
        SCOPED_TRACE(fifo);
        ScratchDir dir;
        const fs::path file = dir / "prefs.sqlite";
        if (fs::path(fifo) != file.filename()) PreferenceStore(file).setInt("Coins", 1);
        ASSERT_EQ(mkfifo((dir / fifo).c_str(), 0600), 0);

        const std::optional<std::string> said = openInAChild(file, 20);
        ASSERT_TRUE(said) << "the store waits on the FIFO";
        EXPECT_EQ(said->rfind("in memory, not saved\npreference store: cannot open ", 0), 0u)
            << *said;
        EXPECT_NE(said->find((dir / fifo).string() + " is a FIFO, not a regular file; the game "
                                                     "goes on in memory and retries"),
                  std::string::npos)
            << *said;
        EXPECT_EQ(std::count(said->begin(), said->end(), '\n'), 2) << "one line:\n" << *said;
        EXPECT_TRUE(fs::is_fifo(dir / fifo)) << "left where it is";
    }
}

}  // namespace
}  // namespace fw
