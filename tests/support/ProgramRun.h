#pragma once
// Runs the game's program as a player runs it from a terminal: the arguments through the shell,
// its stderr joined to its stdout, and killed once it has run the given seconds of wall time
// (the status then is that of `timeout`, 124), so a run that hangs fails its test instead of
// holding the suite. The test target defines FW_FIELDWORK_EXE, the program's path.
//
//   const fwtest::ProgramRun run = fwtest::runProgram("--headless --seconds 2", 60);
//   EXPECT_EQ(run.status, 0) << run.output;
//   fwtest::expectInOrder(run.output, {"scene: ", "state_hash="});

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#ifndef FW_FIELDWORK_EXE
#error "the test target defines FW_FIELDWORK_EXE, the path of the program it runs"
#endif

namespace fwtest {

struct ProgramRun {
    int status = -1;     // the exit status; -1: killed by a signal, or not started
    std::string output;  // stdout and stderr
};

inline ProgramRun runProgram(const std::string& args, int timeoutSeconds) {
    const std::string cmd = "timeout " + std::to_string(timeoutSeconds) + " " +
                            std::string(FW_FIELDWORK_EXE) + " " + args + " 2>&1";
    ProgramRun run;
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, out)) run.output += buffer;
    const int raw = pclose(out);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// The state hash the run printed last ("state_hash=" and its 16 hex digits), or empty.
inline std::string stateHash(const ProgramRun& run) {
    const size_t at = run.output.rfind("state_hash=");
    return at == std::string::npos ? "" : run.output.substr(at, 27);
}

// Fails the test for each line that the output does not show after the lines before it.
inline void expectInOrder(const std::string& output, std::initializer_list<const char*> lines) {
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = output.find(line, at);
        EXPECT_NE(found, std::string::npos) << "no '" << line << "' after the lines before:\n"
                                            << output;
        if (found != std::string::npos) at = found;
    }
}

}  // namespace fwtest
