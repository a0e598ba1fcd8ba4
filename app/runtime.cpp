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
#include "engine/backend/host.h"
#include "engine/backend/play_area.h"
#include "engine/backend/sdl_backend.h"
#include "engine/core/application.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/scene_data.h"
#include "engine/core/world.h"
#include "framework/ads/ad_overlay.h"
#include "game/game_types.h"
#include "game/play/battle.h"
#include "game/screens/theme.h"
#include "game/state/deal_choice.h"
#include "platform/ads/ad_sdk.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace app {
namespace {

namespace fs = std::filesystem;

// The image the window shows as its icon, in the resource store.
constexpr std::string_view kWindowIcon = "app_icon";
// A window's play area is never narrower than this: there every form's text is 12 pixels high
// (capitals and digits of a 17-pixel font, tests/app/screen_contrast_test.cpp).
constexpr int kLeastPlayAreaWidth = 480;
// Nobody taps a scripted headless run, so a full-screen ad there closes by itself after this long.
constexpr double kHeadlessAdAutoCloseSeconds = 1.0;

int BadInput(const std::string& message) {
    std::fprintf(stderr, "slidepuzzle: %s\n", message.c_str());
    return 2;
}

engine::Result<std::vector<ScriptLine>> ReadScript(const std::string& file) {
    const engine::FileText read = engine::ReadFileText(file, kLargestScriptBytes);
    if (read.status != engine::FileText::Status::Read) {
        return engine::Fail("cannot read the script " + file + ": " + read.error);
    }
    engine::Result<std::vector<ScriptLine>> lines = ParseScript(read.text);
    if (!lines) {
        return engine::Fail(file + ": " + lines.Error());
    }
    return lines;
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

// Everything a run uses, from its first frame to its last: it outlives main() where the host runs
// the frames after main() has returned. Made after World::Reset, with the backend it draws on.
class GameRun : public engine::host::LoopRun {
public:
    GameRun(const Options& options, std::unique_ptr<QuitOnSignals> quitOnSignals,
            std::unique_ptr<engine::Backend> backend, const fs::path& scenes, std::vector<ScriptLine> script)
        : options_(options), quitOnSignals_(std::move(quitOnSignals)), backend_(std::move(backend)),
          runtime_(*backend_), adOverlay_(runtime_.renderSystem()), player_(std::move(script), Hooks()),
          loop_(*backend_) {
        engine::World::Get().SetSceneSource(engine::SceneData::FolderSource(scenes.string()));
        if (options.autoplay) {
            autoplayer_.emplace(options.rank, options.games, Hooks());
        }
    }
    // The world goes first: its ad viewers still hand their ad objects back to the SDK.
    ~GameRun() override { engine::World::Get().Reset(); }

    engine::FrameLoop& Loop() override { return loop_; }

    engine::LoopLimits Limits() {
        const bool scripted = options_.script.has_value();
        return {
            .frames = options_.frames,
            .seconds = options_.seconds,
            .stop =
                [this, scripted] {
                    return engine::Application::quitRequested() || (scripted && player_.AfterFrame()) ||
                           (autoplayer_ && autoplayer_->AfterFrame());
                },
            .targetFrameRate = [] { return engine::Application::targetFrameRate(); },
            // A script waits in game time and an autoplayer plays on: both need every frame.
            .busy = [this, scripted] { return (scripted && player_.Running()) || autoplayer_.has_value(); }};
    }

    int Finish() override {
        int exitCode = 0;
        if (player_.failed() ||
            (autoplayer_ && (autoplayer_->failed() || autoplayer_->gamesWon() < options_.games))) {
            exitCode = 1;
        }
        if (options_.screenshot && !Screenshot(*options_.screenshot)) {
            exitCode = 1;
        }
        if (options_.dumpState && !WriteState(*options_.dumpState)) {
            exitCode = 1;
        }
        return exitCode;
    }

private:
    bool Screenshot(const std::string& file) const {
        return runtime_.renderSystem() != nullptr && runtime_.renderSystem()->SaveScreenshot(file);
    }

    ScriptHooks Hooks() const {
        return {.formOpen =
                    [](const std::string& name) {
                        const std::vector<std::string> open = OpenFormNames();
                        return std::find(open.begin(), open.end(), name + "(Clone)") != open.end();
                    },
                .screenshot = [this](const std::string& file) { return Screenshot(file); },
                .held = [] { return platform::ads::AdSdk::Network()->Snapshot().fullScreen.has_value(); },
                .adCloseButton = []() -> std::optional<engine::Vec2> {
                    const auto ad = platform::ads::AdSdk::Network()->Snapshot().fullScreen;
                    if (!ad) {
                        return std::nullopt;
                    }
                    const platform::ads::ScreenRect& close = ad->closeButton;
                    return engine::Vec2{static_cast<float>(close.x) + static_cast<float>(close.width) * 0.5f,
                                        static_cast<float>(close.y) +
                                            static_cast<float>(close.height) * 0.5f};
                }};
    }

    Options options_;
    // Made before the window, whose library then leaves these signals to us; kept to the end.
    std::unique_ptr<QuitOnSignals> quitOnSignals_;
    std::unique_ptr<engine::Backend> backend_;
    // Left after the world (reset in the destructor), whose ad viewers still hand their ad objects
    // back, and before the backend.
    const AdsShutdownAtExit adsShutdown_;
    engine::EngineRuntime runtime_;
    TOOLS::AdOverlay adOverlay_;
    ScriptPlayer player_;
    std::optional<AutoPlayer> autoplayer_;
    engine::FrameLoop loop_;
};

// --deal and --date: how this run deals its new games.
void ChooseDeals(const Options& options) {
    Game::DealChoice::Reset();
    Game::DealChoice::SetDay(options.date);
    if (options.deal == Game::DealKind::RandomState) {
        Game::DealChoice::ChooseRandomState();
    } else if (options.deal == Game::DealKind::Daily) {
        Game::DealChoice::ChooseDaily();
    } else if (options.deal == Game::DealKind::Code && options.dealCode) {
        Game::DealChoice::ChooseCode(*options.dealCode);
        // The board size follows the code, also for a run that starts in the battle scene.
        Game::Battle::rank = options.dealCode->Rank();
    }
}

} // namespace

int Run(const Options& options, const std::string& executablePath) {
    engine::Log::SetVerbose(options.verbose);
    // Every layer's component types, the engine's first, before any scene names one.
    Game::RegisterGameTypes();
    if (!options.headless && !engine::host::HasDisplay()) {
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
        if (const engine::Result<void> usable = CheckFolder(*options.dataDir); !usable) {
            return BadInput("the data folder " + *options.dataDir + " " + usable.Error());
        }
    }
    std::vector<ScriptLine> script;
    if (options.script) {
        engine::Result<std::vector<ScriptLine>> lines = ReadScript(*options.script);
        if (!lines) {
            return BadInput(lines.Error());
        }
        script = *std::move(lines);
    }

    ChooseDeals(options);
    engine::Application::SetDataPath(assets.string());
    if (options.dataDir) {
        engine::Application::SetPersistentDataPath(*options.dataDir);
    }
    if (options.language) {
        engine::Application::SetSystemLanguage(engine::LanguageFromLocale(*options.language));
    }

    // Before the window: its library then leaves these signals to us.
    auto quitOnSignals = std::make_unique<QuitOnSignals>();
    engine::World::Get().Reset();
    Game::UseRunTheme(options.theme);
    std::unique_ptr<engine::Backend> backend;
    if (options.headless) {
        const bool draw = options.screenshot.has_value() || ScriptTakesScreenshots(script);
        backend =
            std::make_unique<engine::HeadlessBackend>(engine::PixelSize{options.width, options.height}, draw);
    } else {
        const std::shared_ptr<engine::Sprite> icon = engine::ResourceStore::Load<engine::Sprite>(kWindowIcon);
        backend = engine::SdlBackend::Create(
            {.size = {options.width, options.height},
             .leastSize = engine::PlayAreaOfWidth(engine::PlayAreaShape::For({options.width, options.height}),
                                                  kLeastPlayAreaWidth),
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
    auto run = std::make_unique<GameRun>(options, std::move(quitOnSignals), std::move(backend),
                                         assets / "Scenes", std::move(script));
    const std::string scene = options.scene.value_or(std::string(kFirstScene));
    if (!engine::World::Get().LoadSceneNow(scene)) {
        return BadInput("the scene " + scene + " could not be loaded");
    }
    const engine::LoopLimits limits = run->Limits();
    return engine::host::RunMainLoop(std::move(run), limits);
}

} // namespace app
