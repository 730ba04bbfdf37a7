#pragma once
// A hash of a folder's files: each one's path within the folder and its bytes, in path order,
// so that two copies of the same assets hash alike on any machine and a changed, added or
// removed file changes the hash. 0 for a folder that cannot be read.

#include <cstdint>
#include <filesystem>

namespace fw {

uint64_t hashFolder(const std::filesystem::path& folder);

}  // namespace fw
