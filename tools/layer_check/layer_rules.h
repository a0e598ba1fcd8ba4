#pragma once
// Which file of the tree may include which. Each layer sees only itself and the layers below it:
// engine -> platform -> framework -> game -> app. Inside the game the rules see nothing but
// themselves (they link no engine); the saved state sees the rules, the board's components the
// state, the screens all of the game. The tools, benchmarks and fuzz targets stand beside the app.
// Tests are held to the rules of the folder they mirror (tests/game/rules/ to those of game/rules/),
// and only tests include tests' own headers.
//
// The backend is a leaf of the engine: above it only host.h, the host's interface, is seen; the SDL
// backend's files (engine/backend/sdl_*) only by the backend itself and the app that picks it; one
// host's own files (*_web.h, *_desktop.h) only by the backend. SDL's headers stay in the engine,
// Emscripten's in the backend.
//
// Paths are from the repository root, with '/' between folders.

#include <string>
#include <string_view>

namespace layer_check {

// Why `from` may not include the tree's file `target`, or empty when it may.
std::string IncludeProblem(std::string_view from, std::string_view target);

// Why `from` may not include the library header `header` (the name between the angle brackets),
// or empty when it may.
std::string LibraryIncludeProblem(std::string_view from, std::string_view header);

} // namespace layer_check
