#include "log/CrashLog.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "log/Log.h"

namespace fw {
namespace {

constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kMaxFrames = 64;
// Naming the functions and the last words get this long before the watchdog ends the program.
constexpr unsigned kWatchdogSeconds = 5;
// The handler's own stack, so that a stack overflow is logged too.
constexpr size_t kHandlerStackBytes = 256 * 1024;

// Text gathered in a fixed buffer and written out with write(): nothing here allocates.
class SafeText {
  public:
    explicit SafeText(int fd) : fd_(fd) {}
    ~SafeText() { flush(); }
    SafeText& operator<<(const char* text) {
        for (; text && *text; ++text) put(*text);
        return *this;
    }
    SafeText& number(unsigned long value, int base = 10, int width = 0) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value > 0 && n < 24);
        for (; n < width; ++n) digits[n] = '0';
        while (n > 0) put(digits[--n]);
        return *this;
    }
    SafeText& hex(const void* address) {
        *this << "0x";
        return number(reinterpret_cast<unsigned long>(address), 16);
    }
    void flush() {
        if (used_ > 0 && write(fd_, buffer_, used_) < 0) used_ = 0;
        used_ = 0;
    }

  private:
    void put(char c) {
        if (used_ == sizeof buffer_) flush();
        buffer_[used_++] = c;
    }
    int fd_;
    char buffer_[512];
    size_t used_ = 0;
};

struct Installed {
    std::string folder;
    std::string version;
    std::string notePath;
    std::function<void()> lastWords;
    std::array<struct sigaction, kFatalSignals.size()> previous{};
    bool active = false;
    // Filled by the handler: "<folder>/crash-YYYYMMDD-HHMMSS.log".
    char logPath[4096] = {};
    char recording[4096] = {};  // the run's input recording, or empty
};

Installed& installed() {
    static Installed s;
    return s;
}

std::array<char, kHandlerStackBytes>& handlerStack() {
    static std::array<char, kHandlerStackBytes> stack;
    return stack;
}

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "segmentation fault";
        case SIGBUS:
            return "bus error";
        case SIGILL:
            return "illegal instruction";
        case SIGFPE:
            return "arithmetic fault";
        case SIGABRT:
            return "abort";
        default:
            return "fatal signal";
    }
}

// The log's path, from the time now (UTC, worked out by hand: gmtime and strftime may take
// locks), into Installed::logPath.
void makeLogPath(Installed& s) {
    const long now = static_cast<long>(time(nullptr));
    const long days = now / 86400, secondOfDay = now % 86400;
    // Days since 1970-01-01 to a civil date, on 400-year eras starting at March 1st.
    const long z = days + 719468, era = z / 146097, dayOfEra = z - era * 146097;
    const long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long mp = (5 * dayOfYear + 2) / 153;
    const long day = dayOfYear - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9;
    const long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char stamp[32];
    int n = 0;
    auto put = [&](long value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            stamp[n + i] = static_cast<char>('0' + value % 10);
        n += width;
    };
    put(year, 4), put(month, 2), put(day, 2);
    stamp[n++] = '-';
    put(secondOfDay / 3600, 2), put(secondOfDay / 60 % 60, 2), put(secondOfDay % 60, 2);
    stamp[n] = '\0';
    const size_t room = sizeof s.logPath;
    s.logPath[0] = '\0';
    strncat(s.logPath, s.folder.c_str(), room - 1);
    strncat(s.logPath, "/crash-", room - strlen(s.logPath) - 1);
    strncat(s.logPath, stamp, room - strlen(s.logPath) - 1);
    strncat(s.logPath, ".log", room - strlen(s.logPath) - 1);
}

unsigned long distance(const void* from, const void* to) {
    return static_cast<unsigned long>(static_cast<const char*>(to) -
                                      static_cast<const char*>(from));
}

// One frame: "  #3 fw::World::runFrame(float) + 0x1c4  (/usr/bin/fieldwork + 0x2d2517)"; a
// function without an exported name is "??", and the offset in its file still finds it
// (addr2line -fCe FILE OFFSET, on a build with debug information).
void writeFrame(SafeText& out, int index, void* address) {
    out << "  #";
    out.number(static_cast<unsigned long>(index)) << " ";
    // A return address may lie just past its function's end (after a call that never returns):
    // the byte before it is still inside the caller.
    void* inside = index > 0 ? static_cast<char*>(address) - 1 : address;
    Dl_info info{};
    if (dladdr(inside, &info) == 0) {
        out.hex(address) << "\n";
        return;
    }
    if (info.dli_sname) {
        int status = -1;
        char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        out << (status == 0 && plain ? plain : info.dli_sname);
        std::free(plain);
        out << " + 0x";
        out.number(distance(info.dli_saddr, address), 16);
    } else {
        out << "??";
    }
    out << "  (" << (info.dli_fname ? info.dli_fname : "?") << " + 0x";
    out.number(distance(info.dli_fbase, address), 16) << ")\n";
}

void writeLog(int fd, int signal, const siginfo_t* info, const Installed& s) {
    SafeText out(fd);
    out << "Fieldwork crashed: " << signalName(signal) << " (signal ";
    out.number(static_cast<unsigned long>(signal)) << ")";
    // The faulting address, for a fault the processor raised (not one a program sent).
    if ((signal == SIGSEGV || signal == SIGBUS) && info && info->si_code > 0) {
        out << " at ";
        out.hex(info->si_addr);
    }
    out << "\nversion: " << s.version.c_str() << "\n";
    if (s.recording[0]) out << "input recording: " << s.recording << "\n";
    out << "\nlast log lines:\n";
    out.flush();
    writeRecentLines(fd);
    out << "\nbacktrace:\n";
    out.flush();
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    for (int i = 0; i < count; ++i) writeFrame(out, i, frames[i]);
}

void writeNote(const Installed& s) {
    const int fd = open(s.notePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    SafeText(fd) << s.logPath << "\n" << s.recording << "\n";
    close(fd);
}

void onFatalSignal(int signal, siginfo_t* info, void*) {
    static volatile sig_atomic_t entered = 0;
    Installed& s = installed();
    if (!entered) {
        entered = 1;
        // If naming the functions or the last words hang on a lock the crash left held, the
        // alarm's default action ends the program.
        alarm(kWatchdogSeconds);
        makeLogPath(s);
        const int fd = open(s.logPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        SafeText err(STDERR_FILENO);
        err << "\nfieldwork crashed (" << signalName(signal) << ")";
        if (fd >= 0) {
            writeNote(s);
            err << "; the crash log is " << s.logPath << "\n";
            err.flush();
            writeLog(fd, signal, info, s);
            close(fd);
        } else {
            err << "; no crash log could be written to " << s.logPath << "\n";
            err.flush();
        }
        if (s.lastWords) s.lastWords();
    }
    // The default action, by the same signal: a fault raised again from the instruction, an
    // abort or a raised signal from here.
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signal, &plain, nullptr);
    raise(signal);
}

// What the last run left, from its note, if any; the note is removed.
std::optional<CrashLog::LastCrash> takeNote(const std::filesystem::path& note) {
    std::ifstream in(note);
    if (!in) return std::nullopt;
    std::string log, recording;
    std::getline(in, log);
    std::getline(in, recording);
    in.close();
    std::error_code ec;
    std::filesystem::remove(note, ec);
    if (log.empty()) return std::nullopt;
    return CrashLog::LastCrash{log, recording};
}

}  // namespace

std::optional<CrashLog::LastCrash> CrashLog::install(const std::filesystem::path& folder,
                                                     std::string_view version) {
    Installed& s = installed();
    s.folder = folder.string();
    s.version = version;
    s.notePath = (folder / kNoteName).string();
    // The first backtrace loads the unwinder, which allocates: done here, not in the handler.
    void* probe[1];
    backtrace(probe, 1);

    stack_t stack{};
    stack.ss_sp = handlerStack().data();
    stack.ss_size = handlerStack().size();
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        sigaction(kFatalSignals[i], &action, s.active ? nullptr : &s.previous[i]);
    }
    s.active = true;

    std::optional<LastCrash> last = takeNote(s.notePath);
    if (last && last->recording.empty())
        log("the last run crashed; its crash log is ", last->log.string());
    else if (last)
        log("the last run crashed; its crash log is ", last->log.string(),
            " and its input recording ", last->recording.string());
    return last;
}

void CrashLog::setRecording(const std::filesystem::path& file) {
    char(&name)[4096] = installed().recording;
    const std::string text = file.string();
    // The first byte goes last: a handler running meanwhile reads the whole name or none.
    name[0] = '\0';
    if (text.empty() || text.size() >= sizeof name) return;
    std::memcpy(name + 1, text.data() + 1, text.size());  // the rest and its terminating zero
    name[0] = text[0];
}

void CrashLog::uninstall() {
    Installed& s = installed();
    if (!s.active) return;
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        sigaction(kFatalSignals[i], &s.previous[i], nullptr);
    }
    s.active = false;
    s.lastWords = nullptr;
}

void CrashLog::setLastWords(std::function<void()> lastWords) {
    installed().lastWords = std::move(lastWords);
}

void CrashLog::crashDeliberately() {
    raise(SIGSEGV);
    std::abort();  // only if the signal was ignored
}

}  // namespace fw
