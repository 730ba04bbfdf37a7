#pragma once
// Helpers of the preference store's tests: a scratch folder, a log capture, and raw looks at a
// database file that do not go through the store.

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fw::test {

// A fresh folder under the temporary directory, removed with everything in it.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fw-prefs-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Names of the folder's entries, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::filesystem::path path_;
};

// Collects what fw::log writes to stderr while it lives.
class LogCapture {
  public:
    LogCapture() : old_(std::cerr.rdbuf(buffer_.rdbuf())) {}
    ~LogCapture() { std::cerr.rdbuf(old_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(buffer_.str());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    std::string text() const { return buffer_.str(); }

  private:
    std::ostringstream buffer_;
    std::streambuf* old_;
};

// prefix + n in decimal ("k" + 3 is "k3"), without operator+ on a temporary, of which g++ 12
// at -O3 warns falsely (-Wrestrict).
inline std::string numbered(std::string_view prefix, long long n) {
    std::string out(prefix);
    out += std::to_string(n);
    return out;
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on the file with a raw SQLite connection; returns the first column of every row,
// or "error: ..." as the only row when a statement fails.
inline std::vector<std::string> rawQuery(const std::filesystem::path& file,
                                         const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
        sqlite3_close(db);
        return rows;
    }
    char* error = nullptr;
    auto collect = [](void* out, int n, char** values, char**) {
        auto* r = static_cast<std::vector<std::string>*>(out);
        r->push_back(n > 0 && values[0] ? values[0] : "NULL");
        return 0;
    };
    if (sqlite3_exec(db, sql.c_str(), collect, &rows, &error) != SQLITE_OK) {
        rows = {std::string("error: ") + (error ? error : "?")};
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return rows;
}

inline std::string integrityCheck(const std::filesystem::path& file) {
    std::vector<std::string> rows = rawQuery(file, "PRAGMA integrity_check");
    std::string out;
    for (const auto& r : rows) out += (out.empty() ? "" : "; ") + r;
    return out;
}

}  // namespace fw::test
