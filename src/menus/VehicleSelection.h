#pragma once
// A camera carousel: the camera eases toward the car on show, covering the same share of the
// way every frame (frame time x speed), and the index wraps at both ends. Select leaves by the
// next scene in build order, PreviousLevel by the one before it, with a click.

#include <string>
#include <vector>

#include "audio/AudioSource.h"
#include "scene/Describe.h"

class VehicleSelection : public fw::Behaviour {
    FW_BEHAVIOUR(VehicleSelection)
  public:
    fw::Ref<fw::SceneObject> cam;
    std::vector<fw::Ref<fw::SceneObject>> cars;
    float speed = 2.5f;

  private:
    int i = 0;  // the car on show

  public:
    fw::Ref<fw::AudioSource> aud;
    std::string clp;

    void Next() { i += 1; }
    void Back() { i -= 1; }
    void Select();
    void PreviousLevel();

    int shownCar() const { return i; }

  protected:
    void onFrame(const fw::FrameTime& t) override;
};
