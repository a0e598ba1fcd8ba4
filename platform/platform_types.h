#pragma once

namespace platform {

// Registers the engine's component types, then the platform's (engine/engine_types.h says how the
// layers' registrations chain). A second call changes nothing.
void RegisterPlatformTypes();

} // namespace platform
