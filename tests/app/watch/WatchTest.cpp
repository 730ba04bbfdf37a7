// A scene run headless with --watch follows its files: a changed prefab reloads the scene, a
// scene file that fails the loader's checks is reported (file, JSON path, what was expected)
// while the scene runs on as it was, and mending the file reloads it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program's output as it comes, read on a thread of its own.
struct LiveRun {
    explicit LiveRun(const std::string& args) {
        const std::string cmd =
            "timeout 60 " + std::string(FW_FIELDWORK_EXE) + " " + args + " 2>&1";
        out_ = popen(cmd.c_str(), "r");
        reader_ = std::thread([this] {
            char buffer[512];
            while (out_ && fgets(buffer, sizeof buffer, out_)) {
                std::lock_guard lock(mutex_);
                text_ += buffer;
            }
        });
    }
    ~LiveRun() { wait(); }
    std::string text() {
        std::lock_guard lock(mutex_);
        return text_;
    }
    // Waits up to `limit` for the text to appear after `from`; where it starts, or npos.
    size_t await(const std::string& what, size_t from, std::chrono::milliseconds limit = 5s) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            const size_t at = text().find(what, from);
            if (at != std::string::npos) return at;
            std::this_thread::sleep_for(20ms);
        }
        return std::string::npos;
    }
    int wait() {
        if (reader_.joinable()) reader_.join();
        if (out_) {
            const int raw = pclose(out_);
            out_ = nullptr;
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        return status_;
    }

  private:
    FILE* out_ = nullptr;
    std::thread reader_;
    std::mutex mutex_;
    std::string text_;
    int status_ = -1;
};

void write(const fs::path& file, const std::string& text) {
    // As an editor saves: the whole file at once, in place of the old one.
    const fs::path temp = file.string() + ".tmp";
    std::ofstream(temp) << text;
    fs::rename(temp, file);
}

TEST(Watch, AnEditedSceneReloadsABrokenOneIsReportedAndTheSceneRunsOn) {
    const fs::path assets = ::testing::TempDir() + "/fw_watch_" + std::to_string(::getpid());
    fs::remove_all(assets);
    fs::copy(FW_TEST_DATA_DIR, assets, fs::copy_options::recursive);
    const fs::path data = assets.string() + "_data";
    LiveRun run("--headless --watch --assets " + assets.string() +
                " --scene Watched --seconds 8 --data-dir " + data.string());
    size_t at = run.await("objects=3", 0);
    ASSERT_NE(at, std::string::npos) << run.text();

    write(assets / "prefabs" / "Post.json",
          R"({ "name": "Post", "children": [ { "name": "Top" }, { "name": "Flag" } ] })");
    at = run.await("scene 'Watched' reloaded", at);
    ASSERT_NE(at, std::string::npos) << run.text();
    at = run.await("objects=4", at);
    ASSERT_NE(at, std::string::npos) << run.text();

    const std::string sound = R"({ "objects": [ { "name": "Marker", "position": [0, 0, 0] },
        { "prefab": "Post", "name": "Post", "position": [2, 0, 0] } ] })";
    std::string broken = sound;
    broken.replace(broken.find("[0, 0, 0]"), 9, R"("up")");
    write(assets / "scenes" / "Watched.json", broken);
    at = run.await("not reloaded; it runs on as it was", at);
    ASSERT_NE(at, std::string::npos) << run.text();
    const size_t error = run.await("scenes/Watched.json", at);
    ASSERT_NE(error, std::string::npos) << run.text();
    const std::string line = run.text().substr(error, run.text().find('\n', error) - error);
    EXPECT_NE(line.find("/objects/0/position"), std::string::npos) << line;
    // The scene runs on as it was, its four objects there.
    at = run.await("objects=4", error);
    ASSERT_NE(at, std::string::npos) << run.text();

    write(assets / "scenes" / "Watched.json", sound);
    at = run.await("scene 'Watched' reloaded", at);
    ASSERT_NE(at, std::string::npos) << run.text();
    EXPECT_EQ(run.wait(), 0) << run.text();
    EXPECT_NE(run.text().find("scene=Watched frames=480 "), std::string::npos) << run.text();
    fs::remove_all(assets);
    fs::remove_all(data);
}

}  // namespace
