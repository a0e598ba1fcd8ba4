// What a browser page is for the game besides its frames and its storage: it cannot quit, its
// language is the browser's, and a hidden page is an application gone to the background.

#include "engine/backend/host.h"
#include "engine/backend/page_frames.h"
#include "engine/backend/page_visibility_web.h"
#include "engine/core/world.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>

namespace engine::host {
namespace {

// The browser's first preferred language ("zh-CN"), into `buffer`; empty when it names none.
// clang-format off
EM_JS(void, ReadPageLanguage, (char* buffer, int size), {
    var languages = navigator.languages || [];
    var first = languages.length > 0 ? languages[0] : (navigator.language || "");
    stringToUTF8(first, buffer, size);
});
// clang-format on

EM_BOOL OnVisibilityChange(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event, void* /*data*/) {
    World::Get().SendApplicationPause(event->hidden != 0);
    // The game answers in its next frame (the board's pause button), which a still page would not
    // ask for.
    ResumePageFrames();
    return EM_FALSE;
}

} // namespace

bool CanQuit() {
    return false;
}

std::string PreferredLocale() {
    // Language tags are short ("zh-Hans-CN"); a longer one is no language the game knows.
    std::array<char, 64> buffer{};
    ReadPageLanguage(buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

void WatchPageVisibility() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibilityChange);
}

} // namespace engine::host
