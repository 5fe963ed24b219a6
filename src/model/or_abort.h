#pragma once

#include "model/solve_abort.h"

#include <utility>
#include <variant>

namespace model {

// What a step of the sequence found, or the SolveAbort that ended it: the reason travels
// back as a value, so a refused case costs no unwinding.
template <typename T>
class OrAbort {
public:
    OrAbort(T value) noexcept : state_(std::in_place_index<0>, std::move(value)) {}
    OrAbort(const SolveAbort& abort) noexcept : state_(std::in_place_index<1>, abort) {}

    bool ok() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    // Only when ok().
    const T& value() const noexcept { return *std::get_if<0>(&state_); }

    // Only when not ok().
    const SolveAbort& abort() const noexcept { return *std::get_if<1>(&state_); }

    // The value, or the abort thrown, for a caller that takes it as an exception.
    T valueOrThrow() const
    {
        if (!ok())
            throw abort();
        return value();
    }

private:
    std::variant<T, SolveAbort> state_;
};

} // namespace model
