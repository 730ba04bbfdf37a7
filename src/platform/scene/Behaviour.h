#pragma once
// Behaviour components and the lifecycle contract: what every hook may rely on.
//
// Creation hook (onCreate): once, the first time the component's object is active in the
//   scene: at scene load for objects that start active, at first activation for the
//   others, at once for a copy made active, at once for a component added to an active object.
// Enable hook (onEnable): after creation, and every time the component becomes enabled while
//   its object is active in the scene (or its object becomes active while it is enabled).
// Disable hook (onDisable): the reverse: the component is disabled, its object leaves the
//   active scene, or it is destroyed while enabled and active.
// First-frame hook (onFirstFrame): once, in the first frame's first-frame phase at which the
//   component is enabled and its object active, before its first frame update. A component
//   first shown late (a mounted implement) takes its first frame then.
// Frame update (onFrame): every frame after the first-frame hook while enabled and active,
//   with the frame's time; at time scale 0 it still runs, with dt = 0.
// Trigger entry / stay / exit, collision entry: from the physics phase, after a fixed step, to
//   the enabled components of an active object, with the other object.
// Destruction hook (onDestroy): at the end of the frame in which the component or its object
//   was destroyed, after onDisable, for components whose creation hook ran.
//
// Hooks run on the main thread, in the frame phases written out in World::runFrame. A hook
// may activate, deactivate, create, copy or destroy objects; destruction waits for the frame's
// end, so no pointer a hook holds goes stale within the frame.
//
// The engine's services (physics, navigation, vehicles, tweens, audio, the interface) are no
// components: they are frame systems (FrameSystem.h), none on an object of its own, so the
// scene holds only the game's objects. A hook may rely on them: the World's own systems outlive
// every component, destruction hooks included. Tweens step, and sounds that ended free their
// channels, after every frame update of the frame; tween completions are called then.

#include <cstdint>
#include <string_view>

#include "scene/Handle.h"
#include "scene/Ref.h"
#include "time/FrameTime.h"
#include "time/Routine.h"

namespace fw {

class SceneObject;
class World;
class TypeInfo;
template <class T>
class Describe;

class Behaviour : public Handled {
  public:
    Behaviour() = default;
    // A copy keeps the field values and the enabled flag; it belongs to no object yet.
    Behaviour(const Behaviour& other) : Handled(other), enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    virtual const TypeInfo& type() const = 0;

    SceneObject& object() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the scene, and its enable hook has run.
    bool isLive() const { return live_; }

    // Timed routines: run at once up to their first wait; stopped when this component's object
    // leaves the active scene or is destroyed.
    void startRoutine(Routine routine);
    // Starts the routine method of that name from the type table; false if there is none.
    bool startRoutine(std::string_view method);
    void stopRoutines();

    // Calls the named method (from the type table) after delay game seconds; with a period,
    // again every period seconds until cancelled. Calls end with the component.
    void callLater(std::string_view method, float delay);
    void callRepeating(std::string_view method, float firstDelay, float period);
    void cancelCalls(std::string_view method);  // empty: every pending call of this component
    bool isCallPending(std::string_view method) const;

  protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onFirstFrame() {}
    // A class without a frame update runs this one, which marks the class as such: its
    // components then leave the update list, so idle components cost nothing per frame. A
    // class's own onFrame must not call it.
    virtual void onFrame(const FrameTime&);
    virtual void onTriggerEntry(SceneObject&) {}
    virtual void onTriggerStay(SceneObject&) {}
    virtual void onTriggerExit(SceneObject&) {}
    virtual void onCollisionEntry(SceneObject&) {}
    virtual void onDestroy() {}

  private:
    friend class World;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // creation hook has run
    bool live_ = false;     // enable hook has run, disable hook not yet
    bool started_ = false;  // first-frame hook has run
    bool firstFrameQueued_ = false;
    bool dying_ = false;          // destruction requested
    bool updateChecked_ = false;  // its first frame update showed whether it has one
    int32_t updateSlot_ = -1;     // index in the world's update list, or -1
    int32_t typeSlot_ = -1;       // index in the world's list of its type, or -1
    uint64_t serial_ = 0;         // creation order, for searches across types
    uint32_t routineEpoch_ = 1;   // bumped to stop this component's routines
};

}  // namespace fw

// Declares a behaviour class's type table; put it first in the class body and define it with
// FW_DEFINE_BEHAVIOUR(Type) and Type::describe() in the source file (see scene/Describe.h).
#define FW_BEHAVIOUR(Type)                         \
  public:                                          \
    static const ::fw::TypeInfo& staticType();     \
    const ::fw::TypeInfo& type() const override {  \
        return staticType();                       \
    }                                              \
    static void describe(::fw::Describe<Type>& d); \
                                                   \
  private:

#define FW_DEFINE_BEHAVIOUR(Type)                                              \
    const ::fw::TypeInfo& Type::staticType() {                                 \
        static const ::fw::TypeInfo info = ::fw::Describe<Type>::build(#Type); \
        return info;                                                           \
    }
