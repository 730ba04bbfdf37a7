#pragma once
// Small helpers that build the ads service's interface objects in code.

#include <string>

#include "scene/Math.h"
#include "scene/SceneObject.h"
#include "ui/Rect.h"

namespace fw {

class TextLabel;
class Image;

namespace ads {

struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{100.0f};
    glm::vec2 position{0.0f};
};

// A root object with a canvas drawn over every canvas below `sortOrder`, kept across scene
// loads. Made inactive: the caller fills it, then shows it.
SceneObject& makeCanvasRoot(World& world, std::string name, int sortOrder);
SceneObject& makeChild(SceneObject& parent, std::string name, const Placement& placement);
Image& addImage(SceneObject& object, Color colour, float cornerRadius, bool blocksPointer);
TextLabel& addLabel(SceneObject& object, std::string text, float fontSize, Color colour,
                    bool bold = false);

}  // namespace ads
}  // namespace fw
