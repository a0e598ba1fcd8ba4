#include "game/play/hint_service.h"

#include "engine/core/application.h"
#include "game/rules/board_shuffle.h"
#include "game/rules/four_by_four_heuristic.h"
#include "game/rules/solver.h"
#include "game/rules/three_by_three_table.h"
#include "support/world_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace Game {
namespace {

using Clock = std::chrono::steady_clock;

// Korf's first instance in the game's goal: 57 moves, a few milliseconds of search.
Board KorfsFirst() {
    return *Board::FromCells(4, {13, 6, 8, 12, 15, 14, 0, 10, 11, 7, 4, 5, 9, 1, 3, 2});
}

// One of the two hardest positions (80 moves; published as 15 14 8 12 10 11 9 13 2 6 5 1 3 7 4 0 for
// the goal with the empty cell first): the search takes minutes, so it is still under way when the
// test moves on.
Board Hardest() {
    return *Board::FromCells(4, {0, 12, 9, 13, 15, 11, 10, 14, 3, 7, 5, 6, 4, 8, 2, 1});
}

class HintServiceTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Application::SetDataPath((std::filesystem::path(SLIDEPUZZLE_BINARY_DIR) / "data").string());
        engine::Application::SetSynchronousLoads(false);
    }

    struct Answer {
        Board position = Board::Solved(3);
        std::optional<Solution> solution;
        std::thread::id thread;
        int count = 0;
    };

    HintService::Answer Record(Answer& into) {
        return [&into](const Board& position, const std::optional<Solution>& solution) {
            into.position = position;
            into.solution = solution;
            into.thread = std::this_thread::get_id();
            ++into.count;
        };
    }

    // Runs frames until the answer has come, for at most a minute of real time: the worker thread
    // is real, so this waits for it (and fails rather than hangs).
    void FramesUntil(const Answer& answer) {
        const Clock::time_point limit = Clock::now() + std::chrono::minutes(1);
        while (answer.count == 0 && Clock::now() < limit) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GT(answer.count, 0) << "no answer came";
    }
};

TEST_F(HintServiceTest, TheAnswerComesOnTheMainThreadInALaterFrame) {
    const Board position = *Board::FromCells(3, {8, 6, 7, 2, 5, 4, 3, 0, 1});
    Answer answer;
    HintService::GetInstance().Request(position, Record(answer));
    EXPECT_EQ(answer.count, 0);
    EXPECT_TRUE(HintService::GetInstance().Pending());
    FramesUntil(answer);
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    EXPECT_EQ(answer.position, position);
    ASSERT_TRUE(answer.solution);
    // A 3 x 3 hint counts in touches, the game's moves.
    EXPECT_TRUE(answer.solution->optimal);
    ThreeByThreeCells cells{};
    std::copy(position.Cells().begin(), position.Cells().end(), cells.begin());
    EXPECT_EQ(static_cast<int>(answer.solution->touches.size()), ThreeByThreeTable::Get().Touches(cells));
    EXPECT_FALSE(HintService::GetInstance().Pending());
}

TEST_F(HintServiceTest, AFourByFourHintIsOptimalInMoves) {
    Answer answer;
    HintService::GetInstance().Request(KorfsFirst(), Record(answer));
    FramesUntil(answer);
    ASSERT_TRUE(answer.solution);
    EXPECT_TRUE(answer.solution->optimal);
    EXPECT_EQ(answer.solution->moves, 57);
}

TEST_F(HintServiceTest, FiveByFiveAndSixBySixHintsAreNearOptimal) {
    for (const int rank : {5, 6}) {
        const Board position = Shuffle(rank, 2000, rank);
        Answer answer;
        HintService::GetInstance().Request(position, Record(answer));
        FramesUntil(answer);
        ASSERT_TRUE(answer.solution) << rank;
        EXPECT_TRUE(answer.solution->nearOptimal) << rank;
        EXPECT_FALSE(answer.solution->stopped) << rank;
        Board played = position;
        for (const Cell touch : answer.solution->touches) {
            ASSERT_TRUE(played.Touch(touch));
        }
        EXPECT_TRUE(played.IsComplete()) << rank;
    }
}

TEST_F(HintServiceTest, ANewRequestOrACancelDropsTheOneUnderWay) {
    Answer dropped;
    Answer cancelled;
    Answer kept;
    HintService& service = HintService::GetInstance();
    service.Request(Hardest(), Record(dropped));
    service.Request(KorfsFirst(), Record(cancelled));
    service.Cancel();
    EXPECT_FALSE(service.Pending());
    service.Request(*Board::FromCells(3, {1, 2, 3, 4, 5, 6, 7, 0, 8}), Record(kept));
    FramesUntil(kept);
    // One worker answers in order, so the dropped answers would have come first.
    Frames(2);
    EXPECT_EQ(dropped.count, 0);
    EXPECT_EQ(cancelled.count, 0);
    EXPECT_EQ(kept.count, 1);
    EXPECT_EQ(kept.solution->touches, std::vector<Cell>{(Cell{2, 2})});
}

// Headless runs do background work at once, so that their frames are exact: the hint is found in
// the request and given in the next frame.
TEST_F(HintServiceTest, WhereWorkIsDoneAtOnceTheAnswerComesInTheNextFrame) {
    engine::Application::SetSynchronousLoads(true);
    Answer answer;
    HintService::GetInstance().Request(KorfsFirst(), Record(answer));
    EXPECT_EQ(answer.count, 0);
    Frames(1);
    ASSERT_EQ(answer.count, 1);
    EXPECT_EQ(answer.solution->moves, 57);
}

// The world goes (a scene change of the whole run, or the end of it) while the worker is deep in a
// search: it is stopped and waited for, and no answer reaches the gone service.
TEST_F(HintServiceTest, TheServiceStopsItsWorkerWhenItGoes) {
    ASSERT_TRUE(IsSolvable(Hardest()));
    Answer answer;
    HintService::GetInstance().Request(Hardest(), Record(answer));
    Frames(3);
    engine::World::Get().Reset();
    Frames(3);
    EXPECT_EQ(answer.count, 0);
    EXPECT_FALSE(HintService::ExistingInstance());
}

// The game quits (the world goes) while the first 4 x 4 hint builds the pattern databases: the
// worker leaves the build within a slice instead of finishing it first.
TEST_F(HintServiceTest, TheServiceLeavesABuildUnderWayWhenItGoes) {
    if (FourByFourHeuristic::Ready()) {
        GTEST_SKIP() << "an earlier test of this process built the databases (ctest runs each test alone)";
    }
    Answer answer;
    HintService::GetInstance().Request(KorfsFirst(), Record(answer));
    const Clock::time_point limit = Clock::now() + std::chrono::minutes(1);
    while (FourByFourHeuristic::SharedSlicesDone() == 0 && Clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(FourByFourHeuristic::SharedSlicesDone(), 0u) << "the build never started";
    engine::World::Get().Reset();
    EXPECT_FALSE(FourByFourHeuristic::Ready());
    EXPECT_EQ(answer.count, 0);
    EXPECT_FALSE(HintService::ExistingInstance());
}

// A headless run finds its hints on the main thread; a quit asked for by then (a signal comes on a
// thread of its own) ends the run after the frame, so the first 4 x 4 hint leaves the build.
TEST_F(HintServiceTest, WhereWorkIsDoneAtOnceAQuitAskedForLeavesTheBuild) {
    if (FourByFourHeuristic::Ready()) {
        GTEST_SKIP() << "an earlier test of this process built the databases (ctest runs each test alone)";
    }
    engine::Application::SetSynchronousLoads(true);
    engine::Application::Quit();
    Answer answer;
    HintService::GetInstance().Request(KorfsFirst(), Record(answer));
    Frames(1);
    EXPECT_EQ(answer.count, 0);
    EXPECT_FALSE(FourByFourHeuristic::Ready());
    EXPECT_EQ(FourByFourHeuristic::SharedSlicesDone(), 0u);
}

// A host without worker threads (a browser page) works on the hint in the frames, a few slices a
// frame: the first 4 x 4 hint builds the databases over many frames, each asking for the next, and
// its answer is the one found at once.
TEST_F(HintServiceTest, WithoutWorkerThreadsTheHintIsFoundOverFramesThatEachAskForTheNext) {
    if (FourByFourHeuristic::Ready()) {
        GTEST_SKIP() << "an earlier test of this process built the databases (ctest runs each test alone)";
    }
    engine::Application::SetWorkerThreads(false);
    Answer answer;
    HintService::GetInstance().Request(KorfsFirst(), Record(answer));
    EXPECT_EQ(FourByFourHeuristic::SharedSlicesDone(), 0u) << "nothing is done in the request";
    int frames = 0;
    while (answer.count == 0 && frames < 100'000) {
        Frames(1);
        ++frames;
        if (answer.count == 0) {
            ASSERT_EQ(engine::World::Get().SecondsUntilRequestedFrame(), 0.0) << "frame " << frames;
        }
    }
    ASSERT_EQ(answer.count, 1);
    EXPECT_TRUE(FourByFourHeuristic::Ready());
    // A frame does a few slices of the build at most, of its 1,200 or so.
    EXPECT_GT(frames, 20);
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    ASSERT_TRUE(answer.solution);
    EXPECT_TRUE(answer.solution->optimal);
    EXPECT_EQ(answer.solution->moves, 57);
    Frames(1);
    EXPECT_FALSE(engine::World::Get().SecondsUntilRequestedFrame()) << "nothing left to work on";
}

// Without worker threads, a cancelled hint gives no answer, but the build it started goes on in the
// frames (the next hint needs it); a search no longer wanted stops at once.
TEST_F(HintServiceTest, WithoutWorkerThreadsACancelKeepsTheBuildGoingAndStopsTheSearch) {
    if (FourByFourHeuristic::Ready()) {
        GTEST_SKIP() << "an earlier test of this process built the databases (ctest runs each test alone)";
    }
    engine::Application::SetWorkerThreads(false);
    HintService& service = HintService::GetInstance();
    Answer cancelled;
    service.Request(KorfsFirst(), Record(cancelled));
    Frames(3);
    service.Cancel();
    EXPECT_FALSE(service.Pending());
    int frames = 0;
    while (!FourByFourHeuristic::Ready() && frames < 100'000) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(FourByFourHeuristic::Ready());
    Frames(1);
    EXPECT_FALSE(engine::World::Get().SecondsUntilRequestedFrame()) << "the search for it never starts";
    EXPECT_EQ(cancelled.count, 0);

    Answer dropped;
    service.Request(Hardest(), Record(dropped));
    Frames(2);
    Answer kept;
    service.Request(KorfsFirst(), Record(kept));
    frames = 0;
    while (kept.count == 0 && frames < 100'000) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(kept.count, 1);
    EXPECT_EQ(kept.solution->moves, 57);
    EXPECT_EQ(dropped.count, 0);
    EXPECT_EQ(cancelled.count, 0);
}

} // namespace
} // namespace Game
