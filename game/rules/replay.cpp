#include "game/rules/replay.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Game {

std::optional<Replay> Replay::Of(const Board& deal, MoveLog moves, std::int64_t solveMilliseconds) {
    if (moves.empty() || moves.back().milliseconds != solveMilliseconds) {
        return std::nullopt;
    }
    Puzzle check(deal);
    std::int64_t time = 0;
    for (const TimedMove& move : moves) {
        if (move.milliseconds < time || !check.Touch(move.cell, move.milliseconds)) {
            return std::nullopt;
        }
        time = move.milliseconds;
    }
    if (!check.Position().IsComplete()) {
        return std::nullopt;
    }
    return Replay(deal, std::move(moves), solveMilliseconds);
}

Replay::Replay(Board deal, MoveLog moves, std::int64_t solveMilliseconds)
    : deal_(std::move(deal)), moves_(std::move(moves)), solveMilliseconds_(solveMilliseconds),
      puzzle_(deal_) {
}

void Replay::SetSpeed(int speed) {
    if (std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) != std::end(kSpeeds)) {
        speed_ = speed;
    }
}

std::vector<MovingRun> Replay::Advance(double realSeconds) {
    std::vector<MovingRun> runs;
    if (paused_ || Finished() || !(realSeconds > 0.0)) {
        return runs;
    }
    // Never beyond the end, so that a huge step (or an infinite one) stays a number.
    const auto room = static_cast<double>(solveMilliseconds_ - clockMilliseconds_);
    pendingMilliseconds_ = std::min(pendingMilliseconds_ + realSeconds * 1000.0 * speed_, room);
    const double whole = std::floor(pendingMilliseconds_);
    pendingMilliseconds_ -= whole;
    clockMilliseconds_ += static_cast<std::int64_t>(whole);
    while (!Finished() && moves_[next_].milliseconds <= clockMilliseconds_) {
        runs.push_back(MakeNextMove());
    }
    return runs;
}

MovingRun Replay::Step() {
    if (Finished()) {
        return {};
    }
    paused_ = true;
    pendingMilliseconds_ = 0.0;
    clockMilliseconds_ = moves_[next_].milliseconds;
    return MakeNextMove();
}

MovingRun Replay::StepBack() {
    if (next_ == 0) {
        return {};
    }
    paused_ = true;
    pendingMilliseconds_ = 0.0;
    --next_;
    clockMilliseconds_ = next_ > 0 ? moves_[next_ - 1].milliseconds : 0;
    // The puzzle made every move of the log as a touch, so its undo takes back exactly the last.
    return puzzle_.Undo(clockMilliseconds_);
}

std::optional<std::int64_t> Replay::NextMoveMilliseconds() const {
    return Finished() ? std::nullopt : std::optional<std::int64_t>(moves_[next_].milliseconds);
}

void Replay::Restart() {
    puzzle_ = Puzzle(deal_);
    next_ = 0;
    clockMilliseconds_ = 0;
    pendingMilliseconds_ = 0.0;
}

MovingRun Replay::MakeNextMove() {
    const TimedMove& move = moves_[next_++];
    return puzzle_.Touch(move.cell, move.milliseconds);
}

} // namespace Game
