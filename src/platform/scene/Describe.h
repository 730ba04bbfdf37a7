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
// Ref<component>, CallBinding, std::vector of any of these, and std::vector of a small struct
// that describes its members the same way:
//
//   struct Step {
//       enum class Kind { Drive, Wait };
//       Kind kind = Kind::Wait;
//       std::string target;
//       float radius = 2;
//       static void describe(fw::DescribeStruct<Step>& d) {
//           d.member("kind", &Step::kind, {{"drive", Kind::Drive}, {"wait", Kind::Wait}})
//               .required()
//               .member("target", &Step::target)
//               .member("radius", &Step::radius).range(0, 100);
//       }
//   };
//   ... d.field("steps", &Route::steps)  // "steps": [{"kind": "drive", "radius": 3}, ...]
//
// A member an item leaves out keeps its default; .required() makes leaving it out an error;
// .check(fn) looks at a whole item (fn returns what is wrong, or ""). On a field or a member,
// .range(min, max) bounds an int or float, .whole() asks a float for a whole number, and an
// enum may be given by name.
// Methods: no argument, or one int, float, string or object reference; a method returning
// Routine starts a timed routine.

#include <initializer_list>
#include <type_traits>
#include <utility>

#include "scene/Behaviour.h"
#include "scene/SceneObject.h"
#include "scene/TypeInfo.h"

namespace fw {

template <class S>
class DescribeStruct;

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

// A small struct an array field may hold: it describes its members itself.
template <class S>
concept SceneStruct = std::is_class_v<S> && requires(DescribeStruct<S>& d) {
    S::describe(d);
};

template <class S>
const StructInfo& structInfoOf();

template <class V>
constexpr bool kStructArray = IsVector<V>::value&& SceneStruct<typename IsVector<V>::Element>;

template <class V>
void putValue(V& v, const FieldValue& value) {
    if constexpr (kStructArray<V>) {
        const StructInfo& info = structInfoOf<typename V::value_type>();
        v.clear();
        v.resize(value.records.size());
        for (size_t i = 0; i < value.records.size(); ++i)
            for (size_t m = 0; m < info.members.size() && m < value.records[i].size(); ++m)
                info.members[m].set(&v[i], value.records[i][m]);
    } else if constexpr (IsVector<V>::value) {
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

template <class S>
std::vector<FieldValue> takeRecord(const S& item) {
    std::vector<FieldValue> record;
    for (const MemberInfo& m : structInfoOf<S>().members) record.push_back(m.get(&item));
    return record;
}

template <class V>
FieldValue takeValue(const V& v) {
    FieldValue out;
    if constexpr (kStructArray<V>) {
        for (const auto& item : v) out.records.push_back(takeRecord(item));
    } else if constexpr (IsVector<V>::value) {
        for (const auto& item : v)
            out.items.push_back(ValueTraits<typename V::value_type>::take(item));
    } else {
        out.scalar = ValueTraits<V>::take(v);
    }
    return out;
}

// The kind, array flag and referenced type of a value of type V, named `name`.
template <class V, class Info>
Info valueInfoFor(std::string name) {
    Info info;
    info.name = std::move(name);
    info.array = IsVector<V>::value;
    using Elem = typename IsVector<V>::Element;
    if constexpr (kStructArray<V>) {
        info.kind = ValueKind::Struct;
        info.structType = &structInfoOf<Elem>();
    } else {
        info.kind = ValueTraits<Elem>::kind;
        info.componentType = &ValueTraits<Elem>::componentType;
    }
    return info;
}

template <class E>
std::vector<NamedValue> namedValues(std::initializer_list<std::pair<const char*, E>> names) {
    std::vector<NamedValue> out;
    for (const auto& [name, value] : names) out.push_back({name, static_cast<int32_t>(value)});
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
        auto f = detail::valueInfoFor<V, FieldInfo>(std::move(name));
        f.set = [member](Behaviour& b, const FieldValue& v) {
            detail::putValue(static_cast<T&>(b).*member, v);
        };
        f.get = [member](const Behaviour& b) {
            return detail::takeValue(static_cast<const T&>(b).*member);
        };
        info_.fields_.push_back(std::move(f));
        return *this;
    }

    // An enum field given by name in scene files ("mode": "fast").
    template <class E, class C>
    requires std::is_enum_v<E> Describe& field(
        std::string name, E C::*member, std::initializer_list<std::pair<const char*, E>> names) {
        field(std::move(name), member);
        info_.fields_.back().names = detail::namedValues(names);
        return *this;
    }

    // The last field's numbers must lie from min to max; a scene outside is refused.
    Describe& range(double min, double max) {
        info_.fields_.back().range = ValueRange{min, max};
        return *this;
    }

    // The last field, a float, must be a whole number (seconds counted down to exactly 0).
    Describe& whole() {
        info_.fields_.back().whole = true;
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
        info_.methods_.push_back(MethodInfo{
            .name = std::move(name), .arg = arg, .routine = routine, .call = std::move(call)});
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

// The member table of a small struct an array field holds (see the top of this file).
template <class S>
class DescribeStruct {
  public:
    explicit DescribeStruct(StructInfo& info) : info_(info) {}

    template <class V>
    DescribeStruct& member(std::string name, V S::*m) {
        auto info = detail::valueInfoFor<V, MemberInfo>(std::move(name));
        info.set = [m](void* s, const FieldValue& v) {
            detail::putValue(static_cast<S*>(s)->*m, v);
        };
        info.get = [m](const void* s) { return detail::takeValue(static_cast<const S*>(s)->*m); };
        info_.members.push_back(std::move(info));
        return *this;
    }

    // An enum member given by name ("kind": "drive").
    template <class E>
    requires std::is_enum_v<E> DescribeStruct& member(
        std::string name, E S::*m, std::initializer_list<std::pair<const char*, E>> names) {
        member(std::move(name), m);
        info_.members.back().names = detail::namedValues(names);
        return *this;
    }

    // Every item must give the last member.
    DescribeStruct& required() {
        info_.members.back().required = true;
        return *this;
    }

    // The last member's numbers must lie from min to max.
    DescribeStruct& range(double min, double max) {
        info_.members.back().range = ValueRange{min, max};
        return *this;
    }

    // The last member, a float, must be a whole number.
    DescribeStruct& whole() {
        info_.members.back().whole = true;
        return *this;
    }

    // A check of a whole item, once its members are read: returns what is wrong, or "". It
    // runs while the scene is checked, before anything is built, so references read as absent.
    DescribeStruct& check(std::function<std::string(const S&)> fn) {
        info_.check = [fn = std::move(fn)](const std::vector<FieldValue>& record) {
            const StructInfo& info = detail::structInfoOf<S>();
            S item{};
            for (size_t m = 0; m < record.size() && m < info.members.size(); ++m)
                info.members[m].set(&item, record[m]);
            return fn(item);
        };
        return *this;
    }

  private:
    StructInfo& info_;
};

namespace detail {

template <class S>
const StructInfo& structInfoOf() {
    static const StructInfo info = [] {
        StructInfo built;
        DescribeStruct<S> d(built);
        S::describe(d);
        const S item{};
        for (const MemberInfo& m : built.members) built.defaults.push_back(m.get(&item));
        return built;
    }();
    return info;
}

}  // namespace detail

}  // namespace fw
