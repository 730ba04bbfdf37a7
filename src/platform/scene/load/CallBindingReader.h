#pragma once
// Call bindings in scene data: { "target": path, "component": type, "method": name, "arg": x }.
// Without "component" the call goes to the first component of the target with the method.

#include <optional>

#include "scene/FieldValue.h"
#include "scene/load/ReferenceResolver.h"

namespace fw {

struct MethodInfo;

class CallBindingReader {
  public:
    CallBindingReader(ReferenceResolver& refs, SceneErrors& errors)
        : refs_(refs), errors_(errors) {}

    // The binding; nullopt, reported, when its target, method or argument is wrong. While
    // checking (build = false) the target is left unset; when building it is the component
    // just built.
    std::optional<CallBinding> read(const json& v, NodeDesc* base, const Where& at, bool build);

  private:
    ComponentDesc* target(const json& v, NodeDesc* base, const Where& at,
                          const std::string& method);
    bool readArg(const json& v, const MethodInfo& method, NodeDesc* base, const Where& at,
                 bool build, CallBinding& binding);

    ReferenceResolver& refs_;
    SceneErrors& errors_;
};

}  // namespace fw
