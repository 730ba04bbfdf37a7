#pragma once
// Reflection: what the scene loader, buttons and calls by name know of a behaviour class.
// Each class declares one table beside it (see Describe.h); there is no other reflection.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/Behaviour.h"
#include "scene/FieldValue.h"

namespace fw {

class TypeInfo;
struct StructInfo;

// An int value that scene files give by name (a step's "kind": "drive").
struct NamedValue {
    std::string name;
    int32_t value = 0;
};

// The numbers a value may take, both ends included.
struct ValueRange {
    double min = 0;
    double max = 0;
};

// What a scene value must be: shared by a class's fields and a small struct's members.
struct ValueInfo {
    std::string name;
    ValueKind kind = ValueKind::Int;
    bool array = false;
    const TypeInfo* (*componentType)() = nullptr;  // for references to components
    const StructInfo* structType = nullptr;        // for arrays of small structs
    std::vector<NamedValue> names;                 // an int given as one of these names
    std::optional<ValueRange> range;               // an int or float must lie within
    bool whole = false;                            // a float must be a whole number
    bool required = false;                         // a struct member every item must give
};

struct FieldInfo : ValueInfo {
    std::function<void(Behaviour&, const FieldValue&)> set;
    std::function<FieldValue(const Behaviour&)> get;
};

// One member of a small struct; set and get take the struct itself.
struct MemberInfo : ValueInfo {
    std::function<void(void*, const FieldValue&)> set;
    std::function<FieldValue(const void*)> get;
};

// A small struct that array fields hold (see DescribeStruct in Describe.h). A record is one
// item's member values, in the order the members are declared.
struct StructInfo {
    std::vector<MemberInfo> members;
    std::vector<FieldValue> defaults;  // the members of a default-constructed item
    // What is wrong with an item as a whole, or "" (references in it read as absent).
    std::function<std::string(const std::vector<FieldValue>&)> check;

    const MemberInfo* member(std::string_view name) const;
};

enum class ArgKind { None, Int, Float, String, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool routine = false;  // calling it starts a timed routine
    std::function<void(Behaviour&, const MethodArg&)> call;
};

// Whether an argument can be passed to a method taking this kind.
bool argumentFits(ArgKind kind, const MethodArg& arg);

class TypeInfo {
  public:
    std::string_view name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool isA(const TypeInfo& other) const;
    bool creatable() const { return static_cast<bool>(create_); }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* field(std::string_view name) const;
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const MethodInfo* method(std::string_view name) const;

    // Whether the class has a frame update of its own: learnt the first time one of its
    // components runs the empty default.
    bool withoutFrameUpdate() const { return withoutFrameUpdate_; }
    void markWithoutFrameUpdate() const { withoutFrameUpdate_ = true; }

    std::unique_ptr<Behaviour> create() const { return create_ ? create_() : nullptr; }
    // A copy of the component's fields, not yet on any object; nullptr if not copyable.
    std::unique_ptr<Behaviour> clone(const Behaviour& from) const {
        return clone_ ? clone_(from) : nullptr;
    }

  private:
    template <class T>
    friend class Describe;

    std::string name_;
    const TypeInfo* base_ = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::function<std::unique_ptr<Behaviour>()> create_;
    std::function<std::unique_ptr<Behaviour>(const Behaviour&)> clone_;
    mutable bool withoutFrameUpdate_ = false;
};

// The list of every behaviour type the scene loader may create, by name.
class TypeRegistry {
  public:
    static TypeRegistry& global();

    void add(const TypeInfo& type);
    template <class T>
    void add() {
        add(T::staticType());
    }
    const TypeInfo* find(std::string_view name) const;
    const std::vector<const TypeInfo*>& all() const { return types_; }

  private:
    std::vector<const TypeInfo*> types_;
};

}  // namespace fw
