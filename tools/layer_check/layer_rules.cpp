#include "tools/layer_check/layer_rules.h"

#include <array>

namespace layer_check {
namespace {

enum Unit : unsigned {
    kEngine = 1u << 0,
    kPlatform = 1u << 1,
    kFramework = 1u << 2,
    kGameRules = 1u << 3,
    kGameState = 1u << 4,
    kGamePlay = 1u << 5,
    kGameScreens = 1u << 6,
    kApp = 1u << 7,
    kTools = 1u << 8,
    kBench = 1u << 9,
    kFuzz = 1u << 10,
};

constexpr unsigned kBelowGame = kEngine | kPlatform | kFramework;
constexpr unsigned kGame = kGameRules | kGameState | kGamePlay | kGameScreens;
constexpr unsigned kBelowApp = kBelowGame | kGame;

struct Layer {
    std::string_view folder; // its files are the ones under this folder
    Unit unit;
    unsigned sees; // the units its files may include, its own among them
};

// The first folder that holds a path names its layer.
constexpr std::array kLayers = {
    Layer{.folder = "engine", .unit = kEngine, .sees = kEngine},
    Layer{.folder = "platform", .unit = kPlatform, .sees = kEngine | kPlatform},
    Layer{.folder = "framework", .unit = kFramework, .sees = kBelowGame},
    Layer{.folder = "game/rules", .unit = kGameRules, .sees = kGameRules},
    Layer{.folder = "game/state", .unit = kGameState, .sees = kBelowGame | kGameRules | kGameState},
    Layer{.folder = "game/play", .unit = kGamePlay, .sees = kBelowGame | kGameRules | kGameState | kGamePlay},
    Layer{.folder = "game", .unit = kGameScreens, .sees = kBelowApp},
    Layer{.folder = "app", .unit = kApp, .sees = kBelowApp | kApp},
    Layer{.folder = "tools", .unit = kTools, .sees = kBelowApp | kApp | kTools},
    Layer{.folder = "bench", .unit = kBench, .sees = kBelowApp | kApp | kBench},
    Layer{.folder = "fuzz", .unit = kFuzz, .sees = kBelowApp | kApp | kFuzz},
};

bool Under(std::string_view path, std::string_view folder) {
    return path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/';
}

// The tests' folders that mirror no folder of the same name.
struct Mirror {
    std::string_view tests;
    std::string_view mirrors;
};
constexpr std::array kMirrors = {
    Mirror{.tests = "tests/support", .mirrors = "engine"},
    Mirror{.tests = "tests/synth", .mirrors = "tools/synth"},
};

// The path a file stands for: a test's is the path of what it tests (tests/engine/ui/x_test.cpp
// is held to the rules of engine/ui/).
std::string Mirrored(std::string_view path) {
    for (const Mirror& mirror : kMirrors) {
        if (Under(path, mirror.tests)) {
            return std::string(mirror.mirrors) + std::string(path.substr(mirror.tests.size()));
        }
    }
    return std::string(Under(path, "tests") ? path.substr(6) : path);
}

const Layer* LayerOf(std::string_view path) {
    for (const Layer& layer : kLayers) {
        if (Under(path, layer.folder)) {
            return &layer;
        }
    }
    return nullptr;
}

std::string Names(unsigned units) {
    std::string names;
    for (const Layer& layer : kLayers) {
        if ((units & layer.unit) != 0) {
            names += names.empty() ? "" : ", ";
            names += layer.folder;
        }
    }
    return names;
}

std::string FileName(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

// The backend's own rules, past those of the layers.
std::string BackendProblem(std::string_view from, std::string_view target, const Layer& fromLayer) {
    const std::string name = FileName(target);
    const bool inBackend = Under(from, "engine/backend");
    if (name.starts_with("sdl_")) {
        return inBackend || Under(from, "app") ? ""
                                               : "only engine/backend and app may include the SDL backend";
    }
    if (name.ends_with("_web.h") || name.ends_with("_desktop.h")) {
        return inBackend ? "" : "only engine/backend may include one host's own files";
    }
    if (name == "host.h" || inBackend || (fromLayer.unit & (kApp | kTools | kBench | kFuzz)) != 0) {
        return "";
    }
    return "of engine/backend only host.h is seen outside the backend, the app, tools, benchmarks and "
           "fuzz targets";
}

} // namespace

std::string IncludeProblem(std::string_view from, std::string_view target) {
    const std::string problem = "includes " + std::string(target) + ", but ";
    if (Under(target, "tests") && !Under(from, "tests")) {
        return problem + "only tests may include tests' own files";
    }
    const std::string mirroredFrom = Mirrored(from);
    const std::string mirroredTarget = Mirrored(target);
    const Layer* fromLayer = LayerOf(mirroredFrom);
    const Layer* targetLayer = LayerOf(mirroredTarget);
    if (fromLayer == nullptr || targetLayer == nullptr) {
        return "";
    }
    if ((fromLayer->sees & targetLayer->unit) == 0) {
        return problem + std::string(fromLayer->folder) + " sees only " + Names(fromLayer->sees);
    }
    if (Under(mirroredTarget, "engine/backend")) {
        if (std::string backend = BackendProblem(mirroredFrom, mirroredTarget, *fromLayer);
            !backend.empty()) {
            return problem + backend;
        }
    }
    return "";
}

std::string LibraryIncludeProblem(std::string_view from, std::string_view header) {
    const std::string mirroredFrom = Mirrored(from);
    const std::string problem = "includes <" + std::string(header) + ">, but ";
    if (header.starts_with("SDL")) {
        const bool allowed = Under(from, "tests") || Under(from, "engine") || Under(from, "bench");
        return allowed ? "" : problem + "only the engine may include SDL";
    }
    if (header.starts_with("emscripten")) {
        return Under(mirroredFrom, "engine/backend") ? ""
                                                     : problem + "only engine/backend may include Emscripten";
    }
    return "";
}

} // namespace layer_check
