#pragma once
// Numbers read from JSON into a C++ arithmetic type. A plain conversion of a value the type cannot
// hold (1e300 into an int or a float, 2^40 into an int) is undefined behaviour or silently wraps;
// these refuse it instead.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// The number as a T; none when the value is no number or T cannot hold it.
template <class T, class JsonValue>
requires(std::is_arithmetic_v<T> &&
         !std::is_same_v<T, bool>) std::optional<T> JsonNumberAs(const JsonValue& json) {
    if (!json.is_number()) {
        return std::nullopt;
    }
    if constexpr (std::is_integral_v<T>) {
        if (json.is_number_unsigned()) {
            const auto value = json.template get<std::uint64_t>();
            return std::in_range<T>(value) ? std::optional<T>(static_cast<T>(value)) : std::nullopt;
        }
        if (json.is_number_integer()) {
            const auto value = json.template get<std::int64_t>();
            return std::in_range<T>(value) ? std::optional<T>(static_cast<T>(value)) : std::nullopt;
        }
        // Truncated toward zero, as a conversion does; the bounds are exact powers of two.
        const double value = json.template get<double>();
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lowest = std::is_signed_v<T> ? -limit : 0.0;
        if (value > lowest - 1.0 && value < limit) {
            return static_cast<T>(value);
        }
        return std::nullopt;
    } else {
        const double value = json.template get<double>();
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
            return std::nullopt;
        }
        return static_cast<T>(value);
    }
}

// The value as a T, or an exception saying why it is not one (readers report it as a bad value).
template <class T, class JsonValue>
requires std::is_arithmetic_v<T> T ReadJsonNumber(const JsonValue& json) {
    if constexpr (std::is_same_v<T, bool>) {
        return json.template get<bool>();
    } else {
        if (const std::optional<T> value = JsonNumberAs<T>(json)) {
            return *value;
        }
        if (!json.is_number()) {
            throw std::invalid_argument(std::string("expected a number, not ") + json.type_name());
        }
        throw std::out_of_range("the number " + json.dump() + " is out of range");
    }
}

} // namespace engine
