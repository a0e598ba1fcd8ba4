#pragma once
// What a step that can fail gives back: its value, or the reason it failed, never both. The one
// way the engine and the layers above report a failure to their caller (C++20 has no
// std::expected, and the browser build's library has none either).
//
//     Result<PngHeader> ReadPngHeader(std::span<const std::uint8_t> png);
//     if (const Result<PngHeader> header = ReadPngHeader(bytes); !header) {
//         Log::Error("icon.png: " + header.Error());
//     }
//
// A failure is made with Fail("why"); Result<void> carries only the reason, or success.

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// The reason a step failed, in words for a log line or a message.
struct Failure {
    std::string error;
};

inline Failure Fail(std::string error) {
    return Failure{std::move(error)};
}

template <class T> class [[nodiscard]] Result {
public:
    // From the value, or from anything that converts to it (a derived class's pointer, say).
    template <class U = T>
    requires std::is_constructible_v<T, U&&> &&
        (!std::is_same_v<std::remove_cvref_t<U>, Result>)&&(!std::is_same_v<std::remove_cvref_t<U>, Failure>)
            Result(U&& value)
        : value_(std::forward<U>(value)) {}
    Result(Failure failure) : error_(std::move(failure.error)) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    // Empty when the step succeeded.
    const std::string& Error() const { return error_; }

    // Reading the value of a failure is a fault of the caller: it throws std::logic_error.
    T& Value() & { return (RequireValue(), *value_); }
    const T& Value() const& { return (RequireValue(), *value_); }
    T&& Value() && { return (RequireValue(), std::move(*value_)); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T&& operator*() && { return std::move(*this).Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

private:
    void RequireValue() const {
        if (!value_) {
            throw std::logic_error("the value of a failed step was read: " + error_);
        }
    }

    std::optional<T> value_;
    std::string error_;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), error_(std::move(failure.error)) {}

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

} // namespace engine
