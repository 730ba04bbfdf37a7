// Fuzz target for the preference store's check of its file: any bytes as the database file
// (and its write-ahead log) give a store that opens, or a file moved aside and a fresh store,
// never a crash or a hang. Either way the store then keeps what is written to it: a save
// succeeds and a second opening reads it back without moving anything aside.
//
// The input is the file, then the log: its first four bytes (little-endian) give the length of
// the file; what follows the file is the log, none when empty.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "log/Log.h"
#include "prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder for the files, removed at exit: in memory where there is a tmpfs, since
// closing a store syncs it to disk.
class Scratch {
  public:
    Scratch() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "fw-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Empties the folder and returns it.
    const fs::path& fresh() const {
        for (const auto& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path());
        return path_;
    }

  private:
    fs::path path_;
};

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::size_t filesMovedAside(const fs::path& dir) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        count += entry.path().filename().string().find(".damaged-") != std::string::npos;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Scratch scratch = [] {
        fw::setLogToStderr(false);
        return Scratch();
    }();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::uint32_t fileLength = 0;
    for (std::size_t i = 0; i < 4 && i < input.size(); ++i)
        fileLength |= static_cast<std::uint32_t>(static_cast<unsigned char>(input[i])) << (8 * i);
    const std::string_view rest = input.substr(std::min<std::size_t>(4, input.size()));
    const std::string_view file = rest.substr(0, std::min<std::size_t>(fileLength, rest.size()));
    const std::string_view log = rest.substr(file.size());

    const fs::path& dir = scratch.fresh();
    const fs::path path = dir / "prefs.sqlite";
    writeFile(path, file);
    if (!log.empty()) writeFile(dir / "prefs.sqlite-wal", log);
    {
        fw::PreferenceStore store(path);
        if (!store.isPersistent()) std::abort();
        store.setInt("fuzz", 1);
        if (!store.save()) std::abort();
    }
    const std::size_t aside = filesMovedAside(dir);
    fw::PreferenceStore again(path);
    if (!again.isPersistent() || again.getInt("fuzz", 0) != 1) std::abort();
    if (filesMovedAside(dir) != aside) std::abort();
    return 0;
}
