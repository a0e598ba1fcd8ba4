#include "engine/core/application.h"

#include "engine/backend/host.h"
#include "engine/core/ascii_case.h"
#include "engine/core/main_loop_wake.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Fixed at compile time; a target that is neither Windows nor Apple counts as Linux.
constexpr RuntimePlatform kBuildPlatform =
#if defined(_WIN32)
    RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    RuntimePlatform::OSXPlayer;
#else
    RuntimePlatform::LinuxPlayer;
#endif

struct Overrides {
    std::optional<RuntimePlatform> platform;
    std::optional<SystemLanguage> language;
    std::optional<bool> canQuit;
    std::optional<std::string> dataPath;
    std::optional<std::string> streamingAssetsPath;
    std::optional<std::string> resourcesPath;
    std::optional<std::string> persistentDataPath;
    std::optional<std::string> title;
};

// This mutex and the overrides below are function-local statics, built on first use, so they are
// ready even for a caller that runs during static initialisation.
std::mutex& FactsMutex() {
    static std::mutex mutex;
    return mutex;
}

Overrides& Facts() {
    static Overrides overrides;
    return overrides;
}

std::atomic<int> g_targetFrameRate{-1};
std::atomic<bool> g_quitRequested{false};
std::atomic<bool> g_synchronousLoads{false};
std::atomic<bool> g_workerThreads{true};
std::atomic<bool> g_focused{true};

// The member pointer picks the field. The result is a copy made under the lock, so the caller
// holds no reference into data that another thread may be writing.
template <class T> std::optional<T> Read(std::optional<T> Overrides::*member) {
    std::lock_guard lock(FactsMutex());
    return Facts().*member;
}

template <class T> void Write(std::optional<T> Overrides::*member, std::optional<T> value) {
    std::lock_guard lock(FactsMutex());
    Facts().*member = std::move(value);
}

// An unset variable and an empty one both come back as an empty string, so callers treat them
// alike.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The account's home folder in the system's user database; empty when it has none there.
std::string AccountHome() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

// Follows the link that Linux keeps to the running executable. Where it cannot be read, the
// current directory stands in.
std::string ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return ".";
    }
    return executable.parent_path().string();
}

// The pieces of a locale name before its codeset (".UTF-8") and modifier ("@euro").
std::vector<std::string> LocaleParts(std::string_view locale) {
    // A mark that is missing gives npos, the largest value, so min picks the mark that comes
    // first, and substr keeps the whole name when there is neither.
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    std::vector<std::string> parts;
    std::string part;
    for (char c : locale) {
        if (c == '_' || c == '-') {
            parts.push_back(std::move(part));
            // A moved-from string has an unspecified value, so it is emptied before it collects
            // the next part.
            part.clear();
        } else {
            part += c;
        }
    }
    // Added even when empty, so the list has at least one entry and LanguageFromLocale can take
    // front() of any input.
    parts.push_back(std::move(part));
    return parts;
}

SystemLanguage ChineseVariant(const std::vector<std::string>& parts) {
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string part = AsciiLowerCase(parts[i]);
        if (part == "hans" || part == "cn" || part == "sg") {
            return SystemLanguage::ChineseSimplified;
        }
        if (part == "hant" || part == "tw" || part == "hk" || part == "mo") {
            return SystemLanguage::ChineseTraditional;
        }
    }
    return SystemLanguage::Chinese;
}

struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

constexpr std::array kLanguageCodes{
    LanguageCode{"en", SystemLanguage::English},    LanguageCode{"fr", SystemLanguage::French},
    LanguageCode{"de", SystemLanguage::German},     LanguageCode{"it", SystemLanguage::Italian},
    LanguageCode{"ja", SystemLanguage::Japanese},   LanguageCode{"ko", SystemLanguage::Korean},
    LanguageCode{"pt", SystemLanguage::Portuguese}, LanguageCode{"ru", SystemLanguage::Russian},
    LanguageCode{"es", SystemLanguage::Spanish},
};

} // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    const std::vector<std::string> parts = LocaleParts(locale);
    const std::string language = AsciiLowerCase(parts.front());
    if (language == "zh") {
        return ChineseVariant(parts);
    }
    for (const LanguageCode& entry : kLanguageCodes) {
        if (language == entry.code) {
            return entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

RuntimePlatform Application::platform() {
    return Read(&Overrides::platform).value_or(kBuildPlatform);
}

void Application::SetPlatform(std::optional<RuntimePlatform> platform) {
    Write(&Overrides::platform, platform);
}

SystemLanguage Application::systemLanguage() {
    if (auto language = Read(&Overrides::language)) {
        return *language;
    }
    const std::string locale = host::PreferredLocale();
    return locale.empty() ? SystemLanguage::Unknown : LanguageFromLocale(locale);
}

void Application::SetSystemLanguage(std::optional<SystemLanguage> language) {
    Write(&Overrides::language, language);
}

std::string Application::dataPath() {
    return Read(&Overrides::dataPath).value_or(ExecutableFolder() + "/data");
}

void Application::SetDataPath(std::optional<std::string> path) {
    Write(&Overrides::dataPath, std::move(path));
}

std::string Application::streamingAssetsPath() {
    // Read has released the mutex before dataPath() locks it again; holding it across both would
    // deadlock, as std::mutex is not recursive. A data path that was set also moves this default.
    return Read(&Overrides::streamingAssetsPath).value_or(dataPath() + "/StreamingAssets");
}

void Application::SetStreamingAssetsPath(std::optional<std::string> path) {
    Write(&Overrides::streamingAssetsPath, std::move(path));
}

std::string Application::resourcesPath() {
    return Read(&Overrides::resourcesPath).value_or(dataPath() + "/Resources");
}

void Application::SetResourcesPath(std::optional<std::string> path) {
    Write(&Overrides::resourcesPath, std::move(path));
}

std::string Application::persistentDataPath() {
    if (auto path = Read(&Overrides::persistentDataPath)) {
        return *path;
    }
    // The XDG rules ignore a relative XDG_DATA_HOME; a relative home would be taken from wherever
    // the game was started, so it counts as none too.
    const auto absolute = [](const std::string& folder) { return !folder.empty() && folder.front() == '/'; };
    const std::string dataHome = Environment("XDG_DATA_HOME");
    if (absolute(dataHome)) {
        return dataHome + "/slidepuzzle";
    }
    std::string home = Environment("HOME");
    if (!absolute(home)) {
        home = AccountHome();
    }
    return absolute(home) ? home + "/.local/share/slidepuzzle" : std::string();
}

void Application::SetPersistentDataPath(std::optional<std::string> path) {
    Write(&Overrides::persistentDataPath, std::move(path));
}

int Application::targetFrameRate() {
    // Relaxed order is enough because the number stands alone: no other data is published through
    // it.
    return g_targetFrameRate.load(std::memory_order_relaxed);
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    g_targetFrameRate.store(framesPerSecond, std::memory_order_relaxed);
}

bool Application::canQuit() {
    return Read(&Overrides::canQuit).value_or(host::CanQuit());
}

void Application::SetCanQuit(std::optional<bool> canQuit) {
    Write(&Overrides::canQuit, canQuit);
}

void Application::Quit() {
    g_quitRequested.store(true, std::memory_order_release);
    WakeMainLoop();
}

bool Application::quitRequested() {
    return g_quitRequested.load(std::memory_order_acquire);
}

std::string Application::title() {
    return Read(&Overrides::title).value_or(std::string());
}

void Application::SetTitle(std::string title) {
    Write(&Overrides::title, std::optional<std::string>(std::move(title)));
}

bool Application::isFocused() {
    return g_focused.load(std::memory_order_acquire);
}

void Application::SetFocused(bool focused) {
    g_focused.store(focused, std::memory_order_release);
}

bool Application::synchronousLoads() {
    return g_synchronousLoads.load(std::memory_order_acquire);
}

void Application::SetSynchronousLoads(bool synchronous) {
    g_synchronousLoads.store(synchronous, std::memory_order_release);
}

bool Application::workerThreads() {
    return g_workerThreads.load(std::memory_order_acquire);
}

void Application::SetWorkerThreads(bool available) {
    g_workerThreads.store(available, std::memory_order_release);
}

void Application::Reset() {
    {
        std::lock_guard lock(FactsMutex());
        Facts() = Overrides{};
    }
    g_targetFrameRate.store(-1, std::memory_order_relaxed);
    g_quitRequested.store(false, std::memory_order_release);
    g_synchronousLoads.store(false, std::memory_order_release);
    g_workerThreads.store(true, std::memory_order_release);
    g_focused.store(true, std::memory_order_release);
}

} // namespace engine
