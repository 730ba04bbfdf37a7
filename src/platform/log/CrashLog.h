#pragma once
// The crash log. Once installed, a fatal signal (segmentation fault, bus error, illegal
// instruction, arithmetic fault, abort) writes crash-<UTC time>.log into the folder given: the
// signal, the build's version, a backtrace with function names and the last log lines. Then it
// says on stderr where the log is, runs the last words (the game flushes its store there, as far
// as it still can) and ends the program by the same signal, so its exit status tells what
// happened. The next start finds the note the crash left and says where that run's log is, and
// its input recording when the run named one.
//
//   if (auto last = fw::CrashLog::install(data, "fieldwork 0.1.0 (commit 1a2b3c4)"))
//       ...  // the last run crashed; *last is its log
//   fw::CrashLog::setLastWords([&] { store.flush(); });
//
// The handler writes the file with plain system calls from buffers made ready at install.
// Function names come from the program's dynamic symbol table (the program is linked with its
// symbols exported); naming them and the last words may take locks a crash left held, so a
// watchdog ends the program if they hang, after the log itself is written.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace fw {

class CrashLog {
  public:
    // What a crashed run left: its crash log, and its input recording (empty when none).
    struct LastCrash {
        std::filesystem::path log;
        std::filesystem::path recording;
    };

    // Handles the fatal signals from now on, writing into `folder`. Returns what the last run
    // left when that run crashed (and logs a line saying so); the note is removed, so the next
    // start says it no more.
    static std::optional<LastCrash> install(const std::filesystem::path& folder,
                                            std::string_view version);
    // The run's input recording, named in the crash log and the note; empty: none. A path
    // longer than 4095 bytes is not named.
    static void setRecording(const std::filesystem::path& file);
    // The fatal signals get their default handling back.
    static void uninstall();
    // Called once in the handler, after the log is written. Empty: nothing.
    static void setLastWords(std::function<void()> lastWords);

    // Raises a segmentation fault here, for the tests of the handler.
    [[noreturn]] static void crashDeliberately();

    // The name of the note a crash leaves in the folder (it holds the log's path).
    static constexpr const char* kNoteName = "last-crash.txt";
};

}  // namespace fw
