#pragma once
// The sandbox behind the five networks: settings, draws, ad objects, the callback queue and
// what shows. Only the ads service's sources include it.

#include "ads/AdSettings.h"

namespace fw {

class World;

namespace ads {

class Sandbox {
  public:
    explicit Sandbox(World& world) : world_(world) {}

    World& world() { return world_; }
    AdSettings settings;

  private:
    World& world_;
};

}  // namespace ads
}  // namespace fw
