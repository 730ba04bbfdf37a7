#pragma once
// The folder a window test writes its screenshots and data into: its own under the temp
// folder, named after the running test and the process (test runs of two checkouts may share
// the machine), and empty at the start. FW_KEEP_SHOTS=1 keeps it
// after the test, to look at the screenshots.
//
//   dir_ = fwtest::freshShotFolder("ui_window");   // SetUp
//   fwtest::dropShotFolder(dir_);                  // TearDown

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace fwtest {

inline std::filesystem::path freshShotFolder(const std::string& prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "fw_" + prefix + "_" + test->test_suite_name() + "_" + test->name() + "_" +
                       std::to_string(::getpid());
    // A parameterised test's names hold slashes ("Sizes/MenuShots", "Test/3"): the folder
    // stays one of its own, not one inside a folder that other tests and runs share.
    std::replace(name.begin(), name.end(), '/', '_');
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void dropShotFolder(const std::filesystem::path& dir) {
    if (!dir.empty() && std::getenv("FW_KEEP_SHOTS") == nullptr) std::filesystem::remove_all(dir);
}

}  // namespace fwtest
