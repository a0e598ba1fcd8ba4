#pragma once
// The system clipboard's text. The backend that has one installs its access (the SDL backend:
// the desktop's clipboard, and the page's in a browser build); until then, and in headless runs,
// a string of the engine's own stands in, so that what the game copies can be read back by tests.
//
// Main thread only.

#include <functional>
#include <string>

namespace engine {

class Clipboard {
public:
    struct Access {
        std::function<void(const std::string&)> set;
        std::function<std::string()> get;
    };

    static void SetText(const std::string& text);
    // Empty when the clipboard holds no text.
    static std::string Text();

    // The backend's access to the system clipboard; an empty one puts the stand-in back.
    static void Install(Access access);
};

} // namespace engine
