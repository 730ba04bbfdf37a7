#pragma once
// The camera the world is seen through: at its scene object's world position, looking along
// the object's forward (+z) with its up (+y). The last camera view enabled is the one in use;
// when it goes, the one enabled before it takes over.

#include "render/Camera.h"
#include "scene/Describe.h"

namespace fw {

class CameraView : public Behaviour {
    FW_BEHAVIOUR(CameraView)
  public:
    float fieldOfView = 55;  // vertical, degrees, on a window of the reference shape
    float nearPlane = 0.3f;
    float farPlane = 600;

    // The renderer's camera for where the object is now.
    Camera camera() const;

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace fw
