#pragma once
// The longest game time a run (--seconds) or a script's wait may ask for, as `inf` is refused:
// almost four months, far beyond any real run, where a time of 1e300 would never come.

namespace app {

inline constexpr double kLongestGameSeconds = 1e7;

} // namespace app
