#pragma once
// A page's visibility as the application's: hidden is gone to the background, shown is back
// (World::SendApplicationPause), told at once, in the browser's event, since a hidden page may
// get no frames before it is closed.

namespace engine::host {

// From now on, for as long as the page lives.
void WatchPageVisibility();

} // namespace engine::host
