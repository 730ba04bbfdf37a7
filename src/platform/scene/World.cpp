#include "scene/World.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "log/Log.h"
#include "scene/SceneLoader.h"

namespace fw {
namespace {

// First-frame hooks may show further objects; those get their first frame in the same frame,
// up to this many rounds (a hook that keeps showing new objects cannot hang the frame).
constexpr int kMaxFirstFrameRounds = 16;

template <class F>
void forSubtree(SceneObject& o, const F& f) {
    f(o);
    for (size_t i = 0; i < o.childCount(); ++i) forSubtree(*o.child(i), f);
}

}  // namespace

World::World() {
    scheduler_.setAliveCheck([this](const RoutineOwner& owner, bool isRoutine) {
        return routineOwnerAlive(owner, isRoutine);
    });
}

World::~World() {
    for (auto& root : roots_) requestDestroy(*root);
    carryOutDestructions();
    detached_.clear();
    // The owned systems go after every object, the last made first; the others forget us.
    services_.clear();
    while (!ownedSystems_.empty()) ownedSystems_.pop_back();
    for (FrameSystem* s : systems_)
        if (s) s->world_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The frame. Every phase of the engine contract, in order, and the systems that work in each
// (a FrameSystem overrides the hook named in brackets):
//
//   time            the clock advances: game time = real time x time scale (still while the
//                   clock is held: a full-screen ad shows)
//   1 input         [readInput] input sources first: a script's steps, the window's events or
//                   the bot's pedals; then UiSystem (pointers on the interface), VehicleSystem
//                   (the driving controls), NavigationSystem (a mesh build that is due),
//                   PreferenceFlushing (a store write that is due)
//   2 first frames  first-frame hooks due
//   3 fixed steps   [fixedStep] once per 0.02 s of game time due, each counted in the frame
//                   time: PhysicsSystem (vehicles act as step listeners, the step, trigger and
//                   collision events), then NavigationSystem (agents)
//   4 updates       behaviours' frame updates; then [frameUpdate] TweenSystem (every tween
//                   steps, then completions), AudioSystem (ended sounds free their channels)
//   5 timed calls   timed routines and delayed or repeating calls due
//   6 camera        [afterUpdate] VehicleSystem (the follow cameras)
//   7 render        [render] the window's view: scene, interface, editor. Update never draws.
//   8 end of frame  destructions, then a requested scene load: [beforeSceneLoad]
//                   PreferenceFlushing (a checkpoint), the old scene goes, the new one comes,
//                   [afterSceneLoad] NavigationSystem (a mesh build is due)
//
// Systems made with makeSystem or added later run after those added earlier in each phase.

void World::runFrame(float realDt) {
    using Steady = std::chrono::steady_clock;
    Steady::time_point mark = Steady::now();
    // The seconds since the last mark, which moves on.
    const auto lap = [&mark] {
        const Steady::time_point now = Steady::now();
        const double seconds = std::chrono::duration<double>(now - mark).count();
        mark = now;
        return seconds;
    };
    closeSystemHoles();
    const FrameTime& t = clock_.advance(realDt);
    scheduler_.setNow(t.gameTime, t.realTime);

    forEachSystem([&](FrameSystem& s) { s.readInput(*this); });
    phaseTimes_.input = lap();

    runFirstFrameHooks();
    double simulation = lap();

    // None at time scale 0.
    for (int steps = clock_.takeFixedSteps(); steps > 0; --steps) {
        clock_.beginFixedStep();
        forEachSystem([&](FrameSystem& s) { s.fixedStep(*this, kFixedStep); });
    }
    phaseTimes_.physics = lap();

    runFrameUpdates(t);
    forEachSystem([&](FrameSystem& s) { s.frameUpdate(*this, t); });

    scheduler_.runDue();

    forEachSystem([&](FrameSystem& s) { s.afterUpdate(*this); });
    phaseTimes_.simulation = simulation + lap();
    forEachSystem([&](FrameSystem& s) { s.render(*this); });
    phaseTimes_.render = lap();

    endFrame();
    phaseTimes_.endOfFrame = lap();
}

// By index: a system may join during a phase (a first tween); it then takes part at once.
template <class F>
void World::forEachSystem(const F& f) {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (FrameSystem* s = systems_[i]) f(*s);
}

void World::addSystem(FrameSystem& system) {
    if (system.world_) system.world_->removeSystem(system);
    system.world_ = this;
    systems_.push_back(&system);
}

void World::addInputSource(FrameSystem& system) {
    if (system.world_) system.world_->removeSystem(system);
    system.world_ = this;
    systems_.insert(systems_.begin(), &system);
}

void World::addSystemBefore(FrameSystem& system, const FrameSystem& other) {
    if (system.world_) system.world_->removeSystem(system);
    system.world_ = this;
    const auto at = std::find(systems_.begin(), systems_.end(), &other);
    systems_.insert(at, &system);
}

void World::removeSystem(FrameSystem& system) {
    if (system.world_ != this) return;
    system.world_ = nullptr;
    std::replace(systems_.begin(), systems_.end(), &system, static_cast<FrameSystem*>(nullptr));
}

void World::closeSystemHoles() {
    std::erase(systems_, nullptr);
}

void World::runFirstFrameHooks() {
    for (int round = 0; round < kMaxFirstFrameRounds && !firstFrameQueue_.empty(); ++round) {
        std::vector<HandleId> due;
        due.swap(firstFrameQueue_);
        for (HandleId id : due) {
            auto* c = static_cast<Behaviour*>(Handled::resolve(id));
            if (!c) continue;
            c->firstFrameQueued_ = false;
            if (!c->live_ || c->started_ || c->dying_) continue;
            c->started_ = true;
            c->onFirstFrame();
            if (c->live_) addToUpdates(*c);
        }
    }
}

void World::runFrameUpdates(const FrameTime& t) {
    // Components added during the walk wait for the next frame; removed ones leave a hole.
    const size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* c = updates_[i];
        if (!c) continue;
        c->onFrame(t);
        // After its first update a component is known to have an update of its own or not.
        if (c->updateChecked_) continue;
        c->updateChecked_ = true;
        if (c->type().withoutFrameUpdate() && updates_[i] == c) removeFromUpdates(*c);
    }
    if (updateHoles_ == 0) return;
    size_t kept = 0;
    for (Behaviour* c : updates_) {
        if (!c) continue;
        c->updateSlot_ = static_cast<int32_t>(kept);
        updates_[kept++] = c;
    }
    updates_.resize(kept);
    updateHoles_ = 0;
}

void World::endFrame() {
    carryOutDestructions();
    if (pendingLoad_) carryOutSceneLoad();
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& o = *owned;
    attach(std::move(owned), parent);
    return o;
}

SceneObject& World::createDetached(std::string name) {
    detached_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    return *detached_.back();
}

std::unique_ptr<SceneObject> World::takeDetached(SceneObject& object) {
    auto it = std::find_if(detached_.begin(), detached_.end(),
                           [&](const auto& p) { return p.get() == &object; });
    if (it == detached_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    detached_.erase(it);
    return owned;
}

void World::attach(std::unique_ptr<SceneObject> owned, SceneObject* parent) {
    SceneObject& o = *owned;
    o.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        roots_.push_back(std::move(owned));
    o.markTransformDirty();
    forSubtree(o, [this](SceneObject& n) {
        n.attached_ = true;
        for (auto& c : n.components_) registerComponent(*c);
    });
    if (o.switchedOn_ && (!parent || parent->activeInScene_)) propagateActivation(o, true);
}

void World::registerComponent(Behaviour& c) {
    c.serial_ = ++lastSerial_;
    auto& list = typeIndex_[&c.type()];
    c.typeSlot_ = static_cast<int32_t>(list.size());
    list.push_back(&c);
}

SceneObject& World::copy(const SceneObject& original, SceneObject* parent) {
    return copy(original, original.position(), original.rotation(), parent);
}

SceneObject& World::copy(const SceneObject& original, Vec3 position, Quat rotation,
                         SceneObject* parent) {
    std::unordered_map<const Handled*, Handled*> copies;
    std::vector<Behaviour*> cloned;
    auto cloneTree = [&](auto& self, const SceneObject& from) -> std::unique_ptr<SceneObject> {
        auto to = std::unique_ptr<SceneObject>(new SceneObject(*this, from.name_));
        copies[&from] = to.get();
        to->tag_ = from.tag_;
        to->switchedOn_ = from.switchedOn_;
        to->localPosition_ = from.localPosition_;
        to->localRotation_ = from.localRotation_;
        to->localScale_ = from.localScale_;
        for (const auto& c : from.components_) {
            if (c->dying_) continue;
            std::unique_ptr<Behaviour> dup = c->type().clone(*c);
            if (!dup) {
                log("copy of '", from.name_, "': ", c->type().name(),
                    " cannot be copied; left out");
                continue;
            }
            copies[c.get()] = dup.get();
            cloned.push_back(dup.get());
            dup->object_ = to.get();
            to->components_.push_back(std::move(dup));
        }
        for (const auto& ch : from.children_) {
            if (ch->dying_) continue;
            auto sub = self(self, *ch);
            sub->parent_ = to.get();
            to->children_.push_back(std::move(sub));
        }
        return to;
    };
    std::unique_ptr<SceneObject> root = cloneTree(cloneTree, original);

    // References into the original subtree now point at the copy's own parts.
    auto remap = [&](FieldScalar& s) {
        if (auto* o = std::get_if<SceneObject*>(&s)) {
            if (auto it = copies.find(*o); it != copies.end())
                *o = static_cast<SceneObject*>(it->second);
        } else if (auto* b = std::get_if<Behaviour*>(&s)) {
            if (auto it = copies.find(*b); it != copies.end())
                *b = static_cast<Behaviour*>(it->second);
        } else if (auto* call = std::get_if<CallBinding>(&s)) {
            Behaviour* target = call->target.get();
            if (auto it = copies.find(target); it != copies.end())
                call->target = static_cast<Behaviour*>(it->second);
        }
    };
    auto remapValue = [&](auto& self, FieldValue& v) -> void {
        remap(v.scalar);
        for (FieldScalar& item : v.items) remap(item);
        for (auto& record : v.records)
            for (FieldValue& member : record) self(self, member);
    };
    for (Behaviour* c : cloned) {
        for (const FieldInfo& f : c->type().fields()) {
            if (f.kind != ValueKind::Object && f.kind != ValueKind::Component &&
                f.kind != ValueKind::Call && f.kind != ValueKind::Struct)
                continue;
            FieldValue v = f.get(*c);
            remapValue(remapValue, v);
            f.set(*c, v);
        }
    }

    SceneObject& o = *root;
    if (parent) {
        const Mat4 toParent = glm::inverse(parent->worldMatrix());
        o.localPosition_ = Vec3(toParent * Vec4(position, 1));
        o.localRotation_ = glm::inverse(parent->rotation()) * rotation;
    } else {
        o.localPosition_ = position;
        o.localRotation_ = rotation;
    }
    attach(std::move(root), parent);
    return o;
}

void World::destroy(Behaviour& c) {
    if (c.dying_) return;
    c.dying_ = true;
    componentDestroyQueue_.push_back(c.handle());
}

void World::requestDestroy(SceneObject& o) {
    if (o.dying_) return;
    forSubtree(o, [](SceneObject& n) {
        n.dying_ = true;
        for (auto& c : n.components_) c->dying_ = true;
    });
    destroyQueue_.push_back(o.handle());
}

void World::carryOutDestructions() {
    // Destruction hooks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Components first: one whose object is going too goes with it.
        std::vector<HandleId> components;
        components.swap(componentDestroyQueue_);
        for (HandleId id : components)
            if (auto* c = static_cast<Behaviour*>(Handled::resolve(id));
                c && c->object_ && !c->object_->dying_)
                destroyComponentNow(*c);

        std::vector<HandleId> objects;
        objects.swap(destroyQueue_);
        for (HandleId id : objects)
            if (auto* o = static_cast<SceneObject*>(Handled::resolve(id))) destroyNow(*o);
    }
    if (typeIndexHoles_ > 1024) {
        for (auto& [type, list] : typeIndex_) {
            std::erase(list, nullptr);
            for (size_t i = 0; i < list.size(); ++i) list[i]->typeSlot_ = static_cast<int32_t>(i);
        }
        typeIndexHoles_ = 0;
    }
}

void World::destroyComponentNow(Behaviour& c) {
    deactivateComponent(c);
    if (c.created_) c.onDestroy();
    unregisterComponent(c);
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::unregisterComponent(Behaviour& c) {
    if (c.typeSlot_ < 0) return;
    typeIndex_[&c.type()][c.typeSlot_] = nullptr;
    c.typeSlot_ = -1;
    ++typeIndexHoles_;
}

void World::destroyNow(SceneObject& o) {
    // Disable hooks for the whole subtree, then destruction hooks, then the memory goes.
    if (o.activeInScene_) propagateActivation(o, false);
    forSubtree(o, [](SceneObject& n) {
        for (size_t i = 0; i < n.components_.size(); ++i) {
            Behaviour& c = *n.components_[i];
            if (c.created_) {
                c.created_ = false;
                c.onDestroy();
            }
        }
    });
    forSubtree(o, [this](SceneObject& n) {
        unindexTag(n);
        for (auto& c : n.components_) unregisterComponent(*c);
    });
    auto& siblings = o.parent_ ? o.parent_->children_ : (o.attached_ ? roots_ : detached_);
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &o; });
    if (it != siblings.end()) siblings.erase(it);  // frees the subtree
}

// ---------------------------------------------------------------------------------------------
// Activation and the component lifecycle

void World::setActive(SceneObject& o, bool active) {
    if (o.switchedOn_ == active) return;
    o.switchedOn_ = active;
    if (!o.attached_ || o.dying_) return;
    if (o.parent_ && !o.parent_->activeInScene_) return;
    propagateActivation(o, active);
}

void World::propagateActivation(SceneObject& root, bool active) {
    // First every flag and index of the subtree changes, then the hooks run, so a hook sees the
    // whole subtree in its new state.
    if (root.children_.empty()) {  // a crop, a button: no list needed
        if (active ? !root.switchedOn_ || root.activeInScene_ : !root.activeInScene_) return;
        root.activeInScene_ = active;
        active ? indexTag(root) : unindexTag(root);
        changeComponents(root, active);
        return;
    }
    std::vector<SceneObject*> changed;
    auto collect = [&](auto& self, SceneObject& n) -> void {
        if (active ? !n.switchedOn_ || n.activeInScene_ : !n.activeInScene_) return;
        changed.push_back(&n);
        for (auto& ch : n.children_) self(self, *ch);
    };
    collect(collect, root);
    for (SceneObject* n : changed) {
        n->activeInScene_ = active;
        active ? indexTag(*n) : unindexTag(*n);
    }
    for (SceneObject* n : changed) changeComponents(*n, active);
}

void World::changeComponents(SceneObject& n, bool active) {
    for (size_t i = 0; i < n.components_.size(); ++i) {
        if (n.activeInScene_ != active) break;  // a hook turned it back
        Behaviour& c = *n.components_[i];
        active ? activateComponent(c) : deactivateComponent(c);
    }
}

void World::activateComponent(Behaviour& c) {
    if (c.dying_) return;
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
        if (c.dying_ || !c.object_->activeInScene_) return;
    }
    if (!c.enabled_ || c.live_) return;
    c.live_ = true;
    if (c.started_)
        addToUpdates(c);
    else if (!c.firstFrameQueued_) {
        c.firstFrameQueued_ = true;
        firstFrameQueue_.push_back(c.handle());
    }
    c.onEnable();
}

void World::deactivateComponent(Behaviour& c) {
    c.routineEpoch_ += 1;  // its routines stop with its object
    if (!c.live_) return;
    c.live_ = false;
    removeFromUpdates(c);
    c.onDisable();
}

void World::componentEnabledChanged(Behaviour& c) {
    if (!c.object_ || !c.object_->activeInScene_ || !c.created_ || c.dying_) return;
    if (c.enabled_) {
        activateComponent(c);
    } else if (c.live_) {
        c.live_ = false;
        removeFromUpdates(c);
        c.onDisable();
    }
}

void World::addToUpdates(Behaviour& c) {
    if (c.updateSlot_ >= 0 || c.type().withoutFrameUpdate()) return;
    c.updateSlot_ = static_cast<int32_t>(updates_.size());
    updates_.push_back(&c);
}

void World::removeFromUpdates(Behaviour& c) {
    if (c.updateSlot_ < 0) return;
    updates_[c.updateSlot_] = nullptr;
    c.updateSlot_ = -1;
    ++updateHoles_;
}

bool World::routineOwnerAlive(const RoutineOwner& owner, bool isRoutine) const {
    auto* c = static_cast<Behaviour*>(Handled::resolve(HandleId::unpack(owner.id)));
    if (!c || c->dying_) return false;
    return !isRoutine || c->routineEpoch_ == owner.epoch;
}

// ---------------------------------------------------------------------------------------------
// Tags and searches

void World::indexTag(SceneObject& o) {
    if (o.tag_.empty() || o.tagSlot_ >= 0) return;
    auto it = tagIndex_.find(o.tag_);
    if (it == tagIndex_.end()) it = tagIndex_.emplace(o.tag_, std::vector<SceneObject*>{}).first;
    o.tagSlot_ = static_cast<int32_t>(it->second.size());
    it->second.push_back(&o);
}

void World::unindexTag(SceneObject& o) {
    if (o.tagSlot_ < 0) return;
    auto& list = tagIndex_.find(o.tag_)->second;
    SceneObject* last = list.back();
    list[o.tagSlot_] = last;
    last->tagSlot_ = o.tagSlot_;
    list.pop_back();
    o.tagSlot_ = -1;
}

void World::retag(SceneObject& o, std::string tag) {
    unindexTag(o);
    o.tag_ = std::move(tag);
    if (o.activeInScene_) indexTag(o);
}

std::span<SceneObject* const> World::findWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return {};
    return it->second;
}

size_t World::countWithTag(std::string_view tag) const {
    return findWithTag(tag).size();
}

SceneObject* World::findWithName(std::string_view name) const {
    auto search = [&](auto& self, SceneObject& n) -> SceneObject* {
        if (!n.activeInScene_) return nullptr;
        if (n.name_ == name) return &n;
        for (auto& ch : n.children_)
            if (SceneObject* found = self(self, *ch)) return found;
        return nullptr;
    };
    for (auto& root : roots_)
        if (SceneObject* found = search(search, *root)) return found;
    return nullptr;
}

SceneObject* World::findPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name_ != first || root->dying_) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<Behaviour*> World::componentsOf(const TypeInfo& type) const {
    std::vector<Behaviour*> out;
    forEachComponent(type, [&](Behaviour& c) { out.push_back(&c); });
    // Across several types (a base and its derived ones) creation order is restored.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->serial_ < b->serial_; });
    return out;
}

void World::deliverContact(Contact kind, SceneObject& self, SceneObject& other) {
    for (size_t i = 0; i < self.components_.size(); ++i) {
        if (!self.activeInScene_) return;
        Behaviour& c = *self.components_[i];
        if (!c.live_ || c.dying_) continue;
        switch (kind) {
            case Contact::TriggerEntry:
                c.onTriggerEntry(other);
                break;
            case Contact::TriggerStay:
                c.onTriggerStay(other);
                break;
            case Contact::TriggerExit:
                c.onTriggerExit(other);
                break;
            case Contact::CollisionEntry:
                c.onCollisionEntry(other);
                break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Scene loading

void World::setAssetRoot(std::filesystem::path root) {
    assetRoot_ = std::move(root);
    buildList_ = SceneLoader::readBuildList(assetRoot_);
}

void World::loadScene(std::string_view name) {
    pendingLoad_ = std::string(name);
}

void World::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log("no scene has build index ", buildIndex, "; the scene stays");
        return;
    }
    pendingLoad_ = buildList_[buildIndex];
}

int World::sceneIndex() const {
    auto it = std::find(buildList_.begin(), buildList_.end(), sceneName_);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

bool World::loadSceneNow(std::string_view name) {
    pendingLoad_ = std::string(name);
    carryOutSceneLoad();
    return loadErrors_.empty();
}

void World::carryOutSceneLoad() {
    const std::string name = *pendingLoad_;
    pendingLoad_.reset();
    SceneLoader loader(*this);
    std::optional<SceneLoader::Built> built = loader.build(name);
    loadErrors_ = loader.errors();
    loadFiles_ = loader.files();
    ++loadCount_;
    if (!built) {
        log("scene '", name, "' refused; staying in '", sceneName_, "':");
        for (const std::string& e : loadErrors_) log("  ", e);
        return;
    }
    forEachSystem([&](FrameSystem& s) { s.beforeSceneLoad(*this); });
    for (auto& root : roots_)
        if (!root->keep_) requestDestroy(*root);
    carryOutDestructions();
    sceneName_ = name;
    sceneFiles_ = loadFiles_;
    for (SceneObject* root : built->roots) attach(takeDetached(*root), nullptr);
    forEachSystem([&](FrameSystem& s) { s.afterSceneLoad(*this); });
}

}  // namespace fw
