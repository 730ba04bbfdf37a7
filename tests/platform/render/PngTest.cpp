#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "render/Screenshot.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

class Png : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("fw_png_" + std::to_string(::getpid()) + "_" + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Rows bottom first, as GL reads them: row r is filled with the value r * 40.
    static std::vector<std::uint8_t> bottomUpRows(glm::ivec2 size) {
        std::vector<std::uint8_t> rgb;
        for (int row = 0; row < size.y; ++row) rgb.insert(rgb.end(), size.x * 3, row * 40);
        return rgb;
    }

    fs::path dir_;
};

TEST_F(Png, TopRowOfTheFileIsTheLastRowRead) {
    const glm::ivec2 size{3, 5};
    auto rgb = bottomUpRows(size);
    const fs::path file = dir_ / "shot.png";
    ASSERT_TRUE(writePng(file, size, rgb));

    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(pixels[0], 4 * 40);              // top left: the last row given
    EXPECT_EQ(pixels[(h - 1) * w * 3], 0);     // bottom left: the first
    EXPECT_EQ(pixels[2 * w * 3 + 4], 2 * 40);  // the middle row stays put
    stbi_image_free(pixels);
    EXPECT_FALSE(fs::exists(dir_ / "shot.png.part"));
}

TEST_F(Png, FailuresReportFalseAndLeaveNothingBehind) {
    const glm::ivec2 size{4, 4};
    auto rgb = bottomUpRows(size);
    // A folder that does not exist.
    EXPECT_FALSE(writePng(dir_ / "missing" / "shot.png", size, rgb));
    // A target that is a folder: the folder stays as it was and no partial file remains.
    fs::create_directory(dir_ / "taken");
    std::ofstream(dir_ / "taken" / "keep.txt") << "kept";
    EXPECT_FALSE(writePng(dir_ / "taken", size, rgb));
    EXPECT_TRUE(fs::exists(dir_ / "taken" / "keep.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "taken.part"));
    // Pixels that do not match the size, and sizes without area.
    std::vector<std::uint8_t> few(10);
    EXPECT_FALSE(writePng(dir_ / "short.png", size, few));
    EXPECT_FALSE(writePng(dir_ / "empty.png", {0, 4}, few));
    EXPECT_FALSE(fs::exists(dir_ / "short.png"));
}

TEST_F(Png, ARewriteReplacesTheOldFileWhole) {
    const fs::path file = dir_ / "shot.png";
    std::ofstream(file) << "an older screenshot, much longer than the new one is going to be....";
    auto rgb = bottomUpRows({1, 1});
    ASSERT_TRUE(writePng(file, {1, 1}, rgb));
    int w = 0, h = 0, channels = 0;
    EXPECT_TRUE(stbi_info(file.c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 1);
}

}  // namespace
}  // namespace fw
