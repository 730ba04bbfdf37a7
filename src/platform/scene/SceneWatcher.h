#pragma once
// Reloads the running scene when one of its files changes: the scene file or a prefab file it
// was built from. The files are looked at a few times a second of real time; a changed one
// asks the World for the same scene again, at the end of the frame. A reload that the loader
// refuses leaves the scene running as it was; its errors (file, JSON path, what was expected)
// are kept in errors() until a change to the files loads again, and are logged once. The
// reload writes nothing of its own: the scene's objects start as on any load.
//
//   SceneWatcher watcher;
//   world.addSystem(watcher);   // the scene loaded now and each one after is watched

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "scene/FrameSystem.h"

namespace fw {

class SceneWatcher : public FrameSystem {
  public:
    static constexpr std::chrono::milliseconds kLookEvery{250};

    void readInput(World& world) override;
    void afterSceneLoad(World& world) override;

    // Why the last reload was refused, until one succeeds; empty while the scene is sound.
    const std::vector<std::string>& errors() const { return errors_; }
    // Reloads carried out so far.
    int reloads() const { return reloads_; }

  private:
    struct Stamp {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool exists = false;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static Stamp stampOf(std::filesystem::path path);
    void watch(const World& world, const std::vector<std::string>& files);

    std::vector<Stamp> stamps_;
    std::string scene_;
    std::vector<std::string> errors_;
    long long askedAt_ = -1;  // the World's load count when the reload was asked for
    int reloads_ = 0;
    std::chrono::steady_clock::time_point nextLook_{};
};

}  // namespace fw
