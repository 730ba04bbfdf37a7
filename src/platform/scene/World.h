#pragma once
// The World: every live scene object, the frame loop, the clock and the timed-call queue, scene
// loading, and the searches. One World runs the game; tests make their own.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scene/Behaviour.h"
#include "scene/FramePhaseTimes.h"
#include "scene/FrameSystem.h"
#include "scene/SceneObject.h"
#include "scene/TypeInfo.h"
#include "time/Clock.h"
#include "time/Scheduler.h"

namespace fw {

class World {
  public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Destroys every object, with its hooks, as a quit does.
    ~World();

    // One frame of the game, all phases in order; realDt is the real time since the last.
    void runFrame(float realDt);
    // Where the last frame's real time went.
    const FramePhaseTimes& phaseTimes() const { return phaseTimes_; }

    // Objects.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // A copy of the object with its children, components and field values; references inside
    // the copied subtree point at the copy's own parts. Placed at the original's world
    // placement, or at the given one; made a root unless a parent is given.
    SceneObject& copy(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& copy(const SceneObject& original, Vec3 position, Quat rotation,
                      SceneObject* parent = nullptr);
    void destroy(SceneObject& object) { object.destroy(); }
    void destroy(Behaviour& component);
    std::span<const std::unique_ptr<SceneObject>> roots() const { return roots_; }
    // Components whose frame update runs each frame.
    size_t updateCount() const { return updates_.size() - updateHoles_; }

    // Searches over the current scene and the surviving objects.
    // Active objects carrying the tag; the span is valid until the next activation change.
    std::span<SceneObject* const> findWithTag(std::string_view tag) const;
    size_t countWithTag(std::string_view tag) const;
    SceneObject* findWithName(std::string_view name) const;  // active objects only
    SceneObject* findPath(std::string_view path) const;      // "Root/Child/Grandchild", any
    template <class T>
    T* findComponent() const {
        for (Behaviour* b : componentsOf(T::staticType()))
            if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (Behaviour* b : componentsOf(T::staticType()))
            if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
        return out;
    }
    // Components of the type (or derived) on objects active in the scene, in creation order.
    std::vector<Behaviour*> componentsOf(const TypeInfo& type) const;
    // The same components without a list made for them (for per-frame walks), in creation order
    // within each type. f must not add or destroy components: it walks the type index itself.
    template <class F>
    void forEachComponent(const TypeInfo& type, const F& f) const {
        for (const auto& [t, list] : typeIndex_) {
            if (!t->isA(type)) continue;
            for (Behaviour* c : list)
                if (c && !c->dying_ && c->object_->activeInScene_) f(*c);
        }
    }

    // Time.
    Clock& clock() { return clock_; }
    const FrameTime& time() const { return clock_.now(); }
    float timeScale() const { return clock_.timeScale(); }
    void setTimeScale(float scale) { clock_.setTimeScale(scale); }
    Scheduler& scheduler() { return scheduler_; }

    // Scene loading, carried out at the end of the frame. A scene with errors is refused: the
    // old scene stays and the errors are logged (lastLoadErrors()).
    void setAssetRoot(std::filesystem::path root);
    // Scene texts by name in place of files (tests, tools); nullopt falls back to the file.
    using SceneSource = std::function<std::optional<std::string>(std::string_view name)>;
    void setSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    const SceneSource& sceneSource() const { return sceneSource_; }
    // Counts scene loads carried out (refused ones too), so a watcher can tell one happened.
    long long loadCount() const { return loadCount_; }
    const std::filesystem::path& assetRoot() const { return assetRoot_; }
    // The scenes by build index, read from scenes/build.json by setAssetRoot; tests may set it.
    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    // Loads now, outside a frame (at start-up); returns false if refused.
    bool loadSceneNow(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const;  // build index of the current scene, or -1
    const std::vector<std::string>& lastLoadErrors() const { return loadErrors_; }
    // The files the current scene was built from, within the asset root: its scene file, then
    // its prefabs' (none for a scene given by a scene source).
    const std::vector<std::string>& sceneFiles() const { return sceneFiles_; }
    // The files the last load read, refused or not.
    const std::vector<std::string>& lastLoadFiles() const { return loadFiles_; }
    bool loadPending() const { return pendingLoad_.has_value(); }

    // Engine services taking part in the frame (see FrameSystem.h), and services found by type.
    // A system made here is owned by the World and is its service of type S; it goes after
    // every scene object. Made at most once per type: a second call returns the first one.
    template <class S, class... Args>
    S& makeSystem(Args&&... args) {
        if (S* made = service<S>()) return *made;
        auto owned = std::make_unique<S>(*this, std::forward<Args>(args)...);
        S& s = *owned;
        ownedSystems_.push_back(std::move(owned));
        addSystem(s);
        setService(&s);
        return s;
    }
    // A system held elsewhere: it leaves the frame when it is destroyed. Systems run each
    // phase in the order added; a source of input goes first, so that every other system sees
    // this frame's input.
    void addSystem(FrameSystem& system);
    void addInputSource(FrameSystem& system);
    // Joins just before `other` in every phase (at the end when `other` is not in the frame):
    // an input source that must see the others' input and act before a system reads it.
    void addSystemBefore(FrameSystem& system, const FrameSystem& other);
    void removeSystem(FrameSystem& system);
    template <class S>
    void setService(S* service) {
        services_[std::type_index(typeid(S))] = service;
    }
    template <class S>
    S* service() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Physics delivers contacts here: to the enabled components of an active object.
    enum class Contact { TriggerEntry, TriggerStay, TriggerExit, CollisionEntry };
    void deliverContact(Contact kind, SceneObject& self, SceneObject& other);

    // The scene loader builds objects apart from the tree, then attaches them.
    SceneObject& createDetached(std::string name);
    void attach(std::unique_ptr<SceneObject> object, SceneObject* parent);
    std::unique_ptr<SceneObject> takeDetached(SceneObject& object);

  private:
    friend class SceneObject;
    friend class Behaviour;

    // Frame phases.
    void runFirstFrameHooks();
    void runFrameUpdates(const FrameTime& t);
    void endFrame();
    void carryOutDestructions();
    void carryOutSceneLoad();

    // Lifecycle bookkeeping.
    void setActive(SceneObject& object, bool active);
    void propagateActivation(SceneObject& root, bool active);
    void changeComponents(SceneObject& object, bool active);
    void activateComponent(Behaviour& c);
    void deactivateComponent(Behaviour& c);
    void componentEnabledChanged(Behaviour& c);
    void addToUpdates(Behaviour& c);
    void removeFromUpdates(Behaviour& c);
    void indexTag(SceneObject& o);
    void unindexTag(SceneObject& o);
    void retag(SceneObject& o, std::string tag);
    void registerComponent(Behaviour& c);
    void requestDestroy(SceneObject& o);
    void destroyNow(SceneObject& o);
    void destroyComponentNow(Behaviour& c);
    void unregisterComponent(Behaviour& c);
    bool routineOwnerAlive(const RoutineOwner& owner, bool isRoutine) const;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> detached_;

    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<SceneObject*>, StringHash, std::equal_to<>>
        tagIndex_;
    std::unordered_map<const TypeInfo*, std::vector<Behaviour*>> typeIndex_;
    uint64_t lastSerial_ = 0;  // the last serial a component got: creation order across types
    size_t typeIndexHoles_ = 0;

    // By handle: a component destroyed before its first frame reads as gone here.
    std::vector<HandleId> firstFrameQueue_;
    std::vector<Behaviour*> updates_;
    size_t updateHoles_ = 0;
    // Handles, not pointers: a queued object may go with an ancestor before its turn.
    std::vector<HandleId> destroyQueue_;
    std::vector<HandleId> componentDestroyQueue_;

    template <class F>
    void forEachSystem(const F& f);
    void closeSystemHoles();

    Clock clock_;
    FramePhaseTimes phaseTimes_;
    Scheduler scheduler_;
    std::vector<FrameSystem*> systems_;  // holes where one left, closed at the next frame
    std::vector<std::unique_ptr<FrameSystem>> ownedSystems_;
    std::unordered_map<std::type_index, void*> services_;

    std::filesystem::path assetRoot_;
    SceneSource sceneSource_;
    std::vector<std::string> buildList_;
    std::string sceneName_;
    std::optional<std::string> pendingLoad_;
    std::vector<std::string> loadErrors_;
    std::vector<std::string> sceneFiles_;
    std::vector<std::string> loadFiles_;
    long long loadCount_ = 0;
};

}  // namespace fw
