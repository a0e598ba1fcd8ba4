#include "tools/solve/solve_lines.h"

#include "game/rules/four_by_four_heuristic.h"
#include "game/rules/solution.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <vector>

namespace solve {

namespace {

// A 6 x 6 board is 36 numbers of at most two digits; anything far longer is not a board.
constexpr std::size_t kLongestLine = 4096;

// One line of at most kLongestLine characters; false at the end of the input. A longer line is
// read to its end and handed back cut short, with `tooLong` set.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    char c = 0;
    bool any = false;
    while (in.get(c)) {
        any = true;
        if (c == '\n') {
            return true;
        }
        if (line.size() < kLongestLine) {
            line.push_back(c);
        } else {
            tooLong = true;
        }
    }
    return any;
}

// The board on the line, or the reason it is none.
std::optional<Game::Board> ParseBoard(const std::string& line, std::string& problem) {
    std::vector<int> values;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        int value = 0;
        const auto [stop, error] = std::from_chars(line.data() + at, line.data() + end, value);
        if (error != std::errc() || stop != line.data() + end) {
            problem = "\"" + line.substr(at, end - at) + "\" is not a number";
            return std::nullopt;
        }
        values.push_back(value);
        at = end;
    }
    int rank = Game::kMinRank;
    while (rank <= Game::kMaxRank && static_cast<std::size_t>(rank * rank) != values.size()) {
        ++rank;
    }
    if (rank > Game::kMaxRank) {
        problem = std::to_string(values.size()) + " numbers, but a board has 9, 16, 25 or 36";
        return std::nullopt;
    }
    std::optional<Game::Board> board = Game::Board::FromCells(rank, values);
    if (!board) {
        problem = "the numbers are not 0 to " + std::to_string(rank * rank - 1) + ", each once";
    }
    return board;
}

std::string Answer(const Game::Board& board, const Game::Solution& solution) {
    std::string text = "moves " + std::to_string(solution.moves) + " touches " +
                       std::to_string(solution.touches.size()) + " optimal " +
                       (solution.optimal ? "1" : "0") + " :";
    Game::Board played = board;
    for (const Game::Cell touch : solution.touches) {
        text += " " + std::to_string(played.At(touch));
        played.Touch(touch);
    }
    return text;
}

} // namespace

int SolveLines(std::istream& in, std::ostream& out, std::ostream& errors, const Options& options) {
    int status = 0;
    std::string line;
    bool tooLong = false;
    for (int number = 1; ReadLine(in, line, tooLong); ++number) {
        const auto fail = [&](const std::string& problem) {
            errors << "slidepuzzle-solve: line " << number << ": " << problem << "\n";
            status = 1;
        };
        if (tooLong) {
            fail("longer than any board");
            continue;
        }
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::string problem;
        const std::optional<Game::Board> board = ParseBoard(line, problem);
        if (!board) {
            fail(problem);
            continue;
        }
        Game::SolveRequest request;
        request.fewest = options.touches ? Game::Fewest::Touches : Game::Fewest::Moves;
        if (board->Rank() >= 4) {
            // Built at the first line larger than 3 x 3; the budget starts once they are there.
            request.patterns = &Game::FourByFourHeuristic::Shared();
            request.limits.deadline =
                std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(options.budget);
        }
        const std::optional<Game::Solution> solution = Game::FindSolution(*board, request);
        if (!solution) {
            fail("this board cannot be solved");
            continue;
        }
        if (solution->stopped) {
            const bool large = board->Rank() > 4;
            errors << "slidepuzzle-solve: line " << number << ": no " << (large ? "near-optimal" : "optimal")
                   << " solution within " << options.budget.count() << " s; this one is "
                   << (large ? "far from optimal" : "not optimal") << "\n";
        }
        out << Answer(*board, *solution) << "\n";
    }
    return status;
}

} // namespace solve
