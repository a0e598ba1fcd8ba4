/*
 * Exercises loading and saving of the game data on a real folder, including the ways a disk can
 * fail. Loading always hands back data and reports its origin: read from the file, defaults
 * because there was nothing to read, or defaults after unusable content was moved aside under a
 * ".bad" name. Saving either replaces the file completely or returns false with the old content
 * intact and one error logged. Listing the folder afterwards shows that no temporary file stays
 * behind.
 */
#include "game/state/save_file.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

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
    EXPECT_EQ(loaded.origin, GameDataOrigin::Defaults);
    EXPECT_EQ(loaded.data, GameData{});
    EXPECT_EQ(Read(path_), kFirstRunText) << "exact bytes: no byte-order mark, no spaces, no line break";
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"gd.json"});
}

TEST_F(SaveFileIo, AnEmptyFileCountsAsNoFile) {
    // A file holding nothing but white space is treated like one of zero length.
    for (const char* text : {"", " \n\t"}) {
        Write(path_, text);
        engine::LogCapture capture;
        EXPECT_EQ(LoadGameData(path_).origin, GameDataOrigin::Defaults);
        EXPECT_EQ(Read(path_), kFirstRunText);
        // This is an ordinary start, not a recovery: nothing is logged and no ".bad" copy appears.
        EXPECT_TRUE(capture.Lines().empty());
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"gd.json"});
    }
}

TEST_F(SaveFileIo, AFileIsReadAndLeftAsItIs) {
    const std::string text = R"({"Rank":5,"rts":{"4":20.5}})";
    Write(path_, text);
    const LoadedGameData loaded = LoadGameData(path_);
    EXPECT_EQ(loaded.origin, GameDataOrigin::File);
    EXPECT_EQ(loaded.data.Rank, 5);
    EXPECT_EQ(loaded.data.rts, (std::map<int, float>{{3, 0.0f}, {4, 20.5f}, {5, 0.0f}, {6, 0.0f}}));
    EXPECT_TRUE(loaded.data.MusicEnable);
    // Loading does not write the merged result back, so the members missing from the file stay
    // missing until the next save.
    EXPECT_EQ(Read(path_), text);
}

TEST_F(SaveFileIo, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
    Write(path_, kFirstRunText);
    GameData data;
    data.rts[5] = 44.4f;
    data.SoundEnable = false;
    ASSERT_TRUE(SaveGameData(path_, data));
    EXPECT_EQ(
        Read(path_),
        R"({"rts":{"3":0.0,"4":0.0,"5":44.4,"6":0.0},"Rank":3,"MusicEnable":true,"SoundEnable":false})");
    EXPECT_EQ(LoadGameData(path_).data, data);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"gd.json"});
}

TEST_F(SaveFileIo, ACorruptFileIsKeptAsideAndDefaultsAreSaved) {
    // Cut off in the middle of a number, as an interrupted write would leave it.
    Write(path_, "{\"rts\":{\"3\":12.");
    engine::LogCapture capture;
    const LoadedGameData loaded = LoadGameData(path_);
    EXPECT_EQ(loaded.origin, GameDataOrigin::Recovered);
    EXPECT_EQ(loaded.data, GameData{});
    EXPECT_EQ(Read(path_), kFirstRunText);
    EXPECT_EQ(Read(folder_ / "gd.json.bad"), "{\"rts\":{\"3\":12.");
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"Could not read " + path_.string() +
                                       " (not valid game data); kept it as " +
                                       (folder_ / "gd.json.bad").string() + " and started from defaults"});

    // Later bad files never replace an earlier kept copy.
    Write(path_, "second");
    // Each recovery puts defaults back at path_, so bad text has to be written again before the
    // next load. The kept copies are numbered from the second one on: ".bad", ".bad.1", ".bad.2".
    LoadGameData(path_);
    Write(path_, "third");
    LoadGameData(path_);
    EXPECT_EQ(Read(folder_ / "gd.json.bad"), "{\"rts\":{\"3\":12.");
    EXPECT_EQ(Read(folder_ / "gd.json.bad.1"), "second");
    EXPECT_EQ(Read(folder_ / "gd.json.bad.2"), "third");
    EXPECT_EQ(Read(path_), kFirstRunText);
}

TEST_F(SaveFileIo, AnUnreadableFileIsKeptAsideToo) {
    // A folder where the file should be cannot be read as one.
    fs::create_directory(path_);
    // Finding this inner file under the new name shows that the folder was moved whole, not
    // emptied or deleted.
    Write(path_ / "inside", "kept");
    engine::LogCapture capture;
    EXPECT_EQ(LoadGameData(path_).origin, GameDataOrigin::Recovered);
    EXPECT_EQ(Read(path_), kFirstRunText);
    EXPECT_EQ(Read(folder_ / "gd.json.bad" / "inside"), "kept");
    // The reason in brackets is the system's error text here, whereas content that was read but
    // not understood gives "not valid game data".
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"Could not read " + path_.string() + " (Is a directory); kept it as " +
                                       (folder_ / "gd.json.bad").string() + " and started from defaults"});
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
