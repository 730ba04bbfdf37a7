#pragma once
// Shows its scene object in the world as one of the primitive shapes, in a flat colour, at
// the object's world placement (its scale is the shape's size in metres). Objects are
// composed of several: a tractor is a few boxes and cylinders under one object. Drawn while
// enabled and active, by the scene renderer in service; without one (headless) it costs
// nothing. Every shape receives shadows; it casts one when castsShadow is set (the default),
// except a plane, which lies flat on what is under it. Crops turn it off: a field of them
// would cost a field's worth of shadow drawing for specks among the stalks.

#include <optional>
#include <string>

#include "render/Primitives.h"
#include "scene/Describe.h"

namespace fw {

class MeshRenderer : public Behaviour {
    FW_BEHAVIOUR(MeshRenderer)
  public:
    MeshRenderer() = default;
    // A copy is drawn on its own account once enabled: it is in no renderer's list yet.
    MeshRenderer(const MeshRenderer& other)
        : Behaviour(other),
          shape(other.shape),
          colour(other.colour),
          castsShadow(other.castsShadow),
          primitive_(other.primitive_) {}

    // "box", "cylinder", "cone", "sphere", "plane" or "wedge"; another name draws nothing (and
    // says so once, at creation).
    std::string shape = "box";
    Color colour{0.8f, 0.8f, 0.8f, 1};
    bool castsShadow = true;

    void setShape(std::string name);
    // The shape drawn, or none for a name that is not a shape.
    std::optional<Primitive> primitive() const { return primitive_; }

    // The scene renderer's bookkeeping: where this sits in its list.
    int32_t drawSlot = -1;

    static std::optional<Primitive> parseShape(std::string_view name);

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    std::optional<Primitive> primitive_ = Primitive::Box;
};

}  // namespace fw
