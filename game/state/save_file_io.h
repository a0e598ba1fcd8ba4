#pragma once
// The one way to read and write the files in the data folder (gd.json and the files beside it).
//
// Writing replaces a file whole: the text goes to a new temporary file beside it
// ("<name>.tmp-XXXXXX", created exclusively, so a planted link, folder or FIFO of that name is
// never written through or waited on), is flushed to disk and renamed over the file. A crash, a
// kill or a full disk leaves the old file as it was.
//
// Reading takes only a regular file of at most kMostDataFileBytes (or the limit its reader gives).
// A file that exists but cannot be used (unreadable, empty, too large, not understood) is renamed
// aside to the first free name of "<name>.bad", "<name>.bad.1", ... (never over another file)
// before anything replaces it; when no name is free, the file stays where it is and is never
// written over for the rest of the run.
//
// One copy of the game per data folder. The first access to a folder claims it for this process
// with a lock held until exit (engine::host::ClaimDataFolder: in a page, the browser's lock for
// the game's storage, held while the tab lives). A second copy on the same folder reads the files but never
// writes, renames or removes anything there: it says so once and plays without saving. It does not wait for
// the first copy instead, because a player who started the game twice would then see a window that never
// comes up, while the copy that owns the folder keeps every record safe.

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Game {

inline constexpr std::string_view kGameDataFileName = "gd.json";
inline constexpr std::string_view kProgressFileName = "progress.json";
inline constexpr std::string_view kHistoryFileName = "history.json";
// Every file the game keeps in its data folder: only their temporary files are ever removed there.
inline constexpr std::array kDataFileNames = {kGameDataFileName, kProgressFileName, kHistoryFileName};

// Far above what gd.json or progress.json hold (the history has a limit of its own).
inline constexpr std::size_t kMostDataFileBytes = 1 << 20;

// Whether this process may write in `folder`: claims the folder on the first call (and removes
// the temporary files of kDataFileNames an earlier, killed run left there).
bool OwnsDataFolder(const std::filesystem::path& folder);

// Replaces the file at `path` with `text`. On failure (written to the log) the old file stays as
// it was and the result is false. Each change to the folder is handed on to the host's lasting
// storage (engine::host::StoreDataFolder).
bool WriteDataFile(const std::filesystem::path& path, std::string_view text);

// How loading a data file went.
enum class DataFileOrigin {
    File,      // read and understood
    Missing,   // no file: use defaults and save them
    Recovered, // unusable: kept aside, use defaults and save them
    Unsaved,   // unusable and could not be kept aside, or the folder belongs to another copy of
               // the game: use defaults, and the file is left alone
};

// Reads the file at `path` and hands its text to `understood`, which takes the data from it and
// tells whether it could. An unusable file (one of more than `maxBytes` too) is kept aside (see
// above) and logged.
DataFileOrigin LoadDataFile(const std::filesystem::path& path,
                            const std::function<bool(std::string_view text)>& understood,
                            std::size_t maxBytes = kMostDataFileBytes);

} // namespace Game
