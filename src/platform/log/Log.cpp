/*
 * Passes each unmuted line to a ring of recent lines in memory, then to stderr and a log file when
 * those are on. The switches, the file and the ring sit in one shared state, created on first use.
 * The ring is kept even when both outputs are off, so a crash can still print it through a bare
 * descriptor.
 */
#include "log/Log.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace fw {
namespace {

constexpr size_t kRecentLineBytes = 300;

// The last lines in fixed buffers: the crash log reads them without allocating anything.
struct RecentLines {
    std::array<std::array<char, kRecentLineBytes>, kRecentLineCount> text{};
    std::array<size_t, kRecentLineCount> length{};
    int next = 0;
    int count = 0;

    void add(std::string_view line) {
        const size_t n = std::min(line.size(), kRecentLineBytes);
        std::memcpy(text[next].data(), line.data(), n);
        length[next] = n;
        // Once the ring is full, this slot holds the oldest line, which the next add overwrites.
        next = (next + 1) % kRecentLineCount;
        count = std::min(count + 1, kRecentLineCount);
    }
};

struct Sinks {
    std::ofstream file;
    bool toStderr = true;
    bool muted = false;
    RecentLines recent;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

}  // namespace

void logLine(std::string_view line) {
    Sinks& s = sinks();
    if (s.muted) return;
    s.recent.add(line);
    if (s.toStderr) std::cerr << line << '\n';
    if (s.file.is_open()) s.file << line << '\n' << std::flush;
}

bool setLogFile(const std::filesystem::path& path) {
    Sinks& s = sinks();
    // The old file is closed first, so the refusals logged below cannot land in it.
    s.file.close();
    if (path.empty()) return true;
    // Opening a FIFO for writing waits for a reader: anything but a regular file is refused.
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(path, ec).type();
    // A path that does not exist yet sets ec and passes; opening for append then creates it.
    if (!ec && type != std::filesystem::file_type::regular) {
        log("the log file ", path.string(), " is not a regular file; logging to stderr only");
        return false;
    }
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) {
        log("cannot open the log file ", path.string(), "; logging to stderr only");
        return false;
    }
    return true;
}

void writeRecentLines(int fd) {
    const RecentLines& r = sinks().recent;
    for (int i = 0; i < r.count; ++i) {
        // After 250 lines next is 50 and count 200, so i = 0 gives slot 50, the oldest; adding the
        // capacity keeps the sum from going negative.
        const int slot = (r.next - r.count + i + kRecentLineCount) % kRecentLineCount;
        if (write(fd, r.text[slot].data(), r.length[slot]) < 0 || write(fd, "\n", 1) < 0) return;
    }
}

void setLogToStderr(bool on) {
    sinks().toStderr = on;
}

void setLogMuted(bool on) {
    sinks().muted = on;
}

}  // namespace fw
