/*
 * Starts an Xvfb server as a child process and points DISPLAY at it for as long as the owning
 * object lives. The start forks, the child execs the server, and the parent reads the chosen
 * display number from a pipe; only then is an object built, whose constructor changes DISPLAY.
 * Destruction stops the server first and then restores the saved environment. DISPLAY is
 * process-wide, so nested objects must be destroyed in reverse order of creation.
 */
#include "support/VirtualDisplay.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fw {
namespace {

constexpr int kStartTimeoutMs = 10000;
constexpr auto kStopTimeout = std::chrono::seconds(3);

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void execServer(int displayFd, char* const* argv) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the test that started it
    // Clears the close-on-exec flag pipe2 set, on the write end only; the read end still closes at
    // exec.
    fcntl(displayFd, F_SETFD, 0);      // Xvfb writes its display number here
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    execvp(argv[0], argv);
    // Skips the exit handlers and stdio buffers copied from the parent. Exiting closes the pipe,
    // which the parent reads as end of file.
    _exit(127);
}

// Xvfb picks a free display itself and writes its number and a newline to the pipe; end of
// file first means it exited (not installed, or failed to start).
std::string readDisplayNumber(int fd) {
    std::string number;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        // Waits in 100 ms slices so that a silent server cannot hold the loop past the deadline.
        if (poll(&waiting, 1, 100) <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) != 1) return {};
        if (c == '\n') return number;
        number += c;
    }
    return {};
}

void stopServer(pid_t server) {
    kill(server, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
    // Zero means still running; any other result means the child is reaped or cannot be waited
    // for.
    while (waitpid(server, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(server, SIGKILL);
            waitpid(server, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

bool VirtualDisplay::installed() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const std::size_t colon = std::min(rest.find(':'), rest.size());
        const std::string candidate = std::string(rest.substr(0, colon)) + "/Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) return true;
        // The last entry has no colon, so the cut is capped: "/bin" gives colon 4 and removes 4,
        // not 5.
        rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
    return false;
}

std::unique_ptr<VirtualDisplay> VirtualDisplay::start(std::string* whyNot) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        if (whyNot) *whyNot = "cannot make a pipe for Xvfb";
        return nullptr;
    }
    std::string fdText = std::to_string(fds[1]);
    std::array<const char*, 10> args = {"Xvfb",     "-displayfd",   fdText.c_str(), "-screen",
                                        "0",        "1920x1080x24", "-nolisten",    "tcp",
                                        "-noreset", nullptr};
    const pid_t server = fork();
    if (server == 0) execServer(fds[1], const_cast<char* const*>(args.data()));
    // While the parent holds a write end, a server that exits would never show as end of file.
    close(fds[1]);
    const std::string number = server > 0 ? readDisplayNumber(fds[0]) : std::string();
    close(fds[0]);
    if (number.empty()) {
        if (server > 0) stopServer(server);
        if (whyNot) *whyNot = "Xvfb is not installed or did not start";
        return nullptr;
    }
    return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(server, ":" + number));
}

VirtualDisplay::VirtualDisplay(pid_t server, std::string name)
    : server_(server), name_(std::move(name)) {
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* previous = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        previousDisplay_ = previous;
    }
    setenv("DISPLAY", name_.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    stopServer(server_);
    if (hadDisplay_) {
        setenv("DISPLAY", previousDisplay_.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

}  // namespace fw
