// The one list of every behaviour type that scene files can create.
#include "TypeList.h"

#include "scene/TypeInfo.h"

namespace fw {

void registerAllTypes() {
    [[maybe_unused]] TypeRegistry& types = TypeRegistry::global();
    // Engine services and game behaviours are added here as they are built.
}

}  // namespace fw
