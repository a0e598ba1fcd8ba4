#pragma once
// Facts about the running application: the platform, the system language, its folders, the
// target frame rate and a quit request. Every fact can be set, so that tests and the command line
// can play another platform, language or data folder. Safe to use from any thread.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform {
    OSXEditor,
    OSXPlayer,
    WindowsPlayer,
    WindowsEditor,
    IPhonePlayer,
    Android,
    LinuxPlayer,
    LinuxEditor,
    WebGLPlayer,
};

enum class SystemLanguage {
    Unknown,
    Chinese, // Chinese without a script or region that tells which
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
};

// A POSIX locale name ("zh_CN.UTF-8", "zh_Hant_TW", "en_US@euro") or a language tag ("zh-CN",
// "zh-Hans-SG", "en-GB") as a language. zh_CN, zh_SG and the Hans script are simplified Chinese;
// zh_TW, zh_HK, zh_MO and the Hant script traditional.
SystemLanguage LanguageFromLocale(std::string_view locale);

class Application {
public:
    Application() = delete;

    // The platform this build runs on, unless set otherwise.
    static RuntimePlatform platform();
    static void SetPlatform(std::optional<RuntimePlatform> platform);

    // From the host's preferred locale (engine/backend/host.h: the environment's on the desktop,
    // the browser's first language in a page), unless set otherwise.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(std::optional<SystemLanguage> language);

    // The game's data: "data" beside the executable unless set.
    static std::string dataPath();
    static void SetDataPath(std::optional<std::string> path);
    // dataPath() + "/StreamingAssets" unless set.
    static std::string streamingAssetsPath();
    static void SetStreamingAssetsPath(std::optional<std::string> path);
    // dataPath() + "/Resources" unless set: the root of the resource store.
    static std::string resourcesPath();
    static void SetResourcesPath(std::optional<std::string> path);
    // $XDG_DATA_HOME/slidepuzzle, by default ~/.local/share/slidepuzzle, unless set. The home folder
    // is $HOME, or where that is unset or not absolute, the account's in the system's user database.
    // Empty without either: there is no folder to save in.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::optional<std::string> path);

    // Frames per second the frame loop aims at; -1 leaves it to the platform.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Background work (file requests, asynchronous bundle loads) done at once on the calling
    // thread instead of on a worker: headless runs use it so that their timing in frames is exact.
    static bool synchronousLoads();
    static void SetSynchronousLoads(bool synchronous);
    // Whether background work may go to threads of its own (true by default). The engine sets it
    // from the host (engine/backend/host.h); where it may not, long work is done on the main thread
    // in slices of a few milliseconds a frame.
    static bool workerThreads();
    static void SetWorkerThreads(bool available);

    // The name the window shows in its title bar; empty until the game names itself (the window
    // then keeps the title it was made with).
    static std::string title();
    static void SetTitle(std::string title);

    // Whether the window has the keyboard focus (always, without a window). The backend sets it;
    // a game in play pauses itself when it goes.
    static bool isFocused();
    static void SetFocused(bool focused);

    // Whether the application can end itself (the host's answer, engine/backend/host.h: a page
    // cannot), unless set otherwise. Where it cannot, the game offers no way to quit.
    static bool canQuit();
    static void SetCanQuit(std::optional<bool> canQuit);

    // Asks the frame loop to end the run after the current frame.
    static void Quit();
    static bool quitRequested();

    // Every fact back to its default: a fresh start for tests.
    static void Reset();
};

} // namespace engine
