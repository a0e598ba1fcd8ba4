#pragma once

namespace Game {

// Registers the component types of every layer, the engine's first, then the game's: the game's
// start-up calls it before any scene is built (engine/engine_types.h says how the layers'
// registrations chain). A second call changes nothing.
void RegisterGameTypes();

} // namespace Game
