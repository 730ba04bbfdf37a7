#pragma once

#include <type_traits>

#include "scene/Handle.h"

namespace fw {

// A safe reference to a scene object or a behaviour component: once the target is destroyed
// it reads as absent (get() gives nullptr), never as a dangling pointer.
template <class T>
class Ref {
  public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->handle() : HandleId{}) {}
    Ref(T& target) : id_(target.handle()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Handled::resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    HandleId id() const { return id_; }
    void reset() { id_ = {}; }
    // Two references are equal when they name the same target (absent ones compare by name).
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

  private:
    HandleId id_;
};

}  // namespace fw
