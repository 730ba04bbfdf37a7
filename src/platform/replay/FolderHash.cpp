/*
 * Lists a folder's files, sorts their relative paths, then runs one 64-bit state through each path
 * and its contents, 64 KiB at a time.
 */
#include "replay/FolderHash.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace fw {
namespace {

constexpr uint64_t kOffset = 1469598103934665603ull;
constexpr uint64_t kPrime = 1099511628211ull;

void mix(uint64_t& h, const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        // The cast keeps bytes from 128 up from sign-extending, which would make the hash depend
        // on whether char is signed.
        h ^= static_cast<unsigned char>(data[i]);
        h *= kPrime;
    }
}

}  // namespace

uint64_t hashFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::string> files;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec))
            files.push_back(std::filesystem::relative(it->path(), folder, ec).generic_string());
    }
    if (ec && files.empty()) return 0;
    // Directory iteration has no set order; without the sort the same files could hash
    // differently.
    std::sort(files.begin(), files.end());
    uint64_t h = kOffset;
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        mix(h, name.data(), name.size() + 1);  // with its terminator, so names stay apart
        std::ifstream in(folder / name, std::ios::binary);
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // A file's last read comes up short; gcount leaves out stale bytes from the read
            // before.
            mix(h, buffer.data(), static_cast<size_t>(in.gcount()));
        }
    }
    return h;
}

}  // namespace fw
