#include "app/runtime.h"

#include "app/autoplay.h"
#include "app/data_folder.h"
#include "app/quit_on_signals.h"
#include "app/script_player.h"
#include "app/state_dump.h"
#include "engine/assets/resource_store.h"
#include "engine/assets/sprite.h"
#include "engine/backend/engine_runtime.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/headless_backend.h"
#include "engine/backend/sdl_backend.h"
#include "engine/core/application.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "engine/core/world.h"
#include "framework/ads/ad_overlay.h"
#include "platform/ads/ad_sdk.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace app {
namespace {

namespace fs = std::filesystem;

// The image the window shows as its icon, in the resource store.
constexpr std::string_view kWindowIcon = "app_icon";
// Nobody taps a scripted headless run, so a full-screen ad there closes by itself after this long.
constexpr double kHeadlessAdAutoCloseSeconds = 1.0;

int BadInput(const std::string& message) {
    std::fprintf(stderr, "slidepuzzle: %s\n", message.c_str());
    return 2;
}

std::optional<std::vector<ScriptLine>> ReadScript(const std::string& file, std::string& error) {
    const engine::FileText read = engine::ReadFileText(file, kLargestScriptBytes);
    if (read.status != engine::FileText::Status::Read) {
        error = "cannot read the script " + file + ": " + read.error;
        return std::nullopt;
    }
    ScriptParse parse = ParseScript(read.text);
    if (!parse.error.empty()) {
        error = file + ": " + parse.error;
        return std::nullopt;
    }
    return parse.lines;
}

struct AdsShutdownAtExit {
    AdsShutdownAtExit() = default;
    AdsShutdownAtExit(const AdsShutdownAtExit&) = delete;
    AdsShutdownAtExit& operator=(const AdsShutdownAtExit&) = delete;
    ~AdsShutdownAtExit() { platform::ads::AdSdk::Shutdown(); }
};

void CloseHeadlessAdsByThemselves() {
    const auto network = platform::ads::AdSdk::Network();
    platform::ads::TestNetworkSettings settings = network->Settings();
    settings.autoCloseSeconds = kHeadlessAdAutoCloseSeconds;
    network->SetSettings(settings);
}

bool ScriptTakesScreenshots(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        if (std::holds_alternative<Screenshot>(line.command)) {
            return true;
        }
    }
    return false;
}

// Why `folder` cannot serve as a folder option's value; none when it can. A name the file system
// refuses (a part over 255 bytes, a loop of links) is a bad value like a missing folder.
std::optional<std::string> FolderProblem(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (status.type() == fs::file_type::not_found) {
        return "does not exist";
    }
    if (error) {
        return "cannot be used: " + error.message();
    }
    if (!fs::is_directory(status)) {
        return "is not a folder";
    }
    return std::nullopt;
}

// Without one, the window library would fall back to an invisible driver and run for ever.
bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

} // namespace

int Run(const Options& options, const std::string& executablePath) {
    engine::Log::SetVerbose(options.verbose);
    if (!options.headless && !HasDisplay()) {
        return BadInput(
            "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); run with "
            "--headless to play without one");
    }

    const fs::path assets =
        options.assetsDir ? fs::path(*options.assetsDir) : DefaultDataFolder(executablePath);
    std::error_code assetsError;
    if (!fs::is_directory(assets / "Scenes", assetsError)) {
        return BadInput("no game data in " + assets.string() +
                        (assetsError && assetsError != std::errc::no_such_file_or_directory
                             ? ": " + assetsError.message()
                             : std::string(" (it needs Scenes/, StreamingAssets/, Resources/)")));
    }
    if (options.dataDir) {
        if (const std::optional<std::string> problem = FolderProblem(*options.dataDir)) {
            return BadInput("the data folder " + *options.dataDir + " " + *problem);
        }
    }
    std::vector<ScriptLine> script;
    if (options.script) {
        std::string error;
        auto lines = ReadScript(*options.script, error);
        if (!lines) {
            return BadInput(error);
        }
        script = std::move(*lines);
    }

    engine::Application::SetDataPath(assets.string());
    if (options.dataDir) {
        engine::Application::SetPersistentDataPath(*options.dataDir);
    }
    if (options.language) {
        engine::Application::SetSystemLanguage(engine::LanguageFromLocale(*options.language));
    }

    // Before the window: its library then leaves these signals to us.
    const QuitOnSignals quitOnSignals;
    engine::World::Get().Reset();
    std::unique_ptr<engine::Backend> backend;
    if (options.headless) {
        const bool draw = options.screenshot.has_value() || ScriptTakesScreenshots(script);
        backend =
            std::make_unique<engine::HeadlessBackend>(engine::PixelSize{options.width, options.height}, draw);
    } else {
        const std::shared_ptr<engine::Sprite> icon = engine::ResourceStore::Load<engine::Sprite>(kWindowIcon);
        backend = engine::SdlBackend::Create(
            {.designSize = {options.width, options.height},
             .fullscreen = options.fullscreen,
             .iconPng = icon ? icon->pngBytes() : std::span<const std::uint8_t>()},
            options.acceleratedRenderer ? engine::RendererKind::Hardware : engine::RendererKind::Software);
        if (!backend) {
            std::fprintf(stderr, "slidepuzzle: no window could be opened (try --headless)\n");
            return 1;
        }
    }
    // Autoplay closes full-screen ads itself, as a player would, in a window or not.
    if (options.headless && !options.autoplay) {
        CloseHeadlessAdsByThemselves();
    }
    // Left after the world (reset below), whose ad viewers still hand their ad objects back.
    const AdsShutdownAtExit adsShutdown;
    int exitCode = 0;
    {
        engine::EngineRuntime runtime(*backend);
        TOOLS::AdOverlay adOverlay(runtime.renderSystem());
        engine::World::Get().SetSceneSource(engine::SceneData::FolderSource((assets / "Scenes").string()));
        const std::string scene = options.scene.value_or(std::string(kFirstScene));
        if (!engine::World::Get().LoadSceneNow(scene)) {
            return BadInput("the scene " + scene + " could not be loaded");
        }

        auto screenshot = [&runtime](const std::string& file) {
            return runtime.renderSystem() != nullptr && runtime.renderSystem()->SaveScreenshot(file);
        };
        const ScriptHooks hooks{
            .formOpen =
                [](const std::string& name) {
                    const std::vector<std::string> open = OpenFormNames();
                    return std::find(open.begin(), open.end(), name + "(Clone)") != open.end();
                },
            .screenshot = screenshot,
            .held = [] { return platform::ads::AdSdk::Network()->Snapshot().fullScreen.has_value(); },
            .adCloseButton = []() -> std::optional<engine::Vec2> {
                const auto ad = platform::ads::AdSdk::Network()->Snapshot().fullScreen;
                if (!ad) {
                    return std::nullopt;
                }
                const platform::ads::ScreenRect& close = ad->closeButton;
                return engine::Vec2{static_cast<float>(close.x) + static_cast<float>(close.width) * 0.5f,
                                    static_cast<float>(close.y) + static_cast<float>(close.height) * 0.5f};
            }};
        ScriptPlayer player(std::move(script), hooks);
        std::optional<AutoPlayer> autoplayer;
        if (options.autoplay) {
            autoplayer.emplace(options.rank, options.games, hooks);
        }
        const bool scripted = options.script.has_value();
        engine::FrameLoop loop(*backend);
        loop.Run({.frames = options.frames,
                  .seconds = options.seconds,
                  .stop =
                      [&] {
                          return engine::Application::quitRequested() || (scripted && player.AfterFrame()) ||
                                 (autoplayer && autoplayer->AfterFrame());
                      },
                  .targetFrameRate = [] { return engine::Application::targetFrameRate(); },
                  // A script waits in game time and an autoplayer plays on: both need every frame.
                  .busy = [&] { return (scripted && player.Running()) || autoplayer.has_value(); }});
        if (player.failed() ||
            (autoplayer && (autoplayer->failed() || autoplayer->gamesWon() < options.games))) {
            exitCode = 1;
        }
        if (options.screenshot && !screenshot(*options.screenshot)) {
            exitCode = 1;
        }
        if (options.dumpState && !WriteState(*options.dumpState)) {
            exitCode = 1;
        }
        engine::World::Get().Reset();
    }
    return exitCode;
}

} // namespace app
