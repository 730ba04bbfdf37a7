#pragma once
// Diagnostics: plain lines without levels, to stderr and, once a file is set, to the data
// folder's log. Lines carry no behaviour; nothing reads them back.

#include <filesystem>
#include <sstream>
#include <string_view>

namespace fw {

// Writes one line (a newline is added) to stderr and the log file.
void logLine(std::string_view line);

// Also appends every later line to this file; an empty path stops writing to a file.
// Returns false (and logs why) when the file cannot be opened or is not a regular file (a FIFO
// would keep the opening waiting for a reader).
bool setLogFile(const std::filesystem::path& path);

// The number of last lines kept for the crash log.
constexpr int kRecentLineCount = 200;

// Writes the last kRecentLineCount lines, oldest first, to a file descriptor with write()
// alone, so that a signal handler may call it (a line longer than 300 bytes is cut there).
void writeRecentLines(int fd);

// Silences stderr (the file still gets every line); tests and benchmarks use it.
void setLogToStderr(bool on);

// Drops every line while on (stderr, the file and the recent lines alike): a replay's runs
// kept in the background to seek from would repeat what the shown run already said.
void setLogMuted(bool on);

// Streams its arguments into one line: fw::log("store moved aside: ", from, " -> ", to).
template <class... Parts>
void log(const Parts&... parts) {
    std::ostringstream line;
    (line << ... << parts);
    logLine(line.str());
}

}  // namespace fw
