#pragma once

#include <string>
#include <utility>

namespace platform {

// The outcome of an operation that can fail without a value: success, or a message saying what went
// wrong. Used instead of exceptions by the system services.
struct Status {
    std::string error; // empty on success

    // True when the operation succeeded.
    bool Ok() const { return error.empty(); }

    // A failure with `message` (must not be empty).
    static Status Fail(std::string message) { return Status{std::move(message)}; }
};

// The outcome of an operation that yields a value: the value on success, else a message.
template <typename T> struct Result {
    T value{};         // meaningful only when Ok()
    std::string error; // empty on success

    // True when the operation succeeded and `value` holds its result.
    bool Ok() const { return error.empty(); }

    // A success holding `v`.
    static Result Success(T v) { return Result{std::move(v), {}}; }

    // A failure with `message` (must not be empty).
    static Result Fail(std::string message) { return Result{T{}, std::move(message)}; }
};

} // namespace platform
