#pragma once
// Where the game's data lies, for the game and for the command-line solver alike, both installed in
// the same bin folder: the data folder of an installed game (share/slidepuzzle under the prefix the
// executable's bin folder is in, wherever that is), or else of a build tree (data/ beside app/).
// Targets that include this define SLIDEPUZZLE_DATA_FROM_BIN, the way from bin to that folder.

#include "engine/core/result.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace app {

// A folder that cannot be looked at (no permission) counts as absent here; the caller's own check
// of the folder chosen then says why it cannot be used.
inline std::filesystem::path DefaultDataFolder(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    const std::filesystem::path installed = (folder / SLIDEPUZZLE_DATA_FROM_BIN).lexically_normal();
    const std::filesystem::path built = folder.parent_path() / "data";
    std::error_code ignored;
    return std::filesystem::is_directory(installed / "Scenes", ignored) ||
                   !std::filesystem::is_directory(built / "Scenes", ignored)
               ? installed
               : built;
}

// The running executable's own path, or argv[0] where the system does not tell it.
inline std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(argv0) : self;
}

// Fails, saying why, when `folder` cannot serve as a folder option's value. A name the file system
// refuses (a part over 255 bytes, a loop of links) is a bad value like a missing folder.
inline engine::Result<void> CheckFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return engine::Fail("does not exist");
    }
    if (error) {
        return engine::Fail("cannot be used: " + error.message());
    }
    if (!std::filesystem::is_directory(status)) {
        return engine::Fail("is not a folder");
    }
    return {};
}

} // namespace app
