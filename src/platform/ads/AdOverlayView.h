#pragma once
// The component on the ads service's overlay: its close button calls `close`, which closes the
// overlay through the service once its countdown is over. Made by the service only; no scene
// names it.

#include "scene/Describe.h"

namespace fw {

class AdOverlayView : public Behaviour {
    FW_BEHAVIOUR(AdOverlayView)
  public:
    void close();
};

}  // namespace fw
