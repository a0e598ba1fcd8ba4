#include "tools/solve/solve_lines.h"

#include "game/rules/board.h"
#include "game/rules/board_shuffle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace solve {
namespace {

struct Output {
    std::vector<std::string> answers;
    std::vector<std::string> errors;
    int status = 0;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

Output Solve(const std::string& input, bool touches = false, double seconds = 60) {
    Options options;
    options.touches = touches;
    options.budget = std::chrono::duration<double>(seconds);
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream errors;
    Output run;
    run.status = SolveLines(in, out, errors, options);
    run.answers = Lines(out.str());
    run.errors = Lines(errors.str());
    return run;
}

struct Answer {
    int moves = 0;
    int touches = 0;
    int optimal = 0;
    std::vector<int> tiles;
};

Answer Parse(const std::string& line) {
    Answer answer;
    std::istringstream in(line);
    std::string word;
    in >> word >> answer.moves >> word >> answer.touches >> word >> answer.optimal >> word;
    EXPECT_EQ(word, ":") << line;
    for (int tile = 0; in >> tile;) {
        answer.tiles.push_back(tile);
    }
    return answer;
}

std::vector<int> Numbers(const std::string& line) {
    std::vector<int> numbers;
    std::istringstream in(line);
    for (int value = 0; in >> value;) {
        numbers.push_back(value);
    }
    return numbers;
}

// Plays the printed tiles through the game's own move rule: each must move something, the counts must
// be what the line says, and the board must end solved.
::testing::AssertionResult Replays(const std::string& input, const std::string& printed) {
    const std::vector<int> cells = Numbers(input);
    int rank = 3;
    while (rank * rank < static_cast<int>(cells.size())) {
        ++rank;
    }
    Game::Board board = *Game::Board::FromCells(rank, cells);
    const Answer answer = Parse(printed);
    int moves = 0;
    for (const int tile : answer.tiles) {
        const auto at = std::find(board.Cells().begin(), board.Cells().end(), tile);
        const int index = static_cast<int>(at - board.Cells().begin());
        const Game::MovingRun run = board.Touch({index / rank, index % rank});
        if (!run) {
            return ::testing::AssertionFailure() << "tile " << tile << " does not move in " << printed;
        }
        moves += static_cast<int>(run.cells.size());
    }
    if (!board.IsComplete() || moves != answer.moves ||
        static_cast<int>(answer.tiles.size()) != answer.touches) {
        return ::testing::AssertionFailure() << "does not solve or miscounts: " << printed;
    }
    return ::testing::AssertionSuccess();
}

// Korf's first instance, turned to the game's goal (see four_by_four_search_test.cpp): 57 moves.
const std::string kKorfsFirst = "13 6 8 12 15 14 0 10 11 7 4 5 9 1 3 2";

std::string LineOf(const Game::Board& board) {
    std::string line;
    for (const int value : board.Cells()) {
        line += std::to_string(value) + " ";
    }
    return line;
}

TEST(SolveLines, AnswersEachBoardWithCountsAndTilesThatReplayToSolved) {
    struct Case {
        std::string board;
        int moves; // -1: not known in advance
        int optimal;
    };
    const std::vector<Case> cases{
        {"1 2 3 4 5 6 7 0 8", 1, 1},
        {"1 2 3 4 5 6 0 7 8", 2, 1},
        {"8 6 7 2 5 4 3 0 1", 31, 1},
        {kKorfsFirst, 57, 1},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 0", 0, 1},
        {LineOf(Game::Shuffle(5, 300, 5)), -1, 0},
        {LineOf(Game::Shuffle(6, 300, 6)), -1, 0},
    };
    std::string input;
    for (const Case& c : cases) {
        input += c.board + "\n";
    }
    const Output run = Solve(input);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.errors.empty());
    ASSERT_EQ(run.answers.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(Replays(cases[i].board, run.answers[i]));
        const Answer answer = Parse(run.answers[i]);
        EXPECT_EQ(answer.optimal, cases[i].optimal) << run.answers[i];
        if (cases[i].moves >= 0) {
            EXPECT_EQ(answer.moves, cases[i].moves) << run.answers[i];
        }
    }
    EXPECT_EQ(run.answers[0], "moves 1 touches 1 optimal 1 : 8");
    EXPECT_EQ(run.answers[1], "moves 2 touches 1 optimal 1 : 8");
    EXPECT_EQ(run.answers[4], "moves 0 touches 0 optimal 1 :");
}

TEST(SolveLines, BadLinesGetAnErrorEachAndTheRestAreStillAnswered) {
    const Output run = Solve("1 2 3\n"
                             "1 2 3 4 5 6 7 0 8\n"
                             "1 2 3 4 5 6 7 8 x\n"
                             "\n"
                             "1 2 3 4 5 6 7 8 8\n"
                             "2 1 3 4 5 6 7 8 0\n" +
                             std::string(10000, '1') +
                             "\n"
                             "1 2 3 4 5 6 7 8 0 9 10 11 12 13 14 15\n"
                             "1 2 3 4 5 6 0 7 8");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.answers, (std::vector<std::string>{"moves 1 touches 1 optimal 1 : 8",
                                                     "moves 2 touches 1 optimal 1 : 8"}));
    EXPECT_EQ(run.errors, (std::vector<std::string>{
                              "slidepuzzle-solve: line 1: 3 numbers, but a board has 9, 16, 25 or 36",
                              "slidepuzzle-solve: line 3: \"x\" is not a number",
                              "slidepuzzle-solve: line 5: the numbers are not 0 to 8, each once",
                              "slidepuzzle-solve: line 6: this board cannot be solved",
                              "slidepuzzle-solve: line 7: longer than any board",
                              "slidepuzzle-solve: line 8: this board cannot be solved",
                          }));
}

TEST(SolveLines, TouchesAsksForFewestTouchesOptimalOnlyForThreeByThree) {
    std::mt19937 random(17);
    std::string input;
    std::vector<std::string> boards;
    for (int i = 0; i < 20; ++i) {
        Game::Board board = Game::Board::Solved(3);
        for (int step = 0; step < 40 + i; ++step) {
            board.MoveBlankTo(Game::Step(board.Blank(), Game::kDirections[random() % 4]));
        }
        boards.push_back(LineOf(board));
        input += boards.back() + "\n";
    }
    boards.push_back(kKorfsFirst);
    input += kKorfsFirst + "\n";
    const Output inMoves = Solve(input);
    const Output inTouches = Solve(input, true);
    ASSERT_EQ(inTouches.answers.size(), boards.size());
    for (std::size_t i = 0; i < boards.size(); ++i) {
        EXPECT_TRUE(Replays(boards[i], inTouches.answers[i]));
        const Answer fewestMoves = Parse(inMoves.answers[i]);
        const Answer fewestTouches = Parse(inTouches.answers[i]);
        EXPECT_LE(fewestTouches.touches, fewestMoves.touches);
        EXPECT_GE(fewestTouches.moves, fewestMoves.moves);
        EXPECT_EQ(fewestTouches.optimal, i + 1 < boards.size() ? 1 : 0);
    }
}

TEST(SolveLines, ASearchPastItsTimeSaysSoAndAnswersAnyway) {
    const std::string fiveByFive = LineOf(Game::Shuffle(5, 300, 5));
    const Output run = Solve(kKorfsFirst + "\n" + fiveByFive + "\n", false, 0);
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.answers.size(), 2u);
    EXPECT_TRUE(Replays(kKorfsFirst, run.answers[0]));
    EXPECT_TRUE(Replays(fiveByFive, run.answers[1]));
    EXPECT_EQ(Parse(run.answers[0]).optimal, 0);
    EXPECT_EQ(Parse(run.answers[1]).optimal, 0);
    EXPECT_EQ(
        run.errors,
        (std::vector<std::string>{
            "slidepuzzle-solve: line 1: no optimal solution within 0 s; this one is not optimal",
            "slidepuzzle-solve: line 2: no near-optimal solution within 0 s; this one is far from optimal"}));
}

// The installed executable: its options, its streams and its exit codes. Standard input is the
// text `input`, or with `inputIsAFolder` a folder.
int RunTool(const std::string& arguments, const std::string& input, std::string& output,
            bool inputIsAFolder = false) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("solve-tool-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "in") << input;
    // A stream, not a chain of +: GCC 12 at -O2 reports a false out-of-bounds copy in such a chain,
    // depending on the length of the tool's path.
    std::ostringstream command;
    command << SOLVE_TOOL_PATH << ' ' << arguments << " < "
            << (inputIsAFolder ? folder : folder / "in").string() << " > " << (folder / "out").string()
            << " 2>&1";
    const int status = std::system(command.str().c_str());
    std::ifstream in(folder / "out");
    output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SolveTool, ExitsWithOneAfterABadLineAndTwoForABadOption) {
    std::string output;
    EXPECT_EQ(RunTool("", "1 2 3 4 5 6 7 0 8\n" + kKorfsFirst + "\n", output), 0);
    EXPECT_EQ(Lines(output).size(), 2u);
    EXPECT_EQ(Lines(output)[0], "moves 1 touches 1 optimal 1 : 8");
    EXPECT_EQ(Parse(Lines(output)[1]).moves, 57);

    EXPECT_EQ(RunTool("--touches", "2 1 3 4 5 6 7 8 0\n1 2 3 4 5 6 0 7 8\n", output), 1);
    EXPECT_EQ(Lines(output),
              (std::vector<std::string>{"slidepuzzle-solve: line 1: this board cannot be solved",
                                        "moves 2 touches 1 optimal 1 : 8"}));

    EXPECT_EQ(RunTool("", "", output, true), 1) << "standard input that cannot be read";
    EXPECT_EQ(output, "slidepuzzle-solve: cannot read standard input: Is a directory\n");

    EXPECT_EQ(RunTool("--seconds soon", "", output), 2);
    EXPECT_EQ(output,
              "slidepuzzle-solve: --seconds takes a number of seconds up to a million, not \"soon\"\n");
    EXPECT_EQ(RunTool("--frobnicate", "", output), 2);
    EXPECT_EQ(output, "slidepuzzle-solve: unknown option '--frobnicate' (see --help)\n");
    EXPECT_EQ(RunTool("--seconds", "", output), 2);
    EXPECT_EQ(output, "slidepuzzle-solve: --seconds needs a value\n");
    EXPECT_EQ(RunTool("--help", "", output), 0);
    EXPECT_NE(output.find("usage: slidepuzzle-solve"), std::string::npos);
    EXPECT_NE(output.find("\n  --seconds S "), std::string::npos) << output;
}

} // namespace
} // namespace solve
