#pragma once
// The game's singletons keep their live instance in a static Ref, set in a hook by one of three
// rules. An instance whose object was destroyed (with its scene) reads as absent, so the next
// scene's component takes over.

#include "scene/Ref.h"
#include "scene/SceneObject.h"

namespace fw {

enum class SingletonRule {
    FirstSurvives,  // the first live instance wins and outlives scene loads; later copies
                    // destroy their scene object
    LastCreated,    // every new instance replaces the held one
    WhenEmpty,      // set only when no live instance is held
};

// Applies the rule for self; true when self is now the instance.
template <class T>
bool claimInstance(Ref<T>& instance, T& self, SingletonRule rule) {
    T* held = instance.get();
    switch (rule) {
        case SingletonRule::FirstSurvives:
            if (held && held != &self) {
                self.object().destroy();
                return false;
            }
            instance = &self;
            self.object().keepAcrossSceneLoads();
            return true;
        case SingletonRule::LastCreated:
            instance = &self;
            return true;
        case SingletonRule::WhenEmpty:
            if (held) return held == &self;
            instance = &self;
            return true;
    }
    return false;
}

}  // namespace fw
