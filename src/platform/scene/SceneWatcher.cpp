/*
 * Compares stored file stamps with the disk and turns a difference into a World::loadScene call.
 * That load runs in the World's endFrame, so its outcome is learnt later: success arrives through
 * afterSceneLoad, refusal is noticed by the next readInput. askedAt_ links the two steps and is -1
 * while no reload is pending.
 */
#include "scene/SceneWatcher.h"

#include <algorithm>

#include "log/Log.h"
#include "scene/World.h"

namespace fw {

// A file whose time cannot be read gets exists = false, so its vanishing or coming back counts as
// a change too.
SceneWatcher::Stamp SceneWatcher::stampOf(std::filesystem::path path) {
    Stamp s;
    std::error_code ec;
    s.time = std::filesystem::last_write_time(path, ec);
    s.exists = !ec;
    if (s.exists) s.size = std::filesystem::file_size(path, ec);
    s.path = std::move(path);
    return s;
}

void SceneWatcher::watch(const World& world, const std::vector<std::string>& files) {
    stamps_.clear();
    for (const std::string& f : files) stamps_.push_back(stampOf(world.assetRoot() / f));
}

void SceneWatcher::afterSceneLoad(World& world) {
    if (askedAt_ >= 0 && world.sceneName() == scene_) {
        ++reloads_;
        log("scene '", scene_, "' reloaded");
    }
    askedAt_ = -1;
    errors_.clear();
    scene_ = world.sceneName();
    watch(world, world.sceneFiles());
}

void SceneWatcher::readInput(World& world) {
    if (scene_.empty() && !world.sceneName().empty()) afterSceneLoad(world);
    // Each load attempt raises the count, refused or not: asked at 3, a count of 4 with askedAt_
    // still set means refusal.
    if (askedAt_ >= 0 && world.loadCount() > askedAt_) {
        // The load was carried out and refused (a sound one went through afterSceneLoad).
        askedAt_ = -1;
        errors_ = world.lastLoadErrors();
        // A file the broken version reads (a new prefab) is watched as well from now on.
        std::vector<std::string> files = world.sceneFiles();
        for (const std::string& f : world.lastLoadFiles())
            if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
        watch(world, files);
        log("scene '", scene_, "' not reloaded; it runs on as it was:");
        for (const std::string& e : errors_) log("  ", e);
    }
    const auto now = std::chrono::steady_clock::now();
    if (scene_.empty() || askedAt_ >= 0 || now < nextLook_) return;
    nextLook_ = now + kLookEvery;
    for (Stamp& s : stamps_) {
        Stamp fresh = stampOf(s.path);
        if (fresh == s) continue;
        log("scene file changed: ", s.path.string(), "; reloading '", scene_, "'");
        // Every stamp is renewed before the wait, so files saved together cause one reload, not
        // one each.
        for (Stamp& t : stamps_) t = stampOf(t.path);
        askedAt_ = world.loadCount();
        world.loadScene(scene_);
        return;
    }
}

}  // namespace fw
