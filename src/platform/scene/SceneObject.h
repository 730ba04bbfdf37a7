#pragma once
// Scene objects: named, tagged nodes of the scene tree with a transform and behaviour
// components. The World owns them; hold a Ref<SceneObject> across frames, never a pointer.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scene/Behaviour.h"
#include "scene/Handle.h"
#include "scene/Math.h"

namespace fw {

class World;

class SceneObject : public Handled {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);

    // Activation: an object is switched on by setActive, and active in the scene when it and
    // all its ancestors are switched on. Changing it runs the enable/disable hooks of the whole subtree at once.
    bool switchedOn() const { return switchedOn_; }
    bool activeInScene() const { return activeInScene_; }
    void setActive(bool active);

    // Destroys this object and its subtree at the end of the frame.
    void destroy();
    // Keeps this object's root across scene loads.
    void keepAcrossSceneLoads();

    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t i) const {
        return i < children_.size() ? children_[i].get() : nullptr;
    }
    // The descendant at a path of child names, "Wheels/FrontLeft"; nullptr if none.
    SceneObject* find(std::string_view path) const;
    // Moves this object under parent (nullptr: to the scene root). With keepWorld, its world
    // placement stays and its local transform changes; otherwise the local transform stays.
    void setParent(SceneObject* parent, bool keepWorld = true);

    // Local transform, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localAngles() const;
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat r);
    void setLocalAngles(Vec3 degrees);
    void setLocalScale(Vec3 s);

    // World transform.
    const Mat4& worldMatrix() const;
    Vec3 position() const { return Vec3(worldMatrix()[3]); }
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat r);
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    // Turns the object about one of its own axes by an angle in degrees.
    void rotateLocal(Vec3 axis, float degrees);

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        attachComponent(std::move(owned));
        return c;
    }
    void attachComponent(std::unique_ptr<Behaviour> component);
    std::span<const std::unique_ptr<Behaviour>> components() const { return components_; }

    // The first component of type T (or derived) on this object.
    template <class T>
    T* component() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->dying_) return t;
        return nullptr;
    }
    // The first T on this object or its descendants that are active in the scene
    // (this object counts even when inactive).
    template <class T>
    T* componentInChildren() const {
        if (T* t = component<T>()) return t;
        for (const auto& ch : children_)
            if (ch->activeInScene_)
                if (T* t = ch->componentInChildren<T>()) return t;
        return nullptr;
    }

  private:
    friend class World;
    friend class ObjectBuilder;
    SceneObject(World& world, std::string name);

    void markTransformDirty();
    void refreshWorld() const;

    World* world_;
    std::string name_;
    std::string tag_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable Mat4 worldMatrix_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool worldDirty_ = true;

    bool switchedOn_ = true;
    bool activeInScene_ = false;
    bool attached_ = false;  // part of the world's tree (a scene being built is not yet)
    bool keep_ = false;      // survives scene loads (roots only)
    bool dying_ = false;
    int32_t tagSlot_ = -1;  // index in the world's tag list, while active and tagged
};

}  // namespace fw
