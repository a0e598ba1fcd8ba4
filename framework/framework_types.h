#pragma once

namespace TOOLS {

// Registers the component types of the layers below, then the framework's
// (engine/engine_types.h says how the layers' registrations chain). A second call changes nothing.
void RegisterFrameworkTypes();

} // namespace TOOLS
