#pragma once
// Something that acts on the physics world before every step (a vehicle sets its wheels'
// forces), registered with the PhysicsSystem.

namespace fw {

class PhysicsStepListener {
  public:
    // Before each step of dt seconds, after the scene's transforms went into the world.
    virtual void beforePhysicsStep(float dt) = 0;

  protected:
    ~PhysicsStepListener() = default;
};

}  // namespace fw
