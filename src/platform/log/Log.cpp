#include "log/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace fw {
namespace {

struct Sinks {
    std::ofstream file;
    bool toStderr = true;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

}  // namespace

void logLine(std::string_view line) {
    Sinks& s = sinks();
    if (s.toStderr) std::cerr << line << '\n';
    if (s.file.is_open()) s.file << line << '\n' << std::flush;
}

bool setLogFile(const std::filesystem::path& path) {
    Sinks& s = sinks();
    s.file.close();
    if (path.empty()) return true;
    // Opening a FIFO for writing waits for a reader: anything but a regular file is refused.
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(path, ec).type();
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

void setLogToStderr(bool on) {
    sinks().toStderr = on;
}

}  // namespace fw
