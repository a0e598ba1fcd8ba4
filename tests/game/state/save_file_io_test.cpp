#include "game/state/save_file.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace Game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFirstRunText =
    R"({"rts":{"3":0.0,"4":0.0,"5":0.0,"6":0.0},"Rank":3,"MusicEnable":true,"SoundEnable":true})";

// A fresh folder per test, so tests may run in parallel processes.
class SaveFileIo : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("slidepuzzle-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        // A run that was stopped early may have left a folder under the same name.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = folder_ / "gd.json";
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no specified order, so the names are sorted to make comparisons
        // stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
    fs::path path_;
};

TEST_F(SaveFileIo, FirstRunWritesTheDefaultsAtOnce) {
    const LoadedGameData loaded = LoadGameData(path_);
    EXPECT_EQ(loaded.origin, DataFileOrigin::Missing);
    EXPECT_EQ(loaded.data, GameData{});
    EXPECT_EQ(Read(path_), kFirstRunText) << "exact bytes: no byte-order mark, no spaces, no line break";
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"gd.json"});
}

// A file at the save path that cannot be used is renamed aside whole, the defaults are saved in its
// place, and nothing waits on it or reads more than the limit.
TEST_F(SaveFileIo, AnUnusableFileIsKeptAsideAndDefaultsAreSaved) {
    const fs::path bad = folder_ / "gd.json.bad";
    const struct {
        const char* name;
        std::function<void(const fs::path&)> plant;
        std::string reason;
        std::function<bool(const fs::path&)> keptWhole;
    } cases[] = {
        {"empty", [](const fs::path& p) { Write(p, ""); }, "empty",
         [](const fs::path& k) { return Read(k).empty(); }},
        {"blank", [](const fs::path& p) { Write(p, " \n\t"); }, "empty",
         [](const fs::path& k) { return Read(k) == " \n\t"; }},
        {"cut short", [](const fs::path& p) { Write(p, "{\"rts\":{\"3\":12."); }, "not valid data",
         [](const fs::path& k) { return Read(k) == "{\"rts\":{\"3\":12."; }},
        {"a member of the wrong type", [](const fs::path& p) { Write(p, R"({"Rank":"5"})"); },
         "not valid data", [](const fs::path& k) { return Read(k) == R"({"Rank":"5"})"; }},
        {"a folder",
         [](const fs::path& p) {
             fs::create_directory(p);
             Write(p / "inside", "kept");
         },
         "Is a directory", [](const fs::path& k) { return Read(k / "inside") == "kept"; }},
        {"a FIFO, which would block a plain read",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file",
         [](const fs::path& k) { return fs::is_fifo(k); }},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file", [](const fs::path& k) { return fs::read_symlink(k) == "/dev/zero"; }},
        {"larger than any save",
         [](const fs::path& p) { Write(p, "{\"Rank\":4" + std::string(kMostDataFileBytes, ' ') + "}"); },
         "larger than 1048576 bytes",
         [](const fs::path& k) { return fs::file_size(k) == kMostDataFileBytes + 10; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path_);
        c.plant(path_);
        engine::LogCapture capture;
        const LoadedGameData loaded = LoadGameData(path_);
        EXPECT_EQ(loaded.origin, DataFileOrigin::Recovered);
        EXPECT_EQ(loaded.data, GameData{});
        EXPECT_EQ(Read(path_), kFirstRunText);
        EXPECT_TRUE(c.keptWhole(bad));
        EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
                  std::vector<std::string>{"Could not read " + path_.string() + " (" + c.reason +
                                           "); kept it as " + bad.string() + " and started from defaults"});
        fs::remove_all(bad);
    }
}

TEST_F(SaveFileIo, KeptCopiesAreNeverReplaced) {
    engine::LogCapture quiet;
    Write(path_, "first");
    LoadGameData(path_);
    Write(path_, "second");
    LoadGameData(path_);
    EXPECT_EQ(Read(folder_ / "gd.json.bad"), "first");
    EXPECT_EQ(Read(folder_ / "gd.json.bad.1"), "second");
    EXPECT_EQ(Read(path_), kFirstRunText);

    // With every name taken the unusable file stays where it is, and no later save replaces it.
    for (int n = 2; n < 1000; ++n) {
        Write(folder_ / ("gd.json.bad." + std::to_string(n)), "taken");
    }
    Write(path_, "third");
    engine::LogCapture capture;
    EXPECT_EQ(LoadGameData(path_).origin, DataFileOrigin::Unsaved);
    EXPECT_FALSE(SaveGameData(path_, GameData{}));
    EXPECT_EQ(Read(path_), "third");
    EXPECT_EQ(Read(folder_ / "gd.json.bad.999"), "taken");
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "Could not read " + path_.string() +
                      " (not valid data) nor keep it aside (no free name); it stays as it is, "
                      "unsaved, and the game starts from defaults",
                  "Not saved " + path_.string() + ": it holds data that could not be read nor kept aside"}));
}

// Whatever has the old fixed temporary name is neither written through nor waited on.
TEST_F(SaveFileIo, SavingIgnoresWhatIsPlantedAtTemporaryNames) {
    const fs::path target = folder_ / "elsewhere";
    Write(target, "precious");
    fs::create_symlink(target, folder_ / "gd.json.tmp");
    ASSERT_EQ(::mkfifo((folder_ / "progress.json.tmp").c_str(), 0644), 0);
    fs::create_directory(folder_ / "gd.json.tmp-dir");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(SaveGameData(path_, GameData{}));
        ASSERT_TRUE(WriteDataFile(folder_ / "progress.json", "{}"));
    }
    EXPECT_EQ(Read(target), "precious");
    EXPECT_EQ(Read(path_), kFirstRunText);
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"elsewhere", "gd.json", "gd.json.tmp", "gd.json.tmp-dir",
                                        "progress.json", "progress.json.tmp"}));
}

// Also when the saved file is read as it is and nothing is written: a killed run's leftovers must
// not wait for the next save.
TEST_F(SaveFileIo, TemporaryFilesOfAKilledRunAreRemovedWhenTheFolderIsClaimed) {
    for (const bool saved : {false, true}) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        if (saved) {
            Write(path_, kFirstRunText);
        }
        Write(folder_ / "gd.json.tmp-a1b2c3", "half");
        Write(folder_ / "progress.json.tmp-zz99zz", "half");
        // Only the game's own temporary names go: its files' names and its suffix.
        const std::vector<std::string> others = {"notes.tmp-1", "report.docx.tmp-q1w2e3",
                                                 "gd.json.bad.tmp-a1b2c3", "xgd.json.tmp-a1b2c3",
                                                 "gd.json.tmp-A1B2C3"};
        for (const std::string& other : others) {
            Write(folder_ / other, "not ours");
        }
        EXPECT_EQ(LoadGameData(path_).origin, saved ? DataFileOrigin::File : DataFileOrigin::Missing);
        std::vector<std::string> left = others;
        left.push_back("gd.json");
        std::sort(left.begin(), left.end());
        EXPECT_EQ(FolderEntries(), left) << saved;
    }
}

// Holds the data folder's lock from another process, as a second copy of the game does.
class OtherCopy {
public:
    explicit OtherCopy(const fs::path& folder) {
        const std::string ready = (folder.parent_path() / (folder.filename().string() + ".ready")).string();
        // One process that holds the lock, so that killing it ends it all.
        const std::string command = "touch '" + ready + "' && exec sleep 30";
        const char* argv[] = {"flock", "--nonblock", "--no-fork",     folder.c_str(),
                              "sh",    "-c",         command.c_str(), nullptr};
        EXPECT_EQ(::posix_spawnp(&pid_, "flock", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        // A holder that failed to start, or hangs before taking the lock, fails the test instead of
        // stalling it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(ready)) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
            }
            if (pid_ == 0 || std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the process holding the lock did not get it";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        fs::remove(ready);
    }
    ~OtherCopy() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

private:
    pid_t pid_ = 0;
};

TEST_F(SaveFileIo, ASecondCopyOfTheGameReadsButNeverWrites) {
    const std::string text = R"({"Rank":5})";
    Write(path_, text);
    Write(folder_ / "progress.json", "not json");
    const OtherCopy other(folder_);
    engine::LogCapture capture;
    const LoadedGameData loaded = LoadGameData(path_);
    EXPECT_EQ(loaded.origin, DataFileOrigin::File);
    EXPECT_EQ(loaded.data.Rank, 5);
    EXPECT_FALSE(SaveGameData(path_, GameData{}));
    EXPECT_EQ(LoadDataFile(folder_ / "progress.json", [](std::string_view) { return false; }),
              DataFileOrigin::Unsaved);
    EXPECT_EQ(Read(path_), text);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"gd.json", "progress.json"}));
    EXPECT_EQ(capture.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Another copy of the game is using the data folder " +
                                            folder_.string() + "; this one plays without saving",
                                        "Not saved " + path_.string() +
                                            ": another copy of the game is using its folder"}));
}

TEST_F(SaveFileIo, SavingIntoAMissingFolderFailsAndIsLogged) {
    const fs::path path = folder_ / "missing" / "gd.json";
    engine::LogCapture capture;
    EXPECT_FALSE(SaveGameData(path, GameData{}));
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"Could not save " + path.string() + ": No such file or directory"});
    // Saving does not create the parent folder, so it has to exist beforehand.
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(SaveFileIo, SavingOverAFolderFailsAndLeavesItAsItWas) {
    fs::create_directory(path_);
    Write(path_ / "inside", "kept");
    engine::LogCapture capture;
    // Unlike loading, saving does not move the obstacle aside: the folder keeps its name and no
    // ".bad" entry appears.
    EXPECT_FALSE(SaveGameData(path_, GameData{}));
    EXPECT_EQ(Read(path_ / "inside"), "kept");
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"gd.json"});
}

// Holds the file size limit of this process low, as a full disk would, while alive.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write fails with an error that the code under test can handle, so this has
        // to come before the limit is lowered.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // The hard limit stays as it was, because an unprivileged process that lowers it cannot
        // raise it again.
        const rlimit low{.rlim_cur = bytes, .rlim_max = old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FileSizeLimit() {
        // The limit goes back up before the signal handler returns, so no write can meet the low
        // limit with the default action in force.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the limit a second time, possibly while another object still relies on
    // the low one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(SaveFileIo, AWriteThatRunsOutOfSpaceLeavesTheOldFileIntact) {
    const std::string old =
        R"({"rts":{"3":12.3,"4":0.0,"5":0.0,"6":0.0},"Rank":4,"MusicEnable":false,"SoundEnable":true})";
    Write(path_, old);
    engine::LogCapture capture;
    // Starts as true so that the check below passes only if SaveGameData itself reported failure.
    bool saved = true;
    {
        // The defaults take 88 bytes, so the write breaks off partway at 16. The limit applies to
        // all files this process writes, so the inner block ends it before the checks run.
        const FileSizeLimit limit(16);
        saved = SaveGameData(path_, GameData{});
    }
    EXPECT_FALSE(saved);
    // The old content survives because the new text goes to a temporary file first and would take
    // over the name only once complete.
    EXPECT_EQ(Read(path_), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"gd.json"})
        << "the half-written temporary file is removed";
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"Could not save " + path_.string() + ": File too large"});
}

} // namespace
} // namespace Game
