#pragma once

namespace fw {

// Registers every behaviour type that scene files may name: the engine's and the game's.
void registerAllTypes();

}  // namespace fw
