#pragma once
// The table a behaviour class declares beside itself:
//
//   class Blinker : public fw::Behaviour {
//       FW_BEHAVIOUR(Blinker)
//   public:
//       float period = 2;
//       fw::Ref<fw::SceneObject> light;
//       void toggle();
//       fw::Routine blink();
//   };
//
//   void Blinker::describe(fw::Describe<Blinker>& d) {
//       d.field("period", &Blinker::period).field("light", &Blinker::light)
//        .method("toggle", &Blinker::toggle).method("blink", &Blinker::blink);
//   }
//
// Fields: bool, int (and 32-bit enums), float, std::string, Vec2, Vec3, Color, Ref<SceneObject>,
// Ref<component>, CallBinding, and std::vector of any of these. Methods: no argument, or one int,
// float, string or object reference; a method returning Routine starts a timed routine.

#include <type_traits>

#include "scene/Behaviour.h"
#include "scene/SceneObject.h"
#include "scene/TypeInfo.h"

namespace fw {

namespace detail {

template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class V>
struct IsVector : std::false_type {
    using Element = V;
};
template <class V>
struct IsVector<std::vector<V>> : std::true_type {
    using Element = V;
};

// How one field type maps to a scene value kind and back.
template <class V>
struct ValueTraits;

#define FW_PLAIN_VALUE(Type, Kind)                                                \
    template <>                                                                   \
    struct ValueTraits<Type> {                                                    \
        static constexpr ValueKind kind = ValueKind::Kind;                        \
        static const TypeInfo* componentType() { return nullptr; }                \
        static void put(Type& v, const FieldScalar& s) { v = std::get<Type>(s); } \
        static FieldScalar take(const Type& v) { return v; }                      \
    };
FW_PLAIN_VALUE(bool, Bool)
FW_PLAIN_VALUE(int32_t, Int)
FW_PLAIN_VALUE(float, Float)
FW_PLAIN_VALUE(std::string, String)
FW_PLAIN_VALUE(Vec2, Vec2)
FW_PLAIN_VALUE(Vec3, Vec3)
FW_PLAIN_VALUE(Color, Color)
FW_PLAIN_VALUE(CallBinding, Call)
#undef FW_PLAIN_VALUE

template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
    static_assert(sizeof(E) == sizeof(int32_t), "scene enums are 32-bit integers");
    static constexpr ValueKind kind = ValueKind::Int;
    static const TypeInfo* componentType() { return nullptr; }
    static void put(E& v, const FieldScalar& s) { v = static_cast<E>(std::get<int32_t>(s)); }
    static FieldScalar take(const E& v) { return static_cast<int32_t>(v); }
};

template <>
struct ValueTraits<Ref<SceneObject>> {
    static constexpr ValueKind kind = ValueKind::Object;
    static const TypeInfo* componentType() { return nullptr; }
    static void put(Ref<SceneObject>& v, const FieldScalar& s) { v = std::get<SceneObject*>(s); }
    static FieldScalar take(const Ref<SceneObject>& v) { return v.get(); }
};

template <class T>
requires std::is_base_of_v<Behaviour, T>
struct ValueTraits<Ref<T>> {
    static constexpr ValueKind kind = ValueKind::Component;
    static const TypeInfo* componentType() { return &T::staticType(); }
    static void put(Ref<T>& v, const FieldScalar& s) {
        v = dynamic_cast<T*>(std::get<Behaviour*>(s));
    }
    static FieldScalar take(const Ref<T>& v) { return static_cast<Behaviour*>(v.get()); }
};

template <class V>
void putValue(V& v, const FieldValue& value) {
    if constexpr (IsVector<V>::value) {
        v.clear();
        v.resize(value.items.size());
        for (size_t i = 0; i < value.items.size(); ++i) {
            typename V::value_type item{};
            ValueTraits<typename V::value_type>::put(item, value.items[i]);
            v[i] = std::move(item);
        }
    } else {
        ValueTraits<V>::put(v, value.scalar);
    }
}

template <class V>
FieldValue takeValue(const V& v) {
    FieldValue out;
    if constexpr (IsVector<V>::value) {
        for (const auto& item : v)
            out.items.push_back(ValueTraits<typename V::value_type>::take(item));
    } else {
        out.scalar = ValueTraits<V>::take(v);
    }
    return out;
}

template <class A>
ArgKind argKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else {
        static_assert(std::is_same_v<D, Ref<SceneObject>>, "unsupported method argument");
        return ArgKind::Object;
    }
}

}  // namespace detail

template <class T>
class Describe {
  public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    // Takes over the fields and methods a base behaviour declares.
    template <class Base>
    Describe& inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        const TypeInfo& base = Base::staticType();
        info_.base_ = &base;
        info_.fields_.insert(info_.fields_.end(), base.fields().begin(), base.fields().end());
        info_.methods_.insert(info_.methods_.end(), base.methods().begin(), base.methods().end());
        return *this;
    }

    template <class V, class C>
    Describe& field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        using Elem = typename detail::IsVector<V>::Element;
        using Traits = detail::ValueTraits<Elem>;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = Traits::kind;
        f.array = detail::IsVector<V>::value;
        f.componentType = &Traits::componentType;
        f.set = [member](Behaviour& b, const FieldValue& v) {
            detail::putValue(static_cast<T&>(b).*member, v);
        };
        f.get = [member](const Behaviour& b) {
            return detail::takeValue(static_cast<const T&>(b).*member);
        };
        info_.fields_.push_back(std::move(f));
        return *this;
    }

    template <class C>
    Describe& method(std::string name, void (C::*m)()) {
        return add(std::move(name), ArgKind::None, false,
                   [m](Behaviour& b, const MethodArg&) { (static_cast<T&>(b).*m)(); });
    }

    template <class C>
    Describe& method(std::string name, Routine (C::*m)()) {
        return add(std::move(name), ArgKind::None, true, [m](Behaviour& b, const MethodArg&) {
            b.startRoutine((static_cast<T&>(b).*m)());
        });
    }

    template <class C, class A>
    Describe& method(std::string name, void (C::*m)(A)) {
        using D = std::decay_t<A>;
        using Stored = std::conditional_t<std::is_same_v<D, int>, int32_t, D>;
        return add(std::move(name), detail::argKindOf<A>(), false,
                   [m](Behaviour& b, const MethodArg& arg) {
                       (static_cast<T&>(b).*m)(std::get<Stored>(arg));
                   });
    }

  private:
    Describe& add(std::string name, ArgKind arg, bool routine,
                  std::function<void(Behaviour&, const MethodArg&)> call) {
        info_.methods_.push_back(MethodInfo{std::move(name), arg, routine, std::move(call)});
        return *this;
    }

    TypeInfo& info_;

  public:
    // Builds the type's table once: called by FW_BEHAVIOUR's staticType().
    static TypeInfo build(std::string name) {
        TypeInfo info;
        info.name_ = std::move(name);
        if constexpr (!std::is_abstract_v<T>) {
            info.create_ = [] { return std::unique_ptr<Behaviour>(new T()); };
            if constexpr (std::is_copy_constructible_v<T>)
                info.clone_ = [](const Behaviour& b) {
                    return std::unique_ptr<Behaviour>(new T(static_cast<const T&>(b)));
                };
        }
        Describe d(info);
        T::describe(d);
        return info;
    }
};

}  // namespace fw
