/*
 * Small builders for the ads' interface: a canvas root, children placed by a Placement, and images
 * and labels added to them. Each returns a reference to what it made, so the caller can adjust it
 * or keep a Ref to it.
 */
#include "ads/internal/UiParts.h"

#include "scene/World.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"
#include "ui/UiRect.h"

namespace fw::ads {

SceneObject& makeCanvasRoot(World& world, std::string name, int sortOrder) {
    SceneObject& root = world.createObject(std::move(name));
    // Stays inactive until the caller has built the tree below it and activates it, so no
    // half-built canvas is shown.
    root.setActive(false);
    root.keepAcrossSceneLoads();
    root.addComponent<Canvas>().sortOrder = sortOrder;
    return root;
}

SceneObject& makeChild(SceneObject& parent, std::string name, const Placement& p) {
    SceneObject& child = parent.world().createObject(std::move(name), &parent);
    UiRect& rect = child.addComponent<UiRect>();
    rect.anchorMin = p.anchorMin;
    rect.anchorMax = p.anchorMax;
    rect.pivot = p.pivot;
    rect.size = p.size;
    rect.anchoredPosition = p.position;
    return child;
}

Image& addImage(SceneObject& object, Color colour, float cornerRadius, bool blocksPointer) {
    Image& image = object.addComponent<Image>();
    image.colour = colour;
    image.cornerRadius = cornerRadius;
    image.blocksPointer = blocksPointer;
    return image;
}

TextLabel& addLabel(SceneObject& object, std::string text, float fontSize, Color colour,
                    bool bold) {
    TextLabel& label = object.addComponent<TextLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.colour = colour;
    label.bold = bold;
    // Ad names come from settings and can be of any length.
    label.shrinkToFit = true;
    return label;
}

}  // namespace fw::ads
