#pragma once
// The statistics of a rank as the screens write them, in the interface's language.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace Game {

// The pattern with every "{name}" replaced by its value; names without a value stay as they are.
std::string FillIn(std::string_view pattern,
                   std::initializer_list<std::pair<std::string_view, std::string>> values);

// The cover's short line for a rank: games won of started and the fewest moves ("Won 3 of 5 ·
// fewest moves 41"), or that none was played yet.
std::string StatsLineOf(int rank);

// The battle header's line for this session's average of 5 at a rank: "ao5 12.3" once the session
// has five solves of the rank ("ao5 —" for two hinted among the newest five), "ao5 2/5" while it
// has fewer, and nothing before its first.
std::string SessionAverageLineOf(int rank);

} // namespace Game
