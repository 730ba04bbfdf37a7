#pragma once
// Field and struct member values from scene JSON, checked against what the reflection declares:
// their kind, range and names, references resolved, call bindings read.

#include <optional>
#include <vector>

#include "scene/FieldValue.h"
#include "scene/load/CallBindingReader.h"

namespace fw {

struct ValueInfo;
struct StructInfo;

class ValueConverter {
  public:
    ValueConverter(ReferenceResolver& refs, SceneErrors& errors)
        : refs_(refs), calls_(refs, errors), errors_(errors) {}

    // The value; nullopt, reported, when it does not fit. While checking (build = false)
    // references read as absent; when building they are the objects just built. Paths in it
    // resolve from base (see FieldSet).
    std::optional<FieldValue> convert(const ValueInfo& info, const json& v, const Where& at,
                                      NodeDesc* base, bool build);

  private:
    std::optional<FieldValue> records(const StructInfo& type, const json& v, const Where& at,
                                      NodeDesc* base, bool build);
    std::optional<std::vector<FieldValue>> record(const StructInfo& type, const json& v,
                                                  const Where& at, NodeDesc* base, bool build);
    std::optional<FieldScalar> scalar(const ValueInfo& info, const json& v, const Where& at,
                                      NodeDesc* base, bool build);
    std::optional<FieldScalar> number(const ValueInfo& info, const json& v, const Where& at);
    std::optional<FieldScalar> named(const ValueInfo& info, const json& v, const Where& at);
    std::optional<FieldScalar> color(const json& v, const Where& at);

    ReferenceResolver& refs_;
    CallBindingReader calls_;
    SceneErrors& errors_;
};

}  // namespace fw
