#pragma once
// Captures the log lines written while it lives (into a file named with the process id, so
// that checkouts testing at once keep apart), and counts the lines holding a text.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "log/Log.h"

namespace fwtest {

class LogCapture {
  public:
    LogCapture()
        : path_(std::filesystem::temp_directory_path() /
                ("fw_log_capture_" + std::to_string(::getpid()) + ".txt")) {
        std::filesystem::remove(path_);
        fw::setLogFile(path_);
        fw::setLogToStderr(false);
    }
    ~LogCapture() {
        fw::setLogFile({});
        fw::setLogToStderr(true);
        std::filesystem::remove(path_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int count(const std::string& part) const {
        std::ifstream in(path_);
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
        return n;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace fwtest
