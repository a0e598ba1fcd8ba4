#pragma once

namespace engine {

// Registers the engine's component types, the ones every layer above builds on. Each layer has
// one such function, which registers the layer below first, then its own types, one line each: the
// game's start-up calls the top one (Game::RegisterGameTypes), so every type is registered in layer
// order before a scene names one. A second call changes nothing.
void RegisterEngineTypes();

} // namespace engine
