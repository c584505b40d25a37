#pragma once
// A value or the failure that prevented it. Errors cross layers as values,
// never as exceptions.

#include <optional>
#include <utility>
#include <variant>

#include "platform/Failure.h"

namespace pilkor {

namespace detail {
// Asking a failure for its value, or a success for its failure, is a bug of
// the caller: the program stops there in every build, telling the failure on
// stderr, rather than go on with what is not there.
[[noreturn]] void StopOnValueOfFailure(const Failure& failure);
[[noreturn]] void StopOnFailureOfSuccess();
}  // namespace detail

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : content_(std::move(value)) {}
    Result(Failure failure) : content_(std::move(failure)) {}

    bool ok() const { return content_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& {
        if (!ok()) detail::StopOnValueOfFailure(failure());
        return std::get<0>(content_);
    }
    T& value() & {
        if (!ok()) detail::StopOnValueOfFailure(failure());
        return std::get<0>(content_);
    }
    T&& value() && {
        if (!ok()) detail::StopOnValueOfFailure(failure());
        return std::get<0>(std::move(content_));
    }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    T value_or(T fallback) const { return ok() ? value() : std::move(fallback); }

    const Failure& failure() const {
        if (ok()) detail::StopOnFailureOfSuccess();
        return std::get<1>(content_);
    }

private:
    std::variant<T, Failure> content_;
};

// Success or a failure, for operations that return nothing.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Failure failure) : failure_(std::move(failure)) {}
    static Status Ok() { return {}; }

    bool ok() const { return !failure_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Failure& failure() const {
        if (ok()) detail::StopOnFailureOfSuccess();
        return *failure_;
    }

private:
    std::optional<Failure> failure_;
};

}  // namespace pilkor
