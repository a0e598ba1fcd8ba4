#include "game/state/game_manager.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "framework/audio/audio_manager.h"
#include "support/world_fixture.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Game {
namespace {

namespace fs = std::filesystem;

// Compared with the file as a whole, so member order, missing spaces and the ".0" of the times all
// count.
constexpr const char* kFirstRunText =
    R"({"rts":{"3":0.0,"4":0.0,"5":0.0,"6":0.0},"Rank":3,"MusicEnable":true,"SoundEnable":true})";

// A real data folder per test, below a temporary one that does not exist yet.
class GameManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("slidepuzzle-gm-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        folder_ = root_ / "slidepuzzle";
        engine::Application::SetPersistentDataPath(folder_.string());
        scenes["Other"] = engine::Json::parse(R"({"objects": []})");
    }
    void TearDown() override {
        WorldTest::TearDown();
        fs::remove_all(root_);
    }

    fs::path File() const { return folder_ / "gd.json"; }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& text) const {
        // SetUp leaves the data folder unmade, so a test that wants a file has to make it first.
        fs::create_directories(folder_);
        std::ofstream(File(), std::ios::binary) << text;
    }
    // Frames run until GD is there, at most five.
    static int FramesUntilLoaded(GameManager& manager) {
        // GD is looked at after each frame, so 1 means that the first frame delivered it. The
        // result is -1 if five frames were not enough. Data that was already loaded also gives 1.
        for (int frame = 1; frame <= 5; ++frame) {
            engine::World::Get().RunFrame(1.0 / 60.0);
            if (manager.GD() != nullptr) {
                return frame;
            }
        }
        return -1;
    }

    fs::path root_;
    fs::path folder_;
};

TEST_F(GameManagerTest, PathIsGdJsonInTheDataFolderWhichIsMadeWhenMissing) {
    // This call is also what makes the folder, so the check below depends on coming second.
    EXPECT_EQ(GameManager::GetPath(), folder_.string() + "/gd.json");
    EXPECT_TRUE(fs::is_directory(folder_));
}

TEST_F(GameManagerTest, FirstRunWritesTheDefaultsInTheFirstFrame) {
    GameManager& manager = GameManager::GetInstance();
    EXPECT_EQ(manager.GD(), nullptr);
    EXPECT_EQ(FramesUntilLoaded(manager), 1);
    EXPECT_EQ(*manager.GD(), GameData{});
    EXPECT_EQ(Read(File()), kFirstRunText);
}

TEST_F(GameManagerTest, StoredRankIsReadInTheSecondFrameWithoutWritingTheFile) {
    WriteFile(R"({"Rank":5})");
    GameManager& manager = GameManager::GetInstance();
    EXPECT_EQ(FramesUntilLoaded(manager), 2);
    EXPECT_EQ(manager.GD()->Rank, 5);
    EXPECT_TRUE(manager.GD()->MusicEnable);
    EXPECT_TRUE(manager.GD()->SoundEnable);
    EXPECT_EQ(manager.GD()->rts, GameData{}.rts);
    // Defaults fill the missing members in memory; the file keeps its single member until
    // something saves.
    EXPECT_EQ(Read(File()), R"({"Rank":5})");
}

TEST_F(GameManagerTest, AnEmptyFileTakesTwoFramesAndGetsTheDefaults) {
    WriteFile("");
    GameManager& manager = GameManager::GetInstance();
    // An empty file costs the extra frame of an existing file, yet ends with the same content as a
    // first run.
    EXPECT_EQ(FramesUntilLoaded(manager), 2);
    EXPECT_EQ(Read(File()), kFirstRunText);
}

TEST_F(GameManagerTest, AnUnreadableFileIsKeptAsideAndTheGameStartsFromSavedDefaults) {
    WriteFile("{\"Rank\":");
    engine::LogCapture capture;
    GameManager& manager = GameManager::GetInstance();
    EXPECT_EQ(FramesUntilLoaded(manager), 2);
    EXPECT_EQ(*manager.GD(), GameData{});
    EXPECT_EQ(Read(File()), kFirstRunText);
    EXPECT_EQ(Read(folder_ / "gd.json.bad"), "{\"Rank\":");
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(GameManagerTest, TheSavedSwitchesSetTheVolumesOnceLoaded) {
    const struct {
        const char* file;
        float music;
        float sound;
    } cases[] = {
        {R"({"MusicEnable":false,"SoundEnable":true})", 0.0f, 1.0f},
        {R"({"MusicEnable":true,"SoundEnable":false})", 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Discards the previous case's manager. Otherwise GetInstance would return it with the
        // data already loaded, and the new file would not be read.
        engine::World::Get().Reset();
        WriteFile(c.file);
        TOOLS::AudioManager& audio = TOOLS::AudioManager::GetInstance();
        // 0.5 is neither of the volumes a switch sets, so both switching on and switching off show
        // up as a change.
        audio.SetMusicVolume(0.5f);
        audio.SetSoundVolume(0.5f);
        GameManager& manager = GameManager::GetInstance();
        Frames(1);
        EXPECT_EQ(audio.MusicPlayer()->volume(), 0.5f) << "not before the data is there";
        Frames(1);
        EXPECT_EQ(audio.MusicPlayer()->volume(), c.music) << c.file;
        EXPECT_EQ(audio.SoundPlayer()->volume(), c.sound) << c.file;
        EXPECT_NE(manager.GD(), nullptr);
    }
}

TEST_F(GameManagerTest, RecordsOnlyForTheRanksOfTheTable) {
    GameManager& manager = GameManager::GetInstance();
    // This record is dropped rather than held back until loading ends: the file saved at the end
    // still has 0.0 for rank 3.
    manager.SetRecord(3, 9.0f);
    EXPECT_EQ(manager.GetRecord(3), 0.0f) << "no data before loading";
    FramesUntilLoaded(manager);
    manager.SetRecord(4, 12.3f);
    manager.SetRecord(7, 5.0f);
    EXPECT_EQ(manager.GetRecord(4), 12.3f);
    EXPECT_EQ(manager.GetRecord(7), 0.0f);
    EXPECT_EQ(manager.GD()->rts.size(), 4u);
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(Read(File()),
              R"({"rts":{"3":0.0,"4":12.3,"5":0.0,"6":0.0},"Rank":3,"MusicEnable":true,"SoundEnable":true})");
}

TEST_F(GameManagerTest, SavingBeforeLoadingLeavesTheFileAlone) {
    WriteFile(R"({"Rank":6})");
    GameManager& manager = GameManager::GetInstance();
    engine::LogCapture capture;
    // Saving here would replace the stored rank 6 with data that was never read from the file, so
    // Save returns false and warns instead.
    EXPECT_FALSE(manager.Save());
    EXPECT_EQ(Read(File()), R"({"Rank":6})");
    EXPECT_THAT(capture.Texts(engine::LogLevel::Warning),
                ::testing::ElementsAre("GameManager: nothing to save before the game data is loaded"));
}

TEST_F(GameManagerTest, AnUnusableDataFolderIsLoggedAndTheGameStillGetsData) {
    fs::create_directories(root_);
    // A regular file in the folder's place makes both creating the folder and saving into it fail,
    // hence the two errors, in that order. With no save file to read, the defaults still arrive in
    // the first frame.
    std::ofstream(folder_) << "a file where the folder should be";
    engine::LogCapture capture;
    GameManager& manager = GameManager::GetInstance();
    EXPECT_EQ(FramesUntilLoaded(manager), 1);
    EXPECT_EQ(*manager.GD(), GameData{});
    EXPECT_THAT(capture.Texts(engine::LogLevel::Error),
                ::testing::ElementsAre(::testing::StartsWith("Could not make the data folder "),
                                       ::testing::StartsWith("Could not save ")));
}

// The process works in a folder while alive.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
    ~WorkingFolder() { fs::current_path(before_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path before_;
};

// No data folder at all (no home folder for the account): the game plays on defaults, says so once
// and writes nothing anywhere, least of all where it was started from.
TEST_F(GameManagerTest, WithoutADataFolderTheGamePlaysWithoutSavingAndSaysSoOnce) {
    fs::create_directories(root_);
    const WorkingFolder startedIn(root_);
    engine::Application::SetPersistentDataPath("");
    engine::LogCapture capture;
    GameManager& manager = GameManager::GetInstance();
    EXPECT_EQ(FramesUntilLoaded(manager), 1);
    EXPECT_EQ(*manager.GD(), GameData{});
    ASSERT_NE(manager.GetProgress(), nullptr);
    EXPECT_FALSE(manager.Save());
    manager.SetGameInPlay(
        std::pair{3, GameInProgress{.board = *Board::FromCells(3, {1, 2, 3, 4, 5, 6, 7, 0, 8})}});
    engine::World::Get().Reset();
    EXPECT_TRUE(fs::is_empty(root_));
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_THAT(capture.Texts(engine::LogLevel::Warning),
                ::testing::ElementsAre(::testing::EndsWith("; playing without saving")));
}

// The progress is read as the manager is made, before the first frame, so that the first screen is
// drawn in the player's theme.
TEST_F(GameManagerTest, TheProgressIsReadAtOnceAndAFirstRunWritesNoneOfIt) {
    GameManager& manager = GameManager::GetInstance();
    ASSERT_NE(manager.GetProgress(), nullptr);
    EXPECT_EQ(manager.GD(), nullptr) << "gd.json takes its frames";
    FramesUntilLoaded(manager);
    EXPECT_EQ(*manager.GetProgress(), Progress{});
    EXPECT_FALSE(fs::exists(folder_ / "progress.json")) << "nothing to keep yet";
    EXPECT_EQ(Read(File()), kFirstRunText);

    engine::World::Get().Reset();
    const std::string text = R"({"stats":{"4":{"started":2,"won":1,"fewestMoves":60,"wonSeconds":40.0}}})";
    std::ofstream(folder_ / "progress.json", std::ios::binary) << text;
    GameManager& again = GameManager::GetInstance();
    EXPECT_EQ(StatsOf(*again.GetProgress(), 4).fewestMoves, 60);
    FramesUntilLoaded(again);
    EXPECT_EQ(Read(folder_ / "progress.json"), text) << "read, not rewritten";
}

TEST_F(GameManagerTest, AnUnreadableProgressIsKeptAsideAndTheSaveFileStaysAsItWas) {
    WriteFile(R"({"Rank":4})");
    std::ofstream(folder_ / "progress.json", std::ios::binary) << "{\"stats\":";
    engine::LogCapture capture;
    GameManager& manager = GameManager::GetInstance();
    FramesUntilLoaded(manager);
    EXPECT_EQ(manager.GD()->Rank, 4);
    EXPECT_EQ(*manager.GetProgress(), Progress{});
    EXPECT_EQ(Read(folder_ / "progress.json.bad"), "{\"stats\":");
    EXPECT_EQ(Read(File()), R"({"Rank":4})");
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(GameManagerTest, AtTheEndOfTheRunTheGameInPlayIsKept) {
    GameManager& manager = GameManager::GetInstance();
    FramesUntilLoaded(manager);
    const Board board = *Board::FromCells(3, {1, 2, 3, 4, 5, 6, 7, 0, 8});
    manager.SetGameInPlay(std::pair{3, GameInProgress{.board = board, .gameTime = 4.5f, .moves = 2}});
    engine::World::Get().Reset();
    EXPECT_EQ(Read(folder_ / "progress.json"),
              R"({"version":4,"stats":{},"games":{"3":{"board":[[1,2,3],[4,5,6],[7,0,8]],"time":4.5,"moves":2}}})");
}

TEST_F(GameManagerTest, ItsObjectAndDataSurviveASceneLoad) {
    GameManager& manager = GameManager::GetInstance();
    FramesUntilLoaded(manager);
    // The change is made in memory and not saved. The file still says 3, so finding 6 after the
    // scene load shows that the data was kept, not read again.
    manager.GD()->Rank = 6;
    EXPECT_EQ(manager.gameObject().Name(), "_Game.GameManager");
    engine::World::Get().LoadScene("Other");
    Frames(1);
    EXPECT_EQ(engine::World::Get().activeSceneName(), "Other");
    EXPECT_EQ(engine::GameObject::Find("_Game.GameManager"), &manager.gameObject());
    EXPECT_EQ(&GameManager::GetInstance(), &manager);
    EXPECT_EQ(manager.GD()->Rank, 6);
}

} // namespace
} // namespace Game
